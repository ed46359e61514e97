// Making, finding and pruning the match folders.
#include "VunksVUD/Async/MatchFolders.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "XBase/XLog.h"

namespace MatchFolders {
namespace {

std::string SaveFolder() { return SaveManager::GetInstance()->GetSavePath(); }

// A user folder name from the web service: a user id, or refused (logged).
bool IsSafeUserFolder(const char* userFolder) {
  if (!userFolder || SaveManager::IsValidUserId(userFolder)) return true;
  ZelLogText(kZelLogUnit, kZelLogError, "TurnBasedMatchHelper: refusing the match folder of a user that is no user id\n");
  return false;
}

void MakeIfMissing(const std::string& relative) {
  const std::string path = SaveFolder() + "/" + relative;
  if (!SaveFileSystem::FolderExists(path)) SaveFileSystem::CreateFolders(path, kMode);
}

// A name of the form a match folder takes: 1 to 20 decimal digits, as the save data accepts.
bool IsDecimalName(const std::string& name) {
  if (name.empty() || name.size() > 20) return false;
  for (char c : name)
    if (c < '0' || c > '9') return false;
  return true;
}

// The whole name is the game id in decimal: "12" is not game 123's, nor "1234".
bool IsGameFolder(const std::string& name, int32_t gameId) {
  char id[16];
  std::snprintf(id, sizeof id, "%d", gameId);
  return name == id;
}

}  // namespace

XString MakeSnapshotFolder(const char* userFolder, int32_t matchId) {
  if (!IsSafeUserFolder(userFolder) || matchId < 0) return XString(kRoot);
  XString path;
  MakeIfMissing(kRoot);
  if (userFolder) {
    XString user;
    user.Format("%s/%s", kRoot, userFolder);
    MakeIfMissing(user.c_str());
    path.Format("%s/%s/%d", kRoot, userFolder, matchId);
  } else {
    path.Format("%s/%d", kRoot, matchId);
  }
  MakeIfMissing(path.c_str());
  return path;
}

bool HasSnapshotFolder(const char* userFolder, uint32_t matchId) {
  if (!IsSafeUserFolder(userFolder)) return false;
  XString path;
  if (userFolder)
    path.Format("%s/%s/%s/%d", SaveFolder().c_str(), kRoot, userFolder, static_cast<int32_t>(matchId));
  else
    path.Format("%s/%s/%d", SaveFolder().c_str(), kRoot, static_cast<int32_t>(matchId));
  std::vector<SaveFileSystem::Entry> entries;
  return SaveFileSystem::ListFolder(path.c_str(), entries) == ZEL_OK;
}

uint32_t PruneSnapshotFolders(const char* userFolder, const CurrentGamesList* games) {
  if (!userFolder || !IsSafeUserFolder(userFolder)) return 0;
  // Without a list nothing is known to be over; a full list may leave live matches out.
  if (!games || games->count < 0) return 0;
  if (games->count >= kMaxListedGames) {
    ZelLogText(kZelLogUnit, kZelLogInfo, "TurnBasedMatchHelper: the games list is full, no match folder pruned\n");
    return 0;
  }
  const std::string userPath = SaveFolder() + "/" + kRoot + "/" + userFolder;
  uint32_t deleted = 0;
  for (;;) {
    std::vector<SaveFileSystem::Entry> entries;
    if (SaveFileSystem::ListFolder(userPath, entries) != ZEL_OK) break;
    uint32_t pass = 0;
    for (const SaveFileSystem::Entry& entry : entries) {
      // Only a match folder's name is ever deleted: hidden entries and any other name stay.
      if (!IsDecimalName(entry.name)) continue;
      bool listed = false;
      for (int32_t g = 0; g < games->count && !listed; ++g) listed = IsGameFolder(entry.name, games->entries[g].gameId);
      if (listed) continue;
      XString relative;
      relative.Format("%s/%s/%s", kRoot, userFolder, entry.name.c_str());
      SaveData::DeleteSeedFile(relative.c_str(), true);
      if (RemoveFolderTree((userPath + "/" + entry.name).c_str()) >= 0) ++pass;
    }
    deleted += pass;
    if (pass == 0) break;
  }
  return deleted;
}

int32_t RemoveFolderTree(const char* path) {
  std::vector<SaveFileSystem::Entry> entries;
  const std::string folder = path ? path : "";
  if (folder.empty() || SaveFileSystem::ListFolder(folder, entries) != ZEL_OK) return -1;
  // A link is not followed: what it points to may lie outside the save folder.
  if (SaveFileSystem::IsLink(folder)) return -1;
  char inner[kPathCapacity];
  for (const SaveFileSystem::Entry& entry : entries) {
    const int n = std::snprintf(inner, sizeof inner, "%s/%s", folder.c_str(), entry.name.c_str());
    if (n < 0 || static_cast<uint32_t>(n) >= kPathCapacity) return -2;
    if (entry.isFolder && !entry.isLink) {
      std::printf("%s\n", inner);
      const int32_t result = RemoveFolderTree(inner);
      if (result < 0) return result;
    } else if (ZelFailed(SaveFileSystem::RemoveFile(inner))) {
      return -3;
    }
  }
  return SaveFileSystem::RemoveFolder(folder) == ZEL_OK ? 0 : -1;
}

}  // namespace MatchFolders
