// The screen base: controls on pages, panel slots with modal suspension and the hand-over, the
// back button and its back-stack entry, page scrolling and the active pages, the panel fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EdgeFixture.h"
#include "FrontEndFixture.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiHooks.h"

namespace {

using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Edges = ScreenEdgeManager;
using Zero = GenericCallback::ZeroParam<Recorder>;

// A screen in the front end's task tree on the standard edges at 480 x 320, with slide edges
// of its panels and an injected graphic clock.
struct ScreenWorld {
  explicit ScreenWorld(World& w) : world(w) {
    screen = ZelPtr<BaseScreen>(static_cast<BaseScreen*>(BaseScreen::StaticClass()->CreateInstance()));
    w.tasks->AddChild(w.frontEnd, screen.Get());
    screen->Initialize();
    screen->PostInitialize();
  }
  ~ScreenWorld() {
    for (int32_t id : slides) Edges::ReleaseEdge(id);
  }
  // Every panel, then the screen, as the graphics pass runs them.
  void Frame(uint32_t dt = 20) {
    time += dt;
    EdgeTest::EdgeTable::Frame(time);
    for (int32_t i = 200; i < 210; ++i)
      if (BasePanel* panel = screen->GetPanel(i)) panel->GraphicUpdate(time);
    screen->GraphicUpdate(time);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A panel on the display's sides sliding on an edge of its own.
  int32_t AddPanel(const char* name, bool modal = false, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0,
                   uint8_t a = 230) {
    const std::string slide = std::string(name) + "Slide";
    slides.push_back(Edges::CreateFixedEdge(slide.c_str(), kEdgeAxis_Horizontal, false, nullptr, 0, 1));
    names.push_back(slide);
    BasePanelStruct record;
    record.name = name;
    record.topEdge = "TOP";
    record.bottomEdge = "BOTTOM";
    record.leftEdge = "LEFT";
    record.rightEdge = "RIGHT";
    record.slideEdge = names.back().c_str();
    record.transitionMs = 100;
    record.modal = modal ? 1 : 0;
    record.fadeColour[0] = r, record.fadeColour[1] = g, record.fadeColour[2] = b, record.fadeColour[3] = a;
    return screen->AddPanelToScreen<BasePanel>(record);
  }

  World& world;
  EdgeTest::EdgeTable edges;
  ZelPtr<BaseScreen> screen;
  std::vector<int32_t> slides;
  std::vector<std::string> names;
  uint32_t time = 1000;
};

ZelPtr<BaseWindow> AddGraphic(BaseScreen& screen, const char* name, int32_t index, float x = 10) {
  ScreenControlStruct_StaticGraphic record;
  record.name = name;
  record.screenIndex = index;
  record.x = x;
  return screen.AddControl(&record);
}

TEST(ScreenBase, InitialisingMakesThreeRootWindowsAndAPageIndexShiftsAndCountsPages) {
  WithFrontEnd([](World& w) {
    ScreenWorld s(w);
    BaseScreen& screen = *s.screen;
    ASSERT_NE(screen.GetRootWindow(), nullptr);
    ASSERT_NE(screen.GetPanelParentWindow(), nullptr);
    ASSERT_NE(screen.GetPageHolderWindow(), nullptr);
    EXPECT_EQ(w.frontEnd->GetCurrentScreen(), &screen);
    EXPECT_EQ(screen.GetLayoutId(), -1);
    ZelPtr<BaseWindow> root = AddGraphic(screen, "OnRoot", -1);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetParent(), screen.GetRootWindow());
    EXPECT_EQ(screen.GetPageCount(), 1u);
    ScreenControlStruct_StaticGraphic record;
    record.name = "OnPage3";
    record.screenIndex = 3;
    record.x = 10;
    ZelPtr<BaseWindow> paged = screen.AddControl(&record);
    ASSERT_TRUE(paged);
    EXPECT_FLOAT_EQ(record.x, 10 + 3 * 480.0f);
    EXPECT_EQ(paged->GetParent(), screen.GetPageHolderWindow());
    EXPECT_EQ(screen.GetPageCount(), 4u);
    EXPECT_EQ(screen.GetPageLimit(), 4u);
    EXPECT_FALSE(screen.AddControl(nullptr));
    BaseScreenControlStruct none;
    EXPECT_FALSE(screen.AddControl(&none));
    // CleanUp clears the manager's current screen only when it names this screen.
    w.frontEnd->SetCurrentScreen(nullptr);
    screen.CleanUp();
    EXPECT_EQ(w.frontEnd->GetCurrentScreen(), nullptr);
  });
}

TEST(ScreenBase, TenPanelSlotsAndAPanelThatFailsItsSetUpLeavesItsSlotEmpty) {
  WithFrontEnd([](World& w) {
    ScreenWorld s(w);
    BasePanelStruct bad;
    bad.name = "NoEdges";
    EXPECT_EQ(s.screen->AddPanelToScreen<BasePanel>(bad), 99999);
    EXPECT_EQ(s.screen->GetFirstFreePanelIndex(), 200);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.AddPanel(("P" + std::to_string(i)).c_str()), 200 + i);
    EXPECT_EQ(s.AddPanel("Eleventh"), 99999);
    EXPECT_EQ(s.screen->GetFirstFreePanelIndex(), 99999);
    EXPECT_EQ(s.screen->FindPanelByName("Eleventh"), nullptr);
    EXPECT_EQ(s.screen->FindPanelByName("P3"), s.screen->GetPanel(203));
    for (int32_t index : {199, 210, -1, 99999}) {
      EXPECT_EQ(s.screen->ShowPanel(index), ZEL_E_FAIL) << index;
      EXPECT_EQ(s.screen->HidePanel(index), ZEL_E_FAIL) << index;
      EXPECT_FALSE(s.screen->IsPanelShown(index));
      EXPECT_EQ(s.screen->GetPanel(index), nullptr);
    }
  });
}

TEST(ScreenBase, AModalPanelSuspendsTheShownOnesAndShowsOnceTheyHaveHidden) {
  WithFrontEnd([](World& w) {
    ScreenWorld s(w);
    BaseScreen& screen = *s.screen;
    const int32_t a = s.AddPanel("A"), b = s.AddPanel("B"), m = s.AddPanel("M", true), c = s.AddPanel("C");
    ASSERT_EQ(screen.ShowPanel(a), ZEL_OK);
    ASSERT_EQ(screen.ShowPanel(b), ZEL_OK);
    s.Frame();
    EXPECT_FALSE(screen.IsPanelShown(a));  // sliding in
    EXPECT_EQ(screen.GetPanelInputState(), 2u);
    s.Frames(8);
    EXPECT_TRUE(screen.IsPanelShown(a));
    EXPECT_TRUE(screen.IsPanelShown(b));
    EXPECT_EQ(screen.GetPanelInputState(), 1u);
    ASSERT_EQ(screen.ShowPanel(m), ZEL_OK);
    EXPECT_EQ(screen.GetSuspendLevel(), 1u);
    BasePanel* modal = screen.GetPanel(m);
    EXPECT_TRUE(modal->HasPanelFlag(BasePanel::kWaitingToShow));
    EXPECT_TRUE(screen.GetPanel(a)->HasPanelFlag(BasePanel::kSuspended));
    s.Frame();
    EXPECT_TRUE(modal->HasPanelFlag(BasePanel::kHidden));  // the others still hiding
    s.Frames(8);
    EXPECT_FALSE(screen.IsPanelShown(a));
    s.Frames(8);
    EXPECT_TRUE(screen.IsPanelShown(m));
    // An ordinary panel while the modal one is up: refused, unless forced.
    EXPECT_EQ(screen.ShowPanel(c), ZEL_E_FAIL);
    EXPECT_EQ(screen.ShowPanel(c, true), ZEL_OK);
    screen.HidePanel(c);
    // Hiding the modal panel brings the suspended ones back.
    screen.HidePanel(m);
    s.Frames(8);
    s.Frames(8);
    EXPECT_TRUE(screen.IsPanelShown(a));
    EXPECT_TRUE(screen.IsPanelShown(b));
    EXPECT_FALSE(screen.GetPanel(a)->HasPanelFlag(BasePanel::kSuspended));
  });
}

TEST(ScreenBase, APanelRemovedWhenHiddenLeavesItsSlotOnTheNextLogicUpdate) {
  WithFrontEnd([](World& w) {
    ScreenWorld s(w);
    s.slides.push_back(Edges::CreateFixedEdge("RSlide", kEdgeAxis_Horizontal, false, nullptr, 0, 1));
    Recorder r;
    BasePanelStruct record;
    record.name = "R";
    record.topEdge = "TOP";
    record.bottomEdge = "BOTTOM";
    record.leftEdge = "LEFT";
    record.rightEdge = "RIGHT";
    record.slideEdge = "RSlide";
    record.transitionMs = 100;
    record.removeWhenHidden = 1;
    record.hiddenCallback = Zero::Make(&Recorder::Zero, &r);
    const int32_t index = s.screen->AddPanelToScreen<BasePanel>(record);
    ASSERT_EQ(index, 200);
    s.screen->ShowPanel(index);
    s.Frames(8);
    s.screen->HidePanel(index);
    s.Frames(8);
    EXPECT_TRUE(s.screen->GetPanel(index)->HasPanelFlag(BasePanel::kPendingRemoval));
    EXPECT_TRUE(w.frontEnd->IsCallbackQueued("R"));
    s.screen->LogicUpdate(2000);
    EXPECT_EQ(s.screen->GetPanel(index), nullptr);
    EXPECT_EQ(s.screen->GetFirstFreePanelIndex(), 200);
  });
}

TEST(ScreenBase, ThePanelFadeWeighsEachPanelsColourByItsAlpha) {
  WithFrontEnd([](World& w) {
    const struct {
      std::vector<std::vector<uint8_t>> panels;
      bool shown;
      uint8_t r, g, b, a;
    } cases[] = {
        {{}, false, 0, 0, 0, 0},
        {{{0, 0, 0, 230}}, true, 0, 0, 0, 176},
        {{{255, 0, 0, 100}}, true, 255, 0, 0, 76},
        {{{255, 0, 0, 100}, {0, 0, 255, 200}}, true, 85, 0, 170, 153},
    };
    for (const auto& c : cases) {
      ScreenWorld s(w);
      int n = 0;
      for (const auto& p : c.panels) {
        const int32_t index = s.AddPanel(("F" + std::to_string(n++)).c_str(), false, p[0], p[1], p[2], p[3]);
        ASSERT_EQ(s.screen->ShowPanel(index), ZEL_OK);
      }
      s.Frames(9);
      SCOPED_TRACE(c.panels.size());
      EXPECT_EQ(s.screen->IsPanelFadeShown(), c.shown);
      if (!c.shown) continue;
      const XColor4ub& f = s.screen->GetPanelFadeColour();
      EXPECT_EQ(f.r, c.r);
      EXPECT_EQ(f.g, c.g);
      EXPECT_EQ(f.b, c.b);
      EXPECT_EQ(f.a, c.a);
      s.screen->CleanUp();
      w.tasks->RemoveChild(w.frontEnd, s.screen.Get());
    }
  });
}

TEST(ScreenBase, TheBackButtonComesWithTheBackCallbackAndRunsItThroughOneBackStackEntry) {
  WithFrontEnd([](World& w) {
    ScreenWorld s(w);
    Recorder r;
    s.Frame();
    EXPECT_EQ(s.screen->GetBackButton(), nullptr);
    const uint32_t depth = w.frontEnd->GetBackStackDepth();
    s.screen->SetBackCallback(Zero::Make(&Recorder::Zero, &r));
    s.screen->SetBackCallback(Zero::Make(&Recorder::Zero, &r));
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth + 1);
    s.Frame();
    Q7_StaticGraphic* button = s.screen->GetBackButton();
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->GetName().c_str(), "BackButton");
    EXPECT_EQ(button->GetParent(), s.screen->GetRootWindow());
    EXPECT_EQ(button->GetFrames(), (std::vector<int32_t>{14, 15, 0}));
    EXPECT_EQ(button->GetColourSet(), 10);
    EXPECT_EQ(button->GetSceneBin(), 27);
    EXPECT_EQ(button->GetAlignment(), 4u);
    EXPECT_EQ(button->GetFrame(), 1u);
    EXPECT_TRUE(button->IsFingerPointsEnabled(0));
    button->GraphicUpdate(s.time);
    // On the bottom-left button guides.
    EXPECT_EQ(button->m_Anchor.GetTopEdge(), Edges::FindEdge("BottomButtonGuideTop"));
    EXPECT_EQ(button->m_Anchor.GetRightEdge(), Edges::FindEdge("LeftButtonGuideRight"));
    // A click queues the back callback with the sender the screen gives it.
    button->Activate();
    w.frontEnd->GetCallbackQueue();
    EXPECT_TRUE(w.frontEnd->IsCallbackQueued("BackButton"));
    s.screen->OnBackButton();
    EXPECT_TRUE(w.frontEnd->IsCallbackQueued("BackButtonCallback"));
    // A pop-up window open: frame 0 and no zone; disabled after DisableBackButton.
    ZelPtr<BaseWindow> popUp(new BaseWindow);
    s.screen->SetPopUpWindow(popUp.Get());
    s.Frame();
    EXPECT_EQ(button->GetFrame(), 0u);
    EXPECT_FALSE(button->IsFingerPointsEnabled(0));
    s.screen->SetPopUpWindow(nullptr);
    s.screen->DisableBackButton();
    s.Frame();
    EXPECT_TRUE(button->HasFlag(BaseWindow::kFlagDisabled, false));
    s.screen->EnableBackButton();
    s.Frame();
    EXPECT_FALSE(button->HasFlag(BaseWindow::kFlagDisabled, false));
  });
}

TEST(ScreenBase, APageDragPastAThirdMovesOnAndTheRestSpringsBackAtThreeWidthsASecond) {
  WithFrontEnd([](World& w) {
    ScreenWorld s(w);
    BaseScreen& screen = *s.screen;
    for (int32_t page = 0; page < 5; ++page) AddGraphic(screen, ("Page" + std::to_string(page)).c_str(), page);
    screen.GoToPage(1);
    const float W = 480;
    screen.SetPageDrag(true, true, -W / 3 - 10);
    s.Frame();
    EXPECT_FLOAT_EQ(screen.GetPageScrollX(), -W / 3 - 10 - W);
    screen.SetPageDrag(false, false, -W / 3 - 10);
    s.Frame();
    EXPECT_EQ(screen.GetCurrentPage(), 2u);
    // The rest of the offset, W - W/3 - 10 = 310, less one step of 3 x 480 x 0.02 = 28.8.
    EXPECT_NEAR(screen.GetDragOffset(), 2 * W / 3 - 10 - 28.8f, 1e-3);
    s.Frames(20);
    EXPECT_FLOAT_EQ(screen.GetDragOffset(), 0);
    EXPECT_FLOAT_EQ(screen.GetPageScrollX(), -2 * W);
    // Less than a third springs back on the same page.
    screen.SetPageDrag(true, true, W / 4);
    s.Frame();
    screen.SetPageDrag(false, false, W / 4);
    s.Frame();
    EXPECT_EQ(screen.GetCurrentPage(), 2u);
  });
}

TEST(ScreenBase, OnlyTheCurrentPageAndItsNeighboursAreActive) {
  WithFrontEnd([](World& w) {
    ScreenWorld s(w);
    std::vector<ZelPtr<BaseWindow>> pages;
    for (int32_t page = 0; page < 5; ++page)
      pages.push_back(AddGraphic(*s.screen, ("Page" + std::to_string(page)).c_str(), page));
    s.screen->GoToPage(2);
    EXPECT_EQ(s.screen->GetCurrentPage(), 2u);
    for (int32_t page = 0; page < 5; ++page)
      EXPECT_EQ(pages[page]->IsOnActivePage(), page >= 1 && page <= 3) << page;
    EXPECT_FALSE(pages[0]->IsVisible());
    s.screen->GoToPage(7);  // past the pages: ignored
    EXPECT_EQ(s.screen->GetCurrentPage(), 2u);
  });
}


// ---- The pointer pass --------------------------------------------------------------------------

namespace pointer {

// The scripted pad the screen reads: the pointer button and the signed pointer bytes.
PadState g_Pad;
uint32_t FillPad(PadState& record, uint32_t, uint32_t) {
  record = g_Pad;
  return 0;
}
uint32_t g_InputMethod = 0;
bool g_GameRunning = false;
bool GameRunning() { return g_GameRunning; }
uint32_t InputMethod(uint32_t) { return g_InputMethod; }

// A window that records the drag stream it receives and may consume it.
class DragWindow : public BaseWindow {
 public:
  std::vector<std::string> calls;
  bool consume = false;
  bool OnTouchDrag(bool inside, bool began, bool ended, uint32_t, float, float) override {
    calls.push_back(std::string(inside ? "i" : "-") + (began ? "b" : "-") + (ended ? "e" : "-"));
    return consume;
  }
};

struct PointerWorld : ScreenWorld {
  explicit PointerWorld(World& w) : ScreenWorld(w) {
    g_Pad = PadState();
    UiHooks hooks{};
    hooks.getPadStateForPad = &FillPad;
    SetUiHooks(hooks);
    FrameworkHooks framework{};
    framework.isGameRunning = &GameRunning;
    framework.getInputMethod = &InputMethod;
    SetFrameworkHooks(framework);
  }
  ~PointerWorld() {
    SetUiHooks({});
    SetFrameworkHooks({});
  }
  // One pass with the pointer at a display point (bytes of W/256 and H/256 steps).
  void Pass(bool down, float x = 0, float y = 0) {
    const uint32_t before = g_Pad.down;
    g_Pad.down = down ? 0x10000 : 0;
    g_Pad.released = (before & 0x10000) && !down ? 0x10000 : 0;
    g_Pad.analogue[4] = static_cast<uint8_t>(static_cast<int8_t>(x * 256 / 480));
    g_Pad.analogue[5] = static_cast<uint8_t>(static_cast<int8_t>(y * 256 / 320));
    time += 20;
    screen->InputUpdate(time, 0, 0);
  }
  void Tap(float x, float y = 0) {
    Pass(true, x, y);
    Pass(false, x, y);
  }
  uint32_t Queued() const { return world.frontEnd->GetCallbackQueue().GetPendingCount(); }
  // A button of 100 x 40 at the display centre on the root window.
  ZelPtr<BaseWindow> AddButton(const char* name, float x = 0) {
    ZelPtr<BaseWindow> button(new BaseWindow);
    button->SetName(name);
    screen->GetRootWindow()->AddChild(button.Get());
    button->SetPosition(x, 0, 0);
    button->AddFingerPoints(0, true, Zero::Make(&Recorder::Zero, &recorder), 0, 0, 100, 40);
    return button;
  }
  Recorder recorder;
};

TEST(ScreenPointer, APressReleasedOnItsZoneFiresItOnceAndOneReleasedFarAwayNothing) {
  WithFrontEnd([](World& w) {
    PointerWorld s(w);
    ZelPtr<BaseWindow> button = s.AddButton("Button");
    // Held while the screen came up: ignored until the pointer has been up once.
    s.Pass(true);
    EXPECT_TRUE(s.screen->IsWaitingForRelease());
    s.Pass(false);
    EXPECT_EQ(s.Queued(), 0u);
    EXPECT_FALSE(s.screen->IsWaitingForRelease());
    s.Pass(true);
    EXPECT_TRUE(button->GetFingerPoints(0)->pressed);
    EXPECT_TRUE(s.screen->IsTouchActive());
    s.Pass(false);
    EXPECT_EQ(s.Queued(), 1u);
    EXPECT_TRUE(w.frontEnd->IsCallbackQueued("Button"));
    EXPECT_TRUE(button->ConsumeFingerPointsTrigger(0));
    // Released 100 points away: nothing.
    s.Pass(true);
    s.Pass(false, 150, 0);
    EXPECT_EQ(s.Queued(), 1u);
    // Pressed 10 beside the zone: the nearest candidate, which still fires on release there.
    s.Tap(60);
    EXPECT_EQ(s.Queued(), 2u);
    // 20 beside: nothing.
    s.Tap(71);
    EXPECT_EQ(s.Queued(), 2u);
  });
}

TEST(ScreenPointer, OnAMultiPageScreenAShortDragStillFiresAndALongOneBecomesASwipe) {
  WithFrontEnd([](World& w) {
    PointerWorld s(w);
    ZelPtr<BaseWindow> button = s.AddButton("Button");
    AddGraphic(*s.screen, "Page1", 1);
    ASSERT_EQ(s.screen->GetPageLimit(), 2u);
    s.Pass(false);
    s.Pass(true, 0);
    s.Pass(true, 15);
    s.Pass(false, 15);
    EXPECT_EQ(s.Queued(), 1u);
    s.Frames(10);
    s.Pass(true, 0);
    s.Pass(true, -45);
    EXPECT_TRUE(s.screen->IsPageSwiping());
    EXPECT_EQ(s.screen->GetPressedZone(), nullptr);
    s.Pass(false, -45);
    EXPECT_EQ(s.Queued(), 1u);
  });
}

TEST(ScreenPointer, DraggingAtTheFirstPageResistsAndStopsAt120) {
  WithFrontEnd([](World& w) {
    PointerWorld s(w);
    AddGraphic(*s.screen, "Page1", 1);
    s.Pass(false);
    s.Pass(true, 0);
    s.Pass(true, 60);  // within 120, further out: damped by a quarter
    EXPECT_FLOAT_EQ(s.screen->GetDragOffset(), 45);
    s.Pass(true, 200);
    EXPECT_FLOAT_EQ(s.screen->GetDragOffset(), 120);
    s.Pass(true, 230);
    EXPECT_FLOAT_EQ(s.screen->GetDragOffset(), 120);
  });
}

TEST(ScreenPointer, ADragZoneGetsTheStreamAndAConsumedPointerPressesNothing) {
  WithFrontEnd([](World& w) {
    PointerWorld s(w);
    ZelPtr<BaseWindow> button = s.AddButton("Button");
    ZelPtr<DragWindow> list(new DragWindow);
    list->SetName("List");
    s.screen->GetRootWindow()->AddChild(list.Get());
    list->SetPosition(0, 0, 0);
    list->AddFingerPoints(9, false, ZelPtr<FrontEndCallback>(), 0, 0, 200, 100);
    list->EnableFingerPoints(9, true);
    list->consume = true;
    s.Pass(false);
    s.Pass(true, 0);
    s.Pass(true, 150);
    s.Pass(false, 150);
    EXPECT_EQ(list->calls, (std::vector<std::string>{"ib-", "---", "--e"}));
    EXPECT_FALSE(button->GetFingerPoints(0)->pressed);
    EXPECT_EQ(s.Queued(), 0u);
  });
}

TEST(ScreenPointer, WhileAPanelSlidesNothingReactsAndOnceShownOnlyThePanelDoes) {
  WithFrontEnd([](World& w) {
    PointerWorld s(w);
    ZelPtr<BaseWindow> button = s.AddButton("Button");
    const int32_t index = s.AddPanel("P");
    s.Pass(false);
    s.screen->ShowPanel(index);
    s.Frame();
    s.Tap(0);
    EXPECT_EQ(s.Queued(), 0u);
    EXPECT_FALSE(s.screen->GetNavigation().IsActive());
    s.Frames(8);
    ASSERT_TRUE(s.screen->IsPanelShown(index));
    s.Tap(0);
    EXPECT_EQ(s.Queued(), 0u);  // the screen's button is not the panel's
    ZelPtr<BaseWindow> inPanel(new BaseWindow);
    inPanel->SetName("InPanel");
    s.screen->GetPanel(index)->AddChild(inPanel.Get());
    inPanel->SetPosition(0, 0, 0);
    inPanel->AddFingerPoints(0, true, Zero::Make(&Recorder::Zero, &s.recorder), 0, 0, 100, 40);
    s.Tap(0);
    EXPECT_EQ(s.Queued(), 1u);
    EXPECT_TRUE(w.frontEnd->IsCallbackQueued("InPanel"));
  });
}

TEST(ScreenPointer, DuringAMatchOnlyInputMethodsUpToTwoUseThePointer) {
  WithFrontEnd([](World& w) {
    PointerWorld s(w);
    ZelPtr<BaseWindow> button = s.AddButton("Button");
    g_GameRunning = true;
    g_InputMethod = 3;
    s.Pass(false);
    s.Tap(0);
    EXPECT_EQ(s.Queued(), 0u);
    g_InputMethod = 2;
    s.Tap(0);
    EXPECT_EQ(s.Queued(), 1u);
    g_GameRunning = false;
    g_InputMethod = 0;
  });
}

TEST(ScreenPointer, WithAPopUpWindowOpenPressesReachOnlyItAndItsEnabledChildren) {
  WithFrontEnd([](World& w) {
    PointerWorld s(w);
    ZelPtr<BaseWindow> button = s.AddButton("Button");
    ZelPtr<BaseWindow> popUp(new BaseWindow);
    popUp->SetName("PopUp");
    s.screen->GetRootWindow()->AddChild(popUp.Get());
    popUp->SetPosition(0, 100, 0);
    ZelPtr<BaseWindow> yes(new BaseWindow), no(new BaseWindow);
    yes->SetName("Yes");
    no->SetName("No");
    for (BaseWindow* b : {yes.Get(), no.Get()}) {
      popUp->AddChild(b);
      b->SetPosition(0, 0, 0);
      b->AddFingerPoints(0, true, Zero::Make(&Recorder::Zero, &s.recorder), 0, 0, 50, 20);
    }
    no->SetFlag(BaseWindow::kFlagDisabled, true);
    s.screen->SetPopUpWindow(popUp.Get());
    s.Pass(false);
    s.Tap(0);  // the screen's button: not reached
    EXPECT_EQ(s.Queued(), 0u);
    s.Tap(0, 100);
    EXPECT_EQ(s.Queued(), 1u);
    EXPECT_TRUE(w.frontEnd->IsCallbackQueued("Yes"));
  });
}

}  // namespace pointer

}  // namespace
