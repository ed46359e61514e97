// The formats of the cloud save: the sync record "syncinfo" (180 bytes) that remembers the
// last successful synchronisation, the list of save files that take part, and the packed save
// blob (at most 131072 bytes: a header, a file table and the files' data as one zlib stream)
// exchanged with the web service. The cloud sync service packs and unpacks through these.
//
// The blob comes from a server, so unpacking trusts nothing in it: the whole blob is checked
// first (version, sizes, the table running inside the blob, the CRC-32 of table and data, the
// writer's user id against the signed-in user, and every path against the paths the packer
// makes), the files are then written into a staging folder, and only when all of them are
// written do they replace the save files. Any failure leaves the save folder as it was.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CloudSaveBlob {
 public:
  static constexpr uint32_t kMaxBlobBytes = 131072;
  static constexpr uint32_t kVersion = 2;
  static constexpr uint32_t kHeaderBytes = 58;
  static constexpr uint32_t kUserIdBytes = 37;
  static constexpr uint32_t kRecordBytes = 180;
  static constexpr uint32_t kRecordReplyBytes = 124;
  static constexpr const char* kRecordFileName = "syncinfo";

  // The sync record as it is stored (little-endian fields).
  struct SyncRecord {
    uint32_t version = 2;
    char userId[kUserIdBytes] = {};
    uint32_t serverVersion = 0;
    uint32_t contentHash = 0;
    uint32_t replyNumber = 0;
    char replyText[kRecordReplyBytes] = {};
    void Clear() { *this = SyncRecord(); }
    std::vector<uint8_t> Encode() const;
    // False (the record cleared) unless bytes hold exactly one whole record with a
    // terminated user id that is empty or a valid user id.
    bool Decode(const std::vector<uint8_t>& bytes);
  };
  // "syncinfo" of saveFolder; a missing, short, long or garbled file gives a cleared record.
  static SyncRecord ReadSyncRecord(const std::string& saveFolder);
  // The signed-in user's id goes into the record, then the record is written atomically.
  static bool WriteSyncRecord(const std::string& saveFolder, SyncRecord& record, const std::string& userId);

  // The paths relative to the save folder that take part: "savegame", "SaveData.xml",
  // "SaveData2.xml", then for each match folder of the user (a non-zero number) its
  // "carddata", or the folder itself with a trailing "/" when it has none. Without a valid
  // user id no match is listed.
  static std::vector<std::string> BuildFileList(const std::string& saveFolder, const std::string& userId);

  // Packs the listed files into blob; the CRC-32 of table and data, 0 on failure (a listed
  // file that vanished before the table was built is left out).
  static uint32_t Pack(const std::string& saveFolder, const std::string& userId,
                       const std::vector<std::string>& paths, std::vector<uint8_t>& blob);
  // Checks the whole blob, then replaces the files it holds; 1 success, 2 failure (nothing
  // changed). crc receives the blob's CRC on success. With replaceMatches every match folder
  // of the user goes (with everything in it) once the blob's files are staged, before they
  // take their places, so the folders the blob lists are all the user keeps.
  static uint32_t Unpack(const std::vector<uint8_t>& blob, const std::string& saveFolder, const std::string& userId,
                         uint32_t* crc = nullptr, bool replaceMatches = false);
  // The user's match folders under "AsyncSnapshots" (names of non-zero numbers), relative to
  // the save folder, without a trailing "/"; none without a valid user id.
  static std::vector<std::string> ListMatchFolders(const std::string& saveFolder, const std::string& userId);
  // Whether a table path is one the packer makes for userId.
  static bool IsAcceptedPath(const std::string& path, const std::string& userId);
};
