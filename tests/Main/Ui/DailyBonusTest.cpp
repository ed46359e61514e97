// The daily bonus's panel set-up: the four edges it slides on, the record the panel is made
// from (through a panel double standing under the panel's class id), and what it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/PanelStruct_DailyBonus.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

using Edges = ScreenEdgeManager;
using FrontEndHarness::UiWorld;
using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Zero = GenericCallback::ZeroParam<Recorder>;

// The daily-bonus panel's double: it takes only its own records and keeps a copy of each.
class TestDailyBonusPanel : public BasePanel {
  ZEL_DECLARE_CLASS(TestDailyBonusPanel, XEntityClass)

 public:
  using BasePanel::Setup;
  // The type check comes first because the cast below is valid only for a daily-bonus record. The
  // base set-up runs before the copy, and its error is passed on, so kept changes only when the
  // whole set-up succeeded.
  ZelResult Setup(const BasePanelStruct& record) override {
    if (!record.IsOfType(kPanel_DailyBonus)) return ZEL_E_FAIL;
    const ZelResult r = BasePanel::Setup(record);
    if (r != ZEL_OK) return r;
    // A copy, not a pointer: the tests read it long after the call that made the record has
    // returned. It also holds a reference of its own to the callback, which the reference count
    // check further down relies on.
    kept = static_cast<const PanelStruct_DailyBonus&>(record);
    return ZEL_OK;
  }
  PanelStruct_DailyBonus kept;
};

}  // namespace

// Filed under the real panel's name and class id, so code that creates a panel by that id gets the
// double once it is registered. The record stands before the class object, which takes its
// address.
ZEL_CLASS_RECORD(TestDailyBonusPanel, "Q7_DailyBonusPanel", CLSID_Q7_DailyBonusPanel, &g_VunksVUDUnit, 0);
XEntityClass TestDailyBonusPanel::s_Class(&s_TestDailyBonusPanel_Record, BasePanel::StaticClass(),
                                          &ZelFactory<TestDailyBonusPanel>);

namespace {

constexpr const char* kEdgeNames[] = {"DailyBonus_BottomEdge", "DailyBonus_TopEdge", "DailyBonus_LeftEdge",
                                      "DailyBonus_RightEdge"};

// A plain screen with the panel double registered.
struct BonusScreen {
  // The double has to replace the panel class before any bonus is popped up, since a panel made
  // earlier would not be one and Panel() would answer null for it.
  explicit BonusScreen(UiWorld& ui) {
    FrontEndTest::ReplaceClass(CLSID_Q7_DailyBonusPanel, TestDailyBonusPanel::StaticClass());
    screen = ui.OpenScreen(BaseScreen::StaticClass());
  }
  // Tests declare this after their UiWorld, so it is destroyed first and the screen is cleaned up
  // while that world still exists. The check covers a screen that failed to open.
  ~BonusScreen() {
    if (screen) screen->CleanUp();
  }
  // Null means either that the index is empty or that another class of panel sits there; Panels()
  // tells the two apart. The default 200 is the index the first panel of a screen gets.
  TestDailyBonusPanel* Panel(int32_t index = 200) const {
    return dynamic_cast<TestDailyBonusPanel*>(screen->GetPanel(index));
  }
  // Counts panels of any class over the ten indices 200 to 209.
  uint32_t Panels() const {
    uint32_t n = 0;
    for (int32_t i = 200; i < 210; ++i) n += screen->GetPanel(i) ? 1 : 0;
    return n;
  }
  ZelPtr<BaseScreen> screen;
};

// One surviving edge is enough for true, so a false answer proves that all four names are gone.
// FindEdge gives -1 for a name it does not hold.
bool EdgesLive() {
  for (const char* name : kEdgeNames)
    if (Edges::FindEdge(name) != -1) return true;
  return false;
}

TEST(DailyBonus, ThePanelSlidesDownFromAboveTheDisplayOntoItsEdges) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    BonusScreen s(ui);
    Recorder recorder;
    FrontendMan::PopUpDailyBonus(3, XString("Coins=50"), Zero::Make(&Recorder::Zero, &recorder), s.screen.Get());
    TestDailyBonusPanel* panel = s.Panel();
    ASSERT_NE(panel, nullptr);
    ui.Frame(0);
    const float topOff = Edges::FindEdgePosition("TOP_OFF");
    // The distance is taken without its sign, so the fractions below do not depend on which way
    // the axis runs.
    const float height = std::fabs(Edges::FindEdgePosition("TOP") - Edges::FindEdgePosition("BOTTOM"));
    const float left = Edges::FindEdgePosition("LEFT"), right = Edges::FindEdgePosition("RIGHT");
    const float width = std::fabs(right - left);
    EXPECT_NEAR(Edges::FindEdgePosition("DailyBonus_BottomEdge"), topOff, 1.0f) << "hidden above the display";
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShowing | BasePanel::kShowRequested | BasePanel::kShown));
    // Stopping part of the way catches a panel that jumps: the edge must have left its start here
    // and must still be higher than its final place after the next twenty frames.
    ui.Frames(4);
    const float during = Edges::FindEdgePosition("DailyBonus_BottomEdge");
    EXPECT_LT(during, topOff);
    ui.Frames(20);
    ASSERT_TRUE(panel->HasPanelFlag(BasePanel::kShown));
    EXPECT_LT(Edges::FindEdgePosition("DailyBonus_BottomEdge"), during);
    // The resting places are measured down from TOP_OFF, not from TOP. For a height of 300 the
    // bottom edge ends 255 below it and the top edge 45 below, which leaves a panel 210 high, or
    // 0.70 of the height.
    EXPECT_NEAR(Edges::FindEdgePosition("DailyBonus_BottomEdge"), topOff - 0.85f * height, 0.01f);
    EXPECT_NEAR(Edges::FindEdgePosition("DailyBonus_TopEdge"), topOff - 0.15f * height, 0.01f);
    // An inset of 0.075 on both sides leaves the panel 0.85 of the width.
    EXPECT_NEAR(Edges::FindEdgePosition("DailyBonus_LeftEdge"), left + 0.075f * width, 0.01f);
    EXPECT_NEAR(Edges::FindEdgePosition("DailyBonus_RightEdge"), right - 0.075f * width, 0.01f);
    ASSERT_EQ(UiWorld::Find(s.screen->GetPanelParentWindow(), "DailyBonusPanel").window, panel);
    // The panel's own rectangle (a panel answers its parent's absolute position, for its
    // children placed without edges).
    const XVector3 at = panel->GetPosition();
    const XVector2f size = panel->GetSize();
    // The position is the panel's centre and y grows upwards, so the top is the centre plus half
    // the height and the bottom is the centre minus it.
    EXPECT_NEAR(at.y + size.y / 2, topOff - 0.15f * height, 0.01f);
    EXPECT_NEAR(at.y - size.y / 2, topOff - 0.85f * height, 0.01f);
    EXPECT_NEAR(at.x - size.x / 2, left + 0.075f * width, 0.01f);
    EXPECT_NEAR(at.x + size.x / 2, right - 0.075f * width, 0.01f);
  });
}

TEST(DailyBonus, TheRecordHoldsWhatTheCallGaveAndThePanelItsOwnCopies) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    BonusScreen s(ui);
    Recorder recorder;
    ZelPtr<FrontEndCallback> callback = Zero::Make(&Recorder::Zero, &recorder);
    // A plain pointer names the callback without adding a reference, so the count checked at the
    // end is not raised by the test itself.
    FrontEndCallback* given = callback.Get();
    XString rewards("Coins=50,Gems=0,Cards=2");
    // Both values are read before the call, so the checks at the end compare with the state found
    // here and not with an assumed empty one.
    const uint32_t backStack = w.frontEnd->GetBackStackDepth();
    const bool popUpShowing = w.frontEnd->IsPopUpShowing();
    FrontendMan::PopUpDailyBonus(8, rewards, callback, s.screen.Get());
    TestDailyBonusPanel* panel = s.Panel();
    ASSERT_NE(panel, nullptr);
    const PanelStruct_DailyBonus& r = panel->kept;
    EXPECT_STREQ(r.name, "DailyBonusPanel");
    EXPECT_EQ(r.typeCode, static_cast<uint32_t>(kPanel_DailyBonus));
    EXPECT_TRUE(r.IsOfType(16) && r.IsOfType(0) && !r.IsOfType(3));
    EXPECT_EQ(r.modal, 1);
    EXPECT_EQ(r.boxStyle, 1u);
    EXPECT_EQ(r.removeWhenHidden, 1);
    // The sliding edge is the panel's own bottom edge, so moving that one edge brings the panel
    // in.
    EXPECT_STREQ(r.slideEdge, "DailyBonus_BottomEdge");
    EXPECT_STREQ(r.topEdge, "DailyBonus_TopEdge");
    EXPECT_STREQ(r.bottomEdge, "DailyBonus_BottomEdge");
    EXPECT_STREQ(r.leftEdge, "DailyBonus_LeftEdge");
    EXPECT_STREQ(r.rightEdge, "DailyBonus_RightEdge");
    EXPECT_EQ(r.day, 8);
    EXPECT_STREQ(r.rewards.c_str(), "Coins=50,Gems=0,Cards=2");
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kModal));
    // The caller's text and callback may go: the panel keeps its own.
    rewards.AssignText("Coins=1");
    callback.Reset();
    EXPECT_STREQ(panel->kept.rewards.c_str(), "Coins=50,Gems=0,Cards=2");
    // This has to be an ASSERT: with the caller's reference gone, the kept copy is what keeps the
    // object alive, and the next line reads through the plain pointer.
    ASSERT_EQ(panel->kept.callback.Get(), given);
    EXPECT_EQ(given->GetRefCount(), 1u) << "the record's reference went with the record";
    // No back handler, no pop-up.
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), backStack);
    EXPECT_EQ(w.frontEnd->IsPopUpShowing(), popUpShowing);
  });
}

TEST(DailyBonus, ASecondBonusSharesTheEdgesOfTheFirst) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    BonusScreen s(ui);
    FrontendMan::PopUpDailyBonus(1, XString("Coins=5"), {}, s.screen.Get());
    ui.Frames(20);
    const int32_t bottom = Edges::FindEdge("DailyBonus_BottomEdge");
    ASSERT_NE(bottom, -1);
    FrontendMan::PopUpDailyBonus(2, XString("Coins=6"), {}, s.screen.Get());
    EXPECT_EQ(s.Panels(), 2u);
    // The same index as before means the second call found the existing edge and did not create
    // another under the same name.
    EXPECT_EQ(Edges::FindEdge("DailyBonus_BottomEdge"), bottom);
    ASSERT_NE(s.Panel(201), nullptr);
    EXPECT_EQ(s.Panel(201)->kept.day, 2);
    EXPECT_STREQ(s.Panel(201)->kept.bottomEdge, s.Panel(200)->kept.bottomEdge);
    ui.Frames(20);
    EXPECT_TRUE(s.Panel(201)->HasPanelFlag(BasePanel::kShown));
    // The second pop-up must bring the shared edges back to the same resting place, not to one
    // worked out from where the first had left them.
    EXPECT_NEAR(Edges::FindEdgePosition("DailyBonus_TopEdge"),
                Edges::FindEdgePosition("TOP_OFF") -
                    0.15f * std::fabs(Edges::FindEdgePosition("TOP") - Edges::FindEdgePosition("BOTTOM")),
                0.01f);
  });
}

TEST(DailyBonus, WhatIsRefusedShowsNothingAndLeavesNoEdges) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    BonusScreen s(ui);
    VunksTest::LogCapture log;
    // No screen; a reward list past 1,024 bytes; exactly 1,024 is taken.
    FrontendMan::PopUpDailyBonus(1, XString("Coins=5"), {}, nullptr);
    EXPECT_EQ(log.Count("FrontendMan: daily bonus"), 1u) << log.Text();
    // Cleared so that the next refusal is counted alone; otherwise its count would include the
    // line logged for the null screen.
    log.Clear();
    std::string tooLong = "Coins=";
    // The prefix is 6 bytes, so 1,019 digits make 1,025, one more than is taken.
    tooLong.append(1019, '1');
    ASSERT_EQ(tooLong.size(), 1025u);
    FrontendMan::PopUpDailyBonus(1, XString(tooLong.c_str()), {}, s.screen.Get());
    EXPECT_EQ(log.Count("FrontendMan: daily bonus"), 1u) << log.Text();
    EXPECT_EQ(s.Panels(), 0u);
    // Checked before the accepted call below, which may create the edges.
    EXPECT_FALSE(EdgesLive());
    // Dropping the first letter gives exactly 1,024 bytes. The text then starts with "oins=" and
    // is still taken, so it is the length that decides here.
    FrontendMan::PopUpDailyBonus(1, XString(tooLong.substr(1).c_str()), {}, s.screen.Get());
    EXPECT_EQ(s.Panels(), 1u);
    s.screen->GetPanel(200)->RemoveFromParent();
  });
}

TEST(DailyBonus, AScreenHoldingTenPanelsShowsNoBonusAndKeepsNoEdges) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    BonusScreen s(ui);
    for (int i = 0; i < 10; ++i) {
      BasePanelStruct record;
      std::string name = "Panel";
      name += std::to_string(i);
      record.name = name.c_str();
      // These panels use the manager's general edges, so any DailyBonus edge found at the end
      // could only come from the bonus call.
      record.topEdge = "TOP", record.bottomEdge = "BOTTOM", record.leftEdge = "LEFT", record.rightEdge = "RIGHT";
      record.slideEdge = "TOP_OFF";
      ASSERT_NE(s.screen->AddPanelToScreen<BasePanel>(record), 99999);
    }
    FrontendMan::PopUpDailyBonus(1, XString("Coins=5"), {}, s.screen.Get());
    EXPECT_EQ(s.Panels(), 10u);
    // With ten panels still counted, a null cast at each index shows that every one is a plain
    // panel and none was replaced by a bonus.
    for (int32_t i = 200; i < 210; ++i) EXPECT_EQ(s.Panel(i), nullptr);
    EXPECT_FALSE(EdgesLive());
  });
}

}  // namespace
