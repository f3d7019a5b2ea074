// eval.cpp - the evaluator: eval, evalu and the dispatcher of built-ins.
//
// eval handles the three heads whose results keep their multiple values
// untouched (VALUES, READ-LINE, EVAL1) and otherwise calls evalu, which
// collects when storage runs low, evaluates atoms and dispatches a list on
// its head symbol: one table read finds the built-in, and a head that names
// none is a call of a user function or macro.  Every branch that holds a cell
// across an evaluation protects it on the cell stack.
#include <cstdlib>

#include "array/array.h"
#include "core/builtins.h"
#include "core/core.h"
#include "core/globals.h"
#include "core/terminal.h"
#include "math/math_module.h"

namespace {

// Lisp truth values are real cells, so a false result is NILCell; a null pointer is kept for
// failure throughout the evaluator.
inline Cell* truth(bool b) { return b ? TCell : NILCell; }

// The tail holds at least n elements.
inline bool hasArgs(const Cell* tail, int n) {
    // Only the first n links are walked, so extra arguments go unnoticed. With n = 2 and the tail
    // (A), the first pass sees a cons, the second sees NIL and the answer is false.
    for (int i = 0; i < n; ++i, tail = cdr(tail)) {
        if (!isCons(tail)) return false;
    }
    return true;
}

// Neither accessor checks the tail, so hasArgs or isCons has to come first. arg2 needs two
// elements.
inline Cell* arg1(const Cell* tail) { return car(tail); }
inline Cell* arg2(const Cell* tail) { return car(cdr(tail)); }

// Evaluates a form while `keep` stays protected.
Cell* evalProtected(Cell* form, Scope sc, Cell* keep) {
    // The Protect object covers just this one evaluation. Once the function returns, a caller that
    // still needs the cell across another evaluation has to protect it again.
    Protect p(keep);
    return eval(form, sc);
}

// The lambda-head rewrite: ((LAMBDA ...) . args) becomes
// (FUNCALL (FUNCTION (LAMBDA ...)) . args).
Cell* lambdaHead(Cell* form, Scope sc) {
    // The new list is built from the inside out and shares the lambda expression and the argument
    // list with the original form, which is left unchanged.
    Cell* quoted = cons(car(form), NILCell);
    Cell* functionForm = cons(FUNCTION, quoted);
    Cell* rest = cons(functionForm, cdr(form));
    Cell* call = cons(FUNCALL, rest);
    // The call was built here and hangs on nothing else, so it must be on the cell stack before
    // eval, which can collect as soon as it is entered.
    Protect p(call);
    return eval(call, sc);
}

// MACROEXPAND: one step of expansion of a macro call, not evaluated.
Cell* macroexpandForm(Cell* tail, Scope sc) {
    // The argument is evaluated first, so (MACROEXPAND '(FOO 1 2)) works on the list (FOO 1 2),
    // and the expander receives the binding of FOO with the arguments (1 2).
    Cell* value = eval(arg1(tail), sc);
    if (!value) return nullptr;
    Binding* entry = nullptr;
    if (isCons(value) && isSymbol(car(value))) entry = getFuncval2(car(value));
    // A value that is not a list headed by a symbol leaves entry null and gets the same message as
    // a name bound to an ordinary function. The flag 'm' is the one that DEFMACRO passes on when
    // it defines.
    if (!entry || entry->flag != 'm') {
        puts("エラー: 未定義のマクロです");
        return nullptr;
    }
    return MacroExec2(cdr(value), entry, sc);
}

// CHAR-EQUAL and CHAR<: two characters, the second required.
Cell* characterPair(Cell* form, Scope sc, bool less) {
    Cell* tail = cdr(form);
    // The whole form is protected here because its second argument has yet to be read.
    Cell* a = evalProtected(arg1(tail), sc, form);
    if (!a) return nullptr;
    // The missing second argument is noticed only after the first has been evaluated, so the side
    // effects of the first have already happened when the error is printed.
    if (a->kind != 'm' || !isCons(cdr(tail))) return syntaxError();
    // From here the first value is what must survive, as the second evaluation may collect before
    // the two are compared.
    Cell* b = evalProtected(arg2(tail), sc, a);
    if (!b) return nullptr;
    if (b->kind != 'm') return syntaxError();
    return truth(less ? charLess(a, b) : charEqual(a, b));
}

// Runs the built-in named by id. A branch sets keepValues when the extra values attached to its
// result must survive; otherwise eval clears them. A null result means failure and is passed
// straight up, without a further message from here.
Cell* dispatch(Builtin id, Cell* form, Scope sc, bool& keepValues) {
    Cell* tail = cdr(form);
    using B = Builtin;
    switch (id) {
        case B::Quote:
            if (!hasArgs(tail, 1)) return syntaxError();
            return arg1(tail);
        case B::Car:
        case B::Cdr: {
            if (!hasArgs(tail, 1)) return syntaxError();
            Cell* v = eval(arg1(tail), sc);
            if (!v) return nullptr;
            if (!isCons(v)) return syntaxError();
            return id == B::Car ? car(v) : cdr(v);
        }
        case B::Cons: {
            if (!hasArgs(tail, 2)) return syntaxError();
            // The result cell is taken before the arguments are evaluated and protected together
            // with the form. Storing the first value in its car makes that value reachable through
            // the cell while the second argument runs, so it needs no protection of its own.
            Cell* c = getCell();
            Protect p(form, c);
            Cell* a = eval(arg1(tail), sc);
            if (!a) return nullptr;
            c->car.cell = a;
            Cell* b = eval(arg2(tail), sc);
            if (!b) return nullptr;
            c->cdr.cell = b;
            return c;
        }
        case B::Backquote:
            return backquote(tail, sc);
        case B::Print:
            return tprint(tail, sc, PrintMode::Print);
        case B::Prin1:
            return tprint(tail, sc, PrintMode::Prin1);
        case B::Princ:
            return tprint(tail, sc, PrintMode::Princ);
        case B::Set:
            return setForm(form, sc);
        // DEFPARAMETER and DEFVAR share one routine and differ only in the last argument.
        case B::Defparameter:
            return defineVariable(tail, sc, false);
        case B::Defvar:
            return defineVariable(tail, sc, true);
        case B::Setq:
            return setqForm(tail, sc);
        case B::And:
            return tand(tail, sc);
        case B::Or:
            return tor(tail, sc);
        case B::OnePlus:
            if (!hasArgs(tail, 1)) return syntaxError();
            return OnePlus(arg1(tail), sc);
        case B::OneMinus:
            if (!hasArgs(tail, 1)) return syntaxError();
            return OneMinus(arg1(tail), sc);
        case B::Atom:
        case B::Consp:
        case B::Numberp:
        case B::Integerp:
        case B::Null:
        case B::Stringp:
        case B::Symbolp:
        case B::Characterp:
        case B::Arrayp: {
            if (!hasArgs(tail, 1)) return syntaxError();
            Cell* v = eval(arg1(tail), sc);
            if (!v) return nullptr;
            switch (id) {
                case B::Atom: return truth(!isCons(v));
                case B::Consp: return truth(isCons(v));
                case B::Numberp: return truth(isNumber(v));
                case B::Integerp: return truth(isInteger(v));
                case B::Null: return truth(v == NILCell);
                case B::Stringp: return truth(isString(v));
                case B::Symbolp: return truth(isSymbol(v));
                case B::Characterp: return truth(v->kind == 'm');
                default: return truth(v->kind == 'a');
            }
        }
        case B::Eval: {
            if (!hasArgs(tail, 1)) return syntaxError();
            // EVAL evaluates twice: the argument gives a form, then evalComputed runs that form.
            // keepValues stays false, so the result is cut to a single value, unlike EVAL1, which
            // eval handles before it gets here.
            Cell* v = evalProtected(arg1(tail), sc, form);
            if (!v) return nullptr;
            return evalComputed(v, sc);
        }
        case B::Times:
            return times(tail, sc);
        case B::Plus:
            return plus(tail, sc);
        case B::Minus:
            return minus(tail, sc);
        case B::Divide:
            return divide(tail, sc);
        case B::NumberEqual:
            if (!hasArgs(tail, 2)) return syntaxError();
            return numberEqual(form, sc);
        case B::Eq:
        case B::Eql: {
            if (!hasArgs(tail, 2)) return syntaxError();
            // EQL keeps just the second argument form, which is all that is still to be evaluated;
            // EQ keeps the whole form. Both then protect the first value during the second
            // evaluation.
            Cell* a = evalProtected(arg1(tail), sc, id == B::Eq ? form : arg2(tail));
            if (!a) return nullptr;
            Cell* b = evalProtected(arg2(tail), sc, a);
            if (!b) return nullptr;
            return truth(id == B::Eq ? eqCells(a, b) : eqlCells(a, b));
        }
        // In the control forms from here to PROG the result comes out of a nested form, so the
        // values it carries are left in place.
        case B::Progn:
            keepValues = true;
            return tprogn(tail, sc);
        case B::Prog1:
            keepValues = true;
            return tprog1(tail, sc);
        case B::Minusp:
            if (!hasArgs(tail, 1)) return syntaxError();
            return minusp(eval(arg1(tail), sc));
        case B::Cond:
            keepValues = true;
            return condition(tail, sc);
        case B::If:
            keepValues = true;
            return IfClause(tail, sc);
        case B::Defun:
            return defineFunction(tail, 'f');
        case B::Defmacro:
            return defineFunction(tail, 'm');
        case B::Let:
            keepValues = true;
            return Let(tail, sc);
        case B::LetAst:
            keepValues = true;
            return LetAst(tail, sc);
        case B::Prog:
            keepValues = true;
            return prog(tail, sc);
        case B::Go:
            // The label is taken unevaluated and must be a symbol. GO only records it in GoSymbol
            // and returns T, a non-null result that callers do not mistake for failure; the jump
            // is left to whoever reads GoSymbol.
            if (!hasArgs(tail, 1) || !isSymbol(arg1(tail))) return syntaxError();
            GoSymbol = arg1(tail);
            return TCell;
        case B::Return: {
            // RETURN without an argument yields NIL. With one, the argument is evaluated first,
            // and a failure there is handed up without pending a return.
            if (!isCons(tail)) return pendReturn(NILCell);
            Cell* v = eval(arg1(tail), sc);
            if (!v) return nullptr;
            keepValues = true;
            return pendReturn(v);
        }
        case B::Apply:
            if (!hasArgs(tail, 1)) return syntaxError();
            keepValues = true;
            return apply(tail, cdr(tail), sc);
        case B::Funcall:
            if (!hasArgs(tail, 1)) return syntaxError();
            keepValues = true;
            return funcall(tail, cdr(tail), sc);
        case B::List:
            return tlist(tail, sc);
        case B::Open:
            return topen(tail, sc);
        case B::Close:
            if (!hasArgs(tail, 1)) return syntaxError();
            return tclose(arg1(tail), sc);
        case B::Read:
            return tread(tail, sc);
        case B::Char:
            return tchar(tail, sc);
        case B::Length: {
            if (!hasArgs(tail, 1)) return syntaxError();
            Cell* v = eval(arg1(tail), sc);
            if (!v) return nullptr;
            return jlength(v);
        }
        case B::Coerce:
            return coerce(tail, sc);
        case B::Function:
            if (!hasArgs(tail, 1)) return syntaxError();
            return function(arg1(tail), sc);
        case B::Spaces:
            return tspaces(tail, sc);
        case B::Terpri:
            return tterpri(tail, sc);
        case B::StringEqual: {
            if (!hasArgs(tail, 1)) return syntaxError();
            Cell* a = evalProtected(arg1(tail), sc, form);
            if (!a) return nullptr;
            // As with the character comparisons, the second argument is checked after the first
            // has been evaluated.
            if (!isCons(cdr(tail))) return syntaxError();
            Cell* b = evalProtected(arg2(tail), sc, a);
            if (!b) return nullptr;
            return StringEqual(a, b);
        }
        case B::CharEqual:
        case B::CharLess:
            if (!hasArgs(tail, 1)) return syntaxError();
            return characterPair(form, sc, id == B::CharLess);
        case B::Gc:
            gc();
            return TCell;
        case B::MultipleValueList: {
            if (!hasArgs(tail, 1)) return syntaxError();
            Cell* v = eval(arg1(tail), sc);
            if (!v) return nullptr;
            // This relies on eval having cleared the values of forms that yield only one. If none
            // are attached, the value becomes a one-element list, so 5 gives (5).
            if (Cell* values = cellValues(v)) return values;
            return cons(v, NILCell);
        }
        case B::Rplaca:
        case B::Rplacd: {
            if (!hasArgs(tail, 2)) return syntaxError();
            Cell* a = evalProtected(arg1(tail), sc, form);
            if (!a) return nullptr;
            Cell* b = evalProtected(arg2(tail), sc, a);
            if (!b) return nullptr;
            return id == B::Rplaca ? rplaca(a, b) : rplacd(a, b);
        }
        case B::Bye:
        case B::Quit:
        case B::Exit:
            // leave must not return: there is no break here, and control would otherwise run on
            // into MACROEXPAND.
            leave(0);
        case B::Macroexpand:
            if (!hasArgs(tail, 1)) return syntaxError();
            return macroexpandForm(tail, sc);
        case B::SetArray:
            return SetArray(form, sc);
        case B::ArrayCar:
        case B::ArrayCdr: {
            if (!hasArgs(tail, 1)) return syntaxError();
            Cell* v = eval(arg1(tail), sc);
            if (!v) return nullptr;
            return id == B::ArrayCar ? ArrayCar(v) : ArrayCdr(v);
        }
        case B::Random:
            if (!hasArgs(tail, 1)) return syntaxError();
            return Random(arg1(tail), sc);
        case B::Sqrt:
            if (!hasArgs(tail, 1)) return syntaxError();
            return jSqrt(arg1(tail), sc);
        case B::Expt:
            if (!hasArgs(tail, 2)) return syntaxError();
            return jExpt(arg1(tail), arg2(tail), sc);
        case B::Exp:
        case B::Log:
        case B::Sin:
        case B::Cos:
        case B::Tan:
        case B::Asin:
        case B::Acos:
        case B::Atan:
        case B::Evenp: {
            // These functions take one unevaluated argument and the scope, so the check is shared
            // and the inner switch only picks the routine; its default stands for EVENP.
            if (!hasArgs(tail, 1)) return syntaxError();
            Cell* a = arg1(tail);
            switch (id) {
                case B::Exp: return jExp(a, sc);
                case B::Log: return jLog(a, sc);
                case B::Sin: return jSin(a, sc);
                case B::Cos: return jCos(a, sc);
                case B::Tan: return jTan(a, sc);
                case B::Asin: return jAsin(a, sc);
                case B::Acos: return jAcos(a, sc);
                case B::Atan: return jAtan(a, sc);
                default: return jEvenp(a, sc);
            }
        }
        case B::Floor: {
            if (!hasArgs(tail, 1)) return syntaxError();
            Cell* v = tfloor(arg1(tail), sc);
            if (v) keepValues = true;
            return v;
        }
        case B::Now:
            return now();
        case B::LocalTime:
            if (!hasArgs(tail, 1)) return syntaxError();
            return LocalTime(arg1(tail), sc);
        case B::MakeTime:
            if (!hasArgs(tail, 1)) return syntaxError();
            return MakeTime(arg1(tail), sc);
        // None marks a head that names no built-in. The other three are answered in eval before
        // evalu is called, and are listed here so that the switch covers them.
        case B::None:
        case B::Values:
        case B::ReadLine:
        case B::Eval1:
            break;
    }
    // The values of a user function's result are kept, so a function can hand several values to
    // its caller.
    keepValues = true;
    return callUserFunction(form, sc);
}

}  // namespace

// EVAL and EVAL1: evaluate a computed form; a negative mark is negated so
// that the form does not see a macro's own parameters.
Cell* evalComputed(Cell* value, Scope sc) {
    // sc is passed by value, so the change ends with this call. A mark of -3 becomes 3, while a
    // positive mark stays as it is.
    if (sc.mark < 0) sc.mark = -sc.mark;
    Protect p(value);
    return eval(value, sc);
}

// Symbols, lists and arrays are compared by address, integers by value, so two separate cells
// holding 7 are equal here. The kind of b is tested before its integer is read.
bool eqCells(const Cell* a, const Cell* b) {
    switch (a->kind) {
        case 's':
            return a == b;
        case 'i':
            return b->kind == 'i' && intValue(a) == intValue(b);
        case 'l':
        case 'a':
            return a == b;
        default:
            return false;
    }
}

bool eqlCells(const Cell* a, const Cell* b) {
    // Identity is tested first, so that lists and other kinds without a case below still equal
    // themselves.
    if (a == b) return true;
    // Kinds must match before contents are compared, so the integer 1 and the float 1.0 differ.
    if (a->kind != b->kind) return false;
    switch (a->kind) {
        case 'i':
            return intValue(a) == intValue(b);
        case 'n':
            return floatValue(a) == floatValue(b);
        case 'b':
            // Numerator and denominator are compared as stored, with no reduction here.
            return ratioNum(a) == ratioNum(b) && ratioDen(a) == ratioDen(b);
        case 'm':
            return a->car.byte == b->car.byte && a->cdr.byte == b->cdr.byte;
        default:
            return false;
    }
}

// Prints the message and returns null, so that a branch can report and fail in one return
// statement. grammarError does the same with another text.
Cell* syntaxError() {
    puts("エラー: 文法エラー");
    return nullptr;
}

Cell* grammarError() {
    puts("エラー: 文法が違います。");
    return nullptr;
}

Cell* eval(Cell* form, Scope sc) {
#ifdef TANPOPO_FUZZ
    fuzzStep(1);
#endif
    // Evaluation nests through C++ calls, so the depth is checked on entry, before any work is
    // done on the form.
    if (recursionTooDeep()) return guardFailure();
    if (isCons(form) && isSymbol(car(form))) {
        Builtin id = static_cast<Builtin>(symbolBuiltin(car(form)));
        // These three heads return directly and so bypass the clearing of values at the end.
        if (id == Builtin::Values) return values(cdr(form), sc);
        if (id == Builtin::ReadLine) return readLineForm(form, sc);
        if (id == Builtin::Eval1) {
            Cell* tail = cdr(form);
            if (!isCons(tail)) return grammarError();
            Cell* v = eval(car(tail), sc);
            if (!v) return nullptr;
            return evalComputed(v, sc);
        }
    }
    bool keepValues = false;
    Cell* result = evalu(form, sc, keepValues);
    // Values left on the cell by earlier work must not show up as extra results of this form, so
    // they are removed unless the branch asked to keep them. A null result has no cell to clear.
    if (result && !keepValues) clearValues(result);
    return result;
}

// Evaluates one form and reports through keepValues whether eval may strip the result's extra
// values. The flag is reset here, so the caller's earlier setting does not count.
Cell* evalu(Cell* form, Scope sc, bool& keepValues) {
    // Collection happens before the form is looked at. Any cell that a caller needs after a nested
    // evaluation must therefore already be reachable or protected.
    if (!collectAtEntry()) return nullptr;
    keepValues = false;
    if (!isCons(form)) {
        // Anything that is neither a list nor a symbol evaluates to itself.
        if (!isSymbol(form)) {
            keepValues = true;
            return form;
        }
        // A symbol with attribute 'c' is its own value and is returned before any binding is
        // searched.
        if (form->attr == 'c') return form;
        keepValues = true;
        // Local bindings are searched first, from a start derived from the mark, and a hit hides a
        // global of the same name. A negative index means not found, for the local and the global
        // lookup alike.
        int i = getLocal(sc.frame, sc.size, form, lookupStart(sc.mark));
        if (i >= 0) return sc.frame[i].value;
        int32_t g = getSymVal(form);
        if (g >= 0) return sv[g].value;
        puts("エラー: その変数には代入されていません");
        nameHint(form);
        return nullptr;
    }
    Cell* head = car(form);
    if (!isSymbol(head)) {
        // A list is accepted as head only if it starts with LAMBDA. lambdaHead goes through eval,
        // which has already cleared or kept the values, so they are left alone here.
        if (isCons(head) && car(head) == LAMBDA) {
            keepValues = true;
            return lambdaHead(form, sc);
        }
        return syntaxError();
    }
    return dispatch(static_cast<Builtin>(symbolBuiltin(head)), form, sc, keepValues);
}
