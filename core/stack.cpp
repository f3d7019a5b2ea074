// stack.cpp - the native stack the interpreter runs on, and the guard that
// makes a runaway recursion fail like any other error.
//
// The interpreter runs on a thread with a large stack of its own.  eval
// refuses to go deeper once that stack, or the cell or local stack, is close
// to full: the form fails with "エラー: 再帰が深すぎます", every construct on
// the way back pops what it pushed, and the session goes on.  So does a
// collection that leaves storage nearly exhausted while the recursion is deep.
// An interrupt at a terminal fails its form through the same guard.
//
// A recursion grows more than the native stack: its frames and its entries
// on the cell and local stacks grow with it, at a rate that depends on the
// functions involved.  So the native limit is not fixed: each time the local
// stack has grown by WATCH_STEP entries it is moved so that the native stack,
// the two root stacks and the frames (about 24 bytes for each local-stack
// entry) stay within one budget together, and a runaway fails within a
// bounded time and memory whatever its shape.  Between form evaluations the
// limit goes back to what the native stack alone allows.
//
// SIGINT is blocked in the thread that waits for evaluation, so that it
// reaches the evaluating thread and breaks a read that thread is blocked in.
#include <pthread.h>
#include <sys/mman.h>

#include <csignal>
#include <cstdlib>
#include <cstddef>
#include <initializer_list>

#include "core/core.h"
#include "core/terminal.h"

// Without a large stack of our own there is no native-stack limit to watch.
std::atomic<const char*> stackLimit{nullptr};

namespace {

#ifdef TANPOPO_FUZZ
constexpr size_t GUARDED_DEPTH = size_t{8} << 20;   // small, so that fuzzing reaches the guard
#else
constexpr size_t GUARDED_DEPTH = size_t{1} << 30;   // usable by evaluation
#endif
constexpr size_t RESERVE = size_t{128} << 20;        // below the guard, for the rest

// What a recursion may take in all: enough for 300,000 levels of a call
// that makes and calls a closure at every level, little enough that a
// runaway fails within half a second.  The plain evaluator (the reference
// for the code cache) and the sanitizer build have larger native frames and
// keep the native limit alone, so that their recursions reach the depths
// their transcripts were written for.
constexpr size_t UNBUDGETED = SIZE_MAX;
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t RECURSION_BUDGET = UNBUDGETED;
#else
constexpr size_t RECURSION_BUDGET = size_t{320} << 20;
#endif
constexpr size_t PLAIN_RECURSION_BUDGET = UNBUDGETED;
constexpr size_t LEAST_NATIVE = size_t{8} << 20;     // always left to the native stack
constexpr int32_t WATCH_STEP = 65'536;               // local-stack entries between checks

char* stackBase;        // lowest address of the thread's stack
const char* stackTop;   // where evaluation starts on it
size_t nativeRoom;      // how far evaluation may go below stackTop at most
size_t budget;
const char* ownLimit;   // stackLimit while no interrupt has raised it
bool guardTripped;

// Moves the native limit to what the budget leaves, keeping an interrupt's
// raised limit in place.  Once the root stacks and the frames alone take the
// whole budget, nothing is left: the next look trips, however shallow the
// native stack (a macro whose expander calls itself grows the local stack
// and the frames at every level, but not the native stack).
void setOwnLimit() {
    size_t others = size_t{8} * static_cast<size_t>(curCellStack) +
                    size_t{32} * static_cast<size_t>(curLocStack);
    size_t native = others + LEAST_NATIVE < budget ? budget - others
                    : others < budget             ? LEAST_NATIVE
                                                  : 0;
    if (native > nativeRoom) native = nativeRoom;
    const char* limit = stackTop - native;
    const char* expected = ownLimit;
    ownLimit = limit;
    stackLimit.compare_exchange_strong(expected, limit, std::memory_order_relaxed);
}

struct Start {
    int (*body)();
    size_t size;
    int status;
    sigset_t mask;      // the creating thread's mask, for the body
};

void* run(void* arg) {
    Start* start = static_cast<Start*>(arg);
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
    size_t usable = start->size - RESERVE;
    stackTop = here;
    nativeRoom = usable < GUARDED_DEPTH ? usable : GUARDED_DEPTH;
    budget = getenv("TANPOPO_PLAIN") ? PLAIN_RECURSION_BUDGET : RECURSION_BUDGET;
    ownLimit = here - nativeRoom;
    stackLimit = ownLimit;
    setOwnLimit();
    pthread_sigmask(SIG_SETMASK, &start->mask, nullptr);
    start->status = start->body();
    return nullptr;
}

}  // namespace

// Called once a limit is passed: remember it, so that the stack pages can be
// given back when the form has failed.
bool guardTrips() {
    guardTripped = true;
    return true;
}

Cell* guardFailure() {
    if (!reportInterrupt()) puts("エラー: 再帰が深すぎます");
    return nullptr;
}

void restoreStackLimit() { stackLimit = ownLimit; }

// Storage is still nearly exhausted after a collection, and the cell stack is
// this deep: a runaway recursion holds what it allocated (each call level
// keeps entries on the cell stack, so the depth reads the same in every
// build).  Failing its form frees that storage, where going on would end the
// session at the area's end; a shallow form that fills storage still does.
bool storageHeldByRecursion() {
    constexpr int32_t DEEP = 100'000;   // cell-stack entries: tens of thousands of calls
    constexpr int32_t PART = 256;       // nearly exhausted: a legitimate form rarely runs this close
    bool low = FreeCellSize < CELL_AREA_SIZE / PART || FreeNumberSize < NUMBER_AREA_SIZE / PART ||
               FreeIntSize < INT_AREA_SIZE / PART;
    return low && curCellStack > DEEP && guardTrips();
}

namespace {

// Only recursions this deep (local-stack entries) ask for huge pages: a
// session's first small pages stay small, and start-up stays quick.
constexpr int32_t HUGE_FROM = 4 * WATCH_STEP;
bool hugeAsked;

void askHugePages() {
    hugeAsked = true;
    char* here = static_cast<char*>(__builtin_frame_address(0));
    preferHugePages(stackBase, here - (size_t{4} << 20));
    preferHugePages(CellStack + curCellStack + (1 << 20), CellStack + CELL_STACK_SIZE);
    preferHugePages(LocStack + curLocStack + (1 << 20), LocStack + LOC_STACK_SIZE);
}

}  // namespace

int32_t locStackWatch = WATCH_STEP;

void watchRecursion(int32_t entries) {
    if (!stackBase) {
        locStackWatch = LOC_STACK_SIZE - 1;
        return;
    }
    if (!hugeAsked && curLocStack >= HUGE_FROM) askHugePages();
    setOwnLimit();
    int32_t next = curLocStack + entries + WATCH_STEP;
    locStackWatch = next < LOC_STACK_SIZE - 1 ? next : LOC_STACK_SIZE - 1;
}

void trimStack() {
    if (!stackBase) return;
    if (locStackWatch != WATCH_STEP) {
        locStackWatch = curLocStack + WATCH_STEP;
        setOwnLimit();
    }
    if (!guardTripped) return;
    guardTripped = false;
    // Give back the pages a deep recursion touched, well below this frame.
    char* here = static_cast<char*>(__builtin_frame_address(0));
    uintptr_t top = reinterpret_cast<uintptr_t>(here - (size_t{1} << 20)) & ~uintptr_t{4095};
    char* end = reinterpret_cast<char*>(top);
    if (end > stackBase) madvise(stackBase, static_cast<size_t>(end - stackBase), MADV_DONTNEED);
}

int runOnLargeStack(int (*body)()) {
    for (size_t size : {GUARDED_DEPTH + RESERVE, size_t{256} << 20}) {
        void* stack = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (stack == MAP_FAILED) continue;
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_t thread;
        Start start{body, size, 1, {}};
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        pthread_sigmask(SIG_BLOCK, &interrupt, &start.mask);
        stackBase = static_cast<char*>(stack);
        bool started = pthread_attr_setstack(&attr, stack, size) == 0 &&
                       pthread_create(&thread, &attr, run, &start) == 0;
        if (started) pthread_join(thread, nullptr);
        pthread_sigmask(SIG_SETMASK, &start.mask, nullptr);
        stackBase = nullptr;
        stackLimit = ownLimit = nullptr;
        pthread_attr_destroy(&attr);
        munmap(stack, size);
        if (started) return start.status;
    }
    return body();   // no large stack to be had: run unguarded on this one
}
