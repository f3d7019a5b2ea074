// strings.cpp - the string and character built-ins: CHAR, COERCE,
// STRING-EQUAL and the byte comparisons behind CHAR-EQUAL and CHAR<.
//
// A string is an array whose car is the integer 1 and whose cdr is the
// header list (CHARACTER . characters).  Characters compare by their bytes
// as unsigned values; a one-byte character never equals a two-byte one.
#include "array/array.h"
#include "core/chain_notes.h"

namespace {

Cell* charSyntaxError() {
    puts("エラー: 文法が間違っています。");
    return nullptr;
}

Cell* coerceSyntaxError() {
    puts("エラー: COERCE: 文法が間違っています。");
    return nullptr;
}

// The first argument, evaluated with the tail protected, then the second
// one (when there is one) with the first value protected.  False when an
// evaluation failed; `second` stays null when the argument is missing.
bool evalTwo(Cell* tail, Scope sc, Cell** first, Cell** second) {
    {
        Protect p(tail);
        *first = eval(car(tail), sc);
    }
    if (!*first) return false;
    *second = nullptr;
    if (!isCons(cdr(tail))) return true;
    Protect p(*first);
    *second = eval(car(cdr(tail)), sc);
    return *second != nullptr;
}

}  // namespace

Cell* newMojiretsuCell(Cell* elements) {
    Cell* dimension = newIntCell(1);
    Cell* string = getCell();
    string->kind = 'a';
    string->car.cell = dimension;
    string->cdr.cell = cons(CHARACTER, elements);
    return string;
}

int32_t allMojiLength(Cell* c) {
    // A cycle is not a proper list: the hare meets the tortoise.
    Cell* tortoise = c;
    int32_t n = 0;
    for (bool step = false; isCons(c); c = cdr(c), step = !step, ++n) {
        if (car(c)->kind != 'm') return -1;
        if (step) tortoise = cdr(tortoise);
        if (cdr(c) == tortoise) return -1;
    }
    return c == NILCell ? n : -1;
}

bool charEqual(const Cell* a, const Cell* b) {
    if (hasSecondByte(a) != hasSecondByte(b)) return false;
    return charByte1(a) == charByte1(b) && charByte2(a) == charByte2(b);
}

bool charLess(const Cell* a, const Cell* b) {
    bool twoA = hasSecondByte(a), twoB = hasSecondByte(b);
    if (twoA != twoB) return twoB;
    if (charByte1(a) != charByte1(b)) return charByte1(a) < charByte1(b);
    return twoA && charByte2(a) < charByte2(b);
}

Cell* tchar(Cell* tail, Scope sc) {
    if (!isCons(tail)) return charSyntaxError();
    Cell *string, *index;
    if (!evalTwo(tail, sc, &string, &index)) return nullptr;
    return charAt(string, index);
}

Cell* charAt(Cell* string, Cell* index) {
    // Scanning a string, CHAR is asked for each index in turn: the walk
    // goes on from the place the last call found while no chain has changed.
    // (Nor can the string's own cells have changed then, nor been freed:
    // it is still the string it was seen to be.)
    static struct {
        const Cell* string;
        int32_t index;
        Cell* at;
        uint32_t epoch;
    } last{};
    if (!index || !isInteger(index) || intValue(index) < 0) return charSyntaxError();
    bool noted = last.string == string && last.epoch == chainEpoch;
    if (!noted && !isString(string)) return charSyntaxError();
    int32_t wanted = intValue(index);
    int32_t k = wanted;
    Cell* e = cdr(cdr(string));
    if (noted && k >= last.index) {
        e = last.at;
        k -= last.index;
    }
    for (; k > 0 && isCons(e); --k) e = cdr(e);
    if (!isCons(e)) return NILCell;
    last = {string, wanted, e, chainEpoch};
    return car(e);
}

Cell* coerce(Cell* tail, Scope sc) {
    if (!isCons(tail)) return coerceSyntaxError();
    Cell *value, *type;
    if (!evalTwo(tail, sc, &value, &type)) return nullptr;
    return coerceValue(value, type);
}

Cell* coerceValue(Cell* value, Cell* type) {
    if (!type) return coerceSyntaxError();
    if (type == STRING && (isCons(value) || value == NILCell)) {
        ChainNote note = chainNoteOf(value);
        int32_t n = note.characters ? note.cells : allMojiLength(value);
        if (n >= 0) {
            Cell* contents = copyChain(value, n, NILCell, false);
            noteChain(contents, n, true);
            return newMojiretsuCell(contents);
        }
    }
    if (type == LIST && isString(value)) {
        // contents that run into a cycle would be copied without end
        Cell* contents = cdr(cdr(value));
        ChainNote note = chainNoteOf(contents);
        bool cycle;
        int32_t n = notedChainCells(note, contents, &cycle);
        if (!cycle) {
            Cell* copy = copyChain(contents, n, nullptr, false);
            if (note.cells > 0) noteChain(copy, n, note.characters);
            return copy;
        }
    }
    if (type == FUNCTION) return value;
    return coerceSyntaxError();
}

Cell* StringEqual(Cell* a, Cell* b) {
    if (!isString(a) || !isString(b)) return NILCell;
    Cell* x = cdr(cdr(a));
    Cell* y = cdr(cdr(b));
    // Contents that run into a cycle have no end to compare up to: such a
    // string equals only itself.
    if (isCircular(x) || isCircular(y)) return a == b ? TCell : NILCell;
    for (;; x = cdr(x), y = cdr(y)) {
        if (!isCons(x)) return isCons(y) ? NILCell : TCell;
        if (!isCons(y)) return NILCell;
        Cell* cx = car(x);
        Cell* cy = car(y);
        if (cx == cy) continue;
        // An element that is not a character (put there through ARRAY-CDR)
        // equals nothing but itself.
        if (cx->kind != 'm' || cy->kind != 'm') return NILCell;
        if (charByte1(cx) != charByte1(cy) || charByte2(cx) != charByte2(cy)) return NILCell;
    }
}
