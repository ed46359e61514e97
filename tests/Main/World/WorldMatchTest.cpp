// The world entities together in the headless match: a match of 16 creatures with every
// manager takes its entity ids within the table, and a scripted match of drops, crate
// explosions and deaths plays the same, tick for tick, in two runs from one seed.
#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/GravestoneMan.h"
#include "XBase/XRandom.h"

namespace {

using MatchTest::Match;

// The match with the crate and gravestone managers and a camera that follows.
struct World {
  World() {
    m = std::make_unique<Match>();
    crates = static_cast<CrateMan*>(TaskMan::CreateChildTask(m->root.Get(), CLSID_CrateMan, "CrateMan", "Test"));
    graves =
        static_cast<GravestoneMan*>(TaskMan::CreateChildTask(m->root.Get(), CLSID_GravestoneMan, "GravestoneMan", "Test"));
    m->cameras->GetCamera()->SetMode(Camera::kModeFollow);
    for (int32_t w = 0; w < 48; ++w) {
      WeaponSchemeData* e = DataElement<WeaponSchemeData>(m->scheme->m_WeaponData, static_cast<uint32_t>(w));
      e->SetAmmo(1);
      e->SetChanceInCrateWeight(static_cast<float>(w % 5));
    }
  }
  // The blocks of every crate, the camera and every gravestone, in tree order.
  std::vector<uint8_t> State() {
    std::vector<uint8_t> out;
    const auto add = [&](TaskObject& t) {
      std::vector<uint8_t> b(t.GetDataSize());
      t.SnapshotTo(b.data());
      out.insert(out.end(), b.begin(), b.end());
    };
    add(*crates);
    for (TaskObject* c = crates->GetFirstChild(); c; c = c->GetNextSibling()) add(*c);
    add(*m->cameras->GetCamera());
    add(*graves);
    for (TaskObject* g = graves->GetFirstChild(); g; g = g->GetNextSibling()) add(*g);
    return out;
  }
  std::unique_ptr<Match> m;
  CrateMan* crates = nullptr;
  GravestoneMan* graves = nullptr;
};

TEST(WorldMatch, SixteenCreaturesAndEveryManagerFitTheEntityTable) {
  World w;
  for (uint32_t i = 2; i < VunkMan::kMaxVunks; ++i)
    ASSERT_NE(w.m->MakeVunk(i % 4, i % 2, 5.0f + 3.0f * static_cast<float>(i), w.m->ground), nullptr) << i;
  EXPECT_LT(EntityIdTable::GetCount(), 450u);
  for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind)
    for (uint32_t i = 0; i < CrateMan::kPerKind; ++i)
      EXPECT_NE(w.crates->GetCrate(kind, i)->GetEntityIdRecord().id, kNoEntityId);
  for (uint32_t i = 0; i < GravestoneMan::kNumGravestones; ++i)
    EXPECT_NE(w.graves->GetGravestone(i)->GetEntityIdRecord().id, kNoEntityId);
  for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i)
    EXPECT_NE(w.m->vunks->GetVunk(i)->GetEntityIdRecord().id, kNoEntityId) << i;
}

// Drops on random sites, a barrel between crates that a blast sets off, a death that leaves
// a gravestone falling into a rising water: every tick's blocks.
std::vector<std::vector<uint8_t>> Play(uint32_t seed) {
  World w;
  ZelRandSeed(seed);
  std::vector<std::vector<uint8_t>> ticks;
  const float ground = w.m->ground;
  w.crates->AddBarrel(30.0f, ground);
  w.crates->AddSpecificNewCrate(CrateMan::kHealth, 30, 1, false, 24.0f, ground, -1.0f);
  w.crates->AddSpecificNewCrate(CrateMan::kWeapon, 3, 1, false, 36.0f, ground, -1.0f);
  for (uint32_t t = 0; t < 400; ++t) {
    if (t % 60 == 0) w.crates->AddNewCrate(CrateMan::kWeapon, 1, true, -1.0f, -1.0f, -1.0f);
    if (t == 100) w.crates->GetCrate(CrateMan::kBarrel, 0)->AddPendingDamage(1);
    if (t == 150) {
      Gravestone* g = w.graves->GetGravestone(0);
      g->SetGrave(1, MatchTest::kSoldier);
      g->SetPosition(true, 50.0f, ground + 40.0f);
      g->SetAtRest(false);
      w.m->water->SetWaterLevel(ground - 5.0f);
      w.m->water->RaiseWater(1, 10.0f);
    }
    w.m->Tick();
    ticks.push_back(w.State());
  }
  return ticks;
}

TEST(WorldMatch, AScriptedMatchPlaysTheSameTickForTickFromOneSeed) {
  const std::vector<std::vector<uint8_t>> first = Play(77), second = Play(77);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "tick " << i;
  // The script did what it says: the barrel went off, crates came down, the stone fell.
  EXPECT_NE(first[99], first[101]);
  EXPECT_NE(Play(78).back(), first.back());
}

}  // namespace
