// Glyph quads taken from a font of several texture pages (the high byte of FrameNumber is
// the page, the low byte the cell), with optional gradient colours; texts are laid out in it.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XGeometry.h"
#include "XS/XSEnums.h"

class XMultiPageSpriteSet : public XGeometry {
  ZEL_DECLARE_CLASS(XMultiPageSpriteSet, XContainerClass)

 public:
  uint8_t GetRenderHints() const { return m_RenderHints; }
  void SetRenderHints(uint8_t value) { m_RenderHints = value; }
  GradientFlags GetGradientSettings() const { return static_cast<GradientFlags>(m_GradientSettings); }
  void SetGradientSettings(GradientFlags value) { m_GradientSettings = value; }
  const XColor4ub* GetTopColor() const { return &m_TopColor; }
  void SetTopColor(const XColor4ub* value) {
    if (value) m_TopColor = *value;
  }
  const XColor4ub* GetBottomColor() const { return &m_BottomColor; }
  void SetBottomColor(const XColor4ub* value) {
    if (value) m_BottomColor = *value;
  }
  uint32_t GetFirstGradientCharacter() const { return m_FirstGradientCharacter; }
  void SetFirstGradientCharacter(uint32_t value) { m_FirstGradientCharacter = value; }
  float GetWidthCutOff() const { return m_WidthCutOff; }
  void SetWidthCutOff(float value) { m_WidthCutOff = value; }
  float GetHeightCutOff() const { return m_HeightCutOff; }
  void SetHeightCutOff(float value) { m_HeightCutOff = value; }

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint16_t> m_FrameNumber;  // page << 8 | cell
  XMField<XCoord3f> m_Position;     // glyph centres
  XMField<float> m_Rotation;
  XMField<XVector2f> m_Size;  // half width and half height
  XMField<XColor4ub> m_Color;
  XMField<uint8_t> m_Enable;

  // Not reflected: set to 1 by the constructor and again by whoever edits the arrays.
  uint8_t m_ChangedMark = 1;

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint8_t m_RenderHints = 0;
  uint32_t m_GradientSettings = kGradientNone;
  XColor4ub m_TopColor{0, 0, 0, 0};
  XColor4ub m_BottomColor{0, 0, 0, 0};
  uint32_t m_FirstGradientCharacter = 0;  // glyphs before it keep their plain colour
  float m_WidthCutOff = 0.0f;
  float m_HeightCutOff = 0.0f;  // fraction of the glyph height cut off its texture rectangle
};
