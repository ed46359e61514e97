/*
 * Turns events of the running match into unlocks kept in the settings store, then passes them to
 * the web service. The report methods read the match through GetMatch, drop what does not count
 * and end in UnlockAchievementLocal, which moves an id's stored state from 0 (locked) to 1
 * (unlocked, not yet confirmed). LogicUpdate sends the ids in state 1 as one list, and
 * OnSubmissionDone moves them to 2 once the service has accepted it. The bridge has a key of its
 * own for each id, which this code only raises from 0 to 1. Since the state lives in the store, an
 * unlock made offline waits there for a later login.
 */
#include "VunksVUD/Online/AchievementsMan.h"

#include <cstdio>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/GameCenterMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(AchievementsMan, "AchievementsMan", CLSID_AchievementsMan, &g_VunksVUDUnit, 0);
XEntityClass AchievementsMan::s_Class(&s_AchievementsMan_Record, BaseManager::StaticClass(),
                                      &ZelFactory<AchievementsMan>);

namespace {

// The bridge's identifiers, the titles and the descriptions, by id. They are the game-centre
// service's data and are kept as that service holds them.
constexpr const char* kIdentifiers[AchievementsMan::kNumAchievements] = {
    "SweetScienceOSX",  "HeavyDutyOSX",      "LastVunkScoutOSX", "SoldierofmisfortuneOSX", "proudofyouOSX",
    "LifesabeachOSX",   "ThrillernightOSX",  "abigstinkOSX",     "JollityFarmOSX",         "WarHeroOSX",
    "longhaulOSX",      "OnlinefeelingfineOSX", "MachoManOSX",   "CenturionOSX",           "IsthisyourcardOSX",
    "MixingitupOSX",    "foolgoldOSX",       "GoldRushOSX",      "FieldSurgeonOSX",        "EngineeringIconOSX",
    "DolittleOSX",      "abouttimeOSX"};
// Entry i here, in the other two tables and in the id enum is the same achievement, so the order
// must match in all of them. An entry left out at the end would compile and leave a null pointer.
constexpr const char* kTitles[AchievementsMan::kNumAchievements] = {
    "Sweet Science",     "Heavy Duty",          "The Last Vunk Scout", "Soldier of Misfortune",
    "We're all proud of you", "Life's a beach", "Thriller night",      "A big stink",
    "Jollity farm",      "War Hero",            "In it for the long haul", "Online and feeling fine",
    "Macho Man",         "Centurion",           "Is this your card?",  "Mixing it up",
    "Fool's Gold",       "Gold Rush",           "Field Surgeon",       "Engineering Icon",
    "Do little",         "It's about time"};
constexpr const char* kDescriptions[AchievementsMan::kNumAchievements] = {
    "Win any game mode by killing an ememy Scientist",
    "Win any game mode by killing an ememy Heavy",
    "Win any game mode by killing an ememy Scout",
    "Win any game mode by killing an ememy Solider",
    "Complete the tutorials",
    "Complete the 'rock pool' campaign missions",
    "Complete the 'spooky garden' campaign missions",
    "Complete the 'sewer' campaign missions",
    "Complete the 'farm' campaign missions",
    "Complete all campaign missions",
    "Finish 100 games (all game modes)",
    "Win 5 ranked multiplayer games",
    "Win a ranked multiplayer game by using the Prod",
    "Kill a total of 100 enemy vunks through Bodycount matches",
    "Use your first card in any game mode",
    "Use at least 3 rule cards during a single ranked multiplayer match",
    "Use the Joker card for the first time in a ranked multiplayer match",
    "Enter a ranked online game with a deck of 10 gold cards",
    "Pick up a total of 100 health crates across all game modes",
    "Pick up a total of 100 utility crates across all game modes",
    "Use each of the animal weapons at leadt once across all games",
    "Use the black hole grenade for the first time in any game mode"};

// The achievement ids.
enum : int32_t {
  // These numbers are part of the saved key names and of the list sent to the service, so
  // renumbering one would attach old saves to another achievement.
  kSweetScience = 0,
  kHeavyDuty = 1,
  kLastVunkScout = 2,
  kSoldierOfMisfortune = 3,
  kProudOfYou = 4,
  kLifesABeach = 5,
  kThrillerNight = 6,
  kABigStink = 7,
  kJollityFarm = 8,
  kWarHero = 9,
  kLongHaul = 10,
  kOnlineFeelingFine = 11,
  kMachoMan = 12,
  kCenturion = 13,
  kIsThisYourCard = 14,
  kMixingItUp = 15,
  kFoolsGold = 16,
  kGoldRush = 17,
  kFieldSurgeon = 18,
  kEngineeringIcon = 19,
  kDoLittle = 20,
  kAboutTime = 21,
};

constexpr uint32_t kBodycountMode = 4;
constexpr int32_t kWeaponProd = 11, kWeaponBlackHole = 31;
// The animal weapons in the order their keys are read: Sheep, Super Sheep, Buffalo of Lies,
// Concrete Donkey, Homing Pigeon.
constexpr int32_t kAnimalWeapons[] = {14, 25, 27, 16, 35};
constexpr uint32_t kCrateUtility = 1, kCrateHealth = 2;
constexpr int32_t kCardClassRule = 0, kCardClassJoker = 3;
// Hand entries with any of these values keep CheckGoldHand from unlocking.
constexpr int32_t kCardNone = 0, kCardScrapTurn = 39, kCardEmpty = -1;
constexpr int32_t kRarityGold = 2;
// A class-0 card makes the third of its team's rule cards at this many earlier ones.
constexpr uint32_t kRuleCardsBefore = 2;

// The format must hold exactly one %d. A key longer than 47 characters would be cut silently,
// which could make two ids share one entry; those used here are well below that.
std::string Key(const char* format, int32_t value) {
  char key[48];
  std::snprintf(key, sizeof key, format, static_cast<int>(value));
  return key;
}

// Dereferences the instance unchecked, so the store must exist before any report, update or list
// is made.
SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }

// Reads a key, creating it with 0 first when absent.
uint32_t ReadCreating(const std::string& key) { return Store().GetUIntCreating(key.c_str()); }

// One step of a counter; true when it reaches the threshold on this step (once: a counter
// already past it, from an older save or a cloud copy, unlocks nothing again). Saturates rather
// than wrapping back to 0.
bool CountUp(const char* key, uint32_t threshold) {
  const uint32_t old = ReadCreating(key);
  const uint32_t now = old == UINT32_MAX ? old : old + 1;
  Store().SetUInt(key, now, false);
  (void)Store().Save();
  // With a threshold of 100, an old value of 99 stores 100 and gives true, while 100 stores 101
  // and gives false. The second test rules out the saturated case, where the value stays put and
  // no step was really made.
  return now == threshold && old + 1 == threshold;
}

// A report made while an asynchronous match replays the opponent's turn is ignored.
bool LocalTurn(const AchievementsMatch& match) { return !match.IsAsyncMatchRunning() || match.IsLocalTeamTurn(); }
// Ranked means an asynchronous match that is not friendly; any other match fails this test.
bool RankedAsync(const AchievementsMatch& match) { return match.IsAsyncMatchRunning() && !match.IsFriendlyMatch(); }
// In an asynchronous match the winner must be one of the player's teams.
bool LocalWinner(const AchievementsMatch& match) {
  if (!match.IsAsyncMatchRunning()) return true;
  const int32_t winner = match.GetWinningTeam();
  // A negative winner means no winning team; it is rejected before the cast would turn it into a
  // huge index.
  return winner >= 0 && match.IsTeamLocal(static_cast<uint32_t>(winner));
}

// Stands in while no match is set, so the reports can call the match without a null check.
const AchievementsMatch g_NoMatch;

}  // namespace

AchievementsMan::AchievementsMan() {
  s_Instance = this;
  // Everything it keeps lives in the settings store, not in the match: it stays out of the
  // game's snapshots, as its banner (a window) does.
  SetSnapshotMask(0);
}

AchievementsMan::~AchievementsMan() {
  // Also when it goes without its CleanUp (the tree torn down whole).
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  // Another manager may have registered itself since; its pointer must survive the end of this
  // one.
  if (s_Instance == this) s_Instance = nullptr;
  ZelLogText(kZelLogUnit, kZelLogInfo, "AchievementsMan dead.\n");
}

void AchievementsMan::Initialize() {
  // Clearing the marks loses no unlock: an id still waiting has 1 in the store and is marked again
  // when the next list is built.
  for (uint8_t& mark : m_Pending) mark = 0;
  m_SubmitInFlight = 0;
  // The banner that announces unlocks.
  (void)TaskMan::CreateChildTask(this, CLSID_Q7_BroadcastPopup, "Q7_BroadcastPopup", "AchievementsMan");
}

void AchievementsMan::CleanUp() {
  // A completion queued for this manager never runs: the next manager submits again whatever
  // is still waiting.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  if (s_Instance == this) s_Instance = nullptr;
  BaseManager::CleanUp();
}

uint32_t AchievementsMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  if (!m_SubmitInFlight && timeMs >= m_NextSubmitTime) {
    // Moved on before the login and list checks, so a logged-out player or an empty list also
    // waits a full interval before the store is searched again.
    m_NextSubmitTime = timeMs + m_SubmitInterval;
    ServerMan* server = ServerMan::GetInstance();
    if (server && server->IsLoggedIn()) {
      const std::string list = BuildSubmissionList(true);
      if (!list.empty()) {
        // Set before the call, so that a completion running inside it would leave the flag
        // cleared. While it is set no second list goes out, which keeps the marks tied to one
        // request.
        m_SubmitInFlight = 1;
        ZelLogPrint(kZelLogUnit, kZelLogInfo, "\nSubmitting Achievements: %s", list.c_str());
        server->SubmitAchievements(list.c_str(),
                                   GenericCallback::ZeroParam<AchievementsMan>::Make(&AchievementsMan::OnSubmissionDone, this));
      }
    }
  }
  GameCenterMan::Update();
  return 20;
}

// Lists the ids in state 1, separated by commas: with 0, 4 and 21 waiting the result is "0,4,21".
// With mark set it also notes each listed id in m_Pending, which tells OnSubmissionDone what was
// sent.
std::string AchievementsMan::BuildSubmissionList(bool mark) {
  std::string list;
  for (int32_t id = 0; id < kNumAchievements; ++id) {
    if (ReadCreating(Key("AchievementId_%d", id)) != 1) continue;
    list += std::to_string(id) + ",";
    if (mark) m_Pending[id] = 1;
  }
  // The loop leaves a trailing comma; the test matters because pop_back on an empty string is
  // undefined.
  if (!list.empty()) list.pop_back();
  return list;
}

// Only marked ids move to 2. One unlocked while the request was under way has no mark from it, so
// it stays at 1 and joins the next list.
void AchievementsMan::OnSubmissionDone() {
  ServerMan* server = ServerMan::GetInstance();
  // A missing server counts as a failure: the ids keep state 1 and are sent again.
  const bool ok = server && server->GetRequestResult(server->GetAchievementsReportSlot()) == ServerMan::kPooledSucceeded;
  if (ok) {
    for (int32_t id = 0; id < kNumAchievements; ++id) {
      if (!m_Pending[id]) continue;
      Store().SetUInt(Key("AchievementId_%d", id).c_str(), 2, false);
      (void)Store().Save();
    }
  }
  // Cleared on failure too, otherwise no further submission would start.
  m_SubmitInFlight = 0;
}

// ---- The match -------------------------------------------------------------------------------------

void AchievementsMan::SetMatch(const AchievementsMatch* match) { s_Match = match; }
// Only the pointer is kept, so a match must be unset with SetMatch(nullptr) before it is
// destroyed.
const AchievementsMatch& AchievementsMan::GetMatch() { return s_Match ? *s_Match : g_NoMatch; }

// ---- Unlocks and reports ---------------------------------------------------------------------------

void AchievementsMan::UnlockAchievementLocal(int32_t id) {
  if (id < 0 || id >= kNumAchievements) return;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "**** UnlockAchievementLocal id = %d\n", static_cast<int>(id));
  SaveDictionaryStore& store = Store();
  bool changed = false;
  const std::string web = Key("AchievementId_%d", id);
  // Only 0 is raised. An id already at 1 or 2 keeps its state, so repeated reports neither send it
  // again nor undo a confirmation. The bridge key is tested separately, and can be filled in even
  // when this one was set earlier.
  if (ReadCreating(web) == 0) {
    store.SetUInt(web.c_str(), 1, false);
    changed = true;
  }
  const std::string bridge = Key("GCAchievementId_%d", id);
  if (ReadCreating(bridge) == 0) {
    store.SetUInt(bridge.c_str(), 1, false);
    changed = true;
  }
  if (changed) (void)store.Save();
}

// Picks one Vunk to stand for the beaten side and unlocks by its class. If team 0 won and teams 1
// and 2 both took 3 turns, team 2 is chosen, and ties between its Vunks go the same way.
void AchievementsMan::CheckVanquishedClass() {
  const AchievementsMatch& match = GetMatch();
  if (!LocalTurn(match)) return;
  // The enemy team with the most turns, then its Vunk with the most turns; later ones win ties.
  const int32_t winner = match.GetWinningTeam();
  int32_t team = -1;
  uint32_t most = 0;
  for (uint32_t t = 0; t < match.GetNumTeams(); ++t) {
    // With a negative winner no team is skipped.
    if (static_cast<int32_t>(t) == winner) continue;
    const uint32_t turns = match.GetTeamTurnsTaken(t);
    if (team < 0 || turns >= most) team = static_cast<int32_t>(t), most = turns;
  }
  if (team < 0) return;
  bool found = false;
  AchievementsMatch::VunkInfo chosen;
  for (uint32_t i = 0; i < match.GetNumVunks(); ++i) {
    AchievementsMatch::VunkInfo v;
    if (!match.GetVunk(i, v) || v.team != static_cast<uint32_t>(team)) continue;
    if (!found || v.turnsTaken >= chosen.turnsTaken) chosen = v, found = true;
  }
  if (!found) return;
  // Indexed by the match's class number, whose order differs from that of the ids: 0 is Soldier, 1
  // Scout, 2 Scientist, 3 Heavy. Classes from 4 up unlock nothing.
  static constexpr int32_t kByClass[] = {kSoldierOfMisfortune, kLastVunkScout, kSweetScience, kHeavyDuty};
  if (chosen.vunkClass < 4) UnlockAchievementLocal(kByClass[chosen.vunkClass]);
}

void AchievementsMan::CountFinishedGame() {
  if (!LocalWinner(GetMatch())) return;
  if (CountUp("Achievement100Games", 100)) UnlockAchievementLocal(kLongHaul);
}

// Looks only at the number of the mission just finished; no record of earlier missions is
// consulted, not even for kWarHero.
void AchievementsMan::OnMissionComplete() {
  const AchievementsMatch& match = GetMatch();
  if (!LocalTurn(match)) return;
  switch (match.GetMission()) {
    case 2: UnlockAchievementLocal(kProudOfYou); break;
    case 8: UnlockAchievementLocal(kLifesABeach); break;
    case 14: UnlockAchievementLocal(kABigStink); break;
    case 20: UnlockAchievementLocal(kJollityFarm); break;
    case 26:
      UnlockAchievementLocal(kThrillerNight);
      UnlockAchievementLocal(kWarHero);
      break;
    default: break;
  }
}

// Does not test that the match was ranked, so the caller must report ranked wins only.
void AchievementsMan::OnRankedMatchWon() {
  const AchievementsMatch& match = GetMatch();
  if (!LocalWinner(match)) return;
  if (CountUp("Achievement5Ranked", 5)) UnlockAchievementLocal(kOnlineFeelingFine);
  // Reads the weapon selected at this moment, so the report has to come before the match changes
  // the current Vunk or its selection. It applies to any reported win, whatever the counter says.
  if (match.GetCurrentVunkSelectedWeapon() == kWeaponProd) UnlockAchievementLocal(kMachoMan);
}

// Each call adds one, so it must be made once per kill.
void AchievementsMan::OnBodycountKill() {
  const AchievementsMatch& match = GetMatch();
  if (!LocalTurn(match) || match.GetGameMode() != static_cast<int32_t>(kBodycountMode)) return;
  if (CountUp("Achievement100Vunks", 100)) UnlockAchievementLocal(kCenturion);
}

void AchievementsMan::OnCardPlayed(int32_t card) {
  const AchievementsMatch& match = GetMatch();
  if (!LocalTurn(match)) return;
  // Any card in any mode is enough for this one; the checks below need a ranked match.
  UnlockAchievementLocal(kIsThisYourCard);
  if (!RankedAsync(match)) return;
  const int32_t cardClass = match.GetCardClass(card);
  if (cardClass == kCardClassRule) {
    const int32_t team = match.GetTeamInPlay();
    uint32_t count = 0;
    // Counts the earlier rule cards of the team in play; the card being reported makes the third.
    // It must therefore not be in the played list yet, or the second rule card would already
    // unlock.
    for (uint32_t i = 0; i < match.GetNumPlayedCards(); ++i) {
      AchievementsMatch::PlayedCard played;
      if (!match.GetPlayedCard(i, played) || played.team != team || match.GetCardClass(played.card) != kCardClassRule)
        continue;
      if (++count == kRuleCardsBefore) {
        UnlockAchievementLocal(kMixingItUp);
        break;
      }
    }
  }
  if (cardClass == kCardClassJoker) UnlockAchievementLocal(kFoolsGold);
}

void AchievementsMan::CheckGoldHand() {
  const AchievementsMatch& match = GetMatch();
  if (!LocalTurn(match) || !RankedAsync(match)) return;
  const int32_t team = match.GetTeamInPlay();
  int32_t hand[AchievementsMatch::kHandSize];
  if (team < 0 || !match.GetHand(static_cast<uint32_t>(team), hand)) return;
  for (const int32_t card : hand) {
    // Tested before the rarity, so these values never reach GetCardRarity. A single such entry, or
    // one card that is not gold, rules out the whole hand.
    if (card == kCardNone || card == kCardScrapTurn || card == kCardEmpty) return;
    if (match.GetCardRarity(card) != kRarityGold) return;
  }
  UnlockAchievementLocal(kGoldRush);
}

void AchievementsMan::OnCrateCollected(uint32_t type) {
  if (!LocalTurn(GetMatch())) return;
  // The type is tested first, so a crate steps only its own counter and other types step none.
  if (type == kCrateHealth && CountUp("Achievement100HealthCrates", 100)) UnlockAchievementLocal(kFieldSurgeon);
  if (type == kCrateUtility && CountUp("Achievement100UtilityCrates", 100)) UnlockAchievementLocal(kEngineeringIcon);
}

void AchievementsMan::OnWeaponUsed(int32_t weaponId) {
  if (!LocalTurn(GetMatch())) return;
  bool animal = false;
  for (const int32_t w : kAnimalWeapons) animal = animal || w == weaponId;
  if (animal) {
    Store().SetUInt(Key("AchievementWeapon_%d", weaponId).c_str(), 1, false);
    (void)Store().Save();
    bool all = true;
    // The read stands before "&& all" on purpose: swapped, the first unused weapon would stop the
    // later keys from being read and created. If only 14 and 25 were used, the result turns false
    // at 27, yet 16 and 35 are still read.
    for (const int32_t w : kAnimalWeapons) all = ReadCreating(Key("AchievementWeapon_%d", w)) != 0 && all;
    if (all) UnlockAchievementLocal(kDoLittle);
  } else if (weaponId == kWeaponBlackHole) {
    UnlockAchievementLocal(kAboutTime);
  }
}

// ---- The tables ------------------------------------------------------------------------------------

const char* AchievementsMan::GetGameCenterIdentifier(int32_t id) {
  // Null for an id out of range, as in the two getters below; otherwise the pointer is to static
  // text that the caller must not free.
  return id >= 0 && id < kNumAchievements ? kIdentifiers[id] : nullptr;
}
const char* AchievementsMan::GetTitle(int32_t id) { return id >= 0 && id < kNumAchievements ? kTitles[id] : nullptr; }
const char* AchievementsMan::GetDescription(int32_t id) {
  return id >= 0 && id < kNumAchievements ? kDescriptions[id] : nullptr;
}

// The text keys count from 1 and the ids from 0: id 0 gives "FEText.Achievement1Desc" and id 21
// "FEText.Achievement22Desc".
std::string AchievementsMan::DescriptionTextKey(int32_t id) { return "FEText.Achievement" + std::to_string(id + 1) + "Desc"; }

// Appends in id order and keeps whatever the vector already holds.
void AchievementsMan::CollectTextKeys(std::vector<std::string>& keys) {
  for (int32_t id = 0; id < kNumAchievements; ++id) keys.push_back(DescriptionTextKey(id));
}
