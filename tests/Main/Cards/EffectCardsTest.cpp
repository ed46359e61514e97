// The turn-phase effect cards in the card world: their snapshot blocks, the answer of a card
// not in play, the wind of the gale force and of the calm, and the step machines of the crate
// shower, the emergency teleport, the earthquake and the flood, with and without a camera.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CardWorld.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Framework/GameIds.h"

namespace CardsTest {
namespace {

using MatchTest::DrawLog;
using MatchTest::ScriptDraws;
using MatchTest::U32At;

// Fixture for the tests that drive a card through its start-of-turn or end-of-turn step by hand
// and then read the world. The inherited world supplies the match logic, water, crates, activities
// and two Vunks: `first` on team 0 and `second` on team 1.
class EffectCardsTest : public CardWorld {
 protected:
  // Every crate a health crate.
  void HealthCratesOnly() {
    // With the other two chances at zero, the health crate count alone accounts for each crate
    // that drops, which is how the shower tests can expect exactly 5 in use.
    scheme->SetUtilityCrateChancePC(0);
    scheme->SetWeaponCrateChancePC(0);
    scheme->SetHealthCrateChancePC(100);
  }
  // Zero means that nothing holds the turn any more. The count also takes in an activity refused
  // by a full list: the earthquake test reads kMaxActivities + 1 from it.
  uint32_t Pending() const { return activities->GetActivityCount(); }
};

// A card world whose camera manager has made no camera.
class NoCameraTest : public EffectCardsTest {
 protected:
  // The base class constructor has already run when this assignment happens, so the flag can only
  // influence set-up that comes later. The test itself first asserts that GetCamera() is null.
  NoCameraTest() { makeCamera = false; }
};

struct CardClass {
  // Points at the class id constant instead of copying it, so the table needs nothing but its
  // address.
  const _ZELGUID* clsid;
  int32_t index;
  // Bytes of the whole snapshot block, the card's own fields and the card base's block together.
  // The own fields therefore take size - BaseCard::kDataSize bytes.
  uint32_t size;
};
// Shared by the block test and the not-in-play test. The sizes run from 81 to 97 in steps of four
// bytes, so giving a card one more 32-bit field in its snapshot means raising its number here by
// 4.
const CardClass kEffectCards[] = {
    {&CLSID_GaleForceCard, kCardGaleForce, 81},       {&CLSID_SuperNoWindCard, kCardSuperNoWind, 81},
    {&CLSID_CrateShowerCard, kCardCrateShower, 89},   {&CLSID_EmergencyTeleportCard, kCardEmergencyTeleport, 85},
    {&CLSID_EarthquakeCard, kCardEarthquake, 97},     {&CLSID_FloodCard, kCardFlood, 93},
    {&CLSID_MemoryLossCard, kCardMemoryLoss, 85},     {&CLSID_StuckFastCard, kCardStuckFast, 85},
    {&CLSID_ContagiousCard, kCardContagious, 85},     {&CLSID_InvisibilityCard, kCardInvisibility, 81},
    {&CLSID_ScrapTurnCard, kCardScrapTurn, 81},       {&CLSID_SolarFlareCard, kCardSolarFlare, 97},
    {&CLSID_SetWindCard, kCardSetWind, 85},           {&CLSID_BonusWeaponCard, kCardBonusWeapon, 85},
};

TEST_F(EffectCardsTest, EveryCardWritesItsOwnFieldsBeforeTheCardBaseBlock) {
  for (const CardClass& c : kEffectCards) {
    ZelPtr<BaseCard> card = MatchTest::MakeTask<BaseCard>(*c.clsid);
    ASSERT_NE(card, nullptr) << c.index;
    card->SetCardIndex(c.index);
    // A team other than 0, so that the check at base + 4 can't pass on a field that was simply
    // left zeroed.
    card->SetTeam(2);
    card->Initialize();
    EXPECT_EQ(card->GetDataSize(), c.size) << c.index;
    std::vector<uint8_t> bytes = MatchTest::BlockOf(*card);
    const size_t base = c.size - BaseCard::kDataSize;  // the card base's block follows the own fields
    // The card base's block opens with the card index, followed four bytes later by the team. Both
    // are found by counting back from the end, which works for each card however many fields of
    // its own come first.
    EXPECT_EQ(U32At(bytes, base), static_cast<uint32_t>(c.index)) << c.index;
    EXPECT_EQ(U32At(bytes, base + 4), 2u) << c.index;
    // RestoreFrom answers the number of bytes it took, so writing and reading must agree on the
    // length. A refused block answers 0 instead.
    EXPECT_EQ(card->RestoreFrom(bytes.data()), c.size) << c.index;
  }
}

// Not played, or played and finished: the step answers true at once and leaves the world and
// the card's own fields as they were.
TEST_F(EffectCardsTest, ACardNotInPlayAnswersAtOnceAndChangesNothing) {
  for (bool played : {false, true}) {
    for (const CardClass& c : kEffectCards) {
      ZelPtr<BaseCard> card = MatchTest::MakeTask<BaseCard>(*c.clsid);
      card->SetCardIndex(c.index);
      card->SetTeam(0);
      card->Initialize();
      if (played) {
        // Completing comes after playing, so this round covers a card that was in play and has
        // ended, not one that was never played.
        card->PlayCard();
        card->SetComplete();
      }
      // A wind that is neither 0 nor plus or minus 1, so that either wind card would show if it
      // acted.
      logic->SetWindSpeed(0.3f);
      // Taken after the card has been played and completed, so only changes made by the two steps
      // can show up in the comparison.
      const std::vector<uint8_t> before = MatchTest::BlockOf(*card);
      const float level = water.GetTargetLevel();
      EXPECT_TRUE(card->ProcessStartOfTurn()) << c.index;
      EXPECT_TRUE(card->ProcessEndOfTurn()) << c.index;
      const std::vector<uint8_t> after = MatchTest::BlockOf(*card);
      const size_t own = c.size - BaseCard::kDataSize;
      // Only the leading own fields are compared. The card base's block behind them is outside
      // this rule.
      EXPECT_TRUE(std::equal(before.begin(), before.begin() + own, after.begin())) << c.index;
      EXPECT_EQ(logic->GetWindSpeed(), 0.3f) << c.index;
      EXPECT_EQ(Pending(), 0u) << c.index;
      EXPECT_EQ(water.GetTargetLevel(), level) << c.index;
      // The wind setter and the bonus weapon picker are reached through GetInstance, so a null
      // instance after both steps shows that neither card opened one.
      EXPECT_EQ(ScriptedSetWind::GetInstance(), nullptr) << c.index;
      EXPECT_EQ(ScriptedBonusWeaponPicker::GetInstance(), nullptr) << c.index;
      // `first` is on the card's own team, 0, so it is the Vunk to look at for the invisibility
      // flag.
      EXPECT_FALSE(first->GetFlagsB() & Vunk::kFlagBInvisible) << c.index;
    }
  }
}

TEST_F(EffectCardsTest, GaleForceDrawsAWindOfPlusOrMinusOne) {
  // One draw on each side of the middle: 0.25 must give a wind of 1 and 0.75 a wind of -1.
  const struct {
    float draw;
    float wind;
  } cases[] = {{0.25f, 1.0f}, {0.75f, -1.0f}};
  for (const auto& c : cases) {
    ZelPtr<GaleForceCard> card = Played<GaleForceCard>(CLSID_GaleForceCard, kCardGaleForce);
    // The log has to exist before the card steps, because the count of draws is read from it
    // afterwards.
    DrawLog draws;
    ScriptDraws({c.draw});
    testing::internal::CaptureStdout();
    EXPECT_TRUE(card->ProcessStartOfTurn());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(logic->GetWindSpeed(), c.wind);
    EXPECT_NE(log.find(c.wind > 0 ? "Gale-Force card setting wind speed to 1.00\n"
                                  : "Gale-Force card setting wind speed to -1.00\n"),
              std::string::npos)
        << log;
    // Exactly one draw under this label. A second one would use up random numbers that the rest of
    // the match depends on.
    EXPECT_EQ(draws.Values("GaleForceCard::ProcessStartOfTurn -- fWindSpeed").size(), 1u);
    // Answering true means only that the start-of-turn step has nothing left to do. Unlike the
    // crate shower, this card stays in play after it.
    EXPECT_FALSE(card->IsFinished());  // its duration ends it
  }
}

TEST_F(EffectCardsTest, SuperNoWindCalmsTheTurnAndEveryWindAskedOfIt) {
  ZelPtr<SuperNoWindCard> card = Played<SuperNoWindCard>(CLSID_SuperNoWindCard, kCardSuperNoWind);
  // Starts from a strong wind, so the zero read below must come from the card.
  logic->SetWindSpeed(0.8f);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(card->ProcessStartOfTurn());
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Super No Wind card setting wind speed to zero\n"),
            std::string::npos);
  EXPECT_EQ(logic->GetWindSpeed(), 0.0f);
  float wind = -0.6f;
  // The hook changes the wind through its reference argument and answers whether it did: -0.6
  // becomes 0 in play, while after SetComplete it answers false and -0.6 stays.
  EXPECT_TRUE(card->ApplyWindSpeedMod(wind));
  EXPECT_EQ(wind, 0.0f);
  card->SetComplete();
  wind = -0.6f;
  EXPECT_FALSE(card->ApplyWindSpeedMod(wind));
  EXPECT_EQ(wind, -0.6f);
}

// The crate shower's passes: a drop, then the wait until the crate has landed and everything
// has settled; the fifth settled drop ends the card on that tick.
TEST_F(EffectCardsTest, ACrateShowerDropsFiveCratesEachAfterTheLastSettled) {
  HealthCratesOnly();
  vunks->SetCurrentVunk(0);
  ZelPtr<CrateShowerCard> card = Played<CrateShowerCard>(CLSID_CrateShowerCard, kCardCrateShower);
  // Tracking is switched on first, so the check inside the loop proves that the card turned it
  // off.
  Cam().TrackMainTarget(true);
  std::vector<int32_t> steps;
  std::vector<uint32_t> inUseAtDrop;
  bool done = false;
  // The limit keeps a card that never finishes from hanging the test. The assertion on `done`
  // after the loop reports that case.
  for (uint32_t i = 0; i < 20000 && !done; ++i) {
    // Records a step only when it differs from the last one recorded, so a long wait appears as a
    // single 2.
    if (steps.empty() || steps.back() != card->GetStep()) steps.push_back(card->GetStep());
    if (card->GetStep() == CrateShowerCard::kDrop) {
      EXPECT_EQ(Pending(), 0u);  // the last crate has settled
      // Read before the step runs, so it counts the crates of earlier passes only: 0 at the first
      // drop and 4 at the fifth.
      inUseAtDrop.push_back(crates->GetInUse(CrateMan::kHealth));
    }
    // Read before the call, because the rule concerns what the card found when it decided to end.
    const uint32_t pendingBefore = Pending();
    done = card->ProcessStartOfTurn();
    if (done) {
      EXPECT_EQ(pendingBefore, 0u);
    }
    EXPECT_FALSE(Cam().GetFlags() & Camera::kFlagTrackMain);
    Tick();
  }
  ASSERT_TRUE(done);
  // One opening step 0, then five pairs of drop (1) and wait (2). The step is noted before each
  // call, so the return to 0 at the end does not appear.
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(inUseAtDrop, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(crates->GetInUse(CrateMan::kHealth), 5u);
  EXPECT_TRUE(card->IsFinished());
  // Finishing also clears the card's own fields, so the fifth drop leaves a count of 0 and not 5.
  EXPECT_EQ(card->GetStep(), 0);
  EXPECT_EQ(card->GetCratesDropped(), 0);
}

// With all three chances at zero no crate appears, yet each pass still counts. Otherwise the card
// would try for ever and hold the turn.
TEST_F(EffectCardsTest, ACrateShowerPassCountsWhenNoCrateDrops) {
  scheme->SetUtilityCrateChancePC(0);
  scheme->SetWeaponCrateChancePC(0);
  scheme->SetHealthCrateChancePC(0);
  ZelPtr<CrateShowerCard> card = Played<CrateShowerCard>(CLSID_CrateShowerCard, kCardCrateShower);
  // Each pair is a step and the number of calls spent in it. With nothing falling there is nothing
  // to wait for, so each step lasts one call, eleven in all.
  const std::vector<StepRun> expected = {{0, 1}, {1, 1}, {2, 1}, {1, 1}, {2, 1}, {1, 1},
                                         {2, 1}, {1, 1}, {2, 1}, {1, 1}, {2, 1}};
  EXPECT_EQ(Trace(*card, StartStep), expected);
  EXPECT_TRUE(card->IsFinished());
  for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind) EXPECT_EQ(crates->GetInUse(kind), 0u);
}

TEST_F(EffectCardsTest, ASnapshotInTheMiddleOfAnEffectRestoresItsStepAndCounts) {
  HealthCratesOnly();
  ZelPtr<CrateShowerCard> shower = Played<CrateShowerCard>(CLSID_CrateShowerCard, kCardCrateShower);
  // Stops on the tick that counts the second drop, which leaves the card in the wait of its second
  // pass.
  for (uint32_t i = 0; i < 20000 && shower->GetCratesDropped() < 2; ++i) {
    shower->ProcessStartOfTurn();
    Tick();
  }
  ASSERT_EQ(shower->GetStep(), CrateShowerCard::kWait);
  const std::vector<uint8_t> between = MatchTest::BlockOf(*shower);
  EXPECT_EQ(U32At(between, 0), 2u);  // step
  EXPECT_EQ(U32At(between, 4), 2u);  // crates dropped
  // Plays on to the fourth drop, so that restoring has a real difference to undo: the count must
  // go from 4 back to 2.
  for (uint32_t i = 0; i < 20000 && shower->GetCratesDropped() < 4; ++i) {
    shower->ProcessStartOfTurn();
    Tick();
  }
  ASSERT_EQ(shower->RestoreFrom(between.data()), CrateShowerCard::kDataSize);
  EXPECT_EQ(shower->GetStep(), CrateShowerCard::kWait);
  EXPECT_EQ(shower->GetCratesDropped(), 2);
  EXPECT_TRUE(shower->IsInPlay());

  ZelPtr<EarthquakeCard> quake = Played<EarthquakeCard>(CLSID_EarthquakeCard, kCardEarthquake);
  // The shaking itself uses zoom level 2, so a saved zoom of 1 can only be the level from before
  // the effect.
  Cam().SetZoomLevel(1);
  // The first call starts the quake and the other nine fall within the shaking, far short of its
  // 250 calls.
  for (uint32_t i = 0; i < 10; ++i) {
    quake->ProcessEndOfTurn();
    Tick();
  }
  const std::vector<uint8_t> shaking = MatchTest::BlockOf(*quake);
  const uint32_t end = quake->GetEndTime();
  const int32_t activity = quake->GetActivity();
  // Another card object restored from the block resumes the same effect.
  ZelPtr<EarthquakeCard> restored = MatchTest::MakeTask<EarthquakeCard>(CLSID_EarthquakeCard);
  // This object was neither initialized nor played: its step, times and card index all come from
  // the block.
  ASSERT_EQ(restored->RestoreFrom(shaking.data()), EarthquakeCard::kDataSize);
  EXPECT_EQ(restored->GetStep(), EarthquakeCard::kShaking);
  EXPECT_EQ(restored->GetEndTime(), end);
  EXPECT_EQ(restored->GetSavedZoom(), 1);
  EXPECT_EQ(restored->GetActivity(), activity);
  EXPECT_EQ(restored->GetCardIndex(), kCardEarthquake);
}

TEST_F(EffectCardsTest, ABlockWithAStepOutOfRangeIsRefused) {
  struct Case {
    const _ZELGUID* clsid;
    int32_t index;
    // A step value outside the card's range. The crate shower has steps 0 to 2, so 3 is the first
    // one refused; 0xFFFFFFFF reads as -1 in a signed step and covers the lower end.
    uint32_t badStep;
  } cases[] = {{&CLSID_CrateShowerCard, kCardCrateShower, 3}, {&CLSID_EmergencyTeleportCard, kCardEmergencyTeleport, 2},
               {&CLSID_EarthquakeCard, kCardEarthquake, 0xFFFFFFFF}, {&CLSID_FloodCard, kCardFlood, 4},
               {&CLSID_SolarFlareCard, kCardSolarFlare, 6},          {&CLSID_SetWindCard, kCardSetWind, 3},
               {&CLSID_BonusWeaponCard, kCardBonusWeapon, 9}};
  for (const Case& c : cases) {
    ZelPtr<BaseCard> card = MatchTest::MakeTask<BaseCard>(*c.clsid);
    card->SetCardIndex(c.index);
    card->SetTeam(1);
    card->Initialize();
    std::vector<uint8_t> bytes = MatchTest::BlockOf(*card);
    const std::vector<uint8_t> good = bytes;
    // Overwrites the leading step field, low byte first: 3 becomes 03 00 00 00.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(c.badStep >> (8 * i));
    bytes[bytes.size() - BaseCard::kDataSize] = 5;  // another card index: nothing may be taken
    EXPECT_EQ(card->RestoreFrom(bytes.data()), 0u) << c.index;
    // Writing the block again must give the bytes from before the attempt. A restore therefore has
    // to check the step before it stores anything, the card base's fields included.
    EXPECT_EQ(MatchTest::BlockOf(*card), good) << c.index;
  }
}

TEST_F(EffectCardsTest, AnEmergencyTeleportSendsTheTeamsLivingVunksAndWaitsForThem) {
  // Copies of the positions from before the card acts, for comparison once the teleport is over.
  const XVector3 firstHome = first->GetPosition(), secondHome = second->GetPosition();
  ZelPtr<EmergencyTeleportCard> card = Played<EmergencyTeleportCard>(CLSID_EmergencyTeleportCard, kCardEmergencyTeleport);
  EXPECT_FALSE(card->ProcessEndOfTurn());
  EXPECT_EQ(first->GetState(), Vunk::kStateTeleporting2);  // team 0's Vunk is on its way
  EXPECT_NE(second->GetState(), Vunk::kStateTeleporting2);
  Tick();
  EXPECT_GT(Pending(), 0u);
  // The direct call above has already used up step 0, so the trace sees a single run, the waiting
  // step 1. The 5000 bounds the number of calls.
  const std::vector<StepRun> runs = Trace(*card, EndStep, 5000);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].step, 1);
  EXPECT_GT(runs[0].calls, 1u);  // until the teleport has ended
  EXPECT_TRUE(card->IsFinished());
  EXPECT_EQ(Pending(), 0u);
  const XVector3 target = first->GetTeleportTarget();
  EXPECT_EQ(first->GetPosition().x, target.x);
  EXPECT_NE(first->GetPosition().x, firstHome.x);
  EXPECT_EQ(second->GetPosition().x, secondHome.x);  // team 1's stayed
}

// Two ways to have nothing to move. In both, one call tries to send the team and the next finds
// nothing pending and ends the card.
TEST_F(EffectCardsTest, AnEmergencyTeleportWithNothingToMoveEndsOnTheNextIdleTick) {
  const XVector3 home = first->GetPosition();
  for (int mode = 0; mode < 2; ++mode) {
    if (mode == 0) Kill(first);   // the team has no living Vunk
    if (mode == 1) Floor(0);      // the land is solid everywhere: no free spot
    ZelPtr<EmergencyTeleportCard> card =
        Played<EmergencyTeleportCard>(CLSID_EmergencyTeleportCard, kCardEmergencyTeleport);
    EXPECT_EQ(Trace(*card, EndStep), (std::vector<StepRun>{{0, 1}, {1, 1}})) << mode;
    EXPECT_EQ(first->GetPosition().x, home.x) << mode;
    if (mode == 0) {
      // Brings the Vunk back to life for the second round, where only the missing free spot may
      // stop the teleport.
      first->m_Health = 100;
      first->SetInPlay(true);
    }
  }
}

// Without a camera the zoom, tracking and panning are left alone and every effect runs.
TEST_F(NoCameraTest, EveryEffectRunsWithoutACamera) {
  ASSERT_EQ(cameras.GetCamera(), nullptr);
  Kill(second);
  Kill(first);  // nothing to shake or drown
  ZelPtr<EarthquakeCard> quake = Played<EarthquakeCard>(CLSID_EarthquakeCard, kCardEarthquake);
  // The runs are not compared here. What counts is that the card finishes within the limit.
  Trace(*quake, EndStep, 5000);
  EXPECT_TRUE(quake->IsFinished());
  ZelPtr<FloodCard> flood = Played<FloodCard>(CLSID_FloodCard, kCardFlood);
  Trace(*flood, EndStep, 5000);
  EXPECT_TRUE(flood->IsFinished());
  // The shower and the teleport run with a living Vunk on team 0 again; without one the teleport
  // would have nobody to move.
  first->m_Health = 100;
  first->SetInPlay(true);
  HealthCratesOnly();
  ZelPtr<CrateShowerCard> shower = Played<CrateShowerCard>(CLSID_CrateShowerCard, kCardCrateShower);
  Trace(*shower, StartStep, 20000);
  EXPECT_TRUE(shower->IsFinished());
  EXPECT_EQ(crates->GetInUse(CrateMan::kHealth), 5u);
  ZelPtr<EmergencyTeleportCard> teleport =
      Played<EmergencyTeleportCard>(CLSID_EmergencyTeleportCard, kCardEmergencyTeleport);
  Trace(*teleport, EndStep, 5000);
  EXPECT_TRUE(teleport->IsFinished());
}

// Nothing in the world moves: the card's own activity holds the turn for the 250 ticks of
// shaking, one at a time; the full activity list gives it the refused id and the same 5000 ms.
TEST_F(EffectCardsTest, AnEarthquakeHoldsTheTurnFor5000Ms) {
  Kill(first);
  Kill(second);
  for (bool full : {false, true}) {
    std::vector<int32_t> held;
    // The loop runs only in the second round. It fills the activity list to its limit and keeps
    // the ids, so that they can be released later.
    for (uint32_t i = 0; full && i < ActivityMan::kMaxActivities; ++i) held.push_back(Busy());
    // Level 1 with tracking on is the state the card must put back: the shaking changes both, and
    // the checks at the end expect them again.
    Cam().SetZoomLevel(1);
    Cam().TrackMainTarget(true);
    ZelPtr<EarthquakeCard> card = Played<EarthquakeCard>(CLSID_EarthquakeCard, kCardEarthquake);
    const uint32_t start = now;
    uint32_t shookUntil = 0;
    std::vector<StepRun> runs;
    bool done = false;
    for (uint32_t i = 0; i < 1000 && !done; ++i) {
      // Noted before the call, so that each call is counted under the step it ran and a change of
      // step can be seen after it.
      const int32_t step = card->GetStep();
      if (runs.empty() || runs.back().step != step)
        runs.push_back({step, 1});
      else
        ++runs.back().calls;
      done = card->ProcessEndOfTurn();
      if (step == EarthquakeCard::kShaking && card->GetStep() == EarthquakeCard::kWait) shookUntil = now;
      if (card->GetStep() == EarthquakeCard::kShaking) {
        EXPECT_EQ(Cam().GetZoomLevel(), 2u);
        EXPECT_FALSE(Cam().GetFlags() & Camera::kFlagTrackMain);
        // Skips the call that enters the shaking, and looks at the activity only on calls that
        // began in it.
        if (step == EarthquakeCard::kShaking) {
          EXPECT_EQ(Pending(), full ? ActivityMan::kMaxActivities + 1 : 1u);
          // Compares two truth values: the refused id must appear exactly when the list is full,
          // and not otherwise.
          EXPECT_EQ(card->GetActivity() == ActivityMan::kRefusedActivity, full);
        }
      }
      // The held activities keep the card in its wait, so they are released only after a call has
      // answered false there. Had the card ended without waiting, they would still be pending and
      // the zero count below would fail.
      if (step == EarthquakeCard::kWait && !done) {
        for (int32_t id : held) Done(id);  // the world settles
        held.clear();
      }
      Tick();
    }
    ASSERT_TRUE(done) << full;
    EXPECT_EQ(runs[0], (StepRun{0, 1})) << full;
    EXPECT_EQ(runs[1], (StepRun{1, 250})) << full;
    EXPECT_EQ(card->GetEndTime(), 0u);
    // The 250 calls span 5000 ms, which makes a tick 20 ms. The time is the same in both rounds,
    // so it does not depend on the card getting an activity.
    EXPECT_EQ(shookUntil - start, EarthquakeCard::kDuration) << full;
    EXPECT_EQ(Pending(), 0u) << full;
    EXPECT_EQ(Cam().GetZoomLevel(), 1u) << full;
    EXPECT_TRUE(Cam().GetFlags() & Camera::kFlagTrackMain) << full;
    EXPECT_EQ(card->GetActivity(), -1) << full;
  }
}

// The water rises by 100 under an activity of type 4, stays up until 8000 ms have passed and
// the rise has ended, then falls by 100; a rise held up past the 8000 ms falls as soon as it ends.
TEST_F(EffectCardsTest, AFloodRaisesTheWaterAndLowersItAgain) {
  for (uint32_t holdUntil : {0u, 10000u}) {
    // Level and target are set alike, so the water is at rest and the first movement is the
    // card's.
    water.SetWaterLevel(-300.0f);
    water.SetTargetLevel(-300.0f);
    Cam().SetZoomLevel(0);
    ZelPtr<FloodCard> card = Played<FloodCard>(CLSID_FloodCard, kCardFlood);
    const uint32_t start = now;
    MiscSounds();
    // The first call starts the rise at once: the target goes from -300 to -200 and the card's
    // activity is the only one pending.
    EXPECT_FALSE(card->ProcessEndOfTurn());
    EXPECT_EQ(water.GetTargetLevel(), -200.0f);
    ASSERT_EQ(activities->GetPendingCount(), 1u);
    EXPECT_EQ(activities->GetActivity(0).type, FloodCard::kActivityType);
    EXPECT_EQ(Cam().GetZoomLevel(), 2u);
    // Taken after the flood's own activity has been checked as the only one. In the second round
    // it stands in for a rise that is still going on at 8000 ms.
    const int32_t hold = holdUntil ? Busy() : ActivityMan::kNoActivity;
    uint32_t fellAt = 0;
    bool done = false;
    for (uint32_t i = 0; i < 2000 && !done; ++i) {
      Tick();
      // Releases the hold once, on the first tick at or past 10000 ms. It happens before the card
      // steps, so the fall can start within the same tick; from then on `fellAt` is set and blocks
      // a second release.
      if (holdUntil && now - start >= holdUntil && hold != ActivityMan::kNoActivity && fellAt == 0 &&
          activities->GetPendingCount() > 0)
        Done(hold);
      const int32_t step = card->GetStep();
      done = card->ProcessEndOfTurn();
      if (step == FloodCard::kHoldUp && card->GetStep() == FloodCard::kWaitFall) {
        fellAt = now - start;
        EXPECT_EQ(water.GetWaterLevel(), -200.0f);  // the rise has ended
        EXPECT_EQ(water.GetTargetLevel(), -300.0f);
      }
    }
    ASSERT_TRUE(done) << holdUntil;
    // The later of the two conditions decides: 8000 ms when the rise ended early, 10000 ms when
    // the hold lasted longer.
    EXPECT_EQ(fellAt, holdUntil ? holdUntil : FloodCard::kHold) << holdUntil;
    EXPECT_EQ(water.GetWaterLevel(), -300.0f);
    EXPECT_EQ(Pending(), 0u);
    EXPECT_EQ(Cam().GetZoomLevel(), 0u);
    EXPECT_TRUE(card->IsFinished());
    EXPECT_EQ(card->GetStep(), 0);
    EXPECT_EQ(card->GetEndTime(), 0u);
    size_t floods = 0;
    // The comparison adds 1 for each sound of that name and 0 for others.
    for (const std::string& s : MiscSounds()) floods += s == "PlayingCardFlood";
    EXPECT_GE(floods, 2u);
  }
}

}  // namespace
}  // namespace CardsTest
