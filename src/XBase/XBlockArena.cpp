#include "XBase/XBlockArena.h"

#include <new>

namespace {
uint64_t RoundUp(uint64_t n) { return (n + XBlockArena::kAlignment - 1) & ~(XBlockArena::kAlignment - 1); }
constexpr std::align_val_t kBlockAlignment{XBlockArena::kAlignment};
}  // namespace

XBlockArena::XBlockArena(uint64_t blockSize) : m_BlockSize(blockSize ? RoundUp(blockSize) : kDefaultBlockSize) {}

XBlockArena::~XBlockArena() {
  for (Block& b : m_Blocks) ::operator delete(b.data, kBlockAlignment);
}

void* XBlockArena::Allocate(uint64_t bytes) {
  const uint64_t n = RoundUp(bytes ? bytes : 1);
  if (n < bytes) throw std::bad_alloc();  // the rounding overflowed
  for (size_t i = m_FirstOpen; i < m_Blocks.size(); ++i) {
    Block& b = m_Blocks[i];
    if (b.size - b.used < n) continue;
    void* p = b.data + b.used;
    b.used += n;
    // The blocks up to a full one need no more looking at.
    while (m_FirstOpen < m_Blocks.size() &&
           m_Blocks[m_FirstOpen].size - m_Blocks[m_FirstOpen].used < kAlignment)
      ++m_FirstOpen;
    return p;
  }
  const uint64_t size = n > m_BlockSize ? n : m_BlockSize;
  // Room in the list first, so that nothing leaks if growing the list throws.
  if (m_Blocks.size() == m_Blocks.capacity()) m_Blocks.reserve(m_Blocks.empty() ? 4 : 2 * m_Blocks.size());
  auto* data = static_cast<uint8_t*>(::operator new(size, kBlockAlignment));
  m_Blocks.push_back({data, size, n});
  return data;
}

void XBlockArena::Reset() {
  for (Block& b : m_Blocks) b.used = 0;
  m_FirstOpen = 0;
}

uint64_t XBlockArena::GetUsedBytes() const {
  uint64_t total = 0;
  for (const Block& b : m_Blocks) total += b.used;
  return total;
}
