// The lava surface of this platform, for themes whose liquid is lava.
// Stand-in: an entity under its own class id that draws nothing.
#pragma once
#include "VunksVUD/World/CustomDraw.h"

class PCLava : public CustomDraw {
  ZEL_DECLARE_CLASS(PCLava, XEntityClass)

 public:
  PCLava() = default;
};
