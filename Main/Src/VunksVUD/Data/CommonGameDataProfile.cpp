// The player's lasting profile: loading the save and bringing old saves up to date, the
// progress summary with its rank title, coins and the premium currency, deck counts, the
// player's country and the golf hats the player has seen.
#include <cstdio>
#include <string>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/TrophyData.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"
#include "XBase/ZelTime.h"

namespace {

// Loads the save and keeps the player's lasting values, which live in two places: coins and deck
// counts in the SaveGameData, the premium currency, country and seen hats in the settings
// dictionary of SaveDictionaryStore. LoadSavedGame stretches the lists of older saves to the
// length the code now expects. Spending and adding store the new balance and then pass through
// SetCurrencyChanged, which reports it and stamps the time. Without a save or a store, the
// balances read 0 and spending or adding does nothing.
constexpr uint32_t kNumTrophyTimes = 33;

struct RankTitle {
  int32_t threshold;
  const char* key;
};
// Thresholds must rise from row to row, because GetRankTitleKey walks down from the top and takes
// the first one reached. The row count must match kNumRankTitles: a missing row would be
// zero-filled, and its threshold 0 with a null key would be found first.
constexpr RankTitle kRankTitles[CommonGameData::kNumRankTitles] = {
    {0, "Rank.AbsoluteBeginner"}, {1, "Rank.Beginner"},          {5, "Rank.FledglingVunker"},
    {10, "Rank.Inexperienced"},   {15, "Rank.Rookie"},           {25, "Rank.Novice"},
    {30, "Rank.GreenVunker"},     {35, "Rank.AverageVunker"},    {40, "Rank.Reasonable"},
    {45, "Rank.AboveAverage"},    {50, "Rank.FairlyCompetent"},  {55, "Rank.Competent"},
    {60, "Rank.CapableVunker"},   {65, "Rank.HighlyCompetent"},  {70, "Rank.AdeptVunker"},
    {75, "Rank.VeteranVunker"},   {80, "Rank.ExpertVunker"},     {85, "Rank.SpecialistVunker"},
    {90, "Rank.MasterVunker"},    {95, "Rank.Distinguished"},    {100, "Rank.HighlyDistinguished"},
    {110, "Rank.General"},        {120, "Rank.Major"},           {130, "Rank.FieldMarshall"},
    {140, "Rank.Hero"},           {150, "Rank.SuperHero"},       {160, "Rank.SuperStar"},
    {170, "Rank.Elite"},          {190, "Rank.HalvexCream"},     {220, "Rank.HalvexElite"}};

struct Country {
  const char* flagWord;
  const char* nameKey;
};
// The PlayerCountry setting stores the row index, so moving or removing a row would give existing
// players another country. Row 0 stands for no country and has an empty name key.
constexpr Country kCountries[CommonGameData::kNumCountries] = {
    {"None", ""},
    {"UK", "FEText.UK"},
    {"USA", "FEText.USA"},
    {"Germany", "FEText.Germany"},
    {"Russia", "FEText.Russia"},
    {"Australia", "FEText.Australia"},
    {"French", "FEText.France"},
    {"Canadian", "FEText.Canada"},
    {"Italian", "FEText.Italy"},
    {"Mexican", "FEText.Mexico"},
    {"Dutch", "FEText.Netherlands"},
    {"Brazilian", "FEText.Brazil"},
    {"Swiss", "FEText.Switzerland"},
    {"Swedish", "FEText.Sweden"},
    {"Norwegian", "FEText.Norway"},
    {"Danish", "FEText.Denmark"},
    {"Austrian", "FEText.Austria"},
    {"Spanish", "FEText.Spain"},
    {"Belgian", "FEText.Belgium"},
    {"Turkish", "FEText.Turkey"},
    {"Chinese", "FEText.China"}};

constexpr const char* kFlagFolder = "common:/FlagToggle/";
constexpr const char* kPremiumKey = "PremiumCurrency";
constexpr const char* kCountryKey = "PlayerCountry";
// The hat number becomes part of the stored key, so changing this format would make hats already
// marked count as unseen.
constexpr const char* kGolfHatKeyFormat = "SeenGolfHat%d";
constexpr const char* kChallengesWonKey = "FEText.ChalWon";
constexpr const char* kGamesWonKey = "FEText.GamesWon";
constexpr const char* kBestTeamKey = "FEText.BestTeam";
constexpr const char* kProfileDataKey = "FEText.ProfileData";

// The localised text of key, "" when there is none (no text manager, or a missing key).
XString TextOrEmpty(const char* key) {
  TextMan* text = TextMan::GetInstance();
  return text ? text->GetTextOrEmpty(key) : XString();
}
// The localised text of key, the key itself when that text is empty.
XString TextOrKey(const char* key) {
  XString text = TextOrEmpty(key);
  if (text.IsEmpty()) text.AssignText(key);
  return text;
}

// Extends field to at least n entries, the new ones 0; whether it grew.
template <typename T>
bool ExtendWithZeros(XMField<T>& field, uint32_t n) {
  // The old count is read before Edit(n) makes room; read afterwards, it would leave no new
  // entries to set to 0.
  const uint32_t had = field.GetCount();
  if (had >= n) return false;
  T* e = field.Edit(n);
  for (uint32_t i = had; i < n; ++i) e[i] = 0;
  return true;
}

// Caps the sum at the largest uint32_t instead of wrapping. The test subtracts, so it cannot
// overflow itself: with a = 4294967290 and b = 10 the limit is 4294967285, a is above it and the
// result is 4294967295.
uint32_t SaturatingAdd(uint32_t a, uint32_t b) { return a > 0xFFFFFFFFu - b ? 0xFFFFFFFFu : a + b; }

std::string GolfHatKey(uint32_t hat) {
  char key[32];
  std::snprintf(key, sizeof(key), kGolfHatKeyFormat, static_cast<int>(hat));
  return key;
}

// "savegame" exists but cannot be loaded: keep it as "savegame.bad" before the defaults are
// written over it. False (logged) when it could not be kept.
bool KeepUnreadableSave() {
  XString path;
  if (!SaveData::PathInSaveFolder(nullptr, SaveData::kSaveGameFileName, path)) return false;
  return SaveFileSystem::KeepUnreadable(path.c_str(), SaveData::kSaveGameFileName);
}

}  // namespace

// ---- Loading the save ---------------------------------------------------------------------

void CommonGameData::LoadSavedGame(bool flag) {
  (void)flag;
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return;
  SaveData::LoadGame(save);
  s_SaveLoaded = true;
  if (SaveData::GetLastResult() == SaveData::kResultFailure) {
    // A missing file is created from the current save; one that exists but cannot be read
    // is overwritten only once a copy of it is kept.
    if (KeepUnreadableSave()) SaveData::SaveGame(save);
  }
  if (ExtendWithZeros(save->m_PlayersDeck, kNumDeckCards)) SaveData::SaveGame(save);
  const uint32_t crates = save->m_CoinCrateCollected.GetCount();
  // A list of any other length goes through Edit with the fixed size, but only a shorter one gains
  // entries, so only that case is written back at once.
  if (crates != kNumCoinCrates) {
    uint8_t* e = save->m_CoinCrateCollected.Edit(kNumCoinCrates);
    for (uint32_t i = crates; i < kNumCoinCrates; ++i) e[i] = 0;
    if (crates < kNumCoinCrates) SaveData::SaveGame(save);
  }
  if (TrophyData* trophies = save->GetCurrentTrophyData()) {
    // Both lists are extended into their own variables first. Joining the two calls directly with
    // || would skip the war zone list whenever the challenge list had grown.
    const bool challenges = ExtendWithZeros(trophies->m_ChallengeTimes, kNumTrophyTimes);
    const bool warZones = ExtendWithZeros(trophies->m_WarZoneTimes, kNumTrophyTimes);
    if (challenges || warZones) SaveData::SaveGame(save);
  }
}

// ---- Progress summary ---------------------------------------------------------------------

const char* CommonGameData::GetRankTitleKey(uint32_t won, uint32_t drawn) {
  // A win counts two points and a draw one: 7 won and 3 drawn give 17, which passes 15 but not 25,
  // so the title is Rank.Rookie.
  const int32_t score = static_cast<int32_t>(2u * won + drawn);
  // Goes from the highest rank down, so the first threshold reached is the best one. Row 0 is left
  // to the fallback below.
  for (uint32_t k = kNumRankTitles - 1; k >= 1; --k)
    if (kRankTitles[k].threshold <= score) return kRankTitles[k].key;
  return kRankTitles[0].key;
}

// One pass over the teams finds the furthest challenge and the team with the most wins, which need
// not be the same team. The text then gets one line for each figure and one for the best team, its
// title in brackets. While no team has won a game, the name stays Halvex and no title is shown.
XString CommonGameData::BuildProgressSummaryText() const {
  const SaveGameData* save = m_SaveGameData.Get();
  uint32_t highestChallenge = 0;
  uint32_t bestWon = 0;
  XString bestName("Halvex");
  XString title;
  const uint32_t teams = save ? save->m_Team.GetCount() : 0;
  for (uint32_t i = 0; i < teams; ++i) {
    auto* team = static_cast<TeamData*>(save->m_Team[i]);
    if (!team) continue;
    if (team->GetCurrentChallenge() > highestChallenge) highestChallenge = team->GetCurrentChallenge();
    RankData* rank = team->GetDeathMatchRank();
    const uint32_t won = rank ? rank->GetGamesWon() : 0;
    // More wins take the lead. On a tie a user-controlled team replaces the earlier one, so with
    // two teams on 4 wins the user's is named even if it comes second. Ties at 0 are left out,
    // which keeps the default name until some team has won.
    const bool better = won > bestWon || (won == bestWon && bestWon != 0 && team->GetControl() == kUser);
    if (!better) continue;
    bestWon = won;
    bestName = team->GetTeamName();
    title = TextOrKey(GetRankTitleKey(won, rank ? rank->GetGamesDrawn() : 0));
  }
  // The first three steps of the counter do not count as wins: a stored 7 reads as 4, and 0 to 3
  // read as 0 instead of wrapping below zero.
  const uint32_t challengesWon = highestChallenge >= 3 ? highestChallenge - 3 : 0;
  char number[16];
  std::snprintf(number, sizeof(number), "%d", static_cast<int>(challengesWon));
  XString summary = TextMan::ReplaceToken(TextOrKey(kChallengesWonKey).c_str(), "num", number);
  std::snprintf(number, sizeof(number), "%d", static_cast<int>(bestWon));
  summary.Append("\n");
  summary.Append(TextMan::ReplaceToken(TextOrKey(kGamesWonKey).c_str(), "num", number).c_str());
  summary.Append("\n");
  summary.Append(TextMan::ReplaceToken(TextOrKey(kBestTeamKey).c_str(), "name", bestName.c_str()).c_str());
  if (!title.IsEmpty()) {
    summary.Append(" (");
    summary.Append(title.c_str());
    summary.Append(")");
  }
  return summary;
}

bool CommonGameData::BuildProgressSummary(bool flag) {
  (void)flag;
  const XString summary = BuildProgressSummaryText();
  SaveData::SetDetailText(1, TextOrEmpty(kProfileDataKey).c_str());
  SaveData::SetDetailText(2, summary.c_str());
  SaveData::SaveGame(m_SaveGameData.Get());
  return true;
}

// ---- Currencies ---------------------------------------------------------------------------

void CommonGameData::SetCurrencyChanged(uint32_t kind, uint32_t balance) {
  // kind is 0 for coins and 1 for the premium currency, and it also indexes the time array, so
  // callers must pass a valid one.
  Analytics::GetInstance()->ReportCurrencyBalance(kind, balance);
  m_CurrencyChangeTimes[kind] = static_cast<int32_t>(ZelGetTimeMs());
}

bool CommonGameData::CanAffordCoins(uint32_t amount) const {
  const SaveGameData* save = m_SaveGameData.Get();
  return save && save->GetCoins() >= amount;
}

void CommonGameData::SpendCoins(uint32_t amount) {
  SaveGameData* save = m_SaveGameData.Get();
  // A price above the balance changes nothing. Without this test the unsigned subtraction would
  // wrap: 10 coins minus 15 would leave 4294967291.
  if (!save || save->GetCoins() < amount) return;
  save->SetCoins(save->GetCoins() - amount);
  SetCurrencyChanged(0, save->GetCoins());
}

void CommonGameData::AddCoins(uint32_t amount) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return;
  save->SetCoins(SaturatingAdd(save->GetCoins(), amount));
  SetCurrencyChanged(0, save->GetCoins());
}

uint32_t CommonGameData::GetCoins() const {
  const SaveGameData* save = m_SaveGameData.Get();
  return save ? save->GetCoins() : 0;
}

// Takes over the given balance as it stands instead of adding to it. The change time is not
// stamped here, unlike in AddCoins and SpendCoins, and the balance is reported only on request.
void CommonGameData::SetCoinsFromServer(bool skip, uint32_t balance, bool report) {
  SaveGameData* save = m_SaveGameData.Get();
  if (skip || !save) return;
  save->SetCoins(balance);
  if (report) Analytics::GetInstance()->ReportCurrencyBalance(0, balance);
}

uint32_t CommonGameData::GetCurrencyBalance(uint32_t kind) const {
  if (kind == 0) return GetCoins();
  if (kind == 1) return GetPremiumCurrency();
  return 0;
}

uint32_t CommonGameData::GetPremiumCurrency() const {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  return store ? store->GetUInt(SaveDictionaryStore::kSettingsDictionary, kPremiumKey) : 0;
}

bool CommonGameData::CanAffordPremium(uint32_t amount) const { return GetPremiumCurrency() >= amount; }

void CommonGameData::SpendPremium(uint32_t amount) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return;
  const uint32_t balance = GetPremiumCurrency();
  if (balance < amount) return;
  store->SetUInt(SaveDictionaryStore::kSettingsDictionary, kPremiumKey, balance - amount, false);
  SetCurrencyChanged(1, balance - amount);
}

void CommonGameData::AddPremium(uint32_t amount) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return;
  const uint32_t balance = SaturatingAdd(GetPremiumCurrency(), amount);
  store->SetUInt(SaveDictionaryStore::kSettingsDictionary, kPremiumKey, balance, false);
  SetCurrencyChanged(1, balance);
}

// ---- Deck ---------------------------------------------------------------------------------

uint32_t CommonGameData::GetDeckCardCount(uint32_t card) const {
  const SaveGameData* save = m_SaveGameData.Get();
  // The list's own length is checked as well as the card limit, since a save not yet extended can
  // be shorter; cards past its end count as 0.
  if (!save || card >= kNumDeckCards || card >= save->m_PlayersDeck.GetCount()) return 0;
  return save->m_PlayersDeck[card];
}

// Takes one copy of the card and returns how many are left. A result of 0 does not tell the last
// copy from a card the player never had: counts of 1 and 0 both give 0, a count of 3 gives 2.
uint32_t CommonGameData::UseDeckCard(uint32_t card) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save || card >= kNumDeckCards) return 0;
  ExtendWithZeros(save->m_PlayersDeck, kNumDeckCards);
  uint16_t* deck = save->m_PlayersDeck.Edit(save->m_PlayersDeck.GetCount());
  if (deck[card] == 0) return 0;
  return --deck[card];
}

void CommonGameData::AddPackCopies(const std::vector<ePlayingCard>& cards, const std::vector<uint32_t>& counts) {
  for (size_t i = 0; i < cards.size() && i < counts.size(); ++i) {
    if (cards[i] < 0 || static_cast<uint32_t>(cards[i]) >= kNumDeckCards) continue;
    // The count saturates at the deck's limit, so more copies than that change nothing.
    for (uint32_t n = 0; n < counts[i] && n < kMaxDeckCount; ++n) AddCardToDeck(cards[i]);
  }
}

void CommonGameData::AddCardPackToDeck(uint32_t packRow) {
  std::vector<ePlayingCard> cards;
  std::vector<uint32_t> counts;
  if (const CardPackParserMan* packs = CardPackParserMan::GetInstance()) packs->OpenPack(packRow, cards, counts);
  AddPackCopies(cards, counts);
}

void CommonGameData::AddCardPackToDeck(const char* packID) {
  std::vector<ePlayingCard> cards;
  std::vector<uint32_t> counts;
  if (const CardPackParserMan* packs = CardPackParserMan::GetInstance()) packs->OpenPackByID(packID, cards, counts);
  AddPackCopies(cards, counts);
}

// ---- Countries ----------------------------------------------------------------------------

void CommonGameData::SetPlayerCountry(uint32_t index) {
  if (!IsCountryAvailable(index)) return;
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return;
  store->SetInt(SaveDictionaryStore::kSettingsDictionary, kCountryKey, static_cast<int32_t>(index), false);
  // The setting is stored and saved before GetPlayerCountry(true) runs, so that a fresh read finds
  // the new index.
  store->Save();
  GetPlayerCountry(true);
}

uint32_t CommonGameData::RefreshPlayerCountry() {
  SaveDictionaryStore* store = SaveDictionaryStore::FindInstance();
  if (!store) store = SaveDictionaryStore::GetInstance();
  if (!store) {
    s_PlayerCountry = 0;
    return 0;
  }
  constexpr uint32_t settings = SaveDictionaryStore::kSettingsDictionary;
  // Seeds the setting with 0 for a player who has none. This relies on the true argument leaving a
  // stored value alone; otherwise the read below would always give 0. IsGolfHatSeen seeds its
  // flags the same way.
  store->SetInt(settings, kCountryKey, 0, true);
  const int32_t value = store->GetInt(settings, kCountryKey);
  // A value outside the table (an edited or foreign settings file) counts as no country.
  s_PlayerCountry = value >= 0 && IsCountryAvailable(static_cast<uint32_t>(value)) ? static_cast<uint32_t>(value) : 0;
  return s_PlayerCountry;
}

// A bad index uses row 0, so the result can go straight into a file name: index 2 leads to
// Flag_USA.tga, a bad one to Flag_None.tga.
const char* CommonGameData::GetFlagWord(uint32_t index) {
  return kCountries[IsCountryAvailable(index) ? index : 0].flagWord;
}

std::string CommonGameData::GetFlagTextureName(uint32_t index) {
  return std::string(kFlagFolder) + "Flag_" + GetFlagWord(index) + ".tga";
}

const char* CommonGameData::GetCountryNameKey(uint32_t index) {
  return IsCountryAvailable(index) ? kCountries[index].nameKey : "";
}

XString CommonGameData::GetCountryNameText(uint32_t index) {
  if (index == 0 || !IsCountryAvailable(index)) return XString();
  return TextMan::Localise(kCountries[index].nameKey);
}

// ---- Seen flags ---------------------------------------------------------------------------

bool CommonGameData::IsGolfHatSeen(uint32_t hat) const {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store || hat >= kNumGolfHats) return false;
  const std::string key = GolfHatKey(hat);
  store->SetBool(SaveDictionaryStore::kSettingsDictionary, key.c_str(), false, true);
  return store->GetBool(SaveDictionaryStore::kSettingsDictionary, key.c_str());
}

void CommonGameData::MarkGolfHatSeen(uint32_t hat) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store || hat >= kNumGolfHats) return;
  // The last argument is false because this write has to replace the false that IsGolfHatSeen may
  // have stored already. No Save call follows here, unlike in SetPlayerCountry.
  store->SetBool(SaveDictionaryStore::kSettingsDictionary, GolfHatKey(hat).c_str(), true, false);
}

bool CommonGameData::AreAllGolfHatsSeen() const {
  for (uint32_t hat = 0; hat < kNumGolfHats; ++hat)
    if (!IsGolfHatSeen(hat)) return false;
  return true;
}

// Appends to what keys already holds. Rows added to the two tables are picked up by themselves,
// while a key used on its own has to be listed here by hand.
void CommonGameData::CollectProfileTextKeys(std::vector<std::string>& keys) {
  for (const RankTitle& title : kRankTitles) keys.emplace_back(title.key);
  for (uint32_t i = 1; i < kNumCountries; ++i) keys.emplace_back(kCountries[i].nameKey);
  for (const char* key : {kChallengesWonKey, kGamesWonKey, kBestTeamKey, kProfileDataKey}) keys.emplace_back(key);
  keys.emplace_back("FEText.TutorialScheme");
  for (uint32_t c = 0; c < kNumTutorials + kNumChallenges; ++c)
    for (uint32_t stars = 1; stars <= 3; ++stars) keys.push_back(GetCampaignStarTimeKey(c, stars));
}
