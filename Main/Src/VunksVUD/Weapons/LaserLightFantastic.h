// A decorative entity: twenty thin laser beams (sprites of the set "Laser") that cross the
// whole level from left to right at the height of the water, each at its own speed, and start
// again from the left once past the right edge. Nothing in the game creates it; it exists only
// where a caller asks for its class id, and then needs the landscape and water managers.
//
// Its 40 set-up draws (positions and speeds alternating) come from the game-state generator, so
// creating one changes every later draw of the match. Snapshot block (2 bytes): a reserved
// byte that the entity never writes (it keeps the task allocator's fill), then the task's
// paused byte. Positions and speeds are not saved.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XBase/ZelPtr.h"

class XSpriteSetInstance;

class LaserLightFantastic : public BaseEntity {
  ZEL_DECLARE_CLASS(LaserLightFantastic, XEntityClass)

 public:
  static constexpr uint32_t kBeams = 20;
  static constexpr float kRestartGap = 60.0f;
  static constexpr uint32_t kDataSize = 2;

  LaserLightFantastic();
  ~LaserLightFantastic() override;

  // Moves every beam on by its speed; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The sprites, the 40 draws, one tick at time 0.
  void Initialize() override;
  void CleanUp() override {}
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override {}
  void CustomRestore() override {}
  uint32_t GetDataSize() override { return kDataSize; }

  XSpriteSetInstance* GetSprites() const { return m_Sprites.Get(); }
  float GetPosition(uint32_t beam) const { return m_Positions[beam % kBeams]; }
  float GetSpeed(uint32_t beam) const { return m_Speeds[beam % kBeams]; }
  void SetBeam(uint32_t beam, float position, float speed) {
    m_Positions[beam % kBeams] = position;
    m_Speeds[beam % kBeams] = speed;
  }

 private:
  // Left as the task allocator filled it: saved and restored, never written otherwise.
  uint8_t m_Reserved;
  ZelPtr<XSpriteSetInstance> m_Sprites;
  float m_Positions[kBeams];
  float m_Speeds[kBeams];
};
