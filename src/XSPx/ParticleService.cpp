#include "XSPx/ParticleService.h"

#include "XApp/Message.h"
#include "XBase/XLog.h"
#include "XS/XOptimizeAttributesAction.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"

ZEL_CLASS_RECORD(ParticleService, "ParticleService", CLSID_ParticleService, &g_XSPxUnit, 0);
XServiceClass ParticleService::s_Class(&s_ParticleService_Record, Service::StaticClass(),
                                       &ZelFactory<ParticleService>);

ParticleService::ParticleService() { s_Instance = this; }

ParticleService::~ParticleService() {
  FreeList();
  if (s_Instance == this) s_Instance = nullptr;
  if (s_Optimiser) s_Optimiser->Release();
  s_Optimiser = nullptr;
}

void ParticleService::FreeList() {
  // Entry by entry rather than recursively, so that a long list cannot exhaust the stack.
  while (cEmitterListEntry* e = m_Head) {
    m_Head = e->next;
    delete e;
  }
  m_EntityCount = 0;
}

XEmitterEntity* ParticleService::CreateEmitter(XParticleEmitter* templ, uint8_t sceneBin) {
  if (!templ) return nullptr;
  XContainer* copy = templ->Clone();
  if (!copy) return nullptr;
  ZelPtr<XParticleEmitter> clone(static_cast<XParticleEmitter*>(copy));
  auto* entry = new cEmitterListEntry;
  entry->entity = new XEmitterEntity;  // the list's reference
  entry->entity->Init(clone.Get(), static_cast<int32_t>(m_NextId++), sceneBin);
  entry->next = m_Head;
  m_Head = entry;
  ++m_EntityCount;
  XEmitterEntity* entity = entry->entity.Get();
  entity->AddRef();  // the caller's
  return entity;
}

void ParticleService::RemoveEmitter(XEmitterEntity* entity) {
  for (cEmitterListEntry** at = &m_Head; *at; at = &(*at)->next) {
    if ((*at)->entity.Get() != entity) continue;
    cEmitterListEntry* gone = *at;
    *at = gone->next;
    delete gone;
    --m_EntityCount;
    return;
  }
}

XEmitterEntity* ParticleService::GetEmitter(uint32_t index) const {
  const cEmitterListEntry* e = m_Head;
  for (; e && index > 0; e = e->next) --index;
  return e ? e->entity.Get() : nullptr;
}

void ParticleService::StopAllEmitters() {
  for (cEmitterListEntry* e = m_Head; e; e = e->next)
    if (e->entity) e->entity->SetKill(true);
}

uint32_t ParticleService::GetParticleCount() const {
  uint32_t n = 0;
  for (const cEmitterListEntry* e = m_Head; e; e = e->next)
    if (e->entity) n += e->entity->GetParticleCount();
  return n;
}

uint32_t ParticleService::Update(uint32_t ms) {
  cEmitterListEntry** at = &m_Head;
  while (cEmitterListEntry* e = *at) {
    if (!e->entity) {
      *at = e->next;
      delete e;
      --m_EntityCount;
      continue;
    }
    e->entity->Update(ms);
    if (e->entity->IsFinished() || e->entity->IsKilled()) e->entity.Reset();
    at = &e->next;
  }
  return 0;
}

uint32_t ParticleService::GraphicUpdate(uint32_t frameMs) {
  if (m_LastFrame != 0xFFFFFFFF) m_Clock += frameMs - m_LastFrame;
  m_LastFrame = frameMs;
  return Update(m_Clock);
}

uint32_t ParticleService::AdvanceClock(uint32_t ms) {
  m_Clock += ms;
  return Update(m_Clock);
}

int32_t ParticleService::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskDeath && s_Instance == this) s_Instance = nullptr;
  const int32_t r = Service::HandleMessage(msg);
  if (!msg || msg->type != kMsgTaskBirth) return r;
  if (r < 0) return ZEL_E_FAIL;
  m_Paused = 0;
  FreeList();
  m_MemoryTotal = 0;
  m_NextId = 0;
  return r;
}
