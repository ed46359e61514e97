// The replay manager: from the moment a shot is fired it records, tick by tick, the pad samples
// of the game players in play, next to a snapshot of the game taken at that moment; a replay
// restores that snapshot and feeds the recorded samples back through the player manager's
// single pad entry, so that the deterministic match repeats the shot. While a replay plays the
// "Replay" emblem is shown and the skip prompt slides in. It also keeps the match-start snapshot
// "RestartSnapData", written to files. One instance per game, made by the game flow before the
// player manager (so its samples come first in a tick), behind the global pointer.
//
// Snapshot block: the task's paused byte only; the frames are neither snapshotted nor saved.
// The emblem (a child task) stays out of the network and asynchronous group.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/RawPadRecord.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/Ui/EdgeAnimator.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseMesh;

class ReplayMan : public BaseManager {
  ZEL_DECLARE_CLASS(ReplayMan, XEntityClass)

 public:
  // Replay states.
  static constexpr uint32_t kStateRecording = 0;
  static constexpr uint32_t kStateReplaying = 1;
  static constexpr uint32_t kStateIdle = 2;
  // 168 seconds of one sample per 20 ms tick.
  static constexpr uint32_t kMaxFrames = 8400;
  static constexpr uint32_t kNoRecordTime = 0xFFFFFFFFu;
  // Snapshot slots: the match start, and the moment of the shot.
  static constexpr uint32_t kSlotRestart = 0;
  static constexpr uint32_t kSlotShot = 1;
  static constexpr uint32_t kSlots = 2;
  static constexpr const char* kRestartSnapName = "RestartSnapData";
  // The replay's slow motion: the game at 0.6 and the sound's pitch at half of that.
  static constexpr float kReplayTimeScale = 0.6f;
  static constexpr float kReplayPitch = kReplayTimeScale * 0.5f;
  // The emblem: its mesh, animation and scene bin.
  static constexpr const char* kEmblemName = "Replay";
  static constexpr int32_t kEmblemSceneBin = 18;
  static constexpr float kEmblemAnimSpeed = 1.5f;
  // The skip prompt's text, and its bottom edge's multiplier hidden and shown, moved in 350 ms.
  static constexpr const char* kPromptTextKey = "FEText.SkipReplay";
  static constexpr const char* kPromptName = "ReplayPrompt";
  static constexpr const char* kPromptBoxName = "ReplayPromptBg";
  static constexpr const char* kPromptFont = "TinyFont";
  static constexpr const char* kPromptLeftEdge = "BaseRepPromptLeft";
  static constexpr const char* kPromptRightEdge = "BaseRepPromptRight";
  static constexpr const char* kPromptTopEdge = "BaseRepPromptTop";
  static constexpr const char* kPromptBottomEdge = "BaseRepPromptBottom";
  static constexpr float kPromptHidden = -0.15f;
  static constexpr float kPromptShown = 1.0f;
  static constexpr uint32_t kPromptSlideMs = 350;

  // One recorded sample; the first frame of a tick counts the frames of that tick.
  struct ReplayFrame {
    uint8_t samplesInTick = 0;
    RawPadRecord sample;
  };

  ReplayMan();
  ~ReplayMan() override;
  ReplayMan(const ReplayMan&) = delete;
  ReplayMan& operator=(const ReplayMan&) = delete;

  // Null outside a game.
  static ReplayMan* GetInstance();
  // The text key the skip prompt shows.
  static void CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kPromptTextKey); }

  // Plays back the frames of the tick, then moves the prompt; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The frames, the emblem and the skip prompt (its text and box); idle.
  void Initialize() override;
  void CleanUp() override;

  // --- Recording ---------------------------------------------------------------------------------
  // A fresh recording from frame 0 (the argument is not used).
  void StartRecording(uint32_t unused = 0);
  // One sample of the tick at the time, while recording; a computer player's sample is kept
  // neutral (its restored player drives the shot again). At kMaxFrames the recording stops.
  void RecordPad(uint32_t timeMs, const RawPadRecord& sample);
  bool IsRecording() const { return m_State == kStateRecording; }

  // --- Snapshots ---------------------------------------------------------------------------------
  // Slot 0 resets the land's stored regions and is written to the folder "RestartSnapData";
  // slot 1 is kept in memory. Other slots do nothing.
  void TakeSnapshot(uint32_t slot);
  // Slot 0 is read back from its folder first (what cannot be read keeps what it held); slot 1
  // swaps the land's stored tiles in. The tree is restored at the end of the tick.
  // False when the snapshot refused the restore (it then never completes).
  bool RestoreSnapshot(uint32_t slot);
  bool IsSnapshotComplete(uint32_t slot) const;
  const DataSnapshot* GetSnapshot(uint32_t slot) const { return slot < kSlots ? &m_Snapshots[slot] : nullptr; }

  // --- Playback ----------------------------------------------------------------------------------
  // From the first frame: the four game players take replay samples only, the prompt slides in.
  void StartPlayback();
  // Idle: the game players take their own input again, the emblem goes, the prompt slides out.
  void EndPlayback();

  uint32_t GetReplayState() const { return m_State; }
  bool IsShowingReplay() const { return m_State == kStateReplaying; }
  uint32_t GetFrameCount() const { return m_FrameCount; }
  uint32_t GetPlayIndex() const { return m_PlayIndex; }
  // Frame i of the recording (null past the frames recorded).
  const ReplayFrame* GetFrame(uint32_t i) const { return m_Frames && i < m_FrameCount ? &m_Frames[i] : nullptr; }

  // The application's time scale and the sound's global pitch (each left alone without the
  // application or its audio manager), and the two last set.
  static void SetPlaybackSpeed(float timeScale, float pitch);
  static float GetPlaybackTimeScale() { return s_TimeScale; }
  static float GetPlaybackPitch() { return s_Pitch; }

  // --- The overlay -------------------------------------------------------------------------------
  BaseMesh* GetEmblem() const { return m_Emblem.Get(); }
  int32_t GetEmblemAnimation() const { return m_EmblemAnim; }
  const EdgeAnimator& GetPromptAnimator() const { return m_PromptAnimator; }
  // The skip prompt's text and its box, both bounded by the prompt's four edges; null before
  // Initialize and after CleanUp.
  Q7_MultiLineText* GetPrompt() const { return m_Prompt.Get(); }
  Q7_Box* GetPromptBox() const { return m_PromptBox.Get(); }
  // The fraction of the prompt's bottom edge from the margin m and the distance h between the
  // top and bottom edges: -2 m / h - 0.15, and -0.15 when h is 0 (no edges laid out).
  static float PromptBottomFraction(float margin, float height);
  // The same from the screen's edges "MarginHeight", "TOP" and "BOTTOM" (the tutorials' prompt
  // is placed the same way).
  static float ScreenPromptBottomFraction();
  // A prompt's four edges on the screen's: the sides leftFraction and a quarter of the width in,
  // the bottom a prompt's height above the top at the multiplier hidden, the top above it.
  struct PromptEdges {
    EdgeRelativeOffset left, right, top, bottom;
  };
  static void CreatePromptEdges(PromptEdges& edges, const char* left, const char* right, const char* top,
                                const char* bottom, float leftFraction, float hidden);
  // A prompt's control initialised and appended under its owner's task (the prompts have no
  // parent window).
  static void AppendPromptControl(TaskObject* owner, BaseWindow* control);

  // --- The launch of the shot --------------------------------------------------------------------
  // The launch velocity (x, y) stored when the shot was first played; a round fired while the
  // replay shows takes it instead of its own.
  void StoreLaunchVelocity(float x, float y) {
    m_LaunchVelocity[0] = x;
    m_LaunchVelocity[1] = y;
  }
  float GetStoredLaunchVelocityX() const { return m_LaunchVelocity[0]; }
  float GetStoredLaunchVelocityY() const { return m_LaunchVelocity[1]; }

 private:
  void SetReplayMarkers(bool on);
  void ShowEmblem();
  void CreateEmblem();
  void CreatePrompt();

  static inline float s_TimeScale = 1.0f;
  static inline float s_Pitch = 1.0f;
  std::unique_ptr<ReplayFrame[]> m_Frames;
  uint32_t m_FrameCount = 0;
  uint32_t m_PlayIndex = 0;
  uint32_t m_TickStart = 0;
  uint32_t m_State = kStateIdle;
  uint32_t m_LastRecordTime = kNoRecordTime;
  DataSnapshot m_Snapshots[kSlots];
  ZelPtr<BaseMesh> m_Emblem;
  int32_t m_EmblemAnim = -1;
  // The emblem is asked for once a playback: a mesh that cannot be made is logged once.
  bool m_EmblemAsked = false;
  // Child tasks of the manager; these references keep them for the manager's own calls.
  ZelPtr<Q7_MultiLineText> m_Prompt;
  ZelPtr<Q7_Box> m_PromptBox;
  // Declared before the animator, which holds a reference on the bottom edge, so that the
  // animator lets go first.
  PromptEdges m_PromptEdges;
  EdgeAnimator m_PromptAnimator;
  float m_LaunchVelocity[2] = {0.0f, 0.0f};
};
