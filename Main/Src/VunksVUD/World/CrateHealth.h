// A health crate (kind 2): the crate base with its own class and mesh.
#pragma once
#include "VunksVUD/World/Crate.h"

class CrateHealth : public Crate {
  ZEL_DECLARE_CLASS(CrateHealth, XEntityClass)

 public:
  CrateHealth() : Crate(kHealth) {}
};
