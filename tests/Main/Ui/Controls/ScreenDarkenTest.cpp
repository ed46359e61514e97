// The screen darkening overlay over a "ScreenDarken" mesh of the test's own (clips "Base",
// "FadeIn", "FadeOut" whose held times the test reads): one instance made once, hidden at the
// display's centre in its bin; the fade in's 25 steps and the fade out's 23; the immediate fade
// out; nothing at all before it is made.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "VunksVUD/Ui/ScreenDarken.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"

namespace {

// Steps the darkening overlay by calling Update by hand and reads back its state, visibility and
// held clip times. The fixture loads the box meshes plus a mesh with the three clips the overlay
// uses, each given 1.0. Each test reaches the one shared instance through Get; all but the first
// then call Create, without which the fade calls leave the state as it is. TearDown destroys the
// instance before the resources are unloaded, so the next test begins uncreated again.
class Darken : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<ControlsTest::FixtureMesh> meshes = ControlsTest::BoxMeshes();
    ControlsTest::FixtureMesh darken{"ScreenDarken",
                                     {{XString("Base"), 1.0f}, {XString("FadeIn"), 1.0f}, {XString("FadeOut"), 1.0f}}};
    darken.paperClips = false;
    meshes.push_back(darken);
    ControlsTest::LoadResources(meshes);
  }
  void TearDown() override {
    ScreenDarken::DestroyInstance();
    ControlsTest::UnloadResources();
  }
  static float Time(ScreenDarken& d, int32_t clip) {
    return ControlsTest::ClipTime(d.GetMesh(), static_cast<uint32_t>(clip));
  }
};

TEST_F(Darken, BeforeItIsMadeNothingChanges) {
  ScreenDarken* d = ScreenDarken::Get();
  // Get alone is enough for Find to return the object; the mesh comes only with Create.
  EXPECT_EQ(ScreenDarken::Find(), d);
  EXPECT_EQ(d->GetState(), ScreenDarken::kNotCreated);
  d->StartFadeIn();
  d->StartFadeOut(true);
  d->Update();
  d->Hide();
  EXPECT_EQ(d->GetState(), ScreenDarken::kNotCreated);
  EXPECT_FALSE(d->IsCreated());
  EXPECT_EQ(d->GetMesh(), nullptr);
}

TEST_F(Darken, CreatedOnceHiddenAtTheDisplaysCentreWithBaseHeldAtOne) {
  ScreenDarken* d = ScreenDarken::Get();
  d->Create();
  XMeshInstance* mesh = d->GetMesh();
  ASSERT_NE(mesh, nullptr);
  // A second Create must keep the first mesh, so the pointers are compared.
  d->Create();
  EXPECT_EQ(d->GetMesh(), mesh);
  EXPECT_EQ(ScreenDarken::Get(), d);
  EXPECT_EQ(d->GetState(), ScreenDarken::kIdle);
  EXPECT_EQ(mesh->GetSceneIndex(), 23);
  EXPECT_FLOAT_EQ(mesh->GetPosition()->x, GetHalfDisplayWidth());
  EXPECT_FLOAT_EQ(mesh->GetPosition()->y, GetHalfDisplayHeight());
  EXPECT_FALSE(mesh->IsVisible());
  EXPECT_FLOAT_EQ(Time(*d, d->GetBaseClip()), 1.0f);
  EXPECT_FLOAT_EQ(Time(*d, d->GetFadeInClip()), 0.0f);
  EXPECT_FLOAT_EQ(Time(*d, d->GetFadeOutClip()), 0.0f);
}

TEST_F(Darken, AFadeInTakesTwentyFiveStepsAndAFadeOutStopsAtNineTenthsAfterTwentyThree) {
  ScreenDarken* d = ScreenDarken::Get();
  d->Create();
  d->StartFadeIn();
  EXPECT_TRUE(d->GetMesh()->IsVisible());
  // A step is 0.04: 24 of them give 0.96, still darkening, and the 25th reaches 1.0 and kDark.
  for (int i = 0; i < 24; ++i) d->Update();
  EXPECT_EQ(d->GetState(), ScreenDarken::kDarkening);
  EXPECT_NEAR(Time(*d, d->GetFadeInClip()), 0.96f, 1e-5f);
  d->Update();
  EXPECT_EQ(d->GetState(), ScreenDarken::kDark);
  EXPECT_FLOAT_EQ(Time(*d, d->GetFadeInClip()), 1.0f);
  d->Update();  // dark: nothing moves
  EXPECT_EQ(d->GetState(), ScreenDarken::kDark);
  EXPECT_FLOAT_EQ(d->GetProgress(), 1.0f);

  d->StartFadeOut(false);
  EXPECT_FLOAT_EQ(Time(*d, d->GetFadeInClip()), 0.0f);  // the other fade rewound
  // At the same 0.04 a step, 22 steps make 0.88, short of 0.9; the 23rd would make 0.92, so the
  // clip is held at 0.9 and the mesh hidden.
  for (int i = 0; i < 22; ++i) d->Update();
  EXPECT_EQ(d->GetState(), ScreenDarken::kClearing);
  EXPECT_TRUE(d->GetMesh()->IsVisible());
  d->Update();
  EXPECT_EQ(d->GetState(), ScreenDarken::kIdle);
  EXPECT_FLOAT_EQ(Time(*d, d->GetFadeOutClip()), 0.9f);
  EXPECT_FALSE(d->GetMesh()->IsVisible());
}

TEST_F(Darken, AnImmediateFadeOutEndsBeforeItReturns) {
  ScreenDarken* d = ScreenDarken::Get();
  d->Create();
  d->StartFadeIn();
  // Five steps leave the fade in near 0.2, so the immediate fade out interrupts a fade still
  // running.
  for (int i = 0; i < 5; ++i) d->Update();
  d->StartFadeOut(true);
  EXPECT_EQ(d->GetState(), ScreenDarken::kIdle);
  EXPECT_FALSE(d->GetMesh()->IsVisible());
  d->SetDark();
  EXPECT_EQ(d->GetState(), ScreenDarken::kDark);
  d->Hide();
  EXPECT_EQ(d->GetState(), ScreenDarken::kIdle);
}

}  // namespace
