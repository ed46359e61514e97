// Writes the seed inputs of CloudBlobFuzz into the folder given on the command line: blobs
// packed from small save folders (a "savegame" alone; settings and two matches, one with its
// card file) and a "syncinfo" record.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SeedFiles.h"
#include "VunksVUD/Data/CloudSaveBlob.h"
#include "XBase/XLog.h"

namespace {
const std::string kUser = "0123abcd-0123-abcd-0123-0123456789ab";

void Put(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Packed(const std::string& save) {
  std::vector<uint8_t> blob;
  if (CloudSaveBlob::Pack(save, kUser, CloudSaveBlob::BuildFileList(save, kUser), blob) == 0) return std::string();
  return std::string(blob.begin(), blob.end());
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  ZelSetLogLevel(0);
  char pattern[] = "/tmp/vunks-cloudseeds-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string save = pattern;
  bool ok = true;
  Put(save + "/savegame", std::string("\x07\x40\x23\x01", 4) + "a small save");
  ok = FuzzSeeds::Save(folder, "blob-savegame", Packed(save)) && ok;
  Put(save + "/SaveData.xml", "<plist><dict/></plist>");
  Put(save + "/SaveData2.xml", "<plist><dict/></plist>");
  Put(save + "/AsyncSnapshots/" + kUser + "/17/carddata", std::string(320, '\x01'));
  std::filesystem::create_directories(save + "/AsyncSnapshots/" + kUser + "/23");
  ok = FuzzSeeds::Save(folder, "blob-matches", Packed(save)) && ok;
  CloudSaveBlob::SyncRecord record;
  record.serverVersion = 3;
  record.contentHash = 0x12345678;
  const std::vector<uint8_t> bytes = record.Encode();
  ok = FuzzSeeds::Save(folder, "syncinfo", std::string(bytes.begin(), bytes.end())) && ok;
  std::filesystem::remove_all(save);
  return ok ? 0 : 1;
}
