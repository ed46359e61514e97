// The modifier cards: each rule with its conditions, in play and once complete (when it changes
// nothing), from one table of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Cards/ModifierCards.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "Support/ScriptedAsyncGames.h"

namespace {

// A card object of the table's class for the index, in play for team.
ZelPtr<BaseCard> Played(int32_t card, int32_t team = 0) {
  // A missing class system or an unknown class fails the expectation and gives an empty pointer,
  // so a caller that goes on to use the card should assert it first.
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(PlayingCardTable[card].classId) : nullptr;
  EXPECT_NE(cls, nullptr) << card;
  if (!cls) return ZelPtr<BaseCard>();
  // These casts are not checked at run time, so the class named in the table must really derive
  // from BaseCard. The last test of this file checks that for the table's entries.
  auto* object = static_cast<BaseCard*>(static_cast<TaskObject*>(static_cast<IXSerializable*>(cls->CreateInstance())));
  ZelPtr<BaseCard> held(object);
  // Index and team are in place before Initialize, and PlayCard comes last, so the card handed
  // back is already in play. A test that needs a finished card calls SetComplete itself.
  object->SetCardIndex(card);
  object->SetTeam(team);
  object->Initialize();
  object->PlayCard();
  return held;
}

// A record with a different value in each field, so that a rule applied to the wrong field shows
// up in the text. A fresh one is made for each question, since the hook writes into it.
ExplosionData Record() {
  ExplosionData r;
  r.fMaxDamage = 40.0f;
  r.fMinDamage = 10.0f;
  r.fMaxPush = 100.0f;
  r.fMinPush = 50.0f;
  r.fPushSpeedLimit = 300.0f;
  r.iMaxDamageCap = 7;
  r.fOuterRadiusDamage = 30.0f;
  return r;
}

// Puts all the fields of the record into one string, so a single comparison covers both the fields
// a card changes and those it must leave. With %g, 80.0 prints as 80, which keeps the expected
// texts short.
std::string Text(const ExplosionData& r) {
  char s[160];
  // snprintf cuts the text off at the buffer's size instead of writing past it.
  std::snprintf(s, sizeof(s), "dmg %g..%g push %g..%g limit %g cap %d radius %g", r.fMaxDamage, r.fMinDamage,
                r.fMaxPush, r.fMinPush, r.fPushSpeedLimit, r.iMaxDamageCap, r.fOuterRadiusDamage);
  return s;
}

// One question to a card: asks the hook with a starting value and gives the value after it.
struct Case {
  // Names the case in the failure output, through SCOPED_TRACE.
  const char* what;
  int32_t card;
  // Builds its starting value anew on each call, so the same question can be put to a card in
  // play, complete and removed without one answer feeding the next.
  std::function<std::string(BaseCard&)> ask;
  std::string changed;    // the value a card in play leaves
  std::string unchanged;  // the starting value (what a complete card leaves)
};

// Turns the value types of the hooks into text, so that one table can hold them all. The branches
// are chosen at compile time: bool gives a word, floating point gives %g, and integers go through
// std::to_string.
template <class T>
std::string Str(T v) {
  if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
  else if constexpr (std::is_floating_point_v<T>) {
    char s[32];
    // %g drops trailing zeros and turns to an exponent for tiny values: 8.0 gives "8" and 0.00001
    // gives "1e-05", the forms the tables expect.
    std::snprintf(s, sizeof(s), "%g", static_cast<double>(v));
    return s;
  } else
    return std::to_string(v);
}

// The hook with a starting value: the value after the hook, as text.
#define ASK(Type, start, call) \
  [](BaseCard& c) {            \
    Type v = start;            \
    c.call;                    \
    return Str(v);             \
  }

// Plays a new card for each amount. For the reduced-damage card 25 gives 15, 12 gives 2 and 11
// gives 1, a cut of 10, but 10 and 1 also give 1: a positive hit never drops below 1.
std::string Overall(int32_t card, int32_t v) {
  ZelPtr<BaseCard> c = Played(card);
  c->ApplyOverallDamageMod(v);
  return Str(v);
}

// Asks each card the same question in three states. Only the answer in play may differ from the
// starting value.
TEST(ModifierCardsTest, EveryRuleInPlayAndComplete) {
  // ASK makes a lambda whose local is called v, so the hook call in each row must name its
  // argument v. The hook's own return value is dropped there. Halving rounds up: 25 gives 13, and
  // 1 stays 1, which is why that row has the same text in both columns.
  const Case cases[] = {
      {"rations 50", kCardHealthRations, ASK(uint32_t, 50u, ApplyHealthCrateMod(v)), "10", "50"},
      {"boost 50", kCardHealthBoost, ASK(uint32_t, 50u, ApplyHealthCrateMod(v)), "60", "50"},
      {"retreat +3", kCardRetreatBoost, ASK(float, 5.0f, ApplyRetreatTimeMod(v)), "8", "5"},
      {"no retreat", kCardNoRetreat, ASK(float, 5.0f, ApplyRetreatTimeMod(v)), "0", "5"},
      {"easy mines", kCardEasyMines, ASK(float, 1.0f, ApplyMineFuseTimeMod(v)), "5", "1"},
      {"bio fuel", kCardBioFuel, ASK(float, 30.0f, ApplyInitialJetPackFuelMod(v)), "60", "30"},
      {"fast walk", kCardFastWalk, ASK(float, 1.5f, ApplyWalkSpeedMod(v)), "3", "1.5"},
      {"no collect", kCardNoCollect, ASK(bool, true, ApplyCanCollectCratesMod(v)), "false", "true"},
      {"reduced 25", kCardReducedDamage, ASK(int32_t, 25, ApplyOverallDamageMod(v)), "15", "25"},
      {"half 25", kCardHalfDamage, ASK(int32_t, 25, ApplyDamageDeltMod(v)), "13", "25"},
      {"half 1", kCardHalfDamage, ASK(int32_t, 1, ApplyDamageDeltMod(v)), "1", "1"},
      {"super wind grenade", kCardSuperWind, ASK(float, 0.0f, ApplyWeaponWindFactorMod(kWeaponGrenade, v)), "1", "0"},
      {"slippy", kCardSlippyMode, ASK(uint16_t, uint16_t{0}, GetLandFrictionChoice(v)), "1", "0"},
      {"sticky", kCardStickyMode, ASK(uint16_t, uint16_t{0}, GetLandFrictionChoice(v)), "2", "0"},
      {"double clusters", kCardDoubleClusters, ASK(uint32_t, 5u, ApplyNumSubRoundsMod(v)), "10", "5"},
      {"low gravity", kCardLowGravity, ASK(float, -200.0f, ApplyGravityMod(v)), "-100", "-200"},
      {"power tools time", kCardPowerTools, ASK(uint32_t, 4000u, ApplyExcavateDurationMod(v)), "8000", "4000"},
      {"power tools damage", kCardPowerTools, ASK(int32_t, 15, ApplyExcavateDamageMod(v)), "30", "15"},
      {"bonus 10", kCardBonusDamage, ASK(int32_t, 10, ApplyOverallDamageMod(v)), "35", "10"},
      {"double 25", kCardDoubleDamage, ASK(int32_t, 25, ApplyDamageDeltMod(v)), "50", "25"},
      {"big crates health", kCardBigCrates, ASK(uint32_t, 25u, ApplyHealthCrateMod(v)), "50", "25"},
      {"big crates ammo", kCardBigCrates, ASK(uint32_t, 3u, ApplyAmmoCrateMod(v)), "6", "3"},
      {"hq failure", kCardHQSystemsFailure, ASK(bool, true, ApplyCanDropCratesMod(v)), "false", "true"},
      {"sheep trick", kCardSheepTrick, ASK(uint32_t, 7u, ApplyWeaponCrateMod(v)), "14", "7"},
      {"no secrets", kCardNoSecrets, ASK(bool, false, ApplyCanSeeCrateCommentaryMod(v)), "true", "false"},
      {"torch flames", kCardVunkTorch, ASK(uint32_t, 3u, ApplyVunkFlameDamageMod(v)), "1", "3"},
      {"wicker flames", kCardWickerVunk, ASK(uint32_t, 3u, ApplyVunkFlameDamageMod(v)), "6", "3"},
      {"oil drum flames", kCardPowerOilDrums, ASK(uint32_t, 5u, ApplyNumFlamesMod(v, SourceBarrel, 0)), "10", "5"},
      {"pyro round", kCardPyroManiac, ASK(uint32_t, 0u, ApplyNumFlamesMod(v, SourceRound, kWeaponBazooka)), "6", "0"},
      {"pyro sub-round", kCardPyroManiac, ASK(uint32_t, 0u, ApplyNumFlamesMod(v, SourceSubround, 1)), "6", "0"},
      {"oil drum record", kCardPowerOilDrums,
       [](BaseCard& c) {
         // For a barrel the damage, push, speed limit and cap all double, such as a push of
         // 100..50 to 200..100, while the radius stays at 30.
         ExplosionData r = Record();
         c.ApplyExplosionDataMod(&r, SourceBarrel, 0);
         return Text(r);
       },
       "dmg 80..20 push 200..100 limit 600 cap 14 radius 30", Text(Record())},
      {"boggy record", kCardSuperBoggyB,
       [](BaseCard& c) {
         // This card treats the fields differently: damage and cap double, but push and speed
         // limit grow by a fifth, 100 to 120 and 300 to 360.
         ExplosionData r = Record();
         c.ApplyExplosionDataMod(&r, SourceRound, kWeaponBoggyB);
         return Text(r);
       },
       "dmg 80..20 push 120..60 limit 360 cap 14 radius 30", Text(Record())},
      {"social engineering rope", kCardSocialEngineering,
       [](BaseCard& c) { return Str(c.DoesProhibitWeaponUtility(kWeaponRope)); }, "true", "false"},
      {"card block other team", kCardCardBlock, [](BaseCard& c) { return Str(c.DoesProhibitCardPlaying(1)); },
       "true", "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelPtr<BaseCard> card = Played(c.card);
    // Ends the whole test on an empty pointer, because the next line would dereference it.
    ASSERT_TRUE(card);
    EXPECT_EQ(c.ask(*card), c.changed);
    card->SetComplete();  // complete: still active, but it changes nothing
    EXPECT_TRUE(card->IsActive());
    EXPECT_EQ(c.ask(*card), c.unchanged);
    // A card taken out of play after completing must go on leaving the value alone.
    card->RemoveCardFromPlay();
    EXPECT_EQ(c.ask(*card), c.unchanged);
  }
}

// The other side of the rules: a card that is in play but whose condition does not hold. These
// rows expect the starting value back.
TEST(ModifierCardsTest, ConditionsLeaveTheValueAlone) {
  // The first text is what the card in play must leave. The second stays empty, since these cards
  // are never completed and nothing reads it.
  const Case cases[] = {
      // Damage cards leave 0 and negative amounts (healing) alone.
      {"reduced 0", kCardReducedDamage, ASK(int32_t, 0, ApplyOverallDamageMod(v)), "0", ""},
      {"reduced -5", kCardReducedDamage, ASK(int32_t, -5, ApplyOverallDamageMod(v)), "-5", ""},
      {"half 0", kCardHalfDamage, ASK(int32_t, 0, ApplyDamageDeltMod(v)), "0", ""},
      {"half -4", kCardHalfDamage, ASK(int32_t, -4, ApplyDamageDeltMod(v)), "-4", ""},
      {"bonus 0", kCardBonusDamage, ASK(int32_t, 0, ApplyOverallDamageMod(v)), "0", ""},
      {"double 0", kCardDoubleDamage, ASK(int32_t, 0, ApplyDamageDeltMod(v)), "0", ""},
      // The wind reaches only the thrown weapons, and only when nothing made it blow already.
      {"super wind set before", kCardSuperWind, ASK(float, 0.00001f, ApplyWeaponWindFactorMod(kWeaponGrenade, v)),
       "1e-05", ""},
      {"super wind bazooka", kCardSuperWind, ASK(float, 0.0f, ApplyWeaponWindFactorMod(kWeaponBazooka, v)), "0", ""},
      {"super wind past 36", kCardSuperWind, ASK(float, 0.0f, ApplyWeaponWindFactorMod(40, v)), "0", ""},
      // Pyro maniac: not over flames there are, not for a black hole, nor for a barrel.
      {"pyro has flames", kCardPyroManiac, ASK(uint32_t, 2u, ApplyNumFlamesMod(v, SourceRound, 1)), "2", ""},
      {"pyro black hole", kCardPyroManiac, ASK(uint32_t, 0u, ApplyNumFlamesMod(v, SourceRound, kWeaponBlackHole)),
       "0", ""},
      {"pyro barrel", kCardPyroManiac, ASK(uint32_t, 0u, ApplyNumFlamesMod(v, SourceBarrel, 0)), "0", ""},
      {"oil drum crate flames", kCardPowerOilDrums, ASK(uint32_t, 2u, ApplyNumFlamesMod(v, SourceCrate, 0)), "2", ""},
      {"oil drum round record", kCardPowerOilDrums,
       [](BaseCard& c) {
         // The same record as in the table above, but from a round instead of a barrel: the weapon
         // id does not matter to this card, the source does.
         ExplosionData r = Record();
         c.ApplyExplosionDataMod(&r, SourceRound, kWeaponBoggyB);
         return Text(r);
       },
       Text(Record()), ""},
      {"boggy other weapon", kCardSuperBoggyB,
       [](BaseCard& c) {
         // Right source, wrong weapon. Together with the sub-round row below it shows that the
         // card needs both to match.
         ExplosionData r = Record();
         c.ApplyExplosionDataMod(&r, SourceRound, kWeaponBazooka);
         return Text(r);
       },
       Text(Record()), ""},
      {"boggy sub-round", kCardSuperBoggyB,
       [](BaseCard& c) {
         // Right weapon, wrong source: a sub-round of the same weapon keeps its normal record.
         ExplosionData r = Record();
         c.ApplyExplosionDataMod(&r, SourceSubround, kWeaponBoggyB);
         return Text(r);
       },
       Text(Record()), ""},
      {"null record", kCardPowerOilDrums,
       [](BaseCard& c) { return Str(c.ApplyExplosionDataMod(nullptr, SourceBarrel, 0)); }, "false", ""},
      {"card block own team", kCardCardBlock, [](BaseCard& c) { return Str(c.DoesProhibitCardPlaying(0)); }, "false",
       ""},
      {"social engineering skip go", kCardSocialEngineering,
       [](BaseCard& c) { return Str(c.DoesProhibitWeaponUtility(kWeaponSkipGo)); }, "false", ""},
      {"social engineering surrender", kCardSocialEngineering,
       [](BaseCard& c) { return Str(c.DoesProhibitWeaponUtility(kWeaponSurrender)); }, "false", ""},
      {"social engineering bazooka", kCardSocialEngineering,
       [](BaseCard& c) { return Str(c.DoesProhibitWeaponUtility(kWeaponBazooka)); }, "false", ""},
  };
  for (const Case& c : cases) {
    // All rows share the assertions below, so the name of the case is what tells one failure from
    // another.
    SCOPED_TRACE(c.what);
    ZelPtr<BaseCard> card = Played(c.card);
    ASSERT_TRUE(card);
    EXPECT_EQ(c.ask(*card), c.changed);
  }
  // The reduced-damage steps around 10.
  for (const auto& [in, out] : {std::pair{11, 1}, {10, 1}, {1, 1}, {12, 2}}) EXPECT_EQ(Overall(kCardReducedDamage, in), Str(out)) << in;
}

TEST(ModifierCardsTest, SocialEngineeringForbidsTheTenUtilities) {
  ZelPtr<BaseCard> card = Played(kCardSocialEngineering);
  uint32_t forbidden = 0;
  // Walks through every weapon id, so a weapon added to the forbidden set later changes the count
  // even if nobody lists it here.
  for (int32_t w = 0; w < static_cast<int32_t>(kNumWeaponIds); ++w)
    if (card->DoesProhibitWeaponUtility(static_cast<uint32_t>(w))) {
      ++forbidden;
      // Checked in one direction only: whatever is forbidden must carry the utility flag, but a
      // weapon with the flag is not required to be forbidden.
      EXPECT_TRUE(WeaponHasFlag(w, kWeaponFlagUtility)) << GetWeaponName(w);
    }
  EXPECT_EQ(forbidden, 10u);
  // The total alone would not notice one utility being swapped for another, so five of the ten are
  // also asked for by id.
  for (int32_t w : {kWeaponRope, kWeaponJetPack, kWeaponGirder, kWeaponTeleport, kWeaponParachute}) {
    EXPECT_TRUE(card->DoesProhibitWeaponUtility(static_cast<uint32_t>(w))) << GetWeaponName(w);
  }
}

// Both cards are played by team 2. The torch answers for that team alone and the wicker card for
// the others, so no team in the table receives both.
TEST(ModifierCardsTest, TheFlameCardsChooseTheirTeams) {
  ZelPtr<BaseCard> torch = Played(kCardVunkTorch, 2), wicker = Played(kCardWickerVunk, 2);
  const struct {
    int32_t team;
    // The expected answers of the two cards. kAnyTeam is not the owner's team, so it falls on the
    // wicker card's side.
    bool torch, wicker;
  } cases[] = {{2, true, false}, {1, false, true}, {BaseCard::kAnyTeam, false, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(torch->IsTeamModReceiver(c.team), c.torch) << c.team;
    EXPECT_EQ(wicker->IsTeamModReceiver(c.team), c.wicker) << c.team;
  }
  // Every other card answers for every team.
  ZelPtr<BaseCard> other = Played(kCardDoubleDamage, 2);
  // An ordinary card is asked with a team other than its owner's as well, and still answers true.
  EXPECT_TRUE(other->IsTeamModReceiver(BaseCard::kAnyTeam));
  EXPECT_TRUE(other->IsTeamModReceiver(0));
}

TEST(ModifierCardsTest, CrateSpyFollowsTheLocalTeamInATurnBasedMatch) {
  // Played by team 1, so the crate contents may show only where team 1 is local.
  ZelPtr<BaseCard> spy = Played(kCardCrateSpy, 1);
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  helperGames.SetMatchRunning(true);
  // Local teams are given as a bit mask, one bit per team: 1 << 1 makes team 1 local and shows the
  // contents, 1 << 0 makes only team 0 local and keeps them hidden.
  for (const auto& [local, seen] : {std::pair{1u << 1, true}, {1u << 0, false}}) {
    helperGames.SetLocalTeams(local);
    // Starts as false in each round, so a true can only have been set by the card.
    bool canSee = false;
    EXPECT_TRUE(spy->ApplyCanSeeCrateContentsMod(canSee));  // true whether or not it showed them
    EXPECT_EQ(canSee, seen) << local;
  }
  // With the match stopped the card no longer goes by the local teams, and the mask left over from
  // the loop must not matter.
  helperGames.SetMatchRunning(false);
  bool canSee = false;  // outside such a match, without teams: no current team to be
  EXPECT_TRUE(spy->ApplyCanSeeCrateContentsMod(canSee));
  EXPECT_FALSE(canSee);
}

TEST(ModifierCardsTest, EveryPlayableCardOfTheTableHasItsOwnClass) {
  auto* zelmo = Zelmo::GetInstance();
  // Goes through the table by card id, so each entry below kNumCardIds must name a class that the
  // class system can find.
  for (uint32_t i = 0; i < kNumCardIds; ++i) {
    ZelClass* cls = zelmo->FindClass(PlayingCardTable[i].classId);
    // Asserted and not just expected, because the next check calls through the pointer.
    ASSERT_NE(cls, nullptr) << PlayingCardTable[i].name;
    // This is what the unchecked casts in Played rely on: each class must be BaseCard or derive
    // from it.
    EXPECT_TRUE(cls->IsKindOf(BaseCard::StaticClass())) << PlayingCardTable[i].name;
  }
}

}  // namespace
