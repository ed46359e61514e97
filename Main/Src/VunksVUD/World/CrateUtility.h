// A utility crate (kind 1): the crate base with its own class and mesh.
#pragma once
#include "VunksVUD/World/Crate.h"

class CrateUtility : public Crate {
  ZEL_DECLARE_CLASS(CrateUtility, XEntityClass)

 public:
  CrateUtility() : Crate(kUtility) {}
};
