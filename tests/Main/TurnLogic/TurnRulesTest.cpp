// The rules of a turn: the contents of crates and their drop sites, poison, deaths one at a
// time, sudden death and the rising water, the end of a turn in its order with the black
// holes, the weapon a turn starts with, and the draws they make.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Support/HudLines.h"
#include "MatchFixture.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"

namespace MatchTest {
namespace {

constexpr size_t kAtMain = 0, kAtSub = 4, kAtEndTurnPhase = 56;

class TurnRulesTest : public MatchWorld {
 protected:
  void Percentages(uint32_t utility, uint32_t weapon, uint32_t health) {
    scheme->SetUtilityCrateChancePC(utility);
    scheme->SetWeaponCrateChancePC(weapon);
    scheme->SetHealthCrateChancePC(health);
  }
  // The end of a turn at the given sub-state and phase of its sequence.
  void AtEndOfTurn(uint32_t sub, uint32_t phase) {
    SetBlockWord(kAtMain, BaseTurnLogic::kStateEndingTurn);
    SetBlockWord(kAtSub, sub);
    SetBlockWord(kAtEndTurnPhase, phase);
  }
};

TEST_F(TurnRulesTest, CrateContentsByTheSchemesPercentages) {
  const struct Case {
    uint32_t percent[3];  // utility, weapon, health
    std::vector<float> draws;
    uint32_t type;
  } cases[] = {
      {{25, 25, 25}, {0.1f}, BaseTurnLogic::kCrateUtility},
      {{25, 25, 25}, {0.3f}, BaseTurnLogic::kCrateWeapon},
      {{25, 25, 25}, {0.6f}, BaseTurnLogic::kCrateHealth},
      {{25, 25, 25}, {0.9f}, BaseTurnLogic::kNoCrate},
      // Above 100 %: a draw per whole 100 % and one for the rest; the last decides.
      {{100, 100, 100}, {0.1f, 0.5f, 0.2f}, BaseTurnLogic::kCrateUtility},
      {{100, 100, 100}, {0.1f, 0.1f, 0.5f}, BaseTurnLogic::kCrateWeapon},
      {{100, 100, 100}, {0.9f, 0.2f, 0.95f}, BaseTurnLogic::kCrateHealth},
      {{0, 0, 0}, {}, BaseTurnLogic::kNoCrate},
  };
  for (const Case& c : cases) {
    Percentages(c.percent[0], c.percent[1], c.percent[2]);
    ScriptDraws(c.draws);
    DrawLog log;
    EXPECT_EQ(logic->DetermineCrateContentsType(), c.type) << c.percent[0] << " " << c.draws[0];
    EXPECT_EQ(log.Values("BaseTurnLogic::DetermineCrateContentsType -- fRandom").size(), c.draws.size());
    EXPECT_EQ(log.Draws().size(), c.draws.size());
  }
}

// The sites the next searches find, in order; a site with x < 0 is a failed search.
struct QueuedSites {
  std::vector<XVector3> sites;
  size_t next = 0;
  uint32_t searches = 0;
  static bool Search(void* context, float& x, float& y, float& z) {
    auto* q = static_cast<QueuedSites*>(context);
    ++q->searches;
    if (q->next >= q->sites.size()) return false;
    const XVector3 site = q->sites[q->next++];
    if (site.x < 0.0f) return false;
    x = site.x, y = site.y, z = site.z;
    return true;
  }
};

TEST_F(TurnRulesTest, CrateSitesAreKeptApartOrLeftToTheManager) {
  QueuedSites q;
  for (float x : {100.0f, 110.0f, 118.0f}) q.sites.push_back(XVector3{x, 50.0f, 60.0f});
  for (int i = 0; i < 10; ++i) q.sites.push_back(XVector3{-1.0f, 0.0f, 0.0f});  // failed searches
  XVector3 sites[3];
  EXPECT_EQ(BaseTurnLogic::PickDropSites(3, &QueuedSites::Search, &q, sites), 3u);
  EXPECT_EQ(sites[0].x, 100.0f);
  EXPECT_EQ(sites[0].z, 60.0f);
  EXPECT_EQ(sites[1].x, 118.0f);  // 110 is too near; 18.0 apart is enough
  EXPECT_EQ(sites[2].x, -1.0f);   // ten failures: the manager's own site
  EXPECT_EQ(sites[2].y, -1.0f);
  EXPECT_EQ(sites[2].z, -1.0f);
  EXPECT_EQ(q.searches, 13u);
}

TEST_F(TurnRulesTest, OnlyTheFirstSixteenSitesKeepCratesApart) {
  QueuedSites q;
  for (uint32_t i = 0; i < 16; ++i) q.sites.push_back(XVector3{20.0f * static_cast<float>(i), 50.0f, 0.0f});
  q.sites.push_back(XVector3{1000.0f, 50.0f, 0.0f});
  q.sites.push_back(XVector3{1005.0f, 50.0f, 0.0f});  // near the seventeenth only
  XVector3 sites[18];
  BaseTurnLogic::PickDropSites(18, &QueuedSites::Search, &q, sites);
  EXPECT_EQ(q.searches, 18u);  // every site accepted at once
  EXPECT_EQ(sites[17].x, 1005.0f);
}

TEST_F(TurnRulesTest, AtMostTwentyCratesDrop) {
  QueuedSites q;
  XVector3 sites[BaseTurnLogic::kMaxCratesPerDrop];
  EXPECT_EQ(BaseTurnLogic::PickDropSites(25, &QueuedSites::Search, &q, sites), 20u);
  EXPECT_EQ(q.searches, 20u * BaseTurnLogic::kSiteTries);
  Percentages(0, 0, 0);
  EXPECT_EQ(logic->DropCrates(25), 0u);
  EXPECT_EQ(logic->AddRandomCrates(0, nullptr, nullptr), 0u);
}

// The crates a drop hands to the crate manager: by parachute at the sites found, or where the
// manager chooses; the tutorials' crates of given kinds and contents.
TEST_F(TurnRulesTest, DroppedCratesGoToTheCrateManager) {
  crates->Initialize();
  Percentages(0, 100, 0);  // every crate a weapon crate, of a weapon the scheme puts in crates
  for (uint32_t w = 0; w < 48; ++w) {
    ZelPtr<WeaponSchemeData> entry = VunkTest::New<WeaponSchemeData>(CLSID_WeaponSchemeData);
    entry->SetAmmo(0);
    entry->SetChanceInCrateWeight(w == kWeaponBazooka ? 1.0f : 0.0f);
    ZelAppendMFCtr(scheme.Get(), DataFieldOffset(scheme.Get(), &scheme->m_WeaponData), entry.Get());
  }
  vunks->SetCurrentVunk(0);
  Said();
  EXPECT_EQ(logic->DropCrates(2), 2u);
  EXPECT_EQ(crates->GetInUse(CrateMan::kWeapon), 2u);
  for (uint32_t i = 0; i < 2; ++i) {
    const Crate* c = crates->GetCrate(CrateMan::kWeapon, i);
    ASSERT_TRUE(c && c->IsInUse());
    EXPECT_TRUE(c->IsParachuteOpen()) << i;
  }
  EXPECT_GE(std::fabs(crates->GetCrate(CrateMan::kWeapon, 0)->GetPosition().x -
                      crates->GetCrate(CrateMan::kWeapon, 1)->GetPosition().x),
            BaseTurnLogic::kCrateSpacing);
  EXPECT_EQ(Said(), (std::vector<std::string>{"drop"}));
  EXPECT_TRUE(HudLines::IsLineOf(HudLines::Last(hud), "Com.CrateDrop."));

  // Crates of given kinds and contents (the tutorials'), 5 skipped.
  const uint32_t types[3] = {BaseTurnLogic::kCrateHealth, BaseTurnLogic::kNoCrate, BaseTurnLogic::kCrateUtility};
  const uint32_t contents[3] = {25, 0, kWeaponJetPack};
  const XVector3 sites[3] = {{100.0f, floor, 150.0f}, {}, {300.0f, floor, 150.0f}};
  const uint8_t parachutes[3] = {0, 0, 1};
  EXPECT_EQ(logic->AddCratesOfTypes(3, types, contents, sites, parachutes), 2u);
  const Crate* health = crates->GetCrate(CrateMan::kHealth, 0);
  const Crate* utility = crates->GetCrate(CrateMan::kUtility, 0);
  ASSERT_TRUE(health && health->IsInUse() && utility && utility->IsInUse());
  EXPECT_EQ(health->GetAmount(), 25u);
  EXPECT_FALSE(health->IsParachuteOpen());
  EXPECT_EQ(utility->GetContents(), static_cast<int32_t>(kWeaponJetPack));
  EXPECT_TRUE(HudLines::IsLineOf(HudLines::Last(hud), "Com.HealthDrop."));  // a health crate: the health commentary last
  // A coin crate and a barrel drop as well (tutorial 3's); a type that is no crate kind does not.
  const uint32_t more[3] = {CrateMan::kCoin, CrateMan::kBarrel, 7};
  const uint32_t amounts[3] = {50, 0, 0};
  const XVector3 places[3] = {{150.0f, floor, 150.0f}, {250.0f, floor, 150.0f}, {350.0f, floor, 150.0f}};
  EXPECT_EQ(logic->AddCratesOfTypes(3, more, amounts, places, parachutes), 2u);
  const Crate* coins = crates->GetCrate(CrateMan::kCoin, 0);
  ASSERT_TRUE(coins && coins->IsInUse());
  EXPECT_EQ(coins->GetAmount(), 50u);
  EXPECT_EQ(crates->GetInUse(CrateMan::kBarrel), 1u);
}

TEST_F(TurnRulesTest, PoisonLeavesAtLeastOneHealth) {
  Vunk* third = Make(VunkTest::kSoldier, 0, 200.0f, floor + 0.5f);
  const struct {
    Vunk* v;
    int32_t health, pending, loses;
  } cases[] = {{first, 12, 3, 5}, {second, 6, 2, 3}, {third, 2, 1, 0}};
  for (const auto& c : cases) {
    c.v->m_Health = c.health;
    c.v->m_PendingDamage = c.pending;
    c.v->SetFlagsB(c.v->GetFlagsB() | Vunk::kFlagBPoisoned);
  }
  AtEndOfTurn(BaseTurnLogic::kEndingPhaseDone, 0);
  Tick();
  for (const auto& c : cases) EXPECT_EQ(c.v->GetPendingDamage() - c.pending, c.loses) << c.health;
  EXPECT_EQ(logic->GetSubState(), BaseTurnLogic::kEndingDamage);  // the poison is applied next
  EXPECT_EQ(logic->GetEndTurnPhase(), 1u);
}

TEST_F(TurnRulesTest, TwoVunksKilledTogetherDieOneAfterTheOther) {
  PlayToInTurn();
  Vunk* third = Make(VunkTest::kSoldier, 0, 200.0f, floor + 0.5f);
  third->SetState(Vunk::kStateIdle);
  vunks->SetCurrentVunk(2);  // the shooter lives
  for (Vunk* v : {first, second}) {
    v->m_Health = 10;
    v->m_PendingDamage = 20;
  }
  logic->StartMain_ApplyingWeapon();
  Tick();  // both lose their health
  EXPECT_EQ(first->GetHealth(), 0);
  EXPECT_EQ(second->GetHealth(), 0);
  EXPECT_EQ(logic->GetDyingVunk(), 0);
  Ticks(2);  // idle, then the first starts dying
  EXPECT_EQ(first->GetState(), Vunk::kStateDying);
  EXPECT_NE(second->GetState(), Vunk::kStateDying);
  Ticks(5);  // its death holds the machine
  EXPECT_NE(second->GetState(), Vunk::kStateDying);
  second->m_PendingDamage = 15;  // the first death's own blast
  first->RemoveFromPlay();       // its death is over
  bool seen = false;
  for (int i = 0; i < 10 && !seen; ++i) {
    Tick();
    if (second->GetState() == Vunk::kStateDying) {
      seen = true;
      EXPECT_EQ(second->GetPendingDamage(), 0);  // applied before its death started
      EXPECT_EQ(logic->GetDyingVunk(), 1);
    }
  }
  EXPECT_TRUE(seen);
  second->RemoveFromPlay();
  for (int i = 0; i < 10 && logic->GetMainState() == BaseTurnLogic::kStateApplyingWeapon; ++i) Tick();
  EXPECT_EQ(logic->GetDyingVunk(), -1);
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateInTurn);  // the turn goes on
}

TEST_F(TurnRulesTest, SuddenDeathStartsOnce) {
  second->m_Health = 80;
  MiscSounds();
  logic->StartSuddenDeath();
  EXPECT_EQ(first->GetHealth(), 1);
  EXPECT_EQ(second->GetHealth(), 1);
  EXPECT_TRUE(logic->IsFlagSet(BaseTurnLogic::kFlagSuddenDeath));
  ASSERT_EQ(HudLines::Waiting(hud).size(), 1u);  // a clearing line: alone in the queue
  EXPECT_TRUE(HudLines::IsLineOf(HudLines::Last(hud), "Com.SuddenDeath."));
  EXPECT_EQ(MiscSounds(), (std::vector<std::string>{"suddendeath"}));
  first->m_Health = 50;
  logic->StartSuddenDeath();
  EXPECT_EQ(first->GetHealth(), 50);
  EXPECT_EQ(HudLines::Waiting(hud).size(), 1u);
  EXPECT_TRUE(MiscSounds().empty());
}

TEST_F(TurnRulesTest, TheWaterRisesAtTheEndOfATurnOfSuddenDeath) {
  const struct {
    const char* scheme;
    bool suddenDeath;
    size_t rises;
  } cases[] = {{"FEText.Normal", false, 0}, {"FEText.SuddenDeath", false, 1}, {"FEText.Normal", true, 1}};
  for (const auto& c : cases) {
    ZelPtr<StringName> name = VunkTest::New<StringName>(CLSID_StringName);
    name->SetName(XString(c.scheme));
    scheme->SetSchemeName(name.Get());
    if (c.suddenDeath) logic->StartSuddenDeath();
    AtEndOfTurn(BaseTurnLogic::kEndingPhaseDone, 1);
    const float level = water.GetWaterLevel(), target = water.GetTargetLevel();
    Tick();
    // A rise lifts the water's target by 10 from where the water stands.
    ASSERT_FLOAT_EQ(water.GetTargetLevel(), c.rises ? level + 10.0f : target) << c.scheme;
    EXPECT_EQ(logic->GetSubState(), BaseTurnLogic::kEndingWaitWater);
    EXPECT_EQ(logic->GetEndTurnPhase(), 2u);
    // The rise ends (and with it its activity) before the next turn ends.
    for (int i = 0; i < 100 && water.GetWaterLevel() != water.GetTargetLevel(); ++i) water.LogicUpdate(now);
  }
}

// A pooled black hole launched and opened where it stands (these cases tick only the turn logic).
void OpenBlackHole(BlackholeRound& hole) {
  hole.ResetRound(0, XVector3{20.0f, 30.0f, 0.0f}, 0, false, false);
  hole.OpenHole();
}

TEST_F(TurnRulesTest, TheEndOfATurnInItsOrder) {
  PlayToInTurn();
  BlackholeRound* hole = weapons->GetBlackHole(2);
  OpenBlackHole(*hole);
  second->m_Health = 50;
  second->SetFlagsB(second->GetFlagsB() | Vunk::kFlagBPoisoned);
  first->m_PendingDamage = 10;
  logic->StartSuddenDeath();
  first->m_Health = 100;
  second->m_Health = 50;
  stats.GetTurnStats().enemyKills = 2;
  logic->StartMain_EndingTurn();
  // The creature's own tick ends the activity its timed-out turn holds (the match ticks only the
  // turn logic here).
  vunks->GetCurrentVunk()->UpdateState();
  std::vector<std::string> trace;
  uint8_t processed = hole->IsProcessedThisTurn();
  uint32_t step = logic->GetDamageStep();
  float rises = water.GetTargetLevel();
  int32_t poisoned = second->GetPendingDamage();
  for (int i = 0; i < 400 && logic->GetMainState() == BaseTurnLogic::kStateEndingTurn; ++i) {
    Tick();
    if (hole->IsProcessedThisTurn() && !processed) trace.push_back("black holes");
    if (step == BaseTurnLogic::kDamageApply && logic->GetDamageStep() == BaseTurnLogic::kDamageWait) trace.push_back("damage");
    if (second->GetPendingDamage() > poisoned) trace.push_back("poison");
    if (water.GetTargetLevel() != rises) trace.push_back("water");
    if (first->GetStat(11) == 2 && std::find(trace.begin(), trace.end(), "statistics") == trace.end())
      trace.push_back("statistics");
    if (logic->GetMainState() == BaseTurnLogic::kStateReplay) trace.push_back("Replay");
    processed = hole->IsProcessedThisTurn();
    step = logic->GetDamageStep();
    rises = water.GetTargetLevel();
    poisoned = second->GetPendingDamage();
  }
  EXPECT_EQ(trace, (std::vector<std::string>{"black holes", "damage", "poison", "damage", "water", "damage", "statistics",
                                             "Replay"}));
  EXPECT_EQ(first->GetHealth(), 90);
  EXPECT_EQ(hole->IsProcessedThisTurn(), 0);  // ready for the next turn
  EXPECT_EQ(logic->GetEndTurnPhase(), 0u);
}

TEST_F(TurnRulesTest, EveryEndOfTurnShowsABlackHoleAfterTheSameTicksRestoresIncluded) {
  BlackholeRound* hole = weapons->GetBlackHole(0);
  OpenBlackHole(*hole);
  // Ticks from entering the black-hole sub-state until the hole takes its step.
  const auto ticksToGrowth = [&] {
    hole->SetProcessedThisTurn(0);
    uint32_t n = 0;
    while (!hole->IsProcessedThisTurn() && n < 200) {
      Tick();
      ++n;
    }
    return n;
  };
  AtEndOfTurn(BaseTurnLogic::kEndingWaitIdle, 0);
  Tick();
  ASSERT_EQ(logic->GetSubState(), BaseTurnLogic::kEndingBlackHoles);
  const std::vector<uint8_t> entered = BlockOf(*logic);
  const uint32_t ticks = ticksToGrowth();
  EXPECT_EQ(ticks, BaseTurnLogic::kBlackHoleTicks + 1);
  // Half-way through another resolution a restore goes back to the entry: the count starts
  // again, as it did on the machine the snapshot came from.
  hole->SetProcessedThisTurn(0);
  ASSERT_EQ(logic->RestoreFrom(entered.data()), BaseTurnLogic::kDataSize);
  logic->PostRestoreSnapshot();
  Ticks(30);
  ASSERT_EQ(logic->RestoreFrom(entered.data()), BaseTurnLogic::kDataSize);
  logic->PostRestoreSnapshot();
  EXPECT_EQ(logic->GetResolvingBlackHole(), -1);
  EXPECT_EQ(ticksToGrowth(), ticks);
  // A hole that never opened does not hold the turn.
  hole->SetProcessedThisTurn(0);
  hole->Finish();
  hole->ResetRound(0, XVector3{20.0f, 30.0f, 0.0f}, 0, false, false);  // flying: not open
  hole->RemoveActivity();
  AtEndOfTurn(BaseTurnLogic::kEndingWaitIdle, 0);
  for (int i = 0; i < 300 && logic->GetSubState() != BaseTurnLogic::kEndingDamage; ++i) Tick();
  EXPECT_EQ(logic->GetSubState(), BaseTurnLogic::kEndingDamage);
}

TEST_F(TurnRulesTest, ATurnStartsWithTheFirstWeaponTheVunkMayUse) {
  vunks->SetCurrentVunk(0);
  const struct {
    std::vector<int32_t> refused;
    int32_t expectWeapon, expectUtility;
  } cases[] = {{{}, kWeaponBazooka, -1},
               {{kWeaponBazooka}, kWeaponGrenade, -1},  // 1, the homing missile, is never the default
               {{}, -1, kWeaponSkipGo}};
  for (size_t k = 0; k < 3; ++k) {
    for (int32_t id = 0; id < 48; ++id) logic->SetWeaponAvailable(id, !(k == 2 && id < 37));
    for (int32_t id : cases[k].refused) logic->SetWeaponAvailable(id, false);
    first->SetWeapon(-1);
    first->SetUtility(-1);
    logic->StartMain_HotSeat();
    EXPECT_EQ(first->GetUtility(), cases[k].expectUtility) << k;
    if (cases[k].expectWeapon >= 0) {
      EXPECT_EQ(first->GetWeapon(), cases[k].expectWeapon) << k;
    }
  }
}

TEST_F(TurnRulesTest, TheDrawsComeInTheirOrderWithTheirTags) {
  DrawLog log;
  PlayToInTurn();
  Percentages(25, 25, 25);
  const uint32_t crate = logic->DetermineCrateContentsType();
  TeamLogic teams;
  teams.Initialize();
  teams.InitialiseTeams();
  std::vector<std::string> tags;
  for (const DrawLog::Draw& d : log.Draws()) tags.push_back(d.tag);
  EXPECT_EQ(tags, (std::vector<std::string>{"BaseTurnLogic::StartMain_PreTurn -- fWindSpeed", "Vunk::PlayRandomSound -- idx",
                                             "BaseTurnLogic::StartMain_InTurn -- m_VunkHmmmSpeechTime",
                                             "BaseTurnLogic::DetermineCrateContentsType -- fRandom",
                                             "TeamLogic::InitialiseTeams -- uDance", "TeamLogic::InitialiseTeams -- uDance"}));
  const std::vector<DrawLog::Draw>& d = log.Draws();
  EXPECT_EQ(logic->GetWindSpeed(), 2.0f * XRandom::ToFloat(d[0].value) - 1.0f);
  EXPECT_EQ(logic->GetIdleSpeechTime(), XRandom::ToRange(d[2].value, 45000));
  const float r = XRandom::ToFloat(d[3].value);
  EXPECT_EQ(crate, r < 0.25f ? 1u : r < 0.5f ? 0u : r < 0.75f ? 2u : 5u);
  for (uint32_t t = 0; t < 2; ++t)
    EXPECT_EQ(teams.GetVictoryDance(t), static_cast<int32_t>(XRandom::ToRange(d[4 + t].value, GetVictoryDanceCount())));
}

}  // namespace
}  // namespace MatchTest
