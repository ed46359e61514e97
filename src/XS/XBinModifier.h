// A group that moves the scene bins of the shapes below by signed offsets (8-bit arithmetic
// that wraps).
#pragma once
#include "XS/XGroup.h"

class XBinModifier : public XGroup {
  ZEL_DECLARE_CLASS(XBinModifier, XContainerClass)

 public:
  int8_t GetOpaqueModifier() const { return m_OpaqueModifier; }
  void SetOpaqueModifier(int8_t value) { m_OpaqueModifier = value; }
  int8_t GetTransparentModifier() const { return m_TransparentModifier; }
  void SetTransparentModifier(int8_t value) { m_TransparentModifier = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  int8_t m_OpaqueModifier = 0;
  int8_t m_TransparentModifier = 0;
};
