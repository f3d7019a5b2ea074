// convert.cpp - accessors and constructors of numbers, and the sign tests.
//
// The accessors never print: a caller tests the kind first, and a cell of
// another kind reads as 0.
#include "math/math_module.h"

Cell* numberError(const char* message) {
    puts(message);
    return nullptr;
}

long double CellToNumber(const Cell* c) { return c->kind == 'n' ? floatValue(c) : 0.0L; }
int32_t CellToInt(const Cell* c) { return c->kind == 'i' ? intValue(c) : 0; }
int32_t CellToBunshi(const Cell* c) { return c->kind == 'b' ? ratioNum(c) : 0; }
int32_t CellToBunbo(const Cell* c) { return c->kind == 'b' ? ratioDen(c) : 0; }

Cell* NumberToCell(long double value) { return newFloatCell(value); }
Cell* IntToCell(int32_t value) { return newIntCell(value); }

// The caller guarantees the invariants of a ratio.
Cell* BunsuToCell(int32_t num, int32_t den) {
    Cell* c = getCell();
    c->kind = 'b';
    c->car.ival = getInt(num);
    c->cdr.ival = getInt(den);
    return c;
}

long double numberValue(const Cell* c) {
    switch (c->kind) {
        case 'i': return intValue(c);
        case 'b': return static_cast<long double>(ratioNum(c)) / ratioDen(c);
        default: return floatValue(c);
    }
}

int isPlus(const Cell* c) {
    switch (c->kind) {
        case 'i': return intValue(c) >= 0;
        case 'n': return floatValue(c) >= 0.0L;
        case 'b': return ratioNum(c) >= 0;
        default: return 0;
    }
}

int isPlusExceptZero(const Cell* c) {
    switch (c->kind) {
        case 'i': return intValue(c) >= 1;
        case 'n': return floatValue(c) > 0.0L;
        case 'b': return ratioNum(c) >= 1;
        default: return 0;
    }
}

// Negation, whatever the sign; -2147483648 wraps to itself.
Cell* jAbs(const Cell* c) {
    switch (c->kind) {
        case 'i':
            return IntToCell(static_cast<int32_t>(0u - static_cast<uint32_t>(intValue(c))));
        case 'n':
            return NumberToCell(-floatValue(c));
        case 'b':
            return BunsuToCell(static_cast<int32_t>(0u - static_cast<uint32_t>(ratioNum(c))),
                               ratioDen(c));
        default:
            return numberError("エラー: 指数部は数値でなければなりません");
    }
}
