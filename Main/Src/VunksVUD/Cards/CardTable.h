// The card table: which cards exist and what each one is (class, name, rarity, category, the
// card phases it may be played in, its text keys, its face layout and how long it lasts). A card
// is known everywhere (hands, decks, save files, card packs, statistics, turn records) by its
// index in this table. The table is constant and lives in this header so that the data layer
// reads it without the cards' library.
#pragma once
#include <cstdint>
#include <cstring>

#include "VunksVUD/Framework/GameIds.h"

// A card's index in the table: 0 no card, 1-46 the playable cards; -1 an empty slot of a list.
enum ePlayingCard : int32_t {
  // Lists are filled with this value rather than zero, since zero is a row of the table.
  kCardEmptySlot = -1,
  // Its row has phase mask 0, so the phase test refuses it in both phases, and its text keys are
  // single blanks.
  kCardNoCard = 0,
  // The first playable index. CardsMan::CollectTextKeys starts here and takes the shared
  // commentary key from this row.
  kCardHealthRations = 1,
  kCardHealthBoost = 2,
  kCardRetreatBoost = 3,
  kCardNoRetreat = 4,
  kCardEasyMines = 5,
  // Phase mask 2: offered only after the turn, and then only while the current Vunk is in play,
  // has health left and is not hurt.
  kCardSocialEngineering = 6,
  kCardBioFuel = 7,
  kCardSetWind = 8,
  kCardFastWalk = 9,
  kCardNoCollect = 10,
  kCardReducedDamage = 11,
  kCardHalfDamage = 12,
  kCardEmergencyTeleport = 13,
  kCardSuperNoWind = 14,
  kCardSuperWind = 15,
  kCardSlippyMode = 16,
  kCardStickyMode = 17,
  kCardDoubleClusters = 18,
  kCardLowGravity = 19,
  kCardPowerTools = 20,
  kCardSuperFallDamage = 21,
  kCardStuckFast = 22,
  kCardGaleForce = 23,
  kCardAdrenalineBoost = 24,
  kCardBonusDamage = 25,
  kCardDoubleDamage = 26,
  kCardMemoryLoss = 27,
  kCardCrateShower = 28,
  kCardBigCrates = 29,
  kCardHQSystemsFailure = 30,
  kCardSheepTrick = 31,
  kCardContagious = 32,
  kCardEarthquake = 33,
  kCardFlood = 34,
  kCardSolarFlare = 35,
  // The one card outside the rule category that has duration -1; the other non-rule cards have
  // duration 1.
  kCardCrateSpy = 36,
  kCardInvisibility = 37,
  kCardNoSecrets = 38,
  // The one joker, and the one row with allowWhenVunkDown set, so the check of the current Vunk's
  // condition in CardsMan::CanPlayCard is skipped for it.
  kCardScrapTurn = 39,
  kCardBonusWeapon = 40,
  kCardCardBlock = 41,
  kCardVunkTorch = 42,
  kCardWickerVunk = 43,
  kCardPowerOilDrums = 44,
  // CardsMan::CanPlayCard names this index directly: the team also needs ammunition for
  // kWeaponBoggyB, and that weapon must not still be delayed.
  kCardSuperBoggyB = 45,
  // The last index. A new card goes after it, because inserting one earlier would shift the
  // meaning of every stored index behind it.
  kCardPyroManiac = 46,
};

// One more than the last index, as index 0 has a row too. It sizes the table and bounds the
// lookups below, so it has to grow together with the enum and the rows.
inline constexpr uint32_t kNumCardIds = 47;

// Rarities and categories.
inline constexpr int32_t kCardBronze = 0, kCardSilver = 1, kCardGold = 2;
// The rows hold these constants as bare numbers, so renumbering one here without the rows would
// silently change cards. ScrapTurn's 2, 3, 2, 1 reads as gold, joker, after-turn phase, allowed
// when the Vunk is down.
inline constexpr int32_t kCardRule = 0, kCardAttack = 1, kCardDefence = 2, kCardJoker = 3;
// Bits of the phase mask: the start-of-turn phase 0 and the after-turn phase 1.
inline constexpr int32_t kCardPhaseStart = 1, kCardPhaseAfter = 2;

// The rows are filled by position, so fields must keep this order. Several neighbours are plain
// integers, and swapping two of them would still compile.
struct PlayingCardInfo {
  // CardsMan::Initialize looks the class up by this id. The class must be registered and derive
  // from BaseCard, or the card's slot stays null and the card cannot be played.
  _ZELGUID classId;         // the card class the cards manager creates
  // Must not be null, because FindCardByName passes it to strcmp, and should be unique, because
  // the first match wins.
  const char* name;         // identifier: card-pack key, usage-event label, first face token
  // The bullet at the end of faceLayout repeats the rarity for playable cards, so the two have to
  // change together.
  int32_t rarity;           // kCardBronze, kCardSilver, kCardGold
  int32_t category;         // kCardRule, kCardAttack, kCardDefence, kCardJoker
  // Bit n allows phase n. Mask 2 in phase 1 gives 2 & (1 << 1) = 2, allowed; in phase 0 it gives 2
  // & 1 = 0, refused. Mask 3 allows both.
  int32_t phaseMask;        // kCardPhaseStart and/or kCardPhaseAfter
  // Read only in phase 1; at the start of a turn CardsMan::CanPlayCard does not look at the
  // current Vunk at all.
  uint8_t allowWhenVunkDown;  // playable after the turn even when the current Vunk is down or hurt
  // Not derivable from name: SuperBoggyB uses FEText.SuperBoggyName, so text has to be looked up
  // through this field.
  const char* nameKey;
  const char* descKey;
  // The same key in all playable rows. CardsMan::CollectTextKeys relies on that and collects it
  // once.
  const char* commentaryKey;
  const char* faceLayout;   // name, "NAME", "Text_OwnedCount", the rarity bullet
  // The playable rule cards all have -1, and the attack cards and the joker all have 1.
  int32_t duration;         // turns the effect lasts once started; -1 (or 0) the rest of the match
};

// Rows stand in enum order because a card's index is used directly as the subscript:
// PlayingCardTable[8] has to be SetWind. The compiler does not check this order, and too few rows
// would compile as well, leaving zeroed rows at the end whose null names would reach strcmp. Being
// inline, the table is a single object shared by all sources that include this header.
inline constexpr PlayingCardInfo PlayingCardTable[kNumCardIds] = {
    {CLSID_BaseCard, "NoCard", 0, 0, 0, 0, " ", " ", " ", "UnknownCard", -1},
    {CLSID_HealthRationCard, "HealthRations", 0, 0, 3, 0, "FEText.HealthRationsName", "FEText.HealthRationsDesc", "Team.PlayCard1", "HealthRations,NAME,Text_OwnedCount,BronzeBullet", -1},
    {CLSID_HealthBoostCard, "HealthBoost", 0, 2, 1, 0, "FEText.HealthBoostName", "FEText.HealthBoostDesc", "Team.PlayCard1", "HealthBoost,NAME,Text_OwnedCount,BronzeBullet", 1},
    {CLSID_RetreatBoostCard, "RetreatBoost", 0, 0, 3, 0, "FEText.RetreatBoostName", "FEText.RetreatBoostDesc", "Team.PlayCard1", "RetreatBoost,NAME,Text_OwnedCount,BronzeBullet", -1},
    {CLSID_NoRetreatCard, "NoRetreat", 0, 0, 3, 0, "FEText.NoRetreatName", "FEText.NoRetreatDesc", "Team.PlayCard1", "NoRetreat,NAME,Text_OwnedCount,BronzeBullet", -1},
    {CLSID_EasyMinesCard, "EasyMines", 0, 0, 3, 0, "FEText.EasyMinesName", "FEText.EasyMinesDesc", "Team.PlayCard1", "EasyMines,NAME,Text_OwnedCount,BronzeBullet", -1},
    {CLSID_SocialEngineeringCard, "SocialEngineering", 0, 1, 2, 0, "FEText.SocialEngineeringName", "FEText.SocialEngineeringDesc", "Team.PlayCard1", "SocialEngineering,NAME,Text_OwnedCount,BronzeBullet", 1},
    {CLSID_BioFuelCard, "BioFuel", 0, 2, 1, 0, "FEText.BioFuelName", "FEText.BioFuelDesc", "Team.PlayCard1", "BioFuel,NAME,Text_OwnedCount,BronzeBullet", 1},
    {CLSID_SetWindCard, "SetWind", 0, 2, 1, 0, "FEText.SetWindName", "FEText.SetWindDesc", "Team.PlayCard1", "SetWind,NAME,Text_OwnedCount,BronzeBullet", 1},
    {CLSID_FastWalkCard, "FastWalk", 0, 2, 1, 0, "FEText.FastWalkName", "FEText.FastWalkDesc", "Team.PlayCard1", "FastWalk,NAME,Text_OwnedCount,BronzeBullet", 1},
    {CLSID_NoCollectCard, "NoCollect", 0, 1, 2, 0, "FEText.NoCollectName", "FEText.NoCollectDesc", "Team.PlayCard1", "NoCollect,NAME,Text_OwnedCount,BronzeBullet", 1},
    {CLSID_ReducedDamageCard, "ReducedDamage", 1, 2, 2, 0, "FEText.ReducedDamageName", "FEText.ReducedDamageDesc", "Team.PlayCard1", "ReducedDamage,NAME,Text_OwnedCount,SilverBullet", 1},
    {CLSID_HalfDamageCard, "HalfDamage", 1, 2, 2, 0, "FEText.HalfDamageName", "FEText.HalfDamageDesc", "Team.PlayCard1", "HalfDamage,NAME,Text_OwnedCount,SilverBullet", 1},
    {CLSID_EmergencyTeleportCard, "EmergencyTeleport", 1, 2, 2, 0, "FEText.EmergencyTeleportName", "FEText.EmergencyTeleportDesc", "Team.PlayCard1", "EmergencyTeleport,NAME,Text_OwnedCount,SilverBullet", 1},
    {CLSID_SuperNoWindCard, "SuperNoWind", 1, 0, 3, 0, "FEText.SuperNoWindName", "FEText.SuperNoWindDesc", "Team.PlayCard1", "SuperNoWind,NAME,Text_OwnedCount,SilverBullet", -1},
    {CLSID_SuperWindCard, "SuperWind", 1, 0, 3, 0, "FEText.SuperWindName", "FEText.SuperWindDesc", "Team.PlayCard1", "SuperWind,NAME,Text_OwnedCount,SilverBullet", -1},
    {CLSID_SlippyModeCard, "SlippyMode", 1, 0, 3, 0, "FEText.SlippyModeName", "FEText.SlippyModeDesc", "Team.PlayCard1", "SlippyMode,NAME,Text_OwnedCount,SilverBullet", -1},
    {CLSID_StickyModeCard, "StickyMode", 1, 0, 3, 0, "FEText.StickyModeName", "FEText.StickyModeDesc", "Team.PlayCard1", "StickyMode,NAME,Text_OwnedCount,SilverBullet", -1},
    {CLSID_DoubleClustersCard, "DoubleClusters", 1, 1, 1, 0, "FEText.DoubleClustersName", "FEText.DoubleClustersDesc", "Team.PlayCard1", "DoubleClusters,NAME,Text_OwnedCount,SilverBullet", 1},
    {CLSID_LowGravityCard, "LowGravity", 1, 2, 1, 0, "FEText.LowGravityName", "FEText.LowGravityDesc", "Team.PlayCard1", "LowGravity,NAME,Text_OwnedCount,SilverBullet", 1},
    {CLSID_PowerToolsCard, "PowerTools", 1, 1, 1, 0, "FEText.PowerToolsName", "FEText.PowerToolsDesc", "Team.PlayCard1", "PowerTools,NAME,Text_OwnedCount,SilverBullet", 1},
    {CLSID_SuperFallDamageCard, "SuperFallDamage", 1, 1, 1, 0, "FEText.SuperFallDamageName", "FEText.SuperFallDamageDesc", "Team.PlayCard1", "SuperFallDamage,NAME,Text_OwnedCount,SilverBullet", 1},
    {CLSID_StuckFastCard, "StuckFast", 1, 1, 2, 0, "FEText.StuckFastName", "FEText.StuckFastDesc", "Team.PlayCard1", "StuckFast,NAME,Text_OwnedCount,SilverBullet", 1},
    {CLSID_GaleForceCard, "GaleForce", 2, 2, 1, 0, "FEText.GaleForceName", "FEText.GaleForceDesc", "Team.PlayCard1", "GaleForce,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_AdrenalineBoostCard, "AdrenalineBoost", 2, 2, 1, 0, "FEText.AdrenalineBoostName", "FEText.AdrenalineBoostDesc", "Team.PlayCard1", "AdrenalineBoost,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_BonusDamageCard, "BonusDamage", 2, 1, 1, 0, "FEText.BonusDamageName", "FEText.BonusDamageDesc", "Team.PlayCard1", "BonusDamage,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_DoubleDamageCard, "DoubleDamage", 2, 1, 1, 0, "FEText.DoubleDamageName", "FEText.DoubleDamageDesc", "Team.PlayCard1", "DoubleDamage,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_MemoryLossCard, "MemoryLoss", 2, 1, 2, 0, "FEText.MemoryLossName", "FEText.MemoryLossDesc", "Team.PlayCard1", "MemoryLoss,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_CrateShowerCard, "CrateShower", 2, 2, 1, 0, "FEText.CrateShowerName", "FEText.CrateShowerDesc", "Team.PlayCard1", "CrateShower,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_BigCratesCard, "BigCrates", 2, 2, 1, 0, "FEText.BigCratesName", "FEText.BigCratesDesc", "Team.PlayCard1", "BigCrates,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_HQSystemsFailureCard, "HQSystemsFailure", 2, 0, 3, 0, "FEText.HQSystemsFailureName", "FEText.HQSystemsFailureDesc", "Team.PlayCard1", "HQSystemsFailure,NAME,Text_OwnedCount,GoldBullet", -1},
    {CLSID_SheepTrickCard, "SheepTrick", 2, 0, 3, 0, "FEText.SheepTrickName", "FEText.SheepTrickDesc", "Team.PlayCard1", "SheepTrick,NAME,Text_OwnedCount,GoldBullet", -1},
    {CLSID_ContagiousCard, "Contagious", 2, 1, 1, 0, "FEText.ContagiousName", "FEText.ContagiousDesc", "Team.PlayCard1", "Contagious,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_EarthquakeCard, "Earthquake", 2, 1, 2, 0, "FEText.EarthquakeName", "FEText.EarthquakeDesc", "Team.PlayCard1", "Earthquake,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_FloodCard, "Flood", 2, 1, 2, 0, "FEText.FloodName", "FEText.FloodDesc", "Team.PlayCard1", "Flood,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_SolarFlareCard, "SolarFlare", 2, 1, 2, 0, "FEText.SolarFlareName", "FEText.SolarFlareDesc", "Team.PlayCard1", "SolarFlare,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_CrateSpyCard, "CrateSpy", 1, 2, 1, 0, "FEText.CrateSpyName", "FEText.CrateSpyDesc", "Team.PlayCard1", "CrateSpy,NAME,Text_OwnedCount,SilverBullet", -1},
    {CLSID_InvisibilityCard, "Invisibility", 2, 2, 1, 0, "FEText.InvisibilityName", "FEText.InvisibilityDesc", "Team.PlayCard1", "Invisibility,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_NoSecretsCard, "NoSecrets", 0, 0, 3, 0, "FEText.NoSecretsName", "FEText.NoSecretsDesc", "Team.PlayCard1", "NoSecrets,NAME,Text_OwnedCount,BronzeBullet", -1},
    {CLSID_ScrapTurnCard, "ScrapTurn", 2, 3, 2, 1, "FEText.ScrapTurnName", "FEText.ScrapTurnDesc", "Team.PlayCard1", "ScrapTurn,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_BonusWeaponCard, "BonusWeapon", 2, 2, 1, 0, "FEText.BonusWeaponName", "FEText.BonusWeaponDesc", "Team.PlayCard1", "BonusWeapon,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_CardBlockCard, "CardBlock", 2, 2, 2, 0, "FEText.CardBlockName", "FEText.CardBlockDesc", "Team.PlayCard1", "CardBlock,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_VunkTorchCard, "VunkTorch", 0, 0, 3, 0, "FEText.VunkTorchName", "FEText.VunkTorchDesc", "Team.PlayCard1", "VunkTorch,NAME,Text_OwnedCount,BronzeBullet", -1},
    {CLSID_WickerVunkCard, "WickerVunk", 0, 0, 3, 0, "FEText.WickerVunkName", "FEText.WickerVunkDesc", "Team.PlayCard1", "WickerVunk,NAME,Text_OwnedCount,BronzeBullet", -1},
    {CLSID_PowerOilDrumsCard, "PowerOilDrums", 1, 0, 3, 0, "FEText.PowerOilDrumsName", "FEText.PowerOilDrumsDesc", "Team.PlayCard1", "PowerOilDrums,NAME,Text_OwnedCount,SilverBullet", -1},
    {CLSID_SuperBoggyBCard, "SuperBoggyB", 2, 1, 1, 0, "FEText.SuperBoggyName", "FEText.SuperBoggyDesc", "Team.PlayCard1", "SuperBoggyB,NAME,Text_OwnedCount,GoldBullet", 1},
    {CLSID_PyroManiacCard, "PyroManiac", 1, 1, 1, 0, "FEText.PyroManiacName", "FEText.PyroManiacDesc", "Team.PlayCard1", "PyroManiac,NAME,Text_OwnedCount,SilverBullet", 1},
};

// The record of a card index, or null outside 0-46.
inline const PlayingCardInfo* GetPlayingCardInfo(int32_t card) {
  // The sign is tested before the upper bound, so -1 for an empty slot gives null. Index 46 gives
  // the PyroManiac row and 47 gives null.
  return card >= 0 && card < static_cast<int32_t>(kNumCardIds) ? &PlayingCardTable[card] : nullptr;
}

// The index of the first entry whose name is exactly name (case-sensitive), or -1.
inline int32_t FindCardByName(const char* name) {
  // strcmp requires two valid strings, so a null name is answered here as not found.
  if (!name) return -1;
  // The scan includes row 0, so "NoCard" is found and gives 0. A result of 0 or more therefore
  // does not yet mean a playable card.
  for (uint32_t i = 0; i < kNumCardIds; ++i)
    if (std::strcmp(PlayingCardTable[i].name, name) == 0) return static_cast<int32_t>(i);
  // The same value as kCardEmptySlot, so an unknown name written into a list reads as an empty
  // slot.
  return -1;
}

// The rarity of a card id; 0 for an id outside the table.
inline uint32_t GetCardRarity(uint32_t card) {
  // The fallback 0 equals kCardBronze, so the result cannot tell an unknown id from a bronze card.
  // A card of -1 converted to unsigned becomes 0xFFFFFFFF and takes the fallback too.
  return card < kNumCardIds ? static_cast<uint32_t>(PlayingCardTable[card].rarity) : 0;
}
