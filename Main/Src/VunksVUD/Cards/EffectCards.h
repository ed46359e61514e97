// The cards whose effects play out at the start or the end of a turn, during it, or by a
// player's choice. Stand-ins: plain cards under their own class ids, so that every card object
// of a match exists; their effects come with their own code.
#pragma once
#include "VunksVUD/Cards/BaseCard.h"

#define VUNKS_EFFECT_CARD(name)           \
  class name : public BaseCard {          \
    ZEL_DECLARE_CLASS(name, XEntityClass) \
  };

VUNKS_EFFECT_CARD(SetWindCard)
VUNKS_EFFECT_CARD(EmergencyTeleportCard)
VUNKS_EFFECT_CARD(SuperNoWindCard)
VUNKS_EFFECT_CARD(StuckFastCard)
VUNKS_EFFECT_CARD(GaleForceCard)
VUNKS_EFFECT_CARD(MemoryLossCard)
VUNKS_EFFECT_CARD(CrateShowerCard)
VUNKS_EFFECT_CARD(ContagiousCard)
VUNKS_EFFECT_CARD(EarthquakeCard)
VUNKS_EFFECT_CARD(FloodCard)
VUNKS_EFFECT_CARD(SolarFlareCard)
VUNKS_EFFECT_CARD(InvisibilityCard)
VUNKS_EFFECT_CARD(ScrapTurnCard)
VUNKS_EFFECT_CARD(BonusWeaponCard)

#undef VUNKS_EFFECT_CARD
