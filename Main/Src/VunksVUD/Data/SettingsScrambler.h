// Scrambles the keys and values of the settings dictionaries so that the files are not plain
// readable text. This is obfuscation with fixed constants, not encryption: anybody with the
// program can undo it. The forms are part of the file format: changing a constant makes
// every existing settings file unreadable.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class SettingsScrambler {
 public:
  static constexpr size_t kBufferSize = 2048;

  // "O" followed by the lower-case hexadecimal digits, without leading zeros, of the key's
  // 32-bit hash. Remembers the hash for EncodeBool/DecodeBool (GetLastKeyHash).
  std::string HashKeyName(const char* key);
  uint32_t GetLastKeyHash() const { return m_LastKeyHash; }
  static uint32_t HashKey(const char* key);

  // Reversible transforms that keep the width of their input. The byte scramble works on any
  // length, one and two bytes included.
  static uint32_t ScrambleU32(uint32_t value);
  static uint32_t UnscrambleU32(uint32_t value);
  static uint64_t ScrambleDouble(double value);  // the 8 bytes of the double's bits
  static double UnscrambleDouble(uint64_t value);
  static void ScrambleBytes(const void* in, size_t length, void* out);  // in may equal out
  static void UnscrambleBytes(const void* in, size_t length, void* out);

  // A boolean under a key: one fixed number for false and another for true, both made from
  // the key's hash. Decoding answers true for every number but the key's number for false.
  static uint32_t EncodeBool(uint32_t keyHash, bool value);
  static bool DecodeBool(uint32_t keyHash, uint32_t stored);

 private:
  uint32_t m_LastKeyHash = 0;
};
