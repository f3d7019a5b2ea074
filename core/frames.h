// frames.h - the header of a local frame and the pool small frames come
// from, for the inline allocation of frames (frames.cpp has the rest).
#pragma once

#include "core/core.h"

struct FrameHeader {
    int32_t count;
    int32_t pins;       // closure calls that will still write back into it
    uint8_t captured;   // FUNCTION stored this frame in a closure
    uint8_t released;   // its construct is done with it
    uint8_t gcMark;     // reached from a marked closure in this collection
    FrameHeader* next;  // free list, or captured list
};
static_assert(sizeof(FrameHeader) % alignof(Binding) == 0);

#if defined(__SANITIZE_ADDRESS__) || defined(TANPOPO_FUZZ)
constexpr int32_t POOLED_MAX = 0;   // let the sanitizer see every frame's lifetime
#else
constexpr int32_t POOLED_MAX = 16;
#endif
extern FrameHeader* freeLists[POOLED_MAX + 1];

inline FrameHeader* frameHeader(const Binding* frame) {
    return reinterpret_cast<FrameHeader*>(const_cast<Binding*>(frame)) - 1;
}

// A frame kept allocated while a closure call will still write back into it.
inline void pinFrame(Binding* frame) {
    if (frame) ++frameHeader(frame)->pins;
}
inline void unpinFrame(Binding* frame) {
    if (frame) --frameHeader(frame)->pins;
}

// LET* binds each record of its frame after the init forms before it have
// run in that frame, where FUNCTION may have captured it: a record bound
// late in a captured frame changes what the frame's closures see, so what
// closure calls keep of captured frames (closureEnvGeneration) lapses.
inline void bindLate(Binding* frame, int32_t i, Cell* symbol, Cell* value) {
    frame[i].symbol = symbol;
    frame[i].value = value;
    if (frameHeader(frame)->captured) ++closureEnvGeneration;
}

// newFrame's records left unfilled: the caller fills every record.
inline Binding* takeFrame(int32_t n) {
    if (n > 0 && n <= POOLED_MAX && freeLists[n]) {
        FrameHeader* h = freeLists[n];
        freeLists[n] = h->next;
        h->captured = h->released = h->gcMark = 0;
        h->pins = 0;
        h->next = nullptr;
        return reinterpret_cast<Binding*>(h + 1);
    }
    return newFrame(n);
}

// releaseFrame for a frame no closure captured.
inline void dropFrame(Binding* frame) {
    if (!frame) return;
    FrameHeader* h = frameHeader(frame);
    if (!h->captured && h->count <= POOLED_MAX) {
        h->next = freeLists[h->count];
        freeLists[h->count] = h;
        return;
    }
    releaseFrame(frame);
}
