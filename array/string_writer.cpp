// string_writer.cpp - the printer's writers for the contents of a string.
#include "array/array.h"

namespace {

// Writes the characters of the contents list, stopping silently at the
// first element that is not a character; yields whether the end was reached.
// A one-byte character that follows a lead byte is written unescaped: the
// reader takes it with the lead byte, as the second byte of a pair.
// Contents that run into a cycle are written once, followed by "...".
bool writeCharacters(Cell* contents, FILE* out, bool escape) {
    bool afterLead = false;
    bool cycle;
    int32_t left = chainCells(contents, &cycle);
    for (Cell* e = contents; left > 0; e = cdr(e), --left) {
        Cell* c = car(e);
        if (c->kind != 'm') return false;
        unsigned char b = charByte1(c);
        if (hasSecondByte(c)) {
            writeByte(b, out);
            writeByte(charByte2(c), out);
            afterLead = false;
            continue;
        }
        if (escape && !afterLead && (b == '"' || b == '\\')) writeByte('\\', out);
        writeByte(b, out);
        char byte = static_cast<char>(b);
        afterLead = !afterLead && isKanji(&byte);
    }
    if (cycle) fputs("...", out);
    return true;
}

}  // namespace

void PutString(Cell* contents, FILE* out) {
    fputc('"', out);
    if (writeCharacters(contents, out, true)) fputc('"', out);
}

void PutStringC(Cell* contents, FILE* out) { writeCharacters(contents, out, false); }
