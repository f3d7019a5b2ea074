// functions.cpp - SQRT, EXPT, EXP, LOG, the trigonometric functions, EVENP
// and FLOOR.
//
// Results are exact where the function can tell that the value is an
// integer or a ratio: square roots of perfect squares, powers with integer
// exponents, roots that come out whole, and the values at 0 and 1 of the
// elementary functions.  Every other result is the double-precision value of
// the mathematics library, stored in a float cell.
#include <cmath>

#include "math/math_module.h"

namespace {

const char* const NOT_A_POWER = "エラー: 指数部は数値でなければなりません";
const char* const NEGATIVE_ROOT = "エラー: 負数は平方根はとれません";

inline double toDouble(const Cell* c) { return static_cast<double>(numberValue(c)); }
inline double quotient(int32_t num, int32_t den) {
    return static_cast<double>(static_cast<long double>(num) / den);
}

// f to the k-th power modulo 2^32, by squaring: the same value as k
// wrapping multiplications.
uint32_t wrappingPower(uint32_t f, uint32_t k) {
    uint32_t r = 1;
    while (k != 0) {
        if (k & 1u) r *= f;
        f *= f;
        k >>= 1;
    }
    return r;
}

// Whether v >= 0 is a perfect k-th power, and its root.  The library's root
// is a guess; its floor and its ceiling are checked exactly.
bool wholeRoot(int32_t v, int32_t k, bool square, int32_t* root) {
    double x = square ? std::sqrt(static_cast<double>(v))
                      : std::pow(static_cast<double>(v), static_cast<double>(1.0L / k));
    auto f = static_cast<int32_t>(std::floor(x));
    auto c = static_cast<int32_t>(std::ceil(x));
    auto target = static_cast<uint32_t>(v);
    auto kk = static_cast<uint32_t>(k);
    if (wrappingPower(static_cast<uint32_t>(f), kk) == target) {
        *root = f;
    } else if (wrappingPower(static_cast<uint32_t>(c), kk) == target) {
        *root = c;
    } else {
        return false;
    }
    return true;
}

// v >= 0 to the power e by repeated multiplication, refusing a result above
// 2147483647.  The exponent is a magnitude: -2147483648, which negation
// leaves unchanged, counts as 2147483648.  Powers of 0 and 1 never overflow
// and are given at once; any other factor overflows within 31 rounds.
bool exactPower(int32_t v, uint32_t e, int32_t* out) {
    if (v == 0 || v == 1) {
        *out = (v == 0 && e != 0) ? 0 : 1;
        return true;
    }
    const int32_t limit = INT32_MAX / v;
    int32_t r = 1;
    for (uint32_t i = 0; i < e; ++i) {
        if (r > limit) return false;
        r *= v;
    }
    *out = r;
    return true;
}

// (num/den)^e from terms in lowest terms.
Cell* exactRatioPower(int32_t num, int32_t den, uint32_t e) {
    int32_t n, d;
    if (!exactPower(num, e, &n)) return numberError("エラー: 分子がオーバーフローしました");
    if (!exactPower(den, e, &d)) return numberError("エラー: 分母がオーバーフローしました");
    if (d == 0) return numberError("エラー: 分母が０です");
    if (d == 1) return IntToCell(n);
    return BunsuToCell(n, d);
}

// The exponent u/v of a ratio power, u taken as a magnitude.
inline uint32_t powerNum(const Cell* power) { return static_cast<uint32_t>(ratioNum(power)); }
inline double powerRatio(const Cell* power) {
    return static_cast<double>(static_cast<long double>(powerNum(power)) / ratioDen(power));
}

// One of the elementary functions: its domain test, its one exact case
// (an integer argument giving an integer result) and its message.
struct Elementary {
    double (*library)(double);
    int (*domain)(const Cell*);
    int32_t exactArgument;
    int32_t exactResult;
    const char* message;
};

int anyNumber(const Cell* c) { return isNumber(c); }

Cell* elementary(Cell* argForm, Scope sc, const Elementary& e) {
    Cell* v = eval(argForm, sc);
    if (!v) return nullptr;
    if (!e.domain(v)) return numberError(e.message);
    if (v->kind == 'i' && intValue(v) == e.exactArgument) return IntToCell(e.exactResult);
    return NumberToCell(e.library(toDouble(v)));
}

const Elementary EXP_FUNCTION{[](double x) { return std::exp(x); }, anyNumber, 0, 1,
                              "エラー: EXP 数値の引数が必要です"};
const Elementary LOG_FUNCTION{[](double x) { return std::log(x); }, isPlusExceptZero, 1, 0,
                              "エラー: 正数が必要です"};
const Elementary SIN_FUNCTION{[](double x) { return std::sin(x); }, anyNumber, 0, 0,
                              "エラー: SIN 数値の引数が必要です"};
const Elementary COS_FUNCTION{[](double x) { return std::cos(x); }, anyNumber, 0, 1,
                              "エラー: COS 数値の引数が必要です"};
const Elementary TAN_FUNCTION{[](double x) { return std::tan(x); }, anyNumber, 0, 0,
                              "エラー: TAN 数値の引数が必要です"};
const Elementary ASIN_FUNCTION{[](double x) { return std::asin(x); }, isInRange, 0, 0,
                               "エラー: 範囲外です"};
const Elementary ACOS_FUNCTION{[](double x) { return std::acos(x); }, isInRange, 1, 0,
                               "エラー: 範囲外です"};
const Elementary ATAN_FUNCTION{[](double x) { return std::atan(x); }, anyNumber, 0, 0,
                               "エラー: 数値ではありません"};

}  // namespace

int isInRange(const Cell* c) {
    if (!isNumber(c)) return 0;
    long double x = numberValue(c);
    return x >= -1.0L && x <= 1.0L;
}

Cell* jSqrt(Cell* argForm, Scope sc) {
    Cell* v = eval(argForm, sc);
    if (!v) return nullptr;
    int32_t r, s;
    switch (v->kind) {
        case 'n': {
            long double x = floatValue(v);
            if (x < 0.0L) return numberError(NEGATIVE_ROOT);
            return NumberToCell(static_cast<double>(std::sqrt(x)));
        }
        case 'i': {
            int32_t i = intValue(v);
            if (i < 0) return numberError(NEGATIVE_ROOT);
            if (wholeRoot(i, 2, true, &r)) return IntToCell(r);
            return NumberToCell(std::sqrt(static_cast<double>(i)));
        }
        case 'b': {
            int32_t n = ratioNum(v), d = ratioDen(v);
            if (n < 0) return numberError(NEGATIVE_ROOT);
            if (!wholeRoot(n, 2, true, &r)) return NumberToCell(std::sqrt(quotient(n, d)));
            if (!wholeRoot(d, 2, true, &s)) {
                return NumberToCell(r / static_cast<long double>(std::sqrt(static_cast<double>(d))));
            }
            return s == 1 ? IntToCell(r) : BunsuToCell(r, s);
        }
        default:
            return numberError("エラー: 数値以外の平方根はとれません");
    }
}

Cell* ijExpt(int32_t base, Cell* power) {
    int32_t r;
    switch (power->kind) {
        case 'i':
            if (!exactPower(base, static_cast<uint32_t>(intValue(power)), &r)) {
                return numberError("エラー: 整数値がオーバーフローしました");
            }
            return IntToCell(r);
        case 'n':
            return NumberToCell(std::pow(static_cast<double>(base), toDouble(power)));
        case 'b': {
            int32_t root;
            if (wholeRoot(base, ratioDen(power), false, &root)) {
                if (!exactPower(root, powerNum(power), &r)) {
                    return numberError("エラー: 整数値がオーバーフローしました");
                }
                return IntToCell(r);
            }
            return NumberToCell(std::pow(static_cast<double>(base), powerRatio(power)));
        }
        default:
            return numberError(NOT_A_POWER);
    }
}

Cell* bjExpt(int32_t num, int32_t den, Cell* power) {
    switch (power->kind) {
        case 'i':
            return exactRatioPower(num, den, static_cast<uint32_t>(intValue(power)));
        case 'n':
            return NumberToCell(std::pow(quotient(num, den), toDouble(power)));
        case 'b': {
            int32_t rn, rd;
            int32_t k = ratioDen(power);
            if (wholeRoot(num, k, false, &rn) && wholeRoot(den, k, false, &rd)) {
                return exactRatioPower(rn, rd, powerNum(power));
            }
            return NumberToCell(std::pow(quotient(num, den), powerRatio(power)));
        }
        default:
            return numberError(NOT_A_POWER);
    }
}

Cell* njExpt(long double base, Cell* power) {
    if (!isNumber(power)) return numberError(NOT_A_POWER);
    return NumberToCell(std::pow(static_cast<double>(base), toDouble(power)));
}

Cell* jExpt(Cell* baseForm, Cell* powerForm, Scope sc) {
    Cell* base;
    {
        Protect p(powerForm);
        base = eval(baseForm, sc);
    }
    if (!base) return nullptr;
    Cell* power;
    {
        Protect p(base);
        power = eval(powerForm, sc);
    }
    if (!power) return nullptr;
    if (!isPlus(base)) return numberError("エラー: 正数が必要です");
    if (base->kind == 'n') return njExpt(floatValue(base), power);
    if (isPlus(power)) {
        if (base->kind == 'i') return ijExpt(intValue(base), power);
        return bjExpt(ratioNum(base), ratioDen(base), power);
    }
    // A negative power: the reciprocal of the base to the magnitude.
    Cell* magnitude = jAbs(power);
    if (!magnitude) return nullptr;
    if (base->kind == 'i') return bjExpt(1, intValue(base), magnitude);
    if (ratioNum(base) == 1) return ijExpt(ratioDen(base), magnitude);
    return bjExpt(ratioDen(base), ratioNum(base), magnitude);
}

Cell* jExp(Cell* argForm, Scope sc) { return elementary(argForm, sc, EXP_FUNCTION); }
Cell* jLog(Cell* argForm, Scope sc) { return elementary(argForm, sc, LOG_FUNCTION); }
Cell* jSin(Cell* argForm, Scope sc) { return elementary(argForm, sc, SIN_FUNCTION); }
Cell* jCos(Cell* argForm, Scope sc) { return elementary(argForm, sc, COS_FUNCTION); }
Cell* jTan(Cell* argForm, Scope sc) { return elementary(argForm, sc, TAN_FUNCTION); }
Cell* jAsin(Cell* argForm, Scope sc) { return elementary(argForm, sc, ASIN_FUNCTION); }
Cell* jAcos(Cell* argForm, Scope sc) { return elementary(argForm, sc, ACOS_FUNCTION); }
Cell* jAtan(Cell* argForm, Scope sc) { return elementary(argForm, sc, ATAN_FUNCTION); }

Cell* jEvenp(Cell* argForm, Scope sc) {
    Cell* v = eval(argForm, sc);
    if (!v) return nullptr;
    if (v->kind != 'i') return numberError("エラー: 整数ではありません");
    int32_t r = intValue(v) % 2;
    return (r == 1 || r == -1) ? NILCell : TCell;
}

// Two values: the floor and the remainder.  The values list starts with the
// result cell itself.
Cell* tfloor(Cell* argForm, Scope sc) {
    Cell* v = eval(argForm, sc);
    if (!v) return nullptr;
    Cell* first;
    Cell* second;
    switch (v->kind) {
        case 'i':
            // A new integer that shares the argument's slot and holds its
            // value (a plain number even when the argument is a stream
            // handle).
            first = getCell();
            first->kind = 'i';
            first->car.ival = v->car.ival;
            first->cdr.number = v->cdr.number;
            second = IntToCell(0);
            break;
        case 'n': {
            // The floor of the extended value itself: rounding to double
            // first could cross an integer and put the floor above x.
            long double x = floatValue(v);
            long double f = std::floor(x);
            // A floor outside 32 bits, an infinity or a NaN has no integer
            // value: refused rather than converted to an arbitrary one.
            if (!(f >= INT32_MIN && f <= INT32_MAX)) {
                return numberError("エラー: FLOOR の結果が整数の範囲外です");
            }
            auto q = static_cast<int32_t>(f);
            first = IntToCell(q);
            second = NumberToCell(x - q);
            break;
        }
        case 'b':
            first = IntToCell(static_cast<int32_t>(std::floor(toDouble(v))));
            second = Sa(v, first);
            if (!second) return nullptr;
            break;
        default:
            return numberError("エラー: 数値ではありません");
    }
    Cell* values = cons(first, NILCell);
    values->cdr.cell = cons(second, NILCell);
    setCellValues(first, values);
    return first;
}
