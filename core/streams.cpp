// streams.cpp - the file table, CLOSE, READ and READ-LINE.
//
// A stream handle is an integer cell with attr 's' whose value names one of
// the ten slots; a slot is filled by OPEN and emptied only by CLOSE.
#include "array/array.h"
#include "core/core.h"
#include "core/terminal.h"

FILE* FilePointer[FILE_SLOTS + 1];

FILE* getStream(const Cell* handle) {
    int32_t slot = intValue(handle);
    if (slot < 1 || slot > FILE_SLOTS) return nullptr;
    return FilePointer[slot];
}

FILE* getStream2(const Cell* handle) {
    FILE* f = getStream(handle);
    if (f) FilePointer[intValue(handle)] = nullptr;
    return f;
}

namespace {

inline bool isHandle(const Cell* c) { return c->kind == 'i' && c->attr == 's'; }

Cell* fail(const char* message) {
    puts(message);
    return nullptr;
}

// The stream argument of READ and READ-LINE: its slot number, or 0 after
// the message for a value that is not a handle or names an empty slot.
int32_t streamSlot(Cell* value, const char* invalidMessage) {
    if (!isHandle(value)) {
        puts("エラー: ストリームではありません");
        return 0;
    }
    if (!getStream(value)) {
        puts(invalidMessage);
        return 0;
    }
    return intValue(value);
}

const char* const READ_INVALID = "エラー: そのストリームは無効です";

}  // namespace

Cell* tclose(Cell* argForm, Scope sc) {
    Cell* value = eval(argForm, sc);
    if (!value) return nullptr;
    FILE* f = isHandle(value) ? getStream2(value) : nullptr;
    if (!f) return fail("エラー: ファイルをクローズできません");
    fclose(f);
    return TCell;
}

Cell* tread(Cell* args, Scope sc) {
    if (!isCons(args)) {
        lineStr[0] = '\0';
        if (!GetOneS()) {
            reportInterrupt();   // Ctrl-C while it waited for the text
            return nullptr;
        }
        return parseLineBuffer();
    }
    Cell* value;
    {
        Protect p(args);
        value = eval(car(args), sc);
    }
    if (!value) return nullptr;
    int32_t slot = readSlot(value);
    if (!slot) return nullptr;
    bool eofError = true;
    Cell* eofValue = NILCell;
    Cell* rest = cdr(args);
    if (isCons(rest)) {
        Cell* flag;
        {
            Protect p(rest);
            flag = eval(car(rest), sc);
        }
        if (!flag) return nullptr;
        eofError = flag != NILCell;
        if (isCons(cdr(rest))) {
            eofValue = eval(car(cdr(rest)), sc);
            if (!eofValue) return nullptr;
        }
    }
    return readFromSlot(slot, eofError, eofValue);
}

int32_t readSlot(Cell* value) { return streamSlot(value, READ_INVALID); }

Cell* readFromSlot(int32_t slot, bool eofError, Cell* eofValue) {
    // The optional arguments may have closed the stream (or reopened its
    // slot): read from whatever the slot holds now.
    FILE* f = FilePointer[slot];
    if (!f) return fail(READ_INVALID);
    lineStr[0] = '\0';
    bool closedList;
    if (!gatherStream(f, &closedList)) {
        if (!eofError) return eofValue;
        return fail("エラー: 読み込み中にエラーを生じました。");
    }
    // A list the gatherer saw closed is complete for CheckBrace too: its
    // walk steps over the same units from the same bracket.
    if (!closedList && CheckBrace(lineStr) != 1) return fail("エラー: 括弧の数が合いません。");
    return parseLineBuffer();
}

Cell* ReadLineStrm(FILE* stream) { return readLineFrom(stream, false); }

Cell* readLineForm(Cell* form, Scope sc) {
    Cell* tail = cdr(form);
    if (!isCons(tail)) return ReadLine();
    Cell* value = eval(car(tail), sc);
    if (!value) return nullptr;
    int32_t slot = streamSlot(value, "エラー: 無効なストリームです");
    if (!slot) return nullptr;
    return ReadLineStrm(FilePointer[slot]);
}
