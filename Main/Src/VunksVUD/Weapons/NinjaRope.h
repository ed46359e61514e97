// The ninja rope of the creature manager (one for the real creatures, one for the computer
// player's trial copy).
// Stand-in: its state word (0 none, 1 flying, 2 hooked), whether it is the trial copy's, the
// last pivot point, the start point, the black hole pulling it, the command word, the last
// control given and the control mode, and the counts of swing steps, detaches and releases;
// the last shot (start point and angle, counted) and the last end point set.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XMath/XValueTypes.h"

class NinjaRope : public BaseEntity {
 public:
  static constexpr uint32_t kStateNone = 0;
  static constexpr uint32_t kStateFlying = 1;
  static constexpr uint32_t kStateHooked = 2;

  uint32_t GetState() const { return m_State; }
  void SetState(uint32_t state) { m_State = state; }
  bool IsPhantomRope() const { return m_Phantom != 0; }
  void SetPhantomRope(bool on) { m_Phantom = on ? 1 : 0; }
  // Lets go of the rope (its arrows leave the HUD).
  void ReleaseRope() {
    m_State = kStateNone;
    ++m_Releases;
  }
  uint32_t GetReleaseCount() const { return m_Releases; }
  // One step of the swing.
  void Swing() { ++m_Swings; }
  uint32_t GetSwingCount() const { return m_Swings; }
  const XVector3& GetLastPivot() const { return m_Pivot; }
  void SetLastPivot(const XVector3& pivot) { m_Pivot = pivot; }
  void SetBlackHole(const void* hole) { m_BlackHole = hole; }
  const void* GetBlackHole() const { return m_BlackHole; }
  // Lets the creature go: the rope is no longer swung.
  void Detach() {
    m_State = kStateNone;
    ++m_Detaches;
  }
  uint32_t GetDetachCount() const { return m_Detaches; }
  void SetStartPoint(const XVector3& p) { m_Start = p; }
  const XVector3& GetStartPoint() const { return m_Start; }
  // A control of the swing: 0 left, 1 right, 2 down, 3 up, pulled by hole (or null).
  void Command(uint32_t control, const void* hole, float strength) {
    m_Control = static_cast<int32_t>(control);
    m_BlackHole = hole;
    m_Strength = strength;
    m_CommandWord |= 1u << control;
  }
  uint32_t GetCommandWord() const { return m_CommandWord; }
  void ClearCommandWord() { m_CommandWord = 0; }
  int32_t GetLastControl() const { return m_Control; }
  float GetLastStrength() const { return m_Strength; }
  uint32_t GetControlMode() const { return m_ControlMode; }
  void SetControlMode(uint32_t mode) { m_ControlMode = mode; }
  // Shoots the rope from start at angle (radians): it flies until it hooks.
  void Fire(const XVector3& start, float angle) {
    m_Start = start;
    m_Angle = angle;
    m_State = kStateFlying;
    ++m_Shots;
  }
  uint32_t GetShotCount() const { return m_Shots; }
  // The swing angle (radians).
  float GetAngle() const { return m_Angle; }
  void SetAngle(float angle) { m_Angle = angle; }
  // Moves the rope's end (the creature's end) to p; mode 1 keeps the hook where it is.
  void SetEndPoint(const XVector3& p, uint32_t mode) {
    m_End = p;
    m_EndMode = mode;
    ++m_EndSets;
  }
  const XVector3& GetEndPoint() const { return m_End; }
  uint32_t GetEndSetCount() const { return m_EndSets; }
  uint32_t GetEndMode() const { return m_EndMode; }

 private:
  uint32_t m_State = kStateNone;
  uint8_t m_Phantom = 0;
  uint32_t m_Releases = 0;
  uint32_t m_Swings = 0;
  XVector3 m_Pivot{0.0f, 0.0f, 0.0f};
  const void* m_BlackHole = nullptr;
  uint32_t m_Detaches = 0;
  XVector3 m_Start{0.0f, 0.0f, 0.0f};
  uint32_t m_CommandWord = 0;
  int32_t m_Control = -1;
  float m_Strength = 0.0f;
  uint32_t m_ControlMode = 0;
  float m_Angle = 0.0f;
  uint32_t m_Shots = 0;
  XVector3 m_End{0.0f, 0.0f, 0.0f};
  uint32_t m_EndMode = 0;
  uint32_t m_EndSets = 0;
};
