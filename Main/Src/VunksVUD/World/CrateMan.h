// The crates and barrels of a match: five kinds (0 weapon, 1 utility, 2 health, 3 barrel,
// 4 coin), 13 pooled crates each.
// Stand-in: whether each pooled crate is in play, where it stands and its body, set by whoever
// drops them, behind the global pointer.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

class CollidableEntity;

class CrateMan {
 public:
  static constexpr uint32_t kKinds = 5;
  static constexpr uint32_t kPerKind = 13;
  static constexpr uint32_t kWeapon = 0;
  static constexpr uint32_t kUtility = 1;
  static constexpr uint32_t kHealth = 2;
  static constexpr uint32_t kBarrel = 3;
  struct CrateState {
    bool inPlay = false;  // the crate's task is not paused
    XVector3 position{0.0f, 0.0f, 0.0f};
    CollidableEntity* body = nullptr;  // the crate's body (not owned), null when it has none
  };

  CrateMan() { s_Instance = this; }
  ~CrateMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  CrateMan(const CrateMan&) = delete;
  CrateMan& operator=(const CrateMan&) = delete;

  // Null outside a match.
  static CrateMan* GetInstance() { return s_Instance; }

  CrateState& GetCrate(uint32_t kind, uint32_t index) { return m_Crates[kind % kKinds][index % kPerKind]; }
  const CrateState& GetCrate(uint32_t kind, uint32_t index) const { return m_Crates[kind % kKinds][index % kPerKind]; }

 private:
  static inline CrateMan* s_Instance = nullptr;
  CrateState m_Crates[kKinds][kPerKind];
};
