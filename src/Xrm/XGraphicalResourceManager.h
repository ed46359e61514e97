// The store of graphical resources (bitmaps, meshes, sprite sets, particle sets, texts,
// nulls), a singleton service reached through the render manager. Headless stand-in: it
// keeps the capacity of each resource kind and holds no resources.
#pragma once
#include <cstdint>

#include "XBase/ZelClass.h"

class XGraphicalResourceManager : public ZelObject<IXTypedObject, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XGraphicalResourceManager)
  ZEL_DECLARE_CLASS(XGraphicalResourceManager, ZelSingletonClass)

 public:
  static constexpr uint32_t kResourceKinds = 7;
  // Each of "GRM.MaxBitmaps" … "GRM.MaxNulls" found sets the capacity of kinds 0-6.
  XGraphicalResourceManager();
  uint32_t GetCapacity(uint32_t kind) const { return kind < kResourceKinds ? m_Capacity[kind] : 0; }

 private:
  uint32_t m_Capacity[kResourceKinds] = {512, 256, 64, 64, 64, 128, 1024};
};

// The service (created on first use).
XGraphicalResourceManager* GetGraphicalResourceManager();
