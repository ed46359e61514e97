// The achievements: one table of reports with their guards over a scripted match, an unlock that
// is saved once, the counters at their thresholds, and the web submission over the scripted
// connection (a failure sent again an interval later, nothing new while the clock stands still,
// a manager cleaned up in flight getting no completion).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LinkWithQueue.h"
#include "RequestWorld.h"
#include "ServiceFixture.h"
#include "WorldRequestsKit.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/Online/ServerMan.h"

namespace {

using namespace RequestTest;

// A match the case describes.
struct ScriptedMatch final : AchievementsMatch {
  // The defaults describe a local match that is not asynchronous, with no winner, no weapon and no
  // mission, so a case sets just what its report looks at.
  bool async = false, localTurn = true, friendly = false;
  // One bit for each team: the value 1 makes team 0 the local one.
  uint32_t localTeams = 0;
  int32_t winner = -1, inPlay = 0, weapon = -1, mode = 0, mission = -1;
  // The index is the team, and the length is also the number of teams in the match.
  std::vector<uint32_t> teamTurns;
  std::vector<VunkInfo> vunks;
  std::vector<PlayedCard> played;
  std::vector<int32_t> hand;               // ten cards, or none
  std::map<int32_t, int32_t> classes;      // card to class (0 when not listed)
  std::map<int32_t, int32_t> rarities;     // card to rarity (0 when not listed)

  bool IsAsyncMatchRunning() const override { return async; }
  bool IsLocalTeamTurn() const override { return localTurn; }
  bool IsFriendlyMatch() const override { return friendly; }
  // The bound comes first because shifting a 32-bit value by 32 or more is undefined in C++.
  bool IsTeamLocal(uint32_t team) const override { return team < 32 && ((localTeams >> team) & 1u); }
  uint32_t GetNumTeams() const override { return static_cast<uint32_t>(teamTurns.size()); }
  int32_t GetWinningTeam() const override { return winner; }
  int32_t GetTeamInPlay() const override { return inPlay; }
  uint32_t GetTeamTurnsTaken(uint32_t team) const override { return team < teamTurns.size() ? teamTurns[team] : 0; }
  uint32_t GetNumVunks() const override { return static_cast<uint32_t>(vunks.size()); }
  // An index past the end returns false and leaves the output untouched, so the caller must look
  // at the result before using it.
  bool GetVunk(uint32_t index, VunkInfo& out) const override {
    if (index >= vunks.size()) return false;
    out = vunks[index];
    return true;
  }
  int32_t GetCurrentVunkSelectedWeapon() const override { return weapon; }
  uint32_t GetNumPlayedCards() const override { return static_cast<uint32_t>(played.size()); }
  bool GetPlayedCard(uint32_t index, PlayedCard& out) const override {
    if (index >= played.size()) return false;
    out = played[index];
    return true;
  }
  // The team is ignored, as a case describes one hand. Anything but exactly kHandSize cards counts
  // as no hand at all, which is what the empty default gives.
  bool GetHand(uint32_t, int32_t (&out)[kHandSize]) const override {
    if (hand.size() != kHandSize) return false;
    for (uint32_t i = 0; i < kHandSize; ++i) out[i] = hand[i];
    return true;
  }
  int32_t GetCardClass(int32_t card) const override {
    // Uses find because the method is const and operator[] would add the missing card. An unlisted
    // card reads as class 0, which the card case below uses for rule cards, so cards of other
    // classes have to be listed.
    const auto found = classes.find(card);
    return found == classes.end() ? 0 : found->second;
  }
  int32_t GetCardRarity(int32_t card) const override {
    const auto found = rarities.find(card);
    return found == rarities.end() ? 0 : found->second;
  }
  int32_t GetGameMode() const override { return mode; }
  int32_t GetMission() const override { return mission; }
};

SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
// The format must hold one %d. snprintf cuts a long key to the buffer and still ends it with a
// zero.
std::string Key(const char* format, int value) {
  char key[48];
  std::snprintf(key, sizeof key, format, value);
  return key;
}
uint32_t Stored(const std::string& key) { return Store().GetUInt(key.c_str()); }
void Preset(const std::string& key, uint32_t value) { Store().SetUInt(key.c_str(), value, false); }

// The ids whose two keys read 1.
std::vector<int> Unlocked() {
  // An id counts when its key is exactly 1, so one confirmed as 2 is not listed. Both keys of
  // every id are expected to agree, so a test that sets the two sides apart must read them with
  // Stored instead.
  std::vector<int> ids;
  for (int id = 0; id < AchievementsMan::kNumAchievements; ++id) {
    const uint32_t web = Stored(Key("AchievementId_%d", id)), bridge = Stored(Key("GCAchievementId_%d", id));
    EXPECT_EQ(web, bridge) << "id " << id;
    if (web == 1) ids.push_back(id);
  }
  return ids;
}

// Whether the settings file has been written since Forget.
std::string SettingsFile() { return std::string(SaveManager::GetInstance()->GetSavePath()) + "/SaveData.xml"; }
// Removing a path that does not exist is no error, so this may be called before anything was
// saved.
void Forget() { std::filesystem::remove(SettingsFile()); }
bool Saved() { return std::filesystem::exists(SettingsFile()); }

// A world of the engine with the settings store, every key of the reports at 0.
void WithStore(const std::function<void()>& body) {
  WithRequests([&](World&) {
    // Clears the settings before the body, so counters and unlocks start from nothing in each
    // case.
    Store().DeleteFiles();
    body();
    // The match is usually a local object of the body, so the pointer is dropped here once more in
    // case the body left it installed.
    AchievementsMan::SetMatch(nullptr);
  });
}

// setUp fills the match before it is installed, reports makes the calls, and unlocked is the
// complete list expected at 1 afterwards.
struct ReportCase {
  const char* name;
  std::function<void(ScriptedMatch&)> setUp;
  std::function<void()> reports;
  std::vector<int> unlocked;
  std::map<std::string, uint32_t> keys;  // further keys and their values afterwards
};

// A ranked asynchronous match on the player's turn.
void Ranked(ScriptedMatch& m) {
  m.async = true;
  m.localTurn = true;
  m.friendly = false;
  m.localTeams = 1;
  m.inPlay = 0;
}

TEST(AchievementsMan, OneTableOfReportsWithTheirGuards) {
  const auto none = [](ScriptedMatch&) {};
  const std::vector<ReportCase> cases = {
      {"the 100th finished game unlocks 10, the 101st goes on counting",
       none,
       [] {
         // From 98 the first game makes 99 and unlocks nothing, the second makes 100 and unlocks
         // 10, and the third makes 101. The list expected at the end is empty because the id has
         // been set to 2 by then.
         Preset("Achievement100Games", 98);
         AchievementsMan::CountFinishedGame();
         EXPECT_TRUE(Unlocked().empty());
         AchievementsMan::CountFinishedGame();
         EXPECT_EQ(Unlocked(), std::vector<int>{10});
         Preset("AchievementId_10", 2);  // confirmed meanwhile: not unlocked again
         Preset("GCAchievementId_10", 2);
         AchievementsMan::CountFinishedGame();
       },
       {},
       {{"Achievement100Games", 101}, {"AchievementId_10", 2}}},
      {"a counter already past its threshold (a cloud copy) unlocks nothing",
       none,
       [] {
         // The unlock belongs to the step that reaches the threshold, not to any count above it.
         // So 150 goes to 151 and 7 to 8 with no unlock, and a change that raised a counter by
         // more than one could step over it.
         Preset("Achievement100HealthCrates", 150);
         Preset("Achievement5Ranked", 7);
         AchievementsMan::OnCrateCollected(2);
         AchievementsMan::OnRankedMatchWon();
       },
       {},
       {{"Achievement100HealthCrates", 151}, {"Achievement5Ranked", 8}}},
      {"the opponent's turn of an asynchronous match unlocks and counts nothing",
       [](ScriptedMatch& m) {
         Ranked(m);
         m.localTurn = false;
         // The mission, the mode and the beaten Vunk would each satisfy their report on the
         // player's own turn, so the turn is what holds them back.
         m.mission = 26;
         m.mode = 4;
         m.teamTurns = {1, 1};
         m.winner = 0;
         m.vunks = {{1, 1, 3}};
       },
       [] {
         AchievementsMan::OnWeaponUsed(31);
         AchievementsMan::OnWeaponUsed(14);
         AchievementsMan::OnCardPlayed(5);
         AchievementsMan::OnCrateCollected(2);
         AchievementsMan::OnMissionComplete();
         AchievementsMan::OnBodycountKill();
         AchievementsMan::CheckVanquishedClass();
         AchievementsMan::CheckGoldHand();
       },
       {},
       {{"Achievement100HealthCrates", 0}, {"Achievement100Vunks", 0}, {"AchievementWeapon_14", 0}}},
      {"in an asynchronous match only the player's win counts",
       [](ScriptedMatch& m) {
         Ranked(m);
         // Ranked makes team 0 the local one, so a win for team 1 is the player's loss and neither
         // counter may move.
         m.winner = 1;
       },
       [] {
         AchievementsMan::CountFinishedGame();
         AchievementsMan::OnRankedMatchWon();
       },
       {},
       {{"Achievement100Games", 0}, {"Achievement5Ranked", 0}}},
      {"a Bodycount kill counts in mode 4 only, 13 at 100",
       [](ScriptedMatch& m) { m.mode = 0; },
       [] {
         // One short of the threshold, so a kill wrongly counted in mode 0 would show both in the
         // counter and as an unlock.
         Preset("Achievement100Vunks", 99);
         AchievementsMan::OnBodycountKill();
       },
       {},
       {{"Achievement100Vunks", 99}}},
      {"the 100th Bodycount kill unlocks 13", [](ScriptedMatch& m) { m.mode = 4; },
       [] {
         Preset("Achievement100Vunks", 99);
         AchievementsMan::OnBodycountKill();
       },
       {13},
       {{"Achievement100Vunks", 100}}},
      {"the Sheep four times leaves 20 locked",
       none,
       [] {
         // A use sets the weapon's own key to 1, and using it again changes nothing, so four uses
         // of one animal still count as one.
         for (int i = 0; i < 4; ++i) AchievementsMan::OnWeaponUsed(14);
       },
       {},
       {{"AchievementWeapon_14", 1}, {"AchievementWeapon_25", 0}}},
      {"the other four animals later, in other games, unlock 20; the Black Hole 21",
       none,
       [] {
         AchievementsMan::OnWeaponUsed(14);
         // The marks are kept in the store and not in the match, which lets the animals be
         // collected over several games. With four of them marked the list must still be empty;
         // both ids come from the calls after the check.
         for (int weapon : {16, 25, 27}) AchievementsMan::OnWeaponUsed(weapon);
         EXPECT_TRUE(Unlocked().empty());
         AchievementsMan::OnWeaponUsed(35);
         AchievementsMan::OnWeaponUsed(31);
         AchievementsMan::OnWeaponUsed(36);
       },
       {20, 21},
       {}},
      {"ten gold cards holding ScrapTurn do not unlock 17",
       [](ScriptedMatch& m) {
         Ranked(m);
         m.hand = {1, 2, 3, 4, 5, 6, 7, 8, 9, 39};
         // Card 39 is given rarity 2 like the rest, so the hand fails because of the card itself
         // and not for lack of gold.
         for (int card = 1; card <= 39; ++card) m.rarities[card] = 2;
       },
       [] { AchievementsMan::CheckGoldHand(); },
       {},
       {}},
      {"ten gold cards unlock 17 in a ranked match",
       [](ScriptedMatch& m) {
         Ranked(m);
         m.hand = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
         for (int card = 1; card <= 10; ++card) m.rarities[card] = 2;
       },
       [] { AchievementsMan::CheckGoldHand(); },
       {17},
       {}},
      {"ten gold cards in a friendly match do not",
       [](ScriptedMatch& m) {
         Ranked(m);
         // The same hand as in the case before; the friendly flag is the one difference.
         m.friendly = true;
         m.hand = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
         for (int card = 1; card <= 10; ++card) m.rarities[card] = 2;
       },
       [] { AchievementsMan::CheckGoldHand(); },
       {},
       {}},
      {"mission 26 unlocks 6 and 9", [](ScriptedMatch& m) { m.mission = 26; },
       [] { AchievementsMan::OnMissionComplete(); }, {6, 9}, {}},
      {"missions 2, 8, 14 and 20 unlock 4, 5, 7 and 8; others nothing", none,
       [] {
         for (int mission : {2, 8, 14, 20, 3, 25}) {
           // Each mission gets a match of its own, hiding the one the runner installed. It must be
           // uninstalled before the loop body ends, or the manager would keep a pointer to a dead
           // object. Missions 3 and 25 are there to show that neighbours unlock nothing.
           ScriptedMatch m;
           m.mission = mission;
           AchievementsMan::SetMatch(&m);
           AchievementsMan::OnMissionComplete();
           AchievementsMan::SetMatch(nullptr);
         }
       },
       {4, 5, 7, 8},
       {}},
      {"a won match whose vanquished class is the Heavy unlocks 1",
       [](ScriptedMatch& m) {
         m.winner = 0;
         // Teams 1 and 2 tie on turns: the later is the vanquished team; of its Vunks the
         // later of the two with the most turns.
         m.teamTurns = {9, 3, 3};
         // Each entry is team, turns and class. Team 2 has entries with 2, 1 and 2 turns, so the
         // last one, of class 3, decides. Picking the earlier would give class 0, and picking team
         // 1 would give class 2, which unlocks 0 as the next case shows.
         m.vunks = {{0, 5, 2}, {1, 3, 2}, {2, 2, 0}, {2, 1, 1}, {2, 2, 3}};
       },
       [] { AchievementsMan::CheckVanquishedClass(); },
       {1},
       {}},
      {"the vanquished Scientist unlocks 0",
       [](ScriptedMatch& m) {
         m.winner = 1;
         m.teamTurns = {4, 2};
         // Team 0 lost, and its Vunk with 3 turns, of class 2, outweighs the one with 1. The Vunk
         // with 9 turns has the most of all but belongs to the winner and must not be considered.
         m.vunks = {{0, 1, 0}, {0, 3, 2}, {1, 9, 3}};
       },
       [] { AchievementsMan::CheckVanquishedClass(); },
       {0},
       {}},
      {"five ranked wins unlock 11, a win with the Prod selected 12",
       [](ScriptedMatch& m) {
         Ranked(m);
         m.winner = 0;
         m.weapon = 11;
       },
       [] {
         // The win raises 4 to 5 and so reaches the threshold; the selected weapon is judged
         // separately in the same report.
         Preset("Achievement5Ranked", 4);
         AchievementsMan::OnRankedMatchWon();
       },
       {11, 12},
       {{"Achievement5Ranked", 5}}},
      {"cards: any unlocks 14; in a ranked match a third rule card 15, the joker 16",
       [](ScriptedMatch& m) {
         Ranked(m);
         m.classes = {{5, 0}, {6, 0}, {7, 1}, {39, 3}};
         // Two earlier rule cards of team 0, one of team 1.
         m.played = {{5, 0}, {7, 0}, {6, 1}, {6, 0}};
       },
       [] {
         // Card 7 is of class 1, so it gives just the unlock for any card. Card 5 then joins the
         // two rule cards team 0 has already played and makes the third. The rule card played by
         // team 1 does not count, or the total would be four.
         AchievementsMan::OnCardPlayed(7);
         EXPECT_EQ(Unlocked(), std::vector<int>{14});
         AchievementsMan::OnCardPlayed(5);
         AchievementsMan::OnCardPlayed(39);
       },
       {14, 15, 16},
       {}},
      {"crates: the 100th health and utility crates unlock 18 and 19", none,
       [] {
         // Type 2 takes the health counter from 99 to 100. Type 1 takes the utility counter from
         // 98 to 99, still short at the check in between, and its second crate reaches 100. Type 4
         // moves neither.
         Preset("Achievement100HealthCrates", 99);
         Preset("Achievement100UtilityCrates", 98);
         AchievementsMan::OnCrateCollected(2);
         AchievementsMan::OnCrateCollected(1);
         AchievementsMan::OnCrateCollected(4);
         EXPECT_EQ(Unlocked(), std::vector<int>{18});
         AchievementsMan::OnCrateCollected(1);
       },
       {18, 19},
       {{"Achievement100HealthCrates", 100}, {"Achievement100UtilityCrates", 100}}},
      {"an id outside 0-21 is ignored", none,
       [] {
         AchievementsMan::UnlockAchievementLocal(22);
         AchievementsMan::UnlockAchievementLocal(-1);
       },
       {},
       {}},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithStore([&] {
      // The manager is handed the address of this object, so it has to outlive the reports, and it
      // is uninstalled before the results are read.
      ScriptedMatch match;
      c.setUp(match);
      AchievementsMan::SetMatch(&match);
      c.reports();
      AchievementsMan::SetMatch(nullptr);
      EXPECT_EQ(Unlocked(), c.unlocked);
      for (const auto& [key, value] : c.keys) EXPECT_EQ(Stored(key), value) << key;
      uint32_t absent = 0;
      // Stored reads 0 for a missing key as well, so TryGetUInt is needed to prove that the key
      // was never created.
      EXPECT_FALSE(Store().TryGetUInt(SaveDictionaryStore::kSettingsDictionary, "AchievementId_22", &absent));
    });
  }
}

TEST(AchievementsMan, WithNoMatchInstalledNoReportThatReadsTheMatchUnlocksAnything) {
  WithStore([] {
    AchievementsMan::SetMatch(nullptr);
    AchievementsMan::CheckVanquishedClass();
    AchievementsMan::OnMissionComplete();
    AchievementsMan::OnBodycountKill();
    AchievementsMan::CheckGoldHand();
    AchievementsMan::OnRankedMatchWon();
    EXPECT_TRUE(Unlocked().empty());
    // The kill is not even counted, since without a match the mode cannot be known.
    EXPECT_EQ(Stored("Achievement100Vunks"), 0u);
  });
}

TEST(AchievementsMan, AnUnlockReportedTwiceIsSavedOnlyTheFirstTime) {
  WithStore([] {
    // Emptying the store beforehand may itself have left something on disk, so the save is looked
    // for from here on.
    Forget();
    AchievementsMan::UnlockAchievementLocal(7);
    EXPECT_TRUE(Saved());
    Forget();
    AchievementsMan::UnlockAchievementLocal(7);
    EXPECT_FALSE(Saved()) << "nothing changed, nothing saved";
    EXPECT_EQ(Unlocked(), std::vector<int>{7});
    // Confirmed by both sides, it stays confirmed.
    Preset("AchievementId_7", 2);
    Preset("GCAchievementId_7", 2);
    // Comes after the presets, so a settings file seen below could have been written by nothing
    // but the unlock.
    Forget();
    AchievementsMan::UnlockAchievementLocal(7);
    EXPECT_FALSE(Saved());
    EXPECT_EQ(Stored("AchievementId_7"), 2u);
    EXPECT_EQ(Stored("GCAchievementId_7"), 2u);
    // Only the bridge's side still waiting: that side alone changes.
    Preset("GCAchievementId_7", 0);
    AchievementsMan::UnlockAchievementLocal(7);
    // The two sides are handled one by one: the web side keeps its 2 and is not pulled back to 1
    // when the bridge's side is set.
    EXPECT_EQ(Stored("AchievementId_7"), 2u);
    EXPECT_EQ(Stored("GCAchievementId_7"), 1u);
  });
}

// ---- The web submission over the scripted connection ----------------------------------------------

ZelPtr<AchievementsMan> NewManager() {
  // The instance arrives as the base interface and is cast down in two steps, through
  // IXSerializable. If none is made the pointer is null and Initialize is skipped, so each test
  // asserts on the result first.
  ZelIUnknown* made = AchievementsMan::StaticClass()->CreateInstance();
  ZelPtr<AchievementsMan> man(made ? static_cast<AchievementsMan*>(static_cast<IXSerializable*>(made)) : nullptr);
  if (man) man->Initialize();
  return man;
}

struct Submission {
  World& w;
  ServerMan& server;
  // Game-clock updates of the manager, each with the service's update and the front end.
  // The lists of the submissions made (one each, however often the pool tries it).
  std::vector<std::string> lists;

  void Run(AchievementsMan& man, uint32_t fromMs, uint32_t toMs) {
    for (uint32_t t = fromMs; t <= toMs; t += 20) {
      // Read before the update so that a change from idle to in flight can be seen below. One
      // submission makes one such change, so repeated tries of the same request add no entry.
      const bool before = man.IsSubmitInFlight();
      man.LogicUpdate(t);
      server.LogicUpdate(20);
      w.Tick();
      w.Update();
      // Placed after w.Update(), because the request must have gone out before its list can be
      // read, and before FrontEnd::Run(), so that nothing run there can hide the start.
      if (!before && man.IsSubmitInFlight()) lists.push_back(LastList());
      FrontEnd::Run();
    }
  }
  std::string LastList() const {
    std::string list = "(none sent)";
    // Goes through every request and keeps the last match. If there is none, the placeholder text
    // is returned and fails the comparison visibly.
    for (const SentRequest& r : w.All())
      if (r.Value("op") == "set" && r.url.find("achievements.php") != std::string::npos) list = r.Value("id");
    return list;
  }
  const std::vector<std::string>& Lists() const { return lists; }
};

void WithSubmission(const std::function<void(Submission&)>& body) {
  WithRequests(
      [&](World& w) {
        LinkWithQueue link;
        SignedInWithToken();
        Store().DeleteFiles();
        // Requests fail unless a test queues a reply or sets another default; the first test below
        // counts on that for its failed attempt.
        w.connector.SetDefault(ScriptedReply::Failure());
        ZelPtr<ServerMan> server = CreateService<ServerMan>(CLSID_ServerMan);
        ASSERT_TRUE(server);
        ASSERT_EQ(SendBirth(server.Get()), 0);
        server->SetLoginState(ServerMan::kLoginStateSignedIn);
        // The braces follow the order of the members: world, server, then the empty lists.
        Submission s{w, *server, {}};
        body(s);
        // Callbacks still queued are dropped before the server goes, so none of them runs against
        // a service that has ended.
        FrontEnd::Queue().clear();
        SendDeath(server.Get());
      },
      {&RegisterOnlineClasses});
}

TEST(AchievementsManSubmission, AFailedListIsSentAgainAnIntervalLaterAndASuccessConfirmsIt) {
  WithSubmission([](Submission& s) {
    ZelPtr<AchievementsMan> man = NewManager();
    ASSERT_TRUE(man);
    // Uses up the attempt at the start of the clock while there is nothing to send, which puts the
    // next one at 8000.
    s.Run(*man, 0, 200);
    EXPECT_TRUE(s.Lists().empty()) << "nothing unlocked, nothing sent";
    // Unlocked out of order on purpose: the list goes out by rising id, as 0,3,17.
    for (int id : {17, 0, 3}) AchievementsMan::UnlockAchievementLocal(id);
    // The next attempt comes at 8000 ms of game clock; the reply fails.
    s.Run(*man, 220, 7980);
    EXPECT_TRUE(s.Lists().empty());
    s.Run(*man, 8000, 8400);
    EXPECT_EQ(s.Lists(), std::vector<std::string>{"0,3,17"});
    EXPECT_FALSE(man->IsSubmitInFlight());
    // A failure leaves the keys at 1, and that value is what makes the ids part of the next list.
    for (int id : {0, 3, 17}) EXPECT_EQ(Stored(Key("AchievementId_%d", id)), 1u);
    // Sent again at 16000, and this time taken.
    s.w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
    // Stops one step of 20 ms before 16000, so a retry ahead of its time would appear as a second
    // list.
    s.Run(*man, 8420, 15980);
    EXPECT_EQ(s.Lists().size(), 1u);
    s.Run(*man, 16000, 16400);
    EXPECT_EQ(s.Lists(), (std::vector<std::string>{"0,3,17", "0,3,17"}));
    for (int id : {0, 3, 17}) EXPECT_EQ(Stored(Key("AchievementId_%d", id)), 2u);
    EXPECT_EQ(Stored("GCAchievementId_3"), 1u) << "the bridge's side is its own";
    // Confirmed, they are not sent again.
    s.Run(*man, 16420, 24400);
    // The stretch passes 24000, where another attempt is due, and with no web key left at 1 it
    // sends nothing.
    EXPECT_EQ(s.Lists().size(), 2u);
    man->CleanUp();
  });
}

TEST(AchievementsManSubmission, WhileTheGameClockStandsStillNoNewSubmissionStarts) {
  WithSubmission([](Submission& s) {
    ZelPtr<AchievementsMan> man = NewManager();
    ASSERT_TRUE(man);
    s.Run(*man, 0, 0);
    AchievementsMan::UnlockAchievementLocal(5);
    // A paused tree's clock stays at 4000: however many updates pass, nothing goes.
    for (int i = 0; i < 600; ++i) s.Run(*man, 4000, 4000);
    EXPECT_TRUE(s.Lists().empty());
    // A single update at 8000 is enough: the standstill neither used up the attempt nor put it
    // off.
    s.Run(*man, 8000, 8000);
    EXPECT_EQ(s.Lists(), std::vector<std::string>{"5"});
    man->CleanUp();
  });
}

TEST(AchievementsManSubmission, AManagerCleanedUpInFlightGetsNoCompletionAndTheNextSendsAgain) {
  WithSubmission([](Submission& s) {
    // The reply is held back so that the manager can be cleaned up while its submission is still
    // in flight.
    s.w.connector.SetDefault(ScriptedReply::Withheld());
    ZelPtr<AchievementsMan> first = NewManager();
    ASSERT_TRUE(first);
    AchievementsMan::UnlockAchievementLocal(2);
    s.Run(*first, 0, 100);
    ASSERT_TRUE(first->IsSubmitInFlight());
    ASSERT_EQ(s.Lists(), std::vector<std::string>{"2"});
    // The flow replaces the manager; the reply comes afterwards and would be taken.
    first->CleanUp();
    // The manager is no longer the current one, but the pointer in this test keeps the object
    // alive, so its state can still be asked for below.
    EXPECT_EQ(AchievementsMan::GetInstance(), nullptr);
    // Answers the old request with a success. Had the completion been delivered, id 2 would be
    // confirmed and the second manager would have nothing to send.
    ASSERT_TRUE(s.w.connector.AnswerOldest(ScriptedReply::Text(Enciphered("0"))));
    s.w.connector.SetDefault(ScriptedReply::Text(Enciphered("0")));
    ZelPtr<AchievementsMan> second = NewManager();
    ASSERT_TRUE(second);
    // A new manager makes its first attempt at the start of its clock, without waiting out the
    // interval of the one before.
    s.Run(*second, 0, 400);
    EXPECT_TRUE(first->IsSubmitInFlight()) << "the completion did not reach the old manager";
    EXPECT_EQ(s.Lists(), (std::vector<std::string>{"2", "2"})) << "the new one sends what is still at 1";
    EXPECT_EQ(Stored("AchievementId_2"), 2u);
    second->CleanUp();
  });
}

}  // namespace
