// Screen-space text lines, one per element of the parallel arrays Text, Position, FontSize
// and Color, all in one texture font. Always reported opaque.
#pragma once
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XGeometry.h"

class XTexFont;

class XScreenText : public XGeometry {
  ZEL_DECLARE_CLASS(XScreenText, XContainerClass)

 public:
  XScreenText();
  ~XScreenText() override;

  XTexFont* GetFont() const { return m_Font.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetFont(XTexFont* value);

  // Appends one line (text, position, font size, colour, in that order) and returns its
  // index: the number of lines before the call.
  uint32_t AddLine(const XString& text, const XCoord2f& position, uint16_t fontSize, const XColor4f& color);
  // Removes every line.
  void Clear();

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XString> m_Text;
  XMField<XColor4f> m_Color;
  XMField<uint16_t> m_FontSize;
  XMField<XCoord2f> m_Position;  // screen position of each line

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XTexFont> m_Font;
};
