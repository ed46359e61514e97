// The rules object of a match (the turn machine or a tutorial).
// Stand-in: the main state and the weapon-panel bit; the team records' computer-control
// marks and the team on turn; the turn's two damage totals; the pad input filter (which
// passes the pad on unchanged); the turn counter; the ammunition and Zozodo Vavozu operations
// with their base behaviour (no ammunition, no Zozodo Vavozu); and the creature's utility hooks
// (the utility check and a class-parameter override that the case sets), behind the global
// pointer.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/PadState.h"

class BaseTurnLogic : public BaseEntity {
 public:
  static constexpr uint32_t kStatePlacingVunks = 3;
  static constexpr uint32_t kStateHotSeat = 5;
  static constexpr uint32_t kStateTargeting = 7;
  static constexpr uint32_t kStateRetreat = 9;
  // Flag bits: the player is placing a target.
  static constexpr uint32_t kFlagPlacingTarget = 0x1;

  BaseTurnLogic() : m_MainState(0), m_SubState(0), m_Flags(0) { s_BaseInstance = this; }
  ~BaseTurnLogic() override {
    if (s_BaseInstance == this) s_BaseInstance = nullptr;
  }

  static BaseTurnLogic* GetInstance() { return s_BaseInstance; }

  uint32_t GetMainState() const { return m_MainState; }
  uint32_t GetSubState() const { return m_SubState; }
  bool IsWeaponPanelOpen() const { return (m_Flags & 1u) != 0; }
  uint32_t GetFlags() const { return m_Flags; }

  // Whether the team record of team (0-3) is marked computer-controlled.
  bool IsTeamCPU(uint32_t team) const { return team < 4 && m_TeamCPU[team] != 0; }
  void SetTeamCPU(uint32_t team, bool on) {
    if (team < 4) m_TeamCPU[team] = on ? 1 : 0;
  }
  // The team on turn in the current alliance group.
  uint32_t GetCurrentTeam() const { return m_CurrentTeam; }
  void SetCurrentTeam(uint32_t team) { m_CurrentTeam = team; }
  // The turn's damage to enemies and to friends.
  void AddDamageToEnemies(int32_t amount) { m_EnemyDamage += amount; }
  void AddDamageToFriends(int32_t amount) { m_FriendDamage += amount; }
  int32_t GetDamageToEnemies() const { return m_EnemyDamage; }
  int32_t GetDamageToFriends() const { return m_FriendDamage; }
  // The pad of the creature on turn, changed in place.
  void FilterPadInput(PadState& pad) { (void)pad; }

  // Turns started in this match (every PreTurn entry adds one).
  uint32_t GetTurnNumber() const { return m_TurnNumber; }
  // A team's count of a weapon (-1 unlimited, 0 none); taking and giving units.
  virtual int32_t GetAmmo(uint32_t team, uint32_t weapon) {
    (void)team;
    (void)weapon;
    return 0;
  }
  virtual void UseAmmo(uint32_t team, uint32_t weapon, int32_t count) {
    (void)team;
    (void)weapon;
    (void)count;
  }
  virtual void AddAmmo(uint32_t team, uint32_t weapon, int32_t count) {
    (void)team;
    (void)weapon;
    (void)count;
  }
  // The Zozodo Vavozu (the golden concrete donkey) is this shot's weapon; told when it is used.
  virtual bool IsGoldenDonkeySelected() { return false; }
  virtual void UseGoldenDonkey() {}

  // The creature's utility hooks.
  // Whether the team may go on using utility id with value left (the jet pack's fuel);
  // answers what the case sets (true unless told).
  bool CheckUtility(uint32_t team, int32_t id, float value) const {
    (void)team;
    (void)id;
    (void)value;
    return m_UtilityCheck != 0;
  }
  // Replaces class parameter index (of the class table) by the match's own value: true and
  // value changed when the case set an override for that index.
  bool OverrideClassParam(uint32_t index, float& value) const {
    if (index != m_OverrideIndex) return false;
    value = m_OverrideValue;
    return true;
  }
  void SetClassParamOverride(uint32_t index, float value) {
    m_OverrideIndex = index;
    m_OverrideValue = value;
  }
  uint8_t m_UtilityCheck = 1;
  uint32_t m_OverrideIndex = 0xFFFFFFFFu;
  float m_OverrideValue = 0.0f;
  // End of the creature's utility hooks.

 protected:
  static inline BaseTurnLogic* s_BaseInstance = nullptr;

 public:
  uint32_t m_MainState;
  uint32_t m_SubState;
  uint32_t m_Flags;
  uint8_t m_TeamCPU[4] = {};
  uint32_t m_CurrentTeam = 0;
  int32_t m_EnemyDamage = 0;
  int32_t m_FriendDamage = 0;
  uint32_t m_TurnNumber = 0;
};
