// Splits a fuzz input into the parts its zero bytes separate, so that one input can feed several
// readers (a file, a reply, a name...). There are at least `least` parts: missing ones are empty.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> SplitAtZeroBytes(const uint8_t* data, size_t size, size_t least) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  for (size_t at = 0;;) {
    const size_t zero = input.find('\0', at);
    parts.push_back(input.substr(at, zero == std::string::npos ? std::string::npos : zero - at));
    if (zero == std::string::npos) break;
    at = zero + 1;
  }
  parts.resize(std::max(parts.size(), least));
  return parts;
}
