// The weapon manager's flames: the fan of flames an explosion or a burning weapon starts, the
// pool they come from, their stop and resumption around a turn, and the fire hiss.
#include "VunksVUD/Weapons/WeaponMan.h"

#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/World/RandomSound.h"
#include "XBase/XRandom.h"
#include "XMath/XMath.h"

namespace {
constexpr float kDegrees = 3.14159265f / 180.0f;
// A flame kind of 0 burns for the records' default, as the round's explosion already reads it.
constexpr uint32_t kDefaultFlameKind = 3;
}  // namespace

Flame* WeaponMan::TakeFlame() {
  for (uint32_t i = 0; i < kNumFlames; ++i) {
    Flame* f = m_Flames[i].Get();
    if (f && !f->IsInUse()) {
      f->Activate();
      return f;
    }
  }
  // All burn: the one lit first (the lowest index of equal stamps) is put out and reused.
  Flame* oldest = nullptr;
  for (uint32_t i = 0; i < kNumFlames; ++i) {
    Flame* f = m_Flames[i].Get();
    if (f && (!oldest || f->GetSpawnTime() < oldest->GetSpawnTime())) oldest = f;
  }
  if (oldest) oldest->Extinguish();
  return oldest;
}

void WeaponMan::ResetChildPhysics() {
  for (TaskObject* c = GetFirstChild(); c; c = c->GetNextSibling())
    if (CollidableEntity* body = dynamic_cast<CollidableEntity*>(c)) body->ResetPhysics();
}

void WeaponMan::SpawnFlames(uint32_t count, const XVector3& position, const XVector3& velocity, uint32_t kind) {
  if (count == 0) return;
  if (kind == 0) kind = kDefaultFlameKind;
  const float step = 120.0f / static_cast<float>(count + 1);
  float angle = step;
  for (uint32_t i = 0; i < count; ++i) {
    Flame* flame = TakeFlame();
    if (!flame) return;
    const float r = ZelRandFloat("WeaponMan::SpawnFlames -- fRand");
    const float speed = 11.0f - 2.0f * r;
    float s = 0.0f, c = 0.0f;
    XMath::SinCos(s, c, (angle - 60.0f) * kDegrees);
    // Kinds above 100: every third flame, from the first, burns 2 turns (1 when the others burn
    // 2 or fewer), the others kind - 100.
    uint32_t lifespan = kind;
    if (kind > 100) {
      const uint32_t m = kind - 100;
      lifespan = i % 3 == 0 ? (m > 2 ? 2 : 1) : m;
    }
    flame->Spawn(position, XVector3{velocity.x - s * speed, velocity.y + c * speed, velocity.z}, lifespan);
    angle += step;
  }
}

void WeaponMan::StopBurningFlames() {
  for (uint32_t i = 0; i < kNumFlames; ++i)
    if (Flame* f = m_Flames[i].Get(); f && f->IsBurning()) f->StopBurning();
}

void WeaponMan::ResumeBurningFlames() {
  for (uint32_t i = 0; i < kNumFlames; ++i)
    if (Flame* f = m_Flames[i].Get(); f && f->IsBurning()) f->ResumeBurning();
}

void WeaponMan::PlayFireHiss() {
  RandomSound* hiss = m_FireHissSound.Get();
  if (hiss && !hiss->IsPlaying()) hiss->Play(true);
}
