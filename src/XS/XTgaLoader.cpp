/*
 * Turns a decoded TGA record into an image with a single level: the source layout picks the
 * format, the alphas of 32-bit files pick the mode, and the rows are then copied with blue and red
 * swapped. Size, level count and format are set before the storage is allocated, and only then are
 * the level pointer and stride fetched.
 */
#include "XS/XTgaLoader.h"

#include <cstring>

#include "XS/TgaReader.h"
#include "XS/XImage.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTgaLoader, "XTgaLoader", CLSID_XTgaLoader, &g_XSUnit, 0);
ZelClass XTgaLoader::s_Class(&s_XTgaLoader_Record, nullptr, &ZelFactory<XTgaLoader>, kZelCategoryPlain,
                             nullptr);

ZEL_BEGIN_INTERFACE_MAP(XTgaLoader)
ZEL_INTERFACE_ENTRY(IXImageReader)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// The record for as long as it is read.
struct HeldTga {
  // Released on every way out of Read, including the early returns for an unsupported layout or a
  // failed allocation.
  TgaImage* tga;
  ~HeldTga() { FreeTgaImage(tga); }
};
}  // namespace

ZelResult XTgaLoader::Read(IXStream* stream, XImage* image) {
  if (!stream || !image) return ZEL_E_FAIL;
  const HeldTga held{ReadTgaImage(stream, "TGA image", false)};
  const TgaImage* tga = held.tga;
  if (!tga) return ZEL_E_FAIL;
  const uint32_t pixels = static_cast<uint32_t>(tga->width) * static_cast<uint32_t>(tga->height);
  uint32_t mode = 0;
  ImageFormat format;
  switch (tga->format) {
    case kTgaLuminance:
      format = kImageFormat_A8;
      break;
    case kTgaBgr:
      format = kImageFormat_R8G8B8;
      break;
    case kTgaBgra:
      // With mode 0 the alpha byte is dropped: four source bytes per pixel become three.
      mode = ClassifyAlpha(tga->pixels, pixels);
      format = mode == 0 ? kImageFormat_R8G8B8 : kImageFormat_A8R8G8B8;
      break;
    default:
      return ZEL_E_FAIL;
  }
  image->SetWidth(static_cast<uint16_t>(tga->width));
  image->SetHeight(static_cast<uint16_t>(tga->height));
  image->SetMipLevels(1);
  image->SetFormat(format);
  // The mode sits in bits 1 and 2 of the flags: mode 1 stores 2, mode 2 stores 4.
  image->SetFlags(static_cast<uint16_t>(mode * 2));
  if (image->AllocateMipLevels() < 0) return ZEL_E_FAIL;
  uint8_t* out = image->EditLevel(0);
  const uint32_t stride = image->m_Strides[0];
  const uint32_t c = static_cast<uint32_t>(tga->components);
  const uint32_t width = static_cast<uint32_t>(tga->width);
  for (int y = 0; y < tga->height; ++y) {
    // Source rows are tightly packed, while image rows lie stride bytes apart, so the two offsets
    // are computed separately.
    const uint8_t* from = tga->pixels + size_t(y) * width * c;
    uint8_t* to = out + size_t(y) * stride;
    if (c == 1) {
      std::memcpy(to, from, width);
      continue;
    }
    // Blue, green, red (, alpha) to red, green, blue (, alpha).
    const uint32_t outBytes = format == kImageFormat_A8R8G8B8 ? 4 : 3;
    for (uint32_t x = 0; x < width; ++x, from += c, to += outBytes) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
      if (outBytes == 4) to[3] = from[3];
    }
  }
  return ZEL_OK;
}
