#include "VunksVUD/Data/SaveData.h"

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "VunksVUD/Data/AsyncMatch.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/NetStreamImpl.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "XBase/IXStorage.h"
#include "XBase/XFile.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XLog.h"
#include "XCtr/BinaryObjectStream.h"
#include "XCtr/XContainer.h"

namespace {

void StoreU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The module state: the stream and the resumable snapshot live for the program's run, the
// buffer from its first use.
struct ModuleState {
  NetStreamImpl stream;
  DataSnapshot snapshot;
  std::unique_ptr<uint8_t[]> buffer;
};

ModuleState& State() {
  static ModuleState state;
  return state;
}

// "AsyncSnapshots/<user id>/<digits>": the only form an asynchronous match's folder takes.
bool IsAsyncMatchFolder(const std::string& folder) {
  const std::string prefix = std::string(SaveData::kAsyncFolder) + "/";
  if (folder.compare(0, prefix.size(), prefix) != 0) return false;
  const size_t slash = folder.find('/', prefix.size());
  if (slash == std::string::npos) return false;
  const std::string user = folder.substr(prefix.size(), slash - prefix.size());
  const std::string match = folder.substr(slash + 1);
  if (!SaveManager::IsValidUserId(user.c_str()) || match.empty() || match.size() > 20) return false;
  for (char c : match)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsUnderAsyncFolder(const std::string& folder) {
  const size_t n = std::strlen(SaveData::kAsyncFolder);
  return folder.compare(0, n, SaveData::kAsyncFolder) == 0 && (folder.size() == n || folder[n] == '/');
}

// The payload of a file read into the buffer: false unless it holds the magic word.
bool HasMagic(const uint8_t* buffer, uint32_t read) {
  return read >= SaveData::kMagicBytes && BinaryObjectStream::LoadU32(buffer) == SaveData::kSaveMagic;
}

// The resumable game's files as the writer thread takes them: each file's path, its name for
// the log and its bytes (the magic word first), or a file to delete.
struct BackgroundFile {
  std::string path, name;
  std::vector<uint8_t> bytes;
  bool remove = false;
};
using BackgroundBatch = std::vector<BackgroundFile>;

// Writes batches in the order they were given, one at a time, on a thread of its own. A batch
// that has not been started yet is replaced by a newer one for the same files (the newer holds
// the later game), so a slow disk never holds up the game: the one who gives a batch never waits
// for the one before it. A file to delete is queued the same way, so it goes after the writes
// given before it and before those given after it. The thread is started with the first batch and
// kept, asleep while there is nothing to write, until the writer goes at the program's end:
// starting one for each turn's save would cost the game's thread more than the write itself.
class BackgroundWriter {
 public:
  ~BackgroundWriter() {
    Wait();
    {
      std::lock_guard lock(m_Mutex);
      m_Stop = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
  }
  void Start(BackgroundBatch files) {
    std::unique_lock lock(m_Mutex);
    LogFailure(lock);
    // Batches not begun yet whose every file the new one writes or deletes again would leave
    // nothing of theirs on the disk: they go, so a slow disk never lets the queue grow.
    while (!m_Queue.empty() && Supersedes(files, m_Queue.back())) m_Queue.pop_back();
    m_Queue.push_back(std::move(files));
    if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
    lock.unlock();
    m_Wake.notify_one();
  }
  // An empty buffer with room for size bytes: the smallest kept one of a file written before
  // that has the room, else the largest kept one (or a new one).
  std::vector<uint8_t> TakeSpareBuffer(size_t size) {
    std::lock_guard lock(m_Mutex);
    if (m_Spare.empty()) return {};
    size_t pick = 0;
    for (size_t i = 1; i < m_Spare.size(); ++i) {
      const size_t room = m_Spare[i].capacity(), picked = m_Spare[pick].capacity();
      if (picked >= size ? room >= size && room < picked : room > picked) pick = i;
    }
    std::vector<uint8_t> buffer = std::move(m_Spare[pick]);
    m_Spare.erase(m_Spare.begin() + static_cast<std::ptrdiff_t>(pick));
    return buffer;
  }
  void Hold(bool held) {
    {
      std::lock_guard lock(m_Mutex);
      m_Held = held;
    }
    m_Wake.notify_all();
  }
  // Waits until every batch given is written; a write that failed is logged here, on the
  // caller's thread, since the log streams are not shared between threads.
  void Wait() {
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Queue.empty() && !m_Writing; });
    LogFailure(lock);
  }

 private:
  // Whether every file of older is written or deleted by newer.
  static bool Supersedes(const BackgroundBatch& newer, const BackgroundBatch& older) {
    for (const BackgroundFile& o : older)
      if (std::none_of(newer.begin(), newer.end(), [&](const BackgroundFile& n) { return n.path == o.path; }))
        return false;
    return true;
  }
  void Run() {
#ifdef __linux__
    // Batch scheduling: the thread's wake-up never takes the processor from the game's thread,
    // which goes on with its tick while the files are written.
    const sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
#endif
    std::unique_lock lock(m_Mutex);
    for (;;) {
      m_Wake.wait(lock, [this] { return m_Stop || (!m_Held && !m_Queue.empty()); });
      if (m_Held || m_Queue.empty()) {
        if (m_Stop) return;
        continue;
      }
      BackgroundBatch files = std::move(m_Queue.front());
      m_Queue.pop_front();
      m_Writing = true;
      lock.unlock();
      std::string failure;
      for (const BackgroundFile& f : files) {
        std::string error;
        if (f.remove) {
          if (SaveFileSystem::RemoveFile(f.path, &error) < 0) failure = "cannot delete " + f.name + ": " + error;
        } else if (SaveFileSystem::WriteFileAtomic(f.path, f.bytes.data(), f.bytes.size(), &error) < 0) {
          failure = "Write failed! " + f.name + ": " + error;
        }
        if (!failure.empty()) break;  // the files after it would not match it
      }
      lock.lock();
      // The buffers are kept for the next batches' files, up to one batch's worth; the others go
      // here, not on the game's thread.
      for (BackgroundFile& f : files) {
        if (m_Spare.size() >= kSpareBuffers) break;
        if (f.bytes.capacity() == 0) continue;
        f.bytes.clear();
        m_Spare.push_back(std::move(f.bytes));
      }
      lock.unlock();
      files.clear();
      lock.lock();
      m_Writing = false;
      if (!failure.empty()) m_Failures.push_back(std::move(failure));
      if (m_Queue.empty()) m_Idle.notify_all();
    }
  }
  // The failures since the last report (the caller holds the lock).
  void LogFailure(std::unique_lock<std::mutex>&) {
    for (const std::string& f : m_Failures)
      ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: %s\n", f.c_str());
    m_Failures.clear();
  }

  std::mutex m_Mutex;
  std::condition_variable m_Idle, m_Wake;
  std::deque<BackgroundBatch> m_Queue;
  std::vector<std::string> m_Failures;
  static constexpr size_t kSpareBuffers = 8;
  std::vector<std::vector<uint8_t>> m_Spare;  // see TakeSpareBuffer
  bool m_Writing = false;  // a batch taken from the queue is being written
  bool m_Held = false;
  bool m_Stop = false;
  std::thread m_Thread;
};

// Made on first use, so it goes (and waits for its thread) before the statics of the file
// layer it writes through.
BackgroundWriter& Writer() {
  static BackgroundWriter writer;
  return writer;
}

// Reads name of folder whole; false (logged) unless it was read and holds the magic word.
bool ReadPayload(const char* name, const char* folder, std::vector<uint8_t>& payload) {
  uint8_t* buffer = SaveData::GetBuffer();
  const uint32_t read = SaveData::ReadFile(buffer, SaveData::GetBufferSize(), name, folder);
  if (!HasMagic(buffer, read)) {
    if (SaveData::GetLastFileSize() != 0)
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "SaveData: %s is not a save file\n", name);
    return false;
  }
  payload.assign(buffer + SaveData::kMagicBytes, buffer + read);
  return true;
}

}  // namespace

uint32_t SaveData::GetBufferSize(bool highDefinition) {
  (void)highDefinition;
  return CommonGameData::IsHighDefinition() ? kBufferSizeHD : kBufferSizeSD;
}

uint8_t* SaveData::GetBuffer() {
  ModuleState& state = State();
  if (!state.buffer) state.buffer.reset(new uint8_t[GetBufferSize()]());
  return state.buffer.get();
}

NetStreamImpl& SaveData::GetStream() { return State().stream; }

DataSnapshot& SaveData::GetSnapshot() { return State().snapshot; }

void SaveData::RegisterContainerClasses() {
  NetStreamImpl& stream = GetStream();
  if (stream.GetClassCount() != 0) return;  // the table only grows: a second call would shift nothing but
                                            // would append duplicates
  const _ZELGUID* ids[] = {&CLSID_SaveGameData,       &CLSID_TeamData, &CLSID_SchemeData,  &CLSID_StringName,
                           &CLSID_WeaponSchemeData, &CLSID_RankData, &CLSID_TrophyData};
  for (const _ZELGUID* id : ids) stream.RegisterContainerClass(*id);
}

// ---- Paths --------------------------------------------------------------------------------------

namespace {

// The name of file in folder relative to the save folder, confined to it (see
// PathInSaveFolder).
bool NameInSaveFolder(const char* folder, const char* file, XString& name) {
  XString relative;
  if (folder && folder[0] != '\0') {
    XString confined;
    if (ZelConfineStorageName(folder, confined) < 0 || std::strchr(confined.c_str(), ':')) return false;
    const std::string checked = confined.c_str();
    if (IsUnderAsyncFolder(checked) && !IsAsyncMatchFolder(checked)) {
      ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: refusing the match folder \"%s\"\n", checked.c_str());
      return false;
    }
    relative.Format("%s/%s", confined.c_str(), file);
  } else {
    relative.AssignText(file);
  }
  return ZelConfineStorageName(relative.c_str(), name) >= 0 && !std::strchr(name.c_str(), ':');
}

// Reads the whole file of that confined name below the save folder, opened through the save
// folder's own storage with the confined open; false unless exactly size bytes were read.
bool ReadConfined(const char* name, uint32_t size, uint8_t* out) {
  XIPhoneStorage* storage = XIPhoneStorage::CreateInstance();
  if (!storage) return false;
  storage->AddRef();
  XString folder;
  folder.Format("%s/", SaveManager::GetInstance()->GetSavePath());
  storage->SetFolder(folder);
  bool ok = false;
  {
    XFile file;
    if (file.OpenConfined(storage, name, kXStorageRead) >= 0) {
      uint32_t done = 0;
      ok = file.Read(out, size, &done) >= 0 && done == size;
      uint8_t more = 0;
      uint32_t extra = 0;
      ok = ok && (file.Read(&more, 1, &extra), extra == 0);  // the file did not grow meanwhile
    }
  }
  storage->Release();
  return ok;
}

}  // namespace

bool SaveData::PathInSaveFolder(const char* folder, const char* file, XString& path) {
  XString confined;
  if (!NameInSaveFolder(folder, file, confined)) return false;
  path.Format("%s/%s", SaveManager::GetInstance()->GetSavePath(), confined.c_str());
  return true;
}

bool SaveData::BuildPath(const char* folder, const char* name, XString& path) {
  if (PathInSaveFolder(folder, name, path)) return true;
  ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: the folder of %s is not inside the save folder\n", name);
  return false;
}

XString SaveData::GetGameFolder() {
  XString folder;
  if (IsAsyncMatchRunning()) folder = IAsyncMatch::GetInstance()->MakeSnapshotFolder();
  return folder;
}

// ---- Files --------------------------------------------------------------------------------------

bool SaveData::PrepareWrite(const char* name, const char* folder, size_t length, XString& path) {
  if (length > GetBufferSize() - kMagicBytes) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: %s of %zu bytes is larger than the save buffer; not written\n",
                name, length);
    return false;
  }
  if (!BuildPath(folder, name, path)) return false;
  if (folder && folder[0] != '\0') {
    const std::string file = path.c_str();
    std::string error;
    if (SaveFileSystem::CreateFolders(file.substr(0, file.rfind('/')), &error) < 0) {
      ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: cannot create the folder of %s: %s\n", name, error.c_str());
      return false;
    }
  }
  return true;
}

bool SaveData::WriteFile(const void* data, uint32_t length, const char* name, const char* folder) {
  WaitForBackgroundSaves();
  s_LastResult = kResultFailure;
  XString path;
  if (!PrepareWrite(name, folder, length, path)) return false;
  std::string error;
  uint8_t* buffer = GetBuffer();
  if (length) std::memmove(buffer + kMagicBytes, data, length);  // data may already lie in the buffer
  StoreU32(buffer, kSaveMagic);
  if (SaveFileSystem::WriteFileAtomic(path.c_str(), buffer, length + kMagicBytes, &error) < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: Write failed! %s: %s\n", name, error.c_str());
    return false;
  }
  s_LastResult = kResultSuccess;
  return true;
}

uint32_t SaveData::ReadFile(uint8_t* buffer, uint32_t capacity, const char* name, const char* folder) {
  WaitForBackgroundSaves();
  s_LastFileSize = 0;
  if (buffer && capacity >= kMagicBytes) std::memset(buffer, 0, kMagicBytes);
  XString path;
  if (!buffer || !BuildPath(folder, name, path)) return 0;
  if (!SaveFileSystem::FileExists(path.c_str())) return 0;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path.c_str(), ec);
  if (ec) return 0;
  s_LastFileSize = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
  if (size < kMagicBytes || size > capacity) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: %s of %u bytes is not a save file of this buffer\n", name,
                s_LastFileSize);
    return 0;
  }
  XString confined;
  if (!NameInSaveFolder(folder, name, confined) || !ReadConfined(confined.c_str(), s_LastFileSize, buffer)) {
    std::memset(buffer, 0, kMagicBytes);
    ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: cannot read %s\n", name);
    return 0;
  }
  return s_LastFileSize;
}

void SaveData::DeleteFileInBackground(const char* name, const char* folder) {
  XString path;
  if (!BuildPath(folder, name, path)) return;
  BackgroundBatch batch;
  batch.push_back(BackgroundFile{path.c_str(), name, {}, true});
  Writer().Start(std::move(batch));
}

void SaveData::DeleteFile(const char* name, const char* folder) {
  WaitForBackgroundSaves();
  XString path;
  if (!BuildPath(folder, name, path)) return;
  std::string error;
  if (SaveFileSystem::RemoveFile(path.c_str(), &error) < 0)
    ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: cannot delete %s: %s\n", name, error.c_str());
}

// ---- The game data ------------------------------------------------------------------------------

void SaveData::StreamAndWrite(XContainer* container, const char* name) {
  NetStreamImpl& stream = GetStream();
  if (stream.WriteContainer(container) < 0) {
    s_LastResult = kResultFailure;
    ZelLogPrint(kZelLogUnit, kZelLogError, "SaveData: the data of %s cannot be streamed; nothing is written\n", name);
    return;
  }
  uint32_t length = 0;
  const uint8_t* bytes = stream.GetWriteBuffer(&length);
  WriteFile(bytes, length, name);
}

void SaveData::SaveGame(XContainer* container) { StreamAndWrite(container, kSaveGameFileName); }

void SaveData::SaveSnapshot(XContainer* container) { StreamAndWrite(container, kSnapshotFileName); }

void SaveData::LoadGame(XContainer* container) {
  s_LastResult = kResultFailure;
  uint8_t* buffer = GetBuffer();
  const uint32_t read = ReadFile(buffer, GetBufferSize(), kSaveGameFileName);
  if (!container || !HasMagic(buffer, read)) {
    if (s_LastFileSize != 0) ZelLogText(kZelLogUnit, kZelLogWarning, "SaveData: savegame is not a save file\n");
    return;
  }
  NetStreamImpl& stream = GetStream();
  stream.SetReadBuffer(buffer + kMagicBytes, read - kMagicBytes);
  const ZelResult result = stream.RereadContainer(container);
  stream.SetReadBuffer(nullptr, 0);
  if (result < 0) {
    ZelLogText(kZelLogUnit, kZelLogError, "SaveData: savegame is damaged; the saved data is kept as it was\n");
    return;
  }
  s_LastResult = kResultSuccess;
}

void SaveData::WriteRawSave(const void* data, uint32_t length) { WriteFile(data, length, kSaveGameFileName); }

uint32_t SaveData::ReadRawSave(void* out, uint32_t capacity) {
  std::vector<uint8_t> payload;
  if (!out || !ReadPayload(kSaveGameFileName, nullptr, payload) || payload.size() > capacity) {
    s_LastResult = kResultFailure;
    return 0;
  }
  std::memcpy(out, payload.data(), payload.size());
  s_LastResult = kResultSuccess;
  return static_cast<uint32_t>(payload.size());
}

// ---- The resumable game -------------------------------------------------------------------------

void SaveData::TakeAsyncSnapshot(const char* folder, bool deleteSeed) {
  // Queued behind the files the writer has yet to write, so the turn's start never waits for
  // the disk and the seed file still goes after the files written before it.
  if (deleteSeed) DeleteFileInBackground(kSeedFileName, folder);
  GetSnapshot().Take(DataSnapshot::kAsyncGroup);
}

bool SaveData::SaveAsyncGame(const char* folder) { return SaveAsyncGameFiles(GetSnapshot(), folder); }

namespace {
// The resumable game's files of a complete snapshot, in the order they are written: name and
// bytes (without the magic word). The land and the tree are the snapshot's own bytes, not
// copies: the files hold while the snapshot stays as it is.
struct AsyncGameFileSet {
  struct File {
    const char* name;
    std::span<const uint8_t> bytes;
  };
  uint8_t seed[4];
  uint8_t turn[4];
  File files[4];
  AsyncGameFileSet(const DataSnapshot& snapshot, uint32_t turnNumber) {
    uint32_t landSeed = 0;
    if (const CommonGameData* data = CommonGameData::GetInstance())
      if (const GameData* game = data->GetGameData())
        if (const LandRefData* ref = game->GetLandRef()) landSeed = ref->GetLandscapeSeed();
    StoreU32(seed, landSeed);
    StoreU32(turn, turnNumber);
    files[0] = {SaveData::kLandFileName, snapshot.GetLandData()};
    files[1] = {SaveData::kSnapFileName, snapshot.GetTreeData()};
    files[2] = {SaveData::kSeedFileName, seed};
    files[3] = {SaveData::kTurnFileName, turn};
  }
  AsyncGameFileSet(const AsyncGameFileSet&) = delete;
  AsyncGameFileSet& operator=(const AsyncGameFileSet&) = delete;
};
}  // namespace

bool SaveData::SaveAsyncGameFiles(const DataSnapshot& snapshot, const char* folder) {
  if (!snapshot.IsComplete()) return false;
  const AsyncGameFileSet set(snapshot, s_MatchHooks.turnNumber ? s_MatchHooks.turnNumber() : 0);
  for (const auto& [name, bytes] : set.files)
    if (!WriteFile(bytes.data(), static_cast<uint32_t>(bytes.size()), name, folder)) return false;
  SaveCardFile(folder);
  return true;
}

bool SaveData::SaveAsyncGameInBackground(const char* folder) {
  const DataSnapshot& snapshot = GetSnapshot();
  if (!snapshot.IsComplete()) return false;
  const AsyncGameFileSet set(snapshot, s_MatchHooks.turnNumber ? s_MatchHooks.turnNumber() : 0);
  uint8_t cards[kCardRecords * kCardRecordBytes];
  const bool withCards = FillCardRecords(cards);
  BackgroundBatch batch;
  auto add = [&](const char* name, std::span<const uint8_t> bytes) {
    XString path;
    if (!PrepareWrite(name, folder, bytes.size(), path)) return false;
    // The bytes go into a buffer the writer has written before: it is already the size of a
    // turn's files, so copying into it costs the game's thread neither a fill nor fresh pages.
    BackgroundFile f{path.c_str(), name, Writer().TakeSpareBuffer(kMagicBytes + bytes.size())};
    f.bytes.resize(kMagicBytes);
    StoreU32(f.bytes.data(), kSaveMagic);
    f.bytes.insert(f.bytes.end(), bytes.begin(), bytes.end());
    batch.push_back(std::move(f));
    return true;
  };
  for (const auto& [name, bytes] : set.files)
    if (!add(name, bytes)) return false;
  if (withCards && !add(kCardFileName, cards)) return false;
  Writer().Start(std::move(batch));
  return true;
}

void SaveData::WaitForBackgroundSaves() { Writer().Wait(); }

void SaveData::HoldBackgroundSaves(bool held) { Writer().Hold(held); }

bool SaveData::ReadAsyncSnapshotFiles(DataSnapshot& snapshot, const char* folder) {
  std::vector<uint8_t> land;
  std::vector<uint8_t> tree;
  if (!ReadPayload(kLandFileName, folder, land) || !ReadPayload(kSnapFileName, folder, tree)) return false;
  snapshot.GetLandData() = std::move(land);
  snapshot.GetTreeData() = std::move(tree);
  snapshot.MarkFromOutside();
  return true;
}

bool SaveData::LoadAsyncGameState(const char* folder) {
  DataSnapshot& snapshot = GetSnapshot();
  if (!ReadAsyncSnapshotFiles(snapshot, folder)) {
    ZelLogText(kZelLogUnit, kZelLogError, "SaveData: the resumable game's files cannot be read; nothing is restored\n");
    return false;
  }
  if (!snapshot.Restore(DataSnapshot::kAsyncGroup)) {
    ZelLogText(kZelLogUnit, kZelLogError, "SaveData: the resumable game's snapshot was refused\n");
    return false;
  }
  if (CommonGameData* data = CommonGameData::GetInstance())
    if (GameData* game = data->GetGameData())
      if (LandRefData* ref = game->GetLandRef()) ref->SetLandscapeSeed(ReadSeedFile(folder));
  return true;
}

uint32_t SaveData::ReadSeedFile(const char* folder) {
  XString path;
  if (!BuildPath(folder, kSeedFileName, path)) return 0;
  std::vector<uint8_t> payload;
  if (ReadPayload(kSeedFileName, folder, payload) && payload.size() >= 4)
    return BinaryObjectStream::LoadU32(payload.data());
  if (s_LastFileSize == 0) return s_SeedFallback;
  ZelLogText(kZelLogUnit, kZelLogWarning, "SaveData: the seed file is not a seed file\n");
  return 0;
}

int32_t SaveData::ReadTurnNumberFile(const char* folder) {
  std::vector<uint8_t> payload;
  if (!ReadPayload(kTurnFileName, folder, payload) || payload.size() < 4) return -1;
  return static_cast<int32_t>(BinaryObjectStream::LoadU32(payload.data()));
}

// ---- Cards --------------------------------------------------------------------------------------

void SaveData::SaveCardFile(const char* folder) {
  uint8_t records[kCardRecords * kCardRecordBytes];
  if (FillCardRecords(records)) WriteFile(records, sizeof(records), kCardFileName, folder);
}

bool SaveData::FillCardRecords(uint8_t* records) {
  const CardHooks cards = s_CardHooks;
  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  if (!cards.hand || !cards.played || !game || game->GetCardsGameType() != kCardsGameType_PlayerCards) return false;
  for (uint32_t r = 0; r < kCardRecords; ++r) {
    StoreU32(records + r * kCardRecordBytes, 0xFFFFFFFFu);
    StoreU32(records + r * kCardRecordBytes + 4, 0);
  }
  const IAsyncMatch* helper = IAsyncMatch::GetInstance();
  const bool async = IsAsyncMatchRunning();
  uint32_t filled = 0;
  const uint32_t teamCount = s_MatchHooks.teamCount ? s_MatchHooks.teamCount() : 0;
  for (uint32_t team = 0; team < teamCount && team < 4; ++team) {
    if (async && !helper->IsTeamLocal(team)) continue;
    const int32_t* hand = cards.hand(team);
    if (!hand) continue;
    for (uint32_t slot = 0; slot < kCardHandSize && filled < kCardRecords; ++slot) {
      if (hand[slot] < 0) continue;
      const uint32_t card = static_cast<uint32_t>(hand[slot]);
      StoreU32(records + filled * kCardRecordBytes, card);
      StoreU32(records + filled * kCardRecordBytes + 4, cards.played(card, team) ? 1 : 0);
      ++filled;
    }
  }
  return filled != 0;
}

void SaveData::RefundUnplayedCards(const char* folder) {
  std::vector<uint8_t> payload;
  const bool read = ReadPayload(kCardFileName, folder, payload);
  if (!read && s_LastFileSize == 0) return;  // no card file
  if (read) {
    CommonGameData* data = CommonGameData::GetInstance();
    const size_t records = std::min<size_t>(kCardRecords, payload.size() / kCardRecordBytes);
    for (size_t r = 0; r < records && data; ++r) {
      const auto card = static_cast<int32_t>(BinaryObjectStream::LoadU32(payload.data() + r * kCardRecordBytes));
      const uint32_t played = BinaryObjectStream::LoadU32(payload.data() + r * kCardRecordBytes + 4);
      if (card >= 0 && (played & 0xFFu) == 0) data->AddCardToDeck(static_cast<uint32_t>(card));
    }
  }
  DeleteFile(kCardFileName, folder);
  AutoSaveMan::RequestAutoSave();
}

void SaveData::DeleteSeedFile(const char* folder, bool refund) {
  DeleteFile(kSeedFileName, folder);
  if (refund) RefundUnplayedCards(folder);
}
