// The cards that change the rules only by answering one or two hooks with a fixed rule (a
// health crate gives 10, the retreat time grows by 3 seconds, damage is halved ...). They have
// no state, no turn steps and no parameters of their own: when they act follows from their
// entry in the card table (phase mask and duration). Every override first leaves the value
// alone when the card is not in play or is finished.
#pragma once
#include "VunksVUD/Cards/BaseCard.h"

// name: the card class; the rest: its overrides.
#define VUNKS_MODIFIER_CARD(name, ...)          \
  class name : public BaseCard {                \
    ZEL_DECLARE_CLASS(name, XEntityClass)       \
                                                \
   public:                                      \
    void Initialize() override { BaseCard::Initialize(); } \
    __VA_ARGS__                                 \
  };

VUNKS_MODIFIER_CARD(HealthRationCard, bool ApplyHealthCrateMod(uint32_t& health) override;)
VUNKS_MODIFIER_CARD(HealthBoostCard, bool ApplyHealthCrateMod(uint32_t& health) override;)
VUNKS_MODIFIER_CARD(RetreatBoostCard, bool ApplyRetreatTimeMod(float& seconds) override;)
VUNKS_MODIFIER_CARD(NoRetreatCard, bool ApplyRetreatTimeMod(float& seconds) override;)
VUNKS_MODIFIER_CARD(EasyMinesCard, bool ApplyMineFuseTimeMod(float& seconds) override;)
VUNKS_MODIFIER_CARD(SocialEngineeringCard, bool DoesProhibitWeaponUtility(uint32_t weapon) override;)
VUNKS_MODIFIER_CARD(BioFuelCard, bool ApplyInitialJetPackFuelMod(float& fuel) override;)
VUNKS_MODIFIER_CARD(FastWalkCard, bool ApplyWalkSpeedMod(float& speed) override;)
VUNKS_MODIFIER_CARD(NoCollectCard, bool ApplyCanCollectCratesMod(bool& canCollect) override;)
VUNKS_MODIFIER_CARD(ReducedDamageCard, bool ApplyOverallDamageMod(int32_t& amount) override;)
VUNKS_MODIFIER_CARD(HalfDamageCard, bool ApplyDamageDeltMod(int32_t& amount) override;)
VUNKS_MODIFIER_CARD(SuperWindCard, bool ApplyWeaponWindFactorMod(uint32_t weapon, float& factor) override;)
VUNKS_MODIFIER_CARD(SlippyModeCard, bool GetLandFrictionChoice(uint16_t& choice) override;)
VUNKS_MODIFIER_CARD(StickyModeCard, bool GetLandFrictionChoice(uint16_t& choice) override;)
VUNKS_MODIFIER_CARD(DoubleClustersCard, bool ApplyNumSubRoundsMod(uint32_t& count) override;)
VUNKS_MODIFIER_CARD(LowGravityCard, bool ApplyGravityMod(float& gravity) override;)
VUNKS_MODIFIER_CARD(PowerToolsCard, bool ApplyExcavateDurationMod(uint32_t& ms) override;
                    bool ApplyExcavateDamageMod(int32_t& damage) override;)
VUNKS_MODIFIER_CARD(SuperFallDamageCard, bool ApplyFallDamageMod(const Vunk* vunk, uint32_t& damage) override;)
VUNKS_MODIFIER_CARD(AdrenalineBoostCard, bool ApplyFallDamageMod(const Vunk* vunk, uint32_t& damage) override;)
VUNKS_MODIFIER_CARD(BonusDamageCard, bool ApplyOverallDamageMod(int32_t& amount) override;)
VUNKS_MODIFIER_CARD(DoubleDamageCard, bool ApplyDamageDeltMod(int32_t& amount) override;)
VUNKS_MODIFIER_CARD(BigCratesCard, bool ApplyHealthCrateMod(uint32_t& health) override;
                    bool ApplyAmmoCrateMod(uint32_t& amount) override;)
VUNKS_MODIFIER_CARD(HQSystemsFailureCard, bool ApplyCanDropCratesMod(bool& canDrop) override;)
VUNKS_MODIFIER_CARD(SheepTrickCard, bool ApplyWeaponCrateMod(uint32_t& weapon) override;)
VUNKS_MODIFIER_CARD(CrateSpyCard, bool ApplyCanSeeCrateContentsMod(bool& canSee) override;)
VUNKS_MODIFIER_CARD(NoSecretsCard, bool ApplyCanSeeCrateCommentaryMod(bool& canSee) override;)
VUNKS_MODIFIER_CARD(CardBlockCard, bool DoesProhibitCardPlaying(uint32_t team) override;)
VUNKS_MODIFIER_CARD(VunkTorchCard, bool IsTeamModReceiver(int32_t team) override;
                    bool ApplyVunkFlameDamageMod(uint32_t& damage) override;)
VUNKS_MODIFIER_CARD(WickerVunkCard, bool IsTeamModReceiver(int32_t team) override;
                    bool ApplyVunkFlameDamageMod(uint32_t& damage) override;)
VUNKS_MODIFIER_CARD(PowerOilDrumsCard,
                    bool ApplyNumFlamesMod(uint32_t& count, eExplosionSource source, uint32_t weapon) override;
                    bool ApplyExplosionDataMod(ExplosionData* record, eExplosionSource source,
                                               uint32_t weapon) override;)
VUNKS_MODIFIER_CARD(SuperBoggyBCard, bool ApplyExplosionDataMod(ExplosionData* record, eExplosionSource source,
                                                                uint32_t weapon) override;)
VUNKS_MODIFIER_CARD(PyroManiacCard,
                    bool ApplyNumFlamesMod(uint32_t& count, eExplosionSource source, uint32_t weapon) override;)

#undef VUNKS_MODIFIER_CARD
