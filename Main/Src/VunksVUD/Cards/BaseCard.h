// A card of a match: a rule modifier. The rules that cards change ask every card in play
// through these hooks; the base card changes nothing.
// Stand-in: the hooks only, until the cards are built.
#pragma once
#include <cstdint>

class Vunk;

class BaseCard {
 public:
  // Land-friction choices.
  static constexpr uint32_t kLandSlippy = 1;
  static constexpr uint32_t kLandSticky = 2;

  BaseCard() = default;
  virtual ~BaseCard() = default;
  BaseCard(const BaseCard&) = delete;
  BaseCard& operator=(const BaseCard&) = delete;

  // Gravity in units/s^2 (y), changed in place.
  virtual void ApplyGravityMod(float& gravity) { (void)gravity; }
  virtual void ApplyDamageDeltMod(int32_t& amount) { (void)amount; }
  virtual void ApplyOverallDamageMod(int32_t& amount) { (void)amount; }
  virtual void GetLandFrictionChoice(uint32_t& choice) { (void)choice; }
  // The creatures' rules: whether a creature may walk and jump, its walking speed and the
  // damage of a fall.
  virtual void ApplyCanVunkMoveMod(bool& canMove) { (void)canMove; }
  virtual void ApplyCanVunkJumpMod(bool& canJump) { (void)canJump; }
  virtual void ApplyWalkSpeedMod(float& speed) { (void)speed; }
  virtual void ApplyInitialJetPackFuelMod(float& fuel) { (void)fuel; }
  virtual void ApplyExcavateDurationMod(uint32_t& ms) { (void)ms; }
  virtual void ApplyFallDamageMod(const Vunk* vunk, uint32_t& damage) {
    (void)vunk;
    (void)damage;
  }
  // Team index, or -1 for any team.
  virtual bool IsTeamModReceiver(int32_t team) {
    (void)team;
    return false;
  }
};
