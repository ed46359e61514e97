// The root of an archive of emitter definitions ("ParticleData.zel"): the definitions in
// index order. Each definition's Name names it.
#pragma once
#include <cstdint>

#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

class XParticleEmitter;

class XParticleEmitterList : public XContainer {
  ZEL_DECLARE_CLASS(XParticleEmitterList, XContainerClass)

 public:
  uint32_t GetCount() const { return m_Emitters.GetCount(); }
  // Null past the end or for an element of another class.
  XParticleEmitter* GetAt(uint32_t index) const;
  void Append(XParticleEmitter* emitter);

  // Changed only through the engine's array operations, which keep shared arrays
  // copy-on-write.
  XMField<XContainer*> m_Emitters;

  static ZelResult InitClass(ZelClass* cls);
};
