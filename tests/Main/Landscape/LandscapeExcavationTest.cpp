#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Landscape/compression.h"
#include "LandscapeFixture.h"
#include "XBase/XRandom.h"

namespace {

using LandscapeTest::kHeight;
using LandscapeTest::kLand;
using LandscapeTest::kWidth;
using LandscapeTest::SmallLand;

class Excavation : public SmallLand {
 protected:
  void TearDown() override {
    BaseLandscape::SetReplayQuery(nullptr);
    BaseLandscape::SetAsyncTurnQuery(nullptr);
  }
  uint32_t CountFree(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    uint32_t n = 0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) n += land.IsLandAtPixel(x, y) ? 0 : 1;
    return n;
  }
};

bool s_Flag = false;
bool FlagQuery() { return s_Flag; }

TEST_F(Excavation, RadiusZeroClearsExactlyTheCentrePixel) {
  Fill(0, 0, kWidth, kHeight);
  land.CutCircle(100, 60, 0, 0, true);
  EXPECT_FALSE(land.IsLandAtPixel(100, 60));
  EXPECT_EQ(CountFree(0, 0, kWidth, kHeight), 1u);
  // The picture keeps the colour; only its alpha goes.
  EXPECT_EQ(land.GetPixel(100, 60), kLand & 0x00FFFFFFu);
}

TEST_F(Excavation, CircleCutsAFilledDisc) {
  Fill(0, 0, kWidth, kHeight);
  land.CutCircle(100, 60, 10, 10, true);
  for (int32_t y = 45; y < 76; ++y) {
    for (int32_t x = 85; x < 116; ++x) {
      const int32_t d2 = (x - 100) * (x - 100) + (y - 60) * (y - 60);
      if (d2 <= 81) {
        EXPECT_FALSE(land.IsLandAtPixel(x, y)) << x << "," << y;
      }
      if (d2 >= 121 + 22) {
        EXPECT_TRUE(land.IsLandAtPixel(x, y)) << x << "," << y;
      }
    }
  }
  // Filling puts the disc back.
  land.CutCircle(100, 60, 10, 10, false);
  EXPECT_EQ(CountFree(0, 0, kWidth, kHeight), 0u);
}

// The cut against the spans walked pixel by pixel, each pixel changed every time a span
// covers it: random circles (past every edge, radii from -3 to 70) cut into and filled back
// on carved land with chunks waiting for a rebuild, on twin lands. Mask, chunk states, the
// recount order and every pixel of the picture agree.
TEST_F(Excavation, ACutChangesWhatThePixelWalkOfItsSpansChanges) {
  iPhoneLandscape twin;
  twin.SetScale(BaseLandscape::kMatchScale);
  ASSERT_TRUE(twin.Create(kWidth, kHeight, true));
  for (BaseLandscape* l : {static_cast<BaseLandscape*>(&land), static_cast<BaseLandscape*>(&twin)}) {
    l->ClearImage();
    l->RebuildMask(false);
    LandscapeTest::CarveRandomLand(*l, 55, 20);
    l->MarkRegion(100, 40, 40, 30);
  }
  auto walk = [&](int32_t cx, int32_t cy, int32_t r, bool erase) {
    auto pixel = [&](int32_t px, int32_t py) {
      if (px < 0 || px >= kWidth || py < 0 || py >= kHeight) return;
      if (erase)
        twin.ClearLandPixel(px, py);
      else
        twin.SetLandPixel(px, py);
    };
    auto row = [&](int32_t py, int32_t x0, int32_t x1) {
      for (int32_t px = x0; px <= x1; ++px) pixel(px, py);
    };
    auto column = [&](int32_t px, int32_t y0, int32_t y1) {
      for (int32_t py = y0; py <= y1; ++py) pixel(px, py);
    };
    int32_t a = 0, b = r, d = 1 - r;
    for (;;) {
      row(cy + b, cx - a, cx + a);
      row(cy - b, cx - a, cx + a);
      column(cx - b, cy - a, cy + a);
      column(cx + b, cy - a, cy + a);
      if (a >= b) break;
      if (d < 0) {
        d += 2 * a + 3;
      } else {
        d += 2 * (a - b) + 5;
        --b;
      }
      ++a;
    }
    const int32_t s = static_cast<int32_t>(static_cast<float>(r) * 0.70710677f);
    for (int32_t py = cy - s; py <= cy + s; ++py) row(py, cx - s, cx + s);
  };
  XRandom random(31);
  for (int32_t i = 0; i < 120; ++i) {
    const int32_t cx = static_cast<int32_t>(random.RandFloat() * (kWidth + 100)) - 50;
    const int32_t cy = static_cast<int32_t>(random.RandFloat() * (kHeight + 100)) - 50;
    const int32_t r = static_cast<int32_t>(random.RandFloat() * 74) - 3;
    const bool erase = i % 3 != 2;
    // The reference walks only what the cut's own bounds check lets through.
    const bool inside = !(int64_t{cx} + r < 0 || int64_t{cx} - r >= kWidth || int64_t{cy} + r < 0 ||
                          int64_t{cy} - r >= kHeight);
    land.CutCircle(cx, cy, r, r, erase);
    if (inside) walk(cx, cy, r, erase);
    ASSERT_EQ(LandscapeTest::MaskBytes(land), LandscapeTest::MaskBytes(twin)) << i;
    for (uint32_t c = 0; c < land.GetChunkCount(); ++c) ASSERT_EQ(land.GetChunkState(c), twin.GetChunkState(c)) << i;
    if (i % 10 == 0) {
      land.UpdateCollisionMask(true);
      twin.UpdateCollisionMask(true);
    }
  }
  for (int32_t py = 0; py < kHeight; ++py)
    for (int32_t px = 0; px < kWidth; ++px) ASSERT_EQ(land.GetPixel(px, py), twin.GetPixel(px, py)) << px << "," << py;
}

TEST_F(Excavation, ExplosionWhollyOutsideChangesNothingButIsRecorded) {
  Fill(0, 0, kWidth, kHeight);
  const std::vector<uint8_t> before = LandscapeTest::MaskBytes(land);
  land.Explode(-50.0f, Y(60), 3.0f, false);
  EXPECT_EQ(LandscapeTest::MaskBytes(land), before);
  ASSERT_EQ(land.GetLandscapeChanges().size(), 1u);
  const LandscapeChange& change = land.GetLandscapeChanges().front();
  EXPECT_EQ(change.kind, LandscapeChange::kExplosion);
  EXPECT_FLOAT_EQ(change.x, -50.0f);
  EXPECT_FLOAT_EQ(change.size, 3.0f);
}

TEST_F(Excavation, IndestructibleLandRecordsNothing) {
  Fill(0, 0, kWidth, kHeight);
  land.SetIndestructible();
  land.Explode(X(100), Y(60), 3.0f, true);
  land.CutCircle(100, 60, 5, 5, true);
  EXPECT_TRUE(land.ClearLandPixel(5, 5));
  EXPECT_EQ(CountFree(0, 0, kWidth, kHeight), 0u);
  EXPECT_TRUE(land.GetLandscapeChanges().empty());
  EXPECT_EQ(land.GetStoredRegionCount(), 0u);
}

TEST_F(Excavation, ScorchDarkensLandAndKeepsAlpha) {
  Floor(64);
  std::vector<uint32_t> scorch(8 * 8, 0x80000000u);  // black at half strength
  land.SetScorchImage(scorch.data(), 8);
  land.Explode(X(100), Y(64), 2.0f, true);
  const int32_t reach = static_cast<int32_t>(3.0f / land.GetWorldPerPixelX());
  uint32_t darkened = 0;
  for (int32_t y = 64 - reach - 2; y < 64 + reach + 2; ++y) {
    for (int32_t x = 100 - reach - 2; x < 100 + reach + 2; ++x) {
      const uint32_t c = land.GetPixel(x, y);
      if (land.IsLandAtPixel(x, y)) {
        EXPECT_EQ(c >> 24, 0xFFu);
        if (c != kLand) {
          // Each colour byte: (old * (255 - 128) + 0) >> 8.
          EXPECT_EQ(c, 0xFF000000u | (((0x40 * 127) >> 8) << 16) | (((0x60 * 127) >> 8) << 8) |
                           ((0x80 * 127) >> 8));
          ++darkened;
        }
      } else {
        // Free pixels are never coloured: air stays blank, the hole keeps the earth colour.
        EXPECT_TRUE(c == 0u || c == (kLand & 0x00FFFFFFu)) << x << "," << y << " " << std::hex << c;
      }
    }
  }
  EXPECT_GT(darkened, 0u);
}

TEST_F(Excavation, EachTileIsStoredOncePerTurn) {
  Floor(64);
  land.Explode(X(128), Y(64), 2.0f, true);  // on the border of both tiles
  EXPECT_EQ(land.GetStoredRegionCount(), 2u);
  EXPECT_TRUE(land.IsTileStored(0));
  EXPECT_TRUE(land.IsTileStored(1));
  land.Explode(X(128), Y(64), 2.0f, true);
  EXPECT_EQ(land.GetStoredRegionCount(), 2u);
  land.ClearStoredFlags();  // the next turn
  land.Explode(X(20), Y(64), 2.0f, true);
  EXPECT_EQ(land.GetStoredRegionCount(), 3u);
  land.ResetStoredRegions();
  EXPECT_EQ(land.GetStoredRegionCount(), 0u);
  EXPECT_EQ(land.GetStoredRegionCapacity(), 273u);
}

TEST_F(Excavation, ReplayStoresNothingAndRestoreKeepsTheCopies) {
  Floor(64);
  land.Explode(X(40), Y(64), 2.0f, true);
  ASSERT_EQ(land.GetStoredRegionCount(), 1u);
  s_Flag = true;
  BaseLandscape::SetReplayQuery(&FlagQuery);
  land.ClearStoredFlags();
  land.Explode(X(200), Y(64), 2.0f, true);
  EXPECT_EQ(land.GetStoredRegionCount(), 1u);
  land.RestoreStoredRegions();
  EXPECT_EQ(land.GetStoredRegionCount(), 1u);
  s_Flag = false;
  land.RestoreStoredRegions();
  EXPECT_EQ(land.GetStoredRegionCount(), 0u);
}

TEST_F(Excavation, AsyncTurnChangesGoToTheirOwnList) {
  s_Flag = true;
  BaseLandscape::SetAsyncTurnQuery(&FlagQuery);
  land.Explode(X(40), Y(64), 1.0f, false);
  s_Flag = false;  // e.g. the turn hand-over
  land.Explode(X(80), Y(64), 1.0f, false);
  land.AddLandscapeChange(LandscapeChange::kGirder, 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(land.GetAsyncLandscapeChanges().size(), 1u);
  ASSERT_EQ(land.GetLandscapeChanges().size(), 2u);
  EXPECT_EQ(land.GetLandscapeChanges().back().kind, LandscapeChange::kGirder);
  land.ClearImage();
  EXPECT_TRUE(land.GetLandscapeChanges().empty());
  EXPECT_TRUE(land.GetAsyncLandscapeChanges().empty());
}

// A land rebuilt from a received record during what counts as the local turn: its replayed
// changes are filed before the first list's later ones, in their order, and the local list is
// left empty for the turn's own changes.
TEST_F(Excavation, ChangesFiledAsPastFollowTheFirstListInTheirOrder) {
  s_Flag = false;
  BaseLandscape::SetAsyncTurnQuery(&FlagQuery);
  land.Explode(X(20), Y(64), 1.0f, false);
  s_Flag = true;
  land.Explode(X(40), Y(64), 1.0f, false);
  land.Explode(X(60), Y(64), 1.0f, false);
  land.FileLocalTurnChangesAsPast();
  EXPECT_TRUE(land.GetAsyncLandscapeChanges().empty());
  std::vector<float> xs;
  for (const LandscapeChange& change : land.GetLandscapeChanges()) xs.push_back(change.x);
  EXPECT_EQ(xs, (std::vector<float>{X(20), X(40), X(60)}));
  // The turn that follows records its own changes apart again.
  land.Explode(X(80), Y(64), 1.0f, false);
  ASSERT_EQ(land.GetAsyncLandscapeChanges().size(), 1u);
  EXPECT_EQ(land.GetAsyncLandscapeChanges().front().x, X(80));
}

TEST_F(Excavation, ChunkStateTransitionsAndOneRecountPerTick) {
  Floor(64);  // chunk rows 0-3 empty, 4-7 full
  ASSERT_EQ(land.GetChunkState(0), BaseLandscape::ChunkEmpty);
  ASSERT_EQ(land.GetChunkState(63), BaseLandscape::ChunkFull);
  // Direct edits in three chunks: each goes to 4 and answers from its bits meanwhile.
  land.ClearLandPixel(5, 70);     // chunk 32
  land.ClearLandPixel(40, 70);    // chunk 33
  land.SetLandPixel(200, 10);     // chunk 6
  EXPECT_EQ(land.GetChunkState(32), BaseLandscape::ChunkRecount);
  EXPECT_EQ(land.GetChunkState(33), BaseLandscape::ChunkRecount);
  EXPECT_EQ(land.GetChunkState(6), BaseLandscape::ChunkRecount);
  EXPECT_FALSE(land.IsLandAtPixel(5, 70));
  EXPECT_TRUE(land.IsLandAtPixel(200, 10));
  // A chunk waiting for a rebuild is not downgraded by a direct edit.
  land.MarkRegion(100, 100, 0, 0);  // chunk 6 * 8 + 3 = 51
  land.ClearLandPixel(100, 100);
  EXPECT_EQ(land.GetChunkState(51), BaseLandscape::ChunkRebuild);

  // One tick: every rebuild at once, one recount, in chunk order.
  land.UpdateCollisionMask(true);
  EXPECT_EQ(land.GetChunkState(51), BaseLandscape::ChunkMixed);
  EXPECT_FALSE(land.IsLandAtPixel(100, 100));
  EXPECT_EQ(land.GetChunkState(6), BaseLandscape::ChunkMixed);
  EXPECT_EQ(land.GetChunkState(32), BaseLandscape::ChunkRecount);
  land.UpdateCollisionMask(true);
  EXPECT_EQ(land.GetChunkState(32), BaseLandscape::ChunkMixed);
  EXPECT_EQ(land.GetChunkState(33), BaseLandscape::ChunkRecount);
  land.UpdateCollisionMask(true);
  EXPECT_EQ(land.GetChunkState(33), BaseLandscape::ChunkMixed);
  EXPECT_FALSE(land.RecountOneChunk());
  ExpectStatesSettled();
  // Edits after the search has passed them: still the lowest chunk first.
  land.ClearLandPixel(200, 70);  // chunk 38
  land.SetLandPixel(10, 10);     // chunk 0
  land.UpdateCollisionMask(true);
  EXPECT_EQ(land.GetChunkState(0), BaseLandscape::ChunkMixed);
  EXPECT_EQ(land.GetChunkState(38), BaseLandscape::ChunkRecount);
  land.SetLandPixel(40, 10);  // chunk 1, below the one waiting
  land.UpdateCollisionMask(true);
  EXPECT_EQ(land.GetChunkState(1), BaseLandscape::ChunkMixed);
  EXPECT_EQ(land.GetChunkState(38), BaseLandscape::ChunkRecount);
  land.UpdateCollisionMask(true);
  ExpectStatesSettled();
}

TEST_F(Excavation, CompressedMaskRestoresTheLand) {
  LandscapeTest::CarveRandomLand(land, 77, 12);
  const std::vector<uint8_t> mask = LandscapeTest::MaskBytes(land);
  std::vector<uint8_t> buffer(land.GetMaskSize());
  EXPECT_EQ(land.CompressMask(buffer.data(), land.GetMaskSize() - 1, false), 0u);
  const uint32_t written = land.CompressMask(buffer.data(), land.GetMaskSize(), false);
  ASSERT_GT(written, 0u);
  buffer.resize(written);

  // Change the land, then put it back.
  land.Explode(X(128), Y(64), 8.0f, false);
  land.Explode(X(30), Y(100), 5.0f, false);
  ASSERT_NE(LandscapeTest::MaskBytes(land), mask);
  EXPECT_FALSE(land.DecompressMask(buffer.data(), land.GetMaskSize() + 1, false, false));
  ASSERT_TRUE(land.DecompressMask(buffer.data(), written, false, false));
  EXPECT_EQ(LandscapeTest::MaskBytes(land), mask);
  ExpectStatesSettled();
  // The picture follows: opaque exactly on land, clear elsewhere, colours kept.
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint32_t c = land.GetPixel(x, y);
      ASSERT_EQ(c >> 24, land.IsLandAtPixel(x, y) ? 255u : 0u) << x << "," << y;
      if (land.IsLandAtPixel(x, y)) {
        ASSERT_EQ(c, kLand);
      }
    }
  }
}

// A restore writes the picture's alpha from the mask: 255 on land and 0 elsewhere, whatever
// alpha the pixels had (land from a picture is any alpha from 201 up), colours kept, in full,
// empty and mixed chunks alike.
TEST_F(Excavation, RestoreGivesEveryPixelTheAlphaOfItsMaskBit) {
  land.FillRect(0, 64, kWidth, 64, 0xD2406080u);  // land of alpha 210: full chunks
  land.FillRect(0, 0, 96, 32, 0x64102030u);       // free pixels of alpha 100: empty chunks
  land.FillRect(40, 40, 7, 5, 0xFA506070u);       // a small block: mixed chunks
  land.RebuildMask(false);
  std::vector<uint8_t> snapshot;
  ASSERT_TRUE(land.SaveMaskSnapshot(snapshot, false));
  const std::vector<uint8_t> mask = LandscapeTest::MaskBytes(land);
  std::vector<uint32_t> colours;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) colours.push_back(land.GetPixel(x, y));
  ASSERT_TRUE(land.RestoreMaskSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), false, false));
  EXPECT_EQ(LandscapeTest::MaskBytes(land), mask);
  ExpectStatesSettled();
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint32_t before = colours[static_cast<size_t>(y) * kWidth + x];
      const uint32_t alpha = (before >> 24) >= 201 ? 255u : 0u;
      ASSERT_EQ(land.GetPixel(x, y), (before & 0x00FFFFFFu) | (alpha << 24)) << x << "," << y;
      ASSERT_EQ(land.IsLandAtPixel(x, y), alpha == 255u) << x << "," << y;
    }
  }
  // A second restore finds every pixel already right and changes nothing.
  ASSERT_TRUE(land.RestoreMaskSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), false, false));
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x)
      ASSERT_EQ(land.GetPixel(x, y) >> 24, land.IsLandAtPixel(x, y) ? 255u : 0u) << x << "," << y;
}

TEST_F(Excavation, SnapshotOfAMaskTheCoderRefusesStillRestores) {
  // Noise: no run to code, so the coder refuses and the snapshot keeps the raw mask.
  XRandom random(5);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x)
      if (random.Rand() & 1) land.SetLandPixel(x, y);
  land.RebuildMask(false);
  const std::vector<uint8_t> mask = LandscapeTest::MaskBytes(land);
  std::vector<uint8_t> snapshot;
  ASSERT_TRUE(land.SaveMaskSnapshot(snapshot, false));
  ASSERT_EQ(snapshot.size(), 4 + mask.size());
  uint32_t marker = 0;
  std::memcpy(&marker, snapshot.data(), 4);
  EXPECT_EQ(marker, BaseLandscape::kRawMaskMarker);

  land.ClearImage();
  land.RebuildMask(false);
  ASSERT_TRUE(land.RestoreMaskSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), false, false));
  EXPECT_EQ(LandscapeTest::MaskBytes(land), mask);
  ExpectStatesSettled();
  // A raw snapshot of another size is refused and leaves the land alone.
  EXPECT_FALSE(land.RestoreMaskSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size() - 1), false, false));
  EXPECT_EQ(LandscapeTest::MaskBytes(land), mask);
}

TEST_F(Excavation, SnapshotOfAnOrdinaryMaskIsTheCodedStream) {
  Floor(64);
  std::vector<uint8_t> snapshot;
  ASSERT_TRUE(land.SaveMaskSnapshot(snapshot, false));
  EXPECT_LT(snapshot.size(), 64u);
  const std::vector<uint8_t> mask = LandscapeTest::MaskBytes(land);
  land.Explode(X(100), Y(64), 5.0f, false);
  ASSERT_TRUE(land.RestoreMaskSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), false, false));
  EXPECT_EQ(LandscapeTest::MaskBytes(land), mask);
}

// A turn takes several snapshots of one mask: one of a mask unchanged since the snapshot
// before gives that snapshot's bytes again (and still resets the stored regions when asked),
// one taken after any change codes the changed mask, raw or coded.
TEST_F(Excavation, ASnapshotRepeatsTheOneBeforeOnlyWhileTheMaskIsUnchanged) {
  Floor(64);
  std::vector<uint8_t> first, again;
  ASSERT_TRUE(land.SaveMaskSnapshot(first, false));
  ASSERT_TRUE(land.SaveMaskSnapshot(again, false));
  EXPECT_EQ(again, first);

  land.Explode(X(100), Y(64), 5.0f, true);
  ASSERT_GT(land.GetStoredRegionCount(), 0u);
  const std::vector<uint8_t> blasted = LandscapeTest::MaskBytes(land);
  std::vector<uint8_t> after, repeated;
  ASSERT_TRUE(land.SaveMaskSnapshot(after, false));
  EXPECT_NE(after, first);
  ASSERT_TRUE(land.SaveMaskSnapshot(repeated, true));
  EXPECT_EQ(repeated, after);
  EXPECT_EQ(land.GetStoredRegionCount(), 0u);

  // One changed pixel is a change too; the restored snapshot gives the mask it was taken of.
  ASSERT_FALSE(land.IsLandAtPixel(3, 3));
  land.SetLandPixel(3, 3);
  land.RebuildMask(false);
  std::vector<uint8_t> pixel;
  ASSERT_TRUE(land.SaveMaskSnapshot(pixel, false));
  EXPECT_NE(pixel, after);
  ASSERT_TRUE(land.RestoreMaskSnapshot(after.data(), static_cast<uint32_t>(after.size()), false, false));
  EXPECT_EQ(LandscapeTest::MaskBytes(land), blasted);

  // A word changed straight through the mask is a change too, and so is putting it back.
  std::vector<uint8_t> edited, restored;
  land.EditMask()[0] ^= 1u;
  ASSERT_TRUE(land.SaveMaskSnapshot(edited, false));
  EXPECT_NE(edited, after);
  land.EditMask()[0] ^= 1u;
  ASSERT_TRUE(land.SaveMaskSnapshot(restored, false));
  EXPECT_EQ(restored, after);

  // Noise the coder refuses: the raw form, then again the coded one once the noise is gone.
  land.ClearImage();
  XRandom random(5);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x)
      if (random.Rand() & 1) land.SetLandPixel(x, y);
  land.RebuildMask(false);
  std::vector<uint8_t> raw;
  ASSERT_TRUE(land.SaveMaskSnapshot(raw, false));
  uint32_t marker = 0;
  std::memcpy(&marker, raw.data(), 4);
  EXPECT_EQ(marker, BaseLandscape::kRawMaskMarker);
  ASSERT_TRUE(land.RestoreMaskSnapshot(after.data(), static_cast<uint32_t>(after.size()), false, false));
  std::vector<uint8_t> back;
  ASSERT_TRUE(land.SaveMaskSnapshot(back, false));
  EXPECT_EQ(back, after);
}

TEST_F(Excavation, StoredRegionsPutBackColoursAndSwapTwiceIsIdentity) {
  Floor(64);
  std::vector<uint32_t> scorch(4 * 4, 0xFF0000FFu);
  land.SetScorchImage(scorch.data(), 4);
  auto tile = [&] {
    return std::vector<uint8_t>(land.GetTilePixels(0), land.GetTilePixels(0) + BaseLandscape::kTileBytes);
  };
  // Pixels that are neither air, earth, nor earth cut free: the scorch mark.
  auto scorched = [&] {
    uint32_t n = 0;
    for (int32_t y = 0; y < 128; ++y)
      for (int32_t x = 0; x < 128; ++x) {
        const uint32_t c = land.GetPixel(x, y);
        n += (c != 0 && c != kLand && c != (kLand & 0x00FFFFFFu)) ? 1 : 0;
      }
    return n;
  };
  land.Explode(X(60), Y(64), 3.0f, true);
  const std::vector<uint8_t> after = tile();
  ASSERT_GT(scorched(), 0u);
  land.SwapStoredRegions();
  EXPECT_EQ(scorched(), 0u);
  EXPECT_TRUE(land.IsTileUploadPending(0));
  land.SwapStoredRegions();
  EXPECT_EQ(tile(), after);
  land.RestoreStoredRegions();
  EXPECT_EQ(scorched(), 0u);
  EXPECT_EQ(land.GetStoredRegionCount(), 0u);
}

}  // namespace
