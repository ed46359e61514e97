// The hand selection screen on the front end's harness: the hand of the base (empty, partly
// filled, closed), a scripted run of takes and removals over a small collection with the hand
// and counts checked after every step, the deck's order and cells, the detail panel's actions
// and sounds, a full hand, leaving with and without accepting, the panels' edges at 480 x 320
// and the back key outside an asynchronous match; the random hand's deal over many seeds, its
// cards turned on the clock, the skip, and the same hand shown again after a covering screen.
#include <algorithm>
#include <map>
#include <set>

#include "CardScreensWorld.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "Xrm/XDataResourceManager.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/HandScreens.h"
#include "XBase/XRandom.h"

namespace {

// The fixture collection: one copy of a bronze card, three of another bronze card, one silver
// card and two gold ones.
const std::initializer_list<uint32_t> kFixtureDeck = {kCardHealthBoost,   kCardHealthRations, kCardHealthRations,
                                                      kCardHealthRations, kCardReducedDamage, kCardGaleForce,
                                                      kCardAdrenalineBoost};

std::map<int32_t, uint32_t> Counts(const CommonGameData& data) {
  std::map<int32_t, uint32_t> out;
  for (uint32_t card = 1; card < kNumCardIds; ++card)
    if (const uint32_t n = data.GetDeckCardCount(card)) out[static_cast<int32_t>(card)] = n;
  return out;
}

std::vector<int32_t> Hand(const HandScreen& screen) {
  int32_t hand[HandScreen::kHandSize];
  screen.GetHand(hand);
  return {hand, hand + HandScreen::kHandSize};
}

bool Disabled(BaseWindow* window) { return window && window->HasFlag(BaseWindow::kFlagDisabled, false); }

// The screen pushed over an empty stack, with the deck given.
SelectHandScreen* OpenSelectHand(Cards& c, std::initializer_list<uint32_t> deck) {
  SetDeck(c.data, deck);
  SelectHandScreen::ScreenStackPush();
  c.ui.Frames(10);
  return dynamic_cast<SelectHandScreen*>(c.Current());
}

TEST(HandScreenTest, AFreshHandIsEmptyAndNotReadyAndCloseLeavesNoScreen) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SelectHandScreen* screen = OpenSelectHand(c, {});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(HandScreen::GetSelectHand(), screen);
    EXPECT_EQ(HandScreen::GetOpen(), screen);
    EXPECT_EQ(Hand(*screen), std::vector<int32_t>(10, -1));
    EXPECT_FALSE(screen->IsHandReady());
    // An empty collection gives an empty deck; accepting gives ten empty slots.
    EXPECT_EQ(screen->GetDeckGrid()->GetItemCount(), 0u);
    screen->Accept();
    EXPECT_TRUE(screen->IsHandReady());
    EXPECT_EQ(Hand(*screen), std::vector<int32_t>(10, -1));

    const uint32_t created = w.frontEnd->GetScreensCreated();
    screen->Close();
    c.ui.Frames(2);
    EXPECT_EQ(c.Current(), nullptr);
    EXPECT_EQ(HandScreen::GetOpen(), nullptr);
    EXPECT_FALSE(w.frontEnd->IsScreenOnStack(HandScreen::kSelectName));
    EXPECT_EQ(w.frontEnd->GetScreensCreated(), created);
  });
}

TEST(SelectHandScreenTest, TheDeckShowsBronzeSilverThenGoldWithTheirCounts) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SelectHandScreen* screen = OpenSelectHand(c, kFixtureDeck);
    ASSERT_NE(screen, nullptr);
    const std::vector<std::pair<int32_t, std::string>> want = {{kCardHealthRations, "x3"},
                                                               {kCardHealthBoost, "x1"},
                                                               {kCardReducedDamage, "x1"},
                                                               {kCardGaleForce, "x1"},
                                                               {kCardAdrenalineBoost, "x1"}};
    EXPECT_EQ(Cells(screen->GetDeckGrid()), want);
    // Ten blank, disabled hand cells with ids 0 to 9 and the accept cell.
    GridList* hand = screen->GetHandGrid();
    ASSERT_EQ(hand->GetItemCount(), 10u);
    for (uint32_t slot = 0; slot < 10; ++slot) {
      auto* cell = Q7_CardGridItem::Cast(hand->FindItemById(slot));
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->Face().GetCard(), 0);
      EXPECT_TRUE(Disabled(cell));
    }
    ASSERT_EQ(screen->GetAcceptGrid()->GetItemCount(), 1u);
    EXPECT_NE(UiWorld::Find(screen->GetPanel(screen->GetHandPanelIndex()), SelectHandScreen::kAcceptName).window, nullptr);
  });
}

// Takes (a card) and removals (a slot), each followed by the hand it leaves.
struct Step {
  char op;  // 't' take, 'r' remove
  int32_t arg;
  std::vector<int32_t> hand;
};

TEST(SelectHandScreenTest, TakesAndRemovalsKeepTheHandPackedAndTheCountsTrue) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SelectHandScreen* screen = OpenSelectHand(c, kFixtureDeck);
    ASSERT_NE(screen, nullptr);
    const std::map<int32_t, uint32_t> before = Counts(c.data);
    const int32_t R = kCardHealthRations, B = kCardHealthBoost, S = kCardReducedDamage, G = kCardGaleForce,
                  A = kCardAdrenalineBoost;
    const std::vector<Step> steps = {
        {'t', R, {R}},
        {'t', R, {R}},  // a card in the hand cannot be taken twice
        {'t', B, {R, B}},
        {'t', B, {R, B}},  // no copy left
        {'t', S, {R, B, S}},
        {'t', G, {R, B, S, G}},
        {'t', A, {R, B, S, G, A}},
        {'r', 3, {R, B, S, A}},  // slot 4 moves to slot 3
        {'r', 9, {R, B, S, A}},  // an empty slot: nothing
        {'r', 0, {B, S, A}},
        {'t', 0, {B, S, A}},  // card 0 is never a card
        {'t', 47, {B, S, A}},
        {'r', 2, {B, S}},
        {'t', G, {B, S, G}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[i];
      if (step.op == 't')
        screen->TakeIntoHand(step.arg);
      else
        screen->RemoveFromHand(static_cast<uint32_t>(step.arg));
      c.ui.Frames(2);
      std::vector<int32_t> want = step.hand;
      want.resize(10, -1);
      const std::vector<int32_t> hand = Hand(*screen);
      EXPECT_EQ(hand, want) << "step " << i;
      // Each card's count is its count before less its copies in the hand.
      std::map<int32_t, uint32_t> expected = before;
      for (int32_t card : hand)
        if (card > 0 && --expected[card] == 0) expected.erase(card);
      EXPECT_EQ(Counts(c.data), expected) << "step " << i;
    }
  });
}

TEST(SelectHandScreenTest, CellsFollowTheHandAndTheDetailPanelsActionsPlayTheirSounds) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SelectHandScreen* screen = OpenSelectHand(c, kFixtureDeck);
    ASSERT_NE(screen, nullptr);
    GridList* deck = screen->GetDeckGrid();
    CardDetailPanel* panel = screen->GetDetailPanel();
    ASSERT_NE(panel, nullptr);
    const auto shown = [](BasePanel* p) { return p && p->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing); };

    // A deck cell's press shows the card with the add action and hides the other panels.
    screen->OnDeckCellPressed(kCardHealthRations);
    c.ui.Frames(10);
    EXPECT_TRUE(shown(panel));
    EXPECT_FALSE(shown(screen->GetPanel(screen->GetDeckPanelIndex())));
    EXPECT_FALSE(shown(screen->GetPanel(screen->GetHandPanelIndex())));
    EXPECT_EQ(panel->GetCardWindow()->Face().GetCard(), kCardHealthRations);
    EXPECT_EQ(g_Flow.sounds, (std::vector<uint32_t>{160}));
    ASSERT_TRUE(c.ui.Click(panel, "PlayButton"));
    c.ui.Frames(10);
    // Taken: the detail panel gives way to the deck and hand, the hand's next cell is selected.
    EXPECT_EQ(g_Flow.sounds, (std::vector<uint32_t>{160, 161}));
    EXPECT_FALSE(shown(panel));
    EXPECT_TRUE(shown(screen->GetPanel(screen->GetDeckPanelIndex())));
    EXPECT_TRUE(shown(screen->GetPanel(screen->GetHandPanelIndex())));
    EXPECT_EQ(screen->GetHandGrid()->GetSelectedItem(), screen->GetHandGrid()->FindItemById(1));
    // Three copies, one in the hand: "x2" and a disabled cell.
    auto* rations = Q7_CardGridItem::Cast(deck->FindItemById(kCardHealthRations));
    EXPECT_EQ(Cells(deck)[0], (std::pair<int32_t, std::string>{kCardHealthRations, "x2"}));
    EXPECT_TRUE(Disabled(rations));
    auto* first = Q7_CardGridItem::Cast(screen->GetHandGrid()->FindItemById(0));
    EXPECT_EQ(first->Face().GetCard(), kCardHealthRations);
    EXPECT_FALSE(Disabled(first));

    // The only copy taken: a blank face with no count, disabled; returned: face, count, cell back.
    screen->TakeIntoHand(kCardHealthBoost);
    c.ui.Frames(2);
    auto* boost = Q7_CardGridItem::Cast(deck->FindItemById(kCardHealthBoost));
    EXPECT_EQ(Cells(deck)[1], (std::pair<int32_t, std::string>{0, ""}));
    EXPECT_TRUE(Disabled(boost));
    g_Flow.sounds.clear();
    screen->OnHandCellPressed(1);
    c.ui.Frames(10);
    EXPECT_EQ(panel->GetCardWindow()->Face().GetCard(), kCardHealthBoost);
    ASSERT_TRUE(c.ui.Click(panel, "PlayButton"));
    c.ui.Frames(10);
    EXPECT_EQ(g_Flow.sounds, (std::vector<uint32_t>{160, 162}));
    EXPECT_EQ(Cells(deck)[1], (std::pair<int32_t, std::string>{kCardHealthBoost, "x1"}));
    EXPECT_FALSE(Disabled(boost));
    // An empty slot's cell is disabled and its press shows nothing.
    EXPECT_TRUE(Disabled(screen->GetHandGrid()->FindItemById(1)));
    screen->OnHandCellPressed(1);
    c.ui.Frames(10);
    EXPECT_FALSE(shown(panel));
  });
}

TEST(SelectHandScreenTest, WithTenCardsInTheHandTheAddActionIsDisabledAndATakeChangesNothing) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SelectHandScreen* screen =
        OpenSelectHand(c, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, kCardGaleForce});
    ASSERT_NE(screen, nullptr);
    for (int32_t card : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11}) screen->TakeIntoHand(card);
    c.ui.Frames(2);
    const std::vector<int32_t> full = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
    EXPECT_EQ(Hand(*screen), full);
    // The last take selects the last cell.
    EXPECT_EQ(screen->GetHandGrid()->GetSelectedItem(), screen->GetHandGrid()->FindItemById(9));
    screen->OnDeckCellPressed(kCardGaleForce);
    c.ui.Frames(10);
    CardDetailPanel* panel = screen->GetDetailPanel();
    EXPECT_TRUE(Disabled(panel->GetActionButton()));
    screen->TakeIntoHand(kCardGaleForce);
    c.ui.Frames(2);
    EXPECT_EQ(Hand(*screen), full);
    EXPECT_EQ(c.data.GetDeckCardCount(kCardGaleForce), 1u);
    // Refused, the panel stays open.
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing));
  });
}

TEST(SelectHandScreenTest, LeavingWithoutAcceptingRefundsTheHandAndAcceptingKeepsIt) {
  for (const bool accept : {false, true}) {
    WithFrontEnd([accept](World& w) {
      Cards c(w);
      SelectHandScreen* screen = OpenSelectHand(c, kFixtureDeck);
      ASSERT_NE(screen, nullptr);
      const std::map<int32_t, uint32_t> before = Counts(c.data);
      screen->TakeIntoHand(kCardHealthRations);
      screen->TakeIntoHand(kCardGaleForce);
      if (accept) screen->Accept();
      const uint32_t saves = AutoSaveMan::GetRequestCount();
      // The match torn down: the screen goes without the turn logic collecting it.
      w.frontEnd->DestroyCurrentScreen();
      w.frontEnd->ClearScreenStack();
      c.ui.Frames(2);
      EXPECT_EQ(AutoSaveMan::GetRequestCount(), saves + 1);
      EXPECT_EQ(HandScreen::GetOpen(), nullptr);
      std::map<int32_t, uint32_t> want = before;
      if (accept) {
        --want[kCardHealthRations];
        want.erase(kCardGaleForce);
      }
      EXPECT_EQ(Counts(c.data), want) << (accept ? "accepted" : "not accepted");
    });
  }
}

TEST(SelectHandScreenTest, PanelsAndAcceptBoxAt480x320) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SelectHandScreen* screen = OpenSelectHand(c, kFixtureDeck);
    ASSERT_NE(screen, nullptr);
    c.ui.Frames(20);  // both slides over
    EXPECT_NEAR(Cards::Edge("Offscreen_Top"), 169.0f, 0.01f);
    EXPECT_NEAR(Cards::Edge("DeckPanelEdge_Bottom"), -69.5f, 0.01f);
    EXPECT_NEAR(Cards::Edge("DeckPanelEdge_Top"), 153.1f, 0.01f);
    EXPECT_NEAR(Cards::Edge("HandPanelEdge_Top"), -92.68f, 0.01f);
    EXPECT_NEAR(Cards::Edge("HandPanelEdge_Left"), -223.1f, 0.01f);
    EXPECT_NEAR(Cards::Edge("HandPanelEdge_Right"), 175.665f, 0.01f);
    EXPECT_NEAR(Cards::Edge("DismissBoxEdge_Left"), 187.59f, 0.01f);
    EXPECT_NEAR(Cards::Edge("DismissBoxEdge_Right"), 223.1f, 0.01f);
    // Hidden, the deck panel stands above the display and the hand panel below it.
    screen->HidePanel(screen->GetDeckPanelIndex());
    screen->HidePanel(screen->GetHandPanelIndex());
    c.ui.Frames(20);
    EXPECT_NEAR(Cards::Edge("DeckPanelEdge_Bottom"), 169.0f, 0.01f);
    EXPECT_NEAR(Cards::Edge("HandPanelEdge_Top"), -169.0f, 0.01f);
  });
}

TEST(SelectHandScreenTest, OutsideAnAsynchronousMatchNoBackHandlerIsRegistered) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    const uint32_t depth = w.frontEnd->GetBackStackDepth();
    SelectHandScreen* screen = OpenSelectHand(c, kFixtureDeck);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetBackHandlerId(), -1);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth);
    screen->Accept();
    screen->Accept();
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth);
  });
}

// ---- The random hand ----------------------------------------------------------------------------

TEST(RandomHandScreenTest, EveryDealHasSixBronzeThreeSilverAndOneGoldAllDifferent) {
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    ZelLocalRandSeed(seed);
    int32_t hand[HandScreen::kHandSize];
    ASSERT_TRUE(RandomHandScreen::Deal(hand)) << "seed " << seed;
    for (uint32_t slot = 0; slot < HandScreen::kHandSize; ++slot) {
      ASSERT_TRUE(HandScreen::IsCard(hand[slot])) << "seed " << seed;
      const int32_t want = slot < 6 ? kCardBronze : slot < 9 ? kCardSilver : kCardGold;
      EXPECT_EQ(PlayingCardTable[hand[slot]].rarity, want) << "seed " << seed << " slot " << slot;
      for (uint32_t other = 0; other < slot; ++other) EXPECT_NE(hand[other], hand[slot]) << "seed " << seed;
    }
  }
}

// The random hand pushed over an empty stack with the presentation generator seeded.
RandomHandScreen* OpenRandomHand(Cards& c, uint32_t seed) {
  ZelLocalRandSeed(seed);
  RandomHandScreen::ScreenStackPush();
  c.ui.Frame();
  return dynamic_cast<RandomHandScreen*>(c.Current());
}

TEST(RandomHandScreenTest, CardsTurnEvery500MsAndTheHandIsReady1250MsAfterTheLast) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SetDeck(c.data, {kCardHealthBoost});
    int32_t dealt[HandScreen::kHandSize];
    ZelLocalRandSeed(7);
    RandomHandScreen::Deal(dealt);
    const uint32_t saves = AutoSaveMan::GetRequestCount();
    RandomHandScreen* screen = OpenRandomHand(c, 7);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Hand(*screen), std::vector<int32_t>(dealt, dealt + 10));
    // The screen's clock at its first update, and the harness's then.
    const uint32_t t = screen->GetNextRevealTime() - RandomHandScreen::kRevealMs, base = c.ui.Now();
    g_Flow.sounds.clear();
    uint32_t sounds = 0;
    for (uint32_t now = t; now < t + 6400;) {
      c.ui.Frame();
      now = t + (c.ui.Now() - base);
      const uint32_t turned = std::min<uint32_t>(10, (now - t) / 500);
      ASSERT_EQ(screen->GetRevealed(), turned) << "at t + " << now - t;
      if (turned > sounds) {
        // Each card turns with its sound and selects the next cell.
        EXPECT_EQ(g_Flow.sounds.size(), turned);
        EXPECT_EQ(screen->GetHandGrid()->GetSelectedItem(), screen->GetHandGrid()->FindItemById(std::min(turned, 9u)));
        auto* cell = Q7_CardGridItem::Cast(screen->GetHandGrid()->FindItemById(turned - 1));
        EXPECT_EQ(cell->Face().GetCard(), dealt[turned - 1]);
        sounds = turned;
      }
      EXPECT_EQ(screen->IsHandReady(), now >= t + 6250) << "at t + " << now - t;
    }
    EXPECT_EQ(g_Flow.sounds, std::vector<uint32_t>(10, 161));
    // Nothing was taken from the collection and no save was asked for.
    EXPECT_EQ(c.data.GetDeckCardCount(kCardHealthBoost), 1u);
    EXPECT_EQ(AutoSaveMan::GetRequestCount(), saves);
  });
}

TEST(RandomHandScreenTest, AClockJumpTurnsSeveralCardsAndASkipTurnsTheRestOnlyOnceOneHasTurned) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    RandomHandScreen* screen = OpenRandomHand(c, 3);
    ASSERT_NE(screen, nullptr);
    const uint32_t t = screen->GetNextRevealTime() - RandomHandScreen::kRevealMs;
    c.ui.Frames(10);  // the hand panel's slide over (the pad is read once no panel moves)
    // The skip button before any card has turned does nothing.
    c.ui.Pad().Hold(RandomHandScreen::kSkipButton);
    c.ui.Frame();
    c.ui.Pad().Drop(RandomHandScreen::kSkipButton);
    c.ui.Frame();
    EXPECT_EQ(screen->GetRevealed(), 0u);
    EXPECT_TRUE(g_Flow.sounds.empty());
    // The clock jumps are given to the screen's update directly (the harness's task clock
    // steps a frame at a time). To t + 500: the first card; to t + 2100: three more in one
    // update, with three sounds.
    screen->LogicUpdate(t + 500);
    EXPECT_EQ(screen->GetRevealed(), 1u);
    g_Flow.sounds.clear();
    screen->LogicUpdate(t + 2100);
    EXPECT_EQ(screen->GetRevealed(), 4u);
    EXPECT_EQ(g_Flow.sounds, std::vector<uint32_t>(3, 161));
    // The skip (seen by the update after the input pass) turns the other six at once with one
    // sound; ready 1,250 ms later.
    g_Flow.sounds.clear();
    c.ui.Pad().Hold(RandomHandScreen::kSkipButton);
    c.ui.Frame();
    screen->LogicUpdate(t + 2120);
    c.ui.Pad().Drop(RandomHandScreen::kSkipButton);
    EXPECT_EQ(screen->GetRevealed(), 10u);
    EXPECT_EQ(g_Flow.sounds, std::vector<uint32_t>(1, 161));
    EXPECT_EQ(screen->GetFinishTime(), t + 2120 + RandomHandScreen::kFinishMs);
    for (uint32_t slot = 0; slot < 10; ++slot)
      EXPECT_NE(Q7_CardGridItem::Cast(screen->GetHandGrid()->FindItemById(slot))->Face().GetCard(), 0);
    screen->LogicUpdate(t + 2120 + RandomHandScreen::kFinishMs - 1);
    EXPECT_FALSE(screen->IsHandReady());
    screen->LogicUpdate(t + 2120 + RandomHandScreen::kFinishMs);
    EXPECT_TRUE(screen->IsHandReady());
  });
}

// The deal's commentary over a match of one team: the line of a number drawn from the
// presentation generator (the match's generator, seen by its tag observer, is not drawn), the
// team's name in it as it stands, "%" and all, even where it reads as another line's token.
std::vector<std::string> g_Tags;

TEST(RandomHandScreenTest, TheDealsLineNamesThePlayingTeamAndDrawsOnlyThePresentationGenerator) {
  for (const char* name : {"Bluebottles", "100% Vunk", "%VunkName% & %TeamName%"}) {
    SCOPED_TRACE(name);
    WithFrontEnd([name](World& w) {
      Cards c(w);
      VunksTest::TextStoreGuard guard;
      for (uint32_t n = 1; n <= 4; ++n) {
        const std::string key = "Com.CardsDealt." + std::to_string(n);
        const std::string text = "line " + std::to_string(n) + ": %TeamName%!";
        ASSERT_GE(GetDataResourceManager()->AddResource(key.c_str(), text.c_str(), 79,
                                                        XDataResourceManager::kFlagAllowChange),
                  0);
      }
      ZelPtr<GameData> game(static_cast<GameData*>(static_cast<XContainer*>(GameData::StaticClass()->CreateInstance())));
      ZelPtr<TeamData> team(static_cast<TeamData*>(static_cast<XContainer*>(TeamData::StaticClass()->CreateInstance())));
      ASSERT_TRUE(game && team);
      team->SetTeamName(XString(name));
      ZelAppendMFCtr(game.Get(), DataFieldOffset(game.Get(), &game->m_Team), team.Get());
      c.data.SetGameData(game.Get());
      TeamLogic teams;
      teams.InitialiseTeams();
      ASSERT_EQ(teams.GetCurrentTeam(), 0u);
      HudMan hud;
      hud.GetCommentary().Initialize();
      hud.GetCommentary().PushLine(XString("an older line"));

      g_Tags.clear();
      ZelSetRandTagObserver([](const char* tag, uint32_t) { g_Tags.emplace_back(tag ? tag : ""); });
      // Seeds of the presentation generator until each of the four lines has been dealt.
      std::set<std::string> seen;
      for (uint32_t seed = 1; seed <= 40 && seen.size() < 4; ++seed) {
        RandomHandScreen* screen = OpenRandomHand(c, seed);
        ASSERT_NE(screen, nullptr);
        c.ui.Frame();
        // The line shown before is cleared; the dealt line waits, filled in.
        HudCommentary& line = hud.GetCommentary();
        ASSERT_EQ(line.GetCount(), 1u);
        const std::string waiting = line.GetWaitingLine(0).c_str();
        EXPECT_TRUE(line.IsWaitingLineFilled(0));
        bool known = false;
        for (uint32_t n = 1; n <= 4; ++n) known = known || waiting == "line " + std::to_string(n) + ": " + name + "!";
        EXPECT_TRUE(known) << waiting;
        seen.insert(waiting);
        // Shown, with no creature in play to fill the tokens a name may hold.
        line.Update(c.ui.Now());
        ASSERT_NE(line.GetTextInstance(), nullptr);
        EXPECT_EQ(std::string(line.GetTextInstance()->GetText().c_str()), waiting);
        screen->Close();
        c.ui.Frame();
        line.PushLine(XString("an older line"));
      }
      ZelSetRandTagObserver(nullptr);
      EXPECT_EQ(seen.size(), 4u);
      EXPECT_TRUE(g_Tags.empty()) << g_Tags.front();
      c.data.SetGameData(nullptr);
    });
  }
}

TEST(RandomHandScreenTest, CoveredAndShownAgainItKeepsTheHandTurnedUntilItIsCollected) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    RandomHandScreen* screen = OpenRandomHand(c, 11);
    ASSERT_NE(screen, nullptr);
    const std::vector<int32_t> first = Hand(*screen);
    // A screen covers it (the pause screen on focus loss), then closes.
    BaseScreen::ScreenStackPushT<BaseScreen>(FrontEndTest::CLSID_TestScreenA, "TestScreenA", true);
    c.ui.Frame();
    EXPECT_EQ(HandScreen::GetRandomHand(), nullptr);
    ZelLocalRandSeed(99);
    w.frontEnd->PopScreenStack();
    w.frontEnd->ShowTopScreen();
    c.ui.Frame();
    screen = dynamic_cast<RandomHandScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Hand(*screen), first);
    EXPECT_EQ(screen->GetRevealed(), 10u);
    c.ui.Frames(RandomHandScreen::kFinishMs / 20 + 1);
    EXPECT_TRUE(screen->IsHandReady());
    // Collected and closed: the next screen deals anew.
    screen->Close();
    c.ui.Frame();
    EXPECT_EQ(c.Current(), nullptr);
    screen = OpenRandomHand(c, 99);
    ASSERT_NE(screen, nullptr);
    int32_t again[HandScreen::kHandSize];
    ZelLocalRandSeed(99);
    RandomHandScreen::Deal(again);
    EXPECT_EQ(Hand(*screen), std::vector<int32_t>(again, again + 10));
    EXPECT_EQ(screen->GetRevealed(), 0u);
  });
}

}  // namespace
