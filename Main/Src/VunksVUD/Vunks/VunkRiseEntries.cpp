// The entries of the fire punch's rise and of the blow torch's digging, which their rounds call
// when they are launched.
#include <algorithm>

#include "VunksVUD/Physics/CardRules.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"

namespace {

constexpr float kRiseSpeed = 100.0f;
constexpr uint32_t kRiseDuration = 400;
constexpr uint32_t kLineFireball = 14;
constexpr float kTorchWalkSpeed = 2.3f;
constexpr uint32_t kAnimWalkD3 = Vunk::kAnimWalkD6 + 3;

}  // namespace

void Vunk::StartFirePunchRise() {
  if (IsUnderClosedRoof(m_Position.y + 2.0f)) {
    m_Deadline = 0;
    SetVelocity(0.0f, 0.0f, 0.0f);
  } else {
    m_Deadline = m_GameTime + kRiseDuration;
    SetVelocity(0.0f, kRiseSpeed, 0.0f);
  }
  m_FlagsA &= ~kFlagStanding;
  RemoveCollisionFlags(kCollideAll);
  SetState(kStateFirePunchRise);
  PlaySpeech(kLineFireball, -1, false);
}

void Vunk::StartBlowTorch() {
  // Seconds of the class, truncated to ms (none for a value below 0).
  uint32_t duration = static_cast<uint32_t>(std::max(0.0f, GetClassParam(VunkClassMan::kBlowTourchDuration) * 1000.0f));
  ForEachCardInPlay([&](BaseCard& card) { card.ApplyExcavateDurationMod(duration); });
  m_Deadline = m_GameTime + duration;
  m_BlowTorchRamp = 0.0f;
  RemoveCollisionFlags(kCollideAll);
  m_GravityFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  PlayBodyAnimation(kAnimWalkD3, true, kTorchWalkSpeed);
  SetState(kStateBlowTorch);
}
