// Scene-graph containers made by the resource code, each held by the pointer returned.
#pragma once
#include "XBase/IXObjectStream.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XContainer.h"

// A new container of class T (its class object made ready first), or null.
template <class T>
ZelPtr<T> XrmMake() {
  ZelIUnknown* made = T::StaticClass()->CreateInstance();
  return ZelPtr<T>(made ? static_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
}
