// The platform's text drawing for the game's glyph page: a font found by family name with
// fontconfig, opened with FreeType at a pixel size, its metrics, and one character drawn into a
// cell of an RGBA page in two passes: a dark outline, then the white fill over it.
//
// The page's pixels are premultiplied RGBA bytes (red first), rows stored bottom row first as
// displayed. Places given to Draw are display places: x from the page's left, y from its top.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class GlyphRasteriser {
 public:
  GlyphRasteriser();
  ~GlyphRasteriser();
  GlyphRasteriser(const GlyphRasteriser&) = delete;
  GlyphRasteriser& operator=(const GlyphRasteriser&) = delete;

  // Finds the family with a fontconfig configuration of its own, read from aliasFile (null or
  // missing: the system's configuration), and opens it. A family that the configuration does not
  // match as asked uses the font it matched, with one log line naming it; false, with one log
  // line, when no font can be opened at all.
  bool Open(const char* family, const char* aliasFile);
  bool IsOpen() const;
  // The matched font's family and file ("" while closed).
  const std::string& GetFamily() const { return m_Family; }
  const std::string& GetFile() const { return m_File; }

  // Sizes the font to pixels (FT_Set_Pixel_Sizes); false while closed or for size 0.
  bool SetPixelSize(uint32_t pixels);
  uint32_t GetPixelSize() const { return m_PixelSize; }

  bool HasCode(uint32_t code) const;
  // The code's advance in pixels (26.6 rounded); 0 while closed or without the code.
  int32_t GetAdvance(uint32_t code) const;
  // Ascender and ascender − descender of the sized font, in pixels.
  int32_t GetAscender() const;
  int32_t GetLineHeight() const;

  // Where Draw may write: the page buffer (width × height pixels of 4 bytes, rows bottom first)
  // and the clip rectangle in display places, right and bottom exclusive.
  struct Target {
    uint8_t* pixels = nullptr;
    uint32_t width = 0, height = 0;
    int32_t clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
  };
  // Draws the code with its pen at left and its baseline at top + the ascender: the outline
  // (stroked at a radius of half of max(1, size / 12), bevel joins) in black at alpha 0.8, then
  // the fill in opaque white over it. Nothing while closed or without the code.
  void Draw(uint32_t code, const Target& target, int32_t left, int32_t top) const;

 private:
  struct Library;
  std::unique_ptr<Library> m_Library;
  std::string m_Family, m_File;
  uint32_t m_PixelSize = 0;
};
