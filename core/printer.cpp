// printer.cpp - writing cells as text.
//
// Three families share one walker: the readable form to standard output
// (printS), the readable form to a stream, which refuses arrays other than
// strings (printSStrm), and the display form to any output (princS).  The
// walk along a list is a loop; nested lists recurse.  A list whose cdr chain
// runs into a cycle is cut with " ..." once every cell of the cycle has been
// written, and a list nested inside itself is written as "...".
//
// Output goes into the stdio buffer in runs (a name, a number's text) with
// the unlocked calls: only one thread uses stdio at a time.  An atom written
// as a whole object needs no record of the lists being written.
#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>

#include "array/array.h"
#include "core/core.h"
#include "core/terminal.h"

void myftoa(char* buffer, long double value) {
    snprintf(buffer, 64, "%.15Lg", value);
    if (!strchr(buffer, '.') && !strchr(buffer, 'e')) strcat(buffer, ".0");
}

namespace {

enum class Family { Terminal, Stream, Display };

// The lists and arrays being written, innermost last: the first ones in a
// small array searched from the end, any deeper ones in a hash set.
class OpenCells {
public:
    bool contains(const Cell* c) const {
        for (int i = std::min(depth_, NEAR); i > 0; --i) {
            if (near_[i - 1] == c) return true;
        }
        return depth_ > NEAR && far_.count(c) != 0;
    }
    void push(const Cell* c) {
        if (depth_ < NEAR) {
            near_[depth_] = c;
        } else {
            far_.insert(c);
        }
        ++depth_;
    }
    // Removes c, the cell pushed last.
    void pop(const Cell* c) {
        --depth_;
        if (depth_ >= NEAR) far_.erase(c);
    }

private:
    static constexpr int NEAR = 32;
    int depth_ = 0;
    std::array<const Cell*, NEAR> near_;
    std::unordered_set<const Cell*> far_;
};

struct Printer {
    Family family;
    FILE* out;
    OpenCells open;

    bool readable() const { return family != Family::Display; }
    void put(char c) const { writeByte(c, out); }
    void put(const char* s, size_t n) const { writeBytes(s, n, out); }
    void put(const char* s) const { put(s, strlen(s)); }
};

constexpr std::array<char, 200> DIGIT_PAIRS = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char>('0' + i / 10);
        t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// The decimal text of v, as "%d" writes it, ending just before end.
char* formatInt(char* end, int32_t v) {
    uint32_t u = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    char* p = end;
    while (u >= 100) {
        uint32_t pair = u % 100;
        u /= 100;
        p -= 2;
        memcpy(p, &DIGIT_PAIRS[2 * pair], 2);
    }
    if (u >= 10) {
        p -= 2;
        memcpy(p, &DIGIT_PAIRS[2 * u], 2);
    } else {
        *--p = static_cast<char>('0' + u);
    }
    if (v < 0) *--p = '-';
    return p;
}

void putNumber(FILE* out, const Cell* c) {
    char text[80];
    char* end = text + sizeof text;
    char* start;
    switch (c->kind) {
        case 'i':
            start = formatInt(end, intValue(c));
            break;
        case 'n':
            myftoa(text, floatValue(c));
            writeBytes(text, strlen(text), out);
            return;
        default:
            start = formatInt(end, ratioDen(c));
            *--start = '/';
            start = formatInt(start, ratioNum(c));
            break;
    }
    writeBytes(start, static_cast<size_t>(end - start), out);
}

void putNumber(const Printer& pr, const Cell* c) { putNumber(pr.out, c); }

void putCharacter(const Printer& pr, const Cell* c) {
    if (pr.readable()) pr.put("#\\");
    pr.put(static_cast<char>(charByte1(c)));
    if (hasSecondByte(c)) pr.put(static_cast<char>(charByte2(c)));
}

void writeObject(Printer& pr, Cell* c, bool asElement, bool last);
void writeList(Printer& pr, Cell* c);

// An array that is not a string: "#", the dimension count unless it is the
// integer 1, "A", the contents, and a trailing space unless it is written as
// the last element of a list.
void writeArray(Printer& pr, Cell* c, bool trailingSpace) {
    if (isString(c)) {
        if (pr.readable()) {
            PutString(cdr(cdr(c)), pr.out);
        } else {
            PutStringC(cdr(cdr(c)), pr.out);
        }
        return;
    }
    pr.put('#');
    Cell* dim = car(c);
    if (!(dim->kind == 'i' && intValue(dim) == 1)) writeObject(pr, dim, false, true);
    pr.put('A');
    Cell* header = cdr(c);
    // An array whose cdr is not a list has no element list: write the cdr.
    writeObject(pr, header->kind == 'l' ? cdr(header) : header, false, true);
    if (trailingSpace) pr.put(' ');
}

bool refused(const Printer& pr, const Cell* c) {
    if (pr.family == Family::Stream && c->kind == 'a' && !isString(c)) {
        puts("エラー: 配列はファイルに出力できません");
        return true;
    }
    return false;
}

// A whole object, or a list element followed by a space unless it is last.
// Ctrl-C at a terminal stops the writing (the caller fails its form).
void writeObject(Printer& pr, Cell* c, bool asElement, bool last) {
    if (interruptPending() || refused(pr, c)) return;
    switch (c->kind) {
        case 's':
            pr.put(symbolName(c));
            break;
        case 'i':
        case 'n':
        case 'b':
            putNumber(pr, c);
            break;
        case 'm':
            putCharacter(pr, c);
            break;
        case 'a':
            if (pr.open.contains(c)) {
                pr.put("...", 3);
                break;
            }
            pr.open.push(c);
            if (stackExhausted()) {
                pr.put("...");
            } else {
                writeArray(pr, c, !asElement || !last);
            }
            pr.open.pop(c);
            if (asElement && !last && !isString(c)) return;   // its space separates
            break;
        case 'l':
            writeList(pr, c);
            break;
        default:
            break;
    }
    if (asElement && !last) pr.put(' ');
}

void writeTail(Printer& pr, Cell* tail) {
    if (tail->kind == 'a' && refused(pr, tail)) return;
    pr.put(". ", 2);
    writeObject(pr, tail, false, true);
}

void writeList(Printer& pr, Cell* c) {
    if (pr.open.contains(c)) {
        pr.put("...", 3);
        return;
    }
    if (stackExhausted()) {
        pr.put("(...)");
        return;
    }
    pr.open.push(c);
    bool cycle;
    int32_t distinct = chainCells(c, &cycle);
    long cells = cycle ? distinct : -1;   // cells to write before " ..."
    pr.put('(');
    Cell* x = c;
    for (long written = 1;; ++written) {
        Cell* rest = cdr(x);
        bool cut = cells > 0 && written == cells;
        writeObject(pr, car(x), true, rest == NILCell || cut);
        if (cut) {
            pr.put(" ...", 4);
            break;
        }
        if (rest->kind == 'l') {
            x = rest;
            continue;
        }
        if (rest != NILCell) writeTail(pr, rest);
        break;
    }
    if (!interruptPending()) pr.put(')');
    pr.open.pop(c);
}

void writeWhole(Family family, FILE* out, Cell* c) {
    // the commonest whole objects, written without a printer record
    if (!interruptPending()) {
        switch (c->kind) {
            case 's':
                writeBytes(symbolName(c), strlen(symbolName(c)), out);
                return;
            case 'i':
            case 'n':
            case 'b':
                putNumber(out, c);
                return;
            default:
                break;
        }
    }
    Printer pr{family, out, {}};
    writeObject(pr, c, false, true);
}

void writeElement(Family family, FILE* out, Cell* c, bool last) {
    Printer pr{family, out, {}};
    writeObject(pr, c, true, last);
}

void writePair(Family family, FILE* out, Cell* c, bool last) {
    Printer pr{family, out, {}};
    writeObject(pr, car(c), true, last);
    Cell* rest = cdr(c);
    if (rest->kind == 'l') {
        // the remaining elements, without the brackets of their own list
        for (Cell* x = rest;; x = cdr(x)) {
            Cell* r = cdr(x);
            writeObject(pr, car(x), true, r == NILCell);
            if (r->kind != 'l') {
                if (r != NILCell) writeTail(pr, r);
                break;
            }
        }
    } else if (rest != NILCell) {
        writeTail(pr, rest);
    }
}

void writeTailOnly(Family family, FILE* out, Cell* c) {
    if (c->kind == 'l') {
        writePair(family, out, c, cdr(c) == NILCell);
    } else if (c != NILCell) {
        Printer pr{family, out, {}};
        writeTail(pr, c);
    }
}

}  // namespace

void printIntegerLine(int32_t v, FILE* out) {
    // At most 14 bytes, ending at stop; the slack after it keeps the
    // compiler's bounds checking of writeBytes's fixed-size copies quiet.
    char text[24];
    char* stop = text + 16;
    stop[-1] = ' ';
    char* start = formatInt(stop - 1, v);
    *--start = '\n';
    if (out != stdout) *--start = '\r';
    writeBytes(start, static_cast<size_t>(stop - start), out);
}

void printS(Cell* c) { writeWhole(Family::Terminal, stdout, c); }
void printS0(Cell* c, bool last) { writeElement(Family::Terminal, stdout, c, last); }
void printS2(Cell* c, bool last) { writePair(Family::Terminal, stdout, c, last); }
void printS3(Cell* c) { writeTailOnly(Family::Terminal, stdout, c); }
void printSStrm(Cell* c, FILE* out) { writeWhole(Family::Stream, out, c); }
void printS0Strm(Cell* c, bool last, FILE* out) { writeElement(Family::Stream, out, c, last); }
void printS2Strm(Cell* c, bool last, FILE* out) { writePair(Family::Stream, out, c, last); }
void printS3Strm(Cell* c, FILE* out) { writeTailOnly(Family::Stream, out, c); }
void princS(Cell* c, FILE* out) { writeWhole(Family::Display, out, c); }
void princS0(Cell* c, bool last, FILE* out) { writeElement(Family::Display, out, c, last); }
void princS2(Cell* c, bool last, FILE* out) { writePair(Family::Display, out, c, last); }
void princS3(Cell* c, FILE* out) { writeTailOnly(Family::Display, out, c); }
