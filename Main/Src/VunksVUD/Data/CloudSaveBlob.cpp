/*
 * Turns the save files into one checked blob and back, and stores the small record of the last
 * synchronisation. BuildFileList chooses the paths, Pack writes header, table and compressed data,
 * and Unpack verifies all of that before it stages the files and moves them into place.
 * IsAcceptedPath mirrors BuildFileList, so a new kind of path has to be added to both or Unpack
 * refuses the blob that Pack made. No state is kept between calls; the save folder and user id are
 * passed in where they are needed.
 */
#include "VunksVUD/Data/CloudSaveBlob.h"

#include <zlib.h>

#include <cstring>
#include <filesystem>

#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "XBase/XLog.h"

namespace {

constexpr const char* kFixedFiles[] = {"savegame", "SaveData.xml", "SaveData2.xml"};
constexpr const char* kAsyncFolder = "AsyncSnapshots";
constexpr const char* kCardFile = "carddata";
// Lies inside the save folder but outside the match folders, so removing old matches leaves the
// staged files alone and the final step can be a plain rename.
constexpr const char* kStagingFolder = ".syncstage";
constexpr uint32_t kEntryExtraBytes = 9;  // the zero, the unused u32 and the size

// Writes the lowest byte first whatever the machine's byte order, and at any alignment: 131072
// becomes 00 00 02 00.
void PutU32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetU32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// Accepts 1 to 19 digits with at least one that is not zero: "42" and "007" pass, "000" and "4a"
// do not.
bool IsMatchId(const std::string& name) {
  if (name.empty() || name.size() > 19) return false;
  for (char c : name)
    if (c < '0' || c > '9') return false;
  return name.find_first_not_of('0') != std::string::npos;
}

void Fail(const char* what) { ZelLogPrint(kZelLogUnit, kZelLogError, "CloudSaveBlob: %s\n", what); }

// The table stores no offsets. A file's data begins where the sizes of the entries before it end,
// so entry order and data order must agree.
struct Entry {
  std::string path;
  uint32_t size;
};

}  // namespace

// ---- Sync record --------------------------------------------------------------------------

std::vector<uint8_t> CloudSaveBlob::SyncRecord::Encode() const {
  // The user id fills bytes 4 to 40; bytes 41 to 43 stay zero as padding before the next field at
  // 44. The text runs from 56 to 179, which completes the 180 bytes.
  std::vector<uint8_t> out(kRecordBytes, 0);
  PutU32(&out[0], version);
  std::memcpy(&out[4], userId, kUserIdBytes);
  out[4 + kUserIdBytes - 1] = 0;
  PutU32(&out[44], serverVersion);
  PutU32(&out[48], contentHash);
  PutU32(&out[52], replyNumber);
  std::memcpy(&out[56], replyText, kRecordReplyBytes);
  return out;
}

bool CloudSaveBlob::SyncRecord::Decode(const std::vector<uint8_t>& bytes) {
  // Clearing first means a refused record leaves default values, not those of an earlier decode.
  Clear();
  if (bytes.size() != kRecordBytes) return false;
  // The id is read as a C string below, so its terminator must lie within the field.
  if (std::memchr(&bytes[4], 0, kUserIdBytes) == nullptr) return false;
  const char* user = reinterpret_cast<const char*>(&bytes[4]);
  if (user[0] != 0 && !SaveManager::IsValidUserId(user)) return false;
  version = GetU32(&bytes[0]);
  std::memcpy(userId, user, kUserIdBytes);
  serverVersion = GetU32(&bytes[44]);
  contentHash = GetU32(&bytes[48]);
  replyNumber = GetU32(&bytes[52]);
  std::memcpy(replyText, &bytes[56], kRecordReplyBytes);
  replyText[kRecordReplyBytes - 1] = 0;
  return true;
}

CloudSaveBlob::SyncRecord CloudSaveBlob::ReadSyncRecord(const std::string& saveFolder) {
  SyncRecord record;
  std::vector<uint8_t> bytes;
  if (SaveFileSystem::ReadFile(saveFolder + "/" + kRecordFileName, kRecordBytes, bytes) == ZEL_OK)
    record.Decode(bytes);
  return record;
}

bool CloudSaveBlob::WriteSyncRecord(const std::string& saveFolder, SyncRecord& record, const std::string& userId) {
  // Zeroing the whole field leaves no trace of a longer, earlier id, and an invalid user id is
  // stored as an empty one. The caller's record is changed too, not just the file.
  std::memset(record.userId, 0, kUserIdBytes);
  if (SaveManager::IsValidUserId(userId.c_str())) std::memcpy(record.userId, userId.data(), userId.size());
  const std::vector<uint8_t> bytes = record.Encode();
  return SaveFileSystem::WriteFileAtomic(saveFolder + "/" + kRecordFileName, bytes.data(), bytes.size()) == ZEL_OK;
}

// ---- File list ----------------------------------------------------------------------------

std::vector<std::string> CloudSaveBlob::ListMatchFolders(const std::string& saveFolder, const std::string& userId) {
  std::vector<std::string> folders;
  // The id becomes part of a path, so it is checked before the path is built.
  if (!SaveManager::IsValidUserId(userId.c_str())) return folders;
  const std::string userFolder = std::string(kAsyncFolder) + "/" + userId;
  std::vector<SaveFileSystem::Entry> entries;
  if (SaveFileSystem::ListFolder(saveFolder + "/" + userFolder, entries) != ZEL_OK) return folders;
  for (const SaveFileSystem::Entry& e : entries)
    if (e.isFolder && e.name[0] != '.' && IsMatchId(e.name)) folders.push_back(userFolder + "/" + e.name);
  return folders;
}

std::vector<std::string> CloudSaveBlob::BuildFileList(const std::string& saveFolder, const std::string& userId) {
  std::vector<std::string> paths(std::begin(kFixedFiles), std::end(kFixedFiles));
  for (const std::string& folder : ListMatchFolders(saveFolder, userId)) {
    // The trailing slash tells Pack and Unpack that this entry is a folder without data; it lets a
    // match without card data survive the round trip.
    const std::string match = folder + "/";
    if (SaveFileSystem::FileExists(saveFolder + "/" + match + kCardFile))
      paths.push_back(match + kCardFile);
    else
      paths.push_back(match);
  }
  return paths;
}

bool CloudSaveBlob::IsAcceptedPath(const std::string& path, const std::string& userId) {
  for (const char* fixed : kFixedFiles)
    if (path == fixed) return true;
  if (!SaveManager::IsValidUserId(userId.c_str())) return false;
  const std::string prefix = std::string(kAsyncFolder) + "/" + userId + "/";
  if (path.compare(0, prefix.size(), prefix) != 0) return false;
  // For "42/carddata" the slash is at 2, the id is "42" and the tail "carddata". A bare "42" has
  // no slash and is refused, and so is anything deeper, since the tail must match exactly.
  const std::string rest = path.substr(prefix.size());
  const size_t slash = rest.find('/');
  if (slash == std::string::npos || !IsMatchId(rest.substr(0, slash))) return false;
  const std::string tail = rest.substr(slash + 1);
  return tail.empty() || tail == kCardFile;
}

// ---- Packing ------------------------------------------------------------------------------

uint32_t CloudSaveBlob::Pack(const std::string& saveFolder, const std::string& userId,
                             const std::vector<std::string>& paths, std::vector<uint8_t>& blob) {
  // The buffer starts at the full limit and is cut to its real size at the end. After a failure it
  // can still have the full size, so callers must go by the returned value. The zero fill also
  // supplies the terminators of the user id and the paths.
  blob.assign(kMaxBlobBytes, 0);
  PutU32(&blob[0], kVersion);
  // Marks the data as compressed; Unpack takes it as stored bytes when this is zero.
  blob[12] = 1;
  if (SaveManager::IsValidUserId(userId.c_str())) std::memcpy(&blob[17], userId.data(), userId.size());
  // The table: every folder entry, and every listed file that exists, with its size now.
  std::vector<Entry> table;
  for (const std::string& p : paths) {
    if (!p.empty() && p.back() == '/') {
      table.push_back({p, 0});
      continue;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(saveFolder + "/" + p, ec);
    if (ec || !SaveFileSystem::FileExists(saveFolder + "/" + p)) continue;
    if (size >= kMaxBlobBytes) return 0;
    table.push_back({p, static_cast<uint32_t>(size)});
  }
  uint32_t at = kHeaderBytes;
  for (const Entry& e : table) {
    // An entry takes its path plus nine bytes: "savegame" as first entry moves the position from
    // 58 to 75.
    if (at + e.path.size() + kEntryExtraBytes > kMaxBlobBytes) return 0;
    std::memcpy(&blob[at], e.path.data(), e.path.size());
    at += static_cast<uint32_t>(e.path.size()) + 1;
    PutU32(&blob[at], 0);
    PutU32(&blob[at + 4], e.size);
    at += 8;
  }
  const uint32_t tableSize = at - kHeaderBytes;
  // The data: each file read whole, with exactly the size the table gives it.
  std::vector<uint8_t> data;
  for (const Entry& e : table) {
    if (e.path.back() == '/') continue;
    std::vector<uint8_t> bytes;
    // The size is already in the table, so a file that changed length since then fails the packing
    // instead of shifting the data of the files after it.
    if (SaveFileSystem::ReadFile(saveFolder + "/" + e.path, kMaxBlobBytes, bytes) != ZEL_OK || bytes.size() != e.size)
      return 0;
    // The limit applies to the uncompressed data as well, because it is first laid into the blob
    // behind the table.
    if (at + data.size() + bytes.size() >= kMaxBlobBytes) return 0;
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  // With the plain data directly behind the table, one CRC call covers both. This must happen
  // before the compressed bytes take the same place.
  std::memcpy(&blob[at], data.data(), data.size());
  const uint32_t crc = static_cast<uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), &blob[kHeaderBytes], static_cast<uInt>(tableSize + data.size())));
  // Compression needs up to compressBound bytes, more than the data for small or
  // incompressible data.
  uLongf packed = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> compressed(packed);
  if (compress(compressed.data(), &packed, data.data(), static_cast<uLong>(data.size())) != Z_OK) return 0;
  if (at + packed >= kMaxBlobBytes) return 0;
  std::memset(&blob[at], 0, data.size());
  std::memcpy(&blob[at], compressed.data(), packed);
  const uint32_t total = at + static_cast<uint32_t>(packed);
  // The CRC leaves out the header, so these fields can be filled in last. The single flag byte at
  // 12 makes the later offsets odd: size at 13, user id from 17 to 53, table size at 54, table
  // from 58.
  PutU32(&blob[4], crc);
  PutU32(&blob[8], total);
  PutU32(&blob[13], static_cast<uint32_t>(data.size()));
  PutU32(&blob[54], tableSize);
  blob.resize(total);
  return crc;
}

// ---- Unpacking ----------------------------------------------------------------------------

uint32_t CloudSaveBlob::Unpack(const std::vector<uint8_t>& blob, const std::string& saveFolder,
                               const std::string& userId, uint32_t* crcOut, bool replaceMatches) {
  constexpr uint32_t kFailure = 2;
  // The comma form logs the reason and then returns 2.
  if (blob.size() < kHeaderBytes || blob.size() > kMaxBlobBytes) return Fail("blob size"), kFailure;
  const uint8_t* b = blob.data();
  // The order of the checks below matters: each subtraction relies on the test before it. A total
  // of 50 would make total - 58 come out as 4294967288.
  const uint32_t total = GetU32(b + 8);
  const uint32_t dataSize = GetU32(b + 13);
  const uint32_t tableSize = GetU32(b + 54);
  // A total below the header's own size would wrap the sizes worked out from it.
  if (GetU32(b) != kVersion || total < kHeaderBytes || total > kMaxBlobBytes || total > blob.size() ||
      tableSize > total - kHeaderBytes ||
      dataSize > kMaxBlobBytes - kHeaderBytes - tableSize)
    return Fail("bad header"), kFailure;
  // The writer must be the signed-in user.
  if (std::memchr(b + 17, 0, kUserIdBytes) == nullptr || userId != reinterpret_cast<const char*>(b + 17))
    return Fail("the blob belongs to another user"), kFailure;
  // The data, unpacked into a buffer bounded by the blob's limit, not by the size it claims.
  const uint8_t* payload = b + kHeaderBytes + tableSize;
  // Cannot wrap, since the header check keeps the table within total.
  const uint32_t payloadSize = total - kHeaderBytes - tableSize;
  std::vector<uint8_t> data;
  if (b[12] != 0) {
    data.resize(kMaxBlobBytes);
    // On entry this is the room in the buffer, afterwards the number of bytes produced. Data that
    // would need more room makes uncompress fail.
    uLongf got = kMaxBlobBytes;
    if (uncompress(data.data(), &got, payload, payloadSize) != Z_OK || got != dataSize)
      return Fail("the data does not unpack"), kFailure;
    data.resize(got);
  } else {
    if (payloadSize != dataSize) return Fail("bad data size"), kFailure;
    data.assign(payload, payload + payloadSize);
  }
  // Running the CRC over the table and then the unpacked data gives the same value as Pack's
  // single pass over both.
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, b + kHeaderBytes, tableSize);
  crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
  if (static_cast<uint32_t>(crc) != GetU32(b + 4)) return Fail("CRC mismatch"), kFailure;
  // The table, read whole and checked before anything is written.
  std::vector<Entry> table;
  // Summed in 64 bits so that large claimed sizes cannot wrap around to a small total.
  uint64_t used = 0;
  for (uint32_t at = 0; at < tableSize;) {
    const uint8_t* start = b + kHeaderBytes + at;
    const void* end = std::memchr(start, 0, tableSize - at);
    if (!end) return Fail("table entry runs past the table"), kFailure;
    const uint32_t len = static_cast<uint32_t>(static_cast<const uint8_t*>(end) - start);
    // Finding the zero is not enough: the eight bytes after it must lie inside the table too. It
    // also keeps the position from passing tableSize, so the loop ends exactly there.
    if (at + len + kEntryExtraBytes > tableSize) return Fail("table entry runs past the table"), kFailure;
    Entry e{std::string(reinterpret_cast<const char*>(start), len), GetU32(start + len + 5)};
    if (!IsAcceptedPath(e.path, userId)) return Fail("a path outside the save files"), kFailure;
    // An empty path was refused just before, so there is a last character to look at.
    if (e.path.back() == '/' && e.size != 0) return Fail("a folder entry with data"), kFailure;
    used += e.size;
    if (used > data.size()) return Fail("an entry reads past the data"), kFailure;
    table.push_back(e);
    at += len + kEntryExtraBytes;
  }
  // The sizes must use up the data exactly; staging below relies on this when it cuts the data by
  // running position.
  if (used != data.size()) return Fail("data left over"), kFailure;
  // Staging: every file written below a staging folder; the save files are replaced only
  // once all of them are there.
  const std::string stage = saveFolder + "/" + kStagingFolder;
  // Clears what an interrupted earlier run may have left, so that only this blob's files are in
  // the folder.
  SaveFileSystem::RemoveTree(stage);
  bool ok = SaveFileSystem::CreateFolders(stage, 0700) == ZEL_OK;
  uint64_t pos = 0;
  for (const Entry& e : table) {
    if (!ok) break;
    const std::string target = stage + "/" + e.path;
    // For a file this is the part before the last slash, which is the staging folder itself for
    // "savegame".
    const std::string folder = e.path.back() == '/' ? target : target.substr(0, target.rfind('/'));
    ok = SaveFileSystem::CreateFolders(folder, 0700) == ZEL_OK;
    if (ok && e.path.back() != '/')
      ok = SaveFileSystem::WriteFileAtomic(target, data.data() + pos, e.size) == ZEL_OK;
    pos += e.size;
  }
  if (!ok) {
    SaveFileSystem::RemoveTree(stage);
    return Fail("the files could not be staged"), kFailure;
  }
  // Failures to remove an old match folder are logged and ignored: the blob's own folders are
  // written either way.
  if (replaceMatches)
    for (const std::string& folder : ListMatchFolders(saveFolder, userId))
      if (ZelFailed(SaveFileSystem::RemoveTree(saveFolder + "/" + folder))) Fail("an old match folder stays");
  for (const Entry& e : table) {
    const std::string target = saveFolder + "/" + e.path;
    if (e.path.back() == '/') {
      SaveFileSystem::CreateFolders(target, 0700);
      continue;
    }
    // The match folder may have just been removed, or may never have existed on this device, and
    // rename does not create it.
    SaveFileSystem::CreateFolders(target.substr(0, target.rfind('/')), 0700);
    std::error_code ec;
    std::filesystem::rename(stage + "/" + e.path, target, ec);
    if (ec) ok = false;
  }
  SaveFileSystem::RemoveTree(stage);
  if (!ok) return Fail("a staged file could not replace the save file"), kFailure;
  // Written only on success; after a failure the caller's variable keeps its old value.
  if (crcOut) *crcOut = static_cast<uint32_t>(crc);
  return 1;
}
