/*
 * Registers the emitter list as a container class with one reference-array field; lookups read
 * that array directly, while appending goes through the engine's array call.
 */
#include "XSPx/XParticleEmitterList.h"

#include "XS/XSFieldRecords.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"

ZEL_CLASS_RECORD(XParticleEmitterList, "XParticleEmitterList", CLSID_XParticleEmitterList, &g_XSPxUnit, 0);
XContainerClass XParticleEmitterList::s_Class(&s_XParticleEmitterList_Record, XContainer::StaticClass(),
                                              &ZelFactory<XParticleEmitterList>, kZelCategoryContainer,
                                              &XParticleEmitterList::InitClass);

XParticleEmitter* XParticleEmitterList::GetAt(uint32_t index) const {
  // The bound is tested before the array is touched: with three emitters, index 2 is read and
  // index 3 gives null, as does index 0 on an empty list.
  return index < m_Emitters.GetCount() ? XSCast<XParticleEmitter>(m_Emitters[index]) : nullptr;
}

void XParticleEmitterList::Append(XParticleEmitter* emitter) {
  ZelAppendMFCtr(this, XSFieldOffset(this, &m_Emitters), emitter);
}

ZelResult XParticleEmitterList::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_ARRAY_FIELD(XParticleEmitterList, XParticleEmitter, Emitters, 0, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The descriptor is built on the k_Emitters record and added before the base Initialize runs.
  XMFCtrDescriptor::Create(cls, &k_Emitters);
  return XContainerClass::Initialize(cls);
}
