// The card that makes the land sticky: bodies hitting it barely bounce or slide.
// Stand-in: its land-friction answer only.
#pragma once
#include "VunksVUD/Cards/BaseCard.h"

class StickyModeCard : public BaseCard {
 public:
  void GetLandFrictionChoice(uint32_t& choice) override { choice = kLandSticky; }
};
