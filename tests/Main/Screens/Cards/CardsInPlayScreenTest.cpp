// The cards-in-play overlay and the scrap screen on the front end's harness over a cards
// manager and teams of the test's own: the row of cards in play with their pips and used marks
// and the empty cells after them, the panel's edges at 480 x 320, where a press leads in each
// turn state, the cell selected again after a covering screen, the ways it closes, the back
// stack and counts over many rounds, and scrapping or keeping a running card.
#include <memory>

#include "CardScreensWorld.h"
#include "VunksVUD/Cards/CardsClasses.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/CardChoice.h"
#include "VunksVUD/Ui/CardsInPlayOverlay.h"
#include "VunksVUD/Ui/FrontendMan.h"

namespace {

class TurnLogicInState : public BaseTurnLogic {
 public:
  using BaseTurnLogic::SetState;
};

// Two teams (team 0 in play), each with a hand; team 0 plays one card and team 1 two, the
// second of them finished.
struct Match {
  Match() {
    RegisterCardsClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    teams.SetNumTeams(2);
    man = std::make_unique<CardsMan>();
    man->Initialize();
    const int32_t hands[2][3] = {{kCardHealthBoost, kCardGaleForce, kCardReducedDamage},
                                 {kCardHealthRations, kCardReducedDamage, kCardAdrenalineBoost}};
    for (uint32_t team = 0; team < 2; ++team) {
      int32_t hand[CardsMan::kHandSize];
      for (int32_t& slot : hand) slot = -1;
      for (uint32_t i = 0; i < 3; ++i) hand[i] = hands[team][i];
      man->SetHand(team, hand);
    }
    man->StartTurn();
    man->PlayCard(kCardHealthBoost, 0);
    man->PlayCard(kCardHealthRations, 1);
    man->PlayCard(kCardReducedDamage, 1);
    man->SetCardFinished(kCardReducedDamage, 1, true);
  }
  ~Match() {
    if (man) man->CleanUp();
  }
  TeamLogic teams;
  std::unique_ptr<CardsMan> man;
};

CardsInPlayScreen* Open(Cards& c) {
  CardsInPlayOverlay::ScreenStackPush();
  c.ui.Frames(10);
  return dynamic_cast<CardsInPlayScreen*>(c.Current());
}

struct CellView {
  int32_t card, team;
  bool used, pip;
  bool operator==(const CellView&) const = default;
};

std::vector<CellView> Row(GridList* grid) {
  std::vector<CellView> out;
  for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i)
    if (auto* cell = Q7_CardGridItem::Cast(grid->GetItem(i)))
      out.push_back({cell->Face().GetCard(), cell->GetOwnerTeam(), cell->Face().IsUsed(),
                     cell->GetOwnerTeam() >= 0});
  return out;
}

TEST(CardsInPlayScreenTest, TheRowListsTheCardsInPlayInPlayedOrderThenEmptyCellsAndThePanelRisesToItsPlace) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Match m;
    CardsInPlayScreen* screen = Open(c);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(CardsInPlayOverlay::GetInstance(), screen);
    EXPECT_EQ(Row(screen->GetGrid()), (std::vector<CellView>{{kCardHealthBoost, 0, false, true},
                                                             {kCardHealthRations, 1, false, true},
                                                             {kCardReducedDamage, 1, true, true},
                                                             {0, -1, false, false},
                                                             {0, -1, false, false},
                                                             {0, -1, false, false}}));
    // Shown, the panel spans the middle of the display, the close button over its corner.
    c.ui.Frames(20);
    EXPECT_NEAR(Cards::Edge("CardsPanelEdge_Top"), 93.4f, 0.01f);
    EXPECT_NEAR(Cards::Edge("CardsPanelEdge_Bottom"), -97.4f, 0.01f);
    EXPECT_NEAR(Cards::Edge("CardsPanelEdge_Left"), -167.3f, 0.01f);
    EXPECT_NEAR(Cards::Edge("CardsPanelEdge_Right"), 167.3f, 0.01f);
    EXPECT_NEAR(Cards::Edge("CloseEdge_Left"), -174.93f, 0.01f);
    EXPECT_NEAR(Cards::Edge("CloseEdge_Right"), -143.45f, 0.01f);
    EXPECT_NEAR(Cards::Edge("CloseEdge_Bottom"), 69.55f, 0.01f);
    EXPECT_NEAR(Cards::Edge("CloseEdge_Top"), 101.03f, 0.01f);
    // The title keeps the same inset from both sides of the panel.
    EXPECT_NEAR(Cards::Edge("TitleTextEdge_Left") - Cards::Edge("CardsPanelEdge_Left"),
                Cards::Edge("CardsPanelEdge_Right") - Cards::Edge("TitleTextEdge_Right"), 0.01f);
    // One row of cells of the card's proportion (a face 0.8 of their height), within the grid.
    GridList* grid = screen->GetGrid();
    const XVector2f cellSize = grid->GetItem(0)->GetSize();
    EXPECT_LT(cellSize.y, grid->GetSize().y);
    EXPECT_NEAR(cellSize.x / cellSize.y, 0.85f * 0.79296875f, 0.04f);  // less the gaps between them
    BasePanel* panel = screen->GetPanel(screen->GetPanelIndex());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(c.Focus(panel->GetNavigation()), CardsInPlayScreen::kGridName);
    // A second push while it is open (the card HUD's click path) makes no second overlay.
    const uint32_t created = w.frontEnd->GetScreensCreated();
    const uint32_t depth = w.frontEnd->GetScreenStackDepth();
    CardsInPlayOverlay::ScreenStackPush();
    c.ui.Frames(2);
    EXPECT_EQ(w.frontEnd->GetScreensCreated(), created);
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), depth);
  });
}

TEST(CardsInPlayScreenTest, APressOpensTheScrapScreenOnlyForARunningCardOfTheTeamInPlayAtTheStartOfItsTurn) {
  const struct {
    uint32_t state, subState, cell;
    bool scrap;
  } cases[] = {
      {BaseTurnLogic::kStateHotSeat, 0, 0, true},    // team 0's running card
      {BaseTurnLogic::kStateHotSeat, 0, 1, false},   // another team's card
      {BaseTurnLogic::kStateHotSeat, 0, 2, false},   // finished
      {BaseTurnLogic::kStateHotSeat, 18, 0, false},  // the played cards taking effect
      {BaseTurnLogic::kStateInTurn, 0, 0, false},    // any other state
  };
  WithFrontEnd([&](World& w) {
    Cards c(w);
    Match m;
    TurnLogicInState turns;
    for (const auto& k : cases) {
      SCOPED_TRACE("state " + std::to_string(k.state) + "/" + std::to_string(k.subState) + " cell " +
                   std::to_string(k.cell));
      turns.SetState(k.state, k.subState);
      CardsInPlayScreen* screen = Open(c);
      ASSERT_NE(screen, nullptr);
      g_Flow.sounds.clear();
      // An empty cell does nothing.
      screen->OnCardPressed(4);
      c.ui.Frames(2);
      ASSERT_EQ(c.Current(), screen);
      EXPECT_TRUE(g_Flow.sounds.empty());
      screen->OnCardPressed(k.cell);
      c.ui.Frames(5);
      EXPECT_EQ(g_Flow.sounds, (std::vector<uint32_t>{160}));
      if (k.scrap)
        EXPECT_NE(dynamic_cast<ScrapCardScreen*>(c.Current()), nullptr);
      else
        EXPECT_NE(dynamic_cast<CardDetailScreen*>(c.Current()), nullptr);
      // Closing it brings the overlay back with the pressed cell selected.
      w.frontEnd->RequestBack();
      c.ui.Frames(10);
      auto* again = dynamic_cast<CardsInPlayScreen*>(c.Current());
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(again->GetGrid()->GetSelectedIndex(), k.cell);
      EXPECT_EQ(Row(again->GetGrid()).size(), 6u);
      // Closed, it leaves the bare match.
      w.frontEnd->RequestBack();
      c.ui.Frames(5);
      EXPECT_EQ(c.Current(), nullptr);
      EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 0u);
    }
  });
}

TEST(CardsInPlayScreenTest, RoundsOfLookingAtACardAndClosingLeaveTheBackStackPauseAndPromptCountsAsTheyWere) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Match m;
    const uint32_t backs = w.frontEnd->GetBackStackDepth();
    const uint32_t pauses = PauseScreen::GetOutstandingPauses();
    const uint32_t prompts = g_Flow.prompts;
    for (int round = 0; round < 20; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      CardsInPlayScreen* screen = Open(c);
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(g_Flow.prompts, prompts + 2);  // the overlay's and the nested pause's
      screen->OnCardPressed(round % 3);
      c.ui.Frames(5);
      auto* detail = dynamic_cast<CardDetailScreen*>(c.Current());
      ASSERT_NE(detail, nullptr);
      detail->OnBack();
      c.ui.Frames(5);
      screen = dynamic_cast<CardsInPlayScreen*>(c.Current());
      ASSERT_NE(screen, nullptr);
      // The three ways out: the back key, the close button, the pad's back button (its press
      // reaches the close button's callback).
      if (round % 2 == 0)
        w.frontEnd->RequestBack();
      else
        screen->CloseAndShowPreviousScreen();
      c.ui.Frames(5);
      EXPECT_EQ(c.Current(), nullptr);
      EXPECT_EQ(CardsInPlayOverlay::GetInstance(), nullptr);
      EXPECT_EQ(w.frontEnd->GetBackStackDepth(), backs);
      EXPECT_EQ(PauseScreen::GetOutstandingPauses(), pauses);
      EXPECT_EQ(g_Flow.prompts, prompts);
    }
    // Opened anew, the overlay selects the grid's default cell, not the one pressed last.
    CardsInPlayScreen* screen = Open(c);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetGrid()->GetSelectedIndex(), 0u);
  });
}

TEST(CardsInPlayScreenTest, OpenedOverTheChooseACardScreenClosingBringsThatScreenBackNewlyInitialised) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Match m;
    CardChoice::ScreenStackPush();
    c.ui.Frames(10);
    auto* chooser = dynamic_cast<SelectCardsScreen*>(c.Current());
    ASSERT_NE(chooser, nullptr);
    const uint32_t created = w.frontEnd->GetScreensCreated();
    CardsInPlayScreen* screen = Open(c);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(CardChoice::GetInstance(), nullptr);  // covered, it is destroyed
    screen->CloseAndShowPreviousScreen();
    c.ui.Frames(10);
    chooser = dynamic_cast<SelectCardsScreen*>(c.Current());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(CardChoice::GetInstance(), chooser);
    EXPECT_EQ(w.frontEnd->GetScreensCreated(), created + 2);
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 1u);
    EXPECT_EQ(chooser->GetCardGrid()->GetItemCount(), 3u);
  });
}

// ---- The scrap screen ---------------------------------------------------------------------------

TEST(ScrapCardScreenTest, ScrappingTakesTheCardOutOfPlayAndKeepingItLeavesItInPlay) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Match m;
    TurnLogicInState turns;
    turns.SetState(BaseTurnLogic::kStateHotSeat, 0);
    const uint32_t pauses = PauseScreen::GetOutstandingPauses();
    const uint32_t prompts = g_Flow.prompts;

    // Kept: the exit returns to the overlay with the card still listed.
    Open(c)->OnCardPressed(0);
    c.ui.Frames(5);
    auto* scrap = dynamic_cast<ScrapCardScreen*>(c.Current());
    ASSERT_NE(scrap, nullptr);
    EXPECT_EQ(scrap->GetCard(), kCardHealthBoost);
    EXPECT_EQ(scrap->GetTeam(), 0);
    ASSERT_NE(scrap->GetDetailPanel(), nullptr);
    EXPECT_EQ(scrap->GetDetailPanel()->GetCardWindow()->Face().GetCard(), kCardHealthBoost);
    g_Flow.sounds.clear();
    scrap->OnCancel();
    c.ui.Frames(5);
    auto* overlay = dynamic_cast<CardsInPlayScreen*>(c.Current());
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(g_Flow.sounds.empty());
    EXPECT_TRUE(m.man->IsCardActive(kCardHealthBoost, 0));
    EXPECT_EQ(Row(overlay->GetGrid())[0].card, kCardHealthBoost);

    // Scrapped: sound 162, the card out of play and off the row of the overlay that returns.
    overlay->OnCardPressed(0);
    c.ui.Frames(5);
    scrap = dynamic_cast<ScrapCardScreen*>(c.Current());
    ASSERT_NE(scrap, nullptr);
    g_Flow.sounds.clear();
    scrap->OnScrap();
    c.ui.Frames(5);
    EXPECT_EQ(g_Flow.sounds, (std::vector<uint32_t>{162}));
    EXPECT_FALSE(m.man->IsCardActive(kCardHealthBoost, 0));
    EXPECT_TRUE(m.man->IsCardFinished(kCardHealthBoost, 0));
    overlay = dynamic_cast<CardsInPlayScreen*>(c.Current());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(Row(overlay->GetGrid())[0].card, kCardHealthRations);
    EXPECT_EQ(Row(overlay->GetGrid()).size(), 6u);
    w.frontEnd->RequestBack();
    c.ui.Frames(5);
    EXPECT_EQ(PauseScreen::GetOutstandingPauses(), pauses);
    EXPECT_EQ(g_Flow.prompts, prompts);
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 0u);
  });
}

TEST(ScrapCardScreenTest, AloneOverTheMatchAFinishedCardIsLeftAsItIsAndTheScreenStillCloses) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Match m;
    ScrapCardScreen::ScreenStackPush(kCardReducedDamage, 1, true);
    c.ui.Frames(5);
    auto* scrap = dynamic_cast<ScrapCardScreen*>(c.Current());
    ASSERT_NE(scrap, nullptr);
    scrap->OnScrap();
    c.ui.Frames(5);
    EXPECT_TRUE(m.man->IsCardActive(kCardReducedDamage, 1));  // listed until the next card phase
    EXPECT_EQ(c.Current(), nullptr);
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 0u);
  });
}

}  // namespace
