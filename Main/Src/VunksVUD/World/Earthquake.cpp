/*
 * Shakes in two passes that both draw from the shared generator. The first picks creatures at
 * random until enough are moving or the draws run out; the second walks the collision slots in
 * order and knocks resting crates, mines and barrels loose. The number and order of draws are part
 * of the result, so adding, removing or reordering one changes every later random value.
 */
#include "VunksVUD/World/Earthquake.h"

#include <cmath>

#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Round.h"
#include "XBase/XRandom.h"
#include "XMath/XMath.h"

namespace {

// Creatures thrown by one shake at most, and the draws spent finding them.
constexpr uint32_t kMaxShaken = 6;
// Bounds the search: when too few living creatures are at rest, the loop would otherwise never
// reach its target.
constexpr uint32_t kMaxDraws = 100;
constexpr float kPi = 3.14159265f;

bool IsAlive(const Vunk& v) { return v.IsInPlay() && v.GetHealth() > 0; }

// The upward impulse of a drawn angle: within [-90, 90] degrees of straight up.
XVector3 Throw(const char* tag, float strength) {
  // A draw of 0.5 gives angle 0 and the impulse (0, strength); a draw of 0 gives -90 degrees and
  // (strength, 0).
  const float a = ZelRandFloat(tag) * kPi - kPi / 2.0f;
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, a);
  return XVector3{-s * strength, c * strength, 0.0f};
}

}  // namespace

void Earthquake::Shake(float strength) {
  if (VunkMan* vunks = VunkMan::GetInstance()) {
    const uint32_t count = vunks->GetNumVunks();
    const uint32_t wanted = count < kMaxShaken ? count : kMaxShaken;
    uint32_t done = 0;
    // Living creatures already in motion count towards the target: with 8 creatures, 2 of them
    // moving, the target is 6 and 4 throws are made.
    for (uint32_t i = 0; i < count; ++i)
      if (const Vunk* v = vunks->GetVunk(i)) done += IsAlive(*v) && !v->IsAtRest() ? 1 : 0;
    for (uint32_t draws = 0; done < wanted && draws < kMaxDraws; ++draws) {
      // With no creatures the target is 0 and the loop is not entered, so the range drawn from is
      // at least 1.
      Vunk* v = vunks->GetVunk(ZelRandRange(count, "Earthquake::Shake -- uVunkIndex "));
      if (!v || !IsAlive(*v) || !v->IsAtRest()) continue;
      v->Blast(Throw("Earthquake::Shake -- fAngle 1", strength), true);
      ++done;  // a creature may be drawn, and thrown, again
    }
  }

  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!collisions) return;
  const uint32_t slots = collisions->GetEntityCount();
  for (uint32_t slot = 0; slot < slots && slot < CollisionMan::kMaxSlots; ++slot) {
    CollidableEntity* body = collisions->GetEntityBySlot(slot);
    if (!body || !body->IsAtRest()) continue;
    // The tag also serves as the verdict: while it is null the body is left alone, and no random
    // number is spent on it.
    const char* tag = nullptr;
    switch (body->GetCollisionType()) {
      case CollisionRecord::kTypeCrate:
        if (!body->IsPaused()) tag = "Earthquake::Shake -- fAngle 2";
        break;
      case CollisionRecord::kTypeMine: {
        const Round* mine = dynamic_cast<const Round*>(body);
        // A mine is a round, and only an active one is thrown; a failed cast leaves it out as
        // well.
        if (mine && mine->IsActive()) tag = "Earthquake::Shake -- fAngle 3";
        break;
      }
      case CollisionRecord::kTypeBarrel:
        if (!body->IsPaused()) tag = "Earthquake::Shake -- fAngle 4";
        break;
      default:
        break;
    }
    if (!tag) continue;
    body->ApplyImpulse(Throw(tag, strength));
    body->SetAtRest(false);
  }
}
