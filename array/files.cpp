// files.cpp - OPEN, the file table's handles, and READ-LINE on the terminal.
#include <cstring>

#include "array/array.h"
#include "core/terminal.h"

namespace {

constexpr int PATH_BUFFER = 256;        // a string path: at most 255 bytes
constexpr size_t SYMBOL_PATH_MAX = 256;  // a symbol's name as a path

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

namespace {

// The first empty slot of the file table, or 0 when all are in use.
int freeSlot() {
    for (int slot = 1; slot <= FILE_SLOTS; ++slot) {
        if (!FilePointer[slot]) return slot;
    }
    return 0;
}

}  // namespace

Cell* SetFilePointer(FILE* file) {
    int slot = freeSlot();
    if (!slot) return NILCell;
    Cell* handle = newIntCell(slot);
    handle->attr = 's';
    FilePointer[slot] = file;
    return handle;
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
        if (strlen(symbolName(name)) > SYMBOL_PATH_MAX) return NILCell;
        strcpy(path, symbolName(name));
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
    // Every slot in use: refused before anything is opened, so that no file
    // is created, emptied or held.
    if (!freeSlot()) return NILCell;
    FILE* file = fopen(path, mode);
    if (!file) {
        puts("エラー: ファイルを開くことができません。");
        return NILCell;
    }
    return SetFilePointer(file);
}

// The output so far is flushed before the read, and Ctrl-C at a terminal
// fails the form instead of yielding the line read so far.
Cell* ReadLine() {
    FILE* in = typedInput();
    flushBeforeRead();
    Cell* line = readLineFrom(in, true);
    if (readInterrupted(in)) {
        reportInterrupt();
        return nullptr;
    }
    return line;
}
