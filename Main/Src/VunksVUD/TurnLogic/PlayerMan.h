// The players of a match and their pad input: four game players (player i plays team i) and
// four per-pad players (player i reads local pad i). Every input sample of the match (local
// pads, the network peer, the computer player, the replay, a recorded asynchronous turn)
// enters through InputPad; each tick the manager exchanges pad datagrams in a network game,
// hands the players of the turn to the replay recorder, records or plays back the input of
// an asynchronous turn, and runs the input pass of the task tree. One instance in the
// front-end tree and one in the game tree, behind the global pointer.
//
// Snapshot: the task's paused byte only (the players snapshot themselves as child tasks, and
// none of them in the network group). The frame counter is in no snapshot, but the pad records
// that the game's tasks snapshot carry it as their frame stamp: a restore moves it by the ticks
// the restore moved the game clock, so that the ticks played again count as they did.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/RawPadRecord.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/TurnLogic/Player.h"
#include "XBase/ZelPtr.h"

class PlayerMan : public BaseManager {
  ZEL_DECLARE_CLASS(PlayerMan, XEntityClass)

 public:
  static constexpr uint32_t kGamePlayers = 4;
  static constexpr uint32_t kPadPlayers = 4;
  // The record of an asynchronous turn: run-length coded pad states.
  static constexpr uint32_t kMaxRecordedPads = 2500;
  static constexpr uint16_t kMaxRunLength = 0xFFFF;
  // Button bit 27 is never recorded.
  static constexpr uint32_t kUnrecordedButtons = 0x08000000u;
  // Pad slot -1: every player of the sample's source.
  static constexpr int32_t kAnyPad = -1;
  // FillPadState options: bit 0 input ignored, bit 1 network input only.
  static constexpr uint32_t kOptionIgnore = PadState::kFlagIgnoreInput;
  static constexpr uint32_t kOptionNetworkOnly = PadState::kFlagOverlay;

  // The game flow's count of open overlay screens (installed from above; 0 without it).
  using OverlayCountFn = uint32_t (*)();
  static void SetOverlayCountHook(OverlayCountFn fn) { s_OverlayCount = fn; }

  PlayerMan();
  ~PlayerMan() override;

  // Null while none exists.
  static PlayerMan* GetInstance();

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  void PreRestoreSnapshot() override;
  void PostRestoreSnapshot() override;

  // --- Input --------------------------------------------------------------------------------
  // The single entry of pad input: each player whose expected source is the sample's gets
  // its id written into the sample, and takes the sample when padSlot is kAnyPad (any value
  // whose low byte is 255) or its own pad slot. A sample of source 4 reaches nobody.
  void InputPad(int32_t padSlot, RawPadRecord& sample);
  // The samples of pad slots 0 to count-1 as local samples, each player given what InputPad of
  // each slot in turn would give it.
  void InputLocalPads(const RawPadRecord* pads, uint32_t count);
  Player* FindGamePlayer(uint32_t id) const;
  // Fills a pad record from a player (null: none) with the options; returns the frame counter.
  // The edges advance once per tick however often a record is filled.
  uint32_t UpdatePadState(const Player* player, PadState& record, uint32_t options);
  uint32_t FillPadStateForPlayer(PadState& record, uint32_t options, uint32_t playerId);
  uint32_t FillPadStateForPad(PadState& record, uint32_t options, uint32_t padId);
  // The game player with the id plays; the other three do not.
  void SetCurrentPlayer(uint32_t id);
  // The id of the game player that plays now (0 when none does).
  uint32_t GetCurrentPlayerId() const;
  // Network state and frame counter back to 0; each game player reset to a human at this
  // machine, outside the network snapshot group.
  void ResetPlayers();
  // The match set-up: the players reset, then game player i takes ids[i] and kinds[i] (0 a
  // human, 2 the computer); a human without network or replay marker reads the active pad.
  void SetUpGamePlayers(uint32_t count, const uint32_t* ids, const uint32_t* kinds);

  // --- The asynchronous record ------------------------------------------------------------------
  void ClearRecordedPads();
  const tNetDataGramPadState* GetRecordedPads(uint32_t& count) const {
    count = m_RecordedCount;
    return m_Recorded;
  }

  // --- Players and state ------------------------------------------------------------------------
  Player* GetGamePlayer(uint32_t index) const { return index < kGamePlayers ? m_GamePlayers[index].Get() : nullptr; }
  Player* GetPadPlayer(uint32_t index) const { return index < kPadPlayers ? m_PadPlayers[index].Get() : nullptr; }
  // The pad given to human game players.
  uint32_t GetCurrentPad() const { return m_ActivePad; }
  void SetCurrentPad(uint32_t pad) {
    if (pad < kPadPlayers) m_ActivePad = pad;
  }
  uint32_t GetFrameCounter() const { return m_Frame; }
  void AdvanceFrame() { ++m_Frame; }
  // The counter's value on the first tick of a match: 1, so that the stamp of a record never
  // filled (0) never reads as filled this tick.
  static constexpr uint32_t kFirstMatchFrame = 1;
  // The match begins: the counter restarts, as the game clock does, so that the stamps the
  // match's pad records carry into its snapshots count the match's own ticks, not the ticks
  // its set-up (the land's generation, the screens before it) happened to take.
  void StartMatchFrames() { m_Frame = kFirstMatchFrame; }
  int32_t GetNetworkTurnPlayer() const { return m_NetworkTurnPlayer; }

  // The parts of LogicUpdate, in its order.
  void UpdateNetworkPads();
  void RecordReplayPads(uint32_t timeMs);
  void UpdateRecordedPads();

 private:
  static uint32_t OverlayCount() { return s_OverlayCount ? s_OverlayCount() : 0; }
  // The index of the game player whose team the network player with the id plays, or -1.
  int32_t FindNetworkGamePlayer(uint8_t netId) const;
  // A neutral network sample for game player index.
  void ApplyNeutralNetworkSample(int32_t index);
  // Game player index takes network samples from now on (its other marks kept).
  void MarkNetworkPlayer(int32_t index);
  void RecordPad(Player& player);

  static inline OverlayCountFn s_OverlayCount = nullptr;

  int32_t m_NetworkTurnPlayer;
  uint32_t m_LastSentButtons;
  uint8_t m_LastSentAnalogue[RawPadRecord::kAnalogueBytes];
  uint32_t m_Frame;
  tNetDataGramPadState m_Recorded[kMaxRecordedPads];
  uint32_t m_RecordedCount;
  ZelPtr<Player> m_GamePlayers[kGamePlayers];
  ZelPtr<Player> m_PadPlayers[kPadPlayers];
  uint32_t m_ActivePad;
  uint32_t m_ClockBeforeRestore = 0;  // the game time a restore is leaving
};
