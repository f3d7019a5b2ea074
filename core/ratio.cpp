// ratio.cpp - reduction of exact quotients to lowest terms.
//
// gcd gives the same divisor as a downward trial search, by Euclid's
// algorithm.  yakubun works on 64-bit magnitudes so that -2147483648 can be
// negated; a reduced pair that does not fit 32 bits is refused.
#include <cstdlib>

#include "core/core.h"

int32_t gcd(int32_t a, int32_t b) {
    int64_t x = a < 0 ? -int64_t{a} : a;
    int64_t y = b < 0 ? -int64_t{b} : b;
    while (y != 0) {
        int64_t r = x % y;
        x = y;
        y = r;
    }
    return x == 0 ? 1 : static_cast<int32_t>(x);
}

bool yakubun(int32_t num, int32_t den, int32_t* outNum, int32_t* outDen) {
    if (num == 0) {
        *outNum = 0;
        *outDen = 1;
        return true;
    }
    bool negative = (num < 0) != (den < 0);
    int64_t n = num < 0 ? -int64_t{num} : num;
    int64_t d = den < 0 ? -int64_t{den} : den;
    int64_t x = n, y = d;
    while (y != 0) {
        int64_t r = x % y;
        x = y;
        y = r;
    }
    n /= x;
    d /= x;
    if (negative) n = -n;
    if (n < INT32_MIN || n > INT32_MAX || d > INT32_MAX) return false;
    *outNum = static_cast<int32_t>(n);
    *outDen = static_cast<int32_t>(d);
    return true;
}

Cell* makeQuotient(int32_t num, int32_t den) {
    int32_t n, d;
    if (den == 0 || !yakubun(num, den, &n, &d)) {
        puts("エラー: 整数値がオーバーフローしました");
        return nullptr;
    }
    if (d == 1) return newIntCell(n);
    Cell* c = getCell();
    c->kind = 'b';
    c->car.ival = getInt(n);
    c->cdr.ival = getInt(d);
    return c;
}
