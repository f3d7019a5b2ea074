// control.cpp - binding and control forms (placeholder).
#include "core/core.h"
#include "array/array.h"
#include "math/math_module.h"
#include "core/pending.h"

// Anything but 'u' counts as a pending RETURN: pendReturn sets 'a', and statementStatus puts 'u'
// back when it reports Returned.
char ReturnFlag;
// statementStatus resets the flag but not this pointer, so a value here means a pending RETURN
// only together with ReturnFlag.
Cell* ReturnValue;
// Null when no GO is pending. statementStatus looks at it last, so a failure or a RETURN takes
// precedence over a jump.
Cell* GoSymbol;
int32_t progStatementDepth;

// Counts list cells up to the first cell of another kind, so NIL gives 0 and (A B . C) gives 2.
// The argument must not be null and the chain must end; for one that may be circular, chainCells
// reports the cycle.
int32_t tlength(const Cell* c) {
    int32_t n = 0;
    for (; c->kind == 'l'; c = cdr(c)) ++n;
    return n;
}
int initTemploc(Binding*, int32_t, Cell*, Cell*, Scope) { return 0; }
int initTemplocForMacro(Binding*, int32_t, Cell*, Cell*) { return 0; }
void SetOrgLoc(Binding*, int32_t, Binding*, int32_t, int32_t) {}
// From here down the arguments are ignored: no argument form is evaluated and no cell or frame is
// changed here, and the caller receives what notImplemented returns for the name.
Cell* callUserFunction(Cell*, Scope) { return notImplemented("callUserFunction"); }
Cell* MakeRest(Cell*, Scope) { return notImplemented("MakeRest"); }
Cell* Let(Cell*, Scope) { return notImplemented("Let"); }
Cell* LetAst(Cell*, Scope) { return notImplemented("LetAst"); }
Cell* MacroExec(Cell*, Binding*, Scope) { return notImplemented("MacroExec"); }
Cell* MacroExec2(Cell*, Binding*, Scope) { return notImplemented("MacroExec2"); }
Cell* tprogn(Cell*, Scope) { return notImplemented("tprogn"); }
Cell* tprog1(Cell*, Scope) { return notImplemented("tprog1"); }
Cell* tand(Cell*, Scope) { return notImplemented("tand"); }
Cell* tor(Cell*, Scope) { return notImplemented("tor"); }
Cell* prog(Cell*, Scope) { return notImplemented("prog"); }
Cell* tmember(Cell*, Cell*) { return notImplemented("tmember"); }
Cell* backquote(Cell*, Scope) { return notImplemented("backquote"); }
Cell* backquote2(Cell*, Scope) { return notImplemented("backquote2"); }
Cell* Copy(Cell*) { return notImplemented("Copy"); }
Cell* LastCell(Cell*) { return notImplemented("LastCell"); }
Cell* function(Cell*, Scope) { return notImplemented("function"); }
Cell* funcall(Cell*, Cell*, Scope) { return notImplemented("funcall"); }
Cell* apply(Cell*, Cell*, Scope) { return notImplemented("apply"); }
Cell* MakeQuoteEach(Cell*) { return notImplemented("MakeQuoteEach"); }
Cell* condition(Cell*, Scope) { return notImplemented("condition"); }
Cell* IfClause(Cell*, Scope) { return notImplemented("IfClause"); }
Cell* tlist(Cell*, Scope) { return notImplemented("tlist"); }
Cell* tlist2(Cell*, Scope, Cell**) { return notImplemented("tlist2"); }
Cell* values(Cell*, Scope) { return notImplemented("values"); }
Cell* rplaca(Cell*, Cell*) { return notImplemented("rplaca"); }
Cell* rplacd(Cell*, Cell*) { return notImplemented("rplacd"); }
