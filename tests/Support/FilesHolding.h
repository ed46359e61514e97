// The files of a folder that hold a byte sequence: what the tests that type a password check of
// every save, state and log folder an instance of the game wrote.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace VunksTest {

// The files under folder (and its subfolders) whose bytes hold bytes anywhere.
inline std::vector<std::string> FilesHolding(const std::string& folder, const std::string& bytes) {
  std::vector<std::string> holding;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (held.find(bytes) != std::string::npos) holding.push_back(it->path().string());
  }
  return holding;
}

}  // namespace VunksTest
