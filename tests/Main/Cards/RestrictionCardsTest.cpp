// The cards that act on Vunks, in the card world: memory loss and stuck fast restrict the Vunk
// in play at their turn's start, contagious passes poison on once a turn, invisibility hides the
// team's living Vunks.
#include <gtest/gtest.h>

#include <string>

#include "CardWorld.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Framework/GameIds.h"

namespace CardsTest {
namespace {

class RestrictionCardsTest : public CardWorld {
 protected:
  bool Poisoned(const Vunk* v) const { return (v->GetFlagsB() & Vunk::kFlagBPoisoned) != 0; }
};

TEST_F(RestrictionCardsTest, MemoryLossAndStuckFastRestrictOnlyTheVunkInPlayAtTheTurnStart) {
  using Hook = bool (*)(BaseCard&, bool&);
  const struct {
    const _ZELGUID* clsid;
    int32_t index;
    Hook hook;
  } cases[] = {
      {&CLSID_MemoryLossCard, kCardMemoryLoss, [](BaseCard& c, bool& v) { return c.ApplyCanVunkJumpMod(v); }},
      {&CLSID_StuckFastCard, kCardStuckFast, [](BaseCard& c, bool& v) { return c.ApplyCanVunkMoveMod(v); }},
  };
  for (const auto& c : cases) {
    ZelPtr<BaseCard> card = Played<BaseCard>(*c.clsid, c.index);
    auto Allowed = [&](bool& applied) {
      bool allowed = true;
      applied = c.hook(*card, allowed);
      return allowed;
    };
    bool applied = false;
    // Played, its turn not yet started: nothing is restricted, with or without a Vunk in play.
    vunks->ClearCurrentVunk();
    EXPECT_TRUE(Allowed(applied)) << c.index;
    EXPECT_TRUE(applied) << c.index;
    vunks->SetCurrentVunk(0);
    EXPECT_TRUE(Allowed(applied)) << c.index;
    // The turn starts with Vunk 0 in play: only Vunk 0 is held.
    EXPECT_TRUE(card->ProcessStartOfTurn());
    EXPECT_FALSE(Allowed(applied)) << c.index;
    vunks->SetCurrentVunk(1);
    EXPECT_TRUE(Allowed(applied)) << c.index;
    EXPECT_TRUE(applied) << c.index;
    vunks->SetCurrentVunk(0);
    card->SetComplete();
    EXPECT_TRUE(Allowed(applied)) << c.index;
    EXPECT_FALSE(applied) << c.index;
  }
}

// Vunks 0 (team 0) and 1 (team 1) of the world stand at x 100 and 300; the case adds more.
TEST_F(RestrictionCardsTest, ContagiousPassesPoisonToTheNearestHealthyVunkOnceATurn) {
  Vunk* far = Make(VunkTest::kScout, 1, 107.0f, floor + 0.5f);      // index 2, any team is a target
  Vunk* near = Make(VunkTest::kScout, 0, 104.0f, floor + 0.5f);     // index 3, the card's own team
  Vunk* dead = Make(VunkTest::kScout, 1, 101.0f, floor + 0.5f);     // index 4, nearest but dead
  Vunk* outOfReach = Make(VunkTest::kScout, 1, 140.0f, floor + 0.5f);  // index 5
  dead->m_Health = 0;
  first->SetPoisoned();
  ZelPtr<ContagiousCard> card = Played<ContagiousCard>(CLSID_ContagiousCard, kCardContagious);
  EXPECT_TRUE(card->ProcessStartOfTurn());
  testing::internal::CaptureStdout();
  card->ProcessInTurn();
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(Poisoned(near));
  EXPECT_FALSE(Poisoned(far) || Poisoned(dead) || Poisoned(outOfReach));
  EXPECT_EQ(card->GetInfections(), 1);
  EXPECT_NE(log.find("ContagiousCard spreading infection from " + std::string(first->GetName().c_str()) + " to " +
                     near->GetName().c_str()),
            std::string::npos)
      << log;
  // Once a turn: the newly poisoned Vunk of the team passes nothing on before the next turn.
  for (int i = 0; i < 5; ++i) card->ProcessInTurn();
  EXPECT_FALSE(Poisoned(far));
  EXPECT_TRUE(card->ProcessStartOfTurn());
  card->ProcessInTurn();
  EXPECT_TRUE(Poisoned(far));
}

TEST_F(RestrictionCardsTest, ContagiousTakesTheFirstPoisonedVunkWithAHealthyNeighbourAndKeepsTrying) {
  Vunk* carrier = Make(VunkTest::kScout, 0, 200.0f, floor + 0.5f);  // index 2, poisoned, of the team
  first->SetPoisoned();                                             // index 0: poisoned, nobody near
  carrier->SetPoisoned();
  ZelPtr<ContagiousCard> card = Played<ContagiousCard>(CLSID_ContagiousCard, kCardContagious);
  card->ProcessStartOfTurn();
  for (int i = 0; i < 10; ++i) card->ProcessInTurn();  // nobody within reach: nothing, again and again
  EXPECT_EQ(card->GetInfections(), 0);
  EXPECT_FALSE(Poisoned(second));
  second->SetPosition(true, 206.0f, second->GetPosition().y);  // comes within reach of the carrier
  Tick();
  card->ProcessInTurn();
  EXPECT_TRUE(Poisoned(second));
  EXPECT_EQ(card->GetInfections(), 1);
}

TEST_F(RestrictionCardsTest, InvisibilityHidesOnlyTheTeamsLivingVunksInPlayAndEndsAtOnce) {
  Vunk* dead = Make(VunkTest::kScout, 0, 150.0f, floor + 0.5f);
  Vunk* away = Make(VunkTest::kScout, 0, 200.0f, floor + 0.5f);
  dead->m_Health = 0;
  away->SetInPlay(false);
  MiscSounds();
  ZelPtr<InvisibilityCard> card = Played<InvisibilityCard>(CLSID_InvisibilityCard, kCardInvisibility);
  EXPECT_TRUE(card->ProcessStartOfTurn());
  EXPECT_TRUE(card->IsFinished());
  const auto Invisible = [](const Vunk* v) { return (v->GetFlagsB() & Vunk::kFlagBInvisible) != 0; };
  EXPECT_TRUE(Invisible(first));
  EXPECT_FALSE(Invisible(second) || Invisible(dead) || Invisible(away));
  const std::vector<std::string> sounds = MiscSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Invis_In"), sounds.end());
}

}  // namespace
}  // namespace CardsTest
