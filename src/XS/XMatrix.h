// A core that places the group's children with a local 4x3 matrix (three rows of the 3x3
// part, then the translation row; points are row vectors).
#pragma once
#include "XMath/XMatrix43.h"
#include "XS/XCore.h"

class XMatrix : public XCore {
  ZEL_DECLARE_CLASS(XMatrix, XContainerClass)

 public:
  const XMatrix43* GetMatrix() const { return &m_Matrix; }
  void SetMatrix(const XMatrix43* value) {
    if (value) m_Matrix = *value;
  }
  uint32_t GetFlags() const { return m_Flags; }
  void SetFlags(uint32_t value) { m_Flags = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XMatrix43 m_Matrix = XMatrix43::Identity;
  uint32_t m_Flags = 0;  // stored and archived
};
