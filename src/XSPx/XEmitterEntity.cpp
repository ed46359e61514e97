#include "XSPx/XEmitterEntity.h"

#include "XBase/Zelmo.h"
#include "XS/XGroup.h"
#include "XS/XParticleSet.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XShape.h"
#include "XS/XTransform.h"
#include "XSPx/BaseEmitterState.h"
#include "XSPx/EmitterSimulation.h"
#include "XSPx/MissileTrailEmitterState.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XParticleEmitter.h"
#include "Xrm/XCustomInstance.h"
#include "Xrm/XGraphicalResourceManager.h"

XEmitterEntity::XEmitterEntity() = default;

XEmitterEntity::~XEmitterEntity() {
  if (m_Emitter) {
    if (ParticleService* service = ParticleService::GetInstance())
      if (const BaseEmitterState* state = m_Emitter->GetState()) service->RemoveMemory(state->GetMemoryEstimate());
    m_Emitter.Reset();
  }
  m_Drawing.Reset();
}

ZelResult XEmitterEntity::QueryInterface(const _ZELGUID&, void** out) {
  if (out) *out = nullptr;
  return ZEL_E_FAIL;
}

uint32_t XEmitterEntity::AddRef() { return ++m_RefCount; }

uint32_t XEmitterEntity::Release() {
  const uint32_t left = --m_RefCount;
  if (left == 0) delete this;
  return left;
}

XShape* XEmitterEntity::GetParticleShape() const {
  if (!m_Drawing || m_Drawing->GetType() != kResourceTypeCustom) return nullptr;
  XContainer* content = static_cast<XCustomInstance*>(m_Drawing.Get())->GetContent();
  XGroup* group = content ? XSCast<XGroup>(content) : nullptr;
  if (!group || group->m_Children.GetCount() != 1) return nullptr;
  return XSCast<XShape>(group->m_Children[0]);
}

void XEmitterEntity::Init(XParticleEmitter* clone, int32_t id, uint8_t sceneBin) {
  m_Emitter = clone;
  m_Id = id;
  if (!clone) return;
  if (ZelIUnknown* made = ZelCreateInstance(CLSID_XParticleSet)) {
    ZelPtr<XParticleSet> set(static_cast<XParticleSet*>(static_cast<IXSerializable*>(made)));
    clone->SetParticleSet(set.Get());
  }
  const XString& resource = clone->GetGraphicalResource();
  IXResourceInstance* drawing = nullptr;
  if (!resource.IsEmpty() && GrmCreateInstance(resource.c_str(), &drawing, sceneBin, 0) >= 0) m_Drawing.Attach(drawing);
  XShape* shape = GetParticleShape();
  if (shape) shape->SetGeometry(clone->GetParticleSet());
  if (clone->GetInitialSize() - clone->GetInitialSizeDeviation() < 0.01f)
    clone->SetInitialSizeDeviation(clone->GetInitialSize() - 0.01f);
  m_Kind = GetEmitterKind(clone);
  ParticleService* service = ParticleService::GetInstance();
  const uint32_t clock = service ? service->GetClock() : 0;
  if (m_Kind != kEmitterKindNone) {
    const uint32_t total = service ? service->GetMemoryTotal() : 0;
    StartEmitter(clone, m_Kind, static_cast<float>(clock) / 1000.0f, service ? &total : nullptr);
    if (service)
      if (const BaseEmitterState* state = clone->GetState()) service->AddMemory(state->GetMemoryEstimate());
  }
  if (shape) {
    XBoundSphere bounds = {0.0f, 0.0f, 0.0f, clone->GetBoundsSphereRadius()};
    XContainer* content = static_cast<XCustomInstance*>(m_Drawing.Get())->GetContent();
    if (const XGroup* group = content ? XSCast<XGroup>(content) : nullptr) {
      const XBoundSphere* around = group->GetBounds();
      bounds.x = around->x;
      bounds.y = around->y;
      bounds.z = around->z;
    }
    shape->SetBounds(&bounds);
  }
  m_Initialised = 1;
}

XVector3 XEmitterEntity::GetPosition() const {
  if (!m_Emitter) return XVector3{0.0f, 0.0f, 0.0f};
  if (m_Emitter->GetEmitterUsesWorldSpace() || !m_Drawing) {
    const XMatrix43* m = m_Emitter->GetEmitterXForm();
    return XVector3{m->m41, m->m42, m->m43};
  }
  return *m_Drawing->GetPosition();
}

void XEmitterEntity::SetActive(bool on) {
  if (m_Finished || !m_Emitter) return;
  m_Emitter->SetActive(on);
  BaseEmitterState* state = m_Emitter->GetState();
  if (!state) return;
  const float life = m_Emitter->GetLifeSpan();
  if (on && life > 0.0f && state->GetLastUpdate() > state->GetExpiry()) state->SetExpiry(state->GetLastUpdate() + life);
  if (m_Kind == kEmitterKindTrail) static_cast<MissileTrailEmitterState*>(state)->SetPreviousPosition(GetPosition());
}

void XEmitterEntity::SetLifeSpan(float seconds) {
  if (m_Finished || !m_Emitter) return;
  m_Emitter->SetLifeSpan(seconds);
  if (BaseEmitterState* state = m_Emitter->GetState()) {
    const ParticleService* service = ParticleService::GetInstance();
    state->SetExpiry(static_cast<float>(service ? service->GetClock() : 0) / 1000.0f + seconds);
  }
}

void XEmitterEntity::SetPosition(const XVector3& position) {
  if (m_Finished || !m_Emitter) return;
  if (m_Emitter->GetEmitterUsesWorldSpace()) {
    XMatrix43 m = *m_Emitter->GetEmitterXForm();
    m.m41 = position.x;
    m.m42 = position.y;
    m.m43 = position.z;
    m_Emitter->SetEmitterXForm(&m);
  } else if (m_Drawing) {
    m_Drawing->SetPosition(position, false);
  }
}

void XEmitterEntity::SetOrientation(const XVector3& angles) {
  if (m_Finished || !m_Emitter) return;
  m_LastOrientation = angles;
  if (m_Emitter->GetEmitterUsesWorldSpace()) {
    float r[9];
    MakeRotationFromEuler(&angles, kRotateOrderXYZ, r);
    XMatrix43 m = *m_Emitter->GetEmitterXForm();
    m.m11 = r[0], m.m12 = r[1], m.m13 = r[2];
    m.m21 = r[3], m.m22 = r[4], m.m23 = r[5];
    m.m31 = r[6], m.m32 = r[7], m.m33 = r[8];
    m_Emitter->SetEmitterXForm(&m);
  } else if (m_Drawing) {
    m_Drawing->SetOrientation(angles, false);
  }
}

void XEmitterEntity::SetWindVector(const XVector3& wind) {
  if (!m_Finished && m_Emitter) m_Emitter->SetWindVector(&wind);
}

bool XEmitterEntity::IsActive() const {
  return !m_Finished && m_Emitter && m_Kind != kEmitterKindNone && m_Emitter->GetActive();
}

uint32_t XEmitterEntity::GetParticleCount() const {
  if (m_Finished || !m_Emitter) return 0;
  const BaseEmitterState* state = m_Emitter->GetState();
  return state ? state->GetLiveCount() : 0;
}

void XEmitterEntity::UpdateBounds() {
  XShape* shape = GetParticleShape();
  if (!shape) return;
  const XMatrix43* m = m_Emitter->GetEmitterXForm();
  const XBoundSphere bounds = {m->m41, m->m42, m->m43, m_Emitter->GetBoundsSphereRadius()};
  shape->SetBounds(&bounds);
}

void XEmitterEntity::Update(uint32_t ms) {
  if (m_Finished || !m_Emitter) return;
  const BaseEmitterState* state = m_Emitter->GetState();
  if (state && state->IsFinished()) {
    m_Finished = 1;
    return;
  }
  if (m_Kind == kEmitterKindNone) return;
  if (m_Emitter->GetEmitterUsesWorldSpace()) UpdateBounds();
  const ParticleService* service = ParticleService::GetInstance();
  UpdateEmitter(m_Emitter.Get(), m_Kind, ms, service && service->IsPaused());
}
