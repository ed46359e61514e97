// The descriptor of a bitmap resource: an image drawn as a texture. Headless stand-in (no
// archive form of its own yet); its instances come from the bitmap pool.
#pragma once
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XPooledDescriptor.h"

class XBitmapDescriptor : public XPooledDescriptor<XBitmapInstance, kResourceTypeBitmap> {
  ZEL_DECLARE_CLASS(XBitmapDescriptor, ZelClass)

 public:
  const char* GetTypeName() const override { return "Bitmap"; }
};
