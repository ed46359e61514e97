// Every way coins and free card packs reach the player: the coin rewards of tutorials, campaign
// levels, survival games, match results and the coin crate, and the award texts of the web
// service, whose free packs wait in the settings dictionary until the shop opens them.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/XString.h"

namespace CoinRewards {

// Each reward adds its amount through CommonGameData::AddCoins and returns what it added, so
// that the caller can show it. Without a CommonGameData, or for an argument outside the table,
// nothing is added and the result is 0.
uint32_t AwardTutorialCoins(uint32_t tutorial);  // tutorials 0-2
// Theme rows 0 Beach, 1 Sewer, 2 Farm, 3 Spooky, 4 any other theme; columns 0-2 by stars.
uint32_t AwardCampaignCoins(uint32_t row, uint32_t column);
uint32_t AwardCoinCrateCoins();
uint32_t AwardSurvivalCoins(uint32_t turns);
uint32_t AwardMatchResultCoins(uint32_t result);  // 0 defeat, 1 draw, 2 victory

// What the award of the same name would pay now, without paying it.
uint32_t GetTutorialCoins(uint32_t tutorial);
uint32_t GetMatchResultCoins(uint32_t result);

// The settings key of a pack's pending free packs: "Awarded" and the pack's ID.
XString FreePackKey(const char* packId);

// Bounds of an award text: longer texts, or texts of more entries, are refused whole.
inline constexpr uint32_t kMaxAwardTextBytes = 1024;
inline constexpr uint32_t kMaxAwardEntries = 32;
// Bounds of one entry's amount, and of a pending-pack counter.
inline constexpr uint32_t kMaxAwardCoins = 1000000;
inline constexpr uint32_t kMaxAwardPacks = 100;
inline constexpr uint32_t kMaxFreePacks = 10000;

// One credit of an award text: coins, or free packs of the pack whose ID is packId.
struct AwardEntry {
  enum Kind : uint32_t { kCoins = 0, kCardPack = 1 };
  Kind kind = kCoins;
  XString packId;  // kCardPack only
  uint32_t amount = 0;
};

// The entries of an award text that ApplyAwardText credits, in order. The text is entries
// "key=number" separated by ","; empty pieces and runs of "=" count as nothing, and nothing is
// trimmed. "coin" counts with 1 to kMaxAwardCoins coins, the ID of a defined card pack with 1 to
// kMaxAwardPacks packs; every other entry is skipped and logged by its length, never its text.
// A text of more than kMaxAwardTextBytes bytes or kMaxAwardEntries entries gives nothing.
std::vector<AwardEntry> ReadAwardText(const char* text);
// Credits what ReadAwardText reads: coins through CommonGameData::AddCoins, then an auto-save
// request; free packs raised in the settings dictionary (at most kMaxFreePacks), then the
// settings dictionaries written.
void ApplyAwardText(const char* text);

}  // namespace CoinRewards
