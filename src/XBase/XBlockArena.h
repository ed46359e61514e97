// A growable list of byte blocks for storage that lives until the next rewind, such as the
// records of one frame: Reset rewinds every block without freeing it, so a steady workload
// stops allocating once its largest frame has been seen. Memory is never returned singly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class XBlockArena {
 public:
  static constexpr uint64_t kDefaultBlockSize = 0x4000;
  // Every allocation starts on this boundary and takes a multiple of it.
  static constexpr uint64_t kAlignment = 16;

  explicit XBlockArena(uint64_t blockSize = kDefaultBlockSize);
  ~XBlockArena();
  XBlockArena(const XBlockArena&) = delete;
  XBlockArena& operator=(const XBlockArena&) = delete;

  // bytes from the first block with room for them, else from a new block of
  // max(block size, bytes) appended to the list.
  void* Allocate(uint64_t bytes);
  // Rewinds every block; the blocks stay.
  void Reset();

  uint32_t GetBlockCount() const { return static_cast<uint32_t>(m_Blocks.size()); }
  uint64_t GetBlockSize() const { return m_BlockSize; }
  // Bytes handed out since the last rewind, alignment included.
  uint64_t GetUsedBytes() const;

 private:
  struct Block {
    uint8_t* data;
    uint64_t size;
    uint64_t used;
  };

  uint64_t m_BlockSize;
  std::vector<Block> m_Blocks;  // oldest first
  // Blocks before this one have less than kAlignment bytes left, so no request fits them.
  size_t m_FirstOpen = 0;
};
