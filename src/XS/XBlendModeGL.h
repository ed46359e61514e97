// The frame-buffer blend factors. One and Zero together mean no blending.
#pragma once
#include "XS/XAttribute.h"
#include "XS/XSEnums.h"

class XBlendModeGL : public XAttribute {
  ZEL_DECLARE_CLASS(XBlendModeGL, XContainerClass)

 public:
  BlendFactor GetSourceFactor() const { return static_cast<BlendFactor>(m_SourceFactor); }
  // Marks the attribute changed without comparing, so setting the value it already has counts as a
  // change too.
  void SetSourceFactor(BlendFactor value) {
    m_SourceFactor = value;
    SetChanged(true);
  }
  BlendFactor GetDestFactor() const { return static_cast<BlendFactor>(m_DestFactor); }
  void SetDestFactor(BlendFactor value) {
    m_DestFactor = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  // Held as uint32_t, the type named in the field record, hence the cast in the getter.
  uint32_t m_SourceFactor = kBlendFactorOne;
  uint32_t m_DestFactor = kBlendFactorZero;
};
