// An arena that hands out memory from large blocks: per-frame scratch allocations cost a
// pointer bump, and Reset recycles every block at once. Memory is never returned singly.
#pragma once
#include <cstdint>

class XBlockAllocator {
 public:
  static constexpr uint64_t kDefaultBlockSize = 0x2000;
  // Every allocation starts on this boundary, so any type can live in it.
  static constexpr uint64_t kAlignment = 16;

  // Both allocate the first block at once.
  XBlockAllocator() : XBlockAllocator(kDefaultBlockSize) {}
  explicit XBlockAllocator(uint64_t blockSize);
  ~XBlockAllocator() { FreeAll(); }
  XBlockAllocator(const XBlockAllocator&) = delete;
  XBlockAllocator& operator=(const XBlockAllocator&) = delete;

  // From the newest block with room, or from a new block of max(block size, bytes).
  void* Alloc(uint64_t bytes);
  // Empties every block without freeing it.
  void Reset();
  void FreeAll();

  // For inspection: the blocks, newest first.
  struct Block {
    Block* next;
    uint8_t* start;
    uint8_t* end;
    uint8_t* cursor;
  };
  const Block* GetFirstBlock() const { return m_Head; }

 private:
  Block* AddBlock(uint64_t bytes);

  uint64_t m_BlockSize;
  Block* m_Head = nullptr;
};
