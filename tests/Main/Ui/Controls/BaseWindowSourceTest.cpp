// The self-rendering window: its own "NULL" node under the nearest ancestor's, the press shrink,
// the focus pulse, and the grow and wobble intros, on a display of 1024 x 768 with the clock
// overridden.
#include <gtest/gtest.h>

#include <cmath>

#include "ControlsFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"
#include "Xrm/XResourceInstance.h"

namespace {

using ControlsTest::Controls;

uint64_t g_Now = 1000;
uint64_t TestClock() { return g_Now; }

class Windows : public Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    g_Now = 1000;
    ZelSetClockOverride(&TestClock);
  }
  void TearDown() override {
    ZelSetClockOverride(nullptr);
    Controls::TearDown();
  }
  // A window of 100 x 50 with the intro of the record, initialised.
  ZelPtr<BaseWindowSource> Make(uint32_t introType, uint32_t shortest = 50, uint32_t longest = 100) {
    ZelPtr<BaseWindowSource> w = CreateByClassId<BaseWindowSource>(CLSID_BaseWindowSource);
    BaseScreenControlStruct desc;
    desc.name = "Window";
    desc.width = 100;
    desc.height = 50;
    desc.introType = introType;
    desc.introMinMs = shortest;
    desc.introMaxMs = longest;
    w->Setup(desc);
    w->Initialize();
    return w;
  }
};

void ExpectScale(IXResourceInstance* node, float x, float y) {
  ASSERT_NE(node, nullptr);
  EXPECT_NEAR(node->GetScale()->x, x, 1e-4f);
  EXPECT_NEAR(node->GetScale()->y, y, 1e-4f);
  EXPECT_FLOAT_EQ(node->GetScale()->z, 1.0f);
}

TEST_F(Windows, ThePressShrinksByOnePercentOfTheDisplayAndTheFocusPulsesByThree) {
  ZelPtr<BaseWindowSource> w = Make(0);
  IXResourceInstance* node = w->GetNode();
  ExpectScale(node, 1, 1);
  w->SetFlag(BaseWindow::kFlagPressed, true);
  ExpectScale(node, 0.9232f, 0.8464f);
  w->SetFlag(BaseWindow::kFlagPressed, false);
  ExpectScale(node, 1, 1);

  EXPECT_TRUE(w->SetFocused(true));
  ExpectScale(node, 0.7696f, 0.5392f);
  w->GraphicUpdate(1000);  // the first frame has no delta
  w->GraphicUpdate(1250);
  ExpectScale(node, 1, 1);
  w->GraphicUpdate(1375);
  ExpectScale(node, 0.8848f, 0.7696f);
  // Pressed while focused: the shrink; released, the pulse starts again at 0.
  w->SetFlag(BaseWindow::kFlagPressed, true);
  ExpectScale(node, 0.9232f, 0.8464f);
  w->SetFlag(BaseWindow::kFlagPressed, false);
  EXPECT_EQ(w->GetPulseTime(), 0);
  ExpectScale(node, 0.7696f, 0.5392f);
  // Losing the focus: full size at once.
  EXPECT_TRUE(w->SetFocused(false));
  EXPECT_FALSE(w->SetFocused(false));
  EXPECT_EQ(w->GetPulseTime(), -1);
  ExpectScale(node, 1, 1);
  w->CleanUp();
}

TEST_F(Windows, AGrowIntroStartsOnTheScreenAndGrowsLinearlyOverItsSeededDuration) {
  ZelLocalRandSeed(5);
  ZelPtr<BaseWindowSource> w = Make(1);
  const float duration = w->GetIntroDuration();
  EXPECT_GE(duration, 50.0f);
  EXPECT_LE(duration, 100.0f);
  ZelLocalRandSeed(5);
  EXPECT_EQ(Make(1)->GetIntroDuration(), duration);

  IXResourceInstance* node = w->GetNode();
  ExpectScale(node, 0.001f, 0.001f);
  // Not on a screen: it stays hidden.
  w->GraphicUpdate(0);
  w->GraphicUpdate(500);
  ExpectScale(node, 0.001f, 0.001f);

  // On a screen it grows with the graphic time it is given, whatever the clock reads.
  w->SetParentScreen(nullptr);
  EXPECT_TRUE(w->IsIntroRunning());
  w->SetFocused(true);  // the pulse waits for the intro
  g_Now += 100000;
  w->GraphicUpdate(540);
  ExpectScale(node, 0, 0);
  g_Now += 100000;
  w->GraphicUpdate(565);
  ExpectScale(node, 25.0f / duration, 25.0f / duration);
  w->GraphicUpdate(740);
  ExpectScale(node, 1, 1);
  EXPECT_FALSE(w->IsIntroRunning());
  // Then the pulse takes over.
  w->GraphicUpdate(760);
  EXPECT_LT(node->GetScale()->x, 1.0f);
  w->CleanUp();
}

TEST_F(Windows, AWobbleRotatesForItsDurationRestsAndRepeats) {
  struct Case {
    int32_t type;
    float peak;
  };
  for (const Case c : {Case{4, std::sin(20 * 0.017453292f) / 2}, Case{3, std::sin(20 * 0.017453292f)}}) {
    SCOPED_TRACE(c.type);
    ZelPtr<BaseWindowSource> w = Make(0);
    w->SetIntroAnimation(c.type, 2, true, 300);
    EXPECT_TRUE(w->IsIntroRunning());
    IXResourceInstance* node = w->GetNode();
    g_Now = 1000;
    int runs = 0;
    bool wasTurning = false;
    float peak = 0;
    uint32_t lastTurn = 0;
    for (uint32_t t = 0; t <= 3000; t += 5, g_Now += 5) {
      w->GraphicUpdate(t);
      const float angle = node->GetOrientation()->z;
      peak = std::max(peak, std::fabs(angle));
      const bool turning = angle != 0;
      if (turning && !wasTurning) ++runs;
      if (turning) lastTurn = t;
      // The first run turns for 300 ms, then the window rests until 540 ms.
      if (t > 300 && t <= 540) {
        EXPECT_EQ(angle, 0.0f) << t;
      }
      wasTurning = turning || (wasTurning && t % 40 == 0);
      ExpectScale(node, 1, 1);
    }
    EXPECT_EQ(runs, 3);
    EXPECT_LT(lastTurn, 3 * 545u);
    EXPECT_FALSE(w->IsIntroRunning());
    EXPECT_NEAR(peak, c.peak, 1e-5f);
    w->CleanUp();
  }
}

TEST_F(Windows, TheNodeHangsUnderTheAncestorsAndWithoutNULLThereIsNone) {
  ZelPtr<RootWindow> root = CreateByClassId<RootWindow>(CLSID_RootWindow);
  root->Initialize();
  ZelPtr<BaseWindowSource> w = CreateByClassId<BaseWindowSource>(CLSID_BaseWindowSource);
  w->SetName("Child");
  root->AddChild(w.Get());
  IXResourceInstance* node = w->GetNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetParent(), root->pResource());
  EXPECT_EQ(w->pResource(), node);
  // The layout's moves reach the node.
  w->SetPosition(30, -20, 0);
  w->GraphicUpdate(0);
  EXPECT_FLOAT_EQ(node->GetPosition()->x, 30);
  EXPECT_FLOAT_EQ(node->GetPosition()->y, -20);
  w->CleanUp();
  EXPECT_EQ(w->GetNode(), nullptr);
  EXPECT_EQ(root->pResource()->GetNumChildren(), 0u);
  root->RemoveChild(w.Get());

  ControlsTest::UnloadResources();
  ZelPtr<BaseWindowSource> bare = CreateByClassId<BaseWindowSource>(CLSID_BaseWindowSource);
  bare->Initialize();
  EXPECT_EQ(bare->GetNode(), nullptr);
  EXPECT_EQ(bare->pResource(), nullptr);
  bare->SetFlag(BaseWindow::kFlagPressed, true);
  bare->SetFocused(true);
  bare->SetIntroAnimation(3, 0, true, 100);
  bare->GraphicUpdate(10);
  bare->CleanUp();
  root->CleanUp();
}

}  // namespace
