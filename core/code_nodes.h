// code_nodes.h - the trees of the code cache, shared by its decoder and
// registry (code.cpp) and its run functions (code_run.cpp).  The rules are in
// code.h.
#pragma once

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/code.h"
#include "core/code_prelude.h"

struct Node;
struct Code;
using Run = Cell* (*)(const Node*, Scope);

// Forms whose evaluation cannot start another evaluation.
enum class Leaf : uint8_t { No, Const, Keyword, Var, Quote };

// What a node does, for the nodes that can run in the simple way (below).
enum class Op : uint8_t {
    Other, Leaf, Car, Cdr, Atom, Consp, Null, Numberp, Integerp, Symbolp, OnePlus, OneMinus,
    Minusp, Cons, Eq, Eql, NumberEqual, Plus, Times, Minus, Divide, If, Cond, Progn, Prog1, And,
    Or, List, Setq, Go, Return, Function, NativeCall, Stringp, Characterp, Arrayp, Length, Char,
    StringEqual, CharEqual, CharLess, Print, Prin1, Princ, UserCall,
};

// A node is simple when its whole tree calls nothing the user defined (but
// functions whose body is one simple form: UserCall, code.cpp) and
// takes at most `most` cells and slots: then, while the allocation budget
// exceeds that, no collection can start and no code can change during its
// evaluation, so it runs without the protections, collection tests and
// epoch checks the general run functions make (fastEval).  A tree that
// calls the prelude's native functions is simple only while they stay the
// prelude's (nativesIntact).
enum class Simple : uint8_t { Never, Always, WhileNatives };

// A sequence of forms as PROGN evaluates them: each form's node and the list
// cell that holds the form.
struct Seq {
    int32_t count;
    Node** kid;
    Cell** spine;
};

// The loop steps a PROG body's simple pass takes at once (below).
enum class OpenStep : uint8_t { List, Test };
enum class CloseStep : uint8_t { Cdr, Count };

// The elements of a PROG body: statements (with their nodes) and labels
// (a null node), and where each label is first found.
struct ProgBody {
    uint32_t epoch;
    Simple simple;      // the least simple of its statements
    int32_t most;       // what all its statements take at most
    int32_t count;
    Node** kid;
    Cell** spine;
    int32_t labelCount;
    Cell** labels;
    int32_t* labelAt;
    int32_t loopTo;     // where the last statement, a GO to a label of its own, goes; else -1
    // The first statement after the loop's label when it is a loop's step
    // that the simple pass takes at once (code_run.cpp).  DOLIST's
    // (IF (NULL l) ...) (IF (NULL l) ...) (SETQ v (CAR l)), l a variable of
    // a known record or a global, v one of a record: while l holds a list
    // the three come to v's taking its car.  Or DOTIMES's test
    // (IF (= x y) ...) without an else branch, x and y constants or
    // variables of known records: while they hold different integers it
    // comes to nothing.  Else -1.
    int32_t stepAt;
    OpenStep open;
    // The last statement before the closing GO when it is a loop's step
    // that the simple pass takes at once: DOLIST's (SETQ l (CDR l)), l a
    // variable of a known record or a global, while l holds a list; or
    // DOTIMES's (SETQ v (1+ x)), v and x variables of known records, while
    // x holds an integer.  Else -1.
    int32_t closeAt;
    CloseStep close;
    // Whether the loop has the shape DOLIST and DOTIMES give it: the label
    // at loopTo, the opening step just after it, the body, the closing step
    // and the closing GO; where its body starts then.
    bool passes;
    int32_t bodyFrom;
    // What the steps read, found once: stepAt's list variable and its
    // element variable's record, or the test's two leaves; the closing
    // step's variable (the CDR's leaf), or the records it reads and sets.
    const Node* stepList;
    int32_t stepSlot;
    const Node* testLeft;
    const Node* testRight;
    const Node* closeList;
    int32_t closeFrom;
    int32_t closeSlot;
};

// Where a GO to `label` goes on in the body (its first place), or -1.
inline int32_t labelPosition(const ProgBody& pb, const Cell* label) {
    for (int32_t j = 0; j < pb.labelCount; ++j) {
        if (pb.labels[j] == label) return pb.labelAt[j];
    }
    return -1;
}

// A parameter list, as initTemploc or the macro binder leaves the records.
struct Params {
    int32_t n;          // tlength of the list: the number of records
    int32_t rest;       // position of the rest parameter, -1 for none, -2 malformed
    Cell** names;       // each record's symbol (null for the record after a rest)
};

// Where a variable is, as decoding found it for a lookup from record 0: the
// index of the record that binds it, or one of these.
constexpr int32_t SLOT_UNKNOWN = -2;   // the frame is not known that far
constexpr int32_t SLOT_GLOBAL = -1;    // no record of the frame binds it

struct Node {
    Run run;
    Cell* form;         // the form this node stands for
    Cell* aux;          // a leaf's value, a variable, the head of a call...
    Leaf leaf;
    Op op;
    Simple simple;
    // A variable (a leaf, or the one SETQ sets): the record of the frame
    // that binds it, found when the tree was decoded (below); any other
    // node has none.  Beside the kind, which it is read with.
    int32_t slot = SLOT_UNKNOWN;
    // A variable without a record (SLOT_GLOBAL): its entry in the global
    // table once it has one.  Entries are never taken back and the table
    // keeps their symbols, so the index stays the symbol's for good.
    mutable int32_t global = -1;
    Run fast;           // simple: its run function in the simple way
    int32_t most;       // simple: the cells and slots its evaluation takes at most
    uint32_t epoch;     // the code epoch the tree was decoded in
    int32_t count;      // kids
    int32_t info;       // by node: the number of variables of a PROG...
    Node** kid;         // argument forms, tests, init forms
    Cell** spine;       // the list cell holding each kid's form
    Seq body;           // LET, LET*: the body
    Seq* clauses;       // COND: the body of each clause
    Cell** names;       // LET, LET*, PROG: the variables
    ProgBody* prog;     // PROG: its body
    // A call remembers what it found last: the entry, once the head names
    // one (an entry never moves), and the code of its definition, valid
    // while no collection has freed a tree since (codeGeneration).
    mutable Binding* entry;
    mutable Code* code;
    mutable uint32_t generation;
    mutable bool direct;    // a call whose code takes its arguments as they stand (callNode)
    // A call of a function: the least simple of its arguments, and what
    // they take at most together (while the budget exceeds that, each of
    // them runs simply in turn).
    Simple argsSimple = Simple::Never;
    int32_t argsMost = 0;
    mutable uint8_t shape = 0;   // how the walk of a kept loop reads its form (code.cpp)
    Cell* (*native)(const Binding*);   // a call of a native function: its body
    Cell* (*native1)(Cell*);           // ... or its body of one or two values
    Cell* (*native2)(Cell*, Cell*);
    Cell* head;         // a decoded form's head symbol
    // A call of a user function whose body is one simple form (UserCall):
    // the callee's tree, found when this node was decoded, in that code
    // epoch.  Redefining the callee advances the epoch (code.cpp).
    const struct Code* callee;
    uint32_t calleeEpoch;
    // A macro call: the tree it belongs to, and the trees of PROG loops
    // that its expansions ran, kept for the next expansion (code.cpp).
    Code* owner;
    mutable Code* expansions;
    // A call of APPEND: the nodes its expansions run through (code.cpp).
    mutable struct AppendPlan* plan;
    // A macro call whose expansions are a native expander's loops: the
    // image of the last one (owned by the tree, in images).
    mutable LoopImage* image = nullptr;
};


extern uint32_t codeGeneration;   // advanced whenever a tree is freed

// Memory for one tree, freed with it.
struct Arena {
    std::vector<char*> blocks;
    char* next = nullptr;
    size_t left = 0;

    void* take(size_t size) {
        size = (size + 15) & ~size_t{15};
        if (size > left) {
            size_t block = size > 4096 ? size : 4096;
            char* p = static_cast<char*>(malloc(block));
            if (!p) fatal("エラー: ローカル変数領域の確保に失敗しました");
            blocks.push_back(p);
            next = p;
            left = block;
        }
        void* p = next;
        next += size;
        left -= size;
        return p;
    }
    template <typename T>
    T* array(int32_t n) {
        T* p = static_cast<T*>(take(sizeof(T) * static_cast<size_t>(n > 0 ? n : 1)));
        for (int32_t i = 0; i < n; ++i) new (&p[i]) T{};
        return p;
    }
    ~Arena() {
        for (char* b : blocks) free(b);
    }
};

enum class CodeKind : uint8_t { Function, Macro, Lambda, Prog };

// A decoded tree and what it stands for.
struct Code {
    CodeKind kind;
    bool forgotten = false;   // no longer found; freed once inactive
    Cell* root;               // the cell whose identity the tree stands for
    uint32_t epoch;
    int32_t active = 0;       // evaluations running in the tree
    Params params{};          // functions, macros, lambda expressions
    Seq body{};               // functions, lambda expressions: the body
    Node* expander = nullptr; // macros: the first body form
    Cell* (*native)(const Binding*) = nullptr;   // functions: the prelude's native body
    Cell* (*frameNative)(Binding*, int32_t) = nullptr;   // ... or one that runs in the frame
    ProgBody* prog = nullptr; // PROG bodies
    Arena arena;
    // A PROG loop kept for a macro call's next expansion: the records of
    // the frame it was decoded for, and the next tree kept for that call.
    std::vector<Cell*> layout;
    bool walkable = false;    // decoded whole: no form left plain for its depth or size
    bool userCalls = false;   // it holds UserCall nodes
    // Lambda expressions: decoded for the records of the frame the closure
    // had captured (layout holds the call frame's symbols), and whether
    // those captured symbols are distinct.  A call whose captured frame has
    // other records cannot use the tree; a lambda expression whose captured
    // frames have varied is decoded for none (envFree).
    bool envLayout = false;
    bool envDistinct = false;
    bool envFree = false;
    ClosureEnv env{};               // the root's closure frame when last called...
    uint32_t envGeneration = 0;     // ... in this closureEnvGeneration
    // Lambda expressions whose calls may go the lean way (code.cpp): the
    // captured records the body reads or sets, by index in the captured
    // frame, and the call frame those calls run in.
    bool lean = false;
    bool leanBusy = false;
    // ... and whether nothing in the body can change a captured record (no
    // SETQ of one, no call that could run another closure of the frame), so
    // that a call's record copies are still the frame's after it.
    bool leanKeeps = false;
    int32_t leanCount = 0;
    int32_t* leanSlots = nullptr;
    Binding* leanFrame = nullptr;
    Code* nextKept = nullptr;
    // A kept loop last pointed at a native expander's expansion made in one
    // run of cells: what the walk wrote that lies in the run, by offset, so
    // that the next such expansion of the same argument forms, in the same
    // code epoch, is pointed at without the walk (code.cpp).
    struct Replay {
        LoopOrigin of;
        int32_t bodyAt = 0;
        std::vector<std::pair<Cell**, int32_t>> writes;
        std::vector<int32_t> flagged;
    } replay;
    std::vector<Code*> kept;  // the trees kept for this tree's macro calls, freed with it
    std::vector<std::unique_ptr<LoopImage>> images;   // ... and their loops' images
    Code() = default;
    Code(const Code&) = delete;
    Code& operator=(const Code&) = delete;
    ~Code() {
        for (Code* c : kept) delete c;
    }
};

// Keeps a tree from being freed while an evaluation runs in it.
struct Running {
    Code* code;
    explicit Running(Code* c) : code(c) { ++code->active; }
    ~Running() { --code->active; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

inline bool current(const Code* c) { return c->epoch == codeEpoch && !c->forgotten; }

#ifdef TANPOPO_FUZZ
#define CODE_STEP() fuzzStep(1)
#define CODE_STEPS(n) fuzzStep(n)   // the steps of n nodes run as one
#else
#define CODE_STEP()
#define CODE_STEPS(n)
#endif

inline bool moved(const Node* n) { return n->epoch != codeEpoch; }

// What a variable evaluates to, null after the message (code_run.cpp).
Cell* variableValue(Cell* symbol, Scope sc);
// The same for a variable no record of the frame binds.
inline Cell* globalValue(Cell* symbol) {
    int32_t g = symbolGlobalIndex(symbol);
    if (g >= 0) return sv[g].value;
    puts("エラー: その変数には代入されていません");
    return nullptr;
}
// The rarer ways of the two below, out of line so that the common ones
// stay small where they are inlined (code_run.cpp).
void setVariableSearching(const Node* k, Cell* value, Scope sc);
Cell* leafValueOtherwise(const Node* k, Scope sc);

// The global table's entry of a variable node's symbol (SLOT_GLOBAL), or
// -1 while it has none.
inline int32_t globalEntry(const Node* k) {
    if (k->global < 0) k->global = symbolGlobalIndex(k->aux);
    return k->global;
}

// SETQ of a variable: into the record that binds it, else the global
// (DOLIST steps the global LIST this way).
inline void setVariable(const Node* k, Cell* value, Scope sc) {
    if (sc.mark <= 1) {
        if (k->slot >= 0) {
            sc.frame[k->slot].value = value;
            return;
        }
        if (k->slot == SLOT_GLOBAL) {
            int32_t g = globalEntry(k);
            if (g < 0 || watchedGlobal(k->aux)) {
                setGlobal(k->aux, value);
            } else {
                sv[g].symbol = k->aux;   // as setGlobal writes the entry
                sv[g].value = value;
            }
            return;
        }
    }
    setVariableSearching(k, value, sc);
}

// A leaf evaluated when its collection test is known to pass.  A lookup
// from record 0 (a scope mark of 1 or less) finds what decoding found.
inline Cell* leafValue(const Node* k, Scope sc) {
    if (sc.mark <= 1) {
        if (k->slot >= 0) return sc.frame[k->slot].value;   // a variable's record
        if (k->slot == SLOT_GLOBAL) {
            int32_t g = globalEntry(k);
            if (g >= 0) return sv[g].value;
        }
    }
    if (k->leaf == Leaf::Const) return k->aux;
    return leafValueOtherwise(k, sc);
}

extern bool nativesIntact;   // code_prelude.cpp

// Whether a node runs simply while the budget is above what it takes.
inline bool simpleNow(Simple simple) {
    return simple == Simple::Always || (simple == Simple::WhileNatives && nativesIntact);
}
inline bool simpleNow(const Node* k) { return simpleNow(k->simple); }

inline bool runsSimply(const Node* k) { return allocBudget > k->most && simpleNow(k); }
// Whether a call's arguments (or COND's tests) all run simply in turn.
inline bool kidsRunSimply(const Node* k) { return allocBudget > k->argsMost && simpleNow(k->argsSimple); }

// The simple evaluation of a node.
inline Cell* fastEval(const Node* k, Scope sc) {
    CODE_STEP();
    return k->fast(k, sc);
}
Run fastRunOf(Op op, const Node* n);   // code_run.cpp

// The evaluation of a kid: eval of its form.  A leaf counts as a simple
// node that takes nothing.
inline Cell* evalKid(const Node* k, Scope sc) {
    if (runsSimply(k)) return fastEval(k, sc);
    return k->run(k, sc);
}

// Run functions (code_run.cpp).
Cell* runPlain(const Node*, Scope);
Cell* runLeaf(const Node*, Scope);
Cell* runCall(const Node*, Scope);
Cell* runCar(const Node*, Scope);
Cell* runCdr(const Node*, Scope);
Cell* runAtom(const Node*, Scope);
Cell* runConsp(const Node*, Scope);
Cell* runNull(const Node*, Scope);
Cell* runNumberp(const Node*, Scope);
Cell* runIntegerp(const Node*, Scope);
Cell* runSymbolp(const Node*, Scope);
Cell* runOnePlus(const Node*, Scope);
Cell* runOneMinus(const Node*, Scope);
Cell* runMinusp(const Node*, Scope);
Cell* runCons(const Node*, Scope);
Cell* runEq(const Node*, Scope);
Cell* runEql(const Node*, Scope);
Cell* runNumberEqual(const Node*, Scope);
Cell* runPlus(const Node*, Scope);
Cell* runTimes(const Node*, Scope);
Cell* runMinus(const Node*, Scope);
Cell* runDivide(const Node*, Scope);
Cell* runIf(const Node*, Scope);
Cell* runCond(const Node*, Scope);
Cell* runProgn(const Node*, Scope);
Cell* runProg1(const Node*, Scope);
Cell* runAnd(const Node*, Scope);
Cell* runOr(const Node*, Scope);
Cell* runList(const Node*, Scope);
Cell* runSetq(const Node*, Scope);
Cell* runLet(const Node*, Scope);
Cell* runLetStar(const Node*, Scope);
Cell* runProg(const Node*, Scope);
Cell* runGo(const Node*, Scope);
Cell* runReturn(const Node*, Scope);
Cell* runFunction(const Node*, Scope);
Cell* runFuncall(const Node*, Scope);
Cell* runStringp(const Node*, Scope);
Cell* runCharacterp(const Node*, Scope);
Cell* runArrayp(const Node*, Scope);
Cell* runLength(const Node*, Scope);
Cell* runChar(const Node*, Scope);
Cell* runCoerce(const Node*, Scope);
Cell* runStringEqual(const Node*, Scope);
Cell* runCharEqual(const Node*, Scope);
Cell* runCharLess(const Node*, Scope);
Cell* runPrint(const Node*, Scope);
Cell* runPrin1(const Node*, Scope);
Cell* runPrinc(const Node*, Scope);
Cell* runRead(const Node*, Scope);
Cell* runEval(const Node*, Scope);

// A PROGN over a decoded sequence; forms is the list the plain evaluator
// would protect.  The tree is known current at the call.
Cell* runSeq(const Seq& s, Cell* forms, Scope sc);
// The loop of a decoded PROG body, GoSymbol as it is (progLoop's twin).
Cell* runProgBody(const ProgBody& pb, Cell* body, Scope sc);

// The code of a function table entry, decoded when needed; null when it
// cannot be.  The code of a lambda expression likewise, counting calls.
Code* functionCode(Binding* entry);
Code* lambdaCode(Cell* f, ClosureEnv env);
// A function's call with its argument values already bound: the frame
// filled from them and the body run.
Cell* callWithValues(Binding* entry, const Binding* values, int32_t n);
// A user function's call with the decoded argument forms of a call node.
Cell* callFunctionWith(Binding* entry, const Node* call, Scope caller);
// The same once its code is found, with the call's kids from kid `first` on,
// argForms the list of their forms.
Cell* callCodeWith(Binding* entry, Code* code, const Node* call, int32_t first, Cell* argForms,
                   Scope caller);
// The node of a function's body that stands for `form`, or null.
const Node* findNode(const Code& code, const Cell* form);
// runCall once the collection test has passed.
Cell* callNode(const Node* call, Scope caller);
// A UserCall node's call the simple way (code.cpp).
Cell* fastUserCall(const Node* call, Scope caller);
// (FUNCALL f arg...) of a symbol f, argForms the list of the arg forms:
// the evaluation of the form (f arg...) made from them, with a user
// function's arguments bound from the call node's kids from kid 1 on.
Cell* funcallSymbol(Cell* f, const Node* call, Cell* argForms, Scope sc);
// The call of a lambda expression with the decoded argument forms of a node,
// from kid `first` on; argForms is the list of those forms.
Cell* callClosureWith(Cell* f, const Node* call, int32_t first, Cell* argForms, Scope caller);

// ---------------------------------------------------------------------------
// Lean closure calls (their rules: code.cpp), inline here for MAPCAR's loop
// ---------------------------------------------------------------------------

// More native stack than a call level through the code cache takes.
constexpr size_t CALL_LEVEL_BYTES = 4096;
// Native stack that a lean call keeps from the guard's limit: the guard's
// looks of the copying call (bindKids's, a simple callee's) are made from
// other depths, a little deeper or shallower, and none of them may trip
// where the lean call's would not; near the limit the call goes the whole
// way, which makes them.
constexpr size_t LEAN_CALL_MARGIN = 3 * CALL_LEVEL_BYTES;

// The current tree a call node kept for the closure f, or null.  The kept
// tree is read only while no tree has been freed since the node kept it.
inline Code* keptClosureTree(Cell* f, const Node* call) {
    Code* code = call->code;
    if (!code || call->generation != codeGeneration || code->root != f || !current(code)) {
        return nullptr;
    }
    return code;
}

// The stacks and the guard far enough off for a lean call's frame of
// `count` records.
inline bool leanStacksFit(int32_t count) {
    return curLocStack + count + 1 < locStackWatch && !nearGuardBy(LEAN_CALL_MARGIN) &&
           curCellStack + 2 <= CELL_STACK_SIZE - ROOT_STACK_MARGIN;
}

// What a lean call needs of the moment, but for the budget: the tree not
// running the lean way already, the caller's frame not marked, the stacks
// and the guard far off, and the call's arguments one decoded kid for
// each parameter (as bindKids takes them).
inline bool leanCallFits(const Code* code, int32_t envCount, const Node* call, int32_t first,
                         Scope sc) {
    int32_t n = code->params.n;
    return !code->leanBusy && sc.mark <= 0 && current(code) && leanStacksFit(n + envCount) &&
           (n == 0 || (call->count - first == n && call->info && call->epoch == codeEpoch));
}

// What the arguments and the body of a lean call take at most; false where
// one of them cannot run simply now.  *natives: whether one runs simply
// only while the prelude's natives stand.
inline bool leanCallCost(const Code* code, const Node* call, int32_t first, int64_t* most,
                         bool* natives) {
    const Node* body = code->body.kid[0];
    if (!simpleNow(body)) return false;
    *most = body->most;
    *natives = body->simple != Simple::Always;
    for (int32_t i = 0; i < code->params.n; ++i) {
        const Node* k = call->kid[first + i];
        if (!simpleNow(k)) return false;
        *most += k->most;
        *natives |= k->simple != Simple::Always;
    }
    return true;
}

// The frame of a lean call whose body returned a closure, as the copying
// call leaves it, kept on the static stack; false after the failure.
bool keepLeanFrame(Code* code, Binding* captured, int32_t envCount);

// A lean call's body run in the tree's frame (its records filled), the
// local stack counted as deep as the records would make it.
[[gnu::always_inline]] inline Cell* runLeanBody(Code* code, Binding* frame, int32_t count, Scope sc) {
    curLocStack += count + 1;
    Running running(code);
    Cell* result = fastEval(code->body.kid[0], Scope{frame, count, moveMark(sc.mark, count)});
    curLocStack -= count + 1;
    return result;
}

// What follows a lean call's body: the captured records it uses written
// back (where writeBack), the tree's frame free again, and a body's closure
// given the whole frame; the call's value.
[[gnu::always_inline]] inline Cell* endLeanCall(Code* code, const Binding* frame, int32_t n,
                                                const ClosureEnv& env, Cell* result, bool writeBack) {
    if (writeBack) {
        const int32_t* used = code->leanSlots;
        for (int32_t j = 0; j < code->leanCount; ++j) {
            env.frame[used[j]].flag = frame[n + used[j]].flag;
            env.frame[used[j]].value = frame[n + used[j]].value;
        }
    }
    code->leanBusy = false;
    if (result && isClosure(result) && !keepLeanFrame(code, env.frame, env.count)) return nullptr;
    return result;
}

// The lean call once it fits and costs `most`: false, having done nothing,
// where the budget is short of it; else true with *out the call's value
// (null after an error).  Params: the parameters' count where the caller
// knows it, else -1.
template <int32_t Params = -1>
[[gnu::always_inline]] inline bool runLeanCall(Cell* f, ClosureEnv env, Code* code, const Node* call,
                                               int32_t first, Scope sc, int64_t most, Cell** out) {
    if (allocBudget <= most) return false;
    int32_t n = Params >= 0 ? Params : code->params.n;
    Binding* frame = code->leanFrame;
    const int32_t* used = code->leanSlots;
    code->leanBusy = true;
    Cell* result;
    {
        // The closure protected as bindKids sees it (two entries).
        Protect protect(f);
        for (int32_t i = 0; i < n; ++i) {
            Cell* value = fastEval(call->kid[first + i], sc);
            if (!value) {
                code->leanBusy = false;
                puts("エラー: 引数が多すぎます");
                *out = nullptr;
                return true;
            }
            frame[i].value = value;
        }
        for (int32_t j = 0; j < code->leanCount; ++j) frame[n + used[j]] = env.frame[used[j]];
        result = runLeanBody(code, frame, n + env.count, sc);
    }
    *out = endLeanCall(code, frame, n, env, result, true);
    return true;
}

// What a lean call for the closure proven by the last one must look at
// again: the closure frames' generation, and the stacks and the guard for a
// frame of `count` records.
inline bool provenCallFits(const Code* code, int32_t count) {
    return code->envGeneration == closureEnvGeneration && leanStacksFit(count);
}

// A loop that calls one closure through one node (MAPCAR's): once a call
// through callClosureWith has left the node's tree for f going the lean
// way, startLeanRun notes what stays from call to call (false where there
// is no such tree), and leanRunCall makes the next call the lean way where
// callClosureWith would: false, having done nothing, where it cannot now.
//
// A lean call changes no code, frees no tree, touches no native, leaves the
// tree's lean frame free and the call node as it was: once one has gone
// the lean way for f, the next for the same f, with nothing but the loop's
// own steps in between (the loop forgets `proven` whenever anything else
// runs), has only the closure frames' generation, the budget and the
// stacks to look at again.
struct LeanRun {
    Code* code = nullptr;
    int64_t most = 0;
    bool natives = false;
    Cell* proven = nullptr;   // the closure the last call went the lean way for
};
bool startLeanRun(LeanRun& run, Cell* f, const Node* call, int32_t first);
[[gnu::always_inline]] inline bool leanRunCall(LeanRun& run, Cell* f, const Node* call,
                                               int32_t first, Scope sc, Cell** out) {
    Code* code = run.code;
    if (run.proven == f) {
        if (!provenCallFits(code, code->params.n + code->env.count)) {
            run.proven = nullptr;
            return false;
        }
    } else if (keptClosureTree(f, call) != code || code->envGeneration != closureEnvGeneration ||
               (run.natives && !nativesIntact) || !leanCallFits(code, code->env.count, call, first, sc)) {
        return false;
    }
    run.proven = nullptr;
    // MAPCAR's closures take one argument.
    bool ran = code->params.n == 1 ? runLeanCall<1>(f, code->env, code, call, first, sc, run.most, out)
                                   : runLeanCall(f, code->env, code, call, first, sc, run.most, out);
    if (ran && *out) run.proven = f;
    return ran;
}

// The next call through the same node for run.proven, the closure the last
// call went the lean way for, with argument() yielding the value of the
// node's one argument (read as that kid reads it, taking nothing): what
// leanRunCall does for it, where it is known that the tree's frame already
// holds the captured records the body uses.  Every lean call copies them in
// and writes them back, and none but a lean call of the same tree runs
// between two of the loop's, so they are still equal; a body that cannot
// change them (leanKeeps) is not followed by a write-back either.  False,
// with proven forgotten and nothing done, where leanRunCall would not go
// the lean way.
template <class Argument>
[[gnu::always_inline]] inline bool leanRunAgain(LeanRun& run, Argument argument, Scope sc,
                                                Cell** out) {
    Code* code = run.code;
    int32_t count = 1 + code->env.count;
    if (code->params.n != 1 || !provenCallFits(code, count) || allocBudget <= run.most) {
        run.proven = nullptr;
        return false;
    }
    Binding* frame = code->leanFrame;
    code->leanBusy = true;
    Cell* result;
    {
        Protect protect(run.proven);   // as runLeanCall protects the closure
        frame[0].value = argument();
        result = runLeanBody(code, frame, count, sc);
    }
    result = endLeanCall(code, frame, 1, code->env, result, !code->leanKeeps);
    if (!result) run.proven = nullptr;
    *out = result;
    return true;
}

