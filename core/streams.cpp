// streams.cpp - the file table, CLOSE, READ and READ-LINE (placeholder).
#include "core/core.h"
#include "array/array.h"
#include "math/math_module.h"
#include "core/pending.h"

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
Cell* tclose(Cell*, Scope) { return notImplemented("tclose"); }
Cell* tread(Cell*, Scope) { return notImplemented("tread"); }
Cell* ReadLineStrm(FILE*) { return notImplemented("ReadLineStrm"); }
Cell* readLineForm(Cell*, Scope) { return notImplemented("readLineForm"); }
