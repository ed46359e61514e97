// The air bubbles rising through the water: fixed sources on the floor of the level that
// release a bubble at random intervals, and the bubbles that bodies under water give off. A
// bubble rises, drifts sideways by value noise and is gone when it passes the water level. The
// bubbles are the sprites of one sprite set named after the theme ("<theme>_Bubble"); the
// manager hangs no custom-draw node. Cosmetic: local random draws only, nothing snapshotted.
// The water manager creates it for water levels. The physics below this library adds bubbles
// through PhysicsWater, which the manager sets while it lives.
#pragma once
#include <cstdint>

#include "VunksVUD/World/CustomDraw.h"

class XSpriteSetInstance;

class BubbleMan : public CustomDraw {
  ZEL_DECLARE_CLASS(BubbleMan, XEntityClass)

 public:
  static constexpr uint32_t kMaxBubbles = 256;
  static constexpr uint32_t kMaxSources = 24;
  // The countdown of every source moves by this much each graphic update (ms).
  static constexpr int32_t kSourceStep = 20;
  struct Source {
    float x, y;
    int32_t shortest, longest;  // ms
    int32_t countdown;          // ms
  };
  struct Bubble {
    float x, y;
    float speed;      // units per second upwards
    float amplitude;  // of the sideways drift
    float frequency;  // of the drift along the height
    float size;
  };

  BubbleMan();
  ~BubbleMan() override;

  static BubbleMan* GetInstance() { return s_Instance; }

  // Time in milliseconds; returns 0.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  // The sprite set of the match's theme, sized to 256 sprites.
  void Initialize() override;
  void CleanUp() override;
  void Draw(XActionBase* action, XCustomDraw* node) override;

  // A bubble at (x, y) with a random speed, drift and size; nothing when 256 are alive.
  void AddBubble(float x, float y);
  // A source that releases a bubble every shortest to longest ms, its first at the next
  // update; ignored when 24 exist.
  void AddBubbleSource(int32_t shortest, int32_t longest, float x, float y);

  void UpdateSources();
  // dt from the time given; moves, retires and shows the bubbles.
  void UpdateBubbles(uint32_t timeMs);

  uint32_t GetBubbleCount() const { return m_BubbleCount; }
  const Bubble& GetBubble(uint32_t i) const { return m_Bubbles[i < kMaxBubbles ? i : 0]; }
  uint32_t GetSourceCount() const { return m_SourceCount; }
  const Source& GetSource(uint32_t i) const { return m_Sources[i < kMaxSources ? i : 0]; }
  XSpriteSetInstance* GetSprites() const { return m_Sprites.Get(); }

 private:
  static inline BubbleMan* s_Instance = nullptr;
  Source m_Sources[kMaxSources] = {};
  uint32_t m_SourceCount = 0;
  Bubble m_Bubbles[kMaxBubbles] = {};
  uint32_t m_BubbleCount = 0;
  ZelPtr<XSpriteSetInstance> m_Sprites;
};
