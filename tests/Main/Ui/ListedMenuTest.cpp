// The listed menu on a screen of the 480 x 320 display (H = 318, W = 478), frames of 20 ms: the
// panel's height for each item count and where it stands hidden and shown, the shared auxiliary
// edges, the close button with and without a close callback, the list's rows and its cells'
// fonts and texts, a screen with no free panel slot and the fade colour's alpha.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "LegacyResources.h"
#include "PanelRecords.h"
#include "Support/FrontEndHarness.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/PanelStruct_ListedMenu.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XDataResourceManager.h"

namespace {

using Edges = ScreenEdgeManager;
using FrontEndHarness::UiWorld;
using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// The test factors are shares of these two: heights and the close button's offsets go by kH, the
// sideways slide by kW. Positions count from the display's centre, so a panel of height share s
// has its top at s * kH / 2.
constexpr float kH = 318, kW = 478;

// A missing edge is recorded as a failure that names it, and the value is returned all the same:
// gtest's fatal ASSERT macros need a void function, so the caller goes on.
float At(const std::string& edge) {
  bool found = false;
  const float v = Edges::FindEdgePosition(edge.c_str(), &found);
  EXPECT_TRUE(found) << edge;
  return v;
}

// One screen and the menus built on it. The destructor deletes the menus before it cleans up the
// screen; resources, declared first, is made before the screen opens and is unloaded after the
// other members are gone.
struct MenuScreen {
  explicit MenuScreen(UiWorld& u) : ui(u) { screen = ui.OpenScreen(BaseScreen::StaticClass()); }
  ~MenuScreen() {
    for (PanelStruct_ListedMenu* m : menus) delete m;
    if (screen) screen->CleanUp();
  }
  // A menu of that name and item count built on the screen.
  PanelStruct_ListedMenu& Build(const char* name, float items, bool close = false, uint8_t alpha = 0) {
    // The fixture owns each menu on the heap until its destructor, so the references handed out
    // stay good while later builds make the vector grow.
    auto* menu = new PanelStruct_ListedMenu;
    menus.push_back(menu);
    menu->menuName = name;
    menu->ownerScreen = screen.Get();
    menu->itemCount = items;
    menu->colour[3] = alpha;
    // Must be set before Build(), which decides by it whether the menu gets a close button. The
    // callback points at the fixture's recorder.
    if (close) menu->closeCallback = GenericCallback::ZeroParam<Recorder>::Make(&Recorder::Zero, &recorder);
    menu->Build();
    return *menu;
  }

  FrontEndTest::LegacyResources resources{"ListedMenuTest"};
  UiWorld& ui;
  ZelPtr<BaseScreen> screen;
  std::vector<PanelStruct_ListedMenu*> menus;
  Recorder recorder;
};

TEST(ListedMenu, ThePanelIsCentredAndAsTallAsItsRowsAllowAndSlidesInFromTheRight) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    MenuScreen s(ui);
    ASSERT_TRUE(s.resources.loaded);
    // Each row takes 0.14 of the height: 3 rows give 0.42 and 7 give 0.98. Eight would need 1.12,
    // more than the whole height, so 8 and 20 both get 0.9.
    const struct {
      const char* name;
      float items, share;
    } cases[] = {{"Three", 3, 0.42f}, {"Seven", 7, 0.98f}, {"Eight", 8, 0.9f}, {"Twenty", 20, 0.9f}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      PanelStruct_ListedMenu& menu = s.Build(c.name, c.items);
      EXPECT_TRUE(menu.built);
      EXPECT_NEAR(At(std::string(c.name) + "Top"), c.share * kH / 2, 0.01f);
      EXPECT_NEAR(At(std::string(c.name) + "Bottom"), -c.share * kH / 2, 0.01f);
    }
    EXPECT_NEAR(At("ThreeTop"), 66.78f, 0.01f);
    // Hidden, the panel's edges lie 0.53 W right of where it shows.
    PanelStruct_ListedMenu& menu = *s.menus.front();
    // 0.53 * 478 = 253.34, so while hidden the left edge is at 249 and the right one at 24.34. The
    // edge called Left has the greater x here.
    EXPECT_NEAR(At("ThreeLeft"), -4.34f + 0.53f * kW, 0.01f);
    EXPECT_NEAR(At("ThreeRight"), -229.0f + 0.53f * kW, 0.01f);
    ASSERT_EQ(s.screen->ShowPanel(menu.panelIndex), ZEL_OK);
    // Twelve frames of 20 ms are 240 ms, by which time the slide has ended.
    ui.Frames(12);
    EXPECT_TRUE(s.screen->IsPanelShown(menu.panelIndex));
    EXPECT_NEAR(At("ThreeLeft"), -4.34f, 0.01f);
    EXPECT_NEAR(At("ThreeRight"), -229.0f, 0.01f);
    EXPECT_EQ(std::string(s.screen->GetPanel(menu.panelIndex)->GetName().c_str()), "ThreePanel");
  });
}

TEST(ListedMenu, EveryMenuSharesTheAuxiliaryEdgesAndAddsOnlyItsOwn) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    MenuScreen s(ui);
    EXPECT_EQ(Edges::FindEdge(PanelStruct_ListedMenu::kRightEdge), -1);
    // Counted with the screen already open, so the differences come from the builds. The first
    // adds six edges: the two shared ones and its own Top, Bottom, Left and Right. The second
    // finds the shared ones there and adds four.
    const uint32_t before = Edges::GetLiveEdgeCount();
    s.Build("GameMode", 3);
    EXPECT_NEAR(At(PanelStruct_ListedMenu::kRightEdge), 249, 0.01f);
    EXPECT_NEAR(At(PanelStruct_ListedMenu::kLeftEdge), -249, 0.01f);
    const uint32_t first = Edges::GetLiveEdgeCount();
    EXPECT_EQ(first, before + 6);
    s.Build("Rounds", 5);
    EXPECT_EQ(Edges::GetLiveEdgeCount(), first + 4);
    // Without a close callback: no close button, no close edge.
    EXPECT_EQ(Edges::FindEdge("RoundsCloseRight"), -1);
    EXPECT_EQ(Edges::FindEdge("RoundsCloseBottom"), -1);
    EXPECT_FALSE(s.screen->GetPanel(s.menus[1]->panelIndex)->FindChild(PanelStruct_ListedMenu::kCloseButton));
  });
}

TEST(ListedMenu, TheCloseButtonStandsOutsideTheTopRightCornerAndRunsTheCallback) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    MenuScreen s(ui);
    PanelStruct_ListedMenu& menu = s.Build("GameMode", 3, true);
    // Compared with the menu's own edges, so the check does not depend on where the panel stands.
    // 0.08 * 318 = 25.44: with the top at 66.78 the button's bottom edge lies at 41.34.
    EXPECT_NEAR(At("GameModeCloseRight"), At("GameModeLeft") + 0.08f * kH, 0.01f);
    EXPECT_NEAR(At("GameModeCloseBottom"), At("GameModeTop") - 0.08f * kH, 0.01f);
    BasePanel* panel = s.screen->GetPanel(menu.panelIndex);
    ASSERT_TRUE(panel);
    auto* close = dynamic_cast<Q7_StaticGraphic*>(panel->FindChild(PanelStruct_ListedMenu::kCloseButton));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->GetFrames(), (std::vector<int32_t>{53}));
    EXPECT_EQ(close->GetAlignment(), 10u);
    EXPECT_EQ(close->GetColourSet(), 10);
    s.screen->ShowPanel(menu.panelIndex);
    ui.Frames(12);
    ASSERT_TRUE(ui.Click(panel, PanelStruct_ListedMenu::kCloseButton));
    EXPECT_EQ(s.recorder.calls, (std::vector<std::string>{"zero"}));
  });
}

TEST(ListedMenu, TheListHasOneColumnOfItemCountRowsAndItsCellsTakeTheirFontByTheirBox) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    VunksTest::TextStoreGuard store;
    ZelPtr<TextMan> texts = CreateByClassId<TextMan>(CLSID_TextMan);
    ASSERT_TRUE(texts);
    ASSERT_GE(GetDataResourceManager()->AddResource("FEText.GameMode", "Game mode", 79,
                                                    XDataResourceManager::kFlagAllowChange),
              0);
    MenuScreen s(ui);
    // Summed over all clip regions, so the test need not know which one the list's layer would
    // use.
    const uint32_t clipsBefore = [&] {
      uint32_t n = 0;
      for (uint32_t r = 0; r < FrontendMan::kClipRegionCount; ++r) n += w.frontEnd->GetClipRegionHolders(r);
      return n;
    }();
    PanelStruct_ListedMenu& menu = s.Build("GameMode", 3);
    ASSERT_TRUE(menu.grid);
    GridList* grid = menu.grid.Get();
    EXPECT_EQ(grid->GetName(), "GameMode");
    EXPECT_FLOAT_EQ(grid->GetRows(), 3);
    EXPECT_FLOAT_EQ(grid->GetColumns(), 1);
    EXPECT_FLOAT_EQ(grid->GetSpacingX(), -15);
    EXPECT_FLOAT_EQ(grid->GetSpacingY(), 10);
    EXPECT_TRUE(grid->IsVertical());
    uint32_t clipsAfter = 0;
    for (uint32_t r = 0; r < FrontendMan::kClipRegionCount; ++r) clipsAfter += w.frontEnd->GetClipRegionHolders(r);
    EXPECT_EQ(clipsAfter, clipsBefore) << "the list takes no slot of its layer";
    GridItemStruct_Text title;
    title.text = "FEText.GameMode";
    title.boxStyle = 6;
    menu.AddItem(title);
    GridItemStruct_Text entry;
    // A key without a text in the store is shown as the key itself.
    entry.text = "FEText.NoSuchKey";
    entry.boxStyle = 0;
    menu.AddItem(entry);
    ASSERT_EQ(grid->GetItemCount(), 2u);
    auto* first = dynamic_cast<TextButtonGridItem*>(grid->GetItem(0));
    auto* second = dynamic_cast<TextButtonGridItem*>(grid->GetItem(1));
    ASSERT_TRUE(first && second);
    // The box style chose the font's edge when the item was added: 6 gives XSmallFont, 0 gives
    // MediumFont.
    EXPECT_EQ(first->m_Anchor.GetTextSizeEdge(), Edges::FindEdge("XSmallFont"));
    EXPECT_EQ(second->m_Anchor.GetTextSizeEdge(), Edges::FindEdge("MediumFont"));
    EXPECT_EQ(first->GetText(), "Game mode");
    EXPECT_EQ(second->GetText(), "FEText.NoSuchKey");
  });
}

TEST(ListedMenu, WithNoFreeSlotTheListIsStillMadeAndTheAlphaSetsSuspension) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    MenuScreen s(ui);
    FrontEndTest::PanelRecords records;
    // A deque, because push_back leaves its elements where they are. A growing vector would move
    // them, and a short string usually keeps its characters inside the object, so earlier c_str()
    // pointers would dangle.
    std::deque<std::string> names;  // the records point at their names
    for (uint32_t i = 0; i < BaseScreen::kMaxPanels; ++i) {
      names.push_back("Filler" + std::to_string(i));
      BasePanelStruct filler = records.Make(names.back().c_str());
      ASSERT_LT(s.screen->AddPanelToScreen<BasePanel>(filler), 99999);
    }
    // 99999 is the index that stands for no panel. Build() still runs to its end without one.
    PanelStruct_ListedMenu& full = s.Build("Full", 3, true);
    EXPECT_EQ(full.panelIndex, 99999);
    EXPECT_TRUE(full.grid);
    EXPECT_TRUE(full.built);
  });
  // A second world with a fresh screen, since the fillers left no slot for these two panels.
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    MenuScreen s(ui);
    // The two menus differ in name and alpha alone: 0 leaves the panel without kModal, 230 sets
    // it, and the menu's modal field agrees with the flag.
    PanelStruct_ListedMenu& clear = s.Build("Clear", 3, false, 0);
    PanelStruct_ListedMenu& dark = s.Build("Dark", 3, false, 230);
    EXPECT_FALSE(s.screen->GetPanel(clear.panelIndex)->GetPanelFlags() & BasePanel::kModal);
    EXPECT_TRUE(s.screen->GetPanel(dark.panelIndex)->GetPanelFlags() & BasePanel::kModal);
    EXPECT_FALSE(clear.modal);
    EXPECT_TRUE(dark.modal);
  });
}

}  // namespace
