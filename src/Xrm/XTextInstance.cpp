/*
 * Turns strings into parallel lists of character codes and glyphs, then lays those glyphs out as
 * sprites along a single line. The text setters fill both lists through StoreCodes and call
 * RequestLayout, which puts the instance on the resource manager's update list; the next Update
 * runs Layout and leaves the list unless an animation is playing. Layout works in line heights,
 * with the instance scale applied outside it, and rewrites the sprite set's arrays as well as the
 * base positions that GetTextSize measures. Colour changes write straight into the sprite set,
 * where shadows come before text, so an index into the text sprites is offset by the glyph count
 * while the shadow is on.
 */
#include "Xrm/XTextInstance.h"

#include <cmath>
#include <cstdio>

#include "XS/XDepthTest.h"
#include "XS/XGroup.h"
#include "XS/XMultiPageSpriteSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTransform.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimInstance.h"
#include "XSAnim/XAnimScheduler.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XrmArrays.h"
#include "Xrm/XrmContainers.h"

// Instances between a successful Initialize and their Cleanup; m_Live makes sure each is taken off
// only once.
uint32_t XTextInstance::s_Live = 0;

namespace {
// StoreCodes keeps this glyph although it may have no size in the font; the width helpers then
// count it as 0.
constexpr uint16_t kLineBreakGlyph = 0xFFFF;
// Pairs are kerned in Layout only when both glyphs lie below this value, and glyphs above it are
// raised a little. The value itself gets neither treatment.
constexpr uint16_t kNeverKerned = 0x2600;

float GlyphWidth(const XMultiTexFont* font, uint16_t g) {
  const XVector2f* size = XTextDescriptor::GlyphSize(font, g);
  return size ? size->x : 0.0f;
}

float GlyphHeight(const XMultiTexFont* font, uint16_t g) {
  const XVector2f* size = XTextDescriptor::GlyphSize(font, g);
  return size ? size->y : 0.0f;
}

// The high byte of a glyph is its page and the low byte its slot there: glyph 0x0141 is slot 0x41
// of page 1. A null font or a page past the end gives null, which KerningSteps takes as no
// kerning.
const XMultiTexFontPage* PageOf(const XMultiTexFont* font, uint16_t g) {
  const uint32_t page = g >> 8;
  return font && page < font->m_FontPages.GetCount() ? XSCast<XMultiTexFontPage>(font->m_FontPages[page]) : nullptr;
}

// The two kerning bytes of a glyph's side, or null when the page holds none for it.
const uint8_t* KernBytes(const XMField<uint8_t>& side, uint16_t g) {
  // Two bytes per slot, so slot 0x41 reads bytes 0x82 and 0x83. Both must exist, hence the test on
  // the second one.
  const uint32_t at = 2u * (g & 0xFFu);
  return at + 1 < side.GetCount() ? side.GetData() + at : nullptr;
}

// How many kerning steps closer glyph b stands to glyph a, by the page's kerning bytes.
int KerningSteps(const XMultiTexFontPage* page, uint16_t a, uint16_t b) {
  if (!page) return 0;
  // The facing sides are compared: the left side of b, which follows, against the right side of a.
  // Both are read from the one page passed in, whatever the high bytes of a and b say.
  const uint8_t* left = KernBytes(page->m_CharKernLeft, b);
  const uint8_t* right = KernBytes(page->m_CharKernRight, a);
  if (!left || !right) return 0;
  // A bit shared by left[0] and right[1] forbids any move. Otherwise the pair closes by 2 steps
  // when neither the first bytes nor the second bytes share a bit, else by 1. With right = {1,0},
  // left = {1,0} gives 1 step and left = {0,1} gives 2.
  if ((left[0] & right[1]) != 0) return 0;
  return ((right[0] & left[0]) == 0 && (left[1] & right[1]) == 0) ? 2 : 1;
}

std::vector<uint16_t> Terminated(const uint16_t* codes) {
  std::vector<uint16_t> out;
  // A null pointer gives an empty list, just as an empty string does.
  for (const uint16_t* c = codes; c && *c; ++c) out.push_back(*c);
  return out;
}
}  // namespace

XTextInstance::XTextInstance() = default;
XTextInstance::~XTextInstance() = default;

XTextDescriptor* XTextInstance::Text() const {
  IXBaseResourceDescriptor* d = GetDescriptor();
  // The type is checked before the static_cast, so a descriptor of another kind gives null and
  // Layout falls back to a shadow offset without the descriptor's part.
  return d && d->GetType() == kResourceTypeText ? static_cast<XTextDescriptor*>(d) : nullptr;
}

ZelResult XTextInstance::Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) {
  if (!descriptor) return ZEL_E_POINTER;
  XGraphBasedInstance::Initialize(descriptor, scene, realtime);
  // Checked before the cast below, which is valid only for a text descriptor.
  if (descriptor->GetType() != kResourceTypeText || !descriptor->IsPrepared()) return ZEL_E_FAIL;
  auto* text = static_cast<XTextDescriptor*>(descriptor);
  XShape* shape = text->GetTextShape();
  if (!shape) return ZEL_E_FAIL;
  m_TextColour = text->GetForegroundColour();
  m_ShadowColour = text->GetBackgroundColour();
  m_Glyphs.clear();
  m_Codes.clear();
  m_BasePositions.clear();
  m_BaseHalfSizes.clear();
  ClearAnimation(false);
  ZelPtr<XMultiPageSpriteSet> sprites = XrmMake<XMultiPageSpriteSet>();
  // The shape is cloned because SetGeometry and later SetShader and SetFlags change it; on the
  // descriptor's template they would show in every instance made from it.
  ZelPtr<XContainer> copy(shape->Clone());
  XShape* own = XSCast<XShape>(copy.Get());
  if (!sprites || !own) return ZEL_E_FAIL;
  if (text->GetFlags() & XTextDescriptor::kFlagRenderHints) sprites->SetRenderHints(1);
  own->SetGeometry(sprites.Get());
  m_Shape = own;
  m_Sprites = sprites;
  // The font is taken from the cloned shape's shader, so glyph sizes come from the same font that
  // draws the sprites.
  m_Font = XSCast<XMultiTexFont>(own->GetShader());
  ResetTransform();
  const ZelResult r = BuildGraph(descriptor, false, own);
  if (r < 0) return r;
  // From here on the state is reset to defaults, so settings from an earlier use of the object do
  // not carry over. The live count rises only once nothing can fail any more.
  m_Justification = kCentred;
  m_Animating = false;
  m_LayoutPending = false;
  m_AnimName = XString();
  m_Shadow = (text->GetFlags() & XTextDescriptor::kFlagShadow) != 0;
  m_WidthCutOff = m_HeightCutOff = 0.0f;
  m_Live = true;
  ++s_Live;
  return ZEL_OK;
}

ZelResult XTextInstance::Cleanup() {
  // Comes first so that the manager no longer holds this instance while its sprites, shape and
  // font are released.
  Unregister();
  m_Animating = false;
  m_LayoutPending = false;
  ClearAnimation(false);
  const ZelResult r = CleanupToDescriptor();
  // Keeps the unsigned counter from wrapping below 0 when Cleanup runs twice or after an
  // Initialize that failed.
  if (m_Live) {
    m_Live = false;
    --s_Live;
  }
  m_Shape.Reset();
  m_Font.Reset();
  m_Sprites.Reset();
  m_Glyphs.clear();
  m_Codes.clear();
  return r;
}

ZelResult XTextInstance::Register() {
  // Layout requests and animation share one registration, so a second call must not add a second
  // list entry. For the same reason, whoever unregisters has to check that the other no longer
  // needs it.
  if (m_Registered) return ZEL_OK;
  XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent();
  if (!grm || grm->RegisterForUpdate(this) < 0) return ZEL_E_FAIL;
  m_Registered = true;
  return ZEL_OK;
}

void XTextInstance::Unregister() {
  if (!m_Registered) return;
  if (XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent()) grm->UnregisterForUpdate(this);
  m_Registered = false;
}

// A request made while the manager runs its frame update registers too (the manager appends
// it to the list it walks), so the new text is laid out and never left showing the old one.
void XTextInstance::RequestLayout() {
  // Later requests before the layout has run fall into the one already pending. A playing
  // animation is already on the update list, so only an idle instance has to register.
  if (m_LayoutPending) return;
  m_LayoutPending = true;
  if (!m_Animating) Register();
}

void XTextInstance::RunPendingLayout() {
  if (!m_LayoutPending) return;
  // The flag is cleared before Layout runs, so a request made during the layout counts as a new
  // one instead of being swallowed.
  m_LayoutPending = false;
  if (!m_Animating) Unregister();
  Layout();
}

ZelResult XTextInstance::Update(float seconds) {
  // The layout goes first because ApplyGlyphTransforms at the end must work on the base positions
  // of the current text.
  RunPendingLayout();
  if (!m_Animating) return ZEL_OK;
  m_AnimClock += seconds;
  bool running = false;
  for (auto& scheduler : m_Schedulers) {
    scheduler->SetTime(m_AnimClock);
    scheduler->Update();
    float left = 0.0f;
    // A scheduler that cannot tell its remaining time counts as still running; the animation ends
    // only when every one reports exactly 0.
    if (!scheduler->GetRemainingTime(&left) || left != 0.0f) running = true;
  }
  if (!running) {
    // A layout requested while the schedulers ran did not register, since m_Animating was still
    // true. Leaving the list now would strand that request.
    if (!m_LayoutPending) Unregister();
    m_Animating = false;
  }
  // Also done in the frame in which the last clip ends, so the glyphs take their final pose.
  ApplyGlyphTransforms();
  return ZEL_OK;
}

// ---- The text ---------------------------------------------------------------------------------

void XTextInstance::StoreCodes(const std::vector<uint16_t>& codes) {
  // m_Codes and m_Glyphs must stay the same length, entry i of one belonging to entry i of the
  // other; a code that is left out is therefore left out of both.
  m_Glyphs.clear();
  m_Codes.clear();
  for (uint16_t code : codes) {
    const uint16_t g = XTextDescriptor::GlyphOf(code);
    if (g != kLineBreakGlyph && !XTextDescriptor::GlyphSize(m_Font.Get(), g)) continue;
    m_Codes.push_back(code);
    m_Glyphs.push_back(g);
  }
}

ZelResult XTextInstance::SetText(const char* utf8, uint16_t* buffer, uint32_t capacity) {
  std::vector<uint16_t> codes = XTextDecode(utf8);
  // Strictly less, to leave room for the closing 0: four codes need a capacity of 5. When the text
  // does not fit, the caller's buffer is not written at all.
  if (buffer && codes.size() < capacity) {
    for (size_t i = 0; i < codes.size(); ++i) buffer[i] = codes[i];
    buffer[codes.size()] = 0;
    return SetTextWide(buffer);
  }
  codes.push_back(0);
  return SetTextWide(codes.data());
}

ZelResult XTextInstance::SetTextWide(const uint16_t* codes) {
  std::vector<uint16_t> text = Terminated(codes);
  text.push_back(0);
  // The glyphs have to be requested before StoreCodes, which drops any code whose glyph has no
  // size in the font. The closing 0 is there for this call only and is popped again so that it
  // does not become a character. Null codes clear the text.
  XFontManager::GetInstance()->AddText(text.data());
  text.pop_back();
  StoreCodes(text);
  RequestLayout();
  return ZEL_OK;
}

ZelResult XTextInstance::SetText8(const char* bytes) {
  std::vector<uint16_t> codes;
  for (const char* b = bytes; b && *b; ++b) {
    // Goes through uint8_t because char may be signed: byte 0xE9 must become code 0x00E9, not
    // 0xFFE9.
    const uint16_t code = static_cast<uint8_t>(*b);
    XFontManager::GetInstance()->AddChar(code, nullptr);
    codes.push_back(code);
  }
  StoreCodes(codes);
  RequestLayout();
  return ZEL_OK;
}

ZelResult XTextInstance::SetTextCodes(const uint16_t* codes) {
  // Unlike the other setters, this one does not ask the font manager for glyphs, so a code whose
  // glyph is not in the font yet is left out by StoreCodes.
  std::vector<uint16_t> kept;
  for (uint16_t code : Terminated(codes))
    if (code < XTextDescriptor::kNotAGlyph) kept.push_back(code);
  StoreCodes(kept);
  RequestLayout();
  return ZEL_OK;
}

ZelResult XTextInstance::PrepareText(const char* utf8) {
  std::vector<uint16_t> codes = XTextDecode(utf8);
  codes.push_back(0);
  XFontManager::GetInstance()->AddText(codes.data());
  return ZEL_OK;
}

ZelResult XTextInstance::PrepareText(const uint16_t* codes) {
  // The codes must end with a 0, as the UTF-8 overload arranges for its own list.
  XFontManager::GetInstance()->AddText(codes);
  return ZEL_OK;
}

ZelResult XTextInstance::RefreshText() {
  if (m_Codes.empty()) return ZEL_OK;
  for (uint16_t code : m_Codes) XFontManager::GetInstance()->EnsureChar(code);
  // A copy is passed because StoreCodes clears m_Codes before it reads its argument; passing the
  // member itself would lose the text.
  StoreCodes(std::vector<uint16_t>(m_Codes));
  Layout();
  return ZEL_OK;
}

XString XTextInstance::GetText() const {
  XString text;
  for (uint16_t code : m_Codes) text.AppendCodePoint(code);
  return text;
}

uint16_t XTextInstance::GetGlyphCode(uint32_t i) const {
  // Gives the stored code mapped back through UnmapCharacter, not the glyph number; 0 past the end
  // of the text.
  return i < m_Codes.size() ? XTextDescriptor::UnmapCharacter(m_Codes[i]) : 0;
}

// ---- Colours ------------------------------------------------------------------------------------

uint32_t XTextInstance::SpriteCount() const {
  return static_cast<uint32_t>(m_Shadow ? 2 * m_Glyphs.size() : m_Glyphs.size());
}

XColor4ub* XTextInstance::ColoursOfLength(uint32_t len) {
  XMField<XColor4ub>& colours = m_Sprites->m_Color;
  m_Sprites->m_ChangedMark = 1;
  // At the right length the existing entries are kept, which lets callers change one half and
  // leave the other alone. At any other length the array is refilled from the two colours, so
  // colours set per glyph are lost.
  if (colours.GetCount() == len) return XrmOwn(colours);
  const uint32_t n = static_cast<uint32_t>(m_Glyphs.size());
  // With 3 glyphs and the shadow on, a length of 6 gives entries 0-2 the shadow colour and 3-5 the
  // text colour. Any other length is filled with the text colour throughout.
  const uint32_t shadows = m_Shadow && len == 2 * n ? n : 0;
  XColor4ub* out = colours.Edit(len);
  for (uint32_t i = 0; i < len; ++i) out[i] = i < shadows ? m_ShadowColour : m_TextColour;
  return out;
}

ZelResult XTextInstance::SetForegroundColour(const XColor4ub& colour) {
  // Stored even when there are no sprites and the call fails.
  m_TextColour = colour;
  if (!m_Sprites) return ZEL_E_FAIL;
  const uint32_t n = static_cast<uint32_t>(m_Glyphs.size());
  if (m_Shadow) {
    XColor4ub* c = ColoursOfLength(2 * n);
    for (uint32_t i = n; i < 2 * n; ++i) c[i] = colour;
  } else {
    // Without the shadow a single entry serves all glyphs, so this replaces any colours set
    // through EditTextColours.
    ColoursOfLength(1)[0] = colour;
  }
  RequestLayout();
  return ZEL_OK;
}

ZelResult XTextInstance::SetForegroundColour(uint32_t rgba) {
  // 0x800000FF is red 255, green 0, blue 0, alpha 128; GetForegroundColour packs the bytes the
  // same way.
  return SetForegroundColour(XColor4ub{static_cast<uint8_t>(rgba), static_cast<uint8_t>(rgba >> 8),
                                       static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 24)});
}

uint32_t XTextInstance::GetForegroundColour() const {
  const XColor4ub& c = m_TextColour;
  return static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) |
         (static_cast<uint32_t>(c.a) << 24);
}

// Turning the shadow off with alpha 0 is what was asked: it answers 0 like turning it on.
ZelResult XTextInstance::SetBackgroundColour(const XColor4ub& colour) {
  m_ShadowColour = colour;
  if (!m_Sprites) return ZEL_E_FAIL;
  if (colour.a != 0) {
    // m_Shadow must be set before SetForegroundColour, which then makes the array two entries per
    // glyph and fills the text half. The loop at the end overwrites only the first half.
    m_Shadow = true;
    RequestLayout();
    SetForegroundColour(m_TextColour);
  } else {
    m_Shadow = false;
    RequestLayout();
    return ZEL_OK;
  }
  const uint32_t n = static_cast<uint32_t>(m_Glyphs.size());
  XColor4ub* c = ColoursOfLength(2 * n);
  for (uint32_t i = 0; i < n; ++i) c[i] = colour;
  return ZEL_OK;
}

ZelResult XTextInstance::SetAlpha(float a) {
  // The fraction is cut off, so 0.5 gives 127. a must lie within 0 to 1, as the product has to fit
  // a byte.
  const auto alpha = static_cast<uint8_t>(a * 255.0f);
  m_TextColour.a = alpha;
  m_ShadowColour.a = alpha;
  SetForegroundColour(m_TextColour);
  // The shadow follows the alpha here: a result of 0 turns it off, any other turns it on.
  return SetBackgroundColour(m_ShadowColour);
}

XColor4ub* XTextInstance::EditTextColours(uint32_t* count) {
  const uint32_t n = static_cast<uint32_t>(m_Glyphs.size());
  if (count) *count = n;
  if (!m_Sprites) return nullptr;
  // Skips the shadow half. The entries last only while the sprite count stays the same, because
  // Layout refills an array of another length.
  if (m_Shadow) return ColoursOfLength(2 * n) + n;
  return ColoursOfLength(n);
}

XColor4ub* XTextInstance::EditShadowColours(uint32_t* count) {
  const uint32_t n = static_cast<uint32_t>(m_Glyphs.size());
  if (count) *count = n;
  if (!m_Sprites || !m_Shadow) return nullptr;
  return ColoursOfLength(2 * n);
}

ZelResult XTextInstance::SetJustification(uint32_t flags) {
  if (flags == m_Justification) return ZEL_OK;
  m_Justification = flags;
  RequestLayout();
  return ZEL_OK;
}

void XTextInstance::SetShadow(bool on) {
  if (on == m_Shadow) return;
  m_Shadow = on;
  RequestLayout();
}

void XTextInstance::SetGradient(const XColor4ub* top, const XColor4ub* bottom) {
  if (!m_Sprites) return;
  // Bit 0 stands for the top colour and bit 1 for the bottom one; two null pointers give 0.
  uint32_t settings = 0;
  if (top) {
    m_Sprites->SetTopColor(top);
    settings |= 1;
  }
  if (bottom) {
    m_Sprites->SetBottomColor(bottom);
    settings |= 2;
  }
  m_Sprites->SetGradientSettings(static_cast<GradientFlags>(settings));
  // Starts the gradient at the first text sprite, past the shadows. Layout sets this again, since
  // the index moves with the text length and the shadow.
  m_Sprites->SetFirstGradientCharacter(m_Shadow ? static_cast<uint32_t>(m_Glyphs.size()) : 0);
  m_Sprites->m_ChangedMark = 1;
}

ZelResult XTextInstance::SetScale(const XVector3& scale, bool force) {
  if (scale.z == 0.0f) std::printf("ERROR: XTextInstance::SetScale - Z scale must NOT be zero\n");
  if (!force && XSameBits(scale, *GetScale())) return ZEL_OK;
  const ZelResult r = XGraphBasedInstance::SetScale(scale, force);
  // Needed because the shadow offset and the lift of high glyphs are worked out from the scale.
  RequestLayout();
  return r;
}

// ---- Layout -----------------------------------------------------------------------------------

void XTextInstance::Layout() {
  ++m_Layouts;
  if (!m_Sprites) return;
  XMultiPageSpriteSet& s = *m_Sprites;
  const XMultiTexFont* font = m_Font.Get();
  const uint32_t n = static_cast<uint32_t>(m_Glyphs.size());
  const bool shadow = m_Shadow;
  // 1. Vertical trim.
  const float c = m_HeightCutOff;
  // The cut-off is a fraction of the line height. 0.4 gives y = -0.2 and h = 0.3, a glyph from
  // -0.5 to 0.1: the top is trimmed and the lower edge stays. -0.4 mirrors this, from -0.1 to 0.5.
  const float top = c > 0.0f ? 0.5f * c : 0.0f;
  const float bottom = c > 0.0f ? 0.0f : -0.5f * c;
  s.SetHeightCutOff(c);
  s.SetWidthCutOff(m_WidthCutOff);
  s.m_ChangedMark = 1;
  // 2. The arrays.
  const uint32_t count = shadow ? 2 * n : n;
  // The enable array stays empty for a normal line and is filled, with zeros, only when nothing is
  // placed.
  s.m_Enable.Edit(0);
  uint16_t* frames = s.m_FrameNumber.Edit(count);
  XCoord3f* positions = s.m_Position.Edit(count);
  XVector2f* sizes = s.m_Size.Edit(count);
  m_BasePositions.assign(n, XCoord2f{0.0f, 0.0f});
  m_BaseHalfSizes.assign(n, XVector2f{0.0f, 0.0f});
  if (count != 0) {
    // 3. Colours: one for all, or one per sprite.
    const uint32_t colours = s.m_Color.GetCount();
    // A single colour fits any number of sprites and is left alone. A per-sprite array survives
    // only if its length still matches, for example after a new text of equal length.
    if (colours > 1 && colours != count) {
      if (shadow)
        ColoursOfLength(count);
      else
        ColoursOfLength(1)[0] = m_TextColour;
    }
    // 4. Metrics of the first glyph's page. A zero line height places nothing.
    const uint16_t g0 = m_Glyphs[0];
    // trunc leaves the height whole for any cut-off between -1 and 1; at 1 or beyond the result is
    // 0 or negative and every sprite is disabled. This also avoids the divisions by lineHeight
    // below.
    const float lineHeight = (1.0f - std::fabs(std::trunc(c))) * GlyphHeight(font, g0);
    if (lineHeight <= 0.0f) {
      uint8_t* enable = s.m_Enable.Edit(count);
      for (uint32_t i = 0; i < count; ++i) {
        enable[i] = 0;
        frames[i] = 0;
        positions[i] = XCoord3f{0.0f, 0.0f, 0.0f};
        sizes[i] = XVector2f{0.0f, 0.0f};
      }
    } else {
      const float step = XFontManager::GetInstance()->GetKerningStep() / lineHeight;
      const XMultiTexFontPage* kernPage = PageOf(font, g0);
      // 5. Vertical placement.
      const uint32_t vertical = m_Justification & 3u;
      const float v = vertical == 1 ? -0.5f : (vertical == 2 ? 0.5f : 0.0f);
      const float y = bottom + v - top;
      const float h = 0.5f - top - bottom;
      // 6. Shadow offset.
      const float sx = GetScale()->x;
      const float sy = GetScale()->y;
      // The descriptor's offset is divided by the scale so that it keeps its size once the scale
      // is applied, and large scales get a little extra. A shadow Y of 0.6 at scale 30 gives 0.02
      // + 0.019 + 0.004 = 0.043. The y value replaces the one derived from sx unless sy is 0.
      float dx = 0.01f, dy = 0.01f;
      if (sx != 0.0f) {
        dx = Text() ? Text()->GetShadowX() / sx : 0.0f;
        if (sx > 20.0f) dx += 0.02f;
        dy = sx >= 30.0f ? 0.015f : 0.01f;
      }
      if (sy != 0.0f) {
        dy = Text() ? Text()->GetShadowY() / sy : 0.0f;
        if (sy > 20.0f) dy += 0.019f;
        if (sy >= 30.0f) dy += 0.004f;
      }
      m_ShadowDx = dx;
      m_ShadowDy = dy;
      // 8. The pen at the centre of the first glyph.
      float x = GlyphWidth(font, g0) / (2.0f * lineHeight);
      // Half widths in line heights; x starts at the same value, which puts the line's left edge
      // at 0. Widths 10 and 20 at height 20 give half widths 0.25 and 0.5, centres 0.25 and 1.0
      // and, without kerning, a right edge of 1.5.
      float w = x;
      const uint32_t textAt = shadow ? n : 0;
      for (uint32_t i = 0; i < n; ++i) {
        const uint16_t g = m_Glyphs[i];
        const float raise = g > kNeverKerned ? sy / 200.0f : 0.0f;
        frames[textAt + i] = g;
        positions[textAt + i] = XCoord3f{x, y + raise, 0.0f};
        sizes[textAt + i] = XVector2f{w, h};
        if (shadow) {
          frames[i] = g;
          positions[i] = XCoord3f{x + dx, y - dy + raise, 0.0f};
          sizes[i] = XVector2f{w, h};
        }
        // The base position leaves out the lift given to high glyphs.
        m_BasePositions[i] = XCoord2f{x, y};
        m_BaseHalfSizes[i] = XVector2f{w, h};
        if (i + 1 < n) {
          const uint16_t next = m_Glyphs[i + 1];
          if (g < kNeverKerned && next < kNeverKerned) x -= step * static_cast<float>(KerningSteps(kernPage, g, next));
          const float wNext = GlyphWidth(font, next) / (2.0f * lineHeight);
          x += w + wNext;
          w = wNext;
        }
      }
      // 10. Horizontal justification.
      const uint32_t horizontal = (m_Justification >> 2) & 3u;
      // After the loop x + w is the right edge. For an edge of 1.5, centring shifts by -0.75 and
      // right alignment by -1.5. The base positions move along, or measuring would disagree with
      // the sprites.
      const float shift = horizontal == 0 ? -(x + w) / 2.0f : (horizontal == 2 ? -(x + w) : 0.0f);
      if (shift != 0.0f) {
        for (uint32_t i = 0; i < count; ++i) positions[i].x += shift;
        for (XCoord2f& p : m_BasePositions) p.x += shift;
      }
    }
  }
  // 11. The per-glyph animation objects follow the new glyphs.
  if (!m_AnimName.IsEmpty()) SetCharacterAnimation(XString(m_AnimName).c_str());
  // 12.
  s.SetFirstGradientCharacter(shadow ? n : 0);
  s.m_ChangedMark = 1;
}

// ---- Measuring ----------------------------------------------------------------------------------

float XTextInstance::GetTextSize() {
  RunPendingLayout();
  // Outer edge to outer edge, so the shift from the justification cancels out.
  if (m_BasePositions.empty()) return 0.0f;
  const float left = m_BasePositions.front().x - m_BaseHalfSizes.front().x;
  const float right = m_BasePositions.back().x + m_BaseHalfSizes.back().x;
  return (right - left) * GetScale()->x;
}

float XTextInstance::GetTextWidth() const {
  const XMultiTexFont* font = m_Font.Get();
  const float h = XTextDescriptor::LineHeight(font);
  // The result is in line heights, without the instance's scale, and is summed from the glyph
  // list, so no layout has to run first.
  if (h == 0.0f || m_Glyphs.empty()) return 0.0f;
  const float step = XFontManager::GetInstance()->GetKerningStep();
  const XMultiTexFontPage* page0 = PageOf(font, 0);
  float sum = 0.0f;
  for (size_t i = 0; i < m_Glyphs.size(); ++i) {
    sum += GlyphWidth(font, m_Glyphs[i]);
    if (i + 1 < m_Glyphs.size()) sum -= step * static_cast<float>(KerningSteps(page0, m_Glyphs[i], m_Glyphs[i + 1]));
  }
  return sum / h;
}

float XTextInstance::GetUtf8Width(const char* utf8, const char* end) const {
  float sum = 0.0f;
  for (uint16_t code : XTextDecode(utf8, end)) {
    const uint16_t g = XTextDescriptor::GlyphOf(code);
    const float h = GlyphHeight(m_Font.Get(), g);
    // Each glyph is measured against its own height, and one without a height adds nothing.
    // Kerning is not taken into account.
    if (h != 0.0f) sum += GlyphWidth(m_Font.Get(), g) / h;
  }
  return sum;
}

float XTextInstance::GetRangeWidth(uint32_t first, uint32_t count) const {
  const float h = XTextDescriptor::LineHeight(m_Font.Get());
  if (first >= m_Glyphs.size() || h == 0.0f) return 0.0f;
  float sum = 0.0f;
  // Comparing i - first with count, not i with first + count, keeps a huge count from overflowing;
  // it simply means up to the end.
  for (uint32_t i = first; i < m_Glyphs.size() && i - first < count; ++i) sum += GlyphWidth(m_Font.Get(), m_Glyphs[i]);
  return sum * GetScale()->x / h;
}

uint32_t XTextInstance::GetCharIndexAtX(float x) {
  if (m_LayoutPending) {
    m_LayoutPending = false;
    if (!m_Animating) Unregister();
    Layout();
  }
  const uint32_t n = static_cast<uint32_t>(m_Glyphs.size());
  // The glyph count is the answer for "past the last character" and also for a line that cannot be
  // measured.
  if (!m_Sprites || n == 0 || m_Sprites->m_Position.GetCount() < n || m_Sprites->m_Size.GetCount() == 0) return n;
  const float sx = GetScale()->x;
  if (sx == 0.0f) return n;
  const XCoord3f* p = m_Sprites->m_Position.GetData();
  // The first glyph's half width stands in for every glyph's. x counts from the line's left edge:
  // with c = 0.25 and centres -0.5 and 0.0 the limits are 0.5 and 1.0, so x = 8 at scale 10 gives
  // index 1. With the shadow on, the first n sprites are shadows, but their offset cancels in the
  // subtraction.
  const float c = m_Sprites->m_Size[0].x;
  for (uint32_t i = 0; i < n; ++i)
    if (x / sx < p[i].x + c - (p[0].x - c)) return i;
  return n;
}

uint8_t XTextInstance::GlyphToAscii(uint16_t glyph) const {
  if (!m_Font) return 0;
  const XMField<uint16_t>& ascii = m_Font->m_AsciiMap;
  // The lowest byte wins when several map to the same glyph. 0 also means that none does.
  for (uint32_t i = 0; i < ascii.GetCount() && i < 256; ++i)
    if (ascii[i] == glyph) return static_cast<uint8_t>(i);
  return 0;
}

// ---- Render state of this instance alone ---------------------------------------------------------

namespace {
// A copy of the font with the attribute, which becomes the shape's shader and the instance's
// font; other instances keep the shared font.
ZelResult UseOwnFont(ZelPtr<XMultiTexFont>& font, XShape* shape, XAttribute* attribute) {
  if (!font || !shape || !attribute) return ZEL_E_FAIL;
  // The copy is made from the instance's current font, which after an earlier call is already its
  // own.
  ZelPtr<XContainer> copy(font->Clone());
  auto* own = XSCast<XMultiTexFont>(copy.Get());
  if (!own) return ZEL_E_FAIL;
  XSSetAttributeIn(own, own->m_Attributes, attribute);
  shape->SetShader(own);
  // m_Font has to follow the shape's shader, so that measuring and drawing keep using the same
  // font.
  font = own;
  return ZEL_OK;
}
}  // namespace

ZelResult XTextInstance::SetInstanceDepthCheck(bool on) {
  return UseOwnFont(m_Font, m_Shape.Get(), XTextDescriptor::GetRenderStates().GetDepthCheck(on));
}

ZelResult XTextInstance::SetInstanceDepthWrite(bool on) {
  return UseOwnFont(m_Font, m_Shape.Get(), XTextDescriptor::GetRenderStates().GetDepthWrite(on));
}

void XTextInstance::SetShapeFlags(uint32_t v) {
  // Replaces bits 1 and 2 and keeps the rest: v = 1 sets bit 1, v = 3 sets both. v should be 0 to
  // 3, as a larger value reaches into higher flags.
  if (m_Shape) m_Shape->SetFlags((m_Shape->GetFlags() & ~6u) | (2u * v));
}
