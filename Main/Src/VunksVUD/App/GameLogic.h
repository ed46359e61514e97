// The host of one running game: it creates the world managers and, once the teams are known
// and the introduction is over, the match managers, as its own children; runs the mode
// machine from set-up to a running match and back through a restart; keeps the four team
// records that last across the rounds of a match; and hands the pad pass to the turn logic.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "XBase/ZelGuid.h"


class GameLogic : public BaseEntity {
  ZEL_DECLARE_CLASS(GameLogic, XEntityClass)

 public:
  enum Mode : uint32_t {
    kModeConstructed = 0,
    kModeWorldReady = 1,
    kModeRestartRequested = 2,
    kModeResetting = 3,
    kModeStarting = 4,
    kModeRebuilding = 5,
    kModeIntroScreens = 6,
    kModeRunning = 7,
  };
  // Game-data logic types.
  enum LogicKind : uint32_t {
    kLogicTutorial = 1,
    kLogicCampaign = 2,
    kLogicPractice = 3,
  };
  static constexpr uint32_t kTeams = 4;
  static constexpr uint32_t kMatchCounters = 5;
  static constexpr uint32_t kMaxNetworkTeams = 4;
  // The mode and the four team records; then the paused byte.
  static constexpr uint32_t kBlockSize = 4 + kTeams * 28;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // The notice shown before a practice match.
  static constexpr const char* kPracticeTextKey = "FEText.PracticeText";
  // The text keys the game logic looks up (the data test of the string tables checks them).
  static void CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kPracticeTextKey); }
  // The soak-test cheat: bit 13 of the game data's cheat mask.
  static constexpr uint32_t kCheatBitSoakTest = 13;
  struct TeamRecord {
    uint32_t id;  // one-byte id of the session player of this team; 0 until filled
    uint32_t spare;
    uint32_t counters[kMatchCounters];  // kept by the turn logic across the rounds
    // The counters by name: rounds played, won and drawn, Vunks killed and lost.
    uint32_t RoundsPlayed() const { return counters[TurnLogic::kRoundsPlayed]; }
    uint32_t RoundsWon() const { return counters[TurnLogic::kRoundsWon]; }
    uint32_t RoundsDrawn() const { return counters[TurnLogic::kRoundsDrawn]; }
    uint32_t VunksKilled() const { return counters[TurnLogic::kRoundVunksKilled]; }
    uint32_t VunksLost() const { return counters[TurnLogic::kRoundVunksLost]; }
  };

  GameLogic();
  ~GameLogic() override;

  // Null while no game runs.
  static GameLogic* GetInstance();

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A mode outside 0-7 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // --- Pad records (spare is ignored; each returns the player manager's frame counter) -----
  static uint32_t GetPadStateForPlayer(PadState& record, uint32_t flags, uint32_t playerId, uint32_t spare);
  static uint32_t GetPadStateForPad(PadState& record, uint32_t flags, uint32_t padId, uint32_t spare);
  // Any pad: scratch holds four records in a row.
  static uint32_t GetCombinedPadState(PadState& record, PadState* scratch, uint32_t flags, uint32_t spare);

  bool IsRunning() const { return m_Mode == kModeRunning; }
  // The turn logic's wind (of a match or a tutorial), 0 without one.
  float GetWind() const;
  // Seconds of the turn timer plus 1 (the number the HUD shows), 0 without a turn logic.
  float GetTurnTimeDisplay() const;
  void PauseChildren();
  void ResumeChildren();
  void Restart();
  void RestartFresh();

  uint32_t GetMode() const { return m_Mode; }
  const TeamRecord& GetTeamRecord(uint32_t index) const { return m_Teams[index % kTeams]; }
  TeamRecord& EditTeamRecord(uint32_t index) { return m_Teams[index % kTeams]; }
  // Whether the practice introduction has been shown since the program started.
  static bool WasPracticeIntroShown();

  // The steps of the mode machine.
  void SetUpWorld();
  void ShowPracticeIntro();
  void WaitForIntroScreens();
  void OnIntroDone();
  void StartWhenReady();
  // False when a network game had to be left (no shared set-up or a team missing).
  bool SetUpTeams();
  void CreateGameManagers();
  void ResetWorld();

 private:
  // Created by class id, Initialize, PostInitialize, then a child of the game logic; null
  // (logged) when the class is not available.
  TaskObject* CreateChild(const _ZELGUID& clsid, const char* name);
  void LeaveNetworkGame(const char* why);

  uint32_t m_Mode;
  TeamRecord m_Teams[kTeams];
};
static_assert(GameLogic::kMatchCounters == TurnLogic::kNumRoundCounters, "the round record's counters");
