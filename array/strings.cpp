// strings.cpp - string and character built-ins (placeholder).
#include "core/core.h"
#include "array/array.h"
#include "math/math_module.h"
#include "core/pending.h"

bool isAllMoji(Cell*) { return false; }
bool charEqual(const Cell*, const Cell*) { return false; }
bool charLess(const Cell*, const Cell*) { return false; }
Cell* tchar(Cell*, Scope) { return notImplemented("tchar"); }
Cell* coerce(Cell*, Scope) { return notImplemented("coerce"); }
Cell* StringEqual(Cell*, Cell*) { return notImplemented("StringEqual"); }
