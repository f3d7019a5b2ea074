// arrays.cpp - arrays (placeholder).
#include "core/core.h"
#include "array/array.h"
#include "math/math_module.h"
#include "core/pending.h"

Cell* SetArray(Cell*, Scope) { return notImplemented("SetArray"); }
Cell* ArrayCar(Cell*) { return notImplemented("ArrayCar"); }
Cell* ArrayCdr(Cell*) { return notImplemented("ArrayCdr"); }
