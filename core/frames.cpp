// frames.cpp - allocation of local frames, and the lifetime of frames that
// closures captured.
//
// A frame is a header followed by its binding records.  Small frames are
// carved from large blocks, never given back, and recycled through free
// lists by record count, so a function call costs no general allocation,
// and a deep recursion no more than its frames' bytes.  A frame that FUNCTION stored in a closure
// joins the captured list; when its construct releases it, it is only
// flagged, and the collector frees it once no marked closure refers to it.
#include <sys/mman.h>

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

// The first blocks are small; those a deep recursion asks for are larger
// and in huge pages where the kernel offers them, for fewer page faults.
constexpr size_t FIRST_BLOCK_BYTES = size_t{256} << 10;
constexpr int FIRST_BLOCKS = 4;
constexpr size_t BLOCK_BYTES = size_t{4} << 20;
char* blockNext;   // the unused part of the block small frames are carved from
char* blockEnd;
int blocks;

char* newBlock(size_t& size) {
    if (blocks < FIRST_BLOCKS) {
        size = FIRST_BLOCK_BYTES;
        return static_cast<char*>(malloc(size));
    }
    size = BLOCK_BYTES;
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    madvise(p, size, MADV_HUGEPAGE);
    return static_cast<char*>(p);
}

FrameHeader* carve(int32_t n) {
    size_t bytes = sizeof(FrameHeader) + sizeof(Binding) * static_cast<size_t>(n);
    if (static_cast<size_t>(blockEnd - blockNext) < bytes) {
        size_t size = 0;
        blockNext = newBlock(size);
        if (!blockNext) {
            blockEnd = nullptr;
            return nullptr;
        }
        ++blocks;
        blockEnd = blockNext + size;
    }
    FrameHeader* h = reinterpret_cast<FrameHeader*>(blockNext);
    blockNext += bytes;
    return h;
}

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
    } else if (n <= POOLED_MAX) {
        h = carve(n);
        if (!h) return nullptr;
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
