// The match's screen dimmer: its overlay placed and hidden, a request applied in the next
// graphics update (the later of two in one tick winning), "In" and "Out" started at once in
// either direction and the overlay hidden only when "Out" has ended, the state lines it prints,
// and requests left pending while the overlay resource is missing.
#include <gtest/gtest.h>

#include <string>

#include "MatchFixture.h"
#include "ServiceFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "WorldFixture.h"
#include "XInput/DisplayMetrics.h"
#include "XSAnim/XPaperClipInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"

namespace {

constexpr const char* kBundle = "GloomTest";
constexpr float kClipSeconds = 0.3f;

// In the headless match, whose resource manager makes the instances.
class ScreenGloomManTest : public MatchTest::MatchWorld {
 protected:
  void SetUp() override {
    SetDisplayWidth(1024.0f);
    SetDisplayHeight(768.0f);
    MatchWorld::SetUp();
  }
  void TearDown() override {
    gloom.Reset();
    if (loaded) XrmTest::Grm()->UnloadBundle(kBundle);
    MatchWorld::TearDown();
    SetDisplayWidth(480.0f);
    SetDisplayHeight(320.0f);
  }
  // "GloomFader" with its two clips, as a cut-out mesh.
  void AddFader() {
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>("GloomFader");
    XrmTest::SetMeshContent(d.Get(), {{XString("In"), kClipSeconds}, {XString("Out"), kClipSeconds}},
                            {{XString("quad"), {0.0f, 0.0f, 0.0f}}});
    ASSERT_EQ(XrmTest::LoadDescriptors(kBundle, {d.Get()}), ZEL_OK);
    loaded = true;
  }
  // The dimmer made by class id and initialised; what it printed.
  std::string Make() {
    testing::internal::CaptureStdout();
    gloom = WorldTest::MakeTask<ScreenGloomMan>(CLSID_ScreenGloomMan);
    return testing::internal::GetCapturedStdout();
  }
  // One graphics update after the overlay's clip has run for the seconds; what it printed.
  std::string Frame(float seconds = 0.0f) {
    // A frame's update shows the frame the previous ones reached: a second one with no time
    // passed lets the clip see where it is.
    if (XMeshInstance* overlay = gloom->GetOverlay()) {
      overlay->Update(seconds);
      overlay->Update(0.0f);
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(gloom->GraphicUpdate(0), 0u);
    return testing::internal::GetCapturedStdout();
  }
  std::string PlayingClip() {
    XMeshInstance* overlay = gloom->GetOverlay();
    int32_t in = -1, out = -1;
    overlay->GetAnimIndex("In", &in);
    overlay->GetAnimIndex("Out", &out);
    const int32_t current = static_cast<int32_t>(overlay->GetPaperClipInstance()->GetCurrentClip());
    return !overlay->IsAnimPlaying(0) ? "none" : current == in ? "In" : current == out ? "Out" : "?";
  }
  ZelPtr<ScreenGloomMan> gloom;
  bool loaded = false;
};

TEST_F(ScreenGloomManTest, TheOverlayIsPlacedOverTheDisplayHiddenAndTheDimmerStartsFadedOut) {
  AddFader();
  EXPECT_EQ(Make(), "ScreenGloomMan::SetState - kFadedOut\n");
  ASSERT_TRUE(gloom);
  EXPECT_EQ(ScreenGloomMan::GetInstance(), gloom.Get());
  XMeshInstance* overlay = gloom->GetOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetSceneIndex(), 23);
  EXPECT_FLOAT_EQ(overlay->GetPosition()->x, ScaleToDisplayX(240.0f));
  EXPECT_FLOAT_EQ(overlay->GetPosition()->y, ScaleToDisplayY(144.0f));
  EXPECT_EQ(overlay->GetPosition()->z, 23.0f);
  EXPECT_FLOAT_EQ(overlay->GetScale()->x, ScaleToDisplayY(0.6f));
  EXPECT_FLOAT_EQ(overlay->GetScale()->z, ScaleToDisplayY(0.6f));
  EXPECT_FALSE(overlay->IsVisible());
  EXPECT_EQ(gloom->GetState(), ScreenGloomMan::kFadedOut);
  EXPECT_EQ(gloom->GetUpdateType(), 6u);
  EXPECT_EQ(gloom->LogicUpdate(20), 20u);
  // Fading out what is not dim only says so.
  gloom->RequestFade(ScreenGloomMan::kRequestFadeOut);
  EXPECT_EQ(Frame(), "ScreenGloomMan::FadeOut - already fading/faded out\n");
  EXPECT_EQ(gloom->GetState(), ScreenGloomMan::kFadedOut);
  EXPECT_EQ(gloom->GetPendingRequest(), ScreenGloomMan::kNoRequest);
  gloom->CleanUp();
  EXPECT_EQ(gloom->GetOverlay(), nullptr);
  gloom.Reset();
  EXPECT_EQ(ScreenGloomMan::GetInstance(), nullptr);
}

TEST_F(ScreenGloomManTest, AFadeRunsItsClipToTheEndAndTheLaterRequestOfATickWins) {
  AddFader();
  Make();
  XMeshInstance* overlay = gloom->GetOverlay();
  ASSERT_NE(overlay, nullptr);
  gloom->RequestFade(ScreenGloomMan::kRequestFadeIn);
  EXPECT_EQ(Frame(), "ScreenGloomMan::SetState - kFadingIn\n");
  EXPECT_TRUE(overlay->IsVisible());
  EXPECT_EQ(PlayingClip(), "In");
  EXPECT_EQ(Frame(0.1f), "");  // still fading in
  EXPECT_EQ(Frame(0.3f), "ScreenGloomMan::SetState - kFadedIn\n");
  EXPECT_TRUE(overlay->IsVisible());
  // One screen closes as the next opens, in one tick: it stays dim.
  gloom->RequestFade(ScreenGloomMan::kRequestFadeOut);
  gloom->RequestFade(ScreenGloomMan::kRequestFadeIn);
  EXPECT_EQ(Frame(), "ScreenGloomMan::FadeIn - already fading/faded in\n");
  EXPECT_EQ(gloom->GetState(), ScreenGloomMan::kFadedIn);
  // Closing: "Out" runs with the overlay up, which goes only when it has ended.
  gloom->RequestFade(ScreenGloomMan::kRequestFadeOut);
  EXPECT_EQ(Frame(), "ScreenGloomMan::SetState - kFadingOut\n");
  EXPECT_EQ(PlayingClip(), "Out");
  EXPECT_TRUE(overlay->IsVisible());
  gloom->RequestFade(ScreenGloomMan::kRequestFadeOut);
  EXPECT_EQ(Frame(0.1f), "ScreenGloomMan::FadeOut - already fading/faded out\n");
  EXPECT_TRUE(overlay->IsVisible());
  EXPECT_EQ(Frame(0.3f), "ScreenGloomMan::SetState - kFadedOut\n");
  EXPECT_FALSE(overlay->IsVisible());
}

TEST_F(ScreenGloomManTest, ARequestAgainstARunningFadeTurnsItAtOnce) {
  AddFader();
  Make();
  XMeshInstance* overlay = gloom->GetOverlay();
  ASSERT_NE(overlay, nullptr);
  gloom->RequestFade(ScreenGloomMan::kRequestFadeIn);
  Frame();
  // Fading in, a fade-out starts "Out" in the same update; the overlay stays up until it ends.
  gloom->RequestFade(ScreenGloomMan::kRequestFadeOut);
  EXPECT_EQ(Frame(0.1f), "ScreenGloomMan::SetState - kFadingOut\n");
  EXPECT_EQ(PlayingClip(), "Out");
  EXPECT_TRUE(overlay->IsVisible());
  // And fading out, a fade-in starts "In" again.
  gloom->RequestFade(ScreenGloomMan::kRequestFadeIn);
  EXPECT_EQ(Frame(0.1f), "ScreenGloomMan::SetState - kFadingIn\n");
  EXPECT_EQ(PlayingClip(), "In");
  EXPECT_TRUE(overlay->IsVisible());
  EXPECT_EQ(Frame(0.4f), "ScreenGloomMan::SetState - kFadedIn\n");
}

TEST_F(ScreenGloomManTest, WithoutTheOverlayRequestsStayPendingAndNothingIsPrinted) {
  EXPECT_EQ(Make(), "ScreenGloomMan::SetState - kFadedOut\n");
  ASSERT_TRUE(gloom);
  EXPECT_EQ(gloom->GetOverlay(), nullptr);
  gloom->RequestFade(ScreenGloomMan::kRequestFadeIn);
  EXPECT_EQ(Frame(), "");
  EXPECT_EQ(gloom->GetPendingRequest(), ScreenGloomMan::kRequestFadeIn);
  testing::internal::CaptureStdout();
  gloom->FadeIn();
  gloom->FadeOut();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(gloom->GetState(), ScreenGloomMan::kFadedOut);
}

}  // namespace
