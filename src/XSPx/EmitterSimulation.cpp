#include "XSPx/EmitterSimulation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "XBase/XLog.h"
#include "XMath/XMath.h"
#include "XS/XParticleSet.h"
#include "XSPx/BasicEmitterState.h"
#include "XSPx/EmitterRandom.h"
#include "XSPx/MissileTrailEmitterState.h"
#include "XSPx/SnowEmitterState.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XSnowEmitter.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Denominators of the size, alpha, colour and speed formulas never fall below this, so a
// template whose spans are 0 gives finite values.
constexpr float kMinSpan = 0.00001f;
// The smallest size of a live particle.
constexpr float kMinSize = 0.0001f;
// Bytes a snow particle takes: position and size, alpha, velocity, energy, last drift energy.
constexpr uint64_t kSnowBytesPerParticle = 16 + 4 + 16 + 4 + 4;

bool g_Births = true;  // see SetParticleBirths

float Length2(float x, float y, float z) { return x * x + y * y + z * z; }

// (x, y, z) scaled to length 1; a zero vector stays zero.
void Normalise(float& x, float& y, float& z) {
  const float l2 = Length2(x, y, z);
  if (!(l2 > 0.0f)) return;
  const float inv = 1.0f / std::sqrt(l2);
  x *= inv;
  y *= inv;
  z *= inv;
}

// The fraction of a stage done at energy e: (start - e) / (start - end) within [0, 1]. A stage
// of length 0 (or less) is complete as soon as it has begun.
float StageFraction(float start, float end, float e) {
  const float span = start - end;
  if (!(span > 0.0f)) return e <= start ? 1.0f : 0.0f;
  return std::clamp((start - e) / span, 0.0f, 1.0f);
}

// The fraction of the nominal life lived at energy e; a life of length 0 is complete.
float LifeFraction(float initialEnergy, float e) {
  if (!(initialEnergy > 0.0f)) return 1.0f;
  return (initialEnergy - e) / initialEnergy;
}

// The per-second speed factor that reaches finalFactor after initialEnergy seconds. Without
// a life to spread it over there is no damping; a negative factor counts as 0 (stopped).
float SpeedFactorPerSecond(float finalFactor, float initialEnergy) {
  if (!(initialEnergy > 0.0f)) return 1.0f;
  const float f = std::pow(std::max(0.0f, finalFactor), 1.0f / initialEnergy);
  return std::isfinite(f) ? f : FLT_MAX;
}

// Which particle arrays besides "PositionSize" and "Alpha" an emitter keeps.
struct ArrayUse {
  bool colour = false;
  bool frame = false;
  bool rotation = false;
};

template <class E>
ArrayUse LookArrays(const E* e) {
  ArrayUse use;
  use.colour = e->GetColourChange() != kColourChangeNone;
  use.frame = e->GetNumFrames() >= 2;
  use.rotation = e->GetRotationDirection() != kRotationDirectionNone;
  return use;
}

ArrayUse ArraysOf(XParticleEmitter* e, int32_t kind) {
  if (kind == kEmitterKindBasic) return LookArrays(static_cast<XBasicEmitter*>(e));
  if (kind == kEmitterKindTrail) return LookArrays(static_cast<XMissileTrailEmitter*>(e));
  return ArrayUse{};
}

// Every array in use made n long. The arrays were given room for every slot at the start, so
// this only moves their ends.
void SetArrayLength(XParticleSet* set, const ArrayUse& use, uint32_t n) {
  set->m_PositionSize.Edit(n);
  set->m_Alpha.Edit(n);
  if (use.colour) set->m_Color.Edit(n);
  if (use.frame) set->m_Frame.Edit(n);
  if (use.rotation) set->m_Rotation.Edit(n);
}

// Writable views of the arrays in use, at their current length.
struct Arrays {
  XCoord4f* positionSize = nullptr;
  float* alpha = nullptr;
  XColor4f* colour = nullptr;
  float* frame = nullptr;
  float* rotation = nullptr;
};

// The arrays in use, each made n long (within the room they were given at the start).
Arrays ArraysNow(XParticleSet* set, const ArrayUse& use, uint32_t n) {
  Arrays a;
  a.positionSize = set->m_PositionSize.Edit(n);
  a.alpha = set->m_Alpha.Edit(n);
  if (use.colour) a.colour = set->m_Color.Edit(n);
  if (use.frame) a.frame = set->m_Frame.Edit(n);
  if (use.rotation) a.rotation = set->m_Rotation.Edit(n);
  return a;
}

// One running emitter during one call: its template fields, state, arrays and the time.
struct Run {
  XParticleEmitter* emitter;
  BaseEmitterState* state;
  XParticleSet* set;
  int32_t kind;
  ArrayUse use;
  float t;

  uint32_t Slots() const { return static_cast<uint32_t>(state->m_HighestSlot + 1); }
};

// ---- Births --------------------------------------------------------------------------------

// The shapes' radius draw.
float BirthRadius(const XParticleEmitter* e) {
  const float minR = e->GetMinEmitterRadius(), maxR = e->GetMaxEmitterRadius();
  const float u = EmitterRandomUnsigned();
  return minR > 0.0f ? u * (maxR - minR) + minR : u * maxR;
}

// A new particle's size. A size of 0 marks a free slot and a negative one is never counted
// dead, so a birth is never smaller than the smallest size the size formulas give.
float SizeDraw(const XParticleEmitter* e) {
  return std::max(kMinSize, e->GetInitialSize() + e->GetInitialSizeDeviation() * EmitterRandomSigned());
}

// A point on the disc of the emitter's radii in the x-z plane.
XVector3 SpawnInDisc(const XParticleEmitter* e) {
  const float r = BirthRadius(e);
  float sine = 0.0f, cosine = 0.0f;
  XMath::SinCos(sine, cosine, EmitterRandomSigned() * kPi);
  return XVector3{cosine * r, 0.0f, sine * r};
}

// A point on the shell along the particle's direction of flight (outwards for a negative
// speed, which flies inwards).
XVector3 SpawnOnSphere(const XParticleEmitter* e, const XCoord4f& velocity) {
  float x = velocity.x, y = velocity.y, z = velocity.z;
  if (Length2(x, y, z) <= 1e-10f) {
    x = EmitterRandomSigned();
    y = EmitterRandomSigned();
    z = EmitterRandomSigned();
  }
  if (e->GetInitialSpeed() < 0.0f) {
    x = -x;
    y = -y;
    z = -z;
  }
  Normalise(x, y, z);
  const float r = BirthRadius(e);
  return XVector3{x * r, y * r, z * r};
}

XVector3 SpawnInCylinder(const XParticleEmitter* e) {
  XVector3 p = SpawnInDisc(e);
  const float minH = e->GetCylinderEmitterMinHeight(), maxH = e->GetCylinderEmitterMaxHeight();
  if (minH > 0.0f) {
    const float h = EmitterRandomSigned() * (maxH - minH);
    p.y = h >= 0.0f ? minH + h : h - minH;
  } else {
    p.y = EmitterRandomSigned() * maxH;
  }
  return p;
}

// The common part of every birth: alpha, energy, direction and velocity.
void InitParticleMotion(Run& run, const Arrays& a, uint32_t i) {
  XParticleEmitter* e = run.emitter;
  BaseEmitterState* st = run.state;
  a.alpha[i] = e->GetInitialAlpha();
  st->m_Energies[i] = e->GetInitialEnergy() + e->GetEnergyDeviation() * EmitterRandomSigned();

  const float y = EmitterRandomUnsigned() * (st->m_MaxSpread - st->m_MinSpread) + 1.0f - st->m_MaxSpread;
  const float w = 1.0f - std::fabs(y);
  float x = EmitterRandomSigned() * w;
  float z = EmitterRandomSigned() >= 0.0f ? w - std::fabs(x) : std::fabs(x) - w;
  float dy = y;
  Normalise(x, dy, z);

  const float speed = e->GetInitialSpeed() + e->GetInitialSpeedDeviation() * EmitterRandomSigned();
  XCoord4f v{x * speed, dy * speed, z * speed, 0.0f};
  if (e->GetEmitterUsesWorldSpace()) {
    const XMatrix43& m = *e->GetEmitterXForm();
    const XCoord4f r{v.x * m.m11 + v.y * m.m21 + v.z * m.m31, v.x * m.m12 + v.y * m.m22 + v.z * m.m32,
                     v.x * m.m13 + v.y * m.m23 + v.z * m.m33, 0.0f};
    v = r;
  }
  if (!e->GetRecurringLinearVelocityUpdate()) {
    const XVector3& lv = *e->GetLinearVelocity();
    v.x += lv.x;
    v.y += lv.y;
    v.z += lv.z;
  }
  st->m_Velocities[i] = v;
}

// The spin of a new particle: its rate in radians per second, which is also its first angle.
template <class E, class S>
void InitParticleRotation(const E* e, S* st, const Arrays& a, uint32_t i) {
  const float lo = e->GetMinRotationRate();
  float hi = e->GetMaxRotationRate();
  if (hi == lo) hi += 0.001f;
  float d = 0.0f;
  switch (e->GetRotationDirection()) {
    case kRotationDirectionClockwise:
      d = EmitterRandomUnsigned();
      break;
    case kRotationDirectionCounterClockwise:
      d = EmitterRandomNegative();
      break;
    default:
      d = EmitterRandomSigned();
      break;
  }
  const float r = (hi - lo) * d;
  const float rate = (r >= 0.0f ? lo + r : r - lo) * (kPi / 180.0f);
  st->m_RotationRates[i] = rate;
  a.rotation[i] = rate;
}

// Spin, colour and frame of a new particle of kind 1 or 2.
template <class E, class S>
void InitParticleLook(const E* e, S* st, const Arrays& a, uint32_t i) {
  if (e->GetRotationDirection() != kRotationDirectionNone) InitParticleRotation(e, st, a, i);
  if (e->GetColourChange() != kColourChangeNone) a.colour[i] = *e->GetInitialColour();
  if (e->GetNumFrames() >= 2)
    a.frame[i] = e->GetRandomStartFrame() ? static_cast<float>(e->GetNumFrames()) * EmitterRandomUnsigned() : 0.0f;
}

// The end of a birth of kind 1 or 2: position and size, the starting size, spin, colour and
// frame.
template <class E, class S>
void PlaceParticle(const E* e, S* st, const Arrays& a, uint32_t i, const XVector3& p, float size) {
  a.positionSize[i] = XCoord4f{p.x, p.y, p.z, size};
  if (e->GetInitialSizeDeviation() != 0.0f) st->m_StartingSizes[i] = size;
  InitParticleLook(e, st, a, i);
}

void EmitBasicParticle(Run& run, const Arrays& a, uint32_t i) {
  auto* e = static_cast<XBasicEmitter*>(run.emitter);
  auto* st = static_cast<BasicEmitterState*>(run.state);
  InitParticleMotion(run, a, i);
  XVector3 p{0.0f, 0.0f, 0.0f};
  switch (e->GetEmitterShape()) {
    case kEmitterShapeDisc:
      p = SpawnInDisc(e);
      break;
    case kEmitterShapeSphere:
      p = SpawnOnSphere(e, st->m_Velocities[i]);
      break;
    case kEmitterShapeCylinder:
      p = SpawnInCylinder(e);
      break;
    default:
      break;
  }
  const float size = SizeDraw(e);
  if (e->GetEmitterUsesWorldSpace()) {
    const XMatrix43& m = *e->GetEmitterXForm();
    p.x += m.m41;
    p.y += m.m42;
    p.z += m.m43;
  }
  PlaceParticle(e, st, a, i, p, size);
}

void EmitMissileTrailParticle(Run& run, const Arrays& a, uint32_t i) {
  auto* e = static_cast<XMissileTrailEmitter*>(run.emitter);
  auto* st = static_cast<MissileTrailEmitterState*>(run.state);
  InitParticleMotion(run, a, i);  // the velocity is never used: trail particles stay put
  const XMatrix43& m = *e->GetEmitterXForm();
  PlaceParticle(e, st, a, i, XVector3{m.m41, m.m42, m.m43}, SizeDraw(e));
}

void EmitSnowParticle(Run& run, const Arrays& a, uint32_t i) {
  auto* e = static_cast<XSnowEmitter*>(run.emitter);
  auto* st = static_cast<SnowEmitterState*>(run.state);
  InitParticleMotion(run, a, i);
  XVector3 p = SpawnInDisc(e);
  const float size = SizeDraw(e);
  const XMatrix43& m = *e->GetEmitterXForm();
  a.positionSize[i] = XCoord4f{p.x + m.m41, p.y + m.m42, p.z + m.m43, size};
  XCoord4f& v = st->m_Velocities[i];
  v.x = EmitterRandomSigned() * e->GetMaxDisturbAmount();
  v.z = EmitterRandomSigned() * e->GetMaxDisturbAmount();
  st->m_LastDriftEnergies[i] = st->m_Energies[i];
}

void InitParticle(Run& run, const Arrays& a, uint32_t i) {
  switch (run.kind) {
    case kEmitterKindBasic:
      EmitBasicParticle(run, a, i);
      break;
    case kEmitterKindTrail:
      EmitMissileTrailParticle(run, a, i);
      break;
    default:
      EmitSnowParticle(run, a, i);
      break;
  }
}

// The highest slot of size 0 in [from, to] (searched downwards), or -1.
int32_t HighestFreeSlot(const XCoord4f* ps, int32_t from, int32_t to) {
  for (int32_t s = to; s >= from; --s)
    if (ps[s].w == 0.0f) return s;
  return -1;
}

// Up to n births into free slots: the hint first, else a new slot above the highest.
void CommonEmitNewParticles(Run& run, uint32_t n) {
  BaseEmitterState* st = run.state;
  const uint32_t capacity = run.emitter->GetMaxParticles();
  if (n == 0 || st->m_LiveCount >= capacity) return;
  const Arrays a = ArraysNow(run.set, run.use, capacity);
  while (n > 0 && st->m_LiveCount < capacity) {
    int32_t b = st->m_FreeSlotHint;
    if (b < 0) {
      b = st->m_HighestSlot + 1;
      st->m_HighestSlot = b;
    } else if (static_cast<int64_t>(st->m_LiveCount) + 1 > st->m_HighestSlot) {
      st->m_FreeSlotHint = -1;
    } else {
      int32_t hint = HighestFreeSlot(a.positionSize, 0, b - 1);
      if (hint < 0) hint = HighestFreeSlot(a.positionSize, b + 1, st->m_HighestSlot);
      st->m_FreeSlotHint = hint;
    }
    if (static_cast<uint32_t>(b) >= capacity) break;  // never past the room the arrays were given
    InitParticle(run, a, static_cast<uint32_t>(b));
    st->m_NextEmission = run.t;
    ++st->m_LiveCount;
    --n;
  }
  SetArrayLength(run.set, run.use, run.Slots());
}

// The trail's births: particles a gap apart along the path from where the last segment ended
// to the emitter's position.
void EmitMissileTrailSegment(Run& run) {
  auto* e = static_cast<XMissileTrailEmitter*>(run.emitter);
  auto* st = static_cast<MissileTrailEmitterState*>(run.state);
  XVector3& prev = st->m_PreviousPosition;
  XMatrix43 xform = *e->GetEmitterXForm();
  const XVector3 c{xform.m41, xform.m42, xform.m43};
  if (Length2(prev.x, prev.y, prev.z) <= 1e-10f) {
    prev = c;
    return;
  }
  const XVector3 d{c.x - prev.x, c.y - prev.y, c.z - prev.z};
  const float length = std::sqrt(Length2(d.x, d.y, d.z));
  if (!(length >= 0.001f && length <= 1000.0f)) {  // a jump (or a place that is no number) draws no trail
    prev = c;
    return;
  }
  const float gap = e->GetMaxParticleGap();
  if (!(gap > 0.0f)) {
    if (!st->m_GapReported) {
      st->m_GapReported = true;
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "Trail emitter %s has MaxParticleGap %g: it draws no particles\n",
                  e->GetName().c_str(), static_cast<double>(gap));
    }
    prev = c;
    return;
  }
  const float segments = length / gap;
  if (segments < 1.0f) return;  // the distance gathers until a gap is covered
  const float m = std::floor(segments + 0.5f);
  const XVector3 step{d.x / m, d.y / m, d.z / m};
  // Particles beyond the free slots find no room: the segment stops there.
  const float free = static_cast<float>(e->GetMaxParticles() - std::min(e->GetMaxParticles(), st->m_LiveCount));
  const uint32_t count = static_cast<uint32_t>(std::min(m, free));
  const float offset = e->GetRandomParticleOffset();
  XVector3 p = prev;
  for (uint32_t i = 0; i < count; ++i) {
    XMatrix43 at = xform;
    at.m41 = p.x + EmitterRandomSigned() * offset;
    at.m42 = p.y + EmitterRandomSigned() * offset;
    at.m43 = p.z + EmitterRandomSigned() * offset;
    e->SetEmitterXForm(&at);
    CommonEmitNewParticles(run, 1);
    p.x += step.x;
    p.y += step.y;
    p.z += step.z;
  }
  e->SetEmitterXForm(&xform);
  prev = c;
}

// ---- Deaths, expiry and the emission clock -------------------------------------------------

void KillDeadParticles(Run& run) {
  BaseEmitterState* st = run.state;
  if (st->m_HighestSlot < 0) return;
  const int32_t highestBefore = st->m_HighestSlot;
  XCoord4f* ps = run.set->m_PositionSize.Edit(run.Slots());
  for (int32_t i = 0; i <= st->m_HighestSlot; ++i) {
    if (!(st->m_Energies[i] <= 0.0f && ps[i].w > 0.0f)) continue;
    ps[i].w = 0.0f;
    --st->m_LiveCount;
    if (i == st->m_HighestSlot) {
      while (st->m_HighestSlot >= 0 && ps[st->m_HighestSlot].w == 0.0f) --st->m_HighestSlot;
      if (st->m_FreeSlotHint > st->m_HighestSlot) st->m_FreeSlotHint = HighestFreeSlot(ps, 0, st->m_HighestSlot);
    } else {
      st->m_FreeSlotHint = i;
    }
  }
  if (st->m_HighestSlot != highestBefore) SetArrayLength(run.set, run.use, run.Slots());
}

float RestartEmission(const XParticleEmitter* e, float t) {
  const float rate = e->GetRate();
  return rate > 0.0f ? t - 1.0f / rate : t;
}

// Expiry, deaths and births, at the current time.
void CommonUpdateEmitter(Run& run) {
  XParticleEmitter* e = run.emitter;
  BaseEmitterState* st = run.state;
  const float t = run.t;
  const bool expires = e->GetLifeSpan() != -1.0f;
  if (expires && !e->GetActive() && t <= st->m_Expiry) st->m_Expiry += st->m_TimeStep;  // inactive: no ageing
  if (expires && t > st->m_Expiry) {
    e->SetActive(false);
    if (st->m_LiveCount == 0 && !e->GetEmitterStaysAliveWhenExpired() && !st->m_Finished) {
      st->m_Finished = 1;
      return;
    }
  }
  KillDeadParticles(run);
  const float jitter = st->m_RateJitter;
  st->m_RateJitter = EmitterRandomSigned() * e->GetRateDeviation();
  if (!e->GetActive()) {
    st->m_NextEmission = RestartEmission(e, t);
    return;
  }
  const float capacity = static_cast<float>(e->GetMaxParticles() - std::min(e->GetMaxParticles(), st->m_LiveCount));
  const float due = std::max(0.0f, t - st->m_NextEmission) * (e->GetRate() + jitter);
  const uint32_t n = due > 0.0f ? static_cast<uint32_t>(std::min(std::floor(due), capacity)) : 0;
  if (!g_Births) {
    // A trail that starts giving births again starts from where its emitter is then.
    if (run.kind == kEmitterKindTrail) {
      const XMatrix43& m = *e->GetEmitterXForm();
      static_cast<MissileTrailEmitterState*>(st)->m_PreviousPosition = XVector3{m.m41, m.m42, m.m43};
    }
    return;
  }
  if (run.kind == kEmitterKindTrail)
    EmitMissileTrailSegment(run);
  else
    CommonEmitNewParticles(run, n);
}

// ---- The update steps ----------------------------------------------------------------------

void DrainEnergy(Run& run) {
  BaseEmitterState* st = run.state;
  for (uint32_t i = 0; i < run.Slots(); ++i) st->m_Energies[i] -= st->m_TimeStep;
}

void UpdateParticlePositionVelocity(Run& run, const Arrays& a, float speedFactor) {
  XParticleEmitter* e = run.emitter;
  BaseEmitterState* st = run.state;
  const float dt = st->m_TimeStep;
  float damping = std::fabs(speedFactor - 1.0f) <= 0.00001f ? 1.0f : std::pow(speedFactor, dt);
  if (!std::isfinite(damping)) damping = FLT_MAX;
  XVector3 g{0.0f, -e->GetGravity() * dt, 0.0f};
  if (!e->GetEmitterUsesWorldSpace()) {
    const XMatrix3& m = *e->GetGravityMatrix();
    const float k = -e->GetGravity() * dt;
    g = XVector3{m.m21 * k, m.m22 * k, m.m23 * k};
  }
  XVector3 extra{0.0f, 0.0f, 0.0f};
  if (e->GetRecurringLinearVelocityUpdate()) extra = *e->GetLinearVelocity();
  const uint32_t n = run.Slots();
  for (uint32_t i = 0; i < n; ++i) {
    XCoord4f& v = st->m_Velocities[i];
    v.x *= damping;
    v.y *= damping;
    v.z *= damping;
    XCoord4f& p = a.positionSize[i];
    p.x += (v.x + extra.x) * dt;
    p.y += (v.y + extra.y) * dt;
    p.z += (v.z + extra.z) * dt;
  }
  const XVector3& wind = *e->GetWindVector();
  for (uint32_t i = 0; i < n; ++i) {
    XCoord4f& v = st->m_Velocities[i];
    v.x += g.x + wind.x;
    v.y += g.y + wind.y;
    v.z += g.z + wind.z;
  }
}

void UpdateParticleSizeSingleStage(Run& run, const Arrays& a) {
  XParticleEmitter* e = run.emitter;
  const float s = e->GetInitialSize(), energy = e->GetInitialEnergy(), k = e->GetFinalSizeFactor() - 1.0f;
  for (uint32_t i = 0; i < run.Slots(); ++i) {
    float& size = a.positionSize[i].w;
    if (size > 0.0f) size = std::max(kMinSize, s + LifeFraction(energy, run.state->m_Energies[i]) * k * s);
  }
}

template <class E>
void UpdateParticleSizeTwoStage(Run& run, const E* e, const std::vector<float>& startingSizes, const Arrays& a) {
  const float t = e->GetTargetSizeFactor(), f = e->GetFinalSizeFactor(), s = e->GetInitialSize();
  const bool ownSizes = !startingSizes.empty();
  for (uint32_t i = 0; i < run.Slots(); ++i) {
    float& size = a.positionSize[i].w;
    if (!(size > 0.00001f)) continue;
    const float energy = run.state->m_Energies[i];
    const float s0 = ownSizes ? startingSizes[i] : s;
    const float k1 = StageFraction(e->GetFirstSizeChangeStart(), e->GetFirstSizeChangeEnd(), energy);
    const float k2 = StageFraction(e->GetSecondSizeChangeStart(), e->GetSecondSizeChangeEnd(), energy);
    size = std::max(kMinSize, s0 + (t - 1.0f) * s0 * k1 + (f * s * s0 - t * s0) * k2);
  }
}

void UpdateAlpha(Run& run, FadeMode mode, const Arrays& a) {
  XParticleEmitter* e = run.emitter;
  const float energy = e->GetInitialEnergy(), a0 = e->GetInitialAlpha(), a1 = e->GetTargetAlpha(),
              a2 = e->GetFinalAlpha();
  if (mode != kFadeModeFadeIn && mode != kFadeModeFadeOut && mode != kFadeModeFadeInOut) return;
  const float fadeIn = std::max(kMinSpan, energy - e->GetFadeInEnergy());
  const float fadeOut = std::max(kMinSpan, e->GetFadeOutEnergy());
  for (uint32_t i = 0; i < run.Slots(); ++i) {
    const float en = run.state->m_Energies[i];
    const float in = std::min(1.0f, (energy - en) / fadeIn), out = std::max(0.0f, 1.0f - en / fadeOut);
    switch (mode) {
      case kFadeModeFadeIn:
        a.alpha[i] = a0 + (a2 - a0) * in;
        break;
      case kFadeModeFadeOut:
        a.alpha[i] = a0 + (a2 - a0) * out;
        break;
      default:
        a.alpha[i] = a0 + (a1 - a0) * in + (a2 - a1) * out;
        break;
    }
  }
}

template <class E>
void UpdateColour(Run& run, const E* e, const Arrays& a) {
  const XColor4f c0 = *e->GetInitialColour(), c1 = *e->GetTargetColour(), c2 = *e->GetFinalColour();
  const ColourChange mode = e->GetColourChange();
  for (uint32_t i = 0; i < run.Slots(); ++i) {
    const float en = run.state->m_Energies[i];
    XColor4f& c = a.colour[i];
    if (mode == kColourChangeSingleStage) {
      const float f = LifeFraction(e->GetInitialEnergy(), en);
      c = XColor4f{c0.r + (c2.r - c0.r) * f, c0.g + (c2.g - c0.g) * f, c0.b + (c2.b - c0.b) * f, e->GetInitialAlpha()};
    } else {
      const float k1 = StageFraction(e->GetFirstColourChangeStart(), e->GetFirstColourChangeEnd(), en);
      const float k2 = StageFraction(e->GetSecondColourChangeStart(), e->GetSecondColourChangeEnd(), en);
      c.r = c0.r + (c1.r - c0.r) * k1 + (c2.r - c1.r) * k2;
      c.g = c0.g + (c1.g - c0.g) * k1 + (c2.g - c1.g) * k2;
      c.b = c0.b + (c1.b - c0.b) * k1 + (c2.b - c1.b) * k2;
    }
  }
}

template <class E>
void UpdateFrames(Run& run, const E* e, const Arrays& a) {
  const float rate = e->GetAnimationFrameRate();
  if (!(rate >= 1.0f)) return;
  const int64_t mask = static_cast<int64_t>(e->GetNumFrames()) - 1;
  const float energy = e->GetInitialEnergy();
  for (uint32_t i = 0; i < run.Slots(); ++i) {
    float age = (energy - run.state->m_Energies[i]) * rate;
    if (std::isnan(age)) age = 0.0f;  // an endless life ("InitialEnergy" infinite) has no age: cell 0
    age = std::clamp(age, -4.0e18f, 4.0e18f);
    a.frame[i] = static_cast<float>(static_cast<int64_t>(age) & mask);
  }
}

void UpdateRotation(Run& run, const std::vector<float>& rates, const Arrays& a) {
  const float dt = run.state->m_TimeStep;
  for (uint32_t i = 0; i < run.Slots(); ++i) a.rotation[i] += rates[i] * dt;
}

bool g_LookUpdates = true;

// Size, alpha, colour, frame and rotation of kinds 1 and 2 (rotation only, with the look
// updates off: it is the one kept from update to update rather than worked out afresh).
template <class E, class S>
void UpdateLook(Run& run, const E* e, const S* st, const Arrays& a) {
  const RotationDirection spin = e->GetRotationDirection();
  const bool spins = spin != kRotationDirectionNone && spin != kRotationDirectionStatic;
  if (!g_LookUpdates) {
    if (spins) UpdateRotation(run, st->m_RotationRates, a);
    return;
  }
  if (e->GetSizeChange() == kSizeChangeTwoStage)
    UpdateParticleSizeTwoStage(run, e, st->m_StartingSizes, a);
  else if (e->GetSizeChange() == kSizeChangeSingleStage)
    UpdateParticleSizeSingleStage(run, a);
  UpdateAlpha(run, e->GetFadeMode(), a);
  const ColourChange colour = e->GetColourChange();
  if (colour == kColourChangeSingleStage || colour == kColourChangeTwoStage) UpdateColour(run, e, a);
  if (e->GetNumFrames() > 1) UpdateFrames(run, e, a);
  if (spins) UpdateRotation(run, st->m_RotationRates, a);
}

// Steps every kind begins with: the time step, and the pause. False when paused.
bool BeginUpdate(Run& run, bool paused) {
  BaseEmitterState* st = run.state;
  st->m_TimeStep = run.t - st->m_LastUpdate;
  st->m_LastUpdate = run.t;
  if (!paused) return true;
  st->m_Expiry += st->m_TimeStep;
  st->m_NextEmission = RestartEmission(run.emitter, run.t);
  return false;
}

void UpdateBasic(Run& run, bool paused) {
  if (!BeginUpdate(run, paused)) return;
  auto* e = static_cast<XBasicEmitter*>(run.emitter);
  auto* st = static_cast<BasicEmitterState*>(run.state);
  DrainEnergy(run);
  const Arrays a = ArraysNow(run.set, run.use, run.Slots());
  UpdateParticlePositionVelocity(run, a, st->m_SpeedFactor);
  UpdateLook(run, e, st, a);
  CommonUpdateEmitter(run);
}

void UpdateTrail(Run& run, bool paused) {
  if (!BeginUpdate(run, paused)) return;
  auto* e = static_cast<XMissileTrailEmitter*>(run.emitter);
  auto* st = static_cast<MissileTrailEmitterState*>(run.state);
  if (!e->GetActive()) {
    const XMatrix43& m = *e->GetEmitterXForm();
    st->m_PreviousPosition = XVector3{m.m41, m.m42, m.m43};
  }
  DrainEnergy(run);
  const Arrays a = ArraysNow(run.set, run.use, run.Slots());
  UpdateLook(run, e, st, a);
  CommonUpdateEmitter(run);
}

void UpdateSnow(Run& run, bool paused) {
  if (!BeginUpdate(run, paused)) return;
  auto* e = static_cast<XSnowEmitter*>(run.emitter);
  auto* st = static_cast<SnowEmitterState*>(run.state);
  const XMatrix43& camera = *e->GetCameraMatrix();
  XMatrix43 xform = *e->GetEmitterXForm();
  xform.m41 = camera.m41;
  xform.m42 = camera.m42 + e->GetHeightAboveCamera();
  xform.m43 = camera.m43;
  e->SetEmitterXForm(&xform);
  DrainEnergy(run);

  const Arrays a = ArraysNow(run.set, run.use, run.Slots());
  const XVector3 d{xform.m41 - st->m_PreviousPosition.x, xform.m42 - st->m_PreviousPosition.y,
                   xform.m43 - st->m_PreviousPosition.z};
  if (Length2(d.x, d.y, d.z) < 360000.0f) {
    UpdateParticlePositionVelocity(run, a, st->m_SpeedFactor);
  } else {  // the camera jumped: the snowfall jumps with it
    for (uint32_t i = 0; i < run.Slots(); ++i) {
      a.positionSize[i].x += d.x;
      a.positionSize[i].y += d.y;
      a.positionSize[i].z += d.z;
    }
  }
  if (g_LookUpdates) {
    UpdateParticleSizeSingleStage(run, a);
    UpdateAlpha(run, kFadeModeFadeOut, a);
  }

  const float interval = e->GetDisturbIntervalEnergy(), drift = e->GetMaxDisturbAmount();
  for (uint32_t i = 0; i < run.Slots(); ++i) {
    if (!(st->m_LastDriftEnergies[i] - st->m_Energies[i] > interval)) continue;
    st->m_LastDriftEnergies[i] = st->m_Energies[i];
    st->m_Velocities[i].x = EmitterRandomSigned() * drift;
    st->m_Velocities[i].z = EmitterRandomSigned() * drift;
  }
  CommonUpdateEmitter(run);

  const float c = 1.0f - std::fabs(camera.m32);
  e->SetMinEmitterRadius(st->m_FirstMinRadius * c);
  e->SetMaxEmitterRadius(st->m_FirstMaxRadius * std::max(0.5f, c));
  st->m_PreviousPosition = XVector3{xform.m41, xform.m42, xform.m43};
}

// ---- Start ---------------------------------------------------------------------------------

// Bytes a particle of kind 1 or 2 takes in its set's arrays and its state.
template <class E>
uint64_t BytesPerParticle(const E* e, bool rotationRatesAlways) {
  const bool spins = e->GetRotationDirection() != kRotationDirectionNone;
  uint64_t bytes = 20;                                         // position, size and alpha
  if (spins) bytes += 4;                                       // rotation
  if (e->GetColourChange() != kColourChangeNone) bytes += 16;  // colour
  if (e->GetNumFrames() >= 2) bytes += 4;                      // frame
  bytes += 20;                                                 // velocity and energy
  if (spins || rotationRatesAlways) bytes += 4;                // spin rate
  if (e->GetInitialSizeDeviation() != 0.0f) bytes += 4;        // starting size
  return bytes;
}

// The emitter's estimate, or 0 with MaxParticles 0 when it does not fit in the budget.
uint32_t ApplyBudget(XParticleEmitter* e, uint64_t bytesPerParticle, const uint32_t* memoryInUse) {
  const uint64_t estimate = bytesPerParticle * e->GetMaxParticles();
  const uint64_t inUse = memoryInUse ? *memoryInUse : 0;
  if (inUse + estimate > kParticleMemoryBudget) {
    e->SetMaxParticles(0);
    return 0;
  }
  return static_cast<uint32_t>(estimate);
}

void StartBase(XParticleEmitter* e, BaseEmitterState* st, float t, uint32_t estimate) {
  const uint32_t capacity = e->GetMaxParticles();
  st->m_MemoryEstimate = estimate;
  st->m_LiveCount = 0;
  st->m_HighestSlot = -1;
  st->m_FreeSlotHint = -1;
  st->m_Expiry = e->GetLifeSpan() == -1.0f ? 0.0f : t + e->GetLifeSpan();
  st->m_NextEmission = RestartEmission(e, t);
  st->m_LastUpdate = t;
  st->m_TimeStep = 0.0f;
  st->m_RateJitter = 0.0f;
  st->m_Finished = 0;
  st->m_MinSpread = e->GetMinSpreadAngle() / 180.0f;
  st->m_MaxSpread = e->GetMaxSpreadAngle() / 180.0f;
  st->m_Velocities.assign(capacity, XCoord4f{0.0f, 0.0f, 0.0f, 0.0f});
  st->m_Energies.assign(capacity, 0.0f);
}

// Room for every slot in each array in use, then all of them emptied.
void ReserveArrays(XParticleSet* set, const ArrayUse& use, uint32_t capacity) {
  SetArrayLength(set, use, capacity);
  SetArrayLength(set, use, 0);
  // A set that held other arrays before: those not in use are emptied.
  if (!use.colour && set->m_Color.GetCount()) set->m_Color.Edit(0);
  if (!use.frame && set->m_Frame.GetCount()) set->m_Frame.Edit(0);
  if (!use.rotation && set->m_Rotation.GetCount()) set->m_Rotation.Edit(0);
}

}  // namespace

EmitterKind GetEmitterKind(XParticleEmitter* emitter) {
  ZelClass* cls = emitter ? emitter->GetClass() : nullptr;
  if (!cls) return kEmitterKindNone;
  if (cls->IsKindOf(XBasicEmitter::StaticClass())) return kEmitterKindBasic;
  if (cls->IsKindOf(XMissileTrailEmitter::StaticClass())) return kEmitterKindTrail;
  if (cls->IsKindOf(XSnowEmitter::StaticClass())) return kEmitterKindSnow;
  return kEmitterKindNone;
}

void StartEmitter(XParticleEmitter* emitter, int32_t kind, float t, const uint32_t* memoryInUse) {
  if (!emitter) return;
  // A kind that the emitter's class does not run gets no state, like kind 0.
  if (kind == kEmitterKindNone || kind != GetEmitterKind(emitter)) {
    emitter->SetState(nullptr);
    return;
  }
  if (!emitter->GetParticleSet()) {
    ZelPtr<XParticleSet> set(static_cast<XParticleSet*>(XParticleSet::StaticClass()->CreateInstance()));
    emitter->SetParticleSet(set);
  }
  XParticleSet* set = emitter->GetParticleSet();
  if (!set) return;

  ZelPtr<BaseEmitterState> state;
  if (kind == kEmitterKindBasic) {
    auto* e = static_cast<XBasicEmitter*>(emitter);
    auto* st = new BasicEmitterState;
    state = st;
    StartBase(e, st, t, ApplyBudget(e, BytesPerParticle(e, false), memoryInUse));
    st->m_SpeedFactor = SpeedFactorPerSecond(e->GetFinalSpeedFactor(), e->GetInitialEnergy());
    if (e->GetSizeChange() != kSizeChangeNone) {
      if (e->GetSizeChange() == kSizeChangeTwoStage && e->GetTargetSizeFactor() < 0.00001f)
        e->SetTargetSizeFactor(0.00001f);
      if (e->GetFinalSizeFactor() < 0.00001f) e->SetFinalSizeFactor(0.00001f);
    }
    const uint32_t capacity = e->GetMaxParticles();
    st->m_RotationRates.assign(e->GetRotationDirection() != kRotationDirectionNone ? capacity : 0, 0.0f);
    st->m_StartingSizes.assign(e->GetInitialSizeDeviation() != 0.0f ? capacity : 0, 0.0f);
  } else if (kind == kEmitterKindTrail) {
    auto* e = static_cast<XMissileTrailEmitter*>(emitter);
    auto* st = new MissileTrailEmitterState;
    state = st;
    StartBase(e, st, t, ApplyBudget(e, BytesPerParticle(e, true), memoryInUse));
    e->SetRate(10000.0f);  // trails emit by distance, not by time
    e->SetRateDeviation(0.0f);
    const XMatrix43& m = *e->GetEmitterXForm();
    st->m_PreviousPosition = XVector3{m.m41, m.m42, m.m43};
    const uint32_t capacity = e->GetMaxParticles();
    st->m_RotationRates.assign(capacity, 0.0f);
    st->m_StartingSizes.assign(e->GetInitialSizeDeviation() != 0.0f ? capacity : 0, 0.0f);
  } else {
    auto* e = static_cast<XSnowEmitter*>(emitter);
    auto* st = new SnowEmitterState;
    state = st;
    StartBase(e, st, t, ApplyBudget(e, kSnowBytesPerParticle, memoryInUse));
    st->m_FirstMaxRadius = e->GetMaxEmitterRadius();
    st->m_FirstMinRadius = e->GetMinEmitterRadius();
    st->m_SpeedFactor = 1.0f;
    st->m_PreviousPosition = XVector3{0.0f, 0.0f, 0.0f};
    st->m_LastDriftEnergies.assign(e->GetMaxParticles(), 0.0f);
  }
  state->m_Kind = kind;
  ReserveArrays(set, ArraysOf(emitter, kind), emitter->GetMaxParticles());
  emitter->SetState(state);
}

void SetParticleLookUpdates(bool on) { g_LookUpdates = on; }
bool AreParticleLookUpdatesOn() { return g_LookUpdates; }
void SetParticleBirths(bool on) { g_Births = on; }
bool AreParticleBirthsOn() { return g_Births; }

void UpdateEmitter(XParticleEmitter* emitter, int32_t kind, uint32_t timeMs, bool paused) {
  BaseEmitterState* state = emitter ? emitter->GetState() : nullptr;
  XParticleSet* set = emitter ? emitter->GetParticleSet() : nullptr;
  // The kind the state was started as; another one would read it as the wrong class.
  if (!state || !set || state->m_Kind != kind) return;
  Run run{emitter, state, set, kind, ArraysOf(emitter, kind), static_cast<float>(timeMs) / 1000.0f};
  switch (kind) {
    case kEmitterKindBasic:
      UpdateBasic(run, paused);
      break;
    case kEmitterKindTrail:
      UpdateTrail(run, paused);
      break;
    case kEmitterKindSnow:
      UpdateSnow(run, paused);
      break;
    default:
      break;
  }
}
