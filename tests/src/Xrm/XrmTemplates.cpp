/*
 * Builds small resources in memory, so that tests need no asset files. An image is wrapped in a
 * texture stage and a font, the font becomes the shader of a shape, the shape goes into a group,
 * and group and shape are handed to a descriptor as its template; bitmaps take the font directly
 * instead. Frame and glyph tables get simple fixed values that the tests can compare with or
 * overwrite.
 */
#include "XrmTemplates.h"

#include "XS/XGroup.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSpriteSet.h"
#include "Xrm/XrmContainers.h"
#include "XrmBundleWriter.h"

namespace XrmTest {

ZelPtr<XImage> MakeImage(const char* name, uint16_t width, uint16_t height) {
  ZelPtr<XImage> image = XrmMake<XImage>();
  image->SetName(XString(name));
  image->SetWidth(width);
  image->SetHeight(height);
  image->SetFormat(kImageFormat_A8R8G8B8);
  image->AllocateMipLevels();
  return image;
}

ZelPtr<XTexFont> MakeFont(XImage* image, uint32_t frames) {
  ZelPtr<XTexFont> font = XrmMake<XTexFont>();
  ZelPtr<XOglTextureMap> stage = XrmMake<XOglTextureMap>();
  stage->SetTexture(image);
  stage->SetEnable(true);
  font->SetTextureStage(stage.Get());
  XCoord2f* coords = font->m_CharCoords.Edit(frames);
  XVector2f* sizes = font->m_CharSizes.Edit(frames);
  // Each frame covers the whole texture; a test that cares about the table writes its own values
  // over these.
  for (uint32_t i = 0; i < frames; ++i) {
    coords[i] = XCoord2f{0.0f, 0.0f};
    sizes[i] = XVector2f{1.0f, 1.0f};
  }
  return font;
}

ZelPtr<XSpriteSetDescriptor> MakeSpriteSet(const char* name, uint16_t width, uint16_t height, uint8_t sceneIndex,
                                           ZelClass* geometry, uint32_t frames) {
  ZelPtr<XImage> image = MakeImage(name, width, height);
  return MakeSpriteSet(name, image.Get(), sceneIndex, geometry, frames);
}

ZelPtr<XSpriteSetDescriptor> MakeSpriteSet(const char* name, XImage* image, uint8_t sceneIndex, ZelClass* geometry,
                                           uint32_t frames) {
  ZelPtr<XSpriteSetDescriptor> d = MakeDescriptor<XSpriteSetDescriptor>(name, sceneIndex);
  ZelPtr<XTexFont> font = MakeFont(image, frames);
  // Callers pass a class to get another kind of node, even one that the sprite-set check refuses,
  // such as a particle set; null gives a plain XSpriteSet.
  ZelIUnknown* made = (geometry ? geometry : XSpriteSet::StaticClass())->CreateInstance();
  ZelPtr<XContainer> node(made ? static_cast<XContainer*>(static_cast<IXSerializable*>(made)) : nullptr);
  ZelPtr<XShape> shape = XrmMake<XShape>();
  ZelPtr<XGroup> group = XrmMake<XGroup>();
  shape->SetName(XString(name));
  shape->SetShader(font.Get());
  shape->SetGeometry(XSCast<XGeometry>(node.Get()));
  ZelAppendMFCtr(group.Get(), XSFieldOffset(group.Get(), &group->m_Children), shape.Get());
  d->SetTemplate(group.Get(), shape.Get());
  return d;
}

ZelPtr<XBitmapDescriptor> MakeBitmap(const char* name, uint16_t width, uint16_t height, uint8_t sceneIndex,
                                     XImage* image) {
  ZelPtr<XBitmapDescriptor> d = MakeDescriptor<XBitmapDescriptor>(name, sceneIndex);
  // When an image is passed in, width and height still go to the descriptor as given. They are not
  // read from the image, so the two can differ.
  ZelPtr<XImage> blank = image ? ZelPtr<XImage>(image) : MakeImage(name, width, height);
  d->SetSpriteShader(MakeFont(blank.Get(), 1).Get());
  d->SetImageSize(width, height);
  d->SetFrameGrid(1, 1, width, height, 1);
  return d;
}

ZelPtr<XMultiTexFont> MakeTextFont(uint32_t pages) {
  ZelPtr<XMultiTexFont> font = XrmMake<XMultiTexFont>();
  for (uint32_t p = 0; p < pages; ++p) {
    ZelPtr<XMultiTexFontPage> page = XrmMake<XMultiTexFontPage>();
    uint16_t* codes = page->m_CharacterMap.Edit(256);
    XCoord2f* coords = page->m_CharCoords.Edit(256);
    XVector2f* sizes = page->m_CharSizes.Edit(256);
    uint8_t* left = page->m_CharKernLeft.Edit(512);
    uint8_t* right = page->m_CharKernRight.Edit(512);
    for (uint32_t c = 0; c < 256; ++c) {
      // Numbers the codes through the pages: glyph 65 on page 1 gets 1 * 256 + 65 = 321.
      codes[c] = static_cast<uint16_t>(p * 256 + c);
      coords[c] = XCoord2f{0.0f, 0.0f};
      sizes[c] = XVector2f{TextGlyphWidth(c), 1.0f};
      // The kerning arrays hold two bytes for each character, hence 512 entries for 256
      // characters.
      left[2 * c] = left[2 * c + 1] = right[2 * c] = right[2 * c + 1] = 0xFF;
    }
    ZelAppendMFCtr(font.Get(), XSFieldOffset(font.Get(), &font->m_FontPages), page.Get());
  }
  uint16_t* ascii = font->m_AsciiMap.Edit(256);
  uint16_t* map = font->m_CharacterMap.Edit(256);
  // Both maps are the identity over codes 0 to 255, however many pages were asked for.
  for (uint16_t c = 0; c < 256; ++c) ascii[c] = map[c] = c;
  return font;
}

ZelPtr<XMultiTexFont> MakeTextFontWithTexture(const char* imageName) {
  ZelPtr<XMultiTexFont> font = MakeTextFont(1);
  ZelPtr<XOglTextureMap> stage = XrmMake<XOglTextureMap>();
  stage->SetTexture(MakeImage(imageName, 256, 256).Get());
  stage->SetEnable(true);
  XSCast<XMultiTexFontPage>(font->m_FontPages[0])->SetTexture(stage.Get());
  return font;
}

ZelPtr<XTextDescriptor> MakeText(const char* name, XMultiTexFont* font, uint8_t sceneIndex) {
  ZelPtr<XTextDescriptor> d = MakeDescriptor<XTextDescriptor>(name, sceneIndex);
  ZelPtr<XMultiTexFont> own = font ? ZelPtr<XMultiTexFont>(font) : MakeTextFont();
  // Unlike in MakeSpriteSet, the shape gets no geometry here; the template is just a shape that
  // carries the font.
  ZelPtr<XShape> shape = XrmMake<XShape>();
  ZelPtr<XGroup> group = XrmMake<XGroup>();
  shape->SetName(XString(name));
  shape->SetShader(own.Get());
  ZelAppendMFCtr(group.Get(), XSFieldOffset(group.Get(), &group->m_Children), shape.Get());
  d->SetTemplate(group.Get(), shape.Get());
  return d;
}

}  // namespace XrmTest
