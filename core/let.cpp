// let.cpp - LET and LET*.
//
// Both build a frame of the new bindings followed by copies of the
// enclosing frame, run the body in it, write the copies back and release
// the frame, or keep it when the body's value is a closure over it.  LET
// evaluates its init forms in the enclosing frame, LET* in the new one,
// where a binding becomes visible once its value is stored.
#include "core/core.h"
#include "core/frames.h"

namespace {

bool isBinding(const Cell* b) { return isCons(b) && isSymbol(car(b)); }

}  // namespace

// The end shared by LET and LET*: write back, then keep or release.
Cell* finishScope(Binding* frame, int32_t n, Scope sc, Cell* result) {
    SetOrgLoc(sc.frame, sc.size, frame, n, n + sc.size);
    if (result && isClosure(result)) {
        IncStaticStack(frame, n + sc.size);
    } else {
        releaseFrame(frame);
    }
    return result;
}

// The frame of a scope, with copies of the enclosing records behind its n
// own, pushed on the local stack: it is a root from the start, since an
// init form that assigns an enclosing variable leaves the copy the only
// holder of the value the body will see (and write back), which a
// collection in a later init form must not reclaim.
Binding* newScopeFrame(int32_t n, Scope sc) {
    Binding* frame = newFrame(n + sc.size);
    if (!frame) {
        puts("エラー: 局所変数域の確保に失敗しました。");
        return nullptr;
    }
    copyRecords(frame + n, sc.frame, sc.size);
    IncLocStack(frame, n + sc.size);
    return frame;
}

// The frame is on the local stack while the init forms run (they run in the
// enclosing frame); a failure pops it.
bool bindLet(Binding* frame, int32_t i, int32_t n, Cell* b, Scope sc, Protect& protect) {
    for (; i < n; ++i, b = cdr(b)) {
        Cell* binding = car(b);
        if (!isBinding(binding)) {
            PopLocStack();
            releaseFrame(frame);
            grammarError();
            return false;
        }
        frame[i].symbol = car(binding);
        Cell* value = NILCell;
        if (isCons(cdr(binding))) {
            value = eval(car(cdr(binding)), Scope{sc.frame, sc.size, 0});
            if (!value) {
                PopLocStack();
                releaseFrame(frame);
                return false;
            }
        }
        frame[i].value = value;
        protect.add(value);
    }
    return true;
}

// The frame is on the local stack while the init forms run; a failure pops it.
bool bindLetAst(Binding* frame, int32_t i, int32_t n, Cell* b, Scope inner, Protect& protect) {
    for (; i < n; ++i, b = cdr(b)) {
        Cell* binding = car(b);
        if (!isBinding(binding)) {
            PopLocStack();
            releaseFrame(frame);
            grammarError();
            return false;
        }
        Cell* value = NILCell;
        if (isCons(cdr(binding))) {
            value = eval(car(cdr(binding)), inner);
            if (!value) {
                PopLocStack();
                releaseFrame(frame);
                return false;
            }
        }
        bindLate(frame, i, car(binding), value);
        protect.add(value);
    }
    return true;
}

Cell* Let(Cell* tail, Scope sc) {
    if (!isCons(tail)) return grammarError();
    Cell* bindings = car(tail);
    Cell* body = cdr(tail);
    int32_t n = tlength(bindings);
    int32_t mark = moveMark(sc.mark, n);
    if (n == 0) return tprogn(body, Scope{sc.frame, sc.size, mark});
    Binding* frame = newScopeFrame(n, sc);
    if (!frame) return nullptr;
    {
        Protect protect(bindings);
        if (!bindLet(frame, 0, n, bindings, sc, protect)) return nullptr;
    }
    Cell* result = tprogn(body, Scope{frame, n + sc.size, mark});
    PopLocStack();
    return finishScope(frame, n, sc, result);
}

Cell* LetAst(Cell* tail, Scope sc) {
    if (!isCons(tail)) return grammarError();
    Cell* bindings = car(tail);
    if (!isCons(bindings) && bindings != NILCell) return grammarError();
    Cell* body = cdr(tail);
    int32_t n = tlength(bindings);
    int32_t mark = moveMark(sc.mark, n);
    if (bindings == NILCell) return tprogn(body, Scope{sc.frame, sc.size, mark});
    Binding* frame = newScopeFrame(n, sc);
    if (!frame) return nullptr;
    Scope inner{frame, n + sc.size, mark};
    {
        Protect protect(bindings);
        if (!bindLetAst(frame, 0, n, bindings, inner, protect)) return nullptr;
    }
    Cell* result = tprogn(body, inner);
    PopLocStack();
    return finishScope(frame, n, sc, result);
}
