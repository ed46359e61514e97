// The card face: one graphics update of a collection's worth of faces (46 faces, 138 layers, the
// view blending so that every update re-applies colours, visibility and layout) beside a plain
// loop of as many virtual calls; and one face rebuilt (a new card, then its update) beside
// creating and releasing as many null resource instances as the rebuild makes; in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "CardResources.h"
#include "FrontEndBenchMain.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Ui/Q7_DrawCard.h"

namespace {

constexpr int kFaces = CardBench::kCards;

void LoadResources() { CardBench::LoadCardResources("CardFaceBench"); }

DrawCardStruct Description(int32_t card) {
  DrawCardStruct d;
  d.card = card;
  d.ownedCount = 2;
  d.width = 63.4375f;
  d.height = 80.0f;
  d.view = 1;
  d.sceneBin = 28;
  return d;
}

std::vector<std::unique_ptr<Q7_DrawCard>>& Faces() {
  static auto* faces = [] {
    auto* made = new std::vector<std::unique_ptr<Q7_DrawCard>>;
    for (int card = 1; card <= kFaces; ++card) {
      made->push_back(std::make_unique<Q7_DrawCard>());
      const DrawCardStruct d = Description(card);
      if (made->back()->Setup(&d) != ZEL_OK || made->back()->CountLayersInUse() != 3) std::abort();
    }
    return made;
  }();
  return *faces;
}

void BM_CollectionGraphicsUpdate(benchmark::State& state) {
  std::vector<std::unique_ptr<Q7_DrawCard>>& faces = Faces();
  static uint32_t now = 1000;
  int32_t view = 0;
  for (auto _ : state) {
    // Every update finds the blend moving (a new target each time), so it lays every layer out.
    view = 1 - view;
    for (auto& face : faces) {
      face->SetView(view, 1000);
      face->Update(now += 20);
    }
  }
  state.SetItemsProcessed(state.iterations() * kFaces);
}
BENCHMARK(BM_CollectionGraphicsUpdate);

struct Callee {
  virtual ~Callee() = default;
  virtual void Call(uint32_t t) = 0;
};
struct Counter final : Callee {
  uint32_t sum = 0;
  void Call(uint32_t t) override { sum += t; }
};

// The reference: as many virtual calls.
void BM_PlainVirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<Callee>> callees;
  for (int i = 0; i < kFaces; ++i) callees.push_back(std::make_unique<Counter>());
  uint32_t t = 0;
  for (auto _ : state)
    for (auto& c : callees) c->Call(++t);
  benchmark::DoNotOptimize(callees.data());
  state.SetItemsProcessed(state.iterations() * kFaces);
}
BENCHMARK(BM_PlainVirtualCalls);

void BM_FaceRebuild(benchmark::State& state) {
  static Q7_DrawCard face;
  static bool built = [] {
    const DrawCardStruct d = Description(kCardHealthRations);
    return face.Setup(&d) == ZEL_OK;
  }();
  if (!built) std::abort();
  int32_t card = 1;
  for (auto _ : state) {
    card = card % kFaces + 1;
    face.SetCard(card);
    face.Update(0);
  }
  if (face.CountLayersInUse() != 3) state.SkipWithError("the face was not rebuilt");
}
BENCHMARK(BM_FaceRebuild);

// The reference: as many null instances made and released as a rebuild makes (the root, the
// anchor and three layers).
void BM_NullInstancesMadeAndReleased(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < 5; ++i) {
      IXResourceInstance* made = nullptr;
      if (GrmCreateInstance("NULL", &made, 28, 0) < 0 || !made) std::abort();
      made->Release();
    }
  }
}
BENCHMARK(BM_NullInstancesMadeAndReleased);

}  // namespace

int main(int argc, char** argv) {
  return FrontEndBench::Run(argc, argv, {200, 200, 400, 400}, &LoadResources);
}
