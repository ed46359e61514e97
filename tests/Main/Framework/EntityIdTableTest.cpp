/*
 * Checks how ids are bound to records in a table reached through static calls. That state outlives
 * a test, so each one begins with Reset; ids left by another would shift the expected numbers. A
 * record gives its slot back when it is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "VunksVUD/Framework/EntityIdTable.h"

namespace {

TEST(EntityIdTableTest, IdsInOrderFromZeroAndRegistrationClearsTheRecord) {
  EntityIdTable::Reset();
  EntityIdRecord a, b;
  a.data[3] = 7;
  EXPECT_EQ(EntityIdTable::Register(&a), 0u);
  EXPECT_EQ(EntityIdTable::Register(&b), 1u);
  EXPECT_EQ(a.id, 0u);
  EXPECT_EQ(a.data[3], 0);
  EXPECT_EQ(EntityIdTable::Find(1), &b);
  EXPECT_EQ(EntityIdTable::Find(2), nullptr);
  EXPECT_EQ(EntityIdTable::Find(kNoEntityId), nullptr);
}

TEST(EntityIdTableTest, ADestroyedEntityGivesItsIdBack) {
  EntityIdTable::Reset();
  auto first = std::make_unique<EntityIdRecord>();
  EntityIdRecord second;
  EntityIdTable::Register(first.get());
  EntityIdTable::Register(&second);
  first.reset();
  EXPECT_EQ(EntityIdTable::Find(0), nullptr);
  EXPECT_EQ(EntityIdTable::GetLiveCount(), 1u);
  EXPECT_EQ(EntityIdTable::Find(1), &second);
}

TEST(EntityIdTableTest, AFullTableReusesFreedIdsAndNeverSharesOne) {
  EntityIdTable::Reset();
  std::vector<std::unique_ptr<EntityIdRecord>> records;
  for (uint32_t i = 0; i < kEntityIdSlots; ++i) {
    records.push_back(std::make_unique<EntityIdRecord>());
    ASSERT_EQ(EntityIdTable::Register(records.back().get()), i);
  }
  // The 451st while all are alive: refused, nobody's slot taken.
  EntityIdRecord extra;
  EXPECT_EQ(EntityIdTable::Register(&extra), kNoEntityId);
  // The refused record carries kNoEntityId, which Find answers with null, so its id cannot lead to
  // somebody else's record.
  EXPECT_EQ(extra.id, kNoEntityId);
  EXPECT_EQ(EntityIdTable::Find(0), records[0].get());
  // Freed ids are handed out again, lowest first.
  records[7].reset();
  records[3].reset();
  EXPECT_EQ(EntityIdTable::Register(&extra), 3u);
  EntityIdRecord more;
  // The slots were freed in the order 7, 3, yet 3 went out first: the choice follows the lowest
  // gap, not the latest release.
  EXPECT_EQ(EntityIdTable::Register(&more), 7u);
  EXPECT_EQ(EntityIdTable::GetLiveCount(), kEntityIdSlots);
  // A record registered again keeps one slot only.
  EXPECT_EQ(EntityIdTable::Register(&more), 7u);
  EXPECT_EQ(EntityIdTable::GetLiveCount(), kEntityIdSlots);
  records.clear();
}

TEST(EntityIdTableTest, AfterResetTheNextRegistrationClearsAllSlots) {
  EntityIdTable::Reset();
  EntityIdRecord a, b, c;
  EntityIdTable::Register(&a);
  EntityIdTable::Register(&b);
  EntityIdTable::Reset();
  EXPECT_EQ(EntityIdTable::Register(&c), 0u);
  EXPECT_EQ(EntityIdTable::Find(1), nullptr);
  EXPECT_EQ(EntityIdTable::GetLiveCount(), 1u);
  // The old holder of id 0 going away leaves the new one's slot alone.
  EntityIdTable::Unregister(&a);
  // Record a still carries id 0 from before the Reset. Unregister therefore has to compare the
  // record in the slot and not just the id, or a would evict c.
  EXPECT_EQ(EntityIdTable::Find(0), &c);
}

}  // namespace
