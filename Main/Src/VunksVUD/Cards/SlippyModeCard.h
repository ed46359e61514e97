// The card that makes the land slippy for the Vunks.
// Stand-in: its land-friction answer only.
#pragma once
#include "VunksVUD/Cards/BaseCard.h"

class SlippyModeCard : public BaseCard {
 public:
  void GetLandFrictionChoice(uint32_t& choice) override { choice = kLandSlippy; }
};
