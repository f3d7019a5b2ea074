// toplevel.cpp - start-up, the prelude loader and the read-eval-print loop.
#include <cstring>

#include "core/code.h"
#include "core/code_prelude.h"
#include "core/core.h"
#include "core/terminal.h"

#ifdef TANPOPO_SJIS
const char* const BANNER_FIRST_LINE = "tanpopo Kotorin vesion2.21";
#else
const char* const BANNER_FIRST_LINE = "tanpopo Kotorin for Linux vesion1.02";
#endif
const char* const BANNER_SECOND_LINE = "(c) 2026 the tanpopo developers";

Cell* evalTopForm(Cell* form) {
    Protect p(form);
    return eval(form, TOP_SCOPE);
}

int ReadEvalLoop(const char* const* table, int count) {
    for (int i = 0; i < count; ++i) {
        // A text too long for the line buffer is refused as the rewriting
        // steps refuse one too long for their limit.
        if (strlen(table[i]) >= static_cast<size_t>(LINE_BUFFER_SIZE)) {
            puts("エラー: Ｓ式が長すぎます");
            return 0;
        }
        strcpy(lineStr, table[i]);
        Cell* form = parseLineBuffer();
        if (!form) return 0;
        if (!evalTopForm(form)) return 0;
    }
    return 1;
}

int ReadEvalLoop() { return ReadEvalLoop(ReadEvalData, ReadEvalDataCount); }

// A values list made circular (RPLACD on MULTIPLE-VALUE-LIST's result)
// shows each of its values once, then "..." on a line of its own.
void MultiPrintS(Cell* list) {
    bool cycle;
    int32_t left = chainCells(list, &cycle);
    for (; left > 0; --left, list = cdr(list)) {
        printS(car(list));
        if (left > 1 || cycle) {
            puts(" ;");
        } else {
            putchar('\n');
        }
    }
    if (cycle) puts("...");
}

void ReadEvalPrintLoop() {
    for (int prompt = 1;; ++prompt) {
        Typed typed = gatherTypedText(prompt);
        if (typed == Typed::End) return;
        if (typed == Typed::Rejected) continue;
        // A text that cannot be rewritten or read ends the session; at a
        // terminal its message is enough, and the next prompt follows.
        Cell* form = parseLineBuffer();
        if (!form) {
            if (atTerminal()) continue;
            return;
        }
        Cell* value = evalTopForm(form);
        trimStack();
        if (value) {
            if (Cell* values = cellValues(value)) {
                MultiPrintS(values);
            } else {
                printS(value);
                putchar('\n');
            }
        }
        finishTurn();
    }
}

int tanpopoMain() {
    initCode();
    initPrefault();
    if (!AllocMemory()) return 1;
    IncCellStack(nullptr);
    IncLocStack(nullptr, 0);
    SetKeyword();
    if (!ReadEvalLoop()) return 1;
    initNatives();
    openTerminal(sessionIsInteractive());
    int status = runCommandLineFiles();
    if (status >= 0) return status;
    puts(BANNER_FIRST_LINE);
    puts(BANNER_SECOND_LINE);
    ReadEvalPrintLoop();
    return 0;
}
