// The front-end framework's classes built so far, queued for registration in order.
#pragma once

#include "XBase/Zelmo.h"
#include "XBase/ZelPtr.h"
#include "XBase/IXObjectStream.h"

void RegisterFrontEndClasses();

// An object of class T made through the class registry by its class id, held by the caller;
// null when the class is not registered.
template <class T>
ZelPtr<T> CreateByClassId(const _ZELGUID& clsid) {
  ZelIUnknown* obj = ZelCreateInstance(clsid);
  return ZelPtr<T>(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
}
