// The front end's creature previews at rest: the logic update of 16 idling previews (each picks
// its next idle clip from the weighted table when one ends, then its creature mesh steps its
// clip) beside as many logic updates of their creature meshes alone (a clip looping on each),
// in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FrontEndBenchMain.h"
#include "PreviewMeshes.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XBase/XRandom.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace {

// Sixteen gives four previews of each class (i % 4) and two rows of eight on screen. Both
// benchmarks count their items by it, so their per-item figures can be set side by side.
constexpr int kPreviews = 16;

void LoadResources() {
  // The raw pointers in the array passed to the manager are borrowed from this vector, so it has
  // to outlive the load call.
  std::vector<ZelPtr<XBaseResourceDescriptor>> held;
  held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeDescriptor<XNullDescriptor>("NULL").Get()));
  held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeText("Font").Get()));
  FrontEndBench::AppendPreviewMeshes(held);
  std::vector<XBaseResourceDescriptor*> all;
  for (auto& d : held) all.push_back(d.Get());
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("CreatureControlsBench", all.data(),
                                                           static_cast<uint32_t>(all.size())) != ZEL_OK)
    std::abort();
}

struct Previews {
  ZelPtr<RootWindow> root;
  std::vector<ZelPtr<Q7_VunkControl>> previews;
};

// Built on the first call and shared by later ones. The object is held by a plain pointer and not
// deleted, so no destructor of its controls runs at process exit.
Previews& ThePreviews() {
  static Previews* p = [] {
    auto* s = new Previews;
    s->root = CreateByClassId<RootWindow>(CLSID_RootWindow);
    s->root->Initialize();
    // Seeded before any preview exists, so draws from the local generator start from the same
    // state in each run.
    ZelLocalRandSeed(16);
    for (int i = 0; i < kPreviews; ++i) {
      ScreenControlStruct_Vunk desc;
      desc.name = "Preview";
      desc.width = desc.height = 100;
      // Columns run from -400 (i = 0) to 370 (i = 7) and the rows lie at -75 and 75; i = 9 lands
      // at -290, 75.
      desc.x = static_cast<float>(i % 8) * 110 - 400;
      desc.y = static_cast<float>(i / 8) * 150 - 75;
      desc.vunkClass = static_cast<uint32_t>(i % 4);
      desc.facing = 1;
      desc.placement = Q7_VunkControl::kPlaceBottom;
      desc.shown = 1;
      desc.introType = 0;
      desc.parent = s->root.Get();
      ZelPtr<Q7_VunkControl> preview;
      if (!Q7_VunkControl::Create(preview, desc) || !preview->GetMesh()) std::abort();
      s->previews.push_back(preview);
    }
    // Past the first rebuild: the previews idling.
    for (uint32_t t = 20; t < 400; t += 20)
      for (auto& preview : s->previews) {
        // Nineteen rounds, t = 20 to 380. The measured loop makes logic updates only, so graphic
        // work has to be done here.
        preview->GraphicUpdate(t);
        preview->LogicUpdate(t);
        preview->GetMesh()->LogicUpdate(t);
      }
    return s;
  }();
  return *p;
}

void BM_IdlingPreviewsLogicUpdate(benchmark::State& state) {
  Previews& p = ThePreviews();
  uint32_t now = 1000;
  for (auto _ : state) {
    now += 20;
    for (auto& preview : p.previews) {
      benchmark::DoNotOptimize(preview->LogicUpdate(now));
      // Nothing in this loop walks a task tree, so the mesh is stepped by hand, after the preview
      // that may just have chosen its next clip.
      benchmark::DoNotOptimize(preview->GetMesh()->LogicUpdate(now));
    }
  }
  state.SetItemsProcessed(state.iterations() * kPreviews);
}
BENCHMARK(BM_IdlingPreviewsLogicUpdate);

// The reference: creature meshes of the same classes, each looping one clip, stepped alone.
void BM_CreatureMeshesAloneLogicUpdate(benchmark::State& state) {
  std::vector<ZelPtr<BaseVunkMesh>> meshes;
  for (int i = 0; i < kPreviews; ++i) {
    ZelPtr<BaseVunkMesh> mesh = CreateByClassId<BaseVunkMesh>(CLSID_BaseVunkMesh);
    mesh->Initialize();
    // The same i % 4 spread as the previews, so both loops step an equal mix of classes.
    mesh->SetClass(static_cast<uint32_t>(i % 4), 27);
    // Stops the program rather than time meshes that have nothing to animate.
    if (!mesh->GetMeshInstance()) std::abort();
    mesh->PlayAnimation(mesh->FindAnimation("Breathe"), true, 1.0f, 0.0f);
    meshes.push_back(mesh);
  }
  uint32_t now = 1000;
  for (auto _ : state) {
    now += 20;
    for (auto& mesh : meshes) benchmark::DoNotOptimize(mesh->LogicUpdate(now));
  }
  state.SetItemsProcessed(state.iterations() * kPreviews);
  // The library may call this function several times while it settles the iteration count; each
  // call makes its own meshes and cleans them up, outside the timed loop.
  for (auto& mesh : meshes) mesh->CleanUp();
}
BENCHMARK(BM_CreatureMeshesAloneLogicUpdate);

}  // namespace

int main(int argc, char** argv) {
  // Registration comes before the run because the benchmarks create their objects by class id.
  ZelRegisterClass(BaseMesh::StaticClass());
  ZelRegisterClass(BaseVunkMesh::StaticClass());
  ZelRegisterClass(Q7_VunkControl::StaticClass());
  return FrontEndBench::Run(argc, argv, {64, 128, 64}, &LoadResources);
}
