// The card detail panel's back handler after the panel goes by its action rather than its
// exit: a card taken into the hand, a card chosen to play. The panel leaves no handler behind,
// so the back key that follows reaches what lies under the screen, not the hidden panel.
#include <memory>

#include "CardScreensWorld.h"
#include "VunksVUD/Cards/CardsClasses.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Ui/CardChoice.h"
#include "VunksVUD/Ui/FrontendMan.h"

namespace {

bool Shown(BasePanel* p) { return p && p->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing); }

TEST(CardDetailBackKeyTest, AHandTakenCardByCardLeavesNoBackHandlerOfTheDetailPanel) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SetDeck(c.data, {kCardHealthBoost, kCardHealthRations, kCardReducedDamage});
    SelectHandScreen::ScreenStackPush();
    c.ui.Frames(10);
    auto* screen = dynamic_cast<SelectHandScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    CardDetailPanel* panel = screen->GetDetailPanel();
    ASSERT_NE(panel, nullptr);
    const uint32_t depth = w.frontEnd->GetBackStackDepth();
    for (int32_t card : {kCardHealthRations, kCardHealthBoost, kCardReducedDamage}) {
      SCOPED_TRACE(card);
      screen->OnDeckCellPressed(card);
      c.ui.Frames(10);
      ASSERT_TRUE(Shown(panel));
      EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth + 1) << "the shown panel's exit takes the back key";
      ASSERT_TRUE(c.ui.Click(panel, "PlayButton"));
      c.ui.Frames(10);
      EXPECT_FALSE(Shown(panel));
      EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth);
      EXPECT_EQ(panel->GetBackHandlerId(), -1);
    }
    int32_t hand[HandScreen::kHandSize];
    screen->GetHand(hand);
    EXPECT_EQ(hand[2], kCardReducedDamage);
  });
}

TEST(CardDetailBackKeyTest, ACardChosenToPlayLeavesNoBackHandlerAndItsExitStillTakesOne) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    RegisterCardsClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    auto man = std::make_unique<CardsMan>();
    man->Initialize();
    int32_t hand[CardsMan::kHandSize];
    for (int32_t& slot : hand) slot = -1;
    hand[0] = kCardHealthBoost;
    hand[1] = kCardReducedDamage;
    man->SetHand(0, hand);
    man->StartTurn();
    CardChoice::ScreenStackPush();
    c.ui.Frames(10);
    auto* screen = dynamic_cast<SelectCardsScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    CardDetailPanel* detail = screen->GetDetailPanel();
    ASSERT_NE(detail, nullptr);
    const uint32_t depth = w.frontEnd->GetBackStackDepth();

    // Its exit: the handler taken off as the panel asks the screen to close it.
    screen->OnCardPressed(kCardReducedDamage);
    c.ui.Frames(10);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth + 1);
    detail->Exit();
    c.ui.Frames(10);
    EXPECT_FALSE(Shown(detail));
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth);

    // Its play: hidden by the screen, and no handler left for the next back key.
    screen->OnCardPressed(kCardHealthBoost);
    c.ui.Frames(10);
    ASSERT_TRUE(Shown(detail));
    ASSERT_TRUE(c.ui.Click(detail, "PlayButton"));
    c.ui.Frames(10);
    EXPECT_FALSE(Shown(detail));
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth);
    EXPECT_EQ(screen->TakeChosenCard(), kCardHealthBoost);
    w.frontEnd->DestroyCurrentScreen();
    w.frontEnd->ClearScreenStack();
    man->CleanUp();
  });
}

}  // namespace
