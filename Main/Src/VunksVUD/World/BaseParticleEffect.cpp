#include "VunksVUD/World/BaseParticleEffect.h"

#include <algorithm>
#include <cstring>

#include <cmath>
#include <limits>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/EffectData.h"
#include "VunksVUD/World/ParticleMan.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XParticleEmitter.h"
#include "Xrm/XGraphicalResourceManager.h"

ZEL_CLASS_RECORD(BaseParticleEffect, "BaseParticleEffect", CLSID_BaseParticleEffect, &g_VunksVUDUnit, 0);
XEntityClass BaseParticleEffect::s_Class(&s_BaseParticleEffect_Record, BaseEntity::StaticClass(),
                                         &ZelFactory<BaseParticleEffect>);

namespace {

// A new emitter of the particle service for an emitter-definition index, not emitting; null
// without the service, the particle manager or the definition.
XEmitterEntity* NewEmitter(uint8_t definition) {
  ParticleService* service = ParticleService::GetInstance();
  const ParticleMan* particles = ParticleMan::GetInstance();
  XParticleEmitter* definitionObject = particles ? particles->GetEmitterDefinition(definition) : nullptr;
  if (!service || !definitionObject) return nullptr;
  XEmitterEntity* emitter = service->CreateEmitter(definitionObject, 255);
  if (emitter) emitter->SetActive(false);
  return emitter;
}

void RemoveFromService(XEmitterEntity* emitter) {
  if (ParticleService* service = ParticleService::GetInstance()) service->RemoveEmitter(emitter);
}

bool IsCustomPoolFull() {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm && grm->GetNumFreeInstances(kResourceTypeCustom) == 0;
}

constexpr uint32_t kForeverMs = std::numeric_limits<uint32_t>::max();

// Whole ms, rounded up, of a span in seconds; a negative or undefined span is 0.
uint32_t SpanMs(float seconds) {
  if (!(seconds > 0.0f)) return 0;
  const double ms = std::ceil(static_cast<double>(seconds) * 1000.0);
  return ms >= static_cast<double>(kForeverMs) ? kForeverMs : static_cast<uint32_t>(ms);
}

// The life of the longest-lived particle of the definition: a particle's life is a draw of
// "InitialEnergy" plus or minus "EnergyDeviation".
float ParticleLife(const XParticleEmitter* definition) {
  return std::max(0.0f, definition->GetInitialEnergy() + std::fabs(definition->GetEnergyDeviation()));
}
uint32_t ParticleLifeMs(const XParticleEmitter* definition) { return definition ? SpanMs(ParticleLife(definition)) : 0; }

// How long a layer of the definition lives once switched on: its emission time and then the
// life of its last particles; for ever when its emission never runs out ("LifeSpan" -1).
uint32_t LayerLifeMs(const XParticleEmitter* definition) {
  if (!definition) return 0;
  if (definition->GetLifeSpan() == -1.0f) return kForeverMs;
  return SpanMs(std::max(0.0f, definition->GetLifeSpan()) + ParticleLife(definition));
}

// now + ms, held to the end field of the flags (its largest value reads "for ever").
uint32_t EndAfter(uint32_t now, uint32_t ms) {
  if (ms >= BaseParticleEffect::kEndForever || now >= BaseParticleEffect::kEndForever - ms)
    return BaseParticleEffect::kEndForever;
  return now + ms;
}

}  // namespace

BaseParticleEffect::BaseParticleEffect() : m_Flags(0), m_Effect(nullptr) {
  // The fields that only some operations write keep the task allocator's fill, also for an
  // effect that was not made by it.
  std::memset(m_StartTimes, kTaskFillByte, sizeof(m_StartTimes));
  std::memset(&m_CurrentTime, kTaskFillByte, sizeof(m_CurrentTime));
  std::memset(&m_Position, kTaskFillByte, sizeof(m_Position));
  std::memset(&m_Direction, kTaskFillByte, sizeof(m_Direction));
  std::memset(&m_WindVector, kTaskFillByte, sizeof(m_WindVector));
  m_SnapshotMask &= static_cast<uint8_t>(~kSnapshotGroupNetwork);
}

BaseParticleEffect::~BaseParticleEffect() = default;

uint32_t BaseParticleEffect::GetUpdateType() { return 6; }
uint32_t BaseParticleEffect::GraphicUpdate(uint32_t) { return 0; }

void BaseParticleEffect::Initialize() {
  m_Flags = kFlagRelease | kFlagOwner;  // and no layer living
  m_Position = XVector3{0.0f, 0.0f, 0.0f};
  m_Direction = XVector3{0.0f, 0.0f, 0.0f};
  SetWalkIdle(false);
  m_CurrentTime = 1;
}

void BaseParticleEffect::Wake() {
  m_CurrentTime = CurrentTime();
  SetWalkIdle(false);
}

void BaseParticleEffect::CleanUp() {
  // Out of the tree, the effect keeps the time it stands at.
  Wake();
  m_Effect = nullptr;
  KillEmitters();
}

void BaseParticleEffect::KillEmitters() {
  for (ZelPtr<XEmitterEntity>& e : m_Emitters) {
    if (e) e->SetKill(true);
    e.Reset();
  }
}

XParticleEmitter* BaseParticleEffect::LayerDefinition(uint32_t layer) const {
  const ParticleMan* particles = ParticleMan::GetInstance();
  if (!m_Effect || !particles || layer >= kLayers || m_Effect->definitions[layer] == EffectData::kNoLayer) return nullptr;
  return particles->GetEmitterDefinition(m_Effect->definitions[layer]);
}

void BaseParticleEffect::SetEffect(const char* name) {
  const ParticleMan* particles = ParticleMan::GetInstance();
  m_Effect = particles ? particles->FindEffect(name) : nullptr;
  m_Flags |= kFlagEffectSet;
}

void BaseParticleEffect::Start(bool schedule, bool restart) {
  if (((m_Flags & kFlagStarted) && !restart) || !m_Effect) return;
  for (uint32_t i = 0; i < kLayers; ++i) {
    const uint8_t definition = m_Effect->definitions[i];
    if (definition == EffectData::kNoLayer || IsCustomPoolFull()) {
      m_Emitters[i].Reset();  // let go: the service runs it until it dies
      continue;
    }
    if (m_Emitters[i]) {
      RemoveFromService(m_Emitters[i]);
      m_Emitters[i].Reset();
    }
    m_Emitters[i].Attach(NewEmitter(definition));
  }
  SetEndTime(0);  // the new emitters are not emitting
  Wake();
  m_Flags |= kFlagStarted;
  if (schedule && !(m_Flags & kFlagArmed)) ArmLayerStarts();
}

void BaseParticleEffect::ArmLayerStarts() {
  if (m_Flags & kFlagArmed) return;
  for (uint32_t i = 0; i < kLayers; ++i) {
    // 0 means nothing pending, so a layer due at once at game time 0 is due at 1. Every layer
    // with a definition is scheduled, whether or not an emitter could be had for it: what the
    // game sees of the effect must not hang on what the particle service could draw.
    const uint32_t delay = m_Effect ? m_Effect->delays[i] : 0;
    m_StartTimes[i] = LayerDefinition(i) ? std::max(1u, delay + CurrentTime()) : 0;
  }
  Wake();
  m_Flags |= kFlagArmed;
}

void BaseParticleEffect::DisarmLayerStarts() {
  if (!(m_Flags & kFlagArmed)) return;
  // The layers switched on stop emitting; their last particles live on for a particle's life.
  uint32_t particles = 0;
  for (uint32_t i = 0; i < kLayers; ++i) {
    if (m_StartTimes[i] == 0) particles = std::max(particles, ParticleLifeMs(LayerDefinition(i)));
    if (m_Emitters[i]) m_Emitters[i]->SetActive(false);
    m_StartTimes[i] = 0;
  }
  if (IsActive()) SetEndTime(std::min(GetEndTime(), EndAfter(CurrentTime(), particles)));
  m_Flags &= ~kFlagArmed;
}

void BaseParticleEffect::Stop(bool kill, bool force) {
  if (!(m_Flags & kFlagStarted) && !force) return;
  if (kill) {
    KillEmitters();
  } else {
    for (ZelPtr<XEmitterEntity>& e : m_Emitters) {
      if (e) e->SetLifeSpan(0.0f);
      e.Reset();
    }
  }
  SetEndTime(0);
  m_Flags &= ~(kFlagStarted | kFlagArmed);
}

bool BaseParticleEffect::IsActive() const {
  const uint32_t end = GetEndTime();
  return end == kEndForever || CurrentTime() < end;
}

void BaseParticleEffect::SetWindVector(const XVector3& wind) {
  m_WindVector = wind;
  for (const ZelPtr<XEmitterEntity>& e : m_Emitters)
    if (e) e->SetWindVector(wind);
}

void BaseParticleEffect::PlaceEmitters() {
  uint32_t earlier = 0;
  for (const ZelPtr<XEmitterEntity>& e : m_Emitters) {
    if (!e) continue;
    // Each layer a little in front of the one before, so their particles do not fight.
    e->SetPosition(XVector3{m_Position.x, m_Position.y, m_Position.z + 0.1f * static_cast<float>(earlier++)});
    e->SetDirection(m_Direction);
  }
}

uint32_t BaseParticleEffect::LogicUpdate(uint32_t timeMs) {
  m_CurrentTime = timeMs;
  if ((m_Flags & (kFlagStarted | kFlagArmed)) != (kFlagStarted | kFlagArmed)) {
    // Until it is started and armed, its updates only keep the time.
    SetWalkIdle(true);
    return 20;
  }
  PlaceEmitters();
  bool pending = false;
  for (uint32_t i = 0; i < kLayers; ++i) {
    if (m_StartTimes[i] == 0) continue;
    pending = true;
    if (timeMs < m_StartTimes[i]) continue;
    if (m_Emitters[i]) m_Emitters[i]->SetActive(true);
    m_StartTimes[i] = 0;
    SetEndTime(std::max(GetEndTime(), EndAfter(timeMs, LayerLifeMs(LayerDefinition(i)))));
  }
  if (pending || IsActive()) return 20;
  SetEndTime(0);
  m_Flags &= ~kFlagArmed;
  if ((m_Flags & kFlagStarted) && (m_Flags & kFlagRelease)) {
    KillEmitters();
    m_Flags &= ~(kFlagStarted | kFlagArmed);
  }
  return 20;
}

uint32_t BaseParticleEffect::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  for (uint32_t t : m_StartTimes) w.U32(t);
  w.U32(CurrentTime());
  for (const XVector3* v : {&m_Position, &m_Direction, &m_WindVector}) {
    w.F32(v->x);
    w.F32(v->y);
    w.F32(v->z);
  }
  w.U32(m_Flags);
  return w.Size() + BaseEntity::SnapshotTo(w.Cursor());
}

uint32_t BaseParticleEffect::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  for (uint32_t& t : m_StartTimes) t = r.U32();
  SetWalkIdle(false);
  m_CurrentTime = r.U32();
  for (XVector3* v : {&m_Position, &m_Direction, &m_WindVector}) *v = XVector3{r.F32(), r.F32(), r.F32()};
  m_Flags = r.U32();
  return kBlockSize + BaseEntity::RestoreFrom(in + kBlockSize);
}

void BaseParticleEffect::PostRestoreSnapshot() {
  if (!m_Effect) return;
  KillEmitters();
  if (m_Flags & kFlagStarted) {
    const bool armed = (m_Flags & kFlagArmed) != 0;
    for (uint32_t i = 0; i < kLayers; ++i) {
      if (m_Effect->definitions[i] == EffectData::kNoLayer) continue;
      m_Emitters[i].Attach(NewEmitter(m_Effect->definitions[i]));
      if (m_Emitters[i]) m_Emitters[i]->SetActive(armed && m_StartTimes[i] == 0);
    }
  }
  PlaceEmitters();
}

void BaseParticleEffect::CustomSnapshot() {}
void BaseParticleEffect::CustomRestore() {}
uint32_t BaseParticleEffect::GetDataSize() { return kDataSize; }
