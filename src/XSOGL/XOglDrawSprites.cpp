/*
 * Turns sprites, particles and font glyphs into textured quads and draws them from the draw
 * action's stream buffer. Each handler checks its per-sprite arrays and the current font, then
 * opens a quad in a batch and fills in its four corners. The batch submits itself when it is full,
 * and the handler submits the rest. Billboards and particles have their centres moved by the
 * model-view matrix on the processor and are drawn under an identity matrix, which is replaced by
 * the saved one afterwards. The font has to be in force before a handler runs.
 */
#include "XSOGL/XOglDrawSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "Xrm/XFontManager.h"
#include "XS/XActionHandlers.h"
#include "XS/XBillboardSpriteSet.h"
#include "XS/XHeldArray.h"
#include "XS/XMultiPageSpriteSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XParticleSet.h"
#include "XS/XPlaneAlignedSpriteSet.h"
#include "XS/XSpriteSet.h"
#include "XS/XTexFont.h"
#include "XSOGL/XOglDrawAction.h"
#include "XSOGL/Xgl.h"

namespace XOglDrawSprites {

namespace {
XOglDrawAction* Self(XActionBase* action) { return static_cast<XOglDrawAction*>(action); }

// Stored in 16 bits, texture coordinates run from -16 to just under 16 in steps of 1/2048; 0.25 is
// stored as 512. Batch::Draw undoes the factor with the texture matrix.
constexpr float kTexScale = 2048.0f;   // 11 fraction bits
constexpr float kGlyphScale = 256.0f;  // 8 fraction bits

// One full turn in 256 steps, so entry 64 is the peak of 1. A cosine is read from the same table
// 64 entries further on.
const std::array<float, 256> kSine = [] {
  std::array<float, 256> t{};
  for (uint32_t k = 0; k < 256; ++k) t[k] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * k / 256.0));
  return t;
}();

// A value cut to a signed 16-bit integer (saturating: nothing wraps to the other side).
int16_t Cut16(float v) {
  // The comparison is written negated so that a NaN lands here too and becomes 0. Converting a
  // float outside the target's range is undefined, so both ends are handled before the cast, which
  // drops the fraction: 1.9 gives 1 and -1.9 gives -1.
  if (!(v > -32768.0f)) return v != v ? 0 : -32768;
  if (v >= 32767.0f) return 32767;
  return static_cast<int16_t>(v);
}

uint8_t Byte(float v) {
  // The negated test sends NaN to 0 along with negative values. In between, the fraction is
  // dropped: 0.5 gives 127.
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(v * 255.0f);
}

// A length that is 0, 1 or n (or only 0 or n when one entry is not allowed).
bool LengthFits(uint32_t length, uint32_t n, bool single) { return length == 0 || length == n || (single && length == 1); }

// The corner offsets of a quad of half extents (a, b), turned by the rotation step when there
// is one: corners 0-3 run lower left, lower right, upper right, upper left.
void Corners(float a, float b, bool rotated, uint32_t step, float out[4][2]) {
  // Without rotation, half extents (2, 1) give (-2,-1), (2,-1), (2,1) and (-2,1). Step 64, a
  // quarter turn, takes the first corner to about (-1, 2), so with y pointing up growing steps
  // turn the quad clockwise.
  float s = 0.0f, c = 1.0f;
  if (rotated) {
    s = kSine[step & 255];
    c = kSine[(step + 64) & 255];
  }
  const float P = c * a, Q = s * b, R = -s * a, T = c * b;
  out[0][0] = -P - Q, out[0][1] = -R - T;
  out[1][0] = P - Q, out[1][1] = R - T;
  out[2][0] = P + Q, out[2][1] = R + T;
  out[3][0] = -P + Q, out[3][1] = -R + T;
}

// No array of another geometry stays on for a batch; normals are never sent.
void ResetArrays() {
  for (uint32_t a = 0; a < XglState::kArrayCount; ++a) XglSetDesiredArray(static_cast<XglState::Array>(a), false);
  for (uint8_t& u : XglCurrentState()->desiredUnits) u = static_cast<uint8_t>(u & ~XglState::kTexCoordArray);
}

// How the quads of a batch are coloured.
enum class Colors { kWhite, kOne, kPerVertex };

// One batch of quads in the stream buffer: positions (four values x, y, z, 1 per vertex, as
// floats or as 16-bit fixed point), texture coordinates (two 16-bit values per vertex) and
// colours (four bytes per vertex). A set needing more quads than the buffer holds is drawn in
// as many batches as it needs.
class Batch {
 public:
  Batch(XOglDrawAction* d, XGeometry* node, bool fixedPositions, bool colors)
      : m_D(d), m_Node(node), m_Fixed(fixedPositions), m_WithColors(colors) {
    // Bytes of four vertices: a position takes 8 bytes in fixed point or 16 as floats, a texture
    // coordinate 4 and a colour 4. A 65536-byte buffer thus holds 682 float quads with colours (96
    // bytes each) or 1024 fixed-point ones (64 bytes each).
    const uint32_t perQuad = (fixedPositions ? 32u : 64u) + 16u + (colors ? 16u : 0u);
    m_Capacity = d->GetStreamCapacity() / perQuad;
  }
  // The destructor gives the stream space back but draws nothing, so quads not yet passed to Draw
  // are lost.
  ~Batch() { m_D->ResetStream(); }

  // Room for one more quad, the batch drawn first when it is full; false when the buffer
  // cannot hold a single quad.
  bool Next() {
    if (m_Capacity == 0) {
      XOglDrawAction::LogFaultOnce(m_Node, XOglDrawAction::kFaultStreamTooSmall,
                                   "the stream buffer cannot hold one quad: not drawn");
      return false;
    }
    // Draw sets the count back to zero, so the test that follows lays the blocks out afresh for
    // the quad being opened.
    if (m_Count == m_Capacity) Draw();
    if (m_Count == 0) {
      m_D->ResetStream();
      // Each block is sized for a full batch, which by the choice of the capacity makes all of
      // them fit the buffer together. If one is refused, the count is still zero and a later Draw
      // does nothing.
      m_Positions = m_D->AllocStream(m_Capacity * (m_Fixed ? 32u : 64u));
      m_TexCoords = reinterpret_cast<int16_t*>(m_D->AllocStream(m_Capacity * 16u));
      m_Colors = m_WithColors ? m_D->AllocStream(m_Capacity * 16u) : nullptr;
      if (!m_Positions || !m_TexCoords || (m_WithColors && !m_Colors)) return false;
    }
    ++m_Count;
    return true;
  }
  // The quad just opened.
  void Position(uint32_t vertex, float x, float y, float z) {
    // The count already includes the open quad, hence the minus one: vertex 2 of the third quad is
    // vertex 10. Next must have succeeded first, because a count of zero would wrap here.
    const uint32_t at = (m_Count - 1) * 4 + vertex;
    if (m_Fixed) {
      int16_t* p = reinterpret_cast<int16_t*>(m_Positions) + size_t{at} * 4;
      // The fourth value stays 1 while x, y and z are multiplied by 256, so the factor is not
      // divided out by itself. It needs the position scale that Draw applies to the model-view
      // matrix.
      p[0] = Clamp(x), p[1] = Clamp(y), p[2] = Clamp(z), p[3] = 1;
    } else {
      float* p = reinterpret_cast<float*>(m_Positions) + size_t{at} * 4;
      p[0] = x, p[1] = y, p[2] = z, p[3] = 1.0f;
    }
  }
  void TexCoord(uint32_t vertex, float u, float v) {
    int16_t* t = m_TexCoords + size_t{(m_Count - 1) * 4 + vertex} * 2;
    t[0] = Cut16(u * kTexScale);
    t[1] = Cut16(v * kTexScale);
  }
  void Color(uint32_t vertex, const XColor4ub& c) {
    // A batch made without colours has no block to write to, so callers may pass a colour without
    // asking first.
    if (!m_Colors) return;
    std::memcpy(m_Colors + size_t{(m_Count - 1) * 4 + vertex} * 4, &c, 4);
  }
  // How the next draw colours its quads (per vertex needs the colour block).
  void SetColors(Colors mode, const XColor4ub& one) {
    // The mode is read only when the batch is drawn and then holds for all quads in it. It also
    // survives a draw, so the batches that follow are coloured in the same way.
    m_Mode = mode;
    m_One = one;
  }
  void UsePerVertexColors() { m_Mode = Colors::kPerVertex; }
  // Positions the model-view scales by on drawing.
  void SetPositionScale(float s) { m_Scale = s; }

  // Submits the quads written so far with one draw call.
  void Draw() {
    if (m_Count == 0) return;
    const XglTable& gl = Xgl();
    // The texture matrix belongs to the active unit, so unit 0 has to be selected before that
    // matrix is pushed and scaled below.
    XglSetActiveTexture(0);
    XglSetClientActiveTexture(0);
    XglSetDesiredArray(XglState::kNormal, false);
    XglSetDesiredArray(XglState::kVertex, true);
    XglEnableTexCoordArray();
    if (m_Mode == Colors::kPerVertex && m_Colors) {
      XglSetDesiredArray(XglState::kColor, true);
      gl.ColorPointer(4, GL_UNSIGNED_BYTE, 0, m_Colors);
    } else {
      XglSetDesiredArray(XglState::kColor, false);
      if (m_Mode == Colors::kOne)
        XglSetCurrentColor(m_One.r / 255.0f, m_One.g / 255.0f, m_One.b / 255.0f, m_One.a / 255.0f);
      else
        XglSetCurrentColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    gl.TexCoordPointer(2, GL_SHORT, 0, m_TexCoords);
    gl.VertexPointer(4, m_Fixed ? GL_SHORT : GL_FLOAT, 0, m_Positions);
    GLint mode = GL_MODELVIEW;
    // The matrix mode is saved because the pushes and pops below change it, and code that runs
    // later may count on the mode it had chosen.
    gl.GetIntegerv(GL_MATRIX_MODE, &mode);
    gl.MatrixMode(GL_TEXTURE);
    gl.PushMatrix();
    // Brings the stored integers back to texture space: 512 becomes 0.25 again.
    gl.Scalef(1.0f / kTexScale, 1.0f / kTexScale, 1.0f / kTexScale);
    gl.MatrixMode(GL_MODELVIEW);
    gl.PushMatrix();
    gl.Scalef(m_Scale, m_Scale, m_Scale);
    // The flush comes after all pointers and wishes are set and right before the draw, so that GL
    // has the arrays and colour of this batch.
    XglFlush();
    gl.DrawArrays(GL_QUADS, 0, static_cast<GLsizei>(m_Count * 4));
    gl.MatrixMode(GL_TEXTURE);
    gl.PopMatrix();
    gl.MatrixMode(GL_MODELVIEW);
    gl.PopMatrix();
    gl.MatrixMode(static_cast<GLenum>(mode));
    // The array is switched off because the stream memory it points at is about to be given back
    // and overwritten.
    XglSetDesiredArray(XglState::kVertex, false);
    XglDisableTexCoordArray();
    XglSetCurrentColor(1.0f, 1.0f, 1.0f, 1.0f);
    XGL_CHECK("XOglDrawSprites");
    // A quad counts as two triangles.
    m_D->m_PrimitiveCount += 2 * m_Count;
    m_Count = 0;
    // GL has read client arrays by the time the draw call returns, so the space can be used again
    // at once.
    m_D->ResetStream();
  }

 private:
  // Multi-page glyph positions must fit the 16-bit fixed point (within +-128 units).
  int16_t Clamp(float v) {
    // The test is negated so that NaN is reported too. A coordinate of 100.5 is stored as 25728,
    // while 200 would need 51200 and is held at 32767, just under 128 units.
    const float scaled = v * kGlyphScale;
    if (!(scaled >= -32768.0f && scaled <= 32767.0f))
      XOglDrawAction::LogFaultOnce(m_Node, XOglDrawAction::kFaultGlyphPosition,
                                   "a glyph lies beyond +-128 units: clamped");
    return Cut16(scaled);
  }

  XOglDrawAction* m_D;
  XGeometry* m_Node;
  bool m_Fixed;
  bool m_WithColors;
  uint32_t m_Capacity = 0;
  uint32_t m_Count = 0;
  // The three block pointers lead into the draw action's stream buffer. They are not owned here
  // and hold only until the stream is reset.
  uint8_t* m_Positions = nullptr;
  int16_t* m_TexCoords = nullptr;
  uint8_t* m_Colors = nullptr;
  Colors m_Mode = Colors::kWhite;
  XColor4ub m_One = {255, 255, 255, 255};
  float m_Scale = 1.0f;
};

// The texture font the sprite sets draw with, or null.
XTexFont* CurrentTexFont(XOglDrawAction* d) {
  // The class is tested before the cast because the font slot is typed as a plain shader. With no
  // font or one of another kind, the callers draw nothing and log nothing.
  XShader* font = d->m_Font;
  ZelClass* cls = font ? font->GetClass() : nullptr;
  return cls && cls->IsKindOf(XTexFont::StaticClass()) ? static_cast<XTexFont*>(font) : nullptr;
}

// Where the quads of a sprite set lie.
enum class Placement { kModel, kPlane, kBillboard };

// The sprite sets with a byte frame number: plain, plane-aligned and billboard.
ZelResult DrawSpriteSet(XActionBase* action, XSpriteSet* set, Placement placement) {
  XOglDrawAction* d = Self(action);
  const uint32_t n = set->m_FrameNumber.GetCount();
  if (n == 0) return ZEL_OK;
  XTexFont* font = CurrentTexFont(d);
  if (!font) return ZEL_OK;
  const uint32_t colors = set->m_Color.GetCount(), sizes = set->m_Size.GetCount();
  // Positions must match the frame numbers one to one. Rotations and enable flags may be absent,
  // and colours and sizes may also be a single entry shared by all. A set of 50 sprites with 2
  // colours is refused, since the loop below would read past them.
  if (set->m_Position.GetCount() != n || !LengthFits(set->m_Rotation.GetCount(), n, false) ||
      !LengthFits(set->m_Enable.GetCount(), n, false) || !LengthFits(colors, n, true) || !LengthFits(sizes, n, true)) {
    XOglDrawAction::LogFaultOnce(set, XOglDrawAction::kFaultSpriteLengths, "its per-sprite arrays disagree: not drawn");
    return ZEL_OK;
  }
  // A glyph can be used only if it has both a place and a size on the texture, so the shorter
  // array decides.
  const uint32_t glyphs = std::min(font->m_CharCoords.GetCount(), font->m_CharSizes.GetCount());
  const XCoord2f* coords = font->m_CharCoords.GetData();
  const XVector2f* extents = font->m_CharSizes.GetData();
  const XVector3 xAxis = placement == Placement::kPlane ? *static_cast<XPlaneAlignedSpriteSet*>(set)->GetPlaneXAxis()
                                                        : XVector3{1.0f, 0.0f, 0.0f};
  const XVector3 yAxis = placement == Placement::kPlane ? *static_cast<XPlaneAlignedSpriteSet*>(set)->GetPlaneYAxis()
                                                        : XVector3{0.0f, 1.0f, 0.0f};
  const XglTable& gl = Xgl();
  XMatrix4 view = XMatrix4::Identity;
  // The centres are moved by this matrix in the loop, and the corner offsets are added afterwards,
  // unturned. That keeps the quads parallel to the screen however the view is turned.
  if (placement == Placement::kBillboard) {
    gl.GetFloatv(GL_MODELVIEW_MATRIX, &view.m11);
    gl.LoadIdentity();
  }
  ResetArrays();
  {
    Batch batch(d, set, false, colors > 1);
    if (colors == 1)
      batch.SetColors(Colors::kOne, set->m_Color[0]);
    else if (colors > 1)
      batch.SetColors(Colors::kPerVertex, {});
    const bool rotated = set->m_Rotation.GetCount() > 0;
    for (uint32_t i = 0; i < n; ++i) {
      // Sprites are skipped before a quad is opened, because an opened quad is drawn whether or
      // not its corners have been written.
      if (set->m_Enable.GetCount() && !set->m_Enable[i]) continue;
      const uint32_t frame = set->m_FrameNumber[i];
      if (frame >= glyphs) {
        XOglDrawAction::LogFaultOnce(set, XOglDrawAction::kFaultSpriteFrame,
                                     "a frame lies outside its font's glyphs: that sprite is skipped");
        continue;
      }
      if (!batch.Next()) break;
      // The sizes are half extents, so a sprite without one is two units wide and high.
      const XVector2f half = sizes == 0 ? XVector2f{1.0f, 1.0f} : set->m_Size[sizes == 1 ? 0 : i];
      float corner[4][2];
      Corners(half.x, half.y, rotated, rotated ? RotationStep(set->m_Rotation[i]) : 0, corner);
      XCoord3f c = set->m_Position[i];
      if (placement == Placement::kBillboard) {
        const XCoord3f p = c;
        c = {p.x * view.m11 + p.y * view.m21 + p.z * view.m31 + view.m41,
             p.x * view.m12 + p.y * view.m22 + p.z * view.m32 + view.m42,
             p.x * view.m13 + p.y * view.m23 + p.z * view.m33 + view.m43};
      }
      for (uint32_t v = 0; v < 4; ++v) {
        const float dx = corner[v][0], dy = corner[v][1];
        batch.Position(v, c.x + dx * xAxis.x + dy * yAxis.x, c.y + dx * xAxis.y + dy * yAxis.y,
                       c.z + dx * xAxis.z + dy * yAxis.z);
        if (colors > 1) batch.Color(v, set->m_Color[i]);
      }
      const XCoord2f& at = coords[frame];
      const XVector2f& size = extents[frame];
      // The glyph's origin goes to the lower left corner with no flip of the rows, unlike the
      // glyphs of the multi-page sets.
      batch.TexCoord(0, at.x, at.y);
      batch.TexCoord(1, at.x + size.x, at.y);
      batch.TexCoord(2, at.x + size.x, at.y + size.y);
      batch.TexCoord(3, at.x, at.y + size.y);
    }
    // Submits the last, partly filled batch. It has to come before the matrix is loaded back,
    // since billboard corners are already in view space.
    batch.Draw();
  }
  if (placement == Placement::kBillboard) gl.LoadMatrixf(&view.m11);
  return ZEL_OK;
}
}  // namespace

uint32_t RotationStep(float radians) {
  // The factor is 256 steps divided by a full turn of 2 pi radians. One radian gives 40.7 and so
  // step 40; 10 radians give 407, which is step 151.
  const float steps = radians * 40.743664f;
  // Converting a NaN or a value beyond the integers is undefined: such angles turn nothing.
  if (!(std::fabs(steps) < 2147483520.0f)) return 0;
  // The remainder keeps the sign of the angle, so negative steps are moved up by a turn: -1 radian
  // gives -40 and thus step 216.
  const int64_t k = static_cast<int64_t>(steps) % 256;
  return static_cast<uint32_t>(k < 0 ? k + 256 : k);
}

float SineStep(uint32_t step) { return kSine[step & 255]; }

ZelResult OnSpriteSet(XActionBase* action, XContainer* object) {
  return DrawSpriteSet(action, static_cast<XSpriteSet*>(object), Placement::kModel);
}

ZelResult OnPlaneAlignedSpriteSet(XActionBase* action, XContainer* object) {
  return DrawSpriteSet(action, static_cast<XSpriteSet*>(object), Placement::kPlane);
}

ZelResult OnBillboardSpriteSet(XActionBase* action, XContainer* object) {
  return DrawSpriteSet(action, static_cast<XSpriteSet*>(object), Placement::kBillboard);
}

ZelResult OnParticleSet(XActionBase* action, XContainer* object) {
  XOglDrawAction* d = Self(action);
  auto* set = static_cast<XParticleSet*>(object);
  const uint32_t n = set->m_PositionSize.GetCount();
  if (n == 0) return ZEL_OK;
  XTexFont* font = CurrentTexFont(d);
  if (!font) return ZEL_OK;
  const uint32_t colors = set->m_Color.GetCount(), alphas = set->m_Alpha.GetCount();
  if ((colors > 1 && colors != n) || (alphas > 1 && alphas != n) || !LengthFits(set->m_Frame.GetCount(), n, false) ||
      !LengthFits(set->m_Rotation.GetCount(), n, false)) {
    XOglDrawAction::LogFaultOnce(set, XOglDrawAction::kFaultSpriteLengths, "its per-particle arrays disagree: not drawn");
    return ZEL_OK;
  }
  const uint32_t glyphs = std::min(font->m_CharCoords.GetCount(), font->m_CharSizes.GetCount());
  const bool perVertex = colors > 1 || alphas > 1;
  const XglTable& gl = Xgl();
  XMatrix4 view = XMatrix4::Identity;
  // Particles always face the viewer: their centres are taken to view space in the loop, and the
  // identity matrix keeps the view from being applied a second time.
  gl.GetFloatv(GL_MODELVIEW_MATRIX, &view.m11);
  gl.LoadIdentity();
  ResetArrays();
  {
    Batch batch(d, set, false, perVertex);
    if (perVertex) {
      batch.SetColors(Colors::kPerVertex, {});
    } else if (colors == 1) {
      const XColor4f& c = set->m_Color[0];
      batch.SetColors(Colors::kOne, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
    }
    const bool rotated = set->m_Rotation.GetCount() > 0;
    for (uint32_t i = 0; i < n; ++i) {
      const float f = set->m_Frame.GetCount() ? set->m_Frame[i] : 0.0f;
      // Frames are floats, so the range is tested before the cast, which is undefined for NaN and
      // for values that do not fit. Frame 3.7 uses glyph 3, and a font without glyphs skips every
      // particle.
      if (!(f >= 0.0f && f < static_cast<float>(glyphs))) {
        XOglDrawAction::LogFaultOnce(set, XOglDrawAction::kFaultSpriteFrame,
                                     "a frame lies outside its font's glyphs: that particle is skipped");
        continue;
      }
      const auto frame = static_cast<uint32_t>(f);
      if (!batch.Next()) break;
      const XCoord4f& p = set->m_PositionSize[i];
      const XCoord3f c = {p.x * view.m11 + p.y * view.m21 + p.z * view.m31 + view.m41,
                          p.x * view.m12 + p.y * view.m22 + p.z * view.m32 + view.m42,
                          p.x * view.m13 + p.y * view.m23 + p.z * view.m33 + view.m43};
      float corner[4][2];
      // The fourth value of a position is the half extent in both directions, so particles are
      // square.
      Corners(p.w, p.w, rotated, rotated ? RotationStep(set->m_Rotation[i]) : 0, corner);
      XColor4ub color = {255, 255, 255, 255};
      // A list of alphas replaces the alpha of the colours. With alphas but no colour list, the
      // particle is white with its own alpha.
      if (colors > 1) {
        const XColor4f& k = set->m_Color[i];
        color = {Byte(k.r), Byte(k.g), Byte(k.b), Byte(alphas > 1 ? set->m_Alpha[i] : k.a)};
      } else if (alphas > 1) {
        color.a = Byte(set->m_Alpha[i]);
      }
      for (uint32_t v = 0; v < 4; ++v) {
        batch.Position(v, c.x + corner[v][0], c.y + corner[v][1], c.z);
        batch.Color(v, color);
      }
      const XCoord2f& at = font->m_CharCoords[frame];
      const XVector2f& size = font->m_CharSizes[frame];
      batch.TexCoord(0, at.x, at.y);
      batch.TexCoord(1, at.x + size.x, at.y);
      batch.TexCoord(2, at.x + size.x, at.y + size.y);
      batch.TexCoord(3, at.x, at.y + size.y);
    }
    batch.Draw();
  }
  gl.LoadMatrixf(&view.m11);
  return ZEL_OK;
}

ZelResult OnMultiPageSpriteSet(XActionBase* action, XContainer* object) {
  XOglDrawAction* d = Self(action);
  auto* set = static_cast<XMultiPageSpriteSet*>(object);
  const uint32_t n = set->m_FrameNumber.GetCount();
  if (n == 0) return ZEL_OK;
  const uint32_t colors = set->m_Color.GetCount(), sizes = set->m_Size.GetCount();
  if (set->m_Position.GetCount() != n || !LengthFits(set->m_Rotation.GetCount(), n, false) ||
      !LengthFits(set->m_Enable.GetCount(), n, false) || !LengthFits(colors, n, true) || !LengthFits(sizes, n, true)) {
    XOglDrawAction::LogFaultOnce(set, XOglDrawAction::kFaultSpriteLengths, "its per-glyph arrays disagree: not drawn");
    return ZEL_OK;
  }
  // The characters are reported before the font is looked at, so this happens even when the
  // current font is of another kind and nothing is drawn.
  if (XFontManager* fonts = XFontManager::GetInstance()) fonts->MarkCharsUsed(set->m_FrameNumber.GetData(), n);
  XShader* current = d->m_Font;
  ZelClass* cls = current ? current->GetClass() : nullptr;
  if (!cls || !cls->IsKindOf(XMultiTexFont::StaticClass())) return ZEL_OK;
  auto* font = static_cast<XMultiTexFont*>(current);
  const XHeldArray pages(font->m_FontPages.GetArray());
  const GradientFlags gradient = set->GetGradientSettings();
  const uint32_t firstGradient = set->GetFirstGradientCharacter();
  const float cut = set->GetHeightCutOff();
  const bool rotated = set->m_Rotation.GetCount() > 0;
  const XColor4ub white = {255, 255, 255, 255};
  ResetArrays();
  // A glyph names one of 256 pages at most.
  const uint32_t pageCount = std::min<uint32_t>(pages.Count(), 256);
  for (uint32_t page = 0; page < pageCount; ++page) {
    XContainer* pageObject = pages.Data<XContainer*>()[page];
    ZelClass* pageClass = pageObject ? pageObject->GetClass() : nullptr;
    if (pageClass && pageClass->IsKindOf(XMultiTexFontPage::StaticClass())) {
      auto* glyphPage = static_cast<XMultiTexFontPage*>(pageObject);
      const uint32_t glyphs = std::min(glyphPage->m_CharCoords.GetCount(), glyphPage->m_CharSizes.GetCount());
      // Each page has its own batch because one draw call uses one page texture. The colour block
      // is always there, since a gradient can call for colours per vertex even in a set with one
      // colour or none.
      Batch batch(d, set, true, true);
      batch.SetPositionScale(1.0f / kGlyphScale);
      if (colors == 1)
        batch.SetColors(Colors::kOne, set->m_Color[0]);
      else if (colors > 1)
        batch.SetColors(Colors::kPerVertex, {});
      for (uint32_t i = 0; i < n; ++i) {
        const uint16_t frame = set->m_FrameNumber[i];
        // The high byte of a frame number names the page and the low byte the glyph: 0x0312 is
        // glyph 18 on page 3. All glyphs are gone through once per page, and only those of the
        // current page are drawn.
        if ((frame >> 8) != page || (set->m_Enable.GetCount() && !set->m_Enable[i])) continue;
        const uint32_t glyph = frame & 0xFFu;
        if (glyph >= glyphs) {
          XOglDrawAction::LogFaultOnce(set, XOglDrawAction::kFaultSpriteFrame,
                                       "a glyph lies outside its font page: that glyph is skipped");
          continue;
        }
        if (!batch.Next()) break;
        const XVector2f half = sizes == 0 ? XVector2f{1.0f, 1.0f} : set->m_Size[sizes == 1 ? 0 : i];
        float corner[4][2];
        Corners(half.x, half.y, rotated, rotated ? RotationStep(set->m_Rotation[i]) : 0, corner);
        const XCoord3f& c = set->m_Position[i];
        const XColor4ub plain = colors == 0 ? white : set->m_Color[colors == 1 ? 0 : i];
        XColor4ub lower = plain, upper = plain;
        // The index counts through the whole set, not through the glyphs of this page, so the
        // gradient starts at the same character whatever pages the text uses.
        if (gradient != kGradientNone && i >= firstGradient) {
          if (gradient == kGradientTop || gradient == kGradientBoth) upper = *set->GetTopColor();
          if (gradient == kGradientBottom || gradient == kGradientBoth) lower = *set->GetBottomColor();
          // Switching in the middle of a batch does no harm to the quads before it, because the
          // loop below writes colours for every vertex whatever the mode.
          batch.UsePerVertexColors();
        }
        for (uint32_t v = 0; v < 4; ++v) {
          batch.Position(v, c.x + corner[v][0], c.y + corner[v][1], c.z);
          batch.Color(v, v < 2 ? lower : upper);
        }
        // Rows from the flipped page; a cut-off shortens the glyph at one edge of the quad.
        const XCoord2f& at = glyphPage->m_CharCoords[glyph];
        const XVector2f& size = glyphPage->m_CharSizes[glyph];
        // With a top at 0.25 and a height of 0.125 the rows run from 0.625 to 0.75. A cut of 0.5
        // lowers the upper row to 0.6875, and -0.5 raises the lower row to 0.6875. The quad's
        // corners do not move.
        float vLower = 1.0f - (at.y + size.y), vUpper = 1.0f - at.y;
        if (cut > 0.0f) vUpper -= cut * size.y;
        if (cut < 0.0f) vLower -= cut * size.y;
        batch.TexCoord(0, at.x, vLower);
        batch.TexCoord(1, at.x + size.x, vLower);
        batch.TexCoord(2, at.x + size.x, vUpper);
        batch.TexCoord(3, at.x, vUpper);
      }
      // The page has to be drawn before the dispatch below binds the texture of the next one.
      batch.Draw();
    }
    // The next page's texture: the font handler binds the page of the draw action's index.
    if (page + 1 < pageCount) {
      // The cast to a byte loses nothing, as page + 1 is below a page count of at most 256. No
      // dispatch is made for page 0, so its texture has to be bound already when the handler
      // starts.
      d->m_FontPage = static_cast<uint8_t>(page + 1);
      (void)XActionHandlers::Dispatch(action, font);
    }
  }
  d->m_FontPage = 0;
  return ZEL_OK;
}

}  // namespace XOglDrawSprites
