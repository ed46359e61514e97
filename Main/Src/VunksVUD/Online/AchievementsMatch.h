// What the achievement reports read of the match being played. The match stands above the
// online services, so the application installs an implementation at start-up
// (AchievementsMan::SetMatch); this base answers as when no match is played, so that a report
// that needs the match unlocks nothing.
#pragma once
#include <cstdint>

class AchievementsMatch {
 public:
  static constexpr uint32_t kHandSize = 10;

  struct VunkInfo {
    uint32_t team = 0;
    uint32_t turnsTaken = 0;  // the Vunk's own turns
    uint32_t vunkClass = 0;   // 0 Soldier, 1 Scout, 2 Scientist, 3 Heavy
  };
  struct PlayedCard {
    int32_t card = -1;
    int32_t team = -1;
  };

  virtual ~AchievementsMatch() = default;

  // The asynchronous match helper: an asynchronous match runs, the team in play is the
  // signed-in player's, the match is a friendly one, a team of the match is the player's.
  virtual bool IsAsyncMatchRunning() const { return false; }
  virtual bool IsLocalTeamTurn() const { return true; }
  virtual bool IsFriendlyMatch() const { return false; }
  virtual bool IsTeamLocal(uint32_t team) const {
    (void)team;
    return false;
  }

  // The teams: how many the set-up has, the sole survivor (-1 while none), the team in play
  // (-1 outside a match) and the turns a team has taken.
  virtual uint32_t GetNumTeams() const { return 0; }
  virtual int32_t GetWinningTeam() const { return -1; }
  virtual int32_t GetTeamInPlay() const { return -1; }
  virtual uint32_t GetTeamTurnsTaken(uint32_t team) const {
    (void)team;
    return 0;
  }

  // The Vunks of the match; false past the last or for an empty place.
  virtual uint32_t GetNumVunks() const { return 0; }
  virtual bool GetVunk(uint32_t index, VunkInfo& out) const {
    (void)index, (void)out;
    return false;
  }
  // The weapon the current Vunk has selected; -1 without one.
  virtual int32_t GetCurrentVunkSelectedWeapon() const { return -1; }

  // The cards: the played list's entries, a team's hand of ten (false when it has none), and a
  // card's class and rarity in the card table (-1 outside it).
  virtual uint32_t GetNumPlayedCards() const { return 0; }
  virtual bool GetPlayedCard(uint32_t index, PlayedCard& out) const {
    (void)index, (void)out;
    return false;
  }
  virtual bool GetHand(uint32_t team, int32_t (&out)[kHandSize]) const {
    (void)team, (void)out;
    return false;
  }
  virtual int32_t GetCardClass(int32_t card) const {
    (void)card;
    return -1;
  }
  virtual int32_t GetCardRarity(int32_t card) const {
    (void)card;
    return -1;
  }

  // The current game set-up: its game mode (4 Bodycount) and mission; -1 without one.
  virtual int32_t GetGameMode() const { return -1; }
  virtual int32_t GetMission() const { return -1; }
};
