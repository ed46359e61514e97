// The save-file writer: reads and writes the player's saved game data, keeps the result of
// the last save or load, and reads and deletes the seed file of a running game. Stand-in: the
// saved game data ("savegame") is not written or read yet, so every save and load fails (the
// save prompts then show that the progress could not be saved) unless a test chooses another
// outcome. The seed file is real.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/XLog.h"

class SaveGameData;

class SaveData {
 public:
  // Results of a save or load.
  static constexpr uint32_t kResultNone = 0;
  static constexpr uint32_t kResultSuccess = 1;
  static constexpr uint32_t kResultFailure = 2;

  // The seed file of a game: the magic word, then the seed (u32 values, little-endian).
  static constexpr const char* kSeedFileName = "seeddata";
  static constexpr uint32_t kSeedMagic = 0x1234007;
  // Largest seed file read (the size of the shared save buffer).
  static constexpr uint32_t kSeedFileMaxBytes = 2048000;

  // 1 success, 2 failure, 0 before any save or load.
  static uint32_t GetLastResult() { return s_LastResult; }
  // The same value, as the sequences that poll for it read it.
  static uint32_t PollLastResult() { return s_LastResult; }
  // The writer's start: an empty operation.
  static void BeginSave() {}

  // The save and load of the player's saved game data ("savegame"): the last result is set
  // before they return. Nothing is written or read yet: both fail (a save says so in the log).
  static void SaveGame(SaveGameData* save) {
    (void)save;
    s_LastResult = s_Outcome;
    if (s_LastResult != kResultSuccess)
      ZelLogText(kZelLogUnit, kZelLogWarning, "SaveData: the saved game cannot be written yet\n");
  }
  static void LoadGame(SaveGameData* save) {
    (void)save;
    s_LastResult = s_Outcome;
  }

  // What the stand-in's saves and loads give from now on: failure, unless a test that follows
  // another path of the save prompts chooses success.
  static void SetOutcome(uint32_t result) { s_Outcome = result; }
  static void ResetLastResult() { s_LastResult = kResultNone; }

  // The seed behind the magic word of "seeddata" in folder (a folder below the save folder;
  // null or "" is the save folder itself). A missing file gives the fallback; a file whose
  // magic differs, that is too short or too large, or that cannot be read gives 0 (logged).
  // A folder that would leave the save folder gives 0 (logged).
  static uint32_t ReadSeedFile(const char* folder = nullptr);
  // The folder of the current game's seed file below the save folder: the asynchronous
  // match's snapshot folder while one runs, else "" (the save folder itself).
  static XString GetGameFolder();
  // The path of file in folder below the save folder (null or "": the save folder itself).
  // The folder may come from match data: false when it is absolute, has a storage prefix or
  // climbs out of the save folder.
  static bool PathInSaveFolder(const char* folder, const char* file, XString& path);
  static void SetSeedFallback(uint32_t value) { s_SeedFallback = value; }
  static uint32_t GetSeedFallback() { return s_SeedFallback; }
  // Deletes "seeddata" in folder (as above). With refund, the cards the game had put in play
  // and not used go back to the player's deck, through the refund hook.
  static void DeleteSeedFile(const char* folder = nullptr, bool refund = false);

  // The cards' refund of unplayed cards; unset until the cards code installs it.
  using RefundHook = void (*)();
  static void SetCardRefundHook(RefundHook hook) { s_CardRefund = hook; }

 private:
  static inline uint32_t s_LastResult = kResultNone;
  static inline uint32_t s_Outcome = kResultFailure;
  static inline uint32_t s_SeedFallback = 0;
  static inline RefundHook s_CardRefund = nullptr;
};
