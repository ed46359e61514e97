// The shop's screens up to the purchase on the front end's harness: the coin readout every shop
// screen carries, the pack cell's and the shop cell's layouts and texts, the shop front with its
// entry and navigation, and the card-pack shop's list, free markers and remembered pack.
#include <cmath>

#include "ShopWorld.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

using namespace ShopTest;

namespace {

// Gives an empty string when the screen or its coin text is missing, so a comparison fails with a
// readable message instead of a crash.
std::string CoinText(Q7_GenericShopScreen* screen) {
  return screen && screen->GetCoinText() ? screen->GetCoinText()->GetText().c_str() : "";
}

// The number in front of the first space: "290 coins" gives 290. std::stoul throws when there are
// no leading digits, so this suits only a screen whose text starts with the balance.
uint32_t Shown(Q7_GenericShopScreen* screen) {
  const std::string text = CoinText(screen);
  return static_cast<uint32_t>(std::stoul(text.substr(0, text.find(' '))));
}

// ---- The coin readout ------------------------------------------------------------------------

TEST(ShopCoinReadoutTest, CountsATenthOfTheGapEachUpdateAndSnapsWithinOneCoin) {
  // The readout keeps a fraction and the text drops it: from 0 to 100 it holds 10, 19, 27.1, 34.39
  // and shows 10, 19, 27, 34. After 44 updates the gap is 0.97, so update 45 snaps to the balance.
  // The case 5 to 6 shows that a gap of exactly one already snaps.
  const struct {
    uint32_t from, to;
    std::vector<uint32_t> first;
    int arrivesOn;
  } cases[] = {
      {0, 100, {10, 19, 27, 34, 40, 46, 52, 56}, 45},
      {0, 1000, {100, 190, 271}, 67},
      {250, 100, {235, 221, 209}, 49},
      {5, 6, {6}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    WithFrontEnd([&](World& w) {
      Shop s(w, c.from);
      ASSERT_TRUE(s.textsAdded);
      Q7_DivoreBazaarScreen::ScreenStackPush();
      auto* screen = s.Screen<Q7_DivoreBazaarScreen>();
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(CoinText(screen), std::to_string(c.from) + " coins") << "the balance at once";
      s.ui.Frames(3);
      ASSERT_EQ(Shown(screen), c.from);
      // Changes the save behind the screen's back. The readout has to notice the new balance by
      // itself at its next update.
      s.data.ReadSaveGameData()->SetCoins(c.to);
      std::vector<uint32_t> seen;
      int arrived = 0;
      for (int update = 1; update <= 200 && arrived == 0; ++update) {
        s.ui.Frame();
        seen.push_back(Shown(screen));
        // Arrival is judged by the kept value, not the text. Counting down to 100, the text
        // already reads 100 while the value is still 100.95.
        if (screen->GetDisplayedCoins() == static_cast<double>(c.to)) arrived = update;
      }
      // The range below takes as many readings as the case lists, so there must be at least that
      // many. The case 5 to 6 stops after one.
      ASSERT_GE(seen.size(), c.first.size());
      EXPECT_EQ(std::vector<uint32_t>(seen.begin(), seen.begin() + c.first.size()), c.first);
      EXPECT_EQ(arrived, c.arrivesOn);
    });
  }
}

TEST(ShopCoinReadoutTest, AStillBalanceIsNotWrittenAgainAndEveryBalanceShowsExactly) {
  WithFrontEnd([](World& w) {
    // Floats of this size are two apart, so a balance kept in one would show 20000000.
    Shop s(w, 20000001);
    Q7_DivoreBazaarScreen::ScreenStackPush();
    auto* screen = s.Screen<Q7_DivoreBazaarScreen>();
    ASSERT_NE(screen, nullptr);
    // Past the 24 bits of a float's fraction: shown to the coin.
    EXPECT_EQ(CoinText(screen), "20000001 coins");
    const uint32_t builds = screen->GetCoinTextBuilds();
    s.ui.Frames(10);
    EXPECT_EQ(screen->GetCoinTextBuilds(), builds) << "an unchanged balance leaves the text alone";
    // The largest 32-bit balance. The gap shrinks by a tenth each update and takes a little over
    // 210 of them to fall below one coin, so 400 are enough.
    s.data.ReadSaveGameData()->SetCoins(4294967295u);
    s.ui.Frames(400);
    EXPECT_EQ(CoinText(screen), "4294967295 coins");
  });
}

TEST(ShopCoinReadoutTest, ATextWithoutTheTokenIsShownAsItStands) {
  WithFrontEnd([](World& w) {
    Shop s(w, 42);
    // Replaces the text before the screen is pushed, because the readout is written as soon as the
    // screen opens.
    ASSERT_GE(GetDataResourceManager()->AddResource("FEText.NumCoins", "Coins", 78,
                                                    XDataResourceManager::kFlagAllowChange),
              0);
    Q7_DivoreBazaarScreen::ScreenStackPush();
    EXPECT_EQ(CoinText(s.Screen<Q7_DivoreBazaarScreen>()), "Coins");
  });
}

TEST(ShopCoinReadoutTest, TheTitleIsSetOnlyWhileItExists) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    // Created but not initialised, so the screen has no title control yet. SetTitleText has to
    // accept that state.
    ZelPtr<Q7_GenericShopScreen> unmade = CreateByClassId<Q7_GenericShopScreen>(CLSID_Q7_GenericShopScreen);
    ASSERT_TRUE(unmade);
    unmade->SetTitleText("FEText.Buy");  // before Initialize: nothing to set
    EXPECT_EQ(unmade->GetShopTitle(), nullptr);
    // This pointer keeps the screen object alive after DestroyCurrentScreen, which is what allows
    // the calls on it at the end of the test.
    ZelPtr<BaseScreen> opened = s.ui.OpenScreen(Q7_GenericShopScreen::StaticClass());
    auto* screen = dynamic_cast<Q7_GenericShopScreen*>(opened.Get());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetShopTitle(), nullptr);
    EXPECT_STREQ(screen->GetShopTitle()->GetText().c_str(), "FEText.DivoreBazaaar");
    screen->SetTitleText("FEText.Buy");
    EXPECT_STREQ(screen->GetShopTitle()->GetText().c_str(), "Buy");
    w.frontEnd->DestroyCurrentScreen();
    EXPECT_EQ(screen->GetShopTitle(), nullptr);
    screen->SetTitleText("FEText.Freebie");  // after CleanUp: nothing to set
    EXPECT_EQ(screen->GetCoinText(), nullptr);
  });
}

// ---- The pack cell ---------------------------------------------------------------------------

// A list of one pack cell of w x h, on a plain screen.
struct PackCellOnScreen {
  // If the grid or the cell cannot be made, the remaining pointers stay null and the constructor
  // returns quietly. A test therefore checks cell before it uses it.
  PackCellOnScreen(Shop& s, float w, float h, int32_t price, const char* graphic) {
    screen = s.ui.OpenScreen(BaseScreen::StaticClass());
    ScreenControlStruct_GridBox desc;
    desc.name = "Grid";
    desc.screenIndex = BaseScreen::kRootIndex;
    desc.width = w;
    desc.height = h;
    desc.rowsOrAspect = 1;
    desc.columns = 1;
    desc.boxStyle = 0;
    desc.noClip = 1;
    grid = ZelPtr<GridList>(GridList::Cast(screen->AddControl(&desc).Get()));
    if (!grid) return;
    GridItemStruct_CardPack cellDesc;
    cellDesc.name = "CardPack";
    cellDesc.itemId = 0;
    cellDesc.packName = "Test.PackA";
    cellDesc.price = price;
    cellDesc.graphic = graphic;
    // Equal bounds leave no range to pick a rotation from, so the positions and angles can be
    // compared with fixed numbers.
    cellDesc.rotationMin = cellDesc.rotationMax = 0;
    cell = ZelPtr<Q7_CardPackGridItem>(Q7_CardPackGridItem::Cast(grid->CreateItem(&cellDesc).Get()));
    if (cell) {
      // Sets the size and lays out at once, so the children can be examined without running a
      // frame. The size has to come first, as the layout is worked out from it.
      cell->SetSize(w, h);
      cell->LayoutChildren();
    }
  }
  // Members are destroyed in reverse order: the references to the cell and the grid go before the
  // one to the screen that carries them.
  ZelPtr<BaseScreen> screen;
  ZelPtr<GridList> grid;
  ZelPtr<Q7_CardPackGridItem> cell;
};

TEST(CardPackCellTest, PlacesThePicturesAndTheTextOnTheCellsSize) {
  // Only the width changes between the two runs. The picture's size must stay the same, which
  // shows that it follows the height; its position and the text's width follow the cell's width.
  for (const float width : {200.0f, 400.0f}) {
    SCOPED_TRACE(width);
    WithFrontEnd([&](World& w) {
      Shop s(w);
      const float h = 100;
      PackCellOnScreen p(s, width, h, 250, "kGraphicID_BronzeNormal");
      ASSERT_NE(p.cell, nullptr);
      Q7_StaticGraphic* pack = p.cell->GetPackGraphic();
      Q7_StaticText* text = p.cell->GetPackText();
      ASSERT_NE(pack, nullptr);
      ASSERT_NE(text, nullptr);
      // P is the picture's height and L its width. In a cell 200 wide the picture starts at (200 -
      // 57.71) / 2 = 71.15, in one 400 wide at 171.15.
      const float P = 72.78f, L = 57.71f;
      EXPECT_NEAR(pack->GetSize().y, P, 0.01f);
      EXPECT_NEAR(pack->GetSize().x, L, 0.01f);
      EXPECT_NEAR(pack->GetPosition().x, (width - L) / 2, 0.01f);
      EXPECT_NEAR(pack->GetPosition().y, 0.07f * P, 0.01f);
      EXPECT_FLOAT_EQ(pack->GetRotationAngle(), -0.41887903f);
      EXPECT_NEAR(text->GetSize().x, 0.95f * (width - 70.04f), 0.01f);
      EXPECT_NEAR(text->GetSize().y, 61.75f, 0.01f);
      EXPECT_NEAR(text->GetTextSize(), 46.31f, 0.01f);
      // A plain number beside the formula: 0.95 * (200 - 70.04) is about 123.47. The tests without
      // a picture expect the same value.
      if (width == 200.0f) {
        EXPECT_NEAR(text->GetSize().x, 123.47f, 0.01f);
      }
      // The text stands left of the picture, on the box over the lower 65 %.
      EXPECT_NEAR(text->GetPosition().y, -17.5f, 0.01f);
      // The width cancels out, leaving -35.02 in both runs: half of the 70.04 kept free for the
      // picture.
      EXPECT_NEAR(text->GetPosition().x, (width - 70.04f - width) / 2, 0.01f);
      Q7_StaticGraphic* first = p.cell->GetBackgroundCard(0);
      Q7_StaticGraphic* second = p.cell->GetBackgroundCard(1);
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      // The two rear cards are shifted left of the picture by fractions of its width: at a cell
      // width of 200 the first stands at about 48.06 and the second at about 16.18.
      EXPECT_NEAR(first->GetPosition().x, (width - L) / 2 - L / 2.5f, 0.01f);
      EXPECT_NEAR(first->GetPosition().y, (h - P) / 2, 0.01f);
      EXPECT_FLOAT_EQ(first->GetRotationAngle(), 0.0f);
      EXPECT_NEAR(second->GetPosition().x, (width - L) / 2 - L / 1.05f, 0.01f);
      EXPECT_NEAR(second->GetPosition().y, 0.04f * P, 0.01f);
      EXPECT_FLOAT_EQ(second->GetRotationAngle(), 0.61086524f);
      ASSERT_NE(p.cell->GetBox(), nullptr);
    });
  }
}

TEST(CardPackCellTest, TheLineShowsThePriceWithTheCoinOrTheGoldFreeMarker) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    // The glyph is built from its code point through XString, so the expected text has the same
    // encoding as the line under test.
    XString coin;
    coin.AppendCodePoint(0xE005);
    EXPECT_STREQ(Q7_CardPackGridItem::PackLine(250, "Test.PackA").c_str(),
                 (std::string(coin.c_str()) + " 250 coins - Pack A").c_str());
    // A price of 0 selects the free marker. The second colour code sets the default colour again,
    // so only the marker is gold and not the pack's name.
    EXPECT_STREQ(Q7_CardPackGridItem::PackLine(0, "Test.PackA").c_str(),
                 "%COL(248,212,13)%Free%COL(DEF,DEF,DEF)% - Pack A");
    // An empty free text shows the key itself.
    ASSERT_GE(GetDataResourceManager()->AddResource("FEText.Freebie", "", 78, XDataResourceManager::kFlagAllowChange), 0);
    EXPECT_STREQ(Q7_CardPackGridItem::PackLine(0, "Test.PackB").c_str(),
                 "%COL(248,212,13)%FEText.Freebie%COL(DEF,DEF,DEF)% - Pack B");
    // The cell's own text must match what PackLine gives. The emptied free text does not matter
    // here, since a price of 250 never uses it.
    PackCellOnScreen p(s, 200, 100, 250, "kGraphicID_BronzeNormal");
    ASSERT_NE(p.cell, nullptr);
    EXPECT_STREQ(p.cell->GetPackText()->GetText().c_str(), (std::string(coin.c_str()) + " 250 coins - Pack A").c_str());
  });
}

TEST(CardPackCellTest, AnUnknownOrEmptyPictureLeavesTheBoxAndTheTextInTheirPlaces) {
  for (const char* graphic : {"", "NoSuchGraphic"}) {
    SCOPED_TRACE(graphic);
    WithFrontEnd([&](World& w) {
      Shop s(w);
      PackCellOnScreen p(s, 200, 100, 0, graphic);
      ASSERT_NE(p.cell, nullptr);
      EXPECT_EQ(p.cell->GetPackGraphic(), nullptr);
      EXPECT_EQ(p.cell->GetBackgroundCard(0), nullptr);
      EXPECT_EQ(p.cell->GetBackgroundCard(1), nullptr);
      ASSERT_NE(p.cell->GetPackText(), nullptr);
      // The same 123.47 as with a picture, so the text does not widen into the empty room and the
      // lines of a list stay aligned.
      EXPECT_NEAR(p.cell->GetPackText()->GetSize().x, 123.47f, 0.01f) << "room kept for the picture";
    });
  }
  // An unknown name gives -1, the value that tells a missing picture from a real graphic id.
  EXPECT_EQ(Q7_CardPackGridItem::KnownGraphicId("NoSuchGraphic"), -1);
  EXPECT_EQ(Q7_CardPackGridItem::KnownGraphicId(""), -1);
}

TEST(CardPackCellTest, ResizingSelectingAndShowingReplaceEveryChild) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    PackCellOnScreen p(s, 200, 100, 250, "kGraphicID_BronzeNormal");
    ASSERT_NE(p.cell, nullptr);
    // Lets a layout still due from the cell's creation happen before the first count is read;
    // otherwise it could be mistaken for the effect of the resize.
    s.ui.Frames(2);
    uint32_t before = p.cell->GetLayouts();
    p.cell->SetSize(400, 100);
    s.ui.Frames(2);
    // Asks only for more layouts than before. How many one change causes is left open.
    EXPECT_GT(p.cell->GetLayouts(), before);
    EXPECT_NEAR(p.cell->GetPackGraphic()->GetPosition().x, (400 - 57.71f) / 2, 0.01f);
    before = p.cell->GetLayouts();
    p.cell->SetSelected(true);
    s.ui.Frames(2);
    EXPECT_GT(p.cell->GetLayouts(), before);
    before = p.cell->GetLayouts();
    // The count is compared only after the cell is shown again, so the test does not say whether
    // hiding alone lays the cell out.
    p.cell->SetVisible(false);
    s.ui.Frames(2);
    p.cell->SetVisible(true);
    s.ui.Frames(2);
    EXPECT_GT(p.cell->GetLayouts(), before);
  });
}

TEST(CardPackCellTest, TheLayersRunFromTheRearCardsToTheText) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    PackCellOnScreen p(s, 200, 100, 250, "kGraphicID_BronzeNormal");
    ASSERT_NE(p.cell, nullptr);
    ASSERT_NE(p.cell->GetBox(), nullptr);
    // Background card 1 lies behind card 0, so the higher index is the one further back. The five
    // layers are consecutive, 28 to 32, which leaves no room for another child between two of
    // them.
    EXPECT_EQ(p.cell->GetBackgroundCard(1)->GetLayer(), 28);
    EXPECT_EQ(p.cell->GetBackgroundCard(0)->GetLayer(), 29);
    EXPECT_EQ(p.cell->GetBox()->GetLayer(), 30);
    EXPECT_EQ(p.cell->GetPackGraphic()->GetLayer(), 31);
    EXPECT_EQ(p.cell->GetPackText()->GetTextLayer(), 32);
  });
}

}  // namespace
