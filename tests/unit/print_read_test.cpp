// print_read_test.cpp - what PRINT and PRIN1 write to a file, READ reads
// back: random data, every datum equal to what was written, in order, and
// then the end of the file.
//
// The data are built as cells directly, not read from text, so that the
// reader is checked only on what the printer wrote.  What the dialect
// cannot read back by design is left out of the generators:
// - symbols: the reader upper-cases names, and a name holding white space,
//   a bracket, a double quote, ";" (a comment in a file), a quote prefix,
//   "," or "@" (split off by the rewriting), "#" (before "\" or "'" a
//   literal or #') reads as something else; so does a name that starts like
//   a number or with "." (a float, or the dot of a dotted pair);
// - floats: written with 15 significant digits, so only values that are the
//   reading of a decimal of at most 15 digits come back exactly; infinities
//   and NaNs are written as inf.0 and nan.0, which read as symbols;
// - strings and characters: a NUL byte, which the stream reader drops;
// - in the Shift-JIS setting, a lead byte without its second byte (the
//   reader takes the next byte along), so lead bytes come in pairs here;
// - arrays other than strings, which the printer refuses to write to a file;
// - PRIN1 of an atom straight after another datum: an atom in a file ends
//   only at white space, so every datum is followed by a line break or
//   spaces (PRINT writes its own).
// EQUAL compares strings by identity in this dialect; here strings are
// compared by their characters, everything else as EQUAL does.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "array/array.h"
#include "tests/unit/support.h"

namespace {

std::mt19937 rng(20260611);

int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

char pick(const std::string& from) { return from[static_cast<size_t>(below(static_cast<int>(from.size())))]; }

Cell* list(std::initializer_list<Cell*> items) {
    Cell* head = NILCell;
    for (auto it = items.end(); it != items.begin();) head = cons(*--it, head);
    return head;
}

Cell* symbol(const char* name) { return getStringCell(name); }

// A byte of a string or character: mostly the bytes the reader's scanners
// stop at or look for, then any printable byte, white space or a byte above
// 0x7F that leads no two-byte character.
unsigned char textByte() {
    static const std::string scanned = " \"\\;()#'`,@|:.abz";
    switch (below(4)) {
        case 0:
        case 1: return static_cast<unsigned char>(pick(scanned));
        case 2: return static_cast<unsigned char>(0x20 + below(0x5F));
        default: return static_cast<unsigned char>(pick(std::string("\t\n\r\x80\xa0\xff", 6)));
    }
}

// A Shift-JIS lead byte and a second byte, the second often one that is a
// backslash, "@" or "[" on its own; two plain bytes in the single-byte setting.
std::string twoByteCharacter() {
    std::string pair(1, pick("\x81\x82\x95\x9f\xe0\xfc"));
    pair += pick("\\\\@[~\x80\xa0\xfc");
    return pair;
}

Cell* randomString() {
    std::string bytes;
    for (int n = below(12); n > 0; --n) {
        if (below(8) == 0) {
            bytes += twoByteCharacter();
        } else {
            bytes += static_cast<char>(textByte());
        }
    }
    Cell* head = NILCell;
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        head = cons(getMojiCell(static_cast<unsigned char>(*it), 0), head);
    }
    return newMojiretsuCell(head);
}

Cell* randomSymbol() {
    static const std::string first = "ABCDEFGHIJKLMNOPQRSTUVWXYZ*<>=/!?%&$_~^[]{}:+";
    static const std::string rest = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+*/<>=!?%&$_:.~^[]{}|\\\xa0";
    if (below(20) == 0) return symbol(below(2) ? "1+" : "1-");
    if (below(20) == 0) return symbol(below(2) ? "NIL" : "T");
    std::string name(1, pick(first));
    // In the single-byte setting a "second byte" such as "@" would stand alone.
    static const bool twoByteSetting = isKanji("\x82");
    for (int n = below(8); n > 0; --n) {
        if (twoByteSetting && below(8) == 0) {
            name += twoByteCharacter();
        } else {
            name += pick(rest);
        }
    }
    return symbol(name.c_str());
}

Cell* randomInteger() {
    switch (below(4)) {
        case 0: return newIntCell(below(2) ? INT32_MAX : INT32_MIN);
        case 1: return newIntCell(below(21) - 10);
        default: return newIntCell(static_cast<int32_t>(rng()));
    }
}

Cell* randomRatio() {
    int32_t num = static_cast<int32_t>(rng() % 2000001) - 1000000;
    int32_t den = static_cast<int32_t>(rng() % (below(2) ? 1000 : 2000000000)) + 2;
    return makeQuotient(num, den);
}

// The value of a decimal of at most 15 significant digits, which is what
// the printer's "%.15Lg" gives back.
Cell* randomFloat() {
    std::string digits = std::to_string(1 + below(9));
    for (int n = below(15); n > 0; --n) digits += static_cast<char>('0' + below(10));
    std::string text = (below(2) ? "-" : "") + digits + "e" + std::to_string(below(81) - 40);
    if (below(10) == 0) text = "0.0";
    return newFloatCell(strtold(text.c_str(), nullptr));
}

Cell* randomCharacter() {
    if (below(8) != 0) return getMojiCell(textByte(), 0);
    std::string pair = twoByteCharacter();
    return getMojiCell(static_cast<unsigned char>(pair[0]), static_cast<unsigned char>(pair[1]));
}

Cell* randomAtom() {
    switch (below(6)) {
        case 0: return randomString();
        case 1: return randomSymbol();
        case 2: return randomInteger();
        case 3: return randomRatio();
        case 4: return randomFloat();
        default: return randomCharacter();
    }
}

// A proper or dotted list of up to five elements, nested up to `depth`.
Cell* randomDatum(int depth) {
    if (depth == 0 || below(3) != 0) return randomAtom();
    Cell* tail = below(4) == 0 ? randomAtom() : NILCell;
    for (int n = below(6); n > 0; --n) tail = cons(randomDatum(depth - 1), tail);
    return tail;
}

bool sameString(Cell* a, Cell* b) {
    Cell* x = cdr(cdr(a));
    Cell* y = cdr(cdr(b));
    for (; isCons(x) && isCons(y); x = cdr(x), y = cdr(y)) {
        if (charByte1(car(x)) != charByte1(car(y))) return false;
    }
    return x == NILCell && y == NILCell;
}

bool same(Cell* a, Cell* b) {
    for (;;) {
        if (a->kind != b->kind) return false;
        switch (a->kind) {
            case 's': return a == b;
            case 'i': return intValue(a) == intValue(b);
            case 'n': return floatValue(a) == floatValue(b);
            case 'b': return ratioNum(a) == ratioNum(b) && ratioDen(a) == ratioDen(b);
            case 'm': return charByte1(a) == charByte1(b) && charByte2(a) == charByte2(b);
            case 'a': return isString(a) && isString(b) && sameString(a, b);
            case 'l':
                if (!same(car(a), car(b))) return false;
                a = cdr(a);
                b = cdr(b);
                continue;
            default: return false;
        }
    }
}

Cell* evalForm(Cell* form) {
    Protect p(form);
    return eval(form, TOP_SCOPE);
}

std::string printed(Cell* c) {
    return stdoutOf([&] { printS(c); });
}

TEST(PrintRead, RandomDataReadBackEqualAndInOrder) {
    constexpr int COUNT = 3000;
    char path[] = "/tmp/tanpopo-print-read-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    struct Remove {
        const char* path;
        ~Remove() { unlink(path); }
    } remove{path};   // also when an assertion ends the test

    std::vector<Cell*> data;
    Cell* all = NILCell;
    for (int i = 0; i < COUNT; ++i) {
        data.push_back(randomDatum(4));
        all = cons(data.back(), all);
    }
    Protect keep(all);
    Cell* out = symbol("PRINT-READ-OUT");
    Cell* in = symbol("PRINT-READ-IN");
    std::string output = stdoutOf([&] {
        evalText("(setq print-read-out (open \"" + std::string(path) + "\" :direction :output))");
        for (Cell* d : data) {
            Cell* quoted = list({QUOTE, d});
            switch (below(4)) {
                case 0:
                    evalForm(list({PRIN1, quoted, out}));
                    evalForm(list({TERPRI, out}));
                    break;
                case 1:
                    evalForm(list({PRIN1, quoted, out}));
                    evalForm(list({SPACES, newIntCell(1 + below(3)), out}));
                    break;
                default:
                    evalForm(list({PRINT, quoted, out}));
                    break;
            }
        }
        evalText("(close print-read-out)");
    });
    ASSERT_EQ(output, "");

    evalText("(setq print-read-in (open \"" + std::string(path) + "\"))");
    evalText("(setq print-read-eof (list 'eof))");
    Cell* eofValue = evalText("print-read-eof");
    ASSERT_TRUE(eofValue && isCons(eofValue));
    Cell* readForm = list({symbol("READ"), in, NILCell, symbol("PRINT-READ-EOF")});
    Protect keepForm(readForm);
    for (int i = 0; i < COUNT; ++i) {
        Cell* back = nullptr;
        std::string messages = stdoutOf([&] { back = evalForm(readForm); });
        ASSERT_TRUE(back && back != eofValue && same(data[static_cast<size_t>(i)], back))
            << "datum " << i << " written as " << printed(data[static_cast<size_t>(i)]) << "\n"
            << (back ? "read back as " + printed(back) : "not read back") << "\n"
            << messages;
    }
    EXPECT_EQ(evalForm(readForm), eofValue);
    evalText("(close print-read-in)");
}

}  // namespace
