// The creatures of a match: it creates every team's creatures (at most 4 a team, 16 in all)
// with their classes, names and accessories, places them on the land, knows which one is
// current, keeps the computer player's trial copy (the phantom) and the ropes, paces the
// creatures' speech, answers group queries and runs the per-turn group operations the turn
// logic asks for. One instance per match, behind the global pointer.
//
// Snapshot block (40 bytes): current index i32, count u32, placement pending u8, spare u8,
// fuel readout shown u8, spare u8, fuel readout value i32, fuel readout position 3 x f32,
// stored weapon i32, last speech time u32, current hurt u8 and 3 spare bytes; then the task's
// paused byte. The creatures snapshot themselves as child tasks.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/PadState.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseMesh;
class NinjaRope;
class SoundInstance;
class TeamData;
class Vunk;
class VunkToken;
class XSpriteSetInstance;
class XResourceInstance;

class VunkMan : public BaseManager {
  ZEL_DECLARE_CLASS(VunkMan, XEntityClass)

 public:
  static constexpr uint32_t kMaxVunks = 16;
  static constexpr uint32_t kMaxPerTeam = 4;
  static constexpr uint32_t kBlockSize = 40;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // Placements tried with a halved distance before a creature is left where it stands.
  static constexpr uint32_t kMaxPlacementHalvings = 8;
  static constexpr uint32_t kPlacementTries = 1000;
  // ms between two speech lines (with the Uzi held: kUziSpeechInterval, forcing or not).
  static constexpr uint32_t kSpeechInterval = 400;
  static constexpr uint32_t kUziSpeechInterval = 1000;
  // How long a line of speech counts as playing after its start (about one spoken line).
  static constexpr uint32_t kSpeechLineTime = 1000;
  // RGBA bytes, red lowest.
  static constexpr uint32_t kPoisonedColour = 0xFF00FF1Eu;  // (30, 255, 0, 255)
  static constexpr uint32_t kWhite = 0xFFFFFFFFu;

  VunkMan();
  ~VunkMan() override;

  // Null outside a match.
  static VunkMan* GetInstance() { return s_Instance; }

  void Initialize() override;
  void CleanUp() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  uint32_t GetUpdateType() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // Refused (0 read, nothing changed) for a current index outside -1-15 or a count above 16.
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  void PostRestoreSnapshot() override;
  uint32_t GetDataSize() override;

  // --- The current creature ---------------------------------------------------------------
  // The phantom while it runs in place of the creature at the current index, otherwise that
  // creature; null when there is none.
  Vunk* GetCurrentVunk() const;
  Vunk* GetCurrentVunkNoPhantom() const;
  bool IsCurrentVunk(const Vunk* vunk) const;
  void SetCurrentVunk(int32_t index);
  void ClearCurrentVunk();
  int32_t GetCurrentIndex() const { return m_CurrentIndex; }
  // Each -1 without a current creature.
  int32_t GetCurrentVunkHeldItem() const;
  int32_t GetCurrentVunkWeapon() const;
  int32_t GetCurrentVunkSelectedWeapon() const;
  int32_t GetCurrentVunkLastWeapon() const;
  // Bits: 1 no current creature, out of play or its control over; 2 surrendered; 4 placement
  // done. 0 for the phantom.
  uint32_t GetCurrentVunkStatus() const;
  bool IsCurrentHurt() const { return m_CurrentHurt != 0; }
  void SetCurrentHurt(bool on) { m_CurrentHurt = on ? 1 : 0; }
  int32_t GetStoredWeapon() const { return m_StoredWeapon; }
  void SetStoredWeapon(int32_t weapon) { m_StoredWeapon = weapon; }
  // The stored weapon applied to the current creature (marked to take it out again, or not
  // for -1) through its own selection: false when it is not taken (-1 clears the choice).
  bool ReselectCurrentWeapon();
  // Every creature's idle behaviour starts afresh (at the hand-over of a turn).
  void ResetIdleLooks();

  // --- Look-up ------------------------------------------------------------------------------
  uint32_t GetNumVunks() const { return m_Count; }
  Vunk* GetVunk(uint32_t index) const { return index < kMaxVunks ? m_Vunks[index].Get() : nullptr; }
  VunkToken* GetVunkToken(uint32_t index) const { return index < kMaxVunks ? m_Tokens[index].Get() : nullptr; }
  XVector3 GetVunkPosition(uint32_t index) const;
  // Whether the team of creature index is played by the computer (false without it).
  bool IsVunkTeamCPU(uint32_t index) const;
  // Among the first count, -1 when absent.
  int32_t FindVunkIndex(const Vunk* vunk) const;
  // Among all 16 (the HUD's label index), -1 when absent.
  int32_t GetVunkSlot(const Vunk* vunk) const;
  Vunk* GetNearestVunk(const XVector3& point) const;
  Vunk* GetFarthestVunk(const XVector3& point) const;
  // The shared result list (valid until the next call), or null when none is near.
  Vunk** GetVunksInRadius(float radius, const XVector3& point, const Vunk* excluded, uint32_t& count);
  void WakeVunksNear(float radius, const XVector3& point, const Vunk* excluded, bool skipCurrent);
  void WakeGravestonesNear(float radius, const XVector3& point);
  bool AllTeleportedOut() const;
  // The Zozodo Vavozu may be released: none of the 16 creatures is in the state 0x4000000.
  bool IsReadyForGoldenDonkey() const;
  // The current creature's reaction to the Zozodo Vavozu's release: none of its states has
  // one, so nothing happens.
  void OnGoldenDonkeyFired() {}
  NinjaRope* GetActiveRope() const;
  Vunk* GetPhantom() const { return m_Phantom.Get(); }
  // The real creature the phantom stands in for (null before the first LoadPhantom).
  Vunk* GetMirrored() const { return m_Mirrored; }
  bool IsPhantomRunning() const;
  BaseMesh* GetDeathPlunger() const { return m_DeathPlunger.Get(); }
  BaseMesh* GetThinkBubble() const { return m_ThinkBubble.Get(); }
  BaseMesh* GetThoughts() const { return m_Thoughts.Get(); }
  XSpriteSetInstance* GetGirderPreview() const { return m_GirderPreview.Get(); }
  // The girder preview enabled at the cursor, showing the angle step's frame in white.
  void ShowGirderPreview(const XVector3& at, uint32_t frame);
  int32_t GetVictoryDanceAnim(uint32_t dance) const;

  // --- Group operations ------------------------------------------------------------------------
  void ApplyAllPendingDamage();
  int32_t GetNextDyingVunk() const;
  void ApplyPoison();
  void ApplyHealthIncrease();
  void UpdateMarks();
  void SetAllHealthToOne();
  void TeleportTeam(uint32_t team);
  void MakeTeamInvisible(uint32_t team);
  void TeleportAlliesOut();
  void ScatterTeam();

  // --- Placement ---------------------------------------------------------------------------------
  // A free standing spot (z 0); (-1, -1, 0) and false when none is found.
  bool FindRandomSpot(XVector3& spot);
  void PlaceVunks();
  bool IsPlacementPending() const { return m_PlacementPending != 0; }
  // The opening placement of an asynchronous match: the local team's placements are taken
  // back and each of its Vunks in play goes to a random free spot (the game generator's draws),
  // placed through the match helper. VunkManLocalPlacement.cpp.
  void PlaceLocalTeamRandomly();

  // --- Speech --------------------------------------------------------------------------------------
  // Bank 0 is the "Misc" set, another bank a team's voice (its speech-bank index).
  void PlaySpeech(int32_t bank, uint32_t line, bool force);
  void StopSpeech();
  // A line started less than kSpeechLineTime ago (game time) and not stopped.
  bool IsSpeechPlaying() const;
  uint32_t GetLastSpeechTime() const { return m_LastSpeechTime; }

  // --- Fuel readout ----------------------------------------------------------------------------
  void ShowFuelReadout() { m_FuelShown = 1; }
  void HideFuelReadout() { m_FuelShown = 0; }
  void SetFuelReadoutPosition(const XVector3& position) { m_FuelPosition = position; }
  void SetFuelReadoutValue(int32_t value) { m_FuelValue = value; }
  bool IsFuelReadoutShown() const { return m_FuelShown != 0; }

  // --- The phantom -----------------------------------------------------------------------------
  void LoadPhantom(Vunk* real, bool keepCollision);
  void BeginPhantom();
  void EndPhantom();
  // The phantom parked after a computer turn: the real Vunk active again, the phantom not.
  // The phantom keeps no simulation state of its own yet, so this is the end of its step.
  void ParkPhantom() { EndPhantom(); }

  // --- The phantom's rope moves (VunkManPhantomRope.cpp) -----------------------------------------
  // The phantom made a copy of the current Vunk, standing at position with its own rope fresh
  // and its pad cleared; the real Vunk stays active, the phantom not.
  void PreparePhantom(const XVector3& position);
  // The phantom stands in for the current Vunk (and holds its collision presence) for one
  // simulated step, and gives both back after it.
  void EnterPhantomStep() { BeginPhantom(); }
  void LeavePhantomStep() { EndPhantom(); }
  // The phantom's rope, or the real one, is the active rope.
  void UsePhantomRope();
  void UseRealRope();
  // The phantom and its rope one 20 ms logic step on, at the phantom's own simulated time.
  void StepPhantom();
  // The phantom and both ropes made (Initialize; tests and tools that build a match by hand).
  void CreatePhantom();

  // --- Skin colours ------------------------------------------------------------------------------
  int32_t GetSkinColourIndex(const Vunk* vunk) const;
  static uint32_t GetSkinColour(int32_t index, bool poisoned);

  // Puts an existing creature into the next free entry (the turn set-ups of tests and tools);
  // false when 16 are held.
  bool AddVunk(Vunk* vunk);
  // The ropes (tests and tools, until the rope exists as a class).
  void SetRopes(NinjaRope* rope, NinjaRope* phantomRope);

 private:
  static inline VunkMan* s_Instance = nullptr;
  // A creature of the class made by class id, initialised and added as a child; null when the
  // class is not available.
  ZelPtr<Vunk> MakeVunk(uint32_t classIndex);
  void CreateTeams();
  void CreateTeam(uint32_t team, const TeamData* data, uint32_t& next);
  void RefreshFuelReadout();
  // The in-play creature among the first count nearest to (or farthest from) the point.
  Vunk* FindByDistance(const XVector3& point, bool farthest) const;
  // The team's record in the game set-up, or null.
  static const TeamData* GetTeamData(uint32_t team);

  // --- The snapshot block ----------------------------------------------------------------------
  int32_t m_CurrentIndex;
  uint32_t m_Count;
  uint8_t m_PlacementPending;
  uint8_t m_Spare1;
  uint8_t m_FuelShown;
  uint8_t m_Spare2;
  int32_t m_FuelValue;
  XVector3 m_FuelPosition;
  int32_t m_StoredWeapon;
  uint32_t m_LastSpeechTime;
  uint8_t m_CurrentHurt;

  // --- Outside the snapshot ----------------------------------------------------------------------
  ZelPtr<Vunk> m_Vunks[kMaxVunks];
  Vunk* m_Nearby[kMaxVunks];
  ZelPtr<Vunk> m_Phantom;
  Vunk* m_Mirrored;
  ZelPtr<NinjaRope> m_Rope;
  ZelPtr<NinjaRope> m_PhantomRope;
  ZelPtr<VunkToken> m_Tokens[kMaxVunks];
  PadState m_Pad;
  ZelPtr<SoundInstance> m_Speech;
  ZelPtr<SoundInstance> m_OneShot;
  ZelPtr<XSpriteSetInstance> m_GirderPreview;
  ZelPtr<XResourceInstance> m_FuelReadout;
  ZelPtr<BaseMesh> m_ThinkBubble;
  ZelPtr<BaseMesh> m_Thoughts;
  ZelPtr<BaseMesh> m_DeathPlunger;
  std::vector<int32_t> m_DanceAnims;
};
