// The binary save files of the save folder: the player's saved game data ("savegame", the
// container stream of the SaveGameData graph), a container graph as "snapshot", and the files
// of a resumable game ("landdata", "snapdata", "seeddata", "turnnumdata", "carddata") at the
// top of the save folder or in a folder below it. Every file is the magic word 0x01234007
// (little-endian) and a payload, written whole from one shared save buffer.
//
// Files are replaced atomically (the old file stays until the new one is complete) and read
// bounded: a file of fewer than 4 bytes or larger than the buffer is refused, and only the
// bytes actually read are used. A "savegame" is read into a fresh graph and the live save
// takes it only when the whole stream was read. The last result is 0 before any save or load,
// 1 success, 2 failure.
#pragma once
#include <cstdint>

#include "XBase/XString.h"

class DataSnapshot;
class NetStreamImpl;
class XContainer;

class SaveData {
 public:
  // Results of a save or load.
  static constexpr uint32_t kResultNone = 0;
  static constexpr uint32_t kResultSuccess = 1;
  static constexpr uint32_t kResultFailure = 2;

  // The magic word at the start of every file.
  static constexpr uint32_t kSaveMagic = 0x01234007;
  static constexpr uint32_t kSeedMagic = kSaveMagic;
  static constexpr uint32_t kMagicBytes = 4;
  // The save buffer: high-definition devices (this platform) and the others.
  static constexpr uint32_t kBufferSizeHD = 2048000;
  static constexpr uint32_t kBufferSizeSD = 512000;
  static constexpr uint32_t kSeedFileMaxBytes = kBufferSizeHD;

  static constexpr const char* kSaveGameFileName = "savegame";
  static constexpr const char* kSnapshotFileName = "snapshot";
  static constexpr const char* kLandFileName = "landdata";
  static constexpr const char* kSnapFileName = "snapdata";
  static constexpr const char* kSeedFileName = "seeddata";
  static constexpr const char* kTurnFileName = "turnnumdata";
  static constexpr const char* kCardFileName = "carddata";
  // The folders below the save folder that hold resumable games.
  static constexpr const char* kRestartFolder = "RestartSnapData";
  static constexpr const char* kAsyncFolder = "AsyncSnapshots";

  // The card file: 40 records of i32 card (-1 empty) and u32 played flag.
  static constexpr uint32_t kCardRecords = 40;
  static constexpr uint32_t kCardRecordBytes = 8;

  // 2048000 on a high-definition device (the device test decides; the flag is ignored).
  static uint32_t GetBufferSize(bool highDefinition = true);
  // The save buffer, allocated on first use and kept for the run.
  static uint8_t* GetBuffer();
  // The module's own container stream.
  static NetStreamImpl& GetStream();

  // Registers SaveGameData, TeamData, SchemeData, StringName, WeaponSchemeData, RankData and
  // TrophyData, in that order (the order is part of the format of "savegame"), once.
  static void RegisterContainerClasses();

  // Magic word + data as name in folder (null or "": the save folder itself; the folder is
  // created). Last result 1, or 2 (logged, the old file intact) when the payload is larger
  // than the buffer less 4 bytes, the folder is refused or the write fails.
  static bool WriteFile(const void* data, uint32_t length, const char* name, const char* folder = nullptr);
  // Reads name in folder into buffer, the magic word cleared first; the bytes read, 0 when the
  // file is missing, cannot be read, is shorter than 4 bytes or larger than capacity (logged).
  // The last file size is the file's size, 0 when it could not be opened.
  static uint32_t ReadFile(uint8_t* buffer, uint32_t capacity, const char* name, const char* folder = nullptr);
  static uint32_t GetLastFileSize() { return s_LastFileSize; }

  // Streams the container graph and writes it as "savegame" (result 2 when it cannot be
  // streamed); the load reads "savegame" into the existing graph, leaving it unchanged on any
  // failure (missing, wrong magic, cut or corrupt stream: result 2).
  static void SaveGame(XContainer* container);
  static void LoadGame(XContainer* container);
  // The same stream, written as "snapshot".
  static void SaveSnapshot(XContainer* container);
  // A caller's bytes as "savegame", and "savegame"'s payload into a caller's buffer (the
  // payload's length, 0 when missing or bad), without streaming.
  static void WriteRawSave(const void* data, uint32_t length);
  static uint32_t ReadRawSave(void* buffer, uint32_t capacity);
  static void DeleteFile(const char* name, const char* folder = nullptr);
  // Deletes the file on the background writer's thread, after the files given to it before;
  // the caller does not wait (every read and plain write waits for it first).
  static void DeleteFileInBackground(const char* name, const char* folder = nullptr);

  // 1 success, 2 failure, 0 before any save or load.
  static uint32_t GetLastResult() { return s_LastResult; }
  // The same value, as the sequences that poll for it read it.
  static uint32_t PollLastResult() { return s_LastResult; }
  static void ResetLastResult() { s_LastResult = kResultNone; }
  // The writer's start: an empty operation.
  static void BeginSave() {}
  static const char* GetSpaceRequiredStr() { return "SaveData::GetSpaceRequiredStr"; }
  static const char* GetDetails() { return "SaveData::GetDetails"; }
  // The detail texts a save shows in a system save browser (kind 1 the title, 2 the body);
  // this platform has none, so they go nowhere.
  static void SetDetailText(uint32_t kind, const char* text) {
    (void)kind;
    (void)text;
  }

  // The resumable game. The module's snapshot, taken with the asynchronous group (after
  // "seeddata" of folder is deleted when asked) and written whole into folder.
  static DataSnapshot& GetSnapshot();
  static void TakeAsyncSnapshot(const char* folder, bool deleteSeed);
  static bool SaveAsyncGame(const char* folder);
  // "landdata", "snapdata", "seeddata", "turnnumdata" and the card file; false when the
  // snapshot is not complete or a file could not be written.
  static bool SaveAsyncGameFiles(const DataSnapshot& snapshot, const char* folder);
  // The same files written by a thread of their own, so that the hand-over between turns does
  // not wait for the disk: false when the snapshot is not complete or a path is refused; a
  // file that cannot be written is logged by the writer. Every other file operation of this
  // module first waits for the writer, so nothing reads, deletes or writes a file under it.
  // It does not wait for the files given before: they are written first, and those of them
  // the writer has not begun are dropped when this call gives the same files again.
  static bool SaveAsyncGameInBackground(const char* folder);
  // Waits until the files handed to the writer are written (at once when there are none).
  static void WaitForBackgroundSaves();
  // Tests: while held, the writer begins no further files (a wait would wait for ever).
  static void HoldBackgroundSaves(bool held);
  // "landdata" and "snapdata" into the snapshot; false, the snapshot as it was, unless both
  // were read whole.
  static bool ReadAsyncSnapshotFiles(DataSnapshot& snapshot, const char* folder);
  // Restores the game of folder: nothing is restored (false) unless both snapshot files were
  // read; then the snapshot is restored and the current land's seed read from "seeddata".
  static bool LoadAsyncGameState(const char* folder);

  // The seed behind the magic word of "seeddata" in folder. A missing file gives the
  // fallback; a file whose magic differs, that is too short or too large, or that cannot be
  // read gives 0 (logged). A folder that is refused gives 0 (logged).
  static uint32_t ReadSeedFile(const char* folder = nullptr);
  static void SetSeedFallback(uint32_t value) { s_SeedFallback = value; }
  static uint32_t GetSeedFallback() { return s_SeedFallback; }
  // The turn number of "turnnumdata"; -1 when missing or bad.
  static int32_t ReadTurnNumberFile(const char* folder = nullptr);

  // The folder of the current game's files below the save folder: the asynchronous match's
  // snapshot folder while one runs, else "" (the save folder itself).
  static XString GetGameFolder();
  // The path of file in folder below the save folder (null or "": the save folder itself).
  // The folder may come from match data: false when it is absolute, has a storage prefix,
  // climbs out of the save folder, or lies under "AsyncSnapshots" in any form but
  // "AsyncSnapshots/<user id>/<digits>".
  static bool PathInSaveFolder(const char* folder, const char* file, XString& path);

  // "carddata" of folder: each hand card of the match's teams (in an asynchronous match only
  // the signed-in player's) and whether it was played. Nothing is written when no team holds
  // a card, or outside a match with player cards.
  static void SaveCardFile(const char* folder = nullptr);
  // Gives one copy of each unplayed card of folder's "carddata" back to the deck, deletes the
  // file and asks for an auto-save; nothing when the file is missing.
  static void RefundUnplayedCards(const char* folder = nullptr);
  // Deletes "seeddata" in folder; with refund the unplayed cards of the same folder go back.
  static void DeleteSeedFile(const char* folder = nullptr, bool refund = false);

  // What the saves ask of the match above the data library: the number of the turn being
  // played and the number of teams. Without them (outside a match) both are 0. The game
  // installs them at start-up.
  struct MatchHooks {
    uint32_t (*turnNumber)();
    uint32_t (*teamCount)();
  };
  static void SetMatchHooks(const MatchHooks& hooks) { s_MatchHooks = hooks; }
  // What the card file records of the match's cards: a team's hand of ten (null without one)
  // and whether the team has played a card. Installed by the cards manager while one exists;
  // without them no card file is written.
  static constexpr uint32_t kCardHandSize = 10;
  struct CardHooks {
    const int32_t* (*hand)(uint32_t team);
    bool (*played)(uint32_t card, uint32_t team);
  };
  static void SetCardHooks(const CardHooks& hooks) { s_CardHooks = hooks; }

 private:
  static bool BuildPath(const char* folder, const char* name, XString& path);
  // The path of name in folder for a write of length bytes, its folder made: false (logged)
  // when the bytes do not fit the save buffer with the magic word, or the path or folder fails.
  static bool PrepareWrite(const char* name, const char* folder, size_t length, XString& path);
  static void StreamAndWrite(XContainer* container, const char* name);

  static inline uint32_t s_LastResult = kResultNone;
  static inline uint32_t s_LastFileSize = 0;
  static inline uint32_t s_SeedFallback = 0;
  // The card file's records of the hands (played or not); false when there is none to write.
  static bool FillCardRecords(uint8_t* records);
  static inline MatchHooks s_MatchHooks = {nullptr, nullptr};
  static inline CardHooks s_CardHooks = {nullptr, nullptr};
};
