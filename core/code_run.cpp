// code_run.cpp - the run functions of the code cache's nodes.
//
// Each one is the plain evaluator's branch for its form (eval.cpp and the
// file of the construct) with the form's reading done in advance: the same
// messages, allocations and protections in the same order.  Where the plain
// branch reads its form again after an evaluation, a node first checks that
// the code epoch has not moved, and otherwise goes on as the plain branch
// does.  The rules are in code.h.
#include "core/code_nodes.h"

namespace {

// The entry of an evaluation as evalu makes it: where a collection is due,
// eval takes the form and collects.  Only the nodes through which an
// evaluation can go deeper without end, calls, test the recursion guard
// (which an interrupt trips too) as eval does; a loop tests it at each jump.
#define ENTER(nd, sc)                                        \
    do {                                                     \
        CODE_STEP();                                         \
        if (collectionDue()) return eval((nd)->form, sc);    \
    } while (0)
#define ENTER_CALL(nd, sc)                                                      \
    do {                                                                        \
        CODE_STEP();                                                            \
        if (recursionTooDeep() || collectionDue()) return eval((nd)->form, sc); \
    } while (0)

// A built-in whose result keeps no values: eval clears them.
inline Cell* single(Cell* result) {
    if (result) clearValues(result);
    return result;
}

// T and NIL never carry values (VALUES gives a fresh cell), so a built-in
// yielding them needs no clearing.
inline Cell* truth(bool b) { return b ? TCell : NILCell; }

// The list of argument forms, as the plain branch holds it.
inline Cell* argsOf(const Node* nd) { return cdr(nd->form); }

inline Seq kidsAsSeq(const Node* nd) { return Seq{nd->count, nd->kid, nd->spine}; }

// A predicate of one evaluated argument.
template <bool (*test)(const Cell*)>
Cell* runPredicate(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* v = evalKid(nd->kid[0], sc);
    if (!v) return nullptr;
    return truth(test(v));
}

bool atomTest(const Cell* v) { return !isCons(v); }
bool consTest(const Cell* v) { return isCons(v); }
bool nullTest(const Cell* v) { return v == NILCell; }
bool numberTest(const Cell* v) { return isNumber(v); }
bool integerTest(const Cell* v) { return isInteger(v); }
bool symbolTest(const Cell* v) { return isSymbol(v); }

// The folds of + and *, and of - and / after their first argument, from kid
// i on, rest being the list of the forms left.
// The most an operation takes: a ratio's cell and two integer slots.
constexpr int32_t MOST_TAKEN = 3;

Cell* foldKids(const Node* nd, int32_t i, Cell* acc, Cell* rest, Scope sc, Operation op) {
    if (leavesSafe(nd, MOST_TAKEN * (nd->count - i) + 1)) {
        for (; i < nd->count; ++i) {
            Cell* value = leafValue(nd->kid[i], sc);
            if (!value) return nullptr;
            acc = op(acc, value);
            if (!acc) return nullptr;
        }
        return acc;
    }
    for (; i < nd->count; ++i) {
        Cell* value;
        {
            Protect p(acc, rest);
            value = evalKid(nd->kid[i], sc);
        }
        if (!value) return nullptr;
        acc = op(acc, value);
        if (!acc) return nullptr;
        rest = cdr(rest);
        if (moved(nd)) return fold(acc, rest, sc, op);
    }
    return acc;
}

Cell* foldFromFirst(const Node* nd, Scope sc, Operation op) {
    Cell* args = argsOf(nd);
    Cell* first;
    if (nd->kid[0]->leaf != Leaf::No && allocBudget > 0) {
        first = leafValue(nd->kid[0], sc);
    } else {
        Protect p(args);
        first = evalKid(nd->kid[0], sc);
    }
    if (!first) return nullptr;
    if (!isNumber(first)) {
        puts("エラー: 数値ではありません");
        return nullptr;
    }
    Cell* rest = cdr(args);
    if (moved(nd)) return fold(first, rest, sc, op);
    return foldKids(nd, 1, first, rest, sc, op);
}

// EQ, EQL and =: the first argument with `keep` protected, then the second
// with the first value protected.
bool evalPair(const Node* nd, Scope sc, Cell* keep, Cell** a, Cell** b) {
    if (leavesSafe(nd, 0)) {
        *a = leafValue(nd->kid[0], sc);
        if (!*a) return false;
        *b = leafValue(nd->kid[1], sc);
        return *b != nullptr;
    }
    Cell* tail = argsOf(nd);
    {
        Protect p(keep);
        *a = evalKid(nd->kid[0], sc);
    }
    if (!*a) return false;
    Protect p(*a);
    *b = moved(nd) ? eval(car(cdr(tail)), sc) : evalKid(nd->kid[1], sc);
    return *b != nullptr;
}

}  // namespace

Cell* variableValue(Cell* symbol, Scope sc) {
    int i = getLocal(sc.frame, sc.size, symbol, lookupStart(sc.mark));
    if (i >= 0) return sc.frame[i].value;
    int32_t g = symbolGlobalIndex(symbol);
    if (g >= 0) return sv[g].value;
    puts("エラー: その変数には代入されていません");
    return nullptr;
}

Cell* runPlain(const Node* nd, Scope sc) { return eval(nd->form, sc); }

Cell* runLeaf(const Node* nd, Scope sc) {
    CODE_STEP();
    if (collectionDue()) return eval(nd->form, sc);
    return leafValue(nd, sc);
}

Cell* runSeq(const Seq& s, Cell* forms, Scope sc) {
    Protect protect(forms);
    Cell* value = NILCell;
    for (int32_t i = 0; i < s.count; ++i) {
        value = evalKid(s.kid[i], sc);
        if (!value) return nullptr;
        if (moved(s.kid[i])) {
            for (Cell* f = cdr(s.spine[i]); isCons(f); f = cdr(f)) {
                value = eval(car(f), sc);
                if (!value) return nullptr;
            }
            return value;
        }
    }
    return value;
}

Cell* runCall(const Node* nd, Scope sc) {
    ENTER_CALL(nd, sc);
    Binding* entry = getFuncval2(nd->aux);
    if (!entry) {
        puts("エラー: 未定義の関数またはマクロです");
        return nullptr;
    }
    if (entry->flag == 'm') return MacroExec(argsOf(nd), entry, sc);
    return callFunctionWith(entry, nd, sc);
}

Cell* runCar(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* v = evalKid(nd->kid[0], sc);
    if (!v) return nullptr;
    if (!isCons(v)) return syntaxError();
    return single(car(v));
}

Cell* runCdr(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* v = evalKid(nd->kid[0], sc);
    if (!v) return nullptr;
    if (!isCons(v)) return syntaxError();
    return single(cdr(v));
}

Cell* runAtom(const Node* nd, Scope sc) { return runPredicate<atomTest>(nd, sc); }
Cell* runConsp(const Node* nd, Scope sc) { return runPredicate<consTest>(nd, sc); }
Cell* runNull(const Node* nd, Scope sc) { return runPredicate<nullTest>(nd, sc); }
Cell* runNumberp(const Node* nd, Scope sc) { return runPredicate<numberTest>(nd, sc); }
Cell* runIntegerp(const Node* nd, Scope sc) { return runPredicate<integerTest>(nd, sc); }
Cell* runSymbolp(const Node* nd, Scope sc) { return runPredicate<symbolTest>(nd, sc); }

Cell* runOnePlus(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(stepValue(evalKid(nd->kid[0], sc), 1));
}

Cell* runOneMinus(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(stepValue(evalKid(nd->kid[0], sc), -1));
}

Cell* runMinusp(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(minusp(evalKid(nd->kid[0], sc)));
}

Cell* runCons(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* tail = argsOf(nd);
    if (leavesSafe(nd, 1)) {
        Cell* c = takeCell();
        Cell* a = leafValue(nd->kid[0], sc);
        if (!a) return nullptr;
        c->car.cell = a;
        Cell* b = leafValue(nd->kid[1], sc);
        if (!b) return nullptr;
        c->cdr.cell = b;
        return c;
    }
    Cell* c = takeCell();
    Protect p(nd->form, c);
    Cell* a = evalKid(nd->kid[0], sc);
    if (!a) return nullptr;
    c->car.cell = a;
    Cell* b = moved(nd) ? eval(car(cdr(tail)), sc) : evalKid(nd->kid[1], sc);
    if (!b) return nullptr;
    c->cdr.cell = b;
    return c;
}

Cell* runEq(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell *a, *b;
    if (!evalPair(nd, sc, nd->form, &a, &b)) return nullptr;
    bool same;
    switch (a->kind) {
        case 's':
        case 'l':
        case 'a':
            same = a == b;
            break;
        case 'i':
            same = b->kind == 'i' && intValue(a) == intValue(b);
            break;
        default:
            same = false;
    }
    return truth(same);
}

Cell* runEql(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell *a, *b;
    if (!evalPair(nd, sc, car(nd->spine[1]), &a, &b)) return nullptr;
    bool same = a == b;
    if (!same && a->kind == b->kind) {
        switch (a->kind) {
            case 'i': same = intValue(a) == intValue(b); break;
            case 'n': same = floatValue(a) == floatValue(b); break;
            case 'b': same = ratioNum(a) == ratioNum(b) && ratioDen(a) == ratioDen(b); break;
            case 'm': same = a->car.byte == b->car.byte && a->cdr.byte == b->cdr.byte; break;
            default: break;
        }
    }
    return truth(same);
}

Cell* runNumberEqual(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell *a, *b;
    if (!evalPair(nd, sc, nd->form, &a, &b)) return nullptr;
    return numbersEqual(a, b);
}

Cell* runPlus(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(foldKids(nd, 0, newIntCell(0), argsOf(nd), sc, Wa));
}

Cell* runTimes(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(foldKids(nd, 0, newIntCell(1), argsOf(nd), sc, Seki));
}

Cell* runMinus(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(foldFromFirst(nd, sc, Sa));
}

Cell* runDivide(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(foldFromFirst(nd, sc, Sho));
}

Cell* runIf(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* args = argsOf(nd);
    Cell* test;
    const Node* k = nd->kid[0];
    if (k->leaf != Leaf::No && allocBudget > 0) {
        test = leafValue(k, sc);
        if (!test) return nullptr;
    } else {
        {
            Protect p(args);
            test = evalKid(k, sc);
        }
        if (!test) return nullptr;
        if (moved(nd)) return ifBranch(args, test, sc);
    }
    if (test != NILCell) {
        if (nd->count < 2) return grammarError();
        return evalKid(nd->kid[1], sc);
    }
    if (nd->count >= 3) return evalKid(nd->kid[2], sc);
    return NILCell;
}

Cell* runCond(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    for (int32_t i = 0; i < nd->count; ++i) {
        Cell* clauses = nd->spine[i];
        Cell* clause = car(clauses);
        Cell* test;
        const Node* k = nd->kid[i];
        if (k->leaf != Leaf::No && allocBudget > 0) {
            test = leafValue(k, sc);
            if (!test) return nullptr;
            if (test != NILCell) return runSeq(nd->clauses[i], cdr(clause), sc);
            continue;
        }
        {
            Protect p(clause, clauses);
            test = evalKid(k, sc);
        }
        if (!test) return nullptr;
        if (moved(nd)) {
            if (test != NILCell) return tprogn(cdr(clause), sc);
            return condition(cdr(clauses), sc);
        }
        if (test != NILCell) return runSeq(nd->clauses[i], cdr(clause), sc);
    }
    return NILCell;
}

Cell* runProgn(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return runSeq(kidsAsSeq(nd), argsOf(nd), sc);
}

Cell* runProg1(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* forms = argsOf(nd);
    Protect protect(forms);
    Cell* first = NILCell;
    for (int32_t i = 0; i < nd->count; ++i) {
        Cell* value = evalKid(nd->kid[i], sc);
        if (!value) return nullptr;
        if (i == 0) {
            first = value;
            protect.add(first);
        }
        if (moved(nd)) {
            for (Cell* f = cdr(nd->spine[i]); isCons(f); f = cdr(f)) {
                if (!eval(car(f), sc)) return nullptr;
            }
            return first;
        }
    }
    return first;
}

Cell* runAnd(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Protect protect(argsOf(nd));
    Cell* value = TCell;
    for (int32_t i = 0; i < nd->count; ++i) {
        value = evalKid(nd->kid[i], sc);
        if (!value) return nullptr;
        if (value == NILCell) return NILCell;
        if (moved(nd)) {
            for (Cell* f = cdr(nd->spine[i]); isCons(f); f = cdr(f)) {
                value = eval(car(f), sc);
                if (!value) return nullptr;
                if (value == NILCell) return NILCell;
            }
            break;
        }
    }
    return single(value);
}

Cell* runOr(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Protect protect(argsOf(nd));
    for (int32_t i = 0; i < nd->count; ++i) {
        Cell* value = evalKid(nd->kid[i], sc);
        if (!value) return nullptr;
        if (value != NILCell) return single(value);
        if (moved(nd)) return single(tor(cdr(nd->spine[i]), sc));
    }
    return NILCell;
}

// LIST: the first cell is taken before the first argument is evaluated, each
// further one after the previous argument.
Cell* runList(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    if (nd->count == 0) return NILCell;
    Cell* first = takeCell();
    Cell* current = first;
    Cell* a = argsOf(nd);
    for (int32_t i = 0;; ++i) {
        Cell* value;
        {
            Protect protect(first, current);
            value = moved(nd) ? eval(car(a), sc) : evalKid(nd->kid[i], sc);
        }
        if (!value) return nullptr;
        current->car.cell = value;
        a = cdr(a);
        if (!isCons(a)) {
            current->cdr.cell = NILCell;
            return single(first);
        }
        Cell* next = takeCell();
        current->cdr.cell = next;
        current = next;
    }
}

Cell* runSetq(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* variable = nd->aux;
    Cell* value;
    if (leavesSafe(nd, 0)) {
        value = leafValue(nd->kid[0], sc);
    } else {
        Protect p(variable);
        value = evalKid(nd->kid[0], sc);
    }
    if (!value) return nullptr;
    int i = getLocal(sc.frame, sc.size, variable, lookupStart(sc.mark));
    if (i >= 0) {
        sc.frame[i].value = value;
    } else {
        setGlobal(variable, value);
    }
    return single(value);
}

Cell* runLet(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* tail = argsOf(nd);
    Cell* bindings = car(tail);
    Cell* body = cdr(tail);
    int32_t n = nd->count;
    int32_t mark = moveMark(sc.mark, n);
    if (n == 0) return runSeq(nd->body, body, Scope{sc.frame, sc.size, mark});
    Binding* frame = newScopeFrame(n, sc);
    if (!frame) return nullptr;
    bool plainBody = false;
    {
        Protect protect(bindings);
        Scope outer{sc.frame, sc.size, 0};
        for (int32_t i = 0; i < n; ++i) {
            frame[i].symbol = nd->names[i];
            Cell* value = NILCell;
            if (const Node* init = nd->kid[i]) {
                value = evalKid(init, outer);
                if (!value) {
                    releaseFrame(frame);
                    return nullptr;
                }
            }
            frame[i].value = value;
            protect.add(value);
            if (moved(nd)) {
                if (!bindLet(frame, i + 1, n, cdr(nd->spine[i]), sc, protect)) return nullptr;
                plainBody = true;
                break;
            }
        }
    }
    Scope inner{frame, n + sc.size, mark};
    IncLocStack(frame, n + sc.size);
    Cell* result = plainBody || moved(nd) ? tprogn(body, inner) : runSeq(nd->body, body, inner);
    PopLocStack();
    return finishScope(frame, n, sc, result);
}

Cell* runLetStar(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* tail = argsOf(nd);
    Cell* bindings = car(tail);
    Cell* body = cdr(tail);
    int32_t n = nd->count;
    int32_t mark = moveMark(sc.mark, n);
    if (bindings == NILCell) return runSeq(nd->body, body, Scope{sc.frame, sc.size, mark});
    Binding* frame = newScopeFrame(n, sc);
    if (!frame) return nullptr;
    Scope inner{frame, n + sc.size, mark};
    IncLocStack(frame, n + sc.size);
    bool plainBody = false;
    {
        Protect protect(bindings);
        for (int32_t i = 0; i < n; ++i) {
            Cell* value = NILCell;
            if (const Node* init = nd->kid[i]) {
                value = evalKid(init, inner);
                if (!value) {
                    PopLocStack();
                    releaseFrame(frame);
                    return nullptr;
                }
            }
            frame[i].symbol = nd->names[i];
            frame[i].value = value;
            protect.add(value);
            if (moved(nd)) {
                if (!bindLetAst(frame, i + 1, n, cdr(nd->spine[i]), inner, protect)) return nullptr;
                plainBody = true;
                break;
            }
        }
    }
    Cell* result = plainBody || moved(nd) ? tprogn(body, inner) : runSeq(nd->body, body, inner);
    PopLocStack();
    return finishScope(frame, n, sc, result);
}

namespace {

// progBody2's twin over the decoded elements, from element `start` on.
ProgStatus runStatements(const ProgBody& pb, int32_t start, Scope sc) {
    for (int32_t i = start; i < pb.count; ++i) {
        CODE_STEP();
        const Node* statement = pb.kid[i];
        if (!statement) continue;   // a label
        ReturnFlag = 'u';
        Cell* value;
        {
            Protect protect(pb.spine[i]);
            ++progStatementDepth;
            value = evalKid(statement, sc);
            --progStatementDepth;
        }
        if (!value) return Failed;
        if (ReturnFlag != 'u') {
            ReturnFlag = 'u';
            return Returned;
        }
        if (GoSymbol) return GoPending;
        if (pb.epoch != codeEpoch) return progBody2(cdr(pb.spine[i]), sc);
    }
    ReturnValue = NILCell;
    return EndReached;
}

}  // namespace

Cell* runProgBody(const ProgBody& pb, Cell* body, Scope sc) {
    for (;;) {
        int32_t start = 0;
        if (GoSymbol) {
            start = -1;
            for (int32_t j = 0; j < pb.labelCount; ++j) {
                if (pb.labels[j] == GoSymbol) {
                    start = pb.labelAt[j];
                    break;
                }
            }
            if (start < 0) {
                puts("エラー: ラベルが見つかりません。");
                return nullptr;
            }
            GoSymbol = nullptr;
        }
        ProgStatus status;
        {
            Protect protect(body);
            status = runStatements(pb, start, sc);
        }
        if (status == Failed) return nullptr;
        if (status != GoPending) return ReturnValue;
        if (pb.epoch != codeEpoch) return progLoop(body, sc, false);
        // The statements' nodes do not test the guard: an interrupt stops
        // the loop at its jumps.
        if (recursionTooDeep()) return guardFailure();
    }
}

Cell* runProg(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* body = cdr(argsOf(nd));
    int32_t n = nd->info;
    if (n == 0) {
        GoSymbol = nullptr;
        return runProgBody(*nd->prog, body, sc);
    }
    int32_t size = n + sc.size;
    Binding* frame = newScopeFrame(n, sc);
    if (!frame) return nullptr;
    for (int32_t i = 0; i < n; ++i) {
        frame[i].symbol = nd->names[i];
        frame[i].value = NILCell;
    }
    IncLocStack(frame, size);
    GoSymbol = nullptr;
    Cell* result = runProgBody(*nd->prog, body, Scope{frame, size, moveMark(sc.mark, n)});
    SetOrgLoc(sc.frame, sc.size, frame, n, size);
    PopLocStack();
    releaseFrame(frame);
    return result;
}

Cell* runGo(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    GoSymbol = nd->aux;
    return TCell;
}

Cell* runReturn(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    if (nd->count == 0) {
        ReturnValue = NILCell;
        ReturnFlag = 'a';
        return NILCell;
    }
    Cell* v = evalKid(nd->kid[0], sc);
    if (!v) return nullptr;
    ReturnValue = v;
    ReturnFlag = 'a';
    return v;
}

Cell* runFunction(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(function(nd->aux, sc));
}

Cell* runFuncall(const Node* nd, Scope sc) {
    ENTER_CALL(nd, sc);
    Cell* argForms = cdr(argsOf(nd));
    Cell* f;
    {
        Protect protect(argForms);
        f = evalKid(nd->kid[0], sc);
    }
    if (!f) return nullptr;
    if (isSymbol(f)) {
        Cell* form = cons(f, argForms);
        Protect protect(form);
        return eval(form, sc);
    }
    if (isCons(f) && car(f) == LAMBDA) {
        if (moved(nd)) return callClosure(f, argForms, sc);
        return callClosureWith(f, nd, 1, argForms, sc);
    }
    puts("エラー: FUNCALLの呼び出し方が間違っています");
    return nullptr;
}
