#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AIFixture.h"
#include "VunksVUD/AI/AIPadPresses.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "XBase/XRandom.h"

namespace AITest {
namespace {

// A code of no group (8): it stays on the stack, so a case's plan never runs dry under it.
constexpr int32_t kHold = 0x8000;

std::vector<int32_t> Commands(const std::vector<TickRecord>& ticks) {
  std::vector<int32_t> out;
  for (const TickRecord& t : ticks)
    if (out.empty() || out.back() != t.command) out.push_back(t.command);
  return out;
}

// Whether want appears in order (not necessarily together) in got.
bool InOrder(const std::vector<int32_t>& got, const std::vector<int32_t>& want) {
  size_t at = 0;
  for (int32_t c : got)
    if (at < want.size() && c == want[at]) ++at;
  return at == want.size();
}

class AIManTest : public AIWorld {
 protected:
  // A tick in which the held weapon answers the held aim and fire buttons as a Vunk would: the
  // aim turns 7 degrees and the power rises 0.2 a tick.
  TickRecord TickWithWeapon() {
    const uint32_t held = ai->GetPad().buttons;
    Weapon& w = *weapons->GetCurrentWeapon();
    // The Vunk's own update hands its aim to the weapon: both turn together.
    const float turn = (held & AIMan::kButtonAimUp) ? 7.0f : (held & AIMan::kButtonAimDown) ? -7.0f : 0.0f;
    if (turn != 0.0f) {
      w.SetAimAngle(w.GetAimAngle() + turn);
      me->SetAim(w.GetAimAngle());
    }
    if (held & AIMan::kButtonFire) w.SetPower(w.GetPower() + 0.2f);
    return Tick();
  }
  // A tick in the game's order: the computer player's update first, then the Vunk and its weapon
  // acting on the sample latched by the input pass, the one sent in the tick before (7 degrees of
  // aim a tick, 0.2 of power). Letting go of fire fires: the angle and power then are kept.
  struct Fired {
    uint32_t count = 0;
    float angle = 0.0f, power = 0.0f;
  };
  void TickInGameOrder(Fired& fired) {
    const uint32_t latched = m_Sent;
    m_Sent = Tick().buttons;
    Weapon& w = *weapons->GetCurrentWeapon();
    const float turn = (latched & AIMan::kButtonAimUp) ? 7.0f : (latched & AIMan::kButtonAimDown) ? -7.0f : 0.0f;
    if (turn != 0.0f) me->SetAim(me->GetAim() + turn);
    w.SetAimAngle(me->GetAim());
    if (latched & AIMan::kButtonFire) {
      w.SetPower(w.GetPower() + 0.2f);
    } else if (m_Charging) {
      ++fired.count;
      fired.angle = w.GetAimAngle();
      fired.power = w.GetPower();
    }
    m_Charging = (latched & AIMan::kButtonFire) != 0;
  }
  uint32_t m_Sent = 0;
  bool m_Charging = false;
  std::vector<TickRecord> RunTurn(uint32_t max = 3000) {
    std::vector<TickRecord> ticks;
    for (uint32_t i = 0; i < max && !ai->GetStack().IsEmpty(); ++i) ticks.push_back(TickWithWeapon());
    return ticks;
  }
  // Only the bazooka (and the skip go) in the team's hands: the planner's tests of the bazooka
  // from near the land's left end at the enemy 90 to its right, both standing on the land.
  void ArmWithBazookaOnly() {
    logic->SetAllAmmo(0);
    logic->SetAmmo(kWeaponBazooka, -1);
    logic->SetAmmo(kWeaponSkipGo, -1);
    me->SetPosition(XVector3{20.0f, floor + 0.5f, 0.0f}, true);
    enemy->SetPosition(XVector3{110.0f, floor + 0.5f, 0.0f}, true);
    me->SetFacingRight(false);
    weapons->GetCurrentWeapon()->SetAimAngle(0.0f);
    weapons->GetCurrentWeapon()->SetPower(0.0f);
  }
};

TEST_F(AIManTest, ABazookaTurnRunsFromCrateSearchToRetreatWithOneTickTaps) {
  ArmWithBazookaOnly();
  tickVunks = true;  // the Vunk walks to the shot's node on its own update
  ai->StartTurn();
  EXPECT_EQ(Stack(), (std::vector<int32_t>{SHOT_TAKE_SHOT, SHOT_FIND_BEST, CRATE_SEARCH}));
  // The Vunk asks to leave the hot seat at once, so that its crate walk takes its crates.
  EXPECT_TRUE(me->TakeReadyRequest());
  const std::vector<TickRecord> ticks = RunTurn();
  ASSERT_TRUE(ai->GetStack().IsEmpty());
  const std::vector<int32_t> run = Commands(ticks);
  EXPECT_TRUE(InOrder(run, {CRATE_SEARCH, CRATE_WALK, SHOT_FIND_BEST, TEST_RESET, TEST_SEARCH, TEST_PICK_WEAPON,
                            TEST_WEAPON, TEST_SKIP_GO, SHOT_TAKE_SHOT, SHOT_WALK, SHOT_SELECT_WEAPON,
                            SHOT_FACE_SHOT_DIRECTION, PAD_PRESS_RIGHT, PAD_RELEASE_RIGHT, WAIT_VUNK_IDLE, SHOT_AIM,
                            SHOT_POWERUP, WAIT_WEAPON_FIRED, RETREAT_FULL, RETREAT_WALK}));
  // The planner's shot, found by the bazooka's tests and facing the enemy, played as planned:
  // weapon choice, exact aim (its aim error added) and power.
  const Shot& best = shots->BestShot();
  EXPECT_EQ(best.eWeapon, kWeaponBazooka);
  EXPECT_EQ(best.Direction, 1);
  EXPECT_GT(best.fScore, 0.0f);
  EXPECT_EQ(vunks->GetStoredWeapon(), kWeaponBazooka);
  EXPECT_EQ(me->GetAim(), best.fAimAngle);
  EXPECT_EQ(weapons->GetCurrentWeapon()->GetPower(), best.fPower);
  // Each press is released in the very next tick.
  for (size_t i = 0; i < ticks.size(); ++i) {
    if (ticks[i].command != PAD_PRESS_RIGHT) continue;
    EXPECT_TRUE(ticks[i].buttons & AIMan::kButtonRight);
    ASSERT_LT(i + 1, ticks.size());
    EXPECT_EQ(ticks[i + 1].command, PAD_RELEASE_RIGHT);
    EXPECT_FALSE(ticks[i + 1].buttons & AIMan::kButtonRight);
  }
  // The computer's game player took the samples, with the computer's source.
  EXPECT_EQ(ComputerPlayer()->input.inputKind, AIMan::kPadSourceComputer);
  EXPECT_EQ(ComputerPlayer()->input.buttons, 0u);
}

// Drawing the homing missile puts the Vunk in its target choice, where it turns only once a target
// is set: the missile must still leave facing the way its test flew.
TEST_F(AIManTest, AHomingMissileLeavesFacingItsPlannedWay) {
  logic->SetAllAmmo(0);
  logic->SetAmmo(kWeaponHomingMissile, -1);
  for (const int32_t direction : {1, 0}) {
    me->SetPosition(XVector3{60.0f, floor + 0.5f, 0.0f}, true);
    me->SetFacingRight(direction == 0);
    me->SetState(Vunk::kStateIdle);
    Shot& best = shots->GetBestShot();
    best.Reset();
    best.eWeapon = kWeaponHomingMissile;
    best.uNodeId = 0;
    best.Direction = direction;
    best.fAimAngle = 70.0f;
    best.fPower = 0.5f;
    best.vTarget = XVector2f{direction == 1 ? 150.0f : 10.0f, floor + 5.0f};
    SetStack({kHold, SHOT_TAKE_SHOT});
    // The Vunk takes the computer's samples through its own input pass, as in a match.
    bool charged = false;
    for (uint32_t n = 0; n < 400 && !charged; ++n) {
      const TickRecord t = Tick();
      PadState& pad = me->GetPad();
      pad.previousButtons = pad.down;
      pad.pressed = t.buttons & ~pad.down;
      pad.released = pad.down & ~t.buttons;
      pad.down = pad.held = t.buttons;
      me->LogicUpdate(now);
      charged = t.command == SHOT_POWERUP;
    }
    ASSERT_TRUE(charged) << "direction " << direction;
    EXPECT_EQ(me->IsFacingRight() ? 1 : 0, direction) << "faces the planned way when it fires";
    ai->EndTurn();
  }
}

TEST_F(AIManTest, ATurnWithoutABetterShotSkipsTheGo) {
  logic->SetAllAmmo(0);
  logic->SetAmmo(kWeaponSkipGo, -1);
  ai->StartTurn();
  const std::vector<int32_t> run = Commands(RunTurn());
  ASSERT_TRUE(ai->GetStack().IsEmpty());
  EXPECT_TRUE(InOrder(run, {TEST_SKIP_GO, TEST_WEAPON, SHOT_TAKE_SHOT, SHOT_SELECT_WEAPON, WAIT_1_SEC, PAD_PRESS_CROSS,
                            PAD_RELEASE_CROSS}));
  EXPECT_EQ(vunks->GetStoredWeapon(), kWeaponSkipGo);
}

TEST_F(AIManTest, NoSampleWhileEmptyPausedOrRestarting) {
  const auto sentinel = [&] { ComputerPlayer()->input.buttons = 0xABCDu; };
  sentinel();
  Tick();
  EXPECT_EQ(ComputerPlayer()->input.buttons, 0xABCDu) << "empty stack";

  SetStack({kHold, PAD_PRESS_RIGHT});
  sentinel();
  FrameworkHooks hooks{};
  hooks.getPauseCount = [] { return 1u; };
  SetFrameworkHooks(hooks);
  Tick();
  SetFrameworkHooks({});
  EXPECT_EQ(ComputerPlayer()->input.buttons, 0xABCDu) << "paused";
  EXPECT_EQ(ai->GetStack().Count(), 2);

  common.SetRestartMark(true);
  Tick();
  common.SetRestartMark(false);
  EXPECT_EQ(ComputerPlayer()->input.buttons, 0xABCDu) << "restarting";
  EXPECT_EQ(ai->GetStack().Count(), 2);

  Tick();
  EXPECT_EQ(ComputerPlayer()->input.buttons, AIMan::kButtonRight);
}

TEST_F(AIManTest, CodesOfNoGroupDoNothing) {
  for (int32_t code : {0x0001, 0x0FFF, 0x8000, 0x9001, 0xF00A}) {
    SetStack({code});
    Tick();
    Tick();
    EXPECT_EQ(Stack(), std::vector<int32_t>{code}) << code;
    EXPECT_EQ(ai->GetPad().buttons, 0u) << code;
  }
}

TEST_F(AIManTest, AJumpLeftFacingRightTurnsWaitsUntilStandingThenJumps) {
  me->SetFacingRight(true);
  SetNodes(me->GetPosition(), {{80.0f, floor + 0.5f, 0, 2}});
  SetStack({kHold, 1, MOVE_JUMP_LEFT});
  std::vector<TickRecord> ticks;
  for (int i = 0; i < 3; ++i) ticks.push_back(Tick());
  me->SetState(Vunk::kStateTurning);  // turning round: the wait holds
  for (int i = 0; i < 3; ++i) ticks.push_back(Tick());
  me->SetState(Vunk::kStateIdle);
  while (ai->GetStack().Count() > 1) ticks.push_back(Tick());
  const std::vector<int32_t> want = {MOVE_JUMP_LEFT, PAD_PRESS_LEFT, PAD_RELEASE_LEFT, WAIT_VUNK_IDLE, WAIT_VUNK_IDLE,
                                     WAIT_VUNK_IDLE, WAIT_VUNK_IDLE, PAD_PRESS_SQUARE, PAD_RELEASE_SQUARE, WAIT_VUNK_IDLE};
  std::vector<int32_t> got;
  for (const TickRecord& t : ticks) got.push_back(t.command);
  EXPECT_EQ(got, want);
  EXPECT_EQ(ticks[1].buttons, AIMan::kButtonLeft);
  EXPECT_EQ(ticks[7].buttons, AIMan::kButtonJump);
  EXPECT_EQ(ticks[8].buttons, 0u);
}

TEST_F(AIManTest, ABackflipIsTwoJumpTapsInFourTicks) {
  me->SetFacingRight(true);
  SetStack({kHold, 1, MOVE_BACKFLIP_FACING_RIGHT});
  Tick();
  std::vector<uint32_t> buttons;
  std::vector<int32_t> got;
  for (int i = 0; i < 5; ++i) {
    const TickRecord t = Tick();
    got.push_back(t.command);
    buttons.push_back(t.buttons);
  }
  EXPECT_EQ(got, (std::vector<int32_t>{PAD_PRESS_SQUARE, PAD_RELEASE_SQUARE, PAD_PRESS_SQUARE, PAD_RELEASE_SQUARE,
                                       WAIT_VUNK_IDLE}));
  EXPECT_EQ(buttons, (std::vector<uint32_t>{AIMan::kButtonJump, 0, AIMan::kButtonJump, 0, 0}));
}

TEST_F(AIManTest, WalksPutTheVunkOnItsNodeWhenStuckOrPastIt) {
  struct Case {
    const char* name;
    int32_t code;
    float nodeDx;         // the node's x from the Vunk's
    uint32_t minTicks;    // the walk ends no sooner
    uint32_t maxTicks;    // and no later
  };
  const Case cases[] = {
      {"stuck walking left", MOVE_WALK_LEFT, -50.0f, 21, 24},
      {"stuck walking right", MOVE_WALK_RIGHT, 50.0f, 21, 24},
      {"more than 6 past the node on the left", MOVE_WALK_LEFT, 6.5f, 2, 2},
      {"more than 6 past the node on the right", MOVE_WALK_RIGHT, -6.5f, 2, 2},
      {"within 1 of the node", MOVE_WALK_LEFT, -0.5f, 2, 2},
  };
  tickVunks = true;  // the Vunk's own update keeps its previous position
  for (const Case& c : cases) {
    const XVector3 start{100.0f, floor + 0.5f, 0.0f};
    me->SetPosition(start, true);
    const XVector3 node{start.x + c.nodeDx, start.y, 0.0f};
    SetNodes(start, {{node.x, node.y, 0, c.code == MOVE_WALK_LEFT ? 0 : 1}});
    SetStack({kHold, 1, c.code});
    uint32_t ticks = 0;
    const uint32_t button = c.code == MOVE_WALK_LEFT ? AIMan::kButtonLeft : AIMan::kButtonRight;
    // The button is held until the tick that puts the Vunk on its node; the walk ends in the
    // tick after it, when the Vunk has taken the release.
    bool released = false;
    while (ai->GetStack().Count() > 1 && ticks < 40) {
      const TickRecord t = Tick();
      ++ticks;
      if (ai->GetStack().Count() > 1) {
        if (released) ADD_FAILURE() << c.name << ": the walk lasts one tick past the release";
        released = t.buttons == 0;
        if (!released) {
          EXPECT_EQ(t.buttons, button) << c.name;
        }
      }
    }
    EXPECT_GE(ticks, c.minTicks) << c.name;
    EXPECT_LE(ticks, c.maxTicks) << c.name;
    EXPECT_EQ(me->GetPosition().x, node.x) << c.name;
    EXPECT_EQ(ai->GetPad().buttons, 0u) << c.name;
  }
}

TEST_F(AIManTest, AWalkOnTheSameWayKeepsTheButtonDown) {
  const XVector3 start{100.0f, floor + 0.5f, 0.0f};
  me->SetPosition(start, true);
  SetNodes(start, {{start.x - 0.5f, start.y, 0, 0}, {start.x - 0.7f, start.y, 1, 0}});
  SetStack({kHold, 2, MOVE_WALK_LEFT, 1, MOVE_WALK_LEFT});
  Tick();
  EXPECT_EQ(ai->GetStack().Count(), 3);
  EXPECT_EQ(ai->GetPad().buttons, AIMan::kButtonLeft) << "the next code walks on the same way";
  Tick();
  EXPECT_EQ(ai->GetStack().Count(), 3) << "released, on the node, for one more tick";
  EXPECT_EQ(ai->GetPad().buttons, 0u);
  Tick();
  EXPECT_EQ(ai->GetStack().Count(), 1);
}

TEST_F(AIManTest, AWalkRouteFollowsTheParentsFirstMoveOnTop) {
  // 0 start, 1 walk right from 0, 2 jump left from 1, 3 backflip (kind 4) from 2.
  SetNodes({100.0f, 0.0f, 0.0f}, {{110, 0, 0, 1}, {100, 0, 1, 2}, {90, 0, 2, 4}});
  SetStack({});
  ai->PushWalkRoute(3);
  EXPECT_EQ(Stack(), (std::vector<int32_t>{3, MOVE_BACKFLIP_FACING_RIGHT, 2, MOVE_JUMP_LEFT, 1, MOVE_WALK_RIGHT}));
  EXPECT_EQ(ai->GetStuckCounter(), 0u);
}

TEST_F(AIManTest, AStuckJetPackFlightGivesThePlanUpAndPlansAgainInTurn) {
  tickVunks = true;
  for (uint32_t state : {BaseTurnLogic::kStateInTurn, BaseTurnLogic::kStateRetreatTime}) {
    logic->SetMainState(state);
    AStarMan::GetInstance()->Reset();
    AStarMan::GetInstance()->GetPath().Push(0, "ChunkId");
    SetStack({kHold, MOVE_JETPACK});
    uint32_t ticks = 0;
    while (ai->GetStack().Count() == 2 && Stack()[1] == MOVE_JETPACK && ticks < 40) {
      Tick();
      ++ticks;
    }
    EXPECT_GE(ticks, 21u);
    EXPECT_LE(ticks, 24u);
    const std::vector<int32_t> want = state == BaseTurnLogic::kStateInTurn
                                          ? std::vector<int32_t>{SHOT_TAKE_SHOT, SHOT_FIND_BEST, WAIT_VUNK_IDLE}
                                          : std::vector<int32_t>{WAIT_VUNK_IDLE};
    EXPECT_EQ(Stack(), want) << state;
    EXPECT_TRUE(AStarMan::GetInstance()->IsCommandStackEmpty()) << "the turn's end resets the route";
  }
  // A flight whose path is used up is over.
  SetStack({kHold, MOVE_JETPACK});
  Tick();
  EXPECT_EQ(Stack(), std::vector<int32_t>{kHold});
}

TEST_F(AIManTest, ARopeMoveThatEndsWithActionsLeftLetsThePlanGoOn) {
  vunks->CreatePhantom();  // the ropes
  tickVunks = true;
  AIRopeMan& rope = AIRopeMan::GetInstance();
  // A kept plan up into open sky: the rope never holds, and the move ends with actions left.
  ASSERT_TRUE(rope.BeginSearch(me->GetPosition().x, me->GetPosition().y, me->GetPosition().x + 40.0f,
                               me->GetPosition().y))
      << "no roof over this land";
  rope.KeepRoute();
  SetStack({kHold, MOVE_ROPE});
  ComputerPlayer()->input.buttons = 0xABCDu;
  Tick();
  EXPECT_TRUE(rope.HasCommands());
  Tick();
  EXPECT_EQ(ComputerPlayer()->input.buttons, 0xABCDu) << "the rope move drives the pad itself";
  uint32_t ticks = 2;
  while (Stack().size() == 2 && ticks < 200) {
    Tick();
    ++ticks;
  }
  EXPECT_EQ(Stack(), std::vector<int32_t>{kHold});
  EXPECT_FALSE(rope.HasCommands());
  Tick();
  EXPECT_EQ(ComputerPlayer()->input.buttons, 0u) << "the computer's samples go out again";
}

// --- Waits ----------------------------------------------------------------------------------------

TEST_F(AIManTest, WaitsEndWhenTheirConditionHoldsOrTheirTimeIsUp) {
  const auto run = [&](int32_t code, uint32_t max, const std::function<void(uint32_t)>& each = {}) {
    SetStack({kHold, code});
    uint32_t n = 0;
    while (ai->GetStack().Count() == 2 && n <= max) {
      if (each) each(n);
      Tick();
      ++n;
    }
    return n;
  };
  me->SetState(Vunk::kStateIdle);
  EXPECT_EQ(run(WAIT_VUNK_IDLE, 600), 1u) << "idle";
  me->SetState(Vunk::kStateChoosingTarget);
  EXPECT_EQ(run(WAIT_VUNK_IDLE, 600), 1u) << "drawing a weapon";
  me->SetState(Vunk::kStateTurning);
  EXPECT_EQ(run(WAIT_VUNK_IDLE, 600), 502u) << "gives up once past 10000 ms";
  EXPECT_EQ(ai->GetWaitTimer(), 10020u);
  me->SetState(Vunk::kStateIdle);

  EXPECT_EQ(run(WAIT_1_SEC, 100), 51u) << "1000 ms after the entry tick";
  EXPECT_EQ(run(WAIT_SAFE, 100), 51u) << "1000 ms without activity";
  int32_t busy = -1;
  EXPECT_EQ(run(WAIT_SAFE, 200,
                [&](uint32_t n) {
                  if (n == 30) busy = activities->AddActivity("case", ActivityMan::kTypeGlobal, nullptr);
                  if (n == 40) activities->RemoveActivity(busy);
                }),
            91u)
      << "an activity starts the second again";
  busy = activities->AddActivity("case", ActivityMan::kTypeGlobal, nullptr);
  EXPECT_EQ(run(WAIT_NO_ACTIVITY, 20, [&](uint32_t n) {
              if (n == 5) activities->RemoveActivity(busy);
            }),
            6u);

  weapons->GetCurrentWeapon()->SetState(Weapon::kStateCharging);
  EXPECT_EQ(run(WAIT_WEAPON_FIRED, 20, [&](uint32_t n) {
              if (n == 3) weapons->GetCurrentWeapon()->SetState(Weapon::kStateIdle);
            }),
            4u);

  for (const auto& [flight, ticks] : std::vector<std::pair<uint32_t, uint32_t>>{{100, 4}, {40, 1}, {20, 1}, {0, 1}}) {
    shots->GetBestShot().uFlightTime = flight;
    EXPECT_EQ(run(WAIT_DETONATION_TIME, 100), ticks) << "flight " << flight;
  }
}

// --- Aim and power ------------------------------------------------------------------------------------

TEST_F(AIManTest, AimHoldsOneButtonUntilTheAngleIsReachedThenSetsItExactly) {
  struct Case {
    float from, to;
    uint32_t button;
  };
  ASSERT_TRUE(weapons->SelectWeapon(kWeaponBazooka, 0));
  for (const Case& c : {Case{0.0f, 30.0f, AIMan::kButtonAimUp}, Case{50.0f, 30.0f, AIMan::kButtonAimDown},
                        Case{-10.0f, -40.5f, AIMan::kButtonAimDown}, Case{20.0f, 20.0f, AIMan::kButtonAimDown}}) {
    weapons->GetCurrentWeapon()->SetAimAngle(c.from);
    shots->GetBestShot().fAimAngle = c.to;
    SetStack({kHold, SHOT_AIM});
    shots->GetBestShot().eWeapon = kWeaponGrenade;  // no aim error: the angle is reached exactly
    VunkTest::DrawTrace trace;
    uint32_t seen = 0;
    bool released = false;
    for (uint32_t n = 0; ai->GetStack().Count() == 2 && n < 50; ++n) {
      const TickRecord t = TickWithWeapon();
      seen |= t.buttons;
      released = released || t.buttons == 0;
      if (!released) {
        EXPECT_EQ(t.buttons, c.button) << c.from << " to " << c.to;
        EXPECT_TRUE(c.button == AIMan::kButtonAimUp ? AIReplayAimUp : AIReplayAimDown) << "set in every match";
      }
    }
    EXPECT_EQ(seen & ~c.button, 0u) << "never the other button";
    EXPECT_EQ(me->GetAim(), c.to);
    EXPECT_EQ(ai->GetPad().buttons, 0u);
    EXPECT_FALSE(AIReplayAimUp || AIReplayAimDown);
    EXPECT_EQ(trace.Count("ShotMan::AddAimError -- fAimError"), 0u) << "a grenade gets no aim error";
  }
}

// A Vunk that came to rest without standing (on a slope's edge, say) does not turn its aim at
// all: the aim must still end, at the planned angle, and leave the turn time to fire.
TEST_F(AIManTest, AnAimThatNeverTurnsEndsAtThePlannedAngleInTime) {
  ASSERT_TRUE(weapons->SelectWeapon(kWeaponBazooka, 0));
  for (const float to : {30.0f, -40.0f}) {
    weapons->GetCurrentWeapon()->SetAimAngle(0.0f);
    me->SetAim(0.0f);
    shots->GetBestShot().eWeapon = kWeaponGrenade;  // no aim error
    shots->GetBestShot().fAimAngle = to;
    SetStack({kHold, SHOT_AIM});
    uint32_t ticks = 0;
    while (ai->GetStack().Count() == 2 && ticks < 1000) {
      Tick();  // nothing turns
      ++ticks;
    }
    EXPECT_LE(ticks * 20, AIMan::kAimLimitMs + 40) << "to " << to;
    EXPECT_GT(ticks * 20, 1500u) << "a whole sweep of the aim has its time first";
    EXPECT_EQ(me->GetAim(), to);
    EXPECT_EQ(ai->GetPad().buttons, 0u);
    EXPECT_FALSE(AIReplayAimUp || AIReplayAimDown);
  }
}

TEST_F(AIManTest, PowerUpHoldsFireUntilThePowerThenSetsItExactly) {
  weapons->GetCurrentWeapon()->SetPower(0.0f);
  shots->GetBestShot().fPower = 0.5f;
  SetStack({kHold, SHOT_POWERUP});
  std::vector<uint32_t> held;
  while (ai->GetStack().Count() == 2 && held.size() < 20) held.push_back(TickWithWeapon().buttons);
  EXPECT_EQ(held, (std::vector<uint32_t>{AIMan::kButtonFire, AIMan::kButtonFire, AIMan::kButtonFire, 0, 0}));
  EXPECT_EQ(weapons->GetCurrentWeapon()->GetPower(), 0.5f);
}

// The Vunk turns and the weapon charges once more in the tick of the release, as they act on the
// sample of the tick before: the shot must still leave at the planned angle and power.
TEST_F(AIManTest, AShotFiresAtThePlannedAngleAndPowerThoughTheVunkActsOnTheSampleOfTheTickBefore) {
  struct Case {
    float from, to, power;
  };
  ASSERT_TRUE(weapons->SelectWeapon(kWeaponBazooka, 0));
  for (const Case& c : {Case{0.0f, 30.0f, 0.5f}, Case{50.0f, 30.5f, 0.9f}, Case{-10.0f, -40.5f, 0.3f},
                        Case{20.0f, 20.0f, 0.2f}}) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " power " << c.power);
    me->SetAim(c.from);
    weapons->GetCurrentWeapon()->SetAimAngle(c.from);
    weapons->GetCurrentWeapon()->SetPower(0.0f);
    Shot& best = shots->GetBestShot();
    best.eWeapon = kWeaponGrenade;  // no aim error
    best.fAimAngle = c.to;
    best.fPower = c.power;
    SetStack({kHold, SHOT_POWERUP, SHOT_AIM});
    m_Sent = 0;
    m_Charging = false;
    Fired fired;
    // On until the commands are done and the weapon has seen the release.
    for (uint32_t n = 0; (ai->GetStack().Count() > 1 || m_Charging) && n < 100; ++n) TickInGameOrder(fired);
    ASSERT_EQ(ai->GetStack().Count(), 1u);
    ASSERT_EQ(fired.count, 1u);
    EXPECT_EQ(fired.angle, c.to);
    EXPECT_EQ(fired.power, c.power);
    EXPECT_EQ(ai->GetPad().buttons, 0u);
  }
}

// Drawing a weapon other than the one in hand sets the fuse back to 3: a thrown shot must still fly
// with the fuse its test flew with.
TEST_F(AIManTest, AThrownShotKeepsItsTestedFuseWhenAnotherWeaponWasInHand) {
  struct Case {
    int32_t weapon;
    uint32_t fuse;
  };
  for (const Case c : {Case{kWeaponGrenade, 1}, Case{kWeaponClusterBomb, 2}, Case{kWeaponBananaBomb, 5}}) {
    SCOPED_TRACE(c.weapon);
    ASSERT_TRUE(me->SelectWeapon(kWeaponBazooka));
    Shot& best = shots->GetBestShot();
    best.eWeapon = c.weapon;
    best.uFuse = c.fuse;
    best.uNodeId = 0;
    best.Direction = me->IsFacingRight() ? 1 : 0;
    SetStack({kHold, SHOT_TAKE_SHOT});
    for (uint32_t i = 0; i < 10 && ai->GetStack().Peek(0) != SHOT_FACE_SHOT_DIRECTION; ++i) Tick();
    ASSERT_EQ(ai->GetStack().Peek(0), SHOT_FACE_SHOT_DIRECTION);
    EXPECT_EQ(me->GetWeapon(), c.weapon);
    EXPECT_EQ(weapons->GetPlayerFuse(), static_cast<int32_t>(c.fuse));
  }
}

// --- Tests ----------------------------------------------------------------------------------------------

TEST_F(AIManTest, WithNoEnemyLeftTheTurnBecomesASearchAndASkippedGo) {
  for (int variant = 0; variant < 2; ++variant) {
    enemy->m_Health = variant == 0 ? 0 : 100;
    enemy->SetInPlay(variant != 0 ? false : true);
    SetStack({SHOT_TAKE_SHOT, TEST_SKIP_GO, TEST_PICK_WEAPON, TEST_SEARCH, TEST_RESET});
    Tick();
    EXPECT_EQ(Stack(), (std::vector<int32_t>{SHOT_TAKE_SHOT, TEST_SKIP_GO, TEST_SEARCH})) << variant;
  }
  enemy->m_Health = 100;
  enemy->SetInPlay(true);
  SetStack({SHOT_TAKE_SHOT, TEST_SKIP_GO, TEST_PICK_WEAPON, TEST_SEARCH, TEST_RESET});
  Tick();
  EXPECT_EQ(Stack(), (std::vector<int32_t>{SHOT_TAKE_SHOT, TEST_SKIP_GO, TEST_PICK_WEAPON, TEST_SEARCH}));
}

TEST_F(AIManTest, ADrawnRopeIsTestedAsSkipGoAndUtilitiesCanBeForbidden) {
  WeaponPriorityList* list = WeaponPriorityList::GetInstance();
  list->Clear();
  list->Append(kWeaponRope, 5);
  SetStack({TEST_PICK_WEAPON});
  Tick();
  EXPECT_EQ(Stack(), (std::vector<int32_t>{TEST_PICK_WEAPON, kWeaponSkipGo, TEST_WEAPON}));
  // The list exhausted, the picking ends.
  SetStack({kHold, TEST_PICK_WEAPON});
  Tick();
  EXPECT_EQ(Stack(), std::vector<int32_t>{kHold});

  list->Clear();
  for (uint32_t w : {kWeaponJetPack, kWeaponBazooka, kWeaponTeleport, kWeaponRope}) list->Append(w, 15);
  SetStack({kHold, TEST_FORBID_UTILTIES});
  Tick();
  EXPECT_EQ(Stack(), std::vector<int32_t>{kHold});
  ASSERT_EQ(list->GetCount(), 4u);
  EXPECT_EQ(list->GetEntry(0).weight, 0u);
  EXPECT_EQ(list->GetEntry(1).weight, 15u);
  EXPECT_EQ(list->GetEntry(2).weight, 0u);
  EXPECT_EQ(list->GetEntry(3).weight, 0u);
}

TEST_F(AIManTest, WeaponTestsRunOverTicksAndEndWithTheirWeapon) {
  // The bazooka's 51 simulated tests take more than one tick's 60 steps; they end with the
  // code and its weapon popped and the bazooka as the best shot.
  enemy->SetPosition(XVector3{200.0f, floor + 0.5f, 0.0f}, true);
  positions->Reset(me->GetPosition().x, me->GetPosition().y);
  ASSERT_TRUE(shots->BuildTargetList(me));
  SetStack({kHold, kWeaponBazooka, TEST_WEAPON});
  uint32_t ticks = 0;
  while (ai->GetStack().Count() > 1 && ticks < 500) {
    Tick();
    ++ticks;
  }
  EXPECT_GT(ticks, 1u);
  EXPECT_EQ(Stack(), std::vector<int32_t>{kHold});
  EXPECT_EQ(shots->BestShot().eWeapon, kWeaponBazooka);
  EXPECT_EQ(shots->GetTestCount(), 51u);
  // Nothing to test: the code and its weapon go at once.
  SetStack({kHold, kWeaponEarthquake, TEST_WEAPON});
  Tick();
  EXPECT_EQ(Stack(), std::vector<int32_t>{kHold});
}

TEST_F(AIManTest, AVunkThatMayNotMoveSkipsCratesSearchesAndRetreats) {
  DataElement<TeamData>(game->m_Team, 0)->SetArtilleryMode(true);
  SetNodes({20.0f, floor + 0.5f, 0.0f}, {{30.0f, floor + 0.5f, 0, 1}});
  const uint32_t steps = positions->GetStepCount();
  SetStack({kHold, CRATE_SEARCH});
  Tick();
  EXPECT_EQ(Stack(), std::vector<int32_t>{kHold});
  SetStack({kHold, RETREAT_FULL});
  Tick();
  EXPECT_EQ(Stack(), std::vector<int32_t>{kHold});
  SetStack({kHold, RETREAT_QUICK});
  Tick();
  EXPECT_EQ(Stack(), std::vector<int32_t>{kHold});
  SetStack({kHold, TEST_SEARCH});
  Tick();
  EXPECT_EQ(Stack(), (std::vector<int32_t>{kHold, TEST_NO_SEARCH}));
  Tick();
  EXPECT_EQ(Stack(), std::vector<int32_t>{kHold});
  EXPECT_EQ(positions->GetStepCount(), steps) << "no search ran";
  EXPECT_EQ(positions->GetNumNodes(), 1u) << "only where the Vunk stands";
  EXPECT_EQ(positions->GetNodePosition(0).x, me->GetPosition().x);
}

TEST_F(AIManTest, SearchesUseTheirLimitsAndRetreatsWalkOutOfTheBlast) {
  scheme->SetRetreatTime(3.0f);
  struct Case {
    int32_t code;
    uint32_t limit;
    std::vector<int32_t> then;
  };
  for (const Case& c : {Case{CRATE_SEARCH, 200, {kHold, CRATE_WALK}}, Case{RETREAT_FULL, 150, {kHold, RETREAT_WALK}},
                        Case{TEST_SEARCH, 2000, {kHold}}}) {
    SetStack({kHold, c.code});
    Tick();
    EXPECT_EQ(Stack(), (std::vector<int32_t>{kHold, c.code})) << c.code;
    EXPECT_EQ(positions->GetStepCount(), 30u) << "30 steps a tick";
    for (uint32_t ticks = 1; ticks < 100 && Stack().size() > 1 && Stack()[1] == c.code; ++ticks) Tick();
    EXPECT_EQ(Stack(), c.then) << c.code;
    EXPECT_LE(positions->GetStepCount(), c.limit + 2) << c.code;
    EXPECT_GT(positions->GetNumNodes(), 1u) << "the floor has places on both sides";
  }
  // With the planned shot ending where the Vunk stands, the retreat walks to the best node and a
  // quick retreat walks; with it ending far away a quick retreat stays.
  Shot& best = shots->GetBestShot();
  best.eWeapon = kWeaponBazooka;
  best.vEndPos = me->GetPosition();
  SetStack({kHold, RETREAT_FULL});
  for (uint32_t ticks = 0; ticks < 100 && Stack().size() > 1 && Stack()[1] == RETREAT_FULL; ++ticks) Tick();
  const uint32_t node = positions->GetBestNode();
  ASSERT_NE(node, 0u);
  EXPECT_GT(positions->GetNode(node).score, positions->GetNode(0).score);
  Tick();
  ASSERT_GE(Stack().size(), 3u);
  EXPECT_EQ(Stack()[1], static_cast<int32_t>(node)) << "the route ends at the best node";
  for (float far : {0.0f, 400.0f}) {
    best.vEndPos = XVector3{me->GetPosition().x + far, me->GetPosition().y, 0.0f};
    SetStack({kHold, RETREAT_QUICK});
    for (uint32_t ticks = 0; ticks < 100 && Stack().size() > 1 && Stack()[1] == RETREAT_QUICK; ++ticks) Tick();
    EXPECT_EQ(Stack(), far == 0.0f ? (std::vector<int32_t>{kHold, RETREAT_WALK}) : std::vector<int32_t>{kHold});
    EXPECT_EQ(positions->GetNodeExplosionRisk(0) < 0.0f, far == 0.0f);
  }
}

// --- The turn's end, replays and snapshots -------------------------------------------------------------------

TEST_F(AIManTest, EndTurnReleasesEverythingAndResetsThePlanners) {
  SetStack({SHOT_TAKE_SHOT, PAD_PRESS_CROSS});
  Tick();
  ASSERT_EQ(ComputerPlayer()->input.buttons, AIMan::kButtonFire);
  me->GetPad().down = 0x30;
  AStarMan::GetInstance()->GetPath().Push(1, "ChunkId");
  AIRopeMan::GetInstance().StartMove();
  ASSERT_TRUE(AIRopeMan::GetInstance().HasCommands());
  weapons->SelectSimulationRound(kWeaponBazooka);
  me->SetFlagsA(me->GetFlagsA() | Vunk::kFlagThinking);
  ai->EndTurn();
  EXPECT_TRUE(ai->GetStack().IsEmpty());
  EXPECT_EQ(ComputerPlayer()->input.buttons, 0u) << "one sample with every button released";
  EXPECT_EQ(me->GetPad().down, 0u);
  EXPECT_EQ(weapons->GetSimulationWeapon(), -1);
  EXPECT_FALSE(me->GetFlagsA() & Vunk::kFlagThinking);
  EXPECT_TRUE(AStarMan::GetInstance()->IsCommandStackEmpty());
  EXPECT_FALSE(AIRopeMan::GetInstance().HasCommands());
  // And StartTurn keeps a plan it finds.
  SetStack({kHold});
  ai->StartTurn();
  EXPECT_EQ(Stack(), std::vector<int32_t>{kHold});
}

TEST_F(AIManTest, DuringAReplayTheSampleCarriesTheReplaySourceAndTheFlagsFollow) {
  replay.StartPlayback();
  const XVector3 start{100.0f, floor + 0.5f, 0.0f};
  me->SetPosition(start, true);
  SetNodes(start, {{start.x - 30.0f, start.y, 0, 0}});
  SetStack({kHold, 1, MOVE_WALK_LEFT});
  Tick();
  EXPECT_EQ(ComputerPlayer()->input.inputKind, AIMan::kPadSourceReplay);
  EXPECT_EQ(ComputerPlayer()->input.buttons, AIMan::kButtonLeft);
  EXPECT_TRUE(AIReplayWalkLeft);
  me->SetPosition(XVector3{start.x - 30.0f, start.y, 0.0f}, true);
  Tick();
  EXPECT_FALSE(AIReplayWalkLeft);

  SetStack({kHold, PAD_PRESS_CROSS});
  Tick();
  EXPECT_TRUE(AIReplayFire);

  me->SetFacingRight(true);
  shots->GetBestShot().Direction = 0;
  SetStack({kHold, SHOT_FACE_SHOT_DIRECTION});
  Tick();
  EXPECT_TRUE(AIReplayFaceLeft);
  EXPECT_FALSE(AIReplayFaceRight);
  me->SetFacingRight(false);
  shots->GetBestShot().Direction = 1;
  SetStack({kHold, SHOT_FACE_SHOT_DIRECTION});
  Tick();
  EXPECT_FALSE(AIReplayFaceLeft);
  EXPECT_TRUE(AIReplayFaceRight);
  AIPadPresses::ClearAll();
  EXPECT_FALSE(AIReplayFaceRight || AIReplayFire || AIReplayWalkLeft);
}

TEST_F(AIManTest, OutsideAReplayTheWalkAndFireFlagsStayDown) {
  SetStack({kHold, PAD_PRESS_CROSS});
  Tick();
  EXPECT_FALSE(AIReplayFire);
  EXPECT_EQ(ComputerPlayer()->input.inputKind, AIMan::kPadSourceComputer);
}

TEST_F(AIManTest, TheSnapshotBlockHoldsItsFieldsAtTheirOffsets) {
  ASSERT_EQ(ai->GetDataSize(), 1113u);
  ai->GetRandom().Rand();
  ai->StartTurn();
  Tick();  // CRATE_SEARCH: a search of one step, then CRATE_WALK pushed
  SetStack({SHOT_TAKE_SHOT, kHold, PAD_PRESS_FUSE});
  Tick();
  std::vector<uint8_t> block(ai->GetDataSize() + 8, 0xEE);
  ASSERT_EQ(ai->SnapshotTo(block.data()), 1113u);
  const auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, &block[at], 4);
    return v;
  };
  const XRandom::State_t& s = ai->GetRandom().GetState();
  EXPECT_EQ(u32(0), s.count);
  EXPECT_EQ(u32(8), s.data[0]);
  EXPECT_EQ(u32(20), s.data[3]);
  for (size_t i = 24; i < 36; ++i) EXPECT_EQ(block[i], 0) << i;
  EXPECT_EQ(static_cast<int32_t>(u32(36)), SHOT_TAKE_SHOT);
  EXPECT_EQ(static_cast<int32_t>(u32(40)), kHold);
  EXPECT_EQ(static_cast<int32_t>(u32(1060)), 1);
  EXPECT_EQ(u32(1064), AIMan::kButtonFuse);
  EXPECT_EQ(block[1064 + 22], 0) << "player id";
  EXPECT_EQ(block[1064 + 23], AIMan::kPadSourceComputer);
  EXPECT_EQ(static_cast<int32_t>(u32(1088)), PAD_PRESS_FUSE);
  EXPECT_EQ(static_cast<int32_t>(u32(1092)), PAD_PRESS_FUSE);
  EXPECT_EQ(u32(1104), ai->GetWaitTimer());
  EXPECT_EQ(u32(1108), ai->GetStuckCounter());
  EXPECT_EQ(block[1113], 0xEE) << "nothing past the block";

  // Outside bytes that would reach past the stack or the generator's words are refused.
  std::vector<uint8_t> bad = block;
  const uint32_t top = 300, bank = 9;
  std::memcpy(&bad[1060], &top, 4);
  std::memcpy(&bad[4], &bank, 2);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ai->RestoreFrom(bad.data()), 1113u);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(ai->GetStack().IsEmpty());
  EXPECT_EQ(ai->GetRandom().GetState().bank, 0);
  ai->GetRandom().Rand();  // reads inside the four words
}

TEST_F(AIManTest, ARestoredTurnStartPlaysTheTurnAgainAlike) {
  ArmWithBazookaOnly();
  ai->StartTurn();
  std::vector<uint8_t> start(ai->GetDataSize());
  ai->SnapshotTo(start.data());
  const XRandom::State_t game = *ZelRandGetState();
  const auto play = [&] {
    weapons->GetCurrentWeapon()->SetAimAngle(0.0f);
    weapons->GetCurrentWeapon()->SetPower(0.0f);
    me->SetFacingRight(true);
    std::vector<std::pair<int32_t, uint32_t>> out;
    for (const TickRecord& t : RunTurn()) out.emplace_back(t.command, t.buttons);
    return out;
  };
  const auto first = play();
  ai->RestoreFrom(start.data());
  ZelRandSetState(&game);
  const auto second = play();
  EXPECT_GT(first.size(), 20u);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace AITest
