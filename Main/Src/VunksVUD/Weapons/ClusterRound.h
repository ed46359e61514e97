// The cluster bomb and its bomblets (one class: a bomblet is a cluster round launched as a
// sub-round): a bunch bomb whose bomblets are drawn larger.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/BunchBombRound.h"

class ClusterRound : public BunchBombRound {
  ZEL_DECLARE_CLASS(ClusterRound, XEntityClass)

 public:
  static constexpr float kBombletMeshScale = 2.6f;

  ClusterRound();
  ~ClusterRound() override;

  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
};
