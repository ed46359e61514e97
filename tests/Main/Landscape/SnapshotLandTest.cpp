// A resumable game's land: the snapshot keeps the land as its mask snapshot does, its files
// carry it, and the land restored from them is the land snapshotted, also when the coder
// refuses the mask.
#include <gtest/gtest.h>

#include <filesystem>

#include "LandscapeFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"

using namespace LandscapeTest;

namespace {

BaseLandscape* g_Land = nullptr;

class SnapshotLand : public SmallLand {
 protected:
  void SetUp() override {
    SmallLand::SetUp();
    SaveManager::SetSaveRoot(m_Folder.Path().c_str());
    ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
    g_Land = &land;
    DataSnapshot::SetLandHooks(
        [](std::vector<uint8_t>& out, bool reset) { return g_Land->SaveMaskSnapshot(out, reset); },
        [](const uint8_t* data, uint32_t length, bool restoreStored, bool swapStored) {
          return g_Land->RestoreMaskSnapshot(data, length, restoreStored, swapStored);
        });
  }
  void TearDown() override {
    DataSnapshot::SetLandHooks(nullptr, nullptr);
    g_Land = nullptr;
    SaveManager::SetSaveRoot(nullptr);
  }
  VunksTest::TempFolder m_Folder{"vunks-snapland"};
  TaskMan m_Tasks;  // an empty tree: the snapshot's tree part is its header
};

TEST_F(SnapshotLand, TheLandOfTheFilesIsTheLandSnapshotted) {
  struct Case {
    const char* name;
    bool noise;  // a mask without runs: the coder refuses it and the raw mask is kept
  };
  for (Case c : {Case{"carved", false}, Case{"noise", true}}) {
    SCOPED_TRACE(c.name);
    land.ClearImage();
    if (c.noise) {
      XRandom random(11);
      for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
          if (random.Rand() & 1) land.SetLandPixel(x, y);
      land.RebuildMask(false);
    } else {
      Floor(40);
      CarveRandomLand(land, 3, 6);
    }
    const std::vector<uint8_t> mask = MaskBytes(land);
    DataSnapshot snapshot;
    ASSERT_TRUE(snapshot.Take(DataSnapshot::kAsyncGroup));
    ASSERT_FALSE(snapshot.GetLandData().empty());
    m_Tasks.LogicUpdate(0);
    ASSERT_TRUE(snapshot.IsComplete());
    ASSERT_TRUE(SaveData::SaveAsyncGameFiles(snapshot, SaveData::kRestartFolder));

    land.ClearImage();
    land.RebuildMask(false);
    DataSnapshot back;
    ASSERT_TRUE(SaveData::ReadAsyncSnapshotFiles(back, SaveData::kRestartFolder));
    EXPECT_EQ(back.GetLandData(), snapshot.GetLandData());
    ASSERT_TRUE(back.Restore(DataSnapshot::kAsyncGroup));
    EXPECT_EQ(MaskBytes(land), mask);
    m_Tasks.LogicUpdate(0);
    EXPECT_TRUE(back.IsComplete());
  }
}

}  // namespace
