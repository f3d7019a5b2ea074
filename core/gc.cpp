// gc.cpp - the three root stacks and the mark-and-reset collector.
//
// A collection resets every mark but those of symbols, marks everything
// reachable from the roots (cell stack, local stack, static stack, global
// variables, function table, and a pending RETURN value) and recomputes the
// free counters from what stayed marked.  There is no sweep: the next-fit
// allocators take whatever is unmarked.  Marking uses an explicit work stack,
// so no structure, however long or deep, needs native stack.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/code.h"
#include "core/core.h"

Cell** CellStack;
Binding** LocStack;
Binding** StaticStack;
int32_t curCellStack, curLocStack, curStaticStack;

void cellStackFull() { fatal("エラー: セルスタックが一杯です。終了します"); }

namespace {

void pushLoc(Binding* b) {
    if (curLocStack >= LOC_STACK_SIZE - 1) fatal("エラー: ローカルスタックが一杯です。終了します");
    LocStack[curLocStack++] = b;
}

void pushStatic(Binding* b) {
    if (curStaticStack >= STATIC_STACK_SIZE - 1) {
        fatal("エラー: スタティックスタックが一杯です。終了します");
    }
    StaticStack[curStaticStack++] = b;
}

std::vector<Cell*> markStack;

inline void markInt(const int32_t* slot) { iMark[slot - iArea] = MARK_USED; }
inline void markFloat(const long double* slot) { nMark[slot - nArea] = MARK_USED; }

void pushValue(Cell* c) {
    if (c) markStack.push_back(c);
}
inline void pushValues(const Cell* c) {
    if (c->flags & CELL_VALUES) pushValue(cellValues(c));
}

// Marks one cell and queues what it refers to.  For a list or an array the
// cdr chain is followed in the loop, the cars and attached lists are queued.
// A cell marked in this collection has had all that done already; a
// permanent one (a symbol) is marked in no collection, so what it carries
// is queued each time it is met.
void markOne(Cell* c) {
    while (c) {
        uint8_t& m = cellMark[cellIndex(c)];
        if (m == MARK_USED) return;
        switch (c->kind) {
            case 's':
            case 'm':
                if (m == MARK_FREE) m = MARK_USED;
                pushValues(c);
                return;
            case 'i':
                if (m == MARK_FREE) m = MARK_USED;
                markInt(c->car.ival);
                pushValues(c);
                return;
            case 'n':
                if (m == MARK_FREE) m = MARK_USED;
                markFloat(c->car.fval);
                pushValues(c);
                return;
            case 'b':
                if (m == MARK_FREE) m = MARK_USED;
                markInt(c->car.ival);
                markInt(c->cdr.ival);
                pushValues(c);
                return;
            case 'l':
            case 'a': {
                if (m != MARK_FREE) return;
                m = MARK_USED;
                pushValues(c);
                if (isClosure(c)) {
                    if (Binding* frame = closureEnv(c).frame) markFrameValues(frame, pushValue);
                }
                pushValue(c->car.cell);
                c = c->cdr.cell;
                break;
            }
            default:
                return;
        }
    }
}

void drain() {
    while (!markStack.empty()) {
        Cell* c = markStack.back();
        markStack.pop_back();
        markOne(c);
    }
}

constexpr int32_t AHEAD = 16;
inline void prefetchCell(const Cell* c) {
    if (!c) return;
    __builtin_prefetch(c);
    __builtin_prefetch(&cellMark[cellIndex(c)]);
}

void markRoot(Cell* c) {
    if (!c || cellMark[cellIndex(c)] == MARK_USED) return;
    markOne(c);
    drain();
}

// The entries of an area that are not free.  With SSE2 the free ones are
// counted sixteen marks at a time: a compare gives -1 in each byte of a free
// entry, a byte counter takes 255 such steps before its bytes are summed.
int32_t countMarked(const uint8_t* marks, int32_t size) {
    static_assert(MARK_FREE == 0);
    int32_t i = 0;
    int64_t free = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    while (size - i >= 16) {
        int32_t steps = std::min((size - i) / 16, 255);
        __m128i counts = zero;
        for (int32_t k = 0; k < steps; ++k, i += 16) {
            __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(marks + i));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(m, zero));
        }
        __m128i sums = _mm_sad_epu8(counts, zero);
        free += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    }
#endif
    for (; i < size; ++i) free += marks[i] == MARK_FREE;
    return static_cast<int32_t>(size - free);
}

}  // namespace

int32_t markedCells() { return countMarked(cellMark, cellReach); }
int32_t markedInts() { return countMarked(iMark, intReach); }
int32_t markedFloats() { return countMarked(nMark, floatReach); }

int IncLocStack(Binding* frame, int32_t n) {
    if (curLocStack + n + 1 >= locStackWatch) watchRecursion(n + 1);
    pushLoc(nullptr);
    for (int32_t i = 0; i < n; ++i) pushLoc(&frame[i]);
    return 0;
}

void PopLocStack() {
    while (LocStack[--curLocStack] != nullptr) {
    }
}

void IncStaticStack(Binding* frame, int32_t n) {
    pushStatic(nullptr);
    for (int32_t i = 0; i < n; ++i) pushStatic(&frame[i]);
}

void Disable(Cell* c) { markRoot(c); }

void markLive() {
    // Marks past an area's reach were never written, so the reset and the
    // counts stop there: an untouched tail (the whole float area of a
    // program without floats) costs nothing and is not brought into memory.
    cellReach = std::max(cellReach, curCl);
    intReach = std::max(intReach, curI);
    floatReach = std::max(floatReach, curN);
    // Reset: symbols keep their permanent mark.  (Through a local pointer:
    // a byte store could alias the global one, which would keep the loop
    // from being vectorised.)
    uint8_t* marks = cellMark;
    const int32_t cellsReached = cellReach;
    for (int32_t i = 0; i < cellsReached; ++i) {
        marks[i] = marks[i] == MARK_PERMANENT ? MARK_PERMANENT : MARK_FREE;
    }
    memset(nMark, MARK_FREE, static_cast<size_t>(floatReach));
    memset(iMark, MARK_FREE, static_cast<size_t>(intReach));
    clearFrameMarks();

    // The root stacks of a deep recursion are long and point all over the
    // areas: what the entries a little further on point to is fetched ahead.
    // Marking pushes nothing on these stacks.
    Cell** const roots = CellStack;
    const int32_t cellCount = curCellStack;
    for (int32_t i = 0; i < cellCount; ++i) {
        if (i + AHEAD < cellCount) prefetchCell(roots[i + AHEAD]);
        markRoot(roots[i]);
    }
    Binding** const locals = LocStack;
    const int32_t localCount = curLocStack;
    for (int32_t i = 0; i < localCount; ++i) {
        if (i + 2 * AHEAD < localCount) __builtin_prefetch(locals[i + 2 * AHEAD]);
        if (i + AHEAD < localCount) {
            if (Binding* b = locals[i + AHEAD]; b && b->symbol) prefetchCell(b->value);
        }
        if (Binding* b = locals[i]; b && b->symbol) markRoot(b->value);
    }
    for (int32_t i = 0; i < curStaticStack; ++i) {
        if (Binding* b = StaticStack[i]; b && b->symbol) markRoot(b->value);
    }
    for (int32_t i = 0; i < curSv; ++i) markRoot(sv[i].value);
    for (int32_t i = 0; i < curFv; ++i) markRoot(fv[i].value);
    if (ReturnFlag == 'a' && progStatementDepth > 0) markRoot(ReturnValue);
    sweepFrames();
    ++chainEpoch;
    pruneSideTables();
    sweepCode();
}

void gc() {
#ifdef TANPOPO_FUZZ
    fuzzStep(20'000);   // a collection scans every area: it weighs as many steps
#endif
    beforeCollection();
    markLive();
    int32_t cells = markedCells(), floats = markedFloats(), ints = markedInts();
    FreeCellSize = CELL_AREA_SIZE - cells;
    FreeNumberSize = NUMBER_AREA_SIZE - floats;
    FreeIntSize = INT_AREA_SIZE - ints;
    afterCollection();
    refreshAllocBudget();
    printf("gc: 使用中のセル数は %d 使用中の浮動小数点数の数は %d 使用中の整数の数は %d %c\n",
           cells, floats, ints, GetToEndCell ? '*' : ' ');
}
