// A level-of-detail core: the integer part of Detail picks the one child entered (capped at
// the last).
#pragma once
#include "XS/XCore.h"
#include "XS/XSEnums.h"

class XDetail : public XCore {
  ZEL_DECLARE_CLASS(XDetail, XContainerClass)

 public:
  float GetDetail() const { return m_Detail; }
  void SetDetail(float value) { m_Detail = value; }
  DetailMode GetDetailMode() const { return static_cast<DetailMode>(m_DetailMode); }
  void SetDetailMode(DetailMode value) { m_DetailMode = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  float m_Detail = 0.0f;
  uint32_t m_DetailMode = kDetailModeDynamic;  // whether the cull/sort recomputes Detail from distance
};
