// The creature's teleports: the targeted teleport's phase deadlines, the span it is hidden,
// its ammunition, sounds and end of turn (and the pre-turn exception), the emergency form, the
// teleport out of the game, arriving by teleport and the bounded random arrival.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "VunkFixture.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"

namespace VunkTest {
namespace {

// A turn logic whose main state the case sets.
class StatedTurnLogic : public ArmedTurnLogic {
 public:
  // Until a case calls this, the turn logic stays in the state it was constructed with, which is
  // how the first case gets its end of turn.
  void SetMain(uint32_t state) { SetState(state, 0); }
};

// The cases drive time by hand: they set the creature's game time and call its state handler
// directly, so no task tree runs and each tick happens exactly when the case says.
class VunkTeleportsTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    AddWeapons();
    activities = New<ActivityMan>(CLSID_ActivityMan);
    activities->Initialize();
    floor = Floor(240);
    v = Make(kSoldier, 0, 60.0f, 40.0f);
    vunks->SetCurrentVunk(0);
  }

  // The phase is the one found after the tick, so the last entry of a completed run holds the
  // phase of the state the creature went into.
  struct Change {
    uint32_t at;  // ms after the first tick
    uint32_t phase;
  };
  // Runs the state's handler every 20 ms from t0 while the creature stays in state (at most
  // 10 s): the phase changes, and the span in which the creature was hidden.
  std::vector<Change> Run(uint32_t t0, uint32_t state, std::pair<uint32_t, uint32_t>* hidden = nullptr) {
    std::vector<Change> changes;
    // Read before the first tick, so a change made by that very tick is recorded, with an offset
    // of 0.
    uint32_t phase = v->GetPhase();
    bool wasShown = true;
    // The state is tested before the tick, so the tick that leaves it is still recorded. The 10 s
    // limit lets a teleport that never finishes fail its checks instead of hanging the test.
    for (uint32_t t = t0; t <= t0 + 10000 && v->GetState() == state; t += 20) {
      v->SetGameTime(t);
      v->UpdateState();
      if (v->GetPhase() != phase || v->GetState() != state) changes.push_back({t - t0, v->GetPhase()});
      phase = v->GetPhase();
      const bool shown = (v->GetFlagsA() & Vunk::kFlagShown) != 0;
      // Only the edges are written: a creature that is never hidden leaves the caller's pair as it
      // was, and with several spans the last one wins.
      if (hidden && wasShown && !shown) hidden->first = t - t0;
      if (hidden && !wasShown && shown) hidden->second = t - t0;
      wasShown = shown;
    }
    return changes;
  }
  static bool Heard(const std::vector<std::string>& sounds, const char* name) {
    return std::any_of(sounds.begin(), sounds.end(), [&](const std::string& s) { return s.find(name) != std::string::npos; });
  }

  // No call hands this object to the creature, yet its state decides the end-of-turn flag and it
  // counts the ammunition used, so it has to live as long as the case.
  StatedTurnLogic turns;
  ZelPtr<ActivityMan> activities;
  float floor = 0.0f;
  Vunk* v = nullptr;
};

TEST_F(VunkTeleportsTest, TheTargetedTeleportRunsItsDeadlinesHiddenInTheMiddleAndEndsTheTurn) {
  v->EnterTeleport();
  for (uint32_t t : {2000u, 2020u}) {  // no target chosen yet
    v->SetGameTime(t);
    v->UpdateState();
    EXPECT_EQ(v->GetPhase(), 1u);
  }
  weapons->SetTarget({100.0f, 100.0f, 0.0f});
  // Drops what was heard so far, so the sounds checked at the end come from the confirmation or
  // later.
  TakeSounds();
  v->SetGameTime(2040);
  v->UpdateState();  // the target is confirmed
  ASSERT_EQ(v->GetPhase(), 2u);
  // The confirming tick at 2040 sets the first deadline 1000 ms ahead.
  EXPECT_EQ(v->GetDeadline(), 3040u);
  EXPECT_EQ(activities->GetActivityCount(), 1u);
  EXPECT_EQ(stats.GetUtilityPoints(), 1u);

  // Starts at zero so that a span that never happened gives 20 in the checks below and fails them.
  std::pair<uint32_t, uint32_t> hidden{0, 0};
  const std::vector<Change> changes = Run(2060, Vunk::kStateTeleporting, &hidden);
  // Deadlines 1000, 1000, 1000, 500, 1000, 1000 and 2000 ms after the confirmation (the first
  // tick of the run is 20 ms after it).
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {{1000, 3}, {2000, 4}, {3000, 5}, {3500, 6},
                                                               {4500, 7}, {5500, 8}, {7500, 0}};
  ASSERT_EQ(changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Offsets count from 2060 but the deadlines from 2040, hence the 20: the last change comes at
    // 9540, which is offset 7480 and 7500 ms after the confirmation.
    EXPECT_EQ(changes[i].at + 20, expected[i].first) << i;
    EXPECT_EQ(changes[i].phase, expected[i].second) << i;
  }
  EXPECT_EQ(hidden.first + 20, 2000u);   // hidden at the end of phase 3
  EXPECT_EQ(hidden.second + 20, 4500u);  // shown again in phase 6
  EXPECT_EQ(v->GetState(), Vunk::kStateAirborne);
  EXPECT_FLOAT_EQ(v->GetPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(v->GetPosition().y, 97.0f);  // the target 3 lower
  // The fall is measured from the arrival height, not from the 40 where the creature was before.
  EXPECT_FLOAT_EQ(v->GetFallStartHeight(), 97.0f);
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagEndTurn, 0u);
  EXPECT_EQ(turns.GetAmmoUsed(0, kWeaponTeleport), 1);
  EXPECT_FALSE(weapons->IsWeaponInUse());
  EXPECT_EQ(activities->GetActivityCount(), 0u);
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_TRUE(Heard(sounds, "teleport_in"));
  EXPECT_TRUE(Heard(sounds, "teleport_out"));
}

TEST_F(VunkTeleportsTest, ATeleportPutAwayMidWayLeavesNoActivityToWaitFor) {
  v->EnterTeleport();
  // With the target set before the first tick, that tick confirms it and starts the activity at
  // once.
  weapons->SetTarget({100.0f, 100.0f, 0.0f});
  v->SetGameTime(2000);
  v->UpdateState();
  ASSERT_EQ(activities->GetActivityCount(), 1u);
  // This comes in phase 2, long before the deadline that ends the teleport, so putting the utility
  // away has to give the activity back itself; otherwise the count would stay at 1.
  v->PutAwayUtility(kWeaponNone);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_EQ(activities->GetActivityCount(), 0u);
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagShown, 0u);
}

TEST_F(VunkTeleportsTest, ATeleportInThePreTurnChecksDoesNotEndTheTurn) {
  // Apart from this state the steps are those of a normal targeted teleport, which does set the
  // end-of-turn flag.
  turns.SetMain(BaseTurnLogic::kStatePreTurn);
  v->EnterTeleport();
  weapons->SetTarget({100.0f, 100.0f, 0.0f});
  Run(2000, Vunk::kStateTeleporting);
  EXPECT_EQ(v->GetState(), Vunk::kStateAirborne);
  EXPECT_EQ(v->GetFlagsA() & Vunk::kFlagEndTurn, 0u);
}

TEST_F(VunkTeleportsTest, TheEmergencyTeleportTakesNoAmmunitionMakesNoSoundAndAlwaysEndsTheTurn) {
  // The same state that spares the targeted teleport its end of turn, to show that this form
  // ignores it.
  turns.SetMain(BaseTurnLogic::kStatePreTurn);
  vunks->TeleportTeam(0);
  ASSERT_EQ(v->GetState(), Vunk::kStateTeleporting2);
  EXPECT_EQ(v->GetPhase(), 1u);
  // No case code sets a target here; the team teleport has already chosen one, kept for comparison
  // with the landing place.
  const XVector3 target = v->GetTeleportTarget();
  TakeSounds();
  const std::vector<Change> changes = Run(3000, Vunk::kStateTeleporting2);
  // One change from phase 1 to 2 on the first tick, then the seven deadlines. That first tick is
  // the confirmation, so the offsets need no 20 ms correction here.
  ASSERT_EQ(changes.size(), 8u);
  EXPECT_EQ(changes[0].at, 0u);  // no target to wait for
  EXPECT_EQ(changes.back().at, 7500u);
  EXPECT_EQ(v->GetState(), Vunk::kStateAirborne);
  EXPECT_FLOAT_EQ(v->GetPosition().x, target.x);
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagEndTurn, 0u);
  EXPECT_EQ(turns.GetAmmoUsed(0, kWeaponTeleport), 0);
  EXPECT_EQ(stats.GetUtilityPoints(), 1u);
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_FALSE(Heard(sounds, "teleport_in") || Heard(sounds, "teleport_out"));
}

TEST_F(VunkTeleportsTest, LeavingTheGameParksTheCreatureOutOfPlayAndKeepsTheEnemy) {
  TeamLogic teams;
  teams.SetNumTeams(2);
  Vunk* ally = Make(kScout, 0, 90.0f, 40.0f);
  Vunk* enemy = Make(kHeavy, 1, 110.0f, 40.0f);
  // The current creature is on team 0, and it leaves together with its ally.
  vunks->TeleportAlliesOut();
  EXPECT_EQ(ally->GetState(), Vunk::kStateTeleportedOut);
  EXPECT_NE(enemy->GetState(), Vunk::kStateTeleportedOut);
  ASSERT_EQ(v->GetState(), Vunk::kStateTeleportedOut);
  EXPECT_TRUE(v->IsTeleportingOut());
  const std::vector<Change> changes = Run(2000, Vunk::kStateTeleportedOut);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back().at, 2020u);  // a tick to start, then 1000 ms out and 1000 ms hidden
  EXPECT_FALSE(v->IsInPlay());
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_FLOAT_EQ(v->GetPosition().x, -999.9f);
  EXPECT_FLOAT_EQ(v->GetPosition().y, 999.9f);
  // The creature must hold no activity once it is parked.
  EXPECT_EQ(v->GetActivity(), -1);
  EXPECT_TRUE(enemy->IsInPlay());
}

TEST_F(VunkTeleportsTest, TeleportInBringsTheCreatureInHealedOfPoisonUnderItsNewName) {
  v->SetInPlay(false);
  v->m_Name = "Old";
  v->SetFlagsB(v->GetFlagsB() | Vunk::kFlagBPoisoned);
  // The arrival takes its start from this clock, as the creature's own game time is not set here:
  // 5000 plus 1000 gives the deadline of 6000.
  SetTime(5000);
  v->TeleportIn(70, {110.0f, 60.0f, 0.0f}, "Newcomer");
  EXPECT_TRUE(v->IsInPlay());
  EXPECT_EQ(v->GetHealth(), 70);
  EXPECT_EQ(v->GetFlagsB() & Vunk::kFlagBPoisoned, 0u);
  EXPECT_STREQ(v->GetName().c_str(), "Newcomer");
  EXPECT_EQ(v->GetState(), Vunk::kStateTeleporting);
  // An arrival joins the sequence at phase 5, skipping the choice of target and the departure.
  EXPECT_EQ(v->GetPhase(), 5u);
  EXPECT_EQ(v->GetDeadline(), 6000u);
  EXPECT_FLOAT_EQ(v->GetPosition().x, 110.0f);
  EXPECT_FLOAT_EQ(v->GetTeleportTarget().y, 60.0f);
  EXPECT_EQ(activities->GetActivityCount(), 1u);
  EXPECT_TRUE(hud.IsVunkLabelShown(0));
  // It appears at the target and falls from there.
  const std::vector<Change> changes = Run(6000, Vunk::kStateTeleporting);
  // Phases 6, 7 and 8, then the change out of the state.
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].phase, 6u);
  EXPECT_EQ(v->GetState(), Vunk::kStateAirborne);
}

TEST_F(VunkTeleportsTest, ARandomArrivalWithNoRoomIsBoundedAndKeepsThePosition) {
  Floor(0);  // earth everywhere: no place to stand
  // Set after the land is filled, so there is a known position to compare with once every search
  // has failed.
  v->SetPosition(true, 60.0f, 40.0f);
  testing::internal::CaptureStdout();
  v->TeleportInAtRandom(50);
  const std::string log = testing::internal::GetCapturedStdout();
  size_t lines = 0;
  // Each failed search logs one line, so the number of lines shows that the searches stop at their
  // limit.
  for (size_t at = log.find("didn't place vunk"); at != std::string::npos; at = log.find("didn't place vunk", at + 1))
    ++lines;
  EXPECT_EQ(lines, Vunk::kRandomTeleportSearches);
  EXPECT_FLOAT_EQ(v->GetPosition().x, 60.0f);
  EXPECT_FLOAT_EQ(v->GetPosition().y, 40.0f);
  // Finding no room does not cancel the arrival: it starts where the creature is, with the health
  // given and a name, though none was passed.
  EXPECT_EQ(v->GetState(), Vunk::kStateTeleporting);
  EXPECT_EQ(v->GetHealth(), 50);
  EXPECT_FALSE(v->GetName().IsEmpty());
}

TEST_F(VunkTeleportsTest, ARandomArrivalOnOpenLandStandsOnTheGround) {
  testing::internal::CaptureStdout();
  v->TeleportInAtRandom(40);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(log.find("didn't place vunk"), std::string::npos);
  const XVector3 at = v->GetTeleportTarget();
  EXPECT_GE(at.x, 0.0f);
  EXPECT_LE(at.x, Land().GetWorldWidth());
  // One unit of tolerance below the floor's height; a target inside the earth would lie further
  // down.
  EXPECT_GE(at.y, floor - 1.0f);
  EXPECT_EQ(v->GetPhase(), 5u);
}

}  // namespace
}  // namespace VunkTest
