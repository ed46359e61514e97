// The lesson levels the build draws, played as a tutorial set-up names them: each tutorial's
// land is built from its level picture, and every place its script brings a creature in at or
// drops a crate at is open air with land a little below it, where it comes to rest, and room
// above it for a creature to stand.
#include <gtest/gtest.h>

#include <string>

#include "GameDataFolder.h"
#include "Landscape/iPhoneLandscape.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/TurnLogic/Tutorial1.h"
#include "VunksVUD/TurnLogic/Tutorial2.h"
#include "VunksVUD/TurnLogic/Tutorial3.h"

namespace {

// A creature or crate brought in at a place drops at most this many pixels onto land, and a
// creature standing there needs this many rows of air above its place.
constexpr int32_t kMostDrop = 24, kHeadroom = 20;

struct Lesson {
  const TutorialScript::Pixel* places;
  uint32_t count;
};

// The set-ups read the player's save from a save area of the test's own.
class TutorialLevelTest : public DataTest::SaveRootTest {};

TEST_F(TutorialLevelTest, EveryPlaceOfEachLessonIsOpenAirJustAboveTheLandOfItsLevel) {
  VunksTest::InFreshProcess([] {
    DataTest::GameDataFolder folder;
    ASSERT_TRUE(folder.IsLoaded());
    DataTest::GameThemes themes;
    CommonGameData data;
    data.Initialize();
    TeamData* player = DataElement<TeamData>(data.ReadSaveGameData()->m_Team, 0);
    const Lesson lessons[CommonGameData::kNumTutorials] = {{Tutorial1::kPlaces, Tutorial1::kNumPoints},
                                                           {Tutorial2::kPlaces, Tutorial2::kNumPoints},
                                                           {Tutorial3::kPlaces, Tutorial3::kNumPoints}};
    iPhoneLandscape::SetResourcePath(VUNKS_DATA_DIR "/common/");
    for (uint32_t t = 0; t < CommonGameData::kNumTutorials; ++t) {
      SCOPED_TRACE("tutorial " + std::to_string(t + 1));
      data.SetupTutorialGame(player, t);
      const LandRefData* ref = data.GetGameData()->GetLandRef();
      ASSERT_EQ(ref->GetLandscapeType(), kLandRefType_ImageFile);
      iPhoneLandscape land;
      ASSERT_TRUE(land.LoadLevel(ref->GetLandscapeFile().c_str(), "")) << ref->GetLandscapeFile().c_str();
      ASSERT_EQ(land.GetWidthInPixels(), 2560);
      ASSERT_EQ(land.GetHeightInPixels(), 1280);
      for (uint32_t i = 0; i < lessons[t].count; ++i) {
        SCOPED_TRACE("place " + std::to_string(i));
        // Through world units and back, as the script converts its places.
        const TutorialScript::Pixel at = lessons[t].places[i];
        const int32_t px = land.GetPixelX(land.GetPixelToLandX(at.x));
        const int32_t py = land.GetPixelY(land.GetPixelToLandY(at.y));
        EXPECT_NEAR(px, at.x, 1);
        EXPECT_NEAR(py, at.y, 1);
        for (int32_t up = 0; up <= kHeadroom && py - up >= 0; ++up)
          EXPECT_FALSE(land.IsLandAtPixel(px, py - up)) << up << " rows above";
        int32_t drop = 1;
        while (drop <= kMostDrop && !land.IsLandAtPixel(px, py + drop)) ++drop;
        EXPECT_LE(drop, kMostDrop) << "no land below";
      }
    }
    iPhoneLandscape::SetResourcePath("");
  });
}

}  // namespace
