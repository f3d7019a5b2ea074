// stream_input_test.cpp - gathering one expression from a stream: comments,
// where an atom ends, and what the end of the stream means.
#include <cstdio>
#include <string>

#include "tests/unit/support.h"

namespace {

// Together these pin down a call: what it returned, what it stored, what it printed and how far it
// read. A reader that takes one byte too many can still return the right text, and only rest shows
// it.
struct Gathered {
    int result;
    std::string text;     // lineStr afterwards
    std::string output;   // what was printed
    std::string rest;     // what the stream still holds
};

// Runs GetOneSStream once on an in-memory stream, then drains that same stream, so rest starts at
// the first byte the call left unread.
Gathered gather(const std::string& input) {
    std::string buffer = input;
    FILE* f = fmemopen(buffer.data(), buffer.size(), "r");
    EXPECT_NE(f, nullptr);
    Gathered g;
    // lineStr is shared by all cases; without this reset, input that stores nothing could show the
    // text of the case before.
    lineStr[0] = '\0';
    g.output = stdoutOf([&] { g.result = GetOneSStream(f); });
    g.text = lineStr;
    // c is an int so that a 0xFF byte stays distinct from EOF.
    for (int c; (c = getc(f)) != EOF;) g.rest += static_cast<char>(c);
    fclose(f);
    return g;
}

struct Case {
    const char* what;
    std::string input;
    int result;
    std::string text;
    std::string rest;
};

TEST(StreamInput, Gathering) {
    using namespace std::string_literals;
    // Trace of "a;x\nb": a is stored, the comment is dropped along with its line feed, b joins the
    // same atom, and the end of the stream completes it as "ab". The NUL row needs the s suffix,
    // since a plain literal would end at the NUL.
    const Case cases[] = {
        {"an atom ends at white space", "abc def", 1, "abc ", "def"},
        {"an atom ends at a line feed", "abc\ndef", 1, "abc\n", "def"},
        {"an atom ends at a tab", "abc\tdef", 1, "abc\t", "def"},
        {"an atom at the very end", "abc", 1, "abc", ""},
        {"a list ends at its bracket", "(a (b)) c", 1, "(a (b))", " c"},
        {"leading blanks and prefixes are kept", " \n'`,@x y", 1, " \n'`,@x ", "y"},
        {"a comment and its line feed vanish", "a;x\nb", 1, "ab", ""},
        {"a comment inside a list", "(a ;c)\n b)", 1, "(a  b)", ""},
        {"a semicolon in a string is not a comment", "(\"a;b\")", 1, "(\"a;b\")", ""},
        {"nor right after #\\", "(#\\; a)", 1, "(#\\; a)", ""},
        {"a string is gathered whole, spaces and all", "\"a b\" c", 1, "\"a b\" ", "c"},
        {"a string ends after an escaped backslash", "\"a\\\\\" b", 1, "\"a\\\\\" ", "b"},
        {"an escaped quote and a semicolon in a listed string",
         "(\"a\\\";b\" x) y", 1, "(\"a\\\";b\" x)", " y"},
        {"a top-level string holding a semicolon", "\"a;b\"\nc", 1, "\"a;b\"\n", "c"},
        {"#\\\" starts no string, so a comment after it is one",
         "(#\\\" ;c\n a)", 1, "(#\\\"  a)", ""},
        {"brackets in strings do not count", "(\")\" a)", 1, "(\")\" a)", ""},
        {"a NUL byte is not appended", "a\0b c"s, 1, "ab ", "c"},
        {"an open list ending in an atom byte", "(a b", 1, "(a b", ""},
        {"an open list ending in white space", "(a b\n", 0, "(a b\n", ""},
        {"an open list ending in a comment", "(a ;x", 0, "(a ", ""},
        {"nothing at all", "", 0, "", ""},
        {"only white space", "  \n\t", 0, "  \n\t", ""},
        {"only a comment", ";x\n", 0, "", ""},
        {"a closing bracket first", " )a", 0, " )", "a"},
        {"a closing bracket after an atom byte belongs to the atom", "a) b", 1, "a) ", "b"},
    };
    for (const Case& c : cases) {
        Gathered g = gather(c.input);
        EXPECT_EQ(g.result, c.result) << c.what;
        EXPECT_EQ(g.text, c.text) << c.what;
        EXPECT_EQ(g.rest, c.rest) << c.what;
        // Of the rows with result 0, only the one whose text is " )" prints a message; an open
        // list or blank input at the end of the stream fails silently.
        EXPECT_EQ(g.output, c.result == 0 && c.text == " )" ? "エラー: )が多すぎます。\n" : "")
            << c.what;
    }
}

// The first text has 1 + 19,997 + 1 = 19,999 bytes and passes. In the second, the bracket is byte
// 20,000, so it is refused even though that byte would close the list.
TEST(StreamInput, At19999BytesTheTextIsRefused) {
    Gathered ok = gather("(" + std::string(19'997, 'a') + ")");
    EXPECT_EQ(ok.result, 1);
    EXPECT_EQ(ok.text.size(), 19'999u);
    EXPECT_EQ(ok.output, "");

    Gathered refused = gather("(" + std::string(19'998, 'a') + ")z");
    EXPECT_EQ(refused.result, 0);
    EXPECT_EQ(refused.output, "エラー: S式が長過ぎます。\n");
    EXPECT_EQ(refused.rest, "z");   // the byte past the limit was read
}

// 1 means a complete expression, 0 an unfinished one and -1 a closing bracket with nothing open.
// "abc" gives 0 because only white space after it ends an atom here, whereas GetOneSStream also
// accepts the end of the stream.
TEST(StreamInput, CheckBrace2) {
    struct { const char* text; int result; } cases[] = {
        {"", 0}, {"   ", 0}, {")", -1}, {" ' )", -1}, {"(a", 0}, {"(a)", 1}, {"(a))", 1},
        {"(\"(\"", 0}, {"(\"(\")", 1}, {"(\"a", 0}, {"(#\\))", 1}, {"(#\\)", 0}, {"abc", 0},
        {"abc ", 1}, {"abc\r", 1}, {"\"a\"", 0}, {"\"a\" ", 1}, {"\"a b\" ", 1}, {"\"a b", 0},
        {"\"a\\\" b", 0}, {"\"a\\\\\" ", 1}, {"(\"\\\\\")", 1}, {"(\"\\\")", 0},
    };
    for (auto c : cases) EXPECT_EQ(CheckBrace2(c.text), c.result) << "[" << c.text << "]";
}

}  // namespace
