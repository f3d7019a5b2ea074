// stream_gather_test.cpp - GetOneSStream keeps the completeness state as it
// goes; it must stop exactly where rescanning the buffer with CheckBrace2
// after every byte stops, and leave the same text and stream position.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "core/core.h"

namespace {

struct Gathered {
    int result;
    std::string text;
    long position;
};

// The gatherer as it reads without incremental state: CheckBrace2 on the
// whole buffer after every byte.
Gathered referenceGather(FILE* in) {
    static char buffer[LINE_BUFFER_SIZE];
    buffer[0] = '\0';
    size_t used = 0, count = 0;
    bool inString = false, escaping = false, expectSecond = false;
    int before1 = 0, before2 = 0;
    int lastOutside = -1;
    auto done = [&](int result) { return Gathered{result, buffer, ftell(in)}; };
    for (;;) {
        int c = getc(in);
        if (c == EOF) {
            if (count == 0) return done(0);
            bool blank = lastOutside == ' ' || lastOutside == '\t' || lastOutside == '\r' ||
                         lastOutside == '\n' || lastOutside == 0;
            return done(blank ? 0 : 1);
        }
        // the second byte of a two-byte character is neither a quote nor ";";
        // in a string a backslash escapes the next byte, and "#\"" starts none
        bool second = expectSecond;
        bool escaped = false;
        bool afterHashBackslash = before2 == '#' && before1 == '\\';
        if (!second && c != 0) {
            if (escaping) {
                escaping = false;
                escaped = true;
            } else if (inString) {
                escaping = c == '\\';
                if (c == '"') inString = false;
            } else if (c == '"' && !afterHashBackslash) {
                inString = true;
            }
        }
        if (!second && c == ';' && !inString && !afterHashBackslash) {
            SkipComment(in);
            continue;
        }
        lastOutside = c;
        if (second) {
            before1 = before2 = 0;
            expectSecond = false;
        } else {
            before2 = before1;
            before1 = c;
            char b = static_cast<char>(c);
            expectSecond = isKanji(&b) && !escaped;
        }
        if (c != 0) {
            if (used + 1 >= static_cast<size_t>(LINE_BUFFER_SIZE)) return done(0);
            buffer[used++] = static_cast<char>(c);
            buffer[used] = '\0';
            ++count;
        }
        if (count > static_cast<size_t>(MAX_EXPRESSION)) return done(0);
        int state = CheckBrace2(buffer);
        if (state == 1) return done(1);
        if (state == -1) return done(0);
    }
}

Gathered gather(FILE* in) {
    lineStr[0] = '\0';
    int result = GetOneSStream(in);
    return Gathered{result, lineStr, ftell(in)};
}

// Gathers from the text until both readers reach its end, comparing each step.
void compareOn(const std::string& text) {
    FILE* a = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    FILE* b = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    ASSERT_TRUE(a && b);
    for (int step = 0; step < 1000; ++step) {
        Gathered expected = referenceGather(a);
        Gathered actual = gather(b);
        ASSERT_EQ(expected.result, actual.result) << "text: " << text << " step " << step;
        ASSERT_EQ(expected.text, actual.text) << "text: " << text << " step " << step;
        ASSERT_EQ(expected.position, actual.position) << "text: " << text << " step " << step;
        if (feof(a)) break;
    }
    fclose(a);
    fclose(b);
}

// Random texts of up to 40 bytes from the alphabet.
void compareOnRandomTexts(const std::string& alphabet, unsigned seed) {
    // The messages of rejected texts go to standard output; keep them out.
    testing::internal::CaptureStdout();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(rng); n > 0; --n) text += alphabet[pick(rng)];
        compareOn(text);
        if (testing::Test::HasFatalFailure()) break;
    }
    testing::internal::GetCapturedStdout();
}

TEST(StreamGather, SameAnswersAsRescanningOnRandomTexts) {
    compareOnRandomTexts("(((())))\"\"##\\\\;  \n\t\r'`,@abx", 12345);
}

// Lead bytes of Shift-JIS, which take the next byte along in that setting.
TEST(StreamGather, SameAnswersOnRandomTextsWithLeadBytes) {
    compareOnRandomTexts("(())\"\"##\\\\;  \n\t'`,@ab\x82\x95\xe0\xfc\x81\x9f", 54321);
}

TEST(StreamGather, SameAnswersOnChosenTexts) {
    testing::internal::CaptureStdout();
    const std::string texts[] = {
        "(a \"b)\" c)", "(#\\) x)", "(#\\", "(#\\\"a\") b)", "(\"a\\\"\" b)", "(\"\\\\\" ) \")",
        "a;x\nb ", "\"a b\" ", "') (", "  'x\t", "(a\n", "(a b", ")", "(a #\\; b) c",
        "\"s;t\" x", "(\"", "(\\\"", std::string(25000, 'a'), "\"a b\" c", "\"a\\\\\" b",
        "(\"a\\\";b\" x)", "(#\\\" ;c\n a)", "\"a\\", "'\"a b\"\tc",
    };
    for (const std::string& t : texts) compareOn(t);
    std::string withNul("(a\0b)", 5);
    compareOn(withNul);
    std::string longList = "(" + std::string(19998, 'a') + ")";
    compareOn(longList);
    testing::internal::GetCapturedStdout();
}

}  // namespace
