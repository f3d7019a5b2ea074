// read_line.cpp - reading one line as a string, for READ-LINE on a stream
// and on the terminal.
#include "array/array.h"
#include "core/core.h"
#include "core/lead_byte.h"

namespace {

// The bytes of one read: at most this many are consumed from the file.
constexpr int32_t READ_LIMIT = LINE_BUFFER_SIZE - 2;
// The line as a quoted literal (one more byte for each double quote or
// backslash) must fit the line buffer with its quotes and terminator.
constexpr int32_t ESCAPED_LIMIT = LINE_BUFFER_SIZE - 3;

inline bool needsEscape(int c) { return c == '"' || c == '\\'; }

// Appends the bytes as one-byte characters to a new string.
Cell* stringOfBytes(const char* bytes, int32_t length) {
    Cell* string = newMojiretsuCell(NILCell);
    Cell* last = cdr(string);
    for (int32_t i = 0; i < length; ++i) {
        Cell* element = getCell();
        element->car.cell = getMojiCell(static_cast<unsigned char>(bytes[i]), 0);
        last->cdr.cell = element;
        last = element;
    }
    return string;
}

}  // namespace

// The string is built from the bytes themselves, so it holds exactly the
// line, NUL bytes included.  A line that does not fit the line buffer comes
// back in part, with T (no line end found), and the rest is left for the
// next read; on the terminal that flag is otherwise NIL.
Cell* readLineFrom(FILE* in, bool fromTerminal) {
    int32_t length = 0, escaped = 0, taken = 0;
    bool any = false, lineEnd = false, cut = false;
    auto next = [&]() {
        if (taken >= READ_LIMIT) {
            cut = true;
            return EOF;
        }
        int c = readByte(in);
        if (c != EOF) {
            ++taken;
            any = true;
        }
        return c;
    };
    for (;;) {
        int c = next();
        if (c == EOF) break;
        if (c == '\n' || (c == '\r' && !fromTerminal)) {
            lineEnd = true;
            // what follows a carriage return up to the line feed is dropped
            if (c == '\r') {
                do {
                    c = next();
                } while (c != EOF && c != '\n');
            }
            break;
        }
        char b = static_cast<char>(c);
        int cost = isLead(&b) ? 2 : (needsEscape(c) ? 2 : 1);
        if (escaped + cost > ESCAPED_LIMIT) {
            // no room: the byte is left for the next read
            ungetc(c, in);
            cut = true;
            break;
        }
        escaped += cost;
        lineStr[length++] = b;
        if (isLead(&b)) {
            // A lead byte takes its successor along, unexamined.  A line
            // feed there is no line end, but the read still stops after it.
            int second = next();
            if (second == EOF) break;
            lineStr[length++] = static_cast<char>(second);
            if (second == '\n') break;
        }
    }
    Cell* string = stringOfBytes(lineStr, length);
    bool noLineEnd = !any || (fromTerminal ? cut : !lineEnd);
    setCellValues(string, cons(string, cons(noLineEnd ? TCell : NILCell, NILCell)));
    return string;
}

