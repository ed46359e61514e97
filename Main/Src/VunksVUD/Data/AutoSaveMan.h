// The auto-save: code that changed the player's persistent game data asks for a save, and the
// manager starts the save sequence at the next frame at which none is running and no auto-save
// screen is showing. The sequence itself (its prompts, then the game-data save) belongs to the
// game's save prompts above this library; they and the front end are reached through hooks
// the game installs. Without them there is nothing to run a save and no screen: requests are
// dropped at the next frame.
#pragma once
#include <cstdint>

#include "XApp/Service.h"
#include "XApp/XEntityClass.h"

class AutoSaveMan : public Service {
  ZEL_DECLARE_CLASS(AutoSaveMan, XEntityClass)

 public:
  // What the manager needs of the save prompts: their flag word (bit 0 set while no
  // sequence runs, bit 1 the auto-save switch), the start of the auto-save sequence, and one
  // step of their per-frame update.
  struct SaveSequence {
    uint32_t (*flags)();
    void (*startAutoSave)();
    void (*update)();
  };
  static void SetSaveSequence(const SaveSequence& sequence) { s_Sequence = sequence; }
  // Whether an auto-save screen (which runs the same sequence itself) exists.
  using ScreenQueryFn = bool (*)();
  static void SetAutoSaveScreenQuery(ScreenQueryFn fn) { s_ScreenExists = fn; }

  static constexpr uint32_t kIdleBit = 1u << 0;
  static constexpr uint32_t kSwitchBit = 1u << 1;

  AutoSaveMan();
  ~AutoSaveMan() override;
  // Null while none exists.
  static AutoSaveMan* GetInstance() { return s_Instance; }

  // Asks for a save. A request made while a sequence runs is kept and runs one more sequence
  // after it, so changes made after that sequence wrote its data are not left unsaved.
  static void RequestAutoSave();
  bool CanStartAutoSave() const;
  bool IsPending() const { return m_Pending != 0; }
  bool IsSaving() const { return m_Saving != 0; }
  // The requests made in this run (with or without a manager), for the callers' tests.
  static uint32_t GetRequestCount() { return s_Requests; }
  static void ResetRequestCount() { s_Requests = 0; }

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;

 private:
  static bool AutoSaveScreenExists() { return s_ScreenExists && s_ScreenExists(); }

  uint8_t m_Pending = 0;
  uint8_t m_Saving = 0;

  static inline AutoSaveMan* s_Instance = nullptr;
  static inline uint32_t s_Requests = 0;
  static inline SaveSequence s_Sequence = {nullptr, nullptr, nullptr};
  static inline ScreenQueryFn s_ScreenExists = nullptr;
};
