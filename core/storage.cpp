// storage.cpp - the preallocated areas, allocation of cells, slots and
// names, symbol interning and character cells.
//
// Every area is obtained zero-filled once at start-up.  Marks live in side
// arrays where 0 means free, so a fresh area already reads as free and
// marking every cell free at start costs nothing.  Allocation is next-fit:
// the search resumes where the previous one stopped and never hands out the
// last entry of an area.
#include <sys/mman.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/core.h"
#include "core/lead_byte.h"

Cell* cl;
uint8_t* cellMark;
long double* nArea;
uint8_t* nMark;
int32_t* iArea;
uint8_t* iMark;
char* strArea;
Cell** strAreaAddr;
Binding* sv;
Binding* fv;
int32_t curCl, curN, curI, curStr, curStrAddr, curSv, curFv;
int32_t FreeCellSize, FreeNumberSize, FreeIntSize;
uint32_t chainEpoch = 1;
int GetToEndCell;
int32_t cellReach, intReach, floatReach;
int32_t allocBudget;

void refreshAllocBudget() {
    int32_t least = FreeCellSize;
    if (FreeNumberSize < least) least = FreeNumberSize;
    if (FreeIntSize < least) least = FreeIntSize;
    allocBudget = prefaultBudget(std::min(least - GC_THRESHOLD, recycleBudget()));
}

Cell* NILCell;
Cell* TCell;

// One record per symbol, and per copy of a symbol that got bindings of its
// own; symbol cells are never reclaimed, so there are at most as many as
// cells.
SymbolRecord* symbolTable;
namespace {
uint32_t symbolTableUsed;
}

namespace {

// Hash index over the symbol directory: open addressing, each slot holds a
// directory index plus one (0 is empty) with the name's hash, length and the
// name itself (names never move), so a lookup compares in the slot.  It
// starts small and doubles when half full, so start-up touches only a few
// pages of it.
struct HashSlot {
    int32_t entry;
    uint32_t hash;
    uint32_t length;
    const char* name;
};
uint32_t symbolHashSize = 1u << 10;
HashSlot* symbolHash;

uint32_t hashName(const char* name, size_t length) {
    uint32_t h = 2166136261u;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
    for (size_t i = 0; i < length; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}

// A zero-filled area whose pages cost nothing until they are used.
//
// The cells and the integer and float slots are taken from a cursor that
// runs to the end of their area before the first collection, so a program
// that computes for a while touches all of it.  Such an area asks for huge
// pages from its first 2 MB boundary on: one fault for every 2 MB instead
// of every 4 KB (10-20% less processor time on the benchmarks, a tenth on a
// program that takes 4 MB of cells).  Start-up and a short session's peak
// memory measured the same as with small pages.
enum class Growth { Small, Swept };

void* obtain(size_t count, size_t size, Growth growth = Growth::Small) {
    size_t bytes = count * size;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    if (growth == Growth::Swept) preferHugePages(p, static_cast<char*>(p) + bytes);
    return p;
}

void insertHash(HashSlot* table, uint32_t size, const HashSlot& slot) {
    uint32_t mask = size - 1;
    uint32_t h = slot.hash & mask;
    while (table[h].entry != 0) h = (h + 1) & mask;
    table[h] = slot;
}

// Doubles the hash index once the directory fills half of it.
void growHash() {
    uint32_t size = symbolHashSize * 2;
    HashSlot* table = static_cast<HashSlot*>(calloc(size, sizeof(HashSlot)));
    if (!table) fatal("エラー: ストリングアドレス領域の獲得に失敗しました");
    for (uint32_t i = 0; i < symbolHashSize; ++i) {
        const HashSlot& slot = symbolHash[i];
        if (slot.entry != 0) insertHash(table, size, slot);
    }
    free(symbolHash);
    symbolHash = table;
    symbolHashSize = size;
}

// Next-fit search over a mark array, starting at *cursor, up to entry
// `last`, which is never taken: the cursor wraps to 0 when it reaches it,
// and from then on the area up to there counts as reached (*reach).
// Returns the index taken, or -1 when every other entry is in use.
int32_t nextFit(uint8_t* marks, int32_t last, int32_t* cursor, int32_t* reach, int* wrapFlag) {
    // (The cursor stands at `last` at most: a fence put up below it sends
    // the cursor back to the start.)
    int32_t start = *cursor;
    int32_t found = -1;
    if (start < last) {
        if (marks[start] == MARK_FREE) {   // the common case: the entry at the cursor
            found = start;
        } else if (void* p = memchr(marks + start, MARK_FREE, static_cast<size_t>(last - start))) {
            found = static_cast<int32_t>(static_cast<uint8_t*>(p) - marks);
        }
    }
    if (found < 0) {
        if (wrapFlag) *wrapFlag = 1;
        *reach = std::max(*reach, last);
        if (void* q = memchr(marks, MARK_FREE, static_cast<size_t>(std::min(start, last)))) {
            found = static_cast<int32_t>(static_cast<uint8_t*>(q) - marks);
        }
    }
    if (found < 0) return -1;
    int32_t next = found + 1;
    if (next == last) {
        next = 0;
        *reach = std::max(*reach, last);
        if (wrapFlag) *wrapFlag = 1;
    }
    *cursor = next;
    return found;
}

}  // namespace

void preferHugePages(const void* from, const void* end) {
    constexpr uintptr_t HUGE = uintptr_t{2} << 20;
    uintptr_t a = (reinterpret_cast<uintptr_t>(from) + HUGE - 1) & ~(HUGE - 1);
    uintptr_t b = reinterpret_cast<uintptr_t>(end) & ~(HUGE - 1);
    if (a < b) madvise(reinterpret_cast<void*>(a), b - a, MADV_HUGEPAGE);
}

[[noreturn]] void leave(int status) {
#ifdef TANPOPO_FUZZ
    throw ProcessExit{status};
#else
    exit(status);
#endif
}

[[noreturn]] void fatal(const char* message) {
    puts(message);
    leave(1);
}

bool AllocMemory() {
    cl = static_cast<Cell*>(obtain(CELL_AREA_SIZE, sizeof(Cell), Growth::Swept));
    cellMark = static_cast<uint8_t*>(obtain(CELL_AREA_SIZE, 1));
    symbolTable = static_cast<SymbolRecord*>(obtain(CELL_AREA_SIZE, sizeof(SymbolRecord)));
    symbolTableUsed = 0;
    if (!cl || !cellMark || !symbolTable) {
        puts("エラー: セル領域の獲得に失敗しました。");
        return false;
    }
    curCl = cellReach = 0;
    FreeCellSize = CELL_AREA_SIZE;
    GetToEndCell = 0;

    strArea = static_cast<char*>(obtain(STRING_AREA_SIZE, 1));
    if (!strArea) {
        fputs("エラー: ストリング領域の獲得に失敗しました", stdout);
        return false;
    }
    curStr = 0;

    strAreaAddr = static_cast<Cell**>(obtain(SYMBOL_DIR_SIZE, sizeof(Cell*)));
    symbolHash = static_cast<HashSlot*>(calloc(symbolHashSize, sizeof(HashSlot)));
    if (!strAreaAddr || !symbolHash) {
        fputs("エラー: ストリングアドレス領域の獲得に失敗しました", stdout);
        return false;
    }
    curStrAddr = 0;

    nArea = static_cast<long double*>(obtain(NUMBER_AREA_SIZE, sizeof(long double), Growth::Swept));
    nMark = static_cast<uint8_t*>(obtain(NUMBER_AREA_SIZE, 1));
    if (!nArea || !nMark) {
        puts("エラー: 数値領域の獲得に失敗しました");
        return false;
    }
    curN = floatReach = 0;
    FreeNumberSize = NUMBER_AREA_SIZE;

    iArea = static_cast<int32_t*>(obtain(INT_AREA_SIZE, sizeof(int32_t), Growth::Swept));
    iMark = static_cast<uint8_t*>(obtain(INT_AREA_SIZE, 1));
    if (!iArea || !iMark) {
        puts("エラー: 整数領域の獲得に失敗しました");
        return false;
    }
    curI = intReach = 0;
    FreeIntSize = INT_AREA_SIZE;

    sv = static_cast<Binding*>(obtain(GLOBAL_TABLE_SIZE, sizeof(Binding)));
    if (!sv) {
        puts("エラー: グローバル変数領域の獲得に失敗しました");
        return false;
    }
    curSv = 0;

    fv = static_cast<Binding*>(obtain(FUNCTION_TABLE_SIZE, sizeof(Binding)));
    if (!fv) {
        puts("エラー: 関数領域の獲得に失敗しました");
        return false;
    }
    curFv = 0;

    CellStack = static_cast<Cell**>(obtain(CELL_STACK_SIZE, sizeof(Cell*)));
    if (!CellStack) {
        puts("エラー: セルスタック領域の獲得に失敗しました");
        return false;
    }
    curCellStack = 0;

    LocStack = static_cast<Binding**>(obtain(LOC_STACK_SIZE, sizeof(Binding*)));
    if (!LocStack) {
        puts("エラー: ローカルスタック領域の獲得に失敗しました");
        return false;
    }
    curLocStack = 0;

    StaticStack = static_cast<Binding**>(obtain(STATIC_STACK_SIZE, sizeof(Binding*)));
    if (!StaticStack) {
        puts("エラー: スタティックスタック領域の獲得に失敗しました");
        return false;
    }
    curStaticStack = 0;
#ifdef __SANITIZE_ADDRESS__
    // A frame kept for a closure is referred to from this stack alone, and
    // the leak checker looks into mapped memory only where it is told to.
    __lsan_register_root_region(StaticStack, STATIC_STACK_SIZE * sizeof(Binding*));
#endif

    InitCellAndNumber();
    startRecycling();
    refreshAllocBudget();
    return true;
}

#ifdef TANPOPO_FUZZ
// Every area goes back to the system, so that the next AllocMemory starts a
// run exactly as the program does.
void releaseStorage() {
    auto give = [](void* p, size_t count, size_t size) {
        if (p) munmap(p, count * size);
    };
    give(cl, CELL_AREA_SIZE, sizeof(Cell));
    give(cellMark, CELL_AREA_SIZE, 1);
    give(symbolTable, CELL_AREA_SIZE, sizeof(SymbolRecord));
    give(strArea, STRING_AREA_SIZE, 1);
    give(strAreaAddr, SYMBOL_DIR_SIZE, sizeof(Cell*));
    give(nArea, NUMBER_AREA_SIZE, sizeof(long double));
    give(nMark, NUMBER_AREA_SIZE, 1);
    give(iArea, INT_AREA_SIZE, sizeof(int32_t));
    give(iMark, INT_AREA_SIZE, 1);
    give(sv, GLOBAL_TABLE_SIZE, sizeof(Binding));
    give(fv, FUNCTION_TABLE_SIZE, sizeof(Binding));
    give(CellStack, CELL_STACK_SIZE, sizeof(Cell*));
    give(LocStack, LOC_STACK_SIZE, sizeof(Binding*));
#ifdef __SANITIZE_ADDRESS__
    if (StaticStack) __lsan_unregister_root_region(StaticStack, STATIC_STACK_SIZE * sizeof(Binding*));
#endif
    give(StaticStack, STATIC_STACK_SIZE, sizeof(Binding*));
    cl = nullptr;
    cellMark = nMark = iMark = nullptr;
    symbolTable = nullptr;
    releaseSideTables();
    ++chainEpoch;
    iArea = nullptr;
    nArea = nullptr;
    strArea = nullptr;
    strAreaAddr = nullptr;
    sv = fv = nullptr;
    CellStack = nullptr;
    LocStack = StaticStack = nullptr;
    free(symbolHash);
    symbolHash = nullptr;
    symbolHashSize = 1u << 10;
    curCl = curN = curI = curStr = curStrAddr = curSv = curFv = 0;
    cellReach = intReach = floatReach = 0;
    curCellStack = curLocStack = curStaticStack = 0;
    NILCell = TCell = nullptr;
}
#endif

// Zero-filled mark arrays already read as free; nothing to do.
void InitCellAndNumber() {}

Cell* getCell() { return takeCell(); }
int32_t* getInt(int32_t value) { return takeInt(value); }
long double* getNumber(long double value) { return takeNumber(value); }

Cell* getCellSearching() {
    // With quiet collections the cursor goes back to the start after each,
    // and the wrap flag follows the count of cells taken instead.
    int32_t i = nextFit(cellMark, cellLast, &curCl, &cellReach, recycling ? nullptr : &GetToEndCell);
    if (i < 0) fatal("エラー: セル領域が一杯です。終了します。");
    return claimCell(i);
}

int32_t* getIntSearching(int32_t value) {
    int32_t i = nextFit(iMark, intLast, &curI, &intReach, nullptr);
    if (i < 0) fatal("エラー: 整数領域が一杯です。終了します。");
    return claimInt(i, value);
}

Cell* newIntCellSearching(int32_t value) {
    Cell* c = takeCell();
    c->kind = 'i';
    c->car.ival = takeInt(value);
    c->cdr.number = value;
    return c;
}

long double* getNumberSearching(long double value) {
    int32_t i = nextFit(nMark, floatLast, &curN, &floatReach, nullptr);
    if (i < 0) fatal("エラー: 数値領域が一杯です。終了します。");
    return claimNumber(i, value);
}

char* getString(const char* name) { return storeName(name, strlen(name)); }

char* storeName(const char* name, size_t length) {
    if (static_cast<size_t>(curStr) + length + 2 >= static_cast<size_t>(STRING_AREA_SIZE)) {
        fatal("エラー: ストリング領域が一杯です。終了します。");
    }
    char* copy = strArea + curStr;
    memcpy(copy, name, length);
    copy[length] = '\0';
    curStr += static_cast<int32_t>(length + 1);
    return copy;
}

namespace {

// Names are short, and with hash and length equal almost always the same:
// a plain loop compares them faster than a call of memcmp.
bool sameBytes(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

Cell* findSymbol(const char* name, size_t length, uint32_t hash) {
    uint32_t mask = symbolHashSize - 1;
    for (uint32_t h = hash & mask;; h = (h + 1) & mask) {
        const HashSlot& slot = symbolHash[h];
        if (slot.entry == 0) return nullptr;
        if (slot.hash == hash && slot.length == length && sameBytes(slot.name, name, length)) {
            return strAreaAddr[slot.entry - 1];
        }
    }
}

}  // namespace

Cell* CheckStringCell(const char* name) {
    size_t length = strlen(name);
    return findSymbol(name, length, hashName(name, length));
}

Cell* getStringCell(const char* name) { return internName(name, strlen(name)); }

namespace {

// A new symbol for a name not yet in the directory, out of the way of the
// lookup that finds one in the common case.
[[gnu::noinline]] Cell* addSymbol(const char* name, size_t length, uint32_t hash) {
    char* stored = storeName(name, length);
    Cell* sym = getCell();
    setKind(sym, 's');
    sym->attr = length > 0 && name[0] == ':' ? 'c' : 'u';
    sym->car.symbol = symbolTableUsed;
    symbolTable[symbolTableUsed++] = {sym, stored, 0, 0};
    if (curStrAddr >= SYMBOL_DIR_SIZE - 1) {
        puts("エラー: ストリングの数が多すぎます");
        return nullptr;
    }
    strAreaAddr[curStrAddr++] = sym;
    if (static_cast<uint32_t>(curStrAddr) * 2 > symbolHashSize) growHash();
    insertHash(symbolHash, symbolHashSize, {curStrAddr, hash, static_cast<uint32_t>(length), stored});
    return sym;
}

}  // namespace

Cell* internName(const char* name, size_t length) {
    uint32_t hash = hashName(name, length);
    if (Cell* found = findSymbol(name, length, hash)) return found;
    return addSymbol(name, length, hash);
}

SymbolRecord* ownSymbolRecord(Cell* sym) {
    SymbolRecord* r = &symbolTable[sym->car.symbol];
    if (r->self == sym) return r;
    char* name = r->name;
    sym->car.symbol = symbolTableUsed;
    r = &symbolTable[symbolTableUsed++];
    *r = {sym, name, 0, 0};
    return r;
}

void setKind(Cell* c, char kind) {
    noteCellChange(c);
    c->kind = kind;
    if (kind == 's') cellMark[cellIndex(c)] = MARK_PERMANENT;
}

bool isKanji(const char* p) { return isLead(p); }

Cell* getMojiCell(int first, int second) {
    Cell* c = newByteCell(static_cast<unsigned char>(first));
    char b1 = static_cast<char>(first);
    if (isLead(&b1)) c->cdr.byte = static_cast<signed char>(second);
    return c;
}


