// The match-wide values: the block as it starts, its 41-byte snapshot and the set-up object's
// reference to it.
#include <gtest/gtest.h>

#include <vector>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/MiscLogicData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"

namespace {

// A failed creation gives a null pointer, which the callers assert on. The cast goes through the
// serializable base, from which the concrete class can be reached.
ZelPtr<MiscLogicData> MakeValues() {
  ZelIUnknown* made = ZelCreateInstance(CLSID_MiscLogicData);
  return ZelPtr<MiscLogicData>(made ? static_cast<MiscLogicData*>(static_cast<IXSerializable*>(made)) : nullptr);
}

// The 0xEE fill makes a byte that the snapshot leaves out stand out from the expected values. The
// eight spare bytes behind it are cut off before the comparison.
std::vector<uint8_t> Snapshot(MiscLogicData& values) {
  std::vector<uint8_t> out(values.GetDataSize() + 8, 0xEE);
  EXPECT_EQ(values.SnapshotTo(out.data()), MiscLogicData::kDataSize);
  out.resize(MiscLogicData::kDataSize);
  return out;
}

TEST(MiscLogicData, StartsZeroedWithTheReservedFillAndRegistersItself) {
  // Declared before the block, so it already exists when Initialize links the block to it, and it
  // is destroyed after the block's pointer.
  CommonGameData common;
  auto values = MakeValues();
  ASSERT_TRUE(values);
  EXPECT_EQ(MiscLogicData::GetInstance(), values.Get());
  values->Initialize();
  EXPECT_EQ(common.GetMiscLogicData(), values.Get());
  EXPECT_EQ(values->GetDataSize(), 41u);
  // 37 zero bytes and the four added below make up the 41.
  std::vector<uint8_t> expected(37, 0x00);
  expected.insert(expected.end(), {0xFA, 0xFA, 0xFA, 0x00});  // reserved, then the task's paused byte
  EXPECT_EQ(Snapshot(*values), expected);
}

TEST(MiscLogicData, ASnapshotGivesBackTimersCountersAndFlags) {
  CommonGameData common;
  auto values = MakeValues();
  ASSERT_TRUE(values);
  values->Initialize();
  // Some ticks of a survival turn.
  for (int tick = 0; tick < 7; ++tick) {
    // Seven ticks of 20 give 140, which fits in one byte, so the first byte of the snapshot shows
    // the whole value.
    values->m_TurnTime += 20;
    values->m_TotalTime += 20;
  }
  values->m_QuickDrawPoints = -25;
  values->m_HitCount = 3;
  values->m_FastTurnCount = 1;
  values->m_CrateCount = 2;
  values->m_AwardFlags[MiscLogicData::kAwardSurvivalCrate] = 1;
  values->m_AwardFlags[MiscLogicData::kAwardQuickDraw] = 1;
  const std::vector<uint8_t> taken = Snapshot(*values);
  EXPECT_EQ(taken[0], 140);  // turn time, little-endian
  EXPECT_EQ(taken[8], 0xE7);  // -25

  // Wipes the block, spoils one timer and clears the link, so that what is found after the restore
  // can only have come from the snapshot.
  values->Initialize();
  values->m_TotalTime = 999;
  common.SetMiscLogicData(nullptr);
  EXPECT_EQ(values->RestoreFrom(taken.data()), 41u);
  // The second step of a restore: RestoreFrom brings back the values, and the link to the set-up
  // object is checked after this call.
  values->PostRestoreSnapshot();
  EXPECT_EQ(common.GetMiscLogicData(), values.Get());
  EXPECT_EQ(values->m_TurnTime, 140u);
  EXPECT_EQ(values->m_TotalTime, 140u);
  EXPECT_EQ(values->m_QuickDrawPoints, -25);
  EXPECT_EQ(values->m_HitCount, 3u);
  EXPECT_EQ(values->m_FastTurnCount, 1u);
  EXPECT_EQ(values->m_CrateCount, 2u);
  // Plain numbers on purpose of the check: they fix the positions of the two flags that were set
  // by name above.
  EXPECT_EQ(values->m_AwardFlags[6], 1);
  EXPECT_EQ(values->m_AwardFlags[12], 1);
  EXPECT_EQ(Snapshot(*values), taken);
}

}  // namespace
