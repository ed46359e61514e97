// One page of a multi-page texture font: its texture stage and, per glyph, its character
// code, where it lies in the texture, its size and its kerning columns.
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XShader.h"

class XTextureStage;

class XMultiTexFontPage : public XShader {
  ZEL_DECLARE_CLASS(XMultiTexFontPage, XContainerClass)

 public:
  XMultiTexFontPage();
  ~XMultiTexFontPage() override;

  XTextureStage* GetTexture() const { return m_Texture.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetTexture(XTextureStage* value);

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint16_t> m_CharacterMap;  // character code of each glyph
  XMField<XCoord2f> m_CharCoords;    // lower-left corner of each glyph, v upward
  XMField<XVector2f> m_CharSizes;    // width and height of each glyph, texture units
  // Two bytes per glyph (one per edge column), one bit per band of the glyph's height in which
  // that column has ink.
  XMField<uint8_t> m_CharKernLeft;
  XMField<uint8_t> m_CharKernRight;

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XTextureStage> m_Texture;
};
