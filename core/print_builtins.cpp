// print_builtins.cpp - PRINT, PRIN1, PRINC, TERPRI and SPACES, to the
// terminal or to an output stream.  Lines written to a stream end with a
// carriage return and a line feed, lines on the terminal with a line feed.
#include "core/core.h"
#include "core/terminal.h"

namespace {

// Evaluates an optional stream argument into its open file; null after the
// syntax-error message (or the argument's own) when it is not a usable stream.
FILE* streamArgument(Cell* form, Scope sc, bool& failed) {
    Cell* handle = eval(form, sc);
    failed = true;
    if (!handle) return nullptr;
    FILE* f = streamOf(handle);
    if (!f) return nullptr;
    failed = false;
    return f;
}

}  // namespace

FILE* streamOf(const Cell* handle) {
    FILE* f = handle->kind == 'i' && handle->attr == 's' ? getStream(handle) : nullptr;
    if (!f) syntaxError();
    return f;
}

Cell* tprint(Cell* args, Scope sc, PrintMode mode) {
    if (!isCons(args)) return syntaxError();
    Cell* x;
    {
        Protect p(args);
        x = eval(car(args), sc);
    }
    if (!x) return nullptr;
    FILE* out = stdout;
    if (isCons(cdr(args))) {
        Protect p(x);
        bool failed;
        out = streamArgument(car(cdr(args)), sc, failed);
        if (failed) return nullptr;
    }
    return printValue(x, out, mode);
}

Cell* printValue(Cell* x, FILE* out, PrintMode mode) {
    if (mode == PrintMode::Print && x->kind == 'i' && !interruptPending()) {
        printIntegerLine(intValue(x), out);   // the same bytes as below
        if (reportInterrupt()) return nullptr;
        return x;
    }
    bool terminal = out == stdout;
    if (mode == PrintMode::Print) {
        if (terminal) {
            writeByte('\n', out);
        } else {
            writeBytes("\r\n", 2, out);
        }
    }
    if (mode == PrintMode::Princ) {
        princS(x, out);
    } else if (terminal) {
        printS(x);
    } else {
        printSStrm(x, out);
    }
    if (mode == PrintMode::Print) writeByte(' ', out);
    if (reportInterrupt()) return nullptr;   // Ctrl-C stopped the writing
    return x;
}

Cell* tterpri(Cell* args, Scope sc) {
    if (!isCons(args)) {
        putchar('\n');
        return TCell;
    }
    bool failed;
    FILE* out = streamArgument(car(args), sc, failed);
    if (failed) return nullptr;
    writeBytes("\r\n", 2, out);
    return TCell;
}

Cell* tspaces(Cell* args, Scope sc) {
    if (!isCons(args)) return syntaxError();
    Cell* n;
    {
        Protect p(args);
        n = eval(car(args), sc);
    }
    if (!n) return nullptr;
    if (!isInteger(n) || intValue(n) < 0) return syntaxError();
    // The count is read now: n is not protected while the stream argument
    // is evaluated, so its cell may be reclaimed by then.
    int32_t count = intValue(n);
    FILE* out = stdout;
    if (isCons(cdr(args))) {
        bool failed;
        out = streamArgument(car(cdr(args)), sc, failed);
        if (failed) return nullptr;
    }
    // Ctrl-C at a terminal stops a long run of spaces.
    for (int32_t i = count; i > 0 && !interruptPending(); --i) writeByte(' ', out);
    if (reportInterrupt()) return nullptr;
    return TCell;
}
