// collector_test.cpp - the root stacks, marking, the counts of a collection,
// next-fit reuse and the ends of the areas.
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "array/array.h"
#include "tests/unit/support.h"

namespace {

// The change in the counts of a collection while `keep` holds its cells.
struct Delta {
    int32_t cells, floats, ints;
};

template <typename F>
Delta keptBy(F keep) {
    GcReport before = collect();
    GcReport during;
    keep([&] { during = collect(); });
    return {during.cells - before.cells, during.floats - before.floats, during.ints - before.ints};
}

// Protects `c` on the cell stack while the collection runs.
Delta keptOnCellStack(Cell* c) {
    return keptBy([&](auto run) {
        Protect p(c);
        run();
    });
}

void expectDelta(Delta d, int32_t cells, int32_t floats, int32_t ints) {
    EXPECT_EQ(d.cells, cells);
    EXPECT_EQ(d.floats, floats);
    EXPECT_EQ(d.ints, ints);
}

TEST(Collector, CountsSetTheFreeCounters) {
    GcReport r = collect();
    EXPECT_EQ(FreeCellSize, CELL_AREA_SIZE - r.cells);
    EXPECT_EQ(FreeNumberSize, NUMBER_AREA_SIZE - r.floats);
    EXPECT_EQ(FreeIntSize, INT_AREA_SIZE - r.ints);
    EXPECT_EQ(r.wrap, GetToEndCell ? '*' : ' ');
    // Collecting again with nothing new finds the same.
    GcReport again = collect();
    EXPECT_EQ(again.cells, r.cells);
    EXPECT_EQ(again.floats, r.floats);
    EXPECT_EQ(again.ints, r.ints);
}

TEST(Collector, WhatEachKindKeeps) {
    expectDelta(keptOnCellStack(cons(NILCell, NILCell)), 1, 0, 0);
    expectDelta(keptOnCellStack(newIntCell(5)), 1, 0, 1);
    expectDelta(keptOnCellStack(newFloatCell(2.5L)), 1, 1, 0);
    expectDelta(keptOnCellStack(makeQuotient(1, 3)), 1, 0, 2);
    expectDelta(keptOnCellStack(getMojiCell('a', 0)), 1, 0, 0);
    // a string: dimension, array cell, header, and an element and a character per byte
    expectDelta(keptOnCellStack(getMojiretsuCell("\"abc\"")), 3 + 2 * 3, 0, 1);
    // a list of two numbers and a nested list holding a symbol
    Cell* list = cons(newIntCell(1), cons(newFloatCell(1.0L), cons(cons(QUOTE, NILCell), NILCell)));
    expectDelta(keptOnCellStack(list), 3 + 2 + 1, 1, 1);
    // a symbol is never reclaimed, so protecting it adds nothing
    expectDelta(keptOnCellStack(QUOTE), 0, 0, 0);
}

TEST(Collector, SharedSlotsAndSharedStructureCountOnce) {
    Cell* n = newIntCell(9);
    Cell* copy = getCell();
    *copy = *n;   // a cell copied field by field shares its slot
    Cell* shared = cons(n, NILCell);
    Cell* both = cons(shared, shared);
    expectDelta(keptBy([&](auto run) {
                    Protect p(both, copy);
                    run();
                }),
                4, 0, 1);
}

TEST(Collector, CircularStructuresAreMarkedOnce) {
    Cell* loop = cons(NILCell, NILCell);
    loop->cdr.cell = loop;
    loop->car.cell = loop;
    expectDelta(keptOnCellStack(loop), 1, 0, 0);

    Cell* a = cons(newIntCell(1), NILCell);
    Cell* b = cons(newIntCell(2), NILCell);
    Cell* c = cons(a, a);   // its car is the list a -> b -> c -> a
    a->cdr.cell = b;
    b->cdr.cell = c;
    expectDelta(keptOnCellStack(b), 5, 0, 2);
}

// Marking follows car and cdr to any depth without native recursion.
TEST(Collector, LongAndDeepListsNeedNoNativeStack) {
    constexpr int32_t length = 1'000'000;
    Cell* tail = NILCell;
    for (int32_t i = 0; i < length; ++i) tail = cons(NILCell, tail);
    expectDelta(keptOnCellStack(tail), length, 0, 0);

    Cell* deep = NILCell;
    for (int32_t i = 0; i < length; ++i) deep = cons(deep, NILCell);
    expectDelta(keptOnCellStack(deep), length, 0, 0);
}

TEST(Collector, MultipleValuesAreKept) {
    // The cells are made after the first collection of the pair, so that only
    // the protection decides whether they live.
    Cell* first = nullptr;
    Cell* second = nullptr;
    expectDelta(keptBy([&](auto run) {
                    first = newIntCell(1);
                    second = newFloatCell(2.0L);
                    setCellValues(first, cons(first, cons(second, NILCell)));
                    Protect p(first);
                    run();
                }),
                1 + 2 + 1, 1, 1);

    // also on a cell whose other contents were marked already
    Cell* extra = nullptr;
    expectDelta(keptBy([&](auto run) {
                    first = newIntCell(1);
                    second = newFloatCell(2.0L);
                    setCellValues(first, cons(first, cons(second, NILCell)));
                    Cell* list = cons(first, NILCell);
                    extra = newIntCell(3);
                    setCellValues(list, cons(list, cons(extra, NILCell)));
                    Protect p(list);
                    run();
                }),
                1 + 4 + 2 + 1, 1, 2);
    EXPECT_EQ(intValue(extra), 3);
    EXPECT_EQ(floatValue(second), 2.0L);
}

TEST(Collector, RootsBeyondTheCellStack) {
    // a record of a frame on the local stack keeps its value, unless it binds nothing
    Binding frame[2] = {{0, QUOTE, newIntCell(1)}, {0, nullptr, newIntCell(2)}};
    expectDelta(keptBy([&](auto run) {
                    IncLocStack(frame, 2);
                    run();
                    PopLocStack();
                }),
                1, 0, 1);

    // a global variable's value
    Cell* name = getStringCell(freshName("GLOBAL").c_str());
    Binding& global = sv[getSymVal2(name)];
    global.symbol = name;
    expectDelta(keptBy([&](auto run) {
                    global.value = cons(newIntCell(1), NILCell);
                    run();
                    global.value = NILCell;
                }),
                2, 0, 1);

    // a function table entry's definition
    Cell* fname = getStringCell(freshName("FUNCTION").c_str());
    Binding* entry = getFuncval(fname);
    setFunctionEntrySymbol(entry, fname);
    entry->flag = 'f';
    expectDelta(keptBy([&](auto run) {
                    entry->value = cons(NILCell, cons(newFloatCell(1.0L), NILCell));
                    run();
                    entry->value = cons(NILCell, NILCell);
                }),
                3, 1, 0);
}

TEST(Collector, StaticStackKeepsItsRecords) {
    // The static stack is never popped: the records must outlive the test.
    static Binding kept[1];
    kept[0] = {0, QUOTE, nullptr};
    expectDelta(keptBy([&](auto run) {
                    kept[0].value = newIntCell(4);
                    IncStaticStack(kept, 1);
                    run();
                    kept[0].symbol = nullptr;   // binds nothing from now on
                }),
                1, 0, 1);
}

TEST(Collector, CellStackFramesPopToTheirMarker) {
    int32_t depth = curCellStack;
    {
        Protect outer(newIntCell(1));
        {
            Protect inner(newIntCell(2), newIntCell(3));
            inner.add(newIntCell(4));
            EXPECT_EQ(curCellStack, depth + 2 + 4);
        }
        EXPECT_EQ(curCellStack, depth + 2);
    }
    EXPECT_EQ(curCellStack, depth);
}

// A cell that is only garbage is free again after a collection, and the
// next-fit search hands it out again from where the cursor stands; a cell
// still reachable is stepped over.
TEST(Collector, UnreachableCellsAreReusedNextFit) {
    collect();
    int32_t start = curCl;
    Cell* kept = getCell();
    Cell* dropped = getCell();
    Cell* alsoDropped = getCell();
    ASSERT_EQ(cellIndex(kept), start);   // everything past the cursor is fresh
    {
        Protect p(kept);
        collect();
    }
    curCl = start;
    EXPECT_EQ(getCell(), dropped);
    EXPECT_EQ(getCell(), alsoDropped);
    EXPECT_EQ(curCl, cellIndex(alsoDropped) + 1);

    // slots too
    collect();
    int32_t intStart = curI;
    int32_t* slot = getInt(7);
    collect();
    curI = intStart;
    EXPECT_EQ(getInt(8), slot);
    EXPECT_EQ(*slot, 8);
}

// An integer's value is in its cell, however the cell and its slot were
// taken: under both cursors, with either cursor standing on an entry in
// use, or copied field by field; a collection moves nothing.
TEST(Collector, AnIntegerHoldsItsValueHoweverItWasTaken) {
    collect();
    Cell* atCursors = newIntCell(5);
    Protect p(atCursors);
    int32_t cursor = curCl;
    curCl = cellIndex(atCursors);   // the cell under the cursor is in use
    Cell* cellSearched = newIntCell(-7);
    Protect q(cellSearched);
    EXPECT_NE(cellSearched, atCursors);
    curI = static_cast<int32_t>(static_cast<int32_t*>(atCursors->car.ival) - iArea);   // ... the slot
    Cell* slotSearched = newIntCell(INT32_MIN);
    Protect r(slotSearched);
    EXPECT_NE(static_cast<int32_t*>(slotSearched->car.ival), static_cast<int32_t*>(atCursors->car.ival));
    Cell* copy = getCell();
    *copy = *atCursors;
    Protect s(copy);
    curCl = std::max(curCl, cursor);
    collect();
    EXPECT_EQ(intValue(atCursors), 5);
    EXPECT_EQ(intValue(cellSearched), -7);
    EXPECT_EQ(intValue(slotSearched), INT32_MIN);
    EXPECT_EQ(intValue(copy), 5);
    for (Cell* c : {atCursors, cellSearched, slotSearched}) EXPECT_EQ(c->kind, 'i');
}

TEST(Collector, NewCellIsFullyInitialised) {
    Cell* c = getCell();
    c->kind = 'b';
    c->attr = 's';
    setCellValues(c, c);
    setClosureEnv(c, reinterpret_cast<Binding*>(c), 3);
    int32_t start = cellIndex(c);
    collect();   // c is garbage now
    curCl = start;
    Cell* again = getCell();
    ASSERT_EQ(again, c);
    EXPECT_EQ(again->kind, 'l');
    EXPECT_EQ(again->attr, 'u');
    EXPECT_EQ(again->car.cell, NILCell);
    EXPECT_EQ(again->cdr.cell, NILCell);
    EXPECT_EQ(cellValues(again), nullptr);
    EXPECT_EQ(closureEnv(again).frame, nullptr);
    EXPECT_EQ(closureEnv(again).count, 0);
}

// The wrap flag turns on when the cursor passes the end of the cell area and
// the report then ends with '*'; the last cell is never handed out.
// (The plain allocator's cursor: with quiet collections the flag follows
// the count of cells taken instead, recycle_test.cpp.)
TEST(Collector, WrapFlag) {
    int32_t savedCursor = curCl;
    int savedWrap = GetToEndCell;
    bool savedRecycling = recycling;
    recycling = false;
    GetToEndCell = 0;
    EXPECT_EQ(collect().wrap, ' ');
    constexpr int32_t last = CELL_AREA_SIZE - 1;
    curCl = last - 1;
    Cell* c = getCell();
    EXPECT_EQ(cellIndex(c), last - 1);
    EXPECT_EQ(curCl, 0);
    EXPECT_EQ(GetToEndCell, 1);
    EXPECT_EQ(collect().wrap, '*');
    EXPECT_EQ(GetToEndCell, 1);   // a collection does not clear it
    curCl = savedCursor;
    GetToEndCell = savedWrap;
    recycling = savedRecycling;
}

// A search that starts before the last cell and finds it the only one left
// goes round to the start instead of taking it.
TEST(Collector, SearchPassesTheLastCell) {
    int32_t savedCursor = curCl;
    int savedWrap = GetToEndCell;
    bool savedRecycling = recycling;
    recycling = false;
    constexpr int32_t last = CELL_AREA_SIZE - 1;
    curCl = last - 1;
    Protect p(getCell());   // the cell before the last is in use now
    GetToEndCell = 0;
    curCl = last - 1;
    Cell* next = getCell();
    EXPECT_LT(cellIndex(next), last - 1);
    EXPECT_EQ(GetToEndCell, 1);
    curCl = savedCursor;
    GetToEndCell = savedWrap;
    recycling = savedRecycling;
}

// An evaluation collects on entry when any free counter is 999 or less.
TEST(Collector, EvaluationCollectsAt999) {
    int32_t* counters[] = {&FreeCellSize, &FreeNumberSize, &FreeIntSize};
    for (int32_t* counter : counters) {
        collect();
        int32_t real = *counter;
        *counter = 1000;
        refreshAllocBudget();
        EXPECT_EQ(stdoutOf([] { eval(TCell, TOP_SCOPE); }), "");
        EXPECT_EQ(*counter, 1000);
        *counter = 999;
        refreshAllocBudget();
        std::string out = stdoutOf([] { eval(newIntCell(1), TOP_SCOPE); });
        EXPECT_EQ(out.rfind("gc: ", 0), 0u) << out;
        EXPECT_GT(*counter, 999);
        EXPECT_LE(*counter, real);
    }
}

// With every cell but the last in use the free counter reads 1, yet the
// next allocation ends the program.  The same holds for both slot areas.
void exhaust(uint8_t* marks, int32_t size, int32_t* counter, void (*allocate)()) {
    fflush(stdout);
    dup2(2, 1);
    memset(marks, MARK_USED, static_cast<size_t>(size - 1));
    *counter = 1;
    allocate();
    _exit(0);
}

TEST(CollectorDeathTest, TheLastEntryOfAnAreaIsNeverUsed) {
    EXPECT_EXIT(exhaust(cellMark, CELL_AREA_SIZE, &FreeCellSize, [] { getCell(); }),
                testing::ExitedWithCode(1), "エラー: セル領域が一杯です。終了します。");
    EXPECT_EXIT(exhaust(iMark, INT_AREA_SIZE, &FreeIntSize, [] { getInt(1); }),
                testing::ExitedWithCode(1), "エラー: 整数領域が一杯です。終了します。");
    EXPECT_EXIT(exhaust(nMark, NUMBER_AREA_SIZE, &FreeNumberSize, [] { getNumber(1.0L); }),
                testing::ExitedWithCode(1), "エラー: 数値領域が一杯です。終了します。");
}

}  // namespace
