// The HUD's transition animator: slides HUD item records from a start offset to a target
// offset, a fixed fraction of the remaining way on every 20 ms logic tick, until the record is
// within one unit of its target on both axes. It draws nothing: the record's owner reads the
// offset when it draws. A manager task, the HUD manager's first child, reached through one
// global pointer. Transitions are not snapshotted: the block is the base task's, and a restore
// first lands every record on its target.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"

// The header of every HUD item record: what the animator moves (the owner's base position
// lies between the visible byte and the offsets in the HUD's own items).
struct HudItem {
  uint8_t active = 0;  // 1: drawn
  float offsetX = 0.0f;
  float offsetY = 0.0f;
};

class HudTransMan : public BaseManager {
  ZEL_DECLARE_CLASS(HudTransMan, XEntityClass)

 public:
  static constexpr uint32_t kMaxSlides = 128;

  HudTransMan();
  ~HudTransMan() override;
  HudTransMan(const HudTransMan&) = delete;
  HudTransMan& operator=(const HudTransMan&) = delete;

  // Null while there is no HUD.
  static HudTransMan* GetInstance() { return s_Instance; }

  // The table emptied.
  void Initialize() override;
  void CleanUp() override {}
  // The base manager's update, then one step of every slide; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Every running slide lands on its target at once; active and changed flags are left.
  void PreRestoreSnapshot() override;

  // Starts sliding item from (startX, startY) to (targetX, targetY), rate the fraction of the
  // remaining way moved per tick. A slide already running for item first lands it on that
  // slide's target and is dropped. changed (when given) is set to 1 on every tick the item
  // moves; with finalActive 1 the item is active from the first tick, else it takes
  // finalActive on arrival. With every slot taken the item lands on the target at once: the
  // table is never overrun.
  void StartTransition(HudItem* item, uint8_t finalActive, uint8_t* changed, float startX, float startY,
                       float targetX, float targetY, float rate);
  // The item's running slide ends with the item at its target; its active flag is left as it
  // is. Nothing for an item without one.
  void CancelTransition(HudItem* item);
  // One step of every slide; a slide within 1 of its target on both axes lands exactly on
  // it, gives the item its final active flag and ends (the slide moved into its place takes
  // its step in the same tick).
  void Tick();

  uint32_t GetSlideCount() const { return m_Count; }
  bool IsSliding(const HudItem* item) const { return Find(item) >= 0; }

 private:
  struct Slide {
    float startX, startY;
    float targetX, targetY;
    HudItem* item;
    uint8_t* changed;
    uint8_t finalActive;
    float rate;
  };
  // The index of item's slide, -1 when none.
  int32_t Find(const HudItem* item) const;
  // The slide at index lands its item on the target and leaves the table (the last slide
  // takes its place).
  void Land(uint32_t index);
  void Remove(uint32_t index);

  static inline HudTransMan* s_Instance = nullptr;
  Slide m_Slides[kMaxSlides];
  uint32_t m_Count;
};
