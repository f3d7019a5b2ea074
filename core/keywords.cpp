// keywords.cpp - interning the built-in and marker names at start-up.
//
// Every name goes into its keyword global, in a fixed order; the symbols the
// dispatcher acts on also get their built-in id, so dispatch is one table
// read.  NIL and T are then bound to themselves as the first two global
// variables.
#include <array>

#include "core/builtins.h"
#include "core/core.h"

// Gives the interpreter's C++ code direct pointers to the symbols it knows by name, so a symbol
// can be recognised by comparing pointers. SetKeyword walks one table in order, stores the cell
// for each name in its global and attaches a built-in id where there is one. Three entries trigger
// extra work on the way: one patches the cells made so far, two create global variables. These
// pointers start out null, so code that uses them must run after SetKeyword.
Cell *QUOTE, *CAR, *CDR, *CONS, *PRINT, *PRIN1, *SET, *NIL, *T, *BACKQUOTE, *BACK_QUOTE, *COMMA,
    *AST, *DEFUN, *AMPREST, *LET, *LETAST, *SETQ, *PROG, *GO, *RETURN, *AND, *OR, *ONEPLUS,
    *ONEMINUS, *COND, *NUMBEREQUAL, *DEFMACRO, *AMPBODY, *ATOM, *LIST, *EQ, *EVAL, *NULLP, *PROGN,
    *IF, *TREAD, *TOPEN, *COLDIRECTION, *COLINPUT, *COLOUTPUT, *TCLOSE, *PROG1, *PLUS, *MINUS,
    *MINUSP, *EQL, *CHAR, *STRINGP, *LENGTH, *COERCE, *STRING, *PRINC, *FUNCTION, *LAMBDA,
    *SPACES, *TERPRI, *STRINGEQUAL, *READLINE, *GC, *BYE, *QUIT, *EXIT, *DEFPARAMETER, *DEFVAR,
    *CONSP, *NUMBERP, *TIMES, *DIVIDE, *VALUES, *MULTIPLEVALUELIST, *EVAL1, *APPLY, *FUNCALL,
    *RPLACA, *RPLACD, *SYMBOLP, *CHARACTERP, *CHAREQUAL, *CHARLESS, *MACROEXPAND, *INTEGERP,
    *SETARRAY, *CHARACTER, *ARRAYCAR, *ARRAYCDR, *ARRAYP, *RANDOM, *SQRT, *EXPT, *EXP, *LOG,
    *SIN, *COS, *TAN, *ASIN, *ACOS, *ATAN, *EVENP, *FLOOR, *NOW, *LOCALTIME, *MAKETIME;

namespace {

// One row of the start-up table. The row is constant, but the pointer it leads to is written
// during SetKeyword.
struct Keyword {
    const char* name;
    // Also serves as the row's identity in SetKeyword, because the names NIL and T each occur
    // twice.
    Cell** global;
    // None marks a name that gets no built-in id, such as LAMBDA or &REST.
    Builtin id;
};

using B = Builtin;
// The size must match the number of rows. Extra rows fail to compile, but a missing one leaves a
// zeroed row at the end, and SetKeyword would then write through its null global pointer. Adding a
// keyword therefore means a pointer definition, a row and a larger size. Row order matters near
// the top: NILCell and TCell come before NIL and T, and NIL comes before T.
const std::array<Keyword, 105> keywords{{
    {"QUOTE", &QUOTE, B::Quote}, {"CAR", &CAR, B::Car}, {"CDR", &CDR, B::Cdr},
    {"CONS", &CONS, B::Cons}, {"PRINT", &PRINT, B::Print}, {"PRIN1", &PRIN1, B::Prin1},
    {"SET", &SET, B::Set}, {"NIL", &NILCell, B::None}, {"T", &TCell, B::None},
    {"NIL", &NIL, B::None}, {"T", &T, B::None}, {"BACKQUOTE", &BACKQUOTE, B::Backquote},
    {"`", &BACK_QUOTE, B::None}, {",", &COMMA, B::None}, {"@", &AST, B::None},
    {"DEFUN", &DEFUN, B::Defun}, {"&REST", &AMPREST, B::None}, {"LET", &LET, B::Let},
    {"LET*", &LETAST, B::LetAst}, {"SETQ", &SETQ, B::Setq}, {"PROG", &PROG, B::Prog},
    {"GO", &GO, B::Go}, {"RETURN", &RETURN, B::Return}, {"AND", &AND, B::And},
    {"OR", &OR, B::Or}, {"1+", &ONEPLUS, B::OnePlus}, {"1-", &ONEMINUS, B::OneMinus},
    {"COND", &COND, B::Cond}, {"=", &NUMBEREQUAL, B::NumberEqual},
    {"DEFMACRO", &DEFMACRO, B::Defmacro}, {"&BODY", &AMPBODY, B::None},
    {"ATOM", &ATOM, B::Atom}, {"LIST", &LIST, B::List}, {"EQ", &EQ, B::Eq},
    {"EVAL", &EVAL, B::Eval}, {"NULL", &NULLP, B::Null}, {"PROGN", &PROGN, B::Progn},
    {"IF", &IF, B::If}, {"READ", &TREAD, B::Read}, {"OPEN", &TOPEN, B::Open},
    {":DIRECTION", &COLDIRECTION, B::None}, {":INPUT", &COLINPUT, B::None},
    {":OUTPUT", &COLOUTPUT, B::None}, {"CLOSE", &TCLOSE, B::Close},
    {"PROG1", &PROG1, B::Prog1}, {"+", &PLUS, B::Plus}, {"-", &MINUS, B::Minus},
    {"MINUSP", &MINUSP, B::Minusp}, {"EQL", &EQL, B::Eql}, {"CHAR", &CHAR, B::Char},
    {"STRINGP", &STRINGP, B::Stringp}, {"LENGTH", &LENGTH, B::Length},
    {"COERCE", &COERCE, B::Coerce}, {"STRING", &STRING, B::None},
    {"PRINC", &PRINC, B::Princ}, {"FUNCTION", &FUNCTION, B::Function},
    {"LAMBDA", &LAMBDA, B::None}, {"SPACES", &SPACES, B::Spaces},
    {"TERPRI", &TERPRI, B::Terpri}, {"STRING-EQUAL", &STRINGEQUAL, B::StringEqual},
    {"READ-LINE", &READLINE, B::ReadLine}, {"GC", &GC, B::Gc}, {"BYE", &BYE, B::Bye},
    {"QUIT", &QUIT, B::Quit}, {"EXIT", &EXIT, B::Exit},
    {"DEFPARAMETER", &DEFPARAMETER, B::Defparameter}, {"DEFVAR", &DEFVAR, B::Defvar},
    {"CONSP", &CONSP, B::Consp}, {"NUMBERP", &NUMBERP, B::Numberp},
    {"*", &TIMES, B::Times}, {"/", &DIVIDE, B::Divide}, {"VALUES", &VALUES, B::Values},
    {"MULTIPLE-VALUE-LIST", &MULTIPLEVALUELIST, B::MultipleValueList},
    {"EVAL1", &EVAL1, B::Eval1}, {"APPLY", &APPLY, B::Apply},
    {"FUNCALL", &FUNCALL, B::Funcall}, {"RPLACA", &RPLACA, B::Rplaca},
    {"RPLACD", &RPLACD, B::Rplacd}, {"SYMBOLP", &SYMBOLP, B::Symbolp},
    {"CHARACTERP", &CHARACTERP, B::Characterp}, {"CHAR-EQUAL", &CHAREQUAL, B::CharEqual},
    {"CHAR<", &CHARLESS, B::CharLess}, {"MACROEXPAND", &MACROEXPAND, B::Macroexpand},
    {"INTEGERP", &INTEGERP, B::Integerp}, {"SET-ARRAY", &SETARRAY, B::SetArray},
    {"CHARACTER", &CHARACTER, B::None}, {"ARRAY-CAR", &ARRAYCAR, B::ArrayCar},
    {"ARRAY-CDR", &ARRAYCDR, B::ArrayCdr}, {"ARRAYP", &ARRAYP, B::Arrayp},
    {"RANDOM", &RANDOM, B::Random}, {"SQRT", &SQRT, B::Sqrt}, {"EXPT", &EXPT, B::Expt},
    {"EXP", &EXP, B::Exp}, {"LOG", &LOG, B::Log}, {"SIN", &SIN, B::Sin},
    {"COS", &COS, B::Cos}, {"TAN", &TAN, B::Tan}, {"ASIN", &ASIN, B::Asin},
    {"ACOS", &ACOS, B::Acos}, {"ATAN", &ATAN, B::Atan}, {"EVENP", &EVENP, B::Evenp},
    {"FLOOR", &FLOOR, B::Floor}, {"NOW", &NOW, B::Now},
    {"LOCAL-TIME", &LOCALTIME, B::LocalTime}, {"MAKE-TIME", &MAKETIME, B::MakeTime},
}};

// Makes evaluation of the variable yield the symbol itself. It writes the record directly, so
// unlike setGlobal it does not call noteGlobalChange.
void bindToItself(Cell* symbol) {
    Binding& b = sv[getSymVal2(symbol)];
    b.symbol = symbol;
    b.value = symbol;
}

}  // namespace

// Each row is finished before the next starts, so later rows can rely on the globals filled by
// earlier ones.
void SetKeyword() {
    for (const Keyword& k : keywords) {
        *k.global = getStringCell(k.name);
        // The id is stored in eight bits, so a Builtin value above 255 would be cut down to a
        // different id.
        if (k.id != B::None) setSymbolBuiltin(*k.global, static_cast<uint8_t>(k.id));
        // NILCell is the eighth row, so the cells for the seven names from QUOTE to SET were made
        // while it was still null. This pass runs once, right after NILCell is set.
        if (k.global == &NILCell) {
            // The symbols made before NIL existed get NIL in their unused cdr.
            for (int32_t i = 0; i < curStrAddr; ++i) strAreaAddr[i]->cdr.cell = NILCell;
        } else if (k.global == &NIL) {
            // With an empty variable table, getSymVal2 hands out index 0 here.
            bindToItself(NIL);
        } else if (k.global == &T) {
            // No row between NIL and T creates a variable, so T follows directly at index 1.
            bindToItself(T);
        }
    }
}
