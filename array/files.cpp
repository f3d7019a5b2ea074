// files.cpp - opening files, reading lines (placeholder).
#include "core/core.h"
#include "array/array.h"
#include "math/math_module.h"
#include "core/pending.h"

int toPathMojiretsu(Cell*, char*, int) { return 0; }
Cell* topen(Cell*, Scope) { return notImplemented("topen"); }
Cell* SetFilePointer(FILE*) { return notImplemented("SetFilePointer"); }
Cell* ReadLine() { return notImplemented("ReadLine"); }
