// The HUD's transition animator: slides HUD item records from a start offset to a target
// offset, a fixed fraction of the remaining way per tick.
// Stand-in: the item record's header (visible byte, x and y offsets) and the table of up to
// 128 running slides with their tick, behind the global pointer; the HUD ticks it after its
// own update.
#pragma once
#include <cmath>
#include <cstdint>

// The header of every HUD item record: what the animator moves.
struct HudItem {
  uint8_t active = 0;  // visible
  float offsetX = 0.0f;
  float offsetY = 0.0f;
};

class HudTransMan {
 public:
  static constexpr uint32_t kMaxSlides = 128;

  HudTransMan() { s_Instance = this; }
  ~HudTransMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  HudTransMan(const HudTransMan&) = delete;
  HudTransMan& operator=(const HudTransMan&) = delete;

  // Null while there is no HUD.
  static HudTransMan* GetInstance() { return s_Instance; }

  // Starts sliding item from (startX, startY) to (targetX, targetY), rate the fraction of the
  // remaining way moved per tick. A slide already running for item first lands it on that
  // slide's target and is dropped. moved (when given) is set to 1 on every tick the item moves.
  // With every slot taken the item lands on the target at once: the table is never overrun.
  void StartTransition(HudItem* item, uint8_t visible, uint8_t* moved, float startX, float startY, float targetX,
                       float targetY, float rate) {
    if (!item) return;
    for (Slide& s : m_Slides) {
      if (!s.item || s.item != item) continue;
      item->offsetX = s.targetX;
      item->offsetY = s.targetY;
      s.item = nullptr;
      --m_Count;
    }
    item->offsetX = startX;
    item->offsetY = startY;
    for (Slide& s : m_Slides) {
      if (s.item) continue;
      s = Slide{item, moved, visible, targetX, targetY, rate};
      ++m_Count;
      return;
    }
    if (moved) *moved = 1;
    item->offsetX = targetX;
    item->offsetY = targetY;
    item->active = visible;
  }

  // One step of every slide; a slide within 1 of its target on both axes lands exactly on it,
  // leaves the item's visible byte as the slide asked, and ends.
  void Tick() {
    for (Slide& s : m_Slides) {
      if (!s.item) continue;
      HudItem& item = *s.item;
      if (s.moved) *s.moved = 1;
      item.offsetX = item.offsetX * (1.0f - s.rate) + s.targetX * s.rate;
      item.offsetY = item.offsetY * (1.0f - s.rate) + s.targetY * s.rate;
      if (s.visible == 1) item.active = 1;
      if (std::fabs(item.offsetX - s.targetX) < 1.0f && std::fabs(item.offsetY - s.targetY) < 1.0f) {
        item.offsetX = s.targetX;
        item.offsetY = s.targetY;
        item.active = s.visible;
        s.item = nullptr;
        --m_Count;
      }
    }
  }

  uint32_t GetSlideCount() const { return m_Count; }
  bool IsSliding(const HudItem* item) const {
    for (const Slide& s : m_Slides)
      if (item && s.item == item) return true;
    return false;
  }

 private:
  struct Slide {
    HudItem* item = nullptr;
    uint8_t* moved = nullptr;
    uint8_t visible = 0;
    float targetX = 0.0f;
    float targetY = 0.0f;
    float rate = 0.0f;
  };
  static inline HudTransMan* s_Instance = nullptr;
  Slide m_Slides[kMaxSlides];
  uint32_t m_Count = 0;
};
