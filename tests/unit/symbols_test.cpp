// symbols_test.cpp - interning, the symbol directory and the string area.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/unit/support.h"

namespace {

TEST(Interning, SameNameSameCellAndCaseMatters) {
    std::string name = freshName("Intern");
    ASSERT_EQ(CheckStringCell(name.c_str()), nullptr);
    Cell* a = getStringCell(name.c_str());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(getStringCell(name.c_str()), a);
    EXPECT_EQ(CheckStringCell(name.c_str()), a);
    EXPECT_EQ(getStringCell(std::string(name).c_str()), a);   // another copy of the text

    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    Cell* b = getStringCell(upper.c_str());
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
}

TEST(Interning, NewSymbolCell) {
    std::string name = freshName("Fresh");
    int32_t used = curStr;
    int32_t entries = curStrAddr;
    int32_t free = FreeCellSize;
    Cell* s = getStringCell(name.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, 's');
    EXPECT_EQ(s->attr, 'u');
    EXPECT_STREQ(symbolName(s), name.c_str());
    EXPECT_NE(symbolName(s), name.c_str());
    EXPECT_EQ(symbolName(s), strArea + used);          // stored at the fill pointer
    EXPECT_EQ(curStr, used + static_cast<int32_t>(name.size()) + 1);
    EXPECT_EQ(curStrAddr, entries + 1);
    EXPECT_EQ(strAreaAddr[entries], s);
    EXPECT_EQ(FreeCellSize, free - 1);
    EXPECT_EQ(cellValues(s), nullptr);
}

TEST(Interning, ColonNamesAreKeywordSymbols) {
    struct { std::string name; char attr; } cases[] = {
        {freshName(":Key"), 'c'}, {":", 'c'}, {"::", 'c'}, {freshName("a:b"), 'u'},
        {"", 'u'}, {"NIL", 'u'}, {"T", 'u'},
    };
    for (const auto& c : cases) {
        Cell* s = getStringCell(c.name.c_str());
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->attr, c.attr) << "[" << c.name << "]";
    }
    EXPECT_EQ(getStringCell(":DIRECTION"), COLDIRECTION);
}

TEST(Interning, KeywordGlobalsHoldTheInternedSymbols) {
    EXPECT_EQ(getStringCell("NIL"), NILCell);
    EXPECT_EQ(NIL, NILCell);
    EXPECT_EQ(getStringCell("T"), TCell);
    EXPECT_EQ(T, TCell);
    EXPECT_EQ(getStringCell("LET*"), LETAST);
    EXPECT_EQ(getStringCell("1+"), ONEPLUS);
    EXPECT_EQ(getStringCell(","), COMMA);
    EXPECT_EQ(getStringCell("`"), BACK_QUOTE);
    EXPECT_EQ(NILCell->cdr.cell, NILCell);
    EXPECT_EQ(QUOTE->cdr.cell, NILCell);       // interned before NIL existed
    EXPECT_EQ(sv[0].symbol, NILCell);
    EXPECT_EQ(sv[0].value, NILCell);
    EXPECT_EQ(sv[1].symbol, TCell);
    EXPECT_EQ(sv[1].value, TCell);
}

TEST(Interning, SymbolsSurviveCollections) {
    std::string name = freshName("Kept");
    GcReport before = collect();
    Cell* s = getStringCell(name.c_str());
    GcReport after = collect();
    EXPECT_EQ(after.cells, before.cells + 1);
    EXPECT_EQ(CheckStringCell(name.c_str()), s);
    EXPECT_EQ(s->kind, 's');
    EXPECT_STREQ(symbolName(s), name.c_str());
}

// Fills the symbol directory in a child process.  The string area cannot hold
// 99,999 names of its own (it runs out first), so the child hands the
// allocator fresh string areas as it goes; every name stays where it was
// stored.  Exit status 0 when every check held.
void fillDirectory() {
    fflush(stdout);
    std::vector<std::pair<std::string, Cell*>> names;
    while (curStrAddr < SYMBOL_DIR_SIZE - 1) {
        if (curStr > STRING_AREA_SIZE - 100) {
            strArea = static_cast<char*>(malloc(STRING_AREA_SIZE));
            curStr = 0;
        }
        std::string name = "D";
        name += std::to_string(names.size());
        Cell* s = getStringCell(name.c_str());
        if (!s) _exit(2);
        names.emplace_back(name, s);
    }
    if (curStrAddr != 99'999) _exit(3);

    testing::internal::CaptureStdout();
    Cell* refused = getStringCell("ONE-TOO-MANY");
    Cell* again = getStringCell("ONE-TOO-MANY");
    Cell* known = getStringCell("D0");
    std::string out = testing::internal::GetCapturedStdout();
    if (refused || again) _exit(4);
    if (out != "エラー: ストリングの数が多すぎます\nエラー: ストリングの数が多すぎます\n") _exit(5);
    if (known != names[0].second || curStrAddr != 99'999) _exit(6);
    for (const auto& [name, cell] : names) {
        if (CheckStringCell(name.c_str()) != cell) _exit(7);
    }
    if (CheckStringCell("QUOTE") != QUOTE) _exit(8);
    _exit(0);
}

TEST(InterningDeathTest, DirectoryHolds99999Names) {
    EXPECT_EXIT(fillDirectory(), testing::ExitedWithCode(0), "");
}

// Brings the string area's fill pointer to exactly `used` bytes with fresh
// names of at least ten bytes, then interns a fresh name of `length` bytes.
void storeNameAt(int32_t used, size_t length) {
    fflush(stdout);
    dup2(2, 1);   // the area's message goes where the death test looks
    for (int n = 1; curStr < used; ++n) {
        int32_t gap = used - curStr;
        std::string name = "S";
        name += std::to_string(n);
        name.resize(gap > 1011 ? 1000 : static_cast<size_t>(gap - 1), 'x');
        if (CheckStringCell(name.c_str()) || !getStringCell(name.c_str())) _exit(3);
    }
    if (curStr != used) _exit(4);
    std::string name(length, 'q');
    name[0] = '!';
    if (CheckStringCell(name.c_str())) _exit(5);
    if (!getStringCell(name.c_str())) _exit(6);
    _exit(0);
}

// A name of L bytes is stored while used + L + 2 stays below 320,000.
TEST(InterningDeathTest, StringAreaLimit) {
    EXPECT_EXIT(storeNameAt(319'000, 997), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(storeNameAt(319'000, 998), testing::ExitedWithCode(1),
                "エラー: ストリング領域が一杯です。終了します。");
}

}  // namespace
