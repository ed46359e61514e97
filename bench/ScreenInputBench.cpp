// The screen's pointer pass over a screen of 100 windows with a zone each (a press, a drag, a
// release and a hover move, each searching the trees) beside a plain loop of as many rectangle
// tests over an array; and a navigation update retrying a pending list of five names over a
// tree of 200 windows beside as many std::string comparisons, in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSound/XSoundUnit.h"
#include "Xrm/XrmUnit.h"

namespace {

constexpr int kWindows = 100;
constexpr int kTreeWindows = 200;
// Zone searches of one pass sequence: the press, the drag zone's, the drag, the release and the
// hover each walk every window once.
constexpr int kSearches = 5;

template <class T>
ZelPtr<T> Make(const _ZELGUID& id) {
  ZelIUnknown* obj = ZelCreateInstance(id);
  return ZelPtr<T>(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
}

// The pad the screen reads.
PadState g_Pad;
uint32_t FillPad(PadState& record, uint32_t, uint32_t) {
  record = g_Pad;
  return 0;
}
void SetPointer(bool down, bool released, float x, float y) {
  g_Pad.down = down ? 0x10000 : 0;
  g_Pad.released = released ? 0x10000 : 0;
  g_Pad.analogue[4] = static_cast<uint8_t>(static_cast<int8_t>(x * 256 / GetDisplayWidth()));
  g_Pad.analogue[5] = static_cast<uint8_t>(static_cast<int8_t>(y * 256 / GetDisplayHeight()));
}

// A task manager, a callback pool and a front-end manager showing a screen.
class ScreenWorld {
 public:
  ScreenWorld() {
    SetDisplayWidth(480);
    SetDisplayHeight(320);
    ClearDisplaySizeChanged();
    m_Tasks = Make<TaskMan>(CLSID_TaskMan);
    m_Pool = Make<CallbackPool>(CLSID_CallbackPool);
    TaskBirthMessage birth(1);
    m_Pool->HandleMessage(&birth);
    m_FrontEnd = Make<FrontendMan>(CLSID_FrontendMan);
    m_Tasks->SetRootTask(m_FrontEnd);
    m_Screen = ZelPtr<BaseScreen>(static_cast<BaseScreen*>(BaseScreen::StaticClass()->CreateInstance()));
    m_Tasks->AddChild(m_FrontEnd, m_Screen.Get());
    m_Screen->Initialize();
    m_Screen->PostInitialize();
    UiHooks hooks{};
    hooks.getPadStateForPad = &FillPad;
    SetUiHooks(hooks);
  }
  ~ScreenWorld() {
    SetUiHooks({});
    m_Windows.clear();
    m_Tasks->KillTree();
    m_FrontEnd->CleanUp();
  }
  BaseScreen& Screen() { return *m_Screen; }
  // A window of w x h at (x, y) under parent.
  BaseWindow* Add(BaseWindow* parent, const std::string& name, float x, float y, float w, float h) {
    ZelPtr<BaseWindow> window(new BaseWindow);
    window->SetName(name.c_str());
    parent->AddChild(window.Get());
    window->SetPosition(x, y, 0);
    window->SetSize(w, h);
    m_Windows.push_back(window);
    return window.Get();
  }
  FrontendMan& FrontEnd() { return *m_FrontEnd; }

 private:
  ZelPtr<TaskMan> m_Tasks;
  ZelPtr<CallbackPool> m_Pool;
  ZelPtr<FrontendMan> m_FrontEnd;
  ZelPtr<BaseScreen> m_Screen;
  std::vector<ZelPtr<BaseWindow>> m_Windows;
};

// prefix and a number, as window names.
std::string Named(const char* prefix, int i) {
  char name[32];
  std::snprintf(name, sizeof(name), "%s%d", prefix, i);
  return name;
}

struct Rect {
  float x, y, hw, hh;
};

// 10 x 10 windows of 40 x 24 with a zone each over the display; the pointer presses the last
// one, drags within it, releases there, then the mouse moves for the hover search.
void BM_InputPass(benchmark::State& state) {
  ScreenWorld world;
  BaseScreen& screen = world.Screen();
  ZelPtr<FrontEndCallback> none;
  for (int i = 0; i < kWindows; ++i) {
    BaseWindow* w = world.Add(screen.GetRootWindow(), Named("W", i), -216.0f + 48.0f * (i % 10),
                              -135.0f + 30.0f * (i / 10), 40, 24);
    w->AddFingerPoints(0, true, none, 0, 0, 40, 24);
    w->SetFocusable(true);
  }
  OSXMouse* mouse = OSXMouse::GetInstance();
  SetTouchWidth(480);
  SetTouchHeight(320);
  mouse->TakeTouchArea();
  mouse->ShowCursor();
  mouse->MoveMouseX(300);
  mouse->MoveMouseY(-200);
  SetPointer(false, false, 0, 0);
  screen.InputUpdate(0, 0, 0);  // the wait for a first release
  uint32_t time = 20;
  int step = 20;
  for (auto _ : state) {
    SetPointer(true, false, 216, 135);
    screen.InputUpdate(time += 20, 0, 0);
    SetPointer(true, false, 220, 137);
    screen.InputUpdate(time += 20, 0, 0);
    SetPointer(false, true, 220, 137);
    screen.InputUpdate(time += 20, 0, 0);
    // The mouse between two points 14 apart: every move passes the hover threshold.
    mouse->MoveMouseX(step *= -1);
    SetPointer(false, false, 220, 137);
    screen.InputUpdate(time += 20, 0, 0);
  }
  state.counters["windows"] = kWindows;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InputPass);

// As many point-in-rectangle tests over a plain array as the pass makes zone tests.
void BM_PlainRectangleTests(benchmark::State& state) {
  std::vector<Rect> rects;
  for (int i = 0; i < kWindows; ++i)
    rects.push_back({-216.0f + 48.0f * (i % 10), -135.0f + 30.0f * (i / 10), 20, 12});
  float x = 216, y = 135;
  for (auto _ : state) {
    int hits = 0;
    for (int s = 0; s < kSearches; ++s)
      for (const Rect& r : rects) hits += (x > r.x - r.hw && x < r.x + r.hw && y > r.y - r.hh && y < r.y + r.hh);
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainRectangleTests);

// A tree of 200 windows (20 groups of 9 under the root), none of the five names of the pending
// list focusable, so that every update retries all five.
void BM_NavigationRetry(benchmark::State& state) {
  ScreenWorld world;
  BaseScreen& screen = world.Screen();
  for (int g = 0; g < kTreeWindows / 10; ++g) {
    BaseWindow* group = world.Add(screen.GetRootWindow(), Named("G", g), 0, 0, 10, 10);
    for (int i = 0; i < 9; ++i) world.Add(group, Named("N", g * 9 + i), 0, 0, 10, 10);
  }
  ControlNavigationMap& map = screen.GetNavigation();
  map.SetSelected("Missing1,Missing2,Missing3,Missing4,Missing5");
  for (auto _ : state) benchmark::DoNotOptimize(map.Update(true));
  state.counters["windows"] = kTreeWindows;
}
BENCHMARK(BM_NavigationRetry);

// As many std::string comparisons as the retry makes name comparisons.
void BM_StringComparisons(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < kTreeWindows; ++i) names.push_back(Named("N", i));
  const std::vector<std::string> wanted = {"Missing1", "Missing2", "Missing3", "Missing4", "Missing5"};
  for (auto _ : state) {
    int found = 0;
    for (const std::string& w : wanted)
      for (const std::string& n : names) found += n == w;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_StringComparisons);

}  // namespace

int main(int argc, char** argv) {
  ZelSetLogLevel(0);
  return BenchMain::Run(argc, argv,
                        {&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXCtrUnit,
                         &RegisterXMathUnit, &RegisterXrmUnit, &RegisterXSUnit, &RegisterXSoundUnit,
                         &RegisterVunksVUDUnit, &RegisterXBaseClasses, &RegisterXAppClasses, &RegisterXInputClasses,
                         &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterXrmClasses, &RegisterXSClasses,
                         &RegisterXSoundClasses, &RegisterFrameworkClasses, &RegisterFrontEndClasses});
}
