// The round of the black hole grenade: once at rest it opens and pulls what is near into its
// core, grows at the end of every turn and collapses after some turns. The weapon manager
// pools four.
// Stand-in: a pooled Round of weapon 31 with the open (armed) flag, the turn it was launched,
// its size, whether it reaches a point (once open, everywhere), the processed-this-turn byte,
// and counts of the end-of-turn steps the turn logic gave it and of its activity let go.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/PendingRound.h"

class BlackholeRound : public PendingRound {
  ZEL_DECLARE_CLASS(BlackholeRound, XEntityClass)

 public:
  BlackholeRound() : PendingRound(kWeaponBlackHole) {}

  // The hole is open (the round came to rest).
  bool IsArmed() const { return m_Armed != 0; }
  void SetArmed(bool on) { m_Armed = on ? 1 : 0; }
  uint32_t GetLaunchTurn() const { return m_LaunchTurn; }
  void SetLaunchTurn(uint32_t turn) { m_LaunchTurn = turn; }
  float GetStrength() const { return m_Size; }
  // Whether the hole pulls a body at the point (the swinging Vunk): the stand-in pulls
  // wherever it is once it is open.
  bool IsInReach(const XVector3& point) const {
    (void)point;
    return m_Armed != 0;
  }

  // The end-of-turn step at the turn counter: size (elapsed + 1) x growth; past the turns it
  // lives it collapses; it is processed this turn.
  void GrowForTurn(uint32_t turnNumber, float growth, uint32_t turnsBeforeRemoval) {
    ++m_Growths;
    if (m_Armed) {
      const uint32_t elapsed = turnNumber - m_LaunchTurn;
      m_Size = static_cast<float>(elapsed + 1) * growth;
      if (elapsed > turnsBeforeRemoval) m_Collapsed = 1;
    }
    m_Processed = 1;
  }
  uint8_t IsProcessedThisTurn() const { return m_Processed; }
  void SetProcessedThisTurn(uint8_t processed) { m_Processed = processed; }
  // The turn logic has shown it: its activity ends.
  void ReleaseActivity() { ++m_Releases; }
  bool HasCollapsed() const { return m_Collapsed != 0; }
  uint32_t GetGrowthCount() const { return m_Growths; }
  uint32_t GetReleaseCount() const { return m_Releases; }

 private:
  uint8_t m_Armed = 0;
  uint8_t m_Collapsed = 0;
  uint32_t m_LaunchTurn = 0;
  float m_Size = 1.0f;
  uint8_t m_Processed = 0;
  uint32_t m_Growths = 0;
  uint32_t m_Releases = 0;
};
