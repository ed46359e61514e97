// What the seed programs of fuzz/ share: the one folder argument and writing one seed file.
#pragma once
#include <cstdio>
#include <string>

namespace FuzzSeeds {

// The folder named on the command line; empty (after printing the usage) when there is not
// exactly one argument, and the program then exits with 2.
inline std::string Folder(int argc, char** argv) {
  if (argc == 2) return argv[1];
  std::fprintf(stderr, "usage: %s FOLDER\n", argc > 0 ? argv[0] : "seeds");
  return std::string();
}

// Writes bytes to folder/name; false when the file cannot be written whole (or bytes is empty
// because the writer that made it failed).
inline bool Save(const std::string& folder, const char* name, const std::string& bytes) {
  if (bytes.empty()) return false;
  const std::string path = folder + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace FuzzSeeds
