// The stipple pattern of lines.
#pragma once
#include "XS/XAttribute.h"

// An attribute whose setters call SetChanged(true) on every call, even when the new value equals
// the old one.
class XLineStipple : public XAttribute {
  ZEL_DECLARE_CLASS(XLineStipple, XContainerClass)

 public:
  uint16_t GetRepeatFactor() const { return m_RepeatFactor; }
  void SetRepeatFactor(uint16_t value) {
    m_RepeatFactor = value;
    SetChanged(true);
  }
  uint16_t GetPattern() const { return m_Pattern; }
  void SetPattern(uint16_t value) {
    m_Pattern = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint16_t m_RepeatFactor = 1;
  // 0xFFFF has all 16 bits set, a pattern without gaps.
  uint16_t m_Pattern = 0xFFFF;  // 16 bits
};
