// A glyph rasteriser for tests: codes 32-255 map onto cell (code) of page 0, every other code
// onto no glyph (0xFFFF); the kerning step is chosen by the test; every call is counted and
// its last arguments kept. It makes no glyphs: the pages' sizes and kerning bytes are the
// test's (XrmTest::MakeTextFont builds a font to match).
#pragma once
#include <cstdint>
#include <vector>

#include "Xrm/XFontManager.h"

namespace VunksTest {

class TestFontImp : public XFontManagerImp {
 public:
  static constexpr uint16_t kNoGlyph = 0xFFFF;

  TestFontImp() : map(0xFFFF, kNoGlyph) {
    for (uint16_t code = 32; code <= 255; ++code) map[code] = code;
  }

  void Initialise(XMultiTexFont* font) override {
    ++initialise;
    if (!initialised) initialised = font;
  }
  void Cleanup() override { ++cleanup; }
  void AddText(const uint16_t* codes) override {
    ++addText;
    lastText.clear();
    for (const uint16_t* c = codes; c && *c; ++c) lastText.push_back(*c);
  }
  void AddChar(uint16_t code, XMultiTexFontPage* target) override {
    ++addChar;
    lastCode = code;
    lastPage = target;
  }
  void MarkCharsUsed(const uint16_t* glyphs, uint32_t count) override {
    ++markCharsUsed;
    marked.assign(glyphs, glyphs + count);
  }
  void EnsureChar(uint16_t code) override {
    ++ensureChar;
    lastCode = code;
  }
  void AgeChars() override { ++ageChars; }
  const uint16_t* GetCharacterMap() override {
    ++getCharacterMap;
    return map.data();
  }
  void DrawDebug() override { ++drawDebug; }
  uint8_t GetKernColumnCount() override {
    ++kernColumnCount;
    return 2;
  }
  float GetKerningStep() override {
    ++kerningStep;
    return step;
  }
  uint8_t GetKernColumnCountAlt() override {
    ++kernColumnCountAlt;
    return 2;
  }
  uint8_t GetKernBandCount() override {
    ++kernBandCount;
    return 8;
  }
  uint16_t ResetPages() override {
    ++resetPages;
    return 1;
  }

  std::vector<uint16_t> map;  // 65,535 entries
  float step = 0.0f;
  XMultiTexFont* initialised = nullptr;
  std::vector<uint16_t> lastText;
  std::vector<uint16_t> marked;
  uint16_t lastCode = 0;
  XMultiTexFontPage* lastPage = nullptr;
  uint32_t initialise = 0, cleanup = 0, addText = 0, addChar = 0, markCharsUsed = 0, ensureChar = 0, ageChars = 0,
           getCharacterMap = 0, drawDebug = 0, kernColumnCount = 0, kerningStep = 0, kernColumnCountAlt = 0,
           kernBandCount = 0, resetPages = 0;
};

// Binds a test implementation to the font interface for its lifetime, and unbinds it after.
class BoundTestFont {
 public:
  BoundTestFont() { XFontManager::GetInstance()->SetImplementation(&imp); }
  ~BoundTestFont() {
    XFontManager* fonts = XFontManager::GetInstance();
    if (fonts->GetImplementation() == &imp) fonts->SetImplementation(nullptr);
  }
  BoundTestFont(const BoundTestFont&) = delete;
  BoundTestFont& operator=(const BoundTestFont&) = delete;
  TestFontImp imp;
};

}  // namespace VunksTest
