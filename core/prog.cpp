// prog.cpp - sequencing: PROGN, PROG1, AND, OR, and PROG with GO and RETURN.
//
// GO and RETURN do not unwind: they set the pending-transfer globals, the
// current statement of the PROG body runs to its end, and only then does the
// PROG act on what is pending.
#include "core/code.h"
#include "core/core.h"

char ReturnFlag;
Cell* ReturnValue;
Cell* GoSymbol;
int32_t progStatementDepth;

Cell* tprogn(Cell* forms, Scope sc) {
    Protect protect(forms);
    Cell* value = NILCell;
    for (Cell* f = forms; isCons(f); f = cdr(f)) {
        value = eval(car(f), sc);
        if (!value) return nullptr;
    }
    return value;
}

Cell* tprog1(Cell* forms, Scope sc) {
    Protect protect(forms);
    Cell* first = NILCell;
    for (Cell* f = forms; isCons(f); f = cdr(f)) {
        Cell* value = eval(car(f), sc);
        if (!value) return nullptr;
        if (f == forms) {
            first = value;
            protect.add(first);
        }
    }
    return first;
}

// With no forms AND yields T, the identity of the conjunction.
Cell* tand(Cell* forms, Scope sc) {
    Protect protect(forms);
    Cell* value = TCell;
    for (Cell* f = forms; isCons(f); f = cdr(f)) {
        value = eval(car(f), sc);
        if (!value) return nullptr;
        if (value == NILCell) return NILCell;
    }
    clearValues(value);
    return value;
}

Cell* tor(Cell* forms, Scope sc) {
    Protect protect(forms);
    for (Cell* f = forms; isCons(f); f = cdr(f)) {
        Cell* value = eval(car(f), sc);
        if (!value) return nullptr;
        if (value != NILCell) {
            clearValues(value);
            return value;
        }
    }
    return NILCell;
}

// Each cell of a body made circular is looked at once.
Cell* tmember(Cell* label, Cell* body) {
    Cell* b = body;
    for (int32_t n = tlength(body); n > 0; --n, b = cdr(b)) {
        if (car(b) == label) return b;
    }
    return NILCell;
}

ProgStatus progBody2(Cell* statements, Scope sc) {
    for (Cell* s = statements; isCons(s); s = cdr(s)) {
        Cell* statement = car(s);
#ifdef TANPOPO_FUZZ
        fuzzStep(1);   // a circular body of labels alone loops without evaluating
#endif
        if (isSymbol(statement)) continue;
        ReturnFlag = 'u';
        Cell* value;
        {
            Protect protect(s);
            ++progStatementDepth;
            value = eval(statement, sc);
            --progStatementDepth;
        }
        if (ProgStatus status = statementStatus(value); status != NextStatement) return status;
    }
    ReturnValue = NILCell;
    return EndReached;
}

// The loop of a PROG body, entered with or without a pending GO.  Once its
// statements have jumped PLAIN_JUMPS times, the code cache takes the loop
// over: a short loop is not worth decoding, unless a macro call of decoded
// code made it and keeps its tree.
constexpr int32_t PLAIN_JUMPS = 2;
Cell* progLoop(Cell* body, Scope sc, bool mayHandOff) {
    if (mayHandOff && codeEnabled && expansionLoop(body)) return runProgLoop(body, sc);
    int32_t jumps = 0;
    for (;;) {
        Cell* start = body;
        if (GoSymbol) {
            start = tmember(GoSymbol, body);
            if (start == NILCell) {
                puts("エラー: ラベルが見つかりません。");
                return nullptr;
            }
            GoSymbol = nullptr;
        }
        ProgStatus status;
        {
            Protect protect(body);
            status = progBody2(start, sc);
        }
        if (status == Failed) return nullptr;
        if (status != GoPending) return ReturnValue;
        if (mayHandOff && codeEnabled && ++jumps >= PLAIN_JUMPS) return runProgLoop(body, sc);
    }
}

namespace {

Cell* progBody(Cell* body, Scope sc) {
    GoSymbol = nullptr;
    return progLoop(body, sc);
}

}  // namespace

Cell* prog(Cell* tail, Scope sc) {
    if (!isCons(tail)) return grammarError();
    Cell* variables = car(tail);
    Cell* body = cdr(tail);
    int32_t n = tlength(variables);
    if (n == 0) return progBody(body, sc);
    int32_t size = n + sc.size;
    Binding* frame = newScopeFrame(n, sc);
    if (!frame) return nullptr;
    Cell* v = variables;
    for (int32_t i = 0; i < n; ++i, v = cdr(v)) {
        if (!isSymbol(car(v))) {
            PopLocStack();
            releaseFrame(frame);
            return grammarError();
        }
        frame[i].symbol = car(v);
        frame[i].value = NILCell;
    }
    Cell* result = progBody(body, Scope{frame, size, moveMark(sc.mark, n)});
    SetOrgLoc(sc.frame, sc.size, frame, n, size);
    PopLocStack();
    releaseFrame(frame);
    return result;
}
