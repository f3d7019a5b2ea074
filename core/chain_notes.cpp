// chain_notes.cpp - the table of chain_notes.h.
#include "core/chain_notes.h"

#include <cstdlib>

std::array<ChainNote, CHAIN_NOTES> chainNotes;
bool chainNoting = getenv("TANPOPO_PLAIN") == nullptr;
