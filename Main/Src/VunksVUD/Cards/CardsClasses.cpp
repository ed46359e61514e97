/*
 * Hands the class objects of the card base, the cards and the cards manager to the engine's class
 * registration. CardsMan::Initialize later finds each card class by the id in its table row and
 * creates one object per team from it, so registration has to come before a match's manager is
 * initialized. A class that is missing from the list breaks nothing at compile time: its slots
 * simply stay null, with a warning in the log.
 */
#include "VunksVUD/Cards/CardsClasses.h"

#include "VunksVUD/Cards/BaseCard.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Cards/EffectCards.h"
#include "VunksVUD/Cards/ModifierCards.h"

void RegisterCardsClasses() {
  // Serves as the class of table row 0 as well, so index 0 gets a plain BaseCard that changes no
  // rule.
  ZelRegisterClass(BaseCard::StaticClass());
  // From here to PyroManiacCard the calls follow the table, index 1 to 46, which makes a forgotten
  // card easy to spot by comparing the two lists.
  ZelRegisterClass(HealthRationCard::StaticClass());
  ZelRegisterClass(HealthBoostCard::StaticClass());
  ZelRegisterClass(RetreatBoostCard::StaticClass());
  ZelRegisterClass(NoRetreatCard::StaticClass());
  ZelRegisterClass(EasyMinesCard::StaticClass());
  ZelRegisterClass(SocialEngineeringCard::StaticClass());
  ZelRegisterClass(BioFuelCard::StaticClass());
  ZelRegisterClass(SetWindCard::StaticClass());
  ZelRegisterClass(FastWalkCard::StaticClass());
  ZelRegisterClass(NoCollectCard::StaticClass());
  ZelRegisterClass(ReducedDamageCard::StaticClass());
  ZelRegisterClass(HalfDamageCard::StaticClass());
  ZelRegisterClass(EmergencyTeleportCard::StaticClass());
  ZelRegisterClass(SuperNoWindCard::StaticClass());
  ZelRegisterClass(SuperWindCard::StaticClass());
  ZelRegisterClass(SlippyModeCard::StaticClass());
  ZelRegisterClass(StickyModeCard::StaticClass());
  ZelRegisterClass(DoubleClustersCard::StaticClass());
  ZelRegisterClass(LowGravityCard::StaticClass());
  ZelRegisterClass(PowerToolsCard::StaticClass());
  ZelRegisterClass(SuperFallDamageCard::StaticClass());
  ZelRegisterClass(StuckFastCard::StaticClass());
  ZelRegisterClass(GaleForceCard::StaticClass());
  ZelRegisterClass(AdrenalineBoostCard::StaticClass());
  ZelRegisterClass(BonusDamageCard::StaticClass());
  ZelRegisterClass(DoubleDamageCard::StaticClass());
  ZelRegisterClass(MemoryLossCard::StaticClass());
  ZelRegisterClass(CrateShowerCard::StaticClass());
  ZelRegisterClass(BigCratesCard::StaticClass());
  ZelRegisterClass(HQSystemsFailureCard::StaticClass());
  ZelRegisterClass(SheepTrickCard::StaticClass());
  ZelRegisterClass(ContagiousCard::StaticClass());
  ZelRegisterClass(EarthquakeCard::StaticClass());
  ZelRegisterClass(FloodCard::StaticClass());
  ZelRegisterClass(SolarFlareCard::StaticClass());
  ZelRegisterClass(CrateSpyCard::StaticClass());
  ZelRegisterClass(InvisibilityCard::StaticClass());
  ZelRegisterClass(NoSecretsCard::StaticClass());
  ZelRegisterClass(ScrapTurnCard::StaticClass());
  ZelRegisterClass(BonusWeaponCard::StaticClass());
  ZelRegisterClass(CardBlockCard::StaticClass());
  ZelRegisterClass(VunkTorchCard::StaticClass());
  ZelRegisterClass(WickerVunkCard::StaticClass());
  ZelRegisterClass(PowerOilDrumsCard::StaticClass());
  ZelRegisterClass(SuperBoggyBCard::StaticClass());
  ZelRegisterClass(PyroManiacCard::StaticClass());
  // The manager is no card and has no table row; it is registered after the classes it creates
  // objects from.
  ZelRegisterClass(CardsMan::StaticClass());
}
