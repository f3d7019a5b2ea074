// literal.cpp - strings made from the text of a string literal.
//
// A string is an array: the array cell's car is the dimension cell (the
// integer 1), its cdr a header cell whose car is the symbol CHARACTER and
// whose cdr is the list of character cells.  A backslash takes the next byte
// literally; every character of a literal is a one-byte character.
#include "array/array.h"

Cell* get1char(const char* p) {
    unsigned char b = static_cast<unsigned char>(p[0]);
    if (b == '\\' && p[1] != '\0') b = static_cast<unsigned char>(p[1]);
    return newByteCell(b);
}

const char* getRestchar(const char* p) { return (p[0] == '\\' && p[1] != '\0') ? p + 2 : p + 1; }

Cell* getMojiretsuCell(const char* text) {
    Cell* dimension = newIntCell(1);
    Cell* string = getCell();
    string->kind = 'a';
    string->car.cell = dimension;
    Cell* header = getCell();
    header->car.cell = CHARACTER;
    string->cdr.cell = header;
    Cell* last = header;
    auto append = [&](Cell* character) {
        Cell* element = takeCell();
        element->car.cell = character;
        last->cdr.cell = element;
        last = element;
    };
    // The text is closed by a double quote; the end of the text also stops
    // the walk, so malformed text cannot run past its terminator.
    for (const char* p = text + 1; *p != '"' && *p != '\0';) {
        if (isKanji(p) && p[1] != '\0') {
            // A lead byte and its successor stay two one-byte characters,
            // the successor taken as it is: the reader found the closing
            // quote the same way, so a second byte 0x5C escapes nothing.
            append(newByteCell(static_cast<unsigned char>(p[0])));
            append(newByteCell(static_cast<unsigned char>(p[1])));
            p += 2;
            continue;
        }
        append(get1char(p));
        p = getRestchar(p);
    }
    return string;
}
