// rewrite.cpp - the reader's prefix rewriting, done on the text in place.
//
// #'x, 'x and `x become (FUNCTION x), (QUOTE x) and (BACKQUOTE x); a space
// goes after every "," and "@" so that they read as symbols of their own.
// Each step walks the whole text, skipping strings and character literals,
// and keeps the text's length below the limit.
#include <array>
#include <cstring>

#include "core/core.h"
#include "core/lead_byte.h"

void slide(char* p, int count) {
    size_t length = strlen(p);
    memmove(p + count, p, length + 1);
}

namespace {

// Steps over the string or character literal at p as one unit; null when p
// starts neither.  An unclosed string runs to the end of the text.
char* skipUnit(char* p) {
    if (*p == '"') {
        const char* q = SkipDoubleQuote(p + 1);
        return q ? const_cast<char*>(q) : p + strlen(p);
    }
    if (p[0] == '#' && p[1] == '\\' && p[2] != '\0') {
        return p + ((isLead(p + 2) && p[3] != '\0') ? 4 : 3);
    }
    return nullptr;
}

// Bytes a walk steps over one at a time with nothing else to do: no
// string, character literal or two-byte character starts there, the text
// does not end, and the byte is none of `also`.
constexpr std::array<bool, 256> plainExcept(const char* also) {
    std::array<bool, 256> t{};
    for (int c = 1; c < 256; ++c) {
        char b = static_cast<char>(c);
        bool listed = false;
        for (const char* a = also; *a; ++a) listed = listed || *a == b;
        t[c] = !isLead(&b) && c != '"' && c != '#' && !listed;
    }
    return t;
}
constexpr std::array<bool, 256> LIST_PLAIN = plainExcept("()");
constexpr std::array<bool, 256> ATOM_PLAIN = plainExcept("() ");

}  // namespace

char* taiou(char* p) {
    while (*p == ' ') ++p;
    while (*p == '\'' || *p == '`' || *p == ',' || *p == '@') ++p;
    if (*p == '(') {
        int depth = 0;
        while (*p) {
            if (LIST_PLAIN[static_cast<unsigned char>(*p)]) {
                ++p;
                continue;
            }
            if (char* next = skipUnit(p)) {
                p = next;
                continue;
            }
            if (*p == '(') {
                ++depth;
            } else if (*p == ')') {
                if (--depth == 0) return p + 1;
            } else if (isLead(p) && p[1] != '\0') {
                ++p;
            }
            ++p;
        }
        return p;
    }
    while (*p && *p != ')' && *p != ' ' && *p != '(') {
        if (ATOM_PLAIN[static_cast<unsigned char>(*p)]) {
            ++p;
            continue;
        }
        if (char* next = skipUnit(p)) {
            p = next;
            continue;
        }
        p += (isLead(p) && p[1] != '\0') ? 2 : 1;
    }
    return p;
}

namespace {

constexpr const char* TOO_LONG = "エラー: Ｓ式が長すぎます";

enum class Trigger { Function, Quote, BackQuote, Comma, Ast };

// For each step, the bytes its walk passes with nothing to do (the first
// byte of "#'" is a "#", which the walk looks at anyway).
const std::array<std::array<bool, 256>, 5> STEP_PLAIN = {
    plainExcept(""), plainExcept("'"), plainExcept("`"), plainExcept(","), plainExcept("@"),
};

// Rewrites the prefix at p.  `length` is the running text length; returns
// the position where the walk goes on, or null after the length message.
char* rewriteAt(char* p, Trigger kind, size_t& length, size_t limit) {
    const char* head;
    size_t grow;
    switch (kind) {
        case Trigger::Comma:
        case Trigger::Ast:
            if (length + 1 >= limit) return nullptr;
            slide(p + 1, 1);
            p[1] = ' ';
            length += 1;
            return p + 2;
        case Trigger::Function:
            head = "FUNCTION";
            grow = 8;
            break;
        case Trigger::Quote:
            head = "QUOTE ";
            grow = 6;
            break;
        default:
            head = "BACKQUOTE ";
            grow = 10;
            break;
    }
    if (length + grow >= limit) return nullptr;
    length += grow;
    *p = '(';
    slide(p + 1, static_cast<int>(grow));
    memcpy(p + 1, head, grow);
    char* after = p + 1 + grow;     // for FUNCTION: the old "'"
    if (kind == Trigger::Function) *after++ = ' ';
    char* end = taiou(after);
    if (length + 1 >= limit) return nullptr;
    length += 1;
    slide(end, 1);
    *end = ')';
    return kind == Trigger::Function ? after - 1 : after;
}

int rewriteText(char* text, int limit, Trigger kind) {
    size_t length = strlen(text);
    size_t max = static_cast<size_t>(limit);
    if (length >= max) {
        puts(TOO_LONG);
        return 0;
    }
    const std::array<bool, 256>& plain = STEP_PLAIN[static_cast<int>(kind)];
    char* p = text;
    while (*p) {
        if (plain[static_cast<unsigned char>(*p)]) {
            ++p;
            continue;
        }
        if (*p == '"') {
            const char* q = SkipDoubleQuote(p + 1);
            if (!q) return 0;
            p = const_cast<char*>(q);
            continue;
        }
        if (p[0] == '#' && p[1] == '\\') {
            p += 2;
            if (*p) p += (isLead(p) && p[1] != '\0') ? 2 : 1;
            continue;
        }
        bool hit = false;
        switch (kind) {
            case Trigger::Function: hit = p[0] == '#' && p[1] == '\''; break;
            case Trigger::Quote: hit = *p == '\''; break;
            case Trigger::BackQuote: hit = *p == '`'; break;
            case Trigger::Comma: hit = *p == ','; break;
            case Trigger::Ast: hit = *p == '@'; break;
        }
        if (hit) {
            p = rewriteAt(p, kind, length, max);
            if (!p) {
                puts(TOO_LONG);
                return 0;
            }
            continue;
        }
        p += (isLead(p) && p[1] != '\0') ? 2 : 1;
    }
    return 1;
}

}  // namespace

int MakeFunctionText(char* text, int limit) { return rewriteText(text, limit, Trigger::Function); }
int MakeQuoteText(char* text, int limit) { return rewriteText(text, limit, Trigger::Quote); }
int MakeBackQuoteText(char* text, int limit) { return rewriteText(text, limit, Trigger::BackQuote); }
int MakeCommaText(char* text, int limit) { return rewriteText(text, limit, Trigger::Comma); }
int MakeAstText(char* text, int limit) { return rewriteText(text, limit, Trigger::Ast); }

// A step whose prefix is not in the text only checks the length and walks
// it: that is skipped once the text is known to be short enough.  A rewrite
// inserts no prefix and moves no unit boundary that a later step's walk
// could see a new prefix at, and each step that succeeds leaves the text
// below the limit, so what normaliseText found holds for every step.
Cell* parseLineBuffer() {
    size_t length = 0;
    unsigned found = normaliseText(lineStr, &length);
    if (length >= static_cast<size_t>(REWRITE_LIMIT)) found = PREFIX_ALL;
    if (((found & PREFIX_FUNCTION) && !MakeFunctionText(lineStr, REWRITE_LIMIT)) ||
        ((found & PREFIX_QUOTE) && !MakeQuoteText(lineStr, REWRITE_LIMIT)) ||
        ((found & PREFIX_BACKQUOTE) && !MakeBackQuoteText(lineStr, REWRITE_LIMIT)) ||
        ((found & PREFIX_COMMA) && !MakeCommaText(lineStr, REWRITE_LIMIT)) ||
        ((found & PREFIX_AST) && !MakeAstText(lineStr, REWRITE_LIMIT))) {
        return nullptr;
    }
    return readFromString(lineStr);
}
