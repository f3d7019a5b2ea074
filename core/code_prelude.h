// code_prelude.h - the prelude's commonest functions and macros done
// natively by the code cache (code_prelude.cpp, whose header says when).
#pragma once

#include <vector>

#include "core/core.h"

// What a native body yields when it leaves the call to the Lisp body.
extern Cell* const DECLINED;

void initNatives();   // once the prelude is loaded

// The native body of a function entry that still holds the prelude's
// definition, or null.  It takes the bound argument records.
using NativeBody = Cell* (*)(const Binding* args);
constexpr int32_t MAX_NATIVE_PARAMETERS = 2;
NativeBody nativeBody(const Binding* entry);
// The most cells and slots a native body (or the Lisp body it stands for)
// takes, when the entry has a native body of that many parameters; else -1.
int32_t nativeMostTaken(const Binding* entry, int32_t parameters);
// True while every entry with a native body holds the prelude's definition
// and T and NIL hold themselves.
extern bool nativesIntact;
void noteDefinition();                  // a DEFUN or DEFMACRO was made
// Before a DEFUN or DEFMACRO writes the entry: whatever stood on the
// prelude's definition held there stands no more, for good.
void noteRedefinition(const Binding* entry);
#ifdef TANPOPO_FUZZ
void forgetNatives();                   // between the fuzzing harness's sessions
#endif
void noteGlobalChange(const Cell* symbol);   // a global variable was set
// The native bodies of one and two parameters without the tests that the
// code cache's simple way makes needless (the budget, T and NIL, the natives
// they stand on); null where there is none.
using NativeValue1 = Cell* (*)(Cell*);
using NativeValue2 = Cell* (*)(Cell*, Cell*);
NativeValue1 nativeValue1(const Binding* entry);
NativeValue2 nativeValue2(const Binding* entry);
// Which ordering comparison a body of two values is: '<', '>', 'l' for <=,
// 'g' for >=; 0 for none of them.
char orderingOf(NativeValue2 value);
// The native body of a function entry that runs in the call's frame, on the
// local stack, in place of the Lisp body; it may decline.  Null for none.
using NativeFrameBody = Cell* (*)(Binding* frame, int32_t n);
NativeFrameBody nativeFrameBody(const Binding* entry);
// The native expander of a macro entry of the prelude, or null.  It takes
// the value of the macro's &rest parameter.
using NativeExpander = Cell* (*)(Cell* rest);
NativeExpander nativeExpander(const Binding* entry);
// The list cells of the tree under c, those Copy would take, each handed
// to visit (which must not walk a tree itself): how many, or -1 once past
// `limit` (a tree circular through its cars goes on for ever).
template <typename Visit>
int32_t visitTreeCells(Cell* c, int32_t limit, Visit visit) {
    if (!isCons(c)) return 0;
    static std::vector<Cell*>& work = *new std::vector<Cell*>;
    work.assign(1, c);
    int32_t n = 0;
    while (!work.empty()) {
        Cell* from = work.back();
        work.pop_back();
        for (;;) {
            if (++n > limit) return -1;
            visit(from);
            if (isCons(car(from))) work.push_back(car(from));
            if (!isCons(cdr(from))) break;
            from = cdr(from);
        }
    }
    return n;
}
// The loop a native expander last made in one run of cells, in the same
// order for the same argument forms: DOTIMES, DOLIST or LOOP1's maker, the
// argument forms, the run and the PROG body in it.  Cleared at every macro
// call's expansion before it is made and again after a Lisp body has made
// one, and by a collection, so that it only ever names the expansion just
// made, before anything could have changed it (code.cpp reads it).
enum class LoopMaker : uint8_t { None, Dotimes, Dolist, Loop1 };
struct NativeLoopRun {
    LoopMaker maker = LoopMaker::None;
    Cell* argForms = nullptr;
    Cell* base = nullptr;
    int32_t cells = 0;
    Cell* body = nullptr;
    Cell* root = nullptr;   // the expansion
};
extern NativeLoopRun nativeLoopRun;
// Such an expansion's cells as its expander made them, each word that
// points into the run held as an offset from it (LOOP_IMAGE_OFFSET set):
// while its argument forms, flagged as code whole, stand unchanged in the
// code epoch noted, the expander makes the same cells again, and writes
// them from here into a whole run (the code cache keeps one for a macro
// call node and hands it to the expander through loopImage).
constexpr uint32_t LOOP_IMAGE_OFFSET = uint32_t{1} << 31;
// What a record of such an expansion holds for: its maker and argument
// forms in the code epoch noted, and the number of cells in its run.
struct LoopOrigin {
    LoopMaker maker = LoopMaker::None;
    Cell* argForms = nullptr;
    uint32_t epoch = 0;
    int32_t cells = 0;
    bool holdsFor(LoopMaker m, const Cell* forms) const {
        return maker == m && argForms == forms && epoch == codeEpoch;
    }
};
struct LoopImage {
    LoopOrigin of;
    int32_t rootAt = 0;
    std::vector<uint32_t> words;   // the car and the cdr of each cell
};
extern const LoopImage* loopImage;
// APPEND, and whether `expansion` is (APPEND1 first (APPEND . rest)), what
// APPEND makes of argument forms that start with `first` followed by the
// list `rest`; *inner is then its (APPEND . rest).
bool isAppend(const Cell* symbol);
bool isAppendStep(Cell* expansion, const Cell* first, const Cell* rest, Cell** inner);
