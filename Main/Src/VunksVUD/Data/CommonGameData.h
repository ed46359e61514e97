// The global game set-up object. Stand-in: the device-class queries, the current game set-up
// and the few options and front-end values the start-up and the game flow read; the option
// and challenge data files are not read yet, so their values are the defaults.
#pragma once
#include <cstdint>

#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksiPhoneZIZ/Classes/HostMemory.h"
#include "XBase/ZelPtr.h"

class CommonGameData {
 public:
  // The high-definition landscape size (2560 x 1280) is always in use on this platform.
  static bool IsHighDefinition() { return true; }
  // Every machine this runs on is a desktop.
  static bool IsDesktop() { return true; }
  // The large-screen bundle set: a desktop with more than 0xF6FF000 bytes of memory.
  static bool UseLargeScreenBundles() { return IsDesktop() && GetHostMemory() > 0xF6FF000ull; }

  // Counted so that the start-up can be followed; the data files come later.
  void Initialize() { ++m_Initializations; }
  void LoadGameOptions() { ++m_OptionLoads; }
  void LoadChallenges() { ++m_ChallengeLoads; }
  uint32_t GetInitializeCount() const { return m_Initializations; }
  uint32_t GetOptionLoadCount() const { return m_OptionLoads; }
  uint32_t GetChallengeLoadCount() const { return m_ChallengeLoads; }

  // The game options "Frontend" (0: start straight into a game) and "LoadReplay".
  uint32_t GetFrontendOption() const { return m_FrontendOption; }
  void SetFrontendOption(uint32_t value) { m_FrontendOption = value; }
  uint32_t GetLoadReplayOption() const { return m_LoadReplayOption; }

  // The current game set-up (one reference held; null before one is set).
  void SetGameData(GameData* data) { m_GameData = data; }
  GameData* GetGameData() const { return m_GameData.Get(); }

  // The screen the front end returns to, and its copy in the game feedback.
  uint32_t GetUIReturnScreen() const { return m_ReturnScreen; }
  void SetUIReturnScreen(uint32_t screen) { m_ReturnScreen = screen; }
  void CopyReturnScreenToFeedback() { m_FeedbackReturnScreen = m_ReturnScreen; }
  uint32_t GetFeedbackReturnScreen() const { return m_FeedbackReturnScreen; }

  // Pads 0-3; others are ignored.
  void SetActivePad(uint32_t pad) {
    if (pad <= 3) m_ActivePad = pad;
  }
  uint32_t GetActivePad() const { return m_ActivePad; }

  // The one instance (embedded in StartUp), null while none exists.
  CommonGameData() { s_Instance = this; }
  ~CommonGameData() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  CommonGameData(const CommonGameData&) = delete;
  CommonGameData& operator=(const CommonGameData&) = delete;
  static CommonGameData* GetInstance() { return s_Instance; }

  // The save and the load of the game data through the save-file writer, which sets its last
  // result before they return. The flag is the requester's; the profile summary comes later.
  void BuildProgressSummary(bool flag) {
    (void)flag;
    SaveData::WriteSavedGame();
  }
  void LoadSavedGame(bool flag) {
    (void)flag;
    SaveData::ReadSavedGame();
  }
  // Re-applies the saved music and effects volumes; counted until the volumes are saved.
  void RefreshVolumes() { ++m_VolumeRefreshes; }
  uint32_t GetVolumeRefreshCount() const { return m_VolumeRefreshes; }

 private:
  static inline CommonGameData* s_Instance = nullptr;
  uint32_t m_VolumeRefreshes = 0;
  uint32_t m_Initializations = 0;
  uint32_t m_OptionLoads = 0;
  uint32_t m_ChallengeLoads = 0;
  uint32_t m_FrontendOption = 1;
  uint32_t m_LoadReplayOption = 0;
  ZelPtr<GameData> m_GameData;
  uint32_t m_ReturnScreen = 0;
  uint32_t m_FeedbackReturnScreen = 0;
  uint32_t m_ActivePad = 0;
};
