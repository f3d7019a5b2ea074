// code_run.cpp - the run functions of the code cache's nodes.
//
// Each one is the plain evaluator's branch for its form (eval.cpp and the
// file of the construct) with the form's reading done in advance: the same
// messages, allocations and protections in the same order.  Where the plain
// branch reads its form again after an evaluation, a node first checks that
// the code epoch has not moved, and otherwise goes on as the plain branch
// does.  The rules are in code.h.
#include "array/array.h"
#include "core/code_nodes.h"
#include "core/code_prelude.h"
#include "core/frames.h"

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
// Handing the whole form to eval is right only here at the entry, while no part of it has been
// evaluated; later in a run function it would repeat side effects.
#define ENTER_CALL(nd, sc)                                                      \
    do {                                                                        \
        CODE_STEP();                                                            \
        if (recursionTooDeep() || collectionDue()) return eval((nd)->form, sc); \
    } while (0)

// A built-in whose result keeps no values: eval clears them.
inline Cell* single(Cell* result) {
    // Null is the mark of a failed evaluation and goes through untouched, so callers can wrap a
    // call in single() without testing its result first.
    if (result) clearValues(result);
    return result;
}

// T and NIL never carry values (VALUES gives a fresh cell), so a built-in
// yielding them needs no clearing.
inline Cell* truth(bool b) { return b ? TCell : NILCell; }

// The list of argument forms, as the plain branch holds it.
inline Cell* argsOf(const Node* nd) { return cdr(nd->form); }

// A view of the node's own arrays, so that PROGN can share runSeq with the bodies that are stored
// as a Seq. Nothing is copied.
inline Seq kidsAsSeq(const Node* nd) { return Seq{nd->count, nd->kid, nd->spine}; }

// A predicate of one evaluated argument.
template <bool (*test)(const Cell*)>
Cell* runPredicate(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* v = evalKid(nd->kid[0], sc);
    if (!v) return nullptr;
    // The argument itself is dropped, so no values list of its can leak into the result and
    // single() is not needed.
    return truth(test(v));
}

bool atomTest(const Cell* v) { return !isCons(v); }
bool consTest(const Cell* v) { return isCons(v); }
bool nullTest(const Cell* v) { return v == NILCell; }
bool numberTest(const Cell* v) { return isNumber(v); }
bool integerTest(const Cell* v) { return isInteger(v); }
bool symbolTest(const Cell* v) { return isSymbol(v); }
bool stringTest(const Cell* v) { return isString(v); }
bool characterTest(const Cell* v) { return v->kind == 'm'; }
bool arrayTest(const Cell* v) { return v->kind == 'a'; }

// A kid evaluated with `keep` protected, which a kid that runs simply needs
// not.
inline Cell* kidKeeping(const Node* k, Scope sc, Cell* keep) {
    if (runsSimply(k)) return fastEval(k, sc);
    Protect p(keep);
    return k->run(k, sc);
}

// Argument i of a built-in, held by the cell `at` of the form's argument
// list as the plain branch reads it, evaluated with `keep` protected: by its
// kid while the tree is current, else from the form.
inline Cell* argKeeping(const Node* nd, int32_t i, Cell* at, Scope sc, Cell* keep) {
    if (!moved(nd)) return kidKeeping(nd->kid[i], sc, keep);
    Protect p(keep);
    return eval(car(at), sc);
}

// The folds of + and *, and of - and / after their first argument, from kid
// i on, rest being the list of the forms left.  A kid that runs simply
// needs no protection around it and cannot move the epoch.
template <Operation op>
Cell* foldKids(const Node* nd, int32_t i, Cell* acc, Cell* rest, Scope sc) {
    for (; i < nd->count; ++i) {
        const Node* k = nd->kid[i];
        Cell* value;
        if (runsSimply(k)) {
            value = fastEval(k, sc);
            if (!value) return nullptr;
            acc = op(acc, value);
            if (!acc) return nullptr;
            rest = cdr(rest);
            continue;
        }
        {
            Protect p(acc, rest);
            value = k->run(k, sc);
        }
        if (!value) return nullptr;
        acc = op(acc, value);
        if (!acc) return nullptr;
        rest = cdr(rest);
        if (moved(nd)) return fold(acc, rest, sc, op);
    }
    return acc;
}

template <Operation op>
Cell* foldFromFirst(const Node* nd, Scope sc) {
    Cell* args = argsOf(nd);
    Cell* first = kidKeeping(nd->kid[0], sc, args);
    if (!first) return nullptr;
    if (!isNumber(first)) {
        puts("エラー: 数値ではありません");
        return nullptr;
    }
    Cell* rest = cdr(args);
    if (moved(nd)) return fold(first, rest, sc, op);
    return foldKids<op>(nd, 1, first, rest, sc);
}

// EQ, EQL and =: the first argument with `keep` protected, then the second
// with the first value protected.
bool evalPair(const Node* nd, Scope sc, Cell* keep, Cell** a, Cell** b) {
    Cell* tail = argsOf(nd);
    *a = kidKeeping(nd->kid[0], sc, keep);
    if (!*a) return false;
    *b = argKeeping(nd, 1, cdr(tail), sc, *a);
    return *b != nullptr;
}

// The arguments of the built-ins of one or two arguments below (CHAR, COERCE,
// STRING-EQUAL, CHAR-EQUAL, CHAR<, PRINT...), in the order of their plain
// branches: the first with a cell of the branch protected, then the second,
// when the form has one, with the first value protected.  `tail` is the
// argument list as read before the first; the general way follows it once
// the epoch has moved, the simple way protects nothing.
struct GeneralArgs {
    static Cell* only(const Node* nd, Scope sc) { return evalKid(nd->kid[0], sc); }
    static Cell* first(const Node* nd, Scope sc, Cell* keep) { return kidKeeping(nd->kid[0], sc, keep); }
    static Cell* second(const Node* nd, Cell* tail, Scope sc, Cell* a, bool* present) {
        // Unless the epoch has moved, the form has a second argument exactly
        // when the node has a second kid.
        *present = isCons(cdr(tail));
        return *present ? argKeeping(nd, 1, cdr(tail), sc, a) : nullptr;
    }
};

}  // namespace

// Looks a variable up among the locals first, so a local hides a global of the same name. A
// negative index means not found in both lookups; a symbol found in neither gets the message and
// null, which callers treat as failure.
Cell* variableValue(Cell* symbol, Scope sc) {
    int i = getLocal(sc.frame, sc.size, symbol, lookupStart(sc.mark));
    if (i >= 0) return sc.frame[i].value;
    int32_t g = symbolGlobalIndex(symbol);
    if (g >= 0) return sv[g].value;
    puts("エラー: その変数には代入されていません");
    return nullptr;
}

// (setVariable has set a variable decoding found, from record 0 on.)
[[gnu::noinline, gnu::cold]] void setVariableSearching(const Node* k, Cell* value, Scope sc) {
    int i = getLocal(sc.frame, sc.size, k->aux, lookupStart(sc.mark));
    if (i >= 0) {
        sc.frame[i].value = value;
    } else {
        setGlobal(k->aux, value);
    }
}

[[gnu::noinline]] Cell* leafValueOtherwise(const Node* k, Scope sc) {
    switch (k->leaf) {
        case Leaf::Var: {
            if (sc.mark <= 1 && k->slot == SLOT_GLOBAL) return globalValue(k->aux);
            int i = getLocal(sc.frame, sc.size, k->aux, lookupStart(sc.mark));
            if (i >= 0) return sc.frame[i].value;
            return variableValue(k->aux, sc);
        }
        case Leaf::Const:
            return k->aux;
        default:   // a keyword symbol, a quoted object: their values lose their values list
            clearValues(k->aux);
            return k->aux;
    }
}

// Uses nothing of the node but its form: every test, message and protection is then eval's own.
Cell* runPlain(const Node* nd, Scope sc) { return eval(nd->form, sc); }

Cell* runLeaf(const Node* nd, Scope sc) {
    CODE_STEP();
    if (collectionDue()) return eval(nd->form, sc);
    return leafValue(nd, sc);
}

// Evaluates the forms in order and yields the last value, or NIL for an empty sequence. The spine
// holds the list's own conses, one for each form, so `forms` must be the list they belong to:
// protecting it keeps them valid for the way out below.
Cell* runSeq(const Seq& s, Cell* forms, Scope sc) {
    Protect protect(forms);
    Cell* value = NILCell;
    for (int32_t i = 0; i < s.count; ++i) {
        value = evalKid(s.kid[i], sc);
        if (!value) return nullptr;
        // A Seq is given here without a node of its own, so the epoch is tested through the kid
        // that has just run. The forms up to i are done; only those after spine[i] are evaluated
        // plainly. If i was the last, the loop has no turn and its value stands.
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

// callNode tests the recursion guard.
Cell* runCall(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return callNode(nd, sc);
}

Cell* runCar(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* v = evalKid(nd->kid[0], sc);
    if (!v) return nullptr;
    if (!isCons(v)) return syntaxError();
    // The element may itself be a cell that carries a values list, and CAR yields just one value.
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
Cell* runStringp(const Node* nd, Scope sc) { return runPredicate<stringTest>(nd, sc); }
Cell* runCharacterp(const Node* nd, Scope sc) { return runPredicate<characterTest>(nd, sc); }
Cell* runArrayp(const Node* nd, Scope sc) { return runPredicate<arrayTest>(nd, sc); }

Cell* runOnePlus(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    // A failed argument is not tested here: its null goes straight into quickStep, so quickStep
    // has to accept null and pass it on. The same holds for the step of -1 and for minusp below.
    return single(quickStep(evalKid(nd->kid[0], sc), 1));
}

Cell* runOneMinus(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(quickStep(evalKid(nd->kid[0], sc), -1));
}

Cell* runMinusp(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(minusp(evalKid(nd->kid[0], sc)));
}

Cell* runCons(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* tail = argsOf(nd);
    // The result's cell is taken before either argument is evaluated. The order of allocations
    // decides when a collection falls due, so it must stay as in the plain branch.
    Cell* c = takeCell();
    const Node* k = nd->kid[0];
    Cell* a;
    if (runsSimply(k)) {
        a = fastEval(k, sc);
    } else {
        // The new cell is not linked to anything yet, so only this protection keeps it alive while
        // the argument runs.
        Protect p(nd->form, c);
        a = k->run(k, sc);
    }
    if (!a) return nullptr;
    // Stored before the second argument is evaluated: from here on, protecting c also keeps the
    // first value alive.
    c->car.cell = a;
    Cell* b;
    if (moved(nd)) {
        Protect p(nd->form, c);
        b = eval(car(cdr(tail)), sc);
    } else if (runsSimply(nd->kid[1])) {
        b = fastEval(nd->kid[1], sc);
    } else {
        Protect p(nd->form, c);
        b = nd->kid[1]->run(nd->kid[1], sc);
    }
    if (!b) return nullptr;
    c->cdr.cell = b;
    return c;
}

Cell* runEq(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell *a, *b;
    if (!evalPair(nd, sc, nd->form, &a, &b)) return nullptr;
    return truth(eqCells(a, b));
}

Cell* runEql(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell *a, *b;
    // Unlike EQ and =, what is protected during the first argument is just the second argument's
    // form: spine[1] is the cons that holds it.
    if (!evalPair(nd, sc, car(nd->spine[1]), &a, &b)) return nullptr;
    return truth(eqlCells(a, b));
}

Cell* runNumberEqual(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell *a, *b;
    if (!evalPair(nd, sc, nd->form, &a, &b)) return nullptr;
    // The comparison makes the result cell itself, so there is no truth() around it.
    return numbersEqual(a, b);
}

Cell* runPlus(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(foldKids<quickWa>(nd, 0, newIntCell(0), argsOf(nd), sc));
}

Cell* runTimes(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(foldKids<Seki>(nd, 0, newIntCell(1), argsOf(nd), sc));
}

Cell* runMinus(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(foldFromFirst<quickSa>(nd, sc));
}

Cell* runDivide(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return single(foldFromFirst<Sho>(nd, sc));
}

Cell* runIf(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* args = argsOf(nd);
    Cell* test;
    const Node* k = nd->kid[0];
    if (runsSimply(k)) {
        test = fastEval(k, sc);
        if (!test) return nullptr;
    } else {
        {
            // Only the test needs the form held: once a branch is chosen nothing is read after it,
            // so the branch's value is returned directly.
            Protect p(args);
            test = evalKid(k, sc);
        }
        if (!test) return nullptr;
        // The test's value is handed over with the forms, so the test is not evaluated a second
        // time; only the branches are read again.
        if (moved(nd)) return ifBranch(args, test, sc);
    }
    if (test != NILCell) {
        // The missing branch is noticed only when it is wanted: with a test and nothing else, a
        // true test is a grammar error and a false one gives NIL.
        if (nd->count < 2) return grammarError();
        return evalKid(nd->kid[1], sc);
    }
    if (nd->count >= 3) return evalKid(nd->kid[2], sc);
    return NILCell;
}

Cell* runCond(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    // Where the budget covers all the tests together, each of them runs
    // simply in turn.
    if (kidsRunSimply(nd)) {
        for (int32_t i = 0; i < nd->count; ++i) {
            Cell* test = fastEval(nd->kid[i], sc);
            if (!test) return nullptr;
            if (test != NILCell) return runSeq(nd->clauses[i], cdr(car(nd->spine[i])), sc);
        }
        return NILCell;
    }
    for (int32_t i = 0; i < nd->count; ++i) {
        Cell* clauses = nd->spine[i];
        Cell* clause = car(clauses);
        Cell* test;
        const Node* k = nd->kid[i];
        if (runsSimply(k)) {
            test = fastEval(k, sc);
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
            // The first value must outlive all the later forms, which may collect, so it joins the
            // protection that already holds the list.
            protect.add(first);
        }
        if (moved(nd)) {
            // The remaining forms are still evaluated for their effects, and a failure among them
            // still fails the whole; the result stays the first value, which was set before the
            // epoch test.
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
            // The plain loop has run the rest, so value is the last form's value, or this kid's if
            // it was the last. Going on with the decoded kids would evaluate them twice.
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
        // This kid gave NIL, so the answer lies in the forms after it, which tor reads afresh.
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
        // An element that runs simply cannot be collected during, so the
        // protection around it could not be seen.
        Cell* value;
        if (moved(nd)) {
            Protect protect(first, current);
            value = eval(car(a), sc);
        } else if (const Node* k = nd->kid[i]; runsSimply(k)) {
            value = fastEval(k, sc);
        } else {
            Protect protect(first, current);
            value = k->run(k, sc);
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
    if (runsSimply(nd->kid[0])) {
        value = fastEval(nd->kid[0], sc);
    } else {
        Protect p(variable);
        value = nd->kid[0]->run(nd->kid[0], sc);
    }
    if (!value) return nullptr;
    // Reached only with a value: when the form fails, the variable keeps what it had.
    setVariable(nd, value, sc);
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
                    PopLocStack();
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
            bindLate(frame, i, nd->names[i], value);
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
        // Reset before each statement, so that statementStatus judges by what this statement did
        // and not by a mark an earlier one left.
        ReturnFlag = 'u';
        Cell* value;
        if (runsSimply(statement)) {
            value = fastEval(statement, sc);
        } else {
            Protect protect(pb.spine[i]);
            // The two steps must stay paired around the call. Failure comes back as a null value
            // and not as a jump, so the count is restored on that way too.
            ++progStatementDepth;
            value = statement->run(statement, sc);
            --progStatementDepth;
        }
        if (ProgStatus status = statementStatus(value); status != NextStatement) return status;
        // Tested after the status, so a pending GO or RETURN, or a failure, is acted on before the
        // rest of the elements is handed to progBody2.
        if (pb.epoch != codeEpoch) return progBody2(cdr(pb.spine[i]), sc);
    }
    // A body that runs off its end yields NIL; runProgBody hands out ReturnValue for this case and
    // for RETURN alike.
    ReturnValue = NILCell;
    return EndReached;
}

// The budget must exceed the most a pass can take: with most at 12, a budget of 13 will do and 12
// will not. A pass that starts at a label runs fewer statements, so the bound covers it as well.
// Bodies that are neither Never nor Always simple lean on the natives, and so need them intact.
inline bool passRunsSimply(const ProgBody& pb) {
    return pb.simple != Simple::Never && allocBudget > pb.most &&
           (pb.simple == Simple::Always || nativesIntact);
}

// The value of a leaf whose reading takes nothing and prints nothing (a
// constant, or a variable with its record), else null.  Decoding has seen
// that the kid is a leaf, and the caller that the scope mark is 1 or less.
inline Cell* pureLeafValue(const Node* k, Scope sc) {
    if (k->slot >= 0) return sc.frame[k->slot].value;
    return k->leaf == Leaf::Const ? k->aux : nullptr;
}

// The same, or the value of a global variable that has one (as the loop
// macros' LIST).
inline Cell* boundLeafValue(const Node* k, Scope sc) {
    if (k->slot == SLOT_GLOBAL) {
        int32_t g = globalEntry(k);
        return g >= 0 ? sv[g].value : nullptr;
    }
    return pureLeafValue(k, sc);
}

// DOTIMES's test (ProgBody's stepAt) while its leaves hold different
// integers: the IF's value is NIL and the next statement follows.  False,
// with nothing done, for anything else: the statement then runs.
inline bool takeTestStep(const ProgBody& pb, Scope sc) {
    Cell* a = pureLeafValue(pb.testLeft, sc);
    Cell* b = pureLeafValue(pb.testRight, sc);
    if (!a || !b || a->kind != 'i' || b->kind != 'i' || intValue(a) == intValue(b)) return false;
    CODE_STEPS(3);   // the = and its leaves
    return true;
}

// DOLIST's step (ProgBody's stepAt) while its list is a list: the two
// tests find it is not empty and do nothing, and the SETQ takes its car
// (clearing the car's values, as CAR does).  False, with nothing done, for
// anything else: the statements then run one by one.
inline bool takeListStepOf(const ProgBody& pb, Cell* list, Scope sc) {
    if (!list || !isCons(list)) return false;
    CODE_STEPS(9);   // the nodes of the three statements, past the first
    Cell* element = car(list);
    clearValues(element);
    sc.frame[pb.stepSlot].value = element;
    return true;
}
inline bool takeListStep(const ProgBody& pb, Scope sc) {
    return takeListStepOf(pb, boundLeafValue(pb.stepList, sc), sc);
}

// DOLIST's closing step on what its variable holds: the cdr, which loses
// its values list as CDR's result does; null where it holds no list.
inline Cell* cdrStepOf(Cell* list) {
    if (!list || !isCons(list)) return nullptr;
    CODE_STEPS(2);   // the CDR and its leaf
    Cell* next = cdr(list);
    clearValues(next);
    return next;
}

// A loop's closing step (ProgBody's closeAt).  DOLIST's (SETQ l (CDR l))
// while l holds a list: l takes its cdr, which loses its values list as
// CDR's result does.  DOTIMES's (SETQ v (1+ x)) while x holds an integer:
// v takes the new integer's cell, as 1+ takes it.  False, with nothing
// done, for anything else: the statement then runs.
inline bool takeCloseStep(const ProgBody& pb, Scope sc) {
    if (pb.close == CloseStep::Count) {
        Cell* x = sc.frame[pb.closeFrom].value;
        if (!x || x->kind != 'i') return false;
        CODE_STEPS(2);   // the 1+ and its leaf
        sc.frame[pb.closeSlot].value = newIntCell(add32(intValue(x), 1));
        return true;
    }
    const Node* l = pb.closeList;
    Cell* next = cdrStepOf(boundLeafValue(l, sc));
    if (!next) return false;
    // The SETQ's variable is the leaf's (decoding saw the same name and
    // record), which has its record or its global entry: read just now.
    setVariable(l, next, sc);
    return true;
}

// The record that the leaf of a DOLIST step reads and its SETQ sets, once
// for all the passes of a loop: the frame's, or the global entry (which
// stays where it is once the symbol has it) where setVariable writes in
// place; else null.
Binding* stepRecord(const Node* l, Scope sc) {
    if (l->slot >= 0) return &sc.frame[l->slot];
    if (l->slot != SLOT_GLOBAL) return nullptr;
    int32_t g = globalEntry(l);
    return g < 0 || watchedGlobal(l->aux) ? nullptr : &sv[g];
}

// takeCloseStep's DOLIST way with its variable's record found: the same
// reading and setting.
inline bool takeCdrStepAt(Binding* record, const Node* l) {
    Cell* next = cdrStepOf(record->value);
    if (!next) return false;
    if (l->slot == SLOT_GLOBAL) record->symbol = l->aux;   // as setVariable writes a global's entry
    record->value = next;
    return true;
}

// The passes of a loop of the shape DOLIST and DOTIMES give it (ProgBody's
// passes), each from its label, as runSimpleStatements takes them where
// the frame's records are read in place: the opening step at once where it
// can be taken, else its statements one by one; the body's statements; the
// closing step at once where it can be, else its statement; the closing GO
// in place while the next pass runs simply too and the guard is not near.
template <OpenStep Open, CloseStep Close>
ProgStatus runLoopPasses(const ProgBody& pb, Scope sc) {
    const int32_t closeAt = pb.closeAt;
    Binding* list = Open == OpenStep::List ? stepRecord(pb.stepList, sc) : nullptr;
    Binding* cdrOf = Close == CloseStep::Cdr ? stepRecord(pb.closeList, sc) : nullptr;
    for (;;) {
        CODE_STEPS(2);   // the label and the opening step
        int32_t i;
        bool stepped;
        if constexpr (Open == OpenStep::Test) {
            stepped = takeTestStep(pb, sc);
        } else {
            stepped = list ? takeListStepOf(pb, list->value, sc) : takeListStep(pb, sc);
        }
        if (stepped) {
            i = pb.bodyFrom;
        } else {
            const Node* statement = pb.kid[pb.stepAt];
            Cell* value = statement->fast(statement, sc);
            if (ProgStatus status = statementStatus(value); status != NextStatement) return status;
            i = pb.stepAt + 1;
        }
        for (; i < closeAt; ++i) {
            CODE_STEP();
            const Node* statement = pb.kid[i];
            if (!statement) continue;
            Cell* value = statement->fast(statement, sc);
            if (ProgStatus status = statementStatus(value); status != NextStatement) return status;
        }
        CODE_STEP();
        bool closed;
        if constexpr (Close == CloseStep::Count) {
            closed = takeCloseStep(pb, sc);
        } else {
            closed = cdrOf ? takeCdrStepAt(cdrOf, pb.closeList) : takeCloseStep(pb, sc);
        }
        if (!closed) {
            const Node* statement = pb.kid[closeAt];
            Cell* value = statement->fast(statement, sc);
            if (ProgStatus status = statementStatus(value); status != NextStatement) return status;
        }
        CODE_STEP();
        ReturnFlag = 'u';
        if (nearGuard() || !passRunsSimply(pb)) {
            GoSymbol = pb.kid[pb.count - 1]->aux;
            return GoPending;
        }
    }
}

ProgStatus runLoopPasses(const ProgBody& pb, Scope sc) {
    if (pb.open == OpenStep::Test) {
        return pb.close == CloseStep::Count ? runLoopPasses<OpenStep::Test, CloseStep::Count>(pb, sc)
                                            : runLoopPasses<OpenStep::Test, CloseStep::Cdr>(pb, sc);
    }
    return pb.close == CloseStep::Count ? runLoopPasses<OpenStep::List, CloseStep::Count>(pb, sc)
                                        : runLoopPasses<OpenStep::List, CloseStep::Cdr>(pb, sc);
}

// The statements of a pass that runs simply: nothing can be collected and
// no code can change, so neither the protections nor the depth that keeps
// a pending RETURN's value alive can be seen.  A loop's closing GO (loopTo)
// is taken in place while the next pass runs simply too and the guard is
// not near: all that runProgBody would do for it then is find the label,
// which decoding found.  Otherwise the GO runs and runProgBody takes it.
// Each statement starts with no RETURN pending: set before the first, and
// what statementStatus leaves after one that goes on to the next.
ProgStatus runSimpleStatements(const ProgBody& pb, int32_t start, Scope sc) {
    int32_t end = pb.loopTo >= 0 ? pb.count - 1 : pb.count;
    // The loops' steps are taken at once where the frame's records are read
    // in place; the closing step is the last statement before the closing GO.
    bool inPlace = sc.mark <= 1;
    int32_t stepAt = inPlace ? pb.stepAt : -1;
    int32_t closeAt = inPlace ? pb.closeAt : -1;
    int32_t until = closeAt >= 0 ? closeAt : end;
    ReturnFlag = 'u';
    for (int32_t i = start;; i = pb.loopTo) {
        if (i == pb.loopTo && inPlace && pb.passes) return runLoopPasses(pb, sc);
        for (; i < until; ++i) {
            CODE_STEP();
            const Node* statement = pb.kid[i];
            if (!statement) continue;
            if (i == stepAt) {
                if (pb.open == OpenStep::Test) {
                    if (takeTestStep(pb, sc)) continue;
                } else if (takeListStep(pb, sc)) {
                    i += 2;
                    continue;
                }
            }
            Cell* value = statement->fast(statement, sc);
            if (ProgStatus status = statementStatus(value); status != NextStatement) return status;
        }
        if (i == closeAt) {
            CODE_STEP();
            if (!takeCloseStep(pb, sc)) {
                const Node* statement = pb.kid[i];
                Cell* value = statement->fast(statement, sc);
                if (ProgStatus status = statementStatus(value); status != NextStatement) return status;
            }
            ++i;
        }
        if (end == pb.count) break;
        CODE_STEP();
        ReturnFlag = 'u';
        if (nearGuard() || !passRunsSimply(pb)) {
            GoSymbol = pb.kid[end]->aux;
            return GoPending;
        }
    }
    ReturnValue = NILCell;
    return EndReached;
}

}  // namespace

Cell* runProgBody(const ProgBody& pb, Cell* body, Scope sc) {
    for (;;) {
        int32_t start = 0;
        if (GoSymbol) {
            start = labelPosition(pb, GoSymbol);
            if (start < 0) {
                puts("エラー: ラベルが見つかりません。");
                return nullptr;
            }
            GoSymbol = nullptr;
        }
        ProgStatus status;
        if (passRunsSimply(pb)) {
            status = runSimpleStatements(pb, start, sc);
        } else {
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
    // The jump is not made here. T is returned because null would mean failure; runProgBody finds
    // the label in GoSymbol.
    return TCell;
}

Cell* runReturn(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    if (nd->count == 0) return pendReturn(NILCell);
    Cell* v = evalKid(nd->kid[0], sc);
    return v ? pendReturn(v) : nullptr;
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
    if (isSymbol(f)) return funcallSymbol(f, nd, argForms, sc);
    if (isCons(f) && car(f) == LAMBDA) {
        if (moved(nd)) return callClosure(f, argForms, sc);
        return callClosureWith(f, nd, 1, argForms, sc);
    }
    puts("エラー: FUNCALLの呼び出し方が間違っています");
    return nullptr;
}

// ---------------------------------------------------------------------------
// The simple way (code_nodes.h): no collection can start and no code can
// change, so nothing needs protecting, no collection test can be due and no
// epoch can move.  What is left of each built-in is its values, its
// messages, its allocations and the values lists it clears.
// ---------------------------------------------------------------------------

namespace {

// A kid in the simple way: a leaf is read here.
inline Cell* fastKid(const Node* k, Scope sc) {
    // The step is made here for every kid, because the fast functions do not open with ENTER as
    // the run functions do.
    CODE_STEP();
    if (k->op == Op::Leaf) return leafValue(k, sc);
    // The node must have a fast function: fastRunOf gives null for an op without one, and that is
    // not tested here.
    return k->fast(k, sc);
}

Cell* fastSeq(const Seq& s, Scope sc) {
    Cell* value = NILCell;
    for (int32_t i = 0; i < s.count; ++i) {
        value = fastKid(s.kid[i], sc);
        if (!value) return nullptr;
    }
    return value;
}

// The operation is a template argument, so each operator gets a loop of its own with a direct
// call, where foldKids calls through a pointer.
template <Operation op>
Cell* fastFold(const Node* nd, int32_t i, Cell* acc, Scope sc) {
    for (; i < nd->count; ++i) {
        Cell* value = fastKid(nd->kid[i], sc);
        if (!value) return nullptr;
        acc = op(acc, value);
        if (!acc) return nullptr;
    }
    return acc;
}

template <Operation op>
Cell* fastFromFirst(const Node* nd, Scope sc) {
    Cell* first = fastKid(nd->kid[0], sc);
    if (!first) return nullptr;
    if (!isNumber(first)) {
        puts("エラー: 数値ではありません");
        return nullptr;
    }
    return fastFold<op>(nd, 1, first, sc);
}

// A call of a native prelude function: its arguments, then its body; where
// the body declines, the Lisp body in a frame of its own.
// The entry and the body were found when the node was decoded, and they
// stay the prelude's while the natives are intact.
Cell* fastNativeCall(const Node* nd, Scope sc) {
    Binding* entry = nd->entry;
    NativeBody body = nd->native;
    Binding local[MAX_NATIVE_PARAMETERS] = {};
    for (int32_t i = 0; i < nd->count; ++i) {
        Cell* value = fastKid(nd->kid[i], sc);
        if (!value) {
            puts("エラー: 引数の数が違います");
            return nullptr;
        }
        local[i].value = value;
    }
    Cell* result = body(local);
    if (result != DECLINED) return result;
    return callWithValues(entry, local, nd->count);
}

// One function for each op, so that each saves only the registers it uses.
Cell* fastLeaf(const Node* k, Scope sc) { return leafValue(k, sc); }
// A variable that decoding found in a record of the frame, and a constant:
// leafValue's first and last ways, taken without testing for the others.
Cell* fastRecordLeaf(const Node* k, Scope sc) {
    if (sc.mark <= 1) return sc.frame[k->slot].value;
    return leafValueOtherwise(k, sc);
}
Cell* fastConstLeaf(const Node* k, Scope) { return k->aux; }
// A keyword symbol or a quoted object, which loses its values list.
Cell* fastQuoteLeaf(const Node* k, Scope) {
    clearValues(k->aux);
    return k->aux;
}

template <bool first>
Cell* fastCarCdr(const Node* k, Scope sc) {
    Cell* v = fastKid(k->kid[0], sc);
    if (!v) return nullptr;
    if (!isCons(v)) return syntaxError();
    return single(first ? car(v) : cdr(v));
}

template <bool (*test)(const Cell*)>
Cell* fastPredicate(const Node* k, Scope sc) {
    Cell* v = fastKid(k->kid[0], sc);
    if (!v) return nullptr;
    return truth(test(v));
}

template <int32_t delta>
Cell* fastStep(const Node* k, Scope sc) {
    return single(quickStep(fastKid(k->kid[0], sc), delta));
}

Cell* fastMinusp(const Node* k, Scope sc) { return minusp(fastKid(k->kid[0], sc)); }

Cell* fastCons(const Node* k, Scope sc) {
    // Taken first, as in runCons, to keep the order of allocations; with no collection possible
    // the cell needs no protection while the arguments run.
    Cell* c = takeCell();
    Cell* a = fastKid(k->kid[0], sc);
    if (!a) return nullptr;
    c->car.cell = a;
    Cell* b = fastKid(k->kid[1], sc);
    if (!b) return nullptr;
    c->cdr.cell = b;
    return c;
}

template <Cell* (*compare)(Cell*, Cell*)>
Cell* fastCompare(const Node* k, Scope sc) {
    Cell* a = fastKid(k->kid[0], sc);
    if (!a) return nullptr;
    Cell* b = fastKid(k->kid[1], sc);
    if (!b) return nullptr;
    return compare(a, b);
}

Cell* eqTruth(Cell* a, Cell* b) { return truth(eqCells(a, b)); }
Cell* eqlTruth(Cell* a, Cell* b) { return truth(eqlCells(a, b)); }

template <Operation op, int32_t start>
[[gnu::noinline]] Cell* fastFoldFrom(const Node* k, Scope sc) {
    return single(fastFold<op>(k, 0, newIntCell(start), sc));
}

// Both kids of a node leaves holding integers, read as above.
[[gnu::always_inline]] inline bool twoIntegerLeaves(const Node* k, Scope sc, Cell** a, Cell** b) {
    *a = pureLeafValue(k->kid[0], sc);
    *b = pureLeafValue(k->kid[1], sc);
    return *a && *b && (*a)->kind == 'i' && (*b)->kind == 'i';
}

// Three integer cells taken one after the other, as newIntCell takes them.
[[gnu::noinline]] Cell* takeIntCells(int32_t first, int32_t second, int32_t third) {
    newIntCell(first);
    newIntCell(second);
    return newIntCell(third);
}

// The cells of a fold of two integers: its start, its first partial result
// and the result, in a row, as the fold above takes them; at once where the
// entries under the cursors are free.
template <int32_t start, int32_t (*combine)(int32_t, int32_t)>
[[gnu::always_inline]] inline Cell* foldCells(int32_t a, int32_t b) {
    int32_t first = combine(start, a);
    int32_t result = combine(first, b);
    if (intCellCursorsFree<3>()) return claimIntCellsAtCursors<3>({start, first, result});
    return takeIntCells(start, first, result);
}

// + and * of two such leaves holding integers: the fold's cells taken as
// above; anything else folds as above.
template <Operation op, int32_t start, int32_t (*combine)(int32_t, int32_t)>
Cell* fastFoldLeaves(const Node* k, Scope sc) {
    if (sc.mark > 1) return fastFoldFrom<op, start>(k, sc);
    Cell *a, *b;
    if (!twoIntegerLeaves(k, sc, &a, &b)) return fastFoldFrom<op, start>(k, sc);
    CODE_STEPS(2);
    return foldCells<start, combine>(intValue(a), intValue(b));
}

template <Operation op>
Cell* fastFromFirstOf(const Node* k, Scope sc) {
    return single(fastFromFirst<op>(k, sc));
}

[[gnu::noinline]] Cell* fastMinusFrom(const Node* k, Scope sc) { return fastFromFirstOf<quickSa>(k, sc); }

// - of two such leaves holding integers: the difference's one cell;
// anything else as above.
Cell* fastMinusLeaves(const Node* k, Scope sc) {
    if (sc.mark > 1) return fastMinusFrom(k, sc);
    Cell *a, *b;
    if (!twoIntegerLeaves(k, sc, &a, &b)) return fastMinusFrom(k, sc);
    CODE_STEPS(2);
    return newIntCell(sub32(intValue(a), intValue(b)));
}

Cell* fastCond(const Node* k, Scope sc) {
    for (int32_t i = 0; i < k->count; ++i) {
        Cell* test = fastKid(k->kid[i], sc);
        if (!test) return nullptr;
        if (test != NILCell) return fastSeq(k->clauses[i], sc);
    }
    return NILCell;
}

Cell* fastProgn(const Node* k, Scope sc) { return fastSeq(Seq{k->count, k->kid, k->spine}, sc); }

Cell* fastProg1(const Node* k, Scope sc) {
    Cell* first = NILCell;
    for (int32_t i = 0; i < k->count; ++i) {
        Cell* value = fastKid(k->kid[i], sc);
        if (!value) return nullptr;
        // The later values are dropped, but their forms still run and can still fail the whole.
        if (i == 0) first = value;
    }
    return first;
}

Cell* fastAnd(const Node* k, Scope sc) {
    Cell* value = TCell;
    for (int32_t i = 0; i < k->count; ++i) {
        value = fastKid(k->kid[i], sc);
        if (!value) return nullptr;
        if (value == NILCell) return NILCell;
    }
    return single(value);
}

Cell* fastOr(const Node* k, Scope sc) {
    for (int32_t i = 0; i < k->count; ++i) {
        Cell* value = fastKid(k->kid[i], sc);
        if (!value) return nullptr;
        if (value != NILCell) return single(value);
    }
    return NILCell;
}

Cell* fastList(const Node* k, Scope sc) {
    // Must be answered before the loop, which reads a kid before it compares i with count.
    if (k->count == 0) return NILCell;
    Cell* first = takeCell();
    Cell* current = first;
    for (int32_t i = 0;; ++i) {
        Cell* value = fastKid(k->kid[i], sc);
        if (!value) return nullptr;
        current->car.cell = value;
        if (i + 1 == k->count) return first;
        Cell* next = takeCell();
        current->cdr.cell = next;
        current = next;
    }
}

Cell* fastGo(const Node* k, Scope) {
    // Even in a simple pass GO just leaves the label; the pass ends and runProgBody starts the
    // next one there.
    GoSymbol = k->aux;
    return TCell;
}

Cell* fastReturn(const Node* k, Scope sc) {
    if (k->count == 0) return pendReturn(NILCell);
    Cell* v = fastKid(k->kid[0], sc);
    return v ? pendReturn(v) : nullptr;
}

Cell* fastFunction(const Node* k, Scope sc) { return single(function(k->aux, sc)); }

struct SimpleArgs {
    static Cell* only(const Node* nd, Scope sc) { return fastKid(nd->kid[0], sc); }
    static Cell* first(const Node* nd, Scope sc, Cell*) { return fastKid(nd->kid[0], sc); }
    static Cell* second(const Node* nd, Cell*, Scope sc, Cell*, bool* present) {
        *present = nd->count >= 2;
        return *present ? fastKid(nd->kid[1], sc) : nullptr;
    }
};

// The built-ins of one or two arguments, in the general way (GeneralArgs)
// or the simple one (SimpleArgs).
template <class Args>
Cell* lengthBody(const Node* nd, Scope sc) {
    Cell* v = Args::only(nd, sc);
    return v ? jlength(v) : nullptr;
}

template <class Args, Cell* (*operation)(Cell*, Cell*)>
Cell* stringBody(const Node* nd, Scope sc) {   // CHAR, COERCE
    Cell* tail = argsOf(nd);
    Cell* a = Args::first(nd, sc, tail);
    if (!a) return nullptr;
    bool present;
    Cell* b = Args::second(nd, tail, sc, a, &present);
    if (present && !b) return nullptr;
    return single(operation(a, b));
}

// CHAR of two leaves whose reading takes nothing (a string scanned by
// index, most often): read in place; anything else as above.
Cell* fastCharOfLeaves(const Node* k, Scope sc) {
    if (sc.mark > 1) return stringBody<SimpleArgs, charAt>(k, sc);
    Cell* string = pureLeafValue(k->kid[0], sc);
    Cell* index = pureLeafValue(k->kid[1], sc);
    if (!string || !index) return stringBody<SimpleArgs, charAt>(k, sc);
    CODE_STEPS(2);
    return single(charAt(string, index));
}

template <class Args>
Cell* stringEqualBody(const Node* nd, Scope sc) {
    Cell* tail = argsOf(nd);
    Cell* a = Args::first(nd, sc, nd->form);
    if (!a) return nullptr;
    bool present;
    Cell* b = Args::second(nd, tail, sc, a, &present);
    if (!present) return syntaxError();
    return b ? StringEqual(a, b) : nullptr;
}

template <class Args, bool less>
Cell* characterPairBody(const Node* nd, Scope sc) {   // CHAR-EQUAL, CHAR<
    Cell* tail = argsOf(nd);
    Cell* a = Args::first(nd, sc, nd->form);
    if (!a) return nullptr;
    if (a->kind != 'm') return syntaxError();
    bool present;
    Cell* b = Args::second(nd, tail, sc, a, &present);
    if (!present) return syntaxError();
    if (!b) return nullptr;
    if (b->kind != 'm') return syntaxError();
    return truth(less ? charLess(a, b) : charEqual(a, b));
}

template <class Args, PrintMode mode>
Cell* printBody(const Node* nd, Scope sc) {
    Cell* tail = argsOf(nd);
    Cell* x = Args::first(nd, sc, tail);
    if (!x) return nullptr;
    FILE* out = stdout;
    bool present;
    Cell* handle = Args::second(nd, tail, sc, x, &present);
    if (present) {
        if (!handle) return nullptr;
        out = streamOf(handle);
        if (!out) return nullptr;
    }
    return single(printValue(x, out, mode));
}

}  // namespace

// The natives of one and two values: their arguments, then their bodies.
Cell* fastNative1(const Node* nd, Scope sc) {
    Cell* x = fastKid(nd->kid[0], sc);
    if (!x) {
        puts("エラー: 引数の数が違います");
        return nullptr;
    }
    // The result is returned as it is, without fastNativeCall's test for DECLINED: these bodies
    // take plain values and there is no way back to the Lisp body from here.
    return nd->native1(x);
}

Cell* fastNative2(const Node* nd, Scope sc) {
    Cell* x = fastKid(nd->kid[0], sc);
    // If the first argument fails, the second is not evaluated and y stays null, so the one test
    // below covers both.
    Cell* y = x ? fastKid(nd->kid[1], sc) : nullptr;
    if (!y) {
        puts("エラー: 引数の数が違います");
        return nullptr;
    }
    return nd->native2(x, y);
}

[[gnu::noinline]] Cell* fastNative2Out(const Node* nd, Scope sc) { return fastNative2(nd, sc); }

// The cells of the prelude's <, >, <= and >= of two integers, and their
// value: the difference their bodies take, (- x y) once, or twice where the
// first is not negative for > and <=; under the cursors, or as newIntCell
// takes them (out of line, so that the common way calls nothing).
template <char which, bool atCursors>
[[gnu::always_inline]] inline Cell* orderOf(int32_t d) {
    auto take = [](int32_t v) {
        if constexpr (atCursors) {
            claimIntCellAtCursors(v);
        } else {
            newIntCell(v);
        }
    };
    take(d);
    if (which == '<') return truth(d < 0);
    if (which == 'g') return truth(d >= 0);
    if (d < 0) return truth(which == 'l');
    take(d);
    return truth(which == '>' ? d != 0 : d == 0);
}
template <char which>
[[gnu::noinline]] Cell* orderSearching(int32_t d) { return orderOf<which, false>(d); }

// Those comparisons of two leaves holding integers: their cells as above;
// anything else as above.
template <char which>
Cell* fastOrderLeaves(const Node* nd, Scope sc) {
    if (sc.mark > 1) return fastNative2Out(nd, sc);
    constexpr int32_t most = which == '<' || which == 'g' ? 1 : 2;
    Cell *x, *y;
    if (!twoIntegerLeaves(nd, sc, &x, &y)) return fastNative2Out(nd, sc);
    CODE_STEPS(2);
    int32_t d = sub32(intValue(x), intValue(y));
    if (!intCellCursorsFree<most>()) return orderSearching<which>(d);
    return orderOf<which, true>(d);
}

// The built-ins above in the general way: the entry of an evaluation, then
// the body.  COERCE takes as many cells as its argument has elements, so it
// never runs simply.
template <Cell* (*body)(const Node*, Scope)>
Cell* entered(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    return body(nd, sc);
}

Cell* runLength(const Node* nd, Scope sc) { return entered<lengthBody<GeneralArgs>>(nd, sc); }
Cell* runChar(const Node* nd, Scope sc) { return entered<stringBody<GeneralArgs, charAt>>(nd, sc); }
Cell* runCoerce(const Node* nd, Scope sc) {
    return entered<stringBody<GeneralArgs, coerceValue>>(nd, sc);
}
Cell* runStringEqual(const Node* nd, Scope sc) { return entered<stringEqualBody<GeneralArgs>>(nd, sc); }
Cell* runCharEqual(const Node* nd, Scope sc) {
    return entered<characterPairBody<GeneralArgs, false>>(nd, sc);
}
Cell* runCharLess(const Node* nd, Scope sc) {
    return entered<characterPairBody<GeneralArgs, true>>(nd, sc);
}
Cell* runPrint(const Node* nd, Scope sc) {
    return entered<printBody<GeneralArgs, PrintMode::Print>>(nd, sc);
}
Cell* runPrin1(const Node* nd, Scope sc) {
    return entered<printBody<GeneralArgs, PrintMode::Prin1>>(nd, sc);
}
Cell* runPrinc(const Node* nd, Scope sc) {
    return entered<printBody<GeneralArgs, PrintMode::Princ>>(nd, sc);
}

// READ from a stream: the stream with the argument list protected, the
// end-of-file flag with the rest of it protected, the value for the end.
// Each argument is read from the form as the plain branch reads it, and
// evaluated by its kid while the tree is current.
Cell* runRead(const Node* nd, Scope sc) {
    ENTER(nd, sc);
    Cell* args = argsOf(nd);
    Cell* value = kidKeeping(nd->kid[0], sc, args);
    if (!value) return nullptr;
    int32_t slot = readSlot(value);
    if (!slot) return nullptr;
    bool eofError = true;
    Cell* eofValue = NILCell;
    Cell* rest = cdr(args);
    if (isCons(rest)) {
        Cell* flag = argKeeping(nd, 1, rest, sc, rest);
        if (!flag) return nullptr;
        eofError = flag != NILCell;
        if (isCons(cdr(rest))) {
            eofValue = moved(nd) ? eval(car(cdr(rest)), sc) : evalKid(nd->kid[2], sc);
            if (!eofValue) return nullptr;
        }
    }
    return single(readFromSlot(slot, eofError, eofValue));
}

// EVAL: its argument with the form protected, then the value evaluated.
Cell* runEval(const Node* nd, Scope sc) {
    ENTER_CALL(nd, sc);
    Cell* v = kidKeeping(nd->kid[0], sc, nd->form);
    if (!v) return nullptr;
    return single(evalComputed(v, sc));
}

// SETQ and IF evaluate their first kid by `first`: fastKid in general, and
// for the commonest kids of loops the kid's own simple run called directly
// (and so inlined) instead of through its node, the same evaluation with
// one call fewer.  Chosen once the kid is decoded; a kid's run never changes
// after that.
template <Run kid>
Cell* knownKid(const Node* k, Scope sc) {
    CODE_STEP();
    return kid(k, sc);
}

// (Out of line: the fused forms below fall back on them by a tail call.)
template <Run first>
[[gnu::noinline]] Cell* fastSetqOf(const Node* k, Scope sc) {
    Cell* value = first(k->kid[0], sc);
    if (!value) return nullptr;
    setVariable(k, value, sc);
    return single(value);
}

// IF's branch once its test has decided.
inline Cell* ifBranch(const Node* k, bool taken, Scope sc) {
    if (taken) {
        if (k->count < 2) return grammarError();
        return fastKid(k->kid[1], sc);
    }
    return k->count >= 3 ? fastKid(k->kid[2], sc) : NILCell;
}

template <Run first>
[[gnu::noinline]] Cell* fastIfOf(const Node* k, Scope sc) {
    Cell* test = first(k->kid[0], sc);
    if (!test) return nullptr;
    return ifBranch(k, test != NILCell, sc);
}

template <template <Run> class Of, Run... kids>
Run withKid(const Node* kid) {
    Run chosen = Of<fastKid>::run;
    if (kid->op != Op::Leaf) ((kid->fast == kids ? (chosen = Of<knownKid<kids>>::run, 0) : 0), ...);
    return chosen;
}
template <Run first>
struct SetqOf {
    static constexpr Run run = fastSetqOf<first>;
};
template <Run first>
struct IfOf {
    static constexpr Run run = fastIfOf<first>;
};

// A SETQ's record set to a new integer's cell, or to the last of a fold's
// three, taken as newIntCell takes them (out of line, so that the common
// way, under the cursors, calls nothing and saves no registers).
[[gnu::noinline]] Cell* setRecordToInt(const Node* k, Scope sc, int32_t value) {
    Cell* c = newIntCell(value);
    sc.frame[k->slot].value = c;
    return c;
}
[[gnu::noinline]] Cell* setRecordToFold(const Node* k, Scope sc, int32_t start, int32_t first,
                                        int32_t result) {
    Cell* c = takeIntCells(start, first, result);
    sc.frame[k->slot].value = c;
    return c;
}

// The loop statements (setq v (1+ x)), (setq v (cons x y)) and the test
// (if (= x y) ...) over leaves whose reading takes nothing and prints
// nothing (pureLeafValue): the leaves are read first, then the one cell
// taken (under the cursors, with no call in between, where the entries
// there are free); any other case runs as above.  The SETQs go this way
// only for a variable with its record.

template <int32_t delta>
Cell* fastSetqStepOfLeaf(const Node* k, Scope sc) {
    if (sc.mark > 1) return fastSetqOf<knownKid<fastStep<delta>>>(k, sc);
    Cell* x = pureLeafValue(k->kid[0]->kid[0], sc);
    if (!x || x->kind != 'i' || k->slot < 0) return fastSetqOf<knownKid<fastStep<delta>>>(k, sc);
    CODE_STEPS(2);
    int32_t v = add32(intValue(x), delta);
    if (!intCellCursorsFree()) return setRecordToInt(k, sc, v);
    Cell* value = claimIntCellAtCursors(v);
    sc.frame[k->slot].value = value;
    return value;
}

// (setq v (+ a b)) and (setq v (* a b)) of such leaves holding integers, v
// one of a record: the fold's three cells taken as fastFoldLeaves takes
// them, and v set in place.
template <Operation op, int32_t start, int32_t (*combine)(int32_t, int32_t)>
Cell* fastSetqFoldOfLeaves(const Node* k, Scope sc) {
    if (sc.mark > 1) return fastSetqOf<knownKid<fastFoldLeaves<op, start, combine>>>(k, sc);
    Cell *a, *b;
    if (!twoIntegerLeaves(k->kid[0], sc, &a, &b) || k->slot < 0) {
        return fastSetqOf<knownKid<fastFoldLeaves<op, start, combine>>>(k, sc);
    }
    CODE_STEPS(3);
    int32_t first = combine(start, intValue(a));
    int32_t result = combine(first, intValue(b));
    if (!intCellCursorsFree<3>()) return setRecordToFold(k, sc, start, first, result);
    Cell* value = claimIntCellsAtCursors<3>({start, first, result});
    sc.frame[k->slot].value = value;
    return value;
}

Cell* fastSetqConsOfLeaves(const Node* k, Scope sc) {
    if (sc.mark > 1) return fastSetqOf<knownKid<fastCons>>(k, sc);
    const Node* c = k->kid[0];
    Cell* a = pureLeafValue(c->kid[0], sc);
    Cell* b = pureLeafValue(c->kid[1], sc);
    if (!a || !b || k->slot < 0 || !cellCursorFree()) return fastSetqOf<knownKid<fastCons>>(k, sc);
    CODE_STEPS(3);
    Cell* value = claimCell(curCl++);
    value->car.cell = a;
    value->cdr.cell = b;
    sc.frame[k->slot].value = value;
    return value;
}

Cell* fastIfEqualOfLeaves(const Node* k, Scope sc) {
    if (sc.mark > 1) return fastIfOf<knownKid<fastCompare<quickNumbersEqual>>>(k, sc);
    Cell *a, *b;
    if (!twoIntegerLeaves(k->kid[0], sc, &a, &b)) return fastIfOf<knownKid<fastCompare<quickNumbersEqual>>>(k, sc);
    CODE_STEPS(3);
    return ifBranch(k, intValue(a) == intValue(b), sc);
}

// (eq (car v) 'q) of a variable with its record or a constant v: the car
// and the quoted object read in place, each losing its values list as
// CAR's result and a quoted leaf do; anything else as EQ.
Cell* fastEqCarQuote(const Node* k, Scope sc) {
    if (sc.mark > 1) return fastCompare<eqTruth>(k, sc);
    Cell* v = pureLeafValue(k->kid[0]->kid[0], sc);
    if (!v || !isCons(v)) return fastCompare<eqTruth>(k, sc);
    CODE_STEPS(3);
    Cell* a = car(v);
    clearValues(a);
    Cell* b = k->kid[1]->aux;
    clearValues(b);
    return truth(eqCells(a, b));
}

// (if (null v) ...) of a constant, a variable with its record or a global
// variable that has a value (as the loop macros' LIST): the test read in
// place; anything else as IF of NULL.
Cell* fastIfNullOfLeaf(const Node* k, Scope sc) {
    if (sc.mark > 1) return fastIfOf<knownKid<fastPredicate<nullTest>>>(k, sc);
    Cell* v = boundLeafValue(k->kid[0]->kid[0], sc);
    if (!v) return fastIfOf<knownKid<fastPredicate<nullTest>>>(k, sc);
    CODE_STEPS(2);
    return ifBranch(k, v == NILCell, sc);
}

bool twoLeaves(const Node* n) {
    return n->count == 2 && n->kid[0]->op == Op::Leaf && n->kid[1]->op == Op::Leaf;
}

// A node of `op` whose one argument is a leaf.
bool ofOneLeaf(const Node* n, Op op) {
    return n->op == op && n->count == 1 && n->kid[0]->op == Op::Leaf;
}

Run setqRun(const Node* n) {
    const Node* kid = n->kid[0];
    if (ofOneLeaf(kid, Op::OnePlus)) return fastSetqStepOfLeaf<1>;
    if (ofOneLeaf(kid, Op::OneMinus)) return fastSetqStepOfLeaf<-1>;
    if (kid->op == Op::Cons && twoLeaves(kid)) return fastSetqConsOfLeaves;
    if (kid->op == Op::Plus && twoLeaves(kid)) return fastSetqFoldOfLeaves<quickWa, 0, add32>;
    if (kid->op == Op::Times && twoLeaves(kid)) return fastSetqFoldOfLeaves<Seki, 1, mul32>;
    return withKid<SetqOf, fastStep<1>, fastStep<-1>, fastCons, fastFoldFrom<quickWa, 0>,
                   fastCarCdr<true>, fastCarCdr<false>>(kid);
}

Run ifRun(const Node* n) {
    const Node* kid = n->kid[0];
    if (kid->op == Op::NumberEqual && twoLeaves(kid)) return fastIfEqualOfLeaves;
    if (ofOneLeaf(kid, Op::Null)) return fastIfNullOfLeaf;
    return withKid<IfOf, fastCompare<quickNumbersEqual>, fastCompare<eqTruth>,
                   fastPredicate<nullTest>, fastPredicate<atomTest>, fastNative2>(kid);
}

Run fastRunOf(Op op, const Node* n) {
    switch (op) {
        case Op::Leaf:
            if (n->leaf == Leaf::Quote || n->leaf == Leaf::Keyword) return fastQuoteLeaf;
            if (n->leaf == Leaf::Const) return fastConstLeaf;
            if (n->leaf == Leaf::Var && n->slot >= 0) return fastRecordLeaf;
            return fastLeaf;
        case Op::Car: return fastCarCdr<true>;
        case Op::Cdr: return fastCarCdr<false>;
        case Op::Atom: return fastPredicate<atomTest>;
        case Op::Consp: return fastPredicate<consTest>;
        case Op::Null: return fastPredicate<nullTest>;
        case Op::Numberp: return fastPredicate<numberTest>;
        case Op::Integerp: return fastPredicate<integerTest>;
        case Op::Symbolp: return fastPredicate<symbolTest>;
        case Op::OnePlus: return fastStep<1>;
        case Op::OneMinus: return fastStep<-1>;
        case Op::Minusp: return fastMinusp;
        case Op::Cons: return fastCons;
        case Op::Eq:
            if (n->count == 2 && ofOneLeaf(n->kid[0], Op::Car) && n->kid[1]->leaf == Leaf::Quote) {
                return fastEqCarQuote;
            }
            return fastCompare<eqTruth>;
        case Op::Eql: return fastCompare<eqlTruth>;
        case Op::NumberEqual: return fastCompare<quickNumbersEqual>;
        case Op::Plus:
            if (twoLeaves(n)) return fastFoldLeaves<quickWa, 0, add32>;
            return fastFoldFrom<quickWa, 0>;
        case Op::Times:
            if (twoLeaves(n)) return fastFoldLeaves<Seki, 1, mul32>;
            return fastFoldFrom<Seki, 1>;
        case Op::Minus:
            if (twoLeaves(n)) return fastMinusLeaves;
            return fastFromFirstOf<quickSa>;
        case Op::Divide: return fastFromFirstOf<Sho>;
        case Op::If: return ifRun(n);
        case Op::Cond: return fastCond;
        case Op::Progn: return fastProgn;
        case Op::Prog1: return fastProg1;
        case Op::And: return fastAnd;
        case Op::Or: return fastOr;
        case Op::List: return fastList;
        case Op::Setq: return setqRun(n);
        case Op::Go: return fastGo;
        case Op::Return: return fastReturn;
        case Op::Function: return fastFunction;
        case Op::Stringp: return fastPredicate<stringTest>;
        case Op::Characterp: return fastPredicate<characterTest>;
        case Op::Arrayp: return fastPredicate<arrayTest>;
        case Op::Length: return lengthBody<SimpleArgs>;
        case Op::Char:
            if (twoLeaves(n)) return fastCharOfLeaves;
            return stringBody<SimpleArgs, charAt>;
        case Op::StringEqual: return stringEqualBody<SimpleArgs>;
        case Op::CharEqual: return characterPairBody<SimpleArgs, false>;
        case Op::CharLess: return characterPairBody<SimpleArgs, true>;
        case Op::Print: return printBody<SimpleArgs, PrintMode::Print>;
        case Op::Prin1: return printBody<SimpleArgs, PrintMode::Prin1>;
        case Op::Princ: return printBody<SimpleArgs, PrintMode::Princ>;
        case Op::UserCall: return fastUserCall;
        case Op::NativeCall:
            if (n->native1 && n->count == 1) return fastNative1;
            if (n->native2 && n->count == 2) {
                if (twoLeaves(n)) {
                    switch (orderingOf(n->native2)) {
                        case '<': return fastOrderLeaves<'<'>;
                        case '>': return fastOrderLeaves<'>'>;
                        case 'l': return fastOrderLeaves<'l'>;
                        case 'g': return fastOrderLeaves<'g'>;
                        default: break;
                    }
                }
                return fastNative2;
            }
            return fastNativeCall;
        case Op::Other: break;
    }
    return nullptr;
}
