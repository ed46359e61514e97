// The smallest world that shows the physics: a 256 x 128 land at the match scale behind the
// physics' view of the match, a collision manager, and bodies made on demand (plain bodies
// and creatures).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Landscape/iPhoneLandscape.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/PhysicsMatch.h"
#include "XBase/ZelPtr.h"

namespace PhysicsTest {

constexpr uint32_t kEarth = 0xFF406080u;

// A body that records its hooks and can replace the forces with a scripted move.
class ProbeBody : public CollidableEntity {
 public:
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override {
    hits.push_back(other);
    impactVelocity = velocity;
  }
  void OnBelowKillHeight() override { ++belowKill; }
  void ApplyForces(uint32_t timeMs) override {
    if (script)
      script(this);
    else
      CollidableEntity::ApplyForces(timeMs);
  }
  std::vector<CollidableEntity*> hits;
  XVector3 impactVelocity{0, 0, 0};
  int belowKill = 0;
  std::function<void(ProbeBody*)> script;
};

// A body that the collision response takes for a creature of the match.
class Creature : public ProbeBody, public ICreatureBody {
 public:
  uint32_t GetClassIndex() const override { return classIndex; }
  uint32_t GetStateWord() const override { return state; }
  bool IsBackFlipping() const override { return backFlip; }
  uint32_t classIndex = 0;
  uint32_t state = 0;
  bool backFlip = false;
};

// The match as the physics sees it: the fixture's land, a current creature the case sets,
// every class tunable 1 unless the case gives one, and a count of the damage given.
class FixtureMatch : public IPhysicsMatch {
 public:
  BaseLandscape* GetLand() const override { return land; }
  const CollidableEntity* GetCurrentCreature() const override { return current; }
  float GetClassParam(uint32_t param, uint32_t classIndex) const override {
    return param == tunedParam && classIndex == tunedClass ? tunedValue : 1.0f;
  }
  void AddDamageEvent() override { ++damageEvents; }
  // The cards' rules as a case sets them: a gravity factor, a land-friction choice and the two
  // damage steps.
  float ApplyCardGravity(float gravity) const override { return gravity * gravityFactor; }
  uint16_t GetCardLandFriction() const override { return landFriction; }
  int32_t ApplyCardDamageDelt(int32_t amount) const override { return damageDelt ? damageDelt(amount) : amount; }
  int32_t ApplyCardOverallDamage(int32_t amount) const override {
    return overallDamage ? overallDamage(amount) : amount;
  }
  float gravityFactor = 1.0f;
  uint16_t landFriction = 0;
  int32_t (*damageDelt)(int32_t) = nullptr;
  int32_t (*overallDamage)(int32_t) = nullptr;
  BaseLandscape* land = nullptr;
  const CollidableEntity* current = nullptr;
  uint32_t damageEvents = 0;
  uint32_t tunedParam = 0xFFFFFFFF, tunedClass = 0;
  float tunedValue = 1.0f;
};

template <class T>
ZelPtr<T> Make() {
  T* t = static_cast<T*>(static_cast<IXSerializable*>(ZelFactory<T>(CollidableEntity::StaticClass())));
  t->Initialize();
  return ZelPtr<T>(t);
}

inline CollisionRecord Box(uint32_t type, uint32_t flags, float hw, float hh) {
  CollisionRecord r;
  r.type = type;
  r.flags = flags;
  r.halfWidth = hw;
  r.halfHeight = hh;
  return r;
}

class World : public ::testing::Test {
 protected:
  void SetUp() override {
    land.SetScale(BaseLandscape::kMatchScale);
    ASSERT_TRUE(land.Create(256, 128, true));
    land.ClearImage();
    land.RebuildMask(false);
    match.land = &land;
    IPhysicsMatch::Install(&match);
    man = ZelPtr<CollisionMan>(static_cast<CollisionMan*>(
        static_cast<IXSerializable*>(ZelFactory<CollisionMan>(CollisionMan::StaticClass()))));
    man->Initialize();
  }
  void TearDown() override {
    for (auto& b : bodies) b->CleanUp();
    bodies.clear();
    man.Reset();
    IPhysicsMatch::Install(nullptr);
  }

  // World y of the top of the land when rows from `row` down are earth.
  float Floor(int32_t row) {
    land.FillRect(0, row, 256, 128 - row, kEarth);
    land.RebuildMask(false);
    return static_cast<float>(127 - row + 1) * land.GetWorldPerPixelY();
  }

  // An awake body with a record at (x, y).
  template <class T = ProbeBody>
  T* Body(uint32_t type, uint32_t flags, float hw, float hh, float x, float y) {
    ZelPtr<T> b = Make<T>();
    b->RegisterCollision(Box(type, flags, hw, hh));
    b->SetPosition(true, x, y);
    b->m_PreviousPosition = b->m_Position;
    b->m_Drag = 0.0f;
    T* raw = b.Get();
    bodies.push_back(ZelPtr<CollidableEntity>(raw));
    return raw;
  }

  iPhoneLandscape land;
  FixtureMatch match;
  ZelPtr<CollisionMan> man;
  std::vector<ZelPtr<CollidableEntity>> bodies;
};

}  // namespace PhysicsTest
