// The image reader for TGA files: fills an image from a stream through the TGA reader. Its
// rows start at the bottom of the picture and its pixels are red, green, blue (and alpha).
#pragma once
#include "XBase/ZelClass.h"
#include "XBase/ZelObject.h"
#include "XS/XSIds.h"

class IXStream;
class XImage;

class IXImageReader : public IXTypedObject {
 public:
  // Fills an existing image (one level) from the stream; 0 or 0x80000008.
  virtual ZelResult Read(IXStream* stream, XImage* image) = 0;
};

class XTgaLoader : public ZelObject<IXImageReader, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XTgaLoader)
  ZEL_DECLARE_CLASS(XTgaLoader, ZelClass)

 public:
  XTgaLoader() = default;
  ~XTgaLoader() override = default;

  // Greyscale files become A8, 24-bit files R8G8B8, 32-bit files A8R8G8B8 unless every alpha is
  // 255 (then R8G8B8); the alpha mode follows the alphas.
  ZelResult Read(IXStream* stream, XImage* image) override;
};
