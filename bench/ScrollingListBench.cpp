// One frame of a scrolling list of 50 stacked children (each a boxed window hanging from the
// list's floating edge through four relative edges) while it scrolls: the edge pass, the tree's
// graphic pass and logic tick; beside the edge manager recomputing as many children's relative
// edges, hung the same way from one moving edge, with nothing else; in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BoxMeshes.h"
#include "FrontEndBenchMain.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_List.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"

namespace {

using Edges = ScreenEdgeManager;
constexpr int kChildren = 50;

template <class T>
ZelPtr<T> Descriptor(const char* name) {
  ZelPtr<T> d = XrmTest::MakeDescriptor<T>(name);
  if (!d) std::abort();
  return d;
}

// "NULL" and every box graphic.
void LoadResources() {
  std::vector<ZelPtr<XBaseResourceDescriptor>> held;
  held.push_back(ZelPtr<XBaseResourceDescriptor>(Descriptor<XNullDescriptor>("NULL").Get()));
  if (!FrontEndBench::AddBoxMeshes(held)) std::abort();
  std::vector<XBaseResourceDescriptor*> all;
  for (auto& d : held) all.push_back(d.Get());
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("ScrollingListBench", all.data(),
                                                           static_cast<uint32_t>(all.size())) != ZEL_OK)
    std::abort();
}

// The game's edge manager with its standard edges and the list's four edges.
struct EdgeSpace {
  EdgeSpace() {
    manager = ZelPtr<ZelIUnknown>(ScreenEdgeManageriPhone::StaticClass()->CreateInstance());
    Edges::InitEdgeTable(800);
    top.Create("BenchTop", kEdgeAxis_Vertical, false, 300, 1);
    bottom.Create("BenchBottom", kEdgeAxis_Vertical, false, -300, 1);
    left.Create("BenchLeft", kEdgeAxis_Horizontal, false, -200, 1);
    right.Create("BenchRight", kEdgeAxis_Horizontal, false, 200, 1);
    Edges::UpdateEdges(true);
  }
  ZelPtr<ZelIUnknown> manager;
  EdgeFixed top, bottom, left, right;
};

EdgeSpace& Space() {
  static EdgeSpace* space = new EdgeSpace;
  return *space;
}

struct ListWorld {
  ZelPtr<RootWindow> root;
  ZelPtr<Q7_List> list;
};

ListWorld& TheList() {
  static ListWorld* world = [] {
    Space();
    auto* w = new ListWorld;
    w->root = CreateByClassId<RootWindow>(CLSID_RootWindow);
    w->root->Initialize();
    TaskMan::GetInstance()->SetRootTask(w->root.Get());
    ScreenControlStruct_List desc;
    desc.name = "Bench";
    desc.topEdge = "BenchTop";
    desc.bottomEdge = "BenchBottom";
    desc.leftEdge = "BenchLeft";
    desc.rightEdge = "BenchRight";
    desc.boxStyle = 1;
    desc.requestedParent = w->root.Get();
    if (!Q7_List::Create(w->list, desc)) std::abort();
    for (int i = 0; i < kChildren; ++i) {
      ScreenControlStruct_Box child;
      child.width = 0.9f;
      child.height = 0.1f;  // 60 points: 3000 in a list of 600
      if (!w->list->AddControl(child, nullptr)) std::abort();
    }
    for (uint32_t t = 20; t < 200; t += 20) {
      Edges::GetInstance()->GraphicUpdate(t);
      TaskMan::GetInstance()->GraphicUpdate(t);
      TaskMan::GetInstance()->LogicUpdate(t);
    }
    return w;
  }();
  return *world;
}

// A position that sweeps the list's range to and fro, a few points a frame.
float Sweep(uint32_t frame, float limit) {
  const float span = limit > 0 ? limit : 1.0f;
  const float p = static_cast<float>(frame % 400) * span / 200.0f;
  return p > span ? 2 * span - p : p;
}

void BM_ScrollingListFrame(benchmark::State& state) {
  ListWorld& w = TheList();
  TaskMan* tasks = TaskMan::GetInstance();
  uint32_t now = 1000, frame = 0;
  for (auto _ : state) {
    now += 20;
    w.list->RecieveRemoteValue(SliderConnection::kValuePosition, Sweep(++frame, w.list->GetScrollLimit()));
    Edges::GetInstance()->GraphicUpdate(now);
    tasks->GraphicUpdate(now);
    tasks->LogicUpdate(now);
  }
  if (w.list->NumChildren() != kChildren || w.list->GetScrollLimit() <= 0) state.SkipWithError("the list is not full");
  state.SetItemsProcessed(state.iterations() * kChildren);
}
BENCHMARK(BM_ScrollingListFrame);

// The yardstick: one moving edge with 50 children's four relative edges hung from it as the
// list hangs them, recomputed by the edge pass alone.
void BM_EdgeRecomputationsOfAsManyChildren(benchmark::State& state) {
  Space();
  EdgeFixedOffset floating;
  EdgeId base = floating.Create("YardFloating", EdgeId(Edges::FindEdge("BenchTop")), kEdgeAxis_Vertical, false, 0, 1);
  const EdgeId screenTop(Edges::FindEdge("TOP")), screenBottom(Edges::FindEdge("BOTTOM"));
  const EdgeId screenLeft(Edges::FindEdge("LEFT")), screenRight(Edges::FindEdge("RIGHT"));
  const EdgeId listTop(Edges::FindEdge("BenchTop")), listBottom(Edges::FindEdge("BenchBottom"));
  const EdgeId listLeft(Edges::FindEdge("BenchLeft")), listRight(Edges::FindEdge("BenchRight"));
  std::vector<std::unique_ptr<EdgeRelativeOffset>> handles;
  EdgeId previous = base;
  for (int i = 0; i < kChildren; ++i) {
    const std::string n = "Yard" + std::to_string(i);
    const auto make = [&](const std::string& name, const EdgeId& b, const EdgeId& from, const EdgeId& to, float f,
                          uint32_t axis) {
      handles.push_back(std::make_unique<EdgeRelativeOffset>());
      return handles.back()->CreateBetween(name.c_str(), b, from, to, f, 1.0f, axis, false);
    };
    make(n + "L", listLeft, screenLeft, screenRight, 0, kEdgeAxis_Horizontal);
    make(n + "R", listRight, screenLeft, screenRight, 0, kEdgeAxis_Horizontal);
    const EdgeId top = make(n + "T", previous, screenTop, screenBottom, 0, kEdgeAxis_Vertical);
    previous = make(n + "B", top, listTop, listBottom, -0.1f, kEdgeAxis_Vertical);
  }
  Edges::UpdateEdges(true);
  uint32_t frame = 0;
  for (auto _ : state) {
    Edges::SetEdgeValue(base.Get(), Sweep(++frame, 2400.0f));
    Edges::UpdateEdges(false);
    benchmark::DoNotOptimize(Edges::GetEdgePosition(previous.Get()));
  }
  if (previous.IsNone()) state.SkipWithError("the edges were not made");
  state.SetItemsProcessed(state.iterations() * kChildren);
}
BENCHMARK(BM_EdgeRecomputationsOfAsManyChildren);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {64, 256, 256}, &LoadResources); }
