// A render-effect shape for a feedback blur. Its colours and separation are stored and
// archived; the shape is otherwise drawn like any shape.
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XShape.h"

class XBlurEffect : public XShape {
  ZEL_DECLARE_CLASS(XBlurEffect, XContainerClass)

 public:
  const XColor4ub* GetBlendColour() const { return &m_BlendColour; }
  void SetBlendColour(const XColor4ub* value) {
    if (value) m_BlendColour = *value;
  }
  uint32_t GetBlurSeparation() const { return m_BlurSeparation; }
  void SetBlurSeparation(uint32_t value) { m_BlurSeparation = value; }
  const XColor4ub* GetFeedbackColour() const { return &m_FeedbackColour; }
  void SetFeedbackColour(const XColor4ub* value) {
    if (value) m_FeedbackColour = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XColor4ub m_BlendColour{255, 255, 255, 96};
  uint32_t m_BlurSeparation = 1;
  XColor4ub m_FeedbackColour{255, 255, 255, 255};
};
