// Crates collected by a creature: who may collect in which state of the turn, what the phantom
// marks, and what each kind of crate gives, says and plays.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <algorithm>
#include <string>
#include <vector>

#include "Support/HudLines.h"
#include "ServiceFixture.h"
#include "VunkFixture.h"
#include "Main/Cards/CardTestSupport.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/MiscLogicData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"

namespace VunkTest {
namespace {

// A turn logic in a chosen main state that records the ammunition crates give.
class CrateTurnLogic : public ArmedTurnLogic {
 public:
  void SetMainState(uint32_t state) { SetState(state, 0); }
  // Stands in for the base method and does not call it, so a collected crate leaves only a row of
  // team, weapon and count here. The casts let a row compare with plain braces such as {0,
  // kWeaponBazooka, 3}.
  void AddAmmo(uint32_t team, uint32_t weapon, int32_t count) override {
    added.push_back({static_cast<int32_t>(team), static_cast<int32_t>(weapon), count});
  }
  std::vector<std::array<int32_t, 3>> added;
};

// A card that may forbid collecting or hide the commentary, for every team.
class CrateRuleCard : public BaseCard {
 public:
  // Can only take the permission away: with forbid unset the incoming value stays as it was, so
  // the creature's own conditions still decide.
  bool ApplyCanCollectCratesMod(bool& canCollect) override {
    if (forbid) canCollect = false;
    return true;
  }
  bool ApplyCanSeeCrateCommentaryMod(bool& canSee) override {
    if (hide) canSee = false;
    return true;
  }
  // Adds to the crate's own amount instead of replacing it: with extraHealth 5 a crate of 25 gives
  // 30.
  bool ApplyHealthCrateMod(uint32_t& amount) override { amount += extraHealth; return true; }
  bool IsTeamModReceiver(int32_t) override { return true; }
  bool forbid = false;
  bool hide = false;
  uint32_t extraHealth = 0;
};

// Puts creature 0 of team 0 on a floor as the current creature, in turn and with the rule card in
// play, so that each case changes just the condition it is about. Crates are handed to the
// creature by direct calls; they need not fall or be walked into.
class VunkCratesTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    AddWeapons();
    ground = Floor(200);
    vunks->Initialize();
    v = vunks->GetVunk(0);
    // A fatal failure leaves SetUp here, before the lines below use the pointer.
    ASSERT_NE(v, nullptr);
    v->SetPosition(true, 100.0f, ground);
    vunks->SetCurrentVunk(0);
    crates = New<CrateMan>(CLSID_CrateMan);
    crates->Initialize();
    teams.SetNumTeams(2);
    turns.SetMainState(BaseTurnLogic::kStateInTurn);
    cards.PlayObject(card, kCardNoCollect, 0);
    // Must be counted after the card is played and before any crate is collected, because Lines()
    // skips exactly this many lines.
    playLines = HudLines::Waiting(hud).size();  // the card's own play line
    texts = CreateService<TextMan>(CLSID_TextMan);
    // The text store outlives the case: its lines are added once.
    const auto AddText = [this](const char* key, const char* text) {
      // The leading :: reaches the free function. A plain AddText would name the lambda itself,
      // whose type is not yet known inside its own initializer.
      if (!texts->HasText(key)) ::AddText(key, text);
    };
    AddText("Comm.Crate.Weapon", "%Quantity% x %Weapon% collected!");
    AddText("Comm.Crate.Utility", "%Quantity% x %Utility% collected!");
    AddText("Comm.Crate.Health", "%Quantity% health collected!");
    AddText("Comm.Crate.Coins", "%Quantity% coins collected!");
    AddText("Text.Bazooka", "Bazooka");
    AddText("Text.Rope", "Ninja Rope");
    common.ResetCoinCrateState();
    // Drops the sounds of the set-up, since the cases compare the whole list of sounds.
    TakeSounds();
  }
  void TearDown() override {
    vunks->EndPhantom();
    crates->CleanUp();
    // Needs the manager's pointer, so it has to come before the Reset below.
    tasks->KillChildren(crates.Get());
    crates.Reset();
    texts.Reset();
    VunkWorld::TearDown();
  }
  // A crate of the kind beside the creature, at rest.
  Crate* Beside(uint32_t kind, int32_t contents, uint32_t amount) {
    // Checked with EXPECT and an early return because the ASSERT macros work only in functions
    // that return void. The caller gets null and has to check it where it uses the crate itself.
    Crate* c = crates->TakeCrate(kind);
    EXPECT_NE(c, nullptr);
    if (!c) return nullptr;
    c->InitType(contents, amount);
    c->PlaceAt(v->GetPosition().x + 1.0f, v->GetPosition().y + 2.0f, true);
    return c;
  }
  // The phantom standing in for the current creature.
  Vunk* Phantom() {
    // The phantom is loaded from the creature first and begun afterwards. Whoever calls this has
    // to end it again; the table loop does so after each row, and TearDown does so for the rest.
    vunks->LoadPhantom(v, false);
    vunks->BeginPhantom();
    return vunks->GetPhantom();
  }

  CrateTurnLogic turns;
  TeamLogic teams;
  // The commentary after the card's play line.
  std::vector<std::string> Lines() const {
    const std::vector<std::string> all = HudLines::Waiting(hud);
    // The min keeps the start within the list when fewer lines wait than were counted at set-up;
    // the result is then empty. With one play line and three lines waiting, the last two are
    // returned.
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(playLines, all.size())), all.end());
  }

  // Declared before the manager that is given it: members are destroyed in reverse order, so the
  // card outlives the manager.
  CrateRuleCard card;
  TestCardsMan cards;
  size_t playLines = 0;
  ZelPtr<CrateMan> crates;
  ZelPtr<TextMan> texts;
  Vunk* v = nullptr;
  float ground = 0.0f;
};

TEST_F(VunkCratesTest, WhoCollectsWhatAndWhen) {
  struct Case {
    const char* what;
    uint32_t kind;
    std::function<Vunk*()> collector;  // set-up of the case; the creature touching
    bool collected;
    // The marks expected on whoever touched the crate: 0x1 for health, 0x2 for a weapon, 0x4 for a
    // utility, and 0 for a coin crate or an ordinary creature.
    uint32_t phantomBits;
  };
  const auto current = [this] { return v; };
  // Returns a function instead of setting the state at once: the whole table is built before the
  // first row runs, so a state set here directly would be overwritten by later rows.
  const auto inState = [this](uint32_t state) {
    return [this, state] {
      turns.SetMainState(state);
      return v;
    };
  };
  const auto phantomInState = [this](uint32_t state) {
    return [this, state] {
      turns.SetMainState(state);
      return Phantom();
    };
  };
  // A phantom never collects, but it is marked even in states 7 and 12, which refuse the ordinary
  // creature. Being a computer team bars the coin crate and leaves the weapon crate open.
  const std::vector<Case> cases = {
      {"in turn", Crate::kWeapon, current, true, 0},
      {"fired", Crate::kWeapon, inState(8), true, 0},
      {"retreat", Crate::kHealth, inState(9), true, 0},
      {"applying the weapon", Crate::kUtility, inState(10), true, 0},
      {"ending the turn", Crate::kWeapon, inState(11), true, 0},
      {"targeting", Crate::kWeapon, inState(7), false, 0},
      {"hand-over", Crate::kWeapon, inState(15), false, 0},
      {"replay", Crate::kHealth, inState(12), false, 0},
      {"pending damage", Crate::kWeapon,
       [this] {
         v->m_PendingDamage = 1;
         return v;
       },
       false, 0},
      {"not current", Crate::kWeapon,
       [this] { return vunks->GetVunk(1); }, false, 0},
      {"a card forbids", Crate::kWeapon,
       [this] {
         card.forbid = true;
         return v;
       },
       false, 0},
      {"phantom, targeting, weapon", Crate::kWeapon, phantomInState(7), false, 0x2},
      {"phantom, in turn, utility", Crate::kUtility, phantomInState(6), false, 0x4},
      {"phantom, replay, health", Crate::kHealth, phantomInState(12), false, 0x1},
      {"phantom, coin", Crate::kCoin, phantomInState(6), false, 0},
      {"computer team, coin", Crate::kCoin,
       [this] {
         teams.EditTeam(0).computer = 1;
         return v;
       },
       false, 0},
      {"computer team, weapon", Crate::kWeapon,
       [this] {
         teams.EditTeam(0).computer = 1;
         return v;
       },
       true, 0},
      {"human, coin", Crate::kCoin, current, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Crate* crate = Beside(c.kind, c.kind == Crate::kUtility ? kWeaponRope : kWeaponBazooka, 2);
    ASSERT_NE(crate, nullptr);
    // Runs the row's set-up, so it has to come after the crate is placed beside the creature and
    // before the pick-up.
    Vunk* who = c.collector();
    // The creature is shared by the rows, so marks left by an earlier one would otherwise be
    // compared with this row's.
    who->SetPhantomPickups(0);
    who->PickUpCrate(crate, who->GetVelocity());
    EXPECT_EQ(crate->IsRemoving(), c.collected);
    EXPECT_EQ(who->GetPhantomPickups(), c.phantomBits);
    // Back to the creature on turn, in turn, with nothing forbidden.
    vunks->EndPhantom();
    // One fixture serves all rows, so each condition is undone here. If forbid stayed set, for
    // example, the later weapon row of the computer team would fail.
    v->m_PendingDamage = 0;
    card.forbid = false;
    teams.EditTeam(0).computer = 0;
    turns.SetMainState(BaseTurnLogic::kStateInTurn);
  }
}

TEST_F(VunkCratesTest, AWeaponOrUtilityCrateAddsItsRoundsToTheTeamAndSaysSo) {
  v->PickUpCrate(Beside(Crate::kWeapon, kWeaponBazooka, 3), v->GetVelocity());
  v->PickUpCrate(Beside(Crate::kUtility, kWeaponRope, 2), v->GetVelocity());
  EXPECT_EQ(turns.added, (std::vector<std::array<int32_t, 3>>{{0, kWeaponBazooka, 3}, {0, kWeaponRope, 2}}));
  // Counts the weapon's 3 rounds only; the utility's 2 reach the team but not this figure.
  EXPECT_EQ(stats.GetCrateAmmo(), 3u);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"3 x Bazooka collected!", "2 x Ninja Rope collected!"}));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Misc/CrateCollectWeapon", "Misc/CrateCollectUtil"}));
}

TEST_F(VunkCratesTest, APoisonedCreatureIsCuredAtOnceAndHealedNowOrAtTheEndOfTheTurn) {
  card.extraHealth = 5;  // the team's cards change the amount
  v->m_Health = 40;
  v->SetPoisoned();
  ASSERT_NE(v->GetFlagsB() & Vunk::kFlagBPoisoned, 0u);
  // Collected directly with false, the health is stored as negative pending damage: 25 from the
  // crate and 5 from the card make -30, and applying it lifts 40 to 70. The poison does not wait
  // for that.
  v->CollectCrate(Beside(Crate::kHealth, 0, 25), false);
  EXPECT_EQ(v->GetFlagsB() & Vunk::kFlagBPoisoned, 0u);
  EXPECT_EQ(v->GetHealth(), 40);  // the healing waits
  EXPECT_EQ(v->GetPendingDamage(), -30);
  EXPECT_EQ(stats.GetCrateHealth(), 30u);
  v->ApplyPendingDamage();
  EXPECT_EQ(v->GetHealth(), 70);

  // The card still adds its 5, so the crate of 10 gives 15 and health goes from 70 to 85 with
  // nothing left pending.
  v->PickUpCrate(Beside(Crate::kHealth, 0, 10), v->GetVelocity());  // by touch: at once
  EXPECT_EQ(v->GetHealth(), 85);
  EXPECT_EQ(v->GetPendingDamage(), 0);
  EXPECT_EQ(HudLines::Last(hud), "15 health collected!");
  EXPECT_EQ(TakeSounds().back(), "Misc/bandagerip");
}

TEST_F(VunkCratesTest, ACoinCrateMarksTheCoinCrateTaken) {
  EXPECT_FALSE(common.IsCoinCrateTaken());
  v->PickUpCrate(Beside(Crate::kCoin, 0, 50), v->GetVelocity());
  EXPECT_TRUE(common.IsCoinCrateTaken());
  // The taken state is also written to the settings dictionary, not just held by the object asked
  // above.
  EXPECT_EQ(SaveDictionaryStore::GetInstance()->GetInt(SaveDictionaryStore::kSettingsDictionary, "CoinCrateState"), 4);
  EXPECT_EQ(HudLines::Last(hud), "50 coins collected!");
  EXPECT_EQ(TakeSounds().back(), "Misc/CoinCrateCollect");
}

TEST_F(VunkCratesTest, TheHidingCardKeepsTheLineButNotTheSound) {
  card.hide = true;
  v->PickUpCrate(Beside(Crate::kWeapon, kWeaponBazooka, 1), v->GetVelocity());
  // The card holds back the commentary alone: the sound is still played and the round still
  // reaches the team, as the next two checks show.
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Misc/CrateCollectWeapon"}));
  EXPECT_EQ(turns.added.size(), 1u);
}

TEST_F(VunkCratesTest, ASurvivalMatchCountsTheCratesOfHumansAndSetsTheirAward) {
  ZelPtr<MiscLogicData> misc = New<MiscLogicData>(CLSID_MiscLogicData);
  misc->Initialize();
  game->SetLogicType(kLogicTypeSurvival);
  v->PickUpCrate(Beside(Crate::kWeapon, kWeaponBazooka, 1), v->GetVelocity());
  EXPECT_EQ(misc->m_CrateCount, 1u);
  // The first counted crate is enough to set the award.
  EXPECT_EQ(misc->m_AwardFlags[MiscLogicData::kAwardSurvivalCrate], 1u);

  // A computer team's pickup is not counted.
  teams.EditTeam(0).computer = 1;
  v->PickUpCrate(Beside(Crate::kHealth, 0, 1), v->GetVelocity());
  EXPECT_EQ(misc->m_CrateCount, 1u);
  // Made human again first, so that the match type alone explains why the next pick-up is not
  // counted.
  teams.EditTeam(0).computer = 0;
  // Outside a survival match nothing is counted.
  game->SetLogicType(kLogicTypeTurn);
  v->PickUpCrate(Beside(Crate::kWeapon, kWeaponBazooka, 1), v->GetVelocity());
  EXPECT_EQ(misc->m_CrateCount, 1u);
  misc->CleanUp();
}

TEST_F(VunkCratesTest, TouchingACrateCollectsItThroughTheCollisionHook) {
  Crate* crate = Beside(Crate::kWeapon, kWeaponBazooka, 1);
  v->SetVelocity(3.0f, 0.0f, 0.0f);
  // The velocity passed in differs from the creature's own 3 on purpose: ending at 7 shows that
  // the value handed to the hook is the one kept.
  v->OnCollision(crate, XVector3{7.0f, 1.0f, 0.0f});
  EXPECT_TRUE(crate->IsRemoving());
  EXPECT_FLOAT_EQ(v->GetVelocity().x, 7.0f);  // the creature keeps its speed of before the touch
  // A crate on its way out is not collected twice.
  v->CollectCrate(crate, true);
  // One entry for two attempts: a crate already being removed gives no second round.
  EXPECT_EQ(turns.added.size(), 1u);
}

TEST(VunkCrateTextsTest, TheEnglishTableHoldsTheCrateLinesWithTheirTokens) {
  struct Case {
    const char* key;
    std::vector<const char*> tokens;
  };
  // Case is spelled out in each element because a range-for cannot deduce a type from bare nested
  // braces.
  for (const Case& c : {Case{"Comm.Crate.Weapon", {"%Quantity%", "%Weapon%"}},
                        Case{"Comm.Crate.Utility", {"%Quantity%", "%Utility%"}},
                        Case{"Comm.Crate.Health", {"%Quantity%"}}, Case{"Comm.Crate.Coins", {"%Quantity%"}}}) {
    const std::string line = TableLine("English.txt", c.key);
    EXPECT_FALSE(line.empty()) << c.key;
    // The tokens are what the amount and the name are put in place of, so a line that lost one
    // would show without that value.
    for (const char* token : c.tokens) EXPECT_NE(line.find(token), std::string::npos) << c.key << " " << token;
  }
}

}  // namespace
}  // namespace VunkTest
