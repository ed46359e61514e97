// The turn logic of a match: the base machine with the match's own states and rules (ammunition,
// the card phases, the replay decision, hand-over and the asynchronous turn).
// Stand-in: the base machine behind its own global pointer, and the team statistic totals.
#pragma once
#include <cstdint>

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"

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

  // The game at the start of the turn, taken by every PreTurn entry.
  const DataSnapshot& GetTurnStartSnapshot() const { return m_TurnStartSnapshot; }

 private:
  DataSnapshot m_TurnStartSnapshot;
  static inline TurnLogic* s_Instance = nullptr;
};
