#include "VunksVUD/Data/SettingsScrambler.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kHashStart = 0x2F6B3A91u;
constexpr uint32_t kHashMultiplier = 0x01000193u;
constexpr uint8_t kChainStart = 0xA7;
constexpr uint8_t kKey[16] = {0x5C, 0xE1, 0x3A, 0x97, 0x0F, 0xB4, 0x62, 0xD8,
                              0x29, 0x7E, 0xC3, 0x11, 0x8D, 0x46, 0xF0, 0x6B};
constexpr uint32_t kBoolMultiplier = 0x9E3779B1u;
constexpr uint32_t kBoolFalse = 0x7F4A7C15u;
constexpr uint32_t kBoolTrue = 0x5BD1E995u;

uint8_t RotateLeft(uint8_t v, unsigned n) {
  return static_cast<uint8_t>((v << n) | (v >> (8 - n)));
}
uint8_t RotateRight(uint8_t v, unsigned n) {
  return static_cast<uint8_t>((v >> n) | (v << (8 - n)));
}
unsigned Rotation(size_t i) { return static_cast<unsigned>(i % 7) + 1; }

void PutLE(uint64_t v, uint8_t* out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint64_t GetLE(const uint8_t* in, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(in[i]) << (8 * i);
  return v;
}

}  // namespace

uint32_t SettingsScrambler::HashKey(const char* key) {
  uint32_t h = kHashStart;
  if (key)
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p)
      h = (h * kHashMultiplier) ^ *p;
  return h;
}

std::string SettingsScrambler::HashKeyName(const char* key) {
  m_LastKeyHash = HashKey(key);
  char text[16];
  std::snprintf(text, sizeof text, "O%x", m_LastKeyHash);
  return text;
}

// Each byte is mixed with a position key and the previous scrambled byte, then rotated; the
// chain makes equal bytes look different along a value.
void SettingsScrambler::ScrambleBytes(const void* in, size_t length, void* out) {
  const auto* src = static_cast<const uint8_t*>(in);
  auto* dst = static_cast<uint8_t*>(out);
  uint8_t chain = kChainStart;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t mixed = static_cast<uint8_t>(src[i] ^ kKey[i & 15] ^ chain);
    dst[i] = RotateLeft(mixed, Rotation(i));
    chain = static_cast<uint8_t>(dst[i] + static_cast<uint8_t>(i));
  }
}

void SettingsScrambler::UnscrambleBytes(const void* in, size_t length, void* out) {
  const auto* src = static_cast<const uint8_t*>(in);
  auto* dst = static_cast<uint8_t*>(out);
  uint8_t chain = kChainStart;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t stored = src[i];
    dst[i] = static_cast<uint8_t>(RotateRight(stored, Rotation(i)) ^ kKey[i & 15] ^ chain);
    chain = static_cast<uint8_t>(stored + static_cast<uint8_t>(i));
  }
}

uint32_t SettingsScrambler::ScrambleU32(uint32_t value) {
  uint8_t b[4];
  PutLE(value, b, 4);
  ScrambleBytes(b, 4, b);
  return static_cast<uint32_t>(GetLE(b, 4));
}

uint32_t SettingsScrambler::UnscrambleU32(uint32_t value) {
  uint8_t b[4];
  PutLE(value, b, 4);
  UnscrambleBytes(b, 4, b);
  return static_cast<uint32_t>(GetLE(b, 4));
}

uint64_t SettingsScrambler::ScrambleDouble(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  uint8_t b[8];
  PutLE(bits, b, 8);
  ScrambleBytes(b, 8, b);
  return GetLE(b, 8);
}

double SettingsScrambler::UnscrambleDouble(uint64_t value) {
  uint8_t b[8];
  PutLE(value, b, 8);
  UnscrambleBytes(b, 8, b);
  const uint64_t bits = GetLE(b, 8);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

uint32_t SettingsScrambler::EncodeBool(uint32_t keyHash, bool value) {
  const uint32_t base = keyHash * kBoolMultiplier;
  return base ^ (value ? kBoolTrue : kBoolFalse);
}

bool SettingsScrambler::DecodeBool(uint32_t keyHash, uint32_t stored) {
  return stored != EncodeBool(keyHash, false);
}
