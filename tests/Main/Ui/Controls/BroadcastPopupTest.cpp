// The broadcast banner on a 480 x 320 display at 20 ms a frame: its queue (repeats, the front,
// the achievements, the bound on waiting messages), its slide (open, held, closed, the next
// message only then, its children shown while the slide is 0 or more), a message held open until
// ResetDisplayTime (which drops one still waiting), its ten layout edges, and its open limit worked out only once the edge
// "TOP_OFF" and a display height are both known.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "Support/BannerFixture.h"
#include "Support/EdgeFixture.h"
#include "Support/LogCapture.h"
#include "Support/TestFontImp.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_BroadcastPopup.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XFontManager.h"

namespace {

using VunksTest::BannerScope;
constexpr uint8_t kTextSection = 79;  // the tests' own; the guard takes its texts away

class BroadcastPopupTest : public ControlsTest::Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    XFontManager::GetInstance()->SetImplementation(&m_Font);
  }
  void TearDown() override {
    XFontManager::GetInstance()->SetImplementation(nullptr);
    Controls::TearDown();
  }
  static std::vector<std::string> Texts(const Q7_BroadcastPopup& banner) {
    std::vector<std::string> out;
    for (const auto& m : banner.GetQueue()) out.push_back(std::string(m.text.c_str()) + "@" + std::to_string(m.displayTime));
    return out;
  }
  // Whether the three children show as the slide says (the icon only with an icon).
  static void ExpectChildrenFollowTheSlide(const Q7_BroadcastPopup& banner, bool iconShown = true) {
    const bool shown = banner.GetSlide() >= 0.0f;
    EXPECT_EQ(banner.GetBox()->IsShown(), shown) << banner.GetSlide();
    EXPECT_EQ(banner.GetMessageText()->IsShown(), shown) << banner.GetSlide();
    EXPECT_EQ(banner.GetIcon()->IsShown(), shown && iconShown) << banner.GetSlide();
  }

  VunksTest::TestFontImp m_Font;
};

TEST_F(BroadcastPopupTest, TheQueueKeepsOneOfARepeatAndTakesAchievementsByIndex) {
  const struct {
    const char* name;
    void (*fill)(Q7_BroadcastPopup&);
    std::vector<std::string> expect;
  } cases[] = {
      {"a repeat in a row", [](Q7_BroadcastPopup& b) { b.AddMessage("hi", 3), b.AddMessage("hi", 3); }, {"hi@3.000000"}},
      {"another time",
       [](Q7_BroadcastPopup& b) { b.AddMessage("hi", 3), b.AddMessage("hi", 5); },
       {"hi@3.000000", "hi@5.000000"}},
      {"not in a row",
       [](Q7_BroadcastPopup& b) { b.AddMessage("hi", 3), b.AddMessage("ho", 3), b.AddMessage("hi", 3); },
       {"hi@3.000000", "ho@3.000000", "hi@3.000000"}},
      {"the front keeps repeats",
       [](Q7_BroadcastPopup& b) { b.AddMessage("hi", 3), b.AddMessageFront("hi", 3), b.AddMessageFront("up", -1); },
       {"up@-1.000000", "hi@3.000000", "hi@3.000000"}},
      // Without a text manager a key stands for its text.
      {"achievement 0", [](Q7_BroadcastPopup& b) { b.AddAchievementMessage(0); }, {"FEText.Achievement1@3.000000"}},
      {"achievement 21", [](Q7_BroadcastPopup& b) { b.AddAchievementMessage(21); }, {"FEText.Achievement22@3.000000"}},
      {"achievements outside 0-21",
       [](Q7_BroadcastPopup& b) { b.AddAchievementMessage(22), b.AddAchievementMessage(-1); },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BannerScope banner;
    c.fill(*banner.Get());
    EXPECT_EQ(Texts(*banner.Get()), c.expect);
    for (const auto& m : banner->GetQueue()) EXPECT_EQ(m.iconGraphicId, Q7_BroadcastPopup::kGraphicID_WelcomeVunk);
  }
}

// With a text manager the banner shows the achievement's text, not its key.
TEST_F(BroadcastPopupTest, AnAchievementShowsItsText) {
  VunksTest::TextStoreGuard store;
  ZelPtr<TextMan> texts = CreateByClassId<TextMan>(CLSID_TextMan);
  ASSERT_TRUE(texts);
  ASSERT_GE(GetDataResourceManager()->AddResource("FEText.Achievement1", "Scientist Stumped", kTextSection,
                                                  XDataResourceManager::kFlagAllowChange),
            0);
  BannerScope banner;
  banner->AddAchievementMessage(0);
  ASSERT_EQ(banner->GetQueue().size(), 1u);
  EXPECT_EQ(banner->GetQueue()[0].text, "Scientist Stumped");
  EXPECT_EQ(banner->GetQueue()[0].displayTime, 3.0f);
  banner.Frames(1);
  EXPECT_EQ(banner->GetMessageText()->GetText(), "Scientist Stumped");
  texts.Reset();
}

TEST_F(BroadcastPopupTest, AMessageOpensStaysItsTimeClosesAndOnlyThenTheNextStarts) {
  BannerScope banner;
  ASSERT_TRUE(banner->HasOpenLimit());
  EXPECT_FLOAT_EQ(banner->GetOpenLimit(), 1.0f - 160.0f / 164.0f + 1.2f);
  ExpectChildrenFollowTheSlide(*banner.Get());
  banner->AddMessage("first", 3);
  banner->AddMessage("second", 3);
  // From -0.1 to about 1.224 at 0.02 a frame.
  uint32_t frames = 0;
  while (!banner->IsSlideAtEnd(true) && frames < 1000) {
    banner.Frames(1);
    ++frames;
    ExpectChildrenFollowTheSlide(*banner.Get());
    if (HasFailure()) return;
  }
  EXPECT_EQ(frames, 67u);
  EXPECT_EQ(banner->GetMessageText()->GetText(), "first");
  EXPECT_EQ(banner->GetQueue().size(), 1u);
  const uint32_t open = banner.FramesUntilClosing();
  EXPECT_GE(open, 149u);
  EXPECT_LE(open, 151u);
  frames = 0;
  while (!banner->IsSlideAtEnd(false) && frames < 1000) {
    banner.Frames(1);
    ++frames;
    ExpectChildrenFollowTheSlide(*banner.Get());
    EXPECT_EQ(banner->GetMessageText()->GetText(), "first");
    if (HasFailure()) return;
  }
  EXPECT_GE(frames, 66u);
  EXPECT_LE(frames, 67u);
  EXPECT_EQ(banner->GetQueue().size(), 1u) << "the next waits until the banner is hidden";
  banner.Frames(1);
  EXPECT_TRUE(banner->IsShowing());
  EXPECT_EQ(banner->GetMessageText()->GetText(), "second");
  EXPECT_TRUE(banner->GetQueue().empty());
}

TEST_F(BroadcastPopupTest, AMessageWithoutATimeStaysUntilResetDisplayTimeClosesIt) {
  {
    // Nothing up yet: a waiting message without a time goes (nothing else could close it), one
    // with a time stays.
    BannerScope banner;
    banner->AddMessage("before", -1);
    banner->AddMessage("timed", 3);
    banner->ResetDisplayTime();
    EXPECT_FALSE(banner->IsClosing());
    ASSERT_EQ(banner->GetQueue().size(), 1u);
    EXPECT_EQ(banner->GetQueue()[0].text, "timed");
  }
  BannerScope banner;
  banner->AddMessage("turn", -1);
  banner->AddMessage("later", 3);
  EXPECT_LE(banner.FramesUntilOpen(), 67u);
  banner.Frames(2000);
  EXPECT_TRUE(banner->IsSlideAtEnd(true));
  EXPECT_TRUE(banner->IsShowing());
  banner->ResetDisplayTime();
  EXPECT_TRUE(banner->IsClosing());
  EXPECT_FALSE(banner->IsShowing());
  EXPECT_LE(banner.FramesUntilHidden(), 67u);
  banner.Frames(1);
  EXPECT_EQ(banner->GetMessageText()->GetText(), "later");
  // Its time holds it open for the usual span, then it closes too.
  EXPECT_LE(banner.FramesUntilClosing(), 67u + 151u);
}

TEST_F(BroadcastPopupTest, AMessageWithoutAnIconHidesTheIconAndKeepsTheText) {
  BannerScope banner;
  Q7_BroadcastPopup& popup = *banner.Get();
  popup.AddMessage("opening", -1);
  ASSERT_LE(banner.FramesUntilOpen(), 67u);
  ExpectChildrenFollowTheSlide(popup, true);
  popup.ShowMessage({-1, "no icon", 2.0f});
  EXPECT_EQ(popup.GetMessageText()->GetText(), "no icon");
  EXPECT_EQ(popup.GetDisplayTime(), 2.0f);
  EXPECT_EQ(popup.GetTimeShown(), 0.0f);
  for (uint32_t frame = 0; frame < 2; ++frame) {
    ExpectChildrenFollowTheSlide(popup, false);
    banner.Frames(1);
  }
  popup.ShowMessage({Q7_BroadcastPopup::kGraphicID_WelcomeVunk, "icon", 2.0f});
  ExpectChildrenFollowTheSlide(popup, true);
}

TEST_F(BroadcastPopupTest, AThirtyThirdWaitingMessageIsDroppedWithALogLine) {
  for (bool front : {false, true}) {
    SCOPED_TRACE(front);
    BannerScope banner;
    for (uint32_t i = 0; i < Q7_BroadcastPopup::kMaxWaiting; ++i) {
      std::string text = "m";
      text += std::to_string(i);
      banner->AddMessage(text.c_str(), 3);
    }
    VunksTest::LogCapture log;
    // A repeat of the last one is no new message.
    banner->AddMessage("m31", 3);
    EXPECT_EQ(log.Text(), "");
    if (front)
      banner->AddMessageFront("extra", 3);
    else
      banner->AddMessage("extra", 3);
    ASSERT_EQ(banner->GetQueue().size(), Q7_BroadcastPopup::kMaxWaiting);
    EXPECT_EQ(banner->GetQueue().front().text, "m0");
    EXPECT_EQ(banner->GetQueue().back().text, "m31");
    EXPECT_NE(log.Text().find("\"extra\" is not shown"), std::string::npos) << log.Text();
    // Once one has shown, there is room again.
    banner.Frames(1);
    banner->AddMessage("extra", 3);
    EXPECT_EQ(banner->GetQueue().back().text, "extra");
  }
}

TEST_F(BroadcastPopupTest, TheTenEdgesExistOnceWithTheirValuesAtThisSize) {
  BannerScope banner;
  // 480 x 320: TOP 159, TOP_OFF 164, the height between TOP and BOTTOM 318, the width 478, the
  // margins 7.95; hidden, the slide is -0.1.
  const float bottom = 164.0f + 318.0f * -0.16f * -0.1f, top = bottom + 318.0f * 0.16f;
  const float left = -239.0f + 478.0f * 0.2f, right = 239.0f - 478.0f * 0.2f, margin = 318.0f * 0.025f;
  const float iconTop = top - 0.75f * margin, iconBot = bottom + 0.75f * margin, iconLeft = left + 0.75f * margin;
  const float iconRight = iconLeft + (iconTop - iconBot);
  const struct {
    const char* name;
    float position;
    uint32_t axis;
  } edges[] = {{"BroadcastPopupBottomEdge", bottom, kEdgeAxis_Vertical},
               {"BroadcastPopupTopEdge", top, kEdgeAxis_Vertical},
               {"BroadcastPopupLeftEdge", left, kEdgeAxis_Horizontal},
               {"BroadcastPopupRightEdge", right, kEdgeAxis_Horizontal},
               {"IconTop", iconTop, kEdgeAxis_Vertical},
               {"IconBot", iconBot, kEdgeAxis_Vertical},
               {"IconLeft", iconLeft, kEdgeAxis_Horizontal},
               {"IconRight", iconRight, kEdgeAxis_Horizontal},
               {"TextRight", right - (iconRight - left), kEdgeAxis_Horizontal},
               {"TextLeft", iconRight + 0.75f * margin, kEdgeAxis_Horizontal}};
  const uint32_t live = ScreenEdgeManager::GetLiveEdgeCount();
  {
    // A second banner finds the edges made and makes none of its own.
    ZelPtr<Q7_BroadcastPopup> second = CreateByClassId<Q7_BroadcastPopup>(CLSID_Q7_BroadcastPopup);
    ASSERT_TRUE(second);
    second->Initialize();
    EXPECT_EQ(ScreenEdgeManager::GetLiveEdgeCount(), live);
    ControlsTest::Tasks()->KillChildren(second.Get());
    second->CleanUp();
  }
  for (const auto& e : edges) {
    SCOPED_TRACE(e.name);
    const int32_t id = ScreenEdgeManager::FindEdge(e.name);
    ASSERT_GE(id, 0);
    EXPECT_NEAR(ScreenEdgeManager::GetEdgePosition(id), e.position, 1e-3f);
    EXPECT_EQ(ScreenEdgeManager::GetEdgeAxis(id), e.axis);
  }
  // The box spans the four banner edges, and opening slides them down.
  banner->AddMessage("hi", 3);
  banner.FramesUntilOpen();
  // The edges' pass of the next frame takes the multiplier the banner wrote.
  banner.Frames(1);
  const float open = 164.0f + 318.0f * -0.16f * banner->GetOpenLimit();
  EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("BroadcastPopupBottomEdge"), open, 1e-3f);
  EXPECT_NEAR(banner->GetBox()->GetSize().y, 318.0f * 0.16f, 1e-3f);
  EXPECT_NEAR(banner->GetBox()->GetSize().x, right - left, 1e-3f);
}

// The limit divides by TOP_OFF and scales by the display's height: a banner made before the edge
// or the display stays hidden, taking nothing off its queue, until both are there.
TEST_F(BroadcastPopupTest, TheOpenLimitWaitsForTheEdgeAndTheDisplayHeight) {
  for (bool withEdges : {false, true}) {
    SCOPED_TRACE(withEdges);
    std::unique_ptr<EdgeTest::EdgeTable> edges;
    if (withEdges) edges = std::make_unique<EdgeTest::EdgeTable>(0.0f, 0.0f);
    ZelPtr<Q7_BroadcastPopup> banner = CreateByClassId<Q7_BroadcastPopup>(CLSID_Q7_BroadcastPopup);
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->HasOpenLimit());
    if (!edges) edges = std::make_unique<EdgeTest::EdgeTable>(0.0f, 0.0f);
    banner->Initialize();
    banner->AddMessage("early", 3);
    uint32_t time = 1000;
    for (uint32_t i = 0; i < 5; ++i) {
      EdgeTest::EdgeTable::Frame(time += 20);
      banner->GraphicUpdate(time);
    }
    EXPECT_FALSE(banner->HasOpenLimit());
    EXPECT_EQ(banner->GetQueue().size(), 1u);
    EXPECT_EQ(banner->GetSlide(), Q7_BroadcastPopup::kHiddenSlide);
    EXPECT_FALSE(banner->GetBox()->IsShown());
    EdgeTest::DisplayScope::Set(480.0f, 320.0f);
    EdgeTest::EdgeTable::Frame(time += 20);
    banner->GraphicUpdate(time);
    ASSERT_TRUE(banner->HasOpenLimit());
    EXPECT_FLOAT_EQ(banner->GetOpenLimit(), 1.0f - 160.0f / 164.0f + 1.2f);
    EXPECT_TRUE(banner->IsShowing());
    EXPECT_TRUE(banner->GetQueue().empty());
    ControlsTest::Tasks()->KillChildren(banner.Get());
    banner->CleanUp();
    banner.Reset();
    edges.reset();
  }
}

}  // namespace
