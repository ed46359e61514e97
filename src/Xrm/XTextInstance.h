// A live instance of a text resource showing one line of text: one glyph sprite per character
// in a multi-page sprite set of its own, optionally preceded by a drop-shadow copy of every
// glyph (sprites 0 .. n-1 the shadows, n .. 2n-1 the text). Characters become glyphs through
// the font interface's character map; a code whose glyph is not in the font's pages (or any
// code while no map is bound) is left out of the line. Every change requests a layout, which
// runs once at the instance's next frame update, however many changes came before. A
// character animation moves each glyph by a transform of its own, driven by clips of a mesh
// resource's clip library, until every clip has run out.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XGraphBasedInstance.h"

class IXAnimClipLibrary;
class IXAnimInstance;
class IXAnimScheduler;
class XGroup;
class XMultiPageSpriteSet;
class XMultiTexFont;
class XShape;
class XTextDescriptor;
class XTransform;

class XTextInstance : public XGraphBasedInstance {
 public:
  // Justification: bits 2-3 horizontal (0 centred, 4 left edge at 0, 8 right edge at 0), bits
  // 0-1 vertical (1 half a line down, 2 half a line up).
  static constexpr uint32_t kCentred = 0;
  static constexpr uint32_t kLeft = 4;
  static constexpr uint32_t kRight = 8;
  static constexpr uint32_t kLineDown = 1;
  static constexpr uint32_t kLineUp = 2;

  XTextInstance();
  ~XTextInstance() override;

  uint32_t GetType() const override { return kResourceTypeText; }
  const char* GetTypeName() const override { return "XTextInstance"; }
  // The root group in the scene bin over a copy of the template shape whose geometry is a new
  // sprite set and whose shader stays the descriptor's font; the descriptor's colours and
  // shadow flag. 0x80000008 for a descriptor that is not a prepared text.
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override;
  // A pending layout first, then the character animation's clock.
  ZelResult Update(float seconds) override;
  // Prints an error for a zero Z scale and applies it anyway; an unchanged scale is skipped
  // unless forced; else the layout is requested.
  ZelResult SetScale(const XVector3& scale, bool force) override;
  using XGraphBasedInstance::SetScale;
  ZelResult Cleanup() override;
  virtual uint32_t GetJustification() const { return m_Justification; }

  // ---- The text -----------------------------------------------------------------------------
  // UTF-8 through 16-bit codes: into buffer when it holds capacity units and the text fits
  // there, else into a buffer of the instance's own.
  ZelResult SetText(const char* utf8, uint16_t* buffer = nullptr, uint32_t capacity = 0);
  ZelResult SetTextWide(const uint16_t* codes);
  // Each byte (0-255) is its own code.
  ZelResult SetText8(const char* bytes);
  // Only the codes below 0xF000 are kept.
  ZelResult SetTextCodes(const uint16_t* codes);
  // Has the font interface make the glyphs ahead of time; nothing else changes.
  ZelResult PrepareText(const char* utf8);
  ZelResult PrepareText(const uint16_t* codes);
  // Every glyph made again where its slot was taken over, re-read, and laid out at once.
  ZelResult RefreshText();
  // The codes shown, as UTF-8.
  XString GetText() const;

  // ---- Colours, shadow, justification -------------------------------------------------------
  ZelResult SetForegroundColour(const XColor4ub& colour);
  // RGBA bytes in one word, red lowest.
  ZelResult SetForegroundColour(uint32_t rgba);
  uint32_t GetForegroundColour() const;
  // Alpha not 0 turns the shadow on and colours every shadow sprite; alpha 0 turns it off.
  ZelResult SetBackgroundColour(const XColor4ub& colour);
  const XColor4ub& GetTextColour() const { return m_TextColour; }
  const XColor4ub& GetShadowColour() const { return m_ShadowColour; }
  // a from 0 to 1 into both alpha bytes.
  ZelResult SetAlpha(float a);
  // Per-glyph colours (count = glyphs): the text sprites' entries, the shadows' (null without
  // the shadow).
  XColor4ub* EditTextColours(uint32_t* count);
  XColor4ub* EditShadowColours(uint32_t* count);
  ZelResult SetJustification(uint32_t flags);
  void SetShadow(bool on);
  bool GetShadow() const { return m_Shadow; }
  // For the next layout; no request of their own.
  void SetWidthCutOff(float v) { m_WidthCutOff = v; }
  void SetHeightCutOff(float v) { m_HeightCutOff = v; }
  float GetHeightCutOff() const { return m_HeightCutOff; }
  void SetGradient(const XColor4ub* top, const XColor4ub* bottom);

  // ---- Measuring ---------------------------------------------------------------------------
  // The laid-out width times the x scale; a layout still pending runs first, so the width is
  // that of the text and scale last set, not of what the last frame showed.
  float GetTextSize();
  float GetTextWidth() const;
  float GetUtf8Width(const char* utf8, const char* end = nullptr) const;
  float GetRangeWidth(uint32_t first, uint32_t count) const;
  uint32_t GetCharIndexAtX(float x);
  uint32_t GetNumGlyphs() const { return static_cast<uint32_t>(m_Glyphs.size()); }
  uint16_t GetGlyph(uint32_t i) const { return i < m_Glyphs.size() ? m_Glyphs[i] : 0; }
  uint16_t GetGlyphCode(uint32_t i) const;
  float GetScaleY() const { return GetScale()->y; }
  uint8_t GlyphToAscii(uint16_t glyph) const;

  // ---- Render state of this instance alone ---------------------------------------------------
  ZelResult SetInstanceDepthCheck(bool on);
  ZelResult SetInstanceDepthWrite(bool on);
  void SetShapeFlags(uint32_t v);

  // ---- Character animation and other placements ----------------------------------------------
  // The clip library of the named mesh resource; per glyph a group over a transform, an
  // animation instance bound to it and a scheduler. An empty name removes them.
  ZelResult SetCharacterAnimation(const char* name);
  // names: groups of alternatives split at ';', clips within a group at ','. Glyph i plays a
  // clip drawn from group i mod groups; with a delay each glyph starts delay ms after the one
  // before (a negative delay runs from the last glyph). A seed of 0 draws from the generator
  // all texts share.
  ZelResult PlayCharacterAnimations(const char* names, int32_t delayMs, uint32_t seed, float speed);
  ZelResult StopCharacterAnimations();
  bool IsCharacterAnimationDone();
  // Appends the glyphs of [utf8, end) at the pen (moved on), of height size.y; out count =
  // glyphs added.
  ZelResult AppendText(const char* utf8, const char* end, XVector3& pen, const XVector2f& size,
                       const XColor4ub& colour, uint32_t* count);
  // A line wider than the visible width as a looping ticker: the next phase, or -1 when the
  // line fits.
  float ScrollText(float phase, float visibleWidth);
  // Several lines within maxWidth; value is returned (-1 when nothing moved).
  float WrapText(bool centre, float value, float maxWidth, float firstLineOffset);

  // ---- For the tests and tools --------------------------------------------------------------
  XMultiPageSpriteSet* GetSpriteSet() const { return m_Sprites.Get(); }
  XMultiTexFont* GetFont() const { return m_Font.Get(); }
  XShape* GetShape() const { return m_Shape.Get(); }
  bool IsLayoutPending() const { return m_LayoutPending; }
  bool IsAnimating() const { return m_Animating; }
  uint32_t GetLayoutCount() const { return m_Layouts; }
  IXAnimScheduler* GetGlyphScheduler(uint32_t i) const {
    return i < m_Schedulers.size() ? m_Schedulers[i].Get() : nullptr;
  }
  XTransform* GetGlyphTransform(uint32_t i) const { return i < m_Transforms.size() ? m_Transforms[i].Get() : nullptr; }
  const std::vector<XCoord2f>& GetBasePositions() const { return m_BasePositions; }
  const std::vector<XVector2f>& GetBaseHalfSizes() const { return m_BaseHalfSizes; }
  static uint32_t GetLiveCount() { return s_Live; }

 private:
  XTextDescriptor* Text() const;
  // Stores the codes and their glyphs, leaving out the codes that have no glyph of the font.
  void StoreCodes(const std::vector<uint16_t>& codes);
  void RequestLayout();
  void Layout();
  // The requested layout now, leaving the update list unless an animation keeps it there.
  void RunPendingLayout();
  ZelResult Register();
  void Unregister();
  // Color made len entries long where it is not: shadows in the shadow colour, text in the
  // text colour.
  XColor4ub* ColoursOfLength(uint32_t len);
  void ClearAnimation(bool keepName);
  void ApplyGlyphTransforms();
  // Writes sprite i's (and with the shadow, its shadow's) enable, position and size.
  void PlaceGlyph(uint32_t i, const XCoord3f& at, const XVector2f& half, uint8_t* enable);
  uint32_t SpriteCount() const;

  ZelPtr<XMultiTexFont> m_Font;
  ZelPtr<XMultiPageSpriteSet> m_Sprites;
  ZelPtr<XShape> m_Shape;
  std::vector<uint16_t> m_Glyphs;
  std::vector<uint16_t> m_Codes;
  uint32_t m_Justification = kCentred;
  ZelPtr<IXAnimClipLibrary> m_Clips;
  std::vector<ZelPtr<XGroup>> m_GlyphGroups;
  std::vector<ZelPtr<XTransform>> m_Transforms;
  std::vector<ZelPtr<IXAnimInstance>> m_AnimInstances;
  std::vector<ZelPtr<IXAnimScheduler>> m_Schedulers;
  bool m_Animating = false;
  bool m_Shadow = false;
  bool m_LayoutPending = false;
  bool m_Registered = false;
  bool m_Live = false;
  float m_AnimClock = 0.0f;
  XString m_AnimName;
  std::vector<XCoord2f> m_BasePositions;
  std::vector<XVector2f> m_BaseHalfSizes;
  float m_WidthCutOff = 0.0f;
  float m_HeightCutOff = 0.0f;
  float m_ShadowDx = 0.0f;  // the last layout's shadow offset: (+dx, -dy)
  float m_ShadowDy = 0.0f;
  XColor4ub m_ShadowColour{0, 0, 0, 255};
  XColor4ub m_TextColour{255, 255, 255, 255};
  uint32_t m_Layouts = 0;

  static uint32_t s_Live;
};
