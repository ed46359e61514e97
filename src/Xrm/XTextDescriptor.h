// The descriptor of a text resource: a multi-page texture font bound to a template shape
// (under a template group), the scene its instances go to by default, render flags, the
// drop-shadow offset numerators, the colours new instances start with and a character table.
// Its measuring operations give text widths in units of the font's line height (the height of
// glyph 0 of page 0), through the font interface's character map. Its instances come from the
// text pool.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XPooledDescriptor.h"
#include "Xrm/XResourceRenderStates.h"
#include "Xrm/XTextInstance.h"
#include "Xrm/XrmArchiveReferences.h"

class XAttribute;
class XGroup;
class XMultiTexFont;
class XShape;

// One entry of the character table.
struct XTextCharEntry {
  uint16_t Unicode = 0;
  uint16_t MappedVal = 0;
  uint16_t Index = 0;
};

class XTextDescriptor : public XPooledDescriptor<XTextInstance, kResourceTypeText>, public IXArchiveReferences {
  ZEL_DECLARE_OBJECT(XTextDescriptor)
  ZEL_DECLARE_CLASS(XTextDescriptor, ZelClass)

 public:
  static constexpr uint16_t kFlagDepthWrite = 0x0001;
  static constexpr uint16_t kFlagDepthCheck = 0x0002;
  static constexpr uint16_t kFlagAdditive = 0x0010;
  static constexpr uint16_t kFlagShadow = 0x0200;       // new instances show the shadow
  static constexpr uint16_t kFlagRenderHints = 0x0400;  // new instances set RenderHints 1
  static constexpr uint16_t kNotAGlyph = 0xF000;        // glyph indices from here up are none

  XTextDescriptor();
  ~XTextDescriptor() override;

  // The base record, then "TextGroup", "TextShape", "TextFont" (object references),
  // "NumChars" (32 bits), "SceneIndex" (8), "Flags" (16), "ShadowX", "ShadowY" (floats),
  // "ForegroundColour", "BackgroundColour" (32 bits, 0xRRGGBBAA), then NumChars entries of
  // "Index", "MappedVal", "Unicode" (16 bits each). Read drops the archived shadow offsets
  // (0.1 and -0.1 stay) and refuses a character count the data left cannot hold.
  ZelResult Write(IXObjectOutputStream* out) override;
  ZelResult Read(IXObjectInputStream* in) override;
  const char* GetTypeName() const override { return "Text"; }
  // Takes over the scene and the flags, sets the prepared bit, and takes the shape from the
  // first child of its own group and the font from that shape's shader.
  ZelResult CopyFrom(IXBaseResourceDescriptor* old) override;
  // 0x80000008 when prepared already, or (logged) without a template shape whose shader is a
  // multi-page texture font; else the scene becomes the one the string tables bind.
  ZelResult Prepare() override;
  // 0x80000008 when not prepared; else the font goes to the font interface's Initialise.
  ZelResult PostLoad() override;
  // Clears the prepared bit and drops shape, font and group.
  ZelResult Unprepare() override;

  // The shared attribute of the setting into the font, and the Flags bit.
  ZelResult SetDepthWrite(bool on);
  ZelResult SetDepthCheck(bool on);
  ZelResult SetAdditive(bool on);

  // ---- Measuring (units of the line height; 0 while it is 0 or no map is bound) ----------
  // The hook every text passes through before the character map, and its 8- and 16-bit cuts.
  static uint16_t MapCharacter(uint16_t code) { return code; }
  static int32_t MapCharacterTo8(int32_t code) { return static_cast<int8_t>(code); }
  static int32_t MapCharacterTo16(int32_t code) { return static_cast<uint16_t>(code); }
  static uint16_t UnmapCharacter(uint16_t code) { return code; }
  float GetCharWidth(uint16_t code) const;
  float GetTextWidth(const char* utf8) const;
  float GetTextWidth(const uint16_t* codes) const;
  float GetTextWidth(const uint8_t* bytes) const;
  // Twice the sum of the widths (not divided by the line height) of the glyphs below 0xF000.
  float GetRawWidth(const uint16_t* glyphs, uint32_t count) const;
  // Leading characters whose running width × scale stays at or below limit; the glyph
  // variant skips by glyph index instead of by code.
  uint32_t CountFittingChars(const uint16_t* codes, float limit, float scale) const;
  uint32_t CountFittingCharsByGlyph(const uint16_t* codes, float limit, float scale) const;
  uint32_t CountFittingChars(const uint8_t* bytes, float limit, float scale) const;
  // Leading bytes, in whole characters.
  uint32_t CountFittingBytes(const char* utf8, float limit, float scale) const;
  // One entry per entry i >= 1 of the font's character map, sorted by Unicode.
  ZelResult BuildCharacterTable();
  const std::vector<XTextCharEntry>& GetCharacterTable() const { return m_Chars; }
  void SetCharacterTable(std::vector<XTextCharEntry> table) { m_Chars = std::move(table); }
  // The first polygon offset among the font's attributes (0, 0 without one); setting both to 0
  // removes it.
  void GetPolygonOffset(float* zOffset, float* slopeScale) const;
  ZelResult SetPolygonOffset(float zOffset, float slopeScale);

  // ---- Glyph metrics shared with the instances ---------------------------------------------
  // Width and height of glyph g in the font's pages, or null when g is no glyph of them.
  static const XVector2f* GlyphSize(const XMultiTexFont* font, uint16_t g);
  // The height of glyph 0 of page 0 (0 without one).
  static float LineHeight(const XMultiTexFont* font);
  // The font interface's glyph index of the code, or kNotAGlyph without a bound map.
  static uint16_t GlyphOf(uint16_t code);

  XGroup* GetTextGroup() const { return m_Group.Get(); }
  XShape* GetTextShape() const { return m_Shape.Get(); }
  XMultiTexFont* GetTextFont() const { return m_Font.Get(); }
  uint16_t GetFlags() const { return m_Flags; }
  void SetFlags(uint16_t flags) { m_Flags = flags; }
  float GetShadowX() const { return m_ShadowX; }
  float GetShadowY() const { return m_ShadowY; }
  void SetShadowX(float x) { m_ShadowX = x; }
  void SetShadowY(float y) { m_ShadowY = y; }
  const XColor4ub& GetForegroundColour() const { return m_Foreground; }
  const XColor4ub& GetBackgroundColour() const { return m_Background; }
  void SetForegroundColour(const XColor4ub& c) { m_Foreground = c; }
  void SetBackgroundColour(const XColor4ub& c) { m_Background = c; }
  // What a bundle is made of, for the tools and tests that build one in memory: the group,
  // its shape, and the shape's shader as the font.
  void SetTemplate(XGroup* group, XShape* shape);

  static ZelResult SetMaxInstances(uint16_t n) { return Pool::SetMaxInstances(n); }
  static uint16_t GetMaxInstances() { return Pool::GetMaxInstances(); }
  static uint16_t GetNumInstancesInUse() { return Pool::GetNumInstancesInUse(); }
  static void CountInstancesByDescriptor(uint32_t* counts) { Pool::CountInstancesByDescriptor(counts); }
  static const XResourceRenderStates& GetRenderStates() { return s_States; }

  // IXArchiveReferences: the group, the shape and the font.
  void ForEachReference(Visit visit, void* data) override;
  void ClearReferences() override;

 private:
  // Sum of width / line height over the glyphs of codes; glyphs from 0xF000 add nothing.
  float SumWidths(const std::vector<uint16_t>& codes) const;
  void SetFontAttribute(XAttribute* attribute);

  ZelPtr<XGroup> m_Group;
  ZelPtr<XShape> m_Shape;
  ZelPtr<XMultiTexFont> m_Font;
  uint16_t m_Flags = 0;
  float m_ShadowX = 0.1f;
  float m_ShadowY = -0.1f;
  XColor4ub m_Foreground{255, 255, 255, 255};
  XColor4ub m_Background{0, 0, 0, 255};
  std::vector<XTextCharEntry> m_Chars;
  bool m_BadReference = false;

  static XResourceRenderStates s_States;
};

// The 16-bit codes of UTF-8 text (Utf8Decode's reading), without the terminator.
std::vector<uint16_t> XTextDecode(const char* utf8, const char* end = nullptr);
