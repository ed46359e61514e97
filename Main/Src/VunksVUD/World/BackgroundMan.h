// The owner of the level's backdrop and water, rebuilt whenever the theme changes.
// Stand-in: the backdrop's reaction request, and the water manager, which it creates as its
// child on its first tick; behind the global pointer.
#pragma once

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/World/BaseBackground.h"

class BackgroundMan : public BaseManager {
  ZEL_DECLARE_CLASS(BackgroundMan, XEntityClass)

 public:
  BackgroundMan();
  ~BackgroundMan() override;

  // Null outside a match.
  static BackgroundMan* GetInstance() { return s_Instance; }

  // Asks for the build on the next tick.
  void Initialize() override;
  // Builds the water manager when asked to; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;

  // The level's backdrop.
  BaseBackground* GetBackground() { return &m_Background; }
  bool IsRebuildRequested() const { return m_Rebuild != 0; }

 private:
  static inline BackgroundMan* s_Instance = nullptr;
  BaseBackground m_Background;
  uint8_t m_Rebuild = 0;
};
