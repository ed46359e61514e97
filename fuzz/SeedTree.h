// Seed programs that take their seeds from the game's data: each file of a data folder whose
// name ends in one of the given endings, saved under "data-" and its name.
#pragma once
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "SeedFiles.h"

namespace FuzzSeeds {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// False when the folder holds no such file or one cannot be saved.
inline bool SaveDataFiles(const std::string& folder, const std::filesystem::path& data,
                          std::initializer_list<const char*> endings) {
  bool any = false, ok = true;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(data, error)) {
    const std::string name = entry.path().filename().string();
    for (const char* ending : endings) {
      const std::string e(ending);
      if (name.size() < e.size() || name.compare(name.size() - e.size(), e.size(), e) != 0) continue;
      any = true;
      ok = Save(folder, ("data-" + name).c_str(), ReadFile(entry.path())) && ok;
      break;
    }
  }
  return any && ok;
}

}  // namespace FuzzSeeds
