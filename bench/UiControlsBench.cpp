// The front-end controls at rest: one graphic update of a screen of 50 idle controls (each a
// self-rendering window with a styled box and a width-limited text, 150 tasks) beside a plain
// loop of as many virtual calls; LimitedSizeText::SetText that keeps its display beside one
// that switches it (a rebuild each call); and one graphic update of a scrolling multi-line text
// of 200 lines beside 200 refreshes of a text instance; in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PlainVirtualCalls.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XCullSortAction.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSound/XSoundUnit.h"
#include "Xrm/XFontManager.h"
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

VunksTest::TestFontImp g_Fonts;

template <class T>
ZelPtr<T> Descriptor(const char* name) {
  ZelIUnknown* made = T::StaticClass()->CreateInstance();
  ZelPtr<T> d(made ? static_cast<T*>(static_cast<IXBaseResourceDescriptor*>(made)) : nullptr);
  if (!d) std::abort();
  d->SetResourceId(name);
  return d;
}

void LoadResources() {
  std::vector<ZelPtr<XBaseResourceDescriptor>> held;
  ZelPtr<XNullDescriptor> null = Descriptor<XNullDescriptor>("NULL");
  held.push_back(ZelPtr<XBaseResourceDescriptor>(null.Get()));
  held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeText("Font").Get()));
  ZelPtr<XMeshDescriptor> button = Descriptor<XMeshDescriptor>("FEStandardButton");
  XrmTest::SetMeshContent(button.Get(), {{XString("Width"), 1.0f}, {XString("Height"), 2.0f},
                                         {XString("Skew"), 4.0f}, {XString("BorderScale"), 8.0f}});
  held.push_back(ZelPtr<XBaseResourceDescriptor>(button.Get()));
  std::vector<XBaseResourceDescriptor*> all;
  for (auto& d : held) all.push_back(d.Get());
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("UiControlsBench", all.data(),
                                                           static_cast<uint32_t>(all.size())) != ZEL_OK)
    std::abort();
}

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

// A text of 200 lines on a control where five fit: every frame scrolls it and places every
// line.
constexpr uint32_t kScrollLines = Q7_MultiLineText::kMaxLines;

void BM_ScrollingMultiLineTextGraphicUpdate(benchmark::State& state) {
  ZelPtr<RootWindow> root = CreateByClassId<RootWindow>(CLSID_RootWindow);
  root->Initialize();
  std::string text;
  for (uint32_t i = 0; i < kScrollLines; ++i) text += "A line of the credits\\n";
  ScreenControlStruct_MultiLineText desc;
  desc.name = "Credits";
  desc.width = 300;
  desc.height = 100;
  desc.textSize = desc.subTextSize = 20;
  desc.text = text.c_str();
  desc.parent = root.Get();
  ZelPtr<Q7_MultiLineText> t;
  if (!Q7_MultiLineText::Create(t, desc)) std::abort();
  // Past the wrap and the rest that follows it: scrolling.
  uint32_t now = 20;
  for (; now <= 5000; now += 20) t->GraphicUpdate(now);
  if (t->GetLineCount() != kScrollLines || t->GetPauseTimer() != 0) state.SkipWithError("the text does not scroll");
  for (auto _ : state) {
    now += 20;
    benchmark::DoNotOptimize(t->GraphicUpdate(now));
  }
  state.SetItemsProcessed(state.iterations() * kScrollLines);
  t->RemoveFromParent();
  root->CleanUp();
}
BENCHMARK(BM_ScrollingMultiLineTextGraphicUpdate);

void BM_RefreshTextOfAsManyLines(benchmark::State& state) {
  ZelPtr<XTextInstance> line = ScrollingText::CreateFontInstance(28);
  if (!line) std::abort();
  line->SetText("A line of the credits");
  line->SetScale({20, 20, 1}, false);
  for (auto _ : state)
    for (uint32_t i = 0; i < kScrollLines; ++i) benchmark::DoNotOptimize(line->RefreshText());
  state.SetItemsProcessed(state.iterations() * kScrollLines);
}
BENCHMARK(BM_RefreshTextOfAsManyLines);

}  // namespace

int main(int argc, char** argv) {
  ZelSetLogLevel(0);
  for (void (*step)() : {&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXCtrUnit,
                         &RegisterXMathUnit, &RegisterXrmUnit, &RegisterXSUnit, &RegisterXSAnimUnit,
                         &RegisterXSoundUnit, &RegisterVunksVUDUnit, &RegisterXBaseClasses, &RegisterXAppClasses,
                         &RegisterXInputClasses, &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterXrmClasses,
                         &RegisterXSClasses, &RegisterXSAnimClasses, &RegisterXSoundClasses,
                         &RegisterFrameworkClasses, &RegisterFrontEndClasses})
    step();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  grm->SetMaxInstances(kResourceTypeText, 512);
  grm->SetMaxInstances(kResourceTypeMesh, 256);
  grm->SetMaxInstances(kResourceTypeNull, 256);
  ZelPtr<XCullSortAction> cullSort(
      static_cast<XCullSortAction*>(static_cast<IXCullSortAction*>(ZelCreateInstance(CLSID_XCullSortAction))));
  grm->Initialize(cullSort.Get());
  XFontManager::GetInstance()->SetImplementation(&g_Fonts);
  SetDisplayWidth(1024);
  SetDisplayHeight(768);
  LoadResources();
  ZelPtr<TaskMan> tasks = CreateByClassId<TaskMan>(CLSID_TaskMan);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
