#include "XSPx/XEmitterEntity.h"

#include "XSPx/XParticleEmitter.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XResourceInstance.h"

namespace {
// The descriptor of the emitters' drawing instances: a custom resource without content, so
// that every emitter takes a place in the custom pool.
XCustomDescriptor* DrawingDescriptor() {
  static ZelPtr<XCustomDescriptor> s_Descriptor = [] {
    ZelIUnknown* made = XCustomDescriptor::StaticClass()->CreateInstance();
    ZelPtr<XCustomDescriptor> d(made ? static_cast<XCustomDescriptor*>(static_cast<IXBaseResourceDescriptor*>(made))
                                     : nullptr);
    if (d) d->SetResourceId("ParticleEmitter");
    return d;
  }();
  return s_Descriptor.Get();
}
}  // namespace

XEmitterEntity::XEmitterEntity(XParticleEmitter* clone, int32_t id) : m_Id(id), m_Emitter(clone) {
  IXResourceInstance* drawing = nullptr;
  if (XCustomDescriptor* d = DrawingDescriptor()) d->CreateInstance(&drawing, 255, 0);
  m_Drawing.Attach(drawing);
  m_HasDrawingInstance = m_Drawing ? 1 : 0;
}

XEmitterEntity::~XEmitterEntity() = default;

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

void XEmitterEntity::SetActive(bool on) {
  if (m_Finished || !m_Emitter) return;
  if (on && m_Expired) m_Expired = 0;
  m_Emitter->SetActive(on);
}

void XEmitterEntity::SetLifeSpan(float seconds) {
  if (m_Finished || !m_Emitter) return;
  m_Emitter->SetLifeSpan(seconds);
  if (seconds == 0.0f) {
    m_Emitter->SetActive(false);
    m_Expired = 1;
  }
}

bool XEmitterEntity::IsActive() const { return !m_Finished && m_Emitter && m_Emitter->GetActive(); }

uint32_t XEmitterEntity::GetParticleCount() const { return m_Finished ? 0 : m_ParticleCount; }

void XEmitterEntity::SetPosition(const XVector3& position) {
  if (!m_Finished) m_Position = position;
}

void XEmitterEntity::SetDirection(const XVector3& direction) {
  if (!m_Finished) m_Direction = direction;
}

void XEmitterEntity::SetWindVector(const XVector3& wind) {
  if (!m_Finished && m_Emitter) m_Emitter->SetWindVector(&wind);
}

void XEmitterEntity::Update(uint32_t) {
  if (m_Finished) return;
  if (m_Kill) m_ParticleCount = 0;
  if (m_Kill || (m_Expired && m_ParticleCount == 0)) m_Finished = 1;
}
