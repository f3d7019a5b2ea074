// random.cpp - RANDOM: pseudo-random numbers from a xorshift generator with
// 128 bits of state.  The state starts from fixed values and is never
// reseeded, so every run gives the same sequence.
#include "array/array.h"

namespace {

uint32_t x = 123456789;
uint32_t y = 362436069;
uint32_t z = 521288629;
uint32_t w = 88675123;

// The largest value of XorShift() / 10.
const long double SCALE = 429496729.0L;

}  // namespace

uint32_t XorShift() {
    uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = (w ^ (w >> 19)) ^ (t ^ (t >> 8));
    return w;
}

// A number from 0 to the argument: an integer for an integer, a float for a
// float.  A failed call does not advance the generator.
Cell* Random(Cell* argForm, Scope sc) {
    Cell* v = eval(argForm, sc);
    if (!v) return nullptr;
    switch (v->kind) {
        case 'i': {
            int32_t n = intValue(v);
            if (n < 0) break;
            long double q = XorShift() / 10;
            return newIntCell(static_cast<int32_t>(q * (n / SCALE)));
        }
        case 'n': {
            long double f = floatValue(v);
            if (0.0L > f) break;
            long double q = XorShift() / 10;
            return newFloatCell(q * (f / SCALE));
        }
        default:
            puts("エラー: 数値ではありません");
            return nullptr;
    }
    puts("エラー: 負数は指定できません");
    return nullptr;
}

#ifdef TANPOPO_FUZZ
void resetRandom() {
    x = 123456789;
    y = 362436069;
    z = 521288629;
    w = 88675123;
}
#endif
