/*
 * Finds a font file through fontconfig, opens it with FreeType and blends single characters into a
 * caller's RGBA page. Open has to succeed, and SetPixelSize has to follow it, before the metrics
 * and Draw are of use; each Open drops the previous font and sets the size back to 0. Draw loads a
 * glyph into the face's shared slot, takes a copy and sends it through RenderPass, Composite and
 * Over, first stroked in black, then filled in white.
 */
#include "VunksiPhoneZIZ/Classes/GlyphRasteriser.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>

#include "XBase/XLog.h"

struct GlyphRasteriser::Library {
  FT_Library freetype = nullptr;
  FT_Face face = nullptr;
  // The face goes first: FT_Done_FreeType also destroys the faces its library still holds, so the
  // reverse order would release the face twice. Either pointer can be null when Open failed half
  // way.
  ~Library() {
    if (face) FT_Done_Face(face);
    if (freetype) FT_Done_FreeType(freetype);
  }
};

namespace {

void Log(ZelLogKind kind, const std::string& line) { ZelLogText(kZelLogUnit, kind, line.c_str()); }

// The configuration that reads the alias file, or the system's when there is none (null when
// fontconfig cannot make either).
FcConfig* MakeConfig(const char* aliasFile) {
  if (aliasFile && access(aliasFile, R_OK) == 0) {
    FcConfig* config = FcConfigCreate();
    if (config && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(aliasFile), FcTrue) &&
        FcConfigBuildFonts(config))
      return config;
    // An alias file that cannot be loaded falls through to the system's configuration, so there
    // are still fonts to choose from.
    if (config) FcConfigDestroy(config);
  }
  return FcInitLoadConfigAndFonts();
}

// Whether the pattern still names the family (the configuration did not map it elsewhere).
bool NamesFamily(FcPattern* pattern, const char* family) {
  FcChar8* value = nullptr;
  // A pattern can hold several family names; the loop ends when fontconfig has no value at the
  // index.
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(value), family) == 0) return true;
  return false;
}

// Source-over of one premultiplied colour (rgb, alpha, 0..1) at coverage onto a pixel.
void Over(uint8_t* p, float rgb, float alpha, uint8_t coverage) {
  if (coverage == 0) return;
  // White at alpha 1 and coverage 128 over an outline pixel of 0, 0, 0, 204 gives a = 0.502 and
  // keep = 0.498: the colour becomes 128 and the alpha 128 + 101.6, rounded to 230.
  const float a = alpha * static_cast<float>(coverage) / 255.0f;
  const float c = rgb * a;
  const float keep = 1.0f - a;
  for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(c * 255.0f + p[k] * keep));
  p[3] = static_cast<uint8_t>(std::lround(a * 255.0f + p[3] * keep));
}

// Composites a grey coverage bitmap whose top-left pixel lies at display place (x, y).
void Composite(const FT_Bitmap& bitmap, int32_t x, int32_t y, const GlyphRasteriser::Target& t, float rgb,
               float alpha) {
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !t.pixels) return;
  // The clip rectangle is narrowed to the page, so the tests in the loops also keep writes within
  // its width and height.
  const int32_t right = std::min<int32_t>(t.clipRight, static_cast<int32_t>(t.width));
  const int32_t bottom = std::min<int32_t>(t.clipBottom, static_cast<int32_t>(t.height));
  const int32_t left = std::max<int32_t>(t.clipLeft, 0);
  const int32_t top = std::max<int32_t>(t.clipTop, 0);
  for (uint32_t row = 0; row < bitmap.rows; ++row) {
    const int32_t dy = y + static_cast<int32_t>(row);
    if (dy < top || dy >= bottom) continue;
    // Rows are pitch bytes apart, which can be more than the bitmap's width.
    const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    // Display rows count from the top, but the buffer starts with the bottom row: on a page 256
    // high, display row 0 goes to stored row 255.
    uint8_t* line = t.pixels + (static_cast<size_t>(t.height) - 1 - static_cast<size_t>(dy)) * t.width * 4;
    for (uint32_t col = 0; col < bitmap.width; ++col) {
      const int32_t dx = x + static_cast<int32_t>(col);
      if (dx < left || dx >= right) continue;
      Over(line + static_cast<size_t>(dx) * 4, rgb, alpha, src[col]);
    }
  }
}

// Renders a copy of the glyph (stroked first when a stroker is given) and composites it with
// its origin at the pen.
void RenderPass(FT_Glyph glyph, FT_Stroker stroker, const GlyphRasteriser::Target& t, int32_t penX, int32_t baseline,
                float rgb, float alpha) {
  FT_Glyph copy = nullptr;
  // Stroking and rendering replace the glyph they are given, so they work on a copy and Draw can
  // use its own glyph for the second pass.
  if (FT_Glyph_Copy(glyph, &copy) != 0) return;
  if (stroker && FT_Glyph_Stroke(&copy, stroker, 1) != 0) {
    FT_Done_Glyph(copy);
    return;
  }
  if (FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
    const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(copy);
    // FreeType measures top upward from the baseline, while y runs downward: baseline 20 and top
    // 14 put the first bitmap row at 6.
    Composite(bitmap->bitmap, penX + bitmap->left, baseline - bitmap->top, t, rgb, alpha);
  }
  FT_Done_Glyph(copy);
}

}  // namespace

GlyphRasteriser::GlyphRasteriser() = default;
GlyphRasteriser::~GlyphRasteriser() = default;

bool GlyphRasteriser::Open(const char* family, const char* aliasFile) {
  // Cleared before the search, so a failed Open leaves the rasteriser closed rather than on the
  // old font.
  m_Library.reset();
  m_Family.clear();
  m_File.clear();
  m_PixelSize = 0;
  const std::string asked = family ? family : "";
  std::string file, matched;
  int index = 0;
  bool asAsked = false;
  if (FcConfig* config = MakeConfig(aliasFile)) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(asked.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    // The configuration mapped the name (an alias file's assignment) or the font is that name.
    asAsked = !NamesFamily(pattern, asked.c_str());
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* value = nullptr;
      // The strings belong to the matched pattern, so they are copied before it is destroyed.
      if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<char*>(value);
      if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) matched = reinterpret_cast<char*>(value);
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
  }
  asAsked = asAsked || strcasecmp(matched.c_str(), asked.c_str()) == 0;
  // Held locally until the face is open: on the early return its destructor releases whatever was
  // created.
  auto library = std::make_unique<Library>();
  if (file.empty() || FT_Init_FreeType(&library->freetype) != 0 ||
      FT_New_Face(library->freetype, file.c_str(), index, &library->face) != 0) {
    Log(kZelLogError, "Font: no font can be opened for \"" + asked + "\"; texts stay empty\n");
    return false;
  }
  FT_Select_Charmap(library->face, FT_ENCODING_UNICODE);
  if (!asAsked)
    Log(kZelLogWarning, "Font: no font named \"" + asked + "\"; using " + matched + " (" + file + ")\n");
  m_Library = std::move(library);
  m_Family = matched;
  m_File = file;
  return true;
}

bool GlyphRasteriser::IsOpen() const { return m_Library && m_Library->face; }

bool GlyphRasteriser::SetPixelSize(uint32_t pixels) {
  // Width 0 makes FreeType use the height for both. The stored size changes only on success, since
  // Draw derives the outline's width from it.
  if (!IsOpen() || pixels == 0 || FT_Set_Pixel_Sizes(m_Library->face, 0, pixels) != 0) return false;
  m_PixelSize = pixels;
  return true;
}

bool GlyphRasteriser::HasCode(uint32_t code) const { return IsOpen() && FT_Get_Char_Index(m_Library->face, code) != 0; }

int32_t GlyphRasteriser::GetAdvance(uint32_t code) const {
  // Without the HasCode test FreeType would load glyph 0, the font's missing-character shape, and
  // give its advance.
  if (!HasCode(code) || FT_Load_Char(m_Library->face, code, FT_LOAD_DEFAULT) != 0) return 0;
  // The value counts 64ths of a pixel, and adding 32 rounds to the nearest: 650 gives 682 >> 6 =
  // 10, and 672 (10.5 pixels) gives 11.
  return static_cast<int32_t>((m_Library->face->glyph->advance.x + 32) >> 6);
}

int32_t GlyphRasteriser::GetAscender() const {
  return IsOpen() && m_Library->face->size ? static_cast<int32_t>((m_Library->face->size->metrics.ascender + 32) >> 6)
                                           : 0;
}

int32_t GlyphRasteriser::GetLineHeight() const {
  if (!IsOpen() || !m_Library->face->size) return 0;
  const FT_Size_Metrics& m = m_Library->face->size->metrics;
  // The descender is negative below the baseline, so subtracting it adds its depth: 1216 and -320
  // make 1536, or 24 pixels.
  return static_cast<int32_t>((m.ascender - m.descender + 32) >> 6);
}

void GlyphRasteriser::Draw(uint32_t code, const Target& target, int32_t left, int32_t top) const {
  if (!HasCode(code) || !target.pixels) return;
  FT_Face face = m_Library->face;
  // Skipping embedded bitmaps gets the outline from a scalable font, which the stroker needs.
  if (FT_Load_Char(face, code, FT_LOAD_NO_BITMAP) != 0) return;
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face->glyph, &glyph) != 0) return;
  const int32_t baseline = top + GetAscender();
  // The outline's line is the font size / 12 wide, at least 1 pixel; the stroker takes its half.
  const float line = std::max(1.0f, static_cast<float>(m_PixelSize) / 12.0f);
  FT_Stroker stroker = nullptr;
  if (glyph->format == FT_GLYPH_FORMAT_OUTLINE && FT_Stroker_New(m_Library->freetype, &stroker) == 0) {
    // The radius is in 64ths of a pixel, so half the line is line * 32: at size 24 the line is 2
    // pixels and the radius 64, one pixel.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(line * 32.0f)), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_BEVEL, 0);
    // Drawn before the fill, which then covers the half of the stroke lying inside the shape. If
    // no stroker can be made, the character still gets its fill.
    RenderPass(glyph, stroker, target, left, baseline, 0.0f, 0.8f);
    FT_Stroker_Done(stroker);
  }
  RenderPass(glyph, nullptr, target, left, baseline, 1.0f, 1.0f);
  FT_Done_Glyph(glyph);
}
