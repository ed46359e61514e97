// A playing card of a match: a rule modifier. One object exists for every team and every card
// of the table from the start of the match; playing it puts it into play, and from then on it
// changes the rules through the hooks below. Whoever computes a rule value starts from its own
// value and lets every card in play change it, in played order (the cards manager's played
// list); the base card changes nothing.
//
// Play states (active, finished): Idle (0, 0), In play (1, 0), Complete (1, 1), Removed and
// Used (0, 1). Only In play answers the hooks; a complete card still counts towards its team's
// active cards until it is removed.
//
// Snapshot block (81 bytes): card index i32, team i32, active u8, finished u8, played u8, a
// padding byte, start turn i32, the 64 parameter bytes; then the task's paused byte.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/World/ExplosionData.h"

class Vunk;

class BaseCard : public BaseEntity {
  ZEL_DECLARE_CLASS(BaseCard, XEntityClass)

 public:
  // Land-friction choices: the land's own, slippery, sticky.
  static constexpr uint16_t kLandOwn = 0;
  static constexpr uint16_t kLandSlippy = 1;
  static constexpr uint16_t kLandSticky = 2;
  static constexpr uint32_t kParameterSize = 64;
  static constexpr uint32_t kBlockSize = 80;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // The team argument of IsTeamModReceiver for a question about no particular team.
  static constexpr int32_t kAnyTeam = -1;

  BaseCard();
  ~BaseCard() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Back to Idle: not played, start turn -1, parameters zero (index and team are kept).
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // ---- Turn steps: each returns true when its step is done (called again next tick if not) --
  // Records the turn the effect began in.
  virtual bool ProcessStartOfTurn();
  // Completes the card once its duration is over.
  virtual bool ProcessEndOfTurn();
  // Whether the card's rule applies to team (kAnyTeam: no particular team). Asked first by the
  // callers of the hooks that concern a team.
  virtual bool IsTeamModReceiver(int32_t team);

  // ---- The hooks: each changes the value handed in and answers whether it changed it ------
  virtual bool ApplyWalkSpeedMod(float& speed);
  virtual bool ApplyHealthCrateMod(uint32_t& health);
  // The uses a weapon or utility crate gives.
  virtual bool ApplyAmmoCrateMod(uint32_t& amount);
  // The weapon inside a weapon crate (also asked with 0xFFFFFFFF for the crates' look).
  virtual bool ApplyWeaponCrateMod(uint32_t& weapon);
  virtual bool ApplyRetreatTimeMod(float& seconds);
  // The bomblets of a cluster-type round.
  virtual bool ApplyNumSubRoundsMod(uint32_t& count);
  virtual bool ApplyMineFuseTimeMod(float& seconds);
  virtual bool ApplyInitialJetPackFuelMod(float& fuel);
  // The working time of a digging tool in ms, and its damage (asked again for its cap).
  virtual bool ApplyExcavateDurationMod(uint32_t& ms);
  virtual bool ApplyExcavateDamageMod(int32_t& damage);
  // The wind of the turn (-1 to 1, not clamped after the cards).
  virtual bool ApplyWindSpeedMod(float& wind);
  // Vertical gravity (units/s^2).
  virtual bool ApplyGravityMod(float& gravity);
  // kLandOwn, kLandSlippy or kLandSticky.
  virtual bool GetLandFrictionChoice(uint16_t& choice);
  virtual bool ApplyVunkFlameDamageMod(uint32_t& damage);
  virtual bool ApplyCanCollectCratesMod(bool& canCollect);
  virtual bool ApplyCanDropCratesMod(bool& canDrop);
  virtual bool ApplyCanSeeCrateContentsMod(bool& canSee);
  // Whether the commentary line naming a collected crate's contents is shown.
  virtual bool ApplyCanSeeCrateCommentaryMod(bool& canSee);
  virtual bool ApplyCanVunkJumpMod(bool& canJump);
  virtual bool ApplyCanVunkMoveMod(bool& canMove);
  // Damage being added to an entity's pending damage, and pending damage being taken from its
  // health.
  virtual bool ApplyDamageDeltMod(int32_t& amount);
  virtual bool ApplyOverallDamageMod(int32_t& amount);
  virtual bool ApplyFallDamageMod(const Vunk* vunk, uint32_t& damage);
  // How strongly wind acts on the weapon's round.
  virtual bool ApplyWeaponWindFactorMod(uint32_t weapon, float& factor);
  // The answer itself: whether the weapon or utility is forbidden.
  virtual bool DoesProhibitWeaponUtility(uint32_t weapon);
  // The answer itself: whether team may not play a card.
  virtual bool DoesProhibitCardPlaying(uint32_t team);
  virtual bool ApplyNumFlamesMod(uint32_t& count, eExplosionSource source, uint32_t weapon);
  // A null record is left alone.
  virtual bool ApplyExplosionDataMod(ExplosionData* record, eExplosionSource source, uint32_t weapon);
  // Run every tick of the turn's states InTurn to ApplyingWeapon while the card is in play.
  virtual void ProcessInTurn();

  // ---- Play ----------------------------------------------------------------------------------
  // Into play: logged, the commentary line queued, the usage event reported; start turn -1
  // and the parameters cleared.
  void PlayCard();
  // Spent without being in play.
  void SetCardAsUsed();
  // The effect is over; the card stays active until removed.
  void SetComplete();
  void RemoveCardFromPlay();
  // Zeroes the parameters and gives them to fill.
  uint8_t* ClearParameters();
  void SetParameters(const uint8_t* parameters);
  uint8_t* GetParameters() { return m_Parameters; }
  const uint8_t* GetParameters() const { return m_Parameters; }
  // An effect that plays out on screen: the choose-a-card screen closed, the hot-seat prompt
  // and the HUD taken down, the card HUD hidden; EndEffect brings the HUD and card HUD back.
  void BeginEffect();
  void EndEffect();

  int32_t GetCardIndex() const { return m_CardIndex; }
  int32_t GetTeam() const { return m_Team; }
  void SetCardIndex(int32_t card) { m_CardIndex = card; }
  void SetTeam(int32_t team) { m_Team = team; }
  bool IsActive() const { return m_Active != 0; }
  bool IsFinished() const { return m_Finished != 0; }
  bool IsPlayed() const { return m_Played != 0; }
  // In play and not finished: the card answers its hooks.
  bool IsInPlay() const { return m_Active != 0 && m_Finished == 0; }
  int32_t GetStartTurn() const { return m_StartTurn; }
  // Direct writes, used only to restore a recorded state (the card's update runs again, to see
  // whether it is in play).
  void SetActive(bool on) {
    m_Active = on ? 1 : 0;
    SetWalkIdle(false);
  }
  void SetFinished(bool on) {
    m_Finished = on ? 1 : 0;
    SetWalkIdle(false);
  }
  void SetPlayed(bool on) { m_Played = on ? 1 : 0; }
  void SetStartTurn(int32_t turn) { m_StartTurn = turn; }
  // The card's name text key from the table ("" for an index outside it), for the log.
  const char* GetNameKey() const;

 private:
  void Log(const char* what) const;
  void ReportUse() const;

  int32_t m_CardIndex;
  int32_t m_Team;
  uint8_t m_Active;
  uint8_t m_Finished;
  uint8_t m_Played;
  int32_t m_StartTurn;
  uint8_t m_Parameters[kParameterSize];
};
