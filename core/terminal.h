// terminal.h - the front end: the session at a terminal and the command line.
//
// Rules of this layer:
//
// - Standard input not a terminal (a pipe, a file): nothing here changes a
//   byte of standard output or the way the session ends.  The prompt is
//   "[n]" on standard output, every read goes to stdin, no signal handler is
//   installed, and a typed text that cannot be read ends the session.
// - Standard input a terminal ("at a terminal") turns on the comforts for a
//   person: Ctrl-C fails the running form with "エラー: 中断しました" (and
//   discards the text being typed at the prompt); a typed text that cannot
//   be read leads to the next prompt; the commonest messages get a second
//   line on standard error naming what they refer to.
// - The line editor (libedit, when the build found it) needs standard output
//   to be a terminal too, TERM other than "dumb", and a character-type locale
//   in which it can edit the program's text (UTF-8, or Shift-JIS for the
//   Shift-JIS setting).  It shows the prompt itself and hands each line to
//   the reader through a stream, so the gatherer still reads at most 255
//   bytes per read and finds a line feed at the end of each line: every rule
//   and limit of line input stays as it is.
// - The dialect's messages stay on standard output, as for any failed form;
//   words for a person (hints, where a script failed) go to standard error,
//   and line breaks that only tidy the screen go to the terminal.
// - Only the character-type locale follows the environment (for editing);
//   numbers are read and written in the "C" conventions whatever the locale.
// - An interrupt is a flag set by the SIGINT handler, which also raises the
//   recursion guard's limit so that the next evaluation trips (core/core.h).
//   It is taken, and its message printed, exactly once: by the guard, by a
//   read from the terminal it broke, or at the end of the turn; at the prompt
//   it is taken silently.
#pragma once

#include <csignal>
#include <cstdio>

#include "core/core.h"

// ---------------------------------------------------------------------------
// Interrupts (terminal.cpp)
// ---------------------------------------------------------------------------
extern volatile sig_atomic_t interruptRequested;
inline bool interruptPending() { return interruptRequested != 0; }
// Takes a pending interrupt and prints its message: true if there was one.
bool reportInterrupt();

// ---------------------------------------------------------------------------
// The terminal (terminal.cpp)
// ---------------------------------------------------------------------------
// After the prelude: at a terminal, installs the SIGINT handler and opens the
// editor; an interactive session also keeps the history file.
void openTerminal(bool interactive);
bool atTerminal();
// The stream typed text is read from: stdin, or the editor's stream.
FILE* typedInput();
// Before each read of typed text: the output so far is flushed, so that a
// program driving this one through pipes sees each answer at once.
void flushBeforeRead();
// After a read of typed text stopped: true when an interrupt stopped it (the
// stream's error state is cleared, the interrupt stays pending).
bool readInterrupted(FILE* in);

// One turn of the top level: shows the prompt and gathers a typed text into
// lineStr.
enum class Typed { Text, Rejected, End };
Typed gatherTypedText(int prompt);
// After a turn: an interrupt that came after the form's last evaluation.
void finishTurn();
// At a terminal, "  → NAME" on standard error under the message just printed.
void nameHint(const Cell* symbol);

// ---------------------------------------------------------------------------
// The command line (command_line.cpp)
// ---------------------------------------------------------------------------
// Reads the options before the session starts: -1 to go on, otherwise the
// status to exit with (--help, --version, an unknown option).
int readCommandLine(int argc, char** argv);
// Runs the files named on the command line: -1 to go on with the
// interactive session, otherwise the script's exit status.
int runCommandLineFiles();
bool sessionIsInteractive();
