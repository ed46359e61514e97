// The placement tokens in the headless match: the number and colour of the label, its scale by
// the display width, its place beside the token by class and the HUD's pixels per world unit,
// the Heavy-sized collision record, explosions that neither move nor hurt a token, and the
// snapshot that brings back only the position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/World/VunkToken.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

using MatchTest::MatchWorld;

class VunkTokenTest : public MatchWorld {
 protected:
  // The class meshes and the display width are in place before the match is built. The width is a
  // setting outside the match, so TearDown puts 480 back after the case that widens it to 1024.
  void SetUp() override {
    WorldTest::AddClassMeshes();
    SetDisplayWidth(480.0f);
    MatchWorld::SetUp();
  }
  void TearDown() override {
    MatchWorld::TearDown();
    SetDisplayWidth(480.0f);
  }
  // Makes the token by class id under the match's root and sets it up at once. The null check uses
  // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value; a
  // failed creation is recorded and null goes back to the caller.
  VunkToken* Token(uint32_t classIndex, uint32_t number, uint32_t team) {
    auto* t = static_cast<VunkToken*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_VunkToken, "VunkToken", "Test"));
    EXPECT_NE(t, nullptr);
    if (t) t->Setup(classIndex, number, team);
    return t;
  }
  // Expected sizes are read from the match's own class table, so these tests follow a change of
  // class data.
  float Param(uint32_t param, uint32_t classIndex) { return M().classes->GetClassParam(param, classIndex); }
};

TEST_F(VunkTokenTest, TheLabelShowsTheNumberWithinTheTeamInTheTeamsColourWithABlackShadow) {
  struct Case {
    uint32_t number, team;
    const char* text;
  };
  // The number counts from zero and the label from one, starting again after four: the texts fit
  // number % 4 + 1, so 5 gives 1 + 1 = "2".
  for (const Case c : {Case{0, 0, "1"}, Case{1, 1, "2"}, Case{2, 2, "3"}, Case{3, 3, "4"}, Case{5, 1, "2"}}) {
    VunkToken* t = Token(0, c.number, c.team);
    ASSERT_NE(t->GetLabel(), nullptr);
    XTextInstance& label = *t->GetLabel();
    EXPECT_STREQ(label.GetText().c_str(), c.text) << c.number;
    EXPECT_EQ(t->GetNumber(), c.number);
    const CommonGameData::Colour team = M().common.GetTeamColour(c.team);
    EXPECT_EQ(label.GetTextColour().r, team.r) << c.team;
    EXPECT_EQ(label.GetTextColour().g, team.g) << c.team;
    EXPECT_EQ(label.GetTextColour().b, team.b) << c.team;
    EXPECT_EQ(label.GetTextColour().a, team.a) << c.team;
    EXPECT_TRUE(label.GetShadow());
    EXPECT_EQ(label.GetShadowColour().a, 255);
    EXPECT_EQ(label.GetShadowColour().r, 0);
    EXPECT_TRUE(label.IsVisible());
    EXPECT_EQ(label.GetScale()->x, 14.0625f);  // 480 x 60 / 2048
    // Parked off the map, its collisions on.
    EXPECT_EQ(t->GetPosition().x, -999.0f);
    EXPECT_EQ(t->GetPosition().y, -999.0f);
    EXPECT_TRUE(t->IsCollisionEnabled());
    EXPECT_EQ(t->GetCollisionType(), CollisionRecord::kTypeVunkToken);
  }
  // The new width is set before another token is made, so this checks the scale at setup and not
  // the rescaling of an existing label: 1024 x 60 / 2048 = 30.
  SetDisplayWidth(1024.0f);
  EXPECT_EQ(Token(0, 0, 0)->GetLabel()->GetScale()->x, 30.0f);
}

TEST_F(VunkTokenTest, TheLabelStandsBesideTheTokenByClassScaledByTheHudsPixelsPerUnit) {
  struct Case {
    uint32_t classIndex;
    float gap;
    const char* mesh;
  };
  for (const Case c : {Case{0, 2.5f, "Soldier"}, Case{1, 2.0f, "Scout"}, Case{2, 3.0f, "Scientist"},
                       Case{3, 2.0f, "Heavy"}}) {
    VunkToken* t = Token(c.classIndex, 0, 0);
    // The sideways gap differs by class, while the gap in height is 3 for all four. Both are added
    // to the class's own collision size, not to the Heavy size that the token's record uses.
    const float dx = Param(VunkClassMan::kCollisionWidth, c.classIndex) + c.gap;
    const float dy = Param(VunkClassMan::kCollisionHeight, c.classIndex) + 3.0f;
    EXPECT_FLOAT_EQ(t->GetLabelOffset()[0], dx) << c.mesh;
    EXPECT_FLOAT_EQ(t->GetLabelOffset()[1], dy) << c.mesh;
    t->MoveTo(40.0f, 30.0f);
    // The token's position is not scaled, only the label's offset from it. A scale of 0 puts the
    // label right on the token at (40, 30); at 2 the Soldier's gap of 2.5 adds 5 to x.
    for (const float scale : {0.0f, 2.0f, 3.5f}) {
      M().hud.SetPixelsPerUnit(scale);
      // The label is placed during the graphic update, so the HUD's scale has to be set before
      // this call.
      t->GraphicUpdate(0);
      EXPECT_FLOAT_EQ(t->GetLabel()->GetPosition()->x, 40.0f + dx * scale) << c.mesh << scale;
      EXPECT_FLOAT_EQ(t->GetLabel()->GetPosition()->y, 30.0f + dy * scale) << c.mesh << scale;
    }
    // The class mesh stands on the token at its class's size.
    ASSERT_NE(t->GetMesh(), nullptr);
    EXPECT_STREQ(t->GetMesh()->GetMeshName(), c.mesh);
    XMeshInstance* body = t->GetMesh()->GetMeshInstance();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetScale()->x, Param(VunkClassMan::kVunkScale, c.classIndex));
    EXPECT_EQ(body->GetPosition()->x, 40.0f);
    EXPECT_TRUE(body->IsVisible());
    // The collision record is the Heavy's, whatever the class.
    const CollisionRecord* r = t->GetCollisionRecord();
    ASSERT_NE(r, nullptr);
    // Read for the Heavy on each pass, so the first three classes would fail here if the record
    // took its size from the token's class.
    EXPECT_EQ(r->halfWidth, Param(VunkClassMan::kCollisionWidth, MatchTest::kHeavy)) << c.mesh;
    EXPECT_EQ(r->halfHeight, Param(VunkClassMan::kCollisionHeight, MatchTest::kHeavy)) << c.mesh;
    EXPECT_EQ(r->offset.y, Param(VunkClassMan::kCollisionOffsetY, MatchTest::kHeavy)) << c.mesh;
  }
  M().hud.SetPixelsPerUnit(0.0f);
}

TEST_F(VunkTokenTest, AnExplosionNeitherMovesNorHurtsAToken) {
  VunkToken* t = Token(1, 0, 0);
  t->MoveTo(60.0f, M().ground + 20.0f);
  M().Tick();
  // The blast is 2 units from the token on both axes, about 2.83 away and so within the inner
  // radius of 5, where push and damage are at their strongest. The positions are compared exactly
  // afterwards, so even a slight push over the 50 ticks would show.
  ExplosionData r;
  r.fOuterRadiusDamage = r.fOuterRadiusPush = 20.0f;
  r.fInnerRadiusDamage = r.fInnerRadiusPush = 5.0f;
  r.fMaxDamage = r.fMaxPush = 50.0f;
  r.fMinDamage = r.fMinPush = 10.0f;
  r.fPosX = 62.0f;
  r.fPosY = M().ground + 18.0f;
  r.eSource = SourceRound;
  M().explosions->AddExplosion(&r, nullptr);
  M().Tick(50);
  EXPECT_EQ(t->GetPosition().x, 60.0f);
  EXPECT_EQ(t->GetPosition().y, M().ground + 20.0f);
}

TEST_F(VunkTokenTest, ARestoredTokenKeepsItsLookAndReturnsToItsSavedPlace) {
  VunkToken* t = Token(2, 2, 1);
  t->MoveTo(70.0f, 40.0f);
  // The block size is fixed at 133 bytes, and RestoreFrom must report that it read the same
  // number.
  EXPECT_EQ(t->GetDataSize(), 133u);
  const std::vector<uint8_t> saved = WorldTest::Snapshot(*t);
  // Moving the token away after the snapshot means that the saved place can come back only through
  // RestoreFrom. The number, label and mesh are not touched in between, so the checks below show
  // that restoring leaves them as Setup made them.
  t->MoveTo(-999.0f, -999.0f);
  ASSERT_EQ(t->RestoreFrom(saved.data()), 133u);
  EXPECT_EQ(t->GetPosition().x, 70.0f);
  EXPECT_EQ(t->GetPosition().y, 40.0f);
  EXPECT_EQ(t->GetNumber(), 2u);
  EXPECT_STREQ(t->GetLabel()->GetText().c_str(), "3");
  EXPECT_EQ(t->GetLabel()->GetTextColour().r, M().common.GetTeamColour(1).r);
  EXPECT_STREQ(t->GetMesh()->GetMeshName(), "Scientist");
}

}  // namespace
