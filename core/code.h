// code.h - the code cache: function bodies, closure bodies and loop bodies
// decoded once into trees of nodes, so that running them again skips the
// reading of forms that the plain evaluator does at every step.
//
// The plain evaluator (eval.cpp and the files of each construct) is the
// reference; TANPOPO_PLAIN=1 in the environment turns this layer off.  A
// node does exactly what the plain evaluator does for its form: the same
// messages, the same cells and slots taken in the same order relative to
// every collection test, the same cells protected on the cell stack, the same
// frames on the local and static stacks.  It only knows in advance what the
// plain evaluator would find by reading the form.
//
// The rules that keep a tree true to its forms:
//  1. A tree stands for the cells it was decoded from, which are flagged
//     CELL_CODE.  RPLACA, RPLACD or SET-ARRAY on a flagged cell advances the
//     code epoch, and a tree whose epoch is not the current one is never
//     entered again.
//  2. A running node checks the epoch after each evaluation that the plain
//     evaluator would follow by reading the form again; once it has moved, the
//     node goes on as the plain evaluator would from that point.
//  3. A tree is found through the identity of its root cell: the definition
//     held by a function table entry (so a redefinition finds no tree), a
//     lambda expression, or the body of a PROG.  When a collection finds the
//     root unreachable, the tree is forgotten before the cell can be reused,
//     and freed once no evaluation is running in it.  The one exception: a
//     macro call node keeps the trees of the PROG loops its expansions ran,
//     and a tree is used for a new expansion only after a walk along it has
//     found the new cells shaped exactly as decoding read the old ones and
//     pointed every node at them.  Likewise a call of APPEND runs each fresh
//     expansion through two nodes of its own, pointed at the new cells once
//     they are seen to be that shape around the call's own argument forms.
//  4. A leaf (a constant, a variable, a quoted object) is evaluated inline
//     only while the allocation budget says that its collection test passes;
//     otherwise it is evaluated by eval, which collects.
//  5. Where a construct cannot be decoded (a malformed form, a circular or
//     very deep one, a head the layer does not know), its node evaluates the
//     form with eval.
//  6. A closure's tree is decoded for the records of the frame it captured.
//     A call node keeps the closure, the tree and the frame of its last call
//     while closureEnvGeneration stands still: it advances whenever a cell
//     gets a captured frame, a collection prunes them, or LET* binds a
//     record late in a frame a closure has captured.
//  7. A call of a function whose body is one simple form is itself simple
//     (its node knows the callee's tree).  A DEFUN or DEFMACRO of such a
//     function advances the code epoch; the function is not called that
//     way again, so a program that redefines it often decodes once.
//  8. A closure call whose body is one simple form reading and setting the
//     frame only at decoded records, with simple arguments, runs in a frame
//     kept with the tree that holds only the parameters and the captured
//     records the body uses, and writes back only those (code.cpp, lean
//     calls); a closure it returns gets the whole frame.
#pragma once

#include "core/core.h"

extern bool codeEnabled;        // false with TANPOPO_PLAIN=1

void initCode();                // reads the switch

// Hooks of the plain evaluator.
Cell* callFunction(Binding* entry, Cell* argForms, Scope caller);   // a function entry
Cell* callClosure(Cell* f, Cell* argForms, Scope caller);           // a lambda expression
// A macro's first body form, evaluated to its expansion.
Cell* expandWithCode(Binding* entry, Cell* form, Scope sc);
// The expansion of a macro done natively, made before the frame its body
// would run in is taken; DECLINED to go the whole way.
Cell* expandAlone(Cell* argForms, const Binding* entry, int32_t callerSize);
// MacroExec's evaluation of the expansion a macro call node made.
Cell* evalExpansion(const Node* call, Cell* expansion, Scope sc);
// Before a DEFUN or DEFMACRO writes the entry: the natives and the simple
// calls that stood on the definition it held stand no more.
void noteFunctionDefinition(const Binding* entry);
// A PROG body whose statements have jumped: goes on with GoSymbol pending.
Cell* runProgLoop(Cell* body, Scope sc);
// MacroExec has the expansion of the argument forms: when a macro call node
// is making it and it is a PROG, its loop may run from a tree kept from an
// earlier expansion of the same call (code.cpp), from its first statement.
void noteExpansion(Cell* argForms, Cell* expansion);
bool expansionLoop(Cell* body);

// After a collection has marked: forget the trees whose roots are gone.
void sweepCode();
