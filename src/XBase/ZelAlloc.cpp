#include "XBase/ZelAlloc.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
// Out of memory is not a result code: it raises the standard exception, as operator new does.
void* Checked(void* p, int32_t size) {
  if (!p && size > 0) throw std::bad_alloc();
  return p;
}
size_t Bytes(int32_t size) { return size > 0 ? static_cast<size_t>(size) : 1u; }
}  // namespace

void* ZelAlloc(int32_t size, int32_t) { return Checked(std::malloc(Bytes(size)), size); }
void* ZelAllocBuffer(int32_t size, int32_t) { return Checked(std::malloc(Bytes(size)), size); }
// malloc already returns 16-byte aligned blocks on the platforms we build for.
void* ZelAllocAligned(int32_t size, int32_t, int32_t) {
  return Checked(std::malloc(Bytes(size)), size);
}
void* ZelRealloc(void* p, int32_t size, int32_t) {
  return Checked(std::realloc(p, Bytes(size)), size);
}
void ZelFree(void* p) { std::free(p); }

void ZelPrepareForWrite(void* p, uint64_t bytes) {
#if defined(__linux__)
// The kernel's "populate for writing" advice (Linux 5.14); older kernels refuse it with EINVAL.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
  if (!p || bytes < kZelPrepareMinBytes) return;
  static const uintptr_t page = [] {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<uintptr_t>(size) : uintptr_t{4096};
  }();
  const uintptr_t start = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(page - 1);
  // Only pages that lie wholly inside the block: its neighbours' bytes are not touched.
  if (end > start) (void)madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)bytes;
#endif
}
