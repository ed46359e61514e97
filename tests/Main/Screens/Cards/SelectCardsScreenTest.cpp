// The choose-a-card screen on the front end's harness over a cards manager of its own: the
// hand's cells by card index and the focus on the dismiss box, played and refused cards
// disabled, the detail panel's exit and play with their sounds, the dismiss box's text by
// phase and the back key in a received turn's phase, the open-prompt count, the restart
// flag, and the close of a current, covered or absent screen.
#include <memory>

#include "CardScreensWorld.h"
#include "VunksVUD/Cards/CardsClasses.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Ui/CardChoice.h"
#include "VunksVUD/Ui/FrontendMan.h"

namespace {

bool Disabled(BaseWindow* window) { return window && window->HasFlag(BaseWindow::kFlagDisabled, false); }
bool Shown(BasePanel* p) { return p && p->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing); }

// A cards manager of the test's own, holding team 0's hand.
struct Match {
  Match(std::initializer_list<int32_t> cards, bool withHand = true) {
    RegisterCardsClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    man = std::make_unique<CardsMan>();
    man->Initialize();
    int32_t hand[CardsMan::kHandSize];
    for (int32_t& slot : hand) slot = -1;
    uint32_t i = 0;
    for (int32_t card : cards) hand[i++] = card;
    if (withHand) man->SetHand(0, hand);
    man->StartTurn();  // phase 0
  }
  ~Match() {
    if (man) man->CleanUp();
  }
  std::unique_ptr<CardsMan> man;
};

SelectCardsScreen* Open(Cards& c) {
  CardChoice::ScreenStackPush();
  c.ui.Frames(10);
  return dynamic_cast<SelectCardsScreen*>(c.Current());
}

std::vector<uint32_t> Ids(GridList* grid) {
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i) ids.push_back(static_cast<uint32_t>(grid->GetItem(i)->GetId()));
  return ids;
}

// The dismiss box's text.
std::string BoxText(const SelectCardsScreen* screen) {
  const auto* box = dynamic_cast<const Q7_StaticText*>(screen->GetDismissBox());
  return box ? box->GetText().c_str() : "";
}

constexpr int32_t kFour[] = {kCardHealthBoost, kCardHealthRations, kCardReducedDamage, kCardGaleForce};

TEST(SelectCardsScreenTest, AHandOfFourGivesFourCellsByCardIndexAndTheDismissBoxHasTheFocus) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Match m({kFour[0], kFour[1], kFour[2], kFour[3]});
    SelectCardsScreen* screen = Open(c);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(CardChoice::GetInstance(), screen);
    EXPECT_EQ(Ids(screen->GetCardGrid()), (std::vector<uint32_t>{kFour[0], kFour[1], kFour[2], kFour[3]}));
    BasePanel* panel = screen->GetPanel(screen->GetCardPanelIndex());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(c.Focus(panel->GetNavigation()), SelectCardsScreen::kDismissName);
    EXPECT_TRUE(screen->IsActive());
    // A push while it is open makes no second screen.
    const uint32_t created = w.frontEnd->GetScreensCreated();
    CardChoice::ScreenStackPush();
    c.ui.Frame();
    EXPECT_EQ(w.frontEnd->GetScreensCreated(), created);

    // A played card turns to the unknown face and is disabled; the others stay playable.
    m.man->PlayCard(kFour[1], 0);
    c.ui.Frame();
    auto* played = Q7_CardGridItem::Cast(screen->GetCardGrid()->GetItem(1));
    EXPECT_EQ(played->Face().GetCard(), 0);
    EXPECT_TRUE(Disabled(played));
    EXPECT_FALSE(Disabled(screen->GetCardGrid()->GetItem(0)));
  });
}

// A card the rules refuse stays in the row, disabled: the Super Boggy B without a turn logic to
// hold the team's Boggy B, and, once three of the team's cards are in play, every other card.
TEST(SelectCardsScreenTest, ARefusedCardAndEveryCardPastThreeInPlayAreDisabled) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    const int32_t hand[] = {kCardHealthBoost, kCardHealthRations, kCardGaleForce, kCardAdrenalineBoost, kCardSuperBoggyB};
    Match m({hand[0], hand[1], hand[2], hand[3], hand[4]});
    SelectCardsScreen* screen = Open(c);
    ASSERT_NE(screen, nullptr);
    GridList* grid = screen->GetCardGrid();
    ASSERT_EQ(grid->GetItemCount(), 5u);
    c.ui.Frame();
    ASSERT_FALSE(m.man->CanPlayCard(kCardSuperBoggyB, 0));
    for (uint32_t i = 0; i < 4; ++i) EXPECT_FALSE(Disabled(grid->GetItem(i))) << i;
    EXPECT_TRUE(Disabled(grid->GetItem(4)));
    EXPECT_EQ(Q7_CardGridItem::Cast(grid->GetItem(4))->Face().GetCard(), kCardSuperBoggyB);

    // Two in play: the rest may still be played.
    m.man->PlayCard(hand[0], 0);
    m.man->PlayCard(hand[1], 0);
    c.ui.Frame();
    for (uint32_t i : {2u, 3u}) EXPECT_FALSE(Disabled(grid->GetItem(i))) << i;
    // The third: the limit is reached and every card of the hand is disabled, only the played
    // ones showing the unknown face.
    m.man->PlayCard(hand[2], 0);
    ASSERT_EQ(m.man->CountActiveCards(0), 3u);
    c.ui.Frame();
    for (uint32_t i = 0; i < 5; ++i) {
      EXPECT_TRUE(Disabled(grid->GetItem(i))) << i;
      EXPECT_EQ(Q7_CardGridItem::Cast(grid->GetItem(i))->Face().GetCard(), i < 3 ? 0 : hand[i]) << i;
    }
    // One of them taken out of play: the fourth may be played again, the refused card not.
    m.man->RemoveCardFromPlay(hand[0], 0);
    c.ui.Frame();
    EXPECT_FALSE(Disabled(grid->GetItem(3)));
    EXPECT_TRUE(Disabled(grid->GetItem(4)));
  });
}

TEST(SelectCardsScreenTest, WithoutAHandThereAreNoCells) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Match m({}, false);
    SelectCardsScreen* screen = Open(c);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetCardGrid()->GetItemCount(), 0u);
    c.ui.Frames(3);  // the refresh has nothing to look at
  });
}

TEST(SelectCardsScreenTest, TheDetailsExitConfirmsNothingAndItsPlayGivesTheCardOnce) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Match m({kFour[0], kFour[1], kFour[2], kFour[3]});
    SelectCardsScreen* screen = Open(c);
    ASSERT_NE(screen, nullptr);
    CardDetailPanel* detail = screen->GetDetailPanel();
    ASSERT_NE(detail, nullptr);
    BasePanel* row = screen->GetPanel(screen->GetCardPanelIndex());
    g_Flow.sounds.clear();

    screen->OnCardPressed(kFour[2]);
    c.ui.Frames(10);
    EXPECT_TRUE(Shown(detail));
    EXPECT_FALSE(Shown(row));
    EXPECT_EQ(detail->GetCardWindow()->Face().GetCard(), kFour[2]);
    EXPECT_EQ(g_Flow.sounds, (std::vector<uint32_t>{160}));
    screen->OnDetailClosed();
    c.ui.Frames(10);
    EXPECT_FALSE(Shown(detail));
    EXPECT_TRUE(Shown(row));
    EXPECT_EQ(screen->TakeChosenCard(), -1);

    screen->OnCardPressed(kFour[2]);
    c.ui.Frames(10);
    ASSERT_TRUE(c.ui.Click(detail, "PlayButton"));
    c.ui.Frames(10);
    EXPECT_EQ(g_Flow.sounds, (std::vector<uint32_t>{160, 160, 161}));
    EXPECT_TRUE(Shown(row));
    EXPECT_EQ(screen->TakeChosenCard(), kFour[2]);
    EXPECT_EQ(screen->TakeChosenCard(), -1);
  });
}

TEST(SelectCardsScreenTest, ThePromptCountIsHeldOnlyWhileActiveAndGivenBackOnCleanUp) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Match m({kFour[0]});
    g_Flow.prompts = 2;
    SelectCardsScreen* screen = Open(c);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(g_Flow.prompts, 3u);
    c.ui.Frames(3);
    EXPECT_EQ(g_Flow.prompts, 3u);
    // Deactivated: the grid and the box are disabled; the hold goes with the next play.
    screen->Deactivate();
    EXPECT_TRUE(Disabled(screen->GetDismissBox()));
    EXPECT_FALSE(screen->IsActive());
    screen->Activate();
    EXPECT_FALSE(Disabled(screen->GetDismissBox()));
    // The tutorials' lock.
    screen->DisableDismissBox();
    EXPECT_TRUE(Disabled(screen->GetDismissBox()));
    screen->EnableDismissBox();
    EXPECT_FALSE(Disabled(screen->GetDismissBox()));
    CardChoice::Dismiss();
    c.ui.Frame();
    EXPECT_EQ(CardChoice::GetInstance(), nullptr);
    EXPECT_EQ(c.Current(), nullptr);
    EXPECT_FALSE(w.frontEnd->IsScreenOnStack(CardChoice::kName));
    EXPECT_EQ(g_Flow.prompts, 2u);
  });
}

TEST(SelectCardsScreenTest, TheDismissBoxReadsByPhaseAndTheBackKeyDismissesOnlyInAReceivedTurn) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Match m({kFour[0]});
    SelectCardsScreen* screen = Open(c);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(BoxText(screen), "FEText.TakeTurn");  // the harness has no text table
    EXPECT_EQ(screen->GetBackHandlerId(), -1);
    CardChoice::Dismiss();
    c.ui.Frame();
    m.man->SetPhaseAfterTurn();
    screen = Open(c);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(BoxText(screen), "FEText.SendTurn");
    EXPECT_EQ(screen->GetBackHandlerId(), -1);
    CardChoice::Dismiss();
    c.ui.Frame();
    // Phase -1 (a fresh manager): the back key dismisses, and its handler goes with it.
    m.man->Initialize();
    const uint32_t depth = w.frontEnd->GetBackStackDepth();
    screen = Open(c);
    ASSERT_NE(screen, nullptr);
    EXPECT_GE(screen->GetBackHandlerId(), 0);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth + 1);
    screen->OnDismiss();
    EXPECT_TRUE(screen->IsDismissed());
    EXPECT_EQ(screen->GetBackHandlerId(), -1);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth);
  });
}

TEST(SelectCardsScreenTest, DismissTakesOnlyItsOwnEntryWhenCoveredAndNothingWhenAbsent) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Match m({kFour[0]});
    // Absent: nothing happens, a screen that is current stays.
    BaseScreen::ScreenStackPushT<BaseScreen>(FrontEndTest::CLSID_TestScreenA, "TestScreenA", true);
    c.ui.Frame();
    BaseScreen* other = c.Current();
    ASSERT_NE(other, nullptr);
    CardChoice::Dismiss();
    c.ui.Frame();
    EXPECT_EQ(c.Current(), other);
    EXPECT_TRUE(w.frontEnd->IsScreenOnStack("TestScreenA"));
    // Covered by another screen: only its entry goes, the covering screen stays.
    ASSERT_NE(Open(c), nullptr);
    BaseScreen::ScreenStackPushT<BaseScreen>(FrontEndTest::CLSID_TestScreenB, "TestScreenB", true);
    c.ui.Frame();
    BaseScreen* cover = c.Current();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(CardChoice::GetInstance(), nullptr);
    CardChoice::Dismiss();
    c.ui.Frame();
    EXPECT_EQ(c.Current(), cover);
    EXPECT_FALSE(w.frontEnd->IsScreenOnStack(CardChoice::kName));
    EXPECT_TRUE(w.frontEnd->IsScreenOnStack("TestScreenB"));
  });
}

TEST(SelectCardsScreenTest, WhileTheRestartFlagIsSetTheUpdateDoesNothing) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Match m({kFour[0], kFour[1]});
    g_Flow.prompts = 0;
    c.data.SetRestartMark(true);
    SelectCardsScreen* screen = Open(c);
    ASSERT_NE(screen, nullptr);
    // No hold taken, and a played card is not refreshed.
    m.man->PlayCard(kFour[0], 0);
    c.ui.Frames(3);
    EXPECT_EQ(g_Flow.prompts, 0u);
    EXPECT_EQ(Q7_CardGridItem::Cast(screen->GetCardGrid()->GetItem(0))->Face().GetCard(), kFour[0]);
    c.data.SetRestartMark(false);
    c.ui.Frame();
    EXPECT_EQ(g_Flow.prompts, 1u);
    EXPECT_EQ(Q7_CardGridItem::Cast(screen->GetCardGrid()->GetItem(0))->Face().GetCard(), 0);
  });
}

}  // namespace
