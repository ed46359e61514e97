// The water surface of this platform.
// Stand-in: the surface base, under its own class id.
#pragma once
#include "VunksVUD/World/BaseWater.h"

class PCWater : public BaseWater {
  ZEL_DECLARE_CLASS(PCWater, XEntityClass)

 public:
  PCWater() = default;
};
