/*
 * Maps users to the folders their saves live in, and moves or deletes the files there. GetInstance
 * builds the one manager and loads it again once SetSaveRoot has changed the root. Load reads the
 * binding table and picks the starting folder. LoadSaveForUser binds a new user when needed, then
 * SwitchToUser repoints the save path and has the game data and settings read again. Ids and
 * folder names are checked before they become part of a path.
 */
#include "VunksVUD/Data/SaveManager.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "VunksVUD/Data/PropertyListReader.h"
#include "VunksVUD/Data/PropertyListWriter.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksiPhoneZIZ/Server/OnlineServiceConfig.h"
#include "XBase/XLog.h"

namespace {

std::mutex s_RootLock;
std::string s_RootOverride;  // guarded by s_RootLock
// Counts the changes of the root: the manager loads again when its load saw an older one.
std::atomic<uint32_t> s_RootGeneration{1};
// Lets one thread at a time reload after a change of root. It is separate from s_RootLock because
// Load takes that one itself, and a std::mutex must not be locked twice by the same thread.
std::mutex s_ReloadLock;
// Each hook is loaded once into a local before use, so the null test and the call see the same
// pointer even if another thread changes the hook in between.
std::atomic<SaveManager::GameDataHook> s_ReloadGameData{nullptr};
std::atomic<SaveManager::GameDataHook> s_ResetSaveData{nullptr};

// Belongs to the root and not to a user: BindNewUser leaves it behind, and as it is not in
// kSaveFiles, DeleteAllSaves does not remove it either.
constexpr const char* kChallengeFile = "ChallengeSystemInfo.plist";
// Folders the game keeps below a save folder.
constexpr const char* kSaveFolders[] = {"AsyncSnapshots", "RestartSnapData"};
// The files the game keeps at the top of a save folder: the binary saves, the settings
// dictionaries, the cloud sync record and the saved account record.
constexpr const char* kSaveFiles[] = {"savegame",    "snapshot",      "landdata",
                                      "snapdata",    "seeddata",      "turnnumdata",
                                      "carddata",    "SaveData.xml",  "SaveData2.xml",
                                      "SaveData3.xml", "syncinfo",    "guid2"};

void Info(const char* text) {
  ZelLogText(kZelLogUnit, kZelLogInfo, text);
  ZelLogText(kZelLogUnit, kZelLogInfo, "\n");
}

// The game's data folder, which the online configuration's reader also resolves its paths in.
std::string DefaultRoot() { return OnlineDataFolder(); }

}  // namespace

SaveManager* SaveManager::GetInstance() {
  static SaveManager* const s_Manager = [] {
    auto* m = new SaveManager();
    m->Load();
    return m;
  }();
  // A root set since the last load moves every later read and write: load the table there.
  if (s_Manager->m_LoadedGeneration.load() != s_RootGeneration.load()) {
    // The generation is tested again under the lock, since another thread may have finished the
    // reload while this one waited. One load catches up with several changes: two calls of
    // SetSaveRoot take the counter from 1 to 3, and Load then stores 3.
    std::lock_guard<std::mutex> hold(s_ReloadLock);
    if (s_Manager->m_LoadedGeneration.load() != s_RootGeneration.load()) s_Manager->Load();
  }
  return s_Manager;
}

void SaveManager::SetSaveRoot(const char* root) {
  std::lock_guard<std::mutex> hold(s_RootLock);
  // Paths are built as root + "/" + name, so trailing slashes are dropped: "/tmp/saves//" becomes
  // "/tmp/saves". The size test keeps a lone "/" from turning into the empty string, which would
  // mean the default root.
  s_RootOverride = root ? root : "";
  while (s_RootOverride.size() > 1 && s_RootOverride.back() == '/') s_RootOverride.pop_back();
  s_RootGeneration.fetch_add(1);
}

std::string SaveManager::GetSaveRoot() {
  {
    std::lock_guard<std::mutex> hold(s_RootLock);
    if (!s_RootOverride.empty()) return s_RootOverride;
  }
  return DefaultRoot();
}

void SaveManager::SetGameDataHooks(GameDataHook reloadGameData, GameDataHook resetSaveData) {
  s_ReloadGameData.store(reloadGameData);
  s_ResetSaveData.store(resetSaveData);
}

// The accepted characters leave out '/' and '.', so a valid id can serve directly as a folder
// name. The fixed length of 36 also keeps ids apart from the 11-character kCurrentUserKey, which
// shares the table with them.
bool SaveManager::IsValidUserId(const char* user) {
  if (!user || std::strlen(user) != kUserIdLength) return false;
  for (const char* p = user; *p; ++p) {
    const char c = *p;
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-';
    if (!ok) return false;
  }
  return true;
}

bool SaveManager::IsSafeFolderName(const std::string& name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  // The cast matters where plain char is signed: a UTF-8 byte such as 0xC3 would be -61, less than
  // 0x20, and accented names would be refused as control characters.
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

bool SaveManager::IsSaveFileName(const std::string& name) {
  for (const char* f : kSaveFiles)
    if (name == f) return true;
  return false;
}

// The capacity includes the terminator, so 1023 bytes fit and 1024 are refused. On refusal
// m_SavePath keeps its former value.
ZelResult SaveManager::SetSavePath(const std::string& path) {
  // A path cut to fit would put the saves in some other folder: refuse it instead.
  if (path.size() >= kPathCapacity) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Save folder path of %zu bytes is too long\n",
                path.size());
    return ZEL_E_FAIL;
  }
  std::memcpy(m_SavePath, path.c_str(), path.size() + 1);
  return ZEL_OK;
}

// Takes the table as an argument, so that BindNewUser can write a changed copy before m_Bindings
// itself changes.
ZelResult SaveManager::WriteTable(const PlistValue& table) const {
  return PropertyListWriter::WriteFile(table, m_Root + "/" + kBindingsFile, kBindingsFile);
}

// A folder that cannot be created or a table that cannot be written is logged and the load goes
// on; the result only tells whether the save path fitted.
ZelResult SaveManager::Load() {
  {
    // The generation is noted before the root is read. If the root changes between the two steps,
    // the noted number is too old and the next GetInstance loads once more; in the other order a
    // new number could be stored with the old root, and the change would be missed.
    std::lock_guard<std::mutex> hold(s_RootLock);
    m_LoadedGeneration.store(s_RootGeneration.load());
  }
  m_Root = GetSaveRoot();
  const std::string tablePath = m_Root + "/" + kBindingsFile;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Save manager location: %s\n", tablePath.c_str());
  std::string error;
  if (ZelFailed(SaveFileSystem::CreateFolders(m_Root, &error)))
    ZelLogPrint(kZelLogUnit, kZelLogError, "Failed to create save path: %s (%s)\n",
                m_Root.c_str(), error.c_str());

  // Starts from an empty table, so no binding of an earlier root survives a reload.
  m_Bindings = PlistValue::Dict();
  if (SaveFileSystem::FileExists(tablePath)) {
    Info("Loading save location table");
    if (!PropertyListReader::ReadDictFile(tablePath, kMaxTableBytes, m_Bindings, kBindingsFile)) {
      // An empty table takes its place: the player's file is kept beside it.
      SaveFileSystem::KeepUnreadable(tablePath, kBindingsFile);
      Info(ZelSucceeded(WriteTable(m_Bindings)) ? "Write successful" : "Write failed!");
    }
  } else {
    Info("Creating the save location table");
    Info(ZelSucceeded(WriteTable(m_Bindings)) ? "Write successful" : "Write failed!");
  }
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Dictionary contains: %zu entries\n",
              m_Bindings.GetCount());

  m_CurrentUser.clear();
  std::string path = m_Root;
  // The value names the folder itself and is not looked up as a user id, so it needs to be only
  // one path segment, not 36 characters. A missing entry or one that is not a string selects the
  // root.
  if (const PlistValue* current = m_Bindings.Find(kCurrentUserKey);
      current && current->GetKind() == PlistValue::kString) {
    if (IsSafeFolderName(current->GetText())) {
      m_CurrentUser = current->GetText();
      path = m_Root + "/" + m_CurrentUser;
    } else {
      ZelLogPrint(kZelLogUnit, kZelLogError, "%s: \"%s\" is not a folder name; using the root\n",
                  kBindingsFile, kCurrentUserKey);
    }
  }
  return SetSavePath(path);
}

bool SaveManager::HasBinding(const char* user) const {
  return user && m_Bindings.Contains(user);
}

bool SaveManager::DefaultSaveExists() const {
  return SaveFileSystem::FileExists(m_Root + "/" + SaveDictionaryStore::kFileNames[0]);
}

// A user already in the table goes straight to the switch. For a new one, the save files at the
// root are handed over to the user's folder first, and a failed bind returns before the current
// folder changes.
ZelResult SaveManager::LoadSaveForUser(const char* user) {
  if (!IsValidUserId(user)) {
    Info("Refusing to load the save of an invalid user id");
    return ZEL_E_FAIL;
  }
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Loading save for user %s\n", user);
  if (!HasBinding(user)) {
    if (!DefaultSaveExists()) CreateBlankSave();
    const ZelResult r = BindNewUser(user);
    if (ZelFailed(r)) return r;
  }
  return SwitchToUser(user);
}

// All checks come before SetSavePath, so a refused switch leaves the path and the loaded data
// alone. The table is not written: kCurrentUserKey still decides the folder at the next Load.
ZelResult SaveManager::SwitchToUser(const char* user) {
  std::string path = m_Root;
  if (user) {
    const PlistValue* folder = m_Bindings.Find(user);
    if (!IsValidUserId(user) || !folder || folder->GetKind() != PlistValue::kString ||
        !IsSafeFolderName(folder->GetText())) {
      Info("Cannot switch: the user has no valid save folder binding");
      return ZEL_E_FAIL;
    }
    path = m_Root + "/" + folder->GetText();
  }
  const ZelResult r = SetSavePath(path);
  if (ZelFailed(r)) return r;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Save Path: %s\n", m_SavePath);
  // The path must already be set here, because the reload is meant to read from the new folder.
  if (GameDataHook reload = s_ReloadGameData.load()) reload();
  // FindInstance tells an existing store, which needs an explicit Load, from one still to be
  // created, so the settings are not loaded twice.
  if (SaveDictionaryStore* store = SaveDictionaryStore::FindInstance())
    store->Load();
  else
    SaveDictionaryStore::GetInstance();  // its construction loads
  return ZEL_OK;
}

ZelResult SaveManager::CreateBlankSave() {
  Info("Creating a new blank save");
  if (GameDataHook reset = s_ResetSaveData.load()) reset();
  return SaveDictionaryStore::GetInstance()->Reset();
}

// Works in the order copy, write table, adopt table, delete sources. A failure in the first two
// steps leaves m_Bindings and the source files as they were; files already copied stay in the
// user's folder and are replaced at the next attempt.
ZelResult SaveManager::BindNewUser(const char* user) {
  if (!IsValidUserId(user)) {
    Info("Refusing to bind an invalid user id");
    return ZEL_E_FAIL;
  }
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Binding new user: %s\n", user);
  Info("Locking save data");
  const std::string folder = m_Root + "/" + user;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Creating new save path: %s\n", folder.c_str());
  std::string error;
  if (ZelSucceeded(SaveFileSystem::CreateFolders(folder, &error)))
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "Created new save path: %s\n", folder.c_str());
  else
    ZelLogPrint(kZelLogUnit, kZelLogError, "Failed to create save path: %s (%s)\n",
                folder.c_str(), error.c_str());

  // Shared exit for the failures below: logs the reason and the closing lines, and gives the
  // result to return. An empty reason means the caller has logged it already.
  auto fail = [](const std::string& why) {
    if (!why.empty()) ZelLogPrint(kZelLogUnit, kZelLogError, "%s\n", why.c_str());
    Info("Moving and binding of data failed!");
    Info("Unlocking save data");
    return ZEL_E_FAIL;
  };

  Info("Starting to copy save files");
  std::vector<SaveFileSystem::Entry> entries;
  if (ZelFailed(SaveFileSystem::ListFolder(m_Root, entries, &error))) return fail(error);
  // Holds just the sources that were really copied, so the deletion at the end cannot touch a
  // skipped file.
  std::vector<std::string> copied;
  for (const SaveFileSystem::Entry& e : entries) {
    const std::string from = m_Root + "/" + e.name;
    // The bindings and challenge files are not in kSaveFiles, so the last test would skip them
    // too; their own branches only give a clearer log line.
    if (e.isFolder) {
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "Skipping directory: %s\n", from.c_str());
    } else if (e.name == kBindingsFile) {
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "Skipping save bindings file: %s\n", from.c_str());
    } else if (e.name == kChallengeFile) {
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "Skipping challenge system file: %s\n", from.c_str());
    } else if (!IsSaveFileName(e.name)) {
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "Skipping unknown file: %s\n", from.c_str());
    } else {
      const std::string to = folder + "/" + e.name;
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "Copying file: %s to: %s\n", from.c_str(),
                  to.c_str());
      if (SaveFileSystem::FileExists(to)) Info("Already exists at destination, replacing");
      if (ZelFailed(SaveFileSystem::CopyFile(from, to, kMaxCopyBytes, &error))) return fail(error);
      copied.push_back(from);
    }
  }

  // The binding joins the table only once the table is on disk; until then the source files
  // are the only sure copy and stay where they are.
  PlistValue table = m_Bindings;
  table.Set(user, PlistValue::String(user));
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Save map location: %s/%s\n", m_Root.c_str(),
              kBindingsFile);
  if (ZelFailed(WriteTable(table))) {
    Info("Write failed!");
    return fail(std::string());
  }
  Info("Write successful");
  m_Bindings = std::move(table);

  // The binding is on disk by now, so a source that cannot be deleted is logged and the bind still
  // succeeds.
  for (const std::string& from : copied) {
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "Deleting file: %s\n", from.c_str());
    if (ZelFailed(SaveFileSystem::RemoveFile(from, &error)))
      ZelLogPrint(kZelLogUnit, kZelLogError, "%s\n", error.c_str());
  }
  Info("Unlocking save data");
  return ZEL_OK;
}

// Carries on after a failure to remove as much as it can; one failure is enough to make the result
// ZEL_E_FAIL.
ZelResult SaveManager::DeleteAllSaves() {
  ZelResult result = ZEL_OK;
  std::string error;
  auto removeFile = [&](const std::string& path) {
    if (ZelFailed(SaveFileSystem::RemoveFile(path, &error))) {
      ZelLogPrint(kZelLogUnit, kZelLogError, "FAILED to remove file : %s (%s)\n", path.c_str(),
                  error.c_str());
      result = ZEL_E_FAIL;
    }
  };
  auto removeFolder = [&](const std::string& path) {
    if (!SaveFileSystem::FolderExists(path)) return;
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "Deleting folder: %s\n", path.c_str());
    if (ZelFailed(SaveFileSystem::RemoveTree(path, &error))) {
      ZelLogPrint(kZelLogUnit, kZelLogError, "FAILED to remove folder : %s (%s)\n",
                  path.c_str(), error.c_str());
      result = ZEL_E_FAIL;
    }
  };
  for (const char* f : kSaveFiles) removeFile(m_Root + "/" + f);
  for (const char* f : kSaveFolders) removeFolder(m_Root + "/" + f);
  // The folders bound in the table, when they are plain folder names inside the root.
  const auto& keys = m_Bindings.GetKeys();
  // The kCurrentUserKey entry is visited like the bindings, so the folder it names goes as well. A
  // folder named by two entries is gone at the second, and removeFolder then returns quietly.
  for (size_t i = 0; i < keys.size(); ++i) {
    const PlistValue& v = m_Bindings.GetValueAt(i);
    if (v.GetKind() == PlistValue::kString && IsSafeFolderName(v.GetText()))
      removeFolder(m_Root + "/" + v.GetText());
  }
  // The table goes last: if the process stops earlier, the file still names the bound folders for
  // another call.
  removeFile(m_Root + "/" + kBindingsFile);
  m_Bindings = PlistValue::Dict();
  return result;
}
