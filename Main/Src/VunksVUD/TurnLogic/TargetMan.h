// The target markers with which a player picks a point in the world: the aiming reticule of a
// weapon that needs a target, the direction marker of the strikes from the air, the target
// reticle of a confirmed point, and the same marker for the opening placement of an
// asynchronous match. The turn logic makes it as its child; behind the global pointer.
//
// Snapshot block (92 bytes, then the task's paused byte): targetPos (3 f32), moveVelocity
// (2 f32), reserved u32, moveBoost f32, lastResult u32, retTargetAnim i32, orbitOffset (3 f32),
// orbitPhase (4 f32), orbitSpeed (4 f32), orbitRadius (2 f32), markerFlags u32.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/PadState.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseMesh;
class XMeshInstance;

class TargetMan : public BaseManager {
  ZEL_DECLARE_CLASS(TargetMan, XEntityClass)

 public:
  // HandlePad results.
  static constexpr uint32_t kPadMissing = 0;
  static constexpr uint32_t kPadGoOn = 1;
  static constexpr uint32_t kPadConfirmed = 2;
  static constexpr uint32_t kPadCancel = 3;
  // markerFlags.
  static constexpr uint32_t kFlagActive = 0x1;    // targeting (read by the input translator)
  static constexpr uint32_t kFlagValid = 0x2;     // the point may be chosen
  static constexpr uint32_t kFlagAnalogue = 0x4;  // the last pad was in analogue mode
  static constexpr uint32_t kFlagToggleArmed = 0x8;
  static constexpr uint32_t kFlagOrbit = 0x10;
  static constexpr uint32_t kBlockSize = 92;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  static constexpr float kPlacementDrop = -4.0f;
  // Misc sounds.
  static constexpr uint32_t kSoundHighlight = 88;  // "fehighlight"
  static constexpr uint32_t kSoundToggle = 89;     // "fetoggle"
  static constexpr uint32_t kSoundNegative = 90;   // "fenegative"
  static constexpr uint32_t kSoundTarget = 121;    // "Target"
  // The milliseconds the camera waits, after following the marker, before it follows again.
  static constexpr uint32_t kCameraFollowDelay = 5000;

  // World point (x, y, z) to a screen point of the game view: false without the application.
  // The application installs it; without it every operation returns at once.
  using ProjectFn = bool (*)(const float* world, float* screen);
  static void SetProjectionHook(ProjectFn fn) { s_Project = fn; }

  TargetMan();
  ~TargetMan() override;

  // Null while none exists.
  static TargetMan* GetInstance();

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // Targeting begins at the current Vunk (the reticule shown, and the direction marker for a
  // strike from the air); false without its managers.
  bool BeginTargeting();
  // The opening placement's marker at the centre of the level, where the view starts and which
  // the camera then follows (a point every machine agrees on, whatever its display shows);
  // false without its managers.
  bool BeginAtViewCentre();
  // Moves, checks and confirms the marker with the pad: kPadMissing without its managers,
  // else kPadGoOn, kPadConfirmed or kPadCancel.
  uint32_t HandlePad(const PadState& pad);
  // Every marker unloaded; targeting over.
  void HideMarkers();
  void SetReticleColour(float r, float g, float b, float a);
  void ShowTargetReticle(float r, float g, float b, float a);
  void UpdateBombDirection();
  void StartOrbit(const float speedsA[2], const float speedsB[2], float radiusA, float radiusB);
  void SetCameraDelay(uint32_t ms) { m_CameraFollowDelay = ms; }

  bool IsActive() const { return (m_MarkerFlags & kFlagActive) != 0; }
  uint32_t GetMarkerFlags() const { return m_MarkerFlags; }
  const XVector3& GetTargetPos() const { return m_TargetPos; }
  void SetTargetPos(const XVector3& p) { m_TargetPos = p; }
  // The marker as others read it: targetPos plus the orbit's offset.
  XVector3 GetShownPos() const;
  const XVector3& GetMoveVelocity() const { return m_MoveVelocity; }
  float GetMoveBoost() const { return m_MoveBoost; }
  uint32_t GetLastResult() const { return m_LastResult; }
  uint32_t GetCameraFollowDelay() const { return m_CameraFollowDelay; }
  const XVector3& GetOrbitOffset() const { return m_OrbitOffset; }
  // The colour the target reticle was last given (white at first).
  const float* GetReticleColour() const { return m_ReticleColour; }
  BaseMesh* GetAimReticle() const { return m_AimReticle.Get(); }
  BaseMesh* GetDirectionMarker() const { return m_DirectionMarker.Get(); }
  BaseMesh* GetTargetReticle() const { return m_TargetReticle.Get(); }

 private:
  void UpdateOrbit();
  // Whether the point is free for a teleport (no land, no entity near), and whether it is a
  // valid point of the opening placement.
  bool IsTeleportClear(float halfWidth, float halfHeight, float radius) const;
  bool IsPlacementValid() const;
  // The pad's packed pointer position (analogue values 6/2 and 7/3) as the marker's point;
  // false, the marker left where it was, when the position is not finite.
  bool TakePointerPosition(const PadState& pad);
  void PlacePointer(const PadState& pad);
  // targetPos's x and/or y limited to the level the view can show, a rectangle that depends on
  // the land alone (unchanged without a camera); then, when the marker moved, the view is
  // moved on this machine only so that it shows the marker. The marker's position is game
  // state and reaches every machine through the pad alone, so it never depends on a display's
  // visible rectangle.
  void LimitToLevel(bool x, bool y, bool moved);
  void PlaceMesh(BaseMesh* mesh, const float* screen, bool visible) const;
  static XMeshInstance* InstanceOf(BaseMesh* mesh);
  static bool IsCurrentVunkVisible();
  static bool Project(const XVector3& world, float* screen);
  static ZelPtr<BaseMesh> MakeMesh(TargetMan* parent);

  float m_PlacementDrop = kPlacementDrop;
  XVector3 m_TargetPos{0.0f, 0.0f, 0.0f};
  XVector3 m_MoveVelocity{0.0f, 0.0f, 0.0f};  // x and y only
  uint32_t m_Reserved = 0;
  float m_MoveBoost = 1.0f;
  uint32_t m_LastResult = kPadGoOn;
  int32_t m_RetTargetAnim = -1;
  XVector3 m_OrbitOffset{0.0f, 0.0f, 0.0f};
  float m_OrbitPhase[4] = {};
  float m_OrbitSpeed[4] = {};
  float m_OrbitRadius[2] = {};
  uint32_t m_MarkerFlags = 0;
  ZelPtr<BaseMesh> m_AimReticle;
  ZelPtr<BaseMesh> m_DirectionMarker;
  ZelPtr<BaseMesh> m_TargetReticle;
  uint32_t m_CameraFollowTime = 0;
  uint32_t m_CameraFollowDelay = 0;
  float m_ReticleColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

  static inline ProjectFn s_Project = nullptr;
};
