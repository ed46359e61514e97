// The weapons' hot paths on a hilly 1280 x 640 land, each beside a reference measured in the
// same run: simulated 20 ms steps of a bazooka, a grenade, a banana bomb and a homing missile
// test shot (the missile aimed at a target up the hill) beside the bare body
// step of one body on the same land; an explosion of radius 30 among 64 bodies beside the
// land's own cut of radius 30; a snapshot and restore of the weapon manager's subtree beside
// memcpy of the same bytes; and one tick of the weapon manager with its 208 entities idle
// beside a plain loop of as many virtual calls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "CreatureBench.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"
#include "VunksVUD/World/ExplosionMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"

namespace {

constexpr uint32_t kEarth = 0xFF406080u;
constexpr uint32_t kBodies = 64;

using CreatureBench::Make;

// The weapon manager and the explosion manager of a match on a hilly land, in a task tree.
struct Arena {
  Arena() {
    tasks = Make<TaskMan>(CLSID_TaskMan);
    root = ZelPtr<BaseManager>(
        static_cast<BaseManager*>(static_cast<IXSerializable*>(ZelFactory<BaseManager>(BaseManager::StaticClass()))));
    tasks->SetRootTask(root.Get());
    activities = static_cast<ActivityMan*>(TaskMan::CreateChildTask(root.Get(), CLSID_ActivityMan, "ActivityMan", "Arena"));
    collisions = static_cast<CollisionMan*>(TaskMan::CreateChildTask(root.Get(), CLSID_CollisionMan, "CollisionMan", "Arena"));
    land = static_cast<LandscapeMan*>(TaskMan::CreateChildTask(root.Get(), CLSID_LandscapeMan, "LandscapeMan", "Arena"));
    land->GetLand().Create(1280, 640, true);
    FillLand();
    MatchPhysicsView::Install();
    explosions = static_cast<ExplosionMan*>(TaskMan::CreateChildTask(root.Get(), CLSID_ExplosionMan, "ExplosionMan", "Arena"));
    weapons = static_cast<WeaponMan*>(TaskMan::CreateChildTask(root.Get(), CLSID_WeaponMan, "WeaponMan", "Arena"));
    // Bodies along the surface, where the explosions go off.
    for (uint32_t i = 0; i < kBodies; ++i) {
      ZelPtr<CollidableEntity> b(static_cast<CollidableEntity*>(
          static_cast<IXSerializable*>(ZelFactory<CollidableEntity>(CollidableEntity::StaticClass()))));
      b->Initialize();
      CollisionRecord r;
      r.type = CollisionRecord::kTypeBarrel;
      r.flags = CollisionRecord::kCollideLand;
      r.halfWidth = r.halfHeight = 1.0f;
      b->RegisterCollision(r);
      const float x = 40.0f + 4.0f * static_cast<float>(i);
      b->SetPosition(true, x, Surface(x) + 1.0f);
      bodies.push_back(b);
    }
    walker = ZelPtr<CollidableEntity>(
        static_cast<CollidableEntity*>(static_cast<IXSerializable*>(ZelFactory<CollidableEntity>(CollidableEntity::StaticClass()))));
    walker->Initialize();
    CollisionRecord r;
    r.type = CollisionRecord::kTypeRound;
    r.flags = CollisionRecord::kCollideLand;
    r.halfWidth = r.halfHeight = 0.7f;
    walker->RegisterCollision(r);
    tasks->SetGameTime(1000);
  }
  ~Arena() {
    for (auto& b : bodies) b->CleanUp();
    walker->CleanUp();
    tasks->KillTree();
  }
  void FillLand() {
    BaseLandscape& l = *land->GetLandscape();
    l.ClearImage();
    for (int32_t x = 0; x < l.GetWidthInPixels(); ++x) {
      const int32_t top = 400 + static_cast<int32_t>(80.0 * std::sin(x * 0.01));
      l.FillRect(x, top, 1, l.GetHeightInPixels() - top, kEarth);
    }
    l.RebuildMask(false);
  }
  float Surface(float x) { return land->GetLandscape()->GetGroundBelow(x, 150.0f, 150.0f); }

  ZelPtr<TaskMan> tasks;
  ZelPtr<BaseManager> root;
  ZelPtr<ActivityMan> activities;
  ZelPtr<CollisionMan> collisions;
  ZelPtr<LandscapeMan> land;
  ZelPtr<ExplosionMan> explosions;
  ZelPtr<WeaponMan> weapons;
  std::vector<ZelPtr<CollidableEntity>> bodies;
  ZelPtr<CollidableEntity> walker;
};

Arena& GetArena() {
  static Arena arena;
  return arena;
}

// A test shot thrown up the hill from the left, started again whenever it ends.
void RunTestShot(benchmark::State& state, int32_t weapon) {
  Arena& a = GetArena();
  ShotTestRecord record;
  const auto start = [&] {
    record.Clear();
    record.weapon = weapon;
    record.start = XVector3{60.0f, a.Surface(60.0f) + 8.0f, 0.0f};
    record.aimAngle = 50.0f;
    record.power = 0.7f;
    record.direction = 1;
    record.target = XVector3{400.0f, a.Surface(400.0f) + 4.0f, 0.0f};
  };
  start();
  uint64_t tests = 0;
  for (auto _ : state) {
    if (a.weapons->StepTestShot(record)) {
      start();
      ++tests;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["tests"] = static_cast<double>(tests);
}

void BM_BazookaTestShotStep(benchmark::State& state) { RunTestShot(state, kWeaponBazooka); }
BENCHMARK(BM_BazookaTestShotStep);
void BM_GrenadeTestShotStep(benchmark::State& state) { RunTestShot(state, kWeaponGrenade); }
BENCHMARK(BM_GrenadeTestShotStep);
void BM_BananaBombTestShotStep(benchmark::State& state) { RunTestShot(state, kWeaponBananaBomb); }
BENCHMARK(BM_BananaBombTestShotStep);
void BM_HomingMissileTestShotStep(benchmark::State& state) { RunTestShot(state, kWeaponHomingMissile); }
BENCHMARK(BM_HomingMissileTestShotStep);
// The walkers' test shots, beside the bazooka's: a sheep and an old woman walking the hill
// until their test ends.
void BM_SheepTestShotStep(benchmark::State& state) { RunTestShot(state, kWeaponSheep); }
BENCHMARK(BM_SheepTestShotStep);
void BM_OldWomanTestShotStep(benchmark::State& state) { RunTestShot(state, kWeaponOldWoman); }
BENCHMARK(BM_OldWomanTestShotStep);

// The reference: the physics step of one bare body thrown over the same land.
void BM_BareBodyStep(benchmark::State& state) {
  Arena& a = GetArena();
  CollidableEntity& b = *a.walker;
  const auto throwIt = [&] {
    b.SetPosition(true, 60.0f, a.Surface(60.0f) + 8.0f);
    b.m_PreviousPosition = b.m_Position;
    b.SetVelocity(60.0f, 70.0f);
  };
  throwIt();
  uint32_t ticks = 0;
  for (auto _ : state) {
    if (++ticks % 150 == 0) throwIt();
    b.LogicUpdate(0);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareBodyStep);

ExplosionData Radius30(float x, float y) {
  ExplosionData r;
  r.fOuterRadiusDamage = r.fOuterRadiusPush = 30.0f;
  r.fInnerRadiusDamage = r.fInnerRadiusPush = 5.0f;
  r.fMaxDamage = 40.0f;
  r.fMaxPush = 60.0f;
  r.fRadiusLandscapeCut = 30.0f;
  r.fPosX = x;
  r.fPosY = y;
  r.eSource = SourceRound;
  return r;
}

// Explosions along the surface; every 16 of them the land is made whole again and the live
// explosions expire (so their activities go back).
template <class Explode>
void RunExplosions(benchmark::State& state, Explode&& explode) {
  Arena& a = GetArena();
  uint32_t n = 0, now = 1000000;
  for (auto _ : state) {
    if (n % 16 == 0) {
      state.PauseTiming();
      a.FillLand();
      a.explosions->LogicUpdate(now += 10000);
      state.ResumeTiming();
    }
    const float x = 40.0f + 4.0f * static_cast<float>(n++ % kBodies);
    explode(a, x, a.Surface(x));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_AddExplosionRadius30Among64Bodies(benchmark::State& state) {
  RunExplosions(state, [](Arena& a, float x, float y) {
    const ExplosionData r = Radius30(x, y);
    a.explosions->AddExplosion(&r, nullptr);
  });
}
BENCHMARK(BM_AddExplosionRadius30Among64Bodies);

// The reference: the land's cut of the same radius alone.
void BM_LandExplodeRadius30(benchmark::State& state) {
  RunExplosions(state, [](Arena& a, float x, float y) { a.land->GetLandscape()->Explode(x, y, 30.0f, true); });
}
BENCHMARK(BM_LandExplodeRadius30);

// The weapon manager and its descendants in the task tree's order.
void Subtree(TaskObject* task, std::vector<TaskObject*>& out) {
  out.push_back(task);
  for (TaskObject* c = task->GetFirstChild(); c; c = c->GetNextSibling()) Subtree(c, out);
}

struct SubtreeBytes {
  SubtreeBytes() {
    Subtree(GetArena().weapons.Get(), tasks);
    size_t size = 0;
    for (TaskObject* t : tasks) size += t->GetDataSize();
    bytes.resize(size);
    copy.resize(size);
  }
  std::vector<TaskObject*> tasks;
  std::vector<uint8_t> bytes, copy;
};

SubtreeBytes& GetSubtree() {
  static SubtreeBytes s;
  return s;
}

void BM_WeaponManSubtreeSnapshotAndRestore(benchmark::State& state) {
  SubtreeBytes& s = GetSubtree();
  for (auto _ : state) {
    uint8_t* out = s.bytes.data();
    for (TaskObject* t : s.tasks) out += t->SnapshotTo(out);
    const uint8_t* in = s.bytes.data();
    for (TaskObject* t : s.tasks) in += t->RestoreFrom(in);
    benchmark::DoNotOptimize(in);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.bytes.size()) * 2);
  state.counters["tasks"] = static_cast<double>(s.tasks.size());
}
BENCHMARK(BM_WeaponManSubtreeSnapshotAndRestore);

// The reference: memcpy of the same bytes, there and back.
void BM_MemcpyOfTheSubtreeBytes(benchmark::State& state) {
  SubtreeBytes& s = GetSubtree();
  for (auto _ : state) {
    std::memcpy(s.copy.data(), s.bytes.data(), s.bytes.size());
    std::memcpy(s.bytes.data(), s.copy.data(), s.bytes.size());
    benchmark::DoNotOptimize(s.bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.bytes.size()) * 2);
}
BENCHMARK(BM_MemcpyOfTheSubtreeBytes);

// The task tree's walk of a subtree: a paused task is skipped with its children.
void Walk(TaskObject* task, uint32_t now) {
  if (task->IsPaused()) return;
  task->LogicUpdate(now);
  for (TaskObject* c = task->GetFirstChild(); c; c = c->GetNextSibling()) Walk(c, now);
}

void BM_WeaponManIdleTick(benchmark::State& state) {
  Arena& a = GetArena();
  uint32_t now = 100000;
  for (auto _ : state) Walk(a.weapons.Get(), now += 20);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WeaponManIdleTick);

// The reference: as many plain virtual calls as the manager has entities.
struct Plain {
  virtual ~Plain() = default;
  virtual uint32_t Update(uint32_t now) { return counter += now & 1; }
  uint32_t counter = 0;
};

void BM_PlainVirtualCalls208(benchmark::State& state) {
  std::vector<std::unique_ptr<Plain>> objects;
  for (uint32_t i = 0; i < WeaponMan::kNumEntities; ++i) objects.push_back(std::make_unique<Plain>());
  uint32_t now = 0;
  for (auto _ : state) {
    now += 20;
    for (auto& o : objects) benchmark::DoNotOptimize(o->Update(now));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainVirtualCalls208);

}  // namespace

int main(int argc, char** argv) { return CreatureBench::Run(argc, argv, {&RegisterWeaponsClasses}); }
