// prefault.cpp - the pages just ahead of the allocation cursors, made ready
// by a helper thread.
//
// Cells and integer and float slots are taken from cursors that run through
// their areas, and the first touch of each fresh page stops the evaluation
// while the kernel finds and clears the memory: a tenth to a quarter of the
// time of a short computation.  A helper thread keeps the pages a little
// ahead of each cursor populated (the window grows with what the area has
// used, so a short session stays small), and the clearing runs beside the
// evaluation instead of inside it.
//
// Nothing the program can see changes: the pages populated are the
// zero-filled memory the allocator would find there anyway.  The helper only
// reads the cursors, without synchronisation (a stale value makes it
// populate a little later), and never writes what the evaluation reads.
// The helper starts only once the cell cursor has gone a few megabytes into
// its area (until then the allocation budget is held to that point, and its
// running out starts the helper), so a short session, and a program that
// quiet collections keep in its first pages, stays a single quick process.
// TANPOPO_PREFAULT=0 in the environment turns it off.
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "core/core.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

// One area with its mark array, as the cursor moves through both.
struct Ahead {
    char* base;
    uint8_t* marks;
    const int32_t* cursor;
    size_t entry;             // bytes per entry
    size_t count;             // entries
    size_t done = 0;          // entries populated from the start
    bool refused = false;     // the kernel cannot populate
};

constexpr size_t STEP = size_t{2} << 20;          // bytes populated at a time
// bytes of cells taken before it starts (never in the fuzzing build)
[[maybe_unused]] constexpr size_t START = size_t{2} << 20;
constexpr size_t IN_USE = size_t{1} << 20;        // bytes an area has taken before it is populated
constexpr size_t LEAST_AHEAD = size_t{1} << 20;   // bytes of the area
constexpr size_t MOST_AHEAD = size_t{8} << 20;

bool populate(char* from, size_t bytes) {
    uintptr_t a = reinterpret_cast<uintptr_t>(from) & ~uintptr_t{4095};
    uintptr_t b = reinterpret_cast<uintptr_t>(from + bytes);
    return madvise(reinterpret_cast<void*>(a), b - a, MADV_POPULATE_WRITE) == 0;
}

bool finished(const Ahead& a) { return a.refused || a.done >= a.count; }

// Populates the window ahead of the cursor, once the area is in use: half of
// what the area has used, within bounds.  True when it populated anything.
bool stepAhead(Ahead& a) {
    if (finished(a)) return false;
    size_t at = static_cast<size_t>(__atomic_load_n(a.cursor, __ATOMIC_RELAXED));
    if (at * a.entry < IN_USE && a.done == 0) return false;
    size_t window = at * a.entry / 2;
    if (window < LEAST_AHEAD) window = LEAST_AHEAD;
    if (window > MOST_AHEAD) window = MOST_AHEAD;
    size_t want = at + window / a.entry;
    if (want > a.count) want = a.count;
    bool progressed = false;
    while (a.done < want) {
        size_t end = a.done + STEP / a.entry < want ? a.done + STEP / a.entry : want;
        if (!populate(a.base + a.done * a.entry, (end - a.done) * a.entry) ||
            !populate(reinterpret_cast<char*>(a.marks) + a.done, end - a.done)) {
            a.refused = true;
            return progressed;
        }
        a.done = end;
        progressed = true;
    }
    return progressed;
}

// Looks at the cursors often while they move, seldom while they rest, and
// ends once every area is populated.
void* keepAhead(void*) {
    Ahead areas[] = {
        {reinterpret_cast<char*>(cl), cellMark, &curCl, sizeof(Cell), CELL_AREA_SIZE},
        {reinterpret_cast<char*>(iArea), iMark, &curI, sizeof(int32_t), INT_AREA_SIZE},
        {reinterpret_cast<char*>(nArea), nMark, &curN, sizeof(long double), NUMBER_AREA_SIZE},
    };
    constexpr long BRISK = 200'000, IDLE = 100'000'000;   // nanoseconds
    long pause = BRISK;
    for (;;) {
        bool progressed = false, all = true;
        for (Ahead& a : areas) {
            progressed = stepAhead(a) || progressed;
            all = all && finished(a);
        }
        if (all) return nullptr;
        pause = progressed ? BRISK : pause * 2 > IDLE ? IDLE : pause * 2;
        const timespec t{0, pause};
        nanosleep(&t, nullptr);
    }
}

// The cells in use at which the helper starts; 0 once it has, or when it is
// off.
int32_t startAt;

// The helper takes no signals: Ctrl-C must reach the evaluating thread, to
// break a read it waits in.
void startHelper() {
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_t thread;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, size_t{64} << 10);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_create(&thread, &attr, keepAhead, nullptr);
    pthread_attr_destroy(&attr);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

void initPrefault() {
#ifndef TANPOPO_FUZZ
    const char* setting = getenv("TANPOPO_PREFAULT");
    startAt = setting && setting[0] == '0' ? 0 : static_cast<int32_t>(START / sizeof(Cell));
#endif
}

int32_t prefaultBudget(int32_t budget) {
    if (startAt <= 0) return budget;
    // How far the cursor has been: with quiet collections a program may take
    // many times the area's cells while it uses only the first few pages.
    int32_t used = std::max(curCl, cellReach);
    if (used >= startAt) {
        startAt = 0;
        startHelper();
        return budget;
    }
    return budget < startAt - used ? budget : startAt - used;
}
