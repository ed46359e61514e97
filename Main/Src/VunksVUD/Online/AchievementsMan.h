// The player's 22 achievements: the game reports events (a won match, a mission, a card, a
// crate, a weapon …), the counters and unlocks are kept in the settings store, and every unlock
// waiting for the web service is submitted while the player is signed in; the game-centre
// bridge reports them on its own side.
//
// A game manager of the front-end and the game task tree (GameFlow makes one when it builds
// either); one instance at a time is reachable through GetInstance. The reports work on the
// settings store alone, so they need no instance; what they read of the match comes through the
// match interface that the application installs.
//
// Settings keys (unsigned): "AchievementId_%d" and "GCAchievementId_%d" (0 locked, 1 unlocked and
// waiting, 2 confirmed by the web service or reported by the bridge), the counters
// "Achievement100Games", "Achievement5Ranked", "Achievement100Vunks",
// "Achievement100HealthCrates", "Achievement100UtilityCrates", and "AchievementWeapon_%d" for the
// five animal weapons.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Online/AchievementsMatch.h"

class AchievementsMan : public BaseManager {
  ZEL_DECLARE_CLASS(AchievementsMan, XEntityClass)

 public:
  static constexpr int32_t kNumAchievements = 22;
  // Game-clock milliseconds between two attempts at a web submission.
  static constexpr uint32_t kSubmitIntervalMs = 8000;

  AchievementsMan();
  // Logs "AchievementsMan dead.".
  ~AchievementsMan() override;

  // Null while none exists (between CleanUp and the next constructor).
  static AchievementsMan* GetInstance() { return s_Instance; }

  // ---- Task ----------------------------------------------------------------------------------
  // Marks and the in-flight flag cleared, the broadcast pop-up made as a child.
  void Initialize() override;
  // The web submission when one is due, then the bridge's reports; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The submission's callbacks dropped (its completion never reaches this manager) and the
  // global pointer cleared.
  void CleanUp() override;

  // ---- The match -----------------------------------------------------------------------------
  // Installed by the application; null puts back the answers of no match.
  static void SetMatch(const AchievementsMatch* match);
  static const AchievementsMatch& GetMatch();

  // ---- Unlocks and reports ---------------------------------------------------------------------
  // Both keys of the id from 0 to 1 (saved only when one changed); an id outside 0-21 is ignored.
  static void UnlockAchievementLocal(int32_t id);

  // End of a match with one alliance group left and a human winner: 0-3 by the vanquished class.
  static void CheckVanquishedClass();
  // The same moment: "Achievement100Games", 10 at 100.
  static void CountFinishedGame();
  // A tutorial, or a campaign section with every best time: missions 2, 8, 14, 20, 26.
  static void OnMissionComplete();
  // A won ranked asynchronous match: "Achievement5Ranked", 11 at 5; 12 with the Prod selected.
  static void OnRankedMatchWon();
  // An enemy Vunk killed in a Bodycount match: "Achievement100Vunks", 13 at 100.
  static void OnBodycountKill();
  // A card about to be played (its index in the card table): 14; 15 and 16 in a ranked match.
  static void OnCardPlayed(int32_t card);
  // The chosen hand taken in a ranked match: 17 for ten gold cards.
  static void CheckGoldHand();
  // A crate collected (1 utility, 2 health): 19 and 18 at 100.
  static void OnCrateCollected(uint32_t type);
  // A weapon fired: the five animal weapons together unlock 20, the Black Hole 21.
  static void OnWeaponUsed(int32_t weaponId);

  // A human team's Vunk used a weapon from a flying utility: one of the moments the match
  // reports that unlock nothing.
  static void OnWeaponUsedFromUtility(int32_t weaponId) { (void)weaponId; }

  // ---- The tables --------------------------------------------------------------------------
  // The bridge's identifier, the title and the description of an id; null outside 0-21.
  static const char* GetGameCenterIdentifier(int32_t id);
  static const char* GetTitle(int32_t id);
  static const char* GetDescription(int32_t id);
  // The front end's description keys, "FEText.Achievement<id + 1>Desc".
  static std::string DescriptionTextKey(int32_t id);
  static void CollectTextKeys(std::vector<std::string>& keys);

  // ---- What the tests read -------------------------------------------------------------------
  bool IsSubmitInFlight() const { return m_SubmitInFlight != 0; }
  uint32_t GetNextSubmitTime() const { return m_NextSubmitTime; }
  // The list of ids waiting for the web service ("0,3,17"); marks them pending when mark is set.
  std::string BuildSubmissionList(bool mark);

 private:
  // The completion of the web submission.
  void OnSubmissionDone();

  static inline AchievementsMan* s_Instance = nullptr;
  static inline const AchievementsMatch* s_Match = nullptr;

  uint32_t m_NextSubmitTime = 0;   // game-clock ms
  uint32_t m_SubmitInterval = kSubmitIntervalMs;
  uint8_t m_Pending[kNumAchievements] = {};
  uint8_t m_SubmitInFlight = 0;
};
