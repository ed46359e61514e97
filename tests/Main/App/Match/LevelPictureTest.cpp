// The level picture the build draws for the match runs and tests: its size, the open sky above
// and the open rows below the land (where the water lies), flat ground on both halves for four
// teams of four, and a valley between them that is land all the way across.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Landscape/LevelPicture.h"
#include "XBase/XString.h"

namespace {

TEST(LevelPictureTest, TwinHillsHasTwoStandingHalvesAValleySkyAndWaterRows) {
  LevelPicture picture;
  XString error;
  const std::string path = std::string(VUNKS_RUNTIME_TREE) + "/Contents/Resources/Levels/TwinHills.png";
  ASSERT_TRUE(picture.Load(path.c_str(), 1000, error)) << error.c_str();
  ASSERT_EQ(picture.GetWidth(), 2560u);
  ASSERT_EQ(picture.GetHeight(), 1280u);
  const int w = 2560, h = 1280;
  const std::vector<uint8_t>& px = picture.GetPixels();
  auto land = [&](int x, int y) { return px[(static_cast<size_t>(y) * w + x) * 4 + 3] >= 201; };
  // The first land row of each column (h where there is none).
  std::vector<int> top(w, h);
  int lowest = 0;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (land(x, y)) {
        if (top[x] == h) top[x] = y;
        lowest = std::max(lowest, y);
      }
  // Sky: nothing in the top 400 rows; water: the bottom 150 rows hold no land.
  for (int x = 0; x < w; ++x) EXPECT_GE(top[x], 400) << x;
  EXPECT_LT(lowest, h - 150);
  // Standing room on each half: runs of columns whose top moves by at most 2 pixels from one to
  // the next, 16 places of 24 pixels a half at least.
  for (int half = 0; half < 2; ++half) {
    int places = 0, run = 0;
    for (int x = half * w / 2 + 1; x < (half + 1) * w / 2; ++x) {
      if (top[x] < h && top[x - 1] < h && std::abs(top[x] - top[x - 1]) <= 2) {
        if (++run == 24) {
          ++places;
          run = 0;
        }
      } else {
        run = 0;
      }
    }
    EXPECT_GE(places, 16) << "half " << half;
  }
  // The valley: land under every column between the hills, its floor well below their tops.
  const int hill = top[w / 4];
  for (int x = w / 4; x < 3 * w / 4; ++x) EXPECT_LT(top[x], h) << x;
  EXPECT_GT(top[w / 2], hill + 150);
  EXPECT_NEAR(top[3 * w / 4], hill, 16);
}

}  // namespace
