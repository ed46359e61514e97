// What the direct-fire round tests share: plain bodies of a chosen collision type standing
// where a case puts them, and a direct-fire round of the weapon manager launched at a point
// with a rotation, as the held weapon launches it.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Weapons/DirectFireRound.h"
#include "XBase/ZelPtr.h"

namespace DirectFireTest {

inline constexpr float kPi = 3.14159265f;
// The rotation of a round aimed level to the right (its aim direction is (-cos a, -sin a)).
inline constexpr float kAimRight = kPi;
inline constexpr float kAimUp = -kPi / 2.0f;

// Plain bodies (circles) in the collision system, taken out again when the case ends.
class Bodies {
 public:
  ~Bodies();
  // A body of the collision type with its centre at (x, y), radius r.
  CollidableEntity* Add(uint32_t type, float x, float y, float r = 1.0f);

 private:
  std::vector<ZelPtr<CollidableEntity>> m_Bodies;
};

// The weapon's round from the pool, launched at start by a Soldier and turned to the rotation.
template <class T>
T* Launch(MatchTest::Match& m, int32_t weapon, const XVector3& start, float rotation) {
  T* r = dynamic_cast<T*>(m.weapons->TakeRoundForWeapon(weapon));
  EXPECT_NE(r, nullptr) << weapon;
  if (!r) return nullptr;
  r->ResetRound(m.Now(), start, 0, true, false);
  r->SetRotation(XVector3{0.0f, 0.0f, rotation}, true, false);
  return r;
}

}  // namespace DirectFireTest
