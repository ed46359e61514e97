// The sheep and the super sheep (one pooled round for both): walks off and explodes on command,
// or takes off and is flown.
// Stand-in: a pooled Round of weapon 14 with the super-sheep bit, its own state (4 the super
// sheep flies), the on-ground bit of its flags, a count of the fire presses handed to it and of
// the pad passes it was given (the last input flags kept), and the seed it was given.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/PendingRound.h"

class SheepRound : public PendingRound {
  ZEL_DECLARE_CLASS(SheepRound, XEntityClass)

 public:
  static constexpr uint32_t kStateFlying = 4;

  SheepRound() : PendingRound(kWeaponSheep) {}

  void SetSuper(bool on) { m_Super = on ? 1 : 0; }
  bool IsSuper() const { return m_Super != 0; }
  uint32_t GetState() const { return m_State; }
  // Bit 0 of the sheep's flags: it stands on the ground.
  bool IsOnGround() const { return m_OnGround != 0; }
  void SetOnGround(bool on) { m_OnGround = on ? 1 : 0; }
  void SetState(uint32_t state) { m_State = state; }
  // A fire press (true) while the sheep runs; a release does nothing.
  void OnFireButton(bool pressed) {
    if (pressed) ++m_FirePresses;
  }
  uint32_t GetFirePresses() const { return m_FirePresses; }
  // The tick's pad pass, with which the super sheep is steered.
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override {
    PendingRound::InputUpdate(timeMs, flags, player);
    ++m_InputPasses;
    m_LastInputFlags = flags;
  }
  uint32_t GetInputPassCount() const { return m_InputPasses; }
  uint32_t GetLastInputFlags() const { return m_LastInputFlags; }
  // The seed the computer player gives it, the one its test shot used.
  void SetRandSeed(uint32_t seed) override { m_RandSeed = seed; }
  uint32_t GetRandSeed() const { return m_RandSeed; }

 private:
  uint8_t m_Super = 0;
  uint32_t m_State = 0;
  uint8_t m_OnGround = 0;
  uint32_t m_FirePresses = 0;
  uint32_t m_InputPasses = 0;
  uint32_t m_LastInputFlags = 0;
  uint32_t m_RandSeed = 0;
};
