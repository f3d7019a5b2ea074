// builtins.h - the built-in names the dispatcher knows, inside the core.
#pragma once

#include <cstdint>

// One id per dispatched head, in the dispatcher's order; 0 names no built-in.
enum class Builtin : uint8_t {
    None,
    Values, ReadLine, Eval1,   // recognised by eval itself
    Quote, Car, Cdr, Cons, Backquote, Print, Prin1, Princ, Set, Defparameter, Defvar, Setq,
    And, Or, OnePlus, OneMinus, Atom, Consp, Numberp, Integerp, Eval, Times, Plus, Minus,
    Divide, NumberEqual, Eq, Eql, Null, Progn, Prog1, Minusp, Cond, If, Defun, Defmacro,
    Let, LetAst, Prog, Go, Return, Apply, Funcall, List, Open, Close, Read, Char, Stringp,
    Length, Coerce, Function, Spaces, Terpri, StringEqual, CharEqual, CharLess, Gc,
    MultipleValueList, Rplaca, Rplacd, Symbolp, Characterp, Bye, Quit, Exit, Macroexpand,
    SetArray, ArrayCar, ArrayCdr, Arrayp, Random, Sqrt, Expt, Exp, Log, Sin, Cos, Tan, Asin,
    Acos, Atan, Evenp, Floor, Now, LocalTime, MakeTime,
};
