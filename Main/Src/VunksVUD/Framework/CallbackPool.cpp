/*
 * Hands out fixed-size blocks for callbacks from one array inside the service object. The
 * constructor publishes the pool, but blocks exist for callers only after the task-birth message
 * has filled the free stack. The static calls forward to the published pool; TakeBlock and
 * ReturnBlock keep the stack and the per-block free flags in step.
 */
#include "VunksVUD/Framework/CallbackPool.h"

#include <cassert>
#include <cstring>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(CallbackPool, "CallbackPool", CLSID_CallbackPool, &g_VunksVUDUnit, 0);
XServiceClass CallbackPool::s_Class(&s_CallbackPool_Record, Service::StaticClass(), &ZelFactory<CallbackPool>);

namespace {
CallbackPool* g_CallbackPool = nullptr;
constexpr uint32_t kPoolUpdateMs = 40;
}  // namespace

CallbackPool::CallbackPool() { g_CallbackPool = this; }

CallbackPool::~CallbackPool() {
  // Clears the pointer only if it is still this pool's, so destroying an older pool leaves a newer
  // one reachable.
  if (g_CallbackPool == this) g_CallbackPool = nullptr;
}

CallbackPool* CallbackPool::GetInstance() { return g_CallbackPool; }

void* CallbackPool::Allocate(size_t size) {
  if (!g_CallbackPool) {
    ZelLogText(kZelLogUnit, kZelLogError, "CallbackPool: no pool: the callback is not made\n");
    return nullptr;
  }
  return g_CallbackPool->TakeBlock(size);
}

void CallbackPool::Free(void* block) {
  if (!block) return;
  if (!g_CallbackPool) {
    ZelLogText(kZelLogUnit, kZelLogError, "CallbackPool: a block given back with no pool\n");
    return;
  }
  g_CallbackPool->ReturnBlock(block);
}

void* CallbackPool::TakeBlock(size_t size) {
  assert(size <= kBlockSize && "a callback kind larger than a pool block");
  if (size > kBlockSize) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "CallbackPool: %u bytes do not fit in a block\n",
                static_cast<uint32_t>(size));
    return nullptr;
  }
  // Also the answer before task birth, when the count is still 0.
  if (m_FreeCount == 0) {
    ZelLogText(kZelLogUnit, kZelLogError, "CallbackPool: all blocks in use: the callback is not made\n");
    return nullptr;
  }
  uint8_t* block = m_FreeStack[--m_FreeCount];
  m_IsFree[IndexOf(block)] = 0;
  return block;
}

void CallbackPool::ReturnBlock(void* block) {
  if (!block) return;
  const int32_t index = IndexOf(block);
  if (index < 0) {
    ZelLogText(kZelLogUnit, kZelLogError, "CallbackPool: refused a pointer that is no block of the pool\n");
    return;
  }
  if (m_IsFree[index] || m_FreeCount >= kBlockCount) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "CallbackPool: refused block %d, which is free already\n", index);
    return;
  }
  // Pushes the block's own start address from the array; the flag and the count below must change
  // with it, or the double-return check would misjudge the block.
  m_FreeStack[m_FreeCount] = m_Blocks[index];
  std::memset(m_Blocks[index], kFreeByte, kBlockSize);
  m_IsFree[index] = 1;
  ++m_FreeCount;
}

int32_t CallbackPool::IndexOf(const void* block) const {
  const auto* p = static_cast<const uint8_t*>(block);
  const uint8_t* first = &m_Blocks[0][0];
  if (p < first || p >= first + sizeof(m_Blocks)) return -1;
  const size_t offset = static_cast<size_t>(p - first);
  // A pointer into the middle of a block is refused: offset 128 is block 2, but 130 leaves a
  // remainder of 2 and gives -1.
  if (offset % kBlockSize != 0) return -1;
  return static_cast<int32_t>(offset / kBlockSize);
}

int32_t CallbackPool::HandleMessage(const Message* msg) {
  if (!msg || msg->type != kMsgTaskBirth) return Service::HandleMessage(msg);
  // The value is negative as an int32_t, so a failed base set-up is reported as failure and the
  // stack stays unfilled.
  if (Service::HandleMessage(msg) < 0) return static_cast<int32_t>(0x80000008u);
  m_FreeCount = kBlockCount;
  for (uint32_t i = 0; i < kBlockCount; ++i) {
    // Filled in ascending order and popped from the end, so block 499 is handed out first.
    m_FreeStack[i] = m_Blocks[i];
    m_IsFree[i] = 1;
  }
  std::memset(m_Blocks, kFreeByte, sizeof(m_Blocks));
  return 0;
}

uint32_t CallbackPool::LogicUpdate(uint32_t timeMs) {
  (void)Service::LogicUpdate(timeMs);
  return kPoolUpdateMs;
}

uint32_t CallbackPool::GetUpdateType() { return kTaskWantsLogic; }
