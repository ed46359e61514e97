/*
 * Produces repeatable 32-bit draws from four state words. Seed fills them and runs RefillBank, an
 * MD5 transform; Rand in the header then hands the words out by falling index, calling Remix when
 * the index runs out and RefillBank when the repeat count does. Two instances live here: the
 * game-state one, drawn from through GameDraw, and the local one, whose draws never disturb the
 * first.
 */
#include "XBase/XRandom.h"

#include <cstdio>

#include "XBase/ZelTime.h"

namespace {

// The amounts in kS run from 4 to 23, so neither shift reaches 32, which would be undefined.
inline uint32_t Rotl(uint32_t x, uint32_t n) { return (x << n) | (x >> (32u - n)); }

// MD5 additive constants T[i] = floor(|sin(i + 1)| * 2^32) and rotation amounts.
constexpr uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr uint32_t kS[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// Both generators exist from program start, seeded from the clock until the game seeds the
// game-state one.
XRandom g_GameRandom;
XRandom g_LocalRandom;

}  // namespace

XRandom::XRandom() { Seed(ZelGetTimeMs()); }

void XRandom::Seed(uint32_t seed) {
  m_State.count = 0;
  m_State.bank = 0;
  m_State.repeat = 0;
  uint32_t x = seed;
  for (uint32_t& d : m_State.data) {
    // Each word continues from the one before. Unsigned arithmetic wraps the same way everywhere;
    // seed 0 puts 2531011 in the first word.
    x = x * 214013u + 2531011u;
    d = x;
  }
  // Also sets bank to 3 and repeat to 64, replacing the zeros above.
  RefillBank();
}

void XRandom::RefillBank() {
  uint32_t* d = m_State.data;
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = d[i & 3];
  // e holds MD5's fourth word, since d already names the state array.
  uint32_t a = d[0], b = d[1], c = d[2], e = d[3];
  for (uint32_t i = 0; i < 64; ++i) {
    uint32_t f;
    uint32_t g;
    if (i < 16) {
      f = (b & c) | (~b & e);
      g = i;
    } else if (i < 32) {
      f = (e & b) | (~e & c);
      // The mask keeps the index within the 16 block words: i = 17 gives 86 & 15 = 6.
      g = (5 * i + 1) & 15;
    } else if (i < 48) {
      f = b ^ c ^ e;
      g = (3 * i + 5) & 15;
    } else {
      f = c ^ (b | ~e);
      g = (7 * i) & 15;
    }
    uint32_t t = e;
    e = c;
    c = b;
    b = b + Rotl(a + f + kT[i] + x[g], kS[i]);
    a = t;
  }
  d[0] += a;
  d[1] += b;
  d[2] += c;
  d[3] += e;
  // Rand decrements before it reads, so the draws after a refill give words 2, 1 and 0; word 3 is
  // handed out only after a Remix.
  m_State.bank = 3;
  m_State.repeat = 64;
}

void XRandom::Remix() {
  // All four old words are copied first because every new word mixes three of them. For example
  // {8, 0, 0, 0} becomes {0, 1, 64, 8}, and Rand returns that 8 next.
  const uint32_t d0 = m_State.data[0], d1 = m_State.data[1], d2 = m_State.data[2],
                 d3 = m_State.data[3];
  m_State.data[0] = ((d3 >> 3) + (d2 << 3)) ^ d1;
  m_State.data[1] = ((d0 >> 3) + (d3 << 3)) ^ d2;
  m_State.data[2] = ((d1 >> 3) + (d0 << 3)) ^ d3;
  m_State.data[3] = ((d2 >> 3) + (d1 << 3)) ^ d0;
  // repeat is left alone, so remixing does not put off the next refill.
  m_State.bank = 3;
}

namespace {

ZelRandTagObserver g_TagObserver = nullptr;

// The game-state draws go through here so that an observer sees each one once.
uint32_t GameDraw(const char* tag) {
  const uint32_t value = g_GameRandom.Rand();
  // Runs after the draw, so the state has already advanced; the value is the raw one, before any
  // conversion to a float or a range.
  if (g_TagObserver) g_TagObserver(tag, value);
  return value;
}

}  // namespace

void ZelSetRandTagObserver(ZelRandTagObserver observer) { g_TagObserver = observer; }

uint32_t ZelRand(const char* tag) { return GameDraw(tag); }
float ZelRandFloat(const char* tag) { return XRandom::ToFloat(GameDraw(tag)); }
// An n of 0 still uses up one draw and gives 0. A raw value of 0x800000 with n = 10 gives 5.
uint32_t ZelRandRange(uint32_t n, const char* tag) { return XRandom::ToRange(GameDraw(tag), n); }
void ZelRandSeed(uint32_t seed) { g_GameRandom.Seed(seed); }
const XRandom::State_t* ZelRandGetState() { return &g_GameRandom.GetState(); }
void ZelRandSetState(const XRandom::State_t* state) {
  // Null leaves the current state in place.
  if (state) g_GameRandom.SetState(*state);
}

void ZelRandomDumpState(const char* text) {
  const XRandom::State_t& s = g_GameRandom.GetState();
  char buffer[256];
  std::snprintf(buffer, sizeof buffer,
                "%s -- Count: %d, Bank: %d, Rept: %d -- Data : 0x%.8X 0x%.8X 0x%.8X 0x%.8X",
                (text && *text) ? text : "XRandom DumpState", static_cast<int>(s.count), s.bank,
                s.repeat, s.data[0], s.data[1], s.data[2], s.data[3]);
  (void)buffer;
}

uint32_t ZelLocalRand() { return g_LocalRandom.Rand(); }
float ZelLocalRandFloat() { return g_LocalRandom.RandFloat(); }
void ZelLocalRandSeed(uint32_t seed) { g_LocalRandom.Seed(seed); }
