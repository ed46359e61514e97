// The replay manager: records a match's input, plays it back, and keeps the snapshot a turn
// restart goes back to.
// Stand-in: the replay state, the count of each request, the replay-skip flag, the paused
// byte, the launch velocity of the shot being replayed, whether it records and the pads it was
// given to record (counted, the last kept), behind the global pointer.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/RawPadRecord.h"
#include "VunksVUD/TurnLogic/Player.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"

class ReplayMan {
 public:
  // Replay states.
  static constexpr uint32_t kStateRecording = 0;
  static constexpr uint32_t kStateReplaying = 1;

  ReplayMan() { s_Instance = this; }
  ~ReplayMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  ReplayMan(const ReplayMan&) = delete;
  ReplayMan& operator=(const ReplayMan&) = delete;

  // Null outside a game.
  static ReplayMan* GetInstance() { return s_Instance; }

  // The snapshot "RestartSnapData" a turn restart goes back to.
  void TakeRestartSnapshot() { ++m_RestartSnapshots; }
  // The snapshot of a slot: 0 the restart snapshot, 1 the shot of the turn (taken when a shot
  // is fired, the one a replay plays back from).
  void TakeSnapshot(uint32_t slot) {
    if (slot == 0)
      TakeRestartSnapshot();
    else if (slot == 1)
      ++m_ShotSnapshots;
  }
  uint32_t GetShotSnapshotCount() const { return m_ShotSnapshots; }
  // Plays the recorded game back: every game player takes recorded input from now on.
  void StartReplay() {
    ++m_Replays;
    m_State = kStateReplaying;
    m_Recording = false;
    if (PlayerMan* players = PlayerMan::GetInstance())
      for (uint32_t i = 0; i < PlayerMan::kGamePlayers; ++i)
        if (Player* p = players->GetGamePlayer(i)) p->flags |= Player::kFlagRecordedInput;
  }
  // Records the game from its start.
  void StartRecording() {
    ++m_Recordings;
    m_State = kStateRecording;
    m_Recording = true;
  }
  bool IsRecording() const { return m_Recording; }
  void SetRecording(bool on) { m_Recording = on; }
  // One player's sample of the tick, at the game time.
  void RecordPad(const RawPadRecord& sample, uint32_t timeMs) {
    ++m_RecordedPads;
    m_LastRecorded = sample;
    m_LastRecordTime = timeMs;
  }
  uint32_t GetRecordedPadCount() const { return m_RecordedPads; }
  const RawPadRecord& GetLastRecordedPad() const { return m_LastRecorded; }
  uint32_t GetLastRecordTime() const { return m_LastRecordTime; }

  uint32_t GetReplayState() const { return m_State; }
  bool IsShowingReplay() const { return m_State == kStateReplaying; }
  uint32_t GetRestartSnapshotCount() const { return m_RestartSnapshots; }
  uint32_t GetReplayCount() const { return m_Replays; }
  uint32_t GetRecordingCount() const { return m_Recordings; }
  bool GetSkipFlag() const { return m_Skip != 0; }
  void SetSkipFlag(bool on) { m_Skip = on ? 1 : 0; }
  bool IsPaused() const { return m_Paused != 0; }
  void SetPaused(bool on) { m_Paused = on ? 1 : 0; }
  // The launch velocity (x, y) stored when the shot was first played; a round fired while the
  // replay shows takes it instead of its own.
  void StoreLaunchVelocity(float x, float y) {
    m_LaunchVelocity[0] = x;
    m_LaunchVelocity[1] = y;
  }
  float GetStoredLaunchVelocityX() const { return m_LaunchVelocity[0]; }
  float GetStoredLaunchVelocityY() const { return m_LaunchVelocity[1]; }

 private:
  static inline ReplayMan* s_Instance = nullptr;
  uint32_t m_State = kStateRecording;
  uint32_t m_RestartSnapshots = 0;
  uint32_t m_ShotSnapshots = 0;
  uint32_t m_Replays = 0;
  uint32_t m_Recordings = 0;
  uint8_t m_Skip = 0;
  uint8_t m_Paused = 0;
  float m_LaunchVelocity[2] = {0.0f, 0.0f};
  bool m_Recording = false;
  uint32_t m_RecordedPads = 0;
  RawPadRecord m_LastRecorded;
  uint32_t m_LastRecordTime = 0;
};
