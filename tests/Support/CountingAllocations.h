// Counts the heap allocations of a stretch of a test: every form of operator new is replaced
// (Mesa's compiler uses the nothrow ones, so all go back to the same allocator). Included by
// one source file of a test program.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace VunksTest {
namespace {
bool g_Counting = false;
uint64_t g_News = 0;
}  // namespace

// Starts (clearing the count) or stops counting.
inline void CountAllocations(bool on) {
  if (on) g_News = 0;
  g_Counting = on;
}
inline uint64_t AllocationCount() { return g_News; }

namespace {

void* Allocate(std::size_t n, std::size_t alignment) {
  if (g_Counting) ++g_News;
  if (n == 0) n = 1;
  void* p = alignment <= alignof(std::max_align_t)
                ? std::malloc(n)
                : std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace
}  // namespace VunksTest

// Every form is replaced, so that memory from any of them (Mesa's compiler uses the nothrow
// ones) goes back to the same allocator.
void* operator new(std::size_t n) { return VunksTest::Allocate(n, alignof(std::max_align_t)); }
void* operator new[](std::size_t n) { return VunksTest::Allocate(n, alignof(std::max_align_t)); }
void* operator new(std::size_t n, std::align_val_t a) { return VunksTest::Allocate(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return VunksTest::Allocate(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return VunksTest::Allocate(n, alignof(std::max_align_t));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
