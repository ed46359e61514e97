#include "XSPx/ParticleService.h"

#include "XApp/Message.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"

ZEL_CLASS_RECORD(ParticleService, "ParticleService", CLSID_ParticleService, &g_XSPxUnit, 0);
XServiceClass ParticleService::s_Class(&s_ParticleService_Record, Service::StaticClass(),
                                       &ZelFactory<ParticleService>);

ParticleService::ParticleService() { s_Instance = this; }

ParticleService::~ParticleService() {
  if (s_Instance == this) s_Instance = nullptr;
  ClearList();
}

void ParticleService::ClearList() {
  // Iteratively, so that a long list cannot exhaust the stack.
  while (Entry* e = m_Head) {
    m_Head = e->next;
    delete e;
  }
  m_EntityCount = 0;
}

XEmitterEntity* ParticleService::CreateEmitter(XParticleEmitter* emitterTemplate, int32_t sceneBin) {
  ZelPtr<XParticleEmitter> clone;
  if (emitterTemplate) {
    XContainer* copy = emitterTemplate->Clone();
    if (!copy) return nullptr;
    clone = static_cast<XParticleEmitter*>(copy);
  }
  auto* entry = new Entry;
  entry->entity = new XEmitterEntity;  // the list's reference
  entry->entity->Init(clone.Get(), static_cast<int32_t>(m_NextId++), sceneBin, this);
  entry->next = m_Head;
  m_Head = entry;
  ++m_EntityCount;
  XEmitterEntity* entity = entry->entity.Get();
  entity->AddRef();  // the caller's
  return entity;
}

void ParticleService::RemoveEmitter(XEmitterEntity* emitter) {
  if (!emitter) return;
  for (Entry** link = &m_Head; *link; link = &(*link)->next) {
    Entry* e = *link;
    if (e->entity.Get() != emitter) continue;
    *link = e->next;
    delete e;
    --m_EntityCount;
    return;
  }
}

void ParticleService::StopAllEmitters() {
  ++m_StopAlls;
  for (Entry* e = m_Head; e; e = e->next)
    if (e->entity) e->entity->SetKill(true);
}

uint32_t ParticleService::GetEmitterCount() const {
  uint32_t n = 0;
  for (const Entry* e = m_Head; e; e = e->next)
    if (e->entity) ++n;
  return n;
}

uint32_t ParticleService::GetParticleCount() const {
  uint32_t n = 0;
  for (const Entry* e = m_Head; e; e = e->next)
    if (e->entity) n += e->entity->GetParticleCount();
  return n;
}

uint32_t ParticleService::Update(uint32_t timeMs) {
  ++m_Updates;
  m_LastUpdateMs = timeMs;
  for (Entry** link = &m_Head; *link;) {
    Entry* e = *link;
    if (!e->entity) {
      // Dropped by the pass before.
      *link = e->next;
      delete e;
      --m_EntityCount;
      continue;
    }
    // The entity stays referenced while it runs, whatever its user does meanwhile.
    ZelPtr<XEmitterEntity> entity = e->entity;
    entity->Update(timeMs, m_Paused != 0);
    if (entity->IsFinished() || entity->IsKilled()) {
      // A user still holding it finds it finished: its setters do nothing from now on.
      entity->MarkFinished();
      e->entity.Reset();
    }
    link = &e->next;
  }
  return 0;
}

uint32_t ParticleService::GraphicUpdate(uint32_t frameMs) {
  // A frame time that went back (the task tree's time was reset) does not move the clock: a
  // wrapped difference would age every particle by weeks in one step.
  if (m_LastFrameTime != 0xFFFFFFFF && frameMs > m_LastFrameTime) m_Clock += frameMs - m_LastFrameTime;
  m_LastFrameTime = frameMs;
  return Update(m_Clock);
}

uint32_t ParticleService::AdvanceClock(uint32_t ms) {
  m_Clock += ms;
  return Update(m_Clock);
}

int32_t ParticleService::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskBirth) {
    const int32_t r = Service::HandleMessage(msg);
    if (r < 0) return ZEL_E_FAIL;
    // Registered: a fresh start. Anything still listed is let go, not lost.
    m_Paused = 0;
    ClearList();
    m_MemoryTotal = 0;
    m_NextId = 0;
    return r;
  }
  if (msg && msg->type == kMsgTaskDeath && s_Instance == this) s_Instance = nullptr;
  return Service::HandleMessage(msg);
}
