// The cards that act at fixed points of a turn rather than through one rule: in the
// start-of-turn or after-turn card phase the cards manager calls the card's step once per tick
// until it reports done. Each step first runs the card base's step and keeps its answer; a card
// not in play (inactive or finished) answers that at once. A longer effect is a small machine
// of numbered steps; the call that ends it completes the card, puts its own fields back and
// answers true.
//
// Snapshot blocks: a card's own fields (4 bytes each, in the order declared), then the card
// base's 80 bytes and the task's byte.
#pragma once
#include <cstdint>

#include "VunksVUD/Cards/BaseCard.h"
#include "VunksVUD/Cards/BonusWeaponPicker.h"
#include "VunksVUD/Cards/SolarFlareCard.h"

class Vunk;

// The snapshot operations of a card with own words (CustomSnapshot and CustomRestore do
// nothing).
#define VUNKS_CARD_BLOCK(words)                                   \
 public:                                                          \
  static constexpr uint32_t kOwnWords = words;                    \
  static constexpr uint32_t kDataSize = 4 * kOwnWords + BaseCard::kDataSize; \
  uint32_t SnapshotTo(uint8_t* out) override;                     \
  uint32_t RestoreFrom(const uint8_t* in) override;               \
  uint32_t GetDataSize() override { return kDataSize; }

// ---- Turn-phase effects ------------------------------------------------------------------------

// The wind of the turn it is played in is +1 or -1, drawn.
class GaleForceCard : public BaseCard {
  ZEL_DECLARE_CLASS(GaleForceCard, XEntityClass)

 public:
  void Initialize() override { BaseCard::Initialize(); }
  bool ProcessStartOfTurn() override;
};

// No wind for the rest of the match.
class SuperNoWindCard : public BaseCard {
  ZEL_DECLARE_CLASS(SuperNoWindCard, XEntityClass)

 public:
  void Initialize() override { BaseCard::Initialize(); }
  bool ProcessStartOfTurn() override;
  bool ApplyWindSpeedMod(float& wind) override;
};

// Five crates dropped one after another, each once the world has settled after the last.
class CrateShowerCard : public BaseCard {
  ZEL_DECLARE_CLASS(CrateShowerCard, XEntityClass)
  VUNKS_CARD_BLOCK(2)

 public:
  static constexpr int32_t kCrates = 5;
  static constexpr uint32_t kDropTries = 30;
  enum Step : int32_t { kBegin, kDrop, kWait };
  void Initialize() override;
  void Reset();
  bool ProcessStartOfTurn() override;
  bool ApplyCanDropCratesMod(bool& canDrop) override;
  int32_t GetStep() const { return m_Step; }
  int32_t GetCratesDropped() const { return m_Dropped; }

 private:
  int32_t m_Step = kBegin;
  int32_t m_Dropped = 0;
};

// Every living Vunk of the team in play teleports to a random free spot.
class EmergencyTeleportCard : public BaseCard {
  ZEL_DECLARE_CLASS(EmergencyTeleportCard, XEntityClass)
  VUNKS_CARD_BLOCK(1)

 public:
  enum Step : int32_t { kTeleport, kWait };
  void Initialize() override;
  void Reset() { m_Step = kTeleport; }
  bool ProcessEndOfTurn() override;
  int32_t GetStep() const { return m_Step; }

 private:
  int32_t m_Step = kTeleport;
};

// The world shaken on every tick for 5000 ms of game time, under an activity of its own.
class EarthquakeCard : public BaseCard {
  ZEL_DECLARE_CLASS(EarthquakeCard, XEntityClass)
  VUNKS_CARD_BLOCK(4)

 public:
  static constexpr uint32_t kDuration = 5000;  // ms
  static constexpr float kStrength = 65.0f;
  static constexpr float kCameraShake = 3.0f;
  static constexpr uint32_t kActivityType = 1;
  enum Step : int32_t { kBegin, kShaking, kWait };
  void Initialize() override;
  void Reset();
  bool ProcessEndOfTurn() override;
  int32_t GetStep() const { return m_Step; }
  uint32_t GetEndTime() const { return m_EndTime; }
  int32_t GetSavedZoom() const { return m_SavedZoom; }
  int32_t GetActivity() const { return m_Activity; }

 private:
  int32_t m_Step = kBegin;
  uint32_t m_EndTime = 0;
  int32_t m_SavedZoom = 0;
  int32_t m_Activity = -1;
};

// The water raised by 100, held up for at least 8000 ms, and lowered again.
class FloodCard : public BaseCard {
  ZEL_DECLARE_CLASS(FloodCard, XEntityClass)
  VUNKS_CARD_BLOCK(3)

 public:
  static constexpr float kRise = 100.0f;
  static constexpr uint32_t kHold = 8000;  // ms from the start
  static constexpr uint32_t kActivityType = 4;
  static constexpr uint32_t kSound = 164;  // "PlayingCardFlood"
  enum Step : int32_t { kRaise, kHoldUp, kWaitFall, kEnd };
  void Initialize() override;
  void Reset();
  bool ProcessEndOfTurn() override;
  int32_t GetStep() const { return m_Step; }
  int32_t GetSavedZoom() const { return m_SavedZoom; }
  uint32_t GetEndTime() const { return m_EndTime; }

 private:
  int32_t m_Step = kRaise;
  int32_t m_SavedZoom = 0;
  uint32_t m_EndTime = 0;
};

// ---- Restrictions and in-turn effects ----------------------------------------------------------

// The Vunk in play at the start of the next turn cannot jump in it.
class MemoryLossCard : public BaseCard {
  ZEL_DECLARE_CLASS(MemoryLossCard, XEntityClass)
  VUNKS_CARD_BLOCK(1)

 public:
  void Initialize() override;
  void Reset() { m_Restricted = -1; }
  bool ProcessStartOfTurn() override;
  bool ApplyCanVunkJumpMod(bool& canJump) override;
  // The Vunk manager's index of the restricted Vunk, -1 before the turn starts.
  int32_t GetRestrictedVunk() const { return m_Restricted; }

 private:
  int32_t m_Restricted = -1;
};

// The Vunk in play at the start of the next turn cannot walk in it.
class StuckFastCard : public BaseCard {
  ZEL_DECLARE_CLASS(StuckFastCard, XEntityClass)
  VUNKS_CARD_BLOCK(1)

 public:
  void Initialize() override;
  void Reset() { m_Restricted = -1; }
  bool ProcessStartOfTurn() override;
  bool ApplyCanVunkMoveMod(bool& canMove) override;
  int32_t GetRestrictedVunk() const { return m_Restricted; }

 private:
  int32_t m_Restricted = -1;
};

// Once in the turn, a poisoned Vunk of the team passes its poison to the nearest healthy Vunk
// within reach.
class ContagiousCard : public BaseCard {
  ZEL_DECLARE_CLASS(ContagiousCard, XEntityClass)
  VUNKS_CARD_BLOCK(1)

 public:
  static constexpr float kReach = 10.0f;
  void Initialize() override;
  void Reset() { m_Infections = 0; }
  bool ProcessStartOfTurn() override;
  void ProcessInTurn() override;
  // Poisons the nearest living, unpoisoned in-play Vunk within reach of source; false when
  // none is.
  bool SpreadInfection(Vunk* source);
  int32_t GetInfections() const { return m_Infections; }

 private:
  int32_t m_Infections = 0;
};

// Every living in-play Vunk of the team becomes invisible; the card is done at once.
class InvisibilityCard : public BaseCard {
  ZEL_DECLARE_CLASS(InvisibilityCard, XEntityClass)

 public:
  void Initialize() override { BaseCard::Initialize(); }
  bool ProcessStartOfTurn() override;
};

// The turn is played again from its start: the match turn logic does it when the card is
// chosen; the card itself adds nothing.
class ScrapTurnCard : public BaseCard {
  ZEL_DECLARE_CLASS(ScrapTurnCard, XEntityClass)

 public:
  void Initialize() override { BaseCard::Initialize(); }
};

// ---- Player choices ----------------------------------------------------------------------------
// The owner's device shows a picker; the choice travels in word 0 of the parameters to the other
// device of an asynchronous match, which applies it without a picker. In an asynchronous match
// the world stands still while the player chooses.

// The wind of the turn, chosen on the wind picker (word 0: the wind as a float).
class SetWindCard : public BaseCard {
  ZEL_DECLARE_CLASS(SetWindCard, XEntityClass)
  VUNKS_CARD_BLOCK(1)

 public:
  enum Step : int32_t { kOpen, kApply, kEnd };
  void Initialize() override;
  void Reset() { m_Step = kOpen; }
  bool ProcessStartOfTurn() override;
  void OpenScreen();
  bool IsScreenClosed() const;
  int32_t GetStep() const { return m_Step; }

 private:
  int32_t m_Step = kOpen;
};

// One more round of a weapon chosen on the weapon picker (word 0: the weapon id). The card asks
// the picker only when some weapon can be chosen, and finishes once the picker has closed, with
// or without a weapon.
class BonusWeaponCard : public BaseCard {
  ZEL_DECLARE_CLASS(BonusWeaponCard, XEntityClass)
  VUNKS_CARD_BLOCK(1)

 public:
  static constexpr uint32_t kHudElement = 1;
  static constexpr const char* kNoBonusScheme = "FEText.FullVunkageScheme";
  enum Step : int32_t { kOpen, kApply, kEnd };
  void Initialize() override;
  void Reset();
  bool ProcessStartOfTurn() override;
  int32_t GetStep() const { return m_Step; }
  int32_t GetChosenWeapon() const { return m_Chosen; }

 private:
  // Adds the round unless the scheme gives none.
  void AddBonus();
  // Opens the picker with a fresh result (the HUD's card parts hidden); false when there is no
  // picker or nothing the team could choose.
  bool OpenPicker();

  int32_t m_Chosen = -1;  // weapon id, -1 none; not in the block (word 0 carries it)
  // What the open picker writes; none after a restore, which opens the picker again.
  BonusWeaponResultPtr m_Result;
  int32_t m_Step = kOpen;
};

#undef VUNKS_CARD_BLOCK
