// What is drawn where: a test screen of windows bound to the standard edges resolves to the
// edges' rectangles at the small and the large display, both as the windows' layout and as
// their nodes' places in the scene (under the root window's node at the display's centre), and
// a display change in the run moves every window and node in the next frame without any being
// made anew; a scripted press and release on a window's zone fires it once, through the
// screen's pointer pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XMath/XMatrix43.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XResourceInstance.h"
#include "XInput/DisplayMetrics.h"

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

// A window that draws as a control does: a node of its own under its parent's, placed at the
// window's position in every graphic update.
class NodeWindow : public BaseWindow {
 public:
  void Initialize() override {
    BaseWindow::Initialize();
    IXResourceInstance* made = nullptr;
    IXResourceInstance* parent = BaseWindow::pResource();
    if (parent && GrmCreateInstance("NULL", &made, 26, 0) >= 0 && made) {
      m_Node = made;
      made->Release();
      parent->AttachChild(m_Node.Get());
    }
  }
  uint32_t GraphicUpdate(uint32_t timeMs) override {
    const uint32_t next = BaseWindow::GraphicUpdate(timeMs);
    if (m_Node) m_Node->SetPosition(GetPosition(), false);
    return next;
  }
  void CleanUp() override {
    if (m_Node)
      if (IXResourceInstance* parent = m_Node->GetParent()) parent->DetachChild(m_Node.Get());
    m_Node.Reset();
    BaseWindow::CleanUp();
  }
  IXResourceInstance* pResource() override { return m_Node ? m_Node.Get() : BaseWindow::pResource(); }

 private:
  ZelPtr<IXResourceInstance> m_Node;
};

// The null resource "NULL" the root windows and the nodes are made of, loaded for a test.
struct NullResource {
  static constexpr const char* kBundle = "ScreenLayoutTest";
  NullResource() {
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> d = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    loaded = XrmTest::LoadDescriptors(kBundle, {d.Get()}) == ZEL_OK;
  }
  ~NullResource() { GrmUnloadBundle(kBundle); }
  bool loaded = false;
};

// Where a node stands in the scene: its world translation, in display points from the corner.
XVector3 SceneAt(IXResourceInstance* node) {
  XMatrix43 m{};
  if (!node || node->GetWorldMatrix(&m) < 0) return {-1e9f, -1e9f, -1e9f};
  return {m.m41, m.m42, m.m43};
}

// The test screen: a button on the bottom-left guides, a bar between the top guides across the
// display, and a free window of 100 x 40 at the root window's centre.
struct TestScreen {
  explicit TestScreen(UiWorld& ui) {
    screen = ui.OpenScreen(BaseScreen::StaticClass());
    root = screen->GetRootWindow();
    const auto add = [&](const char* name, const char* l, const char* r, const char* t, const char* b) {
      ZelPtr<BaseWindow> w(new NodeWindow);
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
  // Its node in the scene, under the root node at the display's centre: at the rectangle's centre.
  const XVector3 node = SceneAt(w.window->pResource());
  EXPECT_NEAR(node.x, GetHalfDisplayWidth() + (r.left + r.right) / 2, 0.01f);
  EXPECT_NEAR(node.y, GetHalfDisplayHeight() + (r.top + r.bottom) / 2, 0.01f);
}

// The root window's node, at the display's centre.
void ExpectRootNodeAtTheCentre(BaseWindow* root) {
  const XVector3 at = SceneAt(static_cast<RootWindow*>(root)->GetRootNode());
  EXPECT_NEAR(at.x, GetHalfDisplayWidth(), 0.01f);
  EXPECT_NEAR(at.y, GetHalfDisplayHeight(), 0.01f);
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
    const NullResource null;
    ASSERT_TRUE(null.loaded);
    UiWorld ui(w, 480, 320);
    TestScreen test(ui);
    ASSERT_TRUE(test.screen);
    ui.Frames(2);
    ExpectAt(test.root, "Guide", {-231.05f, -191.3f, -111.3f, -151.05f});
    ExpectOnTheirEdges(test.root);
    ExpectRootNodeAtTheCentre(test.root);
    const float smallBarTop = UiWorld::Find(test.root, "Bar").top;

    // The larger display in the same run: every window moves in the next frame, the same window.
    std::vector<BaseWindow*> before;
    std::vector<IXResourceInstance*> nodes;
    for (const char* name : {"Guide", "Bar", "Free"}) {
      before.push_back(UiWorld::Find(test.root, name).window);
      nodes.push_back(before.back()->pResource());
    }
    IXResourceInstance* rootNode = static_cast<RootWindow*>(test.root)->GetRootNode();
    ui.SetDisplay(1920, 1080);
    ui.Frame();
    ExpectOnTheirEdges(test.root);
    ExpectRootNodeAtTheCentre(test.root);
    EXPECT_EQ(static_cast<RootWindow*>(test.root)->GetRootNode(), rootNode);
    EXPECT_GT(UiWorld::Find(test.root, "Bar").top, smallBarTop) << "the bar follows the top of the larger display";
    size_t i = 0;
    for (const char* name : {"Guide", "Bar", "Free"}) {
      EXPECT_EQ(UiWorld::Find(test.root, name).window, before[i]) << name;
      EXPECT_EQ(before[i]->pResource(), nodes[i]) << name << "'s node is the same";
      ++i;
    }
    // And back.
    ui.SetDisplay(480, 320);
    ui.Frame();
    ExpectAt(test.root, "Guide", {-231.05f, -191.3f, -111.3f, -151.05f});
    ExpectOnTheirEdges(test.root);
    ExpectRootNodeAtTheCentre(test.root);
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
