// The creature manager's placement tokens: one after each creature while an asynchronous match
// runs and none outside one, each set up with its creature's class, number and team; and a
// token without the "Font" text resource, which has no label and still shows its mesh.
#include <gtest/gtest.h>

#include "VunkFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/World/VunkToken.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Support/ScriptedAsyncGames.h"

namespace VunkTest {
namespace {

class VunkTokenTest : public VunkWorld {
 protected:
  void Initialize() {
    testing::internal::CaptureStdout();
    vunks->Initialize();
    testing::internal::GetCapturedStdout();
  }
};

TEST_F(VunkTokenTest, AnAsynchronousMatchGivesEveryCreatureAToken) {
  Floor(200);
  AddTeam(2, {kSoldier, kHeavy}, {"Alpha", "Ace"}, 0);
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  helperGames.SetMatchRunning(true);
  Initialize();
  ASSERT_EQ(vunks->GetNumVunks(), 4u);
  const struct {
    uint32_t classIndex, number;
    const char* mesh;
  } expected[] = {{kSoldier, 0, "Soldier"}, {kHeavy, 0, "Heavy"}, {kSoldier, 0, "Soldier"}, {kHeavy, 1, "Heavy"}};
  for (uint32_t i = 0; i < 4; ++i) {
    VunkToken* t = vunks->GetVunkToken(i);
    ASSERT_NE(t, nullptr) << i;
    EXPECT_EQ(t->GetNumber(), expected[i].number) << i;
    ASSERT_NE(t->GetMesh(), nullptr);
    EXPECT_STREQ(t->GetMesh()->GetMeshName(), expected[i].mesh) << i;
    EXPECT_EQ(t->GetPosition().x, -999.0f) << i;
    EXPECT_TRUE(t->IsCollisionEnabled()) << i;
  }
  EXPECT_EQ(vunks->GetVunkToken(4), nullptr);
}

TEST_F(VunkTokenTest, OutsideAnAsynchronousMatchThereAreNoTokens) {
  Floor(200);
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};  // no match running
  Initialize();
  ASSERT_EQ(vunks->GetNumVunks(), 2u);
  for (uint32_t i = 0; i < 2; ++i) EXPECT_EQ(vunks->GetVunkToken(i), nullptr) << i;
}

TEST_F(VunkTokenTest, WithoutTheFontATokenHasNoLabelAndStillShowsItsMesh) {
  ASSERT_EQ(GrmFindDescriptor("Font"), nullptr);
  auto token = New<VunkToken>(CLSID_VunkToken);
  token->Initialize();
  token->Setup(2, 1, 0);
  EXPECT_EQ(token->GetLabel(), nullptr);
  token->MoveTo(30.0f, 40.0f);
  EXPECT_EQ(token->GetPosition().x, 30.0f);
  hud.SetPixelsPerUnit(2.0f);
  EXPECT_EQ(token->GraphicUpdate(0), 0u);
  XMeshInstance* body = token->GetMesh() ? token->GetMesh()->GetMeshInstance() : nullptr;
  ASSERT_NE(body, nullptr);
  EXPECT_STREQ(token->GetMesh()->GetMeshName(), "Scientist");
  EXPECT_TRUE(body->IsVisible());
  EXPECT_EQ(body->GetPosition()->x, 30.0f);
  EXPECT_EQ(body->GetPosition()->y, 40.0f);
  // Its tick does nothing: it never falls.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(token->LogicUpdate(static_cast<uint32_t>(i * 20)), 20u);
  EXPECT_EQ(token->GetPosition().y, 40.0f);
  token->CleanUp();
}

}  // namespace
}  // namespace VunkTest
