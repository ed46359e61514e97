// A flame left by a burning weapon or explosion: falls, burns and goes out after some turns.
// Stand-in: a pooled Round with the flame's collision type, whose burning flag is set by whoever
// drives it, and which records the explosion pushes it is given.
#pragma once
#include <cstdint>

#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Weapons/PendingRound.h"

class Flame : public PendingRound {
  ZEL_DECLARE_CLASS(Flame, XEntityClass)

 public:
  Flame() : PendingRound(kWeaponNone, CollisionRecord::kTypeFlame) {}

  bool IsBurning() const { return m_Burning != 0; }
  void SetBurning(bool on) { m_Burning = on ? 1 : 0; }
  // An explosion's push (at most 16 units long).
  void Blast(const XVector3& impulse) {
    m_LastBlast = impulse;
    ++m_BlastCount;
  }
  const XVector3& GetLastBlast() const { return m_LastBlast; }
  uint32_t GetBlastCount() const { return m_BlastCount; }

 private:
  uint8_t m_Burning = 0;
  XVector3 m_LastBlast{0.0f, 0.0f, 0.0f};
  uint32_t m_BlastCount = 0;
};
