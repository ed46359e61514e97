// The turn machine: its road through a turn, its timers, the idle hints and speech, the pad's
// routing with the weapon panel and the input mask, and its snapshot block.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "MatchFixture.h"
#include "Support/BannerFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "Support/ScriptedAsyncGames.h"
#include "VunksVUD/Data/SaveManager.h"

namespace MatchTest {
namespace {

using Road = std::pair<uint32_t, uint32_t>;

// Block offsets.
constexpr size_t kAtMain = 0, kAtSub = 4, kAtRound = 24, kAtTimer = 36, kAtIdleSpeech = 64, kAtKeepMasks = 68,
                 kAtAnalogueMask = 72;

class TurnMachineTest : public MatchWorld {
 protected:
  void SetTimers(uint32_t state, uint32_t timer, float round) {
    SetBlockWord(kAtMain, state);
    SetBlockWord(kAtTimer, timer);
    uint32_t bits;
    std::memcpy(&bits, &round, 4);
    SetBlockWord(kAtRound, bits);
  }
  void SetLogicType(LogicType type) { game->SetLogicType(type); }
};

TEST_F(TurnMachineTest, ARoadFromInitialisedToInTurn) {
  EXPECT_EQ(Current(), (Road{BaseTurnLogic::kStateInitialised, 0}));
  ASSERT_NE(TargetMan::GetInstance(), nullptr);  // the markers are the turn logic's child
  EXPECT_EQ(logic->GetFirstChild(), TargetMan::GetInstance());
  // The first tick enters MatchStart and nothing else.
  Tick();
  EXPECT_EQ(Current(), (Road{BaseTurnLogic::kStateMatchStart, 0}));
  EXPECT_EQ(vunks->GetCurrentIndex(), -1);
  EXPECT_EQ(logic->GetTurnNumber(), 0u);
  EXPECT_TRUE(hud.IsVunkLabelShown(0) && hud.IsVunkLabelShown(1));  // every Vunk's label
  // Not asynchronous: the hand-over, and two ticks later (sub-states 3, then 10) PreTurn.
  Tick();
  EXPECT_EQ(Current(), (Road{BaseTurnLogic::kStateTurnHandingOver, 3}));
  EXPECT_EQ(vunks->GetCurrentVunk(), first);
  Tick();
  EXPECT_EQ(Current(), (Road{BaseTurnLogic::kStateTurnHandingOver, 10}));
  Tick();
  EXPECT_EQ(Current(), (Road{BaseTurnLogic::kStatePreTurn, 3}));
  EXPECT_EQ(logic->GetTurnNumber(), 1u);
  // PreTurn waits for the activity to stop.
  const int32_t busy = Busy();
  Ticks(3);
  EXPECT_EQ(Current(), (Road{BaseTurnLogic::kStatePreTurn, 3}));
  Done(busy);
  Tick();
  EXPECT_EQ(Current(), (Road{BaseTurnLogic::kStateHotSeat, 3}));
  EXPECT_EQ(logic->GetTurnTimer(), 5000u);  // the hot-seat time
  // Sub-state 3 enters InTurn and runs its update in the same tick (the timer and the idle
  // time moved once).
  Tick();
  EXPECT_EQ(Current(), (Road{BaseTurnLogic::kStateInTurn, 0}));
  EXPECT_EQ(logic->GetTurnTimer(), 45000u - 20u);
  EXPECT_EQ(logic->GetIdleTime(), 20u);
  const std::vector<std::string> said = Said();  // "orders" or "yessir", by the draw
  EXPECT_TRUE(said == std::vector<std::string>{"orders"} || said == std::vector<std::string>{"yessir"});
}

TEST_F(TurnMachineTest, TheHotSeatStartsEveryIdleBehaviourAfresh) {
  second->SetGameTime(now - 5000);
  second->SetIdleState(Vunk::kIdleGrief);
  second->SetGrief(now, 10.0f);
  ASSERT_NE(second->GetIdleStart(), 0u);
  logic->StartMain_HotSeat();
  EXPECT_EQ(second->GetIdleStart(), 0u);
  EXPECT_EQ(second->GetIdleEnd(), 0u);
  EXPECT_EQ(second->GetGriefTime(), 0u);
}

TEST_F(TurnMachineTest, TheHotSeatEndsARunningHandOverAndReadsTheTeamsAgainWhenAsked) {
  hotSeat.BeginHandOver();
  ASSERT_TRUE(hotSeat.IsHandOverActive());
  logic->StartMain_HotSeat();
  EXPECT_FALSE(hotSeat.IsHandOverActive());
  EXPECT_TRUE(hotSeat.IsSlideOutRequested());
  hotSeat.EndHandOverAndReset();
  ASSERT_TRUE(hotSeat.IsResetRequested());
  logic->StartMain_HotSeat();
  EXPECT_FALSE(hotSeat.IsResetRequested());
  EXPECT_FALSE(hotSeat.IsSlideOutRequested()) << "the teams read again from a band at rest";
}

TEST_F(TurnMachineTest, AtTheRoundsEndTheWinnersSideCelebratesAndTheOthersGrieve) {
  Vunk* ally = Make(VunkTest::kSoldier, 2, 200.0f, floor + 0.5f);
  Vunk* dead = Make(VunkTest::kSoldier, 0, 400.0f, floor + 0.5f);
  dead->m_Health = 0;
  TeamLogic teams;
  teams.SetNumTeams(3);
  teams.EditTeam(2).allianceGroup = 0;  // team 2 is team 0's ally
  teams.SetWinningTeam(0);
  const auto playing = [](const Vunk* v) { return v->GetBodyMesh()->GetCurrentAnimation(); };
  for (Vunk* v : {first, second, ally, dead}) {
    v->SetState(Vunk::kStateIdle);
    v->SetGameTime(now);
  }
  const int32_t before = playing(dead);
  logic->StartMain_RoundOver();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateRoundOver);
  EXPECT_TRUE(hud.IsHidden());
  for (const Vunk* v : {first, ally}) EXPECT_EQ(v->GetIdleBehaviour(), Vunk::kIdleVictory);
  EXPECT_EQ(playing(second), second->GetAnimIndex(Vunk::kAnimSadShakeHead));
  EXPECT_NE(playing(second), -1);
  EXPECT_EQ(playing(dead), before);  // a dead Vunk does neither

  // Three seconds of game clock later the match is over.
  Ticks(150);
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateRoundOver);
  Tick();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateMatchOver);
}

TEST_F(TurnMachineTest, AStateNoTurnLogicHasRunsNothing) {
  for (uint32_t state : {0u, 20u, 0xFFFFFFFFu}) {
    SetBlockWord(kAtMain, state);
    const std::vector<uint8_t> before = BlockOf(*logic);
    EXPECT_EQ(logic->LogicUpdate(5000), 20u);
    std::vector<uint8_t> after = BlockOf(*logic);
    EXPECT_EQ(U32At(after, 12), 5000u);  // only the tick time is kept
    std::memcpy(&after[12], &before[12], 4);
    EXPECT_EQ(after, before) << state;
  }
}

TEST_F(TurnMachineTest, TheTurnTimerAndTheRoundClock) {
  const struct Case {
    LogicType type;
    uint32_t state, timer;
    float round;
    uint32_t expectTimer;
    float expectRound;
  } cases[] = {
      {kLogicTypeTurn, BaseTurnLogic::kStateInTurn, 21, 21.0f, 1, 1.0f},
      {kLogicTypeTurn, BaseTurnLogic::kStateInTurn, 20, 20.0f, 0, 0.0f},
      {kLogicTypeTurn, BaseTurnLogic::kStateInTurn, 15, 7.5f, 0, 0.0f},
      {kLogicTypeTurn, BaseTurnLogic::kStateInTurn, 1000, 300000.0f, 980, 299980.0f},
      {kLogicTypeTurn, BaseTurnLogic::kStateHotSeat, 1000, 300000.0f, 980, 300000.0f},  // the round clock stands
      {kLogicTypeFireingRange, BaseTurnLogic::kStateInTurn, 1000, 500.0f, 1000, 500.0f},
      {kLogicTypeFireingRange, BaseTurnLogic::kStateRetreatTime, 1000, 500.0f, 980, 500.0f},
      {kLogicTypeTutorial, BaseTurnLogic::kStateTargeting, 1000, 500.0f, 1000, 500.0f},
      {kLogicTypeTutorial, BaseTurnLogic::kStateRetreatTime, 1000, 500.0f, 980, 500.0f},
      {kLogicTypeSurvival, BaseTurnLogic::kStateInTurn, 1000, 0.0f, 980, 20.0f},  // counts up
      {kLogicTypeSurvival, BaseTurnLogic::kStateInTurn, 1000, 3.0e7f, 980, 3.0e7f + 20.0f},
  };
  for (const Case& c : cases) {
    SetLogicType(c.type);
    SetTimers(c.state, c.timer, c.round);
    logic->UpdateTimers();
    EXPECT_EQ(logic->GetTurnTimer(), c.expectTimer) << c.type << " " << c.state << " " << c.timer;
    EXPECT_EQ(logic->GetRoundTime(), c.expectRound) << c.type << " " << c.state << " " << c.round;
  }
}

TEST_F(TurnMachineTest, TurnTimesInSecondsAreClampedToWhatAMillisecondCountHolds) {
  SetTimers(BaseTurnLogic::kStateInTurn, 0, 123456.0f);
  logic->SetTurnTime(2.5f);
  EXPECT_EQ(logic->GetTurnTimer(), 2500u);
  EXPECT_EQ(logic->GetTurnTimeSeconds(), 3.5f);
  EXPECT_EQ(logic->GetRoundTime(), 123000.0f);  // rounded down to a whole second
  const struct {
    float seconds;
    uint32_t ms;
  } cases[] = {{-1.0f, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {std::numeric_limits<float>::infinity(), 0},
               {-std::numeric_limits<float>::infinity(), 0},
               {5.0e6f, 0xFFFFFFFFu},
               {4294967.0f, 4294967040u},
               {0.0f, 0}};
  for (const auto& c : cases) {
    logic->SetTurnTime(c.seconds);
    EXPECT_EQ(logic->GetTurnTimer(), c.ms) << c.seconds;
  }
  // The "hmm" time comes from the same conversion: a scheme time that is not a number draws
  // below 0, which is 0.
  scheme->SetTurnTime(std::numeric_limits<float>::quiet_NaN());
  logic->StartMain_InTurn();
  EXPECT_EQ(logic->GetIdleSpeechTime(), 0u);
}

TEST_F(TurnMachineTest, WeaponsLeftBehindGiveFiveSecondsToRetreat) {
  const struct {
    int32_t weapon;
    uint32_t ms;
  } cases[] = {{kWeaponDynamite, 5000}, {kWeaponMine, 5000}, {kWeaponSentryGun, 5000}, {kWeaponElectromagnet, 5000},
               {kWeaponBazooka, 3000}, {kWeaponGrenade, 3000}};
  PlayToInTurn();
  for (const auto& c : cases) {
    first->SetWeapon(c.weapon);
    logic->StartMain_RetreatTime();
    EXPECT_EQ(logic->GetTurnTimer(), c.ms) << c.weapon;
  }
}

TEST_F(TurnMachineTest, TheRetreatEndsTheAimUnlessTheVunkHangsOnTheRope) {
  PlayToInTurn();
  for (const bool rope : {false, true}) {
    first->SetWeapon(kWeaponBazooka);
    first->SetFlagsA(first->GetFlagsA() | Vunk::kFlagStanding);
    first->GetPad().down = Vunk::kPadAnalogueAim;  // the stick pushes the aim past its limit
    first->GetPad().analogue[14] = 127;
    first->SetAim(89.0f);
    first->UpdateAim();
    ASSERT_GT(first->GetAimTarget(), 90.0f);
    if (rope) first->SetUtility(kWeaponRope);
    logic->StartMain_RetreatTime();
    EXPECT_EQ(first->GetAimTarget(), rope ? 89.0f + 2.775f : 90.0f) << rope;
  }
}

TEST_F(TurnMachineTest, AVunkHurtInTheRetreatEndsTheTurnAtOnce) {
  PlayToInTurn();
  logic->StartMain_RetreatTime();
  Ticks(3);
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateRetreatTime);
  first->AddPendingDamage(10);
  Tick();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateEndingTurn);
  EXPECT_NE(first->GetFlagsA() & Vunk::kFlagEndTurn, 0u);  // the Vunk's turn is over
  // The timer running out ends it too.
  logic->StartMain_RetreatTime();
  first->m_PendingDamage = 0;
  first->SetFlagsA(first->GetFlagsA() & ~Vunk::kFlagEndTurn);
  Ticks(149);
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateRetreatTime);
  Tick();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateEndingTurn);
}

TEST_F(TurnMachineTest, IdleHintsAndSpeechAreReArmedByMovementTheWarningComesOnce) {
  SetScheme(5.0f, 30.0f, 3.0f);
  PlayToInTurn();
  SetBlockWord(kAtIdleSpeech, 0);  // no "hmm" in this case
  Said();
  std::vector<std::string> lines;
  const auto tick = [&] {
    Tick();
    for (const std::string& l : Said()) lines.push_back(l);
  };
  const auto move = [&] {
    first->SetFlagsA(first->GetFlagsA() | Vunk::kFlagMoved);
    tick();
    EXPECT_EQ(logic->GetIdleTime(), 0u);
    EXPECT_FALSE(hud.IsElementShown(5));
  };
  for (int round = 0; round < 2; ++round) {
    move();
    while (logic->GetIdleTime() < 1980) tick();
    EXPECT_FALSE(hud.IsElementShown(5)) << round;
    tick();  // 2000 ms without moving
    EXPECT_TRUE(hud.IsElementShown(5) && hud.IsVunkLabelShown(0)) << round;
    while (logic->GetIdleTime() < 9980) tick();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "hello"), round);
    tick();  // 10000 ms
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "hello"), round + 1);
  }
  while (logic->GetMainState() == BaseTurnLogic::kStateInTurn) tick();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "comeonthen") + std::count(lines.begin(), lines.end(), "hurry"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "hello"), 2);
}

TEST_F(TurnMachineTest, HmmComesOnceATurnWhenTheVunkStandsPastItsTime) {
  PlayToInTurn();
  SetBlockWord(kAtIdleSpeech, 1000);
  vunks->StopSpeech();  // "orders" would still be playing: the test's sounds play until stopped
  Said();
  std::vector<std::string> lines;
  for (int i = 0; i < 100; ++i) {
    if (i == 60) first->SetFlagsA(first->GetFlagsA() | Vunk::kFlagMoved);  // idle again from 0
    Tick();
    for (const std::string& l : Said()) lines.push_back(l);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"hmm"}));
  EXPECT_EQ(logic->GetIdleSpeechTime(), 0u);
  // While other speech plays the time is spent without a word.
  logic->StartMain_InTurn();
  SetBlockWord(kAtIdleSpeech, 100);
  Said();
  Ticks(10);
  EXPECT_TRUE(vunks->IsSpeechPlaying());
  EXPECT_EQ(Said(), std::vector<std::string>{});
  EXPECT_EQ(logic->GetIdleSpeechTime(), 0u);
}

TEST_F(TurnMachineTest, TheBaseInputMaskKeepsTheLowButtonsAndClearsTheLastAnalogueBytes) {
  PadState pad;
  const auto full = [&] {
    pad.down = pad.released = pad.pressed = 0xFFFFFFFFu;
    for (uint8_t& a : pad.analogue) a = 7;
  };
  full();
  logic->ApplyInputMask(pad);
  EXPECT_EQ(pad.down, 0xFFFFu);
  EXPECT_EQ(pad.released, 0xFFFFu);
  EXPECT_EQ(pad.pressed, 0xFFFFFFFFu);  // not the mask's
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(pad.analogue[i], 7) << i;
  EXPECT_EQ(pad.analogue[16], 0);
  EXPECT_EQ(pad.analogue[17], 255);  // no weapon chosen (0 would be the Bazooka)
  // A narrower mask, with a bit forced on.
  SetBlockWord(kAtKeepMasks, 0x00F00000u);  // set mask 0, keep mask 0x00F0
  SetBlockWord(kAtAnalogueMask, 0x0001u);
  logic->SetInputMaskBit(3, true);
  logic->SetInputMaskBit(20, true);  // not a bit of the mask
  full();
  logic->ApplyInputMask(pad);
  EXPECT_EQ(pad.down, 0xF8u);
  EXPECT_EQ(pad.released, 0xF0u);
  EXPECT_EQ(pad.analogue[0], 7);
  EXPECT_EQ(pad.analogue[1], 0);
  EXPECT_EQ(pad.analogue[17], 255);
}

TEST_F(TurnMachineTest, WhenTheWeaponPanelMayOpen) {
  PlayToInTurn();
  // The shotgun fires two shots a turn; the bridge kit's pieces left are the Vunk's girder kind.
  weapons->GetWeaponParams(kWeaponShotgun, static_cast<int32_t>(first->GetClassIndex()))->iNumShotsPerTurn = 2;
  const struct Case {
    int32_t heldId;
    uint32_t shots, pieces;
    int32_t current;
    uint32_t state, phase;
    bool weaponManager, expect;
  } cases[] = {
      {kWeaponShotgun, 2, 5, kWeaponShotgun, Vunk::kStateIdle, 0, true, true},
      {kWeaponShotgun, 1, 5, kWeaponShotgun, Vunk::kStateIdle, 0, true, false},  // its first shot fired
      {kWeaponNone, 1, 5, kWeaponBridgeKit, Vunk::kStateIdle, 0, true, true},
      {kWeaponNone, 1, 4, kWeaponBridgeKit, Vunk::kStateIdle, 0, true, false},  // the bridge begun
      {kWeaponNone, 1, 1, kWeaponGirder, Vunk::kStateIdle, 0, true, true},      // a girder is no bridge
      {kWeaponBazooka, 1, 0, kWeaponBazooka, Vunk::kStateTeleporting, 0, true, false},
      {kWeaponBazooka, 1, 0, kWeaponBazooka, Vunk::kStateTeleporting2, 1, true, true},
      {kWeaponBazooka, 1, 0, kWeaponBazooka, Vunk::kStateTeleporting2, 2, true, false},
      {kWeaponBazooka, 1, 0, kWeaponBazooka, Vunk::kStateLightningStrike, 2, true, false},
      // Without a weapon manager only the Vunk decides.
      {kWeaponShotgun, 1, 4, kWeaponBridgeKit, Vunk::kStateIdle, 0, false, true},
      {kWeaponShotgun, 1, 4, kWeaponBridgeKit, Vunk::kStateTeleporting, 0, false, false},
  };
  for (const Case& c : cases) {
    if (!c.weaponManager && weapons) {
      tasks->KillChildren(weapons.Get());
      weapons.Reset();
    }
    if (weapons) {
      Held().SetWeapon(c.heldId, static_cast<int32_t>(first->GetClassIndex()));
      if (c.shots == 1) Held().ResetShots(false);
      ASSERT_EQ(Held().GetShotsLeft(), c.heldId == kWeaponNone ? 1 : static_cast<int32_t>(c.shots)) << c.heldId;
    }
    first->SetWeapon(c.current >= 37 ? -1 : c.current);  // a weapon puts the utility away
    first->SetUtility(c.current >= 37 ? c.current : -1);
    first->EnterPlacing(c.pieces);
    first->SetState(c.state);
    first->SetPhase(c.phase);
    EXPECT_EQ(logic->CanOpenWeaponPanel(), c.expect) << c.heldId << " " << c.shots << " " << c.state;
  }
}

TEST_F(TurnMachineTest, ThePanelChoosesFromAnalogueByte17) {
  PlayToInTurn();
  first->SetWeapon(kWeaponBazooka);
  MiscSounds();
  HudMan hud;  // the turn logic opens and closes the panel through the HUD's weapon-panel mode
  logic->OpenWeaponPanel();
  EXPECT_TRUE(logic->IsWeaponPanelOpen());
  EXPECT_TRUE(hud.IsElementShown(0));
  EXPECT_TRUE(hud.IsWeaponPanelOpen());
  EXPECT_EQ(MiscSounds(), (std::vector<std::string>{"fehighlight"}));
  // 255 (none) does nothing; a refused weapon plays "twang3" and the panel stays open.
  logic->SetWeaponAvailable(kWeaponGrenade, false);
  for (uint8_t choice : {uint8_t{255}, static_cast<uint8_t>(kWeaponGrenade)}) {
    Pad(0, choice);
    logic->InputUpdate(now, 0, 0);
    EXPECT_TRUE(logic->IsWeaponPanelOpen()) << static_cast<int>(choice);
    EXPECT_EQ(first->GetWeapon(), kWeaponBazooka);
  }
  EXPECT_EQ(MiscSounds(), (std::vector<std::string>{"twang3"}));
  // A weapon it may use is chosen and the panel closes.
  weapons->SetTarget(XVector3{200.0f, 100.0f, 0.0f});  // a target chosen: the weapon is in use
  Pad(0, kWeaponClusterBomb);
  logic->InputUpdate(now, 0, 0);
  EXPECT_FALSE(logic->IsWeaponPanelOpen());
  EXPECT_FALSE(hud.IsElementShown(0));
  EXPECT_FALSE(hud.IsWeaponPanelOpen());
  EXPECT_EQ(first->GetWeapon(), kWeaponClusterBomb);
  EXPECT_FALSE(weapons->IsWeaponInUse());
  // 48 closes without a choice.
  logic->OpenWeaponPanel();
  Pad(0, 48);
  logic->InputUpdate(now, 0, 0);
  EXPECT_FALSE(logic->IsWeaponPanelOpen());
  EXPECT_EQ(first->GetWeapon(), kWeaponClusterBomb);
  // A weapon that needs a target sends the next InTurn tick to Targeting.
  logic->OpenWeaponPanel();
  Pad(0, kWeaponAirStrike);
  logic->InputUpdate(now, 0, 0);
  EXPECT_TRUE(logic->IsFlagSet(BaseTurnLogic::kFlagGoTargeting));
  Tick();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateTargeting);
  EXPECT_TRUE(TargetMan::GetInstance()->IsActive());
}

TEST_F(TurnMachineTest, ThePadGoesToTheManagersBlockedOutsideTheStatesThatMove) {
  const struct {
    uint32_t state;
    bool computer;
    uint32_t objectFlags;
  } cases[] = {{BaseTurnLogic::kStateInTurn, false, 0}, {BaseTurnLogic::kStateWeaponFired, false, 0},
               {BaseTurnLogic::kStateRetreatTime, false, 0}, {BaseTurnLogic::kStatePreTurn, false, 1},
               {BaseTurnLogic::kStateHotSeat, false, 1}, {BaseTurnLogic::kStateHotSeat, true, 0},
               {BaseTurnLogic::kStateEndingTurn, false, 1}};
  TeamLogic teams;
  teams.SetNumTeams(2);
  vunks->SetCurrentVunk(0);
  for (const auto& c : cases) {
    teams.EditTeam(0).computer = c.computer ? 1 : 0;
    SetBlockWord(kAtMain, c.state);
    logic->InputUpdate(now, 0, 0);
    EXPECT_EQ(WeaponInputFlags(), c.objectFlags) << c.state;
    EXPECT_EQ(cameras.lastInputFlags, 0u);
  }
  // Input blocked by the caller reaches everyone blocked.
  logic->InputUpdate(now, 1, 0);
  EXPECT_EQ(WeaponInputFlags(), 1u);
  EXPECT_EQ(cameras.lastInputFlags, 1u);
}

TEST_F(TurnMachineTest, TheHeldWeaponsProgressLeadsTheTurnOn) {
  PlayToInTurn();
  first->SetWeapon(kWeaponBazooka);
  Held().SetWeapon(kWeaponBazooka, static_cast<int32_t>(first->GetClassIndex()));
  // Charging: the weapon is in use, InTurn hands over to WeaponFired.
  Held().SetState(Weapon::kStateCharging);
  Tick();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateWeaponFired);
  // Aiming again with shots left and no round out: this shot is done, its effects are applied.
  Held().SetState(Weapon::kStateAiming);
  Tick();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateApplyingWeapon);
  // Done with no shot left (its block: state at 8, shots left at 52): the retreat.
  uint8_t block[Weapon::kDataSize];
  Held().SnapshotTo(block);
  block[8] = static_cast<uint8_t>(Weapon::kStateDone);
  std::memset(block + 52, 0, 4);
  ASSERT_EQ(Held().RestoreFrom(block), Weapon::kDataSize);
  logic->StartMain_WeaponFired();
  Tick();
  EXPECT_EQ(logic->GetMainState(), BaseTurnLogic::kStateRetreatTime);
}

TEST_F(TurnMachineTest, TheFuseButtonStepsOrSetsTheOptionOfTheWeapon) {
  PlayToInTurn();
  // A frame with nothing pressed, then one with the buttons newly pressed.
  const auto press = [&](uint32_t buttons, uint8_t fuse) {
    Pad(0);
    players->AdvanceFrame();
    logic->InputUpdate(now, 0, 0);
    RawPadRecord sample;
    sample.buttons = buttons;
    sample.analogue[6] = fuse;
    sample.inputKind = PadSource::kInputLocal;
    players->InputPad(0, sample);
    players->AdvanceFrame();
    logic->InputUpdate(now, 0, 0);
  };
  constexpr uint32_t kFuse = 0x8, kFuseFromByte6 = 0x40000000;
  first->SetWeapon(kWeaponGrenade);
  weapons->SetPlayerFuse(3);
  press(kFuse, 0);
  EXPECT_EQ(weapons->GetPlayerFuse(), 4);  // the next fuse
  press(kFuse | kFuseFromByte6, 2);
  EXPECT_EQ(weapons->GetPlayerFuse(), 2);  // the pad's own
  press(kFuse | kFuseFromByte6, 0xFF);  // -1: out of range, the first
  EXPECT_EQ(weapons->GetPlayerFuse(), 1);
  first->SetWeapon(kWeaponElectromagnet);
  const uint32_t mode = weapons->GetMagnetMode();
  press(kFuse, 0);
  EXPECT_NE(weapons->GetMagnetMode(), mode);  // a magnet switches its mode
}

TEST_F(TurnMachineTest, TheBurningFlamesStopAtATurnsStartAndBurnAgainAtItsEnd) {
  Flame* flame = weapons->GetFlame(0);
  ASSERT_NE(flame, nullptr);
  flame->Activate();
  flame->Restore(XVector3{50.0f, 500.0f, 0.0f}, 100, 3, 0, 1.0f);
  flame->SetAtRest(true);  // hung in the air: only the turn changes it
  PlayToInTurn();
  EXPECT_TRUE(flame->IsBurning());
  EXPECT_EQ(flame->GetBurnWindowEnd(), 0u);
  EXPECT_EQ(flame->GetActivityId(), ActivityMan::kNoActivity);
  logic->StartMain_EndingTurn();
  EXPECT_EQ(flame->GetBurnWindowEnd(), TaskMan::CurrentGameTime() + 6);
  EXPECT_NE(flame->GetActivityId(), ActivityMan::kNoActivity);
}

TEST_F(TurnMachineTest, TheSnapshotBlockIs80BytesAndThePausedByte) {
  PlayToInTurn();
  logic->AddTurnDamage(30, true);
  logic->AddTurnDamage(7, false);
  logic->SetInputMaskBit(2, true);
  EXPECT_EQ(logic->GetDataSize(), 81u);
  const std::vector<uint8_t> b = BlockOf(*logic);
  EXPECT_EQ(U32At(b, 0), BaseTurnLogic::kStateInTurn);
  EXPECT_EQ(U32At(b, 4), 0u);
  EXPECT_EQ(U32At(b, 12), now);
  EXPECT_EQ(U32At(b, 16), 0u);
  EXPECT_EQ(F32At(b, 20), logic->GetWindSpeed());
  EXPECT_EQ(F32At(b, 24), logic->GetRoundTime());
  EXPECT_EQ(U32At(b, 28), 30u);
  EXPECT_EQ(U32At(b, 32), 7u);
  EXPECT_EQ(U32At(b, 36), logic->GetTurnTimer());
  EXPECT_EQ(U32At(b, 40), 0u);  // pad player
  EXPECT_EQ(U32At(b, 44), 0u);  // current Vunk
  EXPECT_EQ(U32At(b, 48), 0xFFFFFFFFu);  // no dying Vunk
  EXPECT_EQ(U32At(b, 52), 1u);  // the first turn
  EXPECT_EQ(U32At(b, 60), logic->GetIdleTime());
  EXPECT_EQ(U32At(b, 64), logic->GetIdleSpeechTime());
  EXPECT_EQ(U32At(b, 68), 0xFFFF0004u);  // set mask 4, keep mask 0xFFFF
  EXPECT_EQ(U32At(b, 72), 0x0000FFFFu);
  EXPECT_EQ(U32At(b, 76), logic->GetFlags());
  EXPECT_EQ(b[80], 0);  // not paused
  // Restored, the same bytes; another block restored shows in the fields.
  std::vector<uint8_t> other = b;
  other[36] = 0x10;
  ASSERT_EQ(logic->RestoreFrom(other.data()), 81u);
  EXPECT_EQ(logic->GetTurnTimer() & 0xFF, 0x10u);
  ASSERT_EQ(logic->RestoreFrom(b.data()), 81u);
  EXPECT_EQ(BlockOf(*logic), b);
}

TEST_F(TurnMachineTest, AsynchronousMatchStartsAndTheirBroadcasts) {
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  helperGames.SetMatchRunning(true);
  const struct {
    uint32_t matchState;
    bool settled, pastOpening;
    Road expect;
    const char* broadcast;
  } cases[] = {{2, false, false, {BaseTurnLogic::kStateAsyncObserve, 0}, "FeText.TheirTurn"},
               {2, true, false, {BaseTurnLogic::kStateMatchStart, 0}, nullptr},
               {1, false, true, {BaseTurnLogic::kStateTurnHandingOver, 3}, nullptr},
               {1, false, false, {BaseTurnLogic::kStateTeleportIn, 8}, "Comm.TeleportIn.1"},
               {1, true, false, {BaseTurnLogic::kStateTeleportIn, 9}, nullptr}};
  // The local team 0 placed (settled) or not, as the received start state says; past the
  // placement turns once two turns were played.
  AsyncTurnRecord& received = helper.GetReceivedRecord();
  float* start = received.startState.teams[0].vunks[0].startPosition;
  start[0] = 123.0f;
  start[1] = first->GetPosition().y;
  for (const auto& c : cases) {
    helperGames.SetTurnOwner(c.matchState);
    received.startState.teams[0].placementDone = c.settled;
    received.turnsPlayed = c.pastOpening ? 2 : 0;
    first->SetPosition(true, 300.0f, first->GetPosition().y);
    VunksTest::BannerScope banner;
    logic->StartMain_MatchStart();
    Tick();
    EXPECT_EQ(Current(), c.expect) << c.matchState << c.settled << c.pastOpening;
    // With the opponent to move, the local team is shown where the received placement put it.
    EXPECT_EQ(first->GetPosition().x, c.matchState == 2 ? 123.0f : 300.0f) << c.matchState;
    if (c.broadcast) {
      ASSERT_EQ(banner->GetQueue().size(), 1u);
      // No text manager here: the key itself, up until it is closed.
      EXPECT_EQ(banner->GetQueue()[0].text, c.broadcast);
      EXPECT_EQ(banner->GetQueue()[0].displayTime, -1.0f);
    } else {
      EXPECT_TRUE(banner->GetQueue().empty());
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(std::string(SaveManager::GetInstance()->GetSavePath()) + "/" + helperGames.MatchFolder()));
}

// The observed turn's message stays up through the opponent's turn, which nothing else ends: it
// goes when the turn logic is cleaned up with its match, and without a banner nothing happens.
TEST_F(TurnMachineTest, TheObservedTurnsMessageGoesWithTheTurnLogic) {
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  helperGames.SetMatchRunning(true);
  helperGames.SetTurnOwner(2);
  for (bool withBanner : {true, false}) {
    SCOPED_TRACE(withBanner);
    std::unique_ptr<VunksTest::BannerScope> banner;
    if (withBanner) banner = std::make_unique<VunksTest::BannerScope>();
    logic->StartMain_MatchStart();
    Tick();
    EXPECT_EQ(Current(), (Road{BaseTurnLogic::kStateAsyncObserve, 0}));
    if (banner) {
      EXPECT_LE(banner->FramesUntilOpen(), 70u);
      banner->Frames(500);
      EXPECT_TRUE((*banner)->IsSlideAtEnd(true)) << "a turn's message stays until it is closed";
      EXPECT_EQ((*banner)->GetMessageText()->GetText(), "FeText.TheirTurn");
    }
    logic->CleanUp();
    if (banner) {
      EXPECT_TRUE((*banner)->IsClosing());
      EXPECT_LE(banner->FramesUntilHidden(), 70u);
    }
  }
}

}  // namespace
}  // namespace MatchTest
