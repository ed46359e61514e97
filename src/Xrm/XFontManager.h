// The engine's font interface. The engine rasterises no glyphs itself: text resources and the
// sprite drawing talk to the one XFontManager of the process, which hands every request to the
// implementation the game binds (its front-end glyph rasteriser). With nothing bound every
// forwarder does nothing and answers null, 0 or false.
//
// The game's FontManager implements the slots under these names of its own: Initialize (1),
// Shutdown (2), AddText (3), MarkGlyphsUsed (5), EnsureGlyph (6), AgeGlyphs (7),
// GetCharacterMap (8), DrawPagePreview (9), GetKernDepth (10), GetKernStep (11),
// GetKernSlabs (12), GetKernBands (13); slot 4 AddChar (code, target page) is answered with no
// image beside its own AddCustomGlyph (code, image), its UnpinAll stays its own, and slot 14
// ResetPages (never forwarded) returns its page count.
#pragma once
#include <cstdint>

class XMultiTexFont;
class XMultiTexFontPage;

// What a glyph rasteriser offers the engine, in this order.
class XFontManagerImp {
 public:
  XFontManagerImp() = default;
  virtual ~XFontManagerImp() {}
  XFontManagerImp(const XFontManagerImp&) = delete;
  XFontManagerImp& operator=(const XFontManagerImp&) = delete;

  // Sets the glyph pages up for this font; the first call wins.
  virtual void Initialise(XMultiTexFont* font) = 0;
  // Lets go of the glyph pages and their drawing contexts.
  virtual void Cleanup() = 0;
  // Every code of the zero-terminated text gets a glyph (nothing before Initialise).
  virtual void AddText(const uint16_t* codes) = 0;
  // The code gets a glyph; with a target page only codes 0xE000-0xF8FF are taken.
  virtual void AddChar(uint16_t code, XMultiTexFontPage* target) = 0;
  // These glyph indices (page << 8 | cell) were drawn this frame.
  virtual void MarkCharsUsed(const uint16_t* glyphs, uint32_t count) = 0;
  // Makes the code's glyph again when its slot now holds another code.
  virtual void EnsureChar(uint16_t code) = 0;
  // Once a frame: every slot one frame older, the per-frame count of new glyphs restarted.
  virtual void AgeChars() = 0;
  // The glyph index of every 16-bit code (65,535 entries).
  virtual const uint16_t* GetCharacterMap() = 0;
  // Draws the glyph texture as an overlay when the implementation's debug switch is on.
  virtual void DrawDebug() = 0;
  // Edge columns sampled per glyph side.
  virtual uint8_t GetKernColumnCount() = 0;
  // Width of one kerning column in the units of the pages' CharSizes.
  virtual float GetKerningStep() = 0;
  virtual uint8_t GetKernColumnCountAlt() = 0;
  // Bands per kerning byte.
  virtual uint8_t GetKernBandCount() = 0;
  // Clears a mark of every page; the page count.
  virtual uint16_t ResetPages() = 0;
};

class XFontManager {
 public:
  // Records this object as the instance, with no implementation.
  XFontManager();
  // Clears the instance (when it is this one), then has a bound implementation clean up.
  virtual ~XFontManager();
  XFontManager(const XFontManager&) = delete;
  XFontManager& operator=(const XFontManager&) = delete;

  // The instance, made (with no implementation) on first use; it lives to the end of the
  // process unless another one is made.
  static XFontManager* GetInstance();

  // A bound implementation's Cleanup; the instance stays.
  void Shutdown();
  // Not counted: the caller owns the implementation and keeps it alive while bound.
  void SetImplementation(XFontManagerImp* implementation) { m_Imp = implementation; }
  XFontManagerImp* GetImplementation() const { return m_Imp; }

  void Initialise(XMultiTexFont* font);
  void AddText(const uint16_t* codes);
  void AddChar(uint16_t code, XMultiTexFontPage* target);
  void MarkCharsUsed(const uint16_t* glyphs, uint32_t count);
  void EnsureChar(uint16_t code);
  void AgeChars();
  void DrawDebug();
  // Null while unbound.
  const uint16_t* GetCharacterMap();
  // 0 while unbound.
  float GetKerningStep();
  uint8_t GetKernColumnCount();
  uint8_t GetKernColumnCountAlt();
  uint8_t GetKernBandCount();

 private:
  XFontManagerImp* m_Imp = nullptr;
};
