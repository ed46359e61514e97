// The crates' contents labels in the headless match (no projection installed: a label stands at
// its world point): one label for every pooled crate but the barrels, their looks, the texts the
// cards change, which crates show and that the text is kept up to date while hidden.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "MatchFixture.h"
#include "ServiceFixture.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/Q7_CrateHudMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XTextInstance.h"

namespace {

using MatchTest::MatchWorld;

// A card in play whose rules the case sets: whether crates show their contents, an amount added
// to every crate's ammunition and health, a weapon put into weapon crates, and whether its
// rules reach every team.
class LabelCard : public BaseCard {
 public:
  bool ApplyCanSeeCrateContentsMod(bool& canSee) override {
    if (reveal) canSee = true;
    return reveal;
  }
  bool ApplyAmmoCrateMod(uint32_t& amount) override {
    amount += extraAmmo;
    return extraAmmo != 0;
  }
  bool ApplyHealthCrateMod(uint32_t& health) override {
    health += extraHealth;
    return extraHealth != 0;
  }
  bool ApplyWeaponCrateMod(uint32_t& weapon) override {
    if (swapTo >= 0) weapon = static_cast<uint32_t>(swapTo);
    return swapTo >= 0;
  }
  bool IsTeamModReceiver(int32_t) override { return everyTeam; }
  bool reveal = false;
  uint32_t extraAmmo = 0, extraHealth = 0;
  int32_t swapTo = -1;
  bool everyTeam = true;
};

class CrateHudTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    for (const auto& [key, text] : {std::pair{"Comm.Crate.Weapon", "%Quantity% x %Weapon%"},
                                    std::pair{"Comm.Crate.Utility", "%Quantity% x %Utility%"},
                                    std::pair{"Comm.Crate.Health2", "%Quantity% health"},
                                    std::pair{"Text.Bazooka", "Bazooka"}, std::pair{"Text.Grenade", "Grenade"},
                                    std::pair{"Text.Sheep", "Sheep"}, std::pair{"Text.JetPack", "Jet Pack"}})
      AddText(key, text);
    texts = CreateService<TextMan>(CLSID_TextMan);
    crates = static_cast<CrateMan*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_CrateMan, "CrateMan", "Test"));
    ASSERT_NE(crates, nullptr);
    labels = static_cast<Q7_CrateHudMan*>(
        TaskMan::CreateChildTask(M().root.Get(), CLSID_Q7_CrateHudMan, "Q7_CrateHudMan", "Test"));
    ASSERT_NE(labels, nullptr);
    M().cards.PlayObject(card, kCardCrateSpy, 0);
  }
  void TearDown() override {
    texts.Reset();
    if (XDataResourceManager* store = TextStore()) store->Shutdown();
    MatchWorld::TearDown();
  }
  Crate* Placed(uint32_t kind, int32_t contents, uint32_t amount, float x = 100.0f, float y = 200.0f) {
    Crate* c = crates->TakeCrate(kind);
    EXPECT_NE(c, nullptr);
    c->InitType(contents, amount);
    c->PlaceAt(x, y, true);
    return c;
  }
  XTextInstance& Label(const Crate* c) {
    XTextInstance* label = labels->GetLabel(c->GetKind() * CrateMan::kPerKind + c->GetPoolIndex());
    EXPECT_NE(label, nullptr);
    return *label;
  }
  static std::string Text(const XTextInstance& t) { return t.GetText().c_str(); }
  // The labels are brought up to date on a drawn frame.
  void Update() { labels->GraphicUpdate(M().Now()); }

  LabelCard card;
  ZelPtr<TextMan> texts;
  CrateMan* crates = nullptr;
  Q7_CrateHudMan* labels = nullptr;
};

TEST_F(CrateHudTest, EveryKindButTheBarrelsHasThirteenHiddenGreenCentredLabels) {
  EXPECT_EQ(labels->GetUpdateType(), 6u);
  EXPECT_EQ(Q7_CrateHudMan::GetInstance(), labels);
  for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind)
    for (uint32_t slot = 0; slot < CrateMan::kPerKind; ++slot) {
      XTextInstance* label = labels->GetLabel(kind * CrateMan::kPerKind + slot);
      if (kind == CrateMan::kBarrel) {
        EXPECT_EQ(label, nullptr) << slot;
        continue;
      }
      ASSERT_NE(label, nullptr) << kind << " " << slot;
      EXPECT_FALSE(label->IsVisible());
      EXPECT_EQ(Text(*label), "");
      EXPECT_EQ(label->GetTextColour().g, 255);
      EXPECT_EQ(label->GetTextColour().r, 0);
      EXPECT_EQ(label->GetShadowColour().a, 255);
      EXPECT_EQ(label->GetShadowColour().r, 0);
      EXPECT_FLOAT_EQ(label->GetScale()->x, 15.0f);
    }
  EXPECT_EQ(labels->GetLabel(Q7_CrateHudMan::kLabels), nullptr);
  labels->CleanUp();
  EXPECT_EQ(labels->GetLabel(0), nullptr);
}

TEST_F(CrateHudTest, ALogicTickAloneLeavesTheLabelsAsTheLastDrawnFrameLeftThem) {
  Crate* weapon = Placed(CrateMan::kWeapon, kWeaponBazooka, 2, 100.0f, 200.0f);
  card.reveal = true;
  labels->LogicUpdate(M().Now());
  EXPECT_EQ(Text(Label(weapon)), "");
  EXPECT_FALSE(Label(weapon).IsVisible());
  Update();
  EXPECT_EQ(Text(Label(weapon)), "2 x Bazooka");
  EXPECT_TRUE(Label(weapon).IsVisible());
}

TEST_F(CrateHudTest, TheTextFollowsTheCardsAndShowsOnlyWhileACardRevealsContents) {
  Crate* weapon = Placed(CrateMan::kWeapon, kWeaponBazooka, 2, 100.0f, 200.0f);
  Crate* utility = Placed(CrateMan::kUtility, kWeaponJetPack, 1);
  Crate* health = Placed(CrateMan::kHealth, 0, 25);
  Crate* coin = Placed(CrateMan::kCoin, 0, 10);
  // Hidden, the text still kept up to date.
  Update();
  EXPECT_EQ(Text(Label(weapon)), "2 x Bazooka");
  EXPECT_EQ(Text(Label(utility)), "1 x Jet Pack");
  EXPECT_EQ(Text(Label(health)), "+25 health");
  for (const Crate* c : {weapon, utility, health, coin}) EXPECT_FALSE(Label(c).IsVisible()) << c->GetKind();
  // Revealed: every crate but the coin shows, raised above its crate.
  card.reveal = true;
  Update();
  for (const Crate* c : {weapon, utility, health}) EXPECT_TRUE(Label(c).IsVisible()) << c->GetKind();
  EXPECT_FALSE(Label(coin).IsVisible());
  EXPECT_EQ(Text(Label(coin)), "");
  EXPECT_FLOAT_EQ(Label(weapon).GetPosition()->x, weapon->GetPosition().x);
  EXPECT_FLOAT_EQ(Label(weapon).GetPosition()->y, weapon->GetPosition().y + 12.5f);
  // The cards' changes: the quantity, the weapon of weapon crates (never a utility's name), the
  // health; an amount change that reaches no team changes nothing.
  card.extraAmmo = 3;
  card.extraHealth = 5;
  card.swapTo = kWeaponSheep;
  Update();
  EXPECT_EQ(Text(Label(weapon)), "5 x Sheep");
  EXPECT_EQ(Text(Label(utility)), "4 x Jet Pack");
  EXPECT_EQ(Text(Label(health)), "+30 health");
  card.everyTeam = false;
  Update();
  EXPECT_EQ(Text(Label(weapon)), "2 x Sheep");
  EXPECT_EQ(Text(Label(health)), "+25 health");
  // A finished card reveals nothing.
  card.SetFinished(true);
  Update();
  EXPECT_FALSE(Label(weapon).IsVisible());
  EXPECT_EQ(Text(Label(weapon)), "2 x Bazooka");
}

TEST_F(CrateHudTest, ACrateOutOfPlayIsHiddenWithAnEmptyText) {
  card.reveal = true;
  // Out of use, hidden, being removed.
  void (*const outOfPlay[])(Crate&) = {[](Crate& c) { c.SetInUse(false); }, [](Crate& c) { c.Hide(); },
                                        [](Crate& c) { c.StartRemoving(); }};
  for (size_t k = 0; k < std::size(outOfPlay); ++k) {
    Crate* crate = Placed(CrateMan::kWeapon, kWeaponGrenade, 1);
    Update();
    ASSERT_TRUE(Label(crate).IsVisible());
    ASSERT_EQ(Text(Label(crate)), "1 x Grenade");
    outOfPlay[k](*crate);
    Update();
    EXPECT_FALSE(Label(crate).IsVisible()) << k;
    EXPECT_EQ(Text(Label(crate)), "") << k;
  }
  EXPECT_EQ(Q7_CrateHudMan::DescribeCrate(nullptr), XString());
  const XVector3 none = Q7_CrateHudMan::GetLabelPosition(nullptr);
  EXPECT_EQ(none.x + none.y + none.z, 0.0f);
}

}  // namespace
