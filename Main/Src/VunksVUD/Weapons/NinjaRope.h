// The ninja rope of the creature manager (one for the real creatures, one for the computer
// player's trial copy).
// Stand-in: its state word (0 none, 1 flying, 2 hooked), whether it is the trial copy's, the
// last pivot point, the black hole pulling it, and the counts of swing steps and releases.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XMath/XValueTypes.h"

class NinjaRope : public BaseEntity {
 public:
  static constexpr uint32_t kStateNone = 0;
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

 private:
  uint32_t m_State = kStateNone;
  uint8_t m_Phantom = 0;
  uint32_t m_Releases = 0;
  uint32_t m_Swings = 0;
  XVector3 m_Pivot{0.0f, 0.0f, 0.0f};
  const void* m_BlackHole = nullptr;
};
