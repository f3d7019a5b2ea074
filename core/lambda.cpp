// lambda.cpp - FUNCTION, FUNCALL, APPLY and the call of a lambda expression.
//
// FUNCTION of a lambda expression stores the current frame in the
// expression's own first cell, making it a closure.  Calling a closure binds
// its parameters in front of copies of the captured frame, runs the body,
// and writes the copies back into the captured frame.
#include "core/code.h"
#include "core/core.h"
#include "core/frames.h"

namespace {

inline bool isLambda(const Cell* f) { return isCons(f) && car(f) == LAMBDA; }

Cell* callLambda(Cell* f, Cell* argForms, Scope sc) {
    return codeEnabled ? callClosure(f, argForms, sc) : callLambdaPlain(f, argForms, sc);
}

}  // namespace

Cell* callLambdaPlain(Cell* f, Cell* argForms, Scope sc) {
    if (!isCons(cdr(f))) return syntaxError();
    Cell* params = car(cdr(f));
    int32_t n = tlength(params);
    ClosureEnv env = closureEnv(f);
    Binding* captured = env.frame;
    int32_t m = env.count;
    int32_t count = n + m;
    Binding* frame = nullptr;
    if (count > 0) {
        frame = newFrame(count);
        if (!frame) {
            puts("エラー: ローカル変数領域の確保に失敗しました");
            return nullptr;
        }
    }
    {
        Protect protect(f);
        if (!initTemploc(frame, n, params, argForms, sc)) {
            puts("エラー: 引数が多すぎます");
            releaseFrame(frame);
            return nullptr;
        }
    }
    copyRecords(frame + n, captured, m);
    // The captured frame receives the copies back after the body, even if
    // the body makes this expression capture another frame meanwhile.
    pinFrame(captured);
    IncLocStack(frame, count);
    Cell* result;
    {
        Protect protect(f);
        result = tprogn(cdr(cdr(f)), Scope{frame, count, moveMark(sc.mark, count)});
    }
    PopLocStack();
    SetOrgLoc(captured, m, frame, n, count);
    unpinFrame(captured);
    if (result && isClosure(result)) {
        IncStaticStack(frame, count);
    } else {
        releaseFrame(frame);
    }
    return result;
}

Cell* function(Cell* arg, Scope sc) {
    if (isSymbol(arg)) return arg;
    if (isLambda(arg) && isCons(cdr(arg))) {
        Cell* params = car(cdr(arg));
        if (params == NILCell || isCons(params)) {
            setClosureEnv(arg, sc.frame, sc.size);
            captureFrame(sc.frame);
            return arg;
        }
    }
    puts("エラー: FUNCTIONの使い方が間違っています");
    return nullptr;
}

Cell* funcall(Cell* tail, Cell* argForms, Scope sc) {
    Cell* f;
    {
        Protect protect(argForms);
        f = eval(car(tail), sc);
    }
    if (!f) return nullptr;
    if (isSymbol(f)) {
        Cell* form = cons(f, argForms);
        Protect protect(form);
        return eval(form, sc);
    }
    if (isLambda(f)) return callLambda(f, argForms, sc);
    puts("エラー: FUNCALLの呼び出し方が間違っています");
    return nullptr;
}

Cell* apply(Cell* tail, Cell* restForms, Scope sc) {
    Cell* f;
    {
        Protect protect(restForms);
        f = eval(car(tail), sc);
    }
    if (!f) return nullptr;
    Cell* argList = NILCell;
    if (isCons(restForms)) {
        Protect protect(f);
        argList = eval(car(restForms), sc);
        if (!argList) return nullptr;
    }
    // A circular argument list would be quoted without end.
    if (isCircular(argList)) {
        puts("エラー: APPLYの呼び出し方が間違っています");
        return nullptr;
    }
    Cell* quoted = MakeQuoteEach(argList);
    if (isSymbol(f)) {
        Cell* form = cons(f, quoted);
        Protect protect(form, quoted);
        return eval(form, sc);
    }
    if (isLambda(f)) return callLambda(f, quoted, sc);
    puts("エラー: APPLYの呼び出し方が間違っています");
    return nullptr;
}

Cell* MakeQuoteEach(Cell* items) {
    Cell* head = NILCell;
    Cell* last = nullptr;
    for (Cell* i = items; isCons(i); i = cdr(i)) {
        Cell* quoted = cons(QUOTE, cons(car(i), NILCell));
        Cell* cell = cons(quoted, NILCell);
        if (last) {
            last->cdr.cell = cell;
        } else {
            head = cell;
        }
        last = cell;
    }
    return head;
}
