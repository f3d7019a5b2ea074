// random.cpp - random numbers (placeholder).
#include "core/core.h"
#include "array/array.h"
#include "math/math_module.h"
#include "core/pending.h"

uint32_t XorShift() { return 0; }
Cell* Random(Cell*, Scope) { return notImplemented("Random"); }
