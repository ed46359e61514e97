#include "XBase/ZelAlloc.h"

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
