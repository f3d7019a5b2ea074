// files.cpp - OPEN, the file table's handles, and reading one line as a
// string for READ-LINE (from a stream or from the terminal).
#include <cstring>

#include "array/array.h"

namespace {

constexpr int PATH_BUFFER = 256;        // a string path: at most 255 bytes
constexpr size_t SYMBOL_PATH_MAX = 256;  // a symbol's name as a path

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

int toPathMojiretsu(Cell* string, char* buffer, int bufferSize) {
    if (!isString(string)) return 0;
    Cell* e = cdr(cdr(string));
    if (!isCons(e)) return 0;
    int position = 0;
    // One byte is kept for the terminator.  A NUL character would cut the
    // path short, so it is refused as well.
    auto put = [&](unsigned char b) {
        if (position >= bufferSize - 1 || b == 0) return false;
        buffer[position++] = static_cast<char>(b);
        return true;
    };
    for (; isCons(e); e = cdr(e)) {
        Cell* c = car(e);
        if (c->kind != 'm' || !put(charByte1(c))) return 0;
        if (hasSecondByte(c) && !put(charByte2(c))) return 0;
    }
    buffer[position] = '\0';
    return 1;
}

Cell* SetFilePointer(FILE* file) {
    for (int slot = 1; slot <= FILE_SLOTS; ++slot) {
        if (FilePointer[slot]) continue;
        Cell* handle = newIntCell(slot);
        handle->attr = 's';
        FilePointer[slot] = file;
        return handle;
    }
    return NILCell;
}

Cell* topen(Cell* args, Scope sc) {
    if (!isCons(args)) return NILCell;
    Cell* name;
    {
        Protect p(args);
        name = eval(car(args), sc);
    }
    if (!name) return NILCell;
    char path[SYMBOL_PATH_MAX + 1];
    if (isSymbol(name)) {
        // A longer name is refused rather than cut, which would open
        // (or, for output, empty) a different file.
        if (strlen(name->car.name) > SYMBOL_PATH_MAX) return NILCell;
        strcpy(path, name->car.name);
    } else if (!toPathMojiretsu(name, path, PATH_BUFFER)) {
        return NILCell;
    }
    const char* mode = "rb";
    Cell* rest = cdr(args);
    if (isCons(rest) && car(rest) == COLDIRECTION && isCons(cdr(rest))) {
        Cell* direction = eval(car(cdr(rest)), sc);
        if (!direction) return NILCell;
        if (direction == COLOUTPUT) mode = "wb";
    }
    FILE* file = fopen(path, mode);
    if (!file) {
        puts("エラー: ファイルを開くことができません。");
        return NILCell;
    }
    Cell* handle = SetFilePointer(file);
    // Every slot in use: the file was opened (and for output created or
    // emptied) but cannot be registered; close it so that no descriptor
    // is lost.
    if (handle == NILCell) fclose(file);
    return handle;
}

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
        int c = getc(in);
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
        int cost = isKanji(&b) ? 2 : (needsEscape(c) ? 2 : 1);
        if (escaped + cost > ESCAPED_LIMIT) {
            // no room: the byte is left for the next read
            ungetc(c, in);
            cut = true;
            break;
        }
        escaped += cost;
        lineStr[length++] = b;
        if (isKanji(&b)) {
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
    string->multipleValues = cons(string, cons(noLineEnd ? TCell : NILCell, NILCell));
    return string;
}

Cell* ReadLine() { return readLineFrom(stdin, true); }
