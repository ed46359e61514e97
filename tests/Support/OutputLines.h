// The lines of a program's output that match a pattern, as their captured fields: what the
// tests that run game instances read back from each instance's one-line-per-step output.
#pragma once
#include <regex>
#include <string>
#include <vector>

namespace VunksTest {

inline std::vector<std::vector<std::string>> Lines(const std::string& out, const std::string& line) {
  std::vector<std::vector<std::string>> found;
  const std::regex pattern(line);
  for (std::sregex_iterator m(out.begin(), out.end(), pattern), end; m != end; ++m) {
    std::vector<std::string> fields;
    for (size_t i = 1; i < m->size(); ++i) fields.push_back((*m)[i].str());
    found.push_back(fields);
  }
  return found;
}

}  // namespace VunksTest
