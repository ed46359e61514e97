// The screen template on a 480 x 320 display (TOP 159, BOTTOM -159, LEFT -239, RIGHT 239,
// "MarginHeight" 7.95): where its layout edges lie, how screens share them, the slots' names
// and slide edges, what follows the display; then the controls it makes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

using Edges = ScreenEdgeManager;
using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

float At(const char* name) {
  bool found = false;
  const float position = Edges::FindEdgePosition(name, &found);
  EXPECT_TRUE(found) << name;
  return position;
}

ZelPtr<Q7_GenericScreen> Open(UiWorld& ui) {
  ZelPtr<BaseScreen> screen = ui.OpenScreen(Q7_GenericScreen::StaticClass());
  return ZelPtr<Q7_GenericScreen>(dynamic_cast<Q7_GenericScreen*>(screen.Get()));
}

void Close(World& w, ZelPtr<Q7_GenericScreen>& screen) {
  screen->CleanUp();
  w.tasks->RemoveChild(w.frontEnd, screen.Get());
  screen.Reset();
}

// The edges the template makes, with every name it gives them.
std::vector<std::string> TemplateEdgeNames() {
  std::vector<std::string> names;
  for (uint32_t i = 0; i < Edges::GetEdgeCapacity(); ++i)
    if (const ScreenEdge* e = Edges::GetEdge(static_cast<int32_t>(i)))
      if (e->refCount > 0 && std::string(e->name).find("GnrcScrn") != std::string::npos) names.push_back(e->name);
  return names;
}

TEST(GenericScreenLayout, EdgesLieWhereTheGeometryPutsThemOnTheSmallDisplay) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    ASSERT_TRUE(screen);
    EXPECT_NEAR(screen->GetMarginWidthRatio(), 0.016632f, 5e-7);
    EXPECT_NEAR(screen->GetMarginHeightRatio(), 0.025f, 5e-7);
    EXPECT_NEAR(screen->GetRowHeightRatio(), 0.071429f, 5e-7);
    const struct {
      const char* name;
      float position;
    } expected[] = {
        {"GnrcScrnTitleHeight", 111.30f},           {"GnrcScrnTitleOffset", 151.05f},
        {"GnrcScrnButtonTop", -111.30f},            {"GnrcScrnButtonBottom", -151.05f},
        {"GnrcScrnMiddle", 23.90f},                 {"GnrcScrnTextTitleLeft", 27.87f},
        {"GnrcScrnButtonTitle2Left", -159.50f},     {"GnrcScrnButtonTitle2Right", -85.69f},
        {"GnrcScrnButtonTitleLeft", -77.74f},       {"GnrcScrnButtonTitleRight", 149.29f},
        {"GnrcScrnButtonTitle3Left", 157.24f},      {"GnrcScrnFullLeftPanelLeft", -231.05f},
        {"GnrcScrnFullLeftPanelRight", 19.92f},     {"GnrcScrnFullLeftPanelTop", 103.35f},
        {"GnrcScrnBottomLeftPanelTop", 72.69f},     {"GnrcScrnRightPanelLeft", 35.82f},
        {"GnrcScrnRightPanelRight", 225.19f},       {"GnrcScrnFullPanelLeft", -183.35f},
        {"GnrcScrnFullPanelRight", 183.35f},        {"GnrcScrnLeftPanelSliderLeft", -0.15f},
        {"GnrcScrnRightSliderLeft", 212.11f},       {"GnrcScrnRightSliderRight", 231.05f},
        {"GnrcScrnRightSliderTop", 100.97f},        {"GnrcScrnFullPanelSliderLeft", 165.01f},
        {"GGnrcScrnBottomButton18Left", 85.15f},    {"GnrcScrnBottomButton18Right", 175.86f},
        {"GGnrcScrnBottomButton21Left", -183.96f},  {"GnrcScrnBottomButton21Right", -27.40f},
        {"GGnrcScrnBottomButton24Left", -144.82f},  {"GnrcScrnBottomButton24Right", -66.54f},
        {"GnrcScrnRightButton30Top", 72.69f},       {"GnrcScrnRightButton30Bottom", 49.97f},
        {"GGnrcScrnRightHalfButton31Left", 35.82f}, {"GnrcScrnRightHalfButton31Right", 126.53f},
        {"GGnrcScrnLeftHalfButton47Left", -231.05f}, {"GnrcScrnLeftHalfButton47Right", -109.54f},
        {"GnrcScrnLeftButton54Top", 11.36f},        {"GnrcScrnLeftButton54Bottom", -11.36f},
    };
    // To two decimals: half a hundredth, and the float rounding of a value that lies on the half.
    for (const auto& e : expected) EXPECT_NEAR(At(e.name), e.position, 0.0051f) << e.name;
    screen->CleanUp();
  });
}

TEST(GenericScreenLayout, TwoScreensShareOneSetOfEdgesThatLivesWhileEitherHoldsIt) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    const uint32_t standard = Edges::GetLiveEdgeCount();
    EXPECT_EQ(standard, 32u);
    ZelPtr<Q7_GenericScreen> first = Open(ui);
    const std::vector<std::string> names = TemplateEdgeNames();
    EXPECT_EQ(names.size(), 221u);
    EXPECT_EQ(Edges::GetLiveEdgeCount(), standard + 221u);
    const int32_t titleHeight = Edges::FindEdge("GnrcScrnTitleHeight");

    ZelPtr<Q7_GenericScreen> second = Open(ui);
    EXPECT_EQ(Edges::GetLiveEdgeCount(), standard + 221u);
    Close(w, first);
    ui.Frame();
    EXPECT_EQ(Edges::FindEdge("GnrcScrnTitleHeight"), titleHeight);
    EXPECT_EQ(Edges::GetLiveEdgeCount(), standard + 221u);
    Close(w, second);
    ui.Frame();
    EXPECT_EQ(Edges::GetLiveEdgeCount(), standard) << "the last screen takes the layout with it";
  });
}

TEST(GenericScreenLayout, SlotsCarryTheirEdgeNamesAndSlideEdges) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    const struct {
      uint32_t slot;
      const char *left, *right, *top, *bottom, *slide;
    } cases[] = {
        {6, "GnrcScrnBottomLeftPanelLeft", "GnrcScrnBottomLeftSliderLeft", "GnrcScrnBottomLeftSliderTop",
         "GnrcScrnBottomLeftSliderBottom", "GnrcScrnBottomLeftPanelLeft"},
        {0, "GnrcScrnFullPanelLeft", "GnrcScrnFullPanelRight", "GnrcScrnFullPanelTop", "GnrcScrnFullPanelBottom",
         "GnrcScrnFullPanelRight"},
        {3, "GnrcScrnRightPanelLeft", "GnrcScrnRightPanelRight", "GnrcScrnRightPanelTop",
         "GnrcScrnRightPanelBottom", "GnrcScrnRightPanelLeft"},
        {12, "GnrcScrnTextTitleLeft", "GnrcScrnTextTitleRight", "GnrcScrnTextTitleTop",
         "GnrcScrnTextTitleBottom", "GnrcScrnTextTitleBottom"},
        {16, "GnrcScrnBottomButton16Left", "GnrcScrnBottomButton16Right", "GnrcScrnBottomButton16Top",
         "GnrcScrnBottomButton16Bottom", "GnrcScrnBottomButton16Top"},
        {17, "GGnrcScrnBottomButton17Left", "GnrcScrnBottomButton17Right", "GnrcScrnBottomButton17Top",
         "GnrcScrnBottomButton17Bottom", "GnrcScrnBottomButton17Top"},
        {25, "GGnrcScrnBottomButton25Left", "GnrcScrnBottomButton25Right", "GnrcScrnBottomButton25Top",
         "GnrcScrnBottomButton25Bottom", "GnrcScrnBottomButton25Top"},
        {41, "GGnrcScrnRightHalfButton41Left", "GnrcScrnRightHalfButton41Right", "GnrcScrnRightHalfButton41Top",
         "GnrcScrnRightHalfButton41Bottom", "GGnrcScrnRightHalfButton41Left"},
        {54, "GGnrcScrnLeftButton54Left", "GnrcScrnLeftButton54Right", "GnrcScrnLeftButton54Top",
         "GnrcScrnLeftButton54Bottom", "GnrcScrnLeftButton54Right"},
    };
    for (const auto& c : cases) {
      BasePanelStruct panel;
      screen->GetSlotPanelEdges(c.slot, &panel);
      EXPECT_STREQ(panel.leftEdge, c.left) << c.slot;
      EXPECT_STREQ(panel.rightEdge, c.right) << c.slot;
      EXPECT_STREQ(panel.topEdge, c.top) << c.slot;
      EXPECT_STREQ(panel.bottomEdge, c.bottom) << c.slot;
      EXPECT_STREQ(panel.slideEdge, c.slide) << c.slot;
      ScreenControlStruct_StaticText control;
      screen->GetSlotEdges(c.slot, &control);
      EXPECT_STREQ(control.leftEdge, c.left) << c.slot;
      EXPECT_STREQ(control.bottomEdge, c.bottom) << c.slot;
    }
    // Slot 58 is no slot: the description keeps what it had.
    ScreenControlStruct_StaticText none;
    screen->GetSlotEdges(Q7_GenericScreen::kNoSlot, &none);
    EXPECT_EQ(none.leftEdge, nullptr);
    screen->CleanUp();
  });
}

TEST(GenericScreenLayout, TheSecondaryTitleFollowsTheNetworkIconsEdge) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    const int32_t net = Edges::FindEdge("NetButtonGuideRight");
    const float netBefore = At("NetButtonGuideRight"), leftBefore = At("GnrcScrnButtonTitle2Left");
    ASSERT_EQ(Edges::SetEdgeMultiplier(net, 0.0f), ZEL_OK);
    ui.Frame();
    const float moved = At("NetButtonGuideRight") - netBefore;
    EXPECT_GT(std::fabs(moved), 1.0f);
    EXPECT_NEAR(At("GnrcScrnButtonTitle2Left") - leftBefore, moved, 0.01f);
    screen->CleanUp();
  });
}

TEST(GenericScreenLayout, ADisplayChangeMovesEveryEdgeAndKeepsTheFractions) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    struct Before {
      std::string name;
      int32_t id;
      float position, fraction;
    };
    std::vector<Before> before;
    for (const std::string& name : TemplateEdgeNames()) {
      const int32_t id = Edges::FindEdge(name.c_str());
      before.push_back({name, id, Edges::GetEdgePosition(id), Edges::GetEdge(id)->value});
    }
    const float rowH = screen->GetRowHeightRatio();
    ui.SetDisplay(1024, 768);
    ui.Frame();
    uint32_t moved = 0;
    for (const Before& b : before) {
      EXPECT_EQ(Edges::FindEdge(b.name.c_str()), b.id) << b.name << " made anew";
      EXPECT_EQ(Edges::GetEdge(b.id)->value, b.fraction) << b.name;
      if (Edges::GetEdgePosition(b.id) != b.position) ++moved;
      else ADD_FAILURE() << b.name << " did not move";
    }
    EXPECT_EQ(moved, 221u);
    EXPECT_EQ(Edges::GetLiveEdgeCount(), 32u + 221u);
    // The screen's own ratios follow the display; the row height stays as first computed.
    const float W = At("RIGHT") - At("LEFT"), H = At("TOP") - At("BOTTOM");
    EXPECT_NEAR(screen->GetMarginWidthRatio(), std::fabs(At("MarginHeight")) / W, 1e-6);
    EXPECT_NEAR(screen->GetMarginHeightRatio(), std::fabs(At("MarginHeight")) / H, 1e-6);
    EXPECT_EQ(screen->GetRowHeightRatio(), rowH);
    EXPECT_NEAR(At("GnrcScrnMiddle"), At("LEFT") + 0.55f * W, 0.01f);
    screen->CleanUp();
  });
}

}  // namespace
