// prelude_loader_test.cpp - the start-up loader stops at the first text that
// fails to be rewritten, parsed or evaluated, and says so with 0 (start-up
// then ends with status 1 before the banner); the texts after it are not run.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/unit/support.h"

namespace {

bool isBound(const std::string& name) {
    Cell* symbol = CheckStringCell(name.c_str());
    return symbol && getSymVal(symbol) != -1;
}

// In the texts, BEFORE names a variable set before the failing text and
// AFTER one that a text after it would set; each run gets fresh names.
struct LoaderCase {
    const char* what;
    std::vector<std::string> texts;
    int result;
    const char* output;      // what the loader prints
};

std::string withNames(std::string text, const std::string& before, const std::string& after) {
    for (auto [word, name] : {std::pair{"BEFORE", before}, std::pair{"AFTER", after}}) {
        for (size_t at; (at = text.find(word)) != std::string::npos;) {
            text.replace(at, strlen(word), name);
        }
    }
    return text;
}

TEST(ReadEvalLoop, StopsAtTheFirstFailingText) {
    const LoaderCase cases[] = {
        {"evaluation fails", {"(setq BEFORE 1)", "(car 5)", "(setq AFTER 1)"}, 0,
         "エラー: 文法エラー\n"},
        {"parsing fails", {"(setq BEFORE 1)", "1/0", "(setq AFTER 1)"}, 0,
         "エラー: 0で割りました。\n"},
        {"rewriting fails on an open string", {"(setq BEFORE 1)", "(quote a) \"", "(setq AFTER 1)"},
         0, ""},
        {"too long for the rewriting", {"(setq BEFORE 1)", std::string(19999, 'a'), "(setq AFTER 1)"},
         0, "エラー: Ｓ式が長すぎます\n"},
        {"too long for the line buffer",
         {"(setq BEFORE 1)", std::string(20000, 'a'), "(setq AFTER 1)"}, 0,
         "エラー: Ｓ式が長すぎます\n"},
        {"every text succeeds", {"(setq BEFORE 5)", "(defun AFTER (x) (* 2 x))", "(AFTER 3)"}, 1,
         ""},
    };
    for (const LoaderCase& c : cases) {
        std::string before = freshName("LOADED"), after = freshName("NOT-LOADED");
        std::vector<std::string> texts;
        for (const std::string& t : c.texts) texts.push_back(withNames(t, before, after));
        std::vector<const char*> table;
        for (const std::string& t : texts) table.push_back(t.c_str());
        int32_t stackBefore = curCellStack;
        int result = 0;
        std::string output = stdoutOf([&] {
            result = ReadEvalLoop(table.data(), static_cast<int>(table.size()));
        });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(output, c.output) << c.what;
        EXPECT_EQ(curCellStack, stackBefore) << c.what;
        EXPECT_TRUE(isBound(before)) << c.what;
        if (c.result == 0) {
            EXPECT_FALSE(isBound(after)) << c.what;
        }
    }
    EXPECT_EQ(ReadEvalLoop(nullptr, 0), 1);
}

TEST(ReadEvalLoop, ThePreludeLoadsSilently) {
    int result = 0;
    EXPECT_EQ(stdoutOf([&] { result = ReadEvalLoop(); }), "");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ReadEvalDataCount, 41);
    EXPECT_TRUE(isBound("PI"));
}

}  // namespace
