// frames.cpp - allocation of local frames, and the lifetime of frames that
// closures captured.
//
// A frame is a header followed by its binding records.  Small frames are
// recycled through free lists by record count, so a function call costs no
// general allocation once warm.  A frame that FUNCTION stored in a closure
// joins the captured list; when its construct releases it, it is only
// flagged, and the collector frees it once no marked closure refers to it.
#include <cstdlib>
#include <cstring>
#ifdef TANPOPO_FUZZ
#include <unordered_set>
#endif

#include "core/frames.h"

FrameHeader* freeLists[POOLED_MAX + 1];

namespace {

FrameHeader* capturedFrames;
#ifdef TANPOPO_FUZZ
std::unordered_set<FrameHeader*> liveFrames;   // every frame obtained and not freed
#endif

FrameHeader* header(const Binding* frame) { return frameHeader(frame); }
Binding* records(FrameHeader* h) { return reinterpret_cast<Binding*>(h + 1); }

void dispose(FrameHeader* h) {
    if (h->count <= POOLED_MAX) {
        h->next = freeLists[h->count];
        freeLists[h->count] = h;
    } else {
#ifdef TANPOPO_FUZZ
        liveFrames.erase(h);
#endif
        free(h);
    }
}

}  // namespace

Binding* newFrame(int32_t n) {
    if (n <= 0) return nullptr;
    FrameHeader* h;
    if (n <= POOLED_MAX && freeLists[n]) {
        h = freeLists[n];
        freeLists[n] = h->next;
    } else {
        h = static_cast<FrameHeader*>(malloc(sizeof(FrameHeader) + sizeof(Binding) * n));
        if (!h) return nullptr;
#ifdef TANPOPO_FUZZ
        liveFrames.insert(h);
#endif
    }
    h->count = n;
    h->captured = h->released = h->gcMark = h->pins = 0;
    h->next = nullptr;
    Binding* b = records(h);
    for (int32_t i = 0; i < n; ++i) b[i] = Binding{0, nullptr, nullptr};
    return b;
}

void releaseFrame(Binding* frame) {
    if (!frame) return;
    FrameHeader* h = header(frame);
    if (h->captured) {
        h->released = 1;
    } else {
        dispose(h);
    }
}

void captureFrame(Binding* frame) {
    if (!frame) return;
    FrameHeader* h = header(frame);
    if (h->captured) return;
    h->captured = 1;
    h->next = capturedFrames;
    capturedFrames = h;
}

void pinFrame(Binding* frame) {
    if (frame) ++header(frame)->pins;
}

void unpinFrame(Binding* frame) {
    if (frame) --header(frame)->pins;
}

void copyRecords(Binding* to, const Binding* from, int32_t count) {
    for (int32_t i = 0; i < count; ++i) to[i] = from[i];
}

int32_t frameCount(const Binding* frame) { return frame ? header(frame)->count : 0; }

void markFrameValues(Binding* frame, void (*markValue)(Cell*)) {
    FrameHeader* h = header(frame);
    if (h->gcMark) return;
    h->gcMark = 1;
    for (int32_t i = 0; i < h->count; ++i) {
        if (frame[i].symbol) markValue(frame[i].value);
    }
}

void clearFrameMarks() {
    for (FrameHeader* h = capturedFrames; h; h = h->next) h->gcMark = 0;
}

void sweepFrames() {
    FrameHeader** link = &capturedFrames;
    while (FrameHeader* h = *link) {
        if (h->released && !h->gcMark && !h->pins) {
            *link = h->next;
            dispose(h);
        } else {
            link = &h->next;
        }
    }
}

#ifdef TANPOPO_FUZZ
// Frames kept for closures, and those of constructs a fuzzed process exit
// left behind, all go.
void releaseAllFrames() {
    for (FrameHeader* h : liveFrames) free(h);
    liveFrames.clear();
    for (FrameHeader*& list : freeLists) list = nullptr;
    capturedFrames = nullptr;
}
#endif
