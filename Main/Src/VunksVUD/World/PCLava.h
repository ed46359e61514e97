// The lava surface of this platform, for themes whose liquid is lava.
// Stand-in: an entity under its own class id that draws nothing.
#pragma once
#include "VunksVUD/Framework/BaseEntity.h"

class PCLava : public BaseEntity {
  ZEL_DECLARE_CLASS(PCLava, XEntityClass)

 public:
  PCLava() = default;
};
