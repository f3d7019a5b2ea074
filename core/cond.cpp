// cond.cpp - COND, IF, LIST, VALUES, RPLACA and RPLACD.
//
// A multiple-value result is a fresh cell standing for the first value (its
// kind and fields copied) whose multipleValues field holds all the values.
#include "core/core.h"

// A null from eval is a failure and goes straight up, while NILCell is plain false and moves on to
// the next clause. In (COND (NIL 1) (T 2)) the first test gives NILCell, so the second clause is
// tried and tprogn gets (2). A clause that is no list ends the whole form with NIL.
Cell* condition(Cell* clauses, Scope sc) {
    for (; isCons(clauses); clauses = cdr(clauses)) {
        Cell* clause = car(clauses);
        if (!isCons(clause)) return NILCell;
        Cell* test;
        {
            // Evaluating the test may collect, so the clause and the rest stay rooted; the frame
            // is popped before the body runs.
            Protect protect(clause, clauses);
            test = eval(car(clause), sc);
        }
        if (!test) return nullptr;
        if (test != NILCell) return tprogn(cdr(clause), sc);
    }
    return NILCell;
}

Cell* IfClause(Cell* args, Scope sc) {
    if (!isCons(args)) return grammarError();
    Cell* test;
    {
        Protect protect(args);
        test = eval(car(args), sc);
    }
    if (!test) return nullptr;
    return ifBranch(args, test, sc);
}

// (IF T) is a grammar error, but (IF NIL 1) yields NIL, since only the else form may be left out.
// Forms after it are ignored.
Cell* ifBranch(Cell* args, Cell* test, Scope sc) {
    Cell* rest = cdr(args);
    if (test != NILCell) {
        if (!isCons(rest)) return grammarError();
        return eval(car(rest), sc);
    }
    if (isCons(rest) && isCons(cdr(rest))) return eval(car(cdr(rest)), sc);
    return NILCell;
}

// LIST, and for VALUES also the first value (firstValue non-null).
Cell* tlist2(Cell* args, Scope sc, Cell** firstValue) {
    if (!isCons(args)) return NILCell;
    // Each cell is taken and linked before its value is evaluated, so results are appended in
    // argument order through current, and first keeps the unfinished list reachable.
    Cell* first = getCell();
    Cell* current = first;
    Cell* firstResult = nullptr;
    for (Cell* a = args;; ) {
        Cell* value;
        {
            Protect protect(first, current);
            if (firstValue) {
                protect.add(a);
                if (firstResult) protect.add(firstResult);
            }
            value = eval(car(a), sc);
        }
        if (!value) return nullptr;
        // Set once. Without arguments *firstValue is left alone, which is how values recognises
        // (VALUES).
        if (!firstResult) {
            firstResult = value;
            if (firstValue) *firstValue = value;
        }
        current->car.cell = value;
        a = cdr(a);
        if (!isCons(a)) {
            current->cdr.cell = NILCell;
            return first;
        }
        Cell* next = getCell();
        current->cdr.cell = next;
        current = next;
    }
}

Cell* tlist(Cell* args, Scope sc) { return tlist2(args, sc, nullptr); }

// (VALUES) yields NIL without values.
Cell* values(Cell* args, Scope sc) {
    Cell* result = getCell();
    Cell* first = nullptr;
    Cell* list;
    {
        Protect protect(result);
        list = tlist2(args, sc, &first);
        if (list) setCellValues(result, list);
    }
    if (!list) return nullptr;
    if (!first) {
        clearValues(result);
        return NILCell;
    }
    // setKind rather than an assignment, because a copied symbol cell has to become permanent. The
    // words are copied as references: for (VALUES 5 6) the result shares the integer slot of 5.
    setKind(result, first->kind);
    result->attr = first->attr;
    result->car = first->car;
    result->cdr = first->cdr;
    return result;
}

namespace {

Cell* replace(Cell* c, Cell* value, Word Cell::*field) {
    if (!isCons(c)) {
        puts("エラー: コンスではありません");
        return nullptr;
    }
    // Without this, a form changed in place could still run from its old decoded tree.
    noteCellChange(c);
    (c->*field).cell = value;
    return c;
}

}  // namespace

Cell* rplaca(Cell* c, Cell* value) { return replace(c, value, &Cell::car); }
Cell* rplacd(Cell* c, Cell* value) { return replace(c, value, &Cell::cdr); }
