// The avatar table: its ids in order, the rows the building rules give, the answers out of range,
// the lock flags behind IsAvatarUnlocked, and the random choice with its bounded draws.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Main/Screens/TeamEditor/TeamEditorFixture.h"
#include "Support/FrontEndFixture.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "XBase/XRandom.h"

namespace {

// Ids 132 to 141 do not exist, so index and id part ways after the first block: 131 ids and then
// 20 more make 151 rows, with index 130 being id 131 and index 131 being id 142.
TEST(AvatarTable, TheIdsAreTheListedOnesInOrder) {
  std::vector<uint32_t> expected;
  for (uint32_t id = 1; id <= 131; ++id) expected.push_back(id);
  for (uint32_t id = 142; id <= 161; ++id) expected.push_back(id);
  ASSERT_EQ(GetAvatarCount(), 151u);
  for (uint32_t i = 0; i < GetAvatarCount(); ++i) {
    EXPECT_EQ(GetAvatarId(i), expected[i]) << i;
    // The way back from id to index. The largest id is 161, so the cast to uint8_t loses nothing.
    EXPECT_EQ(FindAvatarIndex(static_cast<uint8_t>(expected[i])), static_cast<int32_t>(i));
  }
}

TEST(AvatarTable, LookUpsInAndOutOfRange) {
  EXPECT_EQ(FindAvatarIndex(131), 130);
  EXPECT_EQ(FindAvatarIndex(142), 131);
  // Both ends of the gap, zero, the first id past the end, and 255. GetAvatarId() answers 255 for
  // a bad index, so that answer must not lead back to a row.
  for (uint8_t id : {132, 141, 0, 162, 200, 255}) EXPECT_EQ(FindAvatarIndex(id), -1) << int(id);
  EXPECT_EQ(GetAvatarLayerGraphic(151, 0), 203);
  // This is what the index -1 of a failed lookup becomes as an unsigned number; it must get the
  // fallback picture too.
  EXPECT_EQ(GetAvatarLayerGraphic(0xFFFFFFFFu, 0), 203);
  EXPECT_EQ(GetAvatarLayerGraphic(0, 3), 203) << "no fourth layer";
  EXPECT_FLOAT_EQ(GetAvatarLayerScale(151, 1), 1.0f);
  EXPECT_EQ(GetAvatarLayerAlignment(151, 2), 0u);
  EXPECT_EQ(GetAvatarId(151), 255);
  EXPECT_FLOAT_EQ(GetAvatarLayerScale(52, 1), 0.8f);
  EXPECT_EQ(GetAvatarLayerAlignment(52, 1), 4u);
  EXPECT_EQ(GetAvatarLayerAlignmentById(99, 2), 8u);
  EXPECT_FLOAT_EQ(GetAvatarLayerScaleById(0, 0), 1.0f);
  // Id 140 lies in the gap. Layer 1 of the rows checked below has alignment 4, so the 0 shows that
  // the fallback answered.
  EXPECT_EQ(GetAvatarLayerAlignmentById(140, 1), 0u);
}

TEST(AvatarTable, TheTellingRowsHoldTheirPictures) {
  const struct {
    uint32_t index;
    uint8_t id;
    int32_t layer0, layer1;
    float scale1;
  } rows[] = {{0, 1, 250, 14, 1.0f},    {3, 4, 253, 14, 1.0f},     {4, 5, 58, 14, 1.0f},
              {13, 14, 68, 14, 1.0f},   {50, 51, 106, 14, 1.0f},   {51, 52, 345, 14, 1.0f},
              {52, 53, 345, 250, 0.8f}, {55, 56, 345, 253, 0.8f},  {56, 57, 347, 14, 1.0f},
              {130, 131, 385, 253, 0.8f}, {131, 142, 386, 14, 1.0f}, {150, 161, 389, 253, 0.8f}};
  // In these rows a layer 1 picture other than 14 goes with scale 0.8, and picture 14 goes with
  // 1.0.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(GetAvatarId(r.index), r.id);
    EXPECT_EQ(GetAvatarLayerGraphic(r.index, 0), r.layer0);
    EXPECT_EQ(GetAvatarLayerGraphic(r.index, 1), r.layer1);
    EXPECT_EQ(GetAvatarLayerGraphic(r.index, 2), 14);
    EXPECT_FLOAT_EQ(GetAvatarLayerScale(r.index, 0), 1.0f);
    EXPECT_FLOAT_EQ(GetAvatarLayerScale(r.index, 1), r.scale1);
    EXPECT_EQ(GetAvatarLayerAlignment(r.index, 0), 0u);
    EXPECT_EQ(GetAvatarLayerAlignment(r.index, 1), 4u);
    EXPECT_EQ(GetAvatarLayerAlignment(r.index, 2), 8u);
  }
  // The weapon rows skip the bridge kit (67) and the emergency teleport (75).
  for (uint32_t i = 4; i <= 50; ++i) {
    EXPECT_NE(GetAvatarLayerGraphic(i, 0), 67);
    EXPECT_NE(GetAvatarLayerGraphic(i, 0), 75);
  }
}

// What the random choice drew, tag by tag.
std::vector<std::pair<std::string, uint32_t>> g_Draws;
// A null tag is stored as empty text, because a std::string must not be built from a null pointer.
void RecordDraw(const char* tag, uint32_t value) { g_Draws.emplace_back(tag ? tag : "", value); }
// The observer is set for the whole process. Removing it in the destructor also covers an ASSERT
// that leaves the test early.
struct DrawRecorder {
  DrawRecorder() {
    g_Draws.clear();
    ZelSetRandTagObserver(&RecordDraw);
  }
  ~DrawRecorder() {
    ZelSetRandTagObserver(nullptr);
    g_Draws.clear();
  }
};

TEST(AvatarTable, UnlockingFollowsTheSavesLockFlagsAndTheRandomChoiceEnds) {
  FrontEndTest::WithEngine([] {
    constexpr const char* kTag = "new account";
    DrawRecorder recorder;
    // Checked before CommonGameData exists: with no data the answer is locked.
    EXPECT_FALSE(IsAvatarUnlocked(0)) << "no game data yet";
    EXPECT_FALSE(IsUnlockFlagSet(0));
    // Nothing unlocked: 128 draws under the tag, and the last index drawn is kept.
    const uint8_t refused = PickRandomAvatarId(kTag, GetAvatarCount());
    ASSERT_EQ(g_Draws.size(), kMaxAvatarDraws);
    for (const auto& [tag, value] : g_Draws) EXPECT_EQ(tag, kTag);
    // Works the result out again from the recorded draw. When the limit is reached the last avatar
    // drawn is returned although it is locked, so callers get an id from the table even then.
    EXPECT_EQ(refused, GetAvatarId(XRandom::ToRange(g_Draws.back().second, GetAvatarCount())));

    CommonGameData data;
    ZelPtr<SaveGameData> save = TeamEditorTest::MakeData<SaveGameData>();
    ASSERT_TRUE(save);
    data.SetSaveGameData(save.Get());
    for (uint32_t i = 0; i < GetAvatarCount(); ++i) EXPECT_TRUE(IsAvatarUnlocked(i)) << "a new save: " << i;
    // One past the last row stays locked even when the save unlocks everything.
    EXPECT_FALSE(IsAvatarUnlocked(151));
    // Everything unlocked: the first draw is taken.
    g_Draws.clear();
    const uint8_t id = PickRandomAvatarId(kTag, GetAvatarCount());
    ASSERT_EQ(g_Draws.size(), 1u);
    EXPECT_EQ(FindAvatarIndex(id), static_cast<int32_t>(XRandom::ToRange(g_Draws[0].second, GetAvatarCount())));
    // The bound limits the rows drawn from.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(PickRandomAvatarId(kTag, 1), GetAvatarId(0));
    // A damaged save without lock flag 0.
    save->SetnLockFlags1(0);
    EXPECT_FALSE(IsAvatarUnlocked(10));
    g_Draws.clear();
    const uint8_t last = PickRandomAvatarId(kTag, GetAvatarCount());
    // Every draw was refused again, so the loop ran to its limit just as it did without a save.
    ASSERT_EQ(g_Draws.size(), kMaxAvatarDraws);
    EXPECT_EQ(last, GetAvatarId(XRandom::ToRange(g_Draws.back().second, GetAvatarCount())));
    // save is declared after data and so is destroyed first; data is made to let go of it before
    // that happens.
    data.SetSaveGameData(nullptr);
  });
}

}  // namespace
