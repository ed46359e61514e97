#include "XBase/XBlockAllocator.h"

#include <new>

#include "XBase/ZelAlloc.h"

namespace {
uint64_t RoundUp(uint64_t n) {
  return (n + XBlockAllocator::kAlignment - 1) & ~(XBlockAllocator::kAlignment - 1);
}
// The block header is followed by its data; the header's size keeps the data aligned.
constexpr uint64_t kHeader = (sizeof(XBlockAllocator::Block) + XBlockAllocator::kAlignment - 1) &
                             ~(XBlockAllocator::kAlignment - 1);
}  // namespace

XBlockAllocator::XBlockAllocator(uint64_t blockSize) : m_BlockSize(blockSize) {
  AddBlock(m_BlockSize);
}

XBlockAllocator::Block* XBlockAllocator::AddBlock(uint64_t bytes) {
  if (bytes > 0x7FFFFFFFu - kHeader) throw std::bad_alloc();
  void* mem = ZelAllocBuffer(static_cast<int32_t>(kHeader + bytes));
  auto* b = static_cast<Block*>(mem);
  b->start = static_cast<uint8_t*>(mem) + kHeader;
  b->end = b->start + bytes;
  b->cursor = b->start;
  b->next = m_Head;
  m_Head = b;
  return b;
}

void* XBlockAllocator::Alloc(uint64_t bytes) {
  const uint64_t n = RoundUp(bytes);
  for (Block* b = m_Head; b; b = b->next) {
    if (static_cast<uint64_t>(b->end - b->cursor) > n) {
      void* p = b->cursor;
      b->cursor += n;
      return p;
    }
  }
  Block* b = AddBlock(n > m_BlockSize ? n : m_BlockSize);
  void* p = b->cursor;
  b->cursor += n;
  return p;
}

void XBlockAllocator::Reset() {
  for (Block* b = m_Head; b; b = b->next) b->cursor = b->start;
}

void XBlockAllocator::FreeAll() {
  while (Block* b = m_Head) {
    m_Head = b->next;
    ZelFree(b);
  }
}
