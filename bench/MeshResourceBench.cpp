// Mesh instances beside a reference measured in the same run: creating and releasing an
// instance of a 50-node mesh with per-instance colour (which clones its shapes and geometry
// sets every time) beside XContainer::Clone of every container of the same graph.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XCtr/ZelArray.h"
#include "XS/XCullSortAction.h"
#include "XS/XGraphSet.h"
#include "XS/XGroup.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTriangleSet.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmUnit.h"
#include "ResourceBenchMain.h"

namespace {

constexpr uint32_t kShapes = 49;  // and the root group: 50 nodes

struct MeshGraph {
  ZelPtr<XGroup> root;
  std::vector<XContainer*> containers;  // every container of the graph, root first
  ZelPtr<XMeshDescriptor> descriptor;
};

// The 50-node mesh "Tinted" with per-instance colour, filed once for the run.
MeshGraph& Loaded() {
  static MeshGraph* g = [] {
    auto* made = new MeshGraph;
    made->root = XrmMake<XGroup>();
    made->containers.push_back(made->root.Get());
    ZelPtr<XSimpleShader> shader = XrmMake<XSimpleShader>();
    for (uint32_t i = 0; i < kShapes; ++i) {
      ZelPtr<XShape> shape = XrmMake<XShape>();
      ZelPtr<XTriangleSet> geometry = XrmMake<XTriangleSet>();
      shape->SetShader(shader.Get());
      shape->SetGeometry(geometry.Get());
      ZelAppendMFCtr(made->root.Get(), XSFieldOffset(made->root.Get(), &made->root->m_Children), shape.Get());
      made->containers.push_back(shape.Get());
      made->containers.push_back(geometry.Get());
    }
    ZelPtr<XGraphSet> set(
        static_cast<XGraphSet*>(static_cast<IXGraphSet*>(XGraphSet::StaticClass()->CreateInstance())));
    set->AddGraph(GUID_GeometryGraph, made->root.Get(), XString("Model"));
    made->descriptor = ZelPtr<XMeshDescriptor>(static_cast<XMeshDescriptor*>(
        static_cast<IXBaseResourceDescriptor*>(XMeshDescriptor::StaticClass()->CreateInstance())));
    made->descriptor->SetResourceId(XString("Tinted"));
    made->descriptor->SetFlags(XMeshDescriptor::kFlagInstanceColour);
    made->descriptor->SetGraphSet(set.Get());
    if (made->descriptor->ResolveGraphs() != ZEL_OK) std::abort();
    XBaseResourceDescriptor* one = made->descriptor.Get();
    if (GetGraphicalResourceManager()->LoadBundleDescriptors("Tinted", &one, 1) != ZEL_OK) std::abort();
    return made;
  }();
  return *g;
}

void BM_MeshInstanceWithColourCreateRelease(benchmark::State& state) {
  Loaded();
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  for (auto _ : state) {
    IXResourceInstance* instance = nullptr;
    if (grm->CreateInstance("Tinted", &instance, 3, 0) != ZEL_OK) std::abort();
    instance->Release();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_MeshInstanceWithColourCreateRelease);

// The reference: every container of the same graph copied and let go of.
void BM_ContainerCloneOfTheSameGraph(benchmark::State& state) {
  const MeshGraph& g = Loaded();
  for (auto _ : state) {
    for (XContainer* c : g.containers) {
      ZelPtr<XContainer> copy(c->Clone());
      benchmark::DoNotOptimize(copy.Get());
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ContainerCloneOfTheSameGraph);

}  // namespace

int main(int argc, char** argv) { return RunResourceBenchmarks(argc, argv, kResourceTypeMesh, 4); }
