// Asking an object for an interface into a counted pointer.
#pragma once
#include "XBase/ZelPtr.h"
#include "XBase/ZelUnknown.h"

// The object's interface iid, held; empty when there is no object or it refuses.
template <class I>
ZelPtr<I> XOglQuery(ZelIUnknown* object, const _ZELGUID& iid) {
  ZelPtr<I> held;
  void* out = nullptr;
  if (object && object->QueryInterface(iid, &out) >= 0 && out) held.Attach(static_cast<I*>(out));
  return held;
}
