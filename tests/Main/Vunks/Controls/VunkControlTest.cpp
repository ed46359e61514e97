// The creature preview: where its class mesh stands in the rectangle, how it faces, the idle
// table's picks and their weights, the reactions to accessories, groups and taps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VunkControlsFixture.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "XBase/XRandom.h"
#include "XSAnim/XPaperClipInstance.h"
#include "Xrm/XMeshInstance.h"

namespace VunkControlTest {
namespace {

constexpr float kPi = 3.14159265f;

using VunkControl = CreatureWorld;

TEST_F(VunkControl, TheClassMeshStandsByItsPlacementAndFacing) {
  struct Case {
    uint32_t facing, placement;
    float x, y, yaw;
  };
  const float h = 100;
  const Case cases[] = {
      {1, Q7_VunkControl::kPlaceBottom, -12.6f, -h / 2.4f, 0},
      {1, Q7_VunkControl::kPlaceTop, -12.6f, (h - 58) - h / 2.4f, 0},
      {1, 0, -12.6f, 21 - h / 2.4f, 0},
      {0, Q7_VunkControl::kPlaceBottom, 12.6f, -h / 2.4f, kPi},
      // Left and right move a creature 45 wide to the rectangle's side.
      {1, Q7_VunkControl::kPlaceBottom | Q7_VunkControl::kPlaceLeft, -12.6f - 50 + 22.5f, -h / 2.4f, 0},
      {1, Q7_VunkControl::kPlaceBottom | Q7_VunkControl::kPlaceRight, -12.6f + 50 - 22.5f, -h / 2.4f, 0},
  };
  for (const Case& c : cases) {
    ZelPtr<Q7_VunkControl> preview = MakeShown(0);
    preview->SetFacing(c.facing);
    preview->SetPlacement(c.placement);
    Frames(2);
    BaseVunkMesh* mesh = preview->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->GetMeshName(), "Soldier");
    XMeshInstance* body = mesh->GetMeshInstance();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetParent(), preview->GetNode());
    EXPECT_NEAR(body->GetPosition()->x, c.x, 1e-4) << c.facing << " " << c.placement;
    EXPECT_NEAR(body->GetPosition()->y, c.y, 1e-4) << c.facing << " " << c.placement;
    EXPECT_FLOAT_EQ(body->GetScale()->x, 12.5f);
    EXPECT_FLOAT_EQ(body->GetScale()->y, 12.5f);
    EXPECT_FLOAT_EQ(body->GetScale()->z, 1.0f);
    EXPECT_FLOAT_EQ(body->GetOrientation()->y, c.yaw);
    EXPECT_TRUE(body->IsVisible());
    Root()->RemoveChild(preview.Get());
  }
}

// The table's groups with their weight sums when every clip is there.
constexpr uint32_t kFullSums[Q7_VunkControl::kNumGroups] = {0, 37, 27, 18, 33, 13, 7, 10, 11, 9, 16};

// Whether the clip the class mesh plays is that of a row of the group.
bool PlaysFromGroup(uint32_t vunkClass, int32_t clip, uint32_t group) {
  if (clip < 0) return false;
  for (uint32_t r = 0; r < Q7_VunkControl::kNumRows; ++r)
    if (Q7_VunkControl::GetRowAnimation(vunkClass, r) == clip && (Q7_VunkControl::GetAnimationRow(r).groups & (1u << group)))
      return true;
  return false;
}

TEST_F(VunkControl, TheGroupWeightsFollowTheClipsEachClassMeshHas) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> leave;
    uint32_t sums[4][Q7_VunkControl::kNumGroups];
  };
  const std::vector<std::string> noCheer = {"Cheer"};
  const Case cases[] = {
      {"every clip", {}, {}},
      // Rows 5 (group 1, weight 3) and 6 (groups 6 to 9, weight 1) go for the Scout alone.
      {"a Scout without Cheer", {{}, noCheer}, {}},
  };
  for (const Case& c : cases) {
    LoadCreatures(c.leave);
    for (uint32_t cls = 0; cls < 4; ++cls) {
      ZelPtr<Q7_VunkControl> preview = MakeShown(cls);
      Frames(2);
      ASSERT_NE(preview->GetMesh()->GetCurrentAnimation(), -1) << c.what << " class " << cls;
      uint32_t expected[Q7_VunkControl::kNumGroups];
      for (uint32_t g = 0; g < Q7_VunkControl::kNumGroups; ++g) expected[g] = kFullSums[g];
      if (cls < c.leave.size() && !c.leave[cls].empty()) {
        expected[1] -= 3;
        for (uint32_t g = 6; g <= 9; ++g) expected[g] -= 1;
      }
      for (uint32_t g = 0; g < Q7_VunkControl::kNumGroups; ++g)
        EXPECT_EQ(Q7_VunkControl::GetGroupWeightSum(cls, g), expected[g]) << c.what << " class " << cls << " group " << g;
      Root()->RemoveChild(preview.Get());
    }
  }
}

TEST_F(VunkControl, AGroupWithNothingToChooseStartsNothing) {
  // The Heavy has no celebration at all; the Scout only "NewWin1", which plays three times at
  // most in a row.
  std::vector<std::string> wins;
  for (const std::string& name : IdleClipNames())
    if (name.rfind("NewWin", 0) == 0) wins.push_back(name);
  std::vector<std::string> allButOne(wins.begin() + 1, wins.end());
  ASSERT_EQ(wins.front(), "NewWin1");
  LoadCreatures({{}, allButOne, {}, wins});
  struct Case {
    uint32_t vunkClass;
    uint32_t plays;
  };
  for (const Case& c : {Case{3, 0}, Case{1, 3}}) {
    ZelPtr<Q7_VunkControl> preview = MakeShown(c.vunkClass);
    preview->SetAnimationGroup(Q7_VunkControl::kGroupCelebrate);
    const std::vector<Play> plays = RecordPlays(*preview, 60);
    ASSERT_EQ(plays.size(), c.plays) << "class " << c.vunkClass;
    for (uint32_t i = 0; i < c.plays; ++i)
      EXPECT_EQ(plays[i], (Play{preview->GetMesh()->FindAnimation("NewWin1"), i + 1}));
    EXPECT_EQ(Q7_VunkControl::GetGroupWeightSum(c.vunkClass, 5), c.plays ? 2u : 0u);
    EXPECT_EQ(preview->GetMesh()->GetCurrentAnimation(), -1);
    Root()->RemoveChild(preview.Get());
  }
}

TEST_F(VunkControl, ANewAccessoryWithReactionIsWornAndReactedToAtOnce) {
  ZelPtr<Q7_VunkControl> preview = MakeShown(0);
  Frames(2);
  BaseVunkMesh* mesh = preview->GetMesh();
  const int32_t idling = mesh->GetCurrentAnimation();
  ASSERT_NE(idling, -1);
  const XString glassesName = GetGlassesName(1);
  const char* glasses = glassesName.c_str();
  preview->SetAccessory(Q7_VunkControl::kSlotGlasses, glasses, true);
  EXPECT_EQ(preview->GetOneShotGroup(), Q7_VunkControl::kGroupNewGlasses);
  EXPECT_FALSE(mesh->GetAccessory(BaseVunkMesh::kSlotGlasses).inUse);
  preview->LogicUpdate(m_Time);
  EXPECT_TRUE(mesh->GetAccessory(BaseVunkMesh::kSlotGlasses).inUse);
  EXPECT_STREQ(mesh->GetAccessory(BaseVunkMesh::kSlotGlasses).name.c_str(), glasses);
  EXPECT_EQ(preview->GetOneShotGroup(), 0u);
  EXPECT_TRUE(PlaysFromGroup(0, mesh->GetCurrentAnimation(), Q7_VunkControl::kGroupNewGlasses));
  EXPECT_EQ(mesh->GetAnimationTime(), 0.0f) << "started in this update";
  // The same name again changes nothing; clearing it takes the glasses off.
  preview->SetAccessory(Q7_VunkControl::kSlotGlasses, glasses, true);
  EXPECT_EQ(preview->GetOneShotGroup(), 0u);
  preview->ClearAccessory(Q7_VunkControl::kSlotGlasses, false);
  preview->LogicUpdate(m_Time);
  EXPECT_FALSE(mesh->GetAccessory(BaseVunkMesh::kSlotGlasses).inUse);
}

TEST_F(VunkControl, AnimationGroupsIdleCelebrateOrReactOnce) {
  ZelPtr<Q7_VunkControl> preview = MakeShown(0);
  Frames(2);
  BaseVunkMesh* mesh = preview->GetMesh();
  const int32_t playing = mesh->GetCurrentAnimation();
  ASSERT_NE(playing, -1);

  preview->SetAnimationGroup(6);
  EXPECT_EQ(preview->GetIdleGroup(), 1u);
  EXPECT_EQ(preview->GetOneShotGroup(), 0u);

  // A celebration waits for the current clip to end.
  preview->SetAnimationGroup(Q7_VunkControl::kGroupCelebrate);
  preview->LogicUpdate(m_Time);
  EXPECT_EQ(mesh->GetCurrentAnimation(), playing);
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    if (mesh->GetCurrentAnimation() != playing && mesh->GetCurrentAnimation() != -1) break;
  }
  EXPECT_TRUE(PlaysFromGroup(0, mesh->GetCurrentAnimation(), Q7_VunkControl::kGroupCelebrate));

  // A reaction stops the clip and makes one pick of its group, then the idle group goes on.
  preview->SetAnimationGroup(Q7_VunkControl::kGroupNewMouth);
  preview->LogicUpdate(m_Time);
  const int32_t reaction = mesh->GetCurrentAnimation();
  EXPECT_TRUE(PlaysFromGroup(0, reaction, Q7_VunkControl::kGroupNewMouth));
  EXPECT_EQ(mesh->GetAnimationTime(), 0.0f);
  EXPECT_EQ(preview->GetOneShotGroup(), 0u);
  for (int i = 0; i < 20 && (mesh->GetCurrentAnimation() == reaction || mesh->GetCurrentAnimation() == -1); ++i)
    Frames(1);
  EXPECT_TRUE(PlaysFromGroup(0, mesh->GetCurrentAnimation(), Q7_VunkControl::kGroupCelebrate));
}

TEST_F(VunkControl, TheFaceTintMarksTheFaceOnlyWhenItChanges) {
  ZelPtr<Q7_VunkControl> preview = MakeShown(0);
  Frames(2);
  const uint32_t face = Q7_VunkControl::kFaceChanged;
  struct Step {
    bool on;
    uint32_t colour;
    bool marks;
  };
  const Step steps[] = {{true, Q7_VunkControl::kScreenFaceTint, true},
                        {true, Q7_VunkControl::kScreenFaceTint, false},
                        {true, 0xFF0000FFu, true},
                        {false, 0xFF0000FFu, true},
                        {false, 0xFF00FF00u, false}};
  for (const Step& s : steps) {
    preview->SetFaceTint(s.on, s.colour);
    EXPECT_EQ((preview->GetDirtyBits() & face) != 0, s.marks) << s.on << " " << std::hex << s.colour;
    EXPECT_EQ(preview->IsFaceTintOn(), s.on);
    preview->LogicUpdate(m_Time);
    EXPECT_EQ(preview->GetDirtyBits() & face, 0u);
  }
  // The tint reaches the mesh's face: with it on, the plain face takes the tint's colour.
  preview->SetFaceTint(true, 0xFF123456u);
  preview->LogicUpdate(m_Time);
  EXPECT_EQ(preview->GetMesh()->GetSkinColour(), 0xFF123456u);
}

TEST_F(VunkControl, ANamedClipRepeatsToItsLimitThenEachPickAsOften) {
  ScreenControlStruct_Vunk desc;
  desc.name = "Preview";
  desc.width = desc.height = 100;
  desc.shown = 1;
  desc.introType = 0;
  desc.animation = "Wave";
  desc.repeatLimit = 3;
  ZelPtr<Q7_VunkControl> preview = Make(desc);
  const std::vector<Play> plays = RecordPlays(*preview, 200);
  const int32_t wave = preview->GetMesh()->FindAnimation("Wave");
  ASSERT_GE(plays.size(), 12u);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(plays[i], (Play{wave, i + 1}));
  // Every later pick plays three times in a row; a pick of the clip that has played its three
  // times goes on counting and plays once.
  size_t i = 3;
  while (i + 3 <= plays.size()) {
    if (plays[i].count == 1) {
      EXPECT_EQ(plays[i + 1], (Play{plays[i].clip, 2}));
      EXPECT_EQ(plays[i + 2], (Play{plays[i].clip, 3}));
      i += 3;
    } else {
      EXPECT_EQ(plays[i], (Play{plays[i - 1].clip, plays[i - 1].count + 1}));
      i += 1;
    }
  }
}

TEST_F(VunkControl, TheSameSeedGivesTheSamePicksAndTheGameGeneratorIsNotDrawn) {
  ZelSetRandTagObserver([](const char* tag, uint32_t) { ADD_FAILURE() << "a game-state draw: " << (tag ? tag : ""); });
  std::vector<Play> runs[2];
  for (std::vector<Play>& run : runs) {
    ZelLocalRandSeed(99);
    ZelPtr<Q7_VunkControl> preview = MakeShown(2);
    run = RecordPlays(*preview, 150);
    Root()->RemoveChild(preview.Get());
  }
  ZelSetRandTagObserver(nullptr);
  EXPECT_GE(runs[0].size(), 10u);
  EXPECT_EQ(runs[0], runs[1]);
  // The picks vary.
  bool varied = false;
  for (const Play& p : runs[0]) varied = varied || p.clip != runs[0].front().clip;
  EXPECT_TRUE(varied);
}

TEST_F(VunkControl, AnEndedClipIsNotDrawnUnderTheNextOne) {
  ZelPtr<Q7_VunkControl> preview = MakeShown(1);
  const std::vector<Play> plays = RecordPlays(*preview, 150);
  ASSERT_GE(plays.size(), 10u);
  // The class's rest pose and the clip that plays, nothing of the clips before.
  EXPECT_LE(preview->GetMesh()->GetMeshInstance()->GetPaperClipInstance()->GetPosedClipCount(), 2u);
  preview->SetAnimationGroup(Q7_VunkControl::kGroupTapped);  // stops the clip that plays
  Frames(1);
  EXPECT_LE(preview->GetMesh()->GetMeshInstance()->GetPaperClipInstance()->GetPosedClipCount(), 2u);
}

TEST_F(VunkControl, TapsReactAndByChanceAnnoy) {
  ZelPtr<Q7_VunkControl> preview = MakeShown(0);
  Frames(2);
  EXPECT_EQ(preview->GetPatience(), Q7_VunkControl::kStartPatience);
  // A click through the screen's pointer pass reaches the tap.
  const uint32_t seed = 5;
  ZelLocalRandSeed(seed);
  Click();
  EXPECT_EQ(preview->GetOneShotGroup(), Q7_VunkControl::kGroupTapped);
  // What the generator then gives decides each tap: a tap of patience p annoys when v % p is 0,
  // else the patience falls by one.
  ZelLocalRandSeed(seed);
  uint32_t p = Q7_VunkControl::kStartPatience;
  uint32_t annoyedAt = 0;
  for (uint32_t tap = 1; tap <= 40 && !annoyedAt; ++tap) {
    const uint32_t v = ZelLocalRand();
    if (v % p == 0)
      annoyedAt = tap;
    else
      --p;
  }
  ASSERT_NE(annoyedAt, 0u) << "at patience 1 a tap always annoys";
  ZelLocalRandSeed(seed);
  preview->SetAnimationGroup(Q7_VunkControl::kGroupIdle);  // patience back to 30
  for (uint32_t tap = 1; tap <= annoyedAt + 2; ++tap) {
    preview->OnTapped();
    EXPECT_EQ(preview->GetOneShotGroup(), Q7_VunkControl::kGroupTapped);
    EXPECT_EQ(preview->GetIdleGroup(), tap >= annoyedAt ? Q7_VunkControl::kGroupAnnoyed : Q7_VunkControl::kGroupIdle)
        << "tap " << tap;
    if (tap < annoyedAt) {
      EXPECT_EQ(preview->GetPatience(), Q7_VunkControl::kStartPatience - tap);
    }
  }
  EXPECT_EQ(preview->GetPatience(), p) << "annoyed taps leave the patience";
  // The tap reaction is picked at once, then the annoyed idle group goes on.
  preview->LogicUpdate(m_Time);
  EXPECT_TRUE(PlaysFromGroup(0, preview->GetMesh()->GetCurrentAnimation(), Q7_VunkControl::kGroupTapped));
}

TEST_F(VunkControl, TheTapZoneIsOnWhileThePreviewIsShownAndEnabled) {
  ZelPtr<Q7_VunkControl> preview = MakeShown(0);
  Frames(2);
  struct Step {
    bool shown, disabled, zone;
  };
  const Step steps[] = {{true, false, true}, {true, true, false}, {false, false, false}, {true, false, true}};
  for (const Step& s : steps) {
    preview->SetVisible(s.shown);
    preview->SetFlag(BaseWindow::kFlagDisabled, s.disabled);
    Frames(1);
    EXPECT_EQ(preview->IsFingerPointsEnabled(0), s.zone) << s.shown << " " << s.disabled;
    EXPECT_EQ(preview->GetMesh()->GetMeshInstance()->IsVisible(), s.shown);
  }
}

}  // namespace
}  // namespace VunkControlTest
