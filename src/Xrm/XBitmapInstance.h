// A live instance of a bitmap resource: an image lent as a texture, with no scene graph of its
// own. Headless stand-in: it keeps its transform and visibility and draws nothing.
#pragma once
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
};
