// A coin crate (kind 4): the crate base, which shows its coin look once its mesh is loaded (the
// look is not part of the snapshot).
#pragma once
#include "VunksVUD/World/Crate.h"

class CrateCoin : public Crate {
  ZEL_DECLARE_CLASS(CrateCoin, XEntityClass)

 public:
  CrateCoin() : Crate(kCoin), m_CoinLook(0) {}

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;

  bool IsCoinLookApplied() const { return m_CoinLook != 0; }

 private:
  uint8_t m_CoinLook;
};
