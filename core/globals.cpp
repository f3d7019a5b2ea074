// globals.cpp - the global variable table, the function table, and the
// built-ins that write them: SETQ, SET, DEFPARAMETER, DEFVAR, DEFUN and
// DEFMACRO.
//
// Both tables are flat arrays that only grow.  A symbol finds its record in
// O(1) through the symbol side tables; the index names the record whose
// symbol field is that symbol, as a search from the start would.
#include "core/code.h"
#include "core/code_prelude.h"
#include "core/core.h"
#include "core/globals.h"

// Lookup only: no record is added. defineVariable reads -1 as "this symbol has no record".
int32_t getSymVal(const Cell* symbol) { return symbolGlobalIndex(symbol); }

// A new record is appended with a null value, which the caller must fill in; the collector's root
// scan skips null values until then.
int32_t getSymVal2(Cell* symbol) {
    int32_t i = symbolGlobalIndex(symbol);
    if (i >= 0) return i;
    // Stops one short of the array's end, so the last slot is never handed out.
    if (curSv >= GLOBAL_TABLE_SIZE - 1) {
        fatal("エラー: グローバル変数領域が不足しています。終了します。");
    }
    i = curSv++;
    sv[i].flag = 0;
    sv[i].symbol = symbol;
    sv[i].value = nullptr;
    setSymbolGlobalIndex(symbol, i);
    return i;
}

Binding* getFuncval2(const Cell* symbol) {
    int32_t i = symbolFunctionIndex(symbol);
    return i >= 0 ? &fv[i] : nullptr;
}

// A fresh entry has no symbol and can't be found by getFuncval2 until setFunctionEntrySymbol
// registers it, so a second call before that would use up another record.
Binding* getFuncval(Cell* symbol) {
    if (Binding* entry = getFuncval2(symbol)) return entry;
    if (curFv >= FUNCTION_TABLE_SIZE - 1) fatal("エラー: 関数領域が一杯になりました。終了します。");
    Binding* entry = &fv[curFv++];
    entry->flag = 0;
    entry->symbol = nullptr;
    entry->value = nullptr;
    return entry;
}

void setFunctionEntrySymbol(Binding* entry, Cell* symbol) {
    entry->symbol = symbol;
    // The first entry that holds a symbol is the one a search finds.
    if (symbol && symbolFunctionIndex(symbol) < 0) {
        setSymbolFunctionIndex(symbol, static_cast<int32_t>(entry - fv));
    }
}

namespace {

inline bool isVariableName(const Cell* c) { return c->kind == 's' && c->attr != 'c'; }

// Tests for at least n arguments and ignores extra ones: with n = 2, the tail (a) passes the first
// step and fails on the second.
inline bool hasArgs(const Cell* tail, int n) {
    for (int i = 0; i < n; ++i, tail = cdr(tail)) {
        if (!isCons(tail)) return false;
    }
    return true;
}

}  // namespace

void setGlobalOtherwise(Cell* symbol, Cell* value) {
    Binding& b = sv[getSymVal2(symbol)];
    b.symbol = symbol;
    b.value = value;
    noteGlobalChange(symbol);
}

Cell* setqForm(Cell* tail, Scope sc) {
    if (!hasArgs(tail, 2)) return syntaxError();
    Cell* variable = car(tail);
    // A constant is refused before the value form runs; a non-symbol is refused only afterwards,
    // when the form's side effects have already happened.
    if (variable->attr == 'c') return syntaxError();
    Cell* value;
    {
        Protect p(variable);
        value = eval(car(cdr(tail)), sc);
    }
    if (!value) return nullptr;
    if (!isSymbol(variable)) return syntaxError();
    // The frame is searched after the evaluation, and a local binding wins over the global one.
    int i = getLocal(sc.frame, sc.size, variable, lookupStart(sc.mark));
    if (i >= 0) {
        sc.frame[i].value = value;
        return value;
    }
    setGlobal(variable, value);
    return value;
}

// Evaluates both arguments, then writes the global record without consulting the frame, so a local
// of the same name keeps its value.
Cell* setForm(Cell* form, Scope sc) {
    Cell* tail = cdr(form);
    if (!hasArgs(tail, 2)) return syntaxError();
    Cell* symbol;
    Cell* value;
    {
        // The whole form is held here because its second argument is still to be read after this
        // evaluation.
        Protect p(form);
        symbol = eval(car(tail), sc);
    }
    if (!symbol) return nullptr;
    {
        Protect p(symbol);
        value = eval(car(cdr(tail)), sc);
    }
    if (!value) return nullptr;
    if (!isVariableName(symbol)) return syntaxError();
    setGlobal(symbol, value);
    return value;
}

Cell* defineVariable(Cell* tail, Scope sc, bool onlyIfUnbound) {
    if (!hasArgs(tail, 2)) return syntaxError();
    Cell* name = car(tail);
    Cell* value;
    {
        Protect p(name);
        value = eval(car(cdr(tail)), sc);
    }
    if (!value) return nullptr;
    if (!isVariableName(name)) return syntaxError();
    // The test is for a record, whatever its value; an existing one is left untouched.
    if (onlyIfUnbound && getSymVal(name) != -1) return name;
    int32_t i = getSymVal2(name);
    clearValues(value);
    sv[i].symbol = name;
    sv[i].value = value;
    noteGlobalChange(name);
    return name;
}

Cell* defineFunction(Cell* tail, char flag) {
    // Checked first, so that a malformed definition takes no table entry.
    if (!CheckFunc(tail)) return syntaxError();
    Cell* name = car(tail);
    Binding* entry = getFuncval(name);
    Cell* symbol = getStringCell(symbolName(name));
    setFunctionEntrySymbol(entry, symbol);
    if (!symbol) return nullptr;
    noteFunctionDefinition(entry);
    // Parameter list and body stay together: (f (x) (+ x 1)) stores ((x) (+ x 1)).
    entry->value = cdr(tail);
    entry->flag = flag;
    noteDefinition();
    return symbol;
}

// Accepts an empty body, as in (f (x)), but rejects (f (x 1)) because 1 is no variable name.
int CheckFunc(Cell* tail) {
    if (!isCons(tail) || !isVariableName(car(tail))) return 0;
    Cell* rest = cdr(tail);
    if (!isCons(rest)) return 0;
    Cell* params = car(rest);
    if (params != NILCell && !isCons(params)) return 0;
    Cell* p = params;
    for (int32_t n = tlength(params); n > 0; --n, p = cdr(p)) {
        if (!isVariableName(car(p))) return 0;
    }
    return 1;
}
