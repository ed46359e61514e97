// Writes the seed inputs of ZipArchiveFuzz into the folder given on the command line: small
// archives of the shapes the zip tests use.
#include <cstdio>
#include <string>

#include "Support/ZipTestWriter.h"

using VunksTest::ZipTestEntry;
using VunksTest::ZipTestWriter;

namespace {
// The file is closed even after a short write, and success needs the close to succeed too, because
// buffered bytes may only reach the disk at that point.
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
  ZipTestWriter mixed;
  mixed.Add("readme.txt", "Hello, archive!\n");
  // The length 9 is passed because the literal holds a zero byte at index 3; without it the string
  // would end after three characters.
  mixed.Add(ZipTestEntry{"Data\\Levels\\Level1.txt", VunksTest::ZipTestText(1500), true,
                         std::string("UT\x05\x00\x03\x01\x02\x03\x04", 9), "", "entry comment"});
  mixed.Add(ZipTestEntry{"Sounds/boom.raw", VunksTest::ZipTestNoise(300), false, "ab", "cd", ""});
  mixed.Add("empty.txt", "");
  ZipTestWriter stored;
  stored.Add("a.txt", "stored bytes", false, std::string(40, 'e'));
  ZipTestWriter noise;
  noise.Add("noise.bin", VunksTest::ZipTestNoise(2000, 5));
  bool ok = Save(folder, "mixed.zip", mixed.Build().bytes);
  // Save stands before "&& ok", so one failed file does not keep the later ones from being
  // written, while the exit code still reports the failure.
  ok = Save(folder, "mixed-comment.zip", mixed.Build("an archive comment").bytes) && ok;
  ok = Save(folder, "stored.zip", stored.Build().bytes) && ok;
  // This archive comment repeats the two letters that begin zip record signatures.
  ok = Save(folder, "noise.zip", noise.Build("PK").bytes) && ok;
  ok = Save(folder, "empty.zip", ZipTestWriter().Build().bytes) && ok;
  return ok ? 0 : 1;
}
