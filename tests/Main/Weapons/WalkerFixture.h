// What the walker tests share: a walker of the weapon manager launched where a case puts it,
// facing as the held weapon faces, and its snapshot block with a field changed.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Weapons/Round.h"

namespace WalkerTest {

// A land wide and high enough to walk in: 384 x 128 units at 2 pixels a unit, earth below 64,
// the fixture's two Vunks moved to its left end.
inline void Widen(MatchTest::Match& m) {
  m.Land().SetScale(0.5f);
  EXPECT_TRUE(m.landMan->GetLand().Create(768, 256, true));
  m.Land().ClearImage();
  m.ground = m.Floor(128);
  m.soldier->SetPosition(true, 10.0f, m.ground);
  m.heavy->SetPosition(true, 20.0f, m.ground);
}

// Open ground, far from the fixture's Vunks.
inline float Open(MatchTest::Match&) { return 200.0f; }

// The current Vunk holds the weapon facing right or left; its round from the pool is launched
// from the hand, its feet a unit above (x, feet).
template <class T>
T* Launch(MatchTest::Match& m, int32_t weapon, float x, float feet, bool right) {
  m.Hold(weapon, x, feet + 4.5f, right ? Weapon::kFacingRight : Weapon::kFacingLeft, 0.0f);
  T* r = dynamic_cast<T*>(m.weapons->TakeRoundForWeapon(weapon));
  EXPECT_NE(r, nullptr) << weapon;
  if (r) r->ResetRound(m.Now(), XVector3{x, feet + 4.5f, 0.0f}, 0, false, false);
  return r;
}

inline std::vector<uint8_t> Block(Round& r) {
  std::vector<uint8_t> bytes(r.GetDataSize() + 64, 0xEE);
  EXPECT_EQ(r.SnapshotTo(bytes.data()), r.GetDataSize());
  bytes.resize(r.GetDataSize());
  return bytes;
}

inline void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
  return v;
}

}  // namespace WalkerTest
