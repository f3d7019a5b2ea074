// code_prelude.cpp - the prelude's commonest functions and loop macros,
// done natively by the code cache.
//
// A function table entry that still holds the very definition the prelude
// gave it (checked by identity at every call), while T and NIL still hold
// themselves, may have its body done natively.  The call binds its arguments
// as any call does; the native body then takes exactly the cells and slots
// the Lisp body takes, garbage included, prints the same messages and clears
// the same values lists, and yields the same value.  It runs only when the
// allocation budget shows that no collection can start before it ends, so
// nothing it holds needs to be a root; otherwise, or for an argument of an
// unusual shape, it declines and the Lisp body runs.  A macro's expander
// likewise builds the very expansion its Lisp code builds.  Every native
// function also requires the natives it stands on (`>` calls zerop) to be
// the prelude's own.
#include <utility>
#include <vector>

#include "array/array.h"
#include "core/chain_notes.h"
#include "core/code_nodes.h"
#include "core/code_prelude.h"
#include "core/frames.h"

Cell* const DECLINED = reinterpret_cast<Cell*>(uintptr_t{1});
NativeLoopRun nativeLoopRun;
const LoopImage* loopImage;

namespace {

struct NativeEntry {
    Cell* value = nullptr;                          // the prelude's definition
    Cell* (*body)(const Binding* args) = nullptr;   // a function
    Cell* (*expand)(Cell* rest) = nullptr;          // a macro of (&rest b)
    NativeFrameBody inFrame = nullptr;              // a function's body in its frame
    int32_t parameters = 0;                         // a function's
    int32_t most = -1;                              // what its body takes at most, or -1
    NativeValue1 value1 = nullptr;                  // its body without the tests, if any
    NativeValue2 value2 = nullptr;
};
std::vector<NativeEntry>& natives = *new std::vector<NativeEntry>;   // by entry index

// The prelude's entries the natives stand on.
Binding* zeropEntry;
Binding* append1Entry;
Cell* zeropPrelude;
Cell* append1Value;

// Constants the expansions share with the prelude's definitions.
Cell* goLabel;        // (GO LABEL) of loop1
Cell* setqListCdr;    // (SETQ LIST (CDR LIST)) of dolist
Cell* goLabelDolist;  // (GO LABEL) of dolist
Cell* dotimesZero;    // the 0 of dotimes
Cell *LABEL_, *FOR_, *LOOP1_, *APPEND1_, *APPEND_;

inline bool prelude(const Binding* entry, const Cell* value) {
    return entry && entry->value == value;
}

// T and NIL still evaluate to themselves, as the prelude's bodies expect.
inline bool truthIntact() {
    return sv[0].value == NILCell && sv[1].value == TCell;
}

// No collection can start while `cells` more cells and slots are taken and
// the evaluations between them make their collection tests.
inline bool room(int32_t cells) { return allocBudget > cells + 2; }

Cell* notANumber() {
    puts("エラー: 数値ではありません");
    return nullptr;
}

// (- x y) as the prelude's comparisons evaluate it: the first argument must
// be a number, the difference is a new number.
inline Cell* difference(Cell* x, Cell* y) {
    if (!isNumber(x)) return notANumber();
    return quickSa(x, y);
}

inline bool negative(const Cell* d) {
    switch (d->kind) {
        case 'i': return intValue(d) < 0;
        case 'n': return 0.0L > floatValue(d);
        default: return ratioNum(d) < 0;
    }
}

// (= d 0) of a number.
inline bool zero(const Cell* d) {
    switch (d->kind) {
        case 'i': return intValue(d) == 0;
        case 'n': return floatValue(d) == 0.0L;
        default: return false;
    }
}

inline Cell* truth(bool b) { return b ? TCell : NILCell; }

// The bodies of the comparisons, given their arguments' values.

// (defun < (x y) (cond ((minusp (- x y)) t) (t nil)))
Cell* lessValue(Cell* x, Cell* y) {
    Cell* d = difference(x, y);
    if (!d) return nullptr;
    return truth(negative(d));
}

// (defun >= (x y) (cond ((minusp (- x y)) nil) (t t)))
Cell* greaterEqualValue(Cell* x, Cell* y) {
    Cell* d = difference(x, y);
    if (!d) return nullptr;
    return truth(!negative(d));
}

// (defun > (x y) (cond ((minusp (- x y)) nil) ((zerop (- x y)) nil) (t t)))
Cell* greaterValue(Cell* x, Cell* y) {
    Cell* d = difference(x, y);
    if (!d) return nullptr;
    if (negative(d)) return NILCell;
    d = difference(x, y);
    return truth(!zero(d));
}

// (defun <= (x y) (cond ((minusp (- x y)) t) ((zerop (- x y)) t) (t nil)))
Cell* lessEqualValue(Cell* x, Cell* y) {
    Cell* d = difference(x, y);
    if (!d) return nullptr;
    if (negative(d)) return TCell;
    d = difference(x, y);
    return truth(zero(d));
}

// (defun not (e) (cond ((null e) t) (t nil)))
Cell* notValue(Cell* e) { return truth(e == NILCell); }

// (defun zerop (x) (cond ((= x 0) t) (t nil)))
Cell* zeropValue(Cell* x) {
    if (!isNumber(x)) return syntaxError();
    return truth(zero(x));
}

// The same as native bodies, after their tests.
Cell* less(const Binding* a) {
    if (!room(3) || !truthIntact()) return DECLINED;
    return lessValue(a[0].value, a[1].value);
}

Cell* greaterEqual(const Binding* a) {
    if (!room(3) || !truthIntact()) return DECLINED;
    return greaterEqualValue(a[0].value, a[1].value);
}

Cell* greater(const Binding* a) {
    if (!room(6) || !truthIntact() || !prelude(zeropEntry, zeropPrelude)) return DECLINED;
    return greaterValue(a[0].value, a[1].value);
}

Cell* lessEqual(const Binding* a) {
    if (!room(6) || !truthIntact() || !prelude(zeropEntry, zeropPrelude)) return DECLINED;
    return lessEqualValue(a[0].value, a[1].value);
}

Cell* notFn(const Binding* a) {
    if (!room(0) || !truthIntact()) return DECLINED;
    return notValue(a[0].value);
}

Cell* zeropFn(const Binding* a) {
    if (!room(0) || !truthIntact()) return DECLINED;
    return zeropValue(a[0].value);
}

// (defun first (x) (car x)) and (defun rest (x) (cdr x)): part is car or cdr.
template <Cell* (*part)(const Cell*)>
Cell* partFn(const Binding* a) {
    if (!room(0)) return DECLINED;
    Cell* x = a[0].value;
    if (!isCons(x)) return syntaxError();
    clearValues(part(x));
    return part(x);
}

// (defun char= (x y) (char-equal x y))
Cell* charEqualValue(Cell* x, Cell* y) {
    if (x->kind != 'm' || y->kind != 'm') return syntaxError();
    return truth(charEqual(x, y));
}

Cell* charEqualFn(const Binding* a) {
    if (!room(0)) return DECLINED;
    return charEqualValue(a[0].value, a[1].value);
}

// Cells taken that nothing will reach: marked and counted as the Lisp
// body's garbage is, and left as they were (nothing reads a cell that
// nothing reaches, as nothing reads a free one).
void takeGarbage(int32_t cells) {
    while (cells > 0) {
        Cell* run;
        int32_t taken = takeCellRun<false>(cells, &run);
        if (taken == 0) {
            takeCell();
            taken = 1;
        }
        cells -= taken;
    }
}

// (defun append1 (x y) (cond ((atom x) y) (t (cons (car x) (append1 (cdr x) y)))))
// One new cell for each cell of x, in order; each element's values list is
// cleared as (car x) clears it.  A circular x is left to the Lisp body.
Cell* append1Fn(const Binding* a) {
    Cell* x = a[0].value;
    Cell* y = a[1].value;
    ChainNote noteX = chainNoteOf(x);
    bool cycle;
    int32_t n = notedChainCells(noteX, x, &cycle);
    if (cycle || !room(n) || !truthIntact()) return DECLINED;
    Cell* copy = copyChain(x, n, y, true);
    if (n == 0) return copy;
    // The copy ends in y: proper, and of known length, when y is.
    if (y == NILCell) {
        noteChain(copy, n, noteX.characters);
    } else if (ChainNote noteY = chainNoteOf(y); noteY.cells > 0) {
        noteChain(copy, n + noteY.cells, noteX.characters && noteY.characters);
    }
    return copy;
}

// (defun reverse (x) (cond ((stringp x) (coerce (reverse1 (coerce x 'list))
// 'string)) (t (reverse1 x)))) and (defun reverse1 (x) (cond ((atom x) x) (t
// (append (reverse (cdr x)) (cons (car x) nil))))), for a proper list or a
// string of characters.  Each of the n levels of the recursion takes the
// four cells of APPEND's expansion, the cell of (cons (car x) nil) and
// append1's copy of what the level below gave; of all that only the
// outermost level's cons and copy stay reachable, and for a string not even
// those, as COERCE copies them into the new string.  (car x) clears each
// element's values list, (cdr x) each tail's after the first.
Binding* reverseEntry;
Binding* reverse1Entry;
Binding* appendEntry;
Cell* reversePrelude;
Cell* reverse1Prelude;
Cell* appendPrelude;
std::vector<Cell*>& reverseElements = *new std::vector<Cell*>;

// What the recursion takes, levels and all.
int64_t reverseCells(int64_t n) { return 5 * n + n * (n - 1) / 2; }

bool reverseIntact() {
    return truthIntact() && prelude(reverseEntry, reversePrelude) &&
           prelude(reverse1Entry, reverse1Prelude) && prelude(appendEntry, appendPrelude) &&
           prelude(append1Entry, append1Value);
}

// The n levels of the Lisp recursion would not meet the recursion guard:
// generous bounds on what each takes of the native stack and the root stacks.
bool recursionRoom(int32_t n) {
    constexpr int64_t LEVEL_BYTES = 16384;
    constexpr int64_t LEVEL_ENTRIES = 64;
    return curCellStack + LEVEL_ENTRIES * n < CELL_STACK_SIZE - ROOT_STACK_MARGIN &&
           curLocStack + LEVEL_ENTRIES * n < LOC_STACK_SIZE - ROOT_STACK_MARGIN &&
           !recursionTooDeepBy(static_cast<size_t>(LEVEL_BYTES * n));
}

// The elements of a proper list into reverseElements, or false; with
// charactersOnly, false for an element that is not a character.
bool gatherElements(Cell* list, bool charactersOnly) {
    bool cycle;
    int32_t n = chainCells(list, &cycle);
    if (cycle) return false;
    reverseElements.clear();
    Cell* c = list;
    for (int32_t k = 0; k < n; ++k, c = cdr(c)) {
        if (charactersOnly && car(c)->kind != 'm') return false;
        reverseElements.push_back(car(c));
    }
    return c == NILCell;
}

// A list of the last n of reverseElements, from the last on, ending in tail.
Cell* reversedList(int32_t n, Cell* tail) {
    Cell* const* e = reverseElements.data() + reverseElements.size();
    return takeList(n, tail, [&e](const char* base) { return offsetIn(base, *--e); });
}

Cell* reverseList(Cell* x) {
    if (!gatherElements(x, false)) return DECLINED;
    auto n = static_cast<int32_t>(reverseElements.size());
    int64_t cells = reverseCells(n);
    if (cells >= allocBudget - 2 || !recursionRoom(n)) return DECLINED;
    for (Cell* c = x; isCons(c); c = cdr(c)) {
        clearValues(car(c));
        clearValues(cdr(c));
    }
    if (n == 0) return NILCell;
    takeGarbage(static_cast<int32_t>(cells) - n);
    Cell* first = cons(reverseElements[0], NILCell);
    return reversedList(n - 1, first);
}

Cell* reverseFn(const Binding* a) {
    Cell* x = a[0].value;
    if (!reverseIntact()) return DECLINED;
    if (!isString(x)) return isCons(x) || x == NILCell ? reverseList(x) : DECLINED;
    Cell* contents = cdr(cdr(x));
    if (!gatherElements(contents, true)) return DECLINED;
    auto n = static_cast<int32_t>(reverseElements.size());
    // COERCE's copy to a list, the recursion, the copy into the new string
    // and the string's three cells and its dimension's slot.
    int64_t cells = n + reverseCells(n) + n + 4;
    if (cells >= allocBudget - 2 || !recursionRoom(n)) return DECLINED;
    for (Cell* e : reverseElements) clearValues(e);
    takeGarbage(static_cast<int32_t>(n + reverseCells(n)));
    return newMojiretsuCell(reversedList(n, NILCell));
}

Cell* reverse1Fn(const Binding* a) {
    Cell* x = a[0].value;
    if (!reverseIntact() || !(isCons(x) || x == NILCell)) return DECLINED;
    return reverseList(x);
}

// (defun equal (x y) (if (atom x) (eql x y) (if (atom y) nil (if (equal (car
// x) (car y)) (equal (cdr x) (cdr y)) nil)))).  Nothing is taken; every car
// and cdr reached loses its values list.  A walk that goes on past any list
// the cell area could hold (a cycle) is left to the Lisp body.
Cell* equalFn(const Binding* a) {
    if (!room(0) || !truthIntact()) return DECLINED;
    struct Pair {
        Cell* x;
        Cell* y;
    };
    // the cdrs still to compare, innermost last; one list for every call,
    // as nothing here can call back
    static std::vector<Pair>& pending = *new std::vector<Pair>;
    pending.clear();
    Cell* x = a[0].value;
    Cell* y = a[1].value;
    int64_t steps = 0;
    for (;;) {
        if (++steps > int64_t{4} * CELL_AREA_SIZE) return DECLINED;
        bool same;
        if (!isCons(x)) {
            same = eqlCells(x, y);
        } else if (!isCons(y)) {
            same = false;
        } else {
            Cell* xa = car(x);
            Cell* ya = car(y);
            clearValues(xa);
            clearValues(ya);
            pending.push_back({x, y});
            x = xa;
            y = ya;
            continue;
        }
        // (equal (car x) (car y)) has its value: NIL ends every level.
        if (!same) return NILCell;
        if (pending.empty()) return TCell;
        Pair p = pending.back();
        pending.pop_back();
        x = cdr(p.x);
        y = cdr(p.y);
        clearValues(x);
        clearValues(y);
    }
}

// (defun mapcar (func a &rest b) (cond ((atom a) nil) ((and (not (atom b))
// (atom (car b))) nil) ((atom b) (cons (funcall func (car a)) (mapcar func
// (cdr a)))) (t ...))), over one list.  Level k of the Lisp recursion holds
// in its frame func, the k-th tail a_k of the list and b = NIL, and in its
// CONS the cell c_k it takes before calling func.  The native walk keeps
// the same values alive: one frame, whose a moves along the list, and a_k
// and c_k pushed on the cell stack.  Between two calls of func the Lisp
// levels take c_k (and a cell for the form when func is a symbol) and make
// collection tests only: while the budget covers those, none of them can
// collect.  Where it does not, or where the frame has been captured by a
// closure, the walk hands the rest of the list to the Lisp recursion, by
// evaluating its call (mapcar func (cdr a)) in the frame; the cells taken so
// far are then linked in front of what it yields.
Cell* mapcarFuncall;     // (FUNCALL FUNC (CAR A))
Binding* mapcarEntry;
Cell* mapcarArgs;        // ((CAR A)) of (funcall func (car a))
Cell* mapcarRecursion;   // (MAPCAR FUNC (CDR A))
Binding* notEntry;
Cell* notPrelude;

// The node of (funcall func (car a)) in the tree of mapcar's definition,
// which binds a closure's parameter from its decoded (car a), as the Lisp
// body does when it runs decoded; and whether that argument is decoded as
// the CAR of the frame's record a, so that a lean call can be given its
// value at once.
struct MapcarCall {
    const Node* node = nullptr;
    bool carOfA = false;
};
MapcarCall mapcarFuncallNode() {
    static const Code* code;
    static uint32_t generation;
    static MapcarCall call;
    const Code* current = functionCode(mapcarEntry);
    if (current != code || generation != codeGeneration) {
        code = current;
        generation = codeGeneration;
        call.node = current ? findNode(*current, mapcarFuncall) : nullptr;
        const Node* argument = call.node ? call.node->kid[1] : nullptr;
        call.carOfA = argument && argument->op == Op::Car && argument->kid[0]->op == Op::Leaf &&
                      argument->kid[0]->slot == 1;
    }
    return call;
}

Cell* mapcarInFrame(Binding* frame, int32_t n) {
    // Between two calls of func: the cell of CONS and that of the form.
    constexpr int32_t BETWEEN_CALLS = 2;
    if (n != 4 || frame[2].value != NILCell || !room(BETWEEN_CALLS) || !truthIntact() ||
        !prelude(notEntry, notPrelude)) {
        return DECLINED;
    }
    Scope sc{frame, n, 0};
    // The definition's tree runs all the while, so its node stays.
    const MapcarCall call = mapcarFuncallNode();
    const Node* funcall = call.node;
    int32_t marker = curCellStack;
    IncCellStack(nullptr);
    // The CONS cells of the levels, linked in order as they are taken (each
    // is on the cell stack as well, so a collection marks the same cells),
    // the last one's cdr set to what ends the list once that is known.
    Cell* head = nullptr;
    Cell* last = nullptr;
    Cell* rest = NILCell;   // what ends the list
    bool failed = false;
    // The tree of func's calls while they go the lean way: nothing but
    // such calls and this loop's own steps run between two of them.
    LeanRun lean;
    // (car a) as its node reads it, for a lean call of the closure.
    auto carOfList = [frame] {
        CODE_STEPS(2);   // (car a) and its leaf
        Cell* element = car(frame[1].value);
        clearValues(element);
        return element;
    };
    // The variables are read from the frame at each level, as the Lisp body
    // reads them: a macro called as func could have set them.
    while (isCons(frame[1].value)) {
        Cell* func = frame[0].value;
        if (recursionTooDeep()) {
            guardFailure();
            failed = true;
            break;
        }
        Cell* c = takeCell();
        IncCellStack(c);
        if (last) {
            last->cdr.cell = c;
        } else {
            head = c;
        }
        last = c;
        Cell* value;
        if (func == lean.proven && call.carOfA && leanRunAgain(lean, carOfList, sc, &value)) {
            // the lean way again
        } else if (isSymbol(func) && funcall) {
            lean.proven = nullptr;
            value = funcallSymbol(func, funcall, mapcarArgs, sc);
        } else if (isSymbol(func)) {
            lean.proven = nullptr;
            Cell* form = cons(func, mapcarArgs);
            Protect protect(form);
            value = eval(form, sc);
        } else if (isCons(func) && car(func) == LAMBDA) {
            if (!lean.code || !leanRunCall(lean, func, funcall, 1, sc, &value)) {
                lean.proven = nullptr;
                value = funcall ? callClosureWith(func, funcall, 1, mapcarArgs, sc)
                                : callClosure(func, mapcarArgs, sc);
                if (funcall && value) startLeanRun(lean, func, funcall, 1);
            }
        } else {
            puts("エラー: FUNCALLの呼び出し方が間違っています");
            value = nullptr;
        }
        if (!value) {
            failed = true;
            break;
        }
        c->car.cell = value;
        if (frameHeader(frame)->captured || !room(BETWEEN_CALLS)) {
            // The rest by the Lisp recursion, from this level's frame.
            rest = eval(mapcarRecursion, sc);
            if (!rest) failed = true;
            break;
        }
        Cell* a = frame[1].value;
        IncCellStack(a);
        if (!isCons(a)) {
            // A macro set it: (cdr a) fails as the Lisp body's does.
            rest = eval(mapcarRecursion, sc);
            if (!rest) failed = true;
            break;
        }
        a = cdr(a);
        clearValues(a);
        frame[1].value = a;
    }
    curCellStack = marker;
    if (failed) return nullptr;
    if (!last) return rest;
    last->cdr.cell = rest;
    return head;
}

// ---------------------------------------------------------------------------
// Macros
// ---------------------------------------------------------------------------

inline Cell* list1(Cell* a) { return cons(a, NILCell); }
inline Cell* list2(Cell* a, Cell* b) { return cons(a, list1(b)); }
inline Cell* list3(Cell* a, Cell* b, Cell* c) { return cons(a, list2(b, c)); }

// The length of a proper list, or -1.
int32_t properLength(Cell* list) {
    bool cycle;
    int32_t n = chainCells(list, &cycle);
    if (cycle) return -1;
    Cell* end = list;
    for (int32_t i = 0; i < n; ++i) end = cdr(end);
    return end == NILCell ? n : -1;
}

// A copy of a proper list's cells, ending in `tail`, each element's values
// list cleared as (car x) clears it in append1.
Cell* copySpine(Cell* list, Cell* tail, CellSupply& cells) {
    static std::vector<Cell*>& elements = *new std::vector<Cell*>;
    elements.clear();
    for (Cell* c = list; isCons(c); c = cdr(c)) {
        clearValues(car(c));
        elements.push_back(car(c));
    }
    Cell* result = tail;
    for (size_t i = elements.size(); i-- > 0;) result = cells.cons(elements[i], result);
    return result;
}

// The cells of these expanders' lists, taken from a supply.
struct Lists {
    CellSupply& cells;
    Cell* cons(Cell* a, Cell* b) { return cells.cons(a, b); }
    Cell* list1(Cell* a) { return cells.cons(a, NILCell); }
    Cell* list2(Cell* a, Cell* b) { return cells.cons(a, list1(b)); }
    Cell* list3(Cell* a, Cell* b, Cell* c) { return cells.cons(a, list2(b, c)); }
};

// A loop expansion made: noted where its cells were one run.
Cell* madeLoop(LoopMaker maker, Cell* argForms, const CellSupply& cells, int32_t count,
               Cell* expansion) {
    if (cells.whole) {
        nativeLoopRun = {maker, argForms, cells.first, count, cdr(cdr(expansion)), expansion};
    }
    return expansion;
}

// The image of the expansion this maker would make of these forms, if the
// code cache has one that holds.
const LoopImage* imageOf(LoopMaker maker, const Cell* argForms) {
    const LoopImage* image = loopImage;
    return image && image->of.holdsFor(maker, argForms) ? image : nullptr;
}

// The expansion written from its image, where the run is whole, with the
// clearing of the values lists of the elements copySpine would have copied
// (none for DOTIMES); else null, and the cells are the caller's to fill.
Cell* fromImage(const LoopImage* image, CellSupply& cells, Cell* spineCopied) {
    if (!image || !cells.whole) return nullptr;
    for (Cell* c = spineCopied; isCons(c); c = cdr(c)) clearValues(car(c));
    Cell* base = cells.first;
    uint32_t at = offsetIn(cl, base);
    const uint32_t* w = image->words.data();
    for (int32_t i = 0; i < image->of.cells; ++i, w += 2) {
        base[i].car.cell.off = (w[0] & ~LOOP_IMAGE_OFFSET) + (w[0] & LOOP_IMAGE_OFFSET ? at : 0);
        base[i].cdr.cell.off = (w[1] & ~LOOP_IMAGE_OFFSET) + (w[1] & LOOP_IMAGE_OFFSET ? at : 0);
    }
    cells.takeAll();
    return madeLoop(image->of.maker, image->of.argForms, cells, image->of.cells, base + image->rootAt);
}

// (defmacro loop1 (&rest b) (append1 (append1 (list 'prog '() 'label) b)
// (list '(go label)))): the three cells of LIST and their first copy are
// garbage; the expansion is (PROG NIL LABEL form ... (GO LABEL)).
Cell* loop1Expand(Cell* b) {
    const LoopImage* image = imageOf(LoopMaker::Loop1, b);
    int32_t n = image ? image->of.cells - 10 : properLength(b);
    if (n < 0 || !room(10 + n) || !truthIntact() || !prelude(append1Entry, append1Value)) {
        return DECLINED;
    }
    CellSupply cells(10 + n);
    if (Cell* expansion = fromImage(image, cells, b)) return expansion;
    Lists l{cells};
    cells.skip(6);
    Cell* forms = copySpine(b, l.list1(goLabel), cells);
    return madeLoop(LoopMaker::Loop1, b, cells, 10 + n,
                    l.cons(PROG, l.cons(NILCell, l.cons(LABEL_, forms))));
}

// (defmacro loop (&rest b) (cond ((and (eq 'for (car b)) ...) ...) (t (cons
// 'loop1 b)))): the forms that do not start with FOR.
Cell* loopExpand(Cell* b) {
    if (!isCons(b) || car(b) == FOR_ || !room(1) || !truthIntact()) return DECLINED;
    clearValues(car(b));
    return cons(LOOP1_, b);
}

// The (var init [result]) of DOTIMES and DOLIST, when the expander reads it
// without failing.
bool loopHeader(Cell* b, Cell** var, Cell** init, Cell** result) {
    if (!isCons(b) || !isCons(car(b))) return false;
    Cell* header = car(b);
    if (!isCons(cdr(header))) return false;
    Cell* rest = cdr(cdr(header));
    if (rest != NILCell && !isCons(rest)) return false;
    *var = car(header);
    *init = car(cdr(header));
    *result = rest == NILCell ? NILCell : car(rest);
    return true;
}

// The values lists cleared by the expanders' reading of (var init [result])
// and of the body, (cdr b).
void clearReadValues(Cell* b) {
    Cell* header = car(b);
    clearValues(header);
    clearValues(car(header));
    clearValues(cdr(header));
    clearValues(car(cdr(header)));
    Cell* rest = cdr(cdr(header));
    clearValues(rest);
    if (isCons(rest)) clearValues(car(rest));
    clearValues(cdr(b));
}

// (defmacro dotimes (&rest b) `(prog (,v) (setq ,v 0) label (if (= ,v ,n)
// (return ,r)) ,@(cdr b) (setq ,v (1+ ,v)) (go label))): the template's 26
// cells and a Copy of the body.
Cell* dotimesExpand(Cell* b) {
    Cell *v, *n, *r;
    if (!loopHeader(b, &v, &n, &r) || !truthIntact()) return DECLINED;
    Cell* body = cdr(b);
    const LoopImage* image = imageOf(LoopMaker::Dotimes, b);
    if (!image && body != NILCell && (!isCons(body) || isCircular(body))) return DECLINED;
    int32_t copied = image ? image->of.cells - 26 : visitTreeCells(body, allocBudget, [](Cell*) {});
    if (copied < 0 || !room(26 + copied)) return DECLINED;
    clearReadValues(b);
    CellSupply cells(26 + copied);
    if (Cell* expansion = fromImage(image, cells, NILCell)) return expansion;
    Lists l{cells};
    Cell* rest = l.list2(l.list3(SETQ, v, l.list2(ONEPLUS, v)), l.list2(GO, LABEL_));
    if (body != NILCell) {
        Cell* copy = Copy(body, cells);
        LastCell(copy)->cdr.cell = rest;
        rest = copy;
    }
    Cell* test = l.list3(IF, l.list3(NUMBEREQUAL, v, n), l.list2(RETURN, r));
    Cell* start = l.list3(SETQ, v, dotimesZero);
    return madeLoop(LoopMaker::Dotimes, b, cells, 26 + copied,
                    l.cons(PROG, l.cons(l.list1(v), l.cons(start, l.cons(LABEL_, l.cons(test, rest))))));
}

// (defmacro dolist (&rest b) (append1 (list 'prog `(,v) `(setq list ,l)
// 'label `(if (null list) (setq ,v nil)) `(if (null list) ,(list 'return r))
// `(setq ,v (car list))) (append1 (cdr b) (list '(setq list (cdr list))
// '(go label))))): 40 cells and one for each body form, seven of them
// garbage.
Cell* dolistExpand(Cell* b) {
    Cell *v, *l, *r;
    if (!loopHeader(b, &v, &l, &r) || !truthIntact() || !prelude(append1Entry, append1Value)) {
        return DECLINED;
    }
    Cell* body = cdr(b);
    const LoopImage* image = imageOf(LoopMaker::Dolist, b);
    int32_t n = image ? image->of.cells - 40 : properLength(body);
    if (n < 0 || !room(40 + n)) return DECLINED;
    clearReadValues(b);
    CellSupply cells(40 + n);
    if (Cell* expansion = fromImage(image, cells, body)) return expansion;
    Lists x{cells};
    cells.skip(7);
    Cell* forms = copySpine(body, x.list2(setqListCdr, goLabelDolist), cells);
    Cell* a = x.list1(v);
    Cell* set = x.list3(SETQ, LIST, l);
    Cell* ended = x.list3(IF, x.list2(NULLP, LIST), x.list3(SETQ, v, NILCell));
    Cell* done = x.list3(IF, x.list2(NULLP, LIST), x.list2(RETURN, r));
    Cell* next = x.list3(SETQ, v, x.list2(CAR, LIST));
    Cell* statements = x.cons(set, x.cons(LABEL_, x.cons(ended, x.cons(done, x.cons(next, forms)))));
    return madeLoop(LoopMaker::Dolist, b, cells, 40 + n, x.cons(PROG, x.cons(a, statements)));
}

// (defmacro append (&rest l) (cond ((null l) nil) ((null (cdr l)) (car l))
// (t (list 'append1 (car l) (cons 'append (cdr l))))))
Cell* appendExpand(Cell* l) {
    // Even (append) evaluates the body's COND, whose evaluations make their
    // collection tests.
    if (!truthIntact() || !room(0)) return DECLINED;
    if (l == NILCell) return NILCell;
    if (!isCons(l) || !room(4)) return DECLINED;
    if (cdr(l) == NILCell) {
        clearValues(car(l));
        return car(l);
    }
    clearValues(car(l));
    clearValues(cdr(l));
    return list3(APPEND1_, car(l), cons(APPEND_, cdr(l)));
}

}  // namespace

bool isAppend(const Cell* symbol) { return symbol == APPEND_; }

bool isAppendStep(Cell* expansion, const Cell* first, const Cell* rest, Cell** inner) {
    if (!isCons(expansion) || car(expansion) != APPEND1_) return false;
    Cell* a = cdr(expansion);
    if (!isCons(a) || car(a) != first) return false;
    Cell* b = cdr(a);
    if (!isCons(b) || cdr(b) != NILCell) return false;
    Cell* r = car(b);
    if (!isCons(r) || car(r) != APPEND_ || cdr(r) != rest) return false;
    *inner = r;
    return true;
}

namespace {

// (defmacro lambda (&rest b) `(function (lambda ,@b)))
Cell* lambdaExpand(Cell* b) {
    if (b != NILCell && (!isCons(b) || isCircular(b))) return DECLINED;
    int32_t copied = visitTreeCells(b, allocBudget, [](Cell*) {});
    if (copied < 0 || !room(3 + copied)) return DECLINED;
    CellSupply cells(3 + copied);
    Lists l{cells};
    Cell* rest = b == NILCell ? NILCell : Copy(b, cells);
    return l.list2(FUNCTION, l.cons(LAMBDA, rest));
}

// ---------------------------------------------------------------------------
// Finding the prelude's definitions
// ---------------------------------------------------------------------------

Binding* entryOf(const char* name) {
    Cell* symbol = CheckStringCell(name);
    return symbol ? getFuncval2(symbol) : nullptr;
}

// The element at `index` of a list, or null past its end.
Cell* nth(Cell* list, int index) {
    for (int i = 0; i < index; ++i) {
        if (!isCons(list)) return nullptr;
        list = cdr(list);
    }
    return isCons(list) ? car(list) : nullptr;
}

// A function done natively has at most two parameters, so that its
// arguments can be bound into a small array.  `most`: the cells and slots
// its body takes at most, beyond the budget it asks for (room), or -1 when
// that depends on its arguments.
void setNative(Binding* entry, Cell* (*body)(const Binding*), Cell* (*expand)(Cell*),
               int32_t most = -1, NativeValue1 value1 = nullptr, NativeValue2 value2 = nullptr) {
    if (!entry) return;
    int32_t parameters = tlength(car(entry->value));
    if (body && parameters > MAX_NATIVE_PARAMETERS) return;
    size_t index = static_cast<size_t>(entry - fv);
    if (index >= natives.size()) natives.resize(index + 1);
    NativeEntry& n = natives[index];
    n = NativeEntry{};
    n.value = entry->value;
    n.body = body;
    n.expand = expand;
    n.parameters = parameters;
    n.most = most;
    n.value1 = value1;
    n.value2 = value2;
}

}  // namespace

void initNatives() {
    LABEL_ = getStringCell("LABEL");
    FOR_ = getStringCell("FOR");
    LOOP1_ = getStringCell("LOOP1");
    APPEND1_ = getStringCell("APPEND1");
    APPEND_ = getStringCell("APPEND");
    zeropEntry = entryOf("ZEROP");
    zeropPrelude = zeropEntry ? zeropEntry->value : nullptr;
    append1Entry = entryOf("APPEND1");
    append1Value = append1Entry ? append1Entry->value : nullptr;

    // room(n) asks for a budget above n + 2.
    setNative(entryOf("<"), less, nullptr, 5, nullptr, lessValue);
    setNative(entryOf(">"), greater, nullptr, 8, nullptr, greaterValue);
    setNative(entryOf("<="), lessEqual, nullptr, 8, nullptr, lessEqualValue);
    setNative(entryOf(">="), greaterEqual, nullptr, 5, nullptr, greaterEqualValue);
    setNative(entryOf("NOT"), notFn, nullptr, 2, notValue);
    setNative(zeropEntry, zeropFn, nullptr, 2, zeropValue);
    setNative(entryOf("FIRST"), partFn<car>, nullptr, 2);
    setNative(entryOf("REST"), partFn<cdr>, nullptr, 2);
    setNative(entryOf("CHAR="), charEqualFn, nullptr, 2, nullptr, charEqualValue);
    setNative(append1Entry, append1Fn, nullptr);
    setNative(entryOf("EQUAL"), equalFn, nullptr, 2);
    setNative(entryOf("LOOP"), nullptr, loopExpand);
    appendEntry = entryOf("APPEND");
    appendPrelude = appendEntry ? appendEntry->value : nullptr;
    setNative(appendEntry, nullptr, appendExpand);
    reverseEntry = entryOf("REVERSE");
    reversePrelude = reverseEntry ? reverseEntry->value : nullptr;
    reverse1Entry = entryOf("REVERSE1");
    reverse1Prelude = reverse1Entry ? reverse1Entry->value : nullptr;
    setNative(reverseEntry, reverseFn, nullptr);
    setNative(reverse1Entry, reverse1Fn, nullptr);
    setNative(entryOf("LAMBDA"), nullptr, lambdaExpand);

    // The constants that expansions share with the definitions.
    Binding* loop1 = entryOf("LOOP1");
    if (loop1) {
        // ((&REST B) (APPEND1 (APPEND1 ...) (LIST (QUOTE (GO LABEL)))))
        Cell* listForm = nth(nth(loop1->value, 1), 2);
        goLabel = listForm ? nth(nth(listForm, 1), 1) : nullptr;
        if (goLabel) setNative(loop1, nullptr, loop1Expand);
    }
    Binding* dotimes = entryOf("DOTIMES");
    if (dotimes) {
        // ((&REST B) (BACKQUOTE (PROG (, V) (SETQ , V 0) ...)))
        Cell* templ = nth(nth(dotimes->value, 1), 1);
        dotimesZero = templ ? nth(nth(templ, 2), 3) : nullptr;
        if (dotimesZero && dotimesZero->kind == 'i') setNative(dotimes, nullptr, dotimesExpand);
    }
    Binding* dolist = entryOf("DOLIST");
    if (dolist) {
        // ((&REST B) (APPEND1 (LIST ...) (APPEND1 (CDR B) (LIST (QUOTE A) (QUOTE B)))))
        Cell* inner = nth(nth(dolist->value, 1), 2);
        Cell* listForm = inner ? nth(inner, 2) : nullptr;
        setqListCdr = listForm ? nth(nth(listForm, 1), 1) : nullptr;
        goLabelDolist = listForm ? nth(nth(listForm, 2), 1) : nullptr;
        if (setqListCdr && goLabelDolist) setNative(dolist, nullptr, dolistExpand);
    }
    notEntry = entryOf("NOT");
    notPrelude = notEntry ? notEntry->value : nullptr;
    if (Binding* mapcar = entryOf("MAPCAR")) {
        // ((FUNC A &REST B) (COND c1 c2 ((ATOM B) (CONS (FUNCALL FUNC (CAR A))
        // (MAPCAR FUNC (CDR A)))) c4))
        Cell* clause = nth(cdr(nth(cdr(mapcar->value), 0)), 2);
        Cell* consForm = clause ? nth(clause, 1) : nullptr;
        Cell* funcallForm = consForm ? nth(consForm, 1) : nullptr;
        mapcarRecursion = consForm ? nth(consForm, 2) : nullptr;
        mapcarArgs = funcallForm && isCons(cdr(funcallForm)) ? cdr(cdr(funcallForm)) : nullptr;
        mapcarFuncall = funcallForm;
        mapcarEntry = mapcar;
        if (mapcarArgs && mapcarRecursion && tlength(car(mapcar->value)) == 4) {
            setNative(mapcar, nullptr, nullptr);
            natives[static_cast<size_t>(mapcar - fv)].inFrame = mapcarInFrame;
        }
    }
    noteDefinition();
}

bool nativesIntact;

#ifdef TANPOPO_FUZZ
void forgetNatives() {
    natives.clear();
    nativesIntact = false;
}
#endif

void noteDefinition() {
    bool intact = truthIntact();
    for (size_t i = 0; intact && i < natives.size(); ++i) {
        intact = !natives[i].value || natives[i].value == fv[i].value;
    }
    nativesIntact = intact;
}

// The natives know the prelude's definitions by their cells, which are
// garbage once an entry is defined anew, and a later definition may be read
// into those very cells: by identity alone it would pass for the prelude's.
// So the entry's record of them is struck out as it is replaced (no value is
// ever the cell `gone`), and a native once set aside stays aside, as it
// would have while its entry held another definition.
void noteRedefinition(const Binding* entry) {
    static Cell gone{};
    size_t index = static_cast<size_t>(entry - fv);
    if (index < natives.size() && natives[index].value) natives[index].value = &gone;
    const std::pair<Binding**, Cell**> kept[] = {
        {&zeropEntry, &zeropPrelude},     {&append1Entry, &append1Value},
        {&reverseEntry, &reversePrelude}, {&reverse1Entry, &reverse1Prelude},
        {&appendEntry, &appendPrelude},   {&notEntry, &notPrelude},
    };
    for (const auto& [e, value] : kept) {
        if (*e == entry && *value) *value = &gone;
    }
}

void noteGlobalChange(const Cell* symbol) {
    if (watchedGlobal(symbol)) noteDefinition();
}

int32_t nativeMostTaken(const Binding* entry, int32_t parameters) {
    size_t index = static_cast<size_t>(entry - fv);
    if (index >= natives.size()) return -1;
    const NativeEntry& n = natives[index];
    if (n.value != entry->value || !n.body || n.parameters != parameters) return -1;
    return n.most;
}

NativeBody nativeBody(const Binding* entry) {
    size_t index = static_cast<size_t>(entry - fv);
    if (index >= natives.size()) return nullptr;
    const NativeEntry& n = natives[index];
    return n.value == entry->value ? n.body : nullptr;
}

NativeFrameBody nativeFrameBody(const Binding* entry) {
    size_t index = static_cast<size_t>(entry - fv);
    if (index >= natives.size() || natives[index].value != entry->value) return nullptr;
    return natives[index].inFrame;
}

NativeValue1 nativeValue1(const Binding* entry) {
    size_t index = static_cast<size_t>(entry - fv);
    if (index >= natives.size() || natives[index].value != entry->value) return nullptr;
    return natives[index].value1;
}

char orderingOf(NativeValue2 value) {
    if (value == lessValue) return '<';
    if (value == greaterValue) return '>';
    if (value == lessEqualValue) return 'l';
    if (value == greaterEqualValue) return 'g';
    return 0;
}

NativeValue2 nativeValue2(const Binding* entry) {
    size_t index = static_cast<size_t>(entry - fv);
    if (index >= natives.size() || natives[index].value != entry->value) return nullptr;
    return natives[index].value2;
}

NativeExpander nativeExpander(const Binding* entry) {
    size_t index = static_cast<size_t>(entry - fv);
    if (index >= natives.size()) return nullptr;
    const NativeEntry& n = natives[index];
    return n.value == entry->value ? n.expand : nullptr;
}
