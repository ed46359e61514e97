// The input of AccountEntryFuzz and its seeds: which account screen opens, then the steps, each
// the text offered to one of its entries and how it arrives.
//
// Bytes: the screen (its index, modulo the screens); then per step a byte holding the entry
// (low four bits, modulo the screen's entries) and the way (high four bits), the text's length
// (two bytes, low first; at most kMaxText) and its bytes. A step cut short by the input's end
// offers what there is.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace AccountEntryInput {

// How a text arrives: handed over whole by the keyboard, appended to what the keyboard holds,
// or set from code.
enum Way : uint8_t { kWhole = 0, kAppended = 1, kFromCode = 2 };

inline constexpr size_t kMaxSteps = 16;
inline constexpr size_t kMaxText = 600;

struct Step {
  uint8_t entry = 0;
  uint8_t way = kWhole;
  std::string text;
};

struct Input {
  uint8_t screen = 0;
  std::vector<Step> steps;
};

inline std::string Write(const Input& in) {
  std::string out(1, static_cast<char>(in.screen));
  for (const Step& s : in.steps) {
    out.push_back(static_cast<char>((s.entry & 0x0F) | (s.way << 4)));
    const size_t n = s.text.size() < kMaxText ? s.text.size() : kMaxText;
    out.push_back(static_cast<char>(n & 0xFF));
    out.push_back(static_cast<char>(n >> 8));
    out.append(s.text, 0, n);
  }
  return out;
}

inline Input Read(const uint8_t* bytes, size_t size) {
  Input in;
  size_t at = 0;
  if (at < size) in.screen = bytes[at++];
  while (at < size && in.steps.size() < kMaxSteps) {
    Step s;
    s.entry = bytes[at] & 0x0F;
    s.way = static_cast<uint8_t>((bytes[at++] >> 4) % 3);
    size_t n = at < size ? bytes[at++] : 0;
    if (at < size) n |= static_cast<size_t>(bytes[at++]) << 8;
    if (n > kMaxText) n = kMaxText;
    if (n > size - at) n = size - at;
    s.text.assign(reinterpret_cast<const char*>(bytes + at), n);
    at += n;
    in.steps.push_back(std::move(s));
  }
  return in;
}

}  // namespace AccountEntryInput
