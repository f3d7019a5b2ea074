// arith.cpp - the arithmetic operators (placeholder).
#include "core/core.h"
#include "array/array.h"
#include "math/math_module.h"
#include "core/pending.h"

Cell* Wa(Cell*, Cell*) { return notImplemented("Wa"); }
Cell* Sa(Cell*, Cell*) { return notImplemented("Sa"); }
Cell* Seki(Cell*, Cell*) { return notImplemented("Seki"); }
Cell* Sho(Cell*, Cell*) { return notImplemented("Sho"); }
Cell* plus(Cell*, Scope) { return notImplemented("plus"); }
Cell* times(Cell*, Scope) { return notImplemented("times"); }
Cell* minus(Cell*, Scope) { return notImplemented("minus"); }
Cell* divide(Cell*, Scope) { return notImplemented("divide"); }
Cell* OnePlus(Cell*, Scope) { return notImplemented("OnePlus"); }
Cell* OneMinus(Cell*, Scope) { return notImplemented("OneMinus"); }
Cell* minusp(Cell*) { return notImplemented("minusp"); }
Cell* numberEqual(Cell*, Scope) { return notImplemented("numberEqual"); }
bool WaWithTsubun(int32_t, int32_t, int32_t, int32_t, int32_t*, int32_t*) { return false; }
