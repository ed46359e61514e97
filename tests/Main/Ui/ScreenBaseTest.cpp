// The screen base: controls on pages, panel slots with modal suspension and the hand-over, the
// back button and its back-stack entry, page scrolling and the active pages, the panel fade.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EdgeFixture.h"
#include "FrontEndFixture.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "Support/NullAudioMan.h"
#include "XBase/Zelmo.h"
#include "XInput/DisplayMetrics.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"
#include "ZelHelp/ZelTaskAppBase.h"

namespace {

// prefix and n as one name, appended (an insert before a number trips GCC 12's -Wrestrict at -O3).
std::string Numbered(const char* prefix, int n) {
  std::string name = prefix;
  name += std::to_string(n);
  return name;
}

using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Edges = ScreenEdgeManager;
using Zero = GenericCallback::ZeroParam<Recorder>;

// A screen in the front end's task tree on the standard edges at 480 x 320, with slide edges
// of its panels and an injected graphic clock.
struct ScreenWorld {
  explicit ScreenWorld(World& w, float width = 480, float height = 320) : world(w), edges(width, height) {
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

// The application that holds the null audio manager whose sounds a test reads.
class AudioApp : public ZelHelp::ZelTaskAppBase {
 public:
  explicit AudioApp(IXAudioMan* audio) { m_AudioManager = audio; }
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
    // A control on a page above 0 bound to edges across cannot stand on its page: logged with
    // its name and page; one on page 0 or free across is not.
    {
      VunksTest::LogCapture log;
      for (int32_t page : {0, 2}) {
        ScreenControlStruct_StaticGraphic bound;
        bound.name = page == 0 ? "BoundOnPage0" : "BoundOnPage2";
        bound.screenIndex = page;
        bound.leftEdge = "LEFT";
        bound.rightEdge = "RIGHT";
        screen.AddControl(&bound);
      }
      ScreenControlStruct_StaticGraphic free;
      free.name = "FreeOnPage2";
      free.screenIndex = 2;
      free.topEdge = "TOP";
      screen.AddControl(&free);
      EXPECT_EQ(log.Count("BoundOnPage2 on page 2"), 1u);
      EXPECT_EQ(log.Count("BoundOnPage0"), 0u);
      EXPECT_EQ(log.Count("FreeOnPage2"), 0u);
    }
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
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.AddPanel(Numbered("P", i).c_str()), 200 + i);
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
        const int32_t index = s.AddPanel(Numbered("F", n++).c_str(), false, p[0], p[1], p[2], p[3]);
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
    // Drawn with its shadow; its edges, not the record, place the picture in its box.
    EXPECT_TRUE(button->HasDropShadow());
    EXPECT_FALSE(button->AlignsWithoutEdges());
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

// "NULL" and "feSlider" in a bundle of the test's own, so that the scene root, the windows'
// nodes and the page indicator exist.
struct SceneResources {
  SceneResources() {
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    ZelPtr<XSpriteSetDescriptor> dots = XrmTest::MakeSpriteSet("feSlider", 8, 8);
    loaded = XrmTest::LoadDescriptors(kBundle, {null.Get(), dots.Get()}) == ZEL_OK;
  }
  ~SceneResources() { GrmUnloadBundle(kBundle); }
  static constexpr const char* kBundle = "ScreenBaseTest";
  bool loaded = false;
};

struct IndicatorWorld : SceneResources, ScreenWorld {
  explicit IndicatorWorld(World& w) : ScreenWorld(w) {}
};

TEST(ScreenBase, ThePageIndicatorHasADotAPageFromTwoPagesOnAndSmallerDotsAboveTen) {
  struct Case {
    int32_t pages;
    float size, spacing, y;
  };
  const Case cases[] = {{1, 0, 0, 0}, {3, 7, 28, 0}, {10, 7, 28, 0}, {12, 4, 11.2f, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    WithFrontEnd([&](World& w) {
      IndicatorWorld s(w);
      ASSERT_TRUE(s.loaded);
      ASSERT_NE(s.screen->GetSceneRoot(), nullptr);
      AddGraphic(*s.screen, "Last", c.pages - 1);
      s.Frame();
      XSpriteSetInstance* dots = s.screen->GetPageIndicator();
      if (c.pages < 2) {
        EXPECT_EQ(dots, nullptr);
        return;
      }
      ASSERT_NE(dots, nullptr);
      ASSERT_EQ(dots->GetNumSprites(), static_cast<uint32_t>(c.pages));
      EXPECT_FLOAT_EQ(dots->GetPosition()->x, 240);
      EXPECT_FLOAT_EQ(dots->GetPosition()->y, 21);
      s.screen->GoToPage(1);
      s.Frame();
      for (int32_t i = 0; i < c.pages; ++i) {
        const float x = -(c.pages - 1) * c.spacing / 2 + i * c.spacing;
        EXPECT_NEAR(dots->GetPositions()[i].x, x, 1e-4) << i;
        EXPECT_FLOAT_EQ(dots->GetPositions()[i].y, c.y);
        EXPECT_FLOAT_EQ(dots->EditSizes()[i].x, c.size);
        EXPECT_FLOAT_EQ(dots->EditSizes()[i].y, 0.9f * c.size);
        const XColor4ub colour = dots->EditColors()[i];
        EXPECT_EQ(colour.a, i == 1 ? 220 : 100) << i;
        EXPECT_EQ(colour.r, 255);
        // A tap 28 straight below a dot's centre (21 + y up from the bottom) picks it, one 32
        // straight above picks none.
        const float centre = 21 + c.y - 160;
        EXPECT_EQ(s.screen->FindPageDotAt(x, centre - 28), i) << i;
        EXPECT_EQ(s.screen->FindPageDotAt(x, centre + 32), -1) << i;
      }
    });
  }
}

TEST(ScreenBase, TheBackKeyRunsTheBackButtonsHandlerWithItsSound) {
  WithFrontEnd([](World& w) {
    ScreenWorld s(w);
    Recorder r;
    AudioApp app(static_cast<IXAudioMan*>(NullAudioMan::StaticClass()->CreateInstance()));
    s.screen->SetBackCallback(Zero::Make(&Recorder::Zero, &r));
    w.frontEnd->RequestBack();  // Escape
    w.frontEnd->LogicUpdate(s.time);
    EXPECT_TRUE(w.frontEnd->IsCallbackQueued("BackButtonCallback"));
    EXPECT_EQ(static_cast<NullAudioMan&>(*app.GetAudioManager()).GetCreatedSounds(),
              std::vector<std::string>{"Misc/fenegative"});
  });
}

// ---- Legacy controls -----------------------------------------------------------------------

// A legacy control: it keeps what its record said.
class LegacyDouble : public BaseWindow {
 public:
  void Setup(const BaseScreenControlStruct& desc) override {
    BaseWindow::Setup(desc);
    x = desc.x, y = desc.y, width = desc.width, height = desc.height, textSize = desc.textSize;
    if (desc.IsOfType(kControl_StaticText)) text = static_cast<const ScreenControlStruct_StaticText&>(desc).text;
    if (desc.IsOfType(kControl_ListBox)) {
      const char* t = static_cast<const ScreenControlStruct_ListBox&>(desc).title;
      title = t ? t : "";
    }
  }
  float x = 0, y = 0, width = 0, height = 0, textSize = 0;
  std::string text, title;
};
class LegacyTextDouble : public LegacyDouble {
  ZEL_DECLARE_CLASS(LegacyTextDouble, XEntityClass)
};
class LegacyListDouble : public LegacyDouble {
  ZEL_DECLARE_CLASS(LegacyListDouble, XEntityClass)
};
class MeshDouble : public BaseEntity {
  ZEL_DECLARE_CLASS(MeshDouble, XEntityClass)
};
ZEL_CLASS_RECORD(LegacyTextDouble, "StaticText", CLSID_StaticText, &g_VunksVUDUnit, 0);
XEntityClass LegacyTextDouble::s_Class(&s_LegacyTextDouble_Record, BaseWindow::StaticClass(),
                                       &ZelFactory<LegacyTextDouble>);
ZEL_CLASS_RECORD(LegacyListDouble, "ListBox", CLSID_ListBox, &g_VunksVUDUnit, 0);
XEntityClass LegacyListDouble::s_Class(&s_LegacyListDouble_Record, BaseWindow::StaticClass(),
                                       &ZelFactory<LegacyListDouble>);
ZEL_CLASS_RECORD(MeshDouble, "BaseMesh", CLSID_BaseMesh, &g_VunksVUDUnit, 0);
XEntityClass MeshDouble::s_Class(&s_MeshDouble_Record, BaseEntity::StaticClass(), &ZelFactory<MeshDouble>);

// What the mesh loader was asked, and the node it answers.
std::string g_MeshName;
int32_t g_MeshFlag = 0;
ZelPtr<IXResourceInstance> g_MeshNode;
IXResourceInstance* LoadMesh(TaskObject* mesh, const char* name, int32_t flag) {
  if (!dynamic_cast<MeshDouble*>(mesh)) return nullptr;
  g_MeshName = name;
  g_MeshFlag = flag;
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance("NULL", &made, 26, 0) < 0 || !made) return nullptr;
  g_MeshNode = made;
  made->Release();
  return g_MeshNode.Get();
}

TEST(ScreenBase, LegacyControlsArePlacedInDesignUnitsAndMadeByClassId) {
  WithFrontEnd([](World& w) {
    SceneResources resources;
    ASSERT_TRUE(resources.loaded);
    ScreenWorld s(w, 960, 640);
    SetTranslationSizeX(480);
    SetTranslationSizeY(320);  // design units are two points
    BaseScreen& screen = *s.screen;
    // The list box itself, on page 2 (which counts); closed again, it leaves nothing under the
    // page holder's node.
    ZelPtr<BaseWindow> real = screen.AddTitledListBox(2, "L", {5, 5, 0}, 100, 50);
    ASSERT_TRUE(real);
    EXPECT_EQ(real->GetParent(), screen.GetPageHolderWindow());
    real->Close();
    real.Reset();
    EXPECT_EQ(screen.GetPageCount(), 3u);
    EXPECT_FALSE(screen.AddMesh(-1, "Mesh", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 26));

    FrontEndTest::ReplaceClass(CLSID_StaticText, LegacyTextDouble::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_ListBox, LegacyListDouble::StaticClass());
    ZelPtr<BaseWindow> text = screen.AddLegacyStaticText(-1, "T", "Hello", {10, 20, 0}, 12);
    ASSERT_TRUE(text);
    auto* t = static_cast<LegacyDouble*>(text.Get());
    EXPECT_EQ(t->GetParent(), screen.GetRootWindow());
    EXPECT_EQ(t->GetName(), "T");
    EXPECT_EQ(t->text, "Hello");
    EXPECT_FLOAT_EQ(t->x, 20);
    EXPECT_FLOAT_EQ(t->y, 40);
    EXPECT_FLOAT_EQ(t->textSize, 24);
    ZelPtr<BaseWindow> box = screen.AddLegacyStaticTextBox(3, "Box", "Hi", {10, 20, 0}, 12, 50, 30);
    ASSERT_TRUE(box);
    auto* b = static_cast<LegacyDouble*>(box.Get());
    EXPECT_EQ(b->GetParent(), screen.GetPageHolderWindow());
    EXPECT_FLOAT_EQ(b->x, 20 + 3 * 960);
    EXPECT_FLOAT_EQ(b->width, 100);
    EXPECT_FLOAT_EQ(b->height, 60);
    EXPECT_FLOAT_EQ(b->textSize, 24);
    EXPECT_EQ(screen.GetPageCount(), 4u);
    EXPECT_EQ(screen.GetPageLimit(), 4u);
    ZelPtr<BaseWindow> list = screen.AddTitledListBox(-1, "L", {5, 5, 0}, 100, 50);
    ASSERT_TRUE(list);
    EXPECT_EQ(static_cast<LegacyDouble*>(list.Get())->title, "Title");
    EXPECT_FLOAT_EQ(static_cast<LegacyDouble*>(list.Get())->width, 200);

    // The mesh: a task child of the screen, its node placed on page 1 under the page holder's.
    FrontEndTest::ReplaceClass(CLSID_BaseMesh, MeshDouble::StaticClass());
    EXPECT_TRUE(screen.AddMesh(-1, "Mesh", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 26));  // no loader: no node
    BaseScreen::SetMeshLoader(&LoadMesh);
    ZelPtr<TaskObject> mesh = screen.AddMesh(1, "Crate", {10, -5, 2}, {0, 0.5f, 0}, {3, 3, 3}, 40);
    ASSERT_TRUE(mesh);
    BaseScreen::SetMeshLoader(nullptr);
    bool child = false;
    for (TaskObject* t = screen.GetFirstChild(); t; t = t->GetNextSibling()) child = child || t == mesh.Get();
    EXPECT_TRUE(child);
    EXPECT_EQ(g_MeshName, "Crate");
    EXPECT_EQ(g_MeshFlag, 40);
    ASSERT_TRUE(g_MeshNode);
    EXPECT_FLOAT_EQ(g_MeshNode->GetPosition()->x, 20 + 960);
    EXPECT_FLOAT_EQ(g_MeshNode->GetPosition()->y, -10);
    EXPECT_FLOAT_EQ(g_MeshNode->GetOrientation()->y, 0.5f);
    EXPECT_FLOAT_EQ(g_MeshNode->GetScale()->x, 3);
    EXPECT_TRUE(g_MeshNode->GetVisibility());
    IXResourceInstance* holder = screen.GetPageHolderWindow()->GetRootNode();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->GetNumChildren(), 1u);
    EXPECT_EQ(holder->GetChild(0), g_MeshNode.Get());
    g_MeshNode.Reset();
  });
}


// ---- The pointer pass --------------------------------------------------------------------------

namespace pointer {

// The scripted pad the screen reads: the pointer button and the signed pointer bytes.
PadState g_Pad;
uint32_t g_PadFlagsAsked = 99, g_PadAsked = 99;
uint32_t FillPad(PadState& record, uint32_t flags, uint32_t pad) {
  record = g_Pad;
  g_PadFlagsAsked = flags;
  g_PadAsked = pad;
  return 0;
}
uint32_t g_InputMethod = 0;
bool g_GameRunning = false;
bool GameRunning() { return g_GameRunning; }
uint32_t InputMethod(uint32_t) { return g_InputMethod; }
uint32_t ActivePad() { return 2; }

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
  explicit PointerWorld(World& w, float width = 480, float height = 320) : ScreenWorld(w, width, height) {
    g_Pad = PadState();
    UiHooks hooks{};
    hooks.getPadStateForPad = &FillPad;
    SetUiHooks(hooks);
    FrameworkHooks framework{};
    framework.isGameRunning = &GameRunning;
    framework.getInputMethod = &InputMethod;
    framework.getActivePad = &ActivePad;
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
    g_Pad.analogue[4] = static_cast<uint8_t>(static_cast<int8_t>(x * 256 / GetDisplayWidth()));
    g_Pad.analogue[5] = static_cast<uint8_t>(static_cast<int8_t>(y * 256 / GetDisplayHeight()));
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
    // Over a match the screen reads the active pad's record with flags 0, whatever the flags
    // of its input update (the overlay flag keeps the pad from the match, not from the screen).
    s.screen->InputUpdate(s.time += 20, 2, 0);
    EXPECT_EQ(g_PadFlagsAsked, 0u);
    EXPECT_EQ(g_PadAsked, 2u);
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


// ---- Scripted pointer sequences ----------------------------------------------------------------

// A window that records the wheel deltas it is given.
class ScrollWindow : public BaseWindow {
 public:
  std::vector<float> deltas;
  void OnScroll(float delta) override { deltas.push_back(delta); }
};

// One step of a sequence: the pad's pointer down or up at a display point, the mouse moved to
// a display point (then a pass with the pointer up), a wheel step at the mouse (then such a
// pass), or graphic frames.
struct Step {
  enum Kind { kDown, kUp, kMouse, kWheel, kFrames } kind;
  float x = 0, y = 0;
};
Step Down(float x, float y = 0) { return {Step::kDown, x, y}; }
Step Up(float x, float y = 0) { return {Step::kUp, x, y}; }
Step Mouse(float x, float y = 0) { return {Step::kMouse, x, y}; }
Step Wheel(int notches) { return {Step::kWheel, static_cast<float>(notches), 0}; }
Step Frames(int n) { return {Step::kFrames, static_cast<float>(n), 0}; }

// A pointer world with the design size 480 x 320 (so ScaleToDisplay follows the display), the
// mouse moving one touch unit a step over the display, the null audio manager and named
// windows of the case's own.
struct ScriptWorld : SceneResources, PointerWorld {
  ScriptWorld(World& w, float width, float height)
      : PointerWorld(w, width, height), app(static_cast<IXAudioMan*>(NullAudioMan::StaticClass()->CreateInstance())) {
    SetTranslationSizeX(480);
    SetTranslationSizeY(320);
    SetTouchWidth(width);
    SetTouchHeight(height);
    OSXMouse* mouse = OSXMouse::GetInstance();
    mouse->TakeTouchArea();
    mouse->SetSensitivity(1.0f - OSXMouse::kSpeedBase);
    mouse->ShowCursor();
    (void)mouse->TakeWheelTotal();
  }
  const std::vector<std::string>& Sounds() { return static_cast<NullAudioMan&>(*app.GetAudioManager()).GetCreatedSounds(); }
  // A window of 100 x 40 at a display point under the root window (or parent), with a main
  // zone firing the recorder, focusable.
  template <class T = BaseWindow>
  T* Add(const char* name, float x, float y = 0, BaseWindow* parent = nullptr) {
    ZelPtr<T> window(new T);
    window->SetName(name);
    (parent ? parent : screen->GetRootWindow())->AddChild(window.Get());
    window->SetPosition(x, y, 0);
    window->SetSize(100, 40);
    window->SetFocusable(true);
    window->AddFingerPoints(0, true, Zero::Make(&Recorder::Zero, &recorder), 0, 0, 100, 40);
    windows.push_back(ZelPtr<BaseWindow>(window.Get()));
    return window.Get();
  }
  BaseWindow* Get(const char* name) const { return screen->GetRootWindow()->FindChild(name); }
  void MouseTo(float x, float y) {
    OSXMouse* mouse = OSXMouse::GetInstance();
    mouse->MoveMouseX(static_cast<int32_t>(x + GetHalfDisplayWidth()) - mouse->GetCursorX());
    mouse->MoveMouseY(mouse->GetCursorY() - static_cast<int32_t>(y + GetHalfDisplayHeight()));
  }
  void Run(const Step& step) {
    switch (step.kind) {
      case Step::kDown: Pass(true, step.x, step.y); break;
      case Step::kUp: Pass(false, step.x, step.y); break;
      case Step::kMouse:
        MouseTo(step.x, step.y);
        Pass(false);
        break;
      case Step::kWheel:
        OSXMouse::GetInstance()->AddWheelDelta(static_cast<int32_t>(step.x));
        Pass(false);
        break;
      case Step::kFrames: Frames(static_cast<int>(step.x)); break;
    }
  }

  AudioApp app;
  std::vector<ZelPtr<BaseWindow>> windows;
};

struct Sequence {
  const char* name;
  float width, height;
  std::function<void(ScriptWorld&)> setUp;
  std::vector<Step> steps;
  std::function<void(ScriptWorld&)> check;
};

void ThreeSoundButtons(ScriptWorld& s) {
  s.Add("Select", -150)->SetClickSound(0);
  s.Add("Toggle", 0)->SetClickSound(1);
  s.Add("Negative", 150)->SetClickSound(2);
}

// At 1920 x 1080 a pad byte is 7.5 points across: the points below lie on whole bytes.
const Sequence kSequences[] = {
    {"each zone fires once with its own click sound, 480 x 320", 480, 320, ThreeSoundButtons,
     {Up(0), Down(-150), Up(-150), Down(0), Up(0), Down(150), Up(150)},
     [](ScriptWorld& s) {
       EXPECT_EQ(s.Queued(), 3u);
       EXPECT_TRUE(s.world.frontEnd->IsCallbackQueued("Toggle"));
       EXPECT_EQ(s.Sounds(), (std::vector<std::string>{"Misc/cursorselect", "Misc/fetoggle", "Misc/fenegative"}));
     }},
    {"each zone fires once with its own click sound, 1920 x 1080", 1920, 1080, ThreeSoundButtons,
     {Up(0), Down(-150), Up(-150), Down(0), Up(0), Down(150), Up(150)},
     [](ScriptWorld& s) {
       EXPECT_EQ(s.Queued(), 3u);
       EXPECT_EQ(s.Sounds(), (std::vector<std::string>{"Misc/cursorselect", "Misc/fetoggle", "Misc/fenegative"}));
     }},
    // A press 10 beside the zone takes it, 17.5 beside nothing; the release 25 beside fires
    // only where ScaleToDisplayY(15) is above 25.
    {"the nearest zone at 480 x 320", 480, 320, [](ScriptWorld& s) { s.Add("Button", 0); },
     {Up(0), Down(60), Up(75), Down(67.5f), Up(67.5f), Down(60), Up(60)},
     [](ScriptWorld& s) {
       EXPECT_EQ(s.Queued(), 1u);
       EXPECT_EQ(s.Sounds().size(), 1u);
     }},
    {"the nearest zone at 1920 x 1080", 1920, 1080, [](ScriptWorld& s) { s.Add("Button", 0); },
     {Up(0), Down(60), Up(75), Down(67.5f), Up(67.5f)},
     [](ScriptWorld& s) {
       EXPECT_GT(ScaleToDisplayY(15), 25.0f);
       EXPECT_EQ(s.Queued(), 1u);
     }},
    // Three pages: dots at x -28, 0 and 28, 21 up from the display's bottom (y -139).
    {"a page dot released on itself picks its page, on another nothing", 480, 320,
     [](ScriptWorld& s) { AddGraphic(*s.screen, "Page2", 2); },
     {Frames(1), Up(0), Down(28, -139), Up(28, -139), Frames(1), Down(-28, -139), Up(0, -139), Frames(1)},
     [](ScriptWorld& s) {
       EXPECT_EQ(s.screen->GetCurrentPage(), 2u);
       EXPECT_EQ(s.Queued(), 0u);
     }},
    // Hover: the first position is only recorded; then a move of less than ScaleToDisplayX(10)
    // does nothing, a longer one onto a navigable name selects it and starts its tracking, and
    // one onto a name the map does not hold changes nothing.
    {"hover at 480 x 320", 480, 320,
     [](ScriptWorld& s) {
       s.Add("A", -100);
       s.Add("B", 100);
       s.screen->GetNavigation().AddEntry("A");
     },
     {Mouse(-100), Mouse(-91)},
     [](ScriptWorld& s) {
       EXPECT_TRUE(s.screen->GetNavigation().GetSelected().IsEmpty());
       s.Run(Mouse(-89));
       EXPECT_STREQ(s.screen->GetNavigation().GetSelected().c_str(), "A");
       EXPECT_TRUE(s.Get("A")->IsTrackingCursor());
       s.Run(Mouse(100));
       EXPECT_STREQ(s.screen->GetNavigation().GetSelected().c_str(), "A");
       EXPECT_FALSE(s.Get("B")->IsTrackingCursor());
     }},
    {"hover at 1920 x 1080", 1920, 1080,
     [](ScriptWorld& s) {
       s.Add("A", -100);
       s.screen->GetNavigation().AddEntry("A");
     },
     {Mouse(-100), Mouse(-70)},
     [](ScriptWorld& s) {
       EXPECT_TRUE(s.screen->GetNavigation().GetSelected().IsEmpty());
       s.Run(Mouse(-55));
       EXPECT_STREQ(s.screen->GetNavigation().GetSelected().c_str(), "A");
       EXPECT_TRUE(s.Get("A")->IsTrackingCursor());
     }},
    // The wheel: the deepest scroll target under the mouse, else its parent; nothing under it
    // drops the delta, and the delta is taken every time.
    {"the wheel", 480, 320,
     [](ScriptWorld& s) {
       ScrollWindow* outer = s.Add<ScrollWindow>("Outer", 0);
       outer->SetSize(200, 100);
       outer->SetScrollTarget(true);
       ScrollWindow* inner = s.Add<ScrollWindow>("Inner", 0, 0, outer);
       inner->SetSize(50, 30);
       inner->SetScrollTarget(true);
     },
     {Up(0), Mouse(0), Wheel(2), Mouse(80), Wheel(-1), Mouse(200, 120), Wheel(3)},
     [](ScriptWorld& s) {
       EXPECT_EQ(static_cast<ScrollWindow*>(s.Get("Inner"))->deltas, std::vector<float>{2});
       EXPECT_EQ(static_cast<ScrollWindow*>(s.Get("Outer"))->deltas, std::vector<float>{-1});
       EXPECT_EQ(OSXMouse::GetInstance()->GetWheelTotal(), 0.0f);
     }},
    // A legacy pop-up window registered before the first frame: no back button comes, and a tap
    // where it would stand reaches nothing.
    {"a legacy pop-up window keeps the back button away", 480, 320,
     [](ScriptWorld& s) {
       s.screen->SetBackCallback(Zero::Make(&Recorder::Zero, &s.recorder));
       s.screen->SetPopUpWindow(s.Add("PopUp", 0, 100));
     },
     {Frames(2), Up(0), Down(-211, -131), Up(-211, -131)},
     [](ScriptWorld& s) {
       EXPECT_EQ(s.screen->GetBackButton(), nullptr);
       EXPECT_EQ(s.Queued(), 0u);
     }},
};

TEST(ScreenPointer, ScriptedSequences) {
  for (const Sequence& c : kSequences) {
    SCOPED_TRACE(c.name);
    WithFrontEnd([&](World& w) {
      ScriptWorld s(w, c.width, c.height);
      c.setUp(s);
      for (const Step& step : c.steps) s.Run(step);
      c.check(s);
    });
  }
}

#if VUNKS_DEVELOPER
// With edge dragging on, two quick taps and a press move "LEFT" or "RIGHT" and "TOP" or
// "BOTTOM" (the sides the press is on) with the pointer until the release; with dragging off
// (the edge view alone does not drag), or in a match's play, taps are only taps.
TEST(ScreenPointer, DoubleTapsThenAPressMoveTheOuterEdgesOnlyWithEdgeDraggingOn) {
  struct Case {
    const char* name;
    bool view, drag, match;
    bool moves;
  };
  const Case cases[] = {{"view and dragging on", true, true, false, true},
                        {"dragging on, view off", false, true, false, true},
                        {"view on, dragging off", true, false, false, false},
                        {"both off", false, false, false, false},
                        {"in a match", true, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithFrontEnd([&](World& w) {
      PointerWorld s(w);
      g_ShowScreenEdges = c.view;
      g_DragScreenEdges = c.drag;
      g_GameRunning = c.match;
      const float left = Edges::GetEdge(Edges::FindEdge("LEFT"))->value;
      const float top = Edges::GetEdge(Edges::FindEdge("TOP"))->value;
      const float right = Edges::GetEdge(Edges::FindEdge("RIGHT"))->value;
      s.Pass(false);
      s.Tap(0);
      s.Tap(0);
      s.Pass(true, -120, 50);
      s.Pass(true, -90, 60);
      const float l = Edges::GetEdge(Edges::FindEdge("LEFT"))->value;
      const float t = Edges::GetEdge(Edges::FindEdge("TOP"))->value;
      if (c.moves) {
        EXPECT_FLOAT_EQ(l, s.screen->GetTouchX());
        EXPECT_FLOAT_EQ(t, s.screen->GetTouchY());
        EXPECT_NEAR(l, -90, 2);
        EXPECT_NEAR(t, 60, 2);
        EXPECT_EQ(Edges::GetEdge(Edges::FindEdge("RIGHT"))->value, right);
      } else {
        EXPECT_EQ(l, left);
        EXPECT_EQ(t, top);
      }
      // Released, and pressed again after a pause: no adjustment.
      s.Pass(false, -90, 60);
      for (int i = 0; i < 9; ++i) s.Pass(false, -90, 60);
      s.Pass(true, -60, 30);
      EXPECT_EQ(Edges::GetEdge(Edges::FindEdge("LEFT"))->value, l);
      g_ShowScreenEdges = false;
      g_DragScreenEdges = false;
      g_GameRunning = false;
    });
  }
}
#endif

}  // namespace pointer

}  // namespace
