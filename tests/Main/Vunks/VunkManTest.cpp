// The creature manager: creating the teams' creatures (with the caps on what team records may
// ask), placing them (the draws it makes, the same twice from one seed, the two sides of a
// fort game), the phantom's bracket, the current creature's accessors, the paced speech and
// the group teleports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Landscape/RandomLandscape.h"
#include "VunkFixture.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "XBase/XRandom.h"

namespace VunkTest {
namespace {

// The placement tests compare these strings whole with the recorded tags, so a change of wording
// at a draw fails them even when the numbers drawn stay the same.
constexpr const char* kModer = "VunkMan::Initialize -- RandomVunkPlacementModer, result Not used";
constexpr const char* kRandX1 = "LandscapeMan::GetRandomPlacement -- randX 1";
constexpr const char* kRandX2 = "LandscapeMan::GetRandomPlacement -- randX 2";
constexpr const char* kRandY = "LandscapeMan::GetRandomPlacement -- randY";

// The world's set-up leaves the manager without creatures, so each test either calls Initialize or
// adds its own with Make. Where placement should succeed, Floor has to run before Initialize,
// which searches the land for room.
class VunkManTest : public VunkWorld {
 protected:
  // A fresh manager (the creatures of the last one taken out of the collision manager).
  void Restart() {
    // The clean-up has to come before the new manager replaces the old one, because the old
    // creatures are reached through it. The loop covers the full capacity and skips the empty
    // slots, for which GetVunk gives null. Team records and land are left alone, so the next
    // Initialize starts from the same set-up.
    for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i)
      if (Vunk* v = vunks->GetVunk(i)) v->CleanUp();
    if (Vunk* p = vunks->GetPhantom()) p->CleanUp();
    vunks = New<VunkMan>(CLSID_VunkMan);
  }
  // Copies by value, in index order, so one run's result can still be compared after Restart has
  // replaced the manager.
  std::vector<XVector3> Positions() const {
    std::vector<XVector3> out;
    for (uint32_t i = 0; i < vunks->GetNumVunks(); ++i) out.push_back(vunks->GetVunkPosition(i));
    return out;
  }
  // Initialize with the log it wrote.
  std::string Initialize() {
    // The captured text does not reach the console, which is why checks on the log stream it into
    // their failure message. Only one capture can be open at a time, so calls to this helper must
    // not be nested in another.
    testing::internal::CaptureStdout();
    vunks->Initialize();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(VunkManTest, ATwoTeamSetUpMakesItsCreaturesInTeamOrderAndThePhantom) {
  Floor(200);
  // The name has to be in the team record before Initialize, which turns it into the creature's
  // bank number: 1 for "Classic", while the other team, left as the fixture made it, gets -1.
  DataElement<TeamData>(game->m_Team, 0)->SetsSpeechBank(XString("Classic"));
  Initialize();
  ASSERT_EQ(vunks->GetNumVunks(), 2u);
  const struct {
    uint32_t classIndex, team;
    const char* name;
    int32_t bank;
  } expected[] = {{kSoldier, 0, "Alpha", 1}, {kHeavy, 1, "Bravo", -1}};
  for (uint32_t i = 0; i < 2; ++i) {
    const Vunk* v = vunks->GetVunk(i);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetClassIndex(), expected[i].classIndex);
    EXPECT_EQ(v->GetTeam(), expected[i].team);
    EXPECT_STREQ(v->GetName().c_str(), expected[i].name);
    EXPECT_EQ(v->GetSpeechBank(), expected[i].bank);
    EXPECT_TRUE(v->IsInPlay());
    EXPECT_EQ(v->GetCollisionType(), CollisionRecord::kTypeVunk);
  }
  // The phantom exists by now but takes no numbered slot: the count stays 2 and index 2 is empty,
  // so loops over the creatures do not meet it.
  EXPECT_EQ(vunks->GetVunk(2), nullptr);
  const Vunk* phantom = vunks->GetPhantom();
  ASSERT_NE(phantom, nullptr);
  EXPECT_STREQ(phantom->GetName().c_str(), "Phantom vunk(AI)");
  EXPECT_EQ(phantom->GetClassIndex(), kSoldier);
  EXPECT_EQ(phantom->GetCollisionType(), CollisionRecord::kTypePhantomVunk);
  EXPECT_TRUE(phantom->IsPhantom());
  EXPECT_TRUE(phantom->IsPaused());
  EXPECT_FALSE(phantom->IsInPlay());
  // Still pending after Initialize, although outside a fort game the creatures have already been
  // put on the floor by then.
  EXPECT_TRUE(vunks->IsPlacementPending());
  EXPECT_EQ(vunks->GetStoredWeapon(), -1);
  EXPECT_EQ(vunks->GetVictoryDanceAnim(0), 6);  // "Win8" of the "Soldier" mesh
  EXPECT_EQ(vunks->GetVictoryDanceAnim(1), -1);
  EXPECT_EQ(vunks->GetVictoryDanceAnim(2), -1);
}

TEST_F(VunkManTest, TeamsGetAtMostFourCreaturesAndSixteenInAllWithMissingEntriesFilled) {
  Floor(200);
  ClearTeams();
  // Nine are asked for, but only two classes and one name are given. Member 0 is complete; member
  // 1 has class 7, outside 0-3, and becomes a Soldier; members 2 and 3 have no class entry and
  // become Soldiers too. Members 1 to 3 are given names.
  AddTeam(9, {kScout, 7}, {"Only"}, 0);
  const std::string log = Initialize();
  ASSERT_EQ(vunks->GetNumVunks(), 4u);
  const uint32_t classesOf[4] = {kScout, kSoldier, kSoldier, kSoldier};
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(vunks->GetVunk(i)->GetClassIndex(), classesOf[i]) << i;
    EXPECT_FALSE(vunks->GetVunk(i)->GetName().IsEmpty()) << i;
  }
  EXPECT_STREQ(vunks->GetVunk(0)->GetName().c_str(), "Only");
  EXPECT_NE(log.find("team 0 asks for 9 creatures; 4 are made"), std::string::npos) << log;
  EXPECT_NE(log.find("team 0 member 1 has no class 0-3"), std::string::npos) << log;
  EXPECT_NE(log.find("team 0 member 3 has no name"), std::string::npos) << log;

  Restart();
  ClearTeams();
  // Each team asks for five and gets four, so 4 x 4 reaches the total of 16 exactly. The teams
  // fill consecutive slots, which makes the team i / 4: slot 7 belongs to team 1.
  for (uint32_t t = 0; t < 4; ++t) AddTeam(5, {kHeavy, kHeavy, kHeavy, kHeavy, kHeavy}, {"a", "b", "c", "d", "e"}, t);
  Initialize();
  ASSERT_EQ(vunks->GetNumVunks(), 16u);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(vunks->GetVunk(i)->GetTeam(), i / 4) << i;
}

TEST_F(VunkManTest, PlacementDrawsAsItShouldAndIsTheSameTwiceFromOneSeed) {
  const float floor = Floor(200);
  game->SetCurrentTeam(3);
  std::vector<std::string> tags;
  {
    // The seed is set just before the trace opens, and the trace covers Initialize alone. The tags
    // are copied out because the trace is destroyed with the block.
    ZelRandSeed(77);
    DrawTrace trace;
    Initialize();
    tags = trace.Tags();
  }
  const std::vector<XVector3> first = Positions();
  ASSERT_EQ(first.size(), 2u);
  for (const XVector3& p : first) EXPECT_NEAR(p.y, floor + PixelHeight(), 1e-4f);  // on the floor
  // Three draws with unused results, then at least one X and Y pair for each of the two creatures:
  // 3 + 4 = 7. A failed try adds a whole pair, so the number after the first three stays even.
  ASSERT_GE(tags.size(), 3u + 4u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(tags[i], kModer) << i;
  EXPECT_EQ((tags.size() - 3) % 2, 0u);
  for (size_t i = 3; i < tags.size(); i += 2) {
    EXPECT_EQ(tags[i], kRandX2) << i;
    EXPECT_EQ(tags[i + 1], kRandY) << i;
  }
  Restart();
  ZelRandSeed(77);
  Initialize();
  const std::vector<XVector3> second = Positions();
  ASSERT_EQ(second.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // Compared exactly, without a tolerance: the same draws in the same order must give the very
    // same floats.
    EXPECT_EQ(second[i].x, first[i].x);
    EXPECT_EQ(second[i].y, first[i].y);
  }
}

TEST_F(VunkManTest, ACreatureWithNoRoomStaysWhereItIs) {
  // No land at all: every search fails after its halvings.
  const std::string log = Initialize();
  // A failed search is logged and does not remove the creature: it keeps its slot and the height
  // it had.
  EXPECT_NE(log.find("didn't place vunk"), std::string::npos);
  EXPECT_FLOAT_EQ(vunks->GetVunkPosition(0).y, -20.0f);
}

TEST_F(VunkManTest, AFortGamePlacesTheSidesInTheirColumnsOnTheFirstUpdate) {
  // The land needs its match size before the floor is drawn on it, since the right side's columns
  // reach 2402. The width is asserted because the bounds below are meaningless on a narrower land.
  landMan->Initialize();  // the match's land, 2560 x 1280
  ASSERT_EQ(Land().GetWidthInPixels(), 2560);
  Floor(1000);
  scheme->SetGameType(1);
  for (bool swapped : {false, true}) {
    // The generator is not handed to the manager, yet its flag decides the sides, so it has to
    // stay alive until LogicUpdate has placed the creatures.
    RandomLandscape generator;
    generator.SetOptionFlags(swapped ? RandomLandscape::kOptionFortSideSwapped : 0);
    Restart();
    Initialize();
    EXPECT_EQ(vunks->GetVunkPosition(0).x, 0.0f);  // not placed before the first update
    DrawTrace trace;
    vunks->LogicUpdate(20);
    EXPECT_FALSE(vunks->IsPlacementPending());
    EXPECT_GT(trace.Count(kRandX1), 0u);
    EXPECT_EQ(trace.Count(kRandX2), 0u);
    const float ppx = Land().GetWorldPerPixelX();
    // Pixel columns turned into world units. The ranges are 480 columns apart (1024 to 1504), so a
    // creature on the wrong side cannot pass by chance.
    const float left[2] = {128 * ppx, 1024 * ppx}, right[2] = {1504 * ppx, 2402 * ppx};
    const float* first = swapped ? right : left;
    const float* second = swapped ? left : right;
    const float x0 = vunks->GetVunkPosition(0).x, x1 = vunks->GetVunkPosition(1).x;
    EXPECT_TRUE(x0 >= first[0] && x0 <= first[1]) << x0 << (swapped ? " swapped" : "");
    EXPECT_TRUE(x1 >= second[0] && x1 <= second[1]) << x1 << (swapped ? " swapped" : "");
  }
}

TEST_F(VunkManTest, ThePhantomIsTheCurrentCreatureOnlyInsideItsBracket) {
  Floor(200);
  Initialize();
  // A Heavy is used because Initialize makes the phantom a Soldier; with a Soldier here, a class
  // or body that was not copied would go unnoticed.
  Vunk* real = vunks->GetVunk(1);
  Vunk* phantom = vunks->GetPhantom();
  vunks->SetCurrentVunk(1);
  EXPECT_EQ(vunks->GetCurrentVunk(), real);
  real->m_Health = 66;
  // Loading copies the creature and puts the phantom in play but leaves the current creature as it
  // was. BeginPhantom makes the switch and pauses the real one; EndPhantom undoes both, so the two
  // calls must be paired.
  vunks->LoadPhantom(real, false);
  EXPECT_EQ(vunks->GetCurrentVunk(), real);
  EXPECT_EQ(phantom->GetTeam(), 1u);
  EXPECT_EQ(phantom->GetHealth(), 66);
  EXPECT_TRUE(phantom->IsInPlay());
  // The copy moves and is hit as the real one: its class (a Heavy) with its body.
  EXPECT_EQ(phantom->GetClassIndex(), kHeavy);
  ASSERT_TRUE(phantom->GetCollisionRecord() && real->GetCollisionRecord());
  EXPECT_FLOAT_EQ(phantom->GetCollisionRecord()->halfWidth, real->GetCollisionRecord()->halfWidth);
  EXPECT_FLOAT_EQ(phantom->GetCollisionRecord()->halfHeight, real->GetCollisionRecord()->halfHeight);
  EXPECT_FLOAT_EQ(phantom->GetCollisionRecord()->offset.y, real->GetCollisionRecord()->offset.y);
  EXPECT_FLOAT_EQ(phantom->GetCollisionRecord()->radius, real->GetCollisionRecord()->radius);
  EXPECT_FLOAT_EQ(phantom->GetBodyRadius(), real->GetBodyRadius());
  EXPECT_FLOAT_EQ(phantom->m_Mass, real->m_Mass);
  EXPECT_EQ(phantom->GetCollisionFlags() & 0x84u, 0u);
  vunks->BeginPhantom();
  EXPECT_EQ(vunks->GetCurrentVunk(), phantom);
  EXPECT_EQ(vunks->GetCurrentVunkNoPhantom(), real);
  EXPECT_TRUE(vunks->IsCurrentVunk(phantom));
  EXPECT_TRUE(real->IsPaused());
  EXPECT_EQ(vunks->GetCurrentVunkStatus(), 0u);
  vunks->EndPhantom();
  EXPECT_EQ(vunks->GetCurrentVunk(), real);
  EXPECT_FALSE(vunks->IsCurrentVunk(phantom));
  EXPECT_FALSE(real->IsPaused());
}

TEST_F(VunkManTest, TheCurrentCreaturesAccessorsAndStatus) {
  EXPECT_EQ(vunks->GetCurrentVunk(), nullptr);
  EXPECT_EQ(vunks->GetCurrentVunkWeapon(), -1);
  EXPECT_EQ(vunks->GetCurrentVunkHeldItem(), -1);
  EXPECT_EQ(vunks->GetCurrentVunkSelectedWeapon(), -1);
  EXPECT_EQ(vunks->GetCurrentVunkLastWeapon(), -1);
  EXPECT_EQ(vunks->GetCurrentVunkStatus(), 1u);
  Vunk* v = Make(kSoldier, 0, 10.0f, 20.0f);
  vunks->SetCurrentVunk(0);
  v->SetWeapon(kWeaponGrenade);
  EXPECT_EQ(vunks->GetCurrentVunkWeapon(), kWeaponGrenade);
  // The utility takes precedence over the grenade set before it, both as weapon and as held item.
  v->SetUtility(kWeaponJetPack);
  EXPECT_EQ(vunks->GetCurrentVunkWeapon(), kWeaponJetPack);
  EXPECT_EQ(vunks->GetCurrentVunkHeldItem(), kWeaponJetPack);
  EXPECT_EQ(vunks->GetCurrentVunkStatus(), 0u);
  // The status is a sum of bits: 2 for surrendered and 4 for placement done give 6. Leaving play
  // adds 1 and drops the 4, giving 3. Having no current creature also reads as 1.
  v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagSurrendered | Vunk::kFlagPlacementDone);
  EXPECT_EQ(vunks->GetCurrentVunkStatus(), 6u);
  v->SetInPlay(false);  // also clears the placement
  EXPECT_EQ(vunks->GetCurrentVunkStatus(), 3u);
  vunks->ClearCurrentVunk();
  EXPECT_EQ(vunks->GetCurrentVunkStatus(), 1u);
}

TEST_F(VunkManTest, SpeechIsPacedAndTheUziLeavesNoRoomForMore) {
  const auto play = [&](uint32_t t, bool force) {
    SetTime(t);
    TakeSounds();
    vunks->PlaySpeech(1, 19, force);
    return TakeSounds().size();
  };
  EXPECT_EQ(play(1000, false), 1u);
  EXPECT_EQ(audio.made.back(), "Speech/Classic/hello");
  // 399 ms after the first line is too soon. The forced line gets through at that same moment and
  // restarts the wait, so the next is measured from 1399.
  EXPECT_EQ(play(1399, false), 0u);
  EXPECT_EQ(play(1399, true), 1u);
  EXPECT_EQ(play(1800, false), 1u);  // 401 ms after the forced one
  ZelPtr<WeaponMan> weapons = New<WeaponMan>(CLSID_WeaponMan);
  weapons->Initialize();
  // With the Uzi the wait is longer and force does not shorten it: 999 ms after the line at 3000
  // even a forced one is refused, while after 1001 ms a plain one is said.
  weapons->GetCurrentWeapon()->SetWeapon(kWeaponUzi, 0);
  EXPECT_EQ(play(3000, false), 1u);
  EXPECT_EQ(play(3999, true), 0u);
  EXPECT_EQ(play(4001, false), 1u);
  tasks->KillChildren(weapons.Get());
  vunks->PlaySpeech(0, 123, true);  // bank 0: the "Misc" set
  vunks->StopSpeech();
  EXPECT_EQ(vunks->GetLastSpeechTime(), 0u);
}

// Whether a line still plays is game state: the Vunks' speech choices follow from it, so it must
// be the same after a restore, in a replay and on every peer, whatever the audio is doing (the
// test's sounds play until they are stopped).
TEST_F(VunkManTest, SpeechCountsAsPlayingForOneLineOfGameTimeWhateverTheAudioSays) {
  EXPECT_FALSE(vunks->IsSpeechPlaying());
  SetTime(1000);
  vunks->PlaySpeech(1, 19, false);
  // The end is exclusive: a line begun at 1000 no longer counts as playing at exactly 1000 +
  // kSpeechLineTime.
  for (const auto& [t, playing] : std::vector<std::pair<uint32_t, bool>>{
           {1000, true}, {1999, true}, {1000 + VunkMan::kSpeechLineTime, false}, {5000, false}}) {
    SetTime(t);
    EXPECT_EQ(vunks->IsSpeechPlaying(), playing) << t;
  }
  SetTime(6000);
  vunks->PlaySpeech(1, 19, false);
  EXPECT_TRUE(vunks->IsSpeechPlaying());
  vunks->StopSpeech();
  EXPECT_FALSE(vunks->IsSpeechPlaying());
}

TEST_F(VunkManTest, GroupQueriesAndTeleports) {
  const float floor = Floor(200);
  TeamLogic teams;
  // They stand at x 20, 40, 60 and 80, teams alternating 0, 1, 0, 1. From x 58 the distances are
  // 38, 18, 2 and 22, hence the third as nearest and the first as farthest.
  for (uint32_t i = 0; i < 4; ++i) Make(kSoldier, i % 2, 20.0f + 20.0f * i, floor + 0.2f)->SetState(Vunk::kStateIdle);
  EXPECT_EQ(vunks->GetNearestVunk(XVector3{58.0f, 20.0f, 0.0f}), vunks->GetVunk(2));
  EXPECT_EQ(vunks->GetFarthestVunk(XVector3{58.0f, 20.0f, 0.0f}), vunks->GetVunk(0));
  uint32_t n = 0;
  // The creature at the centre is passed as the one to leave out. Its neighbours are 20 away and
  // count; the fourth, 40 away, does not.
  EXPECT_NE(vunks->GetVunksInRadius(25.0f, XVector3{40.0f, floor, 0.0f}, vunks->GetVunk(1), n), nullptr);
  EXPECT_EQ(n, 2u);  // the first and third
  vunks->GetVunk(3)->SetAtRest(true);
  vunks->WakeVunksNear(2.0f, vunks->GetVunkPosition(3), nullptr, false);
  EXPECT_FALSE(vunks->GetVunk(3)->IsAtRest());

  vunks->TeleportTeam(1);
  EXPECT_EQ(vunks->GetVunk(1)->GetState(), Vunk::kStateTeleporting2);
  EXPECT_EQ(vunks->GetVunk(3)->GetState(), Vunk::kStateTeleporting2);
  EXPECT_NE(vunks->GetVunk(0)->GetState(), Vunk::kStateTeleporting2);
  EXPECT_TRUE(vunks->AllTeleportedOut());
  // TeleportAlliesOut takes its side from the current creature, so one must be set first; that
  // creature goes along with its team-mate.
  vunks->SetCurrentVunk(0);
  vunks->TeleportAlliesOut();
  EXPECT_EQ(vunks->GetVunk(0)->GetState(), Vunk::kStateTeleportedOut);
  EXPECT_EQ(vunks->GetVunk(2)->GetState(), Vunk::kStateTeleportedOut);
  EXPECT_NE(vunks->GetVunk(1)->GetState(), Vunk::kStateTeleportedOut);
  EXPECT_FALSE(vunks->AllTeleportedOut());
}

}  // namespace
}  // namespace VunkTest
