// array.h - interface of the array module of tanpopo: string objects from
// literal text, the string and character built-ins, arrays, opening files and
// reading lines, the printer's string writers, and random numbers.
#pragma once

#include "core/core.h"

// Strings from literal text (strings.cpp)
Cell* getMojiretsuCell(const char* text);   // text starts at the opening quote
Cell* get1char(const char* p);
const char* getRestchar(const char* p);
// The length of a proper list of characters, or -1.
int32_t allMojiLength(Cell* c);
Cell* newMojiretsuCell(Cell* elements);     // a string over the element list

// String and character built-ins (strings.cpp)
Cell* tchar(Cell* tail, Scope sc);
Cell* coerce(Cell* tail, Scope sc);
// CHAR and COERCE once their arguments are evaluated; a missing second
// argument is null.
Cell* charAt(Cell* string, Cell* index);
Cell* coerceValue(Cell* value, Cell* type);
Cell* StringEqual(Cell* a, Cell* b);
bool charEqual(const Cell* a, const Cell* b);   // both characters
bool charLess(const Cell* a, const Cell* b);    // both characters

// Arrays (arrays.cpp)
Cell* SetArray(Cell* form, Scope sc);
Cell* ArrayCar(Cell* value);
Cell* ArrayCdr(Cell* value);

// Opening files, and READ-LINE on the terminal (files.cpp)
Cell* topen(Cell* args, Scope sc);
Cell* SetFilePointer(FILE* file);
int toPathMojiretsu(Cell* string, char* buffer, int bufferSize);
Cell* ReadLine();

// The printer's string writers (string_writer.cpp)
void PutString(Cell* contents, FILE* out);
void PutStringC(Cell* contents, FILE* out);

// Random numbers (random.cpp)
uint32_t XorShift();
Cell* Random(Cell* argForm, Scope sc);
