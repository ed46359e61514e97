// The weapons of a match.
// Stand-in: the electromagnet force, which is zero while no electromagnet round exists; the
// held weapon (set by whoever drives it), the weapon it was last given and its use state; the
// fuse and option words the current creature hands over; the weapon-in-use flag; the Uzi's
// remaining bullets; the 30 pooled flames; the count of blow torch and fire punch rounds
// ended; the parameter records a host hands over; which weapons may be used (all, unless
// refused one by one), under the state rules of the current creature; the current round, the
// kamikaze round and the super sheep's flight, set by whoever flies them; and whether the held
// weapon is still busy.
#pragma once
#include <cstdint>

#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/PhysicsMatch.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "XMath/XValueTypes.h"

class WeaponMan {
 public:
  static constexpr uint32_t kNumFlames = 30;
  // A pooled flame: burning, and where.
  struct FlameState {
    bool burning = false;
    XVector3 position{0.0f, 0.0f, 0.0f};
  };
  // The records by [class][weapon].
  using ParamTable = WeaponData[WeaponData::kNumClasses][kNumWeaponIds];

  WeaponMan() { s_Instance = this; }
  ~WeaponMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  WeaponMan(const WeaponMan&) = delete;
  WeaponMan& operator=(const WeaponMan&) = delete;

  // Null outside a match.
  static WeaponMan* GetInstance() { return s_Instance; }

  // The summed pull of the active electromagnets at the point; (0, 0, 0) when none acts.
  void GetMagnetForce(const XVector3& point, XVector3& force) const {
    (void)point;
    force = m_MagnetForce;
  }
  // Stand-in: the force every point feels.
  void SetMagnetForce(const XVector3& force) { m_MagnetForce = force; }

  // The current weapon's use state (0 idle, 2 in use) and whether it has fired from a
  // utility (rope, jet pack, parachute). Stand-in: set by whoever drives the weapon.
  uint32_t GetCurrentWeaponUseState() const { return m_UseState; }
  void SetCurrentWeaponUseState(uint32_t state) { m_UseState = state; }
  bool HasCurrentWeaponFiredFromUtility() const { return m_FiredFromUtility != 0; }
  void SetCurrentWeaponFiredFromUtility(bool on) { m_FiredFromUtility = on ? 1 : 0; }

  // The held weapon, null for none (not owned).
  Weapon* GetCurrentWeapon() const { return m_Current; }
  void SetCurrentWeapon(Weapon* weapon) { m_Current = weapon; }
  // Gives the held weapon a new weapon for the class, unless it is past aiming (state above
  // 1). Stand-in: the shotgun's second shot is not tracked.
  void SelectWeapon(int32_t weapon, uint32_t classIndex) {
    ++m_Selections;
    if (!m_Current || m_Current->GetFireState() > 1) return;
    m_Current->SetWeapon(weapon, classIndex);
  }
  // The held weapon holds nothing.
  void ClearHeldWeapon() {
    if (m_Current) m_Current->SetWeapon(kWeaponNone, WeaponData::kNumClasses);
  }
  uint32_t GetSelectionCount() const { return m_Selections; }

  // The fuse (1-5) and option words of the current creature.
  uint32_t GetFuse() const { return m_Fuse; }
  uint32_t GetOption() const { return m_Option; }
  void SetFuseAndOption(uint32_t fuse, uint32_t option) {
    m_Fuse = fuse;
    m_Option = option;
  }
  bool IsWeaponInUse() const { return m_InUse != 0; }
  void SetWeaponInUse(bool on) { m_InUse = on ? 1 : 0; }
  void ClearWeaponInUse() { m_InUse = 0; }
  // Bullets left in the Uzi's burst.
  uint32_t GetUziBulletsLeft() const { return m_UziBullets; }
  void SetUziBulletsLeft(uint32_t n) { m_UziBullets = n; }
  // Ends the blow torch round (it is parked with its sound and effect stopped).
  void EndBlowTorch() { ++m_BlowTorchEnds; }
  uint32_t GetBlowTorchEndCount() const { return m_BlowTorchEnds; }
  // Ends the fire punch round (parked, its effect stopped).
  void EndFirePunch() { ++m_FirePunchEnds; }
  uint32_t GetFirePunchEndCount() const { return m_FirePunchEnds; }
  FlameState& GetFlame(uint32_t i) { return m_Flames[i % kNumFlames]; }
  const FlameState& GetFlame(uint32_t i) const { return m_Flames[i % kNumFlames]; }

  // The weapon's parameter record for the creature class; null for an id outside 0-47 or a
  // class outside 0-3. Stand-in: null until a host hands over a table (not owned).
  const WeaponData* GetWeaponParams(int32_t weapon, uint32_t classIndex) const {
    if (!m_Params || !IsWeaponId(weapon) || classIndex >= WeaponData::kNumClasses) return nullptr;
    return &(*m_Params)[classIndex][weapon];
  }
  void SetWeaponParams(const ParamTable* table) { m_Params = table; }

  // Whether the current creature may use the weapon now: it is available and the creature's
  // state allows it (the jet pack, rope, parachute and a jump each need their context flag;
  // the girder and the teleport are refused while hurt or airborne). Stand-in: every weapon
  // is available unless refused with SetWeaponAvailable.
  bool CanUseWeapon(int32_t weapon) const {
    if (!IsWeaponId(weapon) || ((m_Unavailable >> weapon) & 1u)) return false;
    const auto* body = dynamic_cast<const ICreatureBody*>(IPhysicsMatch::Get().GetCurrentCreature());
    const uint32_t state = body ? body->GetStateWord() : 0;
    bool result = true;
    if (state == 0x40000) result = WeaponHasContextFlag(weapon, kWeaponContextJetPack);
    if (state == 0x80000) result = WeaponHasContextFlag(weapon, kWeaponContextRope);
    if (state == 0x800000) result = WeaponHasContextFlag(weapon, kWeaponContextParachute);
    if (state == 0x10) result = WeaponHasContextFlag(weapon, kWeaponContextJump);
    if ((weapon == kWeaponGirder || weapon == kWeaponTeleport) && (state == 0x400 || state == 0x20)) result = false;
    return result;
  }
  void SetWeaponAvailable(int32_t weapon, bool on) {
    if (!IsWeaponId(weapon)) return;
    const uint64_t bit = 1ull << weapon;
    m_Unavailable = on ? (m_Unavailable & ~bit) : (m_Unavailable | bit);
  }

  // The round the current weapon last launched, or null (not owned).
  CollidableEntity* GetCurrentRound() const { return m_CurrentRound; }
  void SetCurrentRound(CollidableEntity* round) { m_CurrentRound = round; }
  // The kamikaze round (not owned) and whether it is still active.
  CollidableEntity* GetKamikazeRound() const { return m_Kamikaze; }
  bool IsKamikazeRoundActive() const { return m_Kamikaze && m_KamikazeActive != 0; }
  void SetKamikazeRound(CollidableEntity* round, bool active) {
    m_Kamikaze = round;
    m_KamikazeActive = active ? 1 : 0;
  }
  // The sheep round is in play (a fire press then goes to it), with its first flag.
  bool IsSheepInPlay() const { return m_SheepInPlay != 0; }
  void SetSheepInPlay(bool on, bool firstFlag = false) {
    m_SheepInPlay = on ? 1 : 0;
    m_SheepFirstFlag = firstFlag ? 1 : 0;
  }
  bool GetSheepFirstFlag() const { return m_SheepFirstFlag != 0; }
  void HandSheepFirePress() { ++m_SheepPresses; }
  uint32_t GetSheepPressCount() const { return m_SheepPresses; }
  // The pneumatic drill's excavation: its duration in ms.
  uint32_t GetDrillDuration() const { return m_DrillDuration; }
  void SetDrillDuration(uint32_t ms) { m_DrillDuration = ms; }
  // The super sheep is in its steered flight.
  bool IsSuperSheepFlying() const { return m_SheepFlying != 0; }
  void SetSuperSheepFlying(bool on) { m_SheepFlying = on ? 1 : 0; }
  // The held weapon or its round is still at work.
  bool IsWeaponActive() const { return m_Active != 0; }
  void SetWeaponActive(bool on) { m_Active = on ? 1 : 0; }

 private:
  static inline WeaponMan* s_Instance = nullptr;
  XVector3 m_MagnetForce{0.0f, 0.0f, 0.0f};
  uint32_t m_UseState = 0;
  uint8_t m_FiredFromUtility = 0;
  Weapon* m_Current = nullptr;
  uint32_t m_Selections = 0;
  uint32_t m_Fuse = 3;
  uint32_t m_Option = 0;
  uint8_t m_InUse = 0;
  uint32_t m_UziBullets = 0;
  uint32_t m_BlowTorchEnds = 0;
  uint32_t m_FirePunchEnds = 0;
  FlameState m_Flames[kNumFlames];
  const ParamTable* m_Params = nullptr;
  uint64_t m_Unavailable = 0;
  CollidableEntity* m_CurrentRound = nullptr;
  CollidableEntity* m_Kamikaze = nullptr;
  uint8_t m_KamikazeActive = 0;
  uint8_t m_SheepFlying = 0;
  uint8_t m_Active = 0;
  uint8_t m_SheepInPlay = 0;
  uint8_t m_SheepFirstFlag = 0;
  uint32_t m_SheepPresses = 0;
  uint32_t m_DrillDuration = 4000;
};
