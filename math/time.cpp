// time.cpp - time (placeholder).
#include "core/core.h"
#include "array/array.h"
#include "math/math_module.h"
#include "core/pending.h"

Cell* now() { return notImplemented("now"); }
Cell* LocalTime(Cell*, Scope) { return notImplemented("LocalTime"); }
Cell* MakeTime(Cell*, Scope) { return notImplemented("MakeTime"); }
