// The front-end controls at rest: one graphic update of a screen of 50 idle controls (each a
// self-rendering window with a styled box and a width-limited text, 150 tasks) beside a plain
// loop of as many virtual calls; LimitedSizeText::SetText that keeps its display beside one
// that switches it (a rebuild each call); one graphic update of a legacy menu of 10 wobbling
// rows (each relays its label out every frame) beside as many layouts of a plain text instance;
// and one graphic update of a scrolling multi-line text of 200 lines beside 200 refreshes of a
// text instance; in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ControlResources.h"
#include "FrontEndBenchMain.h"
#include "PlainVirtualCalls.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XTextInstance.h"
#include "Xrm/XrmUnit.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace {

constexpr int kControls = 50;
constexpr int kTasksPerControl = 3;


void LoadResources() { FrontEndBench::LoadControlResources("UiControlsBench"); }

struct Screen {
  ZelPtr<RootWindow> root;
  std::vector<ZelPtr<BaseWindowSource>> windows;
  std::vector<ZelPtr<MenuBox>> boxes;
  std::vector<ZelPtr<LimitedSizeText>> texts;
  std::vector<TaskObject*> tasks;  // in the order the tree updates them
};

Screen& TheScreen() {
  static Screen* screen = [] {
    auto* s = new Screen;
    s->root = CreateByClassId<RootWindow>(CLSID_RootWindow);
    s->root->Initialize();
    for (int i = 0; i < kControls; ++i) {
      ZelPtr<BaseWindowSource> w = CreateByClassId<BaseWindowSource>(CLSID_BaseWindowSource);
      w->SetName("Control");
      s->root->AddChild(w.Get());
      w->SetPosition(static_cast<float>(i % 10) * 90 - 400, static_cast<float>(i / 10) * 60 - 150, 0);
      w->SetSize(80, 40);
      ZelPtr<MenuBox> box = MenuBox::Create(20);
      box->SetSize(80, 40);
      box->SetVisible(true);
      box->Initialize();
      box->AttachTo(w->pResource());
      ZelPtr<LimitedSizeText> text = LimitedSizeText::Create("Play", 30, {0, 0, 0}, XColor4ub{255, 255, 255, 255},
                                                             XColor4ub{0, 0, 0, 255}, 70, 20, 10);
      text->Initialize();
      text->AttachTo(w->pResource());
      s->tasks.push_back(w.Get());
      s->tasks.push_back(box.Get());
      s->tasks.push_back(text.Get());
      s->windows.push_back(w);
      s->boxes.push_back(box);
      s->texts.push_back(text);
    }
    // Past the first frame's layout and intros: the screen at rest.
    for (uint32_t t = 20; t < 400; t += 20)
      for (TaskObject* task : s->tasks) task->GraphicUpdate(t);
    return s;
  }();
  return *screen;
}

void BM_IdleControlsGraphicUpdate(benchmark::State& state) {
  Screen& s = TheScreen();
  uint32_t now = 1000;
  for (auto _ : state) {
    now += 20;
    for (TaskObject* task : s.tasks) benchmark::DoNotOptimize(task->GraphicUpdate(now));
  }
  state.SetItemsProcessed(state.iterations() * kControls * kTasksPerControl);
}
BENCHMARK(BM_IdleControlsGraphicUpdate);

void BM_PlainVirtualCallsOfAsManyTasks(benchmark::State& state) {
  BenchReference::RunPlainVirtualCalls(state, kControls * kTasksPerControl);
}
BENCHMARK(BM_PlainVirtualCallsOfAsManyTasks);

ZelPtr<LimitedSizeText> MakeText() {
  ZelPtr<LimitedSizeText> t = LimitedSizeText::Create("Play", 30, {0, 0, 0}, XColor4ub{255, 255, 255, 255},
                                                      XColor4ub{0, 0, 0, 255}, 70, 20, 10);
  t->Initialize();
  return t;
}

// Two texts that fit at the same scale: the display stays.
void BM_SetTextKeepingTheDisplay(benchmark::State& state) {
  ZelPtr<LimitedSizeText> t = MakeText();
  const char* texts[2] = {"Play", "Quit"};
  uint32_t i = 0;
  for (auto _ : state) t->SetText(texts[++i & 1]);
  if (t->GetBuildCount() != 1) state.SkipWithError("the display was rebuilt");
  t->CleanUp();
}
BENCHMARK(BM_SetTextKeepingTheDisplay);

// A text that fits and one that must scroll, in turn: a rebuild every call.
void BM_SetTextRebuildingTheDisplay(benchmark::State& state) {
  ZelPtr<LimitedSizeText> t = MakeText();
  const char* texts[2] = {"Play", "A line far too long to fit the slot of seventy points at all"};
  uint32_t i = 0;
  for (auto _ : state) t->SetText(texts[++i & 1]);
  if (t->GetBuildCount() < 2) state.SkipWithError("the display was not rebuilt");
  t->CleanUp();
}
BENCHMARK(BM_SetTextRebuildingTheDisplay);

constexpr int kMenuRows = 10;

struct Menu {
  ZelPtr<RootWindow> root;
  ZelPtr<ScrolledMenu> menu;
  std::vector<TaskObject*> tasks;  // the menu, its rows and their labels, as the tree updates them
};

void Collect(TaskObject* task, std::vector<TaskObject*>& out) {
  out.push_back(task);
  for (TaskObject* child = task->GetFirstChild(); child; child = child->GetNextSibling()) Collect(child, out);
}

Menu& TheMenu() {
  static Menu* menu = [] {
    auto* m = new Menu;
    m->root = CreateByClassId<RootWindow>(CLSID_RootWindow);
    m->root->Initialize();
    m->menu = ScrolledMenu::Create("Menu", {0, 0, 0}, TextMenuItem::kJustifyLeft, m->root.Get(), 400);
    if (!m->menu) std::abort();
    m->menu->SetScaleToDisplay(false);
    for (int i = 0; i < kMenuRows; ++i) {
      TextMenuItem* row = m->menu->AddTextItem("Row", "Options", {}, 20);
      if (!row) std::abort();
      row->SetWobble(6);
    }
    Collect(m->menu.Get(), m->tasks);
    for (uint32_t t = 20; t < 400; t += 20)
      for (TaskObject* task : m->tasks) task->GraphicUpdate(t);
    return m;
  }();
  return *menu;
}

void BM_WobblingMenuGraphicUpdate(benchmark::State& state) {
  Menu& m = TheMenu();
  uint32_t now = 1000;
  for (auto _ : state) {
    now += 20;
    for (TaskObject* task : m.tasks) benchmark::DoNotOptimize(task->GraphicUpdate(now));
  }
  state.SetItemsProcessed(state.iterations() * kMenuRows);
}
BENCHMARK(BM_WobblingMenuGraphicUpdate);

// The reference: a plain text instance given a new height and laid out, once per row.
void BM_PlainTextLayoutsOfAsManyRows(benchmark::State& state) {
  ZelPtr<XTextInstance> text = ScrollingText::CreateFontInstance(30);
  if (!text) {
    state.SkipWithError("no text instance");
    return;
  }
  text->SetText("Options");
  uint32_t i = 0;
  for (auto _ : state)
    for (int row = 0; row < kMenuRows; ++row) {
      const float s = 20.0f + static_cast<float>(++i & 7) * 0.5f;
      text->SetScale({s, s, s}, false);
      benchmark::DoNotOptimize(text->GetTextSize());
    }
  state.SetItemsProcessed(state.iterations() * kMenuRows);
}
BENCHMARK(BM_PlainTextLayoutsOfAsManyRows);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {512, 256, 256}, &LoadResources); }
