// Test support: property-list documents of a chosen shape, shared by the reader's tests and
// its benchmark.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace VunksTest {

// The key of entry i of ManyKeyDictionary: "k" and seven digits, so text order is number order.
inline std::string ManyKeyName(uint32_t i) {
  char key[16];
  std::snprintf(key, sizeof key, "k%07u", i);
  return key;
}

// A dictionary of n entries ManyKeyName(i) = i, for i from 0 up (ascending keys) or from n - 1
// down (descending keys).
inline std::string ManyKeyDictionary(uint32_t n, bool descending) {
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  doc.reserve(doc.size() + size_t{n} * 44 + 32);
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t i = descending ? n - 1 - k : k;
    doc += "<key>" + ManyKeyName(i) + "</key><integer>" + std::to_string(i) + "</integer>\n";
  }
  doc += "</dict>\n</plist>\n";
  return doc;
}

}  // namespace VunksTest
