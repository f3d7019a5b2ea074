// lead_byte.h - the core's own lead-byte test, inline where the reader's
// scanners take it for every byte.
//
// Only the core's files include this header: the core is built in either
// setting (TANPOPO_SJIS for the Shift-JIS one), while the array and math
// modules are built once and ask the core through isKanji, which gives the
// same answer.
#pragma once

#ifdef TANPOPO_SJIS
static constexpr bool isLead(const char* p) {
    unsigned char b = static_cast<unsigned char>(*p);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
#else
static constexpr bool isLead(const char*) { return false; }
#endif
