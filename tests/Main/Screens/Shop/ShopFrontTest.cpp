// The shop front and the card-pack shop: the shop cell's layout and sparkle, the front's usage
// event, entry, grid and navigation, and the card-pack shop's list with its free markers, its
// hidden never-sold packs, its counters and its remembered pack.
#include "ShopWorld.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"

using namespace ShopTest;

namespace {

// Drives the shop cell, the shop front and the card-pack shop through real screens and checks
// layout, logged events, focus links and listed packs. Each test sets up a Shop on a fresh world,
// opens a screen, steps frames so that requested screen changes take effect, then looks up the
// current screen again, since going back builds a new one. Usage events and, while this function
// is installed as observer, screen builds go into the one shared list g_Events, so their relative
// order can be compared; it is cleared before a later step is measured.
void RecordBuild(const char* name) { g_Events.push_back({"build", name, ""}); }

// The links of a navigation entry, by direction.
struct Links {
  std::vector<std::string> up, down, left, right;
};
// An unknown name gives four empty lists, so the caller's comparison fails with a readable message
// instead of a null access.
Links LinksOf(ControlNavigationMap& map, const char* name) {
  Links out;
  const structControlNavigation* e = map.GetEntry(map.FindEntry(name));
  if (!e) return out;
  // Pairs each source list with its target by address, so one loop copies all four directions. The
  // order of names is kept, and the tests compare it.
  for (const auto& [from, to] : {std::pair{&e->up, &out.up}, std::pair{&e->down, &out.down},
                                 std::pair{&e->left, &out.left}, std::pair{&e->right, &out.right}})
    for (const XString& n : *from) to->emplace_back(n.c_str());
  return out;
}
using Names = std::vector<std::string>;

// ---- The shop cell ---------------------------------------------------------------------------

struct ShopCellOnScreen {
  // Builds one cell in a grid on a plain screen. Any step that fails leaves `cell` null, which the
  // tests assert, as a constructor cannot hold a fatal assertion.
  ShopCellOnScreen(Shop& s, float w, float h, int32_t kind, int32_t graphic, bool effect) {
    screen = s.ui.OpenScreen(BaseScreen::StaticClass());
    ScreenControlStruct_GridBox desc;
    desc.name = "Grid";
    desc.screenIndex = BaseScreen::kRootIndex;
    desc.width = w;
    desc.height = h;
    desc.boxStyle = 0;
    desc.noClip = 1;
    grid = ZelPtr<GridList>(GridList::Cast(screen->AddControl(&desc).Get()));
    if (!grid) return;
    GridItemStruct_Shop cellDesc;
    cellDesc.name = "ShopGridItem";
    // Equal limits of zero take the random tilt out, so positions can be compared exactly.
    cellDesc.rotationMin = cellDesc.rotationMax = 0;
    cellDesc.colourSet = 2;
    cellDesc.iconKind = kind;
    cellDesc.text = "FEText.PlayingCards";
    cellDesc.graphicId = graphic;
    cellDesc.effect = effect ? 1 : 0;
    cell = ZelPtr<Q7_ShopGridItem>(Q7_ShopGridItem::Cast(grid->CreateItem(&cellDesc).Get()));
    if (cell) {
      // The children are placed from the cell's size, so the size is set first and the layout
      // asked for at once, without stepping a frame.
      cell->SetSize(w, h);
      cell->LayoutChildren();
    }
  }
  ZelPtr<BaseScreen> screen;
  ZelPtr<GridList> grid;
  ZelPtr<Q7_ShopGridItem> cell;
};

TEST(ShopCellTest, AtFourHeightsWideTheIconLabelAndSparkleStandWhereTheyShould) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    // All measures are multiples of the height. At 50 the cell is 200 wide and reaches from -100
    // to 100 about its centre.
    const float h = 50;
    ShopCellOnScreen p(s, 4 * h, h, 0, Q7_DivoreBazaarScreen::kCardsIconGraphic, true);
    ASSERT_NE(p.cell, nullptr);
    BaseWindow* icon = p.cell->GetIconControl();
    Q7_StaticText* label = p.cell->GetTextControl();
    Q7_StaticGraphic* sparkle = p.cell->GetEffectControl();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_STREQ(icon->GetName().c_str(), "IconGraphic");
    // Centre at 71 and 50 wide, so the icon covers 46 to 96, clear of the label, which ends at
    // about 38.9.
    EXPECT_NEAR(icon->GetPosition().x, 1.42f * h, 0.01f);
    EXPECT_NEAR(icon->GetSize().x, h, 0.01f);
    EXPECT_NEAR(label->GetSize().x, 2.698f * h, 0.01f);
    // A position is a control's centre, so half the width is taken off to get the left edge: -1.92
    // x 50 = -96, the mirror of the icon's right edge.
    EXPECT_NEAR(label->GetPosition().x - label->GetSize().x / 2, -1.92f * h, 0.01f);
    EXPECT_NEAR(sparkle->GetPosition().x, -1.42f * h, 0.01f);
  });
}

TEST(ShopCellTest, TheSparkleTurnsGoldAtItsFirstUpdateAndRestartsEvery1500Ms) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    ShopCellOnScreen p(s, 200, 50, 0, 151, true);
    ASSERT_NE(p.cell, nullptr);
    // Either 0 or 1 is accepted before the first frame; after it the count must be exactly 1.
    const uint32_t first = p.cell->GetEffectRestarts();
    EXPECT_LE(first, 1u);
    s.ui.Frame();
    ASSERT_EQ(p.cell->GetEffectRestarts(), 1u) << "restarted on \"Gold\" at once";
    // 74 updates of 20 ms make 1480 ms, just short of the interval; the next one reaches 1500 and
    // restarts the effect.
    s.ui.Frames(74);
    EXPECT_EQ(p.cell->GetEffectRestarts(), 1u);
    s.ui.Frame();
    EXPECT_EQ(p.cell->GetEffectRestarts(), 2u) << "the 75th update of 20 ms";
  });
}

TEST(ShopCellTest, NoGraphicGivesTheLabelAloneAndAVunkIgnoresTheGraphic) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    // Graphic -1 stands for no icon. The label is not widened into the free space: it stays at
    // 2.698 x 50 = 134.9.
    ShopCellOnScreen plain(s, 200, 50, 0, -1, false);
    ASSERT_NE(plain.cell, nullptr);
    EXPECT_EQ(plain.cell->GetIconControl(), nullptr);
    EXPECT_EQ(plain.cell->GetEffectControl(), nullptr);
    ASSERT_NE(plain.cell->GetTextControl(), nullptr);
    EXPECT_NEAR(plain.cell->GetTextControl()->GetSize().x, 2.698f * 50, 0.01f) << "the label keeps its width";
    // Kind 1 with a valid graphic id: the icon must still be a Vunk control and not a static
    // graphic.
    ShopCellOnScreen vunk(s, 200, 50, 1, 151, false);
    ASSERT_NE(vunk.cell, nullptr);
    ASSERT_NE(vunk.cell->GetIconControl(), nullptr);
    EXPECT_STREQ(vunk.cell->GetIconControl()->GetName().c_str(), "Vunk");
    EXPECT_NE(dynamic_cast<Q7_VunkControl*>(vunk.cell->GetIconControl()), nullptr);
  });
}

// ---- The shop front --------------------------------------------------------------------------

TEST(ShopFrontTest, ShopOpenedIsLoggedOncePerPushBeforeTheScreenExists) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    FrontendMan::SetScreenBuildObserver(&RecordBuild);
    // No frame is stepped before the comparison, so both the event and the build have to happen
    // within the push.
    Q7_DivoreBazaarScreen::ScreenStackPush();
    const std::vector<Event> once = {{"Shop Opened", "", ""}, {"build", "Q7_DivoreBazaarScreen", ""}};
    EXPECT_EQ(g_Events, once);
    // From the main menu's Shop button once its version query has answered.
    FrontEndTest::ReplaceClass(CLSID_Q7_MainMenuScreen, Q7_MainMenuScreen::StaticClass());
    // Empties the stack so that the menu becomes its bottom entry, as the stack check below
    // expects.
    w.frontEnd->ClearScreenStack();
    Q7_MainMenuScreen::ScreenStackPush();
    s.ui.Frames(2);
    auto* menu = s.Screen<Q7_MainMenuScreen>();
    ASSERT_NE(menu, nullptr);
    // Drops what opening the menu logged, so that the same two-event list can be compared again.
    g_Events.clear();
    menu->OpenShop();
    EXPECT_EQ(g_Events, once);
    EXPECT_EQ(s.Stack(), (Names{"Q7_MainMenuScreen", "Q7_DivoreBazaarScreen"}));
    // The observer is global. Left in place it would add build entries to tests that expect an
    // exact event list, such as the single button press below.
    FrontendMan::SetScreenBuildObserver(nullptr);
  });
}

TEST(ShopFrontTest, TheOneEntryFillsTheTopRowAndLeadsToTheCardPackShopAndBack) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    Q7_DivoreBazaarScreen::ScreenStackPush();
    s.ui.Frames(3);
    auto* front = s.Screen<Q7_DivoreBazaarScreen>();
    ASSERT_NE(front, nullptr);
    GridList* grid = front->GetGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetItemCount(), 1u);
    BaseGridItem* cell = grid->GetItem(0);
    EXPECT_STREQ(cell->GetName().c_str(), "ShopGridItem");
    // The cell takes 91% of the grid's width and a little under a third of its height, so three
    // such rows fit.
    EXPECT_NEAR(cell->GetWidth() / grid->GetSize().x, 0.91f, 0.005f);
    EXPECT_NEAR(cell->GetHeight() / grid->GetSize().y, 0.2833f, 0.005f);
    const WindowInfo g = s.Find("GridBox"), c = UiWorld::Info(cell);
    EXPECT_LE(c.top, g.top);
    // Screen y grows upwards here, so top is the larger value. With a grid from 90 down to 0 the
    // cell's bottom may not lie below 60.
    EXPECT_GE(c.bottom, g.top - (g.top - g.bottom) / 3) << "the first row, at the top";
    g_Events.clear();
    ASSERT_TRUE(s.ui.Click(s.Current()->GetRootWindow(), "ShopGridItem"));
    EXPECT_EQ(g_Events, (std::vector<Event>{{"Divore Bazaar", "Button Pressed", "Playing Cards"}}));
    EXPECT_NE(s.Screen<Q7_BuyCardsScreen>(), nullptr);
    EXPECT_EQ(s.Stack(), (Names{"Q7_DivoreBazaarScreen", "Q7_BuyCardsScreen"}));
    // Taken before going back: one more creation afterwards shows that the front was built again
    // and not kept under the pack shop.
    const uint32_t made = w.frontEnd->GetScreensCreated();
    // Only a request; the frames that follow carry it out.
    w.frontEnd->RequestBack();
    s.ui.Frames(3);
    auto* again = s.Screen<Q7_DivoreBazaarScreen>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(w.frontEnd->GetScreensCreated(), made + 1) << "built afresh";
    ASSERT_NE(again->GetGrid(), nullptr);
    EXPECT_EQ(again->GetGrid()->GetItemCount(), 1u);
  });
}

TEST(ShopFrontTest, FocusStartsOnTheGridAndBackIsPadButtonTwo) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    Q7_DivoreBazaarScreen::ScreenStackPush();
    s.ui.Frames(3);
    ControlNavigationMap& nav = s.Current()->GetNavigation();
    // The first focus may still be waiting to be applied, so the pending name is read when nothing
    // is selected yet.
    EXPECT_EQ(std::string(nav.GetSelected().IsEmpty() ? nav.GetPending().c_str() : nav.GetSelected().c_str()),
              "GridBox");
    const Links grid = LinksOf(nav, "GridBox");
    EXPECT_EQ(grid.left, (Names{"NotificationButton", "BackButton"}));
    EXPECT_EQ(grid.up, (Names{"NotificationButton"}));
    EXPECT_EQ(grid.down, (Names{"BackButton"}));
    const structControlNavigation* back = nav.GetEntry(nav.FindEntry("BackButton"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->shortcutButton, 2);
    EXPECT_EQ(LinksOf(nav, "NotificationButton").down, (Names{"BackButton"}));
  });
}

// ---- The card-pack shop ----------------------------------------------------------------------

TEST(CardPackShopTest, ListsTheExplanationAndEachPackForSaleWithFreeMarkersAndLeavesTheCountersAlone) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    // Counters have to be in place before the shop opens, since they decide the list: a zero
    // counts as no award, a 2 makes its pack free, and CardPackA is left without one to see it
    // created.
    Shop::SetCounter("CardPackC", 0);
    Shop::SetCounter("CardPackD", 2);
    ASSERT_FALSE(Shop::HasCounter("CardPackA"));
    Q7_BuyCardsScreen* shop = s.OpenPackShop();
    ASSERT_NE(shop, nullptr);
    GridList* grid = shop->GetGrid();
    // 999 is the explanation's row. The others are indices into the pack list, not row numbers, so
    // hiding the never-sold pack 2 leaves a gap and the last pack keeps id 3.
    EXPECT_EQ(Ids(grid), (std::vector<int32_t>{999, 0, 1, 3}));
    EXPECT_STREQ(grid->GetItem(0)->GetName().c_str(), "DesciptionItem");
    ASSERT_NE(PackCell(grid, 0), nullptr);
    EXPECT_EQ(PackCell(grid, 0)->GetPrice(), 100);
    EXPECT_EQ(PackCell(grid, 1)->GetPrice(), 0) << "cost 0: the free marker";
    EXPECT_EQ(PackCell(grid, 3)->GetPrice(), 0) << "an award waiting";
    EXPECT_TRUE(Shop::HasCounter("CardPackA")) << "a missing counter is created";
    EXPECT_EQ(Shop::Counter("CardPackA"), 0u);
    EXPECT_EQ(Shop::Counter("CardPackD"), 2u) << "listing takes nothing";
    EXPECT_EQ(shop->GetRememberedSelection(), Q7_BuyCardsScreen::kNoSelection);
    EXPECT_STREQ(shop->GetShopTitle()->GetText().c_str(), "") << "the base title blanked";
  });
  WithFrontEnd([](World& w) {
    Shop s(w);
    // One waiting award is enough to bring the never-sold pack into the list, at its usual index
    // and free.
    Shop::SetCounter("CardPackC", 1);
    Q7_BuyCardsScreen* shop = s.OpenPackShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Ids(shop->GetGrid()), (std::vector<int32_t>{999, 0, 1, 2, 3}));
    EXPECT_EQ(PackCell(shop->GetGrid(), 2)->GetPrice(), 0);
  });
}

TEST(CardPackShopTest, TheChosenPackIsSelectedOnTheWayBackButNotOnAFreshEntry) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    Q7_DivoreBazaarScreen::ScreenStackPush();
    Q7_BuyCardsScreen* shop = s.OpenPackShop();
    ASSERT_NE(shop, nullptr);
    // The explanation's row may hold the selection when no pack does, so both cases count as no
    // pack. The cast is there because item ids are signed.
    const auto noPack = [](GridList* grid) {
      const BaseGridItem* selected = grid->GetSelectedItem();
      return !selected || selected->GetId() == static_cast<int32_t>(Q7_BuyCardsScreen::kDescriptionId);
    };
    EXPECT_TRUE(noPack(shop->GetGrid())) << "no pack selected from the shop front";
    shop->OnPackSelected(3);
    s.ui.Frames(2);
    // Read through the class, not an instance: the choice has to outlive this screen, because the
    // way back creates a new one that selects from it.
    EXPECT_EQ(Q7_BuyCardsScreen::GetRememberedSelection(), 3u);
    ASSERT_NE(s.Screen<Q7_ConfirmBuyCardsScreen>(), nullptr);
    EXPECT_EQ(s.Screen<Q7_ConfirmBuyCardsScreen>()->GetPack(), 3u);
    w.frontEnd->RequestBack();
    s.ui.Frames(2);
    auto* back = s.Screen<Q7_BuyCardsScreen>();
    ASSERT_NE(back, nullptr);
    BaseGridItem* selected = back->GetGrid()->GetSelectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetId(), 3);
    // Offset equal to target means no scrolling is under way: the list opens at the chosen pack
    // instead of gliding to it.
    EXPECT_EQ(back->GetGrid()->GetScrollOffset(), back->GetGrid()->GetScrollTarget()) << "in view at once";
    // Out to the shop front and in again: no pack remembered.
    w.frontEnd->RequestBack();
    s.ui.Frames(2);
    auto* front = s.Screen<Q7_DivoreBazaarScreen>();
    ASSERT_NE(front, nullptr);
    // Enters from the front, unlike the return from the purchase screen above, so the earlier
    // choice of pack 3 must not come back.
    front->OnPlayingCards();
    s.ui.Frames(2);
    ASSERT_NE(s.Screen<Q7_BuyCardsScreen>(), nullptr);
    EXPECT_TRUE(noPack(s.Screen<Q7_BuyCardsScreen>()->GetGrid()));
  });
}

TEST(CardPackShopTest, AnIndexPastTheEndDoesNothingAndNoPacksLeaveTheExplanationAlone) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    Q7_BuyCardsScreen* shop = s.OpenPackShop();
    ASSERT_NE(shop, nullptr);
    const uint32_t depth = w.frontEnd->GetScreenStackDepth();
    // The list has four packs, 0 to 3, so 4 is the first index past the end.
    shop->OnPackSelected(4);
    s.ui.Frames(2);
    // The same pointer shows that the screen was neither left nor rebuilt, and the unchanged depth
    // that nothing was pushed over it.
    EXPECT_EQ(s.Screen<Q7_BuyCardsScreen>(), shop);
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), depth);
    EXPECT_EQ(Q7_BuyCardsScreen::GetRememberedSelection(), Q7_BuyCardsScreen::kNoSelection);
  });
  WithFrontEnd([](World& w) {
    Shop s(w, 300, "");
    Q7_BuyCardsScreen* shop = s.OpenPackShop();
    ASSERT_NE(shop, nullptr);
    // With no packs the explanation's row is still made, so the grid is never empty.
    EXPECT_EQ(Ids(shop->GetGrid()), (std::vector<int32_t>{999}));
  });
}

TEST(CardPackShopTest, TheGridTheSliderAndTheNavigation) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    Q7_BuyCardsScreen* shop = s.OpenPackShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(s.Find("BuyCardsSlider").window);
    EXPECT_TRUE(s.Find("HeadingText").window);
    ControlNavigationMap& nav = shop->GetNavigation();
    const Links grid = LinksOf(nav, "PackGridBox");
    EXPECT_EQ(grid.left, (Names{"BackButton"}));
    EXPECT_EQ(grid.up, (Names{"NotificationButton"}));
    EXPECT_EQ(grid.down, (Names{"BackButton"}));
    // The slider links back to the grid below, so focus moved right can return with left.
    EXPECT_EQ(grid.right, (Names{"BuyCardsSlider"}));
    EXPECT_EQ(LinksOf(nav, "BuyCardsSlider").left, (Names{"PackGridBox"}));
  });
}

}  // namespace
