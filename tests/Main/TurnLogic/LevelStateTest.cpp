// The level states of an asynchronous match on the smallest real match with two teams of four:
// the world captured, rebuilt on a fresh game from a received block (and captured again as it
// was), the parts a recorded block leaves alone, the turn position, the objects a block takes out
// of play, and the hand-over's entry that records or rebuilds the level.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Main/Async/TurnRecordSamples.h"
#include "Support/ScriptedAsyncGames.h"
#include "TurnLogicFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/ElectromagnetRound.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/GravestoneMan.h"
#include "XBase/XRandom.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmMeshContent.h"
#include "XrmBundleWriter.h"

namespace {

using Helper = TurnBasedMatchHelper;
using TurnLogicTest::TurnLogicWorld;

// A block as the tree carries it, key by key: two blocks are equal field by field when their
// texts are.
std::string BlockText(const AsyncLevelState& block) {
  DataStructTree tree;
  WriteLevelStateKeys(block, "P", tree);
  std::string text;
  tree.WriteText(&text);
  return text;
}

// The first line where two block texts differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t from = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
  return a.substr(from, a.find('\n', at) - from) + " | " + b.substr(from, b.find('\n', at) - from);
}

// The gravestone meshes "G1" to "G3", so that a stone can be shown; added once.
void AddGraveMeshes() {
  if (XrmTest::Grm()->FindDescriptor("G1")) return;
  std::vector<ZelPtr<XBaseResourceDescriptor>> made;
  for (const char* name : {"G1", "G2", "G3"}) {
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name);
    XrmTest::SetMeshContent(d.Get(), {{XString("GraveBob"), 1.0f}});
    made.emplace_back(d.Get());
  }
  std::vector<XBaseResourceDescriptor*> all;
  for (const ZelPtr<XBaseResourceDescriptor>& d : made) all.push_back(d.Get());
  XrmTest::LoadDescriptors("LevelStateGraves", all);
}

class LevelStateTest : public TurnLogicWorld {
 protected:
  void SetUp() override {
    TurnLogicWorld::SetUp();
    AddGraveMeshes();
    ClearTeams();
    AddTeam(4, {VunkTest::kSoldier, VunkTest::kScout, VunkTest::kScientist, VunkTest::kHeavy}, {"A0", "A1", "A2", "A3"}, 0);
    AddTeam(4, {VunkTest::kHeavy, VunkTest::kScientist, VunkTest::kScout, VunkTest::kSoldier}, {"B0", "B1", "B2", "B3"}, 0);
    graves = VunkTest::New<GravestoneMan>(CLSID_GravestoneMan);
    graves->Initialize();
    all = {first, second};
    // Six more, each with a gravestone of the pool (the first two were made before it).
    for (uint32_t i = 2; i < 8; ++i) {
      const uint32_t classIndex = i % 4 == 3 ? VunkTest::kHeavy : i % 4;
      Vunk* v = Make(classIndex, i / 4, 8.0f + 13.0f * static_cast<float>(i), floor + 0.5f);
      v->SetState(Vunk::kStateIdle);
      v->m_Health = 100;
      all.push_back(v);
    }
    crates = VunkTest::New<CrateMan>(CLSID_CrateMan);
    crates->Initialize();
    Start(kLogicTypeTurn, kCardsGameType_Random);
    teams = TeamLogic::GetInstance();
    ASSERT_NE(teams, nullptr);
    helper = std::make_unique<Helper>();
    games = std::make_unique<VunksTest::ScriptedAsyncGames>(*helper);
    games->SetMatchRunning(true);
    // Past the placement turns, unless a case says otherwise.
    helper->GetReceivedRecord().turnsPlayed = 3;
  }
  void TearDown() override {
    games.reset();
    helper.reset();
    if (crates) tasks->KillChildren(crates.Get());
    crates.Reset();
    if (graves) {
      graves->CleanUp();
      tasks->KillChildren(graves.Get());
    }
    graves.Reset();
    TurnLogicWorld::TearDown();
  }
  // A fresh game, as the other device starts the match.
  void Again() {
    TearDown();
    SetUp();
  }

  float Ground(float x) { return Land().GetGroundBelow(x, 300.0f, 300.0f) + 1.5f; }
  XVector3 On(float x) { return XVector3{x, Ground(x), 0.0f}; }

  // Objects of every kind in play, a hole in the land, a card played.
  void Populate() {
    const uint32_t now = tasks->GetGameTime();
    weapons->PlaceMine(On(14.0f), 2, 3.0f);
    weapons->PlaceMine(On(26.0f), 2, 4.0f);
    weapons->PlaceElectromagnet(On(38.0f), true, 50);
    SentryGun* gun = weapons->TakeSentryGun();
    ASSERT_NE(gun, nullptr);
    gun->Place(now, On(50.0f), true, all[3]);
    gun->SetTeam(0, false);
    Flame* flame = weapons->TakeFlame();
    ASSERT_NE(flame, nullptr);
    flame->Restore(On(62.0f), 9, 2, now - 100, 1.0f);
    crates->PlaceCrate(CrateMan::kWeapon, 3, 1, 74.0f, Ground(74.0f));
    crates->AddBarrel(86.0f, Ground(86.0f));
    BlackholeRound* hole = weapons->TakeBlackHole();
    ASSERT_NE(hole, nullptr);
    hole->Activate();
    hole->Relaunch(now, XVector3{98.0f, Ground(98.0f) + 30.0f, 0.0f}, 2, 1, 1.5f);
    Land().Explode(60.0f, floor, 5.0f, true);
    logic->SetWindSpeed(0.375f);
    logic->SetRoundTime(61234.0f);
    teams->SetAmmo(0, 4, 2);
    teams->SetAmmo(1, 7, -1);
    cards->SetPlayedCardEntry({5, 1, 0}, cards->GetNumPlayedCards());
    cards->SetCardActive(5, 1, true);
    cards->SetCardStartTurn(5, 1, 2);
  }

  // The world captured into the received record's start state (a copy of the record kept).
  std::unique_ptr<AsyncTurnRecord> CaptureReceived() {
    std::unique_ptr<AsyncTurnRecord> record = AsyncTest::NewRecord();
    *record = helper->GetReceivedRecord();
    helper->CaptureLevelState(record->startState);
    record->endState = record->startState;
    record->turnSeed = 0x1234567u;
    return record;
  }
  // The record applied whole on this game, as received.
  void ApplyReceived(const AsyncTurnRecord& record) {
    helper->GetReceivedRecord() = record;
    helper->ApplyReceivedLevelState();
  }
  std::string CaptureText() {
    std::unique_ptr<AsyncTurnRecord> now = CaptureReceived();
    return BlockText(now->startState);
  }
  std::vector<uint8_t> Mask() {
    const auto* bits = reinterpret_cast<const uint8_t*>(Land().GetMask());
    return std::vector<uint8_t>(bits, bits + Land().GetMaskSize());
  }
  size_t LandChanges() { return Land().GetLandscapeChanges().size() + Land().GetAsyncLandscapeChanges().size(); }
  uint32_t ActiveObjects() {
    uint32_t n = 0;
    for (uint32_t i = 0; i < 64; ++i) n += weapons->GetMine(i)->IsActive();
    for (uint32_t i = 0; i < 12; ++i) n += weapons->GetElectromagnet(i)->IsActive();
    for (uint32_t i = 0; i < 8; ++i) n += weapons->GetSentryGun(i)->IsActive();
    for (uint32_t i = 0; i < WeaponMan::kNumFlames; ++i) n += weapons->GetFlame(i)->IsInUse();
    for (uint32_t i = 0; i < 4; ++i) n += weapons->GetBlackHole(i)->IsActive();
    for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind)
      for (uint32_t i = 0; i < CrateMan::kPerKind; ++i) n += crates->GetCrate(kind, i)->IsInUse();
    return n;
  }

  ZelPtr<GravestoneMan> graves;
  ZelPtr<CrateMan> crates;
  TeamLogic* teams = nullptr;
  std::vector<Vunk*> all;  // by creature index: team 0 is 0-3, team 1 is 4-7
  std::unique_ptr<Helper> helper;
  std::unique_ptr<VunksTest::ScriptedAsyncGames> games;  // gone before the match object
};

TEST_F(LevelStateTest, AFreshGameRebuiltFromAReceivedStartStateCapturesThatStateAgain) {
  Populate();
  all[5]->SetPosition(true, 66.0f, floor + 8.0f);
  all[6]->m_Health = 37;
  const std::unique_ptr<AsyncTurnRecord> sent = CaptureReceived();
  const AsyncLevelState& s = sent->startState;
  EXPECT_EQ(s.mineCount, 2u);
  EXPECT_EQ(s.magnetCount, 1u);
  EXPECT_EQ(s.sentryGunCount, 1u);
  EXPECT_EQ(s.fireCount, 1u);
  EXPECT_EQ(s.crateCount, 2u);
  EXPECT_EQ(s.blackHoleCount, 1u);
  EXPECT_EQ(s.cardCount, 1u);
  EXPECT_EQ(s.landChangeCount, 1u);
  EXPECT_EQ(s.teams[1].ammo[7], AsyncTeamState::kUnlimitedAmmo);
  EXPECT_TRUE(CheckReceivedRecord(*sent)) << "a capture passes the received-record check";
  const std::vector<uint8_t> mask = Mask();

  Again();
  EXPECT_NE(Mask(), mask);
  ApplyReceived(*sent);
  const std::string again = CaptureText();
  const std::string expected = BlockText(s);
  EXPECT_EQ(again, expected) << FirstDifference(again, expected);
  EXPECT_EQ(Mask(), mask) << "the land's mask is the sender's";
  EXPECT_EQ(helper->GetActiveRecord(), &helper->GetReceivedRecord());
}

TEST_F(LevelStateTest, TheSameRecordAppliedTwiceGivesTheSameWorldAndGenerator) {
  Populate();
  const std::unique_ptr<AsyncTurnRecord> sent = CaptureReceived();
  Again();
  ApplyReceived(*sent);
  const std::string once = CaptureText();
  const XRandom::State_t stateOnce = *ZelRandGetState();
  const std::vector<uint8_t> maskOnce = Mask();
  ApplyReceived(*sent);
  const std::string twice = CaptureText();
  EXPECT_EQ(once, twice) << FirstDifference(once, twice);
  EXPECT_EQ(std::memcmp(&stateOnce, ZelRandGetState(), sizeof stateOnce), 0);
  EXPECT_EQ(Mask(), maskOnce);
  EXPECT_FALSE(CollidableEntity::IsForceUpdate()) << "the bodies' force-update flag is held only while applying";
  // The generator stands where the turn's own state puts it.
  XRandom::State_t expected{};
  ZelRandSeed(sent->turnSeed);
  ZelRandSetState(&sent->randomState);
  expected = *ZelRandGetState();
  ApplyReceived(*sent);
  EXPECT_EQ(std::memcmp(&expected, ZelRandGetState(), sizeof expected), 0);
}

TEST_F(LevelStateTest, ABlockWithNothingInPlayTakesEveryObjectOutAndLeavesTheLandAsItIs) {
  const std::vector<uint8_t> generated = Mask();
  std::unique_ptr<AsyncTurnRecord> empty = CaptureReceived();
  Populate();
  // The land as the set-up built it: the hole goes again.
  Again();
  Populate();
  Land().ClearLandscapeChanges();
  ASSERT_GT(ActiveObjects(), 0u);
  ApplyReceived(*empty);
  EXPECT_EQ(ActiveObjects(), 0u);
  EXPECT_EQ(LandChanges(), 0u);
  EXPECT_EQ(cards->GetNumPlayedCards(), 0u);
  (void)generated;
}

TEST_F(LevelStateTest, AnUnknownLandChangeIsSkippedAndAmmunition255IsUnlimited) {
  std::unique_ptr<AsyncTurnRecord> record = CaptureReceived();
  AsyncLevelState& b = record->startState;
  b.landChanges[0] = {30.0f, floor, 4.0f, 5};
  b.landChanges[1] = {90.0f, floor, 4.0f, AsyncLandChange::kHole};
  b.landChangeCount = 2;
  b.teams[0].ammo[6] = AsyncTeamState::kUnlimitedAmmo;
  b.teams[1].ammo[6] = 3;
  const std::vector<uint8_t> before = Mask();
  ApplyReceived(*record);
  ASSERT_EQ(LandChanges(), 1u);
  const LandscapeChange& made =
      Land().GetLandscapeChanges().empty() ? Land().GetAsyncLandscapeChanges().front() : Land().GetLandscapeChanges().front();
  EXPECT_EQ(made.kind, LandscapeChange::kExplosion);
  EXPECT_FLOAT_EQ(made.x, 90.0f);
  EXPECT_NE(Mask(), before);
  EXPECT_EQ(teams->GetAmmo(0, 6), TeamLogic::kUnlimitedAmmo);
  EXPECT_EQ(teams->GetAmmo(1, 6), 3);
}

TEST_F(LevelStateTest, TheRecordedStateBringsBackObjectsOnly) {
  Populate();
  helper->AsyncRecordLevel();
  const AsyncLevelState& recorded = helper->GetLocalRecord().startState;
  ASSERT_EQ(recorded.mineCount, 2u);
  // The world goes on: a mine is gone, the land, the teams, the turn position and the cards change.
  static_cast<MineRound*>(weapons->GetMine(0))->Remove();
  Land().Explode(100.0f, floor, 4.0f, true);
  logic->SetWindSpeed(-0.5f);
  teams->SetAmmo(0, 4, 9);
  teams->SetNumTurnsTaken(1, 6);
  const uint32_t group = teams->GetCurrentGroup(), team = teams->GetCurrentTeam();
  cards->ClearPlayedCards();
  const size_t changes = LandChanges();
  const std::vector<uint8_t> mask = Mask();

  helper->ApplyRecordedLevelState();
  EXPECT_EQ(helper->GetActiveRecord(), &helper->GetLocalRecord());
  EXPECT_TRUE(weapons->GetMine(0)->IsActive()) << "objects come back";
  EXPECT_TRUE(weapons->GetMine(1)->IsActive());
  EXPECT_EQ(LandChanges(), changes);
  EXPECT_EQ(Mask(), mask);
  EXPECT_FLOAT_EQ(logic->GetWindSpeed(), -0.5f);
  EXPECT_EQ(teams->GetAmmo(0, 4), 9);
  EXPECT_EQ(teams->GetNumTurnsTaken(1), 6u);
  EXPECT_EQ(teams->GetCurrentGroup(), group);
  EXPECT_EQ(teams->GetCurrentTeam(), team);
  EXPECT_EQ(cards->GetNumPlayedCards(), 0u);
}

TEST_F(LevelStateTest, TheReceivedMatchIsRebuiltFromTheStartStateWithTheUserToMoveElseFromTheEndState) {
  struct Case {
    int32_t owner;
    float wind;
  };
  const Case cases[] = {{1, 0.25f}, {0, 0.25f}, {2, -0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    std::unique_ptr<AsyncTurnRecord> record = CaptureReceived();
    record->startState.windSpeed = 0.25f;
    record->endState.windSpeed = -0.75f;
    games->SetTurnOwner(c.owner);
    ApplyReceived(*record);
    EXPECT_FLOAT_EQ(logic->GetWindSpeed(), c.wind);
    EXPECT_EQ(helper->GetLocalRecord().turnSeed, record->turnSeed) << "the turn's generator state is the received one";
    Again();
  }
}

TEST_F(LevelStateTest, TheNextVunkChoiceGoesOnFromTheCapturedTurnPosition) {
  for (uint32_t team = 0; team < 2; ++team) {
    for (int32_t vunk = 0; vunk < 4; ++vunk) {
      SCOPED_TRACE(testing::Message() << "team " << team << ", Vunk " << vunk);
      ASSERT_TRUE(teams->SetTurnPosition(teams->GetAllianceGroup(team), team));
      teams->SetCurrentVunk(team, vunk);
      teams->SetCurrentVunk(1 - team, (vunk + 2) % 4);
      const std::unique_ptr<AsyncTurnRecord> sent = CaptureReceived();
      std::vector<int32_t> expected;
      for (int i = 0; i < 3; ++i) expected.push_back(teams->NextVunk(true));
      Again();
      ApplyReceived(*sent);
      EXPECT_EQ(teams->GetCurrentTeam(), team);
      EXPECT_EQ(game->GetCurrentTeam(), team);
      std::vector<int32_t> got;
      for (int i = 0; i < 3; ++i) got.push_back(teams->NextVunk(true));
      EXPECT_EQ(got, expected);
      Again();
    }
  }
}

// The hand-over after a recorded or a rebuilt level chooses the next Vunk: the one in play has
// ended its turn (its holdings put away) before the level is recorded, and none is in play in
// a rebuilt one, so that the choice changes the same Vunks on both devices.
TEST_F(LevelStateTest, ARecordedOrRebuiltLevelHasNoVunkInPlay) {
  vunks->SetCurrentVunk(5);
  all[5]->SetFlagsA(all[5]->GetFlagsA() | Vunk::kFlagEndTurn);
  helper->AsyncRecordLevel();
  EXPECT_EQ(vunks->GetCurrentVunk(), nullptr);
  const AsyncTurnRecord& recorded = helper->GetLocalRecord();
  EXPECT_EQ(recorded.startState.teams[1].vunks[1].flagsA & Vunk::kFlagEndTurn, 0u) << "its turn ended first";
  std::unique_ptr<AsyncTurnRecord> sent = AsyncTest::NewRecord();
  *sent = recorded;
  sent->turnsPlayed = 3;
  sent->startState.teams[0].vunks[2].flagsA |= Vunk::kFlagEndTurn;
  Again();
  vunks->SetCurrentVunk(2);
  ApplyReceived(*sent);
  EXPECT_EQ(vunks->GetCurrentVunk(), nullptr);
  EXPECT_EQ(all[2]->GetFlagsA(), sent->startState.teams[0].vunks[2].flagsA) << "its record as sent";
}

// The level's own barrels hold no amount, a barrel added later 25: each is rebuilt as recorded.
TEST_F(LevelStateTest, ABarrelIsRebuiltWithItsRecordedAmount) {
  Crate* own = crates->TakeCrate(CrateMan::kBarrel);
  ASSERT_NE(own, nullptr);
  own->InitType(0, 0);
  own->PlaceAt(30.0f, Ground(30.0f), true);
  crates->AddBarrel(86.0f, Ground(86.0f));
  const std::unique_ptr<AsyncTurnRecord> sent = CaptureReceived();
  ASSERT_EQ(sent->startState.crateCount, 2u);
  const std::string expected = BlockText(sent->startState);
  Again();
  ApplyReceived(*sent);
  const std::string again = CaptureText();
  EXPECT_EQ(again, expected) << FirstDifference(again, expected);
}

TEST_F(LevelStateTest, ATeamWhoseVunkWasNeverChosenTravelsAsThePositionBeforeItsFirst) {
  // At the first hand-over no Vunk of either team has been chosen yet.
  teams->SetCurrentVunk(0, -1);
  teams->SetCurrentVunk(1, -1);
  const std::unique_ptr<AsyncTurnRecord> sent = CaptureReceived();
  EXPECT_EQ(sent->startState.teams[0].currentVunk, 3u);
  EXPECT_TRUE(CheckReceivedRecord(*sent));
  const int32_t expected = teams->NextVunk(true);
  Again();
  ApplyReceived(*sent);
  EXPECT_EQ(teams->NextVunk(true), expected);
}

TEST_F(LevelStateTest, ARestoredSentryGunKeepsItsOwnersClass) {
  SentryGun* gun = weapons->TakeSentryGun();
  ASSERT_NE(gun, nullptr);
  ASSERT_EQ(all[3]->GetClassIndex(), VunkTest::kHeavy);
  gun->Place(tasks->GetGameTime(), On(50.0f), false, all[3]);
  const bool reinforced = gun->IsReinforced();
  const std::unique_ptr<AsyncTurnRecord> sent = CaptureReceived();
  EXPECT_EQ(sent->startState.sentryGuns[0].ownerClass, VunkTest::kHeavy);
  Again();
  ApplyReceived(*sent);
  SentryGun* restored = weapons->GetSentryGun(0);
  ASSERT_TRUE(restored->IsActive());
  EXPECT_EQ(restored->GetPlacerClass(), static_cast<int32_t>(VunkTest::kHeavy));
  EXPECT_EQ(restored->IsReinforced(), reinforced);
}

TEST_F(LevelStateTest, EachGravestoneGoesToTheVunkItsEntryNames) {
  struct Case {
    const char* name;
    int32_t vunkIndex;  // as the entry names it
    uint32_t owner;     // the creature whose stone takes the entry
  };
  // Vunk 1 drowned and shows no stone; Vunk 3 died and its stone stands.
  const Case cases[] = {{"named", 3, 3}, {"a record without names: the out-of-play ones in order", -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<AsyncTurnRecord> record = CaptureReceived();
    AsyncLevelState& b = record->startState;
    b.teams[0].vunks[1].outOfPlay = 1;
    b.teams[0].vunks[1].health = 0;
    b.teams[0].vunks[3].outOfPlay = 1;
    b.teams[0].vunks[3].health = 0;
    b.gravestones[0] = {70.0f, floor + 3.0f, 0.0f, 1.0f, 0.5f, 0, 3, c.vunkIndex};
    b.gravestoneCount = 1;
    ApplyReceived(*record);
    EXPECT_FALSE(all[1]->IsInPlay());
    EXPECT_FALSE(all[3]->IsInPlay());
    const Gravestone* stone = all[c.owner]->GetGravestone();
    if (c.owner == 3) {
      ASSERT_NE(stone, nullptr);
      EXPECT_FLOAT_EQ(stone->GetPosition().x, 70.0f);
    } else {
      // Vunk 1 has no stone: the entry goes nowhere, and Vunk 3's stone stays where it was.
      EXPECT_EQ(stone, nullptr);
      EXPECT_NE(all[3]->GetGravestone()->GetPosition().x, 70.0f);
    }
    Again();
  }
}

TEST_F(LevelStateTest, TheHandOversEntryRebuildsAResumedMatchOrRecordsTheLevel) {
  struct Case {
    const char* name;
    uint32_t resume;
    bool turnToSend;
    bool recorded;  // the level was recorded (and the record's objects put back)
    bool rebuilt;   // the received match was rebuilt
  };
  const Case cases[] = {
      {"resumed", 1, false, false, true},
      {"started here", 0, false, true, false},
      {"a local turn ended", 0, true, false, false},
  };
  const char* tag = "TurnBasedMatchHelper::AsyncRecordLevel -- check the random seed";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    helper->GetReceivedRecord().dataVersion = 7;
    common.SetResumeFlag(c.resume);
    TurnLogic::SetAsyncTurnToSend(c.turnToSend);
    VunkTest::DrawTrace draws;
    logic->StartMain_TurnHandingOver();
    EXPECT_EQ(draws.Count(tag), c.recorded ? 1u : 0u);
    EXPECT_EQ(common.GetResumeFlag(), 0u);
    const AsyncTurnRecord* active = helper->GetActiveRecord();
    EXPECT_EQ(active == &helper->GetLocalRecord(), c.recorded);
    EXPECT_EQ(active == &helper->GetReceivedRecord(), c.rebuilt);
    EXPECT_EQ(helper->GetReceivedRecord().dataVersion, c.recorded ? AsyncTurnRecord::kDataVersion : 7u);
    if (c.recorded) {
      EXPECT_NE(helper->GetLocalRecord().turnSeed, 0u);
    }
    Again();
  }
}

TEST_F(LevelStateTest, AVunkResetToIdleOrPlacedStandsStill) {
  Vunk& v = *all[2];
  v.SetState(Vunk::kStateJumping);
  v.SetVelocity(3.0f, 4.0f, 0.0f);
  v.ResetToIdle();
  EXPECT_EQ(v.GetState(), Vunk::kStateIdle);
  EXPECT_EQ(v.GetVelocity().x, 0.0f);
  EXPECT_EQ(v.GetVelocity().y, 0.0f);
  EXPECT_EQ(v.GetActivity(), -1);

  v.SetVelocity(0.0f, -2.0f, 0.0f);
  v.FinishPlacement();
  EXPECT_EQ(v.GetState(), Vunk::kStateIdle);
  EXPECT_NE(v.GetFlagsA() & Vunk::kFlagPlacementDone, 0u);
  EXPECT_TRUE(v.IsAtRest());
  EXPECT_EQ(v.GetVelocity().y, 0.0f);
}

TEST_F(LevelStateTest, InThePlacementTurnsTheCaptureTakesThePlacementSoFarElseKeepsItsOwn) {
  struct Case {
    uint32_t turnsPlayed;
    bool fromReceived;
  };
  for (const Case& c : {Case{0, true}, Case{4, false}}) {
    SCOPED_TRACE(c.turnsPlayed);
    AsyncTurnRecord& received = helper->GetReceivedRecord();
    received.turnsPlayed = c.turnsPlayed;
    received.startState.bothTeamsPlaced = 1;
    received.startState.teams[1].placementDone = 1;
    received.startState.teams[0].placing = 1;
    received.startState.teams[1].vunks[2].startPosition[0] = 44.0f;
    received.startState.teams[1].vunks[2].startPosition[1] = 21.0f;
    // A position of (0, 0) is none: the block's own stays.
    received.startState.teams[0].vunks[0].startPosition[0] = 0.0f;
    received.startState.teams[0].vunks[0].startPosition[1] = 0.0f;
    std::unique_ptr<AsyncTurnRecord> into = AsyncTest::NewRecord();
    AsyncLevelState& block = into->startState;
    block.teams[0].vunks[0].startPosition[0] = 7.0f;
    block.teams[0].vunks[0].startPosition[1] = 8.0f;
    block.teams[1].vunks[2].startPosition[0] = 9.0f;
    block.teams[0].placementDone = 1;
    helper->CaptureLevelState(block);
    EXPECT_EQ(block.bothTeamsPlaced, c.fromReceived ? 1u : 0u);
    EXPECT_EQ(block.teams[1].placementDone, c.fromReceived ? 1u : 0u);
    EXPECT_EQ(block.teams[0].placementDone, c.fromReceived ? 0u : 1u);
    EXPECT_EQ(block.teams[0].placing, c.fromReceived ? 1u : 0u);
    EXPECT_FLOAT_EQ(block.teams[1].vunks[2].startPosition[0], c.fromReceived ? 44.0f : 9.0f);
    EXPECT_FLOAT_EQ(block.teams[0].vunks[0].startPosition[0], 7.0f);
    EXPECT_FLOAT_EQ(block.teams[0].vunks[0].startPosition[1], 8.0f);
    // The creatures' own values are taken all the same.
    EXPECT_FLOAT_EQ(block.teams[0].vunks[1].position[0], all[1]->GetPosition().x);
  }
}

// No hand-over records the level before a placement turn: the turn's start state is the world
// as the local team's placement begins, so that the record it sends passes the other device's
// check whole (creatures never captured hold no state at all).
TEST_F(LevelStateTest, APlacementTurnsRecordStartsFromTheWorldAsThePlacementBegins) {
  AsyncTurnRecord& local = helper->GetLocalRecord();
  local.startState = AsyncLevelState{};
  helper->GetReceivedRecord().turnsPlayed = 0;
  helper->ApplyReceivedPlacement();
  EXPECT_EQ(local.startState.teams[1].vunks[1].state, all[5]->GetState());
  EXPECT_FLOAT_EQ(local.startState.teams[1].vunks[1].position[0], all[5]->GetPosition().x);
  // Its end is captured as the turn is sent.
  helper->CaptureLevelState(local.endState);
  EXPECT_TRUE(CheckReceivedRecord(local)) << "the placement turn's record passes the check";
}

// The first turn after the placement is captured on its sender with the placement fields of the
// placement turn it received, and on the other device without: the values both devices compare
// leave those fields out, and take the world itself.
TEST_F(LevelStateTest, TheCheckValuesLeaveOutThePlacementFieldsEachDeviceHoldsApart) {
  AsyncTurnRecord& received = helper->GetReceivedRecord();
  received.startState.bothTeamsPlaced = 1;
  received.startState.teams[0].placementDone = 1;
  received.startState.teams[1].placing = 1;
  received.startState.teams[1].vunks[2].startPosition[0] = 44.0f;
  received.startState.teams[1].vunks[2].startPosition[1] = 21.0f;
  received.turnsPlayed = 0;
  const AsyncStateCheck placing = helper->TakeStateCheck();
  received.turnsPlayed = 3;
  const AsyncStateCheck playing = helper->TakeStateCheck();
  EXPECT_EQ(placing.state, playing.state);
  EXPECT_EQ(placing.land, playing.land);
  all[2]->m_Health = 12;
  EXPECT_NE(helper->TakeStateCheck().state, playing.state);
}

TEST_F(LevelStateTest, ACapturedStoneNamesItsVunkAndGoesBackToItsStone) {
  Gravestone* stone = all[6]->GetGravestone();
  ASSERT_NE(stone, nullptr);
  stone->RestoreGrave(2, 6, 1.0f, 0.5f, 80.0f, floor + 2.0f);
  ASSERT_TRUE(stone->IsMeshLoaded());
  const std::unique_ptr<AsyncTurnRecord> sent = CaptureReceived();
  ASSERT_EQ(sent->startState.gravestoneCount, 1u);
  const AsyncGravestoneState& e = sent->startState.gravestones[0];
  EXPECT_EQ(e.vunkIndex, 6);
  EXPECT_EQ(e.style, 2u);
  EXPECT_EQ(e.tilt, 6u);
  EXPECT_FLOAT_EQ(e.x, 80.0f);
  // The other device puts it back on the same Vunk's stone.
  Again();
  ApplyReceived(*sent);
  const Gravestone* back = all[6]->GetGravestone();
  ASSERT_TRUE(back->IsMeshLoaded());
  EXPECT_FLOAT_EQ(back->GetPosition().x, 80.0f);
  EXPECT_EQ(back->GetGraveType(), 2u);
}

TEST_F(LevelStateTest, ATurnPositionOutsideTheGroupsLeavesTheTurnAsItWas) {
  ASSERT_TRUE(teams->SetTurnPosition(teams->GetAllianceGroup(1), 1));
  struct Case {
    uint8_t team, group;
  };
  // Team 0 is no member of team 1's group; group 3 holds no team; team 7 is none of the match.
  for (const Case& c : {Case{0, 1}, Case{1, 3}, Case{7, 0}}) {
    std::unique_ptr<AsyncTurnRecord> record = CaptureReceived();
    record->startState.currentTeam = c.team;
    record->startState.currentGroup = c.group;
    ApplyReceived(*record);
    EXPECT_EQ(teams->GetCurrentTeam(), 1u);
    EXPECT_EQ(teams->GetCurrentGroup(), teams->GetAllianceGroup(1));
  }
}

}  // namespace
