// Test support: the template graphs the graph-based resource types are made from, built in
// memory as a bundle would hold them: textures of a given size, texture-font shaders over them
// and sprite-set descriptors.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XS/XImage.h"
#include "XS/XTexFont.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XTextDescriptor.h"

class XMultiTexFont;
class ZelClass;

namespace XrmTest {

// A width x height RGBA image named name, all zero.
ZelPtr<XImage> MakeImage(const char* name, uint16_t width, uint16_t height);
// A texture font whose first texture stage (an OpenGL texture map) holds image, with frames
// frame-table entries.
ZelPtr<XTexFont> MakeFont(XImage* image, uint32_t frames = 0);
// A sprite-set descriptor named name whose template is a group over one shape: a texture font
// over a width x height texture with frames frames, and a sprite-set node of class geometry
// (XSpriteSet when null).
ZelPtr<XSpriteSetDescriptor> MakeSpriteSet(const char* name, uint16_t width, uint16_t height, uint8_t sceneIndex = 0,
                                           ZelClass* geometry = nullptr, uint32_t frames = 1);
// The same over an image of the caller's (its pixels are what the sprites show).
ZelPtr<XSpriteSetDescriptor> MakeSpriteSet(const char* name, XImage* image, uint8_t sceneIndex = 0,
                                           ZelClass* geometry = nullptr, uint32_t frames = 1);

// A bitmap descriptor named name of one width x height frame over image (a new blank one when
// null), in scene index sceneIndex.
ZelPtr<XBitmapDescriptor> MakeBitmap(const char* name, uint16_t width, uint16_t height, uint8_t sceneIndex = 0,
                                     XImage* image = nullptr);

// The glyph width of cell c of the test fonts' pages: 0.25 × (1 + c mod 4); every glyph is 1
// high, so glyph 0 of page 0 gives the line height 1.
inline float TextGlyphWidth(uint32_t cell) { return 0.25f * static_cast<float>(1 + cell % 4); }
// A multi-page font of pages pages of 256 glyphs each (cell c of page p stands for the code
// p × 256 + c in the pages' character maps), kerning bytes 0xFF (never closer), the ASCII map
// and the font's character map the identity over 0-255.
ZelPtr<XMultiTexFont> MakeTextFont(uint32_t pages = 1);
// A one-page MakeTextFont whose page has a texture stage over a 256 x 256 image named
// imageName, which a glyph rasteriser draws into.
ZelPtr<XMultiTexFont> MakeTextFontWithTexture(const char* imageName);
// A text descriptor named name whose template is a group over one shape with font (a new
// MakeTextFont when null) as its shader.
ZelPtr<XTextDescriptor> MakeText(const char* name, XMultiTexFont* font = nullptr, uint8_t sceneIndex = 0);

}  // namespace XrmTest
