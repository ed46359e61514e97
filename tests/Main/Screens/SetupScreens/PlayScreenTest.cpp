// The developer screen on the front end's harness (480 x 320): the simulated screen shapes, the
// text entry's check, the process-wide counters of the test cells, the card modes, the grid and
// its slider, the modal test panels, the coins, the edge view and edge dragging, the glyph page
// and the team panel. In a build without the developer tools the screen is not there at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameStylesFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/SetupScreens/PlayScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/Zelmo.h"

#if VUNKS_DEVELOPER
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/DebugLines.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/Q7_ToggleGridItem.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "XInput/DisplayMetrics.h"
#endif

namespace {

#if VUNKS_DEVELOPER

using Edges = ScreenEdgeManager;
using GameStylesTest::Styles;

float Edge(const char* name) { return Edges::FindEdgePosition(name); }

// The developer screen pushed over a plain screen, as the older start screen's "Play" entry does.
struct Bench {
  Bench() {
    BaseScreen::ScreenStackPushT<BaseScreen>(*BaseScreen::StaticClass()->GetClassId(), "Host", true);
    st.Frames(3);
    Open();
  }
  void Open() {
    PlayScreen::ScreenStackPush();
    st.Frames(10);
  }
  PlayScreen* Screen() const { return dynamic_cast<PlayScreen*>(st.Current()); }
  BasePanel* Panel(int32_t index) const { return Screen() ? Screen()->GetPanel(index) : nullptr; }
  bool Has(int32_t index, uint32_t flag) const {
    BasePanel* p = Panel(index);
    return p && p->HasPanelFlag(flag);
  }
  void Show(int32_t index) {
    Screen()->ShowPanel(index, false);
    st.Frames(20);
  }
  // A click on the cell of that name of the grid, scrolled into view first.
  void ClickCell(GridList* grid, const char* name, int frames = 20) {
    ASSERT_TRUE(grid);
    const uint32_t at = grid->IndexOfName(name);
    ASSERT_NE(at, 9999u) << name;
    grid->SetSelectedIndex(at, true);
    grid->ScrollSelectionIntoView();
    grid->SkipScrollAnimation();
    st.Frames(2);
    st.ui->Click(FrontEndHarness::UiWorld::Find(grid, name));
    st.Frames(frames);
  }
  GridList* Grid(const char* name) const { return GridList::Cast(st.Find(name).window); }
  std::string CellText(GridList* grid, uint32_t id) const {
    auto* cell = grid ? TextButtonGridItem::Cast(grid->FindItemById(id)) : nullptr;
    return cell ? cell->GetText().c_str() : "(none)";
  }

  Styles st;
};

TEST(PlayScreen, SimulatesTheThreeScreenShapesOnTheFourScreenEdges) {
  Bench b;
  ASSERT_TRUE(b.Screen());
  // 480 x 320 (aspect 1.5): 1.333 moves the right edge in; the bottom stays.
  b.Screen()->SetAspect1333Layout();
  b.st.Frames(2);
  EXPECT_NEAR(Edge("RIGHT"), 185.67f, 0.01f);
  EXPECT_NEAR(Edge("BOTTOM"), -159.0f, 0.01f);
  // The aspect the display has already: the right edge back at half the width less 1.
  b.Screen()->SetAspect15Layout();
  b.st.Frames(2);
  EXPECT_NEAR(Edge("RIGHT"), 239.0f, 0.01f);
  EXPECT_NEAR(Edge("TOP"), 159.0f, 0.01f);
  EXPECT_NEAR(Edge("LEFT"), -239.0f, 0.01f);
  // The edges built on the screen edges follow.
  b.Screen()->SetAspect1333Layout();
  b.st.Frames(2);
  EXPECT_NEAR(Edge("temp_RIGHT"), 195.67f, 0.01f);
  // With no display height nothing is simulated (no division by zero).
  const float right = Edge("RIGHT");
  SetDisplayHeight(0);
  b.Screen()->SetAspect1775Layout();
  PlayScreen::SimulateAspectRatio(1.5f, 1.775f);
  SetDisplayHeight(320);
  EXPECT_EQ(Edge("RIGHT"), right);
  EXPECT_NEAR(Edge("BOTTOM"), -159.0f, 0.01f);

  // 480 x 300 (aspect 1.6): 1.775 raises the bottom and leaves the right edge.
  b.st.ui->SetDisplay(480, 300);
  b.st.Frames(3);
  b.Show(b.Screen()->GetRightPanel());
  b.ClickCell(b.Grid("TestRight"), "SetAspect1775Option", 3);
  EXPECT_NEAR(Edge("BOTTOM"), -119.42f, 0.01f);
  EXPECT_NEAR(Edge("RIGHT"), 239.0f, 0.01f);
  b.st.ui->SetDisplay(480, 320);
  b.st.Frames(3);
}

TEST(PlayScreen, TheDeviceButtonsAreLabelledWithTheirAspects) {
  Bench b;
  GridList* grid = b.Grid("TestRight");
  ASSERT_TRUE(grid);
  const char* order[] = {"CloseRight",        "OpenLeft",          "ToggleEdges",         "ToggleInput",
                         "ToggleAreas",       "OpenImp",           "Openteam",            "OpenOptions",
                         "OpenMulti",         "SetAspect15Option", "SetAspect1775Option", "SetAspect1333Option",
                         "OpenCard",          "GiveCoins",         "FontPage"};
  ASSERT_EQ(grid->GetItemCount(), 15u);
  for (uint32_t i = 0; i < 15; ++i) EXPECT_STREQ(grid->GetItem(i)->GetName().c_str(), order[i]) << i;
  const struct {
    const char* cell;
    const char* text;
  } labels[] = {{"SetAspect15Option", "1.5"}, {"SetAspect1775Option", "1.775"}, {"SetAspect1333Option", "1.333"}};
  for (const auto& l : labels) {
    auto* cell = TextButtonGridItem::Cast(grid->GetItem(grid->IndexOfName(l.cell)));
    ASSERT_TRUE(cell) << l.cell;
    EXPECT_STREQ(cell->GetText().c_str(), l.text);
  }
  // Pressed, the 1.333 button moves the right edge in.
  b.Show(b.Screen()->GetRightPanel());
  b.ClickCell(grid, "SetAspect1333Option");
  EXPECT_NEAR(Edge("RIGHT"), 185.67f, 0.01f);
  // The middle panel's close cells read their own texts; the right panel's its first.
  GridList* imp = b.Grid("TestImp");
  ASSERT_TRUE(imp);
  ASSERT_EQ(imp->GetItemCount(), 5u);
  const char* texts[] = {"Close", "Open Options", "Close opts", "Close Right", "Close Left"};
  for (uint32_t i = 0; i < 5; ++i)
    EXPECT_STREQ(TextButtonGridItem::Cast(imp->GetItem(i))->GetText().c_str(), texts[i]) << i;
  EXPECT_STREQ(TextButtonGridItem::Cast(grid->GetItem(0))->GetText().c_str(), "Close");
}

TEST(PlayScreen, TheTextCheckRefusesOneNameExactlyAndLogsOnlyTheLength) {
  Bench b;
  auto* entry = Q7_TextEntry::Cast(b.st.Find("TextText1").window);
  ASSERT_TRUE(entry);
  const struct {
    const char* text;
    bool invalid;
    const char* verdict;
  } cases[] = {{"Bilbo", true, "FAILED"}, {"bilbo", false, "PASSED"}, {"Bilbo ", false, "PASSED"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    testing::internal::CaptureStdout();
    entry->SetText(c.text);
    b.st.Frames(3);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(entry->HasInvalidLook(), c.invalid);
    EXPECT_NE(out.find(c.verdict), std::string::npos) << out;
    EXPECT_EQ(out.find(c.text), std::string::npos) << out;
    EXPECT_NE(out.find("(" + std::to_string(std::string(c.text).size()) + " characters)"), std::string::npos)
        << out;
  }
  testing::internal::CaptureStdout();
  b.Screen()->OnTextEntered(entry);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Text has been entered (6 characters)\n");
}

TEST(PlayScreen, CountersWrapAndOutliveTheScreenWhileTheCardModeStartsAgain) {
  Bench b;
  PlayScreen::TestState& s = PlayScreen::State();
  const PlayScreen::TestState start = s;
  // The icon-text button: seven presses through the pointer bring its arrangement back.
  Q7_IconTextButton* button = b.Screen()->GetIconTextButton();
  ASSERT_TRUE(button);
  for (int i = 0; i < 7; ++i) b.st.ui->Click(FrontEndHarness::UiWorld::Find(button, "IconText"));
  EXPECT_EQ(s.buttonArrangement, start.buttonArrangement);
  EXPECT_NE(s.buttonSelected, start.buttonSelected);
  // The cell: six presses, here through the pointer.
  GridList* test = b.Grid("Test");
  ASSERT_TRUE(test);
  for (int i = 0; i < 6; ++i) b.ClickCell(test, "IconText", 3);
  EXPECT_EQ(s.cellArrangement, start.cellArrangement);
  EXPECT_EQ(s.cellSelected, start.cellSelected);
  // The test graphic: sixteen presses bring its alignment back; one more is one on.
  auto* graphic = Q7_StaticGraphic::Cast(b.st.Find("TestButtonData").window);
  ASSERT_TRUE(graphic);
  for (int i = 0; i < 16; ++i) b.st.ui->Click(b.st.Find("TestButtonData"));
  EXPECT_EQ(s.graphicAlignment, start.graphicAlignment);
  b.st.ui->Click(b.st.Find("TestButtonData"));
  EXPECT_EQ(s.graphicAlignment, (start.graphicAlignment + 1) % 16);
  EXPECT_EQ(graphic->GetAlignment(), s.graphicAlignment);
  b.Screen()->OnIconTextButton();
  EXPECT_EQ(s.buttonArrangement, (start.buttonArrangement + 1) % 7);
  EXPECT_EQ(b.Screen()->GetIconTextButton()->GetArrangement(), static_cast<int32_t>(s.buttonArrangement));
  b.Screen()->OnChangeCardMode(PlayScreen::kModeCellId);
  EXPECT_EQ(b.Screen()->GetCardMode(), 1);

  // Left and entered again: the counters go on, the card mode is back at "[View]".
  b.st.Back(10);
  EXPECT_FALSE(b.Screen());
  b.Open();
  ASSERT_TRUE(b.Screen());
  EXPECT_EQ(b.Screen()->GetCardMode(), 0);
  EXPECT_EQ(b.CellText(b.Screen()->GetCardGrid(), PlayScreen::kModeCellId), "[View]");
  b.st.ui->Click(b.st.Find("TestButtonData"));
  EXPECT_EQ(s.graphicAlignment, (start.graphicAlignment + 2) % 16);
  b.Screen()->OnIconTextButton();
  EXPECT_EQ(s.buttonArrangement, (start.buttonArrangement + 2) % 7);
}

TEST(PlayScreen, TheCardModesCycleAndActOnTheCards) {
  std::srand(7);
  Bench b;
  GridList* cards = b.Screen()->GetCardGrid();
  ASSERT_TRUE(cards);
  ASSERT_EQ(cards->GetItemCount(), 9u);
  b.Show(b.Screen()->GetCardPanel());
  const char* labels[] = {"[Used]", "[Enabled]", "[Blocked]", "[Did something]", "[View]"};
  for (const char* label : labels) {
    b.ClickCell(cards, "ChangeCard", 3);
    EXPECT_EQ(b.CellText(cards, PlayScreen::kModeCellId), label);
  }
  EXPECT_EQ(b.Screen()->GetCardMode(), 0);

  auto* card = Q7_CardGridItem::Cast(cards->FindItemById(0));
  ASSERT_TRUE(card);
  // Mode 0 turns the card between its views.
  const float view = card->GetBlendTarget();
  b.ClickCell(cards, "Card1", 3);
  EXPECT_EQ(card->GetBlendTarget(), view == 0.0f ? 1.0f : 0.0f);
  // Mode 1 flips used, 2 disables and enables again, 3 flips blocked, 4 shakes for 500 ms.
  b.Screen()->OnChangeCardMode(PlayScreen::kModeCellId);
  b.Screen()->OnCardPressed(0);
  EXPECT_TRUE(card->IsUsed());
  b.Screen()->OnChangeCardMode(PlayScreen::kModeCellId);
  b.Screen()->OnCardPressed(0);
  EXPECT_TRUE(card->HasFlag(BaseWindow::kFlagDisabled, true));
  b.Screen()->OnCardPressed(0);
  EXPECT_FALSE(card->HasFlag(BaseWindow::kFlagDisabled, true));
  b.Screen()->OnChangeCardMode(PlayScreen::kModeCellId);
  b.Screen()->OnCardPressed(0);
  EXPECT_TRUE(card->IsBlocked());
  b.Screen()->OnChangeCardMode(PlayScreen::kModeCellId);
  b.Screen()->OnCardPressed(0);
  EXPECT_TRUE(card->HasState(Q7_DrawCard::kShaking));
  EXPECT_EQ(card->GetShakePeriod(), 500u);
  // A card that is not there does nothing.
  b.Screen()->OnCardPressed(42);
}

TEST(PlayScreen, TheCardGridKeepsAtLeastOneColumn) {
  // 0.8 H of 318 high and 0.9 W of 478 wide: cells of 107.2 points at the card's proportion.
  EXPECT_NEAR(PlayScreen::CardColumns(430.2f, 254.4f), 430.2f / (0.79296875f * 107.2f + 10.0f), 1e-4f);
  for (float height : {39.0f, 40.0f, 0.0f, -50.0f}) EXPECT_EQ(PlayScreen::CardColumns(430.2f, height), 1.0f) << height;
  EXPECT_EQ(PlayScreen::CardColumns(5.0f, 254.4f), 1.0f);
}

TEST(PlayScreen, TheTestGridHoldsThreeCellsAndItsSliderStaysHidden) {
  Bench b;
  GridList* test = b.Grid("Test");
  ASSERT_TRUE(test);
  ASSERT_EQ(test->GetItemCount(), 3u);
  const char* order[] = {"Blah", "IconText", "MultiText"};
  for (uint32_t i = 0; i < 3; ++i) EXPECT_STREQ(test->GetItem(i)->GetName().c_str(), order[i]);
  b.st.Frames(100);
  ASSERT_TRUE(b.Screen()->GetTestSlider());
  EXPECT_EQ(b.Screen()->GetTestSlider()->GetShownState(), BaseSliderControl::kShownHidden);
  EXPECT_NEAR(Edge("tempGridRight"), Edge("RightButtonGuideLeft"), 0.01f);
  EXPECT_NEAR(Edge("tempGridRight"), 191.3f, 0.05f);
  EXPECT_TRUE(b.Screen()->GetIconTextCell());
  // "Blah" opens the right panel.
  b.ClickCell(test, "Blah");
  EXPECT_TRUE(b.Has(b.Screen()->GetRightPanel(), BasePanel::kShown));
}

TEST(PlayScreen, TheImportantPanelSuspendsTheRightPanelWhileItIsShown) {
  Bench b;
  PlayScreen* s = b.Screen();
  b.Show(s->GetRightPanel());
  ASSERT_TRUE(b.Has(s->GetRightPanel(), BasePanel::kShown));
  b.ClickCell(b.Grid("TestRight"), "OpenImp");
  EXPECT_TRUE(b.Has(s->GetMiddlePanel(), BasePanel::kShown));
  EXPECT_TRUE(b.Has(s->GetRightPanel(), BasePanel::kSuspended));
  // Options from the middle panel suspends it in turn.
  b.ClickCell(b.Grid("TestImp"), "OpenOptions");
  EXPECT_TRUE(b.Has(s->GetOptionsPanel(), BasePanel::kShown));
  EXPECT_TRUE(b.Has(s->GetMiddlePanel(), BasePanel::kSuspended));
  b.ClickCell(b.Grid("TestOptions"), "CloseOptions");
  EXPECT_TRUE(b.Has(s->GetMiddlePanel(), BasePanel::kShown));
  b.ClickCell(b.Grid("TestImp"), "CloseImp");
  EXPECT_TRUE(b.Has(s->GetMiddlePanel(), BasePanel::kHidden));
  EXPECT_TRUE(b.Has(s->GetRightPanel(), BasePanel::kShown));
  EXPECT_FALSE(b.Has(s->GetRightPanel(), BasePanel::kSuspended));

  // Held for 2000 ms, "Open Important Panel" hides the right panel.
  GridList* right = b.Grid("TestRight");
  const FrontEndHarness::WindowInfo at = FrontEndHarness::UiWorld::Find(right, "OpenImp");
  ASSERT_TRUE(at.window);
  b.st.ui->Pad().PointAt((at.left + at.right) / 2, (at.top + at.bottom) / 2);
  b.st.Frames(1);
  b.st.ui->Pad().Press();
  b.st.Frames(2100 / 20);
  b.st.ui->Pad().Release();
  b.st.Frames(20);
  EXPECT_TRUE(b.Has(s->GetRightPanel(), BasePanel::kHidden));
}

TEST(PlayScreen, FiftyCoinsTwiceAddsAHundred) {
  Bench b;
  const uint32_t before = b.st.data.GetCoins();
  b.Show(b.Screen()->GetRightPanel());
  b.ClickCell(b.Grid("TestRight"), "GiveCoins");
  b.ClickCell(b.Grid("TestRight"), "GiveCoins");
  EXPECT_EQ(b.st.data.GetCoins(), before + 100);
}

struct LineRecorder {
  LineRecorder() { SetDebugLineRecorder(&LineRecorder::Record, this); }
  ~LineRecorder() { SetDebugLineRecorder(nullptr, nullptr); }
  static void Record(const DebugLine& line, void* self) { static_cast<LineRecorder*>(self)->lines.push_back(line); }
  std::vector<DebugLine> lines;
};

TEST(PlayScreen, ToggleEdgesShowsEveryNamedEdgeAndLetsTheScreenEdgesBeDragged) {
  Bench b;
  LineRecorder recorder;
  const bool was = g_ShowScreenEdges;
  b.Show(b.Screen()->GetRightPanel());
  b.ClickCell(b.Grid("TestRight"), "ToggleEdges");
  EXPECT_TRUE(g_ShowScreenEdges);
  EXPECT_TRUE(g_DragScreenEdges) << "one button switches both";
  b.Screen()->HidePanel(b.Screen()->GetRightPanel());
  b.st.Frames(20);
  recorder.lines.clear();
  b.st.Frames(1);
  // Every live edge of a visible debug colour, each once, in its colour; the markup's bottom
  // edge in the red it was made with.
  uint32_t visible = 0;
  bool red = false;
  const float redAt = Edge("temp_6_BottomText");
  for (uint32_t i = 0; i < Edges::GetEdgeCapacity(); ++i) {
    const ScreenEdge* e = Edges::GetEdge(static_cast<int32_t>(i));
    if (e && e->state != kEdgeState_Free && (e->debugColour >> 24) != 0) ++visible;
  }
  EXPECT_EQ(recorder.lines.size(), visible);
  for (const DebugLine& l : recorder.lines)
    if (l.y0 == redAt && l.y1 == redAt && l.red == 255 && l.green == 0 && l.blue == 0) red = true;
  EXPECT_TRUE(red);

  // Two quick taps on an empty spot of the upper-left quarter, then a drag: "TOP" and "LEFT"
  // follow the pointer, and nothing is pressed meanwhile.
  FrontEndHarness::ScriptedPad& pad = b.st.ui->Pad();
  const PlayScreen::TestState before = PlayScreen::State();
  pad.PointAt(-200, 60);
  b.st.Frames(10);
  for (int tap = 0; tap < 2; ++tap) {
    pad.Press();
    b.st.Frames(2);
    pad.Release();
    b.st.Frames(2);
  }
  pad.Press();
  b.st.Frames(2);
  pad.PointAt(-150, 100);
  b.st.Frames(3);
  const float top = Edge("TOP"), left = Edge("LEFT");
  pad.Release();
  b.st.Frames(3);
  EXPECT_NEAR(top, 100.0f, 1.5f);
  EXPECT_NEAR(left, -150.0f, 2.0f);
  EXPECT_NEAR(Edge("RIGHT"), 239.0f, 0.01f);
  EXPECT_NEAR(Edge("BOTTOM"), -159.0f, 0.01f);
  for (int32_t index : {b.Screen()->GetRightPanel(), b.Screen()->GetLeftPanel(), b.Screen()->GetMiddlePanel()})
    EXPECT_FALSE(b.Has(index, BasePanel::kShown));
  EXPECT_EQ(PlayScreen::State().graphicAlignment, before.graphicAlignment);

  b.Screen()->ToggleEdges();
  EXPECT_EQ(g_ShowScreenEdges, was);
  EXPECT_EQ(g_DragScreenEdges, was);
  PlayScreen::ResetScreenEdges();
}

TEST(PlayScreen, FontPageShowsTheGlyphPageUntilPressedAgain) {
  Bench b;
  FontManager* fonts = FontManager::GetInstance();
  ASSERT_TRUE(fonts);
  const bool was = fonts->IsPagePreviewShown();
  b.Show(b.Screen()->GetRightPanel());
  b.ClickCell(b.Grid("TestRight"), "FontPage");
  EXPECT_NE(fonts->IsPagePreviewShown(), was);
  b.ClickCell(b.Grid("TestRight"), "FontPage");
  EXPECT_EQ(fonts->IsPagePreviewShown(), was);
}

TEST(PlayScreen, TheTeamPanelOpensWithItsFlagsAndTheToggleCellFlips) {
  Bench b;
  b.Show(b.Screen()->GetRightPanel());
  b.ClickCell(b.Grid("TestRight"), "Openteam");
  auto* team = dynamic_cast<Q7_TeamSelectionPanel*>(b.st.Panel("TeamSelection"));
  ASSERT_TRUE(team);
  EXPECT_EQ(team->GetOptionBits(), 387u);
  EXPECT_TRUE(team->HasPanelFlag(BasePanel::kShown));
  EXPECT_TRUE(b.Has(b.Screen()->GetRightPanel(), BasePanel::kSuspended));
  // Killed when hidden: its slot is free again and the next press builds a new panel.
  const int32_t free = b.Screen()->GetFirstFreePanelIndex();
  b.Screen()->HidePanel(team->GetScreenIndex());
  b.st.Frames(30);
  EXPECT_FALSE(b.st.Panel("TeamSelection"));
  EXPECT_LT(b.Screen()->GetFirstFreePanelIndex(), free);
  b.Screen()->OpenTeamPanel();
  b.st.Frames(20);
  EXPECT_TRUE(b.st.Panel("TeamSelection"));

  auto* toggle = Q7_ToggleGridItem::Cast(b.Screen()->GetLeftGrid()->FindItemById(PlayScreen::kToggleCellId));
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->GetState(), 0);
  b.Screen()->OnToggleCell();
  EXPECT_EQ(toggle->GetState(), 1);
  b.Screen()->OnToggleCell();
  EXPECT_EQ(toggle->GetState(), 0);
}

TEST(PlayScreen, IsRegisteredAsAScreenInADeveloperBuild) {
  Bench b;
  ZelClass* cls = Zelmo::GetInstance()->FindClass(CLSID_PlayScreen);
  ASSERT_TRUE(cls);
  EXPECT_TRUE(cls->IsKindOf(BaseScreen::StaticClass()));
  EXPECT_TRUE(b.Screen());
}

#else

// Without the developer tools the screen is neither compiled nor registered: nothing can make it.
TEST(PlayScreen, IsNotBuiltWithoutTheDeveloperTools) {
  GameStylesTest::Styles st;
  EXPECT_EQ(Zelmo::GetInstance()->FindClass(CLSID_PlayScreen), nullptr);
}

#endif

}  // namespace
