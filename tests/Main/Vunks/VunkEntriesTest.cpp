// The entries from outside: the fire punch's rise and the roof of a closed land, the blow
// torch's duration, the end of the turn time, taking a creature out of the match, and the team
// voice accepted only by its catalogue name.
#include <gtest/gtest.h>

#include <string>

#include "VunkFixture.h"
#include "Main/Cards/CardTestSupport.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "Support/ScriptedAsyncGames.h"

namespace VunkTest {
namespace {

// Calls the creature's entry points directly and checks the state, deadline, flags and shared
// managers they leave behind. Each test starts with a soldier of team 0 half a unit above a flat
// floor, made the current creature. Several tests run a table of cases on that same creature, so
// each case first resets the state or flags that the one before it changed. The activity manager
// is created before the creature, because ending a turn and leaving the match are also checked
// through its count.
class VunkEntriesTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    activities = New<ActivityMan>(CLSID_ActivityMan);
    activities->Initialize();
    ground = Floor(240);
    v = Make(kSoldier, 0, 60.0f, ground + 0.5f);
    vunks->SetCurrentVunk(0);
  }
  ZelPtr<ActivityMan> activities;
  float ground = 0.0f;
  Vunk* v = nullptr;
};

TEST_F(VunkEntriesTest, AFirePunchRisesUnlessTheRoofOfAClosedLandLeavesNoRoom) {
  // The highest position at which the body still fits under the world's top: its collision height,
  // offset and one spare unit, scaled by the creature's size.
  const float roof =
      Land().GetWorldHeight() - (v->GetCollisionHeight() + v->GetCollisionOffsetY() + 1.0f) * v->GetSizeScale();
  struct Case {
    bool closed;
    float y;
    bool rises;
  };
  // Two units below that line there is too little room in a closed land, while the same height in
  // an open land still allows the rise.
  for (const Case& c : {Case{false, ground + 0.5f, true}, Case{true, ground + 0.5f, true},
                        Case{true, roof - 2.0f, false}, Case{false, roof - 2.0f, true}}) {
    Land().SetClosed(c.closed);
    v->SetPosition(true, 60.0f, c.y);
    // Standing is set on purpose, so that the check below shows the punch clearing it.
    v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagStanding);
    SetTime(3000);
    v->StartFirePunchRise();
    EXPECT_EQ(v->GetState(), Vunk::kStateFirePunchRise);
    EXPECT_FALSE(v->IsStanding());
    EXPECT_EQ(v->GetCollisionFlags() & Vunk::kCollideAll, 0u);
    EXPECT_FLOAT_EQ(v->GetVelocity().y, c.rises ? 100.0f : 0.0f) << c.closed << " " << c.y;
    // 3000 plus a rise of 400 ms gives 3400. Without room the state is still entered, but with no
    // speed and a deadline of 0.
    EXPECT_EQ(v->GetDeadline(), c.rises ? 3400u : 0u) << c.closed << " " << c.y;
  }
}

TEST_F(VunkEntriesTest, TheBlowTorchDigsForItsClassDurationAsTheCardsChangeIt) {
  classes->SetClassParam(VunkClassMan::kBlowTourchDuration, kSoldier, 2.5f);
  SetTime(4000);
  v->StartBlowTorch();
  EXPECT_EQ(v->GetState(), Vunk::kStateBlowTorch);
  // The class parameter is in seconds and the deadline in milliseconds: 4000 + 2.5 * 1000 = 6500.
  // The card below adds 1000 to the duration, which gives 7500 from the same start time.
  EXPECT_EQ(v->GetDeadline(), 6500u);
  EXPECT_FLOAT_EQ(v->GetBlowTorchRamp(), 0.0f);
  EXPECT_FLOAT_EQ(v->m_GravityFactor, 0.0f);
  struct LongerDigs : BaseCard {
    bool ApplyExcavateDurationMod(unsigned& ms) override { ms += 1000; return true; }
  } card;
  TestCardsMan cards;
  cards.PlayObject(card, kCardPowerTools, 0);
  v->StartBlowTorch();
  EXPECT_EQ(v->GetDeadline(), 7500u);
}

TEST_F(VunkEntriesTest, TheTurnTimeRunningOutPutsAwayTheHeldUtilitiesAndEndsControl) {
  for (int32_t id : {kWeaponRope, kWeaponGirder, kWeaponJetPack, kWeaponParachute, kWeaponBridgeKit,
                     kWeaponTeleport, kWeaponPneumaticDrill}) {
    v->SetState(Vunk::kStateIdle);
    v->SetUtility(id);
    v->TurnTimedOut();
    // The teleport and the drill stay in hand when time runs out; the other five are taken away.
    const bool putAway = id != kWeaponTeleport && id != kWeaponPneumaticDrill;
    EXPECT_EQ(v->GetUtility(), putAway ? kWeaponNone : id) << id;
  }
  // The last utility of the loop, the drill, is still held and has to go before the state cases.
  v->SetUtility(kWeaponNone);
  struct Case {
    uint32_t state, phase, afterState, afterPhase;
  };
  // State and phase before, then after. A teleport in phase 1 or a lightning strike in phase 1 is
  // called off, but from phase 3 and phase 2 respectively they carry on. A jump keeps its state
  // and moves from phase 2 to phase 6. Control ends in each case.
  for (const Case& c : {Case{Vunk::kStateSkipGo, 0, Vunk::kStateIdle, 0},
                        Case{Vunk::kStateSurrendering, 0, Vunk::kStateIdle, 0},
                        Case{Vunk::kStateTeleporting, 1, Vunk::kStateIdle, 0},
                        Case{Vunk::kStateTeleporting, 3, Vunk::kStateTeleporting, 3},
                        Case{Vunk::kStateLightningStrike, 1, Vunk::kStateIdle, 0},
                        Case{Vunk::kStateLightningStrike, 2, Vunk::kStateLightningStrike, 2},
                        Case{Vunk::kStateJumping, 2, Vunk::kStateJumping, 6}}) {
    v->SetState(c.state);
    v->SetPhase(c.phase);
    // Cleared each time, so that the flag found afterwards was set by this call.
    v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagEndTurn);
    v->TurnTimedOut();
    EXPECT_EQ(v->GetState(), c.afterState) << c.state;
    EXPECT_EQ(v->GetPhase(), c.afterPhase) << c.state;
    EXPECT_NE(v->GetFlagsA() & Vunk::kFlagEndTurn, 0u) << c.state;
  }
  EXPECT_EQ(activities->GetActivityCount(), 1u);  // one "vunk timed out" for all of them
  // For the phantom the time running out leaves the end of turn flag clear.
  v->SetPhantom(true);
  v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagEndTurn);
  v->TurnTimedOut();
  EXPECT_EQ(v->GetFlagsA() & Vunk::kFlagEndTurn, 0u);
}

TEST_F(VunkEntriesTest, TakenOutOfTheMatchTheCreatureStopsAndItsLabelsHide) {
  // The activity and the shown label give the call something to undo; without them the zero count
  // and the hidden label would prove nothing.
  v->AddActivity("busy");
  v->LogicUpdate(1000);
  ASSERT_TRUE(hud.IsVunkLabelShown(0));
  v->TakeOutOfMatch();
  EXPECT_FALSE(v->IsInPlay());
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagPhysicsSuspended, 0u);
  EXPECT_EQ(v->GetFlagsA() & (Vunk::kFlagShown | Vunk::kFlagEndTurn), 0u);
  EXPECT_FALSE(v->IsCollisionEnabled());
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_EQ(activities->GetActivityCount(), 0u);
  EXPECT_FALSE(hud.IsVunkLabelShown(0));
}

TEST_F(VunkEntriesTest, OnlyACatalogueSpeechBankIsLoadedAsTheTeamVoice) {
  ZelPtr<SoundBankMan> banks = New<SoundBankMan>(CLSID_SoundBankMan);
  v->SetSpeechBank("Classic", "");
  EXPECT_EQ(v->GetSpeechBank(), 1);
  ASSERT_EQ(banks->GetNumBanks(), 1u);
  EXPECT_STREQ(banks->GetBankName(0), "Classic");
  EXPECT_EQ(banks->GetRefCount(0), 1);
  // The name must match exactly: a path, a trailing space, another case, an empty string and null
  // all leave the creature without a voice.
  for (const char* name : {"../../../etc/passwd", "Classic ", "classic", "", static_cast<const char*>(nullptr)}) {
    // The valid bank is loaded again for each name, so that its count has to fall from 1 to 0.
    v->SetSpeechBank("Classic", "");
    testing::internal::CaptureStdout();
    v->SetSpeechBank(name, "pkg");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(v->GetSpeechBank(), -1) << (name ? name : "null");
    EXPECT_EQ(banks->GetRefCount(0), 0) << "the previous voice is given back";
    if (name && *name) {
      EXPECT_NE(log.find("no speech bank"), std::string::npos) << name;
    }
  }
  EXPECT_EQ(banks->GetNumBanks(), 1u);  // nothing else was asked of the manager
}

TEST_F(VunkEntriesTest, ALocalCreatureIsTheSignedInPlayersInAnAsynchronousMatchAndAnyOtherwise) {
  Vunk* theirs = Make(kHeavy, 1, 90.0f, ground + 0.5f);
  EXPECT_TRUE(v->IsLocallyControlled() && theirs->IsLocallyControlled());  // no network game
  NetworkMan net;
  net.SetFlags(true, NetworkMan::kFlagGameRunning, NetworkMan::kFlagEnd);
  EXPECT_TRUE(theirs->IsLocallyControlled());  // no network player named for the team
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  helperGames.SetMatchRunning(true);
  // A bit for each team: 0x1 has bit 0 set, so team 0 is played here and team 1 is not.
  helperGames.SetLocalTeams(0x1);
  EXPECT_TRUE(v->IsLocallyControlled());
  EXPECT_FALSE(theirs->IsLocallyControlled());
}

}  // namespace
}  // namespace VunkTest
