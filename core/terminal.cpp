// terminal.cpp - the session at a terminal: interrupts, the prompt, hints.
// The rules are in core/terminal.h.
#include "core/terminal.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

volatile sig_atomic_t interruptRequested;

namespace {

bool terminalInput;        // standard input is a terminal

void onInterrupt(int) {
    interruptRequested = 1;
    stackLimit.store(reinterpret_cast<const char*>(~uintptr_t{0}), std::memory_order_relaxed);
}

// Clears the flag and the raised limit with SIGINT held off, so that an
// interrupt arriving meanwhile is either taken now or stays whole.
bool takeInterrupt() {
    if (!interruptRequested) return false;
    sigset_t interrupt, old;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    pthread_sigmask(SIG_BLOCK, &interrupt, &old);
    interruptRequested = 0;
    restoreStackLimit();
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return true;
}

// Ends the line the cursor is on, where the person sees it: the terminal on
// standard output, else one on standard error.
void screenLineBreak() {
    fflush(stdout);
    if (isatty(STDOUT_FILENO)) {
        putchar('\n');
        fflush(stdout);
    } else if (isatty(STDERR_FILENO)) {
        fputc('\n', stderr);
    }
}

}  // namespace

bool reportInterrupt() {
    if (!takeInterrupt()) return false;
    screenLineBreak();   // after the ^C the terminal echoed
    puts("エラー: 中断しました");
    return true;
}

void openTerminal() {
    // stdin itself, not descriptor 0: the fuzzing harness reads from memory.
    terminalInput = isatty(fileno(stdin));
    if (!terminalInput) return;
    // A SIGINT ignored by whoever started the program stays ignored.
    struct sigaction action, old;
    memset(&action, 0, sizeof action);
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;   // no SA_RESTART: an interrupt breaks a blocking read
    sigaction(SIGINT, nullptr, &old);
    if (old.sa_handler != SIG_IGN) sigaction(SIGINT, &action, nullptr);
}

bool atTerminal() { return terminalInput; }

FILE* typedInput() { return stdin; }

void flushBeforeRead() { fflush(stdout); }

bool readInterrupted(FILE* in) {
    if (!interruptRequested) return false;
    clearerr(in);
    return true;
}

Typed gatherTypedText(int prompt) {
    printf("[%d]", prompt);
    lineStr[0] = '\0';
    int complete = GetOneS();
    if (complete) return Typed::Text;
    if (stdinEnded) {
        if (terminalInput) screenLineBreak();   // after Ctrl-D, for the shell's prompt
        return Typed::End;
    }
    // Ctrl-C at the prompt: the text typed so far is dropped.
    if (takeInterrupt()) screenLineBreak();
    return Typed::Rejected;
}

void finishTurn() { reportInterrupt(); }

void nameHint(const Cell* symbol) {
    if (!terminalInput || !isSymbol(symbol)) return;
    fflush(stdout);
    fprintf(stderr, "  → %s\n", symbol->car.name);
}
