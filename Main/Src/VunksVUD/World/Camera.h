// The game camera of a match: every tick it frames the tracked creature and the owners of the
// pending activities, keeps the view inside the level, picks one of three zoom distances (the
// widest while a crate falls or certain weapons are in play), eases the engine's view camera
// towards its target, and lets the player pan with the stick and zoom with a button or an axis.
// Following resumes 5000 ms after the last manual pan. The front end (through the view the game
// installs, FrontEndView) and a touch on an on-screen button hold its input back. A child task
// of the camera manager.
//
// Snapshot block (105 bytes): main target, target, pan offset, previous pan offset (3 x f32
// each), range half-width and half-height f32, zoom level u32, mode u32, shake f32, two
// reserved u32, zoom distance f32, current distance f32, manual zoom active u8 + 3 zero bytes,
// manual zoom base f32, a reserved f32, moved by input u8 + 3 zero bytes, flags u32, then the
// task's paused byte. The target, the two pan offsets, the range and the current distance
// follow the part of the level the display shows (its aspect) and the local player's panning:
// they are view-only, out of the checksum that machines compare.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/PadState.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "XS/XCamera.h"

class Camera : public BaseEntity {
  ZEL_DECLARE_CLASS(Camera, XEntityClass)

 public:
  static constexpr uint32_t kModeFollow = 1;
  static constexpr uint32_t kModeOverview = 2;
  static constexpr uint32_t kFlagTrackMain = 0x1;
  static constexpr uint32_t kNumZoomLevels = 3;
  // A manual pan holds the view this long (ms): following resumes once more have passed.
  static constexpr int64_t kPanHold = 5000;
  static constexpr float kFrameMargin = 8.0f;
  // Pad bits: the zoom toggle, fast follow and the zoom axis switch (current buttons); pan
  // cancels (the second button word).
  static constexpr uint32_t kPadZoomToggle = 0x800000;
  static constexpr uint32_t kPadFastFollow = 0x400;
  static constexpr uint32_t kPadZoomAxis = 0x200;
  static constexpr uint32_t kPadZoomWhileAiming = 0x2000000;
  static constexpr uint32_t kPadPanCancel = 0x20 | 0x40 | 0x80;
  static constexpr uint32_t kBlockSize = 104;
  static constexpr uint32_t kDataSize = kBlockSize + 1;

  Camera();
  ~Camera() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  uint32_t GetUpdateType() override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A zoom level above 2 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  std::span<const SnapshotSpan> GetViewOnlySpans() const override;

  // Keeps the view camera and places it at the target, looking along -z with y up.
  void SetEngineCamera(XCamera* camera);
  XCamera* GetEngineCamera() const { return m_Engine.Get(); }
  // The level's bounds from the landscape, and the view centred on it.
  void ResetToLevel();
  void SetTargetPosition(const XVector3& point, bool force);
  void SetTargetPos(const XVector3& point) { m_Target = point; }
  void TrackMainTarget(bool on);
  void SetMode(uint32_t mode);
  void StopPanning();
  // The zoom table's distance for the level (0-2; a level beyond is the widest).
  void SetZoomLevel(uint32_t level);
  // The next position update jumps to the target without easing (the flag then clears).
  void SetSnap(bool on) { m_Snap = on ? 1 : 0; }
  bool IsSnapSet() const { return m_Snap != 0; }
  void ResumeAutoFollow() { m_LastManualMove = -kPanHold; }
  // Asked for by explosions and earthquakes; the camera does not shake.
  void Shake(float strength) { (void)strength; }
  // The shake still to die away (0 when the view is still).
  float GetShakeAmount() const { return m_Shake; }
  void CameraPositionUpdate();
  XVector3 GetViewPosition() const;
  // The view window at unit distance: x from, x to, y from, y to.
  void GetViewWindow(float out[4]) const;
  // The world rectangle the view shows now (centre, half width and half height, world units);
  // false, and nothing written, without an engine camera.
  bool GetVisibleRect(float& cx, float& cy, float& halfWidth, float& halfHeight) const;
  // Moves the view camera at once, by as little as it takes, so that it shows the point: the
  // view of the target marker a player moves. Only what this display shows changes.
  void BringIntoView(float x, float y);

  uint32_t GetZoomLevel() const { return m_ZoomLevel; }
  float GetZoomDistance() const { return m_ZoomDistance; }
  float GetCurrentDistance() const { return m_CurrentDistance; }
  uint32_t GetMode() const { return m_Mode; }
  uint32_t GetFlags() const { return m_Flags; }
  const XVector3& GetMainTarget() const { return m_MainTarget; }
  const XVector3& GetTarget() const { return m_Target; }
  const XVector3& GetPanOffset() const { return m_Pan; }
  float GetRangeHalfWidth() const { return m_RangeHalfWidth; }
  float GetRangeHalfHeight() const { return m_RangeHalfHeight; }
  float GetEasing() const { return m_EasingXY; }
  // The player moved the view by hand on the last pad pass, or is zooming it with the axis.
  bool WasMovedByInput() const { return m_MovedByInput != 0; }
  bool IsManualZoomActive() const { return m_ManualZoomActive != 0; }
  int64_t GetLastManualMove() const { return m_LastManualMove; }
  void SetLastManualMove(int64_t timeMs) { m_LastManualMove = timeMs; }
  const XVector3& GetLevelCentre() const { return m_LevelCentre; }
  const XVector3& GetLevelHalf() const { return m_LevelHalf; }
  // The view's width and height at unit distance (0 without an engine camera).
  void GetViewExtents(float& width, float& height) const;
  // The zoom table's distance of a level.
  static float ZoomDistance(uint32_t level);

 private:
  bool IsOnScreen(float x, float y) const;
  bool WantsZoomOut();
  void ManualZoom();
  void ReadPad(uint32_t player, uint32_t flags);
  bool InTargeting() const;

  // Persisted.
  XVector3 m_MainTarget;
  XVector3 m_Target;
  XVector3 m_Pan;
  XVector3 m_PrevPan;
  float m_RangeHalfWidth;
  float m_RangeHalfHeight;
  uint32_t m_ZoomLevel;
  uint32_t m_Mode;
  float m_Shake;
  uint32_t m_Reserved[2];
  float m_ZoomDistance;
  float m_CurrentDistance;
  uint8_t m_ManualZoomActive;
  float m_ManualZoomBase;
  float m_ReservedF;
  uint8_t m_MovedByInput;
  uint32_t m_Flags;
  // Not persisted.
  ZelPtr<XCamera> m_Engine;
  PadState m_Pad;
  PadState m_Pads[4];
  uint8_t m_Snap;
  XVector3 m_LevelCentre;
  XVector3 m_LevelHalf;
  float m_EasingXY;
  float m_EasingZ;
  int64_t m_LastManualMove;
  uint8_t m_FrameDrawn;
  uint8_t m_ZoomHeld;
};
