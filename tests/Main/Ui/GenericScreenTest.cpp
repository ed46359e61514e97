// The screen template on a 480 x 320 display (TOP 159, BOTTOM -159, LEFT -239, RIGHT 239,
// "MarginHeight" 7.95): where its layout edges lie, how screens share them, the slots' names
// and slide edges, what follows the display; then the controls it makes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/EdgeCollectionEntity.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenArguments.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/Ui/WidgetRecords.h"

// A derived screen that goes without the network icon.
const _ZELGUID CLSID_NoIconScreen = {0x5eb1a0b1, 0x7c01, 0x4e01, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00, 0x07, 0xd1}};
// Opened by ADerivedScreenCanGoWithoutTheNetworkIcon through its own StaticClass(), because the
// Open helper below makes just the plain template screen.
class NoIconScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(NoIconScreen, XEntityClass)
 public:
  // The flag is cleared in the constructor, so it is already false when the factory hands the
  // screen over and its corner controls come to be made.
  NoIconScreen() { m_ShowNetworkIcon = false; }
};
// The record bears the name s_NoIconScreen_Record, which the class object below takes by address
// together with the parent class and the factory.
ZEL_CLASS_RECORD(NoIconScreen, "NoIconScreen", CLSID_NoIconScreen, &g_VunksVUDUnit, 0);
XEntityClass NoIconScreen::s_Class(&s_NoIconScreen_Record, Q7_GenericScreen::StaticClass(),
                                   &ZelFactory<NoIconScreen>);

// The player hub's double: it keeps the name it is to return to.
class HubDouble : public BaseScreen, public PlayerHubArguments {
  ZEL_DECLARE_CLASS(HubDouble, XEntityClass)
 public:
  // The name is copied into a std::string, so it can be compared after the caller's pointer has
  // gone. A null becomes "(null)" because a std::string must not be built from a null pointer, and
  // a failed comparison then shows what arrived.
  void SetCameFrom(const char* name) override { s_CameFrom = name ? name : "(null)"; }
  // Static, so the test can read it without a handle on the hub that the front end made by class
  // id. The value stays until the next SetCameFrom.
  static inline std::string s_CameFrom;
};
// The record carries the hub's own class id and screen name, which is why the notification test
// can look for "Q7_PlayerHubScreen" on the stack while the object behind it is this double.
ZEL_CLASS_RECORD(HubDouble, "Q7_PlayerHubScreen", CLSID_Q7_PlayerHubScreen, &g_VunksVUDUnit, 0);
XEntityClass HubDouble::s_Class(&s_HubDouble_Record, BaseScreen::StaticClass(), &ZelFactory<HubDouble>);

// The team button's double (the real one lies above this library): it keeps what its record
// asked for.
class TeamButtonDouble : public BaseWindow {
  ZEL_DECLARE_CLASS(TeamButtonDouble, XEntityClass)
 public:
  // Setup runs the base first, so the double is a working window, and then copies the fields under
  // test into statics. They hold the values of the latest Setup, whichever button it was for.
  void Setup(const BaseScreenControlStruct& desc) override {
    BaseWindow::Setup(desc);
    // The cast is to a reference, so a description of another type throws std::bad_cast here
    // instead of yielding a null that the lines below would read through.
    const auto& team = dynamic_cast<const ScreenControlStruct_TeamButton&>(desc);
    s_Name = desc.name ? desc.name : "";
    s_BoxStyle = team.boxStyle;
    s_Flag = team.teamFlag;
    s_Bin = desc.sceneBin;
    s_RotationMin = desc.rotationMin;
    s_RotationMax = desc.rotationMax;
    // "(none)" marks a description that came without a left edge, which stays distinct from the
    // empty string that s_Left has before any Setup.
    s_Left = desc.leftEdge ? desc.leftEdge : "(none)";
  }
  static inline std::string s_Name, s_Left;
  // Starts at -1, which no entry of the style table equals, so a Setup that never ran cannot pass
  // for a button with box style 0.
  static inline int32_t s_BoxStyle = -1;
  static inline uint32_t s_Flag = 0, s_Bin = 0;
  static inline float s_RotationMin = 0, s_RotationMax = 0;
};
ZEL_CLASS_RECORD(TeamButtonDouble, "Q7_TeamButton", CLSID_Q7_TeamButton, &g_VunksVUDUnit, 0);
XEntityClass TeamButtonDouble::s_Class(&s_TeamButtonDouble_Record, BaseWindow::StaticClass(),
                                       &ZelFactory<TeamButtonDouble>);

namespace {

using Edges = ScreenEdgeManager;
using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// Looks an edge up by name and gives its position. An unknown name fails the test and is printed,
// but the test goes on with whatever position came back, so one missing edge does not hide the
// results for the others.
float At(const char* name) {
  bool found = false;
  const float position = Edges::FindEdgePosition(name, &found);
  EXPECT_TRUE(found) << name;
  return position;
}

// Opens the template screen and narrows the handle to its own type. If the cast fails the handle
// is empty, which the first layout test asserts against before it uses the screen.
ZelPtr<Q7_GenericScreen> Open(UiWorld& ui) {
  ZelPtr<BaseScreen> screen = ui.OpenScreen(Q7_GenericScreen::StaticClass());
  return ZelPtr<Q7_GenericScreen>(dynamic_cast<Q7_GenericScreen*>(screen.Get()));
}

// Takes a screen down fully: its own clean-up, then its removal from the front end's children,
// then the caller's handle. The handle goes last because RemoveChild still needs the pointer, and
// it is passed by reference so that the caller's copy is the one emptied.
void Close(World& w, ZelPtr<Q7_GenericScreen>& screen) {
  screen->CleanUp();
  w.tasks->RemoveChild(w.frontEnd, screen.Get());
  screen.Reset();
}

// The edges the template makes, with every name it gives them.
std::vector<std::string> TemplateEdgeNames() {
  // Walks the whole edge table by index and skips empty entries and those with no references left.
  // The name is searched for "GnrcScrn" anywhere, not just at the start, since a number of left
  // edges are spelt with a doubled first letter, such as "GGnrcScrnBottomButton18Left".
  std::vector<std::string> names;
  for (uint32_t i = 0; i < Edges::GetEdgeCapacity(); ++i)
    if (const ScreenEdge* e = Edges::GetEdge(static_cast<int32_t>(i)))
      if (e->refCount > 0 && std::string(e->name).find("GnrcScrn") != std::string::npos) names.push_back(e->name);
  return names;
}

// Checks the ratios first and then a sample of edges against positions worked out by hand, so an
// error in one fraction shows up under the name of its edge.
TEST(GenericScreenLayout, EdgesLieWhereTheGeometryPutsThemOnTheSmallDisplay) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    ASSERT_TRUE(screen);
    // The margin is 7.95 units both ways, so the two ratios differ by the spans: 7.95 / 478 =
    // 0.016632 across and 7.95 / 318 = 0.025 down. The row height is 1/14 of the height.
    EXPECT_NEAR(screen->GetMarginWidthRatio(), 0.016632f, 5e-7);
    EXPECT_NEAR(screen->GetMarginHeightRatio(), 0.025f, 5e-7);
    EXPECT_NEAR(screen->GetRowHeightRatio(), 0.071429f, 5e-7);
    // Examples of the arithmetic: the title line is 0.7 * 159 = 111.30, its offset 159 - 7.95 =
    // 151.05, and the middle -239 + 0.55 * 478 = 23.90. The text title begins half a margin
    // further right, at 23.90 + 3.975 = 27.875, listed as 27.87. A button row is 318 / 14 = 22.71
    // high, so slot 30 runs from 72.69 down to 49.97.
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

// Follows the edge count through two openings and two closings. A second screen must add nothing,
// the first closing must release nothing, and the second must bring the count back to where it
// began.
TEST(GenericScreenLayout, TwoScreensShareOneSetOfEdgesThatLivesWhileEitherHoldsIt) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    // Read before a screen is opened, so the later counts can be split into these 32 standard
    // edges and the 221 of the template.
    const uint32_t standard = Edges::GetLiveEdgeCount();
    EXPECT_EQ(standard, 32u);
    ZelPtr<Q7_GenericScreen> first = Open(ui);
    const std::vector<std::string> names = TemplateEdgeNames();
    EXPECT_EQ(names.size(), 221u);
    EXPECT_EQ(Edges::GetLiveEdgeCount(), standard + 221u);
    // The id is kept as well as the count: an edge that was released and made again would leave
    // the count the same but could come back under another id.
    const int32_t titleHeight = Edges::FindEdge("GnrcScrnTitleHeight");

    ZelPtr<Q7_GenericScreen> second = Open(ui);
    EXPECT_EQ(Edges::GetLiveEdgeCount(), standard + 221u);
    // The screen that made the edges goes first, which is the harder order: the second screen did
    // not add them to the table, yet must keep them alive on its own.
    Close(w, first);
    ui.Frame();
    EXPECT_EQ(Edges::FindEdge("GnrcScrnTitleHeight"), titleHeight);
    EXPECT_EQ(Edges::GetLiveEdgeCount(), standard + 221u);
    Close(w, second);
    ui.Frame();
    EXPECT_EQ(Edges::GetLiveEdgeCount(), standard) << "the last screen takes the layout with it";
  });
}

// Takes a sample from each group of slots, because the slide edge depends on the group: the bottom
// buttons use their top edge, the right-hand slots their left edge, slot 54 on the left its right
// edge, and the text title its bottom edge.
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
      // A fresh panel for each slot, so a name left over from the slot before cannot satisfy the
      // checks.
      BasePanelStruct panel;
      screen->GetSlotPanelEdges(c.slot, &panel);
      EXPECT_STREQ(panel.leftEdge, c.left) << c.slot;
      EXPECT_STREQ(panel.rightEdge, c.right) << c.slot;
      EXPECT_STREQ(panel.topEdge, c.top) << c.slot;
      EXPECT_STREQ(panel.bottomEdge, c.bottom) << c.slot;
      EXPECT_STREQ(panel.slideEdge, c.slide) << c.slot;
      // The same slot is asked for through a control description too. It must get the same edge
      // names as the panel, though it is another type with its own overload or base.
      ScreenControlStruct_StaticText control;
      screen->GetSlotEdges(c.slot, &control);
      EXPECT_STREQ(control.leftEdge, c.left) << c.slot;
      EXPECT_STREQ(control.bottomEdge, c.bottom) << c.slot;
    }
    // Slot 58 is no slot: the description keeps what it had.
    ScreenControlStruct_StaticText none;
    // A new description has a null left edge, so finding it still null shows that nothing was
    // written.
    screen->GetSlotEdges(Q7_GenericScreen::kNoSlot, &none);
    EXPECT_EQ(none.leftEdge, nullptr);
    screen->CleanUp();
  });
}

// Moves one edge that the template does not own and checks that the secondary title's left edge
// goes with it by the same distance.
TEST(GenericScreenLayout, TheSecondaryTitleFollowsTheNetworkIconsEdge) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    const int32_t net = Edges::FindEdge("NetButtonGuideRight");
    const float netBefore = At("NetButtonGuideRight"), leftBefore = At("GnrcScrnButtonTitle2Left");
    // Changing the multiplier is the means of moving the edge. It is asserted, since the
    // comparison below means nothing if the change was refused.
    ASSERT_EQ(Edges::SetEdgeMultiplier(net, 0.0f), ZEL_OK);
    ui.Frame();
    const float moved = At("NetButtonGuideRight") - netBefore;
    // Guards the next check: if the icon's edge had stayed put, both differences would be zero and
    // would agree without proving anything.
    EXPECT_GT(std::fabs(moved), 1.0f);
    EXPECT_NEAR(At("GnrcScrnButtonTitle2Left") - leftBefore, moved, 0.01f);
    screen->CleanUp();
  });
}

// Records each template edge, changes the display, and compares. The ids and stored fractions must
// stay exactly as they were while the positions change, which shows that the edges were worked out
// again in place and not rebuilt.
TEST(GenericScreenLayout, ADisplayChangeMovesEveryEdgeAndKeepsTheFractions) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    struct Before {
      std::string name;
      int32_t id;
      float position, fraction;
    };
    // Names and numbers are copied out by value, because the table entries themselves hold the new
    // positions after the change of display.
    std::vector<Before> before;
    for (const std::string& name : TemplateEdgeNames()) {
      const int32_t id = Edges::FindEdge(name.c_str());
      before.push_back({name, id, Edges::GetEdgePosition(id), Edges::GetEdge(id)->value});
    }
    // Kept so that the later comparison can be exact: the value must be the very same float, not
    // one computed again that comes out close.
    const float rowH = screen->GetRowHeightRatio();
    ui.SetDisplay(1024, 768);
    ui.Frame();
    uint32_t moved = 0;
    for (const Before& b : before) {
      EXPECT_EQ(Edges::FindEdge(b.name.c_str()), b.id) << b.name << " made anew";
      // Exact equality is right here, as the fraction is stored and must not be written at all.
      // The position below is compared exactly as well, so even a small move counts.
      EXPECT_EQ(Edges::GetEdge(b.id)->value, b.fraction) << b.name;
      if (Edges::GetEdgePosition(b.id) != b.position) ++moved;
      else ADD_FAILURE() << b.name << " did not move";
    }
    EXPECT_EQ(moved, 221u);
    EXPECT_EQ(Edges::GetLiveEdgeCount(), 32u + 221u);
    // The screen's own ratios follow the display; the row height stays as first computed.
    const float W = At("RIGHT") - At("LEFT"), H = At("TOP") - At("BOTTOM");
    // W and H are read after the change, so the expected ratios come from the new display and not
    // from the figures of the small one.
    EXPECT_NEAR(screen->GetMarginWidthRatio(), std::fabs(At("MarginHeight")) / W, 1e-6);
    EXPECT_NEAR(screen->GetMarginHeightRatio(), std::fabs(At("MarginHeight")) / H, 1e-6);
    EXPECT_EQ(screen->GetRowHeightRatio(), rowH);
    EXPECT_NEAR(At("GnrcScrnMiddle"), At("LEFT") + 0.55f * W, 0.01f);
    screen->CleanUp();
  });
}

// ---- The controls of the template ---------------------------------------------------------

uint32_t g_FlowState = 0, g_FlowRequest = 0;

// In these cases the two corner controls exist for states 0 and 3 with a request of 0 or 1. States
// 4, 5 and 7 rule them out by themselves, and so do requests 2 and 5 even in state 3.
TEST(GenericScreenTemplate, TheCornerControlsAreMadeOnlyOutsideAMatchsComingAndGoing) {
  const struct {
    uint32_t state, request;
    bool made;
  } cases[] = {{0, 0, true},  {3, 0, true},  {3, 1, true},  {4, 0, false},
               {5, 0, false}, {7, 0, false}, {3, 2, false}, {3, 5, false}};
  for (const auto& c : cases)
    WithFrontEnd([&c](World& w) {
      // The hooks capture nothing and read these two globals, so both must be set before the
      // screen is opened. Each case gets its own front end, so no controls carry over from the one
      // before.
      g_FlowState = c.state;
      g_FlowRequest = c.request;
      UiHooks hooks{};
      hooks.getGameFlowState = [] { return g_FlowState; };
      hooks.getGameFlowRequest = [] { return g_FlowRequest; };
      SetUiHooks(hooks);
      {
        // The inner block ends the life of the screen and its world before the hooks are emptied,
        // so neither outlives the hooks it was opened with.
        UiWorld ui(w);
        ZelPtr<Q7_GenericScreen> screen = Open(ui);
        const bool notification = UiWorld::Find(screen->GetRootWindow(), "NotificationButton").window != nullptr;
        const bool icon = UiWorld::Find(screen->GetRootWindow(), "NetworkIcon").window != nullptr;
        EXPECT_EQ(notification, c.made) << "state " << c.state << " request " << c.request;
        EXPECT_EQ(icon, c.made) << "state " << c.state << " request " << c.request;
        screen->CleanUp();
      }
      // The hooks are set globally, so they are emptied again here. Otherwise the last case's flow
      // request would reach the tests that follow and their corner controls would be missing.
      SetUiHooks({});
    });
}

TEST(GenericScreenTemplate, ADerivedScreenCanGoWithoutTheNetworkIcon) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<BaseScreen> screen = ui.OpenScreen(NoIconScreen::StaticClass());
    // The notification button must still be there: that ties the missing icon to the flag and not
    // to the flow state, which would take both away.
    EXPECT_NE(UiWorld::Find(screen->GetRootWindow(), "NotificationButton").window, nullptr);
    EXPECT_EQ(UiWorld::Find(screen->GetRootWindow(), "NetworkIcon").window, nullptr);
    screen->CleanUp();
  });
}

TEST(GenericScreenTemplate, TheTitleIsMadeOnceInTheTitleColoursWhateverTheStyles) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    // Three different styles are passed on purpose. The title must still come out with box style 8
    // and colour set 16, and with no buttons asked for, the secondary title and the icon stay
    // null.
    screen->CreateTitle(false, 3, {}, 2, {}, 1, {});
    auto* title = dynamic_cast<Q7_StaticText*>(screen->GetTitle());
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetName().c_str(), "GnrcScrnTitle");
    EXPECT_EQ(title->GetBoxStyle(), 8u);
    EXPECT_EQ(title->GetColourSet(), 16);
    EXPECT_EQ(screen->GetTitleSecondary(), nullptr);
    EXPECT_EQ(screen->GetTitleIcon(), nullptr);
    // A second call, even asking for buttons, changes nothing.
    screen->CreateTitle(true);
    // The same pointer means that the first title was kept. The missing "GnrcScrnTitleButton"
    // below shows that the second call did not add the buttoned form beside it.
    EXPECT_EQ(screen->GetTitle(), title);
    EXPECT_EQ(UiWorld::Find(screen->GetRootWindow(), "GnrcScrnTitleButton").window, nullptr);
    screen->SetTitleText("Menu", false);
    EXPECT_STREQ(title->GetText().c_str(), "Menu");
    // Without buttons there is no secondary title for the setter to reach.
    screen->SetTitleSecondaryText("Second", false);
    // Together with the setter above this must pass quietly while GetTitleSecondary() is null, and
    // must not make the part on demand.
    screen->EnableTitleSecondary(false);
    EXPECT_EQ(UiWorld::Find(screen->GetRootWindow(), "GnrcScrnTitleSecondary").window, nullptr);
    screen->EnableTitle(false);
    EXPECT_TRUE(title->HasFlag(BaseWindow::kFlagDisabled, false));
    screen->CleanUp();
  });
}

TEST(GenericScreenTemplate, AButtonedTitleHasItsThreePartsOnTheirSlots) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    screen->CreateTitle(true, 1, {}, 1, {}, 1, {});
    // A frame is run before the windows are measured against their edges.
    ui.Frame();
    const struct {
      const char* name;
      const char* left;
    } parts[] = {{"GnrcScrnTitleButton", "GnrcScrnButtonTitleLeft"},
                 {"GnrcScrnTitleSecondary", "GnrcScrnButtonTitle2Left"},
                 {"GnrcScrnTitleIcon", "GnrcScrnButtonTitle3Left"}};
    for (const auto& p : parts) {
      const FrontEndHarness::WindowInfo at = UiWorld::Find(screen->GetRootWindow(), p.name);
      ASSERT_NE(at.window, nullptr) << p.name;
      // Each part's left side must lie on the left edge of its own slot, so a part put on a
      // neighbour's slot is caught. On the small display the three edges are far apart, at -77.74,
      // -159.50 and 157.24.
      EXPECT_NEAR(at.left, At(p.left), 0.01f) << p.name;
    }
    auto* secondary = dynamic_cast<Q7_StaticText*>(screen->GetTitleSecondary());
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(secondary->GetBoxStyle(), 8u);
    screen->SetTitleSecondaryText("Second", false);
    EXPECT_STREQ(secondary->GetText().c_str(), "Second");
    screen->CleanUp();
  });
}

// Clicks the real button and follows the result through the screen stack: the hub becomes the top
// entry and is told the name of the entry it was opened from.
TEST(GenericScreenTemplate, TheNotificationButtonPushesThePlayerHubComingFromTheTopEntry) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    // Must come before the click, since the hub is made by class id and the check below expects
    // the double.
    FrontEndTest::ReplaceClass(CLSID_Q7_PlayerHubScreen, HubDouble::StaticClass());
    // The screen is pushed by name here and not opened with Open, because the name of the top
    // stack entry is what the hub must be given.
    BaseScreen::ScreenStackPushT<Q7_GenericScreen>(CLSID_Q7_GenericScreen, "Q7_GenericScreen", true);
    auto* screen = dynamic_cast<Q7_GenericScreen*>(w.frontEnd->GetCurrentScreen());
    ASSERT_NE(screen, nullptr);
    ui.Frame();
    const FrontEndHarness::WindowInfo at = UiWorld::Find(screen->GetRootWindow(), "NotificationButton");
    ASSERT_NE(at.window, nullptr);
    ui.Click(at);
    EXPECT_STREQ(w.frontEnd->GetTopScreenName(), "Q7_PlayerHubScreen");
    EXPECT_NE(dynamic_cast<HubDouble*>(w.frontEnd->GetCurrentScreen()), nullptr);
    EXPECT_EQ(HubDouble::s_CameFrom, "Q7_GenericScreen");
  });
}

TEST(GenericScreenTemplate, HidingTheNotificationButtonDisablesIt) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    // Taken once and used for both halves of the test, so hiding and showing are seen to act on
    // the same window and not on a new one.
    BaseWindow* button = screen->GetNotificationButton();
    ASSERT_NE(button, nullptr);
    screen->ShowNotificationButton(false);
    EXPECT_TRUE(button->HasFlag(BaseWindow::kFlagDisabled, false));
    EXPECT_FALSE(button->IsShown());
    screen->ShowNotificationButton(true);
    EXPECT_FALSE(button->HasFlag(BaseWindow::kFlagDisabled, false));
    EXPECT_TRUE(button->IsShown());
    screen->CleanUp();
  });
}

// ---- The right-hand list and the slot buttons ---------------------------------------------

TEST(GenericScreenTemplate, OptionRowsNeedTheListAndAreNumberedFromZero) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    // The callback is given the recorder's address, so the recorder is declared ahead of both the
    // callback and the screen, and is destroyed after them.
    FrontEndTest::Recorder recorder;
    const ZelPtr<FrontEndCallback> tap =
        GenericCallback::ZeroParam<FrontEndTest::Recorder>::Make(&FrontEndTest::Recorder::Zero, &recorder);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    // With no right-hand list yet there is nothing to hold a row, so both calls return an empty
    // handle. These failed calls must not use up numbers: the first row made later is still
    // "Option0".
    EXPECT_FALSE(screen->AddTextOption("A", 0, tap, false));
    EXPECT_FALSE(screen->AddIconTextOption("B", 3, 0, tap, false));

    screen->CreateRightPanel(false, 2, true, 0.135f, 0.5f);
    GridList* list = screen->GetRightPanel();
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->GetName().c_str(), "GnrcScrnRightPanel");
    // The spacing uses the full 480 x 320 and not the 478 x 318 between the edges. Across it is
    // 480 * 0.5 * 0.016632 = 3.99, where 0.5 is the last argument of CreateRightPanel, and down it
    // is 0.025 * 0.7 * 320 = 5.6.
    EXPECT_NEAR(list->GetSpacingX(), 480 * 0.5f * screen->GetMarginWidthRatio(), 1e-3);
    EXPECT_NEAR(list->GetSpacingY(), screen->GetMarginHeightRatio() * 0.7f * 320, 1e-3);
    const FrontEndHarness::WindowInfo slider = UiWorld::Find(screen->GetRootWindow(), "GnrcScrnPanelSlider");
    ASSERT_NE(slider.window, nullptr);
    auto* bar = dynamic_cast<SliderConnection*>(slider.window);
    ASSERT_NE(bar, nullptr);
    // The link is checked from both ends, as each side keeps its own record of it: the list has to
    // move the slider and the slider the list.
    EXPECT_TRUE(list->IsConnectedTo(bar));
    EXPECT_TRUE(bar->IsConnectedTo(list));
    EXPECT_NE(UiWorld::Find(screen->GetRootWindow(), "GnrcScrnPanelBackground").window, nullptr);
    // A second call makes no second list.
    screen->CreateRightPanel(true, 0, false, 0.2f, 1.0f);
    EXPECT_EQ(screen->GetRightPanel(), list);

    const ZelPtr<BaseGridItem> plain = screen->AddTextOption("Plain", 1, {}, false);
    const ZelPtr<BaseGridItem> live = screen->AddTextOption("Live", 2, tap, false);
    // The refused row stands between "Live" and "Icon" on purpose: the icon row must still be
    // "Option2", so a refusal takes no number and, by the count of 3 below, adds no cell.
    EXPECT_FALSE(screen->AddTextOption("None", Q7_GenericScreen::kNoStyle, tap, false));
    const ZelPtr<BaseGridItem> icon = screen->AddIconTextOption("Icon", 3, 3, {}, false);
    ASSERT_TRUE(plain && live && icon);
    const struct {
      BaseGridItem* cell;
      const char* name;
      int32_t id, boxStyle, corner;
    } rows[] = {{plain.Get(), "Option0", 0, 6, 0}, {live.Get(), "Option1", 1, 14, 2}, {icon.Get(), "Option2", 2, 11, 2}};
    // Styles 1, 2 and 3 give box styles 6, 14 and 11. The icon row has a marker corner of 2
    // although its callback is empty, while the plain row, also without a callback, has 0.
    for (const auto& r : rows) {
      EXPECT_STREQ(r.cell->GetName().c_str(), r.name);
      EXPECT_EQ(r.cell->GetId(), r.id) << r.name;
      EXPECT_EQ(r.cell->GetBoxStyle(), r.boxStyle) << r.name;
      EXPECT_EQ(r.cell->GetMarkerCorner(), r.corner) << r.name;
      // The scale is checked just for rows that have a marker corner; for the plain row it is left
      // open.
      if (r.corner) {
        EXPECT_EQ(r.cell->GetMarkerScale(), 0.75f) << r.name;
      }
    }
    EXPECT_EQ(list->GetItemCount(), 3u);
    screen->CleanUp();
  });
}

TEST(GenericScreenTemplate, SlotButtonsTakeTheStyleTableAndTheirKindsCounters) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    // The box style for each style number, by index: style 2, for example, gives box 14. The
    // option rows and the team button follow the same table.
    const uint32_t boxes[] = {0, 6, 14, 11};
    for (uint32_t style = 0; style < 4; ++style) {
      const ZelPtr<BaseWindow> made = screen->AddTextButton("Go", 16, style, {}, false);
      auto* text = dynamic_cast<Q7_StaticText*>(made.Get());
      ASSERT_NE(text, nullptr) << style;
      EXPECT_EQ(text->GetBoxStyle(), boxes[style]) << style;
      // A find result of 0 means that the name starts with this prefix. The number after it is
      // left open.
      EXPECT_EQ(std::string(text->GetName().c_str()).find("GnrcScrnIconButton1_"), 0u) << text->GetName().c_str();
    }

    // Style 4 makes nothing and leaves the counter where it was.
    const ZelPtr<BaseWindow> first = screen->AddIconTextButton("A", 3, 20, 0, {}, false);
    ASSERT_TRUE(first);
    const std::string firstName = first->GetName().c_str();
    ASSERT_EQ(firstName.find("GnrcScrnIconTextButton"), 0u);
    // 22 is the length of "GnrcScrnIconTextButton", so what remains is the counter. It is read
    // from the name and not assumed, so the test does not depend on how many such buttons were
    // made earlier.
    const uint32_t n = static_cast<uint32_t>(std::stoul(firstName.substr(22)));
    EXPECT_FALSE(screen->AddIconTextButton("B", 3, 21, Q7_GenericScreen::kNoStyle, {}, false));
    // Made straight after the refused button, so its number must be n + 1 and not n + 2. It also
    // has no slot, which still yields a button.
    const ZelPtr<BaseWindow> next = screen->AddIconTextButton("C", 3, Q7_GenericScreen::kNoSlot, 1, {}, false);
    ASSERT_TRUE(next);
    EXPECT_EQ(std::string(next->GetName().c_str()), "GnrcScrnIconTextButton" + std::to_string(n + 1));
    // Slot 58 binds no edge; slot 20 binds its four.
    auto* noSlot = dynamic_cast<EdgeCollectionEntity*>(next.Get());
    auto* onSlot = dynamic_cast<EdgeCollectionEntity*>(first.Get());
    ASSERT_TRUE(noSlot && onSlot);
    // An anchor side that is bound to no edge reads -1. For slot 20 the ids must instead match the
    // edges found by name, with the doubled letter in the left name and the single one in the
    // bottom name.
    EXPECT_EQ(noSlot->m_Anchor.GetLeftEdge(), -1);
    EXPECT_EQ(noSlot->m_Anchor.GetTopEdge(), -1);
    EXPECT_EQ(onSlot->m_Anchor.GetLeftEdge(), Edges::FindEdge("GGnrcScrnBottomButton20Left"));
    EXPECT_EQ(onSlot->m_Anchor.GetBottomEdge(), Edges::FindEdge("GnrcScrnBottomButton20Bottom"));
    screen->CleanUp();
  });
}

// The icon button: one graphic on the slot, its own counter, no style to refuse; a click on it
// through the pointer pass runs its callback.
TEST(GenericScreenTemplate, AnIconButtonShowsItsOneGraphicAndAnswersAClick) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    FrontEndTest::Recorder recorder;
    const ZelPtr<BaseWindow> first = screen->AddIconButton(
        148, 40, GenericCallback::ZeroParam<FrontEndTest::Recorder>::Make(&FrontEndTest::Recorder::Zero, &recorder));
    auto* graphic = dynamic_cast<Q7_StaticGraphic*>(first.Get());
    ASSERT_NE(graphic, nullptr);
    // The graphic's frame list must hold the icon number that was passed and nothing else.
    EXPECT_EQ(graphic->GetFrames(), std::vector<int32_t>{148});
    const std::string name = graphic->GetName().c_str();
    ASSERT_EQ(name.find("GnrcScrnIconButton2_"), 0u) << name;
    // The prefix "GnrcScrnIconButton2_" is 20 characters long, and the digits after it are the
    // counter.
    const uint32_t n = static_cast<uint32_t>(std::stoul(name.substr(20)));
    // Neither a slot nor a callback is given, and the button must still be made and take the next
    // number.
    const ZelPtr<BaseWindow> next = screen->AddIconButton(65, Q7_GenericScreen::kNoSlot, {});
    ASSERT_TRUE(next);
    EXPECT_EQ(std::string(next->GetName().c_str()), "GnrcScrnIconButton2_" + std::to_string(n + 1));
    ScreenControlStruct_StaticGraphic slot;
    // The slot's names are asked from the screen and not written out, so this check is about the
    // button's binding; the spelling of the names is covered by the slot test above.
    screen->GetSlotEdges(40, &slot);
    EXPECT_EQ(graphic->m_Anchor.GetLeftEdge(), Edges::FindEdge(slot.leftEdge));
    EXPECT_EQ(graphic->m_Anchor.GetTopEdge(), Edges::FindEdge(slot.topEdge));

    // The window is looked up after these frames, so the click goes to where the button then lies.
    ui.Frames(3);
    const FrontEndHarness::WindowInfo at = UiWorld::Find(screen->GetRootWindow(), name.c_str());
    ASSERT_NE(at.window, nullptr);
    ui.Click(at);
    // Compares the whole list of calls, so a callback that ran twice for one click would fail as
    // well as one that never ran.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"zero"});
    screen->CleanUp();
  });
}

TEST(GenericScreenTemplate, AToggleLeftAtItsRecordsTextsShowsThatTheyWereNeverSet) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    // Both texts are passed as null, and the red one must then read as the default from the
    // control's record.
    const ZelPtr<BaseWindow> made =
        screen->AddToggleButton("Sound", 5, 26, 1, {}, false, true, true, nullptr, nullptr, 0);
    auto* toggle = dynamic_cast<Q7_IconToggleButton*>(made.Get());
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(std::string(toggle->GetName().c_str()).find("GnrcScrnToggleButton"), 0u);
    EXPECT_STREQ(toggle->GetRedText().c_str(), "Uninitialised Red");
    EXPECT_FALSE(screen->AddToggleButton("X", 5, 27, Q7_GenericScreen::kNoStyle, {}, false, true, true, nullptr,
                                         nullptr, 0));
    screen->CleanUp();
  });
}

TEST(GenericScreenTemplate, ATeamButtonIsMadeByClassIdWithTheCommonSlotFields) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<Q7_GenericScreen> screen = Open(ui);
    // Without the class nothing is made, and the counter has moved on.
    EXPECT_FALSE(screen->AddTeamButton({}, 30, 0, {}, 1));
    FrontEndTest::ReplaceClass(CLSID_Q7_TeamButton, TeamButtonDouble::StaticClass());
    const ZelPtr<BaseWindow> made = screen->AddTeamButton({}, 30, 3, {}, 7);
    ASSERT_NE(dynamic_cast<TeamButtonDouble*>(made.Get()), nullptr);
    // Just the prefix is compared, as the failed call above has also drawn on the counter.
    EXPECT_EQ(TeamButtonDouble::s_Name.find("GnrcScrnTeamButton"), 0u);
    EXPECT_EQ(TeamButtonDouble::s_BoxStyle, 11);
    EXPECT_EQ(TeamButtonDouble::s_Flag, 7u);
    // The bin and the two rotation limits are not passed to AddTeamButton; the screen fills them
    // in itself. Style 3 becomes box style 11 through the same table as the other buttons.
    EXPECT_EQ(TeamButtonDouble::s_Bin, 28u);
    EXPECT_FLOAT_EQ(TeamButtonDouble::s_RotationMin, -0.01f);
    EXPECT_FLOAT_EQ(TeamButtonDouble::s_RotationMax, 0.01f);
    EXPECT_EQ(TeamButtonDouble::s_Left, "GGnrcScrnRightButton30Left");
    screen->CleanUp();
  });
}

}  // namespace
