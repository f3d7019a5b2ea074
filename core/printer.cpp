// printer.cpp - writing cells as text.
//
// Three families share one walker: the readable form to standard output
// (printS), the readable form to a stream, which refuses arrays other than
// strings (printSStrm), and the display form to any output (princS).  The
// walk along a list is a loop; nested lists recurse.  A list whose cdr chain
// runs into a cycle is cut with " ..." once every cell of the cycle has been
// written, and a list nested inside itself is written as "...".
#include <cstring>
#include <unordered_set>

#include "array/array.h"
#include "core/core.h"
#include "core/terminal.h"

void myftoa(char* buffer, long double value) {
    snprintf(buffer, 64, "%.15Lg", value);
    if (!strchr(buffer, '.') && !strchr(buffer, 'e')) strcat(buffer, ".0");
}

bool isString(const Cell* c) {
    if (c->kind != 'a') return false;
    Cell* dim = car(c);
    Cell* header = cdr(c);
    return dim && header && dim->kind == 'i' && intValue(dim) == 1 && header->kind == 'l' &&
           car(header) == CHARACTER;
}

namespace {

enum class Family { Terminal, Stream, Display };

struct Printer {
    Family family;
    FILE* out;
    std::unordered_set<const Cell*> openSet;       // lists and arrays being written

    bool readable() const { return family != Family::Display; }
    void put(char c) const { writeByte(c, stream()); }
    void put(const char* s) const {
        if (family == Family::Terminal) {
            fputs(s, stdout);
        } else {
            fputs(s, out);
        }
    }
    FILE* stream() const { return family == Family::Terminal ? stdout : out; }
};

void putNumber(const Printer& pr, const Cell* c) {
    char text[80];
    switch (c->kind) {
        case 'i':
            snprintf(text, sizeof text, "%d", intValue(c));
            break;
        case 'n':
            myftoa(text, floatValue(c));
            break;
        default:
            snprintf(text, sizeof text, "%d/%d", ratioNum(c), ratioDen(c));
            break;
    }
    pr.put(text);
}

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
            PutString(cdr(cdr(c)), pr.stream());
        } else {
            PutStringC(cdr(cdr(c)), pr.stream());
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
            if (pr.openSet.count(c)) {
                pr.put("...");
                break;
            }
            pr.openSet.insert(c);
            if (stackExhausted()) {
                pr.put("...");
            } else {
                writeArray(pr, c, !asElement || !last);
            }
            pr.openSet.erase(c);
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
    pr.put(". ");
    writeObject(pr, tail, false, true);
}

void writeList(Printer& pr, Cell* c) {
    if (pr.openSet.count(c)) {
        pr.put("...");
        return;
    }
    if (stackExhausted()) {
        pr.put("(...)");
        return;
    }
    pr.openSet.insert(c);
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
            pr.put(" ...");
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
    pr.openSet.erase(c);
}

void writeWhole(Family family, FILE* out, Cell* c) {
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
