// The store of data resources (texts and other named data), a singleton service the
// application creates and initialises at start. Headless stand-in: it keeps its capacities
// and counts its initialisations; it holds no resources.
#pragma once
#include <cstdint>

#include "XBase/ZelClass.h"

class XDataResourceManager : public ZelObject<IXTypedObject, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XDataResourceManager)
  ZEL_DECLARE_CLASS(XDataResourceManager, ZelSingletonClass)

 public:
  // Reads "DRM.MaxInstances" (3000) and "DRM.MaxHooks" (256).
  XDataResourceManager();
  virtual ZelResult Initialize();

  uint32_t GetMaxInstances() const { return m_MaxInstances; }
  uint32_t GetMaxHooks() const { return m_MaxHooks; }
  uint32_t GetInitializeCount() const { return m_Initializations; }

 private:
  uint32_t m_MaxInstances = 3000;
  uint32_t m_MaxHooks = 256;
  uint32_t m_Initializations = 0;
};
