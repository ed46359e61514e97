// The network layer's random generator: its seed, the MD5 refill, Fill's order and Stir's bits.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VunksVUD/Network/tNetRandom.h"

namespace {

// The state bytes, 0-15.
std::vector<uint8_t> State(const tNetRandom& r) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < tNetRandom::kStateBytes; ++i) out.push_back(r.GetStateByte(i));
  return out;
}

// Every test starts Stir's shared accumulator empty and leaves it so.
class NetRandom : public testing::Test {
 protected:
  void SetUp() override { tNetRandom::ResetStir(); }
  void TearDown() override { tNetRandom::ResetStir(); }
};

}  // namespace

TEST_F(NetRandom, Md5CompressionGivesTheDigestOfAbc) {
  uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  uint32_t block[16] = {};
  block[0] = 0x80636261;  // "abc" and the padding bit
  block[14] = 24;         // the message's length in bits
  tNetRandom::Md5Compress(state, block);
  uint8_t digest[16];
  for (int i = 0; i < 16; ++i) digest[i] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
  const uint8_t expected[16] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
  EXPECT_EQ(std::memcmp(digest, expected, 16), 0);
}

TEST_F(NetRandom, SeedStepsTheClockFourTimesThenRefills) {
  for (uint32_t clock : {0u, 1234u, 0xFFFFFFFFu}) {
    uint32_t words[4];
    uint32_t x = clock;
    for (uint32_t& w : words) w = x = x * 214013u + 2531011u;
    uint32_t message[16];
    for (int i = 0; i < 16; ++i) message[i] = words[i % 4];
    tNetRandom::Md5Compress(words, message);

    tNetRandom r;
    r.Seed(clock);
    EXPECT_EQ(r.GetIndex(), 0u);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(r.GetWord(i), words[i]) << "clock " << clock << " word " << i;
  }
}

TEST_F(NetRandom, FillWritesLastByteFirstAndRefillsAfterSixteen) {
  tNetRandom r;
  r.Seed(77);
  const std::vector<uint8_t> before = State(r);
  uint32_t key = 0;
  r.Fill(&key, 4);
  EXPECT_EQ(key >> 24, before[0]) << "the key's highest byte comes first";
  EXPECT_EQ((key >> 16) & 0xFF, before[1]);
  EXPECT_EQ(key & 0xFF, before[3]);
  EXPECT_EQ(r.GetIndex(), 4u);

  tNetRandom s;
  s.Seed(77);
  uint8_t out[17];
  s.Fill(out, 17);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[16 - i], before[i]);
  tNetRandom refilled;
  refilled.Seed(77);
  refilled.Refill();
  EXPECT_EQ(out[0], refilled.GetStateByte(0)) << "the 17th byte is from the refilled state";
  EXPECT_EQ(s.GetIndex(), 1u);
}

TEST_F(NetRandom, StirShiftsTwoBitsAtATimeAndXorsEveryEighth) {
  tNetRandom r;
  r.Seed(5);
  const std::vector<uint8_t> before = State(r);
  const uint8_t b = 0x0D;  // low pairs 01 then 11: shifts in 1 then 0
  for (int call = 0; call < 3; ++call) r.Stir(&b, 1);
  EXPECT_EQ(State(r), before) << "six bits change nothing yet";
  EXPECT_EQ(tNetRandom::GetStirBitCount(), 6u);
  r.Stir(&b, 1);
  std::vector<uint8_t> expected = before;
  expected[0] ^= 0xAA;  // 1 0 1 0 1 0 1 0
  EXPECT_EQ(State(r), expected);
  EXPECT_EQ(r.GetIndex(), 1u);
  EXPECT_EQ(tNetRandom::GetStirBitCount(), 0u);

  // Bytes are read last first: 0x55 gives four 1s, then 0xFF four 0s; 0x00 and 0x02 nothing.
  const uint8_t bytes[] = {0xFF, 0x02, 0x00, 0x55};
  r.Stir(bytes, sizeof bytes);
  expected[1] ^= 0xF0;
  EXPECT_EQ(State(r), expected);
  EXPECT_EQ(r.GetIndex(), 2u);
}

TEST_F(NetRandom, TheAccumulatorIsSharedByEveryGenerator) {
  tNetRandom a, b;
  a.Seed(1);
  b.Seed(1);
  const uint8_t ones = 0x55;
  a.Stir(&ones, 1);  // four bits in the shared accumulator
  b.Stir(&ones, 1);  // four more: b's byte takes all eight
  tNetRandom fresh;
  fresh.Seed(1);
  EXPECT_EQ(State(a), State(fresh));
  std::vector<uint8_t> expected = State(fresh);
  expected[0] ^= 0xFF;
  EXPECT_EQ(State(b), expected);
}
