// The card detail panel, the card detail screen and the card collection on the front end's
// harness (a 480 x 320 display, frames of 20 ms): the panel's edges shown and hidden, its
// buttons and their focus, its exit and back handler, its texts and confirmation; the detail
// screen's pause, prompt count and return; the collection's grid of owned cards by rarity,
// its empty message, the panel its cards open and the navigation.

#include "CardScreensWorld.h"

namespace {

// A plain screen with a detail panel of its own.
struct PanelOnScreen {
  // The callbacks keep the receiver's address, so a test declares its Receiver before this struct
  // and lets it outlive the panel. Without the action the descriptor keeps its default action text
  // and callback, which is what makes the panel leave out its action button.
  PanelOnScreen(Cards& c, bool withAction, Receiver& receiver) {
    screen = c.ui.OpenScreen(BaseScreen::StaticClass());
    PanelStruct_CardDetail desc;
    desc.name = "CardDetailPanel";
    desc.boxStyle = 1;
    if (withAction) {
      desc.actionTextKey = "Test.MissingAction";
      desc.actionCallback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Action, &receiver);
    }
    desc.backCallback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Back, &receiver);
    // The screen hands back an index, which ShowPanel takes later; the typed pointer is then
    // fetched through the same index.
    index = screen->AddPanelToScreen<CardDetailPanel>(desc);
    panel = CardDetailPanel::Cast(screen->GetPanel(index));
  }
  ZelPtr<BaseScreen> screen;
  int32_t index = 99999;
  // Borrowed from the screen, which the ZelPtr above keeps; null if the cast fails, so the tests
  // assert it before use.
  CardDetailPanel* panel = nullptr;
};

// ---- The detail panel ---------------------------------------------------------------------------

TEST(CardDetailPanelTest, EdgesShownAndHidden) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    ASSERT_TRUE(c.loaded);
    Receiver r;
    PanelOnScreen p(c, false, r);
    ASSERT_NE(p.panel, nullptr);
    c.ui.Frames(2);
    // Measured from the display's centre, the left border of a 480 wide display lies at -240, so a
    // right edge at -244 leaves the whole panel 4 units outside.
    EXPECT_NEAR(Cards::Edge("DetailPanelEdge_Right"), -244.0f, 1e-2f);  // hidden: off the left
    p.screen->ShowPanel(p.index);
    // Twenty frames are 400 ms, time for the panel to come to rest; an earlier reading could catch
    // the edges on their way.
    c.ui.Frames(20);
    // Resting positions, with y growing upward. They agree among themselves: the card area is
    // 57.01 to 154.52 left of the centre, so 97.51 wide, and 39.23 + 83.75 = 122.98 tall, a ratio
    // of about 1.261.
    const struct {
      const char* name;
      float at;
    } edges[] = {{"DetailPanelEdge_Right", 157.52f}, {"DetailPanelEdge_Left", -167.52f}, {"CardEdge_Left", -154.52f},
                 {"CardEdge_Right", -57.01f},        {"CardEdge_Bottom", -83.75f},       {"CardEdge_Top", 39.23f},
                 {"DetailPanelEdge_Top", 77.39f}};
    for (const auto& e : edges) EXPECT_NEAR(Cards::Edge(e.name), e.at, 0.02f) << e.name;
    // The card area keeps the card's proportion.
    EXPECT_NEAR(Cards::Edge("CardEdge_Top") - Cards::Edge("CardEdge_Bottom"),
                1.2610837f * (Cards::Edge("CardEdge_Right") - Cards::Edge("CardEdge_Left")), 0.02f);
  });
}

// The panel is never shown here: its buttons, its focus and the relations between its edges must
// hold from the moment it is added.
TEST(CardDetailPanelTest, WithoutAnActionTheExitHasTheFocusAndInfoSpansTheCard) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Receiver r;
    PanelOnScreen p(c, false, r);
    ASSERT_NE(p.panel, nullptr);
    c.ui.Frames(2);
    EXPECT_EQ(p.panel->GetActionButton(), nullptr);
    EXPECT_EQ(c.Focus(p.panel->GetNavigation()), "ExitButton");
    // The info text is inset by a tenth of the card's height at both ends and so takes the middle
    // 80 percent. For a card from 39.23 down to -83.75 the inset is 12.30, giving 26.93 and
    // -71.45.
    const float top = Cards::Edge("CardEdge_Top"), bottom = Cards::Edge("CardEdge_Bottom");
    EXPECT_NEAR(Cards::Edge("InfoEdge_Top"), top - 0.1f * (top - bottom), 0.02f);
    EXPECT_NEAR(Cards::Edge("InfoEdge_Bottom"), bottom + 0.1f * (top - bottom), 0.02f);
  });
}

TEST(CardDetailPanelTest, WithAnActionDownReachesItAndAMissingKeyShowsTheMissingText) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Receiver r;
    PanelOnScreen p(c, true, r);
    ASSERT_NE(p.panel, nullptr);
    ASSERT_NE(p.panel->GetActionButton(), nullptr);
    // An unknown action key comes back wrapped in the error message, unlike the title and info of
    // the SetCard test, where the bare key is shown.
    EXPECT_STREQ(p.panel->GetActionText().c_str(), "Error: <Test.MissingAction> Missing");
    EXPECT_EQ(c.Focus(p.panel->GetNavigation()), "PlayButton");
    const structControlNavigation* exit =
        p.panel->GetNavigation().GetEntry(p.panel->GetNavigation().FindEntry("ExitButton"));
    ASSERT_NE(exit, nullptr);
    // With an action button the info text ends above that button instead of at the card's bottom,
    // and the tenth is taken of the shorter span. With the card's top at 40 and the button's at
    // -60 the span is 100, so the text ends at -50.
    const float top = Cards::Edge("CardEdge_Top"), action = Cards::Edge("ActionButtonEdge_Top");
    EXPECT_NEAR(Cards::Edge("InfoEdge_Bottom"), action + 0.1f * (top - action), 0.02f);
    // Disabling keeps the button in place and only sets its flag, so the pointer stays usable
    // afterwards.
    p.panel->DisableAction();
    EXPECT_TRUE(p.panel->GetActionButton()->HasFlag(BaseWindow::kFlagDisabled, false));
  });
}

TEST(CardDetailPanelTest, ExitQueuesTheBackCallbackOnceAndShowingTwiceKeepsOneHandler) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Receiver r;
    PanelOnScreen p(c, false, r);
    ASSERT_NE(p.panel, nullptr);
    // Taken as a baseline because the front end may already hold back handlers; the checks below
    // are relative to it.
    const uint32_t depth = w.frontEnd->GetBackStackDepth();
    // Called directly to imitate a panel shown again while already up. A second handler would
    // survive the single removal in Exit and leave the stack one too deep.
    p.panel->OnShowing();
    p.panel->OnShowing();
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth + 1);
    EXPECT_GE(p.panel->GetBackHandlerId(), 0);
    p.panel->Exit();
    // Exit removes the handler at once but only queues the callback, under the name given in the
    // descriptor. The receiver is called during a later frame, hence the frames before its count
    // is read.
    EXPECT_TRUE(w.frontEnd->IsCallbackQueued("CardDetailPanel"));
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth);
    // An id of -1 means that no handler is registered; a registered one is zero or above.
    EXPECT_EQ(p.panel->GetBackHandlerId(), -1);
    c.ui.Frames(2);
    EXPECT_EQ(r.backs, 1);
  });
}

TEST(CardDetailPanelTest, SetCardTitlesAndDescribesAndClosesTheConfirmation) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    Receiver r;
    PanelOnScreen p(c, true, r);
    ASSERT_NE(p.panel, nullptr);
    // The second argument marks the card as used, which the face reports through IsUsed.
    p.panel->SetCard(kCardGaleForce, true);
    c.ui.Frames(2);
    Q7_CardWindow* card = p.panel->GetCardWindow();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Face().GetCard(), kCardGaleForce);
    EXPECT_TRUE(card->Face().IsUsed());
    auto* title = dynamic_cast<Q7_StaticText*>(p.panel->GetTitle());
    auto* info = dynamic_cast<Q7_StaticText*>(p.panel->GetInfo());
    ASSERT_NE(title, nullptr);
    ASSERT_NE(info, nullptr);
    // No text table is loaded here: the keys stand for themselves.
    EXPECT_STREQ(title->GetText().c_str(), "FEText.GaleForceName");
    EXPECT_STREQ(info->GetText().c_str(), "FEText.GaleForceDesc");
    // While the confirmation is open both buttons beneath it are disabled, so neither can be
    // pressed behind it; closing it enables both again.
    p.panel->ShowConfirm();
    EXPECT_TRUE(p.panel->GetActionButton()->HasFlag(BaseWindow::kFlagDisabled, false));
    EXPECT_TRUE(p.panel->GetExitButton()->HasFlag(BaseWindow::kFlagDisabled, false));
    p.panel->CloseConfirm();
    EXPECT_FALSE(p.panel->GetActionButton()->HasFlag(BaseWindow::kFlagDisabled, false));
    EXPECT_FALSE(p.panel->GetExitButton()->HasFlag(BaseWindow::kFlagDisabled, false));
    // Opened once more so that SetCard has something to close: the exit button must come back
    // without a call to CloseConfirm.
    p.panel->ShowConfirm();
    p.panel->SetCard(kCardHealthRations, false);
    EXPECT_FALSE(p.panel->GetExitButton()->HasFlag(BaseWindow::kFlagDisabled, false));
    // A card outside the table is no card: an empty face and texts.
    p.panel->SetCard(99, false);
    c.ui.Frames(1);
    // The face reports -1 rather than the rejected id 99, and the title becomes a single space,
    // not an empty string.
    EXPECT_EQ(card->Face().GetCard(), -1);
    EXPECT_STREQ(title->GetText().c_str(), " ");
  });
}

// ---- The detail screen --------------------------------------------------------------------------

TEST(CardDetailScreenTest, AloneOverTheMatchItPausesAndExitingLeavesTheBareMatch) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    // Set after Cards is made, since its constructor resets g_Flow and would wipe the state out.
    g_Flow.state = 5;
    // The match's HUD with its in-game buttons and movement controls up, and its dimmer.
    HudMan hud;
    // The HUD and the dimmer must exist before the push, as the screen is given neither and has to
    // find them itself.
    ScreenGloomMan gloom;
    // Everything the screen should hide is shown first and confirmed through the mask, one bit per
    // element; otherwise the later hidden checks could pass without the screen doing anything.
    for (uint32_t element : kOverlayHiddenHudElements) hud.ShowElement(element);
    hud.SetMoveControlsShown(true, true);
    const uint32_t shown = hud.GetElementMask();
    for (uint32_t element : kOverlayHiddenHudElements) EXPECT_TRUE((shown >> element) & 1u) << element;
    const uint32_t pauses = PauseScreen::GetOutstandingPauses();
    CardDetailScreen::ScreenStackPush(kCardGaleForce, 1, true);
    c.ui.Frames(3);
    auto* screen = dynamic_cast<CardDetailScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    for (uint32_t element : kOverlayHiddenHudElements) EXPECT_FALSE(hud.IsElementShown(element)) << element;
    for (uint32_t element : {22u, 23u, 24u}) EXPECT_FALSE(hud.IsElementShown(element)) << element;
    EXPECT_EQ(gloom.GetPendingRequest(), ScreenGloomMan::kRequestFadeIn);
    // One from the screen, one from the first nested pause.
    EXPECT_EQ(g_Flow.prompts, 2u);
    // The prompt count rises by two but the outstanding pauses by only one, so the two counters
    // can't stand in for each other.
    EXPECT_EQ(PauseScreen::GetOutstandingPauses(), pauses + 1);
    CardDetailPanel* panel = screen->GetDetailPanel();
    ASSERT_NE(panel, nullptr);
    // The detail screen only displays the card, so its panel is built without an action.
    EXPECT_EQ(panel->GetActionButton(), nullptr);
    ASSERT_NE(panel->GetCardWindow(), nullptr);
    EXPECT_EQ(panel->GetCardWindow()->Face().GetCard(), kCardGaleForce);
    EXPECT_TRUE(panel->GetCardWindow()->Face().IsUsed());
    // Leaving must undo what the push did: the stack is empty, prompts and pauses are back at
    // their earlier values and the dimmer is asked to fade out.
    panel->Exit();
    c.ui.Frames(3);
    EXPECT_EQ(c.Current(), nullptr);
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 0u);
    EXPECT_EQ(g_Flow.prompts, 0u);
    EXPECT_EQ(PauseScreen::GetOutstandingPauses(), pauses);
    EXPECT_EQ(gloom.GetPendingRequest(), ScreenGloomMan::kRequestFadeOut);
  });
}

TEST(CardDetailScreenTest, AsTheSecondEntryExitReturnsToTheScreenBelow) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    // The collection goes on the stack first, so that the detail screen is its second entry and
    // has a screen to return to.
    Q7_MyCardsScreen::ScreenStackPush();
    c.ui.Frames(2);
    CardDetailScreen::ScreenStackPush(kCardHealthRations, 0, false);
    c.ui.Frames(2);
    auto* screen = dynamic_cast<CardDetailScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    screen->GetDetailPanel()->Exit();
    c.ui.Frames(3);
    EXPECT_NE(dynamic_cast<Q7_MyCardsScreen*>(c.Current()), nullptr);
    EXPECT_EQ(g_Flow.prompts, 0u);
  });
}

// A thousand rounds of the screen pushed and exited leave nothing behind.
TEST(CardDetailScreenTest, PushedAndExitedAThousandTimesLeavesNothingBehind) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    g_Flow.state = 5;
    c.ui.Frames(2);
    // One round first, so that what the first screen makes once (the shared edges) is there.
    const auto round = [&](uint32_t i) {
      // The arguments vary by round: the card runs from 1 to 46 and wraps, the second value from 0
      // to 3, and even rounds mark the card used. Round 46 gives card 1, 2 and true.
      CardDetailScreen::ScreenStackPush(static_cast<int32_t>(1 + i % 46), i % 4, i % 2 == 0);
      c.ui.Frames(1);
      auto* screen = dynamic_cast<CardDetailScreen*>(c.Current());
      if (screen && screen->GetDetailPanel()) screen->GetDetailPanel()->Exit();
      c.ui.Frames(1);
    };
    round(0);
    // Baselines are read after the warm-up round; read before it, the things made once would look
    // like leaks.
    const uint32_t freeBlocks = w.pool->GetFreeCount(), edges = ScreenEdgeManager::GetLiveEdgeCount();
    const uint32_t backs = w.frontEnd->GetBackStackDepth(), pauses = PauseScreen::GetOutstandingPauses();
    const uint32_t prompts = g_Flow.prompts, windows = Q7_CardWindow::GetLiveCount();
    const uint32_t panels = CardDetailPanel::GetLiveCount();
    // The edge count can't reveal a reference left on an edge that stays alive anyway, so the
    // references of the shared TOP edge are compared too.
    const int32_t top = ScreenEdgeManager::FindEdge("TOP");
    const uint32_t topRefs = ScreenEdgeManager::GetEdgeRefCount(top);
    // Starts at 1 because round 0 was the warm-up. The comparisons are exact, so even one block or
    // handler lost in a thousand rounds fails the test.
    for (uint32_t i = 1; i <= 1000; ++i) round(i);
    EXPECT_EQ(w.pool->GetFreeCount(), freeBlocks);
    EXPECT_EQ(ScreenEdgeManager::GetLiveEdgeCount(), edges);
    EXPECT_EQ(ScreenEdgeManager::GetEdgeRefCount(top), topRefs);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), backs);
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 0u);
    EXPECT_EQ(PauseScreen::GetOutstandingPauses(), pauses);
    EXPECT_EQ(g_Flow.prompts, prompts);
    EXPECT_EQ(Q7_CardWindow::GetLiveCount(), windows);
    EXPECT_EQ(CardDetailPanel::GetLiveCount(), panels);
  });
}


TEST(MyCardsScreenTest, TheGridShowsTheOwnedCardsByRarityWithTheirCounts) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    // Two bronze cards, a gold and a silver one.
    SetDeck(c.data, {kCardHealthRations, kCardHealthRations, kCardGaleForce, kCardReducedDamage});
    Q7_MyCardsScreen::ScreenStackPush();
    c.ui.Frames(3);
    auto* screen = dynamic_cast<Q7_MyCardsScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    // Lowest rarity first: bronze, silver, gold, although the deck names gold before silver. Four
    // cards make three cells, since copies of a card share one cell and raise its count.
    const std::vector<std::pair<int32_t, std::string>> want = {
        {kCardHealthRations, "x2"}, {kCardReducedDamage, "x1"}, {kCardGaleForce, "x1"}};
    EXPECT_EQ(Cells(screen->GetGrid()), want);
    EXPECT_EQ(screen->GetNoCardsText(), nullptr);
    // A click on a card shows the panel with it and plays the viewed sound; another replaces it.
    ASSERT_TRUE(c.ui.Click(screen->GetRootWindow(), "PlayingCard"));
    c.ui.Frames(10);
    CardDetailPanel* panel = screen->GetDetailPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing));
    EXPECT_EQ(panel->GetCardWindow()->Face().GetCard(), kCardHealthRations);
    EXPECT_EQ(g_Flow.sounds, (std::vector<uint32_t>{160}));
    // Calls the handler directly in place of a second click. The panel is the same object, now
    // with the new card, and the sound plays again although the panel was already up.
    screen->OnCardPressed(kCardGaleForce);
    c.ui.Frames(2);
    EXPECT_EQ(panel->GetCardWindow()->Face().GetCard(), kCardGaleForce);
    EXPECT_EQ(g_Flow.sounds, (std::vector<uint32_t>{160, 160}));
    // The panel's exit hides it.
    panel->Exit();
    c.ui.Frames(20);
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kHidden | BasePanel::kHiding));
  });
}

// Seven columns with gaps of a twentieth of the grid slot's height; the eighth card starts the
// second row.
TEST(MyCardsScreenTest, SevenColumnsWithGapsFromTheGridSlot) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    // Nine different cards fill one row of seven and leave two for the next.
    SetDeck(c.data, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    Q7_MyCardsScreen::ScreenStackPush();
    c.ui.Frames(3);
    auto* screen = dynamic_cast<Q7_MyCardsScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    GridList* grid = screen->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetItemCount(), 9u);
    EXPECT_FLOAT_EQ(grid->GetColumns(), 7.0f);
    // The gaps are worked out from this slot's edges rather than from the display. Top minus
    // bottom is positive as y grows upward; a slot 200 tall would give gaps of 10 both ways.
    const Q7_GenericScreen::Slot& slot = screen->GetSlot(4);
    const float height = ScreenEdgeManager::GetEdgePosition(slot.top) - ScreenEdgeManager::GetEdgePosition(slot.bottom);
    ASSERT_GT(height, 0.0f);
    EXPECT_NEAR(grid->GetSpacingX(), 0.05f * height, 1e-3f);
    EXPECT_NEAR(grid->GetSpacingY(), 0.05f * height, 1e-3f);
    // The eighth card starts the second row, under the first.
    auto* first = Q7_CardGridItem::Cast(grid->GetItem(0));
    // Index 7 is row 7 / 7 = 1 and column 7 % 7 = 0, so it shares its left edge with index 0.
    auto* eighth = Q7_CardGridItem::Cast(grid->GetItem(7));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(eighth, nullptr);
    const WindowInfo a = UiWorld::Find(first, "PlayingCard"), b = UiWorld::Find(eighth, "PlayingCard");
    EXPECT_NEAR(b.left, a.left, 0.5f);
    // The first card's bottom lies above the eighth's top, so this difference is the empty gap
    // between the rows.
    EXPECT_NEAR(a.bottom - b.top, grid->GetSpacingY(), 0.5f);
    // Each cell 1.2611 times as tall as wide, as a card stands.
    ASSERT_GT(first->GetSize().x, 0.0f);
    EXPECT_NEAR(first->GetSize().y / first->GetSize().x, Q7_MyCardsScreen::kCellAspect, 1e-3f);
  });
}

// Return on the focused card shows it in the panel; Escape with the panel shown hides it, and
// Escape again returns to the screen below.
TEST(MyCardsScreenTest, ReturnShowsTheCardAndEscapeClosesThePanelThenTheScreen) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SetDeck(c.data, {kCardReducedDamage, kCardGaleForce});
    // A screen below the collection gives the second Escape somewhere to return to.
    BaseScreen::ScreenStackPushT<BaseScreen>(FrontEndTest::CLSID_TestScreenA, "TestScreenA", true);
    Q7_MyCardsScreen::ScreenStackPush();
    c.ui.Frames(3);
    auto* screen = dynamic_cast<Q7_MyCardsScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(c.Focus(screen->GetNavigation()), "GridBox");
    c.Key(4, 10);
    CardDetailPanel* panel = screen->GetDetailPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing));
    // The silver card comes before the gold one in the grid, so it is the cell that has the focus
    // at first.
    EXPECT_EQ(panel->GetCardWindow()->Face().GetCard(), kCardReducedDamage);
    EXPECT_EQ(g_Flow.sounds, (std::vector<uint32_t>{160}));
    // The same request is answered by whoever is on top: the panel's handler while it is shown,
    // and the collection itself once the panel is gone.
    w.frontEnd->RequestBack();
    c.ui.Frames(20);
    EXPECT_EQ(c.Current(), screen);
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kHidden | BasePanel::kHiding));
    w.frontEnd->RequestBack();
    c.ui.Frames(3);
    EXPECT_STREQ(w.frontEnd->GetTopScreenName(), "TestScreenA");
    EXPECT_EQ(dynamic_cast<Q7_MyCardsScreen*>(c.Current()), nullptr);
  });
}

TEST(MyCardsScreenTest, AnEmptyCollectionShowsTheMessageInsideTheBox) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    // With no cards named, SetDeck only empties the deck.
    SetDeck(c.data);
    Q7_MyCardsScreen::ScreenStackPush();
    c.ui.Frames(3);
    auto* screen = dynamic_cast<Q7_MyCardsScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    // The grid is still made for an empty collection, just without items, so code using it need
    // not expect null here.
    EXPECT_EQ(screen->GetGrid()->GetItemCount(), 0u);
    ASSERT_NE(screen->GetNoCardsText(), nullptr);
    auto* text = dynamic_cast<Q7_StaticText*>(screen->GetNoCardsText());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetText().c_str(), "FEText.NoPlayingCards");
    const WindowInfo box = c.Find("Box"), message = c.Find("noCardsMessageText");
    EXPECT_NEAR(message.left, box.left, 0.5f);
    EXPECT_NEAR(message.right, box.right, 0.5f);
    EXPECT_NEAR(message.top, box.top, 0.5f);
    EXPECT_NEAR(message.bottom, box.bottom, 0.5f);
  });
}

TEST(MyCardsScreenTest, FocusMovesBetweenTheGridAndTheBackButton) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SetDeck(c.data, {kCardHealthRations});
    Q7_MyCardsScreen::ScreenStackPush();
    c.ui.Frames(3);
    auto* screen = dynamic_cast<Q7_MyCardsScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    ControlNavigationMap& nav = screen->GetNavigation();
    EXPECT_EQ(c.Focus(nav), "GridBox");
    // Each move starts where the one before ended, so the order matters. From the back button both
    // key 0 and key 2 lead to the grid, which is why key 1 is pressed again in between.
    const struct {
      uint32_t key;
      const char* to;
    } moves[] = {{1, "BackButton"}, {0, "GridBox"}, {1, "BackButton"}, {2, "GridBox"}};
    for (const auto& m : moves) {
      c.Key(m.key);
      EXPECT_EQ(c.Focus(nav), m.to) << m.key;
    }
    // Left from the grid's first column leads to the back button too; the back key presses it.
    const structControlNavigation* grid = nav.GetEntry(nav.FindEntry("GridBox"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->left.size(), 1u);
    EXPECT_STREQ(grid->left[0].c_str(), "BackButton");
    const structControlNavigation* back = nav.GetEntry(nav.FindEntry("BackButton"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->shortcutButton, 2);
  });
}

}  // namespace
