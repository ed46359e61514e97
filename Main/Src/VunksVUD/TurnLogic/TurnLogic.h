// The turn logic of a match: the base machine with the match's own states and rules (ammunition,
// the card phases, the replay decision, hand-over and the asynchronous turn).
// Stand-in: the base machine behind its own global pointer, and the team statistic totals.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"

class Vunk;

class TurnLogic : public BaseTurnLogic {
 public:
  TurnLogic() { s_Instance = this; }
  ~TurnLogic() override {
    if (s_Instance == this) s_Instance = nullptr;
  }

  // Null outside a match.
  static TurnLogic* GetInstance() { return s_Instance; }

  // Over the Vunks of team: the summed enemy kills, the summed damage dealt less the damage
  // they did themselves (0 when that is more), the largest kills and the largest damage of one turn. All 0 without
  // a Vunk manager.
  struct TeamStats {
    uint32_t kills = 0;
    uint32_t netDamage = 0;
    uint32_t bestTurnKills = 0;
    uint32_t bestTurnDamage = 0;
  };
  TeamStats GetTeamStats(uint32_t team) const;

  // ---- Survival waves and round results (TurnLogicSurvival.cpp, TurnLogicResults.cpp) --------
  // The per-team round record that the game host keeps across the rounds of a match: five
  // counters in this order. The host installs the hook that hands out a team's counters (null
  // for a team it keeps no record of); a team without a record counts each round on its own.
  enum RoundCounter : uint32_t {
    kRoundsPlayed = 0,
    kRoundsWon = 1,
    kRoundsDrawn = 2,
    kRoundVunksKilled = 3,
    kRoundVunksLost = 4,
    kNumRoundCounters = 5,
  };
  using RoundRecordFn = uint32_t* (*)(uint32_t team);
  static void SetRoundRecordHook(RoundRecordFn fn) { s_RoundRecord = fn; }
  static uint32_t* RoundRecord(uint32_t team) { return s_RoundRecord ? s_RoundRecord(team) : nullptr; }

  // The texts of the survival commentary.
  static constexpr const char* kNextWaveTextKeys[4] = {"FEText.NextWave1", "FEText.NextWave2", "FEText.NextWave3",
                                                       "FEText.NextWave4"};
  static constexpr const char* k10KillStreakTextKey = "FEText.10KillStreak";
  static constexpr const char* k20KillStreakTextKey = "FEText.Comm.20KillStreak";
  static constexpr const char* k30KillStreakTextKey = "FEText.Comm.30KillStreak";
  static constexpr const char* kUltraDamageTextKey = "FEText.Comm.UltraDamage";
  static constexpr const char* kDoubleKillTextKey = "FEText.Comm.DoubleKill";
  static constexpr const char* kTripleKillTextKey = "FEText.Comm.TripleKill";
  static constexpr const char* kMultiKillTextKey = "FEText.Comm.MultiKill";
  static constexpr const char* kFirstBloodTextKey = "FEText.Comm.FirstBlood";
  static constexpr const char* kPunchersChanceTextKey = "FEText.Comm.PunchersChance";
  static constexpr const char* kSurvivorTextKey = "FEText.Comm.Survivor";
  static constexpr const char* kCastawayTextKey = "FEText.Comm.Castaway";
  static constexpr const char* kScoreLineFormat = "Current Score is %d";
  // Whole seconds of survival after which the survivor and the castaway lines are said.
  static constexpr uint32_t kSurvivorSeconds = 600;
  static constexpr uint32_t kCastawaySeconds = 1200;
  // The human team's net damage that earns the ultra-damage line.
  static constexpr uint32_t kUltraDamage = 1000;
  // A challenge won without a human team's time counts this many seconds.
  static constexpr uint32_t kNoHumanTeamSeconds = 59940;
  // The text keys the survival commentary looks up (the data test of the string tables
  // checks them).
  static void CollectSurvivalTextKeys(std::vector<std::string>& keys);

  // A survival game's start of a turn on which computer Vunks lie dead: each comes back by
  // the wave rule (with the kill-time bonus when a computer Vunk is about to play), then the
  // kill, first-blood, puncher's-chance and time lines (each once a match) and the score line.
  void UpdateSurvivalKills();
  // The wave rule for one dead computer Vunk: by the human team's kills, the computer team's
  // Control and the health it comes back with, and the wave's line (each once a match); then
  // the ultra-damage line once the human team's net damage reaches 1000.
  void RespawnSurvivalVunk(Vunk* vunk);
  // The end of a round: the round records of every team, the rank records of their saved
  // profiles when the match is decided or drawn, the campaign's progress in a challenge game.
  void RecordRoundResults();
  // Which of the four wave lines have been shown this match (outside the snapshot).
  bool IsWaveAnnounced(uint32_t wave) const { return wave < 4 && m_WaveAnnounced[wave]; }
  // All four wave lines unshown again (the match's Initialize).
  void ClearWaveAnnounced() {
    for (bool& shown : m_WaveAnnounced) shown = false;
  }
 private:
  static inline TurnLogic* s_Instance = nullptr;
  // -- survival waves and round results --
  static inline RoundRecordFn s_RoundRecord = nullptr;
  bool m_WaveAnnounced[4] = {false, false, false, false};
};
