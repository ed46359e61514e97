// The older help screen's Initialize (its 22 pages with their text blocks laid out, the
// demonstration Vunk and the wind bar made over test meshes of their names) beside laying out
// the same titles and bodies in as many plain text instances, in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "ControlResources.h"
#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Screens/Older/HelpScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XTextInstance.h"
#include "src/Xrm/XrmMeshContent.h"

namespace {

// The controls' resources, the boxes' wipe mesh and the two demonstration meshes with their
// clips.
void LoadResources() {
  FrontEndBench::LoadControlResources("HelpScreenBench");
  ZelPtr<XMeshDescriptor> wipes = XrmTest::MakeDescriptor<XMeshDescriptor>("MenuWipes");
  XrmTest::SetMeshContent(wipes.Get(), {}, {{XString("MenuLocator"), {0, 0, 0}}});
  std::vector<XMeshClip> clips;
  for (const char* name : HelpScreen::kAnimNames) clips.push_back({XString(name), 1.0f});
  ZelPtr<XMeshDescriptor> soldier = XrmTest::MakeDescriptor<XMeshDescriptor>(HelpScreen::kVunkMesh);
  XrmTest::SetMeshContent(soldier.Get(), clips);
  ZelPtr<XMeshDescriptor> bar = XrmTest::MakeDescriptor<XMeshDescriptor>(HelpScreen::kWindBarMesh);
  XrmTest::SetMeshContent(bar.Get(), {{XString("Base"), 1.0f}, {XString("Fan"), 1.0f}, {XString("Right4"), 1.0f}});
  XBaseResourceDescriptor* all[] = {wipes.Get(), soldier.Get(), bar.Get()};
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("HelpScreenMeshes", all, 3) != ZEL_OK) std::abort();
  ZelRegisterClass(BaseMesh::StaticClass());
  BaseScreen::SetMeshLoader(&BaseMesh::LoadForScreen);
}

struct FrontEnd : FrontEndBench::FrontEndRoot {
  FrontEnd() : FrontEndRoot(HelpScreen::StaticClass(), 1200) {}
  // A help screen under the manager, initialised; the one before it taken down first.
  HelpScreen* Open() {
    Close();
    screen = ZelPtr<HelpScreen>(
        dynamic_cast<HelpScreen*>(static_cast<IXSerializable*>(HelpScreen::StaticClass()->CreateInstance())));
    if (!screen) std::abort();
    TaskMan::GetInstance()->AddChild(man, screen.Get());
    screen->Initialize();
    return screen.Get();
  }
  void Close() {
    if (!screen) return;
    screen->CleanUp();
    TaskMan::GetInstance()->RemoveChild(man, screen.Get());
    screen.Reset();
  }
  ZelPtr<HelpScreen> screen;
};

FrontEnd& TheFrontEnd() {
  static FrontEnd* frontEnd = new FrontEnd;  // lives to the end of the program
  return *frontEnd;
}

void BM_HelpScreenInitialize(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  if (!fe.Open()->GetVunk() || !fe.screen->GetWindBar()) std::abort();
  for (auto _ : state) {
    state.PauseTiming();
    fe.Close();
    state.ResumeTiming();
    benchmark::DoNotOptimize(fe.Open());
  }
  state.counters["pages"] = HelpScreen::kPageCount;
}
BENCHMARK(BM_HelpScreenInitialize)->Unit(benchmark::kMicrosecond);

// The same titles and bodies, each in a plain text instance of its own, wrapped as wide.
void BM_AsManyPlainTextInstances(benchmark::State& state) {
  std::vector<const char*> texts;
  for (const HelpScreen::PageRow& row : HelpScreen::kPageTable) {
    texts.push_back(row.title);
    if (row.body) texts.push_back(row.body);
  }
  std::vector<ZelPtr<IXResourceInstance>> made;
  made.reserve(texts.size());
  for (auto _ : state) {
    state.PauseTiming();
    made.clear();
    state.ResumeTiming();
    for (const char* text : texts) {
      IXResourceInstance* instance = nullptr;
      if (GrmCreateInstance("Font", &instance, 28, 0) < 0 || !instance) std::abort();
      ZelPtr<IXResourceInstance> held;
      held.Attach(instance);
      auto* node = static_cast<XTextInstance*>(instance);
      node->SetText(text);
      node->SetScale({19, 19, 19}, false);
      benchmark::DoNotOptimize(node->GetTextWidth());
      made.push_back(held);
    }
  }
  state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_AsManyPlainTextInstances)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {4000, 1200, 1200}, &LoadResources); }
