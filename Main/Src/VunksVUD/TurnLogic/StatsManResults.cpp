// The end of a match: the result, the stored best scores and times, the coins (a ranked
// asynchronous match's are shown here and paid by the game's result from the web service), the
// leaderboards and achievements, and the ordered lines of the results screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/Online/LeaderboardsMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XBase/XRandom.h"
#include "XBase/XLog.h"

namespace {

// Line kinds of the results list.
enum Kind : uint32_t {
  // The value goes out as the kind field of a FrontendMan::Stat, so renumbering an entry changes
  // what the front end receives.
  kKindTeamBest = 1,
  kKindAward = 2,
  kKindHeadline = 3,
  kKindPlain = 4,
  kKindGrade = 5,
  kKindCards = 6,
  kKindWinnerLook = 9,
  kKindChallengeWon = 12,
  kKindFinalMission = 13,
  kKindContacting = 15,
  kKindChallengeShare = 17,
  kKindMatchHeader = 18,
  kKindOnlineShare = 19,
  kKindSurvivalShare = 20,
  kKindTutorial = 21,
};
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Added to the star count in the grade line's value. The stars run from 0 to 3, so both can be
// told apart: 3 stars with the crate collected give 259.
constexpr uint32_t kCoinCrateMark = 256;
constexpr uint32_t kCampaignCompleteMission = 26;
// Mission indices start at 0 while the text keys start at 1: mission 35 shows
// "FEText.CampaignJW.36", the last of the keys CollectTextKeys adds for the missions.
constexpr uint32_t kFinalMission = 35;
constexpr uint32_t kNoBoard = 0xFFFFFFFFu;

// Three wordings for each outcome. One random draw picks the same column in all three arrays, and
// the defeat and draw arrays repeat their second key so that columns 0 to 2 all exist.
constexpr const char* kVictoryKeys[3] = {"FEText.Victory", "FEText.Victory2w", "FEText.Victory3w"};
constexpr const char* kDefeatKeys[3] = {"FEText.Defeat", "FEText.Defeat2l", "FEText.Defeat2l"};
constexpr const char* kDrawKeys[3] = {"FEText.Draw", "FEText.Draw2d", "FEText.Draw2d"};
constexpr const char* kPlaceKeys[4] = {"FEText.FirstPlace", "FEText.SecondPlace", "FEText.ThirdPlace",
                                       "FEText.FourthPlace"};
constexpr const char* kAllianceKeys[4] = {"FEText.RedAlliance", "FEText.BlueAlliance", "FEText.GreenAlliance",
                                          "FEText.YellowAlliance"};
constexpr const char* kCardCountKeys[7] = {"FEText.RuleCardsUsed",   "FEText.AttackCardsUsed", "FEText.DefenceCardsUsed",
                                           "FEText.GoldCardsUsed",   "FEText.SilverCardsUsed", "FEText.BronzeCardsUsed",
                                           "FEText.JokerCardsUsed"};
// The opponent's key of a card count ("FEText.RuleCardsUsed": "FEText.OpponentRuleCardsUsed").
std::string OpponentKey(const char* key) { return std::string("FEText.Opponent") + (key + sizeof("FEText.") - 1); }
// Entry 0 is the team's kill total. Entries 1 to 4 pair by position with the counters array in
// ProcessStats, so the two have to be reordered together.
constexpr const char* kTeamBestKeys[5] = {"FEText.TeamStatTotalKills", "FEText.TeamStatEnemiesKilled",
                                          "FEText.TeamStatDamageDealt", "FEText.TeamStatDamageRecived",
                                          "FEText.TeamStatDamageInOneShot"};
// The awards over all Vunks: the key and the counter (VunkStats order); the last is the average
// damage of a turn.
struct Award {
  const char* key;
  uint32_t counter;
};
// The award lines appear in this order, followed by the average damage award, which needs a
// division and so has no single counter to list here.
constexpr Award kAwards[7] = {{"FEText.MostEnemyVunksKilled", 1},     {"FEText.MostFriendlyVunksKilled", 12},
                              {"FEText.MostDamageDealtToEnemies", 0}, {"FEText.MostFriendlyDamageDealt", 7},
                              {"FEText.MostDamageTaken", 20},         {"FEText.MostDamageInOneShot", 10},
                              {"FEText.MostKillsInShot", 11}};
// The value is whole-number damage per turn taken: 75 damage over 2 turns gives 37. Only Vunks
// that have fired a shot compete for it.
constexpr const char* kAverageDamageKey = "FEText.HighestAverageDamage";
// Keys that the code below names as literals. A new literal has to be added here as well, or
// CollectTextKeys will not report it. The theme's name key is built at run time from "Text." and
// the theme, and is not in the list.
constexpr const char* kOtherKeys[] = {
    "FEText.TurnsTakenByPlayer", "FEText.AsyncFriendlyTwitterPost", "FEText.BodyCountScore",
    "FEText.LocationHighScore",  "FEText.HighScore",                "FEText.BodyCountTwitterPost",
    "FEText.CampaignTwitterPost", "FEText.TimeTaken",               "FEText.SinglePlayerGrade",
    "FEText.NoCardsUsed",        "FEText.CardsPlayed",              "FEText.Score",
    "FEText.ContactingServer",   "FEText.CoinsAwarded",             "FEText.LeDonk.Used",
    "FEText.ThatWasBoring"};

// The VunkStats counters read here.
constexpr uint32_t kDamageDealt = 0, kEnemyKills = 1, kShotsFired = 2, kTurnSeconds = 4, kBestTurnDamage = 10,
                   kCrateHealth = 13, kDamageTaken = 14, kTurnsTaken = 21;

XString Text(const char* key) { return TextMan::Localise(key); }
XString Fill(const XString& text, const char* token, const char* value) {
  return TextMan::ReplaceToken(text.c_str(), token, value);
}
XString Fill(const XString& text, const char* token, uint32_t value) {
  return Fill(text, token, std::to_string(value).c_str());
}
// Expects a format with exactly one %u. The result is cut at 63 characters, so a longer format
// would yield a key that differs from the intended one.
std::string Key(const char* format, uint32_t n) {
  char key[64];
  std::snprintf(key, sizeof key, format, n);
  return key;
}
// Red takes the lowest byte and alpha the highest: r 255, g 128, b 0, a 255 pack to 0xFF0080FF.
uint32_t Pack(const CommonGameData::Colour& c) {
  return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
         static_cast<uint32_t>(c.a) << 24;
}

// The settings dictionary the results keep their best values in.
class Settings {
 public:
  Settings() : m_Store(SaveDictionaryStore::GetInstance()) {}
  // The stored value, created as 0 when absent.
  uint32_t UInt(const std::string& key) {
    // The default is written with true as the last argument, where the Store methods pass false to
    // put a value in. A result of 0 therefore also means that nothing has been kept yet, and the
    // best-time comparisons rely on that.
    m_Store->SetUInt(kDictionary, key.c_str(), 0, true);
    return m_Store->GetUInt(kDictionary, key.c_str());
  }
  int32_t Int(const std::string& key) {
    m_Store->SetInt(kDictionary, key.c_str(), 0, true);
    return m_Store->GetInt(kDictionary, key.c_str());
  }
  void StoreUInt(const std::string& key, uint32_t value) {
    m_Store->SetUInt(kDictionary, key.c_str(), value, false);
    (void)m_Store->Save();
  }
  void StoreInt(const std::string& key, int32_t value) {
    m_Store->SetInt(kDictionary, key.c_str(), value, false);
    (void)m_Store->Save();
  }
  // The value stored when it is larger than the one kept; true when it was.
  bool KeepLarger(const std::string& key, uint32_t value) {
    // An equal value is not stored again. A score of 0 on a fresh key thus returns false, and the
    // caller then sends nothing to a leaderboard.
    if (value <= UInt(key)) return false;
    StoreUInt(key, value);
    return true;
  }
  // "CampaignComplete" set once the last mission of the campaign is done.
  void MarkCampaignComplete() {
    // Once the flag is set, further calls neither write nor save.
    if (UInt("CampaignComplete") == 0) StoreUInt("CampaignComplete", 1);
  }
  void StoreBool(const char* key, bool value) {
    m_Store->SetBool(kDictionary, key, value, false);
    (void)m_Store->Save();
  }

 private:
  static constexpr uint32_t kDictionary = SaveDictionaryStore::kSettingsDictionary;
  // Not owned; fetched once, when ProcessStats makes its Settings object.
  SaveDictionaryStore* m_Store;
};

// A Vunk's counter; the average damage of a turn for the average award (a Vunk that fired but
// has not yet ended a turn counts one turn).
uint32_t Counter(const Vunk& v, uint32_t counter) { return v.GetStat(counter); }

// The leaderboards of a theme (kNoBoard for a theme without one).
uint32_t SurvivalBoard(const XString& theme) {
  if (theme == "Beach") return LeaderboardsMan::kSurvivalBeach;
  if (theme == "Farm") return LeaderboardsMan::kSurvivalFarm;
  if (theme == "Spooky") return LeaderboardsMan::kSurvivalSpooky;
  if (theme == "Sewer") return LeaderboardsMan::kSurvivalSewer;
  if (theme == "Junkyard") return LeaderboardsMan::kSurvivalJunkyard;
  return kNoBoard;
}
uint32_t CampaignBoard(const XString& theme) {
  if (theme == "Beach") return LeaderboardsMan::kCampaignBeach;
  if (theme == "Farm") return LeaderboardsMan::kCampaignFarm;
  if (theme == "Spooky") return LeaderboardsMan::kCampaignSpooky;
  if (theme == "Sewer") return LeaderboardsMan::kCampaignSewer;
  if (theme == "Junkyard") return LeaderboardsMan::kCampaignJunkyard;
  return kNoBoard;
}
// The campaign coin rule's row of a theme.
uint32_t CoinRow(const XString& theme) {
  if (theme == "Beach") return 0;
  if (theme == "Sewer") return 1;
  if (theme == "Farm") return 2;
  if (theme == "Spooky") return 3;
  // Junkyard and any theme not named above share the last row.
  return 4;
}
// The campaign group (0-4) of a mission; -1 for the missions outside the groups.
int32_t CampaignGroup(uint32_t mission) {
  // Missions 3 to 26 form four groups of six: 3-8, 9-14, 15-20 and 21-26. Mission 20 gives (20 -
  // 3) / 6 = 2. Missions 30 to 35 are the fifth group, while 0 to 2 and 27 to 29 belong to none.
  if (mission >= 3 && mission <= 26) return static_cast<int32_t>((mission - 3) / 6);
  if (mission >= 30 && mission <= 35) return 4;
  return -1;
}
// Group 2 starts at 3 + 2 * 6 = 15. Group 4 needs its own case because the formula would give 27,
// which lies outside the groups.
uint32_t GroupFirstMission(int32_t group) { return group == 4 ? 30 : 3 + static_cast<uint32_t>(group) * 6; }

// The card index an entry of the played list holds, or -1 for an empty entry (and for "no
// card" or an index the table does not know).
int32_t PlayedCard(const CardsMan::PlayedCardEntry& e) {
  // The upper bound matters to the callers: they use a result of 0 or more directly as an index
  // into PlayingCardTable.
  return e.card > kCardNoCard && e.card < static_cast<int32_t>(kNumCardIds) ? e.card : -1;
}

// The seven card counters in the order of their lines: Rule, Attack, Defence, Gold, Silver,
// Bronze, Joker. Each card counts once by category and once by rarity.
struct CardCounts {
  uint32_t counts[7] = {};
  void Add(int32_t card) {
    // The card must have come through PlayedCard, since the index is not checked again here.
    const PlayingCardInfo& info = PlayingCardTable[card];
    static constexpr uint32_t kByCategory[4] = {0, 1, 2, 6};  // Rule, Attack, Defence, Joker
    static constexpr uint32_t kByRarity[3] = {5, 4, 3};       // Bronze, Silver, Gold
    if (info.category >= kCardRule && info.category <= kCardJoker) ++counts[kByCategory[info.category]];
    // A Gold Attack card raises counts[1] and counts[3], so the seven counts can add up to more
    // than the number of cards played.
    if (info.rarity >= kCardBronze && info.rarity <= kCardGold) ++counts[kByRarity[info.rarity]];
  }
};

// The cards lines: the cards of the first ten entries of the played list by name in their
// team's colour, then the counts of every entry by category and rarity. In an online match the
// local team's counts come first, then the opponent's. With one human team every entry is also
// printed.
template <class TeamColour>
void AddCardLines(std::vector<FrontendMan::Stat>& stats, bool online, uint32_t localTeam, bool oneHuman,
                  const TeamColour& teamColour) {
  constexpr uint32_t kListed = 10;
  CardsMan* cards = CardsMan::GetInstance();
  const CardsMan::PlayedCardEntry* played = cards ? cards->CopyPlayedCardList() : nullptr;
  bool any = false;
  // The first ten entries alone choose between the two forms of the section: when none of them
  // holds a card, the "no cards" line is the whole section and no counts follow.
  for (uint32_t i = 0; played && i < kListed; ++i) any = any || PlayedCard(played[i]) >= 0;
  if (!any) {
    stats.push_back({Text("FEText.NoCardsUsed"), 0, kKindCards});
    return;
  }
  stats.push_back({Text("FEText.CardsPlayed"), 0, kKindCards});
  // Reaching this point means that a card was found, which needs a list, so the loops below index
  // it without testing the pointer again.
  for (uint32_t i = 0; i < kListed; ++i)
    if (const int32_t card = PlayedCard(played[i]); card >= 0)
      stats.push_back({Text(PlayingCardTable[card].nameKey), teamColour(static_cast<uint32_t>(played[i].team)),
                       kKindCards});
  CardCounts mine, theirs;
  for (uint32_t i = 0; i < CardsMan::kMaxPlayedCards; ++i) {
    if (oneHuman && !online) ZelLogDebugLine("\nplayerCard card: %d\n", static_cast<int>(played[i].card));
    const int32_t card = PlayedCard(played[i]);
    if (card < 0) continue;
    // Offline the counts are not split: the cards of all teams go into mine, and theirs is not
    // shown.
    if (online && played[i].team != static_cast<int32_t>(localTeam))
      theirs.Add(card);
    else
      mine.Add(card);
  }
  const auto addCounts = [&](const CardCounts& c, bool opponent) {
    // Counts of 0 get a line too, so the section ends with seven count lines offline and fourteen
    // in an online match.
    for (uint32_t i = 0; i < 7; ++i) {
      const std::string key = opponent ? OpponentKey(kCardCountKeys[i]) : kCardCountKeys[i];
      stats.push_back({Fill(Text(key.c_str()), "num", c.counts[i]), 0, kKindCards});
    }
  };
  addCounts(mine, false);
  if (online) addCounts(theirs, true);
}

}  // namespace

// --- The results operations -------------------------------------------------------------------

void StatsMan::ShowResults() {
  // Raised before the work, so the call counts even when ProcessStats returns without adding a
  // line. Each call runs ProcessStats in full, including its saves, coin awards and leaderboard
  // reports, so a finished match should come here once.
  ++m_ShowResults;
  std::vector<FrontendMan::Stat> stats;
  ProcessStats(stats);
  if (FrontendMan* frontEnd = FrontendMan::GetInstance())
    frontEnd->ShowResults(stats);
  else
    BaseTurnLogic::ReturnToFrontEnd();
}

uint32_t StatsMan::GetStarsForTime(uint32_t mission, uint32_t seconds) {
  // Tries the best grade first, so the first limit that is met wins. With limits of 60, 90 and 120
  // seconds for 3, 2 and 1 stars, 75 seconds gives 2. The loop ends at 0 stars, before the
  // unsigned counter could wrap.
  for (uint32_t stars = 3; stars >= 1; --stars)
    if (seconds <= CommonGameData::GetCampaignStarTime(mission, stars)) return stars;
  const CommonGameData* common = CommonGameData::GetInstance();
  // Slower than all three limits: a stored star value other than -1 marks a mission completed
  // earlier, which still earns one star.
  return common && common->GetCampaignCompletedStars(mission) != -1 ? 1 : 0;
}

uint32_t StatsMan::GetChallengeScore(uint32_t seconds, uint32_t collectors, uint32_t crateHealth) {
  // A challenge won in under a second would divide by zero: it counts as one second.
  const float s = static_cast<float>(std::max<uint32_t>(seconds, 1));
  // Every 400 points of crate health add a tenth to the score, and so does each collector in the
  // next line. For 100 seconds, 2 collectors and 200 health: 1.05 * (1.2 * 2500) = 3150.
  const float health = static_cast<float>(crateHealth) / 400.0f * 0.1f + 1.0f;
  const float bonus = (static_cast<float>(collectors) * 0.1f + 1.0f) * (250000.0f / s);
  // Adding a half before the cut to an integer rounds to the nearest whole score.
  return static_cast<uint32_t>(health * bonus + 0.5f);
}

void StatsMan::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* const* list : {kVictoryKeys, kDefeatKeys, kDrawKeys})
    for (uint32_t i = 0; i < 3; ++i) keys.emplace_back(list[i]);
  for (const char* k : kPlaceKeys) keys.emplace_back(k);
  for (const char* k : kAllianceKeys) keys.emplace_back(k);
  for (const char* k : kCardCountKeys) {
    keys.emplace_back(k);
    keys.push_back(OpponentKey(k));
  }
  for (const char* k : kTeamBestKeys) keys.emplace_back(k);
  for (const Award& a : kAwards) keys.emplace_back(a.key);
  keys.emplace_back(kAverageDamageKey);
  for (const char* k : kOtherKeys) keys.emplace_back(k);
  for (uint32_t i = 1; i <= 36; ++i) keys.push_back(Key("FEText.CampaignJW.%u", i));
  for (uint32_t i = 1; i <= 3; ++i) keys.push_back(Key("FEText.CampaignGT.%u", i));
}

// Works in stages: the set-up finds the winner and the human team, the switches choose the closing
// lines, one of three mode blocks adds the headline, and the closing lines follow for all modes.
// Values are saved, coins awarded and leaderboards told along the way, so the order of the blocks
// matters and not just the order of the lines. Without game data, or without team logic outside a
// tutorial, the list stays as it was handed in.
void StatsMan::ProcessStats(std::vector<FrontendMan::Stat>& stats) {
  const auto add = [&](const XString& text, uint32_t value, uint32_t kind) { stats.push_back({text, value, kind}); };
  CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  if (!game) return;
  const uint32_t logicType = static_cast<uint32_t>(game->GetLogicType());
  const uint32_t mission = game->GetCurrentChallenge();
  // A tutorial has just this one line and returns before the team logic is asked for, so it does
  // not depend on one.
  if (logicType == kLogicTypeTutorial) {
    add(XString(), mission & 0xFF, kKindTutorial);
    AchievementsMan::OnMissionComplete();
    return;
  }
  TeamLogic* teamLogic = TeamLogic::GetInstance();
  if (!teamLogic) return;
  BaseTurnLogic* turnLogic = BaseTurnLogic::GetInstance();
  const bool donkey = turnLogic && turnLogic->WasGoldenDonkeyUsed();
  const auto teamData = [&](int32_t team) {
    return team >= 0 ? DataElement<TeamData>(game->m_Team, static_cast<uint32_t>(team)) : nullptr;
  };
  const auto teamColour = [&](uint32_t team) { return Pack(common->GetTeamColour(team)); };

  // Set-up.
  const uint32_t groups = teamLogic->GetLivingGroups();
  // Stays -1 unless exactly one group is alive. With several groups left, or none, the online and
  // match blocks below treat the result as a draw.
  int32_t winner = -1;
  XString resultText;
  bool humanWon = false;
  if (groups == 1) {
    winner = teamLogic->GetWinningTeam();
    if (const TeamData* t = teamData(winner)) {
      resultText = t->GetTeamName();
      humanWon = t->GetControl() == 0;
    }
  }
  uint32_t humanTeams = 0, cpuTeams = 0;
  int32_t firstHuman = -1;
  for (uint32_t i = 0; i < game->m_Team.GetCount(); ++i) {
    const TeamData* t = DataElement<TeamData>(game->m_Team, i);
    if (!t) continue;
    if (t->GetControl() != 0) {
      ++cpuTeams;
      continue;
    }
    ++humanTeams;
    if (firstHuman < 0) firstHuman = static_cast<int32_t>(i);
  }
  // With computer teams only, team 0 takes the human team's place in the comparisons below. The
  // index is never negative from here on, so an undecided winner of -1 cannot equal it.
  if (firstHuman < 0) firstHuman = 0;
  const uint32_t teams = humanTeams + cpuTeams;
  const VunkMan* vunks = VunkMan::GetInstance();
  // Visits the Vunks in index order and skips empty places. Without a Vunk manager fn is never
  // called, so sums built with it stay 0.
  const auto forVunks = [&](auto&& fn) {
    for (uint32_t i = 0; vunks && i < vunks->GetNumVunks(); ++i)
      if (const Vunk* v = vunks->GetVunk(i)) fn(i, *v);
  };
  uint32_t humanSeconds = 0, collectors = 0, crateHealthSum = 0;
  forVunks([&](uint32_t, const Vunk& v) {
    if (v.GetTeam() != static_cast<uint32_t>(firstHuman)) return;
    humanSeconds += Counter(v, kTurnSeconds);
    // A collector is a Vunk of the human team with any crate health to its record. The number of
    // collectors and their summed health feed GetChallengeScore.
    if (Counter(v, kCrateHealth) > 0) {
      ++collectors;
      crateHealthSum += Counter(v, kCrateHealth);
    }
  });
  // Drawn before the outcome is looked at, so every call that gets this far makes one draw, even
  // in a mode that shows none of the three texts.
  const uint32_t r = ZelRandRange(3, "StatsMan::ProcessStats -- uRandNum");
  const XString victoryText = Text(kVictoryKeys[r % 3]);
  const XString defeatText = Text(kDefeatKeys[r % 3]);
  const XString drawText = Text(kDrawKeys[r % 3]);

  // The mode and the switches of the closing lines.
  const bool single = humanTeams <= 1 && logicType != kLogicTypeTurn;
  // Wants exactly two teams, both human, and a running asynchronous match. A turn match that
  // misses any of these takes the plain match block instead, even with a single human team.
  const bool online = !single && humanTeams == 2 && teams == 2 && logicType == kLogicTypeTurn && IsAsyncMatchRunning();
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  const bool ranked = online && !helper->IsFriendlyMatch();
  const bool survival = logicType == kLogicTypeSurvival, challenge = logicType == kLogicTypeChallenge;
  const bool showCards = single ? (survival || challenge) : true;
  const bool allTurns = !single && !online;
  const bool teamTurns = single && survival;
  // A challenge ended by the golden donkey shows no time, grade or score, and by way of showCoins
  // no coins either.
  const bool timeGradeScore = single && challenge && !donkey;
  const bool showCoins = single ? (survival || timeGradeScore) : ranked;
  const bool contacting = ranked;
  const bool teamBestOf = single ? showCards : true;
  // An online match has two teams, so when team 0 is not the local one, team 1 is. Offline this
  // comes out as 1, but it is then not used to choose a team.
  const uint32_t localTeam = online && helper->IsTeamLocal(0) ? 0 : 1;
  // Filled by the mode blocks and printed by the closing coins line, which therefore has to come
  // after them.
  uint32_t coins = 0;
  Settings settings;

  if (single) {
    if (survival) {
      const uint32_t level = common->GetSurvivalLevelIndex();
      const XString themeText = Text((std::string("Text.") + game->GetThemeName().c_str()).c_str());
      // A negative score would turn into a huge unsigned number and be kept as the best, so it is
      // raised to 0 first.
      const uint32_t score = static_cast<uint32_t>(std::max(0, common->GetMatchAwardScore(true)));
      const std::string bestKey = Key("Survival%uBestScore", level);
      // The leaderboard hears of a score only when it beats the one stored for this level, and
      // only for themes that have a board.
      if (settings.KeepLarger(bestKey, score)) {
        if (const uint32_t board = SurvivalBoard(game->GetThemeName()); board != kNoBoard)
          LeaderboardsMan::SubmitScore(board, score);
      }
      resultText = Fill(Text("FEText.BodyCountScore"), "score", score);
      // Read after KeepLarger, so a best score set in this match is already the one shown.
      add(Fill(Fill(Text("FEText.LocationHighScore"), "theme", themeText.c_str()), "score", settings.UInt(bestKey)), 0,
          kKindPlain);
      uint32_t high = 0;
      const IThemeList* themes = IThemeList::GetInstance();
      // Takes the largest stored score over all themes; a theme not played yet reads as 0 and
      // cannot win.
      for (uint32_t i = 0; themes && i < themes->GetNumThemes(); ++i)
        high = std::max(high, settings.UInt(Key("Survival%uBestScore", i)));
      add(Fill(Text("FEText.HighScore"), "score", high), 0, kKindPlain);
      const uint32_t turns = teamLogic->GetNumTurnsTaken(0);
      coins = CoinRewards::AwardSurvivalCoins(turns);
      settings.KeepLarger(Key("Survival%uTurnsSurvived", level), turns);
      uint32_t kills = 0;
      forVunks([&](uint32_t, const Vunk& v) {
        if (v.GetTeam() == static_cast<uint32_t>(firstHuman)) kills = Counter(v, kEnemyKills);
      });
      settings.KeepLarger(Key("Survival%uVunksKilled", level), kills);
      add(Fill(Fill(Text("FEText.BodyCountTwitterPost"), "num", score), "themeName", game->GetThemeName().c_str()), 1,
          kKindSurvivalShare);
    } else if (challenge) {
      add(Fill(Text("FEText.CampaignTwitterPost"), "mission", Text(Key("FEText.CampaignJW.%u", mission + 1).c_str()).c_str()),
          winner == firstHuman ? 1 : 0, kKindChallengeShare);
      if (donkey) {
        resultText = victoryText;
        if (mission == kCampaignCompleteMission) settings.MarkCampaignComplete();
        if (mission == kFinalMission) add(XString(), 0, kKindFinalMission);
        // A donkey win counts for the human team whatever teams are left. Setting the winner here
        // lets the challenge-won line below and the winner's look at the end follow as for a
        // normal win; no best time is stored.
        winner = firstHuman;
      } else if (winner == firstHuman) {
        resultText = victoryText;
        const std::string timeKey = Key("Challange%uBestTime", mission);
        const uint32_t best = settings.UInt(timeKey);
        // Shorter is better, but 0 stands for no time yet. With a best of 95 a win in 80 seconds
        // replaces it and one in 110 does not, while a first win is stored whatever its time.
        if (humanSeconds < best || best == 0) settings.StoreUInt(timeKey, humanSeconds);
        if (const int32_t group = CampaignGroup(mission); group >= 0) {
          uint32_t total = 0;
          bool complete = true;
          // Runs after this mission's time was stored, so the win that fills a group's last gap
          // already counts. The first mission without a time ends the search, because a partial
          // total is not comparable.
          for (uint32_t m = GroupFirstMission(group); m < GroupFirstMission(group) + 6; ++m) {
            const uint32_t t = settings.UInt(Key("Challange%uBestTime", m));
            if (t == 0) {
              complete = false;
              break;
            }
            total += t;
          }
          if (complete) {
            // Reached on every win that finds all six missions timed, even when the total is no
            // new best.
            AchievementsMan::OnMissionComplete();
            const std::string groupKey = Key("Campaign%uBestTime", static_cast<uint32_t>(group));
            const uint32_t groupBest = settings.UInt(groupKey);
            // The group's total follows the same rule as a single mission: lower wins, and 0 means
            // none yet. Only an improved total goes to the theme's leaderboard.
            if (total < groupBest || groupBest == 0) {
              settings.StoreUInt(groupKey, total);
              if (const uint32_t board = CampaignBoard(game->GetThemeName()); board != kNoBoard)
                LeaderboardsMan::SubmitScore(board, total);
            }
          }
        }
      } else {
        resultText = defeatText;
      }
      if (winner == firstHuman) add(XString(), 0, kKindChallengeWon);
    }

    // The single-player closing.
    add(resultText, kWhite, kKindHeadline);
    if (timeGradeScore) {
      char time[16];
      // 125 seconds print as 02:05. Minutes above 99 simply take more digits, and the largest
      // unsigned value still fits in the 16 characters.
      std::snprintf(time, sizeof time, "%02u:%02u", humanSeconds / 60, humanSeconds % 60);
      add(Fill(Text("FEText.TimeTaken"), "time", time), 0, kKindPlain);
      const XString grade = Fill(Text("FEText.SinglePlayerGrade"), "grade", "");
      const uint32_t stars = winner == firstHuman ? GetStarsForTime(mission, humanSeconds) : 0;
      // Comes after a win or a defeat alike. After a donkey win this block is skipped and the
      // challenge block has added the line already, so it appears once either way.
      if (mission == kFinalMission) add(XString(), 0, kKindFinalMission);
      if (winner == firstHuman) {
        const uint32_t column = stars == 2 ? 1 : stars == 1 ? 0 : 2;
        coins = CoinRewards::AwardCampaignCoins(CoinRow(game->GetThemeName()), column);
        if (common->IsCoinCrateTaken()) {
          // Has to come before the grade line below, which asks whether the mission's crate is
          // collected: a crate taken in this match then shows its mark at once.
          common->SetCoinCrateCollected(mission, 1);
          common->BuildProgressSummary(false);
          coins += CoinRewards::AwardCoinCrateCoins();
        }
        if (mission == kCampaignCompleteMission) settings.MarkCampaignComplete();
      }
      add(grade, stars + (common->IsCoinCrateCollected(mission) ? kCoinCrateMark : 0), kKindGrade);
    }
  } else if (online) {
    settings.StoreBool("ShowPostPostRoundScreen", true);
    // Result codes handed to GetMatchResultCoins: 0 for a defeat, 1 for a draw and 2 for a win.
    // The draw stands unless exactly one group survived.
    uint32_t result = 1;  // a draw
    resultText = drawText;
    if (groups == 1 && winner == static_cast<int32_t>(localTeam)) {
      result = 2;
      resultText = victoryText;
    } else if (groups == 1) {
      result = 0;
      resultText = defeatText;
    }
    // A ranked asynchronous match is paid by the web service's result of the game, which both
    // players' programs apply (a retirement or a time-out can end it otherwise than the last
    // turn): the closing line shows what this result earns without paying it.
    if (ranked) coins = CoinRewards::GetMatchResultCoins(result);
    add(resultText, kWhite, kKindHeadline);
    uint32_t turns = 0;
    // Only the local team's turns are added up, which is why the line carries that team's colour;
    // the plain match block's closing line counts the turns of all Vunks.
    forVunks([&](uint32_t, const Vunk& v) {
      if (v.GetTeam() == localTeam) turns += Counter(v, kTurnsTaken);
    });
    add(Fill(Text("FEText.TurnsTakenByPlayer"), "turns", turns), teamColour(localTeam), kKindPlain);
    const bool won = winner == static_cast<int32_t>(localTeam);
    if (!ranked) {
      add(Text("FEText.AsyncFriendlyTwitterPost"), won ? 1 : 0, kKindOnlineShare);
    } else {
      LeaderboardsMan::StartRatingUpdate(won, helper->GetRankedMatchId().c_str());
      LeaderboardsMan::ClearRatingResult();
      if (won) AchievementsMan::OnRankedMatchWon();
      add(XString(), won ? 1 : 0, kKindOnlineShare);
    }
  } else {
    // The lines of a match.
    add(XString(), 0, kKindMatchHeader);
    uint32_t colour = kWhite;
    // Holds the team given first place. In a decided match the place loop below also uses it to
    // leave the winner out of the later places.
    int32_t first = winner;
    if (groups == 1) {
      teamLogic->UpdateTeams();
      if (teamLogic->HasAlliances()) {
        const int32_t w = teamLogic->GetWinningTeam();
        const uint32_t group = w >= 0 ? teamLogic->GetAllianceGroup(static_cast<uint32_t>(w)) : 0xFFu;
        // Both tables are indexed by the group, so only 0 to 3 may pass; the 0xFF used without a
        // winner fails the test. The headline then keeps the text from the set-up, in white.
        if (w >= 0 && group <= 3) {
          resultText = Text(kAllianceKeys[group]);
          colour = Pack(CommonGameData::GetTeamColourTable()[group]);
        }
      } else if (winner >= 0) {
        colour = teamColour(static_cast<uint32_t>(winner));
      }
    } else {
      resultText = drawText;
      first = -1;
      const uint8_t* order = teamLogic->GetEliminationOrder();
      // In a draw, first place goes to the lowest team index that is absent from the elimination
      // order. If every team is listed, first stays -1 and the loop below gives first place to the
      // team eliminated last.
      for (uint32_t t = 0; t < teams && first < 0; ++t) {
        bool listed = false;
        for (uint32_t k = 0; k < teams && !listed; ++k) listed = order[k] == t;
        if (!listed) first = static_cast<int32_t>(t);
      }
    }
    add(resultText, colour, kKindHeadline);
    const auto teamName = [&](int32_t team) {
      const TeamData* t = teamData(team);
      return t ? t->GetTeamName() : XString();
    };
    if (first != -1)
      add(Fill(Text(kPlaceKeys[0]), "teamName", teamName(first).c_str()), teamColour(static_cast<uint32_t>(first)),
          kKindPlain);
    const uint8_t* order = teamLogic->GetEliminationOrder();
    for (uint32_t k = 0; k < teams && k < 4; ++k) {
      // Reads the order backwards, last eliminated first. With 3 teams, winner 1 and the order 2,
      // 0, 255: k = 0 meets the empty entry 255 and is skipped, k = 1 puts team 0 second and k = 2
      // puts team 2 third. The bound of 4 in the loop matches the number of place keys.
      const uint32_t t = order[teams - 1 - k];
      if (t == 255 || static_cast<int32_t>(t) == first) continue;
      add(Fill(Text(kPlaceKeys[k]), "teamName", teamName(static_cast<int32_t>(t)).c_str()), teamColour(t), kKindPlain);
      ZelLogDebugLine("\n team name: %d %s\n", static_cast<int>(t), teamName(static_cast<int32_t>(t)).c_str());
    }
  }

  // The closing lines.
  if (showCards) {
    AddCardLines(stats, online, localTeam, humanTeams == 1, teamColour);
  }
  if (allTurns) {
    uint32_t turns = 0;
    forVunks([&](uint32_t, const Vunk& v) { turns += Counter(v, kTurnsTaken); });
    add(Fill(Text("FEText.TurnsTakenByPlayer"), "turns", turns), 0, kKindPlain);
  }
  if (teamTurns) {
    uint32_t turns = 0;
    forVunks([&](uint32_t, const Vunk& v) {
      if (v.GetTeam() == static_cast<uint32_t>(firstHuman)) turns += Counter(v, kTurnsTaken);
    });
    add(Fill(Text("FEText.TurnsTakenByPlayer"), "turns", turns), 0, kKindPlain);
  }
  if (timeGradeScore) {
    // Only a win earns a score; a defeat or an undecided match shows 0.
    const uint32_t score = winner == firstHuman ? GetChallengeScore(humanSeconds, collectors, crateHealthSum) : 0;
    const std::string line = std::string(Text("FEText.Score").c_str()) + " " + std::to_string(score);
    add(XString(line.c_str()), 0, kKindPlain);
    const std::string key = Key("Challange%uBestScore", mission);
    // The line above shows the score of this match, not the best. The best is kept as a signed
    // number, unlike the times, so the score is converted before the comparison.
    const int32_t best = settings.Int(key);
    if (static_cast<int32_t>(score) > best || best == 0) settings.StoreInt(key, static_cast<int32_t>(score));
  }
  if (contacting) add(Text("FEText.ContactingServer"), 0, kKindContacting);
  if (showCoins) add(Fill(Text("FEText.CoinsAwarded"), "num", coins), 0, kKindPlain);

  bool anyKills = false;
  forVunks([&](uint32_t, const Vunk& v) { anyKills = anyKills || Counter(v, kEnemyKills) > 0; });
  // Without a single enemy kill, or after the golden donkey, one line takes the place of the
  // team's bests and all the awards.
  if (anyKills && !donkey) {
    // The Vunk with the largest value (the first of equals; Vunk 0 when none is above 0).
    const auto best = [&](auto&& value, auto&& counts) {
      uint32_t index = 0, top = 0;
      forVunks([&](uint32_t i, const Vunk& v) {
        if (!counts(v)) return;
        // The strict comparison lets the earlier Vunk keep a tie: values of 30, 50 and 50 choose
        // index 1.
        if (const uint32_t x = value(v); x > top) {
          top = x;
          index = i;
        }
      });
      return std::pair<uint32_t, uint32_t>{index, top};
    };
    const auto nameOf = [&](uint32_t index) {
      const Vunk* v = vunks ? vunks->GetVunk(index) : nullptr;
      return v ? v->GetName() : XString();
    };
    if (teamBestOf) {
      // The team lines speak for one side only: the local team online, otherwise the first human
      // team. The award lines further down compare the Vunks of all teams.
      const uint32_t team = online ? localTeam : static_cast<uint32_t>(firstHuman);
      const auto ofTeam = [&](const Vunk& v) { return v.GetTeam() == team; };
      uint32_t totalKills = 0;
      forVunks([&](uint32_t, const Vunk& v) {
        if (ofTeam(v)) totalKills += Counter(v, kEnemyKills);
      });
      add(Fill(Text(kTeamBestKeys[0]), "num", totalKills), 0, kKindTeamBest);
      const uint32_t counters[4] = {kEnemyKills, kDamageDealt, kDamageTaken, kBestTurnDamage};
      for (uint32_t i = 0; i < 4; ++i) {
        const auto [index, value] = best([&](const Vunk& v) { return Counter(v, counters[i]); }, ofTeam);
        add(Fill(Fill(Text(kTeamBestKeys[i + 1]), "vunkName", nameOf(index).c_str()), "num", value), 0, kKindTeamBest);
      }
    }
    // The line takes the colour of the chosen Vunk's team, and 0 when there is no such Vunk.
    const auto awardLine = [&](const char* key, std::pair<uint32_t, uint32_t> chosen) {
      const Vunk* v = vunks ? vunks->GetVunk(chosen.first) : nullptr;
      add(Fill(Fill(Text(key), "vunkName", nameOf(chosen.first).c_str()), "num", chosen.second),
          v ? teamColour(v->GetTeam()) : 0, kKindAward);
    };
    const auto all = [](const Vunk&) { return true; };
    for (const Award& a : kAwards) awardLine(a.key, best([&](const Vunk& v) { return Counter(v, a.counter); }, all));
    // A Vunk that fired but has not ended a turn yet counts one turn, not a division by zero.
    awardLine(kAverageDamageKey,
              best([&](const Vunk& v) { return Counter(v, kDamageDealt) / std::max<uint32_t>(1, Counter(v, kTurnsTaken)); },
                   [&](const Vunk& v) { return Counter(v, kShotsFired) > 0; }));
  } else {
    add(Text(donkey ? "FEText.LeDonk.Used" : "FEText.ThatWasBoring"), 0, kKindAward);
  }

  // A draw leaves the winner at -1 and adds no look line.
  if (winner >= 0 && static_cast<uint32_t>(winner) < teams) {
    uint32_t vunkClass = 0;
    bool found = false;
    forVunks([&](uint32_t, const Vunk& v) {
      // The first living Vunk of the winning team lends its class to the look. If none is alive,
      // class 0 is used.
      if (found || v.GetTeam() != static_cast<uint32_t>(winner) || v.GetHealth() <= 0) return;
      vunkClass = v.GetClassIndex();
      found = true;
    });
    if (const TeamData* t = teamData(winner)) {
      // One byte each, from the top: class, moustache, glasses, hat. Class 2 with moustache 5,
      // glasses 3 and hat 7 gives 0x02050307. The masks stop a negative index from spilling into
      // its neighbours: -1 becomes 0xFF in its own byte.
      const uint32_t look = vunkClass << 24 |
                            (static_cast<uint32_t>(FindMoustacheIndex(t->GetMoustache())) & 0xFF) << 16 |
                            (static_cast<uint32_t>(FindGlassesIndex(t->GetGlasses())) & 0xFF) << 8 |
                            (static_cast<uint32_t>(FindHatIndex(t->GetHat())) & 0xFF);
      // The text field of this line carries the team's skin colour rather than words to show.
      add(t->GetSkinColour(), look, kKindWinnerLook);
    }
  }
  // Decided in the set-up by the control of the surviving group's team, so a winner set later by
  // the donkey rule does not change it.
  if (humanWon) {
    AchievementsMan::CheckVanquishedClass();
    AchievementsMan::CountFinishedGame();
  }
}
