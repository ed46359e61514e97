// The child task through which a world object shows one animated mesh: the name of a
// (possibly themed) mesh resource, its live instance, and the clock of the clip it plays. The
// entity keeps its own clip time, advancing it by the game time (or the task manager's tick
// clock) and setting it on the instance each update; a looping clip wraps and reports it once,
// a clip that does not loop ends on its last frame.
//
// A mesh drawn over the view at a size that follows the display (a HUD marker, an emblem) keeps
// its scale as a fraction of the display's height and is drawn at that fraction of the height
// the display has when the instance is made or the scale is set: its block then holds the same
// bytes on every display.
//
// Snapshot block (105 bytes): flags u32, play mode u32, current clip i32, clip time f32,
// speed f32, clip length f32, last update u32, looped u8, tick-clock u8, name 64 bytes,
// 2 bytes never written, idle clip i32, scale f32 (a fraction of the display's height with
// the display-height flag), then the task's paused byte.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XBase/ZelPtr.h"

class IXResourceInstance;
class XMeshInstance;

class BaseMesh : public BaseEntity {
  ZEL_DECLARE_CLASS(BaseMesh, XEntityClass)

 public:
  static constexpr uint32_t kFlagNamed = 0x1;
  static constexpr uint32_t kFlagLoaded = 0x2;
  // The scale is a fraction of the display's height (SetScaleToDisplayHeight).
  static constexpr uint32_t kFlagDisplayHeightScale = 0x4;
  static constexpr uint32_t kPlayLoops = 0x1;
  static constexpr uint32_t kNameSize = 64;  // 63 characters and the terminator
  static constexpr int32_t kNoClip = -1;
  static constexpr int32_t kIdleNotLookedUp = -1;
  static constexpr int32_t kNoIdleClip = -2;
  static constexpr int32_t kDefaultSceneBin = 255;
  static constexpr uint32_t kBlockSize = 104;
  static constexpr uint32_t kDataSize = kBlockSize + 1;

  BaseMesh();
  ~BaseMesh() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PreRestoreSnapshot() override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  // The mesh name: which resource shows the entity is a matter of the art, so renaming a
  // resource keeps every checksum that machines compare. The block keeps it all the same, as a
  // restore reloads the mesh by it. (BaseVunkMesh adds no block bytes, so the span is that of
  // every mesh task.)
  std::span<const SnapshotSpan> GetViewOnlySpans() const override;
  static constexpr uint32_t kNameOffset = 30;  // of the name in the block

  // Names the mesh (cut to 63 characters), unloading a loaded one; the task pauses until the
  // mesh is loaded.
  void SetMeshName(const char* name);
  // Creates the instance in the bin (0-90, 255 the resource's own bin), the themed variant
  // where the graphics settings ask for one, and starts the idle clip. Nothing when loaded;
  // a mesh that cannot be created is logged and stays unloaded.
  void LoadMesh(int32_t sceneBin);
  void UnloadMesh();
  // Ignored without an instance or for clip -1. The replaced clip stops at the next update.
  void PlayAnimation(int32_t clip, bool loop, float speed, float startTime);
  void StopAnimation(bool playIdle);
  // "Breathe", else "Base", looked up once per mesh name.
  void PlayIdleAnimation();
  // -1 without an instance or such a clip, and for an empty name (none).
  int32_t FindAnimation(const char* name) const;
  float GetAnimationLength(int32_t clip) const;
  int32_t GetCurrentAnimation() const { return m_CurrentAnim; }
  float GetAnimationTimeLeft() const { return m_AnimLength - m_AnimTime; }
  float GetAnimationTime() const { return m_AnimTime; }
  // True once after a looping clip wrapped.
  bool HasLooped();
  // Shows the clip's last frame on the instance and leaves the mesh's own clip and clock alone
  // (a look restored with the game). Nothing without an instance or for clip -1.
  void ShowClipEnd(int32_t clip);
  // With hold the clip stands still at that time.
  void SetAnimationTime(float time, bool hold);
  // The scale in world (or screen) units, as drawn.
  void SetScale(float scale);
  // The scale as a fraction of the display's height: drawn at fraction x the display's height.
  void SetScaleToDisplayHeight(float fraction);
  // The scale the instance is given: the kept scale, times the display's height for a scale
  // that is a fraction of it.
  float GetDrawnScale() const;

  // The instance a mesh name and the graphics settings give: "Manhattan", "Medieval" and
  // "Sport" have "HiFi" (high-end device) and "Lite" variants used with low graphics, the
  // plain mesh when the variant does not exist. Null when nothing can be created.
  static XMeshInstance* CreateMeshInstance(const char* name, int32_t sceneBin, bool lowGraphics, bool highEnd);

  // How a screen's legacy mesh is loaded (the screens' mesh loader): the task, when it is a mesh
  // entity, named and loaded in the flag's bin; its instance, null when it is none.
  static IXResourceInstance* LoadForScreen(TaskObject* task, const char* name, int32_t flag);

  // The instance, brought up to the clip time of the last logic update first.
  XMeshInstance* GetMeshInstance() const {
    FlushPose();
    return m_Instance.Get();
  }
  const char* GetMeshName() const { return m_Name; }
  bool IsLoaded() const { return (m_Flags & kFlagLoaded) != 0; }
  uint32_t GetFlags() const { return m_Flags; }
  int32_t GetIdleAnimation() const { return m_IdleAnim; }
  // The kept scale (a fraction of the display's height with kFlagDisplayHeightScale).
  float GetScale() const { return m_Scale; }
  // The animation runs on the task manager's tick clock (on through the game's pauses).
  void SetTickClock(bool on);

 private:
  // UnloadMesh's work, whatever the loaded bit says.
  void ReleaseInstance();
  void ClearClip();
  void WrapClipTime();
  // The logic update keeps the time its clip stands at; the instance is posed at it only when
  // the instance is next used or drawn (a headless match poses nothing it never reads).
  void FlushPose() const;
  // A mesh on the game clock with no clip to run tells the logic pass it is idle, as its
  // updates would only move its time on: its time is then the pass's that last came to it.
  uint32_t LastUpdate() const { return m_TickClock ? m_LastUpdate : WalkIdleTime(m_LastUpdate); }
  // Back into the logic pass (before anything its updates read changes), its time kept.
  void Wake();

  uint32_t m_Flags;
  uint32_t m_PlayMode;
  int32_t m_CurrentAnim;
  float m_AnimTime;    // seconds into the current clip
  float m_Speed;       // time scale of the current clip
  float m_AnimLength;  // seconds
  uint32_t m_LastUpdate;
  uint8_t m_Looped;
  uint8_t m_TickClock;
  char m_Name[kNameSize];
  uint8_t m_Reserved[2];  // never written
  int32_t m_IdleAnim;
  float m_Scale;
  ZelPtr<XMeshInstance> m_Instance;
  int32_t m_PreviousAnim;  // replaced clip, stopped at the next update
  char m_SavedName[kNameSize];
  uint8_t m_SavedLoaded;
  // The pose the last logic update left for the instance (not part of the game's state).
  mutable bool m_PosePending = false;
  int32_t m_PendingClip = kNoClip;
  float m_PendingTime = 0.0f;
};
