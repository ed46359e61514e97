// The rules object of a match (the turn machine or a tutorial).
// Stand-in: the main state and the weapon-panel bit, behind the global pointer.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"

class BaseTurnLogic : public BaseEntity {
 public:
  static constexpr uint32_t kStatePlacingVunks = 3;
  static constexpr uint32_t kStateHotSeat = 5;
  static constexpr uint32_t kStateTargeting = 7;

  BaseTurnLogic() : m_MainState(0), m_SubState(0), m_Flags(0) { s_BaseInstance = this; }
  ~BaseTurnLogic() override {
    if (s_BaseInstance == this) s_BaseInstance = nullptr;
  }

  static BaseTurnLogic* GetInstance() { return s_BaseInstance; }

  uint32_t GetMainState() const { return m_MainState; }
  uint32_t GetSubState() const { return m_SubState; }
  bool IsWeaponPanelOpen() const { return (m_Flags & 1u) != 0; }
  uint32_t GetFlags() const { return m_Flags; }

 protected:
  static inline BaseTurnLogic* s_BaseInstance = nullptr;

 public:
  uint32_t m_MainState;
  uint32_t m_SubState;
  uint32_t m_Flags;
};
