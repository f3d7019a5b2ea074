// ratio_test.cpp - gcd, yakubun and exact quotients.
#include <climits>
#include <initializer_list>

#include "tests/unit/support.h"

namespace {

// Checks exact fraction arithmetic in three layers: the greatest common divisor, the reduction of
// a pair to lowest terms with a positive denominator, and the number cell built from a quotient.
// Most cases sit at the edges of the 32-bit range, where moving a sign or dividing first decides
// whether a result fits. The reduction reports refusal by its return value, the cell builder by a
// null pointer and a printed message.
TEST(Gcd, PositiveArguments) {
    struct { int32_t a, b, g; } cases[] = {
        {12, 18, 6}, {18, 12, 6}, {7, 7, 7}, {1, 99, 1}, {99, 1, 1}, {35, 64, 1},
        {64, 35, 1}, {6, 3, 3}, {2147483647, 2147483647, 2147483647},
        {2147483646, 1073741823, 1073741823}, {2147483647, 2, 1},
    };
    for (auto c : cases) EXPECT_EQ(gcd(c.a, c.b), c.g) << c.a << ", " << c.b;
}

struct Reduction {
    int32_t num, den;      // the pair given
    int32_t outNum, outDen;
};

void expectReductions(std::initializer_list<Reduction> cases) {
    for (const Reduction& c : cases) {
        // No expected denominator is 0, so a call that returns true without writing its outputs
        // still fails below.
        int32_t n = 0, d = 0;
        EXPECT_TRUE(yakubun(c.num, c.den, &n, &d)) << c.num << "/" << c.den;
        EXPECT_EQ(n, c.outNum) << c.num << "/" << c.den;
        EXPECT_EQ(d, c.outDen) << c.num << "/" << c.den;
    }
}

TEST(Yakubun, SignOnTheNumeratorAndLowestTerms) {
    expectReductions({
        {6, -4, -3, 2}, {-6, -4, 3, 2}, {-6, 4, -3, 2}, {6, 4, 3, 2}, {4, 2, 2, 1},
        {1, 3, 1, 3}, {-1, -3, 1, 3}, {35, 64, 35, 64}, {64, -64, -1, 1},
        {2147483647, 2147483647, 1, 1}, {2147483647, -1, -2147483647, 1},
        {-2147483647, 2147483646, -2147483647, 2147483646},
    });
}

TEST(Yakubun, ZeroOverAnythingIsZeroOverOne) {
    for (int32_t den : {7, -7, 1, INT32_MIN, INT32_MAX}) {
        // 5 is neither expected result, so an output left unwritten shows up.
        int32_t n = 5, d = 5;
        EXPECT_TRUE(yakubun(0, den, &n, &d));
        EXPECT_EQ(n, 0);
        EXPECT_EQ(d, 1);
    }
}

// -2147483648 has no 32-bit negation: a reduced pair that still fits is
// produced exactly; one whose numerator or denominator would be 2147483648
// is refused and the outputs are left alone.
TEST(Yakubun, MostNegativeValueFits) {
    // For example -2147483648/6 divides by 2 to -1073741824/3, and 2/-2147483648 becomes
    // -1/1073741824 once the sign moves up.
    expectReductions({
        {INT32_MIN, 1, INT32_MIN, 1},
        {INT32_MIN, 2, -1073741824, 1},
        {INT32_MIN, -2, 1073741824, 1},
        {INT32_MIN, 3, INT32_MIN, 3},
        {INT32_MIN, 6, -1073741824, 3},
        {INT32_MIN, INT32_MIN, 1, 1},
        {2, INT32_MIN, -1, 1073741824},
        {-2, INT32_MIN, 1, 1073741824},
        {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},
    });
}

TEST(Yakubun, MostNegativeValueRefusedWhenItsNegationIsNeeded) {
    // -2147483648/-3 has no common factor to shrink it, so a positive denominator would need the
    // numerator 2147483648, one above INT32_MAX.
    struct { int32_t num, den; } cases[] = {
        {INT32_MIN, -1}, {INT32_MIN, -3}, {1, INT32_MIN}, {-1, INT32_MIN},
        {3, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MIN, -INT32_MAX},
    };
    for (auto c : cases) {
        int32_t n = 11, d = 13;
        EXPECT_FALSE(yakubun(c.num, c.den, &n, &d)) << c.num << "/" << c.den;
        EXPECT_EQ(n, 11);
        EXPECT_EQ(d, 13);
    }
}

TEST(MakeQuotient, CollapsesToAnIntegerOrMakesARatio) {
    Cell* two = makeQuotient(4, 2);
    // Fatal on null, because the next lines dereference the cell.
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->kind, 'i');
    EXPECT_EQ(intValue(two), 2);

    Cell* zero = makeQuotient(0, 7);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->kind, 'i');
    EXPECT_EQ(intValue(zero), 0);

    Cell* r = makeQuotient(6, -4);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, 'b');
    EXPECT_EQ(r->attr, 'u');
    EXPECT_EQ(ratioNum(r), -3);
    EXPECT_EQ(ratioDen(r), 2);
    // Numerator and denominator must occupy separate integer slots.
    EXPECT_NE(r->car.ival, r->cdr.ival);
}

TEST(MakeQuotient, RefusesWhatDoesNotFit) {
    // Starts as a non-null dummy that is never dereferenced, so the null checked below can only
    // come from the call.
    Cell* result = reinterpret_cast<Cell*>(1);
    std::string out = stdoutOf([&] { result = makeQuotient(INT32_MIN, -1); });
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(out, "エラー: 整数値がオーバーフローしました\n");
}

}  // namespace
