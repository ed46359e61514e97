/*
 * Converts one mip level of an image into BMP bytes on a stream. LayoutOf turns the pixel format
 * into a small recipe of sizes and source byte positions, and both the header fields and the pixel
 * loop follow that recipe. The header, with the palette for 8-bit output, is built in one buffer
 * and written first. The pixel rows then follow one at a time through a single reused buffer.
 */
#include "XS/WriteImageAsBmp.h"

#include <vector>

#include "XBase/IXStream.h"
#include "XS/XImage.h"

namespace {
// The format's constants.
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPaletteSize = 256 * 4;
constexpr int32_t kPixelsPerMetre = 2834;

// Low byte first, the byte order of BMP fields: 0x1234 goes out as 34 12. Bits above the low 16
// are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// How one pixel of the source becomes the file's bytes.
struct PixelLayout {
  uint32_t fileBits;    // bits per pixel in the file
  uint32_t sourceSize;  // bytes per pixel in the image
  uint8_t bytes[3];     // the source bytes written, in order
};

// Returns false and leaves out untouched for a format without a BMP form. alphaAsGrey matters for
// kImageFormat_A8R8G8B8 only, where source byte 3 becomes the single byte written.
bool LayoutOf(ImageFormat format, bool alphaAsGrey, PixelLayout* out) {
  switch (format) {
    case kImageFormat_R8G8B8:
      *out = {24, 3, {2, 1, 0}};
      return true;
    case kImageFormat_A8R8G8B8:
      *out = alphaAsGrey ? PixelLayout{8, 4, {3, 0, 0}} : PixelLayout{24, 4, {2, 1, 0}};
      return true;
    case kImageFormat_X1R5G5B5:
    case kImageFormat_A1R5G5B5:
    case kImageFormat_R5G6B5:
      *out = {16, 2, {0, 1, 0}};
      return true;
    case kImageFormat_A8:
      *out = {8, 1, {0, 0, 0}};
      return true;
    default:
      return false;
  }
}
}  // namespace

ZelResult WriteImageAsBmp(XImage* image, IXStream* stream, bool alphaAsGrey, uint32_t mipLevel) {
  if (!image || !stream) return ZEL_E_POINTER;
  PixelLayout layout;
  if (!LayoutOf(image->GetFormat(), alphaAsGrey, &layout)) return ZEL_E_FAIL;
  if (mipLevel >= image->m_Offsets.GetCount() || mipLevel >= image->m_Strides.GetCount()) return ZEL_E_FAIL;
  // Capped because shifting a 32-bit value by 32 or more is undefined.
  const uint32_t shift = mipLevel < 16 ? mipLevel : 16;
  const uint32_t width = image->GetWidth() >> shift;
  const uint32_t height = image->GetHeight() >> shift;
  // Held in 64 bits so that the products and sums of the range check below do not wrap at 32 bits.
  const uint64_t offset = image->m_Offsets[mipLevel];
  const uint64_t stride = image->m_Strides[mipLevel];
  // Every row of the level lies inside the data.
  if (height > 0 && offset + (height - 1) * stride + uint64_t{width} * layout.sourceSize > image->m_Data.GetCount())
    return ZEL_E_FAIL;

  const uint32_t pixelBytes = width * layout.fileBits / 8;
  // Rounds up to the next multiple of 4: 5 pixels at 24 bits are 15 bytes, giving a row of 16.
  const uint32_t rowBytes = (pixelBytes + 3) & ~3u;
  const bool paletted = layout.fileBits == 8;
  // 54 bytes without a palette, 14 + 40 + 1024 = 1078 with one.
  const uint32_t dataOffset = kFileHeaderSize + kInfoHeaderSize + (paletted ? kPaletteSize : 0);
  // A file's sizes are 32 bits (only a damaged image, rows 0 bytes apart, could go beyond).
  if (uint64_t{rowBytes} * height + dataOffset > 0xFFFFFFFFu) return ZEL_E_FAIL;
  const uint32_t dataSize = rowBytes * height;

  std::vector<uint8_t> head;
  head.reserve(dataOffset);
  head.push_back('B');
  head.push_back('M');
  Put32(head, dataOffset + dataSize);
  Put16(head, 0);
  Put16(head, 0);
  Put32(head, dataOffset);
  Put32(head, kInfoHeaderSize);
  Put32(head, width);
  Put32(head, height);
  Put16(head, 1);  // planes
  Put16(head, layout.fileBits);
  Put32(head, 0);  // no compression
  Put32(head, dataSize);
  Put32(head, static_cast<uint32_t>(kPixelsPerMetre));
  Put32(head, static_cast<uint32_t>(kPixelsPerMetre));
  Put32(head, paletted ? 256 : 0);  // colours used
  Put32(head, paletted ? 256 : 0);  // important colours
  if (paletted)
    for (uint32_t i = 0; i < 256; ++i) Put32(head, i | i << 8 | i << 16);  // (i, i, i, 0)
  (void)stream->Write(head.data(), static_cast<uint32_t>(head.size()), nullptr);

  const uint32_t perPixel = layout.fileBits / 8;
  // Starts zeroed, and the loop writes only the pixel bytes, so the padding at the end stays 0 in
  // each row.
  std::vector<uint8_t> row(rowBytes, 0);
  const uint8_t* data = image->m_Data.GetData();
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* src = data + offset + y * stride;
    for (uint32_t x = 0; x < width; ++x, src += layout.sourceSize)
      for (uint32_t k = 0; k < perPixel; ++k) row[x * perPixel + k] = src[layout.bytes[k]];
    (void)stream->Write(row.data(), rowBytes, nullptr);
  }
  return ZEL_OK;
}
