// The memory of every front-end callback: 500 blocks of 64 bytes, handed out and taken back
// last in, first out through a stack of free blocks, with no call into the general heap.
// Every byte of a free block reads 0xEE. One pool, created at start-up, reached through the
// static Allocate and Free.
#pragma once
#include <cstddef>
#include <cstdint>

#include "XApp/Service.h"
#include "XApp/XServiceClass.h"

class CallbackPool : public Service {
  ZEL_DECLARE_CLASS(CallbackPool, XServiceClass)

 public:
  static constexpr uint32_t kBlockCount = 500;
  static constexpr uint32_t kBlockSize = 64;
  static constexpr uint8_t kFreeByte = 0xEE;

  CallbackPool();
  ~CallbackPool() override;

  // The single pool, or null while there is none.
  static CallbackPool* GetInstance();

  // A free block of the single pool; null (logged) with no pool or no free block. The size
  // must fit in one block (checked in debug builds; the callback kinds assert it at compile
  // time).
  static void* Allocate(size_t size);
  // Gives a block back to the single pool; null is ignored.
  static void Free(void* block);

  // The same on this pool. ReturnBlock refuses, with a log line, a pointer that is not one of
  // this pool's blocks or a block that is already free.
  void* TakeBlock(size_t size);
  void ReturnBlock(void* block);

  // Fills the blocks and the free stack on the task-birth message.
  int32_t HandleMessage(const Message* msg) override;
  // Does nothing; 40 ms to the next call.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;

  uint32_t GetFreeCount() const { return m_FreeCount; }
  // Block i of the array (ascending memory order), for inspection.
  const uint8_t* GetBlock(uint32_t i) const { return i < kBlockCount ? m_Blocks[i] : nullptr; }

 private:
  // The block's index, or -1 when block is not the start of one of this pool's blocks.
  int32_t IndexOf(const void* block) const;

  alignas(16) uint8_t m_Blocks[kBlockCount][kBlockSize];
  uint8_t* m_FreeStack[kBlockCount] = {};
  uint32_t m_FreeCount = 0;
  // Per block: 1 while it is free. Guards against a block given back twice.
  uint8_t m_IsFree[kBlockCount] = {};
};
