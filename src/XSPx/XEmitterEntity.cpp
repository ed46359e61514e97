/*
 * Carries one cloned emitter from Init to its end, joining the simulation, which works on the
 * clone and its state, to the drawing instance that shows the particles. Init has to come first:
 * the setters and Update return at once without a clone or after m_Finished is set. Whether the
 * clone uses world space decides what a move touches, its own transform or the drawing instance.
 * The service clock counts milliseconds, while the state's expiry and last update are in seconds.
 */
#include "XSPx/XEmitterEntity.h"

#include "XS/XGroup.h"
#include "XS/XParticleSet.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XTransform.h"
#include "XSPx/BaseEmitterState.h"
#include "XSPx/EmitterSimulation.h"
#include "XSPx/MissileTrailEmitterState.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XParticleEmitter.h"
#include "Xrm/XCustomInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XResourceInstance.h"

namespace {
// The group at the top of a custom instance's content, when it holds exactly one shape: the
// form the particle custom resources give every instance.
XGroup* OneShapeGroup(IXResourceInstance* instance) {
  // The cast to XCustomInstance holds only for this resource type, so the type test comes first.
  if (!instance || instance->GetType() != kResourceTypeCustom) return nullptr;
  auto* group = XSCast<XGroup>(static_cast<XCustomInstance*>(instance)->GetContent());
  // Init casts child 0 to XShape without a check of its own and relies on this test.
  if (!group || group->m_Children.GetCount() != 1 || !XSCast<XShape>(group->m_Children[0])) return nullptr;
  return group;
}
}  // namespace

XEmitterEntity::~XEmitterEntity() {
  if (m_Emitter) {
    // Gives back what Init added for this state. The state is reached through the emitter, so this
    // must precede the Reset.
    if (BaseEmitterState* st = m_Emitter->GetState())
      if (ParticleService* service = ParticleService::GetInstance()) service->ReturnMemory(st->GetMemoryEstimate());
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
  // The count starts at 0, so a new entity needs an AddRef before its first Release. The result is
  // kept in a local because no member may be read after the delete.
  const uint32_t left = --m_RefCount;
  if (left == 0) delete this;
  return left;
}

void XEmitterEntity::Init(XParticleEmitter* clone, int32_t id, int32_t sceneBin, ParticleService* service) {
  m_Emitter = clone;
  m_Id = id;
  if (!clone) return;
  ZelPtr<XParticleSet> set(static_cast<XParticleSet*>(XParticleSet::StaticClass()->CreateInstance()));
  clone->SetParticleSet(set);

  const XString& resource = clone->GetGraphicalResource();
  if (resource.GetLength() > 0) {
    IXResourceInstance* made = nullptr;
    // sceneBin is cut to 8 bits, so 256 would arrive as 0. On failure m_Drawing stays empty and
    // the emitter still runs, without a shape.
    if (GrmCreateInstance(resource.c_str(), &made, static_cast<uint8_t>(sceneBin), 0) >= 0) m_Drawing.Attach(made);
  }
  XGroup* group = OneShapeGroup(m_Drawing.Get());
  if (group) {
    m_Shape = static_cast<XShape*>(group->m_Children[0]);
    m_Shape->SetGeometry(set);
  }

  // Keeps the smallest size at 0.01: size 0.05 with deviation 0.05 would reach 0, so the deviation
  // becomes 0.04.
  if (clone->GetInitialSize() - clone->GetInitialSizeDeviation() < 0.01f)
    clone->SetInitialSizeDeviation(clone->GetInitialSize() - 0.01f);

  m_Kind = GetEmitterKind(clone);
  const float now = service ? static_cast<float>(service->GetClock()) / 1000.0f : 0.0f;
  StartEmitter(clone, m_Kind, now, service ? service->GetMemoryTotal() : nullptr);
  if (service)
    if (BaseEmitterState* st = clone->GetState()) service->AddMemory(st->GetMemoryEstimate());

  if (group) {
    // The centre is the group's own, the radius the emitter's. In world space UpdateBounds later
    // moves the centre to the emitter.
    const XBoundSphere* centre = group->GetBounds();
    const XBoundSphere bounds{centre->x, centre->y, centre->z, clone->GetBoundsSphereRadius()};
    m_Shape->SetBounds(&bounds);
  }
  m_Initialised = 1;
}

void XEmitterEntity::SetActive(bool on) {
  if (m_Finished || !m_Emitter) return;
  XParticleEmitter* e = m_Emitter.Get();
  e->SetActive(on);
  BaseEmitterState* st = e->GetState();
  if (!st) return;
  // With life span 5, last update 12 and expiry 10, the new expiry is 17. An expiry that has not
  // passed is left as it was.
  if (on && e->GetLifeSpan() > 0.0f && st->GetLastUpdate() > st->GetExpiry())
    st->SetExpiry(st->GetLastUpdate() + e->GetLifeSpan());
  // The cast holds for the trail kind alone. The previous position is reset on switching off as
  // well as on, so the trail goes on from where the emitter now stands.
  if (m_Kind == kEmitterKindTrail) static_cast<MissileTrailEmitterState*>(st)->SetPreviousPosition(GetPosition());
}

void XEmitterEntity::SetLifeSpan(float seconds) {
  if (m_Finished || !m_Emitter) return;
  m_Emitter->SetLifeSpan(seconds);
  if (BaseEmitterState* st = m_Emitter->GetState()) {
    const ParticleService* service = ParticleService::GetInstance();
    // Clock 8000 and 3 seconds give expiry 11. Without a service the last update stands in for the
    // present.
    const float now = service ? static_cast<float>(service->GetClock()) / 1000.0f : st->GetLastUpdate();
    st->SetExpiry(now + seconds);
  }
}

bool XEmitterEntity::IsActive() const {
  // An emitter that runs no simulation shows nothing, so it never counts as active.
  return !m_Finished && m_Emitter && m_Kind != kEmitterKindNone && m_Emitter->GetActive();
}

uint32_t XEmitterEntity::GetParticleCount() const {
  if (m_Finished || !m_Emitter) return 0;
  const BaseEmitterState* st = m_Emitter->GetState();
  return st ? st->GetLiveCount() : 0;
}

void XEmitterEntity::SetPosition(const XVector3& position) {
  if (m_Finished || !m_Emitter) return;
  if (m_Emitter->GetEmitterUsesWorldSpace()) {
    // Works on a copy of the whole transform, so the rotation rows survive the move.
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
  if (m_Emitter->GetEmitterUsesWorldSpace()) {
    float r[9];
    MakeRotationFromEuler(&angles, kRotateOrderXYZ, r);
    XMatrix43 m = *m_Emitter->GetEmitterXForm();
    // r holds the rotation row by row; the translation in m41 to m43 is kept.
    m.m11 = r[0], m.m12 = r[1], m.m13 = r[2];
    m.m21 = r[3], m.m22 = r[4], m.m23 = r[5];
    m.m31 = r[6], m.m32 = r[7], m.m33 = r[8];
    m_Emitter->SetEmitterXForm(&m);
  } else if (m_Drawing) {
    m_Drawing->SetOrientation(angles, false);
  }
  // Stored even when there is no drawing instance to turn, since GetDirection answers from here.
  m_LastOrientation = angles;
}

void XEmitterEntity::SetWindVector(const XVector3& wind) {
  if (!m_Finished && m_Emitter) m_Emitter->SetWindVector(&wind);
}

XVector3 XEmitterEntity::GetPosition() const {
  if (m_Emitter && m_Emitter->GetEmitterUsesWorldSpace()) {
    const XMatrix43& m = *m_Emitter->GetEmitterXForm();
    return XVector3{m.m41, m.m42, m.m43};
  }
  if (m_Drawing) return *m_Drawing->GetPosition();
  return XVector3{0.0f, 0.0f, 0.0f};
}

void XEmitterEntity::UpdateBounds() {
  // Relies on Update having checked m_Emitter. In local space the sphere set by Init stays.
  if (!m_Shape || !m_Emitter->GetEmitterUsesWorldSpace()) return;
  const XMatrix43& m = *m_Emitter->GetEmitterXForm();
  const XBoundSphere bounds{m.m41, m.m42, m.m43, m_Emitter->GetBoundsSphereRadius()};
  m_Shape->SetBounds(&bounds);
}

void XEmitterEntity::Update(uint32_t timeMs, bool paused) {
  if (m_Finished || !m_Emitter) return;
  BaseEmitterState* st = m_Emitter->GetState();
  // The flag stops the next call, not this one: an emitter with a simulation still gets one more
  // step below.
  if (st && st->IsFinished()) m_Finished = 1;
  if (m_Kind == kEmitterKindNone) return;
  UpdateBounds();
  UpdateEmitter(m_Emitter.Get(), m_Kind, timeMs, paused);
}
