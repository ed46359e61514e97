#include "VunksVUD/Data/SaveData.h"

#include <cstring>
#include <string>
#include <vector>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "XBase/IXStorage.h"
#include "XBase/XLog.h"
#include "XBase/XString.h"

namespace {

// The seed file's path in folder below the save folder. The folder comes from match data, so
// it is confined: an absolute folder or one that climbs out of the save folder is refused.
bool SeedFilePath(const char* folder, std::string& out) {
  XString relative;
  if (folder && folder[0] != '\0')
    relative.Format("%s/%s", folder, SaveData::kSeedFileName);
  else
    relative.AssignText(SaveData::kSeedFileName);
  XString confined;
  if (ZelConfineStorageName(relative.c_str(), confined) < 0 || std::strchr(confined.c_str(), ':')) {
    ZelLogText(kZelLogUnit, kZelLogError, "SaveData: the seed file's folder is not inside the save folder\n");
    return false;
  }
  out = SaveManager::GetInstance()->GetSavePath();
  out += '/';
  out += confined.c_str();
  return true;
}

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

XString SaveData::GetGameFolder() {
  XString folder;
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance(); helper && helper->IsMatchRunning())
    helper->MakeSnapshotFolder(folder);
  return folder;
}

uint32_t SaveData::ReadSeedFile(const char* folder) {
  std::string path;
  if (!SeedFilePath(folder, path)) return 0;
  if (!SaveFileSystem::FileExists(path)) return s_SeedFallback;
  std::vector<uint8_t> bytes;
  std::string error;
  if (SaveFileSystem::ReadFile(path, kSeedFileMaxBytes, bytes, &error) < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: cannot read the seed file: %s\n", error.c_str());
    return 0;
  }
  if (bytes.size() < 8 || GetU32(bytes.data()) != kSeedMagic) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "SaveData: the seed file is not a seed file\n");
    return 0;
  }
  return GetU32(bytes.data() + 4);
}

void SaveData::DeleteSeedFile(const char* folder, bool refund) {
  std::string path;
  if (!SeedFilePath(folder, path)) return;
  std::string error;
  if (SaveFileSystem::RemoveFile(path, &error) < 0)
    ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: cannot delete the seed file: %s\n", error.c_str());
  if (refund && s_CardRefund) s_CardRefund();
}
