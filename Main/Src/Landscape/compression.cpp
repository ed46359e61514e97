#include "Landscape/compression.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace compression {
namespace {

constexpr uint32_t kSymbols = 256;
constexpr uint32_t kMaxShortWidth = 7;

// Symbol statistics and the chosen code widths of one source.
struct Model {
  uint32_t count[kSymbols] = {};
  uint8_t table[kSymbols] = {};  // symbols in rank order; rank 0 is the most frequent
  uint32_t rankOf[kSymbols] = {};
  uint32_t n = 0;  // symbols with a nonzero count
  uint32_t b = 0;  // long width
  uint32_t f = 0;  // short width
  uint64_t costBits = 0;
};

inline uint64_t Load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

// The offset of the first byte of a nonzero word of differing bits.
inline uint32_t FirstDifferingByte(uint64_t differ) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<uint32_t>(std::countr_zero(differ)) / 8;
  } else {
    return static_cast<uint32_t>(std::countl_zero(differ)) / 8;
  }
}

// The end of the run of byte c that starts at i: 32 bytes at a time while they all match (the
// long runs of air and land), then eight at a time, the first byte that differs found from the
// word's differing bits.
inline uint32_t RunEnd(const uint8_t* s, uint32_t i, uint32_t length, uint8_t c) {
  const uint64_t pattern = c ? ~uint64_t{0} : 0;
  uint32_t j = i + 1;
  while (length - j >= 32) {
    const uint64_t a = Load64(s + j) ^ pattern, b = Load64(s + j + 8) ^ pattern, d = Load64(s + j + 16) ^ pattern,
                   e = Load64(s + j + 24) ^ pattern;
    if ((a | b | d | e) != 0) break;
    j += 32;
  }
  while (length - j >= 8) {
    const uint64_t differ = Load64(s + j) ^ pattern;
    if (differ != 0) return j + FirstDifferingByte(differ);
    j += 8;
  }
  while (j < length && s[j] == c) ++j;
  return j;
}

// Cuts the source into tokens and hands each to emit(symbol, repeat): repeat is how many
// times the pair (run byte, length symbol) or the single byte occurs in a row, so that long
// runs cost one call. For a run piece emit gets the run byte and the length symbol.
template <typename Single, typename Run>
void Tokenise(const uint8_t* s, uint32_t length, Single&& single, Run&& run) {
  uint32_t i = 0;
  while (i < length) {
    const uint8_t c = s[i];
    if (c != 0x00 && c != 0xFF) {
      single(c);
      ++i;
      continue;
    }
    const uint32_t j = RunEnd(s, i, length, c);
    const uint32_t runLength = j - i;
    // Pieces of 256 (length symbol 0), then the rest.
    if (runLength >= 256) run(c, uint8_t{0}, runLength / 256);
    if (runLength % 256) run(c, static_cast<uint8_t>(runLength % 256), 1u);
    i = j;
  }
}

// The tokens as the encoder keeps them between its two passes: the token's entry in the code
// table (a single byte's code, or the pair of a run byte's and a length symbol's codes; see
// TokenEntry) and, above kTokenEntryBits, how many times it occurs in a row.
constexpr uint32_t kTokenEntryBits = 10;
constexpr uint32_t kMaxTokenTimes = (1u << (32 - kTokenEntryBits)) - 1;
// Entries 0-255 the single bytes; 256 + 256 * (run byte is 0xFF) + length symbol the runs.
constexpr uint32_t kTokenEntries = kSymbols + 2 * kSymbols;
inline uint32_t RunEntry(uint8_t c, uint8_t len) { return kSymbols + (c ? kSymbols : 0) + len; }

// Counts the symbols of source; with tokens, also keeps its tokens in order.
void BuildModel(const uint8_t* source, uint32_t length, Model& m, std::vector<uint32_t>* tokens = nullptr) {
  Tokenise(
      source, length,
      [&](uint8_t c) {
        ++m.count[c];
        if (tokens) tokens->push_back(c | (1u << kTokenEntryBits));
      },
      [&](uint8_t c, uint8_t len, uint32_t times) {
        m.count[c] += times;
        m.count[len] += times;
        if (!tokens) return;
        for (uint32_t left = times; left > 0;) {
          const uint32_t piece = std::min(left, kMaxTokenTimes);
          tokens->push_back(RunEntry(c, len) | (piece << kTokenEntryBits));
          left -= piece;
        }
      });

  // Highest count first; equal counts in ascending symbol order. Only the symbols that occur
  // are sorted (a mask holds few); the others follow them in ascending order.
  uint32_t order[kSymbols];
  uint32_t used = 0;
  for (uint32_t i = 0; i < kSymbols; ++i)
    if (m.count[i] != 0) order[used++] = i;
  std::sort(order, order + used, [&](uint32_t a, uint32_t b) {
    return m.count[a] != m.count[b] ? m.count[a] > m.count[b] : a < b;
  });
  for (uint32_t i = 0, next = used; i < kSymbols; ++i)
    if (m.count[i] == 0) order[next++] = i;
  for (uint32_t r = 0; r < kSymbols; ++r) {
    m.table[r] = static_cast<uint8_t>(order[r]);
    m.rankOf[order[r]] = r;
    if (m.count[order[r]] != 0) m.n = r + 1;
  }

  while ((1u << m.b) < m.n) ++m.b;

  for (uint32_t k = 0; k <= kMaxShortWidth; ++k) {
    const uint32_t escape = (1u << k) - 1;
    uint64_t cost = 0;
    for (uint32_t r = 0; r < m.n; ++r) {
      cost += static_cast<uint64_t>(m.count[m.table[r]]) * (r < escape ? k : k + m.b);
    }
    if (k == 0 || cost < m.costBits) {
      m.costBits = cost;
      m.f = k;
    }
  }
}

// Appends values least significant bit first, four bytes at a time. The caller has made sure
// that the destination holds every byte written (the encoder knows its stream's size before
// it writes).
class BitWriter {
 public:
  explicit BitWriter(uint8_t* destination) : m_Start(destination), m_Next(destination) {}

  // width is at most 32 and value fits in it.
  void Put(uint32_t value, uint32_t width) {
    m_Bits |= static_cast<uint64_t>(value) << m_Pending;
    m_Pending += width;
    if (m_Pending >= 32) {
      const uint32_t word = static_cast<uint32_t>(m_Bits);
      m_Next[0] = static_cast<uint8_t>(word);
      m_Next[1] = static_cast<uint8_t>(word >> 8);
      m_Next[2] = static_cast<uint8_t>(word >> 16);
      m_Next[3] = static_cast<uint8_t>(word >> 24);
      m_Next += 4;
      m_Bits >>= 32;
      m_Pending -= 32;
    }
  }
  // The last bits, the final byte filled with zeros; the bytes written.
  uint32_t Finish() {
    for (; m_Pending > 0; m_Pending = m_Pending > 8 ? m_Pending - 8 : 0) {
      *m_Next++ = static_cast<uint8_t>(m_Bits);
      m_Bits >>= 8;
    }
    m_Bits = 0;
    return static_cast<uint32_t>(m_Next - m_Start);
  }

 private:
  uint8_t* m_Start;
  uint8_t* m_Next;
  uint64_t m_Bits = 0;
  uint32_t m_Pending = 0;
};

// Reads values least significant bit first from a bounded stream; past its end every bit is
// zero.
class BitReader {
 public:
  BitReader(const uint8_t* stream, uint32_t length) : m_Stream(stream), m_Length(length) {}

  // width is at most 32.
  uint32_t Get(uint32_t width) {
    while (m_Available < width) {
      const uint64_t byte = m_Position < m_Length ? m_Stream[m_Position++] : 0;
      m_Bits |= byte << m_Available;
      m_Available += 8;
    }
    const uint32_t value =
        width == 0 ? 0 : static_cast<uint32_t>(m_Bits & ((uint64_t{1} << width) - 1));
    m_Bits >>= width;
    m_Available -= width;
    return value;
  }

 private:
  const uint8_t* m_Stream;
  uint32_t m_Length;
  uint32_t m_Position = 0;
  uint64_t m_Bits = 0;
  uint32_t m_Available = 0;
};

}  // namespace

uint32_t Encode(const uint8_t* source, uint32_t sourceLength, uint8_t* destination,
                uint32_t capacity) {
  if (source == nullptr && sourceLength != 0) return 0;
  if (destination == nullptr) return 0;
  // The tokens of the first pass, kept for the second; the storage stays with the thread, since
  // every snapshot of a land codes a mask of the same size.
  thread_local std::vector<uint32_t> tokens;
  tokens.clear();
  Model m;
  BuildModel(source, sourceLength, m, &tokens);
  if (static_cast<uint64_t>(capacity) < m.costBits / 8 + kEncodeSlack) return 0;
  // The header (at most 262 bytes) and the codes fit: the check above keeps kEncodeSlack bytes
  // beyond the code bits.

  // Code of each symbol: its bits and their number.
  const uint32_t escape = (1u << m.f) - 1;
  uint32_t codeValue[kSymbols];
  uint32_t codeWidth[kSymbols];
  for (uint32_t s = 0; s < kSymbols; ++s) {
    const uint32_t r = m.rankOf[s];
    if (r < escape) {
      codeValue[s] = r;
      codeWidth[s] = m.f;
    } else {
      codeValue[s] = escape | (r << m.f);
      codeWidth[s] = m.f + m.b;
    }
  }
  // Each token's code: a single byte's, or a run byte's followed by its length symbol's (at
  // most 30 bits).
  uint32_t entryValue[kTokenEntries];
  uint8_t entryWidth[kTokenEntries];
  for (uint32_t s = 0; s < kSymbols; ++s) {
    entryValue[s] = codeValue[s];
    entryWidth[s] = static_cast<uint8_t>(codeWidth[s]);
    for (const uint8_t c : {uint8_t{0x00}, uint8_t{0xFF}}) {
      const uint32_t e = RunEntry(c, static_cast<uint8_t>(s));
      entryValue[e] = codeValue[c] | (codeValue[s] << codeWidth[c]);
      entryWidth[e] = static_cast<uint8_t>(codeWidth[c] + codeWidth[s]);
    }
  }

  BitWriter out(destination);
  out.Put(sourceLength & 0xFFFF, 16);
  out.Put(sourceLength >> 16, 16);
  out.Put(m.f, 4);
  out.Put(m.b, 4);
  out.Put(m.n & 0xFF, 8);
  for (uint32_t r = 0; r < m.n; ++r) out.Put(m.table[r], 8);

  constexpr uint32_t kEntryMask = (1u << kTokenEntryBits) - 1;
  for (const uint32_t token : tokens) {
    const uint32_t e = token & kEntryMask;
    const uint32_t value = entryValue[e];
    const uint32_t width = entryWidth[e];
    if (width == 0) continue;  // a single-symbol source codes its tokens in no bits
    for (uint32_t t = token >> kTokenEntryBits; t > 0; --t) out.Put(value, width);
  }
  return out.Finish();
}

uint32_t Decode(const uint8_t* stream, uint32_t streamLength, uint8_t* destination,
                uint32_t capacity) {
  if (stream == nullptr) streamLength = 0;
  if (destination == nullptr) capacity = 0;
  BitReader in(stream, streamLength);
  uint32_t length = in.Get(16);
  length |= in.Get(16) << 16;
  const uint32_t f = in.Get(4);
  const uint32_t b = in.Get(4);
  uint32_t n = in.Get(8);
  if (n == 0) n = kSymbols;
  // n is at most 256. g++ 12 at -O3 misreads the vectorised loop as overflowing the table.
  uint8_t table[kSymbols];
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
  for (uint32_t r = 0; r < n; ++r) table[r] = static_cast<uint8_t>(in.Get(8));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  if (length == 0) return 0;

  const uint32_t escape = (1u << f) - 1;
  auto readRank = [&]() {
    const uint32_t v = in.Get(f);
    return v == escape ? in.Get(b) : v;
  };

  const uint32_t limit = std::min(length, capacity);
  uint32_t written = 0;
  while (written < limit) {
    const uint32_t rank = readRank();
    if (rank >= n) break;
    const uint8_t symbol = table[rank];
    if (symbol != 0x00 && symbol != 0xFF) {
      destination[written++] = symbol;
      continue;
    }
    const uint32_t lengthRank = readRank();
    if (lengthRank >= n) break;
    const uint32_t runLength = table[lengthRank] == 0 ? 256u : table[lengthRank];
    const uint32_t count = std::min(runLength, limit - written);
    std::memset(destination + written, symbol, count);
    written += count;
  }
  return written;
}

uint32_t Estimate(const uint8_t* source, uint32_t sourceLength) {
  if (source == nullptr) sourceLength = 0;
  Model m;
  BuildModel(source, sourceLength, m);
  return static_cast<uint32_t>((48 + 8 * static_cast<uint64_t>(m.n) + m.costBits + 7) / 8);
}

}  // namespace compression
