/*
 * Maps strings to 16-bit values by chained hashing. Entries sit in one growing vector and are
 * linked by 1-based indices, so buckets and links stay small and 0 ends a chain. Both Insert and
 * the two Find overloads go through Lookup, which hashes the key, masks the hash to a bucket and
 * walks that chain. Keys are added or overwritten but not removed, so an index stays valid once
 * given out.
 */
#include "XBase/XStringHashTable.h"

#include <cstring>

// Unsigned bytes keep characters above 127 from sign-extending into the XOR. For "a": 5381 * 33 =
// 177573, and XOR 97 gives 177604.
uint32_t XStringHash(const char* text) {
  uint32_t h = 5381;
  if (text) {
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) h = (h * 33) ^ *p;
  }
  return h;
}

// The text must not be null here.
uint32_t XElfHash(const char* text) {
  uint32_t h = 0;
  for (const char* p = text; *p; ++p) {
    h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    const uint32_t g = h & 0xF0000000u;
    if (g) {
      // Folds the top four bits back into bits 4-7 before clearing them, so h stays below 2^28
      // after each byte.
      h ^= g >> 24;
      h &= ~g;
    }
  }
  return h;
}

namespace {
// A hint of 5 steps through 1, 2 and 4 to 8. The cap also ends the loop for huge hints, where
// count would otherwise shift out to 0.
uint32_t RoundUpToPowerOfTwo(uint32_t hint) {
  constexpr uint32_t kMostBuckets = 65536;
  uint32_t count = 1;
  while (count < hint && count < kMostBuckets) count <<= 1;
  return count;
}
}  // namespace

XStringHashTable::XStringHashTable(uint32_t bucketCountHint)
    : m_buckets(RoundUpToPowerOfTwo(bucketCountHint), 0),
      m_mask(static_cast<uint32_t>(m_buckets.size()) - 1),
      m_bucketCount(static_cast<uint32_t>(m_buckets.size())) {
  m_entries.reserve(8);
}

uint16_t XStringHashTable::Lookup(const char* key, uint32_t length) const {
  for (uint16_t index = m_buckets[XStringHash(key) & m_mask]; index != 0;) {
    const Entry& entry = m_entries[index - 1];
    if (entry.key.GetLength() == length && std::memcmp(entry.key.c_str(), key, length) == 0) {
      return index;
    }
    index = entry.next;
  }
  return 0;
}

ZelResult XStringHashTable::Insert(const XString& key, uint16_t value) {
  if (const uint16_t found = Lookup(key.c_str(), key.GetLength())) {
    m_entries[found - 1].value = value;
    return ZEL_OK;
  }
  if (m_entries.size() >= kMaxEntries) return ZEL_E_FAIL;
  // Must come before the chain walk: growth may move the entries, and link can point into them.
  m_entries.push_back(Entry{key, value, 0});
  const auto index = static_cast<uint16_t>(m_entries.size());
  // Linked at the end of the chain, so a bucket lists its keys in insertion order.
  uint16_t* link = &m_buckets[XStringHash(key.c_str()) & m_mask];
  while (*link != 0) link = &m_entries[*link - 1].next;
  *link = index;
  return ZEL_OK;
}

ZelResult XStringHashTable::Find(const XString& key, uint16_t* out) const {
  const uint16_t found = Lookup(key.c_str(), key.GetLength());
  if (found == 0) return ZEL_E_FAIL;
  if (out) *out = m_entries[found - 1].value;
  return ZEL_OK;
}

ZelResult XStringHashTable::Find(const char* key, uint16_t* out) const {
  if (!key) key = "";
  const uint16_t found = Lookup(key, static_cast<uint32_t>(std::strlen(key)));
  if (found == 0) return ZEL_E_FAIL;
  if (out) *out = m_entries[found - 1].value;
  return ZEL_OK;
}
