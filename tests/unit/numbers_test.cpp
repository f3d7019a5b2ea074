// numbers_test.cpp - internals of the numbers with sharp edges: the raw
// output of the random generator and the normalisation of exact sums whose
// wrapped terms may not be normalisable.
#include <gtest/gtest.h>

#include "array/array.h"
#include "core/core.h"

TEST(XorShift, FirstOutputsFromTheFixedState) {
    const uint32_t expected[] = {3701687786u, 458299110u, 2500872618u, 3633119408u, 516391518u};
    for (uint32_t e : expected) EXPECT_EQ(XorShift(), e);
}

struct SumCase {
    int32_t n1, d1, n2, d2;
    bool ok;
    int32_t num, den;
};

TEST(WaWithTsubun, NormalisesOrRefuses) {
    const SumCase cases[] = {
        {1, 2, 1, 3, true, 5, 6},
        {1, 2, 1, 2, true, 1, 1},
        {1, 2, -1, 2, true, 0, 1},
        {1, 1, -3, 2, true, -1, 2},
        {-1, 1, 1, 2, true, -1, 2},
        // 1/2147483647 + 1/2147483646: large coprime terms, products wrap.
        {1, 2147483647, 1, 2147483646, true, 1, 715827882},
        // A denominator that wraps to 0 cannot be normalised.
        {1, 65536, 1, 65536, false, 0, 0},
        // -2147483648 fits; its magnitude as a positive numerator does not.
        {-2147483647, 1, -1, 1, true, INT32_MIN, 1},
        {INT32_MIN, -1, 0, 1, false, 0, 0},
    };
    for (const SumCase& c : cases) {
        int32_t num = 0, den = 0;
        bool ok = WaWithTsubun(c.n1, c.d1, c.n2, c.d2, &num, &den);
        EXPECT_EQ(ok, c.ok) << c.n1 << "/" << c.d1 << " + " << c.n2 << "/" << c.d2;
        if (ok && c.ok) {
            EXPECT_EQ(num, c.num);
            EXPECT_EQ(den, c.den);
        }
    }
}
