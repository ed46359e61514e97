// Writes the seed inputs of PackedTextFuzz into the folder given on the command line: packed
// files of the shapes the parser tests use.
#include <cstdio>
#include <string>
#include <vector>

#include "VunksVUD/Framework/ParserMan.h"

namespace {
bool Save(const std::string& folder, const char* name, const std::string& bytes) {
  const std::string path = folder + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<std::string> full;
  for (uint32_t i = 0; i < ParserMan::kNumFiles; ++i)
    full.push_back("Index = " + std::to_string(i) + "\r\nName = " + ParserMan::GetFileName(i) +
                   "\n/ comment\nOffset = (10,20)\nSpot = [1, 2,3]\nFlag = true\nGravity = -2.5");
  bool ok = Save(folder, "full.bin", ParserMan::BuildPackedData(full));
  ok = Save(folder, "empty-entries.bin", ParserMan::BuildPackedData(std::vector<std::string>(ParserMan::kNumFiles))) && ok;
  ok = Save(folder, "three.bin", ParserMan::BuildPackedData({"A = 1", "", "Index = 2"})) && ok;
  return ok ? 0 : 1;
}
