// The owner of the level's backdrop and water, rebuilt whenever the theme changes.
// Stand-in: the backdrop, behind the global pointer.
#pragma once

#include "VunksVUD/World/BaseBackground.h"

class BackgroundMan {
 public:
  BackgroundMan() { s_Instance = this; }
  ~BackgroundMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  BackgroundMan(const BackgroundMan&) = delete;
  BackgroundMan& operator=(const BackgroundMan&) = delete;

  // Null outside a match.
  static BackgroundMan* GetInstance() { return s_Instance; }

  // The level's backdrop, null before it is built.
  BaseBackground* GetBackground() { return &m_Background; }

 private:
  static inline BackgroundMan* s_Instance = nullptr;
  BaseBackground m_Background;
};
