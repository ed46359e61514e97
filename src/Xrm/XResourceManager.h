// The engine's resource registry, a singleton service that the application makes exist at
// start. Headless stand-in: it holds nothing.
#pragma once
#include "XBase/ZelClass.h"

class XResourceManager : public ZelObject<IXTypedObject, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XResourceManager)
  ZEL_DECLARE_CLASS(XResourceManager, ZelSingletonClass)

 public:
  XResourceManager() = default;
};
