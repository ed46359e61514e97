// The achievement bookkeeping of the signed-in player.
// Stand-in: the notifications that match code sends, which do nothing yet, and the progress
// hooks of the end of a match, which are counted.
#pragma once
#include <cstdint>

class AchievementsMan {
 public:
  // A weapon was fired (achievement bookkeeping).
  static void OnWeaponFired(int32_t weaponId) { (void)weaponId; }
  // A human team's creature used a weapon from a flying utility (an empty hook here).
  static void OnWeaponUsedFromUtility(int32_t weaponId) { (void)weaponId; }
  // A creature collected a crate of the kind (0 weapon, 1 utility, 2 health, 4 coin; an empty
  // hook here).
  static void OnCrateCollected(uint32_t kind) { (void)kind; }

  // ---- The progress of the end of a match ----------------------------------------------------
  // Mission progress (after a tutorial and after a won campaign mission), a match won, the
  // games-played counter and a ranked win.
  struct Progress {
    uint32_t missions = 0;
    uint32_t matchesWon = 0;
    uint32_t gamesCounted = 0;
    uint32_t rankedWins = 0;
  };
  static void OnMissionProgress() { ++Record().missions; }
  static void OnMatchWon() { ++Record().matchesWon; }
  static void CountGamePlayed() { ++Record().gamesCounted; }
  static void OnRankedWin() { ++Record().rankedWins; }
  static const Progress& GetProgress() { return Record(); }
  static void ClearProgress() { Record() = Progress(); }

  // A team is about to play or use the card (an index of the card table; an empty hook here).
  static void OnCardUsed(int32_t card) { (void)card; }

 private:
  static Progress& Record() {
    static Progress progress;
    return progress;
  }
};
