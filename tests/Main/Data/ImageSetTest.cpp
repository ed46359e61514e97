// Image sets: the file layout, the refusals before anything is allocated, a cut file that
// keeps the images before the cut, and the set-up object's shape sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/EngineTest.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/ImageSet.h"

namespace {

// Appends v lowest byte first on any machine: 0x00010000 becomes 00 00 01 00.
void Put(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A set of images of the given sizes; pixel bytes count up.
std::vector<uint8_t> SetBytes(uint32_t alphaOnly, std::initializer_list<std::pair<uint32_t, uint32_t>> sizes) {
  // The layout is an 8-byte header (count, alpha-only flag), then for each image 16 bytes of
  // width, height and anchor followed by its pixels. A pixel takes one byte in an alpha-only set,
  // else three of colour and one of alpha, so a 2 by 3 colour image takes 16 + 24 bytes.
  std::vector<uint8_t> out;
  Put(out, static_cast<uint32_t>(sizes.size()));
  Put(out, alphaOnly);
  // The counter runs on from one image to the next, so the first pixel value of an image tells how
  // many pixel bytes come before it. It is a byte and starts again at 0 after 255.
  uint8_t next = 1;
  for (auto [w, h] : sizes) {
    Put(out, w);
    Put(out, h);
    Put(out, w / 2);
    Put(out, 0xFFFFFFFFu);  // anchor y -1
    for (uint32_t i = 0; i < w * h * (alphaOnly ? 1 : 4); ++i) out.push_back(next++);
  }
  return out;
}

TEST(ImageSet, ReadsTheLayoutAndWritesItBack) {
  const std::vector<uint8_t> bytes = SetBytes(0, {{2, 3}, {1, 1}});
  ImageSet set;
  ASSERT_TRUE(ReadImageSet(bytes.data(), bytes.size(), set));
  EXPECT_TRUE(set.complete);
  ASSERT_EQ(set.images.size(), 2u);
  const ImageSetImage& first = set.images[0];
  EXPECT_EQ(first.width, 2u);
  EXPECT_EQ(first.height, 3u);
  EXPECT_EQ(first.anchorX, 1);
  EXPECT_EQ(first.anchorY, -1);
  EXPECT_EQ(first.rgb[0], 1);
  // The colour plane of a 2 by 3 image is 18 bytes, so index 17 is its last and holds 18. Alpha
  // then has 19 to 24, and the second image starts at 25.
  EXPECT_EQ(first.rgb[17], 18);
  EXPECT_EQ(first.alpha[0], 19);  // the alpha plane follows the colour plane
  EXPECT_EQ(set.images[1].rgb[0], 25);
  EXPECT_EQ(WriteImageSet(set), bytes);
  set.Release();
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_EQ(set.count, 0u);
}

TEST(ImageSet, EdgeCasesOfTheLayout) {
  ImageSet set;
  // A header alone, with a count of zero, is a whole file and not a cut one.
  const std::vector<uint8_t> none = SetBytes(0, {});
  ASSERT_TRUE(ReadImageSet(none.data(), none.size(), set));
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_TRUE(set.complete);

  const std::vector<uint8_t> alpha = SetBytes(1, {{3, 2}, {2, 2}});
  ASSERT_TRUE(ReadImageSet(alpha.data(), alpha.size(), set));
  for (const ImageSetImage& image : set.images) {
    EXPECT_EQ(image.rgb, nullptr);
    EXPECT_NE(image.alpha, nullptr);
  }
  // The first image uses six bytes, 1 to 6, as there is no colour plane.
  EXPECT_EQ(set.images[1].alpha[0], 7);

  // An image with a zero side has its 16 bytes of sizes and anchor but no pixels, so the third
  // image gets 1 to 3 as colour and 4 as alpha.
  const std::vector<uint8_t> empty = SetBytes(0, {{0, 5}, {4, 0}, {1, 1}});
  ASSERT_TRUE(ReadImageSet(empty.data(), empty.size(), set));
  EXPECT_EQ(set.images[0].width, 0u);
  EXPECT_EQ(set.images[2].alpha[0], 4);
}

TEST(ImageSet, ACutFileFailsAndKeepsTheImagesBeforeTheCut) {
  const std::vector<uint8_t> bytes = SetBytes(0, {{2, 2}, {3, 3}});
  ImageSet set;
  // Cut inside the last alpha plane.
  ASSERT_FALSE(ReadImageSet(bytes.data(), bytes.size() - 1, set));
  EXPECT_FALSE(set.complete);
  ASSERT_EQ(set.images.size(), 2u);
  // Four pixels have 12 colour bytes and then alpha 13 to 16.
  EXPECT_EQ(set.images[0].alpha[3], 16);
  // The last plane needs 9 bytes and only 8 are left, so it is not kept in part.
  EXPECT_EQ(set.images[1].alpha, nullptr);
  EXPECT_EQ(set.GetImage(0), nullptr);  // a set that failed part-way is not drawn from
  // Every shorter length has to fail, also a cut exactly between the two images (40 bytes),
  // because the count still promises two.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(ReadImageSet(cut.data(), cut.size(), set)) << n;
  }
}

TEST(ImageSet, ImpossibleCountsAreRefusedBeforeAnythingIsAllocated) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  {
    std::vector<uint8_t> b;
    Put(b, 0xFFFFFFFFu);
    Put(b, 0);
    cases.push_back({"count", b});
  }
  // The first two sizes wrap in 32-bit arithmetic: 0xFFFFFFFF squared gives 1 and 0x10000 squared
  // gives 0, which would seem to fit in the bytes that follow. 100000 by 2 does not wrap and is
  // simply more than the data holds.
  for (auto [w, h] : {std::pair<uint32_t, uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu}, {0x10000u, 0x10000u}, {100000u, 2u}}) {
    std::vector<uint8_t> b;
    Put(b, 1);
    Put(b, 0);
    Put(b, w);
    Put(b, h);
    Put(b, 0);
    Put(b, 0);
    // 64 bytes after the image's header make sure the refusal comes from the size and not from a
    // header that is cut short.
    b.resize(b.size() + 64, 0xAB);
    cases.push_back({"size", b});
  }
  for (const Case& c : cases) {
    ImageSet set;
    EXPECT_FALSE(ReadImageSet(c.bytes.data(), c.bytes.size(), set)) << c.name;
    // Image entries may exist after the refusal, but none may have a plane.
    for (const ImageSetImage& image : set.images) {
      EXPECT_EQ(image.rgb, nullptr) << c.name;
      EXPECT_EQ(image.alpha, nullptr) << c.name;
    }
  }
}

TEST(ImageSet, TheSetUpObjectEmptiesItsShapeSetsWhenInitialised) {
  VunksTest::InFreshProcess([] {
    CommonGameData data;
    // Files that are not there leave the sets empty, and the next load tries again.
    data.LoadGirderShapes();
    data.LoadBoomerangShapes();
    EXPECT_TRUE(data.GetGirderShapes().IsEmpty());
    float x = 0, y = 0;
    // With no shapes loaded nothing can be placed, yet the outputs still receive the wanted
    // position (5, 6) in place of their zeros.
    EXPECT_FALSE(data.CanPlaceGirder(0, &x, &y, 5.0f, 6.0f));
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(y, 6.0f);
    data.Initialize();
    EXPECT_TRUE(data.GetGirderShapes().IsEmpty());
    EXPECT_TRUE(data.GetBoomerangShapes().IsEmpty());
  });
}

}  // namespace
