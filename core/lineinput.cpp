// lineinput.cpp - gathering one balanced S-expression into the line buffer,
// and normalising its text.
//
// The terminal gatherer reads chunks of at most 255 bytes and stops as soon
// as the first significant element of the text is complete; the stream
// gatherer reads byte by byte, drops ";" comments and ends an atom at the
// next white space.  SkipTerm then turns white space into spaces and
// upper-cases everything outside strings and character literals.
//
// Every scanner here finds the end of a string as SkipDoubleQuote does: a
// backslash takes exactly the next byte along, a lead byte its successor.
// The stream gatherer steps over a top-level string as a whole, so what the
// printer writes reads back, spaces and all; a ";" inside a string (or as
// the character of "#\;") never starts a comment.
#include <algorithm>
#include <array>
#include <cstring>

#include "core/core.h"
#include "core/lead_byte.h"
#include "core/terminal.h"

char lineStr[LINE_BUFFER_SIZE];
bool stdinEnded;

namespace {

constexpr bool isBlank(char c) { return c == '\n' || c == '\r' || c == '\t' || c == ' '; }
constexpr bool isPrefix(char c) { return c == '\'' || c == '`' || c == ',' || c == '@'; }

const char* skipBlanksAndPrefixes(const char* p) {
    while (isBlank(*p) || isPrefix(*p)) ++p;
    return p;
}

// Bytes taken by the character literal at p, as the completeness tests see
// it, or 0 when p does not start one.
int charLiteral(const char* p) {
    if (p[0] == '#' && p[1] == '\\' && p[2] != '\0') return isLead(p + 2) ? 4 : 3;
    return 0;
}

// Bytes that the stream gatherer takes with no other effect than being
// appended and remembered as the last byte taken, and that change nothing in
// the bracket state either: inside a list between units (brackets aside), in
// the white space and prefixes before the text, and inside a string.
constexpr std::array<bool, 256> plainBytes(int where) {
    std::array<bool, 256> t{};
    for (int c = 1; c < 256; ++c) {
        char b = static_cast<char>(c);
        bool lead = isLead(&b);
        switch (where) {
            case 0:
                t[c] = !lead && c != '(' && c != ')' && c != '"' && c != '#' && c != ';' && c != '\\';
                break;
            case 1:
                t[c] = isBlank(b) || isPrefix(b);
                break;
            default:
                t[c] = !lead && c != '"' && c != '\\';
                break;
        }
    }
    return t;
}
constexpr std::array<bool, 256> PLAIN_IN_LIST = plainBytes(0);
constexpr std::array<bool, 256> LEADING_PLAIN = plainBytes(1);
constexpr std::array<bool, 256> STRING_PLAIN = plainBytes(2);

// The answer CheckBrace2 gives for the stream text, kept up to date one
// appended byte at a time, so that gathering costs one step per byte instead
// of a rescan.  A unit whose extent depends on bytes not yet seen (a "#" that
// may start "#\x", a lead byte and its successor) gives 0 until they arrive,
// exactly as a rescan of the shorter text does.  Once decided (1 or -1) the
// answer stays, since a rescan stops at the same place.
class BraceState {
public:
    int feed(unsigned char c) {
        if (answer_ == 0) answer_ = step(c);
        return answer_;
    }
    // The answer 1 came from a list's closing bracket.
    bool closedList() const { return answer_ == 1 && phase_ == Phase::List; }
    // Undecided with no unit half taken: between the units of a list, in the
    // white space and prefixes before the text, or inside a string with no
    // byte owed.  The gatherer may then take a run of bytes at once.
    bool atRunStart(bool inString) const {
        if (answer_ != 0 || owed_ != 0 || hash_ != 0) return false;
        return inString ? phase_ == Phase::String : phase_ == Phase::List || phase_ == Phase::Leading;
    }
    // Feeds the longest run at the start of bytes (at most limit of them)
    // whose bytes change nothing here but the bracket depth, and returns its
    // length; within a list the run ends after the bracket that closes it.
    // Every byte of such a run is one the gatherer just appends, too.
    size_t feedRun(const char* bytes, size_t limit) {
        size_t n = 0;
        switch (phase_) {
            case Phase::Leading:
                while (n < limit && LEADING_PLAIN[static_cast<unsigned char>(bytes[n])]) ++n;
                return n;
            case Phase::String:
                while (n < limit && STRING_PLAIN[static_cast<unsigned char>(bytes[n])]) ++n;
                return n;
            case Phase::List:
                for (; n < limit; ++n) {
                    char c = bytes[n];
                    if (PLAIN_IN_LIST[static_cast<unsigned char>(c)]) continue;
                    if (c == '(') {
                        ++depth_;
                    } else if (c == ')' && depth_ > 1) {
                        --depth_;
                    } else if (c == ')') {
                        depth_ = 0;
                        answer_ = 1;
                        return n + 1;
                    } else {
                        break;
                    }
                }
                return n;
            case Phase::Atom:
                break;
        }
        return 0;
    }

private:
    enum class Phase { Leading, List, String, Atom };
    Phase phase_ = Phase::Leading;
    Phase afterString_ = Phase::List;   // where a string's closing quote leads
    int answer_ = 0;
    int depth_ = 0;
    int owed_ = 0;              // bytes taken along unexamined by the current unit
    int hash_ = 0;              // List: 1 after "#", 2 after "#\"
    unsigned char prev_ = 0;    // Atom: the last byte

    static bool lead(unsigned char c) {
        char b = static_cast<char>(c);
        return isLead(&b);
    }

    int step(unsigned char c) {
        switch (phase_) {
            case Phase::Leading:
                if (isBlank(static_cast<char>(c)) || isPrefix(static_cast<char>(c))) return 0;
                if (c == ')') return -1;
                depth_ = 1;
                prev_ = c;
                if (c == '"') {
                    // a top-level string: the atom goes on after its closing quote
                    phase_ = Phase::String;
                    afterString_ = Phase::Atom;
                    return 0;
                }
                phase_ = c == '(' ? Phase::List : Phase::Atom;
                return 0;
            case Phase::Atom: {
                bool ends = c == '\n' || c == '\r' || c == '\t' || (c == ' ' && !lead(prev_));
                prev_ = c;
                return ends ? 1 : 0;
            }
            case Phase::String:
                // as SkipDoubleQuote2: a backslash or a lead byte takes the
                // next byte along, and an unescaped double quote closes
                if (owed_) {
                    owed_ = 0;
                } else if (c == '\\' || lead(c)) {
                    owed_ = 1;
                } else if (c == '"') {
                    phase_ = afterString_;
                    prev_ = c;
                }
                return 0;
            case Phase::List:
                break;
        }
        if (owed_) {
            --owed_;
            return 0;
        }
        if (hash_ == 2) {
            // the character of a literal, and its second byte after a lead byte
            hash_ = 0;
            owed_ = lead(c) ? 1 : 0;
            return 0;
        }
        if (hash_ == 1) {
            hash_ = 0;
            if (c == '\\') {
                hash_ = 2;
                return 0;
            }
        }
        switch (c) {
            case '(':
                ++depth_;
                return 0;
            case ')':
                if (--depth_ < 0) return -1;
                return depth_ == 0 ? 1 : 0;
            case '"':
                phase_ = Phase::String;
                afterString_ = Phase::List;
                return 0;
            case '#':
                hash_ = 1;
                return 0;
            default:
                owed_ = lead(c) ? 1 : 0;
                return 0;
        }
    }
};

}  // namespace

int AllBlank(const char* text) {
    for (const char* p = text; *p; ++p) {
        if (!isBlank(*p)) return 0;
    }
    return 1;
}

int CrTabOnly(const char* text) {
    const char* p = skipBlanksAndPrefixes(text);
    if (*p == '\0' || *p == '(' || *p == ')') return 1;
    if (*p == '"') return SkipDoubleQuote(p + 1) ? 0 : 1;
    return 0;
}

// Walks the text with a bracket count, stepping over strings, character
// literals and two-byte characters: 1 when a ")" brings the count back to
// 0, -1 when one takes it below 0, 0 at an unclosed string, 2 at the end.
int walkBrackets(const char* p) {
    int depth = 0;
    while (*p) {
        if (*p == '(') {
            ++depth;
        } else if (*p == ')') {
            if (--depth < 0) return -1;
            if (depth == 0) return 1;
        } else if (*p == '"') {
            p = SkipDoubleQuote(p + 1);
            if (!p) return 0;
            continue;
        } else if (int n = charLiteral(p)) {
            // a lead byte as the literal's character takes its successor along
            p += (n == 4 && p[3] == '\0') ? 3 : n;
            continue;
        } else if (isLead(p) && p[1] != '\0') {
            ++p;
        }
        ++p;
    }
    return 2;
}

int CheckBrace(const char* text) {
    int state = walkBrackets(text);
    if (state != 2) return state;
    return CrTabOnly(text) ? 0 : 1;
}

int CheckBrace2(const char* text) {
    const char* p = skipBlanksAndPrefixes(text);
    if (*p == ')') return -1;
    if (*p == '(') {
        int state = walkBrackets(p);
        return state == 2 ? 0 : state;
    }
    // An atom: complete at the first white space after it.  A string at its
    // start is stepped over as a whole.
    const char* start = p;
    if (*p == '"') {
        p = SkipDoubleQuote2(p + 1);
        if (!p) return 0;
    }
    for (; *p; ++p) {
        if (*p == '\n' || *p == '\r' || *p == '\t') return 1;
        if (*p == ' ' && !(p > start && isLead(p - 1))) return 1;
    }
    return 0;
}

int GetOneS() {
    char chunk[256];
    size_t count = 0;
    size_t used = strlen(lineStr);
    FILE* in = typedInput();
    for (;;) {
        flushBeforeRead();
        if (!fgets(chunk, sizeof chunk, in)) {
            if (readInterrupted(in)) return 0;
            stdinEnded = true;
            return 0;
        }
        size_t length = strlen(chunk);
        count += length;
        if (count > static_cast<size_t>(MAX_EXPRESSION)) {
            puts("エラー: S式が長過ぎます。");
            return 0;
        }
        memcpy(lineStr + used, chunk, length + 1);
        used += length;
        int state = CheckBrace(lineStr);
        if (state == 1) return 1;
        if (state == -1) {
            puts("エラー: )が多すぎます。");
            return 0;
        }
    }
}

int SkipComment(FILE* stream) {
    for (;;) {
        // the rest of the line as far as the stream's buffer holds it
        const char* bytes;
        size_t available = bufferedInput(stream, &bytes);
        if (available > 0) {
            const void* newline = memchr(bytes, '\n', available);
            size_t n = newline ? static_cast<size_t>(static_cast<const char*>(newline) - bytes) + 1 : available;
            takeBufferedInput(stream, n);
            if (newline) return '\n';
            continue;
        }
        int c = readByte(stream);
        if (c == EOF || c == '\n') return c;
    }
}

int gatherStream(FILE* stream, bool* closedList) {
    *closedList = false;
    size_t count = 0;
    size_t used = strlen(lineStr);
    BraceState brace;
    int state = 0;
    for (size_t i = 0; i < used; ++i) state = brace.feed(static_cast<unsigned char>(lineStr[i]));
    bool inString = false;          // for the comment test only
    bool escaping = false;          // in a string, after a backslash
    bool expectSecond = false;
    int before1 = 0, before2 = 0;   // the last two bytes taken, newest first
    int lastOutside = -1;           // last byte read outside comments; -1: none
    for (;;) {
        // A run of plain bytes, taken from the stream's buffer at once as far
        // as the length limits allow: each would only be appended and become
        // the last byte taken, and the bracket state sees the same bytes.
        if (!expectSecond && !escaping && brace.atRunStart(inString)) {
            const char* bytes;
            size_t available = bufferedInput(stream, &bytes);
            size_t room = std::min(static_cast<size_t>(LINE_BUFFER_SIZE - 1) - std::min(used, static_cast<size_t>(LINE_BUFFER_SIZE - 1)),
                                   static_cast<size_t>(MAX_EXPRESSION) - std::min(count, static_cast<size_t>(MAX_EXPRESSION)));
            size_t n = brace.feedRun(bytes, std::min(available, room));
            if (n > 0) {
                memcpy(lineStr + used, bytes, n);
                used += n;
                lineStr[used] = '\0';
                count += n;
                takeBufferedInput(stream, n);
                before2 = n >= 2 ? static_cast<unsigned char>(bytes[n - 2]) : before1;
                before1 = static_cast<unsigned char>(bytes[n - 1]);
                lastOutside = before1;
                if (brace.closedList()) {
                    *closedList = true;
                    return 1;
                }
            }
        }
        int c = readByte(stream);
        if (c == EOF) {
            if (count == 0) return 0;
            if (lastOutside == ' ' || lastOutside == '\t' || lastOutside == '\r' ||
                lastOutside == '\n' || lastOutside == 0) {
                return 0;
            }
            return 1;
        }
        bool second = expectSecond;
        bool escaped = false;
        bool afterHashBackslash = before2 == '#' && before1 == '\\';
        if (!second && c != 0) {   // a NUL byte is not appended: it escapes nothing
            if (escaping) {
                escaping = false;
                escaped = true;
            } else if (inString) {
                if (c == '\\') escaping = true;
                if (c == '"') inString = false;
            } else if (c == '"' && !afterHashBackslash) {
                inString = true;
            }
        }
        if (!second && c == ';' && !inString && !afterHashBackslash) {
            SkipComment(stream);
            continue;
        }
        lastOutside = c;
        if (second) {
            before1 = before2 = 0;
            expectSecond = false;
        } else {
            before2 = before1;
            before1 = c;
            char b = static_cast<char>(c);
            expectSecond = isLead(&b) && !escaped;   // an escaped byte stands alone
        }
        if (c != 0) {
            if (used + 1 >= static_cast<size_t>(LINE_BUFFER_SIZE)) {
                puts("エラー: S式が長過ぎます。");
                return 0;
            }
            lineStr[used++] = static_cast<char>(c);
            lineStr[used] = '\0';
            ++count;
            state = brace.feed(static_cast<unsigned char>(c));
            *closedList = brace.closedList();
        }
        if (count > static_cast<size_t>(MAX_EXPRESSION)) {
            puts("エラー: S式が長過ぎます。");
            return 0;
        }
        if (state == 1) return 1;
        if (state == -1) {
            puts("エラー: )が多すぎます。");
            return 0;
        }
    }
}

// SkipTerm's walk steps over the text's units exactly as the rewriting
// steps' walk does (strings, character literals, two-byte characters), and
// changing white space and letters changes no unit, so the prefixes it
// passes are the ones those steps will find.
unsigned normaliseText(char* text, size_t* length) {
    // What the walk does at a single-byte unit that starts no string or
    // character literal: the byte it leaves there (white space becomes a
    // space, a letter upper case) and the prefix it notes; 0 for the bytes
    // it looks at more closely ('"', "#", lead bytes, the terminator).
    struct Unit {
        char to;
        unsigned char found;
    };
    static constexpr std::array<Unit, 256> units = [] {
        std::array<Unit, 256> t{};
        for (int c = 1; c < 256; ++c) {
            char b = static_cast<char>(c);
            if (isLead(&b) || c == '"' || c == '#') continue;
            char to = isBlank(b) ? ' ' : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : b;
            unsigned found = c == '\'' ? PREFIX_QUOTE : c == '`' ? PREFIX_BACKQUOTE : c == ',' ? PREFIX_COMMA
                             : c == '@' ? PREFIX_AST : 0;
            t[c] = {to, static_cast<unsigned char>(found)};
        }
        return t;
    }();
    unsigned found = 0;
    char* p = text;
    while (*p) {
        const Unit& unit = units[static_cast<unsigned char>(*p)];
        if (unit.to) {
            *p++ = unit.to;
            found |= unit.found;
            continue;
        }
        if (*p == '"') {
            const char* q = SkipDoubleQuote(p + 1);
            if (!q) return PREFIX_ALL;
            p = const_cast<char*>(q);
            continue;
        }
        if (p[0] == '#' && p[1] == '\\' && p[2] != '\0') {
            p += (isLead(p + 2) && p[3] != '\0') ? 4 : 3;
            continue;
        }
        if (*p == '#') {
            if (p[1] == '\'') found |= PREFIX_FUNCTION;
            ++p;
            continue;
        }
        // a lead byte, which takes its successor along
        p += p[1] != '\0' ? 2 : 1;
    }
    *length = static_cast<size_t>(p - text);
    return found;
}

int GetOneSStream(FILE* stream) {
    bool closedList;
    return gatherStream(stream, &closedList);
}

void SkipTerm(char* text) {
    size_t length;
    normaliseText(text, &length);
}
