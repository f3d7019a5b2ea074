// chain_notes.h - the lengths of lists, remembered where they were made.
//
// COERCE (between a string and a list) and APPEND1 copy lists whose length
// they must know before they take the cells, and LENGTH counts one; walking
// a list for its length costs about as much as copying it, and a program
// that builds a string by joining pieces walks each piece several times.
// Where one of them makes a proper list it knows the length of without a
// walk, it notes the list's first cell, its number of cells and whether
// each element is known to be a character; the next of them to take that
// list reads the note instead of walking it.  The rules:
//  1. A note stands while chainEpoch does: every cell about to change
//     (RPLACA, RPLACD, SET-ARRAY) and every collection, quiet or not,
//     advance it, and nothing else changes a list cell a program can reach
//     or frees one.  New cells are taken only from free entries, which no
//     noted list holds.
//  2. A note is made only where the list's cells and end are known: the
//     contents COERCE makes of a list of characters it walked or found
//     noted, its copy of noted contents, and APPEND1's copy when its second
//     list is NIL or noted.
//  3. A note only saves a walk: each caller takes the cells it took before,
//     in the same order, and says what it said before where the list is
//     not proper.
//  4. The table is small and direct-mapped: a note that loses its entry
//     only costs the next walk.  With TANPOPO_PLAIN=1 no note is made.
#pragma once

#include <array>
#include <cstdint>

#include "core/code.h"
#include "core/core.h"

struct ChainNote {
    const Cell* head = nullptr;   // the list's first cell
    int32_t cells = 0;            // its cells along the cdr chain, then NIL
    bool characters = false;      // each element known to be a character
    uint32_t epoch = 0;           // chainEpoch when it was noted
};

constexpr size_t CHAIN_NOTES = 64;
extern std::array<ChainNote, CHAIN_NOTES> chainNotes;

inline ChainNote& chainNoteEntry(const Cell* head) {
    return chainNotes[(reinterpret_cast<uintptr_t>(head) / sizeof(Cell)) % CHAIN_NOTES];
}

// The note standing for the list from head, or a note of no cells.
inline ChainNote chainNoteOf(const Cell* head) {
    const ChainNote& note = chainNoteEntry(head);
    if (note.head == head && note.epoch == chainEpoch) return note;
    return ChainNote{};
}

// The list from head (a list cell) has `cells` cells and then NIL.
inline void noteChain(const Cell* head, int32_t cells, bool characters) {
    if (!codeEnabled || !isCons(head)) return;
    chainNoteEntry(head) = ChainNote{head, cells, characters, chainEpoch};
}

// chainCells of the list from c, from its note (chainNoteOf(c)) where it
// has one.
inline int32_t notedChainCells(const ChainNote& note, const Cell* c, bool* cycle) {
    if (note.cells > 0) {
        *cycle = false;
        return note.cells;
    }
    return chainCells(c, cycle);
}
inline int32_t notedChainCells(const Cell* c, bool* cycle) {
    return notedChainCells(chainNoteOf(c), c, cycle);
}
