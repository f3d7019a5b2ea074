// convert.cpp - number conversions (placeholder).
#include "core/core.h"
#include "array/array.h"
#include "math/math_module.h"
#include "core/pending.h"

long double CellToNumber(const Cell*) { return 0; }
int32_t CellToInt(const Cell*) { return 0; }
int32_t CellToBunshi(const Cell*) { return 0; }
int32_t CellToBunbo(const Cell*) { return 0; }
int isPlus(const Cell*) { return 0; }
int isPlusExceptZero(const Cell*) { return 0; }
Cell* NumberToCell(long double v) { return newFloatCell(v); }
Cell* IntToCell(int32_t v) { return newIntCell(v); }
Cell* BunsuToCell(int32_t, int32_t) { return nullptr; }
Cell* jAbs(const Cell*) { return nullptr; }
