// The text instance's character animation and its placements besides the single line: glyphs
// appended at a pen, a looping ticker and a wrap into several lines.
#include <cstring>
#include <string>

#include "XBase/XRandom.h"
#include "XBase/ZelClass.h"
#include "XS/XGroup.h"
#include "XS/XMultiPageSpriteSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XTransform.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimInstance.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/XSAnimIds.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XTextInstance.h"
#include "Xrm/XrmArrays.h"
#include "Xrm/XrmContainers.h"

namespace {
// As an entry of m_Glyphs this value stands for a forced line break; WrapText ends the line at it.
constexpr uint16_t kLineBreakGlyph = 0xFFFF;

// The groups of a clip list ("a,b;c"): the clip indices of the names the library holds.
// Names it does not hold are dropped, so a group may be left empty.
std::vector<std::vector<uint32_t>> ParseGroups(const char* names, IXAnimClipLibrary* library) {
  // "a,b;c" gives two groups: the indices of a and b, then that of c. "a;;c" has an empty group in
  // the middle, while a trailing ';' adds none. Null or empty text gives no groups at all, which
  // PlayCharacterAnimations answers with a failure.
  std::vector<std::vector<uint32_t>> groups;
  const std::string text = names ? names : "";
  const uint32_t clips = library ? library->GetInfo().clipCount : 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(';', at);
    if (end == std::string::npos) end = text.size();
    std::vector<uint32_t> group;
    size_t from = at;
    while (from < end) {
      size_t comma = text.find(',', from);
      // A comma beyond the ';' belongs to a later group, so the name ends at the group's end: in
      // "a;b,c" the first search finds position 3 and is cut back to 1.
      if (comma == std::string::npos || comma > end) comma = end;
      const std::string name = text.substr(from, comma - from);
      for (uint32_t i = 0; i < clips; ++i) {
        const AnimClipInfo* clip = library->GetClipInfo(i);
        if (clip && !name.empty() && std::strcmp(clip->name.c_str(), name.c_str()) == 0) {
          group.push_back(i);
          break;
        }
      }
      from = comma + 1;
    }
    groups.push_back(std::move(group));
    at = end + 1;
  }
  return groups;
}

// The generator texts share when they are given no seed, seeded from the clock at first use.
XRandom& SharedRandom() {
  static XRandom random;
  return random;
}
}  // namespace

// The four per-glyph vectors are parallel, with index i standing for glyph i, so they are emptied
// together along with the library they play from.
void XTextInstance::ClearAnimation(bool keepName) {
  m_Clips.Reset();
  m_GlyphGroups.clear();
  m_Transforms.clear();
  m_AnimInstances.clear();
  m_Schedulers.clear();
  if (!keepName) m_AnimName = XString();
}

// Builds one group, transform, animation instance and scheduler for each glyph present at the time
// of the call. A null or empty name just removes the animation and succeeds. Once the library has
// been looked up, a failure clears everything, so no half-built set stays behind.
ZelResult XTextInstance::SetCharacterAnimation(const char* name) {
  ClearAnimation(true);
  if (!name || !*name) {
    m_AnimName = XString();
    return ZEL_OK;
  }
  m_AnimName = XString(name);
  XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent();
  if (!grm) return ZEL_E_FAIL;
  IXResourceInstance* made = nullptr;
  const ZelResult r = grm->CreateInstance(name, &made, 255, 0);
  if (r < 0 || !made) return r < 0 ? r : ZEL_E_FAIL;
  // Only a mesh has a clip library; any other instance is let go.
  if (made->GetType() == kResourceTypeMesh) m_Clips = static_cast<XMeshInstance*>(made)->GetClipLibrary();
  // The clip library has to be fetched before this, because the instance may go away with its last
  // reference.
  made->Release();
  if (!m_Clips) {
    ClearAnimation(false);
    return ZEL_E_FAIL;
  }
  for (size_t i = 0; i < m_Glyphs.size(); ++i) {
    ZelPtr<XGroup> group = XrmMake<XGroup>();
    ZelPtr<XTransform> transform = XrmMake<XTransform>();
    ZelPtr<IXAnimInstance> instance = XrmCreate<IXAnimInstance>(CLSID_XAnimInstance, IID_IXAnimInstance);
    ZelPtr<IXAnimScheduler> scheduler = XrmCreate<IXAnimScheduler>(CLSID_XAnimScheduler, IID_IXAnimScheduler);
    if (!group || !transform || !instance || !scheduler) {
      ClearAnimation(false);
      return ZEL_E_FAIL;
    }
    group->SetCore(transform.Get());
    instance->SetClipLibrary(m_Clips.Get());
    scheduler->SetAnimInstance(instance.Get());
    const ZelResult bound = instance->Bind(group.Get());
    if (bound < 0) {
      ClearAnimation(false);
      return bound;
    }
    // Stored only after the bind has succeeded, which keeps the four vectors at equal length.
    m_GlyphGroups.push_back(group);
    m_Transforms.push_back(transform);
    m_AnimInstances.push_back(instance);
    m_Schedulers.push_back(scheduler);
  }
  return ZEL_OK;
}

// Glyph i plays a clip picked at random from group i modulo the group count, so with two groups
// the glyphs alternate between them. Each glyph's start time differs from its neighbour's by
// delayMs.
ZelResult XTextInstance::PlayCharacterAnimations(const char* names, int32_t delayMs, uint32_t seed, float speed) {
  m_AnimClock = 0.0f;
  const std::vector<std::vector<uint32_t>> groups = ParseGroups(names, m_Clips.Get());
  if (groups.empty()) return ZEL_E_FAIL;
  const float step = static_cast<float>(delayMs) / 1000.0f;
  const size_t n = m_Schedulers.size();
  // With four glyphs, a delay of 100 gives the starts 0, 0.1, 0.2 and 0.3 s; a delay of -100 gives
  // 0.3, 0.2, 0.1 and 0, so the order is reversed and no start goes below zero.
  float start = delayMs < 0 && n > 0 ? static_cast<float>(n - 1) * -step : 0.0f;
  XRandom seeded(seed);
  // A nonzero seed repeats the same picks on each call; seed 0 continues the shared sequence.
  XRandom& random = seed != 0 ? seeded : SharedRandom();
  for (size_t i = 0; i < n; ++i) {
    const std::vector<uint32_t>& group = groups[i % groups.size()];
    // Drawn even when the group is empty, so each glyph uses up exactly one number and a glyph's
    // pick does not depend on whether earlier groups were empty.
    const uint32_t value = random.Rand();
    IXAnimScheduler* scheduler = m_Schedulers[i].Get();
    scheduler->SetTime(0.0f);
    if (!group.empty()) {
      scheduler->Play(group[value % group.size()], false, false, false, start, speed, 0.0f);
      scheduler->SetTime(start);
      scheduler->Update();
    }
    start += step;
  }
  ApplyGlyphTransforms();
  // The flag keeps a replay from registering a second time. It is set only after Register
  // succeeds, so a failed call can be repeated.
  if (!m_Animating) {
    if (Register() < 0) return ZEL_E_FAIL;
    m_Animating = true;
  }
  return ZEL_OK;
}

ZelResult XTextInstance::StopCharacterAnimations() {
  if (!m_Clips) return ZEL_OK;
  bool running = false;
  for (auto& scheduler : m_Schedulers) {
    float left = 0.0f;
    // A scheduler that cannot tell its remaining time counts as running; only a reported 0 counts
    // as finished.
    if (!scheduler->GetRemainingTime(&left) || left != 0.0f) running = true;
  }
  if (running) {
    for (auto& scheduler : m_Schedulers) scheduler->Stop(-1);
    // A pending layout keeps the registration in place even though the animation ends.
    if (!m_LayoutPending) Unregister();
    m_Animating = false;
  }
  // Requested even when the clips had already run out, since the sprites still stand where the
  // last transforms put them.
  RequestLayout();
  return ZEL_OK;
}

bool XTextInstance::IsCharacterAnimationDone() {
  if (!m_Clips) return true;
  for (auto& scheduler : m_Schedulers) {
    float left = 0.0f;
    if (!scheduler->GetRemainingTime(&left) || left != 0.0f) return false;
  }
  return true;
}

// Writes glyph i into the sprite arrays. With a shadow the first n sprites are the shadows and the
// next n the text: of five glyphs, glyph 2 has its shadow at sprite 2 and its text at sprite 7.
// Without one, the text is at i itself. A glyph beyond the arrays is skipped.
void XTextInstance::PlaceGlyph(uint32_t i, const XCoord3f& at, const XVector2f& half, uint8_t* enable) {
  XMultiPageSpriteSet& s = *m_Sprites;
  const uint32_t n = static_cast<uint32_t>(m_Glyphs.size());
  const uint32_t text = m_Shadow ? n + i : i;
  if (text >= s.m_Position.GetCount() || text >= s.m_Size.GetCount()) return;
  XCoord3f* positions = XrmOwn(s.m_Position);
  XVector2f* sizes = XrmOwn(s.m_Size);
  positions[text] = at;
  sizes[text] = half;
  // The caller sets enable[i] first; the text sprite then takes over that flag. A null enable
  // leaves the flags as they are.
  if (enable && text < s.m_Enable.GetCount()) enable[text] = enable[i];
  if (m_Shadow) {
    positions[i] = XCoord3f{at.x + m_ShadowDx, at.y - m_ShadowDy, at.z};
    sizes[i] = half;
  }
}

// The glyphs at their transforms; the shadows keep the layout's offset from them.
void XTextInstance::ApplyGlyphTransforms() {
  if (!m_Sprites) return;
  XMultiPageSpriteSet& s = *m_Sprites;
  XrmOwn(s.m_Position);
  XrmOwn(s.m_Size);
  XrmOwn(s.m_Rotation);
  if (s.m_Rotation.GetCount() != s.m_Size.GetCount()) {
    const uint32_t had = s.m_Rotation.GetCount();
    float* r = s.m_Rotation.Edit(s.m_Size.GetCount());
    for (uint32_t i = had; i < s.m_Size.GetCount(); ++i) r[i] = 0.0f;
  }
  s.m_ChangedMark = 1;
  const float sx = GetScale()->x, sy = GetScale()->y;
  const uint32_t n = static_cast<uint32_t>(m_Glyphs.size());
  float* rotation = XrmOwn(s.m_Rotation);
  // Stops at the shortest list, so without a character animation there are no transforms and no
  // glyph moves.
  for (uint32_t i = 0; i < n && i < m_Transforms.size() && i < m_BasePositions.size(); ++i) {
    const XTransform* t = m_Transforms[i].Get();
    const XVector3& move = *t->GetTranslate();
    const XVector3& scale = *t->GetScale();
    // The clip's translation is divided by the text's scale so that scaling cancels out: a move of
    // 10 at scale 2 is stored as 5. Position and size both start from the base layout, not from
    // the current sprites, so repeated calls do not add up.
    const XCoord3f at{(sx != 0.0f ? move.x / sx : 0.0f) + m_BasePositions[i].x,
                      (sy != 0.0f ? move.y / sy : 0.0f) + m_BasePositions[i].y, move.z};
    PlaceGlyph(i, at, XVector2f{scale.x * m_BaseHalfSizes[i].x, scale.y * m_BaseHalfSizes[i].y}, nullptr);
    const uint32_t text = m_Shadow ? n + i : i;
    if (text < s.m_Rotation.GetCount()) rotation[text] = t->GetRotate()->z;
    if (m_Shadow && i < s.m_Rotation.GetCount()) rotation[i] = t->GetRotate()->z;
  }
}

// ---- Placements -----------------------------------------------------------------------------------

ZelResult XTextInstance::AppendText(const char* utf8, const char* end, XVector3& pen, const XVector2f& size,
                                    const XColor4ub& colour, uint32_t* count) {
  // Appends glyphs at the pen and leaves the pen at the right edge of the last one, so a further
  // call continues the same line. Characters for which the font has no glyph size are dropped and
  // not counted.
  if (count) *count = 0;
  if (!m_Sprites) return ZEL_E_FAIL;
  XMultiPageSpriteSet& s = *m_Sprites;
  const uint32_t had = static_cast<uint32_t>(m_Glyphs.size());
  for (uint16_t code : XTextDecode(utf8, end)) {
    const uint16_t g = XTextDescriptor::GlyphOf(XTextDescriptor::MapCharacter(code));
    if (!XTextDescriptor::GlyphSize(m_Font.Get(), g)) continue;
    m_Codes.push_back(code);
    m_Glyphs.push_back(g);
  }
  const uint32_t total = static_cast<uint32_t>(m_Glyphs.size());
  // Arrays that held one value for all sprites (or none) keep it for the sprites there were.
  const uint32_t enables = s.m_Enable.GetCount(), colours = s.m_Color.GetCount();
  const XColor4ub before = colours == 1 ? s.m_Color[0] : m_TextColour;
  uint8_t* enable = s.m_Enable.Edit(total);
  uint16_t* frames = s.m_FrameNumber.Edit(total);
  XCoord3f* positions = s.m_Position.Edit(total);
  XVector2f* sizes = s.m_Size.Edit(total);
  XColor4ub* colourOf = s.m_Color.Edit(total);
  for (uint32_t i = 0; i < had; ++i) {
    if (enables != had) enable[i] = 1;
    if (colours != had) colourOf[i] = before;
  }
  for (uint32_t j = had; j < total; ++j) {
    const uint16_t g = m_Glyphs[j];
    const XVector2f* glyph = XTextDescriptor::GlyphSize(m_Font.Get(), g);
    // Keeps the glyph's proportions: a 10 by 20 glyph at size 8 by 8 gets half width 10 * 8 * 0.5
    // / 20 = 2 and half height 4.
    const float half = glyph->y != 0.0f ? glyph->x * size.x * 0.5f / glyph->y : 0.0f;
    // Positions are glyph centres, so the pen advances by half the width before placing and half
    // after. Its y is the glyph's lower edge.
    pen.x += half;
    enable[j] = 1;
    frames[j] = g;
    positions[j] = XCoord3f{pen.x, pen.y + size.y * 0.5f, pen.z};
    sizes[j] = XVector2f{half, size.y * 0.5f};
    colourOf[j] = colour;
    pen.x += half;
  }
  s.m_ChangedMark = 1;
  if (count) *count = total - had;
  return ZEL_OK;
}

// Places the ticker for this phase and returns the phase for the next call, or -1 when the text
// fits or cannot be scrolled.
float XTextInstance::ScrollText(float phase, float visibleWidth) {
  const uint32_t n = static_cast<uint32_t>(m_Glyphs.size());
  const float sx = GetScale()->x;
  if (!m_Sprites || n == 0 || m_BasePositions.size() != n || sx == 0.0f) return -1.0f;
  const float visible = visibleWidth / sx;
  float width = m_BasePositions.back().x - m_BasePositions.front().x + m_BaseHalfSizes.front().x +
                m_BaseHalfSizes.back().x;
  if (width <= visible) return -1.0f;
  XMultiPageSpriteSet& s = *m_Sprites;
  const uint32_t sprites = SpriteCount();
  uint8_t* enable = s.m_Enable.Edit(sprites);
  s.m_Position.Edit(sprites);
  s.m_Size.Edit(sprites);
  s.m_ChangedMark = 1;
  // Leaves a gap of 4 between the text's end and its next start, making width the length of one
  // loop.
  width += 4.0f;
  // With a text 20 wide centred on 0 and 10 visible, this is (24 - 10) / 2 = 7; less the 2 taken
  // off below, the left edge moves from -10 to -5, the window's left border.
  float offset = (width - visible) / 2.0f;
  // The text stands still up to phase 5 and then moves left by the excess.
  if (phase > 5.0f) offset -= phase - 5.0f;
  float next = phase + 0.05125f;
  // At width + 5 the text has moved one whole loop and looks as it did at the start, so the jump
  // does not show. Going back to 2.5 rather than 0 halves the pause in later rounds.
  if (next >= width + 5.0f) next = 2.5f;
  const float edge = visible / 2.0f;
  for (uint32_t j = 0; j < n; ++j) {
    const float u = m_BaseHalfSizes[j].x;
    float x = m_BasePositions[j].x + offset - 2.0f;
    // A glyph that has wholly left on the left side comes round again one loop further right.
    if (x + u < -edge) x += width;
    const float left = x - u, right = x + u;
    XVector2f half = m_BaseHalfSizes[j];
    enable[j] = (right <= -edge || left > edge) ? 0 : 1;
    if (enable[j] && u != 0.0f) {
      float cut = u;
      // A glyph across the border is narrowed to its visible part: with the border at -5, a glyph
      // at -5 of half width 1 becomes half width 0.5 at -4.5. Its height shrinks in the same
      // ratio.
      if (left < -edge) {
        cut = (right + edge) / 2.0f;
        x = cut - edge;
      } else if (right > edge) {
        cut = (edge - left) / 2.0f;
        x = edge - cut;
      }
      half = XVector2f{cut, m_BaseHalfSizes[j].y * cut / u};
    }
    PlaceGlyph(j, XCoord3f{x, m_BasePositions[j].y, 0.0f}, half, enable);
    // PlaceGlyph gives the shadow the text's z, so the shadow's own depth must be set after it.
    if (m_Shadow) XrmOwn(s.m_Position)[j].z = -1.0f;
  }
  return next;
}

// Breaks the text into lines no wider than maxWidth where it can. Returns -1 when the text fits on
// one line or cannot be laid out, otherwise value unchanged.
float XTextInstance::WrapText(bool centre, float value, float maxWidth, float firstLineOffset) {
  const uint32_t n = static_cast<uint32_t>(m_Glyphs.size());
  const float sx = GetScale()->x;
  if (!m_Sprites || n == 0 || m_BaseHalfSizes.size() != n || sx == 0.0f) return -1.0f;
  XMultiPageSpriteSet& s = *m_Sprites;
  const uint32_t sprites = SpriteCount();
  if (s.m_Position.GetCount() < sprites || s.m_Size.GetCount() < sprites) return -1.0f;
  uint8_t* enable = XrmOwnFilled(s.m_Enable, sprites, uint8_t{1});
  XrmOwn(s.m_Position);
  XrmOwn(s.m_Size);
  s.m_ChangedMark = 1;
  const float limit = maxWidth / sx;
  const float y0 = (firstLineOffset / sx) / 2.0f;
  const auto widthOf = [&](uint32_t i) { return 2.0f * m_BaseHalfSizes[i].x; };
  // Lays glyphs [from, to) out as one line at y.
  const auto placeLine = [&](uint32_t from, uint32_t to, float y) {
    float lineWidth = 0.0f;
    for (uint32_t i = from; i < to; ++i) lineWidth += widthOf(i);
    // With a limit of 10 and a line of 6, x starts at -5, or at -5 + 2 = -3 when centred.
    float x = -limit / 2.0f + (centre ? (limit - lineWidth) / 2.0f : 0.0f);
    for (uint32_t i = from; i < to; ++i) {
      enable[i] = 1;
      PlaceGlyph(i, XCoord3f{x + m_BaseHalfSizes[i].x, y, 0.0f}, m_BaseHalfSizes[i], enable);
      x += widthOf(i);
    }
  };
  float total = 0.0f;
  for (uint32_t i = 0; i < n; ++i) total += widthOf(i);
  if (total <= limit) {
    float x = -limit / 2.0f;
    for (uint32_t i = 0; i < n; ++i) {
      enable[i] = 1;
      PlaceGlyph(i, XCoord3f{x + m_BaseHalfSizes[i].x, y0, 0.0f}, m_BaseHalfSizes[i], enable);
      x += widthOf(i);
    }
    return -1.0f;
  }
  // Only a line not wrapped yet: its first and last glyph share one y.
  const XCoord3f* at = s.m_Position.GetData();
  const uint32_t textAt = m_Shadow ? n : 0;
  // A text wrapped by an earlier call is left alone here. With a shadow the text sprites begin at
  // n, hence textAt.
  if (at[textAt].y != at[textAt + n - 1].y) return value;
  const XMField<uint16_t>* ascii = m_Font ? &m_Font->m_AsciiMap : nullptr;
  const auto asciiGlyph = [&](uint32_t c) -> int32_t { return ascii && c < ascii->GetCount() ? (*ascii)[c] : -1; };
  // A character the font's map does not cover gives -1, which no 16-bit glyph number equals.
  const int32_t space = asciiGlyph(32), bang = asciiGlyph(33), query = asciiGlyph(63);
  const float lineStep = 2.0f * m_BaseHalfSizes[0].y;
  float y = y0;
  uint32_t from = 0;
  while (from < n) {
    float lineWidth = 0.0f;
    uint32_t to = from;
    bool hardBreak = false;
    // Takes glyphs until the width is reached or passed, so the last one taken may stick out.
    while (to < n && lineWidth < limit) {
      if (m_Glyphs[to] == kLineBreakGlyph) {
        hardBreak = true;
        break;
      }
      lineWidth += widthOf(to);
      ++to;
    }
    uint32_t end = to;  // the line is [from, end); the next starts at next
    uint32_t next = hardBreak ? to + 1 : to;
    // With glyphs of width 1 and a limit of 4, "ab cd ef" first takes "ab c", goes back to the
    // space and ends the line after it; the lines are "ab ", "cd " and "ef".
    if (!hardBreak && to < n) {
      // The last usable space: not the text's last glyph, not followed by '!' or '?'.
      int32_t breakAt = -1;
      for (uint32_t i = to; i-- > from;) {
        if (m_Glyphs[i] != space || i + 1 >= n) continue;
        const int32_t after = m_Glyphs[i + 1];
        if (after == bang || after == query) continue;
        breakAt = static_cast<int32_t>(i);
        break;
      }
      // The space stays at the end of its line and counts towards the width when centring. Without
      // a space, a single glyph wider than the limit keeps a line to itself.
      if (breakAt >= 0) {
        end = next = static_cast<uint32_t>(breakAt) + 1;
      } else if (to - from > 1 && lineWidth > limit) {
        // No usable space: the glyph that went past the width starts the next line.
        end = next = to - 1;
      }
    }
    placeLine(from, end, y);
    // The break glyph belongs to no line; zero size keeps it from showing.
    if (hardBreak) PlaceGlyph(to, XCoord3f{0.0f, y, 0.0f}, XVector2f{0.0f, 0.0f}, enable);
    y -= lineStep;
    from = next;
  }
  return value;
}
