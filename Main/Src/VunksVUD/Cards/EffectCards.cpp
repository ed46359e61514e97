#include "VunksVUD/Cards/EffectCards.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

#define VUNKS_EFFECT_CARD_CLASS(name)                                   \
  ZEL_CLASS_RECORD(name, #name, CLSID_##name, &g_VunksVUDUnit, 0); \
  XEntityClass name::s_Class(&s_##name##_Record, BaseCard::StaticClass(), &ZelFactory<name>);

VUNKS_EFFECT_CARD_CLASS(SetWindCard)
VUNKS_EFFECT_CARD_CLASS(EmergencyTeleportCard)
VUNKS_EFFECT_CARD_CLASS(SuperNoWindCard)
VUNKS_EFFECT_CARD_CLASS(StuckFastCard)
VUNKS_EFFECT_CARD_CLASS(GaleForceCard)
VUNKS_EFFECT_CARD_CLASS(MemoryLossCard)
VUNKS_EFFECT_CARD_CLASS(CrateShowerCard)
VUNKS_EFFECT_CARD_CLASS(ContagiousCard)
VUNKS_EFFECT_CARD_CLASS(EarthquakeCard)
VUNKS_EFFECT_CARD_CLASS(FloodCard)
VUNKS_EFFECT_CARD_CLASS(SolarFlareCard)
VUNKS_EFFECT_CARD_CLASS(InvisibilityCard)
VUNKS_EFFECT_CARD_CLASS(ScrapTurnCard)
VUNKS_EFFECT_CARD_CLASS(BonusWeaponCard)
