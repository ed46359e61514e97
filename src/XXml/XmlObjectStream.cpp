/*
 * Turns byte blocks, GUIDs and enumeration values into document text and back. A byte block is
 * written as two base64 runs, its length and then its bytes, and DecodeBlock splits them at a
 * fixed position before decoding each on its own. Enumeration names are shortened by the prefix
 * they share, worked out afresh from the name list on each call, so writing and finding a value
 * agree as long as both use the same list. The functions keep no state between calls.
 */
#include "XXml/XmlObjectStream.h"

#include <cstdio>
#include <cstring>

namespace XmlObjectStream {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 0-63 for a base64 digit, 64 for padding, -1 for anything else.
int DigitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  if (c == '=') return 64;
  return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Decodes groups of four digits; padding only at the end of the last group.
bool DecodeDigits(const std::string& digits, std::vector<uint8_t>& out) {
  if (digits.size() % 4 != 0) return false;
  out.reserve(out.size() + digits.size() / 4 * 3);
  for (size_t at = 0; at < digits.size(); at += 4) {
    int v[4];
    for (int k = 0; k < 4; ++k)
      if ((v[k] = DigitValue(digits[at + k])) < 0) return false;
    const bool last = at + 4 == digits.size();
    // The first two digits are needed to make even one byte, so padding there is refused; the next
    // two tests allow "xx==" and "xxx=" but not "xx=x", and just in the last group.
    if (v[0] > 63 || v[1] > 63) return false;
    if (v[2] == 64 && v[3] != 64) return false;
    if ((v[2] == 64 || v[3] == 64) && !last) return false;
    // "TWFu" has the digit values 19, 22, 5 and 46, which give the bytes 77, 97 and 110.
    out.push_back(static_cast<uint8_t>(v[0] << 2 | v[1] >> 4));
    if (v[2] != 64) out.push_back(static_cast<uint8_t>((v[1] & 15) << 4 | v[2] >> 2));
    if (v[3] != 64) out.push_back(static_cast<uint8_t>((v[2] & 3) << 6 | v[3]));
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The names of an enumeration and the length of the prefix they all share (0 for one name).
uint32_t CommonPrefix(const char* const* names, uint32_t& count) {
  count = 0;
  if (!names) return 0;
  while (names[count]) ++count;
  if (count < 2) return 0;
  uint32_t prefix = static_cast<uint32_t>(std::strlen(names[0]));
  // The shared prefix can only shrink, and it is counted in characters, not words: "COLOR_RED" and
  // "COLOR_ROSE" share 7, leaving "ED" and "OSE". A shorter name stops the comparison at its
  // terminator.
  for (uint32_t i = 1; i < count; ++i) {
    uint32_t k = 0;
    while (k < prefix && names[i][k] == names[0][k]) ++k;
    prefix = k;
  }
  return prefix;
}
}  // namespace

void AppendBase64(std::string& out, const uint8_t* bytes, uint32_t length) {
  // The length is widened before 2 is added, so a length near the 32-bit limit does not wrap where
  // size_t is wider.
  out.reserve(out.size() + (size_t{length} + 2) / 3 * 4);
  uint32_t i = 0;
  for (; i + 3 <= length; i += 3) {
    const uint32_t v = uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One byte left over gives two digits and "==", two bytes give three digits and "="; the missing
  // low bits are zero.
  if (const uint32_t rest = length - i) {
    const uint32_t v = uint32_t{bytes[i]} << 16 | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
}

std::string EncodeBlock(const uint8_t* bytes, uint32_t length) {
  const uint8_t count[4] = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                            static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
  std::string text;
  // The length is encoded separately so that its text ends on a group boundary: the bytes 77, 97
  // and 110 become "AwAAAA==" followed by "TWFu".
  AppendBase64(text, count, 4);
  AppendBase64(text, bytes, length);
  return text;
}

bool DecodeBlock(const char* text, size_t length, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::string digits;
  digits.reserve(length);
  for (size_t i = 0; i < length; ++i)
    if (!IsSpace(text[i])) digits += text[i];
  if (digits.size() < kBase64CountLength) return false;
  std::vector<uint8_t> count;
  // The count must be cut off first, because its padding would be refused in the middle of a
  // single run.
  if (!DecodeDigits(digits.substr(0, kBase64CountLength), count) || count.size() != 4) return false;
  if (!DecodeDigits(digits.substr(kBase64CountLength), bytes)) return false;
  const uint32_t stated = uint32_t{count[0]} | uint32_t{count[1]} << 8 | uint32_t{count[2]} << 16 |
                          uint32_t{count[3]} << 24;
  // The stated count can only shorten the result, so a huge count over little data allocates
  // nothing extra.
  if (stated < bytes.size()) bytes.resize(stated);
  return true;
}

void FormatGuid(const _ZELGUID& id, char (&text)[39]) {
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
}

bool ParseGuid(const char* text, _ZELGUID& id) {
  // The exact length is checked first, which makes the fixed positions below readable; the 36
  // characters between the braces less 4 hyphens fill the 32 digits exactly.
  if (!text || std::strlen(text) != 38) return false;
  if (text[0] != '{' || text[37] != '}') return false;
  uint8_t digits[32];
  uint32_t n = 0;
  for (uint32_t i = 1; i < 37; ++i) {
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (text[i] != '-') return false;
      continue;
    }
    const int v = HexValue(text[i]);
    if (v < 0) return false;
    digits[n++] = static_cast<uint8_t>(v);
  }
  auto hex = [&](uint32_t at, uint32_t count) {
    uint32_t v = 0;
    for (uint32_t k = 0; k < count; ++k) v = v << 4 | digits[at + k];
    return v;
  };
  // The id is written only once the whole text has passed, so a failed parse leaves it untouched.
  id.Data1 = hex(0, 8);
  id.Data2 = static_cast<uint16_t>(hex(8, 4));
  id.Data3 = static_cast<uint16_t>(hex(12, 4));
  for (uint32_t k = 0; k < 8; ++k) id.Data4[k] = static_cast<uint8_t>(hex(16 + 2 * k, 2));
  return true;
}

const char* EnumValueName(const char* const* names, uint32_t value) {
  uint32_t count = 0;
  const uint32_t prefix = CommonPrefix(names, count);
  return value < count ? names[value] + prefix : nullptr;
}

bool FindEnumValue(const char* const* names, const char* text, uint32_t& value) {
  uint32_t count = 0;
  const uint32_t prefix = CommonPrefix(names, count);
  for (uint32_t i = 0; i < count; ++i) {
    if (std::strcmp(names[i], text) == 0 || std::strcmp(names[i] + prefix, text) == 0) {
      value = i;
      return true;
    }
  }
  return false;
}

}  // namespace XmlObjectStream
