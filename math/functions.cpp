// functions.cpp - mathematical functions (placeholder).
#include "core/core.h"
#include "array/array.h"
#include "math/math_module.h"
#include "core/pending.h"

int isInRange(const Cell*) { return 0; }
Cell* ijExpt(int32_t, Cell*) { return nullptr; }
Cell* bjExpt(int32_t, int32_t, Cell*) { return nullptr; }
Cell* njExpt(long double, Cell*) { return nullptr; }
Cell* jSqrt(Cell*, Scope) { return notImplemented("jSqrt"); }
Cell* jExpt(Cell*, Cell*, Scope) { return notImplemented("jExpt"); }
Cell* jExp(Cell*, Scope) { return notImplemented("jExp"); }
Cell* jLog(Cell*, Scope) { return notImplemented("jLog"); }
Cell* jSin(Cell*, Scope) { return notImplemented("jSin"); }
Cell* jCos(Cell*, Scope) { return notImplemented("jCos"); }
Cell* jTan(Cell*, Scope) { return notImplemented("jTan"); }
Cell* jAsin(Cell*, Scope) { return notImplemented("jAsin"); }
Cell* jAcos(Cell*, Scope) { return notImplemented("jAcos"); }
Cell* jAtan(Cell*, Scope) { return notImplemented("jAtan"); }
Cell* jEvenp(Cell*, Scope) { return notImplemented("jEvenp"); }
Cell* tfloor(Cell*, Scope) { return notImplemented("tfloor"); }
