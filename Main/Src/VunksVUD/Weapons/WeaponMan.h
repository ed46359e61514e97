// The weapons of a match.
// Stand-in: the electromagnet force, which is zero while no electromagnet round exists; the
// current weapon (set by whoever drives it) and its use state; the fuse and option words the
// current creature hands over; the weapon-in-use flag; the Uzi's remaining bullets; the 30
// pooled flames; the count of blow torch rounds ended; whether a creature may use a weapon
// (every weapon unless the caller refuses it); the use status of the turn's weapon; the four
// pooled black holes; and counts of the turn calls it was given (flames at the start and end of
// a turn, the round's end of turn, the options' reset and the pad passes).
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "XMath/XValueTypes.h"

class Vunk;

class WeaponMan {
 public:
  static constexpr uint32_t kNumFlames = 30;
  // A pooled flame: burning, and where.
  struct FlameState {
    bool burning = false;
    XVector3 position{0.0f, 0.0f, 0.0f};
  };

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
  FlameState& GetFlame(uint32_t i) { return m_Flames[i % kNumFlames]; }
  const FlameState& GetFlame(uint32_t i) const { return m_Flames[i % kNumFlames]; }

  // Whether the creature has the weapon and may use it now. Stand-in: every id 0-47 that the
  // caller has not refused.
  bool CanUseWeapon(const Vunk* vunk, int32_t id) const {
    (void)vunk;
    return id >= 0 && id < 48 && !((m_Refused >> id) & 1u);
  }
  void SetWeaponRefused(int32_t id, bool refused) {
    if (id < 0 || id >= 48) return;
    m_Refused = refused ? (m_Refused | (1ull << id)) : (m_Refused & ~(1ull << id));
  }
  // Bits: 0 the weapon is done for the turn, 1 this shot is done with shots left, 2 the
  // weapon is in use.
  uint32_t GetUseStatus() const { return m_UseStatus; }
  void SetUseStatus(uint32_t status) { m_UseStatus = status; }
  // The fuse setting becomes value (seconds), or steps on (1 to 5 and round) for 0.
  void SetFuse(uint32_t value) { m_Fuse = value != 0 ? value : m_Fuse % 5 + 1; }
  // The options of a turn (magnet mode, strike direction) back to their start.
  void ResetWeaponOptions() { ++m_OptionResets; }
  void StartTurnFlames() { ++m_TurnFlameStarts; }
  void EndTurnFlames() { ++m_TurnFlameEnds; }
  // The current round's end of turn.
  void EndRoundTurn() { ++m_RoundTurnEnds; }
  // The tick's pad pass (time, input flags, player).
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
    (void)timeMs;
    (void)player;
    ++m_InputPasses;
    m_LastInputFlags = flags;
  }
  static constexpr uint32_t kNumBlackHoles = 4;
  // The pooled black hole of that index (0-3), or null.
  BlackholeRound* GetBlackHole(uint32_t i) { return i < kNumBlackHoles ? &m_BlackHoles[i] : nullptr; }
  uint32_t GetOptionResetCount() const { return m_OptionResets; }
  uint32_t GetTurnFlameStartCount() const { return m_TurnFlameStarts; }
  uint32_t GetTurnFlameEndCount() const { return m_TurnFlameEnds; }
  uint32_t GetRoundTurnEndCount() const { return m_RoundTurnEnds; }
  uint32_t GetInputPassCount() const { return m_InputPasses; }
  uint32_t GetLastInputFlags() const { return m_LastInputFlags; }

 private:
  static inline WeaponMan* s_Instance = nullptr;
  XVector3 m_MagnetForce{0.0f, 0.0f, 0.0f};
  uint32_t m_UseState = 0;
  uint8_t m_FiredFromUtility = 0;
  Weapon* m_Current = nullptr;
  uint32_t m_Fuse = 3;
  uint32_t m_Option = 0;
  uint8_t m_InUse = 0;
  uint32_t m_UziBullets = 0;
  uint32_t m_BlowTorchEnds = 0;
  FlameState m_Flames[kNumFlames];
  uint64_t m_Refused = 0;
  uint32_t m_UseStatus = 0;
  uint32_t m_OptionResets = 0;
  uint32_t m_TurnFlameStarts = 0;
  uint32_t m_TurnFlameEnds = 0;
  uint32_t m_RoundTurnEnds = 0;
  uint32_t m_InputPasses = 0;
  uint32_t m_LastInputFlags = 0;
  BlackholeRound m_BlackHoles[kNumBlackHoles];
};
