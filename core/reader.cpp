// reader.cpp - the parser: the text of one S-expression becomes cells.
//
// The text has been normalised (only spaces are white space, symbols are in
// upper case) and rewritten (quote prefixes are list forms).  A list is read
// element by element: a token is cut off and read, a list element read up to
// its ")", and "( . x" reads the tail x.  The walk along a list is a loop, so
// a long list needs no native stack; nested lists recurse.
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "array/array.h"
#include "core/core.h"
#include "core/lead_byte.h"

// A backslash takes exactly the next byte along, whatever it is, so "a\\"
// closes after the escaped backslash; the literal's decoder reads the escapes
// the same way.  A lead byte takes its successor along, so a second byte is
// never a backslash or a quote.
const char* SkipDoubleQuote(const char* p) {
    while (*p) {
        if (*p == '"') return p + 1;
        if (*p == '\\' || isLead(p)) {
            if (p[1] == '\0') return nullptr;
            p += 2;
            continue;
        }
        ++p;
    }
    return nullptr;
}

const char* SkipDoubleQuote2(const char* p) { return SkipDoubleQuote(p); }

namespace {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipSpaces(const char* p, const char* end) {
    while (p < end && *p == ' ') ++p;
    return p;
}

// Length of the character literal "#\x" at p (3, or 4 for a two-byte
// character), or 0 when p does not start one before end.
int charLiteralLength(const char* p, const char* end) {
    if (p + 2 < end && p[0] == '#' && p[1] == '\\' && p[2] != '\0') {
        return (isLead(p + 2) && p + 3 < end && p[3] != '\0') ? 4 : 3;
    }
    return 0;
}

// Bytes that the bracket matcher steps over one at a time with nothing else
// to do: everything but brackets, quotes, "#", NUL and lead bytes; the
// token scanner's plain bytes are those without the space.
constexpr std::array<bool, 256> plainBytes(bool spacePlain) {
    std::array<bool, 256> t{};
    for (int c = 1; c < 256; ++c) {
        char b = static_cast<char>(c);
        t[c] = !isLead(&b) && c != '(' && c != ')' && c != '"' && c != '#' && (spacePlain || c != ' ');
    }
    return t;
}
constexpr std::array<bool, 256> BRACKET_PLAIN = plainBytes(true);
constexpr std::array<bool, 256> TOKEN_PLAIN = plainBytes(false);

// Just after the ")" that matches the "(" at p, or null when the text ends
// first.  Strings and character literals are stepped over as units.
const char* matchingBracket(const char* p, const char* end) {
    int depth = 0;
    for (;;) {
        while (p < end && BRACKET_PLAIN[static_cast<unsigned char>(*p)]) ++p;
        if (p >= end || *p == '\0') return nullptr;
        if (*p == '"') {
            const char* q = SkipDoubleQuote(p + 1);
            if (!q || q > end) return nullptr;
            p = q;
            continue;
        }
        if (int n = charLiteralLength(p, end)) {
            p += n;
            continue;
        }
        if (*p == '(') {
            ++depth;
        } else if (*p == ')') {
            if (--depth == 0) return p + 1;
        } else if (isLead(p) && p + 1 < end && p[1] != '\0') {
            ++p;
        }
        ++p;
    }
}

// Just after the unit at p within a token that is not a plain byte: a
// string, a character literal, a two-byte character or a lone "#".
[[gnu::noinline]] const char* skipTokenUnit(const char* p, const char* end) {
    if (*p == '"') {
        const char* q = SkipDoubleQuote(p + 1);
        return (!q || q > end) ? end : q;
    }
    if (int n = charLiteralLength(p, end)) return p + n;
    return p + ((isLead(p) && p + 1 < end && p[1] != '\0') ? 2 : 1);
}

// End of the atom token at p: the first space or bracket outside strings and
// character literals, or the end of the text.
inline const char* tokenEnd(const char* p, const char* end) {
    for (;;) {
        while (p < end && TOKEN_PLAIN[static_cast<unsigned char>(*p)]) ++p;
        if (p >= end || *p == '\0' || *p == ' ' || *p == '(' || *p == ')') return p;
        p = skipTokenUnit(p, end);
    }
}

const char* textEnd(const char* p, const char* end) {
    const void* nul = memchr(p, '\0', static_cast<size_t>(end - p));
    return nul ? static_cast<const char*>(nul) : end;
}

// "%ld" on a 32-bit machine, clamped to the 32-bit range beyond it.
int32_t readLong(const char* s) {
    bool negative = false;
    if (*s == '-' || *s == '+') negative = *s++ == '-';
    int64_t v = 0;
    while (isDigit(*s)) {
        v = v * 10 + (*s++ - '0');
        if (v > 2147483648LL) v = 2147483648LL;
    }
    if (negative) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    return static_cast<int32_t>(v);
}

// Bytes that may start a token AnaType reads as something other than a
// symbol: digits, ".", "-", '"' and "#".
constexpr std::array<bool, 256> NON_SYMBOL_START = [] {
    std::array<bool, 256> t{};
    for (int c = '0'; c <= '9'; ++c) t[c] = true;
    t['.'] = t['-'] = t['"'] = t['#'] = true;
    return t;
}();

// The integer of a token of at most nine digits after an optional "-",
// which AnaType reads as an integer and readLong reads without clamping, or
// null for any other token.
Cell* readShortInteger(const char* p, const char* end) {
    bool negative = p < end && *p == '-';
    const char* digits = negative ? p + 1 : p;
    if (digits == end || end - digits > 9) return nullptr;
    int32_t v = 0;
    for (const char* q = digits; q < end; ++q) {
        if (!isDigit(*q)) return nullptr;
        v = v * 10 + (*q - '0');
    }
    return newIntCell(negative ? -v : v);
}

// Reads the atom whose token runs from p to end, when it may be other than
// a symbol.  The token is copied into a buffer kept from call to call, so
// that it is terminated for the number parsers.
[[gnu::noinline]] Cell* readTypedAtom(const char* p, const char* end) {
    if (Cell* number = readShortInteger(p, end)) return number;
    static std::string token;
    token.assign(p, end);
    const char* t = token.c_str();
    switch (AnaType(t)) {
        case 1:
            return newFloatCell(myatof(t));
        case 2:
            return newIntCell(readLong(t));
        case 3: {
            const char* slash = strchr(t, '/');
            int32_t num = readLong(token.substr(0, static_cast<size_t>(slash - t)).c_str());
            if (num == 0) return newIntCell(0);
            int32_t den = readLong(slash + 1);
            if (den == 0) {
                puts("エラー: 0で割りました。");
                return nullptr;
            }
            return makeQuotient(num, den);
        }
        case 4:
            return getMojiretsuCell(t);
        case 5: {
            int second = isLead(t + 2) ? t[3] : 0;
            return getMojiCell(t[2], second);
        }
        default:
            return internName(t, token.size());
    }
}

// Reads the atom whose token runs from p to end.  A symbol, the most common
// atom, is looked up in the text itself.
inline Cell* readAtom(const char* p, const char* end) {
    if (p < end && !NON_SYMBOL_START[static_cast<unsigned char>(*p)]) {
        return internName(p, static_cast<size_t>(end - p));
    }
    return readTypedAtom(p, end);
}

Cell* readObject(const char* p, const char* end);

// Reads the list whose "(" precedes p.  An element that cannot be read
// makes the whole list fail, but the elements after it are still read (and
// their cells taken, and their messages printed) before the list yields null.
//
// A list element is first matched to its ")" by counting, which also finds
// an unclosed one before any of its cells are taken.  Once matched, the lists
// within it close before its end as well, so they are read in the same walk
// that reads them: closed is then given, and set to just after the list's
// ")".  The walk steps over the same units as the matcher, whatever end it
// is given beyond the ")".
Cell* readList(const char* p, const char* end, const char** closed) {
    const char* open = p - 1;
    Cell* head = NILCell;
    Cell* last = nullptr;
    bool failed = false;
    auto link = [&](Cell* rest) {
        if (last) {
            last->cdr.cell = rest;
        } else {
            head = rest;
        }
    };
    auto newElement = [&] {
        Cell* cell = takeCell();
        link(cell);
        last = cell;
        return cell;
    };
    for (;;) {
        p = skipSpaces(p, end);
        if (p >= end || *p == '\0' || *p == ')') {   // unbalanced text ends the list too
            link(NILCell);
            if (closed) *closed = p < end && *p == ')' ? p + 1 : p;
            return failed ? nullptr : head;
        }
        if (p[0] == '.' && p + 1 < end && p[1] == ' ') {
            // the tail, and nothing after it: a matched list ends at its ")"
            Cell* tail = readObject(skipSpaces(p + 2, end), end);
            if (closed) *closed = matchingBracket(open, end);
            if (!tail || failed) return nullptr;
            link(tail);
            return head;
        }
        Cell* cell;
        Cell* element;
        if (*p != '(') {
            const char* tokenStop = tokenEnd(p, end);
            const char* rest = (tokenStop < end && *tokenStop == ' ') ? tokenStop + 1 : tokenStop;
            cell = newElement();
            element = readAtom(p, tokenStop);
            p = rest;
        } else if (closed) {
            cell = newElement();
            element = readList(p + 1, end, &p);
        } else if (const char* close = matchingBracket(p, end)) {
            cell = newElement();
            element = readList(p + 1, close, &p);
        } else {
            puts("エラー: 右括弧が足りません");
            puts("エラー: 右括弧が足りません");
            cell = newElement();
            element = readAtom(p, p);
            p = textEnd(p, end);
        }
        if (element) {
            cell->car.cell = element;
        } else {
            failed = true;
        }
    }
}

// Reads the first S-expression of the text from p to end.
Cell* readObject(const char* p, const char* end) {
    p = skipSpaces(p, end);
    if (p < end && *p == '(') return readList(p + 1, end, nullptr);
    return readAtom(p, tokenEnd(p, end));
}

}  // namespace

int AnaType(const char* t) {
    if (t[0] == '1' && (t[1] == '+' || t[1] == '-') && t[2] == '\0') return 0;
    if (t[0] == '.' && isDigit(t[1])) return 1;
    if (t[0] == '-' && t[1] == '.' && isDigit(t[2])) return 1;
    const char* digits = t[0] == '-' ? t + 1 : t;
    if (isDigit(*digits)) {
        const char* q = digits;
        while (isDigit(*q)) ++q;
        if (q[0] == '.' && isDigit(q[1])) return 1;
        if (q[0] == 'E' && (isDigit(q[1]) || q[1] == '+' || q[1] == '-')) return 1;
        if (q[0] == '/' && isDigit(q[1])) return 3;
        return 2;
    }
    if (t[0] == '"') return 4;
    if (t[0] == '#' && t[1] == '\\' && t[2] != '\0') return 5;
    return 0;
}

// The value of the longest prefix that reads as a number; a token that ends
// before its exponent's digits ("1E+") reads as its mantissa.
long double myatof(const char* token) { return strtold(token, nullptr); }

Cell* readFromString(const char* text) { return readObject(text, text + strlen(text)); }
