/*
 * Keeps a packed table of running slides and moves each one's HUD item a step per logic tick.
 * StartTransition adds an entry, Tick eases it and drops it on arrival, and CancelTransition or a
 * coming restore lands it early. Entries hold plain pointers to the item and its changed flag, so
 * both must outlive the slide.
 */
#include "VunksVUD/Hud/HudTransMan.h"

#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(HudTransMan, "HudTransMan", CLSID_HudTransMan, &g_VunksVUDUnit, 0);
XEntityClass HudTransMan::s_Class(&s_HudTransMan_Record, BaseManager::StaticClass(), &ZelFactory<HudTransMan>);

HudTransMan::HudTransMan() : m_Slides{}, m_Count(0) { s_Instance = this; }

HudTransMan::~HudTransMan() {
  if (s_Instance == this) s_Instance = nullptr;
}

void HudTransMan::Initialize() {
  BaseManager::Initialize();
  // Slides still in the table are dropped without landing, so their items keep the offset they
  // had.
  m_Count = 0;
}

uint32_t HudTransMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  Tick();
  return 20;
}

void HudTransMan::PreRestoreSnapshot() {
  BaseManager::PreRestoreSnapshot();
  while (m_Count > 0) Land(0);
}

int32_t HudTransMan::Find(const HudItem* item) const {
  if (!item) return -1;
  for (uint32_t i = 0; i < m_Count; ++i)
    if (m_Slides[i].item == item) return static_cast<int32_t>(i);
  return -1;
}

void HudTransMan::Remove(uint32_t index) {
  --m_Count;
  // Order is not kept: with slides A, B, C, removing index 0 leaves C, B.
  m_Slides[index] = m_Slides[m_Count];
}

void HudTransMan::Land(uint32_t index) {
  Slide& s = m_Slides[index];
  // Both writes come before Remove, which may overwrite the slot that s refers to.
  s.item->offsetX = s.targetX;
  s.item->offsetY = s.targetY;
  Remove(index);
}

void HudTransMan::StartTransition(HudItem* item, uint8_t finalActive, uint8_t* changed, float startX, float startY,
                                  float targetX, float targetY, float rate) {
  if (!item) return;
  if (const int32_t running = Find(item); running >= 0) Land(static_cast<uint32_t>(running));
  item->offsetX = startX;
  item->offsetY = startY;
  if (m_Count >= kMaxSlides) {
    // No Tick will follow for this item, so its owner is told of the move here.
    if (changed) *changed = 1;
    item->offsetX = targetX;
    item->offsetY = targetY;
    item->active = finalActive;
    return;
  }
  m_Slides[m_Count++] = Slide{startX, startY, targetX, targetY, item, changed, finalActive, rate};
}

void HudTransMan::CancelTransition(HudItem* item) {
  if (const int32_t running = Find(item); running >= 0) Land(static_cast<uint32_t>(running));
}

void HudTransMan::Tick() {
  for (uint32_t i = 0; i < m_Count;) {
    Slide& s = m_Slides[i];
    HudItem& item = *s.item;
    if (s.changed) *s.changed = 1;
    // With offset 0, target 10 and rate 0.5 the item goes to 5, 7.5, 8.75, then 9.375, which is
    // within 1 and snaps to 10 on that fourth tick.
    item.offsetX = item.offsetX * (1.0f - s.rate) + s.targetX * s.rate;
    item.offsetY = item.offsetY * (1.0f - s.rate) + s.targetY * s.rate;
    if (s.finalActive != 0) item.active = 1;
    if (std::fabs(item.offsetX - s.targetX) < 1.0f && std::fabs(item.offsetY - s.targetY) < 1.0f) {
      item.offsetX = s.targetX;
      item.offsetY = s.targetY;
      item.active = s.finalActive;
      Remove(i);  // the slide moved in is looked at again, in this tick
      continue;
    }
    ++i;
  }
}
