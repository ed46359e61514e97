// Crates and barrels and their manager in the headless match: the explosion of each kind and
// the chain it starts, a barrel's reach, the water, the bounce and the impact sound, the looks
// the cards give, the snapshot blocks; the pools and their recycling, the weighted contents, the
// level's barrels and script crates, and the parachute's clip machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/CrateWeapon.h"
#include "XBase/XRandom.h"
#include "Xrm/XMeshInstance.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::MatchWorld;

// A card that records the explosions and flames it is asked about, and may forbid collecting
// crates or make weapon crates look like sheep.
class CrateCard : public BaseCard {
 public:
  bool ApplyNumFlamesMod(uint32_t& count, eExplosionSource source, uint32_t) override {
    flames.push_back({count, source});
    return false;
  }
  bool ApplyExplosionDataMod(ExplosionData* record, eExplosionSource source, uint32_t) override {
    records.push_back({*record, source});
    return false;
  }
  bool ApplyCanCollectCratesMod(bool& canCollect) override {
    if (forbid) canCollect = false;
    return true;
  }
  bool ApplyWeaponCrateMod(uint32_t& value) override { value = answer; return true; }
  std::vector<std::pair<uint32_t, eExplosionSource>> flames;
  std::vector<std::pair<ExplosionData, eExplosionSource>> records;
  bool forbid = false;
  uint32_t answer = 0xFFFFFFFFu;
};

class CrateTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    card.flames.clear();
    card.records.clear();
    M().cards.PlayObject(card, kCardNoCollect, 0);
    crates = static_cast<CrateMan*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_CrateMan, "CrateMan", "Test"));
    ASSERT_NE(crates, nullptr);
  }
  // A crate of the kind taken from the pool, with contents, placed at rest at (x, y) in the air.
  Crate* Placed(uint32_t kind, float x, float y, int32_t contents = 0, uint32_t amount = 1) {
    Crate* c = crates->TakeCrate(kind);
    EXPECT_NE(c, nullptr);
    c->InitType(contents, amount);
    c->PlaceAt(x, y, true);
    return c;
  }
  // The name of the clip the crate's mesh plays ("" for none).
  static std::string Clip(const Crate* c) {
    const BaseMesh* mesh = c->GetMesh();
    const int32_t clip = mesh ? mesh->GetCurrentAnimation() : BaseMesh::kNoClip;
    for (const char* name : {"SetLocked", "SetUnlocked", "SetAmmo", "SetSheep", "SetCoin", "Spawn", "ChuteOpen",
                             "ChuteClose", "CrateBob", "PlayBarrel", "ChuteSwing"})
      if (clip >= 0 && mesh->FindAnimation(name) == clip) return name;
    return "";
  }
  WeaponSchemeData& SchemeWeapon(int32_t w) {
    return *DataElement<WeaponSchemeData>(M().scheme->m_WeaponData, static_cast<uint32_t>(w));
  }
  // Every weapon and utility with ammunition 1 and the given crate chance.
  void AllChances(float chance) {
    for (int32_t w = 0; w < static_cast<int32_t>(kNumWeaponIds); ++w) {
      SchemeWeapon(w).SetAmmo(1);
      SchemeWeapon(w).SetChanceInCrateWeight(chance);
    }
  }

  CrateCard card;
  CrateMan* crates = nullptr;
  const float sky = 200.0f;  // far above the fixture's floor
};

// --- The crate -----------------------------------------------------------------------------------

TEST_F(CrateTest, OnePointOfDamageExplodesACrateOnItsNextTickWithItsKindsRecord) {
  struct Case {
    uint32_t kind;
    eExplosionSource source;
    float inner, maxDamage;
    uint32_t flames, flameLife;
  };
  for (const Case c : {Case{CrateMan::kBarrel, SourceBarrel, 40.0f, 40.0f, 5, 3},
                       Case{CrateMan::kWeapon, SourceCrate, 25.0f, 25.0f, 2, 2},
                       Case{CrateMan::kHealth, SourceCrate, 25.0f, 25.0f, 2, 2},
                       Case{CrateMan::kCoin, SourceCrate, 25.0f, 25.0f, 2, 2}}) {
    TearDown();
    SetUp();
    Crate* crate = Placed(c.kind, 100.0f, sky);
    crate->AddPendingDamage(1);
    M().Tick();
    ASSERT_EQ(card.records.size(), 1u) << c.kind;
    const ExplosionData& r = card.records[0].first;
    EXPECT_EQ(card.records[0].second, c.source);
    EXPECT_FLOAT_EQ(r.fPosX, 100.0f);
    EXPECT_FLOAT_EQ(r.fPosY, sky + 2.75f);
    EXPECT_EQ(r.fOuterRadiusDamage, 20.0f);
    EXPECT_EQ(r.fInnerRadiusDamage, c.inner);
    EXPECT_EQ(r.fMaxDamage, c.maxDamage);
    EXPECT_EQ(r.fMinDamage, 1.0f);
    EXPECT_EQ(r.fOuterRadiusPush, 40.0f);
    EXPECT_EQ(r.fInnerRadiusPush, 12.0f);
    EXPECT_EQ(r.fMaxPush, 130.0f);
    EXPECT_EQ(r.fMinPush, 5.0f);
    EXPECT_EQ(r.fRadiusLandscapeCut, 24.0f);
    EXPECT_EQ(r.fPushSpeedLimit, 0.0f);
    EXPECT_EQ(r.iMaxDamageCap, 0);
    EXPECT_EQ(r.eSource, SourceGeneric);
    ASSERT_EQ(card.flames.size(), 1u);
    EXPECT_EQ(card.flames[0], std::make_pair(c.flames, c.source));
    uint32_t lit = 0;
    for (uint32_t i = 0; i < WeaponMan::kNumFlames; ++i)
      if (const Flame* f = M().weapons->GetFlame(i); f && f->IsInUse()) {
        ++lit;
        EXPECT_EQ(f->GetEndTurn(), c.flameLife) << c.kind;  // turn 0 + the crate's flame life
      }
    EXPECT_EQ(lit, c.flames) << c.kind;
    EXPECT_EQ(M().explosions->GetLiveCount(), 1u);
    EXPECT_TRUE(crate->IsRemoving());
    M().Tick(3);
    EXPECT_EQ(card.records.size(), 1u);  // once
  }
}

TEST_F(CrateTest, ACrateBesideAnExplodingOneExplodesInTurn) {
  Crate* third = Placed(CrateMan::kWeapon, 90.0f, sky);  // ticks before the first
  Crate* first = Placed(CrateMan::kWeapon, 100.0f, sky);
  Crate* second = Placed(CrateMan::kWeapon, 110.0f, sky);
  first->AddPendingDamage(1);
  M().Tick();
  // The second, ticking after the first, explodes on the same tick; the third on the next.
  ASSERT_EQ(card.records.size(), 2u);
  EXPECT_GT(card.records[1].first.fPosX, 110.0f);  // pushed away first
  EXPECT_TRUE(second->IsRemoving());
  EXPECT_FALSE(third->IsRemoving());
  EXPECT_GT(third->GetPendingDamage(), 0);
  M().Tick();
  ASSERT_EQ(card.records.size(), 3u);
  EXPECT_TRUE(third->IsRemoving());
}

// A crate's slot keeps the spot where it last stood in its collision record. Taken from the pool
// again, placed or dropped somewhere else, it wakes nothing there: the crate resting on that spot
// stays at rest (a played turn that reused a slot would otherwise move a crate the rebuilt level
// leaves alone). A crate in play that moves still wakes the ones resting around it.
TEST_F(CrateTest, ACrateTakenAgainFromThePoolWakesNothingWhereItsSlotLastStood) {
  enum Taking { kPlacedAtRest, kPlacedAwake, kDropped };
  for (const Taking taking : {kPlacedAtRest, kPlacedAwake, kDropped}) {
    SCOPED_TRACE(taking == kDropped ? "dropped" : taking == kPlacedAwake ? "placed awake" : "placed at rest");
    TearDown();
    SetUp();
    Crate* earlier = Placed(CrateMan::kUtility, 60.0f, sky);
    earlier->Remove();
    Crate* resting = Placed(CrateMan::kWeapon, 60.0f, sky);
    ASSERT_TRUE(resting->IsAtRest());

    Crate* again = crates->TakeCrate(CrateMan::kUtility);
    ASSERT_EQ(again, earlier);
    again->InitType(0, 1);
    if (taking == kDropped)
      again->Drop(160.0f, M().ground, sky + 100.0f);
    else
      again->PlaceAt(160.0f, sky, taking == kPlacedAtRest);
    EXPECT_EQ(again->IsAtRest(), taking == kPlacedAtRest);
    EXPECT_TRUE(resting->IsAtRest());

    // Back beside the resting one and moved away from there, it wakes it.
    again->PlaceAt(62.0f, sky, true);
    ASSERT_TRUE(resting->IsAtRest());
    again->SetPosition(true, 160.0f, sky);
    EXPECT_FALSE(resting->IsAtRest());
  }
}

TEST_F(CrateTest, ABarrelDeals40WithinTwentyOfItsCentreAndNothingBeyond) {
  // Health crates whose record centres (5.5 up) are level with the blast's centre (2.75 up).
  Crate* barrel = Placed(CrateMan::kBarrel, 100.0f, sky);
  Crate* near = Placed(CrateMan::kHealth, 119.9f, sky - 2.75f);
  Crate* far = Placed(CrateMan::kHealth, 80.0f - 0.1f, sky - 2.75f);
  barrel->AddPendingDamage(1);
  M().Tick();
  EXPECT_EQ(near->GetPendingDamage(), 40);
  EXPECT_EQ(far->GetPendingDamage(), 0);
  EXPECT_GT(std::fabs(far->GetVelocity().x), 0.0f);  // pushes reach 40
}

TEST_F(CrateTest, ACrateBelowTheWaterExplodesOnceAndShrinksAwayHiddenOnTheNinthTick) {
  Crate* crate = Placed(CrateMan::kWeapon, 100.0f, sky);
  M().water->SetWaterLevel(sky + 1.0f);
  M().water->SetTargetLevel(sky + 1.0f);
  M().Tick();  // explodes after this tick's shrink step: it shrinks from the next one
  EXPECT_TRUE(crate->IsRemoving());
  for (uint32_t tick = 1; tick <= 9; ++tick) {
    EXPECT_FALSE(crate->IsHidden()) << tick;
    M().Tick();
  }
  EXPECT_EQ(card.records.size(), 1u);
  EXPECT_TRUE(crate->IsHidden());
  EXPECT_LT(crate->GetShrink(), 0.15f);
  EXPECT_TRUE(crate->IsInUse());  // the manager frees it on its next tick
  EXPECT_EQ(crates->GetInUse(CrateMan::kWeapon), 1u);
  M().Tick();
  EXPECT_FALSE(crate->IsInUse());
  EXPECT_EQ(crates->GetInUse(CrateMan::kWeapon), 0u);
}

TEST_F(CrateTest, ACrateBouncesStraightUpAndOnlyADroppedOneSoundsOnAHardLanding) {
  Crate* placed = Placed(CrateMan::kWeapon, 100.0f, sky);
  Crate* dropped = crates->TakeCrate(CrateMan::kWeapon);
  dropped->InitType(3, 1);
  dropped->Drop(150.0f, M().ground, sky);
  for (Crate* c : {placed, dropped}) {
    c->m_Velocity = XVector3{4.0f, 12.0f, 0.0f};  // after the land's response
    c->OnCollision(nullptr, XVector3{2.0f, -15.0f, 0.0f});
    EXPECT_EQ(c->GetVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(c->GetVelocity().y, std::sqrt(4.0f * 4.0f + 12.0f * 12.0f));
  }
  EXPECT_FALSE(placed->GetImpactSound()->IsPlaying());
  EXPECT_TRUE(dropped->GetImpactSound()->IsPlaying());
  EXPECT_TRUE(dropped->GetFlags() & Crate::kFlagParachute);
  EXPECT_EQ(dropped->m_GravityFactor, 0.1f);
  // A soft landing does not sound; a barrel keeps its response.
  Crate* barrel = Placed(CrateMan::kBarrel, 200.0f, sky);
  barrel->m_Velocity = XVector3{4.0f, 12.0f, 0.0f};
  barrel->OnCollision(nullptr, XVector3{2.0f, -15.0f, 0.0f});
  EXPECT_EQ(barrel->GetVelocity().x, 4.0f);
}

TEST_F(CrateTest, TheCardsLockEveryCrateButTheBarrelsAndDressWeaponCratesAsSheep) {
  std::vector<Crate*> all;
  for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind)
    all.push_back(Placed(kind, 30.0f + 20.0f * static_cast<float>(kind), sky));
  M().Tick();
  for (Crate* c : all) EXPECT_EQ(c->GetLockLook(), c->GetKind() == CrateMan::kBarrel ? 2u : 0u) << c->GetKind();
  card.forbid = true;
  M().Tick();
  for (Crate* c : all) {
    if (c->GetKind() == CrateMan::kBarrel) {
      EXPECT_EQ(c->GetLockLook(), 2u);
      continue;
    }
    EXPECT_EQ(c->GetLockLook(), 1u) << c->GetKind();
    // The weapon crate then shows its weapon look; the coin crate showed its coin at once.
    if (c->GetKind() != CrateMan::kWeapon) {
      EXPECT_EQ(Clip(c), "SetLocked") << c->GetKind();
    }
  }
  card.forbid = false;
  M().Tick();
  EXPECT_EQ(all[CrateMan::kHealth]->GetLockLook(), 0u);
  EXPECT_EQ(Clip(all[CrateMan::kHealth]), "SetUnlocked");

  auto* weapon = static_cast<CrateWeapon*>(all[CrateMan::kWeapon]);
  EXPECT_EQ(weapon->GetWeaponLook(), 0u);
  card.answer = 14;
  M().Tick();
  EXPECT_EQ(weapon->GetWeaponLook(), 1u);
  EXPECT_EQ(Clip(weapon), "SetSheep");
  card.answer = 3;
  M().Tick();
  EXPECT_EQ(weapon->GetWeaponLook(), 0u);
  EXPECT_EQ(Clip(weapon), "SetAmmo");
}

TEST_F(CrateTest, SnapshotBlocksAreByteExactAndARestoredUndecidedLookWaitsForTheTick) {
  Crate* health = Placed(CrateMan::kHealth, 100.0f, sky, 0, 25);
  Crate* weapon = Placed(CrateMan::kWeapon, 150.0f, sky, 7, 1);
  EXPECT_EQ(health->GetDataSize(), 185u);
  EXPECT_EQ(weapon->GetDataSize(), 189u);
  std::vector<uint8_t> block = WorldTest::Snapshot(*health);
  std::vector<uint8_t> head;
  for (uint32_t v : {0u, 0xFFFFFFFFu, 2u, 0u, 25u, 0u}) WorldTest::PutU32(head, v);
  WorldTest::PutF32(head, 1.0f);
  WorldTest::PutU32(head, 0);
  WorldTest::PutF32(head, 4.0f);
  WorldTest::PutF32(head, 0.0f);
  WorldTest::PutU32(head, Crate::kFlagInUse | Crate::kFlagTyped);
  WorldTest::PutU32(head, 0);
  WorldTest::PutU32(head, 2);
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 52), head);
  const std::vector<uint8_t> weaponBlock = WorldTest::Snapshot(*weapon);
  EXPECT_EQ(std::vector<uint8_t>(weaponBlock.begin(), weaponBlock.begin() + 4), (std::vector<uint8_t>{2, 0, 0, 0}));
  EXPECT_EQ(weaponBlock[4 + 12], 7);  // contents

  // The tick decides the looks; a restore of the undecided block starts no clip before the next.
  M().Tick();
  ASSERT_EQ(Clip(health), "SetUnlocked");
  health->GetMesh()->StopAnimation(false);
  ASSERT_EQ(health->RestoreFrom(block.data()), 185u);
  health->PostRestoreSnapshot();
  EXPECT_EQ(health->GetLockLook(), 2u);
  EXPECT_EQ(Clip(health), "");
  M().Tick();
  EXPECT_EQ(Clip(health), "SetUnlocked");
  // A restore of a decided look starts no clip of its own: the mesh's restored clip (the bob
  // here) plays on, and with none running the look is only shown on the instance.
  const std::vector<uint8_t> decided = WorldTest::Snapshot(*health);
  BaseMesh* mesh = health->GetMesh();
  mesh->PlayAnimation(mesh->FindAnimation("CrateBob"), true, 1.0f, 0.0f);
  ASSERT_EQ(health->RestoreFrom(decided.data()), 185u);
  health->PostRestoreSnapshot();
  EXPECT_EQ(Clip(health), "CrateBob");
  mesh->StopAnimation(false);
  ASSERT_EQ(health->RestoreFrom(decided.data()), 185u);
  health->PostRestoreSnapshot();
  EXPECT_EQ(Clip(health), "");

  // A block of another kind, or with a look above 2, is refused.
  std::vector<uint8_t> bad = block;
  bad[8] = 0;  // kind
  EXPECT_EQ(health->RestoreFrom(bad.data()), 0u);
  bad = block;
  bad[48] = 3;  // lock look
  EXPECT_EQ(health->RestoreFrom(bad.data()), 0u);
  bad = weaponBlock;
  bad[0] = 3;
  EXPECT_EQ(weapon->RestoreFrom(bad.data()), 0u);
  EXPECT_EQ(WorldTest::Snapshot(*health), decided);
}

TEST_F(CrateTest, TheMeshStandsAtTheCrateABarrelOneLowerScaledByTheShrink) {
  Crate* crate = Placed(CrateMan::kWeapon, 100.0f, sky);
  Crate* barrel = Placed(CrateMan::kBarrel, 120.0f, sky);
  for (Crate* c : {crate, barrel}) c->GraphicUpdate(0);
  const XMeshInstance* m = crate->GetMesh()->GetMeshInstance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetPosition()->y, sky);
  EXPECT_FLOAT_EQ(m->GetScale()->x, 4.0f);
  EXPECT_EQ(barrel->GetMesh()->GetMeshInstance()->GetPosition()->y, sky - 1.0f);
  crate->StartRemoving();
  M().Tick(2);
  crate->GraphicUpdate(0);
  EXPECT_FLOAT_EQ(m->GetScale()->x, 4.0f * 0.8f * 0.8f);
}

// --- The manager ---------------------------------------------------------------------------------

TEST_F(CrateTest, The65CratesAreNamedByKindAndIndex) {
  const char* kinds[5] = {"TypeWeapon", "TypeUtility", "TypeHealth", "TypeBarrel", "TypeCoin"};
  uint32_t n = 0;
  for (uint32_t kind = 0; kind < 5; ++kind)
    for (uint32_t i = 0; i < 13; ++i) {
      const Crate* c = crates->GetCrate(kind, i);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(std::string(c->GetName().c_str()), "Crate" + std::to_string(i) + " " + kinds[kind]);
      EXPECT_EQ(c->GetKind(), kind);
      EXPECT_EQ(c->GetPoolIndex(), i);
      EXPECT_TRUE(c->IsPaused());
      ++n;
    }
  EXPECT_EQ(n, 65u);
  EXPECT_EQ(crates->GetCrate(5, 0), nullptr);
  EXPECT_EQ(crates->GetCrate(0, 13), nullptr);
  EXPECT_EQ(crates->GetDataSize(), 49u);
}

TEST_F(CrateTest, ATwelfthCrateRecyclesTheOldestUntilItHasShrunk) {
  for (uint32_t i = 0; i < 11; ++i) {
    Placed(CrateMan::kWeapon, 20.0f + 10.0f * static_cast<float>(i), sky);
    M().Tick();  // each is first updated on its own tick
  }
  EXPECT_EQ(crates->GetInUse(CrateMan::kWeapon), 11u);
  Crate* twelfth = Placed(CrateMan::kWeapon, 150.0f, sky);
  EXPECT_EQ(twelfth->GetPoolIndex(), 11u);
  EXPECT_TRUE(crates->GetCrate(CrateMan::kWeapon, 0)->IsRemoving());
  EXPECT_FALSE(crates->GetCrate(CrateMan::kWeapon, 1)->IsRemoving());
  for (uint32_t tick = 0; tick < 9; ++tick) {
    EXPECT_EQ(crates->GetInUse(CrateMan::kWeapon), 12u) << tick;
    M().Tick();
  }
  M().Tick();
  EXPECT_EQ(crates->GetInUse(CrateMan::kWeapon), 11u);
  EXPECT_FALSE(crates->GetCrate(CrateMan::kWeapon, 0)->IsInUse());
  // All 13 in use: nothing more is taken.
  Placed(CrateMan::kWeapon, 160.0f, sky);
  Placed(CrateMan::kWeapon, 170.0f, sky);
  EXPECT_EQ(crates->TakeCrate(CrateMan::kWeapon), nullptr);
}

// The manager's scans read the flags each crate keeps in its slot: whatever way a crate's
// flags change (taken, hidden, restored from a block), the manager sees the change at once.
TEST_F(CrateTest, TheManagerSeesEveryChangeOfACratesFlagsRestoresIncluded) {
  const auto seen = [&](const Crate* c) { return crates->GetCrateFlags(c->GetKind(), c->GetPoolIndex()); };
  Crate* crate = crates->TakeCrate(CrateMan::kHealth);
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(seen(crate), Crate::kFlagInUse);
  crate->InitType(0, 25);
  crate->Drop(100.0f, 0.0f, sky);
  EXPECT_EQ(seen(crate), crate->GetFlags());
  M().Tick();
  EXPECT_TRUE(crates->IsAnyCrateFalling());
  const std::vector<uint8_t> falling = WorldTest::Snapshot(*crate);

  // A block whose flags say finished (in use and hidden): the next tick frees the slot.
  const auto withFlags = [](std::vector<uint8_t> block, uint32_t flags) {
    for (uint32_t b = 0; b < 4; ++b) block[40 + b] = static_cast<uint8_t>(flags >> (8 * b));
    return block;
  };
  const std::vector<uint8_t> finished = withFlags(falling, Crate::kFlagInUse | Crate::kFlagHidden | Crate::kFlagTyped);
  ASSERT_EQ(crate->RestoreFrom(finished.data()), 185u);
  EXPECT_EQ(seen(crate), Crate::kFlagInUse | Crate::kFlagHidden | Crate::kFlagTyped);
  EXPECT_TRUE(crates->IsAnyCrateFalling());  // hidden still counts: only removal stops it
  M().Tick();
  EXPECT_FALSE(crate->IsInUse());
  EXPECT_EQ(seen(crate), crate->GetFlags());

  // Back to the falling block: in play again and falling; being removed, no longer counted.
  ASSERT_EQ(crate->RestoreFrom(falling.data()), 185u);
  EXPECT_EQ(seen(crate), crate->GetFlags());
  EXPECT_TRUE(crates->IsAnyCrateFalling());
  const std::vector<uint8_t> removing = withFlags(falling, crate->GetFlags() | Crate::kFlagRemoving);
  ASSERT_EQ(crate->RestoreFrom(removing.data()), 185u);
  EXPECT_FALSE(crates->IsAnyCrateFalling());
  EXPECT_EQ(seen(crate), crate->GetFlags());
}

TEST_F(CrateTest, ContentsAreDrawnByTheCrateChances) {
  // Chances 1 and 3 for weapons 0 and 2: a draw below a quarter is weapon 0, above it weapon 2.
  SchemeWeapon(0).SetChanceInCrateWeight(1.0f);
  SchemeWeapon(2).SetChanceInCrateWeight(3.0f);
  bool low = false, high = false;
  for (uint32_t seed = 1; seed < 200 && !(low && high); ++seed) {
    ZelRandSeed(seed);
    DrawTrace trace;
    const int32_t w = crates->GetRandomWeapon();
    ASSERT_EQ(trace.Tags(), (std::vector<std::string>{"CrateMan::GetRandomWeapon -- fRand"}));
    const float r = static_cast<float>(trace.Values()[0] & 0xFFFFFEu) / 16777215.0f * 4.0f;
    EXPECT_EQ(w, r < 1.0f ? 0 : 2) << r;
    (r < 1.0f ? low : high) = true;
  }
  EXPECT_TRUE(low && high);

  struct Case {
    const char* what;
    int32_t ammo;
    bool cavern;
    uint32_t gameType;
    int32_t weapon;  // the only weapon with a chance
    int32_t expected;
  };
  for (const Case c : {Case{"unlimited", -1, false, 0, 2, -1}, Case{"limited", 3, false, 0, 2, 2},
                       Case{"not in caverns", 3, true, 0, kWeaponAirStrike, -1},
                       Case{"in caverns", 3, true, 0, kWeaponGrenade, kWeaponGrenade},
                       Case{"donkey in type 1", 3, false, 1, kWeaponConcreteDonkey, -1},
                       Case{"donkey in type 0", 3, false, 0, kWeaponConcreteDonkey, kWeaponConcreteDonkey}}) {
    AllChances(0.0f);
    SchemeWeapon(c.weapon).SetAmmo(static_cast<uint32_t>(c.ammo));
    SchemeWeapon(c.weapon).SetChanceInCrateWeight(2.0f);
    M().scheme->SetGameType(c.gameType);
    M().Land().SetClosed(c.cavern);
    EXPECT_EQ(crates->GetRandomWeapon(), c.expected) << c.what;
  }
}

TEST_F(CrateTest, WithoutChancesWeaponDropsFailAndUtilityDropsDoNot) {
  AllChances(0.0f);
  SchemeWeapon(kWeaponJetPack).SetChanceInCrateWeight(1.0f);
  EXPECT_FALSE(crates->AddNewCrate(CrateMan::kWeapon, 1, false, 20.0f, -1.0f, -1.0f));
  EXPECT_EQ(crates->GetInUse(CrateMan::kWeapon), 0u);
  EXPECT_TRUE(crates->AddNewCrate(CrateMan::kUtility, 1, false, 20.0f, -1.0f, -1.0f));
  const Crate* utility = crates->GetCrate(CrateMan::kUtility, 0);
  EXPECT_EQ(utility->GetContents(), kWeaponJetPack);
  EXPECT_EQ(utility->GetAmount(), 1u);
  EXPECT_FLOAT_EQ(utility->GetPosition().y, M().ground);  // the ground below x
  // Health crates carry the scheme's health.
  M().scheme->SetHealthInCrates(35);
  EXPECT_TRUE(crates->AddNewCrate(CrateMan::kHealth, 1, false, 40.0f, -1.0f, -1.0f));
  EXPECT_EQ(crates->GetCrate(CrateMan::kHealth, 0)->GetAmount(), 35u);
}

TEST_F(CrateTest, ARandomDropDrawsItsTagsInOrder) {
  AllChances(1.0f);
  DrawTrace trace;
  ASSERT_TRUE(crates->AddNewCrate(CrateMan::kWeapon, 1, true, -1.0f, -1.0f, -1.0f));
  std::vector<std::string> tags;
  for (const std::string& t : trace.Tags())
    if (tags.empty() || tags.back() != t) tags.push_back(t);
  EXPECT_EQ(tags, (std::vector<std::string>{"CrateMan::AddNewCrate -- NewDropY 1", "LandscapeMan::GetRandomDrop -- RandomNum",
                                            "LandscapeMan::GetRandomDrop -- RandomNum 2", "CrateMan::GetRandomWeapon -- fRand", "Crate::InitType -- fRandAnimStart 2"}));
  EXPECT_EQ(crates->GetDropState(), CrateMan::kDropSpawn);
  EXPECT_EQ(M().PendingActivities(), 1u);  // the landing
  trace.Clear();
  // A given site and start height draw nothing for the site.
  ASSERT_TRUE(crates->AddSpecificNewCrate(CrateMan::kHealth, 40, 1, false, 100.0f, M().ground, 150.0f));
  EXPECT_EQ(trace.Tags(), (std::vector<std::string>{"Crate::InitType -- fRandAnimStart 2"}));
  EXPECT_EQ(crates->GetCrate(CrateMan::kHealth, 0)->GetAmount(), 40u);
  // A weapon that may not come here makes nothing.
  M().scheme->SetGameType(1);
  EXPECT_FALSE(crates->AddSpecificNewCrate(CrateMan::kWeapon, kWeaponConcreteDonkey, 1, false, 100.0f, 0.0f, 0.0f));
}

TEST_F(CrateTest, TheLevelsBarrelsAndScriptCratesArePlacedAtTheStart) {
  ZelPtr<LandRefData> land(static_cast<LandRefData*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_LandRefData))));
  land->SetNumBarrels(3);
  M().game->SetLandRef(land.Get());
  AllChances(1.0f);
  CommonGameData::TutorialTable& script = M().common.GetTutorialInfo();
  const auto entry = [&](uint32_t type, float x, float y, int32_t snap, int32_t contents) {
    LevelObjectRecord& r = script.levelObjects[script.levelObjectCount++];
    r.type = type;
    r.x = x;
    r.y = y;
    r.a = snap;
    r.b = contents;
  };
  entry(kLevelObjectWeaponCrate, 100.0f, 20.0f, 1, kWeaponGrenade);
  entry(kLevelObjectWeaponCrate, 150.0f, 20.0f, 1, kWeaponJetPack);  // a utility: a utility crate
  entry(kLevelObjectWeaponCrate, 200.0f, 20.0f, -1, -1);             // unknown: a random weapon, dropped
  entry(kLevelObjectHealthCrate, 120.0f, 20.0f, 1, -1);
  entry(kLevelObjectCoinCrate, 130.0f, 20.0f, 1, 50);
  entry(kLevelObjectBarrel, 140.0f, 20.0f, -1, -1);
  entry(kLevelObjectMine, 10.0f, 20.0f, -1, -1);  // the weapon manager's
  struct Case {
    bool coinCollected;
    uint32_t coins;
  };
  ZelPtr<SaveGameData> save(static_cast<SaveGameData*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_SaveGameData))));
  M().common.SetSaveGameData(save.Get());
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    M().common.SetCoinCrateIndex(4);
    M().common.ReadSaveGameData()->m_CoinCrateCollected.Edit(36)[4] = c.coinCollected ? 1 : 0;
    testing::internal::CaptureStdout();
    DrawTrace trace;
    ZelPtr<CrateMan> man(
        static_cast<CrateMan*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_CrateMan, "CrateMan", "Test")));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("NUM BARRELS CREATING: 3\n"), std::string::npos);
    EXPECT_EQ(trace.Count("CrateMan::Initialize -- PlaceBarrel"), 3u);
    EXPECT_EQ(trace.Count("CrateMan::PlaceItemFromGameData -- NewDropY"), 1u);
    EXPECT_EQ(man->GetInUse(CrateMan::kBarrel), 4u);
    EXPECT_EQ(man->GetInUse(CrateMan::kWeapon), 2u);
    EXPECT_EQ(man->GetInUse(CrateMan::kUtility), 1u);
    EXPECT_EQ(man->GetInUse(CrateMan::kHealth), 1u);
    EXPECT_EQ(man->GetInUse(CrateMan::kCoin), c.coins);
    const Crate* grenade = man->GetCrate(CrateMan::kWeapon, 0);
    EXPECT_EQ(grenade->GetContents(), kWeaponGrenade);
    EXPECT_FLOAT_EQ(grenade->GetPosition().x, 100.0f * M().Land().GetWorldPerPixelX());
    EXPECT_FLOAT_EQ(grenade->GetPosition().y, M().ground);  // snapped to the ground below
    EXPECT_TRUE(man->GetCrate(CrateMan::kWeapon, 1)->IsParachuteOpen());
    EXPECT_EQ(man->GetCrate(CrateMan::kHealth, 0)->GetAmount(), 1u);
    if (c.coins) {
      EXPECT_EQ(man->GetCrate(CrateMan::kCoin, 0)->GetAmount(), 50u);
    }
    M().tasks->RemoveChild(M().root.Get(), man.Get());
  }
}

TEST_F(CrateTest, AScriptWeaponCrateIsSkippedWhenNoWeaponHasAChance) {
  AllChances(0.0f);
  CommonGameData::TutorialTable& script = M().common.GetTutorialInfo();
  script.levelObjects[0] = LevelObjectRecord{};
  script.levelObjects[0].type = kLevelObjectWeaponCrate;
  script.levelObjects[0].x = 100.0f;
  script.levelObjects[0].y = 20.0f;
  script.levelObjectCount = 1;
  crates->PlaceItemFromGameData(0);
  EXPECT_EQ(crates->GetInUse(CrateMan::kWeapon), 0u);
  EXPECT_EQ(crates->GetInUse(CrateMan::kUtility), 0u);
  crates->PlaceItemFromGameData(5);  // beyond the script
  EXPECT_EQ(crates->GetInUse(CrateMan::kWeapon), 0u);
}

TEST_F(CrateTest, TheDropMachinePlaysTheParachuteClipsAndClosesTheChute) {
  AllChances(1.0f);
  const uint32_t before = M().PendingActivities();
  ASSERT_TRUE(crates->AddNewCrate(CrateMan::kWeapon, 1, true, 30.0f, M().ground, M().ground + 300.0f));
  EXPECT_EQ(M().PendingActivities(), before + 1);
  Crate* crate = crates->GetCrate(CrateMan::kWeapon, 0);
  std::vector<std::string> clips;
  std::vector<uint32_t> states;
  M().TakeSounds();
  for (uint32_t tick = 0; tick < 2000 && !(crate->IsAtRest() && crates->GetDropState() == 0); ++tick) {
    M().Tick();
    const std::string clip = Clip(crate);
    if (!clip.empty() && (clips.empty() || clips.back() != clip)) clips.push_back(clip);
    if (states.empty() || states.back() != crates->GetDropState()) states.push_back(crates->GetDropState());
  }
  EXPECT_EQ(states, (std::vector<uint32_t>{1, 2, 3, 5, 0}));
  const std::vector<std::string> want = {"Spawn", "ChuteOpen", "ChuteSwing", "ChuteClose"};
  EXPECT_TRUE(std::search(clips.begin(), clips.end(), want.begin(), want.end()) != clips.end());
  const std::vector<std::string> sounds = M().TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Misc/ParachuteClose"), sounds.end());
  EXPECT_FALSE(crate->IsParachuteOpen());
  EXPECT_EQ(crate->m_GravityFactor, 1.0f);
  EXPECT_TRUE(crate->IsAtRest());
  EXPECT_EQ(crate->GetLandingActivity(), ActivityMan::kNoActivity);
  EXPECT_EQ(M().PendingActivities(), before);
}

TEST_F(CrateTest, ACrateDestroyedWhileSwingingEndsTheDropAndARestoredSwingResumes) {
  AllChances(1.0f);
  ASSERT_TRUE(crates->AddNewCrate(CrateMan::kWeapon, 1, true, 100.0f, M().ground, M().ground + 600.0f));
  Crate* crate = crates->GetCrate(CrateMan::kWeapon, 0);
  for (uint32_t tick = 0; tick < 200 && crates->GetDropState() != CrateMan::kDropSwing; ++tick) M().Tick();
  ASSERT_EQ(crates->GetDropState(), CrateMan::kDropSwing);
  const std::vector<uint8_t> swinging = WorldTest::Snapshot(*crates);
  M().Tick();
  EXPECT_EQ(crates->GetDropState(), CrateMan::kDropSwing);  // still high above its ground

  M().TakeSounds();
  crate->AddPendingDamage(1);
  M().Tick(2);
  EXPECT_EQ(crates->GetDropState(), CrateMan::kDropIdle);
  EXPECT_FALSE(crate->IsParachuteOpen());
  const std::vector<std::string> sounds = M().TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Misc/ParachuteClose"), sounds.end());

  // The restored drop state 3 checks the swing again: a crate now at rest closes the chute.
  ASSERT_EQ(crates->RestoreFrom(swinging.data()), 49u);
  EXPECT_EQ(crates->GetDropState(), CrateMan::kDropSwing);
  Crate* other = crates->GetCrate(CrateMan::kWeapon, 1);
  ASSERT_TRUE(crates->AddNewCrate(CrateMan::kWeapon, 1, false, 150.0f, M().ground, -1.0f));
  other->SetAtRest(true);
  crates->SetDropState(CrateMan::kDropSwing);
  M().Tick();
  EXPECT_EQ(crates->GetDropState(), CrateMan::kDropChuteClose);
}

// A dropped crate that goes before it comes to rest ends its landing: blown up in its fall and
// knocked awake again by the blast, or hidden in the air, it is updated no more once it has
// vanished, and the turn must not wait on it.
TEST_F(CrateTest, ACrateThatVanishesInItsFallEndsItsLanding) {
  for (const bool blownUp : {true, false}) {
    SCOPED_TRACE(blownUp ? "blown up" : "hidden");
    TearDown();
    SetUp();
    AllChances(1.0f);
    const uint32_t before = M().PendingActivities();
    ASSERT_TRUE(crates->AddNewCrate(CrateMan::kWeapon, 1, true, 100.0f, M().ground, M().ground + 600.0f));
    Crate* crate = crates->GetCrate(CrateMan::kWeapon, 0);
    M().Tick(5);
    ASSERT_FALSE(crate->IsAtRest());
    ASSERT_NE(crate->GetLandingActivity(), ActivityMan::kNoActivity);
    if (blownUp) {
      crate->AddPendingDamage(1);
      M().Tick();
      ASSERT_TRUE(crate->IsRemoving());
      for (uint32_t tick = 0; tick < 20 && !crate->IsHidden(); ++tick) {
        crate->SetAtRest(false);  // the blast keeps it moving
        M().Tick();
      }
    } else {
      crate->Hide();
    }
    ASSERT_TRUE(crate->IsHidden());
    EXPECT_EQ(crate->GetLandingActivity(), ActivityMan::kNoActivity);
    // The blast and its flames end in their own time; nothing is left after them.
    for (uint32_t tick = 0; tick < 3000 && M().PendingActivities() > before; ++tick) M().Tick();
    EXPECT_EQ(M().PendingActivities(), before);
  }
}

TEST_F(CrateTest, TheManagersBlockIs49BytesAndBadValuesAreRefused) {
  Placed(CrateMan::kHealth, 100.0f, sky);
  Placed(CrateMan::kCoin, 120.0f, sky);
  const std::vector<uint8_t> block = WorldTest::Snapshot(*crates);
  std::vector<uint8_t> expected;
  for (uint32_t v : {0u, 0u, 0u, 0u, 0u, 4u, 0u, 0u, 0u, 1u, 0u, 1u}) WorldTest::PutU32(expected, v);
  expected.push_back(0);
  EXPECT_EQ(block, expected);
  struct Case {
    uint32_t offset;
    uint32_t value;
  };
  for (const Case c : {Case{12, 6}, Case{20, 5}, Case{24, 13}, Case{24, 0xFFFFFFFEu}, Case{28, 14}, Case{44, 14}}) {
    std::vector<uint8_t> bad = block;
    for (uint32_t i = 0; i < 4; ++i) bad[c.offset + i] = static_cast<uint8_t>(c.value >> (8 * i));
    EXPECT_EQ(crates->RestoreFrom(bad.data()), 0u) << c.offset;
    EXPECT_EQ(WorldTest::Snapshot(*crates), block);
  }
  ASSERT_EQ(crates->RestoreFrom(block.data()), 49u);
}

}  // namespace
