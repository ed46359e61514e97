// A live instance of a bitmap resource: an image lent as a texture, with no scene graph of its
// own. Headless stand-in: it keeps its transform and visibility and draws nothing; the texture
// stage it lends is whatever was set on it.
#pragma once
#include "XS/XSFieldRecords.h"
#include "XS/XTextureMap.h"
#include "Xrm/XResourceInstance.h"

class XBitmapInstance : public XResourceInstance {
 public:
  uint32_t GetType() const override { return kResourceTypeBitmap; }
  const char* GetTypeName() const override { return "XBitmapInstance"; }
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override {
    if (!descriptor) return ZEL_E_POINTER;
    XResourceInstance::Initialize(descriptor, scene, realtime);
    SetDescriptor(descriptor);
    SetVisibleBit(true);
    return ZEL_OK;
  }
  ZelResult Update(float) override { return ZEL_OK; }
  // Leaves parent and children and goes back to the descriptor (none for a texture made
  // outside the pool).
  ZelResult Cleanup() override {
    const ZelResult r = XResourceInstance::Cleanup();
    if (IXBaseResourceDescriptor* d = GetDescriptor()) d->ReleaseInstance(this);
    return r;
  }
  ZelResult ApplyPosition(const XVector3&) override { return ZEL_OK; }
  ZelResult ApplyOrientation(const XVector3&) override { return ZEL_OK; }
  ZelResult ApplyMatrix(const XMatrix43&) override { return ZEL_OK; }
  ZelResult ApplyScale(const XVector3&) override { return ZEL_OK; }
  ZelResult ApplyVisibility(bool) override { return ZEL_OK; }

  // The texture stage the bitmap draws with (null when it has none) and its image.
  XTextureStage* GetTextureStage() const { return m_TextureStage.Get(); }
  XImage* GetImage() const {
    auto* map = m_TextureStage ? XSCast<XTextureMap>(m_TextureStage.Get()) : nullptr;
    return map ? map->GetTexture() : nullptr;
  }
  void SetTextureStage(XTextureStage* stage) { m_TextureStage = stage; }

 private:
  ZelPtr<XTextureStage> m_TextureStage;
};
