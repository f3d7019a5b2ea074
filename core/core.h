// core.h - interface of the core module of tanpopo.
//
// Every Lisp object is a reference to a Cell taken from one preallocated
// area; numbers keep their values in side areas of integer and float slots.
// The core holds storage and collection, the reader, the printer, the
// evaluator, the top level, ratio reduction, arithmetic, LENGTH and the
// file table.  The array and math modules (array/array.h,
// math/math_module.h) build on this interface.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------------------
// Capacities.  The last entry of every area, stack and table is never used.
// ---------------------------------------------------------------------------
#ifdef TANPOPO_SMALL_AREAS
// A testing build: collections come every few thousand allocations, so that a
// difference in what a step allocates or keeps shows at once.
constexpr int32_t CELL_AREA_SIZE = TANPOPO_SMALL_AREAS;
constexpr int32_t NUMBER_AREA_SIZE = TANPOPO_SMALL_AREAS / 2;  // float slots
constexpr int32_t INT_AREA_SIZE = TANPOPO_SMALL_AREAS / 2;
#else
constexpr int32_t CELL_AREA_SIZE = 3'200'000;
constexpr int32_t NUMBER_AREA_SIZE = 1'600'000;  // float slots
constexpr int32_t INT_AREA_SIZE = 1'600'000;
#endif
constexpr int32_t STRING_AREA_SIZE = 320'000;    // bytes of symbol names
constexpr int32_t SYMBOL_DIR_SIZE = 100'000;
constexpr int32_t GLOBAL_TABLE_SIZE = 3'200;
constexpr int32_t FUNCTION_TABLE_SIZE = 3'200;
constexpr int32_t CELL_STACK_SIZE = 32'000'000;
constexpr int32_t LOC_STACK_SIZE = 32'000'000;
constexpr int32_t STATIC_STACK_SIZE = 32'000'000;
constexpr int32_t LINE_BUFFER_SIZE = 20'000;
constexpr int32_t MAX_EXPRESSION = 19'999;        // gatherers' byte limit
constexpr int32_t REWRITE_LIMIT = 19'999;         // limit of the rewriting steps
constexpr int32_t FILE_SLOTS = 10;
constexpr int32_t GC_THRESHOLD = 999;             // collect when a counter is <= this

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------
struct Cell;
struct Binding;

extern Cell* cl;
extern long double* nArea;
extern int32_t* iArea;
extern char* strArea;

// The words inside a cell are 32 bits wide: a cell is referred to by its byte
// offset in the cell area, a number by the index of its slot, a name by its
// offset in the string area.  Each reference converts to and from the pointer
// it stands for, so code reads and writes cell fields as pointers.  A symbol
// refers to its record in the symbol table, which holds its name.
inline uint32_t offsetIn(const void* base, const void* p) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(base));
}
struct CellRef {
    uint32_t off;
    operator Cell*() const { return reinterpret_cast<Cell*>(reinterpret_cast<char*>(cl) + off); }
    Cell* operator->() const { return *this; }
    CellRef& operator=(const Cell* c) { off = offsetIn(cl, c); return *this; }
};
struct IntRef {
    uint32_t index;
    operator int32_t*() const { return iArea + index; }
    int32_t& operator*() const { return iArea[index]; }
    IntRef& operator=(const int32_t* p) { index = static_cast<uint32_t>(p - iArea); return *this; }
};
struct FloatRef {
    uint32_t index;
    operator long double*() const { return nArea + index; }
    long double& operator*() const { return nArea[index]; }
    FloatRef& operator=(const long double* p) { index = static_cast<uint32_t>(p - nArea); return *this; }
};
struct ByteWord {
    int32_t value;
    operator intptr_t() const { return value; }
    ByteWord& operator=(intptr_t b) { value = static_cast<int32_t>(b); return *this; }
};

// One word of a cell; which member is live depends on kind.
//
// An integer's cell holds its value itself, in its cdr word, so that
// reading it takes the line its kind was read from.  It still takes its slot
// in the integer area, which the collector marks and counts (the live counts
// it reports are the dialect's): the slot is claimed and freed as before but
// holds nothing that is read.  A ratio's two terms are read from its slots.
// Nothing reads an atom's cdr as a cell: every walk along cdrs tests for a
// list cell first.
union Word {
    CellRef cell;          // 'l', 'a': elements; NIL-filled when unused
    IntRef ival;           // 'i' car: the integer's slot; 'b': numerator / denominator
    FloatRef fval;         // 'n': the float slot
    uint32_t symbol;       // 's' car: the symbol's record in the symbol table
    ByteWord byte;         // 'm': a byte of the character, sign-extended
    int32_t number;        // 'i' cdr: the integer's value
};

// What a cell carries besides its two words.  Multiple values and the frame
// of a closure are rare, so they live in side tables (values.cpp) and a cell
// only says whether it has them.
enum : uint8_t {
    CELL_VALUES = 1,       // has a list of multiple values
    CELL_CLOSURE = 2,      // a lambda form that FUNCTION gave a frame
    CELL_CODE = 4,         // decoded into the code cache (code.h)
};

// The one record of every Lisp object, 12 bytes.  Its garbage-collection
// mark lives in a side array (cellMark) so that a zero-filled area already
// reads as free and the collector resets marks without touching the cells.
struct Cell {
    char kind;             // 'l' 's' 'i' 'n' 'b' 'm' 'a'
    char attr;             // 'u' ordinary, 'c' keyword symbol, 's' stream handle
    uint8_t flags;         // CELL_VALUES, CELL_CLOSURE
    uint8_t builtin;       // symbols: the built-in the name stands for (0: none)
    Word car;
    Word cdr;
};
static_assert(sizeof(Cell) == 12);

// Element of the global variable table, the function table and local frames.
struct Binding {
    char flag;             // 'f' function, 'm' macro; 0 elsewhere
    Cell* symbol;          // null: binds nothing
    Cell* value;
};

// The evaluation context that travels with every evaluation.
struct Scope {
    Binding* frame;        // current local frame, null at the top level
    int32_t size;          // number of records in frame
    int32_t mark;          // scopeMark: hides a prefix of the frame
};
constexpr Scope TOP_SCOPE{nullptr, 0, 0};

// ---------------------------------------------------------------------------
// Storage (storage.cpp)
// ---------------------------------------------------------------------------
// Marks of cells and slots.  A symbol cell is marked permanently: symbols are
// never reclaimed.  A fence (recycle.cpp) stands on a free entry that the
// allocators must not take.
enum : uint8_t { MARK_FREE = 0, MARK_USED = 1, MARK_PERMANENT = 2, MARK_FENCE = 3 };

extern uint8_t* cellMark;
extern uint8_t* nMark;
extern uint8_t* iMark;
extern Cell** strAreaAddr;
extern Binding* sv;
extern Binding* fv;
extern int32_t curCl, curN, curI, curStr, curStrAddr, curSv, curFv;
extern int32_t FreeCellSize, FreeNumberSize, FreeIntSize;
extern int GetToEndCell;
// How far into each area entries have ever been taken: the marks from there
// on have never been written and are all free.  A cursor short of the end
// has reached as far as it stands; once it wraps, the whole area counts.
// (The collector resets and counts marks only this far.)
extern int32_t cellReach, intReach, floatReach;
// The entry of each area that its allocator never takes and wraps at: the
// area's last, or a fence below it (recycle.cpp).
extern int32_t cellLast, intLast, floatLast;

// At least how many allocations may still be made before a free counter can
// fall to the collection threshold.  Every allocation takes one from it, so
// the test at the entry of an evaluation reads one number and looks at the
// three counters only once it has run out.  Whoever sets a counter directly
// calls refreshAllocBudget.
extern int32_t allocBudget;
void refreshAllocBudget();
inline bool collectionDue() {
    if (allocBudget > 0) return false;
    refreshAllocBudget();
    return allocBudget <= 0;
}
// Whether a free counter has fallen to the collection threshold (else what
// is due is a quiet collection).
inline bool countersLow() {
    return FreeCellSize <= GC_THRESHOLD || FreeIntSize <= GC_THRESHOLD || FreeNumberSize <= GC_THRESHOLD;
}

// Quiet collections (recycle.cpp): garbage taken again between the
// collector's runs, which nothing the program sees can tell from the plain
// allocators.
extern bool recycling;               // false with TANPOPO_RECYCLE=0
void startRecycling();               // the areas just obtained
int32_t recycleBudget();             // allocations until the next one is due
void recycle();
void beforeCollection();             // the collector's own run: the fences go,
void afterCollection();              // and the counters are recomputed

extern Cell* NILCell;
extern Cell* TCell;

bool AllocMemory();
// The helper thread that populates pages ahead of the cursors (prefault.cpp):
// the setting read, and the allocation budget held to the point where the
// helper starts, which it starts once reached.
void initPrefault();
int32_t prefaultBudget(int32_t budget);
void InitCellAndNumber();
Cell* getCell();
int32_t* getInt(int32_t value);
long double* getNumber(long double value);
// The same inline: the entry under the cursor is free in the common case;
// the search of the rest of the area, the wrap flag and exhaustion are in the
// out-of-line part.
Cell* getCellSearching();
int32_t* getIntSearching(int32_t value);
long double* getNumberSearching(long double value);
char* getString(const char* name);
char* storeName(const char* name, size_t length);   // the first length bytes, terminated
Cell* CheckStringCell(const char* name);
Cell* getStringCell(const char* name);
Cell* internName(const char* name, size_t length);  // getStringCell of the first length bytes
Cell* getMojiCell(int first, int second);
bool isKanji(const char* p);
void setKind(Cell* c, char kind);   // also makes a new symbol cell permanent

// The code cache (code.h) decodes forms once.  A cell it decoded is about to
// change (RPLACA, RPLACD, SET-ARRAY): every decoded tree is out of date.
// Any cell about to change, or a collection that may free cells, advances
// chainEpoch: a place remembered along a cdr chain is good while it stands.
extern uint32_t codeEpoch;
extern uint32_t chainEpoch;
inline void noteCellChange(const Cell* c) {
    ++chainEpoch;
    if (c->flags & CELL_CODE) ++codeEpoch;
}

// Byte input and output on C streams.  Only one thread uses stdio at a time
// (evaluation runs on its own thread while the main thread waits for it), so
// the per-byte calls skip the stream lock.
inline int readByte(FILE* f) { return getc_unlocked(f); }
// The bytes already in f's buffer that the next reads would take (none when
// the C library keeps them out of reach), and taking n of them.
inline size_t bufferedInput(FILE* f, const char** bytes) {
#ifdef __GLIBC__
    *bytes = f->_IO_read_ptr;
    return f->_IO_read_ptr < f->_IO_read_end ? static_cast<size_t>(f->_IO_read_end - f->_IO_read_ptr) : 0;
#else
    *bytes = nullptr;
    return 0;
#endif
}
inline void takeBufferedInput(FILE* f, size_t n) {
#ifdef __GLIBC__
    f->_IO_read_ptr += n;
#else
    (void)f;
    (void)n;
#endif
}
inline void writeByte(int c, FILE* f) { putc_unlocked(c, f); }
// A run of bytes goes straight into the stream's buffer when it fits there,
// under the same test as putc_unlocked's (a line-buffered or unbuffered
// stream never passes it, so its flushing rules stay stdio's).
inline void writeBytes(const char* s, size_t n, FILE* f) {
#ifdef __GLIBC__
    char* to = f->_IO_write_ptr;
    if (static_cast<size_t>(f->_IO_write_end - to) >= n) {
        // The short runs of printing (a number, a line end) by hand: a call
        // of memcpy costs more than they do.  Two copies of a fixed size
        // that overlap in the middle cover every length from that size to
        // twice it.
        if (n >= 8 && n <= 16) {
            memcpy(to, s, 8);
            memcpy(to + n - 8, s + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            memcpy(to, s, 4);
            memcpy(to + n - 4, s + n - 4, 4);
        } else if (n < 4) {
            for (size_t i = 0; i < n; ++i) to[i] = s[i];
        } else {
            memcpy(to, s, n);
        }
        f->_IO_write_ptr = to + n;
        return;
    }
#endif
    fwrite_unlocked(s, 1, n, f);
}

inline int32_t cellIndex(const Cell* c) { return static_cast<int32_t>(c - cl); }
inline bool isCons(const Cell* c) { return c->kind == 'l'; }
inline bool isSymbol(const Cell* c) { return c->kind == 's'; }
inline bool isInteger(const Cell* c) { return c->kind == 'i'; }
inline bool isNumber(const Cell* c) { return c->kind == 'i' || c->kind == 'n' || c->kind == 'b'; }
inline Cell* car(const Cell* c) { return c->car.cell; }
inline Cell* cdr(const Cell* c) { return c->cdr.cell; }
inline int32_t intValue(const Cell* c) { return c->cdr.number; }
inline long double floatValue(const Cell* c) { return *c->car.fval; }
inline int32_t ratioNum(const Cell* c) { return *c->car.ival; }
inline int32_t ratioDen(const Cell* c) { return *c->cdr.ival; }
inline unsigned char charByte1(const Cell* c) { return static_cast<unsigned char>(c->car.byte); }
inline unsigned char charByte2(const Cell* c) { return static_cast<unsigned char>(c->cdr.byte); }
inline bool hasSecondByte(const Cell* c) { return c->cdr.byte != 0; }

// Takes entry i of an area: marks and counts it, and gives a cell its
// fresh state.  The allocators below and their searching paths share these.
inline void freshCell(Cell* c, char kind, Cell* nil) {
    c->kind = kind;
    c->attr = 'u';
    c->flags = 0;
    c->builtin = 0;
    c->car.cell = nil;
    c->cdr.cell = nil;
}

inline Cell* claimCell(int32_t i) {
    cellMark[i] = MARK_USED;
    --FreeCellSize;
    --allocBudget;
    Cell* c = &cl[i];
    freshCell(c, 'l', NILCell);
    return c;
}

inline int32_t* claimInt(int32_t i, int32_t value) {
    iMark[i] = MARK_USED;
    iArea[i] = value;
    --FreeIntSize;
    --allocBudget;
    return &iArea[i];
}

inline long double* claimNumber(int32_t i, long double value) {
    nMark[i] = MARK_USED;
    nArea[i] = value;
    --FreeNumberSize;
    --allocBudget;
    return &nArea[i];
}

// The entry at the cursor when it is free and not the last; else the search.
inline Cell* takeCell() {
    int32_t i = curCl;
    if (cellMark[i] != MARK_FREE || i + 1 >= CELL_AREA_SIZE - 1) return getCellSearching();
    curCl = i + 1;
    return claimCell(i);
}

// Whether takeCell, and newIntCell, would take the entries under the cursors
// without searching (fast paths that must not call out test this first).
inline bool cellCursorFree() {
    int32_t i = curCl;
    return cellMark[i] == MARK_FREE && i + 1 < CELL_AREA_SIZE - 1;
}
// (For `count` integer cells taken one after the other; the marks of all
// of them are read at once, MARK_FREE being 0.)
template <int32_t count = 1>
[[gnu::always_inline]] inline bool intCellCursorsFree() {
    static_assert(count >= 1 && count <= 4);
    int32_t c = curCl;
    int32_t n = curI;
    if (c + count >= CELL_AREA_SIZE - 1 || n + count >= INT_AREA_SIZE - 1) return false;
    if constexpr (count == 1) return cellMark[c] == MARK_FREE && iMark[n] == MARK_FREE;
    // Four marks read as a word (the test above leaves them inside the
    // areas' mark arrays), the first `count` of them kept (MARK_FREE is 0).
    static_assert(std::endian::native == std::endian::little);
    constexpr uint32_t kept = count == 4 ? ~uint32_t{0} : (uint32_t{1} << (8 * count)) - 1;
    uint32_t cells;
    uint32_t slots;
    std::memcpy(&cells, cellMark + c, sizeof cells);
    std::memcpy(&slots, iMark + n, sizeof slots);
    return ((cells | slots) & kept) == 0;
}

// Up to n cells at once, where as many takeCell calls would take them one by
// one: the free entries from the cursor on, short of the area's last two.
// They are marked and counted and have a fresh list cell's state, as
// claimCell gives it (with Fill false the caller writes every cell whole
// before anything can read it).  None where takeCell would search.  (The
// area's globals are read once: a store into a cell could alias them.)
template <bool Fill = true>
inline int32_t takeCellRun(int32_t n, Cell** first) {
    uint8_t* marks = cellMark;
    int32_t start = curCl;
    int32_t end = std::min(start + n, CELL_AREA_SIZE - 2);
    int32_t i = start;
    // Eight marks at a time while all are free (MARK_FREE is 0), then one.
    for (uint64_t word; i + 8 <= end; i += 8) {
        std::memcpy(&word, marks + i, sizeof word);
        if (word != 0) break;
    }
    while (i < end && marks[i] == MARK_FREE) ++i;
    int32_t taken = i - start;
    std::memset(marks + start, MARK_USED, static_cast<size_t>(taken));
    Cell* run = cl + start;
    if constexpr (Fill) {
        // Two fresh cells are three words: the run is filled a pair at a time.
        Cell fresh[2];
        freshCell(&fresh[0], 'l', NILCell);
        fresh[1] = fresh[0];
        char* to = reinterpret_cast<char*>(run);
        int32_t k = 0;
        for (; k + 2 <= taken; k += 2, to += sizeof fresh) std::memcpy(to, fresh, sizeof fresh);
        if (k < taken) run[k] = fresh[0];
    }
    curCl = i;
    FreeCellSize -= taken;
    allocBudget -= taken;
    *first = run;
    return taken;
}

// Cells handed out one at a time exactly as that many takeCell calls would
// take them: a run from the cursor taken at once where its entries are free,
// then takeCell for the rest.  The caller takes every cell it asked for
// before anything else takes one.
struct CellSupply {
    Cell* next;
    int32_t left;
    explicit CellSupply(int32_t n) : want(n) {
        left = takeCellRun(n, &next);
        first = next;
        whole = left == n;
    }
    ~CellSupply() { assert(want == 0); }
    CellSupply(const CellSupply&) = delete;
    CellSupply& operator=(const CellSupply&) = delete;
    Cell* take() {
        assert(want-- > 0);
        if (left > 0) {
            --left;
            return next++;
        }
        return takeCell();
    }
    Cell* cons(Cell* a, Cell* b) {
        Cell* c = take();
        c->car.cell = a;
        c->cdr.cell = b;
        return c;
    }
    // The whole run written by the caller (whole is true).
    void takeAll() {
        assert(whole && left == want);
        left = want = 0;
    }
    // Cells that nothing will reach, taken as garbage is.
    void skip(int32_t n) {
        for (int32_t i = 0; i < n; ++i) take();
    }
    Cell* first;    // the run's first cell
    bool whole;     // every cell asked for is in the run, in the order taken
    int32_t want;   // what is still to be taken, for the checking builds
};

inline int32_t* takeInt(int32_t value) {
    int32_t i = curI;
    if (iMark[i] != MARK_FREE || i + 1 >= INT_AREA_SIZE - 1) return getIntSearching(value);
    curI = i + 1;
    return claimInt(i, value);
}

inline long double* takeNumber(long double value) {
    int32_t i = curN;
    if (nMark[i] != MARK_FREE || i + 1 >= NUMBER_AREA_SIZE - 1) return getNumberSearching(value);
    curN = i + 1;
    return claimNumber(i, value);
}

// A new character cell for the one-byte character b.
inline Cell* newByteCell(unsigned char b) {
    Cell* c = takeCell();
    c->kind = 'm';
    c->car.byte = static_cast<signed char>(b);
    c->cdr.byte = 0;
    return c;
}

// A new integer / float cell (getCell then a slot).  An integer's cell and
// slot are claimed together when both cursors stand on free entries
// (intCellCursorsFree), else one after the other as getCell and getInt take
// them.
Cell* newIntCellSearching(int32_t value);
// `count` of them in a row, as that many single claims would take them,
// holding values in order (in the cells: the slots are only claimed); the
// last one.  (The areas' globals are read before any cell is written: a
// store into a cell could alias them.)
template <int32_t count>
[[gnu::always_inline]] inline Cell* claimIntCellsAtCursors(const std::array<int32_t, count>& values) {
    uint8_t* cellMarks = cellMark;
    uint8_t* intMarks = iMark;
    int32_t c = curCl;
    int32_t n = curI;
    Cell* cells = &cl[c];
    int32_t* slots = &iArea[n];
    curCl = c + count;
    curI = n + count;
    FreeCellSize -= count;
    FreeIntSize -= count;
    allocBudget -= 2 * count;
    // The words first, whose references read the areas' bases, then the
    // bytes, whose stores could alias them.
    for (int32_t i = 0; i < count; ++i) {
        cells[i].car.ival = &slots[i];
        cells[i].cdr.number = values[static_cast<size_t>(i)];
    }
    for (int32_t i = 0; i < count; ++i) {
        cells[i].kind = 'i';
        cells[i].attr = 'u';
        cells[i].flags = 0;
        cells[i].builtin = 0;
        cellMarks[c + i] = MARK_USED;
        intMarks[n + i] = MARK_USED;
    }
    return &cells[count - 1];
}
[[gnu::always_inline]] inline Cell* claimIntCellAtCursors(int32_t value) {
    return claimIntCellsAtCursors<1>({value});
}
[[gnu::always_inline]] inline Cell* newIntCell(int32_t value) {
    if (!intCellCursorsFree()) return newIntCellSearching(value);
    return claimIntCellAtCursors(value);
}

inline Cell* newFloatCell(long double value) {
    Cell* c = takeCell();
    c->kind = 'n';
    c->car.fval = takeNumber(value);
    return c;
}

// A fresh list cell holding a and b.
inline Cell* cons(Cell* a, Cell* b) {
    Cell* c = takeCell();
    c->car.cell = a;
    c->cdr.cell = b;
    return c;
}

// The symbol table: the name (in the string area), the global record and the
// function table entry of each symbol, found in O(1) through the symbol's car
// word.  Indices are held plus one (0: none).  A copy of a symbol cell (VALUES
// makes one) carries the original's word: it has the same name, but it is not
// the record's self, so it reads as a symbol with no binding until it is given
// a record of its own.
struct SymbolRecord {
    const Cell* self;
    char* name;
    int32_t global;
    int32_t function;
};
extern SymbolRecord* symbolTable;
inline char* symbolName(const Cell* sym) { return symbolTable[sym->car.symbol].name; }
inline const SymbolRecord* symbolRecord(const Cell* sym) {
    const SymbolRecord* r = &symbolTable[sym->car.symbol];
    return r->self == sym ? r : nullptr;
}
SymbolRecord* ownSymbolRecord(Cell* sym);   // the symbol's record, made if it has none
inline int32_t symbolGlobalIndex(const Cell* sym) {
    const SymbolRecord* r = symbolRecord(sym);
    return r ? r->global - 1 : -1;
}
inline void setSymbolGlobalIndex(Cell* sym, int32_t i) { ownSymbolRecord(sym)->global = i + 1; }
inline int32_t symbolFunctionIndex(const Cell* sym) {
    const SymbolRecord* r = symbolRecord(sym);
    return r ? r->function - 1 : -1;
}
inline void setSymbolFunctionIndex(Cell* sym, int32_t i) { ownSymbolRecord(sym)->function = i + 1; }
inline uint8_t symbolBuiltin(const Cell* sym) { return sym->builtin; }
inline void setSymbolBuiltin(Cell* sym, uint8_t id) { sym->builtin = id; }

// Multiple values and closure frames, held beside the cells (values.cpp).
Cell* cellValues(const Cell* c);             // the values list, or null
void setCellValues(Cell* c, Cell* list);     // null clears
inline void clearValues(Cell* c) {
    if (c->flags & CELL_VALUES) setCellValues(c, nullptr);
}
struct ClosureEnv {
    Binding* frame;
    int32_t count;
};
ClosureEnv closureEnv(const Cell* c);        // {null, 0} for a cell that is no closure
void setClosureEnv(Cell* c, Binding* frame, int32_t count);
inline bool isClosure(const Cell* c) { return c->flags & CELL_CLOSURE; }
// Advances whenever any cell's closure frame may have changed, so that what
// closureEnv gave for a cell can be kept while it stands still.
extern uint32_t closureEnvGeneration;
// After a collection has marked: forget what dead cells carried.
void pruneSideTables();

[[noreturn]] void fatal(const char* message);  // puts the message, leave(1)
// Ends the process with the status (BYE, fatal errors).  The fuzzing build
// throws ProcessExit instead, back to its harness.
[[noreturn]] void leave(int status);
#ifdef TANPOPO_FUZZ
struct ProcessExit {
    int status;
};
void fuzzStep(int weight);             // the harness's step budget for one input
void releaseStorage();                 // gives every area back; AllocMemory obtains them anew
void releaseAllFrames();               // frees every local frame, pooled or in use
void releaseSideTables();              // forgets every cell's values and closure frame
void resetRandom();                    // the generator's fixed start state
void releaseCode();                    // frees every decoded tree and the prelude's natives
#endif

// ---------------------------------------------------------------------------
// Root stacks and collection (gc.cpp)
// ---------------------------------------------------------------------------
extern Cell** CellStack;
extern Binding** LocStack;
extern Binding** StaticStack;
extern int32_t curCellStack, curLocStack, curStaticStack;

[[noreturn]] void cellStackFull();
inline Cell* IncCellStack(Cell* c) {
    if (curCellStack >= CELL_STACK_SIZE - 1) cellStackFull();
    CellStack[curCellStack++] = c;
    return c;
}
inline void PopCellStack() {
    while (CellStack[--curCellStack] != nullptr) {
    }
}
int IncLocStack(Binding* frame, int32_t n);
// Where the local stack next reaches a check of the recursion guard's budget
// (stack.cpp): pushes that reach it go through IncLocStack, which calls
// watchRecursion.  Never beyond the stack's end.
extern int32_t locStackWatch;
void watchRecursion(int32_t entries);
void PopLocStack();
// IncLocStack and PopLocStack for a frame pushed and popped by the same
// construct: the marker and the records go on at once when there is room.
inline void pushLocFrame(Binding* frame, int32_t n) {
    if (curLocStack + n + 1 >= locStackWatch) {
        IncLocStack(frame, n);
        return;
    }
    Binding** top = LocStack + curLocStack;
    top[0] = nullptr;
    for (int32_t i = 0; i < n; ++i) top[i + 1] = &frame[i];
    curLocStack += n + 1;
}
inline void popLocFrame(int32_t n) { curLocStack -= n + 1; }
void IncStaticStack(Binding* frame, int32_t n);
void gc();
// The collector's marking without its counts and report: marks reset, what
// the roots reach marked, and the frames, side tables and trees of what was
// not swept; and the entries marked in each area.
void markLive();
int32_t markedCells();
int32_t markedInts();
int32_t markedFloats();
void Disable(Cell* c);

// Pushes a marker and the given cells; pops the frame when it goes out of
// scope, on every exit path.
// Frames nest strictly, so popping one is setting the top back to its marker.
// Where the stack has room for the whole frame it goes on at once.
struct Protect {
    int32_t marker;
    Protect() : marker(curCellStack) { IncCellStack(nullptr); }
    explicit Protect(Cell* a) : marker(curCellStack) {
        if (marker + 2 >= CELL_STACK_SIZE - 1) {
            IncCellStack(nullptr);
            IncCellStack(a);
            return;
        }
        CellStack[marker] = nullptr;
        CellStack[marker + 1] = a;
        curCellStack = marker + 2;
    }
    Protect(Cell* a, Cell* b) : marker(curCellStack) {
        if (marker + 3 >= CELL_STACK_SIZE - 1) {
            IncCellStack(nullptr);
            IncCellStack(a);
            IncCellStack(b);
            return;
        }
        CellStack[marker] = nullptr;
        CellStack[marker + 1] = a;
        CellStack[marker + 2] = b;
        curCellStack = marker + 3;
    }
    Protect(Cell* a, Cell* b, Cell* c) : Protect() {
        IncCellStack(a); IncCellStack(b); IncCellStack(c);
    }
    ~Protect() { curCellStack = marker; }
    Protect(const Protect&) = delete;
    Protect& operator=(const Protect&) = delete;
    void add(Cell* c) { IncCellStack(c); }
};

// ---------------------------------------------------------------------------
// Local frames (frames.cpp)
// ---------------------------------------------------------------------------
// A frame is an array of zero-filled binding records.  A frame captured by a
// closure (FUNCTION) outlives the construct that made it: when that construct
// releases it, it stays allocated until a collection finds no reachable
// closure referring to it.
Binding* newFrame(int32_t n);        // null on failure (and for n == 0)
void releaseFrame(Binding* frame);   // the construct is done with it
void captureFrame(Binding* frame);   // FUNCTION stored it in a closure
// (pinFrame and unpinFrame, which keep a frame allocated while a call
// writes back into it, are in frames.h.)
void copyRecords(Binding* to, const Binding* from, int32_t count);
void markFrameValues(Binding* frame, void (*markValue)(Cell*));
void sweepFrames();                  // after marking: free unreferenced released frames
void clearFrameMarks();
int32_t frameCount(const Binding* frame);

// ---------------------------------------------------------------------------
// Ratios (ratio.cpp)
// ---------------------------------------------------------------------------
int32_t gcd(int32_t a, int32_t b);
// Reduces num/den (den != 0) to lowest terms with the sign on the numerator.
// Returns false when the reduced pair does not fit 32 bits.
bool yakubun(int32_t num, int32_t den, int32_t* outNum, int32_t* outDen);
// An exact quotient: integer when the reduced denominator is 1, else ratio.
// Null after "エラー: 整数値がオーバーフローしました" when it cannot be formed.
Cell* makeQuotient(int32_t num, int32_t den);

// ---------------------------------------------------------------------------
// Reader (reader.cpp, lineinput.cpp, rewrite.cpp)
// ---------------------------------------------------------------------------
extern char lineStr[LINE_BUFFER_SIZE];
extern bool stdinEnded;     // GetOneS met the end of standard input

Cell* readFromString(const char* text);
const char* SkipDoubleQuote(const char* p);
const char* SkipDoubleQuote2(const char* p);
int AnaType(const char* token);
long double myatof(const char* token);

int GetOneS();
int GetOneSStream(FILE* stream);
// GetOneSStream that also tells whether the text ended at the closing
// bracket of a list (which CheckBrace then finds complete as well).
int gatherStream(FILE* stream, bool* closedList);
int CheckBrace(const char* text);
int CheckBrace2(const char* text);
int CrTabOnly(const char* text);
int AllBlank(const char* text);
int SkipComment(FILE* stream);
void SkipTerm(char* text);
// SkipTerm that also tells which prefixes the rewriting steps will find
// (bits below) and sets the text's length; every bit for a text with an
// unclosed string, which those steps refuse (the length is then not set).
constexpr unsigned PREFIX_FUNCTION = 1, PREFIX_QUOTE = 2, PREFIX_BACKQUOTE = 4,
                   PREFIX_COMMA = 8, PREFIX_AST = 16, PREFIX_ALL = 31;
unsigned normaliseText(char* text, size_t* length);

int MakeFunctionText(char* text, int limit);
int MakeQuoteText(char* text, int limit);
int MakeBackQuoteText(char* text, int limit);
int MakeCommaText(char* text, int limit);
int MakeAstText(char* text, int limit);
char* taiou(char* p);
void slide(char* p, int count);
// SkipTerm, the five rewriting steps and readFromString on lineStr: the
// pipeline shared by the top level, the prelude and READ.  Null on failure.
Cell* parseLineBuffer();

// ---------------------------------------------------------------------------
// Printer (printer.cpp)
// ---------------------------------------------------------------------------
void printS(Cell* c);
void printS0(Cell* c, bool last);
void printS2(Cell* c, bool last);
void printS3(Cell* c);
void printSStrm(Cell* c, FILE* out);
void printS0Strm(Cell* c, bool last, FILE* out);
void printS2Strm(Cell* c, bool last, FILE* out);
void printS3Strm(Cell* c, FILE* out);
void princS(Cell* c, FILE* out);
void princS0(Cell* c, bool last, FILE* out);
void princS2(Cell* c, bool last, FILE* out);
void princS3(Cell* c, FILE* out);
// PRINT of an integer: the line end ("\n" to stdout, "\r\n" to a file),
// the digits and the space after them, in one run.
void printIntegerLine(int32_t v, FILE* out);
void myftoa(char* buffer, long double value);   // buffer of at least 64 bytes

// ---------------------------------------------------------------------------
// Evaluator (eval.cpp, dispatch.cpp, globals.cpp, keywords.cpp)
// ---------------------------------------------------------------------------
Cell* eval(Cell* form, Scope sc);
// EVAL's evaluation of the value of its argument.
Cell* evalComputed(Cell* value, Scope sc);
Cell* evalu(Cell* form, Scope sc, bool& keepValues);
// The first record at or after the start mark that binds the symbol, or -1.
inline int getLocal(const Binding* frame, int32_t frameSize, const Cell* symbol, int32_t start) {
    for (int32_t i = start > 0 ? start - 1 : 0; i < frameSize; ++i) {
        if (frame[i].symbol == symbol) return i;
    }
    return -1;
}
inline int32_t lookupStart(int32_t mark) { return mark < 0 ? 0 : mark; }
// scopeMark moved away from zero by n.
inline int32_t moveMark(int32_t mark, int32_t n) {
    return mark < 0 ? mark - n : (mark > 0 ? mark + n : 0);
}
void SetKeyword();
int CheckFunc(Cell* tail);
bool eqCells(const Cell* a, const Cell* b);    // EQ of two values
bool eqlCells(const Cell* a, const Cell* b);   // EQL of two values
Cell* syntaxError();        // "エラー: 文法エラー", null
Cell* grammarError();       // "エラー: 文法が違います。", null

int32_t getSymVal(const Cell* symbol);
int32_t getSymVal2(Cell* symbol);
Binding* getFuncval(Cell* symbol);
Binding* getFuncval2(const Cell* symbol);
void setFunctionEntrySymbol(Binding* entry, Cell* symbol);

// The recursion guard (stack.cpp).  stackExhausted: the native stack is
// close to its end; recursionTooDeep: that, or a root stack close to full.
// An interrupt (Ctrl-C at a terminal, core/terminal.h) raises stackLimit
// above every frame, so the same test trips and the common path stays one
// predictable branch; guardFailure then says which of the two it was.  Every
// evaluation that fails on recursionTooDeep() fails through guardFailure().
extern std::atomic<const char*> stackLimit;
bool guardTrips();
inline const char* currentStackLimit() { return stackLimit.load(std::memory_order_relaxed); }
inline bool stackExhausted() {
    return static_cast<const char*>(__builtin_frame_address(0)) < currentStackLimit() &&
           guardTrips();
}
constexpr int32_t ROOT_STACK_MARGIN = 1'000'000;   // room left when the guard trips
// The guard's test without its tripping: false means recursionTooDeep() is
// false here and in every shallower frame.
inline bool nearGuard() {
    return static_cast<const char*>(__builtin_frame_address(0)) < currentStackLimit() ||
           curCellStack > CELL_STACK_SIZE - ROOT_STACK_MARGIN ||
           curLocStack > LOC_STACK_SIZE - ROOT_STACK_MARGIN;
}
inline bool recursionTooDeep() { return nearGuard() && guardTrips(); }
// The same two as if the native stack were `margin` bytes deeper.
inline bool nearGuardBy(size_t margin) {
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) - margin <
               reinterpret_cast<uintptr_t>(currentStackLimit()) ||
           curCellStack > CELL_STACK_SIZE - ROOT_STACK_MARGIN ||
           curLocStack > LOC_STACK_SIZE - ROOT_STACK_MARGIN;
}
inline bool recursionTooDeepBy(size_t margin) { return nearGuardBy(margin) && guardTrips(); }
// Prints "エラー: 中断しました" for a pending interrupt (and clears it), else
// "エラー: 再帰が深すぎます"; null.
Cell* guardFailure();
void restoreStackLimit();            // the limit of the stack evaluation runs on
// After a collection: a counter is still nearly at its end while the cell
// stack is deep, so a runaway recursion holds the storage (stack.cpp).
bool storageHeldByRecursion();
// The collection at the entry of an evaluation, when one is due; false after
// the message when it leaves storage held by a deep recursion.
inline bool collectAtEntry() {
    if (!collectionDue()) return true;
    if (!countersLow()) {
        recycle();
        return true;
    }
    gc();
    if (!storageHeldByRecursion()) return true;
    puts("エラー: 再帰が深すぎます");
    return false;
}
// The whole 2 MB pages of [from, end) in huge pages where the kernel offers
// them: one fault for every 2 MB of a region that will be used to its end.
void preferHugePages(const void* from, const void* end);
void trimStack();                    // after a tripped guard, give back stack pages
int runOnLargeStack(int (*body)());  // runs body on a thread with a large stack

// Keyword globals: the interned symbol of every built-in and marker name.
extern Cell *QUOTE, *CAR, *CDR, *CONS, *PRINT, *PRIN1, *SET, *NIL, *T, *BACKQUOTE,
    *BACK_QUOTE, *COMMA, *AST, *DEFUN, *AMPREST, *LET, *LETAST, *SETQ, *PROG, *GO,
    *RETURN, *AND, *OR, *ONEPLUS, *ONEMINUS, *COND, *NUMBEREQUAL, *DEFMACRO, *AMPBODY,
    *ATOM, *LIST, *EQ, *EVAL, *NULLP, *PROGN, *IF, *TREAD, *TOPEN, *COLDIRECTION,
    *COLINPUT, *COLOUTPUT, *TCLOSE, *PROG1, *PLUS, *MINUS, *MINUSP, *EQL, *CHAR,
    *STRINGP, *LENGTH, *COERCE, *STRING, *PRINC, *FUNCTION, *LAMBDA, *SPACES, *TERPRI,
    *STRINGEQUAL, *READLINE, *GC, *BYE, *QUIT, *EXIT, *DEFPARAMETER, *DEFVAR, *CONSP,
    *NUMBERP, *TIMES, *DIVIDE, *VALUES, *MULTIPLEVALUELIST, *EVAL1, *APPLY, *FUNCALL,
    *RPLACA, *RPLACD, *SYMBOLP, *CHARACTERP, *CHAREQUAL, *CHARLESS, *MACROEXPAND,
    *INTEGERP, *SETARRAY, *CHARACTER, *ARRAYCAR, *ARRAYCDR, *ARRAYP, *RANDOM, *SQRT,
    *EXPT, *EXP, *LOG, *SIN, *COS, *TAN, *ASIN, *ACOS, *ATAN, *EVENP, *FLOOR, *NOW,
    *LOCALTIME, *MAKETIME;

// A string: an array cell whose car is its one dimension and whose cdr is
// (CHARACTER . contents).
inline bool isString(const Cell* c) {
    if (c->kind != 'a') return false;
    Cell* dim = car(c);
    Cell* header = cdr(c);
    return dim && header && dim->kind == 'i' && intValue(dim) == 1 && header->kind == 'l' &&
           car(header) == CHARACTER;
}

// ---------------------------------------------------------------------------
// Evaluator: binding and control forms
// ---------------------------------------------------------------------------
int32_t tlength(const Cell* c);
// The distinct list cells along the cdr chain from c; *cycle tells whether
// the chain runs into a cycle (through RPLACD) instead of ending.
int32_t chainCells(const Cell* c, bool* cycle);
inline bool isCircular(const Cell* c) {
    bool cycle;
    chainCells(c, &cycle);
    return cycle;
}
Cell* callUserFunction(Cell* form, Scope sc);   // head names no built-in
// Walks a parameter list, giving records 0 onwards their symbols (and NIL):
// the position of the rest parameter (after &REST, or &BODY when accepted),
// -1 without one, -2 when the list is malformed.
int32_t bindParameterNames(Binding* frame, int32_t n, Cell* params, bool acceptBody);
int initTemploc(Binding* frame, int32_t n, Cell* params, Cell* argForms, Scope caller);
// initTemploc's loop from parameter position `from` on, the argument forms
// `args` being those left at that position.
struct Protect;
int bindArguments(Binding* frame, int32_t from, int32_t count, int32_t restPosition, Cell* args,
                  Scope caller, Protect& protect);
// A frame of n new records followed by copies of the enclosing frame's,
// pushed on the local stack (the construct pops it); null after
// "エラー: 局所変数域の確保に失敗しました。" when it cannot be had.
Binding* newScopeFrame(int32_t n, Scope sc);
// The binding loops of LET and LET*, from binding i on (b the list of those
// left); false after the failure has been reported and the frame released.
bool bindLet(Binding* frame, int32_t i, int32_t n, Cell* b, Scope sc, Protect& protect);
bool bindLetAst(Binding* frame, int32_t i, int32_t n, Cell* b, Scope inner, Protect& protect);
Cell* MakeRest(Cell* argForms, Scope caller);
void SetOrgLoc(Binding* outer, int32_t outerCount, Binding* inner, int32_t first,
               int32_t innerCount);
Cell* Let(Cell* tail, Scope sc);
// The end of LET and LET*: the write-back, then the frame kept for a closure
// or released.
Cell* finishScope(Binding* frame, int32_t n, Scope sc, Cell* result);
Cell* LetAst(Cell* tail, Scope sc);
int initTemplocForMacro(Binding* frame, int32_t n, Cell* params, Cell* argForms);
// With a macro call node of the code cache, its expansion may run through
// the node (code.cpp: evalExpansion).
struct Node;
Cell* MacroExec(Cell* argForms, Binding* entry, Scope caller, const Node* call = nullptr);
Cell* MacroExec2(Cell* argForms, Binding* entry, Scope caller);
Cell* tprogn(Cell* forms, Scope sc);
Cell* tprog1(Cell* forms, Scope sc);
Cell* tand(Cell* forms, Scope sc);
Cell* tor(Cell* forms, Scope sc);
Cell* prog(Cell* tail, Scope sc);
enum ProgStatus { GoPending = 0, EndReached = 1, Failed = 2, Returned = 3, NextStatement = 4 };
ProgStatus progBody2(Cell* statements, Scope sc);   // statements from a start cell
// The body's loop, GoSymbol as it is; it may hand the loop to the code cache.
Cell* progLoop(Cell* body, Scope sc, bool mayHandOff = true);
Cell* tmember(Cell* label, Cell* body);
Cell* backquote(Cell* tail, Scope sc);
Cell* backquote2(Cell* templ, Scope sc);
Cell* Copy(Cell* c);
// The same with its cells from `cells`, which holds at least as many.
Cell* Copy(Cell* c, CellSupply& cells);
Cell* LastCell(Cell* c);
// A list of n new cells ending in tail, taken as n calls of cons take them,
// the first holding the first element(): runs of them at a time.  *end
// (when asked for) is the last new cell, or null.
// Each cell is written whole, once, with the area's base held in a local
// (element() gets it too, to read cells without reloading it).
template <typename Next>
Cell* takeList(int32_t n, Cell* tail, Next element, Cell** end = nullptr) {
    Cell* head = tail;
    Cell* last = nullptr;
    while (n > 0) {
        Cell* run;
        int32_t taken = takeCellRun<false>(n, &run);
        if (taken == 0) {
            run = takeCell();
            taken = 1;
        }
        if (last) {
            last->cdr.cell = run;
        } else {
            head = run;
        }
        const char* const base = reinterpret_cast<const char*>(cl);
        uint32_t at = offsetIn(base, run);
        // A fresh list cell's first word ('l', 'u', no flags, no built-in),
        // then its car and cdr in one store.
        static_assert(sizeof(Cell) == 12 && offsetof(Cell, car) == 4 && offsetof(Cell, cdr) == 8);
        static_assert(std::endian::native == std::endian::little);
        constexpr uint32_t fresh = uint32_t{'l'} | uint32_t{'u'} << 8;
        constexpr uint64_t step = uint64_t{sizeof(Cell)} << 32;
        uint64_t next = uint64_t{at} << 32;   // the cdr word: the next cell's offset
        char* to = reinterpret_cast<char*>(run);
        for (int32_t k = 0; k < taken; ++k, to += sizeof(Cell)) {
            next += step;
            uint64_t words = element(base) | next;
            std::memcpy(to, &fresh, sizeof fresh);
            std::memcpy(to + 4, &words, sizeof words);
        }
        last = &run[taken - 1];
        n -= taken;
    }
    if (last) last->cdr.cell = tail;
    if (end) *end = last;
    return head;
}
// A copy of the first n cells along the cdr chain from list, ending in
// tail (null: the chain's own end after them): n cells taken as n calls of
// cons take them, the elements shared.  With clearElements each element loses its values list, as (car x) clears it.
Cell* copyChain(Cell* list, int32_t n, Cell* tail, bool clearElements);
Cell* function(Cell* arg, Scope sc);
Cell* callLambdaPlain(Cell* f, Cell* argForms, Scope sc);   // the call of a lambda expression
// The globals the prelude's natives stand on: setting NIL or T goes
// through the code cache's note of it (noteGlobalChange).
inline bool watchedGlobal(const Cell* symbol) { return symbol == NILCell || symbol == TCell; }
void setGlobalOtherwise(Cell* symbol, Cell* value);   // a symbol's first entry, or a watched one
// SETQ and SET of a global: in place once the symbol has its entry.
inline void setGlobal(Cell* symbol, Cell* value) {
    int32_t g = symbolGlobalIndex(symbol);
    if (g < 0 || watchedGlobal(symbol)) {
        setGlobalOtherwise(symbol, value);
        return;
    }
    sv[g].symbol = symbol;
    sv[g].value = value;
}
Cell* funcall(Cell* tail, Cell* argForms, Scope sc);
Cell* apply(Cell* tail, Cell* restForms, Scope sc);
Cell* MakeQuoteEach(Cell* items);
Cell* condition(Cell* clauses, Scope sc);
Cell* IfClause(Cell* args, Scope sc);
Cell* ifBranch(Cell* args, Cell* test, Scope sc);   // IF once its test has its value
Cell* tlist(Cell* args, Scope sc);
Cell* tlist2(Cell* args, Scope sc, Cell** firstValue);
Cell* values(Cell* args, Scope sc);
Cell* rplaca(Cell* c, Cell* value);
Cell* rplacd(Cell* c, Cell* value);

// Pending transfers of PROG.  ReturnValue is a collection root while a
// RETURN is pending inside a running PROG statement.
extern char ReturnFlag;
extern Cell* ReturnValue;
extern Cell* GoSymbol;
extern int32_t progStatementDepth;

// RETURN's value, pending for the PROG around it.
inline Cell* pendReturn(Cell* value) {
    ReturnValue = value;
    ReturnFlag = 'a';
    return value;
}

// What a PROG statement's evaluation (its value, null when it failed)
// leaves the loop to do: a RETURN ends the body, a GO jumps.
inline ProgStatus statementStatus(const Cell* value) {
    if (!value) return Failed;
    if (ReturnFlag != 'u') {
        ReturnFlag = 'u';
        return Returned;
    }
    return GoSymbol ? GoPending : NextStatement;
}

// ---------------------------------------------------------------------------
// Arithmetic (arith.cpp)
// ---------------------------------------------------------------------------
Cell* Wa(Cell* a, Cell* b);
Cell* Sa(Cell* a, Cell* b);
Cell* Seki(Cell* a, Cell* b);
Cell* Sho(Cell* a, Cell* b);
bool WaWithTsubun(int32_t num1, int32_t den1, int32_t num2, int32_t den2, int32_t* outNum,
                  int32_t* outDen);
using Operation = Cell* (*)(Cell*, Cell*);
Cell* fold(Cell* acc, Cell* rest, Scope sc, Operation op);   // the argument forms in rest
Cell* stepValue(Cell* value, int32_t delta);                 // 1+ and 1- of a value, or null
Cell* plus(Cell* args, Scope sc);
Cell* times(Cell* args, Scope sc);
Cell* minus(Cell* args, Scope sc);
Cell* divide(Cell* args, Scope sc);
Cell* OnePlus(Cell* argForm, Scope sc);
Cell* OneMinus(Cell* argForm, Scope sc);
Cell* minusp(Cell* value);
Cell* numberEqual(Cell* form, Scope sc);   // (= a b), the form checked by the dispatcher
Cell* numbersEqual(Cell* a, Cell* b);      // = of two values

// The same operations with the case of two integers inline.
inline int32_t wrap32(uint32_t v) { return static_cast<int32_t>(v); }
inline int32_t add32(int32_t a, int32_t b) { return wrap32(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t sub32(int32_t a, int32_t b) { return wrap32(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t mul32(int32_t a, int32_t b) { return wrap32(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
inline Cell* quickWa(Cell* a, Cell* b) {
    if (a->kind == 'i' && b->kind == 'i') {
        return newIntCell(add32(intValue(a), intValue(b)));
    }
    return Wa(a, b);
}
inline Cell* quickSa(Cell* a, Cell* b) {
    if (a->kind == 'i' && b->kind == 'i') {
        return newIntCell(sub32(intValue(a), intValue(b)));
    }
    return Sa(a, b);
}
inline Cell* quickNumbersEqual(Cell* a, Cell* b) {
    if (a->kind == 'i' && b->kind == 'i') return intValue(a) == intValue(b) ? TCell : NILCell;
    return numbersEqual(a, b);
}
inline Cell* quickStep(Cell* v, int32_t delta) {
    if (v && v->kind == 'i') {
        return newIntCell(add32(intValue(v), delta));
    }
    return stepValue(v, delta);
}

// ---------------------------------------------------------------------------
// LENGTH (length.cpp)
// ---------------------------------------------------------------------------
Cell* jlength(Cell* value);

// ---------------------------------------------------------------------------
// Printing built-ins (print_builtins.cpp)
// ---------------------------------------------------------------------------
enum class PrintMode { Print, Prin1, Princ };
Cell* tprint(Cell* args, Scope sc, PrintMode mode);
// PRINT, PRIN1 and PRINC once the value and the stream are known.
Cell* printValue(Cell* x, FILE* out, PrintMode mode);
// The open file of a stream handle; null after the message when it is none.
FILE* streamOf(const Cell* handle);
Cell* tterpri(Cell* args, Scope sc);
Cell* tspaces(Cell* args, Scope sc);

// ---------------------------------------------------------------------------
// Streams and files (streams.cpp)
// ---------------------------------------------------------------------------
extern FILE* FilePointer[FILE_SLOTS + 1];   // slots 1 to 10
FILE* getStream(const Cell* handle);
FILE* getStream2(const Cell* handle);
Cell* tclose(Cell* argForm, Scope sc);
Cell* tread(Cell* args, Scope sc);
// READ from a stream once its arguments are evaluated: the stream's slot,
// or 0 after the message for a value that names none; then the reading.
int32_t readSlot(Cell* value);
Cell* readFromSlot(int32_t slot, bool eofError, Cell* eofValue);
Cell* ReadLineStrm(FILE* stream);
// One line of the file as a string whose multiple values are the string and
// T when no line end was found (on the terminal only a line feed ends a
// line, and the flag is NIL unless the line was too long for one read).
Cell* readLineFrom(FILE* in, bool fromTerminal);
Cell* readLineForm(Cell* form, Scope sc);   // (READ-LINE [stream]), from eval

// ---------------------------------------------------------------------------
// Top level (toplevel.cpp, prelude.cpp)
// ---------------------------------------------------------------------------
extern const char* const ReadEvalData[];
extern const int ReadEvalDataCount;
int ReadEvalLoop();          // the prelude, ReadEvalData
// Reads and evaluates each text of the table in order, without printing;
// 0 at the first text that fails to be rewritten, parsed or evaluated.
int ReadEvalLoop(const char* const* table, int count);
void ReadEvalPrintLoop();
Cell* evalTopForm(Cell* form);   // eval at the top level, the form protected
void MultiPrintS(Cell* list);
int tanpopoMain();          // start-up and the loop; the exit status
extern const char* const BANNER_FIRST_LINE;
extern const char* const BANNER_SECOND_LINE;
