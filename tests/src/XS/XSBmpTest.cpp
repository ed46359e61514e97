// Images written as BMP files, checked byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "XBase/XMemoryStream.h"
#include "XS/WriteImageAsBmp.h"
#include "XS/XImage.h"
#include "XSTestClasses.h"

using namespace XSTest;

namespace {

// An image of one level whose rows are stride bytes apart.
ZelPtr<XImage> ImageOf(ImageFormat format, uint16_t w, uint16_t h, uint32_t stride, const std::vector<uint8_t>& data) {
  // The fields are filled by hand, with no consistency check between size, stride and data, so a
  // test can describe an image whose rows run past its bytes. Edit(1) gives the stride and offset
  // arrays one entry each, which describes mip level 0 only.
  ZelPtr<XImage> image = Make<XImage>();
  image->SetFormat(format);
  image->SetWidth(w);
  image->SetHeight(h);
  *image->m_Strides.Edit(1) = stride;
  *image->m_Offsets.Edit(1) = 0;
  uint8_t* out = image->m_Data.Edit(static_cast<uint32_t>(data.size()));
  std::memcpy(out, data.data(), data.size());
  return image;
}

// Holds the result code beside the bytes, so a refusal can be checked both ways: the code is an
// error and the stream stayed empty.
struct Written {
  ZelResult result;
  std::vector<uint8_t> bytes;
};
// Each call writes to a fresh stream, so sizes and offsets count from 0. The bytes are copied out
// before the stream pointer goes, and the result stays valid on its own. A caller may pass a
// temporary ImageOf(...), because that pointer lives until the whole call expression ends.
Written Write(XImage* image, bool alphaAsGrey = false, uint32_t mip = 0) {
  ZelPtr<XMemoryStream> out(XMemoryStream::CreateInstance());
  const ZelResult r = WriteImageAsBmp(image, out, alphaAsGrey, mip);
  return {r, std::vector<uint8_t>(out->GetData(), out->GetData() + out->GetSize())};
}

// Reads little-endian: 70, 0, 0, 0 gives 70. The top byte is cast before its shift because a
// uint8_t is promoted to int, and 128 or more shifted by 24 would not fit a signed int. The caller
// makes sure that at + 3 is inside the vector.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

TEST(XSBmp, A24BitImageGivesPaddedRowsInReverseByteOrder) {
  // 2 x 2 R8G8B8: rows of 6 bytes in the image, 8 in the file.
  const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const Written w = Write(ImageOf(kImageFormat_R8G8B8, 2, 2, 6, pixels));
  ASSERT_EQ(w.result, ZEL_OK);
  // 14 bytes of file header, 40 of info header and 2 rows of 8 bytes make 70.
  ASSERT_EQ(w.bytes.size(), 70u);
  const std::vector<uint8_t> header = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(w.bytes.begin(), w.bytes.begin() + 14), header);
  EXPECT_EQ(U32(w.bytes, 14), 40u);
  EXPECT_EQ(U32(w.bytes, 18), 2u);
  EXPECT_EQ(U32(w.bytes, 22), 2u);
  EXPECT_EQ(U16(w.bytes, 26), 1u);
  EXPECT_EQ(U16(w.bytes, 28), 24u);
  EXPECT_EQ(U32(w.bytes, 30), 0u);
  // The image size counts the padding: 2 rows of 8 bytes, not of 6.
  EXPECT_EQ(U32(w.bytes, 34), 16u);
  EXPECT_EQ(U32(w.bytes, 38), 2834u);
  EXPECT_EQ(U32(w.bytes, 42), 2834u);
  EXPECT_EQ(U32(w.bytes, 46), 0u);
  EXPECT_EQ(U32(w.bytes, 50), 0u);
  // Pixel 1, 2, 3 becomes 3, 2, 1, and each 6-byte row gains two zeros to reach a multiple of 4.
  // The rows keep the image's order. As the height field is positive, a BMP reader takes the first
  // of them as the bottom row.
  const std::vector<uint8_t> rows = {3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(w.bytes.begin() + 54, w.bytes.end()), rows);
}

TEST(XSBmp, AlphaAsGreyGivesAnEightBitImageWithAGreyPalette) {
  // 3 x 1 A8R8G8B8: the fourth byte of each pixel.
  const std::vector<uint8_t> pixels = {10, 20, 30, 40, 11, 21, 31, 41, 12, 22, 32, 42};
  const ZelPtr<XImage> image = ImageOf(kImageFormat_A8R8G8B8, 3, 1, 12, pixels);
  const Written w = Write(image, true);
  ASSERT_EQ(w.result, ZEL_OK);
  // The palette has 256 entries of 4 bytes, so pixels start at 54 + 1024 = 1078. The one row of 3
  // grey bytes is padded to 4.
  ASSERT_EQ(w.bytes.size(), 1078u + 4u);
  EXPECT_EQ(U32(w.bytes, 2), 1082u);
  EXPECT_EQ(U32(w.bytes, 10), 1078u);
  EXPECT_EQ(U16(w.bytes, 28), 8u);
  EXPECT_EQ(U32(w.bytes, 46), 256u);
  EXPECT_EQ(U32(w.bytes, 50), 256u);
  // Entry 5 must read 0x00050505: equal blue, green and red, with a zero fourth byte.
  for (uint32_t i = 0; i < 256; ++i) ASSERT_EQ(U32(w.bytes, 54 + 4 * i), i | i << 8 | i << 16) << "entry " << i;
  EXPECT_EQ(std::vector<uint8_t>(w.bytes.begin() + 1078, w.bytes.end()), (std::vector<uint8_t>{40, 41, 42, 0}));
  // Without the switch the colour bytes, reversed: 24 bits.
  const Written colour = Write(image);
  EXPECT_EQ(U16(colour.bytes, 28), 24u);
  EXPECT_EQ(std::vector<uint8_t>(colour.bytes.begin() + 54, colour.bytes.end()),
            (std::vector<uint8_t>{30, 20, 10, 31, 21, 11, 32, 22, 12, 0, 0, 0}));
}

TEST(XSBmp, FormatsItCannotWriteAndDataItCannotReadAreRefusedBeforeAByteIsWritten) {
  const std::vector<uint8_t> pixels(16, 7);
  for (ImageFormat f : {kImageFormat_X8R8G8B8, kImageFormat_P8, kImageFormat_DXT1}) {
    const Written w = Write(ImageOf(f, 2, 2, 8, pixels));
    EXPECT_EQ(w.result, ZEL_E_FAIL) << f;
    EXPECT_TRUE(w.bytes.empty());
  }
  // Rows beyond the data, and a mip level the image does not describe.
  EXPECT_EQ(Write(ImageOf(kImageFormat_R8G8B8, 4, 4, 12, pixels)).bytes.size(), 0u);
  // Four rows of 12 bytes need 48 bytes, and only 16 are there.
  EXPECT_EQ(Write(ImageOf(kImageFormat_R8G8B8, 4, 4, 12, pixels)).result, ZEL_E_FAIL);
  // ImageOf sets one stride and one offset, and a new image has one mip level, so level 1 is
  // refused although level 0 would be fine.
  EXPECT_EQ(Write(ImageOf(kImageFormat_A8, 2, 2, 2, pixels), false, 1).result, ZEL_E_FAIL);
  // A8 and the 16-bit formats: the source bytes as they are.
  const Written grey = Write(ImageOf(kImageFormat_A8, 2, 1, 2, {5, 6}));
  ASSERT_EQ(grey.result, ZEL_OK);
  EXPECT_EQ(U32(grey.bytes, 10), 1078u);
  EXPECT_EQ(std::vector<uint8_t>(grey.bytes.begin() + 1078, grey.bytes.end()), (std::vector<uint8_t>{5, 6, 0, 0}));
  // One 16-bit pixel is a 2-byte row, padded to 4. The two bytes are not swapped, unlike those of
  // the 24-bit formats.
  const Written wide = Write(ImageOf(kImageFormat_R5G6B5, 1, 1, 2, {0x34, 0x12}));
  EXPECT_EQ(U16(wide.bytes, 28), 16u);
  EXPECT_EQ(std::vector<uint8_t>(wide.bytes.begin() + 54, wide.bytes.end()), (std::vector<uint8_t>{0x34, 0x12, 0, 0}));
}

TEST(XSBmp, AMipLevelIsHalvedOncePerLevel) {
  // Level 0 is 4 x 2 (12-byte rows), level 1 2 x 1 at offset 24.
  std::vector<uint8_t> data(24 + 6);
  for (size_t i = 0; i < 6; ++i) data[24 + i] = static_cast<uint8_t>(100 + i);
  ZelPtr<XImage> image = ImageOf(kImageFormat_R8G8B8, 4, 2, 12, data);
  // ImageOf described level 0 alone, so both arrays grow to two entries here and only the entries
  // of level 1 are filled in.
  uint32_t* strides = image->m_Strides.Edit(2);
  strides[1] = 6;
  uint32_t* offsets = image->m_Offsets.Edit(2);
  offsets[1] = 24;
  image->SetMipLevels(2);
  // Level 1 of a 4 x 2 image is 2 x 1. Its 6 bytes, 100 to 105, come from offset 24, which is just
  // behind the two 12-byte rows of level 0.
  const Written w = Write(image, false, 1);
  ASSERT_EQ(w.result, ZEL_OK);
  EXPECT_EQ(U32(w.bytes, 18), 2u);
  EXPECT_EQ(U32(w.bytes, 22), 1u);
  EXPECT_EQ(std::vector<uint8_t>(w.bytes.begin() + 54, w.bytes.end()),
            (std::vector<uint8_t>{102, 101, 100, 105, 104, 103, 0, 0}));
}

}  // namespace
