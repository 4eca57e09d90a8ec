// How the process's allocator is set up for a game that makes big picture buffers now and then.
#pragma once

#include <cstddef>

namespace moffles {

// Buffers from 4 MB up (whole pictures) come straight from the system and go back to it when freed
// (glibc would otherwise raise that bar after the first such free and keep later ones in its
// heaps), and four heaps serve all threads: each heap keeps freed memory of its own, and with eight
// a tour of the house on a many-core machine kept ten megabytes more (the start's workers, whose
// locks more heaps once spared, no longer run beside the sounds being made). Smaller buffers stay
// in the heaps: fetching every one fresh from the system made a room's first visit half as slow
// again. Call it first thing in main. Elsewhere than glibc it does nothing.
void TuneAllocator();

// Asks the system to back a big buffer not yet written with huge pages, where it can: a whole
// picture is some three thousand page faults otherwise, each a trip through the kernel, and a cold
// start makes tens of them. Small buffers and other systems are left as they are.
void AdviseBigBuffer(void* data, size_t bytes);

// While one lives on a thread, the big buffers SDL makes on it are advised as well (see
// TuneSdlAllocator): the pictures being made and their textures, written whole at once, but not the
// drawing's own buffers of a moment, which huge pages made slower to get every frame.
class BigBufferAdvice {
 public:
  BigBufferAdvice();
  ~BigBufferAdvice();
  BigBufferAdvice(const BigBufferAdvice&) = delete;
  BigBufferAdvice& operator=(const BigBufferAdvice&) = delete;
  static bool wanted();
};

// Hands what the heaps hold freed back to the system, on a thread of its own that gives way to
// the rest (the heaps are walked page by page: milliseconds the frames should not wait for).
// A scene's load frees the last one's objects and the text it was read from, and the readers of
// the start free tens of megabytes of parsed animation text in heaps of their own, which glibc
// keeps for reuse that may never come. Asked again while it runs, it runs once more after.
void ReleaseFreedMemorySoon();

}  // namespace moffles
