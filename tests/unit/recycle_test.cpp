// recycle_test.cpp - quiet collections: the counters they leave alone, and
// the fence that makes an area run out where the plain one would.
#include <unistd.h>

#include <cstring>

#include "tests/unit/support.h"

namespace {

// Free entries below an area's end.
int32_t freeBelow(const uint8_t* marks, int32_t last) {
    int32_t n = 0;
    for (int32_t i = 0; i < last; ++i) n += marks[i] == MARK_FREE;
    return n;
}

void expectFences() {
    EXPECT_EQ(freeBelow(cellMark, cellLast), FreeCellSize - 1);
    EXPECT_EQ(freeBelow(iMark, intLast), FreeIntSize - 1);
    EXPECT_EQ(freeBelow(nMark, floatLast), FreeNumberSize - 1);
}

// Garbage of every kind: lists, integers, floats.
void makeGarbage(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        cons(newIntCell(i), NILCell);
        if (i % 4 == 0) newFloatCell(i);
    }
}

TEST(Recycle, LeavesTheCountersAndWhatLives) {
    ASSERT_TRUE(recycling);
    GcReport before = collect();
    Cell* kept = cons(newIntCell(7), cons(newFloatCell(2.5L), NILCell));
    Protect p(kept);
    makeGarbage(60'000);
    int32_t cells = FreeCellSize, ints = FreeIntSize, floats = FreeNumberSize;
    EXPECT_EQ(stdoutOf([] { recycle(); }), "");
    EXPECT_EQ(FreeCellSize, cells);
    EXPECT_EQ(FreeIntSize, ints);
    EXPECT_EQ(FreeNumberSize, floats);
    EXPECT_LT(cellLast, CELL_AREA_SIZE - 1);   // what it freed is fenced off
    expectFences();
    // The garbage is taken again from the start, and the areas still run out
    // where they would have: every allocation keeps the fences exact.
    Cell* c = getCell();
    EXPECT_LT(cellIndex(c), 1'000'000);
    makeGarbage(1'000);
    expectFences();
    // The collector counts what the plain allocator's run would have kept.
    GcReport after = collect();
    EXPECT_EQ(after.cells, before.cells + 4);
    EXPECT_EQ(after.ints, before.ints + 1);
    EXPECT_EQ(after.floats, before.floats + 1);
    EXPECT_EQ(cellLast, CELL_AREA_SIZE - 1);   // and takes the fence down
}

// Nearly every cell of the plain area in use (as if the garbage were still
// there): the fence falls among the entries in use, and the area runs out
// after exactly the cells the counter has.
void runOut() {
    fflush(stdout);
    dup2(2, 1);
    makeGarbage(100'000);
    FreeCellSize = 5'000;
    recycle();
    if (cellLast >= cellReach) _exit(2);
    if (freeBelow(cellMark, cellLast) != 4'999) _exit(3);
    for (int32_t i = 0; i < 4'999; ++i) getCell();
    getCell();
    _exit(0);
}

TEST(RecycleDeathTest, AnAreaRunsOutWhereThePlainOneWould) {
    EXPECT_EXIT(runOut(), testing::ExitedWithCode(1), "エラー: セル領域が一杯です。終了します。");
}

}  // namespace
