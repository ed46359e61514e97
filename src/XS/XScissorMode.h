// The scissor test and its rectangle, in pixels.
#pragma once
#include "XS/XAttribute.h"

// Holds the scissor switch and rectangle and marks the attribute changed on every write, even when
// the new value equals the old one. The values are set one by one, so a rectangle being moved is a
// mix of old and new until the last setter has run.
class XScissorMode : public XAttribute {
  ZEL_DECLARE_CLASS(XScissorMode, XContainerClass)

 public:
  bool GetEnable() const { return m_Enable; }
  void SetEnable(bool value) {
    m_Enable = value;
    SetChanged(true);
  }
  uint32_t GetLeft() const { return m_Left; }
  void SetLeft(uint32_t value) {
    m_Left = value;
    SetChanged(true);
  }
  uint32_t GetBottom() const { return m_Bottom; }
  void SetBottom(uint32_t value) {
    m_Bottom = value;
    SetChanged(true);
  }
  uint32_t GetWidth() const { return m_Width; }
  void SetWidth(uint32_t value) {
    m_Width = value;
    SetChanged(true);
  }
  uint32_t GetHeight() const { return m_Height; }
  void SetHeight(uint32_t value) {
    m_Height = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  bool m_Enable = false;
  // Unsigned, so the rectangle cannot start at a negative pixel.
  uint32_t m_Left = 0;
  uint32_t m_Bottom = 0;
  uint32_t m_Width = 0;
  uint32_t m_Height = 0;
};
