// main.cpp - the program's entry.
#include "core/core.h"
#include "core/terminal.h"

// Exits with the command-line status unless it is negative, which starts tanpopoMain through
// runOnLargeStack.
int main(int argc, char** argv) {
    int status = readCommandLine(argc, argv);
    if (status >= 0) return status;
    return runOnLargeStack(tanpopoMain);
}
