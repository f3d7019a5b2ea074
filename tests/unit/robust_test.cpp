// robust_test.cpp - failures of every kind leave the cell stack and the
// local stack at their bottom markers; the printer's depth guard; the full
// symbol directory.  The forms run on the interpreter's large stack, with
// the prelude loaded.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/unit/support.h"

namespace {

void startOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    ASSERT_EQ(stdoutOf([] { ReadEvalLoop(); }), "");
}

// Forms that fail, each in its own way, set up by the forms before them.
const char* const FAILING[] = {
    "(car 5)", "undefined-variable", "(undefined-function 1)", "(defun two (a b) (list a b))",
    "(two 1)", "(two 1 2 3)", "(two (car 1) 2)", "(let ((x (car 1))) x)", "(let ((x 1)) (car x))",
    "(let* ((x 1) (y (car x))) y)", "(let x)", "(prog (a) (setq a 1) (go nowhere))",
    "(prog () (car 1))", "(defmacro mac (x) (car x))", "(mac 1)", "(defmacro mac2 (x) x)",
    "(mac2 (car 1))", "`(a ,(car 1) b)", "`(a ,@(car 1))", "`(a ,@5)", "(funcall 5)",
    "(funcall #'two 1)", "(funcall #'(lambda (a) (car a)) 1)", "(apply #'two '(1))",
    "(apply 'car '(1))", "(cond ((car 1) 2))", "(if (car 1) 2 3)", "(if t (car 1))",
    "(list 1 (car 1))", "(values 1 (car 1))", "(+ 1 'a)", "(/ 1 0)", "(progn 1 (car 1) 2)",
    "(prog1 (car 1) 2)", "(and 1 (car 1))", "(or nil (car 1))", "(eval '(car 1))",
    "(eval1 '(car 1))", "(setq z (car 1))", "(print (car 1))", "(read 5)", "(read-line 5)",
    "(close 5)", "(char \"abc\" 'a)", "(coerce 1 'string)", "(length 5)", "(string-equal \"a\")",
    "(mapcar #'car '(1 2))", "1/0", "(defun deep (n) (deep n))",
    "(defun grow (n) (grow (1+ n)))", "(grow 0)", "(defmacro runaway (x) (list 'runaway x))",
    "(runaway 1)", "(let ((x 1)) (deep x))",
};

std::vector<std::string> stackProblems;
int32_t bottomCells, bottomLocals;

int runFailingForms() {
    for (const char* text : FAILING) {
        evalText(text);
        if (curCellStack != bottomCells || curLocStack != bottomLocals) {
            stackProblems.push_back(std::string(text) + ": cell stack " +
                                    std::to_string(curCellStack) + ", local stack " +
                                    std::to_string(curLocStack));
        }
    }
    return 0;
}

TEST(Robustness, StacksAreAtTheirBottomMarkersAfterEveryKindOfFailure) {
    startOnce();
    bottomCells = curCellStack;
    bottomLocals = curLocStack;
    EXPECT_EQ(bottomCells, 1) << "a test before this one left the cell stack unbalanced";
    EXPECT_EQ(bottomLocals, 1) << "a test before this one left the local stack unbalanced";
    testing::internal::CaptureStdout();
    runOnLargeStack(runFailingForms);
    std::string out = testing::internal::GetCapturedStdout();
    for (const std::string& p : stackProblems) ADD_FAILURE() << p;
    EXPECT_NE(out.find("エラー: 再帰が深すぎます"), std::string::npos);
    // the session is intact afterwards
    Cell* v = evalText("(two 1 2)");
    ASSERT_TRUE(v);
    EXPECT_EQ(tlength(v), 2);
}

std::string printed;

// A list nested 20,000 levels deep in its car, printed with only a little
// native stack left: the printer writes "(...)" where it stops descending.
int printWithLittleStack() {
    Cell* x = evalText("(let ((x nil)) (dotimes (i 20000) (setq x (list x))) x)");
    if (!x) return 1;
    Protect p(x);
    const char* saved = stackLimit;
    stackLimit = static_cast<const char*>(__builtin_frame_address(0)) - (256 << 10);
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    printSStrm(x, out);
    fclose(out);
    printed.assign(buffer, size);
    free(buffer);
    // eval refuses to go deeper as well, and unwinds what it pushed
    int32_t cells = curCellStack, locals = curLocStack;
    Cell* r = evalText("(let ((x nil)) (dotimes (i 20000) (setq x (list x))) (equal x x))");
    stackLimit = saved;
    return r == nullptr && curCellStack == cells && curLocStack == locals ? 0 : 2;
}

TEST(Robustness, PrinterStopsDescendingWhenTheStackRunsShort) {
    startOnce();
    testing::internal::CaptureStdout();
    int status = runOnLargeStack(printWithLittleStack);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(printed.find("(...)"), std::string::npos);
    EXPECT_LT(printed.size(), size_t{40000});
    long depth = 0;
    for (char c : printed) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

// A macro whose expander calls itself grows the local stack and the frames
// at every level but hardly the native stack: it fails within the budget a
// recursion has in all (320 MB), not at the local stack's end (about 1 GB
// with its frames).  In a child, whose peak memory is its own.  (The
// sanitizer build keeps the native limit alone, as the plain evaluator.)
#if !defined(__SANITIZE_ADDRESS__)
int runawayExpander() {
    evalText("(defmacro m2 (x) (m2 x))");
    return evalText("(m2 1)") == nullptr ? 0 : 1;
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(RobustnessDeathTest, ARunawayExpanderStopsWithinTheRecursionBudget) {
    EXPECT_EXIT(
        {
            startOnce();
            long before = peakKilobytes();
            testing::internal::CaptureStdout();
            int status = runOnLargeStack(runawayExpander);
            std::string out = testing::internal::GetCapturedStdout();
            bool ok = status == 0 && out.find("エラー: 再帰が深すぎます") != std::string::npos;
            exit(!ok ? 3 : peakKilobytes() - before < (long{512} << 10) ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}
#endif

// Text cannot fill the directory (the string area fills first), so the
// directory is filled here with further references to NIL, in a child.
TEST(RobustnessDeathTest, FullSymbolDirectoryRefusesOnlyNewNames) {
    EXPECT_EXIT(
        {
            startOnce();
            while (curStrAddr < SYMBOL_DIR_SIZE - 3) strAreaAddr[curStrAddr++] = NILCell;
            bool ok = getStringCell("NEW-ONE") && getStringCell("NEW-TWO");
            testing::internal::CaptureStdout();
            ok = ok && !getStringCell("NEW-THREE") && !evalText("(quote new-four)");
            std::string out = testing::internal::GetCapturedStdout();
            ok = ok && out == "エラー: ストリングの数が多すぎます\nエラー: ストリングの数が多すぎます\n";
            ok = ok && getStringCell("CAR") == CAR && getStringCell("NEW-ONE") &&
                 evalText("(car '(new-two))") == getStringCell("NEW-TWO");
            exit(ok ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
