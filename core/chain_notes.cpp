// chain_notes.cpp - the table of chain_notes.h.
#include "core/chain_notes.h"

std::array<ChainNote, CHAIN_NOTES> chainNotes;
