// A barrel (kind 3): an oil drum that explodes with five flames when hit; it has no lock look,
// and its own collision shape, impact sound and friction.
#pragma once
#include "VunksVUD/World/Crate.h"

class Barrel : public Crate {
  ZEL_DECLARE_CLASS(Barrel, XEntityClass)

 public:
  Barrel() : Crate(kBarrel) {}
};
