// The weapon manager's Armageddon: a shower of 20 meteors from above the landscape, the first
// 2000 ms after the weapon fires and each next one at least 700 ms after the one before, from
// the pool of 21 meteors. A global activity and a rumble keep going until the last launch.
#include <cmath>

#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/XRandom.h"
#include "XMath/XMath.h"

namespace {
constexpr int32_t kMeteorsPerShower = 20;
constexpr uint32_t kFirstMeteorMs = 2000;
constexpr uint32_t kMeteorIntervalMs = 700;
constexpr float kStartAboveTop = 100.0f;
// Angle from straight down (radians) and speed of a meteor, in low gravity and otherwise.
constexpr float kLowGravityAngle = 0.17453292f, kLowGravitySpeed = 300.0f;
constexpr float kAngle = 0.34906584f, kSpeed = 200.0f;
// "Armageddon_Incoming" and the two "Armageddon_Incoming_02" of the "Misc" table.
constexpr uint32_t kMiscIncoming = 101, kMiscIncoming2 = 127, kMiscIncoming3 = 128;
}  // namespace

void WeaponMan::StartArmageddon(uint32_t timeMs) {
  m_ArmageddonFlags |= kArmageddonRunning;
  m_MeteorsLeft = kMeteorsPerShower;
  m_NextMeteorTime = timeMs + kFirstMeteorMs;
  if (BaseSound* rumble = m_ArmageddonSound.Get()) rumble->Play();
  ActivityMan* activities = ActivityMan::GetInstance();
  // Whatever id the manager gave before (a refused one too) goes back once.
  if (m_ArmageddonActivity != ActivityMan::kNoActivity && activities) activities->RemoveActivity(m_ArmageddonActivity);
  m_ArmageddonActivity = activities ? activities->AddActivity("Armageddon: " __FILE__, ActivityMan::kTypeGlobal, nullptr)
                                    : ActivityMan::kNoActivity;
}

void WeaponMan::UpdateArmageddon(uint32_t timeMs) {
  if (m_MeteorsLeft <= 0 || m_NextMeteorTime > timeMs) return;
  // The first free meteor after the cursor, the cursor's own last; none free: the shower waits.
  Round* meteor = nullptr;
  const int32_t n = static_cast<int32_t>(kMeteorPool.count);
  for (int32_t k = 1; k <= n && !meteor; ++k) {
    const int32_t i = (m_MeteorCursor + k) % n;
    Round* r = GetMeteor(static_cast<uint32_t>(i));
    if (r && !r->IsActive() && !r->IsExplosionEffectActive()) {
      meteor = r;
      m_MeteorCursor = i;
    }
  }
  if (!meteor) return;
  LandscapeMan* land = LandscapeMan::GetInstance();
  const float width = land ? land->GetLandscape()->GetWorldWidth() : 0.0f;
  const float top = land ? land->GetLandscapeTop() : 0.0f;
  const XVector3 start{ZelRandFloat("WeaponMan::UpdateArmageddon -- vPosition.x") * width, top + kStartAboveTop, 0.0f};
  const CollisionMan* collisions = CollisionMan::GetInstance();
  const XVector3 v = GetMeteorVelocity(start.x, width, collisions && collisions->IsGravityReduced());
  const Vunk* vunk = CurrentVunk();
  const int32_t cls = vunk && vunk->GetClassIndex() < WeaponData::kNumClasses ? static_cast<int32_t>(vunk->GetClassIndex()) : 0;
  meteor->ResetRound(TaskMan::CurrentGameTime(), start, cls, false, false);
  meteor->SetVelocity(v.x, v.y, v.z);
  if (Weapon* held = m_Weapon.Get()) held->AddRoundOut();
  const float r = ZelRandFloat("WeaponMan::UpdateArmageddon -- fSoundFactor");
  PlayMiscSound(r < 0.33f ? kMiscIncoming : r < 0.66f ? kMiscIncoming2 : kMiscIncoming3);
  if (--m_MeteorsLeft > 0)
    m_NextMeteorTime = timeMs + kMeteorIntervalMs;
  else
    StopArmageddon();
}

XVector3 WeaponMan::GetMeteorVelocity(float startX, float width, bool lowGravity) {
  const float angle = lowGravity ? kLowGravityAngle : kAngle, speed = lowGravity ? kLowGravitySpeed : kSpeed;
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, angle);
  // Meteors from the right half fly towards the left.
  return XVector3{startX > width * 0.5f ? -s * speed : s * speed, -c * speed, 0.0f};
}

void WeaponMan::StopArmageddon() {
  m_ArmageddonFlags &= ~kArmageddonRunning;
  m_MeteorsLeft = 0;
  m_NextMeteorTime = 0;
  if (BaseSound* rumble = m_ArmageddonSound.Get())
    if (rumble->IsPlaying()) rumble->Stop();
  if (m_ArmageddonActivity != ActivityMan::kNoActivity)
    if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_ArmageddonActivity);
  m_ArmageddonActivity = ActivityMan::kNoActivity;
}
