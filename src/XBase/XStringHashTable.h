// Maps names to 16-bit numbers: container classes find their fields by name through it.
// Chained hashing with 1-based 16-bit links, so an index of 0 means "none".
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelResult.h"

// The engine's string hash: h = 5381, then h = (h * 33) ^ byte for every (unsigned) byte, in
// 32-bit arithmetic. Scene names use it too. Null hashes as "".
uint32_t XStringHash(const char* text);
// The ELF hash, each byte taken as a signed char (message names, data-resource names).
uint32_t XElfHash(const char* text);

class XStringHashTable {
 public:
  // Most entries a table holds: entry indices are 16-bit and 0 is "none".
  static constexpr uint32_t kMaxEntries = 65535;

  // Bucket count: the hint rounded up to a power of two (0 gives 1), at most 65,536 since more
  // buckets than entries is of no use.
  explicit XStringHashTable(uint32_t bucketCountHint);
  XStringHashTable(const XStringHashTable&) = delete;
  XStringHashTable& operator=(const XStringHashTable&) = delete;

  // Adds the key or, when present, replaces its value. ZEL_E_FAIL (and nothing stored) when a
  // new key finds the table full.
  ZelResult Insert(const XString& key, uint16_t value);
  // ZEL_OK and *out = the value, or ZEL_E_FAIL with *out untouched when the key is absent.
  ZelResult Find(const XString& key, uint16_t* out) const;
  ZelResult Find(const char* key, uint16_t* out) const;  // null is ""

  uint32_t GetBucketCount() const { return m_bucketCount; }
  uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_entries.size()); }

 private:
  struct Entry {
    XString key;
    uint16_t value;
    uint16_t next;  // 1-based index of the bucket's next entry, 0 at the end
  };

  // 1-based index of the key's entry, 0 when absent.
  uint16_t Lookup(const char* key, uint32_t length) const;

  std::vector<uint16_t> m_buckets;  // 1-based index of each bucket's first entry, 0 for none
  uint32_t m_mask;                  // bucket count - 1
  uint32_t m_bucketCount;           // a power of two
  std::vector<Entry> m_entries;
};
