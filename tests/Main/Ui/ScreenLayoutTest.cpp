// What is drawn where: a test screen of plain windows bound to the standard edges resolves to
// the edges' rectangles at the small and the large display, and a display change in the run
// moves every window in the next frame without any being made anew; a scripted press and
// release on a window's zone fires it once, through the screen's pointer pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Edges = ScreenEdgeManager;

float Edge(const char* name) { return Edges::GetEdgePosition(Edges::FindEdge(name)); }

struct Rect {
  float left, right, top, bottom;
};

// The test screen: a button on the bottom-left guides, a bar between the top guides across the
// display, and a free window of 100 x 40 at the root window's centre.
struct TestScreen {
  explicit TestScreen(UiWorld& ui) {
    screen = ui.OpenScreen(BaseScreen::StaticClass());
    root = screen->GetRootWindow();
    const auto add = [&](const char* name, const char* l, const char* r, const char* t, const char* b) {
      ZelPtr<BaseWindow> w(new BaseWindow);
      w->SetName(name);
      root->AddChild(w.Get());
      if (l) w->m_Anchor.SetLeftEdge(l);
      if (r) w->m_Anchor.SetRightEdge(r);
      if (t) w->m_Anchor.SetTopEdge(t);
      if (b) w->m_Anchor.SetBottomEdge(b);
      windows.push_back(w);
      return w.Get();
    };
    add("Guide", "LeftButtonGuideLeft", "LeftButtonGuideRight", "BottomButtonGuideTop", "BottomButtonGuideBottom");
    add("Bar", "LEFT", "RIGHT", "TopButtonGuideTop", "TopButtonGuideBottom");
    BaseWindow* free = add("Free", nullptr, nullptr, nullptr, nullptr);
    free->SetSize(100, 40);
    free->SetPosition(0, 0, 0);
  }
  ZelPtr<BaseScreen> screen;
  BaseWindow* root = nullptr;
  std::vector<ZelPtr<BaseWindow>> windows;
};

void ExpectAt(BaseWindow* root, const char* name, const Rect& r) {
  SCOPED_TRACE(name);
  const WindowInfo w = UiWorld::Find(root, name);
  ASSERT_NE(w.window, nullptr);
  EXPECT_NEAR(w.left, r.left, 0.01f);
  EXPECT_NEAR(w.right, r.right, 0.01f);
  EXPECT_NEAR(w.top, r.top, 0.01f);
  EXPECT_NEAR(w.bottom, r.bottom, 0.01f);
  EXPECT_TRUE(w.visible);
  EXPECT_FALSE(w.disabled);
}

// The rectangles of the edges each window is bound to, at the display in force.
void ExpectOnTheirEdges(BaseWindow* root) {
  ExpectAt(root, "Guide", {Edge("LeftButtonGuideLeft"), Edge("LeftButtonGuideRight"), Edge("BottomButtonGuideTop"),
                           Edge("BottomButtonGuideBottom")});
  ExpectAt(root, "Bar", {Edge("LEFT"), Edge("RIGHT"), Edge("TopButtonGuideTop"), Edge("TopButtonGuideBottom")});
  ExpectAt(root, "Free", {-50, 50, 20, -20});
}

TEST(ScreenLayout, WindowsOnTheStandardEdgesAndADisplayChangeInTheRun) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    TestScreen test(ui);
    ASSERT_TRUE(test.screen);
    ui.Frames(2);
    ExpectAt(test.root, "Guide", {-231.05f, -191.3f, -111.3f, -151.05f});
    ExpectOnTheirEdges(test.root);
    const float smallBarTop = UiWorld::Find(test.root, "Bar").top;

    // The larger display in the same run: every window moves in the next frame, the same window.
    std::vector<BaseWindow*> before;
    for (const char* name : {"Guide", "Bar", "Free"}) before.push_back(UiWorld::Find(test.root, name).window);
    ui.SetDisplay(1920, 1080);
    ui.Frame();
    ExpectOnTheirEdges(test.root);
    EXPECT_GT(UiWorld::Find(test.root, "Bar").top, smallBarTop) << "the bar follows the top of the larger display";
    size_t i = 0;
    for (const char* name : {"Guide", "Bar", "Free"}) EXPECT_EQ(UiWorld::Find(test.root, name).window, before[i++]) << name;
    // And back.
    ui.SetDisplay(480, 320);
    ui.Frame();
    ExpectAt(test.root, "Guide", {-231.05f, -191.3f, -111.3f, -151.05f});
    test.screen->CleanUp();
  });
}

// The scripted pad through the screen's own pointer pass: pressed and released over the
// button's zone at both display sizes, its callback runs once with the window's name.
TEST(ScreenLayout, AScriptedPressAndReleaseOnAZoneFiresItOnce) {
  for (const auto& [width, height] : {std::pair{480.0f, 320.0f}, std::pair{1920.0f, 1080.0f}}) {
    SCOPED_TRACE(std::to_string(width));
    WithFrontEnd([width = width, height = height](World& w) {
      UiWorld ui(w, width, height);
      TestScreen test(ui);
      Recorder r;
      BaseWindow* free = UiWorld::Find(test.root, "Free").window;
      ASSERT_NE(free, nullptr);
      free->AddFingerPoints(0, true, GenericCallback::ZeroParam<Recorder>::Make(&Recorder::Zero, &r), 0, 0, 100, 40);
      ui.Frames(3);  // the pointer has been up once
      ui.Pad().PointAt(10, 5);
      ui.Pad().Press();
      ui.Frames(2);
      EXPECT_TRUE(r.calls.empty()) << "nothing fires while held";
      ui.Pad().Release();
      ui.Frames(3);
      EXPECT_EQ(r.calls, std::vector<std::string>{"zero"});
      // Pressed and let go far outside: nothing more.
      ui.Pad().PointAt(-width / 2 + 5, height / 2 - 5);
      ui.Pad().Press();
      ui.Frame();
      ui.Pad().Release();
      ui.Frames(3);
      EXPECT_EQ(r.calls.size(), 1u);
      test.screen->CleanUp();
    });
  }
}

}  // namespace
