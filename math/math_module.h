// math_module.h - interface of the math module of tanpopo: number
// conversions and sign tests, the mathematical functions and time.
#pragma once

#include "core/core.h"

// Conversions and sign tests (convert.cpp)
// Prints the message of a failed operation and yields the null pointer.
Cell* numberError(const char* message);
long double CellToNumber(const Cell* c);
Cell* NumberToCell(long double value);
int32_t CellToInt(const Cell* c);
Cell* IntToCell(int32_t value);
int32_t CellToBunshi(const Cell* c);
int32_t CellToBunbo(const Cell* c);
Cell* BunsuToCell(int32_t num, int32_t den);
// The value of a number in extended precision (a ratio as numerator divided
// by denominator); only for number cells.
long double numberValue(const Cell* c);
int isPlus(const Cell* c);
int isPlusExceptZero(const Cell* c);
Cell* jAbs(const Cell* c);

// Mathematical functions (functions.cpp)
Cell* jSqrt(Cell* argForm, Scope sc);
Cell* jExpt(Cell* baseForm, Cell* powerForm, Scope sc);
Cell* ijExpt(int32_t base, Cell* power);
Cell* bjExpt(int32_t num, int32_t den, Cell* power);
Cell* njExpt(long double base, Cell* power);
int isInRange(const Cell* c);
Cell* jExp(Cell* argForm, Scope sc);
Cell* jLog(Cell* argForm, Scope sc);
Cell* jSin(Cell* argForm, Scope sc);
Cell* jCos(Cell* argForm, Scope sc);
Cell* jTan(Cell* argForm, Scope sc);
Cell* jAsin(Cell* argForm, Scope sc);
Cell* jAcos(Cell* argForm, Scope sc);
Cell* jAtan(Cell* argForm, Scope sc);
Cell* jEvenp(Cell* argForm, Scope sc);
Cell* tfloor(Cell* argForm, Scope sc);

// Time (time.cpp)
Cell* now();
Cell* LocalTime(Cell* argForm, Scope sc);
Cell* MakeTime(Cell* argForm, Scope sc);
