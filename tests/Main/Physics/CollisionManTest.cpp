#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "PhysicsFixture.h"
#include "XBase/XRandom.h"

using namespace PhysicsTest;

namespace {

// Records 0 .. last active are exactly the active ones, every record's body knows its index,
// and the slots in use are distinct.
void ExpectInvariants(CollisionMan& man) {
  std::set<uint32_t> slots;
  for (int32_t i = 0; i < man.GetRecordCount(); ++i) {
    const CollisionRecord* r = man.GetRecord(i);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->IsActive(), i <= man.GetLastActiveIndex()) << "record " << i;
    CollidableEntity* owner = man.GetEntityBySlot(*r);
    ASSERT_NE(owner, nullptr);
    ASSERT_EQ(owner->GetCollisionIndex(), i);
    ASSERT_TRUE(slots.insert(r->slot).second);
  }
  ASSERT_EQ(man.GetEntityCount(), static_cast<uint32_t>(man.GetRecordCount()));
}

}  // namespace

TEST_F(World, RandomRecordSequencesKeepTheInvariants) {
  XRandom random(12345);
  std::vector<ZelPtr<ProbeBody>> live;
  for (int step = 0; step < 4000; ++step) {
    const uint32_t op = random.RandRange(6);
    if (op == 0 || live.empty()) {
      if (live.size() >= 320) continue;
      ZelPtr<ProbeBody> b = Make<ProbeBody>();
      if (random.RandRange(4) == 0) b->SetPaused(true);
      b->RegisterCollision(Box(CollisionRecord::kTypeRound, 0, 1.0f, 1.0f));
      ASSERT_GE(b->GetCollisionIndex(), 0);
      if (random.RandRange(3) == 0) b->SetCollisionEnabled(false);
      live.push_back(b);
    } else {
      const uint32_t k = random.RandRange(static_cast<uint32_t>(live.size()));
      ProbeBody* b = live[k].Get();
      switch (op) {
        case 1:
          b->CleanUp();
          live.erase(live.begin() + k);
          break;
        case 2: b->Deactivate(); break;
        case 3: b->Activate(); break;
        case 4: b->SetCollisionEnabled(true); break;
        default: b->SetCollisionEnabled(false); break;
      }
    }
    ExpectInvariants(*man);
    if (HasFatalFailure()) return;
  }
  for (auto& b : live) b->CleanUp();
  EXPECT_EQ(man->GetRecordCount(), 0);
  EXPECT_EQ(man->GetLastActiveIndex(), -1);
}

// The computer player's test shot keeps its phantom (a), its round (b) and the real creature
// (c) as they are between two flight steps when the edge check holds: the six switches it
// leaves out (b off, c on, a off, c off, a on, b on) must leave every record, its place, every
// collision index and every paused flag as they were. Checked on random arrangements, and the
// check must refuse the triples for which the switches move something.
TEST_F(World, TheSixSwitchesAroundTheActiveEdgeMoveNothingWhereTheCheckHolds) {
  XRandom random(777);
  std::vector<ZelPtr<ProbeBody>> live;
  for (int i = 0; i < 40; ++i) {
    live.push_back(Make<ProbeBody>());
    live.back()->RegisterCollision(Box(CollisionRecord::kTypeRound, 0, 1.0f, 1.0f));
  }
  auto state = [&] {
    std::vector<uint8_t> bytes(man->GetDataSize());
    man->SnapshotTo(bytes.data());
    for (auto& b : live) {
      const int32_t index = b->GetCollisionIndex();
      bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&index),
                   reinterpret_cast<const uint8_t*>(&index) + sizeof index);
      bytes.push_back(b->IsPaused() ? 1 : 0);
    }
    return bytes;
  };
  int held = 0, refused = 0;
  for (int round = 0; round < 3000; ++round) {
    // A few random switches, then a triple: often the one at the edge, sometimes any three.
    for (int k = 0; k < 3; ++k) {
      ProbeBody* b = live[random.RandRange(static_cast<uint32_t>(live.size()))].Get();
      switch (random.RandRange(4)) {
        case 0: b->Deactivate(); break;
        case 1: b->Activate(); break;
        case 2: b->SetCollisionEnabled(random.RandRange(8) != 0); break;
        default: break;
      }
    }
    const int32_t last = man->GetLastActiveIndex();
    auto ownerAt = [&](int32_t i) -> ProbeBody* {
      const CollisionRecord* r = man->GetRecord(i);
      return r ? static_cast<ProbeBody*>(man->GetEntityBySlot(*r)) : nullptr;
    };
    ProbeBody *a, *b, *c;
    if (random.RandRange(3) != 0 && last >= 1) {
      a = ownerAt(last - 1);
      b = ownerAt(last);
      c = ownerAt(last + 1 + static_cast<int32_t>(random.RandRange(
                                  static_cast<uint32_t>(std::max(1, man->GetRecordCount() - last - 1)))));
    } else {
      a = live[random.RandRange(40)].Get();
      b = live[random.RandRange(40)].Get();
      c = live[random.RandRange(40)].Get();
    }
    if (!a || !b || !c || a == b || b == c || a == c) continue;
    const bool check = man->AreAtActiveEdge(a, b, c);
    const std::vector<uint8_t> before = state();
    b->Deactivate();
    c->Activate();
    a->Deactivate();
    c->Deactivate();
    a->Activate();
    b->Activate();
    const bool same = state() == before;
    if (check) {
      ASSERT_TRUE(same) << "round " << round;
      ++held;
    } else if (!same) {
      ++refused;
    }
    ExpectInvariants(*man);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(held, 100);
  EXPECT_GT(refused, 100);
  for (auto& b : live) b->CleanUp();
}

TEST_F(World, RecordEdgeCases) {
  EXPECT_EQ(man->RemoveRecord(0), ZEL_E_FAIL);
  ProbeBody* inactive = Body(CollisionRecord::kTypeRound, 0, 1, 1, 0, 0);
  inactive->SetCollisionEnabled(false);
  ProbeBody* active = Body(CollisionRecord::kTypeRound, 0, 1, 1, 0, 0);
  // The new active record took index 0; the inactive one moved to the end.
  EXPECT_EQ(active->GetCollisionIndex(), 0);
  EXPECT_EQ(inactive->GetCollisionIndex(), 1);
  // Deactivating twice, enabling an enabled record: nothing changes.
  active->Deactivate();
  active->Deactivate();
  EXPECT_EQ(man->GetLastActiveIndex(), -1);
  active->Activate();
  active->SetCollisionEnabled(true);
  EXPECT_EQ(man->GetLastActiveIndex(), 0);
  EXPECT_EQ(active->UnregisterCollision(active->GetCollisionIndex()), ZEL_OK);
  EXPECT_EQ(man->GetLastActiveIndex(), -1);
  EXPECT_EQ(inactive->GetCollisionIndex(), 0);
  EXPECT_EQ(active->UnregisterCollision(3), ZEL_E_FAIL);
  // A full manager refuses the 321st record.
  std::vector<ZelPtr<ProbeBody>> many;
  for (int i = 0; i < 320; ++i) {
    many.push_back(Make<ProbeBody>());
    many.back()->RegisterCollision(Box(CollisionRecord::kTypeRound, 0, 1, 1));
  }
  EXPECT_EQ(many.back()->GetCollisionIndex(), -1);
  EXPECT_EQ(many.back()->GetCollisionType(), 0u);
  for (auto& b : many) b->CleanUp();
}

TEST_F(World, TestSegmentMasks) {
  Floor(100);
  ProbeBody* b = Body(CollisionRecord::kTypeBarrel, 0, 1.0f, 1.0f, 30.0f, 15.0f);
  const XVector3 from{10.0f, 15.0f, 0.0f};
  struct Case {
    uint32_t mask;
    XVector3 to;
    bool hit;
    bool body;
  } cases[] = {
      {0xFFFFFFFFu, {50.0f, 15.0f, 0.0f}, false, false},  // nothing is tested
      {0xFFFFFFFEu, {50.0f, 15.0f, 0.0f}, false, false},  // land only, and the way is clear of it
      {0xFFFFFFFEu, {10.0f, 1.0f, 0.0f}, true, false},    // land only, straight down into it
      {0u, {50.0f, 15.0f, 0.0f}, true, true},             // the body is first
      {CollisionRecord::kTypeBarrel, {50.0f, 15.0f, 0.0f}, false, false},
  };
  for (const Case& c : cases) {
    XVector3 to = c.to;
    CollidableEntity* hit = reinterpret_cast<CollidableEntity*>(1);
    EXPECT_EQ(man->TestSegment(from, to, nullptr, c.mask, &hit), c.hit) << std::hex << c.mask;
    EXPECT_EQ(hit, c.body ? b : nullptr);
    if (c.body) {
      EXPECT_NEAR(to.x, 30.0f - b->GetCollisionRecord()->radius, 1e-4f);
    }
  }
  // Tangent: a segment that just grazes a circle of radius 5 hits it at the tangent point.
  b->Deactivate();
  ProbeBody* round = Body(CollisionRecord::kTypeBarrel, 0, 3.0f, 4.0f, 30.0f, 10.0f);
  XVector3 to{50.0f, 15.0f, 0.0f};
  CollidableEntity* hit = nullptr;
  EXPECT_TRUE(man->TestSegment(XVector3{10.0f, 15.0f, 0.0f}, to, nullptr, 1, &hit));
  EXPECT_EQ(hit, round);
  EXPECT_EQ(to.x, 30.0f);
}

// The three-point search answers as three single searches do, bit for bit, over bodies stacked
// on a rough floor: touching, overlapping, standing on top of one another and hidden by others,
// boxes and Vunks, with the probe's own body ignored, masks that leave some types out, and
// points in order, out of order and all at one place.
TEST_F(World, FindGroundAtThreePointsAnswersAsThreeSearches) {
  XRandom random(4242);
  for (int32_t column = 0; column < 256; column += 8)
    land.FillRect(column, 90 + static_cast<int32_t>(random.RandRange(20)), 8, 40, kEarth);
  land.RebuildMask(false);
  const uint32_t types[] = {CollisionRecord::kTypeCrate, CollisionRecord::kTypeVunk, CollisionRecord::kTypeBarrel,
                            CollisionRecord::kTypeMine, CollisionRecord::kTypePhantomVunk};
  std::vector<ProbeBody*> placed;
  for (int32_t i = 0; i < 40; ++i) {
    const float hw = 0.2f + random.RandFloat() * 2.0f, hh = 0.2f + random.RandFloat() * 2.0f;
    placed.push_back(Body(types[i % 5], 0, hw, hh, 2.0f + random.RandFloat() * 56.0f, 4.0f + random.RandFloat() * 20.0f));
  }
  placed[7]->Deactivate();
  const uint32_t masks[] = {0u, CollisionRecord::kTypeVunk, CollisionRecord::kTypeCrate | CollisionRecord::kTypeMine};
  for (int32_t i = 0; i < 4000; ++i) {
    const float x = random.RandFloat() * 64.0f - 2.0f, y = random.RandFloat() * 30.0f;
    const float span = i % 7 == 0 ? 0.0f : (random.RandFloat() - 0.2f) * 3.0f;
    const float xs[3] = {x - span, x, i % 11 == 0 ? x - 2.0f * span : x + span};
    const uint32_t mask = masks[i % 3];
    const float depth = random.RandFloat() * 25.0f;
    CollidableEntity* ignored = i % 2 ? placed[static_cast<size_t>(i) % placed.size()] : nullptr;
    float grounds[3];
    CollidableEntity* bodies[3];
    man->FindGround3(xs, y, ignored, mask, bodies, depth, grounds);
    for (uint32_t k = 0; k < 3; ++k) {
      CollidableEntity* body = nullptr;
      const float want = man->FindGround(XVector3{xs[k], y, 0.0f}, ignored, mask, false, &body, depth);
      ASSERT_EQ(std::memcmp(&grounds[k], &want, sizeof want), 0) << i << " point " << k << ": " << grounds[k]
                                                                 << " against " << want;
      ASSERT_EQ(bodies[k], body) << i << " point " << k;
    }
    man->FindGround3(xs, y, ignored, mask, nullptr, depth, grounds);
  }
}

TEST_F(World, FindGroundAndBodiesBelow) {
  CollidableEntity* body = nullptr;
  EXPECT_EQ(man->FindGround(XVector3{30, 20, 0}, nullptr, 0, false, &body, 10.0f), -1.0f);
  float y = 0;
  EXPECT_FALSE(man->FindBodyBelow(XVector3{30, 20, 0}, nullptr, CollisionRecord::kTypeCrate, y, 1.0f));
  EXPECT_EQ(y, -999.0f);

  const float top = Floor(100);
  EXPECT_NEAR(man->FindGround(XVector3{30, 20, 0}, nullptr, 0, false, &body, 30.0f), top, 0.3f);
  EXPECT_EQ(body, nullptr);
  ProbeBody* crate = Body(CollisionRecord::kTypeCrate, 0, 1.0f, 1.0f, 30.0f, 12.0f);
  EXPECT_FLOAT_EQ(man->FindGround(XVector3{30, 20, 0}, nullptr, 0, false, &body, 30.0f), 13.0f);
  EXPECT_EQ(body, crate);
  EXPECT_TRUE(man->FindBodyBelow(XVector3{30, 20, 0}, nullptr, CollisionRecord::kTypeCrate, y, 1.0f));
  EXPECT_EQ(y, 12.0f);
  EXPECT_TRUE(man->IsBodyBelow(XVector3{30.5f, 20, 0}, nullptr, 0, 1.0f));
  EXPECT_FALSE(man->IsBodyBelow(XVector3{30.5f, 20, 0}, crate, 0, 1.0f));
  uint32_t count = 0;
  CollidableEntity** list = man->FindEntitiesInRadius(XVector3{30, 15, 0}, nullptr, count, 0, 2.0f);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(list[0], crate);
  // A body with a second record is still listed once.
  const CollisionRecord second = *man->GetRecord(crate->GetCollisionIndex());
  crate->RegisterCollision(second);
  ASSERT_GE(crate->GetCollisionIndex(), 0);
  list = man->FindEntitiesInRadius(XVector3{30, 15, 0}, nullptr, count, 0, 2.0f);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(list[0], crate);
  EXPECT_EQ(man->FindEntitiesInRadius(XVector3{30, 15, 0}, nullptr, count, CollisionRecord::kTypeCrate, 2.0f),
            nullptr);
}

TEST_F(World, GravityAfterTheCards) {
  EXPECT_EQ(man->GetGravity().y, -200.0f);
  EXPECT_EQ(man->GetGravity().x, 0.0f);
  EXPECT_FALSE(man->IsGravityReduced());
  match.gravityFactor = 0.5f;  // the match's cards halve it
  EXPECT_EQ(man->GetGravity().y, -100.0f);
  EXPECT_TRUE(man->IsGravityReduced());
}

TEST_F(World, AGravityHoldKeepsTheCardsGravityUntilTheOutermostHoldEnds) {
  match.gravityFactor = 0.5f;
  {
    const CollisionMan::GravityHold outer(man.Get());
    EXPECT_EQ(man->GetGravity().y, -100.0f);
    EXPECT_EQ(man->GetGravity().x, 0.0f);
    EXPECT_TRUE(man->IsGravityReduced());
    {
      const CollisionMan::GravityHold inner(man.Get());
      EXPECT_EQ(man->GetGravity().y, -100.0f);
    }
    EXPECT_EQ(man->GetGravity().y, -100.0f);  // the outer hold is still on
    const CollisionMan::GravityHold none(nullptr);  // outside a match: nothing to hold
  }
  // The holds are over: the cards are read again.
  match.gravityFactor = 1.0f;
  EXPECT_EQ(man->GetGravity().y, -200.0f);
  EXPECT_FALSE(man->IsGravityReduced());
}

TEST_F(World, ABlownFallingBodyStepsTheSameUnderTheGravityAndWindHolds) {
  const float floor = Floor(100);
  match.gravityFactor = 0.5f;
  CollidableEntity::SetWindHook([] { return -0.7f; });
  const auto fall = [&](bool held) {
    ProbeBody* b = Body(0, 1, 1.0f, 1.0f, 40.0f, floor + 30.0f);
    b->SetVelocity(3.0f, 0.0f, 0.0f);
    b->m_WindFactor = 0.3f;
    b->m_Drag = 0.002f;
    std::vector<XVector3> path;
    for (int i = 0; i < 60; ++i) {
      if (held) {
        const CollisionMan::GravityHold gravity(man.Get());
        const CollidableEntity::WindHold wind;
        b->LogicUpdate(0);
      } else {
        b->LogicUpdate(0);
      }
      path.push_back(b->m_Position);
    }
    b->SetCollisionEnabled(false);
    return path;
  };
  const std::vector<XVector3> free = fall(false), held = fall(true);
  CollidableEntity::SetWindHook(nullptr);
  ASSERT_EQ(free.size(), held.size());
  for (size_t i = 0; i < free.size(); ++i) {
    EXPECT_EQ(std::memcmp(&free[i], &held[i], sizeof(XVector3)), 0) << "step " << i;
  }
  EXPECT_LT(free.back().y, floor + 30.0f);  // it fell
  EXPECT_LT(free[10].x, free[0].x);         // and was blown back against its push
}

TEST_F(World, TheManagerSnapshotIs16649BytesAndChecksWhatItRestores) {
  ProbeBody* a = Body(CollisionRecord::kTypeRound, 1, 1.0f, 2.0f, 5.0f, 6.0f);
  ProbeBody* b = Body(CollisionRecord::kTypeCrate, 1, 0.5f, 0.5f, 7.0f, 8.0f);
  b->SetCollisionEnabled(false);
  EXPECT_EQ(man->GetDataSize(), 16649u);
  std::vector<uint8_t> block(16649);
  ASSERT_EQ(man->SnapshotTo(block.data()), 16649u);
  EXPECT_EQ(block[0], 2);  // record count
  EXPECT_EQ(block[4], 0);  // last active index
  a->SetCollisionEnabled(false);
  ASSERT_EQ(man->RestoreFrom(block.data()), 16649u);
  EXPECT_EQ(man->GetLastActiveIndex(), 0);
  EXPECT_FLOAT_EQ(man->GetRecord(0)->radius, std::sqrt(5.0f));
  a->SetCollisionIndex(0);

  struct Bad {
    uint32_t offset;
    int32_t value;
  } bad[] = {{0, 321}, {0, -1}, {4, 2}, {4, -2}, {4, 1} /* the second record is not active */,
             {8, 999} /* slot of record 0 */};
  for (const Bad& c : bad) {
    std::vector<uint8_t> broken = block;
    std::memcpy(&broken[c.offset], &c.value, 4);
    EXPECT_EQ(man->RestoreFrom(broken.data()), 0u) << c.offset << " " << c.value;
    EXPECT_EQ(man->GetRecordCount(), 2);
  }
}

TEST_F(World, ClipAndPushOutFailWhenThePointIsInside) {
  XVector3 a{0.5f, 0.5f, 0.0f}, n{9, 9, 9};
  CollisionMan::ClipToBox(XVector3{0, 0, 0}, XVector3{1, 1, 0}, a, XVector3{0.2f, 0.2f, 0}, n);
  EXPECT_EQ(a.x, 0.5f);
  EXPECT_EQ(n.x * n.x + n.y * n.y + n.z * n.z, 0.0f);
  CollisionRecord rec = Box(1, 0, 0.5f, 0.5f), o = Box(1, 0, 0.5f, 0.5f);
  rec.radius = o.radius = 0.70710677f;
  XVector3 out;
  EXPECT_EQ(CollisionMan::ResolveBoxContact(rec, o, XVector3{0, 0, 0}, out), ZEL_E_FAIL);
  // From above, the clip lands on the top edge.
  XVector3 top{0.5f, 3.0f, 0.0f};
  CollisionMan::ClipToBox(XVector3{0, 0, 0}, XVector3{1, 1, 0}, top, XVector3{0.5f, 0.5f, 0}, n);
  EXPECT_EQ(top.y, 1.0f);
  EXPECT_EQ(n.y, 1.0f);
}

// A creature whose creature side lies elsewhere in the object than in the fixture's creature.
class Keeper {
 public:
  virtual ~Keeper() = default;
  double kept[3] = {1.0, 2.0, 3.0};
};
class FarCreature : public ProbeBody, public Keeper, public ICreatureBody {
 public:
  uint32_t GetClassIndex() const override { return 77; }
  uint32_t GetStateWord() const override { return 0; }
  bool IsBackFlipping() const override { return false; }
};
class LateCreature : public Creature {};

// The kept answers of the cast of a body to its creature side are those of the cast itself,
// whatever the order in which bodies of more classes than are kept are asked about.
TEST(CreatureSide, TheKeptCastIsTheCastForEveryClassInAnyOrder) {
  ZelPtr<ProbeBody> plain = Make<ProbeBody>(), plain2 = Make<ProbeBody>();
  ZelPtr<Creature> near = Make<Creature>();
  ZelPtr<FarCreature> far = Make<FarCreature>(), far2 = Make<FarCreature>();
  ZelPtr<LateCreature> late = Make<LateCreature>();
  near->classIndex = 5;
  late->classIndex = 9;
  const CollidableEntity* bodies[] = {plain.Get(), near.Get(), far.Get(), late.Get(), plain2.Get(), far2.Get()};
  EXPECT_EQ(ICreatureBody::Of(nullptr), nullptr);
  const uint32_t orders[][8] = {{0, 1, 2, 3, 4, 5, 0, 1}, {2, 5, 2, 0, 4, 3, 1, 1}, {3, 3, 1, 5, 0, 2, 4, 0}};
  for (const auto& order : orders) {
    for (uint32_t i : order) {
      const ICreatureBody* cast = dynamic_cast<const ICreatureBody*>(bodies[i]);
      const ICreatureBody* kept = ICreatureBody::Of(bodies[i]);
      ASSERT_EQ(kept, cast) << i;
      if (kept) {
        EXPECT_EQ(kept->GetClassIndex(), cast->GetClassIndex()) << i;
      }
    }
  }
  EXPECT_EQ(ICreatureBody::Of(far2.Get())->GetClassIndex(), 77u);
}

TEST_F(World, AVunkFallingOntoAMineIsNotPushedBack) {
  Creature* v = Body<Creature>(CollisionRecord::kTypeVunk, CollisionRecord::kTypeMine, 0.5f, 0.5f, 10.0f, 20.0f);
  ProbeBody* mine = Body(CollisionRecord::kTypeMine, CollisionRecord::kTypeVunk, 0.3f, 0.3f, 10.0f, 19.3f);
  mine->SetAtRest(true);
  v->SetVelocity(0.0f, -10.0f);
  v->LogicUpdate(0);
  ASSERT_EQ(mine->hits.size(), 1u);
  EXPECT_EQ(mine->hits[0], v);
  EXPECT_FLOAT_EQ(v->GetPosition().y, 20.0f + v->GetVelocity().y * 0.02f);
  EXPECT_FLOAT_EQ(v->GetVelocity().y, -14.0f);
  EXPECT_EQ(mine->GetVelocity().y, 0.0f);
}

TEST_F(World, ADisabledRecordNeverCollides) {
  Floor(64);
  ProbeBody* b = Body(CollisionRecord::kTypeCrate, 1 | CollisionRecord::kTypeBarrel, 0.5f, 0.5f, 30.0f, 20.0f);
  Body(CollisionRecord::kTypeBarrel, CollisionRecord::kTypeCrate, 0.5f, 0.5f, 30.0f, 19.0f);
  b->SetCollisionEnabled(false);
  for (int i = 0; i < 60; ++i) b->LogicUpdate(0);
  EXPECT_TRUE(b->hits.empty());
  EXPECT_LT(b->GetPosition().y, 0.0f);
}

TEST_F(World, ZeroSizedBodiesSubStepABoundedNumberOfTimes) {
  Floor(100);
  ProbeBody* dot = Body(CollisionRecord::kTypeVunk, 1 | CollisionRecord::kTypeBarrel, 0.0f, 0.0f, 10.0f, 20.0f);
  Body(CollisionRecord::kTypeBarrel, CollisionRecord::kTypeVunk, 0.0f, 0.0f, 30.0f, 20.0f);
  dot->m_GravityFactor = 0.0f;
  dot->SetVelocity(1500.0f, -500.0f);
  for (int i = 0; i < 5; ++i) dot->LogicUpdate(0);
  EXPECT_TRUE(std::isfinite(dot->GetPosition().x));
  EXPECT_FALSE(dot->hits.empty());  // it reached the land
}
