// call.cpp - local frames and the call of a user-defined function.
//
// A function's frame holds its parameters only, bound to the arguments
// evaluated in the caller's context; its body sees nothing of the caller's
// frame.  Constructs that copy the enclosing frame write changed values back
// with SetOrgLoc when they end.
#include "core/code.h"
#include "core/core.h"
#include "core/terminal.h"

// A cdr chain that runs into a cycle counts each of its cells once, so that
// the walks bounded by this count (parameter and binding lists) end.
int32_t tlength(const Cell* c) {
    bool cycle;
    return chainCells(c, &cycle);
}

// A chain with more cells than are in use runs into a cycle: the cells are
// counted plainly up to that, and only a longer chain is walked again by
// Brent's method, which finds the cycle's length; a further walk finds where
// it starts.  No allocation.
int32_t chainCells(const Cell* c, bool* cycle) {
    auto next = [](const Cell* x) -> const Cell* {
        const Cell* n = cdr(x);
        return n->kind == 'l' ? n : nullptr;
    };
    *cycle = false;
    if (c->kind != 'l') return 0;
    {
        const int32_t inUse = CELL_AREA_SIZE - FreeCellSize;
        int32_t count = 1;
        for (const Cell* x = next(c); x; x = next(x)) {
            if (++count > inUse) break;
        }
        if (count <= inUse) return count;
    }
    int32_t power = 1, length = 1, count = 1;
    const Cell* tortoise = c;
    const Cell* hare = next(c);
    while (hare && hare != tortoise) {
        if (power == length) {
            tortoise = hare;
            power *= 2;
            length = 0;
        }
        hare = next(hare);
        ++length;
        ++count;
    }
    if (!hare) return count;
    *cycle = true;
    const Cell* a = c;
    const Cell* b = c;
    for (int32_t i = 0; i < length; ++i) b = next(b);
    int32_t start = 0;
    while (a != b) {
        a = next(a);
        b = next(b);
        ++start;
    }
    return start + length;
}

int32_t bindParameterNames(Binding* frame, int32_t n, Cell* params, bool acceptBody) {
    int32_t restPosition = -1;
    Cell* p = params;
    for (int32_t i = 0; i < n; ++i) {
        Cell* element = car(p);
        if (element == AMPREST || (acceptBody && element == AMPBODY)) {
            restPosition = i;
            if (i + 1 >= n) return -2;
            p = cdr(p);
            element = car(p);
        }
        if (!isSymbol(element)) return -2;
        frame[i].symbol = element;
        frame[i].value = NILCell;
        p = cdr(p);
        if (restPosition >= 0) break;
    }
    return isSymbol(p) ? restPosition : -2;
}

int initTemploc(Binding* frame, int32_t n, Cell* params, Cell* argForms, Scope caller) {
    if (!frame || n == 0) return 1;
    int32_t restPosition = bindParameterNames(frame, n, params, false);
    if (restPosition == -2) return 0;
    int32_t count = n;
    if (restPosition >= 0) {
        frame[n - 1].symbol = nullptr;
        count = n - 1;
    }
    Protect protect(argForms);
    return bindArguments(frame, 0, count, restPosition, argForms, caller, protect);
}

int bindArguments(Binding* frame, int32_t from, int32_t count, int32_t restPosition, Cell* args,
                  Scope caller, Protect& protect) {
    for (int32_t i = from; i < count; ++i) {
        Cell* value;
        if (i == restPosition) {
            value = MakeRest(args, caller);
            args = NILCell;
        } else {
            if (!isCons(args)) return 0;
            value = eval(car(args), caller);
            args = cdr(args);
        }
        if (!value) return 0;
        frame[i].value = value;
        protect.add(value);
    }
    return restPosition >= 0 || isSymbol(args);
}

// The values of the argument forms as a fresh list, cell by cell: each cell
// is taken before its form is evaluated.
Cell* MakeRest(Cell* argForms, Scope caller) {
    if (!isCons(argForms)) return argForms;
    Cell* head = nullptr;
    Cell* last = nullptr;
    Protect protect;
    for (Cell* forms = argForms; isCons(forms); forms = cdr(forms)) {
        Cell* cell = getCell();
        protect.add(cell);
        protect.add(forms);
        Cell* value = eval(car(forms), caller);
        if (!value) return nullptr;
        cell->car.cell = value;
        if (last) {
            last->cdr.cell = cell;
        } else {
            head = cell;
        }
        last = cell;
        if (!isCons(cdr(forms))) last->cdr.cell = cdr(forms);
    }
    return head;
}

void SetOrgLoc(Binding* outer, int32_t outerCount, Binding* inner, int32_t first,
               int32_t innerCount) {
    for (int32_t i = innerCount - 1; i >= first; --i) {
        Cell* symbol = inner[i].symbol;
        if (!symbol) continue;
        for (int32_t j = 0; j < outerCount; ++j) {
            if (outer[j].symbol == symbol) {
                outer[j].flag = inner[i].flag;
                outer[j].value = inner[i].value;
                break;
            }
        }
    }
}

Cell* callUserFunction(Cell* form, Scope sc) {
    Binding* entry = getFuncval2(car(form));
    if (!entry) {
        puts("エラー: 未定義の関数またはマクロです");
        nameHint(car(form));
        return nullptr;
    }
    Cell* args = cdr(form);
    if (entry->flag == 'm') return MacroExec(args, entry, sc);
    if (codeEnabled) return callFunction(entry, args, sc);
    Cell* params = car(entry->value);
    int32_t n = tlength(params);
    Binding* frame = nullptr;
    if (n > 0) {
        frame = newFrame(n);
        if (!frame) {
            puts("エラー: ローカル変数領域の確保に失敗しました");
            return nullptr;
        }
    }
    if (!initTemploc(frame, n, params, args, sc)) {
        puts("エラー: 引数の数が違います");
        releaseFrame(frame);
        return nullptr;
    }
    IncLocStack(frame, n);
    Cell* result = tprogn(cdr(entry->value), Scope{frame, n, 0});
    PopLocStack();
    if (result && isClosure(result)) {
        IncStaticStack(frame, n);
    } else {
        releaseFrame(frame);
    }
    return result;
}
