/*
 * Turns a message into the hexadecimal text that travels and back, signs storage requests and
 * escapes parameters. On the way out EncipherFrame puts the CRC-32 digits in front of the payload,
 * runs RC4 over both and hex-codes the result; DecipherFrame undoes these steps in reverse order
 * and compares the digits last. For a signature, the text built by MakeS3TextToSign goes through
 * HmacSha1 and then Base64Encode. The in-place routines work in the caller's buffer, and a Sha1
 * object carries its state from one Add to the next until Finish.
 */
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr char kUpperHex[] = "0123456789ABCDEF";
constexpr char kLowerHex[] = "0123456789abcdef";

// Gives -1 for a character that is no digit, so that callers can differ: HexDecodeInPlace counts
// it as 0, while ReadHex32, PercentDecode and DecipherFrame refuse the input.
int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// s must be from 1 to 31, because a shift by 32 is undefined; the calls here use 1, 5 and 30.
uint32_t Rotl(uint32_t v, int s) { return (v << s) | (v >> (32 - s)); }
}  // namespace

void HexEncodeInPlace(uint8_t* buffer, size_t n) {
  for (size_t i = n; i-- > 0;) {
    // Read before the writes: at i = 0 the first digit lands on this very byte.
    const uint8_t b = buffer[i];
    buffer[2 * i] = static_cast<uint8_t>(kUpperHex[b >> 4]);
    buffer[2 * i + 1] = static_cast<uint8_t>(kUpperHex[b & 15]);
  }
}

void HexDecodeInPlace(uint8_t* buffer, size_t n) {
  // Runs forwards, since byte j is written at or before the pair 2j, 2j + 1 it came from, and
  // later pairs are still unread.
  for (size_t j = 0; j < n; ++j) {
    const int hi = HexValue(buffer[2 * j]);
    const int lo = HexValue(buffer[2 * j + 1]);
    buffer[j] = static_cast<uint8_t>((hi < 0 ? 0 : hi) * 16 + (lo < 0 ? 0 : lo));
  }
}

void RC4(uint8_t* buffer, size_t length, const uint8_t* key, size_t keyLength) {
  // An empty key leaves the buffer as it is; the modulo in the key schedule would otherwise divide
  // by zero.
  if (keyLength == 0) return;
  uint8_t s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    j = static_cast<uint8_t>(j + s[i] + key[i % keyLength]);
    std::swap(s[i], s[j]);
  }
  // Both indices are bytes so that they wrap from 255 to 0 and stay inside s.
  uint8_t a = 0;
  uint8_t b = 0;
  for (size_t k = 0; k < length; ++k) {
    a = static_cast<uint8_t>(a + 1);
    b = static_cast<uint8_t>(b + s[a]);
    std::swap(s[a], s[b]);
    buffer[k] ^= s[static_cast<uint8_t>(s[a] + s[b])];
  }
}

void Sha1::Start() {
  m_State[0] = 0x67452301u;
  m_State[1] = 0xEFCDAB89u;
  m_State[2] = 0x98BADCFEu;
  m_State[3] = 0x10325476u;
  m_State[4] = 0xC3D2E1F0u;
  m_Length = 0;
  m_Used = 0;
}

void Sha1::Block(const uint8_t* block) {
  uint32_t w[80];
  for (int i = 0; i < 16; ++i)
    w[i] = (uint32_t(block[4 * i]) << 24) | (uint32_t(block[4 * i + 1]) << 16) | (uint32_t(block[4 * i + 2]) << 8) |
           uint32_t(block[4 * i + 3]);
  // Each later word mixes four earlier ones, so the words must be filled in ascending order.
  for (int i = 16; i < 80; ++i) w[i] = Rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
  uint32_t a = m_State[0], b = m_State[1], c = m_State[2], d = m_State[3], e = m_State[4];
  for (int i = 0; i < 80; ++i) {
    uint32_t f, k;
    if (i < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999u;
    } else if (i < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1u;
    } else if (i < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDCu;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6u;
    }
    const uint32_t t = Rotl(a, 5) + f + e + k + w[i];
    e = d;
    d = c;
    c = Rotl(b, 30);
    b = a;
    a = t;
  }
  // The rounds work on copies, and their result is added to the old state, which chains each block
  // to those before it.
  m_State[0] += a;
  m_State[1] += b;
  m_State[2] += c;
  m_State[3] += d;
  m_State[4] += e;
}

void Sha1::Add(const void* data, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  m_Length += n;
  while (n > 0) {
    // m_Used is below 64 here, so take is at least 1 and the loop ends. With an empty buffer, 100
    // bytes go in as 64, which are hashed at once, and 36, which wait for the next call.
    const size_t take = std::min(n, kBlockSize - m_Used);
    std::memcpy(m_Buffer + m_Used, p, take);
    m_Used += take;
    p += take;
    n -= take;
    if (m_Used == kBlockSize) {
      Block(m_Buffer);
      m_Used = 0;
    }
  }
}

void Sha1::Finish(uint8_t digest[kDigestSize]) {
  // Taken before the padding, because Add counts the padding bytes into m_Length as well.
  const uint64_t bits = m_Length * 8;
  const uint8_t one = 0x80;
  Add(&one, 1);
  // Zeros run until 8 bytes of a block are left for the length. If the 0x80 byte ends past
  // position 56, they run on into another block: after 60 message bytes, 3 zeros fill the block
  // and 56 more follow.
  const uint8_t zero = 0;
  while (m_Used != kBlockSize - 8) Add(&zero, 1);
  uint8_t lengthBytes[8];
  for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  Add(lengthBytes, 8);
  for (int i = 0; i < 5; ++i) {
    digest[4 * i] = static_cast<uint8_t>(m_State[i] >> 24);
    digest[4 * i + 1] = static_cast<uint8_t>(m_State[i] >> 16);
    digest[4 * i + 2] = static_cast<uint8_t>(m_State[i] >> 8);
    digest[4 * i + 3] = static_cast<uint8_t>(m_State[i]);
  }
  // Leaves the object ready for a new message; HmacSha1 relies on this when it uses one object for
  // both passes.
  Start();
}

void HmacSha1(const uint8_t* key, size_t keyLength, const uint8_t* message, size_t messageLength,
              uint8_t digest[Sha1::kDigestSize]) {
  // The zeros pad a short key, or the 20-byte digest of a long one, to the full block.
  uint8_t block[Sha1::kBlockSize] = {};
  if (keyLength > Sha1::kBlockSize) {
    Sha1 h;
    h.Add(key, keyLength);
    h.Finish(block);
  } else if (keyLength > 0) {
    std::memcpy(block, key, keyLength);
  }
  uint8_t pad[Sha1::kBlockSize];
  for (size_t i = 0; i < Sha1::kBlockSize; ++i) pad[i] = block[i] ^ 0x36;
  uint8_t inner[Sha1::kDigestSize];
  Sha1 h;
  h.Add(pad, sizeof pad);
  h.Add(message, messageLength);
  h.Finish(inner);
  for (size_t i = 0; i < Sha1::kBlockSize; ++i) pad[i] = block[i] ^ 0x5C;
  h.Add(pad, sizeof pad);
  h.Add(inner, sizeof inner);
  h.Finish(digest);
}

size_t Base64Encode(const uint8_t* data, size_t n, char* out, size_t capacity) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  size_t written = 0;
  auto put = [&](char c) {
    if (written < capacity) out[written++] = c;
  };
  // Three bytes make four characters, and missing bytes count as zero bits. The single byte 0x4D
  // gives the indices 19 and 16 and two padding signs, "TQ==".
  for (size_t i = 0; i < n && written < capacity; i += 3) {
    const size_t left = n - i;
    const uint32_t v = (uint32_t(data[i]) << 16) | (left > 1 ? uint32_t(data[i + 1]) << 8 : 0) |
                       (left > 2 ? uint32_t(data[i + 2]) : 0);
    put(kAlphabet[(v >> 18) & 63]);
    put(kAlphabet[(v >> 12) & 63]);
    put(left > 1 ? kAlphabet[(v >> 6) & 63] : '=');
    put(left > 2 ? kAlphabet[v & 63] : '=');
  }
  if (written < capacity) out[written] = 0;
  return written;
}

void MakeS3Signature(const char* textToSign, const char* secret, char out[64]) {
  const size_t textLength = std::min<size_t>(std::strlen(textToSign), 127);
  uint8_t digest[Sha1::kDigestSize];
  HmacSha1(reinterpret_cast<const uint8_t*>(secret), std::strlen(secret),
           reinterpret_cast<const uint8_t*>(textToSign), textLength, digest);
  Base64Encode(digest, sizeof digest, out, 63);
  out[63] = 0;
}

namespace {
// Appends text to a 128-byte buffer holding used characters, cutting at 127.
void AppendCut(char* out, size_t& used, const char* text) {
  while (*text && used < 127) out[used++] = *text++;
  out[used] = 0;
}
}  // namespace

void MakeS3Resource(const char* baseURL, char out[128]) {
  size_t used = 0;
  out[0] = 0;
  if (const char* slash = std::strchr(baseURL, '/')) AppendCut(out, used, slash);
}

void MakeS3TextToSign(const char* verb, const char* contentType, const char* date, const char* baseURL,
                      char out[128]) {
  char resource[128];
  MakeS3Resource(baseURL, resource);
  size_t used = 0;
  out[0] = 0;
  // The cast gives the list one element type, const char*; the bare array would be deduced as
  // char* and the list would not compile.
  for (const char* part : {verb, "\n\n", contentType, "\n", date, "\n", static_cast<const char*>(resource)})
    AppendCut(out, used, part);
}

uint32_t Crc32(const uint8_t* data, size_t n) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most 4 GiB a call; messages are far smaller, but loop all the same.
  while (n > 0) {
    // The cap keeps the narrowing to uInt exact, and passing crc back in continues the same
    // checksum over the next piece.
    const uInt take = static_cast<uInt>(std::min<size_t>(n, 1u << 30));
    crc = crc32(crc, data, take);
    data += take;
    n -= take;
  }
  return static_cast<uint32_t>(crc);
}

void WriteCrc32Hex(const uint8_t* data, size_t n, char out[8]) {
  const uint32_t crc = Crc32(data, n);
  // The highest four bits come first, so 0xAB12 is written as "0000ab12".
  for (int i = 0; i < 8; ++i) out[i] = kLowerHex[(crc >> (28 - 4 * i)) & 15];
}

bool ReadHex32(const char* text, uint32_t& value) {
  uint32_t v = 0;
  for (int i = 0; i < 8; ++i) {
    const int d = HexValue(static_cast<uint8_t>(text[i]));
    // Stops at the first character that is no digit, so a shorter zero-terminated text is not read
    // past its end, and value keeps its old content.
    if (d < 0) return false;
    v = (v << 4) | uint32_t(d);
  }
  value = v;
  return true;
}

std::string PercentEncode(std::string_view text, std::string_view keep) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Unsigned, so that bytes from 0x80 up give a valid table index: 0xC3 becomes "%C3".
    const uint8_t c = static_cast<uint8_t>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~' || keep.find(ch) != std::string_view::npos;
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kUpperHex[c >> 4];
      out += kUpperHex[c & 15];
    }
  }
  return out;
}

bool PercentDecode(std::string_view text, std::string& out) {
  // text must not view out, which is emptied before text is read.
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      if (i + 2 >= text.size()) return false;
      const int hi = HexValue(static_cast<uint8_t>(text[i + 1]));
      const int lo = HexValue(static_cast<uint8_t>(text[i + 2]));
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return true;
}

std::string EncipherFrame(std::string_view payload, const uint8_t* key, size_t keyLength) {
  std::string frame(8 + payload.size(), '\0');
  // An empty view may carry no pointer at all, which memcpy may not be given.
  if (!payload.empty()) std::memcpy(frame.data() + 8, payload.data(), payload.size());
  WriteCrc32Hex(reinterpret_cast<const uint8_t*>(payload.data()), payload.size(), frame.data());
  const size_t n = frame.size();
  // The pointer is taken after this resize, which may move the characters. A 5-byte payload makes
  // n = 13, so 27 bytes are held here and 26 characters are returned.
  frame.resize(2 * n + 1);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(frame.data());
  RC4(bytes, n, key, keyLength);
  HexEncodeInPlace(bytes, n);
  frame.resize(2 * n);
  return frame;
}

bool DecipherFrame(std::string_view hex, const uint8_t* key, size_t keyLength, std::string& payload) {
  // 16 characters are the 8 check digits alone, a frame with an empty payload; this also keeps n -
  // 8 below from wrapping.
  if (hex.size() % 2 != 0 || hex.size() < 16) return false;
  for (const char c : hex)
    if (HexValue(static_cast<uint8_t>(c)) < 0) return false;
  std::string bytes(hex);
  const size_t n = hex.size() / 2;
  uint8_t* p = reinterpret_cast<uint8_t*>(bytes.data());
  HexDecodeInPlace(p, n);
  RC4(p, n, key, keyLength);
  char expected[8];
  WriteCrc32Hex(p + 8, n - 8, expected);
  // Compares the characters themselves, so upper-case check digits are refused although the outer
  // hex may be in either case. payload is left untouched up to this point.
  if (std::memcmp(expected, p, 8) != 0) return false;
  payload.assign(bytes.data() + 8, n - 8);
  return true;
}
