// The players of a match and their per-frame pad input.
// Stand-in: four game players and four per-pad players, the frame counter, the fills of pad
// records and the last raw input of each pad, behind the global pointer.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/RawPadRecord.h"
#include "VunksVUD/TurnLogic/Player.h"

class PlayerMan {
 public:
  static constexpr uint32_t kGamePlayers = 4;
  static constexpr uint32_t kPadPlayers = 4;

  PlayerMan() {
    for (uint32_t i = 0; i < kPadPlayers; ++i) m_PadPlayers[i].id = i;
    s_Instance = this;
  }
  ~PlayerMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  PlayerMan(const PlayerMan&) = delete;
  PlayerMan& operator=(const PlayerMan&) = delete;

  static PlayerMan* GetInstance() { return s_Instance; }

  // The pad-record update; returns the frame counter.
  uint32_t UpdatePadState(const Player* player, PadState& record, uint32_t flags) {
    record.UpdateFrom(player, flags, m_Frame);
    return m_Frame;
  }
  uint32_t FillPadStateForPlayer(PadState& record, uint32_t flags, uint32_t playerId) {
    return UpdatePadState(Find(m_GamePlayers, kGamePlayers, playerId), record, flags);
  }
  uint32_t FillPadStateForPad(PadState& record, uint32_t flags, uint32_t padId) {
    return UpdatePadState(Find(m_PadPlayers, kPadPlayers, padId), record, flags);
  }

  // Frame counter 0; the game players start over (id = slot, local input, no pad).
  void ResetPlayers() {
    m_Frame = 0;
    for (uint32_t i = 0; i < kGamePlayers; ++i) {
      m_GamePlayers[i] = Player();
      m_GamePlayers[i].id = i;
      m_GamePlayers[i].inputKind = Player::kInputLocal;
    }
  }
  // The pad the local players read (the current pad of the player manager).
  uint32_t GetCurrentPad() const { return m_CurrentPad; }
  void SetCurrentPad(uint32_t pad) {
    if (pad < kPadPlayers) m_CurrentPad = pad;
  }

  Player& GetGamePlayer(uint32_t index) { return m_GamePlayers[index % kGamePlayers]; }
  Player& GetPadPlayer(uint32_t index) { return m_PadPlayers[index % kPadPlayers]; }
  // Advanced once per player-manager update.
  uint32_t GetFrameCounter() const { return m_Frame; }
  void AdvanceFrame() { ++m_Frame; }
  // The raw input of pad 0-3 for this tick (other pads are ignored).
  void SetPadInput(uint32_t pad, const RawPadRecord& record) {
    if (pad < kPadPlayers) m_PadInput[pad] = record;
  }
  const RawPadRecord& GetPadInput(uint32_t pad) const { return m_PadInput[pad % kPadPlayers]; }

 private:
  static Player* Find(Player* players, uint32_t n, uint32_t id) {
    for (uint32_t i = 0; i < n; ++i)
      if (players[i].id == id) return &players[i];
    return nullptr;
  }

  static inline PlayerMan* s_Instance = nullptr;
  Player m_GamePlayers[kGamePlayers];
  Player m_PadPlayers[kPadPlayers];
  uint32_t m_Frame = 0;
  uint32_t m_CurrentPad = 0;
  RawPadRecord m_PadInput[kPadPlayers];
};
