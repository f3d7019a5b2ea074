// fuzz_repl.cpp - libFuzzer harness over the whole pipeline: the input bytes
// are what a user types at the prompt.  Each input is one complete session,
// from start-up (areas, keywords, prelude) through the read-eval-print loop
// to the end of its input, in this process.
//
// The fuzzing build (TANPOPO_FUZZ) turns process exits into ProcessExit,
// gives a step budget to each input so that loops without end stop, and has
// the reset functions this harness calls between inputs.  Standard output
// goes to /dev/null; files the inputs create stay in a scratch directory.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/core.h"

namespace {

constexpr uint64_t STEP_BUDGET = 100'000;   // evaluations, roughly, per input
uint64_t steps;
std::string scratch;

int session() {
    try {
        return tanpopoMain();
    } catch (const ProcessExit& e) {
        return e.status;
    }
}

// Files the inputs wrote (in the scratch directory, the working directory).
void emptyScratch() {
    if (DIR* d = opendir(".")) {
        while (dirent* e = readdir(d)) {
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) unlink(e->d_name);
        }
        closedir(d);
    }
}

void removeScratch() {
    emptyScratch();
    if (chdir("/") == 0) rmdir(scratch.c_str());
}

// Everything a session leaves behind goes, so that the next one starts as a
// new process would.
void resetAll() {
    for (FILE*& f : FilePointer) {
        if (f) fclose(f);
        f = nullptr;
    }
    releaseCode();
    releaseAllFrames();
    releaseStorage();
    resetRandom();
    ReturnFlag = 0;
    ReturnValue = nullptr;
    GoSymbol = nullptr;
    progStatementDepth = 0;
    stdinEnded = false;
    lineStr[0] = '\0';
    emptyScratch();
}

// The first input moves the process into a scratch directory of its own
// (not at initialisation: libFuzzer's job logs belong where it was started).
void enterScratch() {
    if (!scratch.empty()) return;
    char dir[] = "/tmp/tanpopo-fuzz-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) abort();
    scratch = dir;
    atexit(removeScratch);
    if (!freopen("/dev/null", "w", stdout)) abort();
}

}  // namespace

// Counts evaluation steps; a collection weighs as much as many of them.
void fuzzStep(int weight) {
    steps += static_cast<uint64_t>(weight);
    if (steps > STEP_BUDGET) throw ProcessExit{0};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enterScratch();
    // fmemopen refuses a size of 0: an empty input is a one-byte buffer
    // whose byte is read away first.
    static char empty[1];
    char* copy = size ? static_cast<char*>(malloc(size)) : empty;
    if (size) memcpy(copy, data, size);
    FILE* in = fmemopen(copy, size ? size : 1, "r");
    if (!in) abort();
    if (!size) fgetc(in);
    FILE* saved = stdin;
    stdin = in;
    steps = 0;
    runOnLargeStack(session);
    fflush(stdout);
    stdin = saved;
    fclose(in);
    if (size) free(copy);
    resetAll();
    return 0;
}
