// A fuzz target's scratch folder: a fresh folder under $TMPDIR (when absolute) or /tmp, never
// the player's, removed with what it holds when the target exits.
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace FuzzScratch {

inline std::string& Made() {
  static std::string folder;
  return folder;
}

inline void Remove() {
  std::error_code ignored;
  if (!Made().empty()) std::filesystem::remove_all(Made(), ignored);
}

// Makes the folder, named prefix and six random characters; one per process. Aborts when it
// cannot be made.
inline const std::string& MakeFolder(const char* prefix) {
  if (Made().empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    Made() = pattern;
    std::atexit(&Remove);
  }
  return Made();
}

}  // namespace FuzzScratch
