// The ground work of one tick for 16 walking creatures on a hilly 2560 x 1280 land: the ground
// snap and the step along the ground of each, beside memcpy of their 16 x 681 snapshot bytes
// as the reference measured in the same run.
#include <cmath>
#include <cstring>
#include <vector>

#include "CreatureBench.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/World/LandscapeMan.h"

namespace {

constexpr uint32_t kVunks = 16;
constexpr uint32_t kEarth = 0xFF406080u;

using CreatureBench::Make;

// Both benchmarks share this one set. The land is filled and its mask rebuilt before any creature
// is placed, since each start comes from a ground lookup on that land.
struct Walkers {
  Walkers() {
    parser = Make<ParserMan>(CLSID_ParserMan);
    collisions = Make<CollisionMan>(CLSID_CollisionMan);
    collisions->Initialize();
    land = Make<LandscapeMan>(CLSID_LandscapeMan);
    land->Initialize();
    BaseLandscape& l = *land->GetLandscape();
    for (int32_t x = 0; x < l.GetWidthInPixels(); ++x) {
      // The surface row swings between about 820 and 980, and one wave spans some 1257 pixels, so
      // the 2560-pixel land holds about two.
      const int32_t top = 900 + static_cast<int32_t>(80.0 * std::sin(x * 0.005));
      l.FillRect(x, top, 1, l.GetHeightInPixels() - top, kEarth);
    }
    l.RebuildMask(false);
    MatchPhysicsView::Install();
    CreatureBench::AddClassMeshes({{"Base", 1.0f}});
    classes = CreatureBench::LoadClasses();
    manager = Make<VunkMan>(CLSID_VunkMan);
    for (uint32_t i = 0; i < kVunks; ++i) {
      ZelPtr<Vunk> v = Make<Vunk>(CLSID_Vunk);
      v->SetClassIndex(i % 4);
      v->Initialize();
      v->SetInPlay(true);
      // The starts run from x = 40 to 40 + 33 * 15 = 535. The height here is provisional: the
      // lookup below needs only x, then the creature is set half a unit above the ground found and
      // snapped.
      v->SetPosition(true, 40.0f + 33.0f * static_cast<float>(i), l.GetWorldHeight());
      v->SetState(Vunk::kStateAirborne);
      const float ground = l.GetGroundBelow(v->GetPosition().x, l.GetWorldHeight(), l.GetWorldHeight());
      v->SetPosition(true, v->GetPosition().x, ground + 0.5f);
      v->SnapToGround(false, false, true);
      v->SetState(Vunk::kStateWalking);
      v->SetFacingRight(i % 2 == 0);
      // The sign follows the facing: even creatures walk right at positive speed, odd ones left at
      // negative speed.
      v->SetGroundSpeed(i % 2 == 0 ? v->GetWalkSpeed() : -v->GetWalkSpeed());
      manager->AddVunk(v.Get());
      // Recorded after the snap, so every timed round begins from a settled spot.
      starts.push_back(v->GetPosition());
      vunks.push_back(v);
    }
    snapshots.resize(kVunks * Vunk::kDataSize);
    copies.resize(snapshots.size());
    // Creature i's block starts at i * kDataSize, so the blocks lie end to end, 16 * 681 = 10896
    // bytes in all.
    for (uint32_t i = 0; i < kVunks; ++i) vunks[i]->SnapshotTo(&snapshots[i * Vunk::kDataSize]);
  }

  ZelPtr<ParserMan> parser;
  ZelPtr<CollisionMan> collisions;
  ZelPtr<LandscapeMan> land;
  ZelPtr<VunkClassMan> classes;
  ZelPtr<VunkMan> manager;
  std::vector<ZelPtr<Vunk>> vunks;
  std::vector<XVector3> starts;
  std::vector<uint8_t> snapshots, copies;
};

Walkers& GetWalkers() {
  // Built on the first call, which each benchmark makes before its timed loop, so setup is not
  // measured.
  static Walkers walkers;
  return walkers;
}

void BM_GroundWorkOf16Walkers(benchmark::State& state) {
  Walkers& w = GetWalkers();
  for (auto _ : state) {
    for (uint32_t i = 0; i < kVunks; ++i) {
      Vunk* v = w.vunks[i].Get();
      // Without this reset the steps would add up and carry the creatures over different ground
      // from round to round. Its own cost is part of the measured time.
      v->SetPosition(true, w.starts[i].x, w.starts[i].y);  // each tick from the same spot
      benchmark::DoNotOptimize(v->SnapToGround(false, false, true));
      v->StepAlongGround();
    }
  }
  state.SetItemsProcessed(state.iterations() * kVunks);
}
BENCHMARK(BM_GroundWorkOf16Walkers);

// The reference: copying the 16 creatures' snapshot blocks.
void BM_MemcpyOf16Snapshots(benchmark::State& state) {
  Walkers& w = GetWalkers();
  CreatureBench::MemcpyReference(state, w.copies, w.snapshots);
}
BENCHMARK(BM_MemcpyOf16Snapshots);

}  // namespace

int main(int argc, char** argv) { return CreatureBench::Run(argc, argv); }
