// support.h - shared set-up and helpers of the unit tests.
//
// Storage is process-wide: the areas are obtained and the keyword symbols
// interned once for the whole test binary (support.cpp), so every test must
// tolerate what earlier tests left behind.  Tests measure changes (counts
// before and after) rather than absolute states, and undo what they change in
// global cursors and flags.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/core.h"

// The numbers of one collector report line.
struct GcReport {
    int32_t cells = -1;
    int32_t floats = -1;
    int32_t ints = -1;
    char wrap = '?';
    std::string line;   // the whole output of the collection
};

// Runs one collection and parses its report line.  Fails the test when the
// line is not exactly in the report's format.
GcReport collect();

// What `fn` writes on standard output.
template <typename F>
std::string stdoutOf(F fn) {
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

// A name no test has interned before: prefix plus a running number.
std::string freshName(const char* prefix);

// The top level's road for one typed text: rewritten, parsed and evaluated
// at the top level; null when a step failed.
Cell* evalText(const std::string& text);
