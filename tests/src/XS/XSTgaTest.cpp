// The TGA reader and loader: pixel order and row order, alpha classes, run-length packets over
// row ends, the formats refused, and files whose header promises more than they hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/XMemoryStream.h"
#include "XBase/ZelPtr.h"
#include "XS/TgaReader.h"
#include "XS/XImage.h"
#include "XS/XTgaLoader.h"
#include "XSTestClasses.h"
#include "XSTgaFiles.h"

using namespace XSTest;

namespace {

using Bytes = std::vector<uint8_t>;

ZelPtr<XMemoryStream> StreamOf(const Bytes& bytes) {
  return ZelPtr<XMemoryStream>(
      ZelCreateMemoryStreamFromData(bytes.data(), static_cast<uint32_t>(bytes.size())));
}

// The loader's result for the file, and the image it filled.
struct Loaded {
  ZelResult result;
  ZelPtr<XImage> image;
};
Loaded Load(const Bytes& file) {
  Loaded out{ZEL_E_FAIL, Make<XImage>()};
  ZelPtr<XTgaLoader> loader(
      static_cast<XTgaLoader*>(static_cast<IXImageReader*>(XTgaLoader::StaticClass()->CreateInstance())));
  out.result = loader->Read(StreamOf(file).Get(), out.image.Get());
  return out;
}

// The file as a writer that stopped early left it: no footer, the last `drop` bytes of data gone.
Bytes CutShort(const TgaFields& fields, size_t drop) {
  Bytes f = TgaFile(fields);
  f.resize(f.size() - 26 - drop);
  return f;
}

Bytes Pixels(const XImage* image) {
  return Bytes(image->m_Data.GetData(), image->m_Data.GetData() + image->m_Data.GetCount());
}

}  // namespace

TEST(XSTga, FilesBecomeImagesBottomRowFirstInRedGreenBlueOrder) {
  struct Case {
    const char* what;
    TgaFields fields;
    ImageFormat format;
    uint32_t alphaMode;
    Bytes data;
  } cases[] = {
      {"24-bit bottom-up",
       {2, 24, 2, 1, 0, 0, "", {1, 2, 3, 4, 5, 6}},
       kImageFormat_R8G8B8,
       0,
       {3, 2, 1, 6, 5, 4}},
      {"32-bit, every alpha 255: the alphas go",
       {2, 32, 2, 1, 0, 0, "", {1, 2, 3, 255, 4, 5, 6, 255}},
       kImageFormat_R8G8B8,
       0,
       {3, 2, 1, 6, 5, 4}},
      {"32-bit with alphas 0 and 255: cut-out",
       {2, 32, 2, 1, 0, 0, "", {1, 2, 3, 0, 4, 5, 6, 255}},
       kImageFormat_A8R8G8B8,
       2,
       {3, 2, 1, 0, 6, 5, 4, 255}},
      {"32-bit with a middle alpha: translucent",
       {2, 32, 1, 1, 0, 0, "", {1, 2, 3, 128}},
       kImageFormat_A8R8G8B8,
       1,
       {3, 2, 1, 128}},
      {"greyscale, with an ID field skipped",
       {3, 8, 2, 1, 0, 0, "hello", {7, 9}},
       kImageFormat_A8,
       0,
       {7, 9}},
      // Three repeated pixels over a 2-pixel row: the spill fills the next row's first pixel.
      {"run-length over a row end",
       {10, 24, 2, 2, 0, 0, "", {0x82, 1, 2, 3, 0x00, 4, 5, 6}},
       kImageFormat_R8G8B8,
       0,
       {3, 2, 1, 3, 2, 1, 3, 2, 1, 6, 5, 4}},
      {"run-length greyscale, one raw packet across both rows",
       {11, 8, 2, 2, 0, 0, "", {0x03, 1, 2, 3, 4}},
       kImageFormat_A8,
       0,
       {1, 2, 3, 4}},
      // Stored top row first, each row right to left: the image is still bottom-up, left to right.
      {"top-to-bottom and right-to-left",
       {2, 24, 2, 2, 0x30, 0, "", {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}},
       kImageFormat_R8G8B8,
       0,
       {4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1}},
      {"an old file without the new footer",
       {2, 24, 1, 1, 0, 0, "", {10, 20, 30}, false},
       kImageFormat_R8G8B8,
       0,
       {30, 20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded got = Load(TgaFile(c.fields));
    ASSERT_EQ(got.result, ZEL_OK);
    EXPECT_EQ(got.image->GetFormat(), c.format);
    EXPECT_EQ(got.image->GetAlphaMode(), c.alphaMode);
    EXPECT_EQ(got.image->GetWidth(), c.fields.width);
    EXPECT_EQ(got.image->GetHeight(), c.fields.height);
    EXPECT_EQ(got.image->GetMipLevels(), 1u);
    EXPECT_TRUE(got.image->CheckLayout());
    EXPECT_EQ(Pixels(got.image), c.data);
  }
}

TEST(XSTga, AFlipPutsTheTopRowFirst) {
  const Bytes file = TgaFile({3, 8, 1, 3, 0, 0, "", {1, 2, 3}});  // stored bottom-up
  ZelPtr<XMemoryStream> s = StreamOf(file);
  TgaImage* tga = ReadTgaImage(s.Get(), "flip", true);
  ASSERT_NE(tga, nullptr);
  EXPECT_EQ(tga->format, kTgaLuminance);
  EXPECT_EQ(tga->components, 1);
  EXPECT_EQ(Bytes(tga->pixels, tga->pixels + 3), (Bytes{3, 2, 1}));
  FreeTgaImage(tga);
}

TEST(XSTga, RefusedFilesLeaveAReasonAndNoImage) {
  struct Case {
    const char* what;
    Bytes file;
    const char* error;
  } cases[] = {
      {"16 bits a pixel", TgaFile({2, 16, 1, 1, 0, 0, "", {0, 0}}),
       "TGA: channel sizes other than 8 bits are unimplemented"},
      {"colour-mapped", TgaFile({1, 8, 1, 1, 0, 1, "", {0}}), "TGA: unrecognized image type 1"},
      {"a colour map on a true-colour file", TgaFile({2, 24, 1, 1, 0, 1, "", {0, 0, 0}}),
       "TGA: non-indexed image has invalid color map type 1"},
      {"greyscale of 16 bits", TgaFile({3, 16, 1, 1, 0, 0, "", {0, 0}}),
       "TGA: channel sizes other than 8 bits are unimplemented"},
      {"a stream shorter than the footer", Bytes(25, 0), "TGA: Cannot read footer from \"TGA image\""},
      {"no pixels", TgaFile({2, 24, 0, 4, 0, 0, "", {}}),
       "TGA: width, height, or bpp is zero in \"TGA image\""},
      {"an ID field past the end",
       [] {
         Bytes f = TgaFile({2, 24, 1, 1, 0, 0, "", {}});
         f[0] = 200;
         return f;
       }(),
       "TGA: Cannot skip ID field in \"TGA image\""},
      {"raw data cut short", CutShort({2, 24, 2, 2, 0, 0, "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, 1),
       nullptr},
      // Two pixels of forty, then the end: the packets could have held them all.
      {"run-length data cut short", CutShort({10, 24, 40, 1, 0, 0, "abcd", {0x81, 1, 2, 3}}, 0),
       "TGA: error reading pixel data from \"TGA image\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded got = Load(c.file);
    EXPECT_EQ(got.result, ZEL_E_FAIL);
    if (c.error) {
      EXPECT_STREQ(GetTgaError(), c.error);
    }
  }
}

TEST(XSTga, AHeaderPromisingMorePixelsThanTheStreamHoldsIsRefusedBeforeAnyAllocation) {
  // 65535 x 65535 pixels of 4 bytes would be 17 GB; the file has a few bytes.
  for (uint8_t type : {uint8_t{2}, uint8_t{10}}) {
    SCOPED_TRACE(static_cast<int>(type));
    const Bytes file = TgaFile({type, 32, 0xFFFF, 0xFFFF, 0, 0, "", {0xFF, 1, 2, 3, 4}});
    ZelPtr<XMemoryStream> s = StreamOf(file);
    EXPECT_EQ(ReadTgaImage(s.Get(), "huge", false), nullptr);
    EXPECT_NE(std::string(GetTgaError()).find("\"huge\""), std::string::npos) << GetTgaError();
    EXPECT_NE(std::string(GetTgaError()).find("65535x65535"), std::string::npos) << GetTgaError();
  }
  // What run-length packets of the stream's bytes can hold is enough: 2 packets of 4 bytes make
  // 256 pixels of a 16 x 16 image.
  Bytes packets = {0xFF, 1, 2, 3, 0xFF, 4, 5, 6};
  Loaded fits = Load(TgaFile({10, 24, 16, 16, 0, 0, "", packets}));
  EXPECT_EQ(fits.result, ZEL_OK);
}

TEST(XSTga, VerbosityIsSetAndSilentByDefault) {
  EXPECT_EQ(SetTgaVerbosity(0), 0);
  EXPECT_EQ(SetTgaVerbosity(3), 3);
  // Every verbose line of a run-length file with an ID field, then silent again.
  testing::internal::CaptureStdout();
  Loaded got = Load(TgaFile({10, 24, 2, 2, 0x10, 0, "name", {0x82, 1, 2, 3, 0x00, 4, 5, 6, 9}}));
  const std::string printed = testing::internal::GetCapturedStdout();
  SetTgaVerbosity(0);
  EXPECT_EQ(got.result, ZEL_OK);
  EXPECT_NE(printed.find("TGA: found New TGA"), std::string::npos);
  EXPECT_NE(printed.find("TGA: ID field: \"name\""), std::string::npos);
  EXPECT_NE(printed.find("TGA: RLE packet 3/2"), std::string::npos);
  EXPECT_NE(printed.find("TGA: too much input data, ignoring extra..."), std::string::npos);
  testing::internal::CaptureStdout();
  (void)Load(Bytes(4, 0));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
