// The target markers with which a player picks a point in the world: the aiming reticule of a
// weapon that needs a target (and the placement marker of an asynchronous match's opening).
// The turn logic makes it as its child. Behind the global pointer.
// Stand-in: the marker's active flag (bit 0 of its flags, read by the input translator), the
// point, the reticle colour, and counts of the begins, hides and pads it was given.
//
// Snapshot: the task's paused byte only.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/PadState.h"
#include "XMath/XValueTypes.h"

class TargetMan : public BaseManager {
  ZEL_DECLARE_CLASS(TargetMan, XEntityClass)

 public:
  // HandlePad results.
  static constexpr uint32_t kPadMissing = 0;
  static constexpr uint32_t kPadGoOn = 1;
  static constexpr uint32_t kPadConfirmed = 2;
  static constexpr uint32_t kPadCancel = 3;
  static constexpr uint32_t kFlagActive = 0x1;

  TargetMan();
  ~TargetMan() override;

  // Null while none exists.
  static TargetMan* GetInstance();

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;

  // Targeting begins (the reticule shown); true when it could.
  bool BeginTargeting();
  // The opening placement's marker at the centre of the view.
  bool BeginAtViewCentre();
  // Moves the marker with the pad.
  uint32_t HandlePad(const PadState& pad);
  // Every marker hidden; targeting over.
  void HideMarkers();
  void SetReticleColour(float r, float g, float b, float a);
  void SetCameraDelay(uint32_t ms) { m_CameraDelay = ms; }

  bool IsActive() const { return (m_MarkerFlags & kFlagActive) != 0; }
  const XVector3& GetTargetPos() const { return m_TargetPos; }
  void SetTargetPos(const XVector3& p) { m_TargetPos = p; }
  const float* GetReticleColour() const { return m_Colour; }
  uint32_t GetBeginCount() const { return m_Begins; }
  uint32_t GetHideCount() const { return m_Hides; }
  uint32_t GetPadCount() const { return m_Pads; }
  uint32_t GetLastResult() const { return m_LastResult; }

 private:
  uint32_t m_MarkerFlags = 0;
  uint32_t m_LastResult = kPadGoOn;
  XVector3 m_TargetPos{0.0f, 0.0f, 0.0f};
  float m_Colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  uint32_t m_CameraDelay = 0;
  uint32_t m_Begins = 0;
  uint32_t m_Hides = 0;
  uint32_t m_Pads = 0;
};
