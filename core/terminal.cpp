// terminal.cpp - the session at a terminal: interrupts, the prompt, the line
// editor and its history, hints.  The rules are in core/terminal.h.
#include "core/terminal.h"

#include <langinfo.h>
#include <pthread.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#ifdef TANPOPO_EDITLINE
#ifndef TANPOPO_LINKED_EDITLINE
#include <dlfcn.h>
#endif
#include <histedit.h>
#endif

volatile sig_atomic_t interruptRequested;

namespace {

bool terminalInput;        // standard input is a terminal
bool topLevelInput;        // the text being read is typed at the prompt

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
// standard output (the editor draws there), else one on standard error.
void screenLineBreak() {
    fflush(stdout);
    if (isatty(STDOUT_FILENO)) {
        putchar('\n');
        fflush(stdout);
    } else if (isatty(STDERR_FILENO)) {
        fputc('\n', stderr);
    }
}

#ifdef TANPOPO_EDITLINE

// libedit is loaded when the editor is opened, at a terminal, and not linked
// in: a piped or scripted run does not pay at start-up for loading it and
// the libraries it needs.  Where it cannot be loaded, lines are read as the
// terminal delivers them, as in a build without it.  The interpreter linked
// whole (TANPOPO_LINKED_EDITLINE) has it in the program, at no cost at
// start-up either, and no loader to load it with.
struct EditLib {
    EditLine* (*init)(const char*, FILE*, FILE*, FILE*);
    const char* (*gets)(EditLine*, int*);
    int (*set)(EditLine*, int, ...);
    int (*insertstr)(EditLine*, const char*);
    int (*source)(EditLine*, const char*);
    History* (*historyInit)();
    int (*history)(History*, HistEvent*, int, ...);
};
EditLib lib;

#ifdef TANPOPO_LINKED_EDITLINE
bool loadEditLib() {
    lib = EditLib{el_init, el_gets, el_set, el_insertstr, el_source, history_init, history};
    return true;
}
#else
bool loadEditLib() {
    void* handle = dlopen("libedit.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) handle = dlopen("libedit.so", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    auto get = [handle](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
        return fn != nullptr;
    };
    return get(lib.init, "el_init") && get(lib.gets, "el_gets") && get(lib.set, "el_set") &&
           get(lib.insertstr, "el_insertstr") && get(lib.source, "el_source") &&
           get(lib.historyInit, "history_init") && get(lib.history, "history");
}
#endif

// The editor hands out one line at a time through an unbuffered stream, so
// that what it holds is all in `pending`: the rest of the last line (a long
// line, or the later lines of a paste) is read before the editor is asked
// for another.
EditLine* editor;
History* historyList;
std::string historyPath;
FILE* editorStream;
std::string pending;
size_t pendingUsed;
char promptNumber[32];     // "[n]" for the next line; empty on continuation lines
// The text printed on the cursor's line and not yet written (a question
// before READ-LINE, say): the editor draws it as the start of its prompt, so
// that it knows where its text starts on the screen.  Standard output is
// line-buffered into outputBuffer, so that text is all there is in it.
char outputBuffer[BUFSIZ];
std::string lineSoFar;
std::string promptLine;    // what the editor shows before the text

const char* promptOf(EditLine*) { return promptLine.c_str(); }

bool blank(const std::string& line) {
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Each line typed at the prompt goes into the history, and the file is
// written at once, so that a session ended in any way keeps it.
void remember(std::string line) {
    if (!topLevelInput || blank(line)) return;
    if (line.back() == '\n') line.pop_back();
    HistEvent event;
    lib.history(historyList, &event, H_ENTER, line.c_str());
    if (!historyPath.empty() && lib.history(historyList, &event, H_SAVE, historyPath.c_str()) >= 0) {
        chmod(historyPath.c_str(), S_IRUSR | S_IWUSR);
    }
}

// Bracketed paste: the terminal sends a pasted text between ESC [200~ and
// ESC [201~.  It goes into the line as it is, line breaks and tabs
// included, so a multi-line definition arrives whole when Enter is pressed;
// a final line break is left to that Enter.
unsigned char pasteText(EditLine* el, int) {
    static const std::string end = "\033[201~";
    std::string text;
    for (;;) {
        char c;
        ssize_t n = read(fileno(stdin), &c, 1);
        if (n < 0 && errno == EINTR && !interruptRequested) continue;
        if (n <= 0 || interruptRequested) return CC_REFRESH;   // the read after it sees the interrupt
        text += c;
        if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0) {
            text.resize(text.size() - end.size());
            break;
        }
    }
    std::string lines;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            lines += '\n';   // terminals send a pasted line break as a carriage return
        }
    }
    while (!lines.empty() && lines.back() == '\n') lines.pop_back();
    if (!lines.empty()) lib.insertstr(el, lines.c_str());
    return CC_REFRESH;
}

// One line from the editor into `pending`: 1, 0 at the end of input (Ctrl-D
// on an empty line), -1 when an interrupt broke it.
int fetchLine() {
    promptLine = lineSoFar + promptNumber;
    lineSoFar.clear();
    promptNumber[0] = '\0';
    if (interruptRequested) {
        fputs(promptLine.c_str(), stdout);
        return -1;
    }
    fputs("\033[?2004h", stdout);   // bracketed paste, while the editor reads
    fflush(stdout);
    int count = 0;
    const char* got;
    do {
        errno = 0;
        got = lib.gets(editor, &count);
    } while (!got && count < 0 && errno == EINTR && !interruptRequested);
    fputs("\033[?2004l", stdout);
    fflush(stdout);
    if (interruptRequested) return -1;
    if (!got || count <= 0) return 0;
    pending.assign(got, static_cast<size_t>(count));
    if (pending.back() != '\n') pending += '\n';
    pendingUsed = 0;
    remember(pending);
    return 1;
}

ssize_t readEditor(void*, char* buffer, size_t size) {
    if (pendingUsed == pending.size()) {
        int got = fetchLine();
        if (got < 0) {
            errno = EINTR;
            return -1;
        }
        if (got == 0) return 0;
    }
    size_t n = pending.size() - pendingUsed;
    if (n > size) n = size;
    memcpy(buffer, pending.data() + pendingUsed, n);
    pendingUsed += n;
    return static_cast<ssize_t>(n);
}

// The editor edits characters of the locale's character set: the program's
// text must be in it.  An environment that names no locale gets C.UTF-8, the
// encoding of the program's own messages.
bool editableLocale() {
    const char* name = setlocale(LC_CTYPE, "");
#ifdef TANPOPO_SJIS
    (void)name;
    std::string set = nl_langinfo(CODESET);
    for (char& c : set) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return set == "SHIFT_JIS" || set == "SJIS" || set == "CP932" || set == "WINDOWS-31J";
#else
    if (!name || strcmp(name, "C") == 0 || strcmp(name, "POSIX") == 0) {
        setlocale(LC_CTYPE, "C.UTF-8");
    }
    return strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") != 0;
#endif
}

void bindKeys() {
    static const char* const keys[][2] = {
        {"\033[1~", "ed-move-to-beg"},   {"\033[4~", "ed-move-to-end"},
        {"\033[7~", "ed-move-to-beg"},   {"\033[8~", "ed-move-to-end"},
        {"\033[H", "ed-move-to-beg"},    {"\033[F", "ed-move-to-end"},
        {"\033OH", "ed-move-to-beg"},    {"\033OF", "ed-move-to-end"},
        {"\033[3~", "ed-delete-next-char"},
        {"\033[1;5C", "em-next-word"},   {"\033[1;5D", "ed-prev-word"},
        {"\033[200~", "tanpopo-paste"},
    };
    lib.set(editor, EL_ADDFN, "tanpopo-paste", "insert a pasted text", pasteText);
    for (const auto& key : keys) lib.set(editor, EL_BIND, key[0], key[1], nullptr);
}

void openEditor(bool interactive) {
    const char* term = getenv("TERM");
    if (!isatty(STDOUT_FILENO) || !term || !*term || strcmp(term, "dumb") == 0) return;
    if (!loadEditLib()) return;
    if (!editableLocale()) {
        setlocale(LC_CTYPE, "C");
        return;
    }
    cookie_io_functions_t io{readEditor, nullptr, nullptr, nullptr};
    editorStream = fopencookie(nullptr, "r", io);
    if (!editorStream) return;
    setvbuf(editorStream, nullptr, _IONBF, 0);
    editor = lib.init("tanpopo", stdin, stdout, stderr);
    historyList = lib.historyInit();
    if (!editor || !historyList) {
        fclose(editorStream);
        editorStream = nullptr;
        return;
    }
    fflush(stdout);
    setvbuf(stdout, outputBuffer, _IOLBF, sizeof outputBuffer);
    HistEvent event;
    lib.history(historyList, &event, H_SETSIZE, 1000);
    lib.history(historyList, &event, H_SETUNIQUE, 1);
    const char* home = getenv("HOME");
    if (interactive && home && *home) {
        historyPath = std::string(home) + "/.tanpopo_history";
        lib.history(historyList, &event, H_LOAD, historyPath.c_str());
    }
    lib.set(editor, EL_EDITOR, "emacs");
    lib.set(editor, EL_PROMPT, promptOf);
    lib.set(editor, EL_HIST, lib.history, historyList);
    bindKeys();
    lib.source(editor, nullptr);   // ~/.editrc, as in other programs that use libedit
}

// The editor shows the prompt, unless the rest of an earlier line is still
// to be read: then it is not asked, and the prompt is printed.
bool editorShowsPrompt(int prompt) {
    if (!editorStream || pendingUsed < pending.size()) return false;
    snprintf(promptNumber, sizeof promptNumber, "[%d]", prompt);
    return true;
}

FILE* editorInput() { return editorStream; }

// Before the editor is asked for a line, the text printed on the cursor's
// line is taken out of the output, for the editor's prompt.
void takeLineSoFar() {
    if (!editorStream || pendingUsed < pending.size()) {
        fflush(stdout);
        return;
    }
    size_t printed = __fpending(stdout);
    std::string text(outputBuffer, printed < sizeof outputBuffer ? printed : 0);
    if (text.find('\n') != std::string::npos) {
        fflush(stdout);
        return;
    }
    lineSoFar += text;
    __fpurge(stdout);
}

#else

void openEditor(bool) {}
bool editorShowsPrompt(int) { return false; }
FILE* editorInput() { return nullptr; }
void takeLineSoFar() { fflush(stdout); }

#endif  // TANPOPO_EDITLINE

}  // namespace

bool reportInterrupt() {
    if (!takeInterrupt()) return false;
    screenLineBreak();   // after the ^C the terminal echoed
    puts("エラー: 中断しました");
    return true;
}

void openTerminal(bool interactive) {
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
    openEditor(interactive);
}

bool atTerminal() { return terminalInput; }

FILE* typedInput() {
    FILE* editor = editorInput();
    return editor ? editor : stdin;
}

void flushBeforeRead() { takeLineSoFar(); }

bool readInterrupted(FILE* in) {
    if (!interruptRequested) return false;
    clearerr(in);
    return true;
}

Typed gatherTypedText(int prompt) {
    if (!editorShowsPrompt(prompt)) printf("[%d]", prompt);
    lineStr[0] = '\0';
    topLevelInput = true;
    int complete = GetOneS();
    topLevelInput = false;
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
    fprintf(stderr, "  → %s\n", symbolName(symbol));
}
