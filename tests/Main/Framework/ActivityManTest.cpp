/*
 * Drives the activity list through its cycle: entries added and removed by id, owners queried,
 * state saved to a byte block and restored. The expected ids carry most of the checks, because
 * activities are numbered from a running counter that starts again when removals empty the list.
 * When the 32 entries are full, a further activity is still counted, under the id -2, so its
 * holder has to give that id back like any other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "XBase/ZelPtr.h"

namespace {

ZelPtr<ActivityMan> MakeActivities() {
  ZelPtr<ActivityMan> m(
      static_cast<ActivityMan*>(static_cast<IXSerializable*>(ZelFactory<ActivityMan>(ActivityMan::StaticClass()))));
  m->Initialize();
  return m;
}

}  // namespace

TEST(ActivityMan, IdsRunFromOneAndARefusedActivityKeepsTheListBusyUntilItsIdComesBack) {
  ZelPtr<ActivityMan> m = MakeActivities();
  EXPECT_EQ(ActivityMan::GetInstance(), m.Get());
  for (int32_t i = 1; i <= 32; ++i) EXPECT_EQ(m->AddActivity("Weapon round", 3, nullptr), i);
  EXPECT_EQ(m->AddActivity("Explosion", 3, nullptr), -2);
  // The thirty-third add got -2 and no entry, so pending stays at 32 while GetActivityCount below
  // gives 32 + 1 = 33.
  EXPECT_EQ(m->GetPendingCount(), 32u);
  // "None" passed any number of times ends neither a pending nor the refused activity.
  for (int i = 0; i < 40; ++i) m->RemoveActivity(-1);
  EXPECT_EQ(m->GetActivityCount(), 33u);
  // The refused one still runs: the match is not idle until its holder ends it.
  for (int32_t i = 1; i <= 32; ++i) m->RemoveActivity(i);
  EXPECT_EQ(m->GetActivityCount(), 1u);
  m->RemoveActivity(-1);
  EXPECT_EQ(m->GetActivityCount(), 1u);
  m->RemoveActivity(-2);
  EXPECT_EQ(m->GetActivityCount(), 0u);
  // Never below none.
  m->RemoveActivity(-2);
  EXPECT_EQ(m->GetActivityCount(), 0u);
  EXPECT_EQ(m->AddActivity("Crate", 3, nullptr), 1);
  m->RemoveActivity(-2);
  // With no refused activity outstanding, -2 must not end the pending entry, whose id is 1.
  EXPECT_EQ(m->GetActivityCount(), 1u);
}

TEST(ActivityMan, RemovalFillsTheGapWithTheLastAndAnEmptyListStartsAgainAtOne) {
  ZelPtr<ActivityMan> m = MakeActivities();
  const int32_t a = m->AddActivity("a", 3, nullptr), b = m->AddActivity("b", 1, nullptr),
                c = m->AddActivity("c", 3, nullptr);
  m->RemoveActivity(b);
  ASSERT_EQ(m->GetActivityCount(), 2u);
  // Removing b from index 1 moves c there from index 2. An index is therefore no lasting handle;
  // the id is.
  EXPECT_EQ(m->GetActivity(1).id, static_cast<uint32_t>(c));
  EXPECT_EQ(m->GetActivity(2).owner, -1);
  m->RemoveActivity(99);
  EXPECT_EQ(m->GetActivityCount(), 2u);
  m->RemoveActivity(a);
  m->RemoveActivity(c);
  EXPECT_EQ(m->AddActivity("d", 3, nullptr), 1);
  // Initialize empties the list but the counter goes on.
  m->Initialize();
  EXPECT_EQ(m->GetActivityCount(), 0u);
  EXPECT_EQ(m->AddActivity("e", 3, nullptr), 2);
}

TEST(ActivityMan, ActiveOwnersSkipGlobalActivitiesAndUnownedEntries) {
  ZelPtr<ActivityMan> m = MakeActivities();
  EntityIdRecord body, other;
  EntityIdTable::Register(&body);
  EntityIdTable::Register(&other);
  m->AddActivity("Earthquake", 1, &other);
  m->AddActivity("Explosion", 3, nullptr);
  const int32_t owned = m->AddActivity("Crate", 3, &body);
  const int32_t handed = m->AddActivity("Explosion", 3, nullptr);
  m->SetActivityOwner(handed, static_cast<int32_t>(other.id));
  uint32_t count = 0;
  EntityIdRecord** owners = m->GetActiveOwners(3, count);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(owners[0], &body);
  EXPECT_EQ(owners[1], &other);
  (void)owned;
  m->GetActiveOwners(0, count);
  // Passing 0 lifts the filter on the second argument. Three owned entries remain, and other
  // counts twice, since owners are not merged.
  EXPECT_EQ(count, 3u);
}

TEST(ActivityMan, SnapshotIs389BytesAndARestoreNeverReusesAPendingId) {
  ZelPtr<ActivityMan> m = MakeActivities();
  for (int i = 0; i < 5; ++i) m->AddActivity("x", 3, nullptr);
  EXPECT_EQ(m->GetDataSize(), 389u);
  std::vector<uint8_t> block(389);
  ASSERT_EQ(m->SnapshotTo(block.data()), 389u);
  EXPECT_EQ(block[384], 5);  // the count follows the 32 entries
  for (int i = 1; i <= 5; ++i) m->RemoveActivity(i);
  m->AddActivity("y", 3, nullptr);  // id 1 again
  ASSERT_EQ(m->RestoreFrom(block.data()), 389u);
  EXPECT_EQ(m->GetActivityCount(), 5u);
  const int32_t next = m->AddActivity("z", 3, nullptr);
  // After "y" the counter alone would give 2, an id that a restored entry already holds, so the
  // restore has to move it past 5.
  EXPECT_EQ(next, 6);
  m->RemoveActivity(3);
  EXPECT_EQ(m->GetActivityCount(), 5u);
  for (uint32_t i = 0; i < 5; ++i) EXPECT_NE(m->GetActivity(i).id, 3u);

  std::vector<uint8_t> broken = block;
  broken[384] = 33;
  // A count of 33 exceeds the 32 entries. The refusal shows as 0 bytes read, and the five live
  // activities stay.
  EXPECT_EQ(m->RestoreFrom(broken.data()), 0u);
  EXPECT_EQ(m->GetActivityCount(), 5u);
}
