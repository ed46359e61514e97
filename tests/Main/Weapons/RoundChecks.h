// Checks the weapon tests share: a digest of a snapshot, two runs compared, and the land a round's detonation
// cuts where it stands.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Weapons/Round.h"

namespace MatchTest {

// A 64-bit FNV-1a digest of a snapshot.
inline uint64_t Digest(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (const uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// Two runs of one scripted turn gave the same snapshots, tick by tick, and at least least of them.
inline void ExpectSameRuns(const std::vector<uint64_t>& first, const std::vector<uint64_t>& second, size_t least) {
  ASSERT_EQ(first.size(), second.size());
  ASSERT_GT(first.size(), least);
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "tick " << i;
}

// The round launched and detonated at the point, in the land below its surface: no land is
// cut when cut is 0; otherwise a crater of the cut radius is (its floor left standing).
inline void ExpectDetonationCuts(Match& m, Round* r, const XVector3& at, float cut, const char* what) {
  r->ResetRound(m.Now(), at, 0, false, false);
  r->SetPosition(true, at.x, at.y);
  r->m_PreviousPosition = r->GetPosition();
  const uint32_t before = m.LandPixels();
  r->Detonate();
  if (cut == 0.0f) {
    EXPECT_EQ(m.LandPixels(), before) << what;
    return;
  }
  EXPECT_LT(m.LandPixels(), before) << what;
  EXPECT_FALSE(m.Land().IsLandAt(at.x, at.y - cut + 1.5f)) << what;
  EXPECT_TRUE(m.Land().IsLandAt(at.x, at.y - cut - 2.0f)) << what;
}

}  // namespace MatchTest
