// arith.cpp - the arithmetic operators +, -, *, /, 1+, 1-, = and MINUSP,
// and the two-operand operations beneath them: Wa (sum), Sa (difference),
// Seki (product) and Sho (quotient).
//
// Exact operands give exact results: an integer, or a ratio in lowest terms.
// A float operand makes the result a float, except that an integer 0 as a
// factor, or as a dividend over a non-zero divisor, gives the integer 0.
// Integer arithmetic, and the cross products of ratio arithmetic, wrap
// modulo 2^32; it is done on uint32_t because signed overflow is undefined.
// Float arithmetic is done in long double.  Every result is a new cell.
#include "core/core.h"

namespace {

const char* const NOT_A_NUMBER = "エラー: それは数値ではありません。";
const char* const DIVISION_BY_ZERO = "エラー: 0で除算しました。";
const char* const OVERFLOW = "エラー: 整数値がオーバーフローしました";


inline bool isFloat(const Cell* c) { return c->kind == 'n'; }
inline bool isZeroInt(const Cell* c) { return c->kind == 'i' && intValue(c) == 0; }

// The terms of an exact number: an integer i is i/1.
inline int32_t numOf(const Cell* c) { return c->kind == 'i' ? intValue(c) : ratioNum(c); }
inline int32_t denOf(const Cell* c) { return c->kind == 'b' ? ratioDen(c) : 1; }

// The value of a number in extended precision; a ratio is numerator divided
// by denominator.
long double toFloat(const Cell* c) {
    switch (c->kind) {
        case 'i': return intValue(c);
        case 'b': return static_cast<long double>(ratioNum(c)) / ratioDen(c);
        default: return floatValue(c);
    }
}

Cell* fail(const char* message) {
    puts(message);
    return nullptr;
}

// Shared guard of the four operations.
inline bool operands(const Cell* a, const Cell* b) { return isNumber(a) && isNumber(b); }

}  // namespace

// Folds the argument forms in `rest` into `acc` with `op`, from left to
// right.  While an argument is evaluated, the accumulator and the rest of the
// list are protected.  A failure stops the fold at once.
Cell* fold(Cell* acc, Cell* rest, Scope sc, Operation op) {
    while (isCons(rest)) {
        Cell* value;
        {
            Protect p(acc, rest);
            value = eval(car(rest), sc);
        }
        if (!value) return nullptr;
        acc = op(acc, value);
        if (!acc) return nullptr;
        rest = cdr(rest);
    }
    return acc;
}

namespace {

// - and /: the first argument starts the fold; alone it is the result.
Cell* foldFromFirst(Cell* args, Scope sc, Operation op) {
    if (!isCons(args)) return fail("エラー: 引数が足りません");
    Cell* first;
    {
        Protect p(args);
        first = eval(car(args), sc);
    }
    if (!first) return nullptr;
    if (!isNumber(first)) return fail("エラー: 数値ではありません");
    return fold(first, cdr(args), sc, op);
}

}  // namespace

// 1+ and 1- of a value: delta is +1 or -1.
Cell* stepValue(Cell* v, int32_t delta) {
    if (!v) return nullptr;
    switch (v->kind) {
        case 'i':
            return newIntCell(add32(intValue(v), delta));
        case 'n':
            return newFloatCell(floatValue(v) + static_cast<long double>(delta));
        case 'b': {
            int32_t n, d;
            if (!WaWithTsubun(delta, 1, ratioNum(v), ratioDen(v), &n, &d)) return fail(OVERFLOW);
            return makeQuotient(n, d);
        }
        default:
            return fail("エラー: 対象が数値ではありません。");
    }
}

// The exact sum is normalised; false when the wrapped terms cannot be (a
// denominator that wrapped to 0, or a reduced pair outside 32 bits).
bool WaWithTsubun(int32_t num1, int32_t den1, int32_t num2, int32_t den2, int32_t* outNum,
                  int32_t* outDen) {
    int32_t num = add32(mul32(num1, den2), mul32(den1, num2));
    int32_t den = mul32(den1, den2);
    if (den == 0) return false;
    return yakubun(num, den, outNum, outDen);
}

Cell* Wa(Cell* a, Cell* b) {
    if (!operands(a, b)) return fail(NOT_A_NUMBER);
    if (isFloat(a) || isFloat(b)) return newFloatCell(toFloat(a) + toFloat(b));
    if (a->kind == 'i' && b->kind == 'i') return newIntCell(add32(intValue(a), intValue(b)));
    int32_t n, d;
    if (!WaWithTsubun(numOf(a), denOf(a), numOf(b), denOf(b), &n, &d)) return fail(OVERFLOW);
    return makeQuotient(n, d);
}

Cell* Sa(Cell* a, Cell* b) {
    if (!operands(a, b)) return fail(NOT_A_NUMBER);
    if (isFloat(a) || isFloat(b)) return newFloatCell(toFloat(a) - toFloat(b));
    if (a->kind == 'i' && b->kind == 'i') return newIntCell(sub32(intValue(a), intValue(b)));
    return makeQuotient(sub32(mul32(numOf(a), denOf(b)), mul32(denOf(a), numOf(b))),
                        mul32(denOf(a), denOf(b)));
}

Cell* Seki(Cell* a, Cell* b) {
    if (!operands(a, b)) return fail(NOT_A_NUMBER);
    if (a->kind == 'i' && b->kind == 'i') return newIntCell(mul32(intValue(a), intValue(b)));
    if (isZeroInt(a) || isZeroInt(b)) return newIntCell(0);
    if (isFloat(a) || isFloat(b)) return newFloatCell(toFloat(a) * toFloat(b));
    return makeQuotient(mul32(numOf(a), numOf(b)), mul32(denOf(a), denOf(b)));
}

Cell* Sho(Cell* a, Cell* b) {
    if (!operands(a, b)) return fail(NOT_A_NUMBER);
    if (isZeroInt(b) || (isFloat(b) && floatValue(b) == 0.0L)) return fail(DIVISION_BY_ZERO);
    if (isZeroInt(a)) return newIntCell(0);
    if (isFloat(a) && b->kind == 'b') {
        return newFloatCell(static_cast<long double>(ratioDen(b)) / ratioNum(b) * floatValue(a));
    }
    if (isFloat(a) || isFloat(b)) return newFloatCell(toFloat(a) / toFloat(b));
    return makeQuotient(mul32(numOf(a), denOf(b)), mul32(denOf(a), numOf(b)));
}

Cell* plus(Cell* args, Scope sc) { return fold(newIntCell(0), args, sc, Wa); }
Cell* times(Cell* args, Scope sc) { return fold(newIntCell(1), args, sc, Seki); }
Cell* minus(Cell* args, Scope sc) { return foldFromFirst(args, sc, Sa); }
Cell* divide(Cell* args, Scope sc) { return foldFromFirst(args, sc, Sho); }
Cell* OnePlus(Cell* argForm, Scope sc) { return stepValue(eval(argForm, sc), 1); }
Cell* OneMinus(Cell* argForm, Scope sc) { return stepValue(eval(argForm, sc), -1); }

Cell* minusp(Cell* value) {
    if (!value) return nullptr;
    bool negative;
    switch (value->kind) {
        case 'i': negative = intValue(value) < 0; break;
        case 'n': negative = 0.0L > floatValue(value); break;
        case 'b': negative = ratioNum(value) < 0; break;
        default: return fail("エラー: 数値ではありません");
    }
    return negative ? TCell : NILCell;
}

Cell* numberEqual(Cell* form, Scope sc) {
    Cell* tail = cdr(form);
    Cell* a;
    {
        Protect p(form);
        a = eval(car(tail), sc);
    }
    if (!a) return nullptr;
    Cell* b;
    {
        Protect p(a);
        b = eval(car(cdr(tail)), sc);
    }
    if (!b) return nullptr;
    return numbersEqual(a, b);
}

Cell* numbersEqual(Cell* a, Cell* b) {
    if (!operands(a, b)) return syntaxError();
    bool equal;
    if (isFloat(a) || isFloat(b)) {
        equal = toFloat(a) == toFloat(b);
    } else if (a->kind != b->kind) {
        equal = false;   // a ratio never has denominator 1
    } else {
        equal = numOf(a) == numOf(b) && denOf(a) == denOf(b);
    }
    return equal ? TCell : NILCell;
}
