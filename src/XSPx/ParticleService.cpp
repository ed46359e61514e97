#include "XSPx/ParticleService.h"

#include <algorithm>

#include "XSPx/XParticleEmitter.h"

ParticleService::ParticleService() { s_Instance = this; }

ParticleService::~ParticleService() {
  if (s_Instance == this) s_Instance = nullptr;
}

XEmitterEntity* ParticleService::CreateEmitter(XParticleEmitter* definition, int32_t) {
  ZelPtr<XParticleEmitter> clone;
  if (definition) {
    XContainer* copy = definition->Clone();
    if (!copy) return nullptr;
    clone = static_cast<XParticleEmitter*>(copy);
  }
  auto* entity = new XEmitterEntity(clone.Get(), m_NextId++);
  m_Emitters.emplace_back(entity);
  entity->AddRef();  // the caller's
  return entity;
}

void ParticleService::RemoveEmitter(XEmitterEntity* emitter) {
  auto it = std::find_if(m_Emitters.begin(), m_Emitters.end(),
                         [emitter](const ZelPtr<XEmitterEntity>& e) { return e.Get() == emitter; });
  if (it != m_Emitters.end()) m_Emitters.erase(it);
}

uint32_t ParticleService::GetParticleCount() const {
  uint32_t n = 0;
  for (const ZelPtr<XEmitterEntity>& e : m_Emitters) n += e->GetParticleCount();
  return n;
}

void ParticleService::StopAllEmitters() {
  ++m_StopAlls;
  for (const ZelPtr<XEmitterEntity>& e : m_Emitters) e->SetKill(true);
}

void ParticleService::Update(uint32_t ms) {
  ++m_Updates;
  m_LastUpdateMs = ms;
  for (const ZelPtr<XEmitterEntity>& e : m_Emitters) e->Update(ms);
  std::erase_if(m_Emitters, [](const ZelPtr<XEmitterEntity>& e) { return e->IsFinished() || e->IsKilled(); });
}
