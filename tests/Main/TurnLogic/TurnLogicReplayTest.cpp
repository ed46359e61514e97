// The replay of an exciting shot: which shots are exciting, which games never replay, and the
// machine from the end of the turn through the replay back to the end of the turn.
#include <gtest/gtest.h>

#include <string>

#include "TurnLogicFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Ui/FadeMan.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "Support/ScriptedAsyncGames.h"

namespace TurnLogicTest {
namespace {

class ReplayDecisionTest : public TurnLogicWorld {
 protected:
  void TearDown() override {
    PlatformTouchList::Clear();
    if (PauseScreen::IsGamePaused()) PauseScreen::SetGamePaused(false);
    ReplayMan::SetPlaybackSpeed(1.0f, 1.0f);
    TurnLogicWorld::TearDown();
  }
  // The turn's statistics and held weapon, the shot recorded, the Replay state; then its
  // decision.
  uint32_t Decide(int32_t weapon, const VunkStats& turn, bool recorded = true) {
    EXPECT_TRUE(weapons->SelectWeapon(weapon, 0));
    stats.GetTurnStats() = turn;
    logic->SetFlag(BaseTurnLogic::kFlagRecordingShot, recorded);
    logic->SetMainState(BaseTurnLogic::kStateReplay, 0);
    logic->UpdateMain_Replay(0);
    return logic->GetReplayStep();
  }
  static VunkStats Damage(uint32_t dealt) {
    VunkStats s;
    s.damageDealt = dealt;
    return s;
  }
};

TEST_F(ReplayDecisionTest, AShotIsExcitingByItsDamageKillsHitsOrALongBazookaFlight) {
  Start();
  // A third living Vunk: the threshold is 100 (150 for the big explosives) + 3 x 25.
  Vunk* third = Make(VunkTest::kScout, 0, 200.0f, floor + 0.5f);
  third->m_Health = 100;
  const auto flight = [](uint32_t ms, uint32_t dealt, uint32_t self) {
    VunkStats s;
    s.flightTime = ms;
    s.damageDealt = dealt;
    s.selfDamage = self;
    return s;
  };
  VunkStats kills, hits, killsOverDeaths;
  kills.enemyKills = 3;
  hits.hitCount = 30;
  killsOverDeaths = flight(4000, 0, 0);
  killsOverDeaths.enemyKills = 1;
  const struct {
    const char* name;
    int32_t weapon;
    VunkStats turn;
    bool exciting;
  } cases[] = {
      {"grenade 176", kWeaponGrenade, Damage(176), true},
      {"grenade 175", kWeaponGrenade, Damage(175), false},
      {"dynamite 225", kWeaponDynamite, Damage(225), false},
      {"dynamite 226", kWeaponDynamite, Damage(226), true},
      {"holy hand grenade 226", kWeaponHolyHandGrenade, Damage(226), true},
      {"three kills", kWeaponGrenade, kills, true},
      {"thirty hits", kWeaponGrenade, hits, true},
      {"bazooka 3000 ms", kWeaponBazooka, flight(3000, 26, 0), false},
      {"bazooka 3001 ms, 26 net", kWeaponBazooka, flight(3001, 26, 0), true},
      {"bazooka 3001 ms, 25 net", kWeaponBazooka, flight(3001, 30, 5), false},
      {"bazooka hurt itself more", kWeaponBazooka, flight(3001, 10, 40), false},
      {"bazooka 5000 ms", kWeaponBazooka, flight(5000, 26, 0), false},
      {"bazooka a kill", kWeaponBazooka, killsOverDeaths, true},
      {"grenade long flight", kWeaponGrenade, flight(4000, 26, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logic->SetReplayStep(0);
    EXPECT_EQ(Decide(c.weapon, c.turn), c.exciting ? TurnLogic::kReplayDecided : TurnLogic::kReplayNone);
    EXPECT_EQ(State(), c.exciting ? BaseTurnLogic::kStateReplay : BaseTurnLogic::kStatePostTurn);
  }
  // Only a recorded shot is judged.
  logic->SetReplayStep(0);
  EXPECT_EQ(Decide(kWeaponGrenade, Damage(1000), false), TurnLogic::kReplayNone);
}

TEST_F(ReplayDecisionTest, SomeWeaponsAndGamesNeverReplay) {
  const struct {
    const char* name;
    LogicType type;
    int32_t weapon;
    bool network, async;
    const char* said;
  } cases[] = {
      {"shotgun", kLogicTypeTurn, kWeaponShotgun, false, false, ""},
      {"uzi", kLogicTypeTurn, kWeaponUzi, false, false, ""},
      {"survival", kLogicTypeSurvival, kWeaponGrenade, false, false, ""},
      {"firing range", kLogicTypeFireingRange, kWeaponGrenade, false, false, ""},
      {"network", kLogicTypeTurn, kWeaponGrenade, true, false, "In network game so no replay!\n"},
      {"async", kLogicTypeTurn, kWeaponGrenade, false, true, "In async turn based game so no replay!\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.type);
    if (c.network) StartNetwork();
    TurnBasedMatchHelper helper;
    VunksTest::ScriptedAsyncGames helperGames{helper};
    helperGames.SetMatchRunning(c.async);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Decide(c.weapon, Damage(1000)), TurnLogic::kReplayNone);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(c.said), std::string::npos);
    net.reset();
    tasks->KillTree();
  }
}

TEST_F(ReplayDecisionTest, AShotgunsSecondShotKeepsTheFirstShotsSnapshot) {
  Start();
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateInTurn));
  ASSERT_TRUE(weapons->SelectWeapon(kWeaponShotgun, 0));
  Weapon* shotgun = weapons->GetCurrentWeapon();
  const_cast<WeaponData*>(shotgun->GetParams())->iNumShotsPerTurn = 2;
  shotgun->ResetShots(true);
  ASSERT_EQ(shotgun->GetShotsLeft(), 2);
  logic->StartMain_WeaponFired();
  Tick();
  ASSERT_TRUE(replay->IsSnapshotComplete(ReplayMan::kSlotShot));
  const std::vector<uint8_t> first = replay->GetSnapshot(ReplayMan::kSlotShot)->GetTreeData();
  const uint32_t frames = replay->GetFrameCount();
  EXPECT_GT(frames, 0u);
  shotgun->ResetShots(false);  // one shot left: the second barrel
  logic->SetFlag(BaseTurnLogic::kFlagRecordingShot, false);
  Tick();
  logic->StartMain_WeaponFired();
  Tick();
  EXPECT_EQ(replay->GetSnapshot(ReplayMan::kSlotShot)->GetTreeData(), first);
  EXPECT_GT(replay->GetFrameCount(), frames);  // the recording goes on, not started again
  EXPECT_FALSE(logic->GetFlags() & (1u << BaseTurnLogic::kFlagRecordingShot));
}

// The machine on a recorded turn: the shot snapshot and the recording taken in the turn, an
// exciting shot judged in the Replay state.
class ReplayMachineTest : public ReplayDecisionTest {
 protected:
  FadeMan fade;  // the replay asks the instance for its fades

  void PlayRecordedTurn(CardsGameType cardsType = kCardsGameType_None) {
    Start(kLogicTypeTurn, cardsType);
    ASSERT_TRUE(RunTo(BaseTurnLogic::kStateInTurn));
    fade.StopFade();
    replay->TakeSnapshot(ReplayMan::kSlotShot);
    replay->StartRecording();
    Ticks(10);
    clockAtShot = logic->m_MatchClock;
    ASSERT_EQ(Decide(kWeaponGrenade, Damage(1000)), TurnLogic::kReplayDecided);
  }
  // Ticks up to and with the start of the playback (step 4).
  void RunToPlayback() {
    Tick();  // step 1: the fade out, the end of the turn kept
    clockAtEnd = logic->m_MatchClock;
    EXPECT_EQ(fade.GetKind(), FadeMan::kFadeOut);
    EXPECT_FLOAT_EQ(fade.GetStep(), 0.08f);  // rate 4, a fast fade
    EXPECT_EQ(logic->GetReplayStep(), TurnLogic::kReplayRestoring);
    Tick();  // step 2: the shot restored, the playback started
    EXPECT_EQ(logic->GetReplayStep(), TurnLogic::kReplayStarting);
    EXPECT_TRUE(replay->IsShowingReplay());
    Tick();  // step 3: slow motion
    ASSERT_EQ(logic->GetReplayStep(), TurnLogic::kReplayPlaying);
    EXPECT_EQ(fade.GetKind(), FadeMan::kFadeIn);
    EXPECT_FLOAT_EQ(fade.GetStep(), 0.08f);
    EXPECT_EQ(TurnLogic::GetReplayBailCounter(), 3u);
  }
  // Ticks until the machine is done (false after max ticks).
  bool RunToEnd(uint32_t max = 50) {
    for (uint32_t i = 0; i < max && logic->GetReplayStep() != TurnLogic::kReplayNone; ++i) Tick();
    return logic->GetReplayStep() == TurnLogic::kReplayNone;
  }
  float clockAtShot = 0.0f;
  float clockAtEnd = 0.0f;
};

TEST_F(ReplayMachineTest, TheTurnIsPlayedAgainInSlowMotionAndThenStandsAsAfterTheTurn) {
  PlayRecordedTurn();
  RunToPlayback();
  EXPECT_FLOAT_EQ(ReplayMan::GetPlaybackTimeScale(), 0.6f);
  EXPECT_FLOAT_EQ(ReplayMan::GetPlaybackPitch(), 0.3f);
  // The game stands at the shot again: the turn goes on from there and the match clock stands.
  EXPECT_EQ(State(), BaseTurnLogic::kStateInTurn);
  const float clock = logic->m_MatchClock;
  EXPECT_LT(clock, clockAtShot);
  Ticks(5);
  EXPECT_FLOAT_EQ(logic->m_MatchClock, clock);
  // The frames run out: the replay ends and the turn stands in its Replay state again.
  ASSERT_TRUE(RunToEnd());
  EXPECT_FLOAT_EQ(ReplayMan::GetPlaybackTimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(ReplayMan::GetPlaybackPitch(), 1.0f);
  EXPECT_FALSE(replay->IsShowingReplay());
  EXPECT_FLOAT_EQ(logic->m_MatchClock, clockAtEnd);
  EXPECT_EQ(State(), BaseTurnLogic::kStateTurnHandingOver);
}

TEST_F(ReplayMachineTest, ATouchHeldFourTicksEndsTheReplayUnlessThePauseScreenHoldsTheGame) {
  PlayRecordedTurn();
  RunToPlayback();
  PlatformTouchList::GetTouch(0).active = 1;
  testing::internal::CaptureStdout();
  Ticks(2);
  EXPECT_EQ(TurnLogic::GetReplayBailCounter(), 1u);
  // The pause screen holds the game: the counter is set back to 3.
  PauseScreen::SetGamePaused(true);
  Tick();
  EXPECT_EQ(TurnLogic::GetReplayBailCounter(), 3u);
  PauseScreen::SetGamePaused(false);
  Ticks(3);
  EXPECT_EQ(TurnLogic::GetReplayBailCounter(), 0u);
  EXPECT_EQ(logic->GetReplayStep(), TurnLogic::kReplayPlaying);
  Tick();
  EXPECT_EQ(logic->GetReplayStep(), TurnLogic::kReplayEnding);
  EXPECT_EQ(State(), BaseTurnLogic::kStateReplay);
  const std::string said = testing::internal::GetCapturedStdout();
  size_t bails = 0;
  const std::string bail = "REPALY BAIL OUT\n";
  for (size_t at = said.find(bail); at != std::string::npos; at = said.find(bail, at + 1)) ++bails;
  EXPECT_EQ(bails, 6u);
  PlatformTouchList::Clear();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(State(), BaseTurnLogic::kStateTurnHandingOver);
}

TEST_F(ReplayDecisionTest, WithoutTheShotsSnapshotTheReplayEndsBeforeItStartsAndTheTurnGoesOn) {
  Start();
  ASSERT_EQ(Decide(kWeaponGrenade, Damage(1000)), TurnLogic::kReplayDecided);
  Tick();  // the end of the turn kept
  Tick();  // the shot cannot be restored: no playback
  EXPECT_FALSE(replay->IsShowingReplay());
  EXPECT_EQ(logic->GetReplayStep(), TurnLogic::kReplayEnding);
  Ticks(2);
  EXPECT_EQ(logic->GetReplayStep(), TurnLogic::kReplayNone);
  EXPECT_EQ(State(), BaseTurnLogic::kStateTurnHandingOver);
  EXPECT_FLOAT_EQ(ReplayMan::GetPlaybackTimeScale(), 1.0f);
}

TEST_F(ReplayDecisionTest, AfterTheReplayACardGameGoesOnToItsCardPhaseAnotherGameToPostTurn) {
  // From the end of the replay (step 5), the end of the turn never kept: the turn goes on as
  // it stands. PostTurn hands the turn over in the same tick.
  const struct {
    CardsGameType cards;
    uint32_t state;
  } cases[] = {{kCardsGameType_None, BaseTurnLogic::kStateTurnHandingOver},
               {kCardsGameType_Random, BaseTurnLogic::kStatePostTurnCards}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    Start(kLogicTypeTurn, c.cards);
    logic->SetMainState(BaseTurnLogic::kStateReplay, 0);
    logic->SetReplayStep(TurnLogic::kReplayEnding);
    Tick();
    EXPECT_EQ(logic->GetReplayStep(), TurnLogic::kReplayRestoringEnd);
    Tick();
    EXPECT_EQ(logic->GetReplayStep(), TurnLogic::kReplayNone);
    EXPECT_EQ(State(), c.state);
    cards.reset();
    tasks->KillTree();
  }
}

}  // namespace
}  // namespace TurnLogicTest
