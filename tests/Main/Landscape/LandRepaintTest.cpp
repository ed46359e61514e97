// A restore repaints the picture from the mask by painting only the runs whose bits changed in
// the tiles that still hold what the last repaint painted. Whatever happened to the land in
// between, the result must be the full repaint's: the same pixels, chunk states, mask and
// tiles waiting for the draw.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LandscapeFixture.h"
#include "XBase/XRandom.h"

namespace {

using LandscapeTest::kLand;

constexpr int32_t kRepaintWidth = 512, kRepaintHeight = 256;  // 4 x 2 tiles

// A land that counts the runs a repaint paints, or that paints every run as if no tile held
// its paint (the full repaint, the reference).
class RepaintLand : public iPhoneLandscape {
 public:
  explicit RepaintLand(bool full) : m_Full(full) {}
  void SetImageRun(int32_t px, int32_t py, uint32_t bits) override {
    ++runs;
    iPhoneLandscape::SetImageRun(px, py, bits);
  }
  uint32_t runs = 0;

 protected:
  bool TileHoldsPaint(uint32_t tile) const override { return !m_Full && iPhoneLandscape::TileHoldsPaint(tile); }

 private:
  const bool m_Full;
};

// What a restore leaves: its answer, the picture, the chunk states, the mask and the tiles
// waiting for the draw.
struct Result {
  bool restored = false;
  std::vector<uint8_t> pixels, mask, uploads;
  std::vector<int32_t> states;
  bool operator==(const Result&) const = default;
};

Result Capture(const RepaintLand& land, bool restored) {
  Result r;
  r.restored = restored;
  for (uint32_t t = 0; t < land.GetTileCount(); ++t) {
    r.pixels.insert(r.pixels.end(), land.GetTilePixels(t), land.GetTilePixels(t) + BaseLandscape::kTileBytes);
    r.uploads.push_back(land.IsTileUploadPending(t) ? 1 : 0);
  }
  r.mask = LandscapeTest::MaskBytes(land);
  for (uint32_t c = 0; c < land.GetChunkCount(); ++c) r.states.push_back(land.GetChunkState(c));
  return r;
}

void Noise(BaseLandscape& land, uint32_t seed) {
  land.ClearImage();
  XRandom random(seed);
  for (int32_t y = 0; y < kRepaintHeight; ++y)
    for (int32_t x = 0; x < kRepaintWidth; ++x)
      if (random.Rand() & 1) land.SetLandPixel(x, y);
  land.RebuildMask(false);
}

// What the steps keep: snapshots by name, and another land.
struct Script {
  std::map<std::string, std::vector<uint8_t>> snapshots;
  std::unique_ptr<iPhoneLandscape> other;
};

// One step: an edit, then a restore of a snapshot kept by name.
struct Step {
  const char* name;
  std::function<void(RepaintLand&, Script&)> edit;
  const char* snapshot;
  bool restoreStored = false, swapStored = false;
};

float WorldX(const BaseLandscape& land, int32_t px) { return (static_cast<float>(px) + 0.5f) * land.GetWorldPerPixelX(); }
float WorldY(const BaseLandscape& land, int32_t py) {
  return (static_cast<float>(land.GetHeightInPixels() - 1 - py) + 0.5f) * land.GetWorldPerPixelY();
}

const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"the first restore of a land never repainted", [](RepaintLand&, Script&) {}, "start"},
      {"a land restored twice", [](RepaintLand&, Script&) {}, "start"},
      {"holes cut and scorched, the stored tiles put back",
       [](RepaintLand& land, Script&) {
         land.Explode(WorldX(land, 140), WorldY(land, 150), 6.0f, true);
         land.Explode(WorldX(land, 400), WorldY(land, 200), 4.0f, true);
       },
       "start", true},
      {"land added, then cut and scorched, the stored tiles swapped",
       [](RepaintLand& land, Script& script) {
         land.FillRect(200, 20, 90, 40, kLand);
         land.RebuildMask(false);
         ASSERT_TRUE(land.SaveMaskSnapshot(script.snapshots["added"], true));
         land.Explode(WorldX(land, 240), WorldY(land, 40), 5.0f, true);
       },
       "added", false, true},
      {"the stored tiles swapped back", [](RepaintLand&, Script&) {}, "added", false, true},
      // The stored copy keeps the hole, and the land is restored without it first.
      {"a hole cut and scorched, the stored tiles kept",
       [](RepaintLand& land, Script&) { land.Explode(WorldX(land, 450), WorldY(land, 200), 4.0f, true); }, "start"},
      {"the stored tiles put back over the land without the hole", [](RepaintLand&, Script&) {}, "start", true},
      {"a land of noise, then the land before it",
       [](RepaintLand& land, Script& script) {
         Noise(land, 9);
         ASSERT_TRUE(land.SaveMaskSnapshot(script.snapshots["raw"], false));
         uint32_t marker = 0;
         std::memcpy(&marker, script.snapshots["raw"].data(), 4);
         ASSERT_EQ(marker, BaseLandscape::kRawMaskMarker);
       },
       "start"},
      {"the raw mask", [](RepaintLand&, Script&) {}, "raw"},
      {"the mask edited on its own",
       [](RepaintLand& land, Script&) {
         uint32_t* mask = land.EditMask();
         for (uint32_t w = 0; w < land.GetMaskSize() / 4; w += 37) mask[w] ^= 0x00F0F00Fu;
       },
       "start"},
      {"the picture written on its own",
       [](RepaintLand& land, Script&) {
         land.SmoothEdges(0, 0, kRepaintWidth, kRepaintHeight);
         for (int32_t x = 0; x < 64; ++x) land.SetPixel(300 + x, 10, 0xD2A0B0C0u, true);
         land.SetImagePixel(5, 5, 0x7F000000u);
         const std::vector<uint8_t> rgb(16 * 16 * 3, 0x55), alpha(16 * 16, 0xFF);
         land.BlitImage(60, 100, rgb.data(), alpha.data(), 16, 16, 16, nullptr, false, true, 0);
       },
       "start"},
      {"a tile replaced",
       [](RepaintLand& land, Script&) {
         std::vector<uint32_t> tile(BaseLandscape::kTileSize * BaseLandscape::kTileSize);
         for (size_t i = 0; i < tile.size(); ++i) tile[i] = (static_cast<uint32_t>(i * 7) << 24) | 0x123456u;
         land.SetTileImage(1, 1, tile.data());
       },
       "start"},
      {"another land made and painted meanwhile",
       [](RepaintLand&, Script&) {
         iPhoneLandscape other;
         ASSERT_TRUE(other.Create(256, 128, true));
         other.FillRect(0, 30, 256, 50, 0xFF00FF00u);
         other.RebuildMask(false);
       },
       "start"},
      // The tiles are shared: the other land's picture is this one's.
      {"a restore while another land holds tiles",
       [](RepaintLand&, Script& script) {
         script.other = std::make_unique<iPhoneLandscape>();
         ASSERT_TRUE(script.other->Create(256, 128, true));
       },
       "start"},
      {"the other land painted and gone",
       [](RepaintLand&, Script& script) {
         script.other->FillRect(0, 30, 256, 50, 0xFF00FF00u);
         script.other->RebuildMask(false);
         script.other.reset();
       },
       "start"},
      {"the picture cleared", [](RepaintLand& land, Script&) { land.ClearImage(); }, "start"},
  };
  return steps;
}

// The whole script on a fresh land: its results after each restore, and the runs each painted.
std::vector<Result> RunSteps(bool full, std::vector<uint32_t>& runs) {
  RepaintLand land(full);
  land.SetScale(BaseLandscape::kMatchScale);
  EXPECT_TRUE(land.Create(kRepaintWidth, kRepaintHeight, true));
  land.ClearImage();
  std::vector<uint32_t> scorch(8 * 8);
  for (size_t i = 0; i < scorch.size(); ++i) scorch[i] = i % 3 ? 0x80204060u : 0u;
  land.SetScorchImage(scorch.data(), 8);
  // Hills of earth in two colours with tunnels: every tile holds air, land and edges.
  for (int32_t x = 0; x < kRepaintWidth; ++x) {
    const int32_t top = 90 + (x * 37) % 60;
    land.FillRect(x, top, 1, kRepaintHeight - top, x % 5 ? kLand : 0xE0705030u);
  }
  land.RebuildMask(false);
  for (int32_t i = 0; i < 6; ++i) land.Explode(WorldX(land, 40 + 80 * i), WorldY(land, 170 + 11 * i), 3.0f + i, false);
  land.RebuildMask(false);
  Script script;
  EXPECT_TRUE(land.SaveMaskSnapshot(script.snapshots["start"], true));

  std::vector<Result> results;
  for (const Step& step : Steps()) {
    SCOPED_TRACE(step.name);
    step.edit(land, script);
    const std::vector<uint8_t>& snapshot = script.snapshots[step.snapshot];
    land.runs = 0;
    const bool restored = land.RestoreMaskSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()),
                                                   step.restoreStored, step.swapStored);
    runs.push_back(land.runs);
    results.push_back(Capture(land, restored));
  }
  return results;
}

TEST(LandRepaint, EveryRestoreGivesWhatTheFullRepaintGives) {
  std::vector<uint32_t> fullRuns, runs;
  const std::vector<Result> expected = RunSteps(true, fullRuns);
  const std::vector<Result> got = RunSteps(false, runs);
  ASSERT_EQ(got.size(), Steps().size());
  ASSERT_EQ(expected.size(), Steps().size());
  for (size_t i = 0; i < Steps().size(); ++i) {
    SCOPED_TRACE(Steps()[i].name);
    EXPECT_TRUE(expected[i].restored);
    EXPECT_TRUE(got[i].restored == expected[i].restored);
    EXPECT_TRUE(got[i].mask == expected[i].mask);
    EXPECT_TRUE(got[i].states == expected[i].states);
    EXPECT_TRUE(got[i].uploads == expected[i].uploads);
    ASSERT_EQ(got[i].pixels.size(), expected[i].pixels.size());
    size_t differ = 0;
    for (size_t b = 0; b < got[i].pixels.size(); ++b) differ += got[i].pixels[b] != expected[i].pixels[b];
    EXPECT_EQ(differ, 0u) << "bytes of the picture differ";
    EXPECT_LE(runs[i], fullRuns[i]);
  }
  // A land restored again with nothing changed between has nothing to paint; one never painted
  // is painted whole.
  const uint32_t allRuns = static_cast<uint32_t>(kRepaintWidth / 32 * kRepaintHeight);
  EXPECT_EQ(runs[0], allRuns);
  EXPECT_EQ(runs[1], 0u);
}

}  // namespace
