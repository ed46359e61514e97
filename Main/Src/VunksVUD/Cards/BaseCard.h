// A card of a match: a rule modifier. The rules that cards change ask every card in play
// through these hooks; the base card changes nothing.
// Stand-in: the hooks only (and a name key for the log), until the cards are built.
#pragma once
#include <cstdint>

#include "VunksVUD/World/ExplosionData.h"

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
  // The creatures' rules: whether a creature may walk and jump, its walking speed, the jet
  // pack's start fuel, the drill's duration (ms) and the damage of a fall.
  virtual void ApplyCanVunkMoveMod(bool& canMove) { (void)canMove; }
  virtual void ApplyCanVunkJumpMod(bool& canJump) { (void)canJump; }
  virtual void ApplyWalkSpeedMod(float& speed) { (void)speed; }
  virtual void ApplyInitialJetPackFuelMod(float& fuel) { (void)fuel; }
  virtual void ApplyExcavateDurationMod(uint32_t& ms) { (void)ms; }
  // The damage of a digging tool (the blow torch, a drill step) and, asked again, its cap;
  // answers whether it changed it.
  virtual bool ApplyExcavateDamageMod(int32_t& damage) {
    (void)damage;
    return false;
  }
  virtual void ApplyFallDamageMod(const Vunk* vunk, uint32_t& damage) {
    (void)vunk;
    (void)damage;
  }
  // The weapons' rules: how strongly wind acts on a weapon's round, whether a weapon or utility
  // is forbidden, the bomblets of a cluster-type round, the flames and the record of an
  // explosion (source and weapon of the explosion; a null record is left alone). The Apply
  // hooks answer whether they changed the value.
  virtual bool ApplyWeaponWindFactorMod(uint32_t weapon, float& factor) {
    (void)weapon;
    (void)factor;
    return false;
  }
  virtual bool DoesProhibitWeaponUtility(uint32_t weapon) {
    (void)weapon;
    return false;
  }
  virtual bool ApplyNumSubRoundsMod(uint32_t& count) {
    (void)count;
    return false;
  }
  virtual bool ApplyNumFlamesMod(uint32_t& count, eExplosionSource source, uint32_t weapon) {
    (void)count;
    (void)source;
    (void)weapon;
    return false;
  }
  virtual bool ApplyExplosionDataMod(ExplosionData* record, eExplosionSource source, uint32_t weapon) {
    (void)record;
    (void)source;
    (void)weapon;
    return false;
  }
  // The crates' rules: whether crates can be collected (their lock look), and the look of the
  // weapon crates (asked with 0xFFFFFFFF; 14, the sheep, makes them look like sheep).
  virtual void ApplyCanCollectCratesMod(bool& canCollect) { (void)canCollect; }
  virtual void ApplyWeaponCrateMod(uint32_t& value) { (void)value; }
  // What a crate gives a team's creature (team cards): the rounds of a weapon or utility crate,
  // the health of a health crate, and whether its commentary line is shown.
  virtual void ApplyAmmoCrateMod(uint32_t& amount) { (void)amount; }
  virtual void ApplyHealthCrateMod(uint32_t& amount) { (void)amount; }
  virtual void ApplyCanSeeCrateCommentaryMod(bool& canSee) { (void)canSee; }
  // The match turn logic's hooks: the wind of the turn (-1 to 1, not clamped after the cards),
  // whether crates drop before the turn, and the retreat time in seconds.
  virtual bool ApplyWindSpeedMod(float& wind) {
    (void)wind;
    return false;
  }
  virtual bool ApplyCanDropCratesMod(bool& canDrop) {
    (void)canDrop;
    return false;
  }
  virtual bool ApplyRetreatTimeMod(float& seconds) {
    (void)seconds;
    return false;
  }
  // End of the match turn logic's hooks.
  // The card's name text key, for the log.
  virtual const char* GetNameKey() const { return ""; }
  // Team index, or -1 for any team.
  virtual bool IsTeamModReceiver(int32_t team) {
    (void)team;
    return false;
  }
};
