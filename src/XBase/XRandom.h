// Deterministic random generators. The game-state generator's 24-byte state is saved in every
// task-tree snapshot, so its sequence must be bit-exact on every build and platform.
#pragma once
#include <cstdint>

class XRandom {
 public:
  // The state exactly as it is written into snapshots (little-endian, no padding).
  struct State_t {
    uint32_t count;   // draws since the last seed; wraps
    int16_t bank;     // index of the next word to hand out, counting down
    int16_t repeat;   // draws left until the next MD5 refill
    uint32_t data[4];
  };
  static_assert(sizeof(State_t) == 24, "the generator state is 24 bytes");

  // Seeded from the clock.
  XRandom();
  explicit XRandom(uint32_t seed) { Seed(seed); }

  void Seed(uint32_t seed);
  // One raw MD5 block transform over the four words (the block is the words repeated).
  void RefillBank();
  // RFC 1321's compression function: the 16 little-endian words of block mixed into state.
  static void Md5Compress(uint32_t state[4], const uint32_t block[16]);
  // Cheap shift-and-XOR remix between two refills.
  void Remix();

  // The fixed-output switch, off after construction: while it is on a draw changes nothing,
  // Rand gives 1, RandFloat 0.5 and RandRange half its range.
  void SetFixedOutput(bool on) { m_FixedOutput = on; }
  bool IsFixedOutput() const { return m_FixedOutput; }

  uint32_t Rand() {
    if (m_FixedOutput) return 1;
    ++m_State.count;
    if (--m_State.repeat < 0) RefillBank();
    if (--m_State.bank < 0) Remix();
    return m_State.data[m_State.bank];
  }
  // In [0, 1): the low 24 bits with bit 0 cleared over 2^24 - 1, in single precision.
  float RandFloat() { return m_FixedOutput ? 0.5f : ToFloat(Rand()); }
  // In [0, n): the float draw times n, truncated toward zero. A huge n that single precision
  // rounds upwards could reach n itself; such a result is kept inside the range.
  uint32_t RandRange(uint32_t n) {
    if (m_FixedOutput) return static_cast<uint32_t>(0.5f * static_cast<float>(n));
    return ToRange(Rand(), n);
  }
  // The conversions of RandFloat and RandRange from one raw draw.
  static float ToFloat(uint32_t raw) { return static_cast<float>(raw & 0xFFFFFEu) / 16777215.0f; }
  static uint32_t ToRange(uint32_t raw, uint32_t n) {
    float f = ToFloat(raw) * static_cast<float>(n);
    uint32_t r = static_cast<uint32_t>(f);
    return (r >= n && n != 0) ? n - 1 : r;
  }

  const State_t& GetState() const { return m_State; }
  void SetState(const State_t& state) { m_State = state; }

 private:
  State_t m_State;
  bool m_FixedOutput = false;
};

// The game-state generator: everything that can change a match's outcome draws from it. The
// tag names the call site and has no influence on the value.
uint32_t ZelRand(const char* tag = nullptr);
float ZelRandFloat(const char* tag = nullptr);
uint32_t ZelRandRange(uint32_t n, const char* tag = nullptr);
void ZelRandSeed(uint32_t seed);
// Debugging aid: an observer sees the tag (null for an untagged call) and the raw 32-bit value
// of every game-state draw, in order; null removes it.
using ZelRandTagObserver = void (*)(const char* tag, uint32_t value);
void ZelSetRandTagObserver(ZelRandTagObserver observer);
// The live state (not a copy).
const XRandom::State_t* ZelRandGetState();
void ZelRandSetState(const XRandom::State_t* state);
// Formats the state into a local buffer (nothing is printed); a null or empty text gets a
// default title.
void ZelRandomDumpState(const char* text);

// The local generator: presentation only, never saved. It starts seeded from the clock; a run
// that must show the same thing every time (a headless match of a fixed set-up) seeds it.
uint32_t ZelLocalRand();
float ZelLocalRandFloat();
void ZelLocalRandSeed(uint32_t seed);
