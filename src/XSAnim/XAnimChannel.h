// The container form of one channel of a clip: its flag bits, its infinity modes and its keys
// as 32-bit floats ("KeyArray": six components per key, in the order of the key record).
#pragma once
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"
#include "XSAnim/XSAnimEnums.h"

class XAnimChannel : public XContainer {
  ZEL_DECLARE_CLASS(XAnimChannel, XContainerClass)

 public:
  bool GetMustContribute() const { return m_MustContribute; }
  void SetMustContribute(bool value) { m_MustContribute = value; }
  bool GetIsWeighted() const { return m_IsWeighted; }
  void SetIsWeighted(bool value) { m_IsWeighted = value; }
  bool GetIsStatic() const { return m_IsStatic; }
  void SetIsStatic(bool value) { m_IsStatic = value; }
  bool GetIsLinear() const { return m_IsLinear; }
  void SetIsLinear(bool value) { m_IsLinear = value; }
  InfinityType GetPreInfinity() const { return static_cast<InfinityType>(m_PreInfinity); }
  void SetPreInfinity(InfinityType value) { m_PreInfinity = value; }
  InfinityType GetPostInfinity() const { return static_cast<InfinityType>(m_PostInfinity); }
  void SetPostInfinity(InfinityType value) { m_PostInfinity = value; }

  // Array field, changed only through the engine's array operations.
  XMField<float> m_KeyArray;

  static ZelResult InitClass(ZelClass* cls);

 private:
  bool m_MustContribute = false;
  bool m_IsWeighted = false;
  bool m_IsStatic = false;
  bool m_IsLinear = false;
  uint32_t m_PreInfinity = kInfinityInvalid;
  uint32_t m_PostInfinity = kInfinityInvalid;
};
