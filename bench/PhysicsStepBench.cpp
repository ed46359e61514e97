// One physics tick of 320 moving bodies over a 1280 x 640 hilly land (forces, the land sweep
// and the box tests against each other), beside the same number of plain gravity-and-move
// vector updates as the reference measured in the same run.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <cmath>
#include <vector>

#include "Landscape/XLandscapeUnit.h"
#include "Landscape/iPhoneLandscape.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/PhysicsClasses.h"
#include "VunksVUD/Physics/PhysicsMatch.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XRandom.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

namespace {

constexpr uint32_t kBodies = 320;
constexpr uint32_t kEarth = 0xFF406080u;

// The land of the scene behind the physics' view of the match.
struct SceneMatch : IPhysicsMatch {
  BaseLandscape* GetLand() const override { return land; }
  BaseLandscape* land = nullptr;
};

struct Scene {
  Scene() {
    land.SetScale(BaseLandscape::kMatchScale);
    land.Create(1280, 640, true);
    land.ClearImage();
    for (int32_t x = 0; x < 1280; ++x) {
      const int32_t top = 400 + static_cast<int32_t>(80.0 * std::sin(x * 0.01));
      land.FillRect(x, top, 1, 640 - top, kEarth);
    }
    land.RebuildMask(false);
    match.land = &land;
    IPhysicsMatch::Install(&match);
    man = ZelPtr<CollisionMan>(static_cast<CollisionMan*>(
        static_cast<IXSerializable*>(ZelFactory<CollisionMan>(CollisionMan::StaticClass()))));
    man->Initialize();
    XRandom random(7);
    for (uint32_t i = 0; i < kBodies; ++i) {
      ZelPtr<CollidableEntity> b(static_cast<CollidableEntity*>(
          static_cast<IXSerializable*>(ZelFactory<CollidableEntity>(CollidableEntity::StaticClass()))));
      b->Initialize();
      CollisionRecord r;
      r.type = CollisionRecord::kTypeBarrel;
      r.flags = CollisionRecord::kCollideLand | CollisionRecord::kTypeBarrel;
      r.halfWidth = r.halfHeight = 0.5f;
      b->RegisterCollision(r);
      bodies.push_back(b);
    }
    Reset(random);
  }
  ~Scene() {
    for (auto& b : bodies) b->CleanUp();
    IPhysicsMatch::Install(nullptr);
  }
  // Bodies spread over the sky, falling and drifting, so every tick has moves to test.
  void Reset(XRandom& random) {
    for (auto& b : bodies) {
      b->SetPosition(true, 1.0f + random.RandFloat() * (land.GetWorldWidth() - 2.0f),
                     land.GetWorldHeight() * (0.5f + 0.45f * random.RandFloat()));
      b->m_PreviousPosition = b->m_Position;
      b->SetVelocity(random.RandFloat() * 40.0f - 20.0f, -random.RandFloat() * 30.0f);
    }
  }

  iPhoneLandscape land;
  SceneMatch match;
  ZelPtr<CollisionMan> man;
  std::vector<ZelPtr<CollidableEntity>> bodies;
};

Scene& GetScene() {
  static Scene scene;
  return scene;
}

void BM_PhysicsTick320(benchmark::State& state) {
  Scene& scene = GetScene();
  XRandom random(11);
  uint32_t ticks = 0;
  for (auto _ : state) {
    // Every 25 ticks the bodies are thrown up again so they keep moving.
    if (++ticks % 25 == 0) {
      state.PauseTiming();
      scene.Reset(random);
      state.ResumeTiming();
    }
    for (auto& b : scene.bodies) b->LogicUpdate(0);
  }
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_PhysicsTick320);

// The reference: gravity and position updates of 320 plain vectors.
void BM_PlainVectorUpdate320(benchmark::State& state) {
  std::vector<XVector3> p(kBodies, XVector3{10, 20, 0}), v(kBodies, XVector3{1, 0, 0});
  for (auto _ : state) {
    for (uint32_t i = 0; i < kBodies; ++i) {
      v[i].y += -200.0f * 0.02f;
      p[i].x += v[i].x * 0.02f;
      p[i].y += v[i].y * 0.02f;
      if (p[i].y < -100.0f) p[i].y = 20.0f;
    }
    benchmark::DoNotOptimize(p.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_PlainVectorUpdate320);

}  // namespace

int main(int argc, char** argv) {
  RegisterXBaseUnit();
  RegisterXCtrUnit();
  RegisterXSUnit();
  RegisterXLandscapeUnit();
  RegisterVunksVUDUnit();
  RegisterXBaseClasses();
  RegisterXCtrClasses();
  RegisterXSClasses();
  RegisterXLandscapeClasses();
  RegisterFrameworkClasses();
  RegisterPhysicsClasses();
  return BenchMain::Run(argc, argv, {});
}
