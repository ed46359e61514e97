// The callback pool: 500 blocks of 64 bytes, every free byte 0xEE, handed out last in, first
// out, and nothing taken or given back that would corrupt its free stack.
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"

namespace {

bool AllFree(const uint8_t* block) {
  for (uint32_t i = 0; i < CallbackPool::kBlockSize; ++i)
    if (block[i] != CallbackPool::kFreeByte) return false;
  return true;
}

TEST(CallbackPool, InitialisedOnTheBirthMessageAndHandedOutLastInFirstOut) {
  WithGameServices([] {
    // Found by its class id, a service with logic updates only.
    const _ZELGUID id = {0xb229b2de, 0x5f8c, 0x46a4, {0x82, 0x5d, 0x2c, 0x4e, 0xae, 0x03, 0x39, 0x9e}};
    EXPECT_EQ(CLSID_CallbackPool, id);
    ZelPtr<CallbackPool> pool = CreateService<CallbackPool>(id);
    ASSERT_TRUE(pool);
    EXPECT_EQ(CallbackPool::GetInstance(), pool.Get());
    EXPECT_EQ(pool->GetUpdateType(), 2u);
    // Before the birth message nothing can be taken.
    EXPECT_EQ(pool->GetFreeCount(), 0u);
    EXPECT_EQ(CallbackPool::Allocate(24), nullptr);

    ASSERT_EQ(SendBirth(pool.Get(), 5), 0);
    EXPECT_EQ(pool->GetTaskId(), 5u);
    EXPECT_EQ(pool->GetFreeCount(), CallbackPool::kBlockCount);
    for (uint32_t i = 0; i < CallbackPool::kBlockCount; ++i) ASSERT_TRUE(AllFree(pool->GetBlock(i))) << i;

    void* first = CallbackPool::Allocate(64);
    void* second = CallbackPool::Allocate(8);
    EXPECT_EQ(first, pool->GetBlock(499));
    EXPECT_EQ(second, pool->GetBlock(498));
    EXPECT_EQ(pool->GetFreeCount(), 498u);
    // Given back and taken again: the same block, still all 0xEE.
    static_cast<uint8_t*>(second)[3] = 1;
    CallbackPool::Free(second);
    EXPECT_TRUE(AllFree(pool->GetBlock(498)));
    EXPECT_EQ(CallbackPool::Allocate(16), second);
    EXPECT_TRUE(AllFree(static_cast<uint8_t*>(second)));
    const uint32_t free = pool->GetFreeCount();
    CallbackPool::Free(nullptr);
    EXPECT_EQ(pool->GetFreeCount(), free);

    // Other messages go to the service handler unchanged; the update ignores the time.
    EXPECT_EQ(SendDeath(pool.Get()), 0);
    EXPECT_EQ(pool->GetFreeCount(), free);
    for (uint32_t t : {0u, 7u, 100000u}) EXPECT_EQ(pool->LogicUpdate(t), 40u);
  });
}

TEST(CallbackPool, RefusesWhatWouldCorruptIt) {
  WithGameServices([] {
    ZelPtr<CallbackPool> pool = CreateService<CallbackPool>(CLSID_CallbackPool);
    ASSERT_EQ(SendBirth(pool.Get()), 0);
    std::vector<void*> taken;
    for (uint32_t i = 0; i < CallbackPool::kBlockCount; ++i) taken.push_back(CallbackPool::Allocate(32));
    EXPECT_EQ(pool->GetFreeCount(), 0u);
    // Empty: null, and the count does not wrap.
    EXPECT_EQ(CallbackPool::Allocate(32), nullptr);
    EXPECT_EQ(pool->GetFreeCount(), 0u);
    CallbackPool::Free(taken[10]);
    EXPECT_EQ(pool->GetFreeCount(), 1u);
    // Given back twice, not on a block boundary, or not the pool's: refused.
    uint8_t elsewhere[64];
    for (void* bad : {taken[10], static_cast<void*>(static_cast<uint8_t*>(taken[11]) + 8),
                      static_cast<void*>(elsewhere)}) {
      CallbackPool::Free(bad);
      EXPECT_EQ(pool->GetFreeCount(), 1u);
    }
    EXPECT_EQ(CallbackPool::Allocate(32), taken[10]);
    EXPECT_EQ(CallbackPool::Allocate(32), nullptr);
  });
}

}  // namespace
