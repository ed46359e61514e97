// The banana bomb and the bananas it throws (one class: a child is a banana round launched as
// a sub-round): a bunch bomb with the banana's bounce sounds.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/BunchBombRound.h"

class BananaRound : public BunchBombRound {
  ZEL_DECLARE_CLASS(BananaRound, XEntityClass)

 public:
  BananaRound();
  ~BananaRound() override;

  void Initialize() override;
};
