#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Landscape/compression.h"
#include "LandscapeFixture.h"
#include "XBase/XRandom.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Encode(const Bytes& source, uint32_t capacity = 0) {
  if (capacity == 0) capacity = static_cast<uint32_t>(source.size()) + compression::kEncodeSlack;
  Bytes out(capacity, 0xEE);
  const uint32_t n = compression::Encode(source.data(), static_cast<uint32_t>(source.size()),
                                         out.data(), capacity);
  out.resize(n);
  return out;
}

Bytes Decode(const Bytes& stream, uint32_t capacity) {
  Bytes out(capacity, 0xEE);
  const uint32_t n = compression::Decode(stream.data(), static_cast<uint32_t>(stream.size()),
                                         out.data(), capacity);
  out.resize(n);
  return out;
}

TEST(MaskCoder, WorkedExamplesAreByteExact) {
  struct Case {
    Bytes source, stream;
  };
  const Case cases[] = {
      {{0x00, 0x01, 0x01}, {0x03, 0x00, 0x00, 0x00, 0x10, 0x02, 0x01, 0x00, 0x01}},
      {{0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x08, 0x08, 0x08, 0x00},
       {0x0D, 0x00, 0x00, 0x00, 0x21, 0x04, 0x01, 0x08, 0x00, 0x03, 0x3D, 0xB0, 0xAD, 0x00}},
      // An empty source: length 0, widths 0 and 0, count 0.
      {{}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    const Bytes stream = Encode(c.source);
    EXPECT_EQ(stream, c.stream);
    EXPECT_EQ(compression::Estimate(c.source.data(), static_cast<uint32_t>(c.source.size())),
              c.stream.size());
    EXPECT_EQ(Decode(stream, static_cast<uint32_t>(c.source.size()) + 8), c.source);
  }
}

TEST(MaskCoder, AnAllAirMaskIsTheSevenByteHeader) {
  const Bytes source(409600, 0x00);
  const Bytes stream = Encode(source, 409600);
  EXPECT_EQ(stream, (Bytes{0x00, 0x40, 0x06, 0x00, 0x00, 0x01, 0x00}));
  EXPECT_EQ(Decode(stream, 409600), source);
}

TEST(MaskCoder, RunsOfTheLengthLimit) {
  // 256 codes as the length symbol 0; 257 as a piece of 256 and a piece of 1.
  for (uint32_t run : {1u, 255u, 256u, 257u, 512u, 600u}) {
    Bytes source(run, 0xFF);
    source.push_back(0x42);
    const Bytes stream = Encode(source);
    ASSERT_GE(stream.size(), 6u);
    EXPECT_EQ(Decode(stream, static_cast<uint32_t>(source.size())), source) << run;
  }
  // The symbol table of a run of 257 holds 0xFF (twice), 0x00 (256) and 0x01.
  const Bytes stream = Encode(Bytes(257, 0xFF));
  ASSERT_GE(stream.size(), 9u);
  EXPECT_EQ(stream[5], 3);
  EXPECT_EQ(stream[6], 0xFF);
  EXPECT_EQ(stream[7], 0x00);
  EXPECT_EQ(stream[8], 0x01);
}

// A run is found whole whatever its length and wherever it starts: one token, its length symbol
// in the table (a run cut short would code two shorter lengths), and the bytes come back.
TEST(MaskCoder, ARunIsOneTokenWhateverItsLengthAndStart) {
  for (const uint8_t c : {uint8_t{0x00}, uint8_t{0xFF}}) {
    for (const bool edgeAfter : {true, false}) {
      for (uint32_t lead = 0; lead < 8; ++lead) {
        for (uint32_t run = 4; run < 255; ++run) {
          Bytes source(lead, 0x02);
          source.insert(source.end(), run, c);
          if (edgeAfter) source.push_back(0x03);
          const Bytes stream = Encode(source);
          ASSERT_GE(stream.size(), compression::kHeaderBytes);
          // The symbols: the lead's edge byte (when there is one), the run byte, the run's length
          // and the edge byte after it.
          const uint32_t symbols = (lead ? 1u : 0u) + 2u + (edgeAfter ? 1u : 0u);
          const uint32_t n = stream[5];
          ASSERT_EQ(n, symbols) << int{c} << " lead " << lead << " run " << run;
          ASSERT_GE(stream.size(), compression::kHeaderBytes + n);
          const Bytes table(stream.begin() + compression::kHeaderBytes, stream.begin() + compression::kHeaderBytes + n);
          EXPECT_NE(std::find(table.begin(), table.end(), static_cast<uint8_t>(run)), table.end())
              << int{c} << " lead " << lead << " run " << run;
          ASSERT_EQ(Decode(stream, static_cast<uint32_t>(source.size())), source)
              << int{c} << " lead " << lead << " run " << run;
        }
      }
    }
  }
}

TEST(MaskCoder, RefusesWhenTheCapacityCannotHoldTheCodes) {
  XRandom random(7);
  Bytes source(4096);
  for (uint8_t& b : source) b = static_cast<uint8_t>(random.Rand());
  Bytes out(4096, 0xEE);
  EXPECT_EQ(compression::Encode(source.data(), 4096, out.data(), 4096), 0u);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xEE; }));
}

TEST(MaskCoder, RoundTripsRandomMasks) {
  XRandom random(99);
  for (int trial = 0; trial < 40; ++trial) {
    // Runs of air and land with edge bytes between, of random lengths.
    Bytes source;
    const uint32_t size = 1 + random.RandRange(20000);
    while (source.size() < size) {
      const uint32_t kind = random.RandRange(3);
      const uint32_t len = 1 + random.RandRange(kind == 2 ? 4 : 900);
      for (uint32_t i = 0; i < len && source.size() < size; ++i) {
        source.push_back(kind == 0 ? 0x00 : kind == 1 ? 0xFF : static_cast<uint8_t>(random.Rand()));
      }
    }
    const Bytes stream = Encode(source);
    ASSERT_FALSE(stream.empty());
    EXPECT_EQ(stream.size(), compression::Estimate(source.data(), size));
    EXPECT_EQ(Decode(stream, size), source) << "trial " << trial;
  }
}

TEST(MaskCoder, RoundTripsMasksCutByExplosions) {
  using LandscapeTest::CarveRandomLand;
  iPhoneLandscape land;
  land.SetScale(BaseLandscape::kMatchScale);
  ASSERT_TRUE(land.Create(2560, 1280, true));
  land.ClearImage();
  CarveRandomLand(land, 4242, 60);
  const Bytes source = LandscapeTest::MaskBytes(land);
  ASSERT_EQ(source.size(), 409600u);
  const Bytes stream = Encode(source, 409600);
  ASSERT_FALSE(stream.empty());
  EXPECT_LT(stream.size(), 40000u);
  EXPECT_EQ(Decode(stream, 409600), source);
}

TEST(MaskCoder, DecodingNeverWritesPastTheCapacity) {
  // Capacity smaller than the declared length: stops at the capacity.
  const Bytes source(5000, 0xFF);
  const Bytes stream = Encode(source);
  Bytes out(100 + 16, 0xEE);
  EXPECT_EQ(compression::Decode(stream.data(), static_cast<uint32_t>(stream.size()), out.data(), 100),
            100u);
  for (size_t i = 100; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE);
}

TEST(MaskCoder, RandomAndTruncatedStreamsStayInBounds) {
  XRandom random(2024);
  Bytes valid;
  {
    Bytes source(3000);
    for (size_t i = 0; i < source.size(); ++i) source[i] = (i / 300) % 2 ? 0xFF : (i % 97 == 0 ? 0x3C : 0x00);
    valid = Encode(source);
  }
  constexpr uint32_t kCapacity = 512;
  for (int trial = 0; trial < 2000; ++trial) {
    Bytes stream;
    if (trial % 2) {
      stream.assign(valid.begin(), valid.begin() + random.RandRange(static_cast<uint32_t>(valid.size())));
    } else {
      stream.resize(random.RandRange(300));
      for (uint8_t& b : stream) b = static_cast<uint8_t>(random.Rand());
    }
    // Guard bytes after the capacity catch any write past it.
    Bytes out(kCapacity + 64, 0xEE);
    const uint32_t n = compression::Decode(stream.data(), static_cast<uint32_t>(stream.size()),
                                           out.data(), kCapacity);
    ASSERT_LE(n, kCapacity);
    for (size_t i = kCapacity; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << "trial " << trial;
  }
}

TEST(MaskCoder, ACorruptRankEndsDecodingAndLeavesTheRest) {
  // One symbol (0x07) with f = 1 and b = 1. Codes, least significant bit first: 0 (rank 0),
  // 0 (rank 0), then the escape 1 followed by rank 1, which the one-entry table cannot hold.
  const Bytes stream = {0x0A, 0x00, 0x00, 0x00, 0x11, 0x01, 0x07, 0b00001100};
  Bytes out(10, 0xEE);
  EXPECT_EQ(compression::Decode(stream.data(), static_cast<uint32_t>(stream.size()), out.data(), 10), 2u);
  EXPECT_EQ(out[0], 0x07);
  EXPECT_EQ(out[1], 0x07);
  EXPECT_EQ(out[2], 0xEE);
}

}  // namespace
