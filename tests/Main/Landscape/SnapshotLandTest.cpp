// A resumable game's land: the snapshot keeps the land as its mask snapshot does, its files
// carry it, and the land restored from them is the land snapshotted, also when the coder
// refuses the mask.
#include <gtest/gtest.h>

#include <filesystem>

#include "LandscapeFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveManager.h"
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
        [](std::vector<uint8_t>& out) { return g_Land->SaveMaskSnapshot(out, false); },
        [](const uint8_t* data, uint32_t length) { return g_Land->RestoreMaskSnapshot(data, length, false, false); });
  }
  void TearDown() override {
    DataSnapshot::SetLandHooks(nullptr, nullptr);
    g_Land = nullptr;
    SaveManager::SetSaveRoot(nullptr);
  }
  VunksTest::TempFolder m_Folder{"vunks-snapland"};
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
    snapshot.Take(DataSnapshot::kAsyncGroup);  // no task manager here: only the land is taken
    ASSERT_FALSE(snapshot.GetLandData().empty());
    snapshot.SetComplete(true);
    ASSERT_TRUE(SaveData::SaveAsyncGameFiles(snapshot, SaveData::kRestartFolder));

    land.ClearImage();
    land.RebuildMask(false);
    DataSnapshot back;
    ASSERT_TRUE(SaveData::ReadAsyncSnapshotFiles(back, SaveData::kRestartFolder));
    EXPECT_EQ(back.GetLandData(), snapshot.GetLandData());
    back.Restore(DataSnapshot::kAsyncGroup);
    EXPECT_EQ(MaskBytes(land), mask);
  }
}

}  // namespace
