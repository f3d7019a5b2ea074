// command_line.cpp - the options and the files named on the command line.
// The rules of the front end are in core/terminal.h.
//
//   tanpopo                the interactive session, exactly as without this file
//   tanpopo FILE...        the files as one script: no banner, no prompts, no
//                          values printed; status 0 at the end, 1 at the first
//                          form that fails (after its message, the file and
//                          line of the form on standard error)
//   tanpopo -i FILE...     the files loaded the same way, then the session
//   --help, --version      print and exit with 0; an unknown option prints
//                          the usage on standard error and exits with 2
//
// A script's forms are read with the stream reader, as READ reads a stream
// (so ";" starts a comment), and each is evaluated as a typed form is.
// Unlike LOAD, which stops at a form that reads as NIL, a script runs to the
// end of its file.  A file that cannot be read is a mistake on the command
// line, as an unknown option is: status 2 for a script; with -i the session
// starts all the same, as it does after a form that fails while loading
// (which also stops the loading there, so that later files do not run on a
// half-loaded program).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/terminal.h"

namespace {

std::vector<const char*> files;
bool interactiveAfterFiles;

const char* const USAGE =
    "usage: tanpopo [-i] [FILE...]\n"
    "       tanpopo --help | --version\n";

void printHelp() {
    fputs(USAGE, stdout);
    fputs("\n"
          "The tanpopo Lisp interpreter.  Without FILE it reads forms typed at the\n"
          "prompt [1], [2], ... and prints each value.  With FILE it runs the files\n"
          "as one script (\";\" starts a comment), printing only what the program\n"
          "prints; the status is 0 at the end and 1 at the first form that fails.\n"
          "\n"
          "  -i          load the FILEs, then start the interactive session\n"
          "  -h, --help  print this help and exit\n"
          "  --version   print the version and exit\n"
          "\n"
          "At a terminal: line editing and history (~/.tanpopo_history), Ctrl-C\n"
          "stops the running form, Ctrl-D at an empty prompt ends the session.\n"
          "See tanpopo(1).\n",
          stdout);
}

void printVersion() {
    puts(BANNER_FIRST_LINE);
    puts(BANNER_SECOND_LINE);
#ifdef TANPOPO_EDITLINE
    puts("line editing: libedit");
#else
    puts("line editing: none (built without libedit)");
#endif
}

// The whole file: a script is read before it runs.
bool readFile(const char* path, std::string* text) {
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text->append(buffer, n);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

// Where the next form starts, from the point the gatherer started reading:
// after the white space and the comments before it.
size_t formStart(const std::string& text, size_t from, size_t to) {
    size_t i = from;
    while (i < to) {
        char c = text[i];
        if (c == ';') {
            while (i < to && text[i] != '\n') ++i;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0') {
            ++i;
        } else {
            break;
        }
    }
    return i;
}

// The next form of the stream, or null at the end (*end) or after a message.
Cell* nextForm(FILE* f, bool* end) {
    lineStr[0] = '\0';
    *end = false;
    if (GetOneSStream(f)) {
        if (CheckBrace(lineStr) != 1) {
            puts("エラー: 括弧の数が合いません。");
            return nullptr;
        }
        return parseLineBuffer();
    }
    // The gatherer stopped at the end of the file with a text it drops (a
    // list left open), or at a text it refused with a message.
    if (feof(f) && AllBlank(lineStr)) {
        *end = true;
    } else if (feof(f)) {
        puts("エラー: 括弧の数が合いません。");
    }
    return nullptr;
}

// 0 when every form ran, 1 at the first that failed, 2 when the file could
// not be read.
int runFile(const char* path) {
    std::string text;
    if (!readFile(path, &text)) {
        fprintf(stderr, "tanpopo: ファイルを読むことができません: %s\n", path);
        return 2;
    }
    if (text.empty()) return 0;
    FILE* f = fmemopen(text.data(), text.size(), "r");
    if (!f) return 2;
    int line = 1;
    size_t counted = 0;
    int status = 0;
    for (;;) {
        size_t before = static_cast<size_t>(ftell(f));
        bool end;
        Cell* form = nextForm(f, &end);
        if (end) break;
        size_t start = formStart(text, before, static_cast<size_t>(ftell(f)));
        for (; counted < start; ++counted) line += text[counted] == '\n';
        Cell* value = form ? evalTopForm(form) : nullptr;
        trimStack();
        // an interrupt after the form's last evaluation fails it too
        if (reportInterrupt()) value = nullptr;
        if (!value) {
            fflush(stdout);
            fprintf(stderr, "%s:%d: この式で止まりました\n", path, line);
            status = 1;
            break;
        }
    }
    fclose(f);
    return status;
}

}  // namespace

int readCommandLine(int argc, char** argv) {
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!options || arg[0] != '-' || arg[1] == '\0') {
            files.push_back(arg);
        } else if (strcmp(arg, "--") == 0) {
            options = false;
        } else if (strcmp(arg, "-i") == 0) {
            interactiveAfterFiles = true;
        } else if (strcmp(arg, "-h") == 0 || strcmp(arg, "--help") == 0) {
            printHelp();
            return 0;
        } else if (strcmp(arg, "--version") == 0) {
            printVersion();
            return 0;
        } else {
            fprintf(stderr, "tanpopo: 知らないオプションです: %s\n", arg);
            fputs(USAGE, stderr);
            return 2;
        }
    }
    return -1;
}

bool sessionIsInteractive() { return files.empty() || interactiveAfterFiles; }

int runCommandLineFiles() {
    for (const char* path : files) {
        int status = runFile(path);
        if (status != 0 && !interactiveAfterFiles) return status;
        if (status != 0) break;
    }
    return sessionIsInteractive() ? -1 : 0;
}
