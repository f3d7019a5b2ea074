// globals.h - the defining built-ins, as the dispatcher calls them.
#pragma once

#include "core/core.h"

Cell* setqForm(Cell* tail, Scope sc);
Cell* setForm(Cell* form, Scope sc);
// DEFPARAMETER, or DEFVAR when onlyIfUnbound is set.
Cell* defineVariable(Cell* tail, Scope sc, bool onlyIfUnbound);
// DEFUN with flag 'f', DEFMACRO with flag 'm'.
Cell* defineFunction(Cell* tail, char flag);
