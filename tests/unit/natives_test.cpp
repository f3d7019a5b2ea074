// natives_test.cpp - a prelude function done natively stands aside for good
// once its definition is replaced, even when a later definition is read into
// the very cell that held the prelude's.
#include "core/code_prelude.h"
#include "core/globals.h"
#include "tests/unit/support.h"

namespace {

TEST(Natives, ADefinitionReadIntoThePreludesCellIsNotThePrelude) {
    Cell* name = getStringCell("NOT");
    if (!getFuncval2(name)) {
        ASSERT_EQ(stdoutOf([] { ReadEvalLoop(); }), "");
    }
    initNatives();
    Binding* entry = getFuncval2(name);
    ASSERT_NE(entry, nullptr);
    Cell* prelude = entry->value;   // ((E) (COND ((NULL E) T) (T NIL)))
    Protect keep(prelude);
    ASSERT_EQ(evalText("(not nil)"), TCell);
    ASSERT_NE(evalText("(defun not (e) 'first)"), nullptr);
    // Once the prelude's definition is garbage, the collector may hand its
    // cell to the next definition read: here one of NOT again.
    Cell* next = evalText("'((e) 'second)");
    ASSERT_NE(next, nullptr);
    rplaca(prelude, car(next));
    rplacd(prelude, cdr(next));
    ASSERT_NE(defineFunction(cons(name, prelude), 'f'), nullptr);
    ASSERT_EQ(entry->value, prelude);
    EXPECT_EQ(evalText("(not nil)"), getStringCell("SECOND"));
    EXPECT_FALSE(nativesIntact);
    // The prelude's text again: its Lisp body gives what the native gave.
    ASSERT_NE(evalText("(defun not (e) (cond ((null e) t) (t nil)))"), nullptr);
    EXPECT_EQ(evalText("(not nil)"), TCell);
    EXPECT_EQ(evalText("(not 'x)"), NILCell);
}

}  // namespace
