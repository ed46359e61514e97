// What an idle creature does while another has the turn: the behaviour that wins and the ties,
// watching and flinching from a round, looking at the creature on turn and back, the victory
// dance with its line, grief, the random line a creature says, and a creature read from a turn
// record idling alike whatever it went through before.
#include <gtest/gtest.h>

#include <algorithm>

#include "VunkFixture.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/VunkTurnRecord.h"
#include "VunksVUD/Weapons/BazookaRound.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "XBase/XRandom.h"

namespace VunkTest {
namespace {

// A turn logic in the round-over state.
class RoundOverLogic : public BaseTurnLogic {
 public:
  RoundOverLogic() { SetState(kStateRoundOver, 0); }
};

class VunkIdleTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    ClearTeams();
    vunks->Initialize();  // no creature yet: the victory dances, the phantom, the meshes
    AddTeam(2, {kSoldier, kSoldier}, {"Alpha", "Beta"}, 0);
    AddTeam(1, {kHeavy}, {"Gamma"}, 1);
    Floor(200);
  }
  Vunk* Standing(float x, uint32_t team) {
    const float floor = Land().GetPixelToLandY(200);
    Vunk* v = Make(kSoldier, team, x, floor + 1.001f * PixelHeight());
    v->SetState(Vunk::kStateIdle);
    EXPECT_TRUE(v->SnapToGround(false, false, true));
    v->SetSpeechBank(1);
    v->SetGameTime(now);
    return v;
  }
  // A creature whose idle behaviour k is in progress, its end passed and started long ago.
  void InProgress(Vunk* v, uint32_t k) {
    v->SetGameTime(now - 5000);
    v->SetIdleState(k);
    v->SetGameTime(now);
  }
  int32_t Playing(const Vunk* v) const { return v->GetBodyMesh()->GetCurrentAnimation(); }
  size_t Count(const std::vector<std::string>& sounds, const std::string& name) const {
    return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), name));
  }
  // The creature was busy (not idle) in a tick at the current time.
  void Busy(Vunk* v) {
    v->SetState(Vunk::kStateJumping);
    v->SetPhase(2);  // crouching: it waits
    v->LogicUpdate(now);
  }
  // Seeds the generator so that its next float is below limit.
  void SeedBelow(float limit) {
    for (uint32_t seed = 1;; ++seed) {
      ZelRandSeed(seed);
      if (ZelRandFloat() < limit) {
        ZelRandSeed(seed);
        return;
      }
    }
  }

  uint32_t now = 20000;
};

TEST_F(VunkIdleTest, AWeakCreatureRestsInItsLowHealthPose) {
  Vunk* v = Standing(20.0f, 0);
  v->m_Health = 24;
  InProgress(v, Vunk::kIdleRest);
  v->ChooseIdleBehaviour();
  EXPECT_EQ(v->GetIdleBehaviour(), Vunk::kIdleWeak);
  EXPECT_EQ(Playing(v), v->GetAnimIndex(Vunk::kAnimLowHealth));
  // Rest itself plays the low-health pose below 25 health, or when poisoned.
  v->m_Health = 100;
  v->SetFlagsB(v->GetFlagsB() | Vunk::kFlagBPoisoned);
  EXPECT_EQ(v->IdleStateAnimToPlay(Vunk::kIdleRest), v->GetAnimIndex(Vunk::kAnimLowHealth));
  v->SetFlagsB(0);
  EXPECT_EQ(v->IdleStateAnimToPlay(Vunk::kIdleRest), v->GetAnimIndex(Vunk::kAnimBreathe));
}

TEST_F(VunkIdleTest, TiesGoToTheLowerNumberButTheBehaviourInProgressKeepsATieWithRest) {
  WeaponMan& weapons = AddWeapons();
  Vunk* v = Standing(20.0f, 0);
  v->SetPosition(true, 20.0f, 16.0f);
  Round* round = weapons.GetBazookaRound();
  round->SetPosition(true, 30.0f, 26.0f);  // d² = 200: flinching is worth 0.5, as much as rest
  weapons.SetCurrentRound(round);
  ASSERT_EQ(v->IdleStateStrength(Vunk::kIdleFlinch), 0.5f);
  const struct {
    uint32_t inProgress;
    uint32_t chosen;
  } cases[] = {{Vunk::kIdleRest, Vunk::kIdleRest}, {Vunk::kIdleFlinch, Vunk::kIdleFlinch},
               {Vunk::kIdleHurt, Vunk::kIdleRest}};
  for (const auto& c : cases) {
    InProgress(v, c.inProgress);
    SeedBelow(0.8f);  // the fidget below 0.48
    DrawTrace trace;
    v->ChooseIdleBehaviour();
    EXPECT_EQ(v->GetIdleBehaviour(), c.chosen) << c.inProgress;
    EXPECT_EQ(trace.Count("Vunk::IdleStateStrength -- result"), 1u) << c.inProgress;  // every evaluation
  }
  // Two behaviours at full strength: the lower number.
  RoundOverLogic logic;
  TeamLogic teams;
  teams.SetWinningTeam(0);
  weapons.SetCurrentRound(nullptr);
  v->m_Health = 20;
  InProgress(v, Vunk::kIdleRest);
  v->ChooseIdleBehaviour();
  EXPECT_EQ(v->GetIdleBehaviour(), Vunk::kIdleWeak);
}

TEST_F(VunkIdleTest, ARoundWithinTwentyUnitsMakesTheCreatureFlinchAndScreamOnce) {
  WeaponMan& weapons = AddWeapons();
  Vunk* v = Standing(20.0f, 0);
  Vunk* current = Standing(90.0f, 1);
  vunks->SetCurrentVunk(vunks->FindVunkIndex(current));
  Round* round = weapons.GetBazookaRound();
  weapons.SetCurrentRound(round);
  InProgress(v, Vunk::kIdleRest);
  // At 30 units the round is watched.
  round->SetPosition(true, 50.0f, v->GetPosition().y);
  v->ChooseIdleBehaviour();
  EXPECT_EQ(v->GetIdleBehaviour(), Vunk::kIdleWatchRound);
  EXPECT_EQ(v->IdleStateStrength(Vunk::kIdleFlinch), 0.0f);
  // Within 20 (d² 25) the creature flinches, screaming once for the whole flinch.
  round->SetPosition(true, 25.0f, v->GetPosition().y);
  EXPECT_EQ(v->IdleStateStrength(Vunk::kIdleWatchRound), 0.0f);
  TakeSounds();
  size_t screams = 0;
  for (uint32_t t = now; t < now + 3000; t += 20) {
    SetTime(t);
    v->SetGameTime(t);
    v->ChooseIdleBehaviour();
    screams += Count(TakeSounds(), "Misc/Scream_1");
  }
  EXPECT_EQ(v->GetIdleBehaviour(), Vunk::kIdleFlinch);
  EXPECT_EQ(Playing(v), v->GetAnimIndex(Vunk::kAnimAttention));
  EXPECT_EQ(screams, 1u);
  (void)current;
}

TEST_F(VunkIdleTest, ACreatureLooksAtTheOneOnTurnAndBackWhenItStops) {
  Vunk* v = Standing(20.0f, 0);
  v->SetFacingRight(true);
  Vunk* current = Standing(30.0f, 1);  // straight ahead
  Busy(current);
  vunks->SetCurrentVunk(vunks->FindVunkIndex(current));
  v->SetIdleState(Vunk::kIdleWatchCurrent);
  v->UpdateLook(Vunk::kIdleWatchCurrent);
  EXPECT_FLOAT_EQ(v->GetLookValue(), 1.0f);
  EXPECT_EQ(Playing(v), v->GetAnimIndex(Vunk::kAnimLookAround));
  EXPECT_FLOAT_EQ(v->GetBodyMesh()->GetAnimationTime(), 1.0f);  // the pose held where it looks
  // Facing left, the same target is behind: 0.
  v->SetFacingRight(false);
  v->UpdateLook(Vunk::kIdleWatchCurrent);
  EXPECT_FLOAT_EQ(v->GetLookValue(), 0.0f);
  v->SetFacingRight(true);
  v->UpdateLook(Vunk::kIdleWatchCurrent);
  // Once the creature on turn has been still for 3 s the look ends, looking back mid-way.
  v->SetGameTime(now + 3000);
  v->ChooseIdleBehaviour();
  EXPECT_EQ(v->GetIdleBehaviour(), Vunk::kIdleLookBack);
  EXPECT_EQ(Playing(v), v->GetAnimIndex(Vunk::kAnimLookBackMid));
  EXPECT_FLOAT_EQ(v->GetBodyMesh()->GetAnimationTime(), 1.0f);
  EXPECT_EQ(v->GetIdleEnd(), now + 3000 + 1000);  // "LookBackMid" is 2 s long, played from 1 s
}

TEST_F(VunkIdleTest, TheLookBackFollowsWhereTheCreatureLooked) {
  Vunk* v = Standing(20.0f, 0);
  const struct {
    float look;
    uint32_t anim;
  } cases[] = {{0.3f, Vunk::kAnimLookFwdUp},  {0.6f, Vunk::kAnimLookBackUp},  {1.0f, Vunk::kAnimLookBackMid},
               {1.4f, Vunk::kAnimLookBackDown}, {1.6f, Vunk::kAnimLookFwdDown}, {0.5f, Vunk::kAnimBreathe},
               {1.8f, Vunk::kAnimBreathe},    {0.1f, Vunk::kAnimBreathe}};
  for (const auto& c : cases) {
    v->SetLookValue(c.look);
    EXPECT_EQ(v->IdleStateAnimToPlay(Vunk::kIdleLookBack), v->GetAnimIndex(c.anim)) << c.look;
  }
}

TEST_F(VunkIdleTest, TheWinnersDanceAndTheFirstSaysTheVictoryLineOnce) {
  RoundOverLogic logic;
  TeamLogic teams;
  teams.SetNumTeams(2);  // each its own group, dancing dance 0
  teams.SetWinningTeam(0);
  Vunk* first = Standing(20.0f, 0);
  Vunk* second = Standing(40.0f, 0);
  Vunk* loser = Standing(60.0f, 1);
  EXPECT_EQ(first->IdleStateStrength(Vunk::kIdleVictory), 1.0f);
  EXPECT_EQ(loser->IdleStateStrength(Vunk::kIdleVictory), 0.0f);
  TakeSounds();
  first->StartVictoryIdle();
  second->StartVictoryIdle();
  loser->StartGriefIdle();
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_EQ(Count(sounds, "Speech/Classic/flawless"), 1u);  // no winner is dead
  EXPECT_EQ(Count(sounds, "Speech/Classic/victory"), 0u);
  EXPECT_TRUE(teams.IsVictoryLineSaid());
  EXPECT_EQ(first->GetIdleBehaviour(), Vunk::kIdleVictory);
  EXPECT_EQ(Playing(first), vunks->GetVictoryDanceAnim(0));
  EXPECT_NE(Playing(first), -1);
  // Grief plays its animation with the behaviour in progress recorded as rest.
  EXPECT_EQ(loser->GetIdleBehaviour(), Vunk::kIdleRest);
  EXPECT_EQ(Playing(loser), loser->GetAnimIndex(Vunk::kAnimSadShakeHead));

  // With a winner dead the line is "victory".
  teams.SetVictoryLineSaid(false);
  Vunk* fallen = Standing(80.0f, 0);
  fallen->m_Health = 0;
  teams.EditTeam(0).numVunks = 1;
  teams.EditTeam(0).vunkIds[0] = static_cast<uint32_t>(vunks->FindVunkIndex(fallen));
  ASSERT_EQ(teams.GetNumDeadVunks(0), 1u);
  SetTime(now + 1000);
  second->StartVictoryIdle();
  EXPECT_EQ(Count(TakeSounds(), "Speech/Classic/victory"), 1u);
}

// The device that played the moments before a hand-over and the one that rebuilt the level from
// its record hold the same creature: what moved it before the record was taken and the record
// does not carry is gone from both, and they go on idling alike, drawing alike.
TEST_F(VunkIdleTest, ACreatureReadFromATurnRecordIdlesAsOneRebuiltFromItWhateverMovedItBefore) {
  Vunk* played = Standing(20.0f, 0);
  InProgress(played, Vunk::kIdleRest);
  VunkTurnRecord record;
  played->WriteTurnRecord(record);
  const struct {
    const char* what;
    void (*before)(Vunk&, uint32_t now);
  } cases[] = {
      {"hurt by its own shot 2.5 s before", [](Vunk& v, uint32_t t) { v.SetSelfHurtTime(t - 2500); }},
      {"a team-mate died 1 s before, 10 units away", [](Vunk& v, uint32_t t) { v.SetGrief(t - 1000, 10.0f); }},
  };
  for (const auto& c : cases) {
    Vunk* rebuilt = Standing(60.0f, 0);
    c.before(*played, now);
    ASSERT_TRUE(played->ReadTurnRecord(record)) << c.what;
    ASSERT_TRUE(rebuilt->ReadTurnRecord(record)) << c.what;
    // Tick by tick, the first tick where the two part (0: none).
    uint32_t parted = 0;
    for (uint32_t t = now + 20; t <= now + 3000 && parted == 0; t += 20) {
      SetTime(t);
      struct Seen {
        uint32_t behaviour, end, draws;
        bool operator==(const Seen&) const = default;
      } seen[2];
      for (const size_t i : {0u, 1u}) {
        Vunk* v = i == 0 ? played : rebuilt;
        ZelRandSeed(t);
        v->SetGameTime(t);
        v->ChooseIdleBehaviour();
        seen[i] = {v->GetIdleBehaviour(), v->GetIdleEnd(), ZelRandGetState()->count};
      }
      if (!(seen[0] == seen[1])) parted = t;
    }
    EXPECT_EQ(parted, 0u) << c.what;
  }
}

TEST_F(VunkIdleTest, ARandomLineIsDrawnEvenWhenNotSaid) {
  Vunk* v = Standing(20.0f, 0);
  const uint32_t lines[3] = {0, 2, 11};
  for (const bool phantom : {false, true}) {
    v->SetFlagsA(phantom ? v->GetFlagsA() | Vunk::kFlagPhantom : v->GetFlagsA() & ~Vunk::kFlagPhantom);
    SetTime(now += 1000);
    TakeSounds();
    DrawTrace trace;
    v->PlayRandomSound(lines, 3, -1, false);
    EXPECT_EQ(trace.Count("Vunk::PlayRandomSound -- idx"), 1u);
    EXPECT_EQ(TakeSounds().size(), phantom ? 0u : 1u);
  }
  // Without a speech bank there is nothing to say.
  v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagPhantom);
  v->SetSpeechBank(-1);
  SetTime(now += 1000);
  v->PlayRandomSound(lines, 3, -1, false);
  EXPECT_TRUE(TakeSounds().empty());
}

}  // namespace
}  // namespace VunkTest
