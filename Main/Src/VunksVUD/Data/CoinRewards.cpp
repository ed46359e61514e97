#include "VunksVUD/Data/CoinRewards.h"

#include <algorithm>
#include <cstring>

#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "XBase/XLog.h"

namespace CoinRewards {

namespace {

constexpr uint32_t kTutorialCoins[3] = {25, 25, 50};
// Rows by theme (Beach, Sewer, Farm, Spooky, any other), columns by stars.
constexpr uint32_t kCampaignCoins[5][3] = {{10, 15, 20}, {15, 20, 25}, {20, 25, 35}, {30, 40, 50}, {20, 25, 35}};
constexpr uint32_t kCoinCrateCoins = 25;
// Thresholds of turns survived, tried in this order, and what each pays.
constexpr uint32_t kSurvivalTurns[3] = {30, 20, 10};
constexpr uint32_t kSurvivalCoins[3] = {100, 50, 25};
constexpr uint32_t kMatchResultCoins[3] = {30, 50, 100};  // defeat, draw, victory

constexpr char kFreePackPrefix[] = "Awarded";
constexpr char kCoinKey[] = "coin";
constexpr char kCardPackPrefix[] = "CardPack";

uint32_t Pay(uint32_t coins) {
  CommonGameData* common = CommonGameData::GetInstance();
  if (!common || coins == 0) return 0;
  common->AddCoins(coins);
  return coins;
}

// The number as atoi reads it: leading white space, an optional sign, decimal digits (0 when
// there are none). A magnitude beyond the 32-bit range is held just past it, so that it reads
// as out of range instead of as whatever atoi would make of it.
int64_t ReadNumber(const char* text) {
  constexpr int64_t kPastRange = int64_t{1} << 32;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = std::min(value * 10 + (*p - '0'), kPastRange);
  return negative ? -value : value;
}

void LogSkipped(const XString& entry, const char* why) {
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "Award entry of %u bytes skipped: %s\n", entry.GetLength(), why);
}

// The pending count under key: created with 0 when absent, then read.
uint32_t ReadCounter(SaveDictionaryStore* store, const char* key) {
  store->SetUInt(SaveDictionaryStore::kSettingsDictionary, key, 0, true);
  return store->GetUInt(SaveDictionaryStore::kSettingsDictionary, key);
}

}  // namespace

uint32_t GetTutorialCoins(uint32_t tutorial) {
  if (!CommonGameData::GetInstance() || tutorial >= 3) return 0;
  return kTutorialCoins[tutorial];
}

uint32_t GetMatchResultCoins(uint32_t result) {
  if (!CommonGameData::GetInstance() || result >= 3) return 0;
  return kMatchResultCoins[result];
}

uint32_t AwardTutorialCoins(uint32_t tutorial) { return Pay(GetTutorialCoins(tutorial)); }

uint32_t AwardCampaignCoins(uint32_t row, uint32_t column) {
  if (row >= 5 || column >= 3) return 0;
  return Pay(kCampaignCoins[row][column]);
}

uint32_t AwardCoinCrateCoins() { return Pay(kCoinCrateCoins); }

uint32_t AwardSurvivalCoins(uint32_t turns) {
  for (uint32_t i = 0; i < 3; ++i)
    if (turns >= kSurvivalTurns[i]) return Pay(kSurvivalCoins[i]);
  return 0;
}

uint32_t AwardMatchResultCoins(uint32_t result) { return Pay(GetMatchResultCoins(result)); }

XString FreePackKey(const char* packId) {
  XString key(kFreePackPrefix);
  key.Append(packId);
  return key;
}

std::vector<AwardEntry> ReadAwardText(const char* text) {
  std::vector<AwardEntry> entries;
  if (!text) return entries;
  const size_t bytes = std::strlen(text);
  if (bytes > kMaxAwardTextBytes) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Award text of %zu bytes refused (at most %u)\n", bytes,
                kMaxAwardTextBytes);
    return entries;
  }
  std::vector<XString> pieces;
  XString(text).Split(',', pieces);
  if (pieces.size() > kMaxAwardEntries) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Award text of %zu entries refused (at most %u)\n", pieces.size(),
                kMaxAwardEntries);
    return entries;
  }
  const CardPackParserMan* packs = CardPackParserMan::GetInstance();
  for (const XString& piece : pieces) {
    std::vector<XString> parts;
    piece.Split('=', parts);
    if (parts.size() != 2) {
      LogSkipped(piece, "not a key and a number");
      continue;
    }
    const XString& key = parts[0];
    const int64_t number = ReadNumber(parts[1].c_str());
    if (key == kCoinKey) {
      if (number < 1 || number > kMaxAwardCoins) {
        LogSkipped(piece, "coins out of range");
        continue;
      }
      entries.push_back({AwardEntry::kCoins, XString(), static_cast<uint32_t>(number)});
    } else if (key.StartsWith(kCardPackPrefix)) {
      // Only a defined pack gets a counter, so the web service cannot add settings keys.
      if (key.GetLength() > CardPackParserMan::kMaxIDLength || !packs ||
          packs->FindPackIndex(key.c_str()) == CardPackParserMan::kNotFound) {
        LogSkipped(piece, "no such card pack");
        continue;
      }
      if (number < 1 || number > kMaxAwardPacks) {
        LogSkipped(piece, "pack count out of range");
        continue;
      }
      entries.push_back({AwardEntry::kCardPack, key, static_cast<uint32_t>(number)});
    } else {
      LogSkipped(piece, "unknown key");
    }
  }
  return entries;
}

void ApplyAwardText(const char* text) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  bool coinsAdded = false;
  bool packsRaised = false;
  for (const AwardEntry& entry : ReadAwardText(text)) {
    if (entry.kind == AwardEntry::kCoins) {
      CommonGameData* common = CommonGameData::GetInstance();
      if (!common) {
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "Award of %u coins lost: no game data\n", entry.amount);
        continue;
      }
      common->AddCoins(entry.amount);
      coinsAdded = true;
    } else {
      const XString key = FreePackKey(entry.packId.c_str());
      const uint32_t count = ReadCounter(store, key.c_str());
      // Raised in one step and held at the cap; a count already above it is left as it is.
      if (count >= kMaxFreePacks) continue;
      store->SetUInt(SaveDictionaryStore::kSettingsDictionary, key.c_str(),
                     std::min(count + entry.amount, kMaxFreePacks), false);
      packsRaised = true;
    }
  }
  // The web service counts the award as delivered, so it reaches the disk now.
  if (packsRaised && ZelFailed(store->Save()))
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Free card packs awarded but the settings were not saved\n");
  if (coinsAdded) AutoSaveMan::RequestAutoSave();
}

}  // namespace CoinRewards
