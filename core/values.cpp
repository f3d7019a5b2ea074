// values.cpp - what a few cells carry beside their two words: the list of
// multiple values (VALUES, FLOOR, READ-LINE) and the frame a closure
// captured (FUNCTION).
//
// Both are rare, so they live in hash tables keyed by the cell's offset, and
// the cell itself only carries a flag saying that it has an entry.  A fresh
// cell has no flags, so an entry left behind by a reclaimed cell is never
// read; the collector drops such entries once it has marked.
#include <cstdlib>
#include <cstring>

#include "core/core.h"

namespace {

// Open addressing with linear probing; keys are cell offsets, which are
// multiples of the cell size, so EMPTY can never be one.
constexpr uint32_t EMPTY = 0xFFFFFFFFu;

template <typename V>
struct CellTable {
    struct Slot {
        uint32_t key;
        V value;
    };
    Slot* slots = nullptr;
    uint32_t capacity = 0;   // a power of two, or 0 before the first insert
    uint32_t used = 0;

    static uint32_t hash(uint32_t key) { return (key / sizeof(Cell)) * 2654435761u; }

    Slot* find(uint32_t key) const {
        if (!capacity) return nullptr;
        uint32_t mask = capacity - 1;
        for (uint32_t i = hash(key) & mask;; i = (i + 1) & mask) {
            if (slots[i].key == key) return &slots[i];
            if (slots[i].key == EMPTY) return nullptr;
        }
    }

    void rehash(uint32_t newCapacity) {
        Slot* old = slots;
        uint32_t oldCapacity = capacity;
        slots = static_cast<Slot*>(malloc(sizeof(Slot) * newCapacity));
        if (!slots) fatal("エラー: セル領域が一杯です。終了します。");
        for (uint32_t i = 0; i < newCapacity; ++i) slots[i].key = EMPTY;
        capacity = newCapacity;
        used = 0;
        for (uint32_t i = 0; i < oldCapacity; ++i) {
            if (old[i].key != EMPTY) put(old[i].key, old[i].value);
        }
        free(old);
    }

    void put(uint32_t key, V value) {
        if ((used + 1) * 2 > capacity) rehash(capacity ? capacity * 2 : 64);
        uint32_t mask = capacity - 1;
        uint32_t i = hash(key) & mask;
        while (slots[i].key != EMPTY && slots[i].key != key) i = (i + 1) & mask;
        if (slots[i].key == EMPTY) ++used;
        slots[i] = {key, value};
    }

    // Keeps the entries for which keep(key) holds; drop(key) is called for
    // every other.
    template <typename Keep, typename Drop>
    void retain(Keep keep, Drop drop) {
        uint32_t live = 0;
        for (uint32_t i = 0; i < capacity; ++i) {
            if (slots[i].key == EMPTY) continue;
            if (keep(slots[i].key)) {
                ++live;
            } else {
                drop(slots[i].key);
            }
        }
        if (live == used) return;
        Slot* old = slots;
        uint32_t oldCapacity = capacity;
        uint32_t size = 64;
        while (size < live * 4) size *= 2;
        slots = nullptr;
        capacity = 0;
        used = 0;
        rehash(size);
        for (uint32_t i = 0; i < oldCapacity; ++i) {
            if (old[i].key != EMPTY && keep(old[i].key)) put(old[i].key, old[i].value);
        }
        free(old);
    }
};

CellTable<Cell*> valuesTable;
CellTable<ClosureEnv> closureTable;

inline uint32_t keyOf(const Cell* c) { return offsetIn(cl, c); }
inline Cell* cellAt(uint32_t key) { return reinterpret_cast<Cell*>(reinterpret_cast<char*>(cl) + key); }

}  // namespace

Cell* cellValues(const Cell* c) {
    if (!(c->flags & CELL_VALUES)) return nullptr;
    return valuesTable.find(keyOf(c))->value;
}

void setCellValues(Cell* c, Cell* list) {
    if (!list) {
        c->flags &= static_cast<uint8_t>(~CELL_VALUES);
        return;
    }
    c->flags |= CELL_VALUES;
    valuesTable.put(keyOf(c), list);
}

ClosureEnv closureEnv(const Cell* c) {
    if (!(c->flags & CELL_CLOSURE)) return {nullptr, 0};
    return closureTable.find(keyOf(c))->value;
}

uint32_t closureEnvGeneration = 1;

void setClosureEnv(Cell* c, Binding* frame, int32_t count) {
    ++closureEnvGeneration;
    if (count == 0) {
        c->flags &= static_cast<uint8_t>(~CELL_CLOSURE);
        return;
    }
    c->flags |= CELL_CLOSURE;
    closureTable.put(keyOf(c), {frame, count});
}

// A dropped entry's cell also loses its flag, so that the flag and the entry
// always go together.
void pruneSideTables() {
    valuesTable.retain(
        [](uint32_t key) {
            const Cell* c = cellAt(key);
            return cellMark[cellIndex(c)] != MARK_FREE && (c->flags & CELL_VALUES);
        },
        [](uint32_t key) { cellAt(key)->flags &= static_cast<uint8_t>(~CELL_VALUES); });
    ++closureEnvGeneration;
    closureTable.retain(
        [](uint32_t key) {
            const Cell* c = cellAt(key);
            return cellMark[cellIndex(c)] != MARK_FREE && (c->flags & CELL_CLOSURE);
        },
        [](uint32_t key) { cellAt(key)->flags &= static_cast<uint8_t>(~CELL_CLOSURE); });
}

#ifdef TANPOPO_FUZZ
void releaseSideTables() {
    free(valuesTable.slots);
    free(closureTable.slots);
    valuesTable = {};
    closureTable = {};
}
#endif
