// The engine's font manager: the application lets it do its per-frame work at the end of
// every logic tick, and the sprite drawing tells it which glyphs it drew. Headless stand-in:
// there are no fonts, no implementation is bound (so the glyph marks go nowhere), and no
// instance exists unless one is made.
#pragma once
#include <cstdint>

class XFontManager {
 public:
  XFontManager();
  virtual ~XFontManager();
  XFontManager(const XFontManager&) = delete;
  XFontManager& operator=(const XFontManager&) = delete;

  // Null while none exists.
  static XFontManager* GetInstance();
  virtual void Update();
  // Notes count glyph indices (page << 8 | cell) as drawn this frame: does nothing while no
  // implementation is bound.
  virtual void MarkCharsUsed(const uint16_t* glyphs, uint32_t count);
  uint32_t GetUpdateCount() const { return m_Updates; }

 private:
  uint32_t m_Updates = 0;
};
