// Scene-graph containers made by the resource code, each held by the pointer returned.
#pragma once
#include "XBase/IXObjectStream.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/XContainer.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSimpleShader.h"
#include "XS/XTextureStage.h"

// A new container of class T (its class object made ready first), or null.
template <class T>
ZelPtr<T> XrmMake() {
  ZelIUnknown* made = T::StaticClass()->CreateInstance();
  return ZelPtr<T>(made ? static_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
}

// A new object of class clsid through the object manager, held through its interface iid, or
// null.
template <class I>
ZelPtr<I> XrmCreate(const _ZELGUID& clsid, const _ZELGUID& iid) {
  void* p = nullptr;
  ZelPtr<I> held;
  if (ZelCreateInstance(clsid, iid, &p) >= 0 && p) held.Attach(static_cast<I*>(p));
  return held;
}

// An archived object as the container class T (or a class derived from it), else null.
template <class T>
T* XrmAs(IXSerializable* object) {
  ZelClass* cls = object ? object->GetClass() : nullptr;
  return cls && cls->IsKindOf(T::StaticClass()) ? static_cast<T*>(static_cast<XContainer*>(object)) : nullptr;
}

// When the shader's first texture stage holds a graphics-API texture handle, the stage is
// replaced by a copy without one, so that the texture is made again when next drawn.
inline void XrmDropTextureHandle(XSimpleShader* shader) {
  if (!shader || shader->m_TextureStages.GetCount() == 0) return;
  auto* stage = XSCast<XTextureStage>(shader->m_TextureStages[0]);
  if (!stage || stage->GetApiHandle() == 0) return;
  ZelPtr<XContainer> copy(stage->Clone());
  auto* fresh = XSCast<XTextureStage>(copy.Get());
  if (!fresh) return;
  fresh->SetApiHandle(0);
  shader->SetTextureStage(fresh);
}
