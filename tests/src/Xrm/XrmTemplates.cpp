#include "XrmTemplates.h"

#include "XS/XGroup.h"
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

}  // namespace XrmTest
