/*
 * Checks the random generator against fixed numbers, against a second implementation written here,
 * and against itself after a reseed or a restored state. ReferenceDraws seeds four words, has
 * ReferenceTransform scramble them and hands them out in the order XRandom must follow, so the two
 * have to change together. The ZelRand functions work on one shared game generator and the
 * ZelLocalRand ones on another, so a test seeds the one whose values it relies on. Order matters
 * inside a test, since a normal draw moves the state on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "XBase/XRandom.h"

namespace {

// An independent MD5 block transform written in the round-by-round form, to check the
// generator against for arbitrary seeds.
uint32_t Rol(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
// F takes the bits of y where x is set and those of z elsewhere; G does the same with z choosing
// between x and y.
#define F(x, y, z) (((x) & (y)) | (~(x) & (z)))
#define G(x, y, z) (((x) & (z)) | ((y) & ~(z)))
#define H(x, y, z) ((x) ^ (y) ^ (z))
#define I(x, y, z) ((y) ^ ((x) | ~(z)))
// The result is stored over a, so callers rotate the names, (a, b, c, e) then (e, a, b, c),
// instead of moving the values. The rotations used run from 4 to 23, so Rol never shifts by 0 or
// 32 bits.
#define STEP(f, a, b, c, d, x, t, s) a = b + Rol(a + f(b, c, d) + (x) + (t), s)

void ReferenceTransform(uint32_t d[4]) {
  uint32_t x[16];
  // The four state words double as the message, repeated to fill 16 words: x[5] is d[1]. No
  // padding or length is added.
  for (int i = 0; i < 16; ++i) x[i] = d[i % 4];
  uint32_t a = d[0], b = d[1], c = d[2], e = d[3];
  STEP(F, a, b, c, e, x[0], 0xd76aa478, 7);   STEP(F, e, a, b, c, x[1], 0xe8c7b756, 12);
  STEP(F, c, e, a, b, x[2], 0x242070db, 17);  STEP(F, b, c, e, a, x[3], 0xc1bdceee, 22);
  STEP(F, a, b, c, e, x[4], 0xf57c0faf, 7);   STEP(F, e, a, b, c, x[5], 0x4787c62a, 12);
  STEP(F, c, e, a, b, x[6], 0xa8304613, 17);  STEP(F, b, c, e, a, x[7], 0xfd469501, 22);
  STEP(F, a, b, c, e, x[8], 0x698098d8, 7);   STEP(F, e, a, b, c, x[9], 0x8b44f7af, 12);
  STEP(F, c, e, a, b, x[10], 0xffff5bb1, 17); STEP(F, b, c, e, a, x[11], 0x895cd7be, 22);
  STEP(F, a, b, c, e, x[12], 0x6b901122, 7);  STEP(F, e, a, b, c, x[13], 0xfd987193, 12);
  STEP(F, c, e, a, b, x[14], 0xa679438e, 17); STEP(F, b, c, e, a, x[15], 0x49b40821, 22);
  // The word order changes by round: this one reads x[(5 * i + 1) % 16], the next x[(3 * i + 5) %
  // 16] and the last x[7 * i % 16]. Here step i = 3 reads x[0].
  STEP(G, a, b, c, e, x[1], 0xf61e2562, 5);   STEP(G, e, a, b, c, x[6], 0xc040b340, 9);
  STEP(G, c, e, a, b, x[11], 0x265e5a51, 14); STEP(G, b, c, e, a, x[0], 0xe9b6c7aa, 20);
  STEP(G, a, b, c, e, x[5], 0xd62f105d, 5);   STEP(G, e, a, b, c, x[10], 0x02441453, 9);
  STEP(G, c, e, a, b, x[15], 0xd8a1e681, 14); STEP(G, b, c, e, a, x[4], 0xe7d3fbc8, 20);
  STEP(G, a, b, c, e, x[9], 0x21e1cde6, 5);   STEP(G, e, a, b, c, x[14], 0xc33707d6, 9);
  STEP(G, c, e, a, b, x[3], 0xf4d50d87, 14);  STEP(G, b, c, e, a, x[8], 0x455a14ed, 20);
  STEP(G, a, b, c, e, x[13], 0xa9e3e905, 5);  STEP(G, e, a, b, c, x[2], 0xfcefa3f8, 9);
  STEP(G, c, e, a, b, x[7], 0x676f02d9, 14);  STEP(G, b, c, e, a, x[12], 0x8d2a4c8a, 20);
  STEP(H, a, b, c, e, x[5], 0xfffa3942, 4);   STEP(H, e, a, b, c, x[8], 0x8771f681, 11);
  STEP(H, c, e, a, b, x[11], 0x6d9d6122, 16); STEP(H, b, c, e, a, x[14], 0xfde5380c, 23);
  STEP(H, a, b, c, e, x[1], 0xa4beea44, 4);   STEP(H, e, a, b, c, x[4], 0x4bdecfa9, 11);
  STEP(H, c, e, a, b, x[7], 0xf6bb4b60, 16);  STEP(H, b, c, e, a, x[10], 0xbebfbc70, 23);
  STEP(H, a, b, c, e, x[13], 0x289b7ec6, 4);  STEP(H, e, a, b, c, x[0], 0xeaa127fa, 11);
  STEP(H, c, e, a, b, x[3], 0xd4ef3085, 16);  STEP(H, b, c, e, a, x[6], 0x04881d05, 23);
  STEP(H, a, b, c, e, x[9], 0xd9d4d039, 4);   STEP(H, e, a, b, c, x[12], 0xe6db99e5, 11);
  STEP(H, c, e, a, b, x[15], 0x1fa27cf8, 16); STEP(H, b, c, e, a, x[2], 0xc4ac5665, 23);
  STEP(I, a, b, c, e, x[0], 0xf4292244, 6);   STEP(I, e, a, b, c, x[7], 0x432aff97, 10);
  STEP(I, c, e, a, b, x[14], 0xab9423a7, 15); STEP(I, b, c, e, a, x[5], 0xfc93a039, 21);
  STEP(I, a, b, c, e, x[12], 0x655b59c3, 6);  STEP(I, e, a, b, c, x[3], 0x8f0ccc92, 10);
  STEP(I, c, e, a, b, x[10], 0xffeff47d, 15); STEP(I, b, c, e, a, x[1], 0x85845dd1, 21);
  STEP(I, a, b, c, e, x[8], 0x6fa87e4f, 6);   STEP(I, e, a, b, c, x[15], 0xfe2ce6e0, 10);
  STEP(I, c, e, a, b, x[6], 0xa3014314, 15);  STEP(I, b, c, e, a, x[13], 0x4e0811a1, 21);
  STEP(I, a, b, c, e, x[4], 0xf7537e82, 6);   STEP(I, e, a, b, c, x[11], 0xbd3af235, 10);
  STEP(I, c, e, a, b, x[2], 0x2ad7d2bb, 15);  STEP(I, b, c, e, a, x[9], 0xeb86d391, 21);
  // The result stays in d, so the next call continues from it; the refills in ReferenceDraws
  // depend on that.
  d[0] += a; d[1] += b; d[2] += c; d[3] += e;
}
#undef F
#undef G
#undef H
#undef I
#undef STEP

// The draw sequence written straight from its definition, for comparison.
std::vector<uint32_t> ReferenceDraws(uint32_t seed, int n) {
  uint32_t d[4];
  uint32_t x = seed;
  // Each word is computed from the one before, wrapping at 32 bits. Seed 0 gives d[0] = 2531011.
  for (uint32_t& w : d) w = x = x * 214013u + 2531011u;
  ReferenceTransform(d);
  std::vector<uint32_t> out;
  // After a refill: d2, d1, d0; 64 draws per refill, a remix every four.
  int bank = 3, repeat = 64;
  for (int i = 0; i < n; ++i) {
    // The counter drops before it is tested, so 64 draws take it from 64 to 0 and draw 65 refills.
    // That draw is not counted against the new 64, so the next refill comes at draw 130, not 129.
    if (--repeat < 0) {
      ReferenceTransform(d);
      bank = 3;
      repeat = 64;
    }
    // After a refill the bank goes 2, 1, 0; the fourth draw finds it used up, remixes and hands
    // out d[3].
    if (--bank < 0) {
      // The remix must read the old words throughout: written in place, the new d[0] would leak
      // into d[1].
      uint32_t o[4] = {d[0], d[1], d[2], d[3]};
      d[0] = ((o[3] >> 3) + (o[2] << 3)) ^ o[1];
      d[1] = ((o[0] >> 3) + (o[3] << 3)) ^ o[2];
      d[2] = ((o[1] >> 3) + (o[0] << 3)) ^ o[3];
      d[3] = ((o[2] >> 3) + (o[1] << 3)) ^ o[0];
      bank = 3;
    }
    out.push_back(d[bank]);
  }
  return out;
}

// Eight draws reach the remix twice, at draws 4 and 8, so these literals cover seeding, transform
// and remix without leaning on the reference code.
TEST(XRandomTest, FirstDrawsOfSeedsZeroAndOne) {
  const struct {
    uint32_t seed;
    uint32_t draws[8];
  } cases[] = {
      {0, {0x6CA9C4A9, 0x59C0EACE, 0x81E5A26E, 0x5A792D6B, 0xA6B94A4B, 0x9B894CF4, 0x25295E56,
           0xD408CEBF}},
      {1, {0xBA01E239, 0x7FDEE73F, 0x97C966B5, 0x81FE108A, 0xD7FF2C1A, 0x5ABAC347, 0xAC98FEA5,
           0x5C4D011E}},
  };
  for (const auto& c : cases) {
    XRandom r(c.seed);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(r.Rand(), c.draws[i]) << "seed " << c.seed << " draw " << i;
    EXPECT_EQ(r.GetState().count, 8u);
  }
}

TEST(XRandomTest, MatchesTheDefinitionForManySeedsAcrossRefills) {
  for (uint32_t seed : {2u, 7u, 12345u, 0x7FFFFFFFu, 0xDEADBEEFu, 0xFFFFFFFFu}) {
    XRandom r(seed);
    // 300 draws pass four refills, at draws 65, 130, 195 and 260.
    const std::vector<uint32_t> want = ReferenceDraws(seed, 300);
    for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(r.Rand(), want[i]) << seed << " " << i;
  }
}

TEST(XRandomTest, FloatAndRangeDrawsOfTheGameGenerator) {
  ZelRandSeed(0);
  // The first draw for seed 0 is 0x6CA9C4A9. Its low 24 bits with the lowest one cleared, 0xA9C4A8
  // or 11125928, divided by 16777215 give 0.663157.
  EXPECT_NEAR(ZelRandFloat("test"), 0.663157f, 1e-6);
  ZelRandSeed(0);
  // The range draw scales that same float: 66.3157 is cut to 66. A remainder of the raw draw by
  // 100 would give 57.
  EXPECT_EQ(ZelRandRange(100, "test"), 66u);
  // The largest float draw stays below 1.
  EXPECT_LT(static_cast<float>(0xFFFFFFFFu & 0xFFFFFEu) / 16777215.0f, 1.0f);
  XRandom r(99);
  for (int i = 0; i < 5000; ++i) {
    float f = r.RandFloat();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
    ASSERT_LT(r.RandRange(7), 7u);
  }
  EXPECT_LT(r.RandRange(0xFFFFFFFFu), 0xFFFFFFFFu);
}

TEST(XRandomTest, RestoredStateRepeatsTheSequenceAcrossTheRefill) {
  // The counts sit on both sides of a remix and of the refills at draws 65 and 130. The 140 draws
  // that follow cross at least two more refills in each case.
  for (int k : {0, 3, 60, 63, 64, 65, 130}) {
    ZelRandSeed(42);
    for (int i = 0; i < k; ++i) ZelRand("skip");
    XRandom::State_t saved;
    std::memcpy(&saved, ZelRandGetState(), sizeof saved);
    std::vector<uint32_t> first;
    for (int i = 0; i < 140; ++i) first.push_back(ZelRand("first"));
    ZelRandSeed(7);  // something else in between
    ZelRandSetState(&saved);
    // The count is part of the state and runs on through refills; it is not reset to 0 by them.
    EXPECT_EQ(ZelRandGetState()->count, static_cast<uint32_t>(k));
    for (int i = 0; i < 140; ++i) ASSERT_EQ(ZelRand("again"), first[i]) << "k " << k << " i " << i;
    EXPECT_EQ(ZelRandGetState()->count, static_cast<uint32_t>(k + 140));
  }
}

TEST(XRandomTest, StateIsTwentyFourLittleEndianBytes) {
  XRandom r(0);
  r.Rand();
  uint8_t bytes[24];
  // The count takes bytes 0 to 3, the bank index starts at 4, the repeat counter at 6 and the four
  // data words at 8, which puts data[2] at 16.
  std::memcpy(bytes, &r.GetState(), 24);
  EXPECT_EQ(bytes[0], 1);  // draw count
  EXPECT_EQ(bytes[4], 2);  // bank index after one draw
  EXPECT_EQ(bytes[6], 63); // repeat counter
  const uint32_t d2 = r.GetState().data[2];
  EXPECT_EQ(bytes[16], d2 & 0xFF);
  EXPECT_EQ(d2, 0x6CA9C4A9u);
}

TEST(XRandomTest, LocalGeneratorIsSeparate) {
  ZelRandSeed(0);
  const XRandom::State_t before = *ZelRandGetState();
  for (int i = 0; i < 10; ++i) ZelLocalRand();
  ZelLocalRandFloat();
  EXPECT_EQ(std::memcmp(&before, ZelRandGetState(), sizeof before), 0);
  ZelRandomDumpState(nullptr);  // formats only
}

TEST(XRandomTest, TheSeededLocalGeneratorRepeatsItsDrawsAndLeavesTheGameOneAlone) {
  ZelRandSeed(3);
  const XRandom::State_t before = *ZelRandGetState();
  ZelLocalRandSeed(11);
  std::vector<uint32_t> first;
  // 70 draws go past the first refill at draw 65.
  for (int i = 0; i < 70; ++i) first.push_back(ZelLocalRand());
  ZelLocalRandSeed(11);
  for (int i = 0; i < 70; ++i) ASSERT_EQ(ZelLocalRand(), first[i]) << i;
  XRandom same(11);
  EXPECT_EQ(first[0], same.Rand());
  EXPECT_EQ(std::memcmp(&before, ZelRandGetState(), sizeof before), 0);
}

}  // namespace

// While the switch is on, the calls return constants and leave the whole state alone, draw count
// included.
TEST(XRandomTest, TheFixedOutputSwitchIsOffAtFirstAndOnItDrawsNothing) {
  XRandom r(0);
  EXPECT_FALSE(r.IsFixedOutput());
  EXPECT_FALSE(XRandom().IsFixedOutput());
  r.Rand();
  const XRandom::State_t before = r.GetState();
  r.SetFixedOutput(true);
  EXPECT_EQ(r.Rand(), 1u);
  EXPECT_EQ(r.RandFloat(), 0.5f);
  EXPECT_EQ(r.RandRange(100), 50u);
  EXPECT_EQ(std::memcmp(&before, &r.GetState(), sizeof before), 0);
  // Switched off again, the sequence goes on where it stood.
  r.SetFixedOutput(false);
  // One draw brings this generator to where r stood before the switch, so both must now give the
  // second draw of seed 0.
  XRandom plain(0);
  plain.Rand();
  EXPECT_EQ(r.Rand(), plain.Rand());
}
