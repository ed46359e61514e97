// The match turn logic on the smallest real match: its block, the shapes redrawn after a
// restore, the road of whole turns, the level objects and the seed of a match's start, the
// rules before a turn, the hot seat's go rules, the end of a match, the match clock, the
// Zozodo Vavozu, the scrapped turn, the network sync log and the auto-save screen.
#include <cmath>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Landscape/BaseLandscape.h"
#include "TurnLogicFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Online/GoldenDonkeyTimer.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "XBase/XRandom.h"
#include "Support/ScriptedAsyncGames.h"

namespace TurnLogicTest {
namespace {

constexpr uint32_t kReady = 0x2;  // the pad's ready input (clicked bit 1)

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
float F32At(const std::vector<uint8_t>& b, size_t at) {
  float v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

std::vector<uint8_t> BlockOf(TurnLogic& logic) {
  std::vector<uint8_t> b(logic.GetDataSize() + 16, 0xEE);
  EXPECT_EQ(logic.SnapshotTo(b.data()), logic.GetDataSize());
  b.resize(logic.GetDataSize());
  return b;
}

double g_Now = 0.0;
double FixedNow() { return g_Now; }

using TurnLogicBlockTest = TurnLogicWorld;
using TurnLogicFlowTest = TurnLogicWorld;
using TurnLogicRulesTest = TurnLogicWorld;
using TurnLogicDonkeyTest = TurnLogicWorld;
using TurnLogicNetworkTest = TurnLogicWorld;

// --- The block and the shapes ---------------------------------------------------------------------

TEST_F(TurnLogicBlockTest, TheShapeBlockComesFirstThenTheBaseBlockAndTheTaskByte) {
  Start();
  logic->m_MatchClock = 1234.5f;
  logic->RecordGirder(10.0f, 20.0f, 3);
  logic->RecordBoomerangShape(-5.0f, 7.5f, 200);
  const std::vector<uint8_t> b = BlockOf(*logic);
  ASSERT_EQ(b.size(), 589u);
  EXPECT_EQ(F32At(b, 0), 1234.5f);
  EXPECT_EQ(F32At(b, 4), 10.0f);
  EXPECT_EQ(F32At(b, 8), -5.0f);
  EXPECT_EQ(F32At(b, 204), 20.0f);
  EXPECT_EQ(F32At(b, 208), 7.5f);
  EXPECT_EQ(b[404], 3);
  EXPECT_EQ(b[405], 200);
  EXPECT_EQ(b[454], TurnLogic::kShapeGirder);
  EXPECT_EQ(b[455], TurnLogic::kShapeDrawn);
  EXPECT_EQ(b[456], TurnLogic::kShapeUnused);  // the slots not used yet
  EXPECT_EQ(b[503], TurnLogic::kShapeUnused);
  EXPECT_EQ(b[504], 2);
  EXPECT_EQ(U32At(b, 508), BaseTurnLogic::kStateInitialised);  // the base block's main state

  // The padding travels as it stands: what a restore brought is written back.
  std::vector<uint8_t> altered = b;
  altered[505] = 0xAB, altered[506] = 0xCD, altered[507] = 0xEF;
  altered[588] = 0;
  ASSERT_EQ(logic->RestoreFrom(altered.data()), 589u);
  EXPECT_EQ(BlockOf(*logic), altered);
}

TEST_F(TurnLogicBlockTest, AFiftyFirstShapeChangesNothingAndABlockWithTooManyIsRefused) {
  Start();
  for (uint32_t i = 0; i < TurnLogic::kMaxShapes; ++i) logic->RecordGirder(static_cast<float>(i), 1.0f, 1);
  const std::vector<uint8_t> full = BlockOf(*logic);
  logic->RecordGirder(99.0f, 99.0f, 9);
  logic->RecordBoomerangShape(98.0f, 98.0f, 8);
  EXPECT_EQ(BlockOf(*logic), full);
  EXPECT_EQ(logic->GetShapeCount(), 50u);

  std::vector<uint8_t> bad = full;
  bad[504] = 51;
  bad[0] = 0x55;  // a changed clock that must not be taken
  EXPECT_EQ(logic->RestoreFrom(bad.data()), 0u);
  EXPECT_EQ(BlockOf(*logic), full);
}

TEST_F(TurnLogicBlockTest, ARestoreDrawsTheGirdersAndShapesAgainAndColoursTheReticle) {
  Start();
  Ticks(3);  // the first Vunk chosen
  ASSERT_NE(vunks->GetCurrentVunk(), nullptr);
  logic->RecordGirder(10.0f, 20.0f, 3);
  logic->RecordBoomerangShape(30.0f, 40.0f, 5);
  for (ImageSet* set : {&common.EditGirderShapes(), &common.EditBoomerangShapes()}) {
    set->images.resize(8);
    for (ImageSetImage& image : set->images) {
      image.width = image.height = 2;
      image.alpha.reset(new uint8_t[4]{255, 255, 255, 255});
    }
    set->complete = true;
  }
  const std::vector<uint8_t> b = BlockOf(*logic);
  ASSERT_EQ(logic->RestoreFrom(b.data()), 589u);
  logic->PostRestoreSnapshot();
  ASSERT_EQ(shapes.drawn.size(), 2u);
  EXPECT_EQ(shapes.drawn[0].kind, IShapeLand::kKindGirder);
  EXPECT_EQ(shapes.drawn[0].n, 3u);
  EXPECT_TRUE(shapes.drawn[0].restore);
  EXPECT_EQ(shapes.drawn[0].x, 10.0f);
  EXPECT_EQ(shapes.drawn[0].y, 20.0f);
  EXPECT_EQ(shapes.drawn[1].kind, IShapeLand::kKindBoomerang);
  EXPECT_EQ(shapes.drawn[1].n, 5u);
  EXPECT_EQ(shapes.drawn[1].x, 30.0f);

  const CommonGameData::Colour c = common.GetTeamColour(TeamLogic::GetInstance()->GetCurrentTeam());
  const float* reticle = TargetMan::GetInstance()->GetReticleColour();
  EXPECT_FLOAT_EQ(reticle[0], c.r / 255.0f);
  EXPECT_FLOAT_EQ(reticle[1], c.g / 255.0f);
  EXPECT_FLOAT_EQ(reticle[2], c.b / 255.0f);
  EXPECT_FLOAT_EQ(reticle[3], c.a / 255.0f);
}

// The land's own view of the match's two queries.
struct LandQueries : BaseLandscape {
  using BaseLandscape::IsAsyncLocalTurn;
  using BaseLandscape::IsReplaying;
};

TEST_F(TurnLogicBlockTest, TheLandAsksTheMatchWhetherAReplayPlaysAndWhetherTheTurnIsTheLocalAsyncOne) {
  BaseLandscape::SetReplayQuery(nullptr);
  BaseLandscape::SetAsyncTurnQuery(nullptr);
  Start();
  EXPECT_FALSE(LandQueries::IsReplaying());
  replay->StartPlayback();
  EXPECT_TRUE(LandQueries::IsReplaying());
  replay->StartRecording();
  EXPECT_FALSE(LandQueries::IsReplaying());
  EXPECT_FALSE(LandQueries::IsAsyncLocalTurn());  // no asynchronous match
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  helperGames.SetMatchRunning(true);
  helperGames.SetLocalTeamTurn(true);
  EXPECT_TRUE(LandQueries::IsAsyncLocalTurn());
  helperGames.SetLocalTeamTurn(false);
  EXPECT_FALSE(LandQueries::IsAsyncLocalTurn());
}

TEST_F(TurnLogicBlockTest, TheWorldPutToRestWakesAsItWasWithTheWaitingTimeNotCounted) {
  Start();
  second->Deactivate();  // already at rest: stays so
  tasks->SetGameTime(5000);
  logic->SuspendWorld();
  EXPECT_TRUE(first->IsPaused());
  tasks->SetGameTime(9000);
  logic->SuspendWorld();  // a second request keeps the first clock
  logic->ResumeWorld();
  EXPECT_FALSE(first->IsPaused());
  EXPECT_TRUE(second->IsPaused());
  EXPECT_EQ(tasks->GetGameTime(), 5000u);
  logic->ResumeWorld();  // nothing to wake
  EXPECT_EQ(tasks->GetGameTime(), 5000u);
}

// --- Whole turns -------------------------------------------------------------------------------------

TEST_F(TurnLogicFlowTest, ATwoTeamMatchWithIdlePadsPlaysTurnsToTheEndOfTheMatch) {
  Start();
  // The main states the ticks pass through, one entry per change, until the state is reached.
  std::vector<uint32_t> trace;
  const auto run = [&](uint32_t until) {
    for (uint32_t i = 0; i < 5000; ++i) {
      Tick();
      if (trace.empty() || trace.back() != State()) trace.push_back(State());
      if (State() == until) return;
    }
  };
  // Two whole turns: the hot seat and the turn run out on their timers.
  run(BaseTurnLogic::kStateInTurn);
  const uint32_t firstTeam = TeamLogic::GetInstance()->GetCurrentTeam();
  Vunk* firstToPlay = vunks->GetCurrentVunk();
  run(BaseTurnLogic::kStatePreTurn);
  EXPECT_NE(TeamLogic::GetInstance()->GetCurrentTeam(), firstTeam);
  EXPECT_EQ(firstToPlay->GetStat(21), 1u);  // its turns taken
  run(BaseTurnLogic::kStateInTurn);
  EXPECT_EQ(trace, (std::vector<uint32_t>{2, 15, 4, 5, 6, 11, 12, 14, 15, 4, 5, 6}));
  EXPECT_EQ(logic->GetTurnNumber(), 2u);

  // The enemy of the team in play dies: the turn ends, no further turn starts.
  Kill(TeamLogic::GetInstance()->GetCurrentTeam() == 0 ? second : first);
  trace.clear();
  run(BaseTurnLogic::kStateMatchOver);
  EXPECT_EQ(trace, (std::vector<uint32_t>{6, 11, 12, 14, 16, 17}));
  EXPECT_EQ(logic->GetTurnNumber(), 2u);
  EXPECT_EQ(stats.GetShowResultsCount(), 1u);
}

TEST_F(TurnLogicFlowTest, TheRoundIsOverAfterThreeSecondsOfGameClockAndTheResultsAreShownOnce) {
  Start();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateInTurn));
  Kill(second);
  Kill(first);  // nobody wins: the match still ends when no Vunk can be chosen
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateRoundOver));
  const uint32_t start = tasks->GetGameTime();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateMatchOver));
  EXPECT_GT(tasks->GetGameTime() - start, 3000u);
  EXPECT_LE(tasks->GetGameTime() - start, 3020u);
  Ticks(50);
  EXPECT_EQ(State(), BaseTurnLogic::kStateMatchOver);
  EXPECT_EQ(stats.GetShowResultsCount(), 1u);
}

TEST_F(TurnLogicFlowTest, TheHandOverKeepsTheGameForAContinueOrReadsTheSavedOneBack) {
  SaveData::GetSnapshot().SetComplete(false);
  Start();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateTurnHandingOver));
  Tick();  // the snapshot was taken at the end of the entry's tick
  EXPECT_TRUE(SaveData::GetSnapshot().IsComplete());
  EXPECT_EQ(SaveData::GetSnapshot().GetGroup(), 2u);

  // A continued game reads its saved state at the first hand-over, and only then.
  TearDown();
  SetUp();
  common.SetResumeFlag(1);
  Start();
  testing::internal::CaptureStdout();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateTurnHandingOver));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("TurnLogic: the saved game could not be restored"), std::string::npos);  // none saved here
  EXPECT_EQ(common.GetResumeFlag(), 0u);
}

TEST_F(TurnLogicFlowTest, EveryPreTurnTakesTheTurnStartSnapshot) {
  Start();
  for (uint32_t turn = 1; turn <= 2; ++turn) {
    ASSERT_TRUE(RunTo(BaseTurnLogic::kStatePreTurn));
    const DataSnapshot& start = logic->GetTurnStartSnapshot();
    ASSERT_TRUE(start.IsComplete());
    EXPECT_EQ(start.GetSnapshotTime(), tasks->GetGameTime());
    // The tree holds the turn logic's block as it stands now: in PreTurn of this turn.
    const std::vector<uint8_t>& tree = start.GetTreeData();
    const std::vector<uint8_t> block = BlockOf(*logic);
    EXPECT_EQ(U32At(block, 508), BaseTurnLogic::kStatePreTurn);
    EXPECT_EQ(U32At(block, 508 + 52), turn);
    EXPECT_NE(std::search(tree.begin(), tree.end(), block.begin(), block.end() - 1), tree.end());
    EXPECT_FALSE(logic->WasTurnRestarted());
    ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  }
}

TEST_F(TurnLogicFlowTest, MatchStartSeedsTheGeneratorAndPlacesTheLevelObjects) {
  struct Case {
    uint8_t mines, magnets, guns;
    bool minesPlaced;
  };
  const auto inUse = [](Round* (WeaponMan::*get)(uint32_t) const, const WeaponMan* w, uint32_t n) {
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i)
      if (Round* r = (w->*get)(i); r && r->IsActive()) ++count;
    return count;
  };
  // 255 stands for the player's mine setting (8 by default); a 0 places nothing.
  for (const Case& c : {Case{255, 0, 0, true}, Case{0, 2, 0, false}, Case{3, 0, 4, true}, Case{0, 0, 0, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mines));
    TearDown();
    SetUp();
    ZelPtr<LandRefData> land = VunkTest::New<LandRefData>(CLSID_LandRefData);
    land->SetNumMines(c.mines);
    land->SetNumMagnets(c.magnets);
    land->SetNumGuns(c.guns);
    game->SetLandRef(land.Get());
    game->SetRandomSeed(4321);
    Start();
    ZelRandSeed(999);
    Tick();
    ASSERT_EQ(State(), BaseTurnLogic::kStateMatchStart);
    EXPECT_EQ(weapons->CountActiveMines() > 0, c.minesPlaced);
    // The fixture's land is narrow: what is asked for is placed as far as it has room.
    const uint32_t magnets = inUse(&WeaponMan::GetElectromagnet, weapons, WeaponMan::kElectromagnetPool.count);
    EXPECT_EQ(magnets > 0, c.magnets > 0);
    EXPECT_LE(magnets, c.magnets);
    uint32_t guns = 0;
    for (uint32_t i = 0; i < WeaponMan::kSentryGunPool.count; ++i)
      if (const SentryGun* g = weapons->GetSentryGun(i); g && g->IsActive()) ++guns;
    EXPECT_EQ(guns > 0, c.guns > 0);
    EXPECT_LE(guns, c.guns);
    if (!c.minesPlaced && c.magnets == 0 && c.guns == 0) {
      // Nothing placed, nothing drawn: the generator stands where the game's seed put it.
      const XRandom::State_t after = *ZelRandGetState();
      ZelRandSeed(4321);
      EXPECT_EQ(std::memcmp(&after, ZelRandGetState(), sizeof after), 0);
    }
  }
}

// --- Rules before the turn -----------------------------------------------------------------------------

TEST_F(TurnLogicRulesTest, SuddenDeathStartsAtItsTurnExceptInFiringRangeAndSurvivalGames) {
  const struct {
    LogicType type;
    bool starts;
  } cases[] = {{kLogicTypeTurn, true}, {kLogicTypeChallenge, true}, {kLogicTypeFireingRange, false},
               {kLogicTypeSurvival, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TearDown();
    SetUp();
    scheme->SetTurnsToSuddenDeath(1);
    Start(c.type);
    ASSERT_TRUE(RunTo(BaseTurnLogic::kStatePreTurn));
    EXPECT_FALSE(logic->IsFlagSet(BaseTurnLogic::kFlagSuddenDeath));
    Tick();  // the first update of the turn's PreTurn
    EXPECT_EQ(logic->IsFlagSet(BaseTurnLogic::kFlagSuddenDeath), c.starts);
    if (c.starts) {
      EXPECT_EQ(first->GetHealth(), 1);
    }
  }
}

TEST_F(TurnLogicRulesTest, TheSecondWindDrawIsTheCardsToChange) {
  class WindCard : public BaseCard {
   public:
    bool IsTeamModReceiver(int32_t team) override { return team == -1; }
    bool ApplyWindSpeedMod(float& wind) override {
      seen = wind;
      wind = 0.75f;
      return true;
    }
    bool ApplyCanDropCratesMod(bool& canDrop) override {
      canDrop = false;
      return true;
    }
    float seen = -5.0f;
  };
  WindCard card;
  Start(kLogicTypeTurn, kCardsGameType_Random);
  cards->PlayObject(card, kCardHQSystemsFailure, 0);
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStatePreTurn));
  EXPECT_EQ(logic->GetWindSpeed(), 0.75f);
  EXPECT_GE(card.seen, -1.0f);  // the match's own draw, handed to the card
  EXPECT_LT(card.seen, 1.0f);
  EXPECT_EQ(Sub(), 3u);  // the card forbade the crates: no tick of waiting for them
}

TEST_F(TurnLogicRulesTest, TheCratesDropBeforeTheMatchDrawsTheWindAgain) {
  ZelPtr<CrateMan> crates = VunkTest::New<CrateMan>(CLSID_CrateMan);
  crates->Initialize();
  scheme->SetCratesPerTurn(1);
  scheme->SetWeaponCrateChancePC(100);
  scheme->SetUtilityCrateChancePC(0);
  scheme->SetHealthCrateChancePC(0);
  Start();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateTurnHandingOver));
  std::vector<std::string> tags;
  static std::vector<std::string>* s_Tags = nullptr;
  s_Tags = &tags;
  ZelSetRandTagObserver([](const char* tag, uint32_t) { s_Tags->push_back(tag ? tag : ""); });
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStatePreTurn));
  ZelSetRandTagObserver(nullptr);
  const std::vector<std::string> expected = {"BaseTurnLogic::StartMain_PreTurn -- fWindSpeed",
                                             "BaseTurnLogic::DetermineCrateContentsType -- fRandom",
                                             "TurnLogic::StartMain_PreTurn -- fWindSpeed"};
  std::vector<std::string> rules;
  for (const std::string& t : tags)
    if (std::find(expected.begin(), expected.end(), t) != expected.end()) rules.push_back(t);
  EXPECT_EQ(rules, expected);
  EXPECT_EQ(Sub(), 1u);  // crates were allowed: a tick for them to land
  tasks->KillChildren(crates.Get());
}

// --- The hot seat --------------------------------------------------------------------------------------

TEST_F(TurnLogicFlowTest, TheHotSeatGoesOnTheTimerOrTheReadyClick) {
  // A human team of a game without cards: the click, or the hot-seat time.
  Start();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  Click(kReady);
  EXPECT_EQ(State(), BaseTurnLogic::kStateInTurn);

  TearDown();
  SetUp();
  Start();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  uint32_t ticks = 0;
  while (State() == BaseTurnLogic::kStateHotSeat && ticks < 100) Tick(), ++ticks;
  EXPECT_EQ(State(), BaseTurnLogic::kStateInTurn);
  EXPECT_EQ(ticks, 50u);  // one second of hot-seat time

  // A surrendered Vunk goes at once.
  TearDown();
  SetUp();
  Start();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  vunks->GetCurrentVunk()->SetFlagsA(vunks->GetCurrentVunk()->GetFlagsA() | Vunk::kFlagSurrendered);
  Tick();
  // Its turn started in that tick and, the Vunk being unable to act, ended at once.
  EXPECT_EQ(State(), BaseTurnLogic::kStateEndingTurn);
}

TEST_F(TurnLogicFlowTest, ACardGamesHumanTeamGoesOnlyOnTheClick) {
  Start(kLogicTypeTurn, kCardsGameType_Random);
  cards->SetHand(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  cards->SetHand(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  EXPECT_EQ(Sub(), 18u);
  Tick();  // the start-of-turn cards done: the choice offered
  EXPECT_EQ(Sub(), 17u);
  ASSERT_NE(ScriptedCardChoice::GetInstance(), nullptr);
  ScriptedCardChoice::GetInstance()->Finish();  // closed without a card
  Tick();
  EXPECT_EQ(Sub(), 3u);
  const uint32_t timer = logic->GetTurnTimer();
  Ticks(200);  // far past the hot-seat time
  EXPECT_EQ(State(), BaseTurnLogic::kStateHotSeat);
  EXPECT_EQ(logic->GetTurnTimer(), timer);
  Click(kReady);
  EXPECT_EQ(State(), BaseTurnLogic::kStateInTurn);
  EXPECT_EQ(cards->GetCardPhase(), 0);  // the turn's start phase
}

TEST_F(TurnLogicFlowTest, AComputerTeamGoesOnTheTimerNotOnAClick) {
  Start(kLogicTypeTurn, kCardsGameType_None, 1, 1);
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  Click(kReady);
  EXPECT_EQ(State(), BaseTurnLogic::kStateHotSeat);
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateInTurn, 60));
}

TEST_F(TurnLogicFlowTest, AComputerVunksReadyRequestStartsItsTurnAtOnceAndIsUsedUp) {
  // What a Vunk does in the hot seat does not count (it takes no crates, its weapon does not
  // fire): the computer's Vunk asks to start at once, and the request serves one hot seat only.
  Start(kLogicTypeTurn, kCardsGameType_None, 1, 1);
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  Vunk* v = vunks->GetCurrentVunk();
  ASSERT_NE(v, nullptr);
  Tick();
  EXPECT_EQ(State(), BaseTurnLogic::kStateHotSeat) << "no request: the hot-seat time runs";
  v->RequestReady();
  Tick();
  EXPECT_EQ(State(), BaseTurnLogic::kStateInTurn);
  EXPECT_FALSE(v->TakeReadyRequest()) << "the turn logic clears the request it reads";
}

TEST_F(TurnLogicFlowTest, ThePanelButtonClosesAnOpenPanelWithoutAChoiceUnlessOneIsPending) {
  Start();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateInTurn));
  Click(0x4);
  ASSERT_TRUE(logic->IsWeaponPanelOpen());
  // The screen as it stands before it is shown: its choice alone.
  WeaponsPanelScreen panel;
  ASSERT_EQ(WeaponsPanelScreen::GetInstance(), &panel);
  Click(0x4);
  EXPECT_EQ(panel.GetChosenWeapon(), WeaponsPanelScreen::kCloseChoice);
  // Pending, it is taken once: a second click adds nothing.
  Click(0x4);
  EXPECT_EQ(panel.TakeChosenWeapon(), WeaponsPanelScreen::kCloseChoice);
  EXPECT_EQ(panel.TakeChosenWeapon(), WeaponsPanelScreen::kNoChoice);
}

TEST_F(TurnLogicRulesTest, ASurvivalTurnWithDeadComputerVunksDropsNoCratesAndCountsThem) {
  scheme->SetCratesPerTurn(1);
  Start(kLogicTypeSurvival, kCardsGameType_None, 0, 1);
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateTurnHandingOver));
  second->m_Health = 0;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStatePreTurn));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Num Dead AI = 1\n"), std::string::npos);
  EXPECT_EQ(Sub(), 2u);
  Tick();  // the survival bookkeeping, then the wait for quiet
  EXPECT_EQ(Sub(), 3u);
}

// --- Whether the match goes on -------------------------------------------------------------------------

TEST_F(TurnLogicRulesTest, WhetherTheMatchGoesOnByGameKindHumansAndGroups) {
  const struct {
    LogicType type;
    uint32_t control0, control1;
    bool alive0, alive1;
    bool continues;
  } cases[] = {
      {kLogicTypeTurn, 0, 0, true, true, true},
      {kLogicTypeTurn, 0, 0, true, false, false},         // one group left
      {kLogicTypeTurn, 0, 0, false, false, true},         // none: until no Vunk can be chosen
      {kLogicTypeChallenge, 0, 1, true, true, true},
      {kLogicTypeChallenge, 1, 1, true, true, false},     // two groups, no human team
      {kLogicTypeWarZone, 1, 1, true, true, false},
      {kLogicTypeChallenge, 0, 1, true, false, false},
      {kLogicTypeSurvival, 0, 1, true, false, true},      // a human team lives
      {kLogicTypeSurvival, 0, 1, false, true, false},
      {kLogicTypeSurvival, 0, 1, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.control0 << c.control1 << " " << c.alive0 << c.alive1);
    TearDown();
    SetUp();
    Start(c.type, kCardsGameType_None, c.control0, c.control1);
    if (!c.alive0) Kill(first);
    if (!c.alive1) Kill(second);
    TeamLogic::GetInstance()->UpdateTeams();
    EXPECT_EQ(logic->IsMatchContinuing(), c.continues);
  }
}

TEST_F(TurnLogicFlowTest, TheLastEnemyDyingEndsTheTurnAndTheCardPhaseAndTheMatch) {
  Start(kLogicTypeTurn, kCardsGameType_Random);
  cards->SetHand(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  cards->SetHand(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  Tick();
  ScriptedCardChoice::GetInstance()->Finish();
  Tick();
  Click(kReady);
  ASSERT_EQ(State(), BaseTurnLogic::kStateInTurn);
  Kill(TeamLogic::GetInstance()->GetCurrentTeam() == 0 ? second : first);
  Ticks(2);  // the teams see it, the next check ends the turn
  EXPECT_EQ(State(), BaseTurnLogic::kStateEndingTurn);
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateRoundOver));
  EXPECT_EQ(cards->GetCardPhase(), 1);  // PostTurnCards was entered
  EXPECT_EQ(logic->GetTurnNumber(), 1u);
}

// --- The match clock -----------------------------------------------------------------------------------

TEST_F(TurnLogicRulesTest, TheMatchClockStandsInTheHotSeatAReplayFiringRangeAndNetworkGames) {
  const struct {
    LogicType type;
    uint32_t state;
    bool network;
    uint32_t replayStep;
    float advance;
  } cases[] = {
      {kLogicTypeTurn, BaseTurnLogic::kStateInTurn, false, 0, 20.0f},
      {kLogicTypeTurn, BaseTurnLogic::kStateHotSeat, false, 0, 0.0f},
      {kLogicTypeTurn, BaseTurnLogic::kStateInTurn, false, 4, 0.0f},
      {kLogicTypeFireingRange, BaseTurnLogic::kStateInTurn, false, 0, 0.0f},
      {kLogicTypeTurn, BaseTurnLogic::kStateInTurn, true, 0, 0.0f},
      // A network game steps 42 ms a logic update.
      {kLogicTypeSurvival, BaseTurnLogic::kStateInTurn, true, 0, 42.0f},
      {kLogicTypeSurvival, BaseTurnLogic::kStateRetreatTime, false, 0, 20.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.state << " " << c.network << " " << c.replayStep);
    TearDown();
    SetUp();
    Start(c.type);
    if (c.network) StartNetwork();
    logic->SetMainState(c.state, 0);
    logic->SetReplayStep(c.replayStep);
    logic->SetTurnTimer(10000);
    const float before = logic->GetMatchClock();
    logic->UpdateTimers();
    EXPECT_EQ(logic->GetMatchClock() - before, c.advance);
    // Set back to 0, but never under a network game's feet.
    logic->m_MatchClock = 500.0f;
    logic->ResetMatchClock();
    EXPECT_EQ(logic->GetMatchClock(), c.network ? 500.0f : 0.0f);
  }
}

// --- The Zozodo Vavozu ----------------------------------------------------------------------------------

TEST_F(TurnLogicDonkeyTest, TheChargeIsTheElapsedShareOfTheCooldownWithBadValuesMended) {
  Start(kLogicTypeChallenge);
  SaveDictionaryStore* settings = SaveDictionaryStore::GetInstance();
  SetTimeSince1970Source(&FixedNow);
  g_Now = 1.0e9;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double cooldownMinutes;  // < -1e30: none fetched
    double lastUse;
    double fraction;
    bool charged;
  } cases[] = {
      {10.0, 1.0e9 - 300.0, 0.5, false},  // half the cooldown
      {10.0, 1.0e9 - 600.0, 1.0, true},
      {-2e30, 1.0e9 - 1800.0, 0.5, false},  // none fetched: an hour
      {0.0, 1.0e9 - 1800.0, 0.5, false},    // a cooldown of 0 counts as an hour
      {-3.0, 1.0e9 - 3600.0, 1.0, true},
      {nan, 1.0e9 - 1800.0, 0.5, false},
      {inf, 1.0e9 - 1800.0, 0.5, false},
      {10.0, nan, 1.0, true},  // a stored use that is not finite counts as 0
      {10.0, 1.0e9 + 100.0, 0.0, false},  // a use in the future: nothing charged
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cooldownMinutes << " " << c.lastUse);
    if (c.cooldownMinutes < -1e30)
      GoldenDonkeyTimer::GetInstance()->ClearFetched();
    else
      GoldenDonkeyTimer::GetInstance()->SetFetchedMinutes(c.cooldownMinutes);
    settings->SetDouble(TurnLogic::kLastDonkeyUseKey, c.lastUse, false);
    double fraction = -1.0;
    EXPECT_EQ(logic->IsGoldenDonkeyCharged(&fraction), c.charged);
    EXPECT_DOUBLE_EQ(fraction, c.fraction);
    EXPECT_EQ(logic->IsGoldenDonkeyCharged(nullptr), c.charged);
  }
  // A use later than now (a clock set back, a save from another machine) counts from now: the
  // stored time becomes now, so one cooldown later the Vavozu is charged again.
  GoldenDonkeyTimer::GetInstance()->SetFetchedMinutes(10.0);
  settings->SetDouble(TurnLogic::kLastDonkeyUseKey, 1.0e9 + 1.0e7, false);
  EXPECT_FALSE(logic->IsGoldenDonkeyCharged(nullptr));
  EXPECT_EQ(settings->GetDouble(TurnLogic::kLastDonkeyUseKey), 1.0e9);
  g_Now = 1.0e9 + 600.0;
  EXPECT_TRUE(logic->IsGoldenDonkeyCharged(nullptr));
}

TEST_F(TurnLogicDonkeyTest, TheDonkeyButtonSelectsItAndItsUseEndsTheMatchWithoutCelebration) {
  Start(kLogicTypeChallenge, kCardsGameType_None, 0, 1);
  SaveDictionaryStore* settings = SaveDictionaryStore::GetInstance();
  SetTimeSince1970Source(&FixedNow);
  g_Now = 5.0e8;
  GoldenDonkeyTimer::GetInstance()->SetFetchedMinutes(1.0);
  settings->SetDouble(TurnLogic::kLastDonkeyUseKey, 0.0, false);
  for (const char* key : {TurnLogic::kSeenDonkeyTouchKey, TurnLogic::kSeenDonkeyDPadKey,
                          TurnLogic::kSeenDonkeyControllerKey})
    settings->SetBool(key, false, false);
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateInTurn));
  if (TeamLogic::GetInstance()->GetCurrentTeam() != 0) {  // the computer's turn first: it passes
    logic->SetTurnTimer(0);
    ASSERT_TRUE(RunTo(BaseTurnLogic::kStatePreTurn));
    ASSERT_TRUE(RunTo(BaseTurnLogic::kStateInTurn));
  }
  ASSERT_EQ(TeamLogic::GetInstance()->GetCurrentTeam(), 0u);
  TeamLogic::GetInstance()->SetAmmo(0, kWeaponConcreteDonkey, TeamLogic::kUnlimitedAmmo);

  Click(0x8000);
  EXPECT_TRUE(logic->IsGoldenDonkeySelected());
  EXPECT_EQ(vunks->GetCurrentVunkWeapon(), kWeaponConcreteDonkey);
  // The pad's input method is the on-screen pad: its use screen once, its key set.
  EXPECT_TRUE(frontEnd.IsScreenOnStack("GoldenDonkeyUseScreen"));
  EXPECT_TRUE(settings->GetBool(TurnLogic::kSeenDonkeyDPadKey));
  EXPECT_FALSE(settings->GetBool(TurnLogic::kSeenDonkeyTouchKey));
  EXPECT_FALSE(settings->GetBool(TurnLogic::kSeenDonkeyControllerKey));

  testing::internal::CaptureStdout();
  logic->UseGoldenDonkey();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Number of alive AI vunks when zozodo vavozu fired = 1\n"), std::string::npos);
  EXPECT_EQ(settings->GetUInt(TurnLogic::kDonkeyNumAIKey), 1u);
  EXPECT_EQ(settings->GetDouble(TurnLogic::kLastDonkeyUseKey), 5.0e8);
  const LocalNotifications* notices = LocalNotifications::GetInstance();
  EXPECT_EQ(notices->GetLastId(), 1);
  EXPECT_EQ(notices->GetLastMessageKey(), "FEText.GoldenDonkeyRecharge");
  EXPECT_EQ(notices->GetLastActionKey(), "FEText.LaunchGame");
  EXPECT_EQ(notices->GetLastDelay(), 60.0);
  EXPECT_TRUE(logic->WasGoldenDonkeyUsed());
  EXPECT_FALSE(logic->IsGoldenDonkeyCharged(nullptr));

  // The turn ends as any other; then no further turn starts (and the round-over entry lets
  // nobody celebrate after a donkey).
  const uint32_t turn = logic->GetTurnNumber();
  logic->SetTurnTimer(0);
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateRoundOver));
  EXPECT_EQ(logic->GetTurnNumber(), turn);
  EXPECT_TRUE(logic->WasGoldenDonkeyUsed());
}

// --- The scrapped turn -----------------------------------------------------------------------------------

TEST_F(TurnLogicFlowTest, TheScrapTurnCardPlaysTheTurnAgainFromItsStart) {
  Start(kLogicTypeTurn, kCardsGameType_Random);
  cards->SetHand(0, {39, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  cards->SetHand(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  const uint32_t team = TeamLogic::GetInstance()->GetCurrentTeam();
  const uint32_t turn = logic->GetTurnNumber();
  const float wind = logic->GetWindSpeed();
  Tick();
  ScriptedCardChoice::GetInstance()->Finish();
  Tick();
  Click(kReady);
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStatePostTurnCards));
  for (uint32_t i = 0; i < 50 && Sub() != 17; ++i) Tick();  // the end-of-turn cards, then the offer
  ASSERT_EQ(Sub(), 17u);
  ASSERT_NE(ScriptedCardChoice::GetInstance(), nullptr);
  ScriptedCardChoice::GetInstance()->Choose(TurnLogic::kScrapTurnCard);
  Tick();  // the restore is asked for and carried out at the end of the tick
  EXPECT_EQ(State(), BaseTurnLogic::kStatePreTurn);
  EXPECT_EQ(logic->GetTurnNumber(), turn);
  EXPECT_EQ(logic->GetWindSpeed(), wind);
  EXPECT_TRUE(logic->WasTurnRestarted());
  EXPECT_EQ(ScriptedCardChoice::GetInstance(), nullptr);
  EXPECT_FALSE(cards->IsCardPlayed(TurnLogic::kScrapTurnCard, team));
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  // The scrap card is spent, not in play, and recorded last in the played list.
  EXPECT_TRUE(cards->IsCardPlayed(TurnLogic::kScrapTurnCard, team));
  EXPECT_FALSE(cards->IsCardActive(TurnLogic::kScrapTurnCard, team));
  ASSERT_EQ(cards->GetNumPlayedCards(), 1u);
  EXPECT_EQ(cards->GetPlayedCard(0), cards->GetCard(TurnLogic::kScrapTurnCard, team));
  EXPECT_TRUE(logic->WasTurnRestarted());  // until the next turn's PreTurn
  EXPECT_EQ(TeamLogic::GetInstance()->GetCurrentTeam(), team);
  Tick();
  ScriptedCardChoice::GetInstance()->Finish();
  Tick();
  Click(kReady);
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStatePostTurnCards));
  for (uint32_t i = 0; i < 50 && Sub() != 17; ++i) Tick();
  ScriptedCardChoice::GetInstance()->Finish();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStatePreTurn));
  EXPECT_FALSE(logic->WasTurnRestarted());
  EXPECT_EQ(logic->GetTurnNumber(), turn + 1);
}

// --- The network game --------------------------------------------------------------------------------------

TEST_F(TurnLogicNetworkTest, EachLoggedEntryPrintsTheCrcsOfItsSyncSnapshotOnce) {
  Start();
  StartNetwork();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateTurnHandingOver));
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStatePreTurn));
  EXPECT_TRUE(logic->IsSyncLogActive());
  EXPECT_EQ(std::string(logic->GetSyncTag().c_str()), "PreTurn");
  // The entry's tick had asked for the turn-start snapshot: the sync snapshot follows a tick later.
  testing::internal::CaptureStdout();
  Tick();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("TurnLogic registering snapshot callback\n"), std::string::npos);
  EXPECT_EQ(out.find("TurnLogic(PreTurn)"), std::string::npos);
  ASSERT_TRUE(logic->GetSyncSnapshot().IsComplete());
  const DataSnapshot& sync = logic->GetSyncSnapshot();
  const uint32_t landCrc = sync.GetLandCrc();
  EXPECT_EQ(sync.GetSnapCrc(), DataSnapshot::Crc32(sync.GetTreeData().data(), sync.GetTreeData().size()));
  // The log shows the checksum that machines compare, without the camera's view-only bytes.
  const uint32_t snapCrc = sync.GetMatchCrc();
  EXPECT_EQ(landCrc, DataSnapshot::Crc32(sync.GetLandData().data(), sync.GetLandData().size()));
  char line[256];
  std::snprintf(line, sizeof line,
                "*************************************************\n"
                "TurnLogic(PreTurn) Snapshot Ticks 1 SnapCRC %x LandCrc %x SnapshotTime %d TarvoTimer %f\n",
                snapCrc, landCrc, static_cast<int>(sync.GetSnapshotTime()),
                static_cast<double>(logic->GetMatchClock()));
  testing::internal::CaptureStdout();
  Tick();
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(line), std::string::npos) << out;
  // The same tick entered the hot seat, whose own log follows; the PreTurn line was its last.
  EXPECT_EQ(std::string(logic->GetSyncTag().c_str()), "HotSeat");
  testing::internal::CaptureStdout();
  Ticks(3);
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("TurnLogic(PreTurn)"), std::string::npos);
  EXPECT_NE(out.find("TurnLogic(HotSeat) Snapshot Ticks 1 "), std::string::npos);
}

TEST_F(TurnLogicNetworkTest, ADepartedPlayersVunkSurrendersWithATenthOfASecondLeft) {
  Start();
  StartNetwork();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateInTurn));
  // The turn's team is Bob's, whose machine leaves the game.
  const uint32_t team = TeamLogic::GetInstance()->GetCurrentTeam();
  ASSERT_LT(team, 2u);
  s_TeamPlayers[team] = net->IdOf("Bob");
  s_TeamPlayers[1 - team] = net->IdOf("Ann");
  Vunk* v = vunks->GetCurrentVunk();
  Tick();
  EXPECT_EQ(v->GetFlagsA() & Vunk::kFlagSurrendered, 0u);
  net->Other(1).set.AnnounceLeaving();
  const uint8_t bob = net->IdOf("Bob");
  ASSERT_TRUE(net->RunUntil([&] { return net->Net().FindPlayer(bob, false) == nullptr; }, 5000));
  Tick();
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagSurrendered, 0u);
  EXPECT_LE(logic->GetTurnTimer(), 100u);
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateEndingTurn, 10));
}

TEST_F(TurnLogicNetworkTest, WhileTheAutoSaveFlagStandsNoStateRunsAndItsScreenIsPushedOnce) {
  Start();
  StartNetwork();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  net->Net().SetFlags(true, TurnLogic::kNetAutoSave, NetworkMan::kFlagEnd);
  const uint32_t timer = logic->GetTurnTimer();
  Ticks(100);
  EXPECT_EQ(State(), BaseTurnLogic::kStateHotSeat);
  EXPECT_EQ(logic->GetTurnTimer(), timer);
  size_t shown = 0;
  for (uint32_t i = 0; i < frontEnd.GetScreenStackDepth(); ++i)
    shown += frontEnd.GetScreenStackEntry(i)->GetName() == TurnLogic::kAutoSaveScreen;
  EXPECT_EQ(shown, 1u);
  // Closed while the flag still stands: asked for again.
  ASSERT_TRUE(frontEnd.RemoveScreen(TurnLogic::kAutoSaveScreen));
  Tick();
  EXPECT_TRUE(frontEnd.IsScreenOnStack(TurnLogic::kAutoSaveScreen));
  net->Net().SetFlags(false, TurnLogic::kNetAutoSave, NetworkMan::kFlagEnd);
  Tick();
  EXPECT_LT(logic->GetTurnTimer(), timer);
}

}  // namespace
}  // namespace TurnLogicTest
