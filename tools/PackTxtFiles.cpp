// Builds the packed data-text file ("AllTxtFiles.bin") from a folder that holds the game's
// data text files under their table names. A file of the table that the folder does not
// hold yet is packed as an empty entry, and the tool names them all in one line.
//
//   PackTxtFiles <source folder> <output file>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VunksVUD/Framework/ParserMan.h"

namespace {

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source folder> <output file>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<std::string> files(ParserMan::kNumFiles);
  uint32_t missing = 0;
  std::string missingNames;
  for (uint32_t i = 0; i < ParserMan::kNumFiles; ++i) {
    const char* name = ParserMan::GetFileName(static_cast<int32_t>(i));
    if (!ReadFile(folder + "/" + name, files[i])) {
      files[i].clear();
      ++missing;
      missingNames += missingNames.empty() ? "" : ", ";
      missingNames += name;
    }
  }
  if (missing)
    std::printf("PackTxtFiles: %u of %u files are not in %s and are stored as empty entries: %s\n", missing,
                ParserMan::kNumFiles, folder.c_str(), missingNames.c_str());
  const std::string packed = ParserMan::BuildPackedData(files);
  const std::string temp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "PackTxtFiles: cannot write %s\n", temp.c_str());
      std::remove(temp.c_str());
      return 1;
    }
  }
  // Replaced only once complete, so a failed run never leaves a cut-short file behind.
  if (std::rename(temp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "PackTxtFiles: cannot replace %s\n", argv[2]);
    std::remove(temp.c_str());
    return 1;
  }
  std::printf("PackTxtFiles: %s: %u files, %u of them empty, %zu bytes\n", argv[2], ParserMan::kNumFiles, missing,
              packed.size());
  return 0;
}
