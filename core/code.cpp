// code.cpp - the code cache: decoding forms into trees of nodes, finding
// and forgetting trees, and the calls of functions, closures and PROG loops
// through them.  The rules a tree follows are written once, in code.h; the
// nodes' run functions are in code_run.cpp.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/builtins.h"
#include "core/code_nodes.h"
#include "core/code_prelude.h"
#include "core/frames.h"

bool codeEnabled = true;
uint32_t codeEpoch = 1;
uint32_t codeGeneration;

namespace {

// The macro call node whose expansion is being made, its argument forms,
// and, once MacroExec has the expansion, the body of the PROG it is
// (runKeptLoop).
struct PendingExpansion {
    const Node* call = nullptr;
    Cell* argForms = nullptr;
    Cell* body = nullptr;
};
PendingExpansion pendingExpansion;

// Deeper or larger code stays with the plain evaluator.
constexpr int32_t MAX_DEPTH = 2'000;
constexpr int32_t MAX_NODES = 200'000;
// Closures made and called between two collections each get a tree; past
// this many trees they run plain until a collection frees some.
constexpr size_t MAX_LIVE_CODES = 50'000;

// Held through pointers that are never destroyed, so that the trees stay
// reachable to the leak checker at exit.
std::vector<Code*>& liveCodes = *new std::vector<Code*>;       // every tree not yet freed
Code* functionCodes[FUNCTION_TABLE_SIZE];   // by function table entry

// Trees of lambda expressions and PROG bodies, by their root cell's offset.
// A root seen once maps to SEEN_ONCE: it is decoded when it comes again, so
// that a closure called once, or a loop that jumps once, costs no decoding.
Code* const SEEN_ONCE = reinterpret_cast<Code*>(uintptr_t{1});

struct RootTable {
    struct Slot {
        uint32_t key;
        Code* code;
    };
    static constexpr uint32_t EMPTY = 0xFFFFFFFFu;
    static constexpr uint32_t GONE = 0xFFFFFFFEu;
    std::vector<Slot> slots;
    uint32_t used = 0;   // slots not EMPTY

    static uint32_t hash(uint32_t key) { return (key / sizeof(Cell)) * 2654435761u; }
    static Cell* cellAt(uint32_t key) {
        return reinterpret_cast<Cell*>(reinterpret_cast<char*>(cl) + key);
    }

    Slot* find(const Cell* root) {
        if (slots.empty()) return nullptr;
        uint32_t key = offsetIn(cl, root);
        uint32_t mask = static_cast<uint32_t>(slots.size()) - 1;
        for (uint32_t i = hash(key) & mask;; i = (i + 1) & mask) {
            if (slots[i].key == key) return &slots[i];
            if (slots[i].key == EMPTY) return nullptr;
        }
    }
    void put(const Cell* root, Code* code) {
        if ((used + 1) * 2 > slots.size()) rebuild(slots.empty() ? 64 : slots.size() * 2);
        uint32_t key = offsetIn(cl, root);
        uint32_t mask = static_cast<uint32_t>(slots.size()) - 1;
        uint32_t i = hash(key) & mask;
        while (slots[i].key != EMPTY && slots[i].key != key) i = (i + 1) & mask;
        if (slots[i].key == EMPTY) ++used;
        slots[i] = {key, code};
    }
    // Rebuilds with room for at least `size` slots, a power of two.
    void rebuild(size_t size) {
        std::vector<Slot> old;
        old.swap(slots);
        size_t capacity = 64;
        while (capacity < size) capacity *= 2;
        size = capacity;
        slots.assign(size, Slot{EMPTY, nullptr});
        used = 0;
        for (const Slot& s : old) {
            if (s.key != EMPTY && s.key != GONE) put(cellAt(s.key), s.code);
        }
    }
    // Forgets the roots that a collection found unreachable.
    void sweep() {
        size_t live = 0;
        for (Slot& s : slots) {
            if (s.key == EMPTY || s.key == GONE) continue;
            if (cellMark[cellIndex(cellAt(s.key))] == MARK_FREE) {
                if (s.code != SEEN_ONCE) s.code->forgotten = true;
                s.key = GONE;
                continue;
            }
            if (s.code != SEEN_ONCE && !current(s.code)) {
                s.code->forgotten = true;
                s.code = SEEN_ONCE;
            }
            ++live;
        }
        if (used > 64 && live * 4 < used) rebuild(live * 4);
    }
};

RootTable& lambdaCodes = *new RootTable;

inline void flag(Cell* c) { c->flags |= CELL_CODE; }

// The number of forms in a list, or -1 when it runs into a cycle.
int32_t listLength(Cell* list) {
    bool cycle;
    int32_t n = chainCells(list, &cycle);
    return cycle ? -1 : n;
}

bool isVariableName(const Cell* c) { return isSymbol(c) && c->attr != 'c'; }

// The most cells and slots a simple node may take: past that, the budget
// test that lets it run simply rarely passes anyway.
constexpr int32_t MOST_SIMPLE = 1'000;
// What an operation takes at most: a ratio's cell and its two integer slots.
constexpr int32_t MOST_PER_OPERATION = 3;

// The op of a node decoded from a built-in's form.
Op opOf(Builtin id) {
    using B = Builtin;
    switch (id) {
        case B::Car: return Op::Car;
        case B::Cdr: return Op::Cdr;
        case B::Atom: return Op::Atom;
        case B::Consp: return Op::Consp;
        case B::Null: return Op::Null;
        case B::Numberp: return Op::Numberp;
        case B::Integerp: return Op::Integerp;
        case B::Symbolp: return Op::Symbolp;
        case B::OnePlus: return Op::OnePlus;
        case B::OneMinus: return Op::OneMinus;
        case B::Minusp: return Op::Minusp;
        case B::Cons: return Op::Cons;
        case B::Eq: return Op::Eq;
        case B::Eql: return Op::Eql;
        case B::NumberEqual: return Op::NumberEqual;
        case B::Plus: return Op::Plus;
        case B::Times: return Op::Times;
        case B::Minus: return Op::Minus;
        case B::Divide: return Op::Divide;
        case B::If: return Op::If;
        case B::Cond: return Op::Cond;
        case B::Progn: return Op::Progn;
        case B::Prog1: return Op::Prog1;
        case B::And: return Op::And;
        case B::Or: return Op::Or;
        case B::List: return Op::List;
        case B::Setq: return Op::Setq;
        case B::Go: return Op::Go;
        case B::Return: return Op::Return;
        case B::Function: return Op::Function;
        case B::Stringp: return Op::Stringp;
        case B::Characterp: return Op::Characterp;
        case B::Arrayp: return Op::Arrayp;
        case B::Length: return Op::Length;
        case B::Char: return Op::Char;
        case B::StringEqual: return Op::StringEqual;
        case B::CharEqual: return Op::CharEqual;
        case B::CharLess: return Op::CharLess;
        case B::Print: return Op::Print;
        case B::Prin1: return Op::Prin1;
        case B::Princ: return Op::Princ;
        default: return Op::Other;
    }
}

// The least simplicity of some nodes, and what they take at most together;
// past what a simple run may take, never simple.
struct Weight {
    Simple simple = Simple::Always;
    int64_t most = 0;
    void add(const Node* k) {
        if (!k) return;
        if (k->simple == Simple::Never) simple = Simple::Never;
        if (k->simple == Simple::WhileNatives && simple == Simple::Always) simple = Simple::WhileNatives;
        most += k->most;
    }
    void settle() {
        if (most > MOST_SIMPLE) simple = Simple::Never;
    }
};

// Whether a node is simple, and what it takes at most; its kids are
// classified already.
void classify(Node* n) {
    if (n->leaf != Leaf::No) {
        n->op = Op::Leaf;
        n->simple = Simple::Always;
        return;
    }
    if (n->op == Op::Other) return;
    Weight w{n->op == Op::NativeCall ? Simple::WhileNatives : Simple::Always, n->most};
    int64_t& most = w.most;
    for (int32_t i = 0; i < n->count; ++i) w.add(n->kid[i]);
    if (n->op == Op::UserCall) w.add(n->callee->body.kid[0]);
    if (n->op == Op::Cond) {
        for (int32_t i = 0; i < n->count; ++i) {
            for (int32_t j = 0; j < n->clauses[i].count; ++j) w.add(n->clauses[i].kid[j]);
        }
    }
    switch (n->op) {
        case Op::OnePlus:
        case Op::OneMinus: most += MOST_PER_OPERATION; break;
        case Op::Cons: most += 1; break;
        case Op::Plus:
        case Op::Times: most += 2 + MOST_PER_OPERATION * int64_t{n->count}; break;
        case Op::Minus:
        case Op::Divide: most += MOST_PER_OPERATION * int64_t{n->count - 1}; break;
        case Op::List: most += n->count; break;
        case Op::Length: most += 2; break;
        default: break;
    }
    w.settle();
    n->simple = w.simple;
    n->most = static_cast<int32_t>(most);
    n->fast = fastRunOf(n->op, n);
}

// A call's arguments (or COND's tests) together, as classify weighs a
// node's kids.
void noteArguments(Node* n) {
    Weight w;
    for (int32_t i = 0; i < n->count; ++i) w.add(n->kid[i]);
    w.settle();
    n->argsSimple = w.simple;
    n->argsMost = static_cast<int32_t>(w.most);
}

// ---------------------------------------------------------------------------
// Calls of functions whose body is one simple form
//
// Such a call, with simple arguments, is simple itself: its evaluation takes
// what the arguments and the body take at most, and callNode's way for it
// (the guard, the frame, its local-stack entries, the body) is done in
// place (fastUserCall) without the collection tests and protections that
// cannot be seen while nothing can be collected.  The node knows the
// callee's tree as it was when the node was decoded, so:
//  - the callee's tree is decoded then, inside the caller's decoding (a few
//    definitions deep at most, and never inside its own), and one that holds
//    such calls itself is no callee, so simple calls do not nest;
//  - a DEFUN or DEFMACRO of a function that such a node calls advances the
//    code epoch, so that no tree decoded before runs again, and the walk of
//    a kept loop finds no such node decoded in another epoch.  Every tree is
//    then decoded anew as it is next entered, so a function that is defined
//    again is called this way no more (a program that redefines one in a
//    loop would otherwise decode everything at every turn).
// ---------------------------------------------------------------------------

// By function entry: whether some UserCall node calls it, or whether it was
// defined again after one did.
enum CalledSimply : uint8_t { NOT_YET, CALLED, DEFINED_AGAIN };
std::vector<uint8_t>& calledSimply = *new std::vector<uint8_t>;
// The entries whose definitions are being decoded, innermost last: a callee
// is decoded inside its caller's decoding, a few levels deep at most, and
// never inside its own.
std::vector<const Binding*>& decodingEntries = *new std::vector<const Binding*>;
constexpr size_t MOST_NESTED_DECODING = 8;

const Code* simpleCallee(Binding* entry, int32_t count) {
    size_t index = static_cast<size_t>(entry - fv);
    if (index >= calledSimply.size()) calledSimply.resize(index + 1, NOT_YET);
    if (calledSimply[index] == DEFINED_AGAIN || entry->flag != 'f' || nativeBody(entry) ||
        nativeFrameBody(entry) ||
        decodingEntries.size() >= MOST_NESTED_DECODING ||
        std::find(decodingEntries.begin(), decodingEntries.end(), entry) != decodingEntries.end()) {
        return nullptr;
    }
    const Code* c = functionCode(entry);
    if (c->kind != CodeKind::Function || c->native || c->frameNative || c->userCalls ||
        c->params.rest != -1 || c->params.n != count || c->body.count != 1 ||
        c->body.kid[0]->simple == Simple::Never) {
        return nullptr;
    }
    calledSimply[index] = CALLED;
    return c;
}

}  // namespace

void noteFunctionDefinition(const Binding* entry) {
    noteRedefinition(entry);
    size_t index = static_cast<size_t>(entry - fv);
    if (index < calledSimply.size() && calledSimply[index] == CALLED) {
        calledSimply[index] = DEFINED_AGAIN;
        ++codeEpoch;
    }
}

namespace {

// ---------------------------------------------------------------------------
// Decoding
// ---------------------------------------------------------------------------

struct Decoder {
    explicit Decoder(Code& c) : code(c) {}
    Code& code;
    int32_t depth = 0;
    int32_t nodes = 0;
    bool limited = false;   // some form was left plain for the depth or size
    // The records of the frame the forms being decoded run in, as far as
    // they are known, and whether there are none beyond them: a variable is
    // given the record a lookup from record 0 finds (frames are built by the
    // constructs themselves, so this is what every run finds while the
    // scope mark is 1 or less).
    std::vector<Cell*> layout;
    bool complete = false;

    int32_t resolve(const Cell* symbol) const {
        for (size_t i = 0; i < layout.size(); ++i) {
            if (layout[i] == symbol) return static_cast<int32_t>(i);
        }
        return complete ? SLOT_GLOBAL : SLOT_UNKNOWN;
    }
    // The layout with new records in front, for the extent of a construct.
    struct Nested {
        Decoder& d;
        size_t added;
        Nested(Decoder& decoder, Cell* const* names, int32_t n) : d(decoder), added(n) {
            d.layout.insert(d.layout.begin(), names, names + n);
        }
        ~Nested() { d.layout.erase(d.layout.begin(), d.layout.begin() + static_cast<long>(added)); }
    };

    Node* newNode(Run run, Cell* form, int32_t count) {
        ++nodes;
        Node* n = code.arena.array<Node>(1);
        n->run = run;
        n->form = form;
        n->epoch = code.epoch;
        n->count = count;
        if (count > 0) {
            n->kid = code.arena.array<Node*>(count);
            n->spine = code.arena.array<Cell*>(count);
        }
        return n;
    }

    Node* plain(Cell* form) { return newNode(runPlain, form, 0); }

    Node* leaf(Leaf kind, Cell* form, Cell* value) {
        Node* n = newNode(runLeaf, form, 0);
        n->leaf = kind;
        n->aux = value;
        if (kind == Leaf::Var) n->slot = resolve(value);
        n->op = Op::Leaf;
        n->simple = Simple::Always;
        n->fast = fastRunOf(Op::Leaf, n);
        return n;
    }

    // The forms of a list, each decoded, with the cell holding it; the list
    // must not be circular.
    void fill(Node** kid, Cell** spine, Cell* list, int32_t count) {
        Cell* c = list;
        for (int32_t i = 0; i < count; ++i, c = cdr(c)) {
            flag(c);
            spine[i] = c;
            kid[i] = form(car(c));
        }
    }

    Seq seq(Cell* list, int32_t count) {
        Seq s{count, nullptr, nullptr};
        if (count > 0) {
            s.kid = code.arena.array<Node*>(count);
            s.spine = code.arena.array<Cell*>(count);
            fill(s.kid, s.spine, list, count);
        }
        return s;
    }

    // A node whose kids are the form's argument forms.  info: the end of the
    // argument list is a symbol (normally NIL), as a complete call needs.
    Node* withArgs(Run run, Cell* f, int32_t least) {
        Cell* tail = cdr(f);
        int32_t n = listLength(tail);
        if (n < least) return plain(f);
        Node* node = newNode(run, f, n);
        fill(node->kid, node->spine, tail, n);

        Cell* end = tail;
        for (int32_t i = 0; i < n; ++i) end = cdr(end);
        node->info = isSymbol(end);
        return node;
    }

    Node* form(Cell* f);
    Node* cond(Cell* f);
    Node* let(Cell* f, bool star);
    Node* progForm(Cell* f);
    Node* oneForm(Run run, Cell* f);
    ProgBody* progBody(Cell* body);
    Params params(Cell* list, bool acceptBody);
};

Node* Decoder::form(Cell* f) {
    if (!isCons(f)) {
        if (!isSymbol(f)) return leaf(Leaf::Const, f, f);
        if (f->attr == 'c') return leaf(Leaf::Keyword, f, f);
        return leaf(Leaf::Var, f, f);
    }
    Cell* head = car(f);
    if (depth >= MAX_DEPTH || nodes >= MAX_NODES) {
        limited = true;
        return plain(f);
    }
    if (!isSymbol(head)) return plain(f);
    flag(f);
    ++depth;
    Node* n = nullptr;
    Cell* tail = cdr(f);
    using B = Builtin;
    switch (static_cast<B>(symbolBuiltin(head))) {
        case B::None:
            n = withArgs(runCall, f, 0);
            n->aux = head;
            n->owner = &code;
            noteArguments(n);
            if (Binding* entry = getFuncval2(head)) {
                // A call of one of the prelude's native functions, with its
                // arguments: simple while the natives are intact.
                int32_t most = nativeMostTaken(entry, n->count);
                if (most >= 0 && n->info) {
                    n->op = Op::NativeCall;
                    n->most = most;
                    n->entry = entry;
                    n->native = nativeBody(entry);
                    n->native1 = nativeValue1(entry);
                    n->native2 = nativeValue2(entry);
                } else if (n->info && n->count > 0) {
                    if (const Code* callee = simpleCallee(entry, n->count)) {
                        n->op = Op::UserCall;
                        n->callee = callee;
                        n->calleeEpoch = codeEpoch;
                        n->entry = entry;
                        code.userCalls = true;
                    }
                }
            }
            break;
        case B::Quote:
            if (isCons(tail)) {
                flag(tail);
                n = leaf(Leaf::Quote, f, car(tail));
            }
            break;
        case B::Car: n = withArgs(runCar, f, 1); break;
        case B::Cdr: n = withArgs(runCdr, f, 1); break;
        case B::Atom: n = withArgs(runAtom, f, 1); break;
        case B::Consp: n = withArgs(runConsp, f, 1); break;
        case B::Null: n = withArgs(runNull, f, 1); break;
        case B::Numberp: n = withArgs(runNumberp, f, 1); break;
        case B::Integerp: n = withArgs(runIntegerp, f, 1); break;
        case B::Symbolp: n = withArgs(runSymbolp, f, 1); break;
        case B::OnePlus: n = withArgs(runOnePlus, f, 1); break;
        case B::OneMinus: n = withArgs(runOneMinus, f, 1); break;
        case B::Minusp: n = withArgs(runMinusp, f, 1); break;
        case B::Cons: n = withArgs(runCons, f, 2); break;
        case B::Eq: n = withArgs(runEq, f, 2); break;
        case B::Eql: n = withArgs(runEql, f, 2); break;
        case B::NumberEqual: n = withArgs(runNumberEqual, f, 2); break;
        case B::Plus: n = withArgs(runPlus, f, 0); break;
        case B::Times: n = withArgs(runTimes, f, 0); break;
        case B::Minus: n = withArgs(runMinus, f, 1); break;
        case B::Divide: n = withArgs(runDivide, f, 1); break;
        case B::If: n = withArgs(runIf, f, 1); break;
        case B::Progn: n = withArgs(runProgn, f, 0); break;
        case B::Prog1: n = withArgs(runProg1, f, 0); break;
        case B::And: n = withArgs(runAnd, f, 0); break;
        case B::Or: n = withArgs(runOr, f, 0); break;
        case B::List: n = withArgs(runList, f, 0); break;
        case B::Funcall: n = withArgs(runFuncall, f, 1); break;
        case B::Return: n = withArgs(runReturn, f, 0); break;
        case B::Stringp: n = withArgs(runStringp, f, 1); break;
        case B::Characterp: n = withArgs(runCharacterp, f, 1); break;
        case B::Arrayp: n = withArgs(runArrayp, f, 1); break;
        case B::Length: n = withArgs(runLength, f, 1); break;
        case B::Char: n = withArgs(runChar, f, 1); break;
        case B::Coerce: n = withArgs(runCoerce, f, 1); break;
        case B::StringEqual: n = withArgs(runStringEqual, f, 1); break;
        case B::CharEqual: n = withArgs(runCharEqual, f, 1); break;
        case B::CharLess: n = withArgs(runCharLess, f, 1); break;
        case B::Print: n = withArgs(runPrint, f, 1); break;
        case B::Prin1: n = withArgs(runPrin1, f, 1); break;
        case B::Princ: n = withArgs(runPrinc, f, 1); break;
        case B::Read: n = withArgs(runRead, f, 1); break;
        case B::Eval: n = withArgs(runEval, f, 1); break;
        case B::Cond: n = cond(f); break;
        case B::Let: n = let(f, false); break;
        case B::LetAst: n = let(f, true); break;
        case B::Prog: n = progForm(f); break;
        case B::Setq:
            if (isCons(tail) && isCons(cdr(tail)) && isVariableName(car(tail))) {
                flag(tail);
                n = newNode(runSetq, f, 1);
                n->aux = car(tail);
                n->slot = resolve(car(tail));
                fill(n->kid, n->spine, cdr(tail), 1);

            }
            break;
        case B::Go:
            if (isCons(tail) && isSymbol(car(tail))) {
                flag(tail);
                n = newNode(runGo, f, 0);
                n->aux = car(tail);
            }
            break;
        case B::Function:
            if (isCons(tail)) {
                flag(tail);
                n = newNode(runFunction, f, 0);
                n->aux = car(tail);
            }
            break;
        default:
            break;
    }
    --depth;
    if (!n) return plain(f);
    n->head = head;
    if (n->op == Op::Other && n->run != runPlain) n->op = opOf(static_cast<B>(symbolBuiltin(head)));
    classify(n);
    if (n->op == Op::Cond || n->run == runFuncall) noteArguments(n);
    return n;
}

// (COND clause ...): a test and a body for each clause up to the first that
// is not a list, where COND yields NIL.
Node* Decoder::cond(Cell* f) {
    Cell* clauses = cdr(f);
    int32_t n = listLength(clauses);
    if (n < 0) return nullptr;
    int32_t usable = 0;
    for (Cell* c = clauses; usable < n && isCons(car(c)); c = cdr(c)) ++usable;
    Seq* bodies = code.arena.array<Seq>(usable);
    Cell* c = clauses;
    for (int32_t i = 0; i < usable; ++i, c = cdr(c)) {
        int32_t length = listLength(cdr(car(c)));
        if (length < 0) return nullptr;
        bodies[i].count = length;
    }
    Node* node = newNode(runCond, f, usable);
    node->clauses = bodies;
    c = clauses;
    for (int32_t i = 0; i < usable; ++i, c = cdr(c)) {
        flag(c);
        Cell* clause = car(c);
        flag(clause);
        node->spine[i] = c;
        node->kid[i] = form(car(clause));
        bodies[i] = seq(cdr(clause), bodies[i].count);
    }
    return node;
}

// LET and LET*, when every binding is a list headed by a symbol; otherwise
// the plain evaluator reports the fault.  A kid is null for a binding
// without an init form.
Node* Decoder::let(Cell* f, bool star) {
    Cell* tail = cdr(f);
    if (!isCons(tail)) return nullptr;
    Cell* bindings = car(tail);
    if (star && !isCons(bindings) && bindings != NILCell) return nullptr;
    int32_t n = listLength(bindings);
    int32_t bodyLength = listLength(cdr(tail));
    if (n < 0 || bodyLength < 0) return nullptr;
    Cell* b = bindings;
    for (int32_t i = 0; i < n; ++i, b = cdr(b)) {
        Cell* binding = car(b);
        if (!isCons(binding) || !isSymbol(car(binding))) return nullptr;
    }
    flag(tail);
    Node* node = newNode(star ? runLetStar : runLet, f, n);
    node->names = code.arena.array<Cell*>(n);
    b = bindings;
    for (int32_t i = 0; i < n; ++i, b = cdr(b)) node->names[i] = car(car(b));
    // LET's init forms run in the enclosing frame; LET*'s in the new one,
    // where the records of the bindings not made yet bind nothing.
    std::vector<Cell*> pending(n > 0 ? static_cast<size_t>(n) : 0, nullptr);
    b = bindings;
    for (int32_t i = 0; i < n; ++i, b = cdr(b)) {
        flag(b);
        Cell* binding = car(b);
        flag(binding);
        node->spine[i] = b;
        if (isCons(cdr(binding))) {
            flag(cdr(binding));
            if (star) {
                Nested inner(*this, pending.data(), n);
                node->kid[i] = form(car(cdr(binding)));
            } else {
                node->kid[i] = form(car(cdr(binding)));
            }
        }
        if (star) pending[static_cast<size_t>(i)] = node->names[i];
    }
    Nested inner(*this, node->names, n);
    node->body = seq(cdr(tail), bodyLength);
    return node;
}

// (PROG variables statement-or-label ...), when every variable is a symbol.
Node* Decoder::progForm(Cell* f) {
    Cell* tail = cdr(f);
    if (!isCons(tail)) return nullptr;
    Cell* variables = car(tail);
    int32_t n = listLength(variables);
    if (n < 0) return nullptr;
    Cell* v = variables;
    for (int32_t i = 0; i < n; ++i, v = cdr(v)) {
        if (!isSymbol(car(v))) return nullptr;
    }
    Cell** names = code.arena.array<Cell*>(n);
    v = variables;
    for (int32_t i = 0; i < n; ++i, v = cdr(v)) names[i] = car(v);
    ProgBody* body;
    {
        Nested inner(*this, names, n);
        body = progBody(cdr(tail));
    }
    if (!body) return nullptr;
    body->epoch = code.epoch;
    flag(tail);
    Node* node = newNode(runProg, f, 0);
    node->names = names;
    v = variables;
    for (int32_t i = 0; i < n; ++i, v = cdr(v)) flag(v);
    node->info = n;
    node->prog = body;
    return node;
}

namespace {

// The variable leaf of (NULL l) as IF's test with one branch, l read from a
// known record or the global; else null.
const Node* nullTestLeaf(const Node* n) {
    if (!n || n->op != Op::If || n->count != 2) return nullptr;
    const Node* test = n->kid[0];
    if (test->op != Op::Null || test->count != 1) return nullptr;
    const Node* l = test->kid[0];
    if (l->op != Op::Leaf || l->leaf != Leaf::Var) return nullptr;
    return l->slot >= 0 || l->slot == SLOT_GLOBAL ? l : nullptr;
}

bool sameVariable(const Node* a, const Node* b) {
    return a->op == Op::Leaf && a->leaf == Leaf::Var && a->aux == b->aux && a->slot == b->slot;
}

// (IF (NULL l) ...) (IF (NULL l) ...) (SETQ v (CAR l)), as ProgBody's stepAt.
bool isListStep(const Node* a, const Node* b, const Node* c) {
    const Node* l = nullTestLeaf(a);
    const Node* m = nullTestLeaf(b);
    if (!l || !m || !sameVariable(m, l)) return false;
    if (!c || c->op != Op::Setq || c->slot < 0 || c->simple != Simple::Always) return false;
    const Node* get = c->kid[0];
    return get->op == Op::Car && get->count == 1 && sameVariable(get->kid[0], l);
}

// A leaf that pureLeafValue reads: a variable with its record or a constant.
bool pureLeaf(const Node* k) {
    return k->op == Op::Leaf && ((k->leaf == Leaf::Var && k->slot >= 0) || k->leaf == Leaf::Const);
}

// (IF (= x y) ...) without an else branch, x and y such leaves, as
// ProgBody's opening step.
bool isTestStep(const Node* s) {
    if (!s || s->op != Op::If || s->count != 2) return false;
    const Node* test = s->kid[0];
    return test->op == Op::NumberEqual && test->count == 2 && pureLeaf(test->kid[0]) &&
           pureLeaf(test->kid[1]);
}

// (SETQ l (CDR l)), as ProgBody's closing step.
bool isCdrStep(const Node* s) {
    if (!s || s->op != Op::Setq || s->simple != Simple::Always) return false;
    if (s->slot < 0 && s->slot != SLOT_GLOBAL) return false;
    const Node* get = s->kid[0];
    return get->op == Op::Cdr && get->count == 1 && sameVariable(get->kid[0], s);
}

// (SETQ v (1+ x)), v and x variables of known records, as ProgBody's
// closing step.
bool isCountStep(const Node* s) {
    if (!s || s->op != Op::Setq || s->simple != Simple::Always || s->slot < 0) return false;
    const Node* step = s->kid[0];
    if (step->op != Op::OnePlus || step->count != 1) return false;
    const Node* x = step->kid[0];
    return x->op == Op::Leaf && x->leaf == Leaf::Var && x->slot >= 0;
}

}  // namespace

ProgBody* Decoder::progBody(Cell* body) {
    int32_t n = listLength(body);
    if (n < 0) return nullptr;
    ProgBody* pb = code.arena.array<ProgBody>(1);
    pb->count = n;
    pb->kid = code.arena.array<Node*>(n);
    pb->spine = code.arena.array<Cell*>(n);
    pb->labels = code.arena.array<Cell*>(n);
    pb->labelAt = code.arena.array<int32_t>(n);
    Cell* c = body;
    Weight w;
    for (int32_t i = 0; i < n; ++i, c = cdr(c)) {
        flag(c);
        pb->spine[i] = c;
        Cell* element = car(c);
        if (!isSymbol(element)) {
            Node* statement = form(element);
            pb->kid[i] = statement;
            w.add(statement);
            continue;
        }
        bool known = false;
        for (int32_t j = 0; j < pb->labelCount; ++j) known |= pb->labels[j] == element;
        if (!known) {
            pb->labels[pb->labelCount] = element;
            pb->labelAt[pb->labelCount++] = i;
        }
    }
    w.settle();
    pb->simple = w.simple;
    pb->most = static_cast<int32_t>(w.most);
    const Node* last = n > 0 ? pb->kid[n - 1] : nullptr;
    pb->loopTo = last && last->op == Op::Go ? labelPosition(*pb, last->aux) : -1;
    pb->stepAt = -1;
    for (int32_t i = 0; i + 2 < n && pb->stepAt < 0; ++i) {
        if (isListStep(pb->kid[i], pb->kid[i + 1], pb->kid[i + 2])) pb->stepAt = i;
    }
    if (pb->stepAt >= 0) {
        pb->open = OpenStep::List;
        pb->stepList = pb->kid[pb->stepAt]->kid[0]->kid[0];
        pb->stepSlot = pb->kid[pb->stepAt + 2]->slot;
    } else if (pb->loopTo >= 0 && pb->loopTo + 1 < n && isTestStep(pb->kid[pb->loopTo + 1])) {
        pb->stepAt = pb->loopTo + 1;
        pb->open = OpenStep::Test;
        const Node* test = pb->kid[pb->stepAt]->kid[0];
        pb->testLeft = test->kid[0];
        pb->testRight = test->kid[1];
    }
    pb->closeAt = -1;
    if (pb->loopTo >= 0 && n >= 2) {
        const Node* s = pb->kid[n - 2];
        if (isCdrStep(s)) {
            pb->closeAt = n - 2;
            pb->close = CloseStep::Cdr;
            pb->closeList = s->kid[0]->kid[0];
        } else if (isCountStep(s)) {
            pb->closeAt = n - 2;
            pb->close = CloseStep::Count;
            pb->closeFrom = s->kid[0]->kid[0]->slot;
            pb->closeSlot = s->slot;
        }
    }
    pb->bodyFrom = pb->stepAt + (pb->open == OpenStep::List ? 3 : 1);
    pb->passes = pb->loopTo >= 0 && pb->stepAt == pb->loopTo + 1 && pb->closeAt == n - 2 &&
                 pb->bodyFrom <= pb->closeAt;
    return pb;
}

// A parameter list as bindParameterNames walks it, the record after a rest
// parameter left without a symbol.
Params Decoder::params(Cell* list, bool acceptBody) {
    Params p;
    p.n = tlength(list);
    p.rest = -1;
    p.names = code.arena.array<Cell*>(p.n);
    Cell* c = list;
    for (int32_t i = 0; i < p.n; ++i) {
        flag(c);
        Cell* element = car(c);
        if (element == AMPREST || (acceptBody && element == AMPBODY)) {
            p.rest = i;
            if (i + 1 >= p.n) return {p.n, -2, p.names};
            c = cdr(c);
            flag(c);
            element = car(c);
        }
        if (!isSymbol(element)) return {p.n, -2, p.names};
        p.names[i] = element;
        c = cdr(c);
        if (p.rest >= 0) break;
    }
    if (!isSymbol(c)) return {p.n, -2, p.names};
    if (p.rest >= 0) p.names[p.n - 1] = nullptr;
    return p;
}

Code* newCode(CodeKind kind, Cell* root) {
    Code* code = new Code;
    code->kind = kind;
    code->root = root;
    code->epoch = codeEpoch;
    liveCodes.push_back(code);
    flag(root);
    return code;
}

// A definition (params . body) of a function or macro.
Code* decodeDefinition(Cell* value, bool macro) {
    Code* code = newCode(macro ? CodeKind::Macro : CodeKind::Function, value);
    Decoder d{*code};
    code->params = d.params(car(value), macro);
    // A function's frame holds its parameters alone; a macro's, copies of
    // the caller's records behind them.
    if (code->params.rest != -2) {
        d.layout.assign(code->params.names, code->params.names + code->params.n);
        d.complete = !macro;
    }
    Cell* body = cdr(value);
    int32_t length = listLength(body);
    if (macro) {
        if (length > 0) {
            flag(body);
            code->expander = d.form(car(body));
        }
    } else if (length >= 0) {
        code->body = d.seq(body, length);
    } else {
        code->body.count = -1;   // a circular body stays plain
    }
    return code;
}

// ---------------------------------------------------------------------------
// Lean closure calls
//
// A closure call copies the captured frame's records behind the parameters
// in a frame of its own, puts that frame's records on the local stack, runs
// the body and writes the copies back.  When the body is one simple form
// whose nodes read and set the frame only at the records decoding found for
// them (leanNode: no FUNCTION to capture the frame, no GO or RETURN, no
// construct with a frame of its own), and the call's arguments and the body
// run simply, only those nodes can see the frame: nothing is collected, so
// no mark reads the local stack, and nothing captures the frame.  Such a
// call (callLean) runs in a frame kept with the tree, where the parameters
// and the captured records the body uses are filled and the other records
// bind nothing, and writes back those records alone, which are the only
// ones the body can change; the local stack is counted as deep as the
// records would make it, since the recursion guard of a simple call in the
// body reads its depth.  A body that returns a closure gets the whole
// frame, as the copying call leaves it, kept on the static stack.  MAPCAR's
// loop, once a call of its closure has found the lean tree, makes the next
// calls inline through leanRunCall (code_nodes.h), which checks what
// callClosureWith would, with what the nodes take at most added up once for
// the whole run.
// ---------------------------------------------------------------------------

// The nodes a lean call's body may hold.
bool leanOp(Op op) {
    switch (op) {
        case Op::Leaf: case Op::Car: case Op::Cdr: case Op::Atom: case Op::Consp: case Op::Null:
        case Op::Numberp: case Op::Integerp: case Op::Symbolp: case Op::OnePlus: case Op::OneMinus:
        case Op::Minusp: case Op::Cons: case Op::Eq: case Op::Eql: case Op::NumberEqual:
        case Op::Plus: case Op::Times: case Op::Minus: case Op::Divide: case Op::If: case Op::Cond:
        case Op::Progn: case Op::Prog1: case Op::And: case Op::Or: case Op::List: case Op::Setq:
        case Op::NativeCall: case Op::Stringp: case Op::Characterp: case Op::Arrayp:
        case Op::Length: case Op::Char: case Op::StringEqual: case Op::CharEqual:
        case Op::CharLess: case Op::Print: case Op::Prin1: case Op::Princ:
        case Op::UserCall:   // its callee runs in a frame of its own
            return true;
        default:
            return false;
    }
}

// Whether a tree holds only such nodes, with the captured records (those
// from record n on) that its variables use added to `used`.
bool leanNode(const Node* k, int32_t n, std::vector<int32_t>& used) {
    if (!k) return true;
    if (!leanOp(k->op)) return false;
    if (k->leaf == Leaf::Var || k->op == Op::Setq) {
        if (k->slot == SLOT_UNKNOWN) return false;
        if (k->slot >= n) used.push_back(k->slot - n);
    }
    for (int32_t i = 0; i < k->count; ++i) {
        if (!leanNode(k->kid[i], n, used)) return false;
    }
    if (k->op == Op::Cond) {
        for (int32_t i = 0; i < k->count; ++i) {
            for (int32_t j = 0; j < k->clauses[i].count; ++j) {
                if (!leanNode(k->clauses[i].kid[j], n, used)) return false;
            }
        }
    }
    return true;
}

// Whether a lean tree can change none of the captured records (those from
// record n on): it sets none, and calls nothing that could run a closure
// sharing them.
bool keepsCaptured(const Node* k, int32_t n) {
    if (!k) return true;
    if (k->op == Op::UserCall || k->op == Op::NativeCall || (k->op == Op::Setq && k->slot >= n)) {
        return false;
    }
    for (int32_t i = 0; i < k->count; ++i) {
        if (!keepsCaptured(k->kid[i], n)) return false;
    }
    if (k->op == Op::Cond) {
        for (int32_t i = 0; i < k->count; ++i) {
            for (int32_t j = 0; j < k->clauses[i].count; ++j) {
                if (!keepsCaptured(k->clauses[i].kid[j], n)) return false;
            }
        }
    }
    return true;
}

// A lambda expression's tree, decoded for `captured` records behind its
// parameters: whether its calls can go the lean way, and their frame.
void planLeanCalls(Code& code, int32_t captured) {
    const Params& p = code.params;
    if (!code.envLayout || !code.envDistinct || p.rest != -1 || code.body.count != 1 ||
        code.body.kid[0]->simple == Simple::Never) {
        return;
    }
    std::vector<int32_t> used;
    if (!leanNode(code.body.kid[0], p.n, used)) return;
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    code.leanCount = static_cast<int32_t>(used.size());
    code.leanSlots = code.arena.array<int32_t>(code.leanCount);
    std::copy(used.begin(), used.end(), code.leanSlots);
    code.leanFrame = code.arena.array<Binding>(p.n + captured);
    for (int32_t i = 0; i < p.n; ++i) code.leanFrame[i] = Binding{0, p.names[i], NILCell};
    code.lean = true;
    code.leanKeeps = keepsCaptured(code.body.kid[0], p.n);
}

// Whether the non-null symbols of `count` records are distinct.
bool distinctSymbols(const Binding* records, int32_t count) {
    std::vector<Cell*> symbols;
    for (int32_t i = 0; i < count; ++i) {
        if (records[i].symbol) symbols.push_back(records[i].symbol);
    }
    std::sort(symbols.begin(), symbols.end());
    return std::adjacent_find(symbols.begin(), symbols.end()) == symbols.end();
}

// A lambda expression (LAMBDA params . body) whose tail is a list, decoded
// for a call frame of the parameters and then copies of the captured
// frame's records `env`, or with env.frame null for the parameters only.
Code* decodeLambda(Cell* f, ClosureEnv env) {
    Code* code = newCode(CodeKind::Lambda, f);
    Decoder d{*code};
    flag(cdr(f));
    code->params = d.params(car(cdr(f)), false);
    if (code->params.rest != -2) {
        d.layout.assign(code->params.names, code->params.names + code->params.n);
        if (env.frame || env.count == 0) {
            for (int32_t j = 0; j < env.count; ++j) d.layout.push_back(env.frame[j].symbol);
            d.complete = true;
            code->envLayout = true;
            code->envDistinct = distinctSymbols(env.frame, env.count);
            code->layout = d.layout;
        }
    }
    Cell* body = cdr(cdr(f));
    int32_t length = listLength(body);
    if (length >= 0) {
        code->body = d.seq(body, length);
    } else {
        code->body.count = -1;
    }
    planLeanCalls(*code, env.count);
    return code;
}

// Binds the first n records of a frame as initTemploc does, with the
// decoded parameter list.
int bindDecoded(Binding* frame, const Params& p, Cell* argForms, Scope caller) {
    int32_t n = p.n;
    if (!frame || n == 0) return 1;
    if (p.rest == -2) return 0;
    for (int32_t i = 0; i < n; ++i) {
        frame[i].flag = 0;
        frame[i].symbol = p.names[i];
        frame[i].value = p.names[i] ? NILCell : nullptr;
    }
    int32_t count = p.rest >= 0 ? n - 1 : n;
    Protect protect(argForms);
    return bindArguments(frame, 0, count, p.rest, argForms, caller, protect);
}

// The rest of bindKids (below) from argument `from`, the first that does not run
// simply (or the rest parameter), on: from there the argument forms and the
// values so far are protected.
[[gnu::noinline]] int bindKidsFrom(Binding* frame, const Params& p, const Node* call, int32_t first,
                                   Cell* argForms, Scope caller, int32_t from) {
    int32_t fixed = p.rest >= 0 ? p.rest : p.n;
    // The protection of the argument forms and the values so far is pushed
    // once an argument does not run simply: before that, nothing could be
    // collected while it would have been there.
    int32_t marker = -1;
    auto protectNow = [&](int32_t bound) {
        if (marker >= 0) return;
        marker = curCellStack;
        IncCellStack(nullptr);
        IncCellStack(argForms);
        for (int32_t j = 0; j < bound; ++j) IncCellStack(frame[j].value);
    };
    for (int32_t i = from; i < fixed; ++i) {
        const Node* k = call->kid[first + i];
        Cell* value;
        if (runsSimply(k)) {
            value = fastEval(k, caller);
        } else {
            protectNow(i);
            value = k->run(k, caller);
        }
        if (!value) {
            if (marker >= 0) curCellStack = marker;
            return 0;
        }
        frame[i].value = value;
        if (marker < 0) continue;
        IncCellStack(value);
        if (call->epoch != codeEpoch) {
            int ok;
            {
                Protect protect;
                ok = bindArguments(frame, i + 1, p.rest >= 0 ? p.n - 1 : p.n, p.rest,
                                   cdr(call->spine[first + i]), caller, protect);
            }
            curCellStack = marker;
            return ok;
        }
    }
    if (p.rest >= 0) {
        // The rest parameter takes MakeRest of the forms left.
        Cell* rest = fixed == 0 ? argForms : cdr(call->spine[first + fixed - 1]);
        if (isCons(rest)) protectNow(fixed);
        Cell* value = MakeRest(rest, caller);
        if (!value) {
            if (marker >= 0) curCellStack = marker;
            return 0;
        }
        frame[fixed].value = value;
    }
    if (marker >= 0) curCellStack = marker;
    return 1;
}

// The same with the decoded argument forms of a node, from kid `first` on,
// when the node holds one for each parameter before a rest parameter, and
// exactly one for each parameter without one; otherwise from argForms.
int bindKids(Binding* frame, const Params& p, const Node* call, int32_t first, Cell* argForms,
             Scope caller) {
    if (!frame || p.n == 0) return 1;
    int32_t given = call->count - first;
    int32_t fixed = p.rest >= 0 ? p.rest : p.n;
    if (p.rest == -2 || given < fixed || (p.rest < 0 && (given != p.n || !call->info)) ||
        call->epoch != codeEpoch) {
        return bindDecoded(frame, p, argForms, caller);
    }
    for (int32_t i = 0; i < p.n; ++i) {
        frame[i].flag = 0;
        frame[i].symbol = p.names[i];
        frame[i].value = p.names[i] ? NILCell : nullptr;
    }
    // The plain evaluator meets a runaway recursion through calls with
    // arguments at an argument, deeper than the next call: so does this one,
    // whose argument is tested as if a call level deeper.
    if (given > 0 && recursionTooDeepBy(CALL_LEVEL_BYTES)) {
        guardFailure();
        return 0;
    }
    // The arguments that run simply, up to the first that does not: nothing
    // needs protecting while they run, since nothing can be collected.
    // Where the budget covers all the call's kids together, each of them does.
    if (p.rest < 0 && kidsRunSimply(call)) {
        for (int32_t i = 0; i < fixed; ++i) {
            Cell* value = fastEval(call->kid[first + i], caller);
            if (!value) return 0;
            frame[i].value = value;
        }
        return 1;
    }
    for (int32_t i = 0; i < fixed; ++i) {
        const Node* k = call->kid[first + i];
        if (!runsSimply(k)) return bindKidsFrom(frame, p, call, first, argForms, caller, i);
        Cell* value = fastEval(k, caller);
        if (!value) return 0;
        frame[i].value = value;
    }
    if (p.rest >= 0) return bindKidsFrom(frame, p, call, first, argForms, caller, fixed);
    return 1;
}

// A call's frame once its body is done: kept for the closure the body
// returned, else given back.
inline Cell* keepOrDrop(Binding* frame, int32_t n, Cell* result) {
    if (result && isClosure(result)) {
        IncStaticStack(frame, n);
    } else {
        dropFrame(frame);
    }
    return result;
}

inline Cell* endCall(Binding* frame, int32_t n, Cell* result) {
    popLocFrame(n);
    return keepOrDrop(frame, n, result);
}

// The rest of a function call once its frame is bound: the body, read from
// the entry now, then the frame kept for a closure or released.  `known`:
// the caller has just seen the entry hold the code's definition, decoded in
// this epoch with a body of forms, and only simple evaluations (which
// change no code) have run since.
Cell* runFunctionBody(Binding* entry, Code* code, Binding* frame, int32_t n, bool known = false) {
    pushLocFrame(frame, n);
    Cell* value = entry->value;
    Cell* result;
    Scope inner{frame, n, 0};
    if (known || (code->root == value && code->epoch == codeEpoch && code->body.count >= 0)) {
        Running running(code);
        const Seq& body = code->body;
        if (code->frameNative && (result = code->frameNative(frame, n)) != DECLINED) {
            // done natively, in the frame
        } else if (body.count == 1) {
            // tprogn over one form: its protection of the body cannot be
            // seen while the form runs simply, and nothing is read after it.
            const Node* form = body.kid[0];
            if (runsSimply(form)) {
                result = fastEval(form, inner);
            } else {
                Protect protect(cdr(value));
                result = form->run(form, inner);
            }
        } else {
            result = runSeq(body, cdr(value), inner);
        }
    } else {
        result = tprogn(cdr(value), inner);
    }
    return endCall(frame, n, result);
}

Binding* callFrame(int32_t n) {
    Binding* frame = takeFrame(n);
    if (!frame) puts("エラー: ローカル変数領域の確保に失敗しました");
    return frame;
}

// Whether a lambda expression's tree serves a call with this captured frame.
inline bool fitsEnv(const Code* code, ClosureEnv env) {
    if (!code->envLayout) return true;
    size_t n = static_cast<size_t>(code->params.n);
    if (code->layout.size() != n + static_cast<size_t>(env.count)) return false;
    for (int32_t j = 0; j < env.count; ++j) {
        if (code->layout[n + static_cast<size_t>(j)] != env.frame[j].symbol) return false;
    }
    return true;
}

// SetOrgLoc for copies of records whose symbols are distinct: each copy
// goes back to the record it was copied from.
inline void writeBack(Binding* captured, const Binding* copies, int32_t m) {
    for (int32_t j = 0; j < m; ++j) {
        if (!copies[j].symbol) continue;
        captured[j].flag = copies[j].flag;
        captured[j].value = copies[j].value;
    }
}

// The lean way of a closure call (see planLeanCalls): false, having done
// nothing, where the call cannot take it.
[[gnu::noinline]] bool callLean(Cell* f, ClosureEnv env, Code* code, const Node* call,
                                int32_t first, Scope sc, Cell** out) {
    int64_t most;
    bool natives;
    return leanCallFits(code, env.count, call, first, sc) &&
           leanCallCost(code, call, first, &most, &natives) &&
           runLeanCall(f, env, code, call, first, sc, most, out);
}

// The call of a lambda expression once its code is known: callLambda.
Cell* callLambdaCode(Cell* f, ClosureEnv env, Code* code, const Node* call, int32_t first,
                     Cell* argForms, Scope sc) {
    const Params& p = code->params;
    int32_t n = p.n;
    Binding* captured = env.frame;
    int32_t m = env.count;
    int32_t count = n + m;
    Binding* frame = nullptr;
    if (count > 0) {
        frame = callFrame(count);
        if (!frame) return nullptr;
    }
    {
        Protect protect(f);
        int ok = call ? bindKids(frame, p, call, first, argForms, sc)
                      : bindDecoded(frame, p, argForms, sc);
        if (!ok) {
            puts("エラー: 引数が多すぎます");
            dropFrame(frame);
            return nullptr;
        }
    }
    copyRecords(frame + n, captured, m);
    pinFrame(captured);
    pushLocFrame(frame, count);
    Cell* result;
    {
        Protect protect(f);
        Scope inner{frame, count, moveMark(sc.mark, count)};
        if (current(code) && code->body.count >= 0) {
            Running running(code);
            const Seq& body = code->body;
            if (body.count == 1 && runsSimply(body.kid[0])) {
                // tprogn's protection of the body cannot be seen.
                result = fastEval(body.kid[0], inner);
            } else {
                result = runSeq(body, cdr(cdr(f)), inner);
            }
        } else {
            result = tprogn(cdr(cdr(f)), inner);
        }
    }
    popLocFrame(count);
    if (code->envDistinct) {
        writeBack(captured, frame + n, m);
    } else {
        SetOrgLoc(captured, m, frame, n, count);
    }
    unpinFrame(captured);
    return keepOrDrop(frame, count, result);
}

// A function's native body, for parameters that fit the records natives
// are bound into (as all of them do).
inline NativeBody nativeOf(const Code* code) {
    return code->params.n <= MAX_NATIVE_PARAMETERS ? code->native : nullptr;
}

// The call of a function the prelude defined and the code cache does
// natively: the arguments are bound as into its frame, then the native body
// runs, or the Lisp body when the native declines or the entry has been
// redefined meanwhile.
Cell* callNative(Binding* entry, NativeBody body, Code* code, const Node* call, int32_t first,
                 Cell* argForms, Scope caller) {
    const Params& p = code->params;
    // nativeOf gives a native body only for parameters that fit these.
    if (p.n > MAX_NATIVE_PARAMETERS) __builtin_unreachable();
    Binding local[MAX_NATIVE_PARAMETERS] = {};
    int ok = call ? bindKids(local, p, call, first, argForms, caller)
                  : bindDecoded(local, p, argForms, caller);
    if (!ok) {
        puts("エラー: 引数の数が違います");
        return nullptr;
    }
    if (nativeBody(entry) == body) {
        Cell* result = body(local);
        if (result != DECLINED) return result;
    }
    // The Lisp body, in a frame filled from the records bound.
    Binding* frame = callFrame(p.n);
    if (!frame) return nullptr;
    copyRecords(frame, local, p.n);
    return runFunctionBody(entry, code, frame, p.n);
}

// The loop of a macro's expansion, decoded into `code` for the frame it
// runs in; false when the body cannot be decoded.
bool decodeLoop(Code& code, Cell* body, Scope sc) {
    code.kind = CodeKind::Prog;
    code.root = body;
    code.epoch = codeEpoch;
    Decoder d{code};
    // The frame this loop runs in is at hand.
    for (int32_t i = 0; i < sc.size; ++i) d.layout.push_back(sc.frame[i].symbol);
    d.complete = true;
    code.prog = d.progBody(body);
    if (!code.prog) return false;
    code.prog->epoch = code.epoch;
    code.walkable = !d.limited;
    code.layout = std::move(d.layout);
    return true;
}

// ---------------------------------------------------------------------------
// Loops kept for macro calls
//
// A macro call node whose expansion is a PROG (DOTIMES, DOLIST, LOOP...),
// or a call of another macro with the same argument forms whose expansion
// is one (LOOP's (loop1 . b)), builds a fresh expansion each time, as it
// must, but its loop need not be decoded each time: the call keeps the
// trees of its earlier expansions, and the next expansion takes one that no
// evaluation is running in, once a walk along the tree has pointed every
// node at the new expansion's cells and flagged them as decoding does.  The
// walk checks everything decoding read: each form's head, every variable,
// label and SETQ target, the kind of every leaf, the length and end of every
// list, the frame the loop runs in.  Where anything differs, that tree is
// dropped and the loop decoded anew.  A tree keeps the cells of the
// expansion it last ran, which may be reclaimed after it: they are not read
// again before the next walk.
// ---------------------------------------------------------------------------

struct Repoint {
    uint32_t epoch = codeEpoch;

    // A walk along an expansion made in one run of cells records what it
    // writes that lies in the run, by offset (Code::Replay).
    Code::Replay* record = nullptr;
    Cell* base = nullptr;
    int32_t cells = 0;
    bool inRun(const Cell* c) const { return c >= base && c < base + cells; }
    void put(Cell*& field, Cell* value) {
        field = value;
        if (record && inRun(value)) record->writes.push_back({&field, static_cast<int32_t>(value - base)});
    }
    void mark(Cell* c) {
        flag(c);
        if (record && inRun(c)) record->flagged.push_back(static_cast<int32_t>(c - base));
    }

    // How a node that is no leaf reads its form, from its run function,
    // found on the first walk.
    enum Shape : uint8_t { UNKNOWN, PLAIN, COND, LET, PROG, SETQ, GO, FUNCTION, CALL };
    static uint8_t shapeOf(const Node* n) {
        if (n->run == runPlain) return PLAIN;
        if (n->run == runCond) return COND;
        if (n->run == runLet || n->run == runLetStar) return LET;
        if (n->run == runProg) return PROG;
        if (n->run == runSetq) return SETQ;
        if (n->run == runGo) return GO;
        if (n->run == runFunction) return FUNCTION;
        return CALL;
    }

    // The forms of a list whose count the tree knows, and its end.
    bool list(Node** kid, Cell** spine, Cell* c, int32_t count, Cell** end) {
        for (int32_t i = 0; i < count; ++i, c = cdr(c)) {
            if (!isCons(c)) return false;
            mark(c);
            put(spine[i], c);
            if (!kidAt(kid[i], car(c))) return false;
        }
        *end = c;
        return !isCons(c);
    }
    bool seq(Seq& q, Cell* c) {
        Cell* end;
        return list(q.kid, q.spine, c, q.count, &end);
    }

    // A kid: a leaf is walked in place, any other node by node(), which
    // sees no leaf.
    bool kidAt(Node* k, Cell* f) { return k->leaf != Leaf::No ? leaf(k, f) : node(k, f); }

    [[gnu::always_inline]] bool leaf(Node* n, Cell* f) {
        n->epoch = epoch;
        put(n->form, f);
        switch (n->leaf) {
            case Leaf::Const:
                if (isCons(f) || isSymbol(f)) return false;
                put(n->aux, f);
                return true;
            case Leaf::Keyword:
            case Leaf::Var: return f == n->aux;
            case Leaf::Quote:
                if (!isCons(f) || car(f) != n->head || !isCons(cdr(f))) return false;
                mark(f);
                mark(cdr(f));
                put(n->aux, car(cdr(f)));
                return true;
            case Leaf::No: break;
        }
        return false;
    }

    bool node(Node* n, Cell* f) {
        // A call whose callee's tree may have gone since.
        if (n->op == Op::UserCall && n->calleeEpoch != epoch) return false;
        n->epoch = epoch;
        put(n->form, f);
        uint8_t shape = n->shape ? n->shape : (n->shape = shapeOf(n));
        if (shape == PLAIN) {
            // Plain, whatever the form is; flagged where decoding flags it.
            if (isCons(f) && isSymbol(car(f))) mark(f);
            return true;
        }
        if (!isCons(f) || car(f) != n->head) return false;
        mark(f);
        Cell* tail = cdr(f);
        switch (shape) {
            case COND: return cond(n, tail);
            case LET: return let(n, tail);
            case PROG: return prog(n, tail);
            case SETQ:
            case GO:
            case FUNCTION: {
                if (!isCons(tail)) return false;
                mark(tail);
                if (shape == FUNCTION) {
                    put(n->aux, car(tail));
                    return true;
                }
                if (car(tail) != n->aux) return false;
                if (shape == GO) return true;
                // SETQ: its first value form; the rest is read from the form.
                Cell* c = cdr(tail);
                if (!isCons(c)) return false;
                mark(c);
                put(n->spine[0], c);
                return kidAt(n->kid[0], car(c));
            }
            default: {
                Cell* end;
                return list(n->kid, n->spine, tail, n->count, &end) && (n->info != 0) == isSymbol(end);
            }
        }
    }

    bool cond(Node* n, Cell* c) {
        for (int32_t i = 0; i < n->count; ++i, c = cdr(c)) {
            if (!isCons(c) || !isCons(car(c))) return false;
            mark(c);
            Cell* clause = car(c);
            mark(clause);
            put(n->spine[i], c);
            if (!kidAt(n->kid[i], car(clause)) || !seq(n->clauses[i], cdr(clause))) return false;
        }
        // The clauses past the last one decoded: none, or one that is not a
        // list, in a list that ends.
        return (!isCons(c) || !isCons(car(c))) && listLength(c) >= 0;
    }

    bool let(Node* n, Cell* tail) {
        if (!isCons(tail)) return false;
        mark(tail);
        Cell* b = car(tail);
        for (int32_t i = 0; i < n->count; ++i, b = cdr(b)) {
            if (!isCons(b) || !isCons(car(b)) || car(car(b)) != n->names[i]) return false;
            mark(b);
            Cell* binding = car(b);
            mark(binding);
            put(n->spine[i], b);
            if (isCons(cdr(binding)) != (n->kid[i] != nullptr)) return false;
            if (n->kid[i]) {
                mark(cdr(binding));
                if (!kidAt(n->kid[i], car(cdr(binding)))) return false;
            }
        }
        return !isCons(b) && seq(n->body, cdr(tail));
    }

    bool prog(Node* n, Cell* tail) {
        if (!isCons(tail)) return false;
        Cell* v = car(tail);
        for (int32_t i = 0; i < n->info; ++i, v = cdr(v)) {
            if (!isCons(v) || car(v) != n->names[i]) return false;
        }
        if (isCons(v) || !body(*n->prog, cdr(tail))) return false;
        mark(tail);
        v = car(tail);
        for (int32_t i = 0; i < n->info; ++i, v = cdr(v)) mark(v);
        return true;
    }

    bool body(ProgBody& pb, Cell* c) {
        for (int32_t i = 0; i < pb.count; ++i, c = cdr(c)) {
            if (!isCons(c)) return false;
            mark(c);
            put(pb.spine[i], c);
            Cell* element = car(c);
            if (pb.kid[i]) {
                if (isSymbol(element) || !kidAt(pb.kid[i], element)) return false;
                continue;
            }
            // A label: the same symbol, whose first place the body knows.
            if (!isSymbol(element)) return false;
            bool known = false;
            for (int32_t j = 0; j < pb.labelCount; ++j) known |= pb.labels[j] == element;
            if (!known) return false;
        }
        pb.epoch = epoch;
        return !isCons(c);
    }
};

bool sameFrame(const Code& code, Scope sc) {
    if (code.layout.size() != static_cast<size_t>(sc.size)) return false;
    for (int32_t i = 0; i < sc.size; ++i) {
        if (code.layout[static_cast<size_t>(i)] != sc.frame[i].symbol) return false;
    }
    return true;
}

// At most this many trees are kept for one macro call (one for each level
// of a recursion through it that runs its loop).
constexpr int32_t MOST_KEPT = 16;

// Forgets a tree kept by `owner`.
void dropKept(Code* owner, Code* code) {
    for (size_t i = 0; i < owner->kept.size(); ++i) {
        if (owner->kept[i] == code) {
            owner->kept.erase(owner->kept.begin() + static_cast<long>(i));
            break;
        }
    }
    delete code;
}

Cell* runKept(Code* code, Cell* body, Scope sc) {
    Running running(code);
    return runProgBody(*code->prog, body, sc);
}

// ---------------------------------------------------------------------------
// Replaying a walk
//
// A native expander (DOTIMES, DOLIST, LOOP1) that takes all the cells of an
// expansion in one run from the cursor takes them in the same order every
// time it expands the same argument forms, so two such expansions differ
// only in where the run starts: a cell of the run is at the same offset in
// both, and the forms of the arguments it shares are the same cells.  Once
// a walk along a kept tree has met such an expansion, it has recorded what
// it wrote that lies in the run, by offset, and the argument forms are
// flagged as code whole.  While the code epoch then stands still, no cell
// the expansion is made from has changed, so the next such expansion of
// the same forms would pass every check of the walk and have it write the
// same things, shifted to the new run: the record is replayed instead.
// Only the expansion just made is replayed (nativeLoopRun names it, and is
// cleared when anything else could have made or changed one), only while
// its body is at the recorded offset, and any walk forgets the record.
// ---------------------------------------------------------------------------

// Argument forms past this many cells (a form circular through its cars
// goes on for ever) are not flagged whole, and keep no record.
constexpr int32_t MOST_REPLAYED_CELLS = 100'000;

bool replays(const Code& c, const NativeLoopRun& run, const Cell* body) {
    const Code::Replay& r = c.replay;
    return r.of.holdsFor(run.maker, run.argForms) && r.of.cells == run.cells && body == run.base + r.bodyAt;
}

void replay(Code& c, Cell* base) {
    for (const auto& [field, at] : c.replay.writes) *field = base + at;
    for (int32_t at : c.replay.flagged) flag(base + at);
}

// The image of a native expansion in one run, kept with its macro call.
void keepImage(const Node* call, const NativeLoopRun& run) {
    if (!call->image) {
        call->owner->images.push_back(std::make_unique<LoopImage>());
        call->image = call->owner->images.back().get();
    }
    LoopImage& image = *call->image;
    image.of = {run.maker, run.argForms, codeEpoch, run.cells};
    image.rootAt = static_cast<int32_t>(run.root - run.base);
    image.words.resize(2 * static_cast<size_t>(run.cells));
    uint32_t from = offsetIn(cl, run.base);
    uint32_t size = static_cast<uint32_t>(run.cells) * sizeof(Cell);
    auto word = [from, size](uint32_t off) { return off - from < size ? (off - from) | LOOP_IMAGE_OFFSET : off; };
    for (int32_t i = 0; i < run.cells; ++i) {
        image.words[2 * static_cast<size_t>(i)] = word(run.base[i].car.cell.off);
        image.words[2 * static_cast<size_t>(i) + 1] = word(run.base[i].cdr.cell.off);
    }
}

// A walk of a kept tree along this expansion, recorded where a native
// expander made it in one run, whose image the call then keeps.
bool walkKept(Code& c, Cell* body, const NativeLoopRun& run, const Node* call) {
    Cell* argForms = run.argForms;
    Code::Replay& r = c.replay;
    r.of = {};
    r.writes.clear();
    r.flagged.clear();
    Repoint walk;
    if (run.maker != LoopMaker::None) {
        walk.record = &r;
        walk.base = run.base;
        walk.cells = run.cells;
    }
    if (!walk.body(*c.prog, body)) return false;
    // Every list cell of the argument forms flagged as code, so that a
    // change to any of them moves the code epoch.
    if (run.maker != LoopMaker::None && visitTreeCells(argForms, MOST_REPLAYED_CELLS, flag) >= 0) {
        r.of = {run.maker, argForms, codeEpoch, run.cells};
        r.bodyAt = static_cast<int32_t>(body - run.base);
        keepImage(call, run);
    }
    return true;
}

Cell* runKeptLoop(Cell* body, Scope sc) {
    const Node* call = pendingExpansion.call;
    Cell* argForms = pendingExpansion.argForms;
    pendingExpansion = {};
    // The native expansion made for these forms, where this is it.  A call
    // in a kept loop of its own stands in cells that a later expansion may
    // replace by others, at the same places or not: it keeps no record.
    NativeLoopRun run = nativeLoopRun;
    nativeLoopRun = {};
    if (run.argForms != argForms || run.body != body || call->owner->kind == CodeKind::Prog) run = {};
    // A tree no evaluation runs in, pointed at this expansion.
    int32_t count = 0;
    for (Code** link = &call->expansions; *link;) {
        Code* c = *link;
        if (c->active == 0 && sameFrame(*c, sc)) {
            bool pointed = true;
            if (run.maker != LoopMaker::None && replays(*c, run, body)) {
                replay(*c, run.base);
            } else {
                pointed = walkKept(*c, body, run, call);
            }
            if (pointed) {
                c->epoch = codeEpoch;
                c->root = body;
                return runKept(c, body, sc);
            }
            // Shaped otherwise: the loop is decoded anew.
            *link = c->nextKept;
            dropKept(call->owner, c);
            continue;
        }
        link = &c->nextKept;
        ++count;
    }
    std::unique_ptr<Code> fresh(new Code);
    Code* code = fresh.get();
    if (!decodeLoop(*code, body, sc)) return progLoop(body, sc, false);
    if (!code->walkable || count >= MOST_KEPT) return runKept(code, body, sc);
    call->owner->kept.push_back(fresh.release());
    code->nextKept = call->expansions;
    call->expansions = code;
    return runKept(code, body, sc);
}

}  // namespace

void initCode() { codeEnabled = getenv("TANPOPO_PLAIN") == nullptr; }

namespace {

const Node* findIn(const Node* n, const Cell* form);

const Node* findInSeq(const Seq& q, const Cell* form) {
    for (int32_t i = 0; i < q.count; ++i) {
        if (const Node* found = findIn(q.kid[i], form)) return found;
    }
    return nullptr;
}

const Node* findIn(const Node* n, const Cell* form) {
    if (!n) return nullptr;
    if (n->form == form) return n;
    for (int32_t i = 0; i < n->count; ++i) {
        if (const Node* found = findIn(n->kid[i], form)) return found;
    }
    if (const Node* found = findInSeq(n->body, form)) return found;
    if (n->clauses) {
        for (int32_t i = 0; i < n->count; ++i) {
            if (const Node* found = findInSeq(n->clauses[i], form)) return found;
        }
    }
    if (n->prog) {
        for (int32_t i = 0; i < n->prog->count; ++i) {
            if (const Node* found = findIn(n->prog->kid[i], form)) return found;
        }
    }
    return nullptr;
}

}  // namespace

const Node* findNode(const Code& code, const Cell* form) { return findInSeq(code.body, form); }

Code* functionCode(Binding* entry) {
    Code*& slot = functionCodes[entry - fv];
    CodeKind kind = entry->flag == 'm' ? CodeKind::Macro : CodeKind::Function;
    if (slot && slot->root == entry->value && slot->epoch == codeEpoch && slot->kind == kind) {
        return slot;
    }
    if (slot) slot->forgotten = true;
    decodingEntries.push_back(entry);
    Code* decoded = decodeDefinition(entry->value, kind == CodeKind::Macro);
    decodingEntries.pop_back();
    slot = decoded;
    if (kind == CodeKind::Function) {
        slot->native = nativeBody(entry);
        slot->frameNative = nativeFrameBody(entry);
    }
    return slot;
}

Code* lambdaCode(Cell* f, ClosureEnv env) {
    RootTable::Slot* s = lambdaCodes.find(f);
    if (s && s->code != SEEN_ONCE && current(s->code) && fitsEnv(s->code, env)) return s->code;
    if (!s) {
        lambdaCodes.put(f, SEEN_ONCE);
        return nullptr;
    }
    if (liveCodes.size() >= MAX_LIVE_CODES) return nullptr;
    // A tree that no longer fits the captured frame is decoded again for
    // none: the expression is one that FUNCTION runs on in varied frames.
    bool envFree = false;
    if (s->code != SEEN_ONCE) {
        envFree = s->code->envFree || (current(s->code) && !fitsEnv(s->code, env));
        s->code->forgotten = true;
    }
    Code* code = decodeLambda(f, envFree ? ClosureEnv{nullptr, -1} : env);
    code->envFree = envFree;
    s->code = code;
    return code;
}

Cell* callFunction(Binding* entry, Cell* argForms, Scope caller) {
    Code* code = functionCode(entry);
    if (NativeBody body = nativeOf(code)) {
        return callNative(entry, body, code, nullptr, 0, argForms, caller);
    }
    int32_t n = code->params.n;
    Binding* frame = nullptr;
    if (n > 0) {
        frame = callFrame(n);
        if (!frame) return nullptr;
    }
    if (!bindDecoded(frame, code->params, argForms, caller)) {
        puts("エラー: 引数の数が違います");
        releaseFrame(frame);
        return nullptr;
    }
    return runFunctionBody(entry, code, frame, n);
}

Cell* callFunctionWith(Binding* entry, const Node* call, Scope caller) {
    return callCodeWith(entry, functionCode(entry), call, 0, cdr(call->form), caller);
}

Cell* callCodeWith(Binding* entry, Code* code, const Node* call, int32_t first, Cell* argForms,
                   Scope caller) {
    if (NativeBody body = nativeOf(code)) {
        return callNative(entry, body, code, call, first, argForms, caller);
    }
    int32_t n = code->params.n;
    Binding* frame = nullptr;
    if (n > 0) {
        frame = callFrame(n);
        if (!frame) return nullptr;
    }
    if (!bindKids(frame, code->params, call, first, argForms, caller)) {
        puts("エラー: 引数の数が違います");
        dropFrame(frame);
        return nullptr;
    }
    return runFunctionBody(entry, code, frame, n);
}

// Whether the code a call node keeps is still that of the function entry:
// the entry holds the definition it was decoded from, unchanged since, and
// no collection has freed a tree meanwhile.
inline bool keptCodeHolds(const Node* call, const Binding* entry) {
    const Code* code = call->code;
    return code && call->generation == codeGeneration && code->root == entry->value &&
           code->epoch == codeEpoch;
}

// ---------------------------------------------------------------------------
// APPEND's expansions run through nodes
//
// (append a b ...) expands, every time, to (APPEND1 a (APPEND b ...)) in
// fresh cells, which the plain evaluator would run; but the argument forms
// in it are the call's own, which the call node has decoded as its kids.
// So a call node of APPEND keeps two nodes standing for the expansion's
// forms: a call of APPEND1 whose kids are the first argument's node and a
// call of APPEND over the call's other kids and argument cells.  Before each
// run they are pointed at the new expansion's cells, once the expansion is
// seen to be that shape around the call's own argument forms (whoever made
// it: the native expander or the prelude's definition); then they run as any
// call node runs its form, and anything that moves the tree meanwhile sends
// them back to the forms.  A call of one argument form runs that form's
// node.  A call whose expansion's nodes are running already (a recursion
// through an argument) evaluates its new expansion plainly, so that no node
// is repointed under a run that still reads it.  The layers a node's run
// goes through are taken in one function where the definitions are the
// prelude's: the APPEND1 node's call of its native body (runAppendStep),
// and the (APPEND b) node of a two-form call (runAppendLast).
// ---------------------------------------------------------------------------

struct AppendPlan {
    Node step;            // (APPEND1 first (APPEND . rest))
    Node rest;            // (APPEND . rest)
    Node* stepKids[2];
    Cell* stepSpine[2];
    int32_t running;
};

namespace {

// evalExpansion of a call of one argument form: that form's node, where
// the expansion is that form.
inline Cell* evalOneFormExpansion(const Node* call, Cell* expansion, Scope sc) {
    if (moved(call) || expansion != car(call->spine[0])) return eval(expansion, sc);
    return evalKid(call->kid[0], sc);
}

// The enclosing macro call's state, back however this one ends (the
// fuzzing harness ends a session by unwinding).
struct RestoreExpansion {
    PendingExpansion outer = pendingExpansion;
    ~RestoreExpansion() { pendingExpansion = outer; }
};

// A call of APPEND, its tree current: MacroExec's steps with the prelude's
// expander, which needs no frame for the macro's parameter, else MacroExec.
[[gnu::always_inline]] inline Cell* appendCall(const Node* call, Binding* entry, Scope caller) {
    RestoreExpansion restore;
    Cell* argForms = cdr(call->form);
    pendingExpansion = {call, argForms, nullptr};
    Cell* expansion = expandAlone(argForms, entry, caller.size);
    if (expansion == DECLINED) return MacroExec(argForms, entry, caller, call);
    if (!expansion) return nullptr;
    Protect protect(expansion);
    noteExpansion(argForms, expansion);
    Scope sc{caller.frame, caller.size, 0};
    if (call->count == 1) return evalOneFormExpansion(call, expansion, sc);
    return evalExpansion(call, expansion, sc);
}

// The plan's (APPEND b) node of a call of two argument forms, run as
// runCall, callNode and callMacro run it, in one: where the expander is the
// prelude's, its expansion is the form b itself, which the call node has
// decoded as its kid.
Cell* runAppendLast(const Node* nd, Scope sc) {
    CODE_STEP();
    if (collectionDue()) return eval(nd->form, sc);
    Binding* entry = nd->entry;
    if (!entry || entry->flag != 'm') return callNode(nd, sc);
    if (recursionTooDeep()) return guardFailure();
    if (moved(nd)) return MacroExec(cdr(nd->form), entry, sc);
    return appendCall(nd, entry, sc);
}

AppendPlan* appendPlan(const Node* call, Cell* append1) {
    if (call->plan) return call->plan;
    AppendPlan* p = call->owner->arena.array<AppendPlan>(1);
    Node& step = p->step;
    step.run = runCall;
    step.aux = step.head = append1;
    step.count = 2;
    step.info = 1;
    step.kid = p->stepKids;
    step.spine = p->stepSpine;
    step.owner = call->owner;
    Node& rest = p->rest;
    rest.run = call->count == 2 ? runAppendLast : runCall;
    rest.aux = rest.head = call->aux;
    rest.count = call->count - 1;
    rest.info = call->info;
    rest.kid = call->kid + 1;
    rest.spine = call->spine + 1;
    rest.owner = call->owner;
    p->stepKids[0] = call->kid[0];
    p->stepKids[1] = &rest;
    call->plan = p;
    return p;
}

}  // namespace

namespace {

// The plan's APPEND1 node run as runCall and callNode run it, once its
// forms are the new expansion's: where APPEND1 is done natively and the node
// keeps its code, callNode's tests and callCodeWith are made here and the
// native call follows; anything else goes through callNode.
Cell* runAppendStep(AppendPlan* p, Scope sc) {
    Node* step = &p->step;
    CODE_STEP();
    if (collectionDue()) return eval(step->form, sc);
    Binding* entry = step->entry;
    if (!entry || entry->flag != 'f' || !keptCodeHolds(step, entry)) return callNode(step, sc);
    Code* code = step->code;
    NativeBody body = nativeOf(code);
    if (!body) return callNode(step, sc);
    if (recursionTooDeep()) return guardFailure();
    return callNative(entry, body, code, step, 0, cdr(step->form), sc);
}

}  // namespace

Cell* evalExpansion(const Node* call, Cell* expansion, Scope sc) {
    if (call->count == 1) return evalOneFormExpansion(call, expansion, sc);
    if (moved(call)) return eval(expansion, sc);
    Cell* inner;
    if (!isAppendStep(expansion, car(call->spine[0]), call->spine[1], &inner)) {
        return eval(expansion, sc);
    }
    AppendPlan* p = appendPlan(call, car(expansion));
    if (p->running) return eval(expansion, sc);
    struct Hold {
        AppendPlan* p;
        ~Hold() { p->running = 0; }
    } hold{p};
    p->running = 1;
    p->step.form = expansion;
    p->step.epoch = codeEpoch;
    p->stepSpine[0] = cdr(expansion);
    p->stepSpine[1] = cdr(cdr(expansion));
    p->rest.form = inner;
    p->rest.epoch = codeEpoch;
    return runAppendStep(p, sc);
}

namespace {

// A macro call: its expansion made and evaluated, the call noted as the
// one making it so that a PROG loop it expands to can be kept.  Out of line,
// so that the frame of every call stays small.
[[gnu::noinline]] Cell* callMacro(const Node* call, Binding* entry, Scope caller) {
    if (moved(call)) return MacroExec(cdr(call->form), entry, caller);
    if (call->count > 0 && isAppend(call->aux)) return appendCall(call, entry, caller);
    RestoreExpansion restore;
    pendingExpansion = {call, cdr(call->form), nullptr};
    return MacroExec(cdr(call->form), entry, caller);
}

}  // namespace

namespace {

// The rest of callNode's call from argument `first`, the first that does
// not run simply, on: from there the argument forms and the values so far
// are protected, and an argument that changes code leaves the others to the
// plain binder.  (The entry and code are the call's own by then; passing
// no more than fits in registers lets callNode jump here rather than call,
// so a recursion through arguments takes no extra native frame a level.)
[[gnu::noinline]] Cell* callNodeFrom(const Node* call, Binding* frame, int32_t first, Scope caller) {
    Binding* entry = call->entry;
    Code* code = call->code;
    int32_t n = call->count;
    Cell** names = code->params.names;
    int32_t marker = curCellStack;
    IncCellStack(nullptr);
    IncCellStack(cdr(call->form));
    for (int32_t j = 0; j < first; ++j) IncCellStack(frame[j].value);
    for (int32_t i = first; i < n; ++i) {
        const Node* k = call->kid[i];
        Cell* value = evalKid(k, caller);
        if (!value) {
            curCellStack = marker;
            puts("エラー: 引数の数が違います");
            dropFrame(frame);
            return nullptr;
        }
        frame[i] = Binding{0, names[i], value};
        IncCellStack(value);
        if (moved(call)) {
            // Records after i are bound as initTemploc binds them.
            for (int32_t j = i + 1; j < n; ++j) frame[j] = Binding{0, names[j], NILCell};
            int ok;
            {
                Protect protect;
                ok = bindArguments(frame, i + 1, n, -1, cdr(call->spine[i]), caller, protect);
            }
            curCellStack = marker;
            if (!ok) {
                puts("エラー: 引数の数が違います");
                dropFrame(frame);
                return nullptr;
            }
            return runFunctionBody(entry, code, frame, n);
        }
    }
    curCellStack = marker;
    return runFunctionBody(entry, code, frame, n);
}

}  // namespace

// The common call, everything in one place: as many argument forms as
// parameters, no rest parameter, a body of forms.
Cell* callNode(const Node* call, Scope caller) {
    Binding* entry = call->entry;
    if (!entry) {
        entry = getFuncval2(call->aux);
        if (!entry) {
            if (recursionTooDeep()) return guardFailure();
            puts("エラー: 未定義の関数またはマクロです");
            return nullptr;
        }
        call->entry = entry;
    }
    // The code of a function, once found, stays the call's while the entry
    // holds the definition it was decoded from and no collection has freed
    // a tree; whether it takes this call's arguments as they stand (as many
    // forms as parameters, no rest parameter, a body of forms, no native
    // body) is known from then on.
    Code* code = call->code;
    int32_t n = call->count;
    if (entry->flag == 'f' && !keptCodeHolds(call, entry)) {
        code = functionCode(entry);
        call->code = code;
        call->generation = codeGeneration;
        call->direct = code->kind == CodeKind::Function && !code->native &&
                       code->params.rest == -1 && n != 0 && code->params.n == n && call->info &&
                       code->body.count >= 0;
    }
    if (entry->flag != 'f' || !call->direct || moved(call)) {
        if (recursionTooDeep()) return guardFailure();
        if (entry->flag == 'm') return callMacro(call, entry, caller);
        return callFunctionWith(entry, call, caller);
    }
    // The plain evaluator meets a runaway recursion through calls with
    // arguments at an argument, deeper than the next call: so does this one,
    // whose argument is tested as if a call level deeper.
    if (recursionTooDeepBy(CALL_LEVEL_BYTES)) {
        guardFailure();
        puts("エラー: 引数の数が違います");
        return nullptr;
    }
    Binding* frame = callFrame(n);
    if (!frame) return nullptr;
    Cell** names = code->params.names;
    // The arguments that run simply, up to the first that does not: nothing
    // needs protecting while they run, since nothing can be collected.
    // Where the budget covers them all, each of them does in turn.
    if (kidsRunSimply(call)) {
        for (int32_t i = 0; i < n; ++i) {
            frame[i].flag = 0;
            frame[i].symbol = names[i];
            Cell* value = fastEval(call->kid[i], caller);
            if (!value) {
                puts("エラー: 引数の数が違います");
                dropFrame(frame);
                return nullptr;
            }
            frame[i].value = value;
        }
        return runFunctionBody(entry, code, frame, n, true);
    }
    for (int32_t i = 0; i < n; ++i) {
        const Node* k = call->kid[i];
        if (!runsSimply(k)) return callNodeFrom(call, frame, i, caller);
        Cell* value = fastEval(k, caller);
        if (!value) {
            puts("エラー: 引数の数が違います");
            dropFrame(frame);
            return nullptr;
        }
        frame[i] = Binding{0, names[i], value};
    }
    return runFunctionBody(entry, code, frame, n, true);
}

// callNode's direct way, for a UserCall node that runs simply: its tree is
// current, so the entry still holds the callee's definition, and the budget
// covers the arguments and the body.
Cell* fastUserCall(const Node* call, Scope caller) {
    CODE_STEP();
    if (recursionTooDeepBy(CALL_LEVEL_BYTES)) {
        guardFailure();
        puts("エラー: 引数の数が違います");
        return nullptr;
    }
    Code* code = const_cast<Code*>(call->callee);
    int32_t n = call->count;
    Binding* frame = callFrame(n);
    if (!frame) return nullptr;
    Cell** names = code->params.names;
    for (int32_t i = 0; i < n; ++i) {
        Cell* value = fastEval(call->kid[i], caller);
        if (!value) {
            puts("エラー: 引数の数が違います");
            dropFrame(frame);
            return nullptr;
        }
        frame[i] = Binding{0, names[i], value};
    }
    pushLocFrame(frame, n);
    Cell* result;
    {
        Running running(code);
        result = fastEval(code->body.kid[0], Scope{frame, n, 0});
    }
    return endCall(frame, n, result);
}

Cell* funcallSymbol(Cell* f, const Node* call, Cell* argForms, Scope sc) {
    Cell* form = cons(f, argForms);
    Protect protect(form);
    Binding* entry = symbolBuiltin(f) == 0 ? getFuncval2(f) : nullptr;
    if (!entry || entry->flag != 'f' || moved(call)) return eval(form, sc);
    // eval's entry, then callUserFunction's call, its arguments bound from
    // the call's kids.
    CODE_STEP();
    if (recursionTooDeep()) return guardFailure();
    if (!collectAtEntry()) return nullptr;
    // The node remembers the code of the function it last called, as a
    // call node does (MAPCAR's node also remembers closures).
    Code* code = call->code;
    if (!keptCodeHolds(call, entry) || code->kind != CodeKind::Function) {
        code = functionCode(entry);
        call->code = code;
        call->generation = codeGeneration;
    }
    return callCodeWith(entry, code, call, 1, argForms, sc);
}

Cell* callWithValues(Binding* entry, const Binding* values, int32_t n) {
    Code* code = functionCode(entry);
    Binding* frame = callFrame(n);
    if (!frame) return nullptr;
    for (int32_t i = 0; i < n; ++i) {
        frame[i].flag = 0;
        frame[i].symbol = code->params.names[i];
        frame[i].value = values[i].value;
    }
    return runFunctionBody(entry, code, frame, n);
}

Cell* callClosure(Cell* f, Cell* argForms, Scope caller) {
    if (!isCons(cdr(f))) return syntaxError();
    ClosureEnv env = closureEnv(f);
    Code* code = lambdaCode(f, env);
    if (!code) return callLambdaPlain(f, argForms, caller);
    return callLambdaCode(f, env, code, nullptr, 0, argForms, caller);
}

Cell* callClosureWith(Cell* f, const Node* call, int32_t first, Cell* argForms, Scope caller) {
    if (!isCons(cdr(f))) return syntaxError();
    // The node remembers the last closure it called, and its tree the
    // closure frame it was last called with, which the tree was seen to fit
    // (a captured frame's records keep their symbols but where LET* binds
    // one late, which advances closureEnvGeneration: bindLate).
    Code* code = keptClosureTree(f, call);
    bool known = code != nullptr;
    bool sameEnv = known && code->envGeneration == closureEnvGeneration;
    ClosureEnv env = sameEnv ? code->env : closureEnv(f);
    if (!known || (!sameEnv && !fitsEnv(code, env))) {
        code = lambdaCode(f, env);
        call->code = code;
        call->generation = codeGeneration;
    }
    if (!code) return callLambdaPlain(f, argForms, caller);
    code->env = env;
    code->envGeneration = closureEnvGeneration;
    if (code->lean) {
        Cell* result;
        if (callLean(f, env, code, call, first, caller, &result)) return result;
    }
    return callLambdaCode(f, env, code, call, first, argForms, caller);
}

bool keepLeanFrame(Code* code, Binding* captured, int32_t envCount) {
    int32_t n = code->params.n;
    Binding* kept = callFrame(n + envCount);
    if (!kept) return false;
    copyRecords(kept, code->leanFrame, n);
    copyRecords(kept + n, captured, envCount);
    IncStaticStack(kept, n + envCount);
    return true;
}

bool startLeanRun(LeanRun& run, Cell* f, const Node* call, int32_t first) {
    // The node's tree for f as callClosureWith finds it known, for the
    // closure frame it was last called with.
    Code* code = keptClosureTree(f, call);
    run.code = nullptr;
    if (!code || !code->lean || code->envGeneration != closureEnvGeneration ||
        !leanCallCost(code, call, first, &run.most, &run.natives)) {
        return false;
    }
    run.code = code;
    return true;
}

Cell* expandWithCode(Binding* entry, Cell* form, Scope sc) {
    // The macros done natively take (&rest b): b is their first record.
    if (NativeExpander expand = nativeExpander(entry)) {
        Cell* expansion = expand(sc.frame[0].value);
        if (expansion != DECLINED) return expansion;
    }
    Code* code = functionCode(entry);
    if (!code->expander || code->expander->form != form) return eval(form, sc);
    Running running(code);
    return evalKid(code->expander, sc);
}

// A macro done natively reads only its argument forms, takes no collection
// and calls nothing back, so nothing can see the frame of (&rest b) and the
// caller's records that its expansion is made in, nor that frame's entries
// on the local stack: both are skipped, where pushing the entries would
// not have reached the recursion guard's next look at the stacks.  (A frame
// is taken and given back unseen; only its allocation could fail, when
// memory is gone.)  An expander that declines leaves everything as it was,
// and the whole way runs it again.
Cell* expandAlone(Cell* argForms, const Binding* entry, int32_t callerSize) {
    NativeExpander expand = nativeExpander(entry);
    if (!expand) return DECLINED;
    constexpr int32_t REST_PARAMETER_RECORDS = 2;   // tlength of (&rest b)
    if (curLocStack + REST_PARAMETER_RECORDS + callerSize + 1 >= locStackWatch) return DECLINED;
    const PendingExpansion& p = pendingExpansion;
    loopImage = p.call && p.argForms == argForms ? p.call->image : nullptr;
    Cell* expansion = expand(argForms);
    loopImage = nullptr;
    return expansion;
}

// A PROG body met by the plain evaluator belongs, as a rule, to a macro's
// fresh expansion and is not met again: its code lives as long as its loop,
// unless a macro call node expanded it (below).
Cell* runProgLoop(Cell* body, Scope sc) {
    if (expansionLoop(body)) return runKeptLoop(body, sc);
    Code code;
    if (!decodeLoop(code, body, sc)) return progLoop(body, sc, false);
    return runProgBody(*code.prog, body, sc);
}

bool expansionLoop(Cell* body) { return body && pendingExpansion.body == body; }

void noteExpansion(Cell* argForms, Cell* expansion) {
    if (!pendingExpansion.call || pendingExpansion.argForms != argForms) return;
    if (isCons(expansion) && car(expansion) == PROG && isCons(cdr(expansion))) {
        pendingExpansion.body = cdr(cdr(expansion));
    } else if (isCons(expansion) && cdr(expansion) == argForms && isSymbol(car(expansion))) {
        // A macro that hands its argument forms on as they stand (LOOP's
        // (loop1 . b)): if the form it makes is a macro call, that call's
        // loop is this call's, noted when its expansion comes back here.
    } else {
        pendingExpansion = {};
    }
}

#ifdef TANPOPO_FUZZ
// Between the fuzzing harness's sessions: the areas and tables the trees
// point into are given back, so every tree goes, running or not.
void releaseCode() {
    for (Code* c : liveCodes) delete c;
    liveCodes.clear();
    for (Code*& c : functionCodes) c = nullptr;
    lambdaCodes.slots.clear();
    lambdaCodes.used = 0;
    ++codeGeneration;
    ++codeEpoch;
    pendingExpansion = {};
    nativeLoopRun = {};
    calledSimply.clear();
    forgetNatives();
}
#endif

void sweepCode() {
    nativeLoopRun = {};   // its cells may be reused from now on
    lambdaCodes.sweep();
    for (int32_t i = 0; i < curFv; ++i) {
        Code* c = functionCodes[i];
        if (c && (c->root != fv[i].value || !current(c))) {
            c->forgotten = true;
            functionCodes[i] = nullptr;
        }
    }
    size_t kept = 0;
    for (Code* c : liveCodes) {
        if ((c->forgotten || c->epoch != codeEpoch) && c->active == 0) {
            ++codeGeneration;
            delete c;
        } else {
            liveCodes[kept++] = c;
        }
    }
    liveCodes.resize(kept);
}
