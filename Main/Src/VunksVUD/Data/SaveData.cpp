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
#include "XCtr/BinaryObjectStream.h"

namespace {

// The seed file's path in folder below the save folder.
bool SeedFilePath(const char* folder, std::string& out) {
  XString path;
  if (!SaveData::PathInSaveFolder(folder, SaveData::kSeedFileName, path)) {
    ZelLogText(kZelLogUnit, kZelLogError, "SaveData: the seed file's folder is not inside the save folder\n");
    return false;
  }
  out = path.c_str();
  return true;
}

}  // namespace

bool SaveData::PathInSaveFolder(const char* folder, const char* file, XString& path) {
  XString relative;
  if (folder && folder[0] != '\0')
    relative.Format("%s/%s", folder, file);
  else
    relative.AssignText(file);
  XString confined;
  if (ZelConfineStorageName(relative.c_str(), confined) < 0 || std::strchr(confined.c_str(), ':')) return false;
  path.Format("%s/%s", SaveManager::GetInstance()->GetSavePath(), confined.c_str());
  return true;
}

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
  if (bytes.size() < 8 || BinaryObjectStream::LoadU32(bytes.data()) != kSeedMagic) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "SaveData: the seed file is not a seed file\n");
    return 0;
  }
  return BinaryObjectStream::LoadU32(bytes.data() + 4);
}

void SaveData::DeleteSeedFile(const char* folder, bool refund) {
  std::string path;
  if (!SeedFilePath(folder, path)) return;
  std::string error;
  if (SaveFileSystem::RemoveFile(path, &error) < 0)
    ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: cannot delete the seed file: %s\n", error.c_str());
  if (refund && s_CardRefund) s_CardRefund();
}
