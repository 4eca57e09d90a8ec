#include "platform/Memory.h"

#include <cstdint>
#include <cstdlib>  // says whether this is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#endif

namespace moffles {

void TuneAllocator() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
  mallopt(M_ARENA_MAX, 4);
#endif
}

void AdviseBigBuffer(void* data, size_t bytes) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  // Only what comes straight from the system (see TuneAllocator): a buffer in the heaps may share
  // its pages with others already written.
  constexpr uintptr_t kHuge = 2u << 20;
  if (!data || bytes < 4u * 1024 * 1024) return;
  uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHuge - 1);
  // A hint: where the system has no huge pages to give, the buffer is made of small ones.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

namespace {
thread_local int adviceScopes = 0;
}  // namespace

BigBufferAdvice::BigBufferAdvice() { ++adviceScopes; }
BigBufferAdvice::~BigBufferAdvice() { --adviceScopes; }
bool BigBufferAdvice::wanted() { return adviceScopes > 0; }

#if defined(__GLIBC__)
namespace {
struct Releaser {
  std::mutex mutex;
  std::condition_variable wake;
  bool asked = false;
  bool started = false;
  void Run() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return asked; });
      asked = false;
      lock.unlock();
      malloc_trim(0);
      lock.lock();
    }
  }
};
}  // namespace
#endif

void ReleaseFreedMemorySoon() {
#if defined(__GLIBC__)
  // Never destroyed: the thread lives for the run and is ended with the process.
  static Releaser* releaser = new Releaser;
  std::lock_guard<std::mutex> lock(releaser->mutex);
  releaser->asked = true;
  if (!releaser->started) {
    try {
      std::thread([] { releaser->Run(); }).detach();
      releaser->started = true;
    } catch (const std::system_error&) {
      releaser->asked = false;
      return;
    }
  }
  releaser->wake.notify_one();
#endif
}

}  // namespace moffles
