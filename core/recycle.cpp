// recycle.cpp - quiet collections: garbage taken again long before the
// collector runs, so that a program computes in a few megabytes of warm
// memory instead of sweeping fresh pages through its areas.
//
// The collector runs when a free counter falls to its threshold, and what it
// reports (the live counts and the wrap flag) is part of the output.  Until
// then every allocation takes an entry no one has used, so a program that
// computes for a while touches its whole 38 MB cell area and more, each
// fresh page cleared by the kernel first.  Between the collector's runs, at
// the entry of an evaluation where its test stands, a quiet collection marks
// from the same roots, and what is unreachable is taken again; nothing else
// changes.  Its rules:
//  1. The free counters are the dialect's own: every allocation takes one
//     from them and only the collector recomputes them.  A quiet collection
//     leaves them alone, so every collection comes where it came, and marks
//     the cells that are reachable then, wherever they stand.
//  2. The wrap flag follows the count of cells taken, not the cursor.  Until
//     the plain allocator's cursor first wraps, every cell past it is unused,
//     so it takes the cell under it each time and wraps at the taking of the
//     area's last but one, after CELL_AREA_SIZE - 1 cells.
//  3. An area never offers more free entries than its counter says: a quiet
//     collection moves the area's end (the entry its allocator wraps at and
//     never takes) down to where the free entries below it are as many as
//     the counter allows, and fences it off.  The fence stops the allocators
//     as the last entry does (the inline ones read its mark, the searches stop
//     at it), so an area runs out exactly when the plain one would; what is
//     in use above it stays where it is.  The collector takes it down.
//  4. Only what the collector would free is freed early: cells and slots, the
//     frames of closures that are gone, code trees whose roots are gone,
//     side-table entries.  None of that allocates.
// TANPOPO_RECYCLE=0 in the environment turns them off: the areas are then
// swept end to end between collections, the wrap flag set by the cursor.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/core.h"

bool recycling = true;
int32_t cellLast, intLast, floatLast;

namespace {

// Allocations (cells and slots together) between quiet collections: at least
// this many, and sixteen times what the last one marked (what it left in use
// and the root entries it read: a deep recursion has millions), so that
// marking costs little beside what is allocated (the areas after a quiet
// collection hold what lives among the free entries, and allocating among it
// costs as well).  Where that is more than a quarter of the cell area, the
// program keeps too much for them to pay: they wait for the collector.  (In
// the testing build with small areas they come every few hundred
// allocations, whatever is in use.)
#ifdef TANPOPO_SMALL_AREAS
constexpr int32_t LEAST_WINDOW = CELL_AREA_SIZE / 16;
constexpr bool WINDOW_GROWS = false;
#else
constexpr int32_t LEAST_WINDOW = int32_t{1} << 18;
constexpr bool WINDOW_GROWS = true;
#endif
constexpr int32_t WINDOW_PER_USE = 16;
constexpr int32_t MOST_WINDOW = CELL_AREA_SIZE / 4;

int32_t window;
// The free counters when the window began.
int32_t cellsAtStart, intsAtStart, floatsAtStart;
// Cells taken since start-up, as of the collector's last run, and its
// counter just after it (rule 2).
int64_t cellsTaken;
int32_t cellsAfterCollection;

void beginWindow(int64_t inUse) {
    inUse += int64_t{curCellStack} + curLocStack + curStaticStack;
    window = LEAST_WINDOW;
    if (WINDOW_GROWS && inUse > LEAST_WINDOW / WINDOW_PER_USE) {
        window = inUse > MOST_WINDOW / WINDOW_PER_USE ? INT_MAX : static_cast<int32_t>(WINDOW_PER_USE * inUse);
    }
    cellsAtStart = FreeCellSize;
    intsAtStart = FreeIntSize;
    floatsAtStart = FreeNumberSize;
}

// The end of one area after marking: the entry below which the free entries
// are one fewer than its counter (the plain area's last entry, never taken,
// is counted free), fenced unless it is in use.  Past the reach every entry
// is free, so the end lies there when the counter allows as many; otherwise
// the marks are counted up to it.
void fence(uint8_t* marks, int32_t* last, int32_t areaLast, int32_t reach, int32_t freeCount,
           int32_t used) {
    int32_t want = std::max(freeCount - 1, 0);   // free entries below the end
    int32_t at;
    if (want >= reach - used) {
        at = std::min(areaLast, want + used);
    } else {
        at = 0;
        for (int32_t free = 0;; ++at) {
            if (marks[at] != MARK_FREE) continue;
            if (free == want) break;
            ++free;
        }
    }
    *last = at;
    if (at < areaLast && marks[at] == MARK_FREE) marks[at] = MARK_FENCE;
}

void takeDown(uint8_t* marks, int32_t* last, int32_t areaLast) {
    if (*last < areaLast && marks[*last] == MARK_FENCE) marks[*last] = MARK_FREE;
    *last = areaLast;
}

void takeDownFences() {
    takeDown(cellMark, &cellLast, CELL_AREA_SIZE - 1);
    takeDown(iMark, &intLast, INT_AREA_SIZE - 1);
    takeDown(nMark, &floatLast, NUMBER_AREA_SIZE - 1);
}

}  // namespace

void startRecycling() {
    const char* setting = getenv("TANPOPO_RECYCLE");
    recycling = !(setting && setting[0] == '0');
    cellLast = CELL_AREA_SIZE - 1;
    intLast = INT_AREA_SIZE - 1;
    floatLast = NUMBER_AREA_SIZE - 1;
    cellsTaken = 0;
    cellsAfterCollection = FreeCellSize;
    beginWindow(0);
}

int32_t recycleBudget() {
    if (!recycling || window == INT_MAX) return INT_MAX;
    int64_t taken = int64_t{cellsAtStart} - FreeCellSize + (int64_t{intsAtStart} - FreeIntSize) +
                    (int64_t{floatsAtStart} - FreeNumberSize);
    int64_t left = window - taken;
    return left < 0 ? 0 : static_cast<int32_t>(left);
}

void recycle() {
    takeDownFences();
    markLive();
    int32_t cells = markedCells(), ints = markedInts(), floats = markedFloats();
    fence(cellMark, &cellLast, CELL_AREA_SIZE - 1, cellReach, FreeCellSize, cells);
    fence(iMark, &intLast, INT_AREA_SIZE - 1, intReach, FreeIntSize, ints);
    fence(nMark, &floatLast, NUMBER_AREA_SIZE - 1, floatReach, FreeNumberSize, floats);
    // Back to the start, where what was freed lies in memory already used.
    curCl = curI = curN = 0;
    beginWindow(int64_t{cells} + ints + floats);
    refreshAllocBudget();
}

void beforeCollection() {
    cellsTaken += cellsAfterCollection - FreeCellSize;
    if (recycling && cellsTaken >= CELL_AREA_SIZE - 1) GetToEndCell = 1;
    takeDownFences();
}

void afterCollection() {
    cellsAfterCollection = FreeCellSize;
    beginWindow(int64_t{CELL_AREA_SIZE} - FreeCellSize + (INT_AREA_SIZE - FreeIntSize) +
                (NUMBER_AREA_SIZE - FreeNumberSize));
}
