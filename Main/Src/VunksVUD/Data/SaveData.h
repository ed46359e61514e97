// The save-file writer: reads and writes the player's saved game data and keeps the result of
// the last save or load. Stand-in: nothing is written or read yet; each save or load sets the
// last result to the outcome in force (success unless a test sets another).
#pragma once
#include <cstdint>

class SaveData {
 public:
  // Results of a save or load.
  static constexpr uint32_t kResultNone = 0;
  static constexpr uint32_t kResultSuccess = 1;
  static constexpr uint32_t kResultFailure = 2;

  // 1 success, 2 failure, 0 before any save or load.
  static uint32_t GetLastResult() { return s_LastResult; }
  // The same value, as the sequences that poll for it read it.
  static uint32_t PollLastResult() { return s_LastResult; }
  // The writer's start: an empty operation.
  static void BeginSave() {}

  // The writer's save and load of the game data: the last result is set before they return.
  static void WriteSavedGame() { s_LastResult = s_Outcome; }
  static void ReadSavedGame() { s_LastResult = s_Outcome; }

  // What the stand-in's saves and loads give from now on (tests choose failures with it).
  static void SetOutcome(uint32_t result) { s_Outcome = result; }
  static void ResetLastResult() { s_LastResult = kResultNone; }

 private:
  static inline uint32_t s_LastResult = kResultNone;
  static inline uint32_t s_Outcome = kResultSuccess;
};
