// The weapons panel (its edges on a 480 x 320 display, its grid of 48 cells, its host
// operations), the bonus-weapon screen over a fake ammunition table (which weapons it offers,
// the confirmation pop-up and its answers), and the game-style editor's weapon cell, in the
// headless match with a front end in its task tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Census.h"
#include "MatchFixture.h"
#include "Support/FrontEndFixture.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Cards/EffectCards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Hud/WeaponAvailability.h"
#include "VunksVUD/Hud/WeaponGridItem.h"
#include "VunksVUD/Screens/SetupScreens/BonusWeaponScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_WeaponGridItemFE.h"
#include "VunksVUD/Screens/SetupScreens/WeaponsPanel.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/IWeaponsPanel.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "XBase/Zelmo.h"
#include "XrmFixture.h"

namespace {

using FrontEndHarness::UiWorld;
using MatchTest::Match;
using Edges = ScreenEdgeManager;

// Edge positions are measured from the middle of the display with y pointing up. Half of 320 is
// 160, and the BOTTOM edge is expected close to it, at -159.
constexpr float kWidth = 480, kHeight = 320;

// The scene root every screen hangs its windows under (added once).
void AddNullResource() {
  // Build runs for every test and again inside some of them, so a descriptor that is already
  // loaded must not be loaded a second time.
  if (XrmTest::Grm()->FindDescriptor("NULL")) return;
  ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
  XBaseResourceDescriptor* all[] = {null.Get()};
  XrmTest::LoadDescriptors("SetupScreensTest", std::vector<XBaseResourceDescriptor*>(all, all + 1));
}

// An unknown edge is reported by name, but the position is still returned, so the other checks of
// a table go on.
float EdgeAt(const char* name) {
  bool found = false;
  const float at = Edges::FindEdgePosition(name, &found);
  EXPECT_TRUE(found) << name;
  return at;
}

// A null window or one that is not a text gives "(none)", which keeps a failed comparison
// readable.
std::string TextOf(const BaseWindow* text) {
  const Q7_StaticText* t = dynamic_cast<const Q7_StaticText*>(text);
  return t ? t->GetText().c_str() : "(none)";
}

// A grid of twelve columns over the whole display on the screen, for editor cells.
GridList* AddCellGrid(BaseScreen& screen) {
  // The four edges are the display's own, so the cells do not depend on the weapons panel or its
  // edges being there.
  ScreenControlStruct_GridBox grid;
  grid.name = "Cells";
  grid.topEdge = "TOP";
  grid.bottomEdge = "BOTTOM";
  grid.leftEdge = "LEFT";
  grid.rightEdge = "RIGHT";
  grid.sizingMode = 2;
  grid.rowsOrAspect = 1.0f;
  grid.columns = 12;
  grid.scrollDirection = 1;
  return GridList::Cast(screen.AddControl(&grid).Get());
}

using SetupScreensTest::Census;
using SetupScreensTest::ExpectSame;

class WeaponGridsTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  void TearDown() override { Drop(); }

  // A fresh match with a front end and the dimmer in its tree; every stock unlimited.
  void Build() {
    // Tests with a table of cases call Build again for each case, so whatever the last one left
    // must go first.
    Drop();
    AddNullResource();
    match = std::make_unique<Match>();
    M().logic.SetMainState(BaseTurnLogic::kStateInTurn);
    TaskObject* root = M().root.Get();
    world.tasks = M().tasks.Get();
    // The front end and the dimmer are children of the match's root task, so they run in its tree.
    // The fixture keeps only plain pointers to them, which Drop clears.
    world.frontEnd = static_cast<FrontendMan*>(TaskMan::CreateChildTask(root, CLSID_FrontendMan, "FrontendMan", "Match"));
    // This leaves Build alone and not the calling test, which would go on without a user
    // interface.
    ASSERT_NE(world.frontEnd, nullptr);
    gloom = static_cast<ScreenGloomMan*>(TaskMan::CreateChildTask(root, CLSID_ScreenGloomMan, "ScreenGloomMan", "Match"));
    ui = std::make_unique<UiWorld>(world, kWidth, kHeight);
  }
  void Drop() {
    // The order matters: the open screen is closed while the front end still exists, then the
    // harness goes, which works on the match's tasks, and then the match. Last, the plain pointers
    // into the match are cleared.
    if (BonusWeaponScreen* screen = BonusWeaponScreen::GetInstance()) screen->CloseAndShowPreviousScreen();
    ui.reset();
    match.reset();
    world = {};
    gloom = nullptr;
  }
  Match& M() { return *match; }
  void SchemeNamed(const char* key) {
    // The scheme is told apart by its text key, and a test sets it before opening the screen whose
    // offer depends on it.
    ZelPtr<StringName> name = CreateByClassId<StringName>(CLSID_StringName);
    name->SetName(XString(key));
    M().scheme->SetSchemeName(name.Get());
  }
  // Every stock of team 0 set to ammo.
  void AllAmmo(int32_t ammo) {
    for (int32_t& a : M().logic.ammo[0]) a = ammo;
  }

  // The bonus-weapon screen opened for team 0 and laid out.
  BonusWeaponScreen& OpenBonus(const BonusWeaponResultPtr& result = std::make_shared<BonusWeaponResult>()) {
    // The default argument is made anew at each call, so openings never share a result. The twelve
    // frames give the panel time to slide in and the grid time to be laid out.
    BonusWeaponScreen::ScreenStackPush(0, result);
    ui->Frames(12);
    EXPECT_NE(BonusWeaponScreen::GetInstance(), nullptr);
    return *BonusWeaponScreen::GetInstance();
  }
  BonusWeaponScreen* Bonus() const { return BonusWeaponScreen::GetInstance(); }
  // Looked up through the open screen at each call, so it needs an open bonus screen. A reference
  // taken from it must not be used after that screen has closed.
  WeaponsPanel& Panel() { return *dynamic_cast<WeaponsPanel*>(Bonus()->GetWeaponsPanel()); }
  GridList& Grid() { return *Panel().GetGrid(); }
  BaseGridItem* Cell(int32_t weapon) { return Grid().FindItemById(static_cast<uint32_t>(weapon)); }
  // A weapon without a cell counts as not enabled.
  bool Enabled(int32_t weapon) {
    BaseGridItem* cell = Cell(weapon);
    return cell && !cell->HasFlag(BaseWindow::kFlagDisabled, false);
  }
  // The pop-up of the screen now open, null when none.
  Q7_PopUpPanel* PopUp() {
    // A pop-up's name ends in a number the test does not know, so the first 64 are tried in turn.
    for (uint32_t n = 0; n < 64; ++n)
      if (auto* p = dynamic_cast<Q7_PopUpPanel*>(Bonus()->FindPanelByName(("PopUp" + std::to_string(n)).c_str())))
        return p;
    return nullptr;
  }
  void Press(int32_t weapon) {
    // This calls the screen's handler directly and skips pointer and cell, so it also reaches
    // weapons whose cells are disabled. The frames after it let a pop-up open.
    Bonus()->OnWeaponPressed(static_cast<uint32_t>(weapon));
    ui->Frames(30);
  }
  void ClickWindow(BaseWindow* window) {
    ASSERT_NE(window, nullptr);
    // Pointing, pressing and releasing each get a frame of their own, so that the front end sees
    // the pointer arrive, go down and come up as separate events.
    const XVector3 at = window->GetAbsolutePosition();
    ui->Pad().PointAt(at.x, at.y);
    ui->Frame();
    ui->Pad().Press();
    ui->Frame();
    ui->Pad().Release();
    ui->Frames(3);
  }

  // Holds plain pointers into the match and is valid only between Build and Drop.
  FrontEndTest::World world;
  std::unique_ptr<Match> match;
  // Declared after the match, so even without a call to Drop the harness would be destroyed first.
  std::unique_ptr<UiWorld> ui;
  ScreenGloomMan* gloom = nullptr;
};

// ---- The panel ---------------------------------------------------------------------------------

TEST_F(WeaponGridsTest, TheGridHoldsTheFortyEightWeaponsInDisplayOrderTwelveToARowAllInSight) {
  OpenBonus();
  ASSERT_EQ(Grid().GetItemCount(), 48u);
  uint32_t count = 0;
  const int32_t* order = GetWeaponDisplayOrder(count);
  std::vector<std::vector<int32_t>> rows(4);
  for (uint32_t i = 0; i < 48; ++i) {
    BaseGridItem* cell = Grid().GetItem(i);
    ASSERT_NE(cell, nullptr);
    // The expected order comes from the same table the game offers, so this proves only that grid
    // and table agree. The literal ids further down pin the table itself.
    EXPECT_EQ(cell->GetId(), order[i]);
    // Twelve cells make a row: item 13 goes to row 1, item 47 to row 3.
    rows[i / 12].push_back(cell->GetId());
  }
  EXPECT_EQ(std::vector<int32_t>(rows[0].begin(), rows[0].begin() + 4), (std::vector<int32_t>{0, 2, 3, 26}));
  EXPECT_EQ(std::vector<int32_t>(rows[0].end() - 3, rows[0].end()), (std::vector<int32_t>{39, 37, 41}));
  EXPECT_EQ(std::vector<int32_t>(rows[3].end() - 4, rows[3].end()), (std::vector<int32_t>{16, 47, 42, 43}));
  // Cells of one row share a height, and each row stands below the one before; all four lie
  // within the grid's edges.
  const float top = EdgeAt("WeaponsGridEdge_Top"), bottom = EdgeAt("WeaponsGridEdge_Bottom");
  // Larger than any position on the display, so the first row passes the comparison. Rows further
  // down have a smaller y.
  float previous = 1e9f;
  for (uint32_t row = 0; row < 4; ++row) {
    const float y = Grid().GetItem(row * 12)->GetAbsolutePosition().y;
    for (uint32_t column = 1; column < 12; ++column)
      EXPECT_NEAR(Grid().GetItem(row * 12 + column)->GetAbsolutePosition().y, y, 0.01f) << row;
    EXPECT_LT(y, previous);
    previous = y;
    // Positions are those of cell centres, so half a height is added or taken away to compare the
    // cell's rim with the grid's edges, with half a unit to spare.
    const float half = Grid().GetItem(row * 12)->GetHeight() / 2;
    EXPECT_LE(y + half, top + 0.5f) << row;
    EXPECT_GE(y - half, bottom - 0.5f) << row;
  }
}

TEST_F(WeaponGridsTest, HostOperationsWithAnIdNoCellHasOrARecordOfAnotherTypeChangeNothing) {
  OpenBonus();
  WeaponsPanel& panel = Panel();
  // The grid takes its first cell; with none selected the panel answers no weapon.
  EXPECT_EQ(panel.GetSelectedWeapon(), static_cast<uint32_t>(kWeaponBazooka));
  // With nothing selected the answer is all bits set, which is -1 read as unsigned.
  Grid().SetSelectedIndex(GridList::kNoSelection);
  EXPECT_EQ(panel.GetSelectedWeapon(), 0xFFFFFFFFu);
  // Frame 1 of the backdrop is the highlight. An id that has no cell still takes the highlight
  // from the last cell, so afterwards all 48 stand on frame 0.
  panel.HighlightWeapon(kWeaponGrenade);
  EXPECT_EQ(WeaponGridItem::Cast(Cell(kWeaponGrenade))->GetBackdrop()->GetFrame(), 1u);
  panel.HighlightWeapon(77);
  for (uint32_t i = 0; i < 48; ++i)
    EXPECT_EQ(WeaponGridItem::Cast(Grid().GetItem(i))->GetBackdrop()->GetFrame(), 0u) << i;

  panel.SelectWeapon(kWeaponBazooka);
  EXPECT_EQ(panel.GetSelectedWeapon(), static_cast<uint32_t>(kWeaponBazooka));
  // Selecting differs from highlighting: an unknown id leaves the earlier selection in place.
  panel.SelectWeapon(77);
  EXPECT_EQ(panel.GetSelectedWeapon(), static_cast<uint32_t>(kWeaponBazooka));
  // The flags are noted cell by cell, so a change to the wrong cell is caught as well, not just a
  // change in their number.
  std::vector<bool> before;
  for (uint32_t i = 0; i < 48; ++i) before.push_back(Grid().GetItem(i)->HasFlag(BaseWindow::kFlagDisabled, false));
  panel.SetWeaponEnabled(77, false);
  panel.SetWeaponEnabled(0xFFFFFFFF, true);
  for (uint32_t i = 0; i < 48; ++i) EXPECT_EQ(Grid().GetItem(i)->HasFlag(BaseWindow::kFlagDisabled, false), before[i]) << i;

  // Neither record is of the type the panel's cells are made from: one is the plain base, the
  // other belongs to the editor. Both must be dropped without adding a cell.
  BaseGridStruct plain;
  plain.name = "Plain";
  panel.AddWeaponItem(plain);
  GridItemStruct_WeaponFE editorCell;
  editorCell.name = "Editor";
  panel.AddWeaponItem(editorCell);
  EXPECT_EQ(Grid().GetItemCount(), 48u);
}

TEST_F(WeaponGridsTest, ThePanelStandsOnItsOwnEdgesHiddenOnTheBottomAndShownBelowTheTop) {
  // This type brings the button, without which the four DonkeyButton edges in the table would not
  // be there to check.
  M().game->SetLogicType(kLogicTypeChallenge);
  M().logic.goldenCharged = true;
  // Pushed directly and not through OpenBonus, whose twelve frames would skip the hidden position
  // that is checked after the first frame. A null result is enough, as no weapon is picked.
  BonusWeaponScreen::ScreenStackPush(0, nullptr);
  ui->Frame();
  // With its top on the bottom edge of the display, the whole panel is still out of sight.
  EXPECT_NEAR(EdgeAt("WeaponsPanelEdge_Top"), EdgeAt("BOTTOM"), 0.01f);
  EXPECT_NEAR(EdgeAt("BOTTOM"), -159.0f, 0.01f);
  ui->Frames(20);
  // The numbers fit together: the title is 151.05 - 111.3 = 39.75 high, and the button is a square
  // of the same 39.75. The button's top at -111.3 lies 7.95 below the panel's bottom at -103.35,
  // the same margin that separates its own bottom at -151.05 from the display's edge at -159.
  const struct {
    const char* edge;
    float at;
  } cases[] = {{"WeaponsPanelEdge_Top", 151.05f},   {"WeaponsPanelEdge_Bottom", -103.35f},
               {"WeaponsPanelEdge_Left", -231.05f}, {"WeaponsPanelEdge_Right", 231.05f},
               {"TitleEdge_Top", 151.05f},          {"TitleEdge_Bottom", 111.3f},
               {"TitleEdge_Left", -183.35f},        {"TitleEdge_Right", 183.35f},
               {"WeaponsGridEdge_Top", 82.68f},     {"WeaponsGridEdge_Bottom", -82.68f},
               {"WeaponsGridEdge_Left", -183.35f},  {"WeaponsGridEdge_Right", 183.35f},
               {"DonkeyButton_Left", 191.3f},       {"DonkeyButton_Right", 231.05f},
               {"DonkeyButton_Top", -111.3f},       {"DonkeyButton_Bottom", -151.05f}};
  for (const auto& c : cases) EXPECT_NEAR(EdgeAt(c.edge), c.at, 0.01f) << c.edge;
  // The button stands exactly on the bottom-right button place of the guides.
  EXPECT_NEAR(EdgeAt("DonkeyButton_Left"), EdgeAt("RightButtonGuideLeft"), 0.01f);
  EXPECT_NEAR(EdgeAt("DonkeyButton_Bottom"), EdgeAt("BottomButtonGuideBottom"), 0.01f);
}

TEST_F(WeaponGridsTest, ASetUpWithoutARecordFailsAndCreatesNothing) {
  ZelPtr<WeaponsPanel> panel = CreateByClassId<WeaponsPanel>(CLSID_WeaponsPanel);
  ASSERT_NE(panel, nullptr);
  // The cast gives the null pointer its record type, so that the call names the form of the set-up
  // that takes a pointer.
  EXPECT_EQ(panel->Setup(static_cast<const BasePanelStruct*>(nullptr)), ZEL_E_FAIL);
  EXPECT_EQ(WeaponsPanel::Create(nullptr), nullptr);
  // A record without a parent window fails in the base's set-up.
  BasePanelStruct record;
  record.name = "WeaponsPanel";
  // The same panel object is used again, so a failed set-up must not keep it from judging the next
  // record.
  EXPECT_EQ(panel->Setup(record), ZEL_E_FAIL);
  // Create answers null when the set-up fails and never hands out a panel that is only partly set
  // up.
  EXPECT_EQ(WeaponsPanel::Create(&record), nullptr);
}

// ---- The Zozodo Vavozu's button ----------------------------------------------------------------

TEST_F(WeaponGridsTest, TheVavozuButtonStandsOnlyInChallengesAndWarZones) {
  // Only types 2 and 5 have the button. All six are listed, so a button that appears for another
  // type is caught.
  const struct {
    uint32_t type;
    bool button;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, false}, {5, true}};
  for (const auto& c : cases) {
    // Each type gets a fresh match and is set before the screen opens, because the panel decides
    // on its button when it is made.
    Build();
    M().game->SetLogicType(static_cast<LogicType>(c.type));
    OpenBonus();
    EXPECT_EQ(Panel().GetDonkeyButton() != nullptr, c.button) << c.type;
    if (!c.button) {
      // The grid's right link leads nowhere: the focus stays on the grid.
      ControlNavigationMap& navigation = Panel().GetNavigation();
      EXPECT_STREQ(navigation.GetSelected().c_str(), IWeaponsPanel::kGridName) << c.type;
      // Were the link still to name the missing button, this key would move the selection to a
      // control that does not exist.
      FrontEndHarness::ScriptedPad::RaiseKey(ControlNavigationMap::kKeyRight);
      ui->Frames(2);
      EXPECT_STREQ(navigation.GetSelected().c_str(), IWeaponsPanel::kGridName) << c.type;
    }
  }
}

TEST_F(WeaponGridsTest, TheReadyIconPulsesWithTheLogicTimeBetweenOneAndOneAndAHalf) {
  M().game->SetLogicType(kLogicTypeChallenge);
  M().logic.goldenCharged = true;
  OpenBonus();
  Q7_IconTextButton* button = Panel().GetDonkeyButton();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(Panel().IsDonkeyReady());
  // The scale is 1.0 at time 0 and 1.5 at 314, so 700 ms in steps of 20 runs past the peak and
  // well down again.
  for (uint32_t t = 0; t < 700; t += 20) {
    ui->Frame();
    const float scale = button->GetIconSize();
    EXPECT_GE(scale, 1.0f);
    EXPECT_LE(scale, 1.5f);
    // The expected value is taken from the panel's own clock, so the test need not know when that
    // clock began to run.
    EXPECT_FLOAT_EQ(scale, WeaponsPanel::PulseScale(Panel().GetClock()));
  }
  EXPECT_FLOAT_EQ(WeaponsPanel::PulseScale(0), 1.0f);
  EXPECT_NEAR(WeaponsPanel::PulseScale(314), 1.5f, 1e-3f);
}

TEST_F(WeaponGridsTest, TheCoolingButtonCountsDownAndKeepsItsLookWhenTheCooldownEnds) {
  M().game->SetLogicType(kLogicTypeWarZone);
  // Minutes are not carried into hours, so a full hour reads "60:00". Seconds are padded to two
  // digits, but minutes are not.
  const struct {
    double left;
    const char* text;
  } cases[] = {{3600, "60:00"}, {330, "5:30"}, {67, "1:07"}, {9, "0:09"}};
  for (const auto& c : cases) {
    M().logic.goldenCharged = false;
    // The logic stores the part of the hour already passed. With 330 seconds left it is 1 - 330 /
    // 3600, about 0.908, and the button must turn that back into "5:30".
    M().logic.goldenFraction = 1.0 - c.left / 3600.0;
    OpenBonus();
    ui->Frames(2);
    ASSERT_NE(Panel().GetDonkeyButton(), nullptr);
    EXPECT_STREQ(Panel().GetDonkeyButton()->GetText().c_str(), c.text) << c.left;
    // The screen is closed after each case, so the next opening builds its button from the new
    // fraction.
    Bonus()->CloseAndShowPreviousScreen();
    ui->Frames(2);
  }
  // Past the range of a count of seconds: clamped, no undefined conversion.
  EXPECT_STREQ(WeaponsPanel::FormatCooldown(1e300, 0).c_str(), "35791394:07");

  // About six minutes are left. The text is read back and kept, since rounding of the fraction
  // could move the last second.
  M().logic.goldenFraction = 0.9;
  OpenBonus();
  Q7_IconTextButton* button = Panel().GetDonkeyButton();
  ASSERT_NE(button, nullptr);
  const std::string last = button->GetText().c_str();
  // The cooldown ends while the button is on show. The button keeps the text, the box style and
  // the missing callback it was made with, so the change to ready does not reach it while the
  // screen stays open.
  M().logic.goldenCharged = true;
  ui->Frames(20);
  EXPECT_STREQ(button->GetText().c_str(), last.c_str());
  EXPECT_NE(button->GetIconSize(), 1.2f);
  EXPECT_EQ(button->GetCallback(), nullptr);
  EXPECT_EQ(button->GetBoxStyle(), static_cast<int32_t>(WeaponsPanel::kCoolingBoxStyle));
}

// ---- The bonus-weapon screen -------------------------------------------------------------------

TEST_F(WeaponGridsTest, TheScreenOffersOnlyWeaponsTheTeamMayTakeAndShowsNoBackButton) {
  // These twelve weapons are refused whatever the stock and the scheme. The seven in the next list
  // are refused only when the landscape has a roof.
  const int32_t utilities[] = {12, 36, 37, 38, 39, 40, 41, 42, 43, 44, 46, 47};
  const int32_t roofed[] = {6, 16, 17, 20, 28, 29, 45};
  struct Case {
    const char* what;
    const char* scheme;
    int32_t ammo;
    bool closed;
  };
  // A stock of -1 means unlimited. Such a weapon is not worth a bonus round under the normal
  // scheme, but it is offered under the full scheme, so both are tried.
  for (const Case& c : {Case{"counted", "FEText.Normal", 3, false}, Case{"unlimited", "FEText.Normal", -1, false},
                        Case{"unlimited, full scheme", "FEText.FullVunkageScheme", -1, false},
                        Case{"roofed", "FEText.Normal", 2, true}}) {
    Build();
    SchemeNamed(c.scheme);
    AllAmmo(c.ammo);
    // One weapon has an empty stock in every case, so each pass also holds a cell refused for want
    // of ammunition.
    M().logic.ammo[0][kWeaponShotgun] = 0;
    M().Land().SetClosed(c.closed);
    OpenBonus();
    EXPECT_EQ(Bonus()->GetBackButton(), nullptr) << c.what;
    EXPECT_EQ(TextOf(Panel().GetTitle()), ControlParts::ResolveText("FEText.ChooseWeapon", true).c_str());
    for (int32_t w = 0; w < 48; ++w) {
      const bool utility = std::find(std::begin(utilities), std::end(utilities), w) != std::end(utilities);
      const bool roof = c.closed && std::find(std::begin(roofed), std::end(roofed), w) != std::end(roofed);
      // With a stock of 3 every weapon but the shotgun counts as stocked. With -1 that holds only
      // under the full scheme.
      const bool stocked = w != kWeaponShotgun && (c.ammo != -1 || std::string(c.scheme) == "FEText.FullVunkageScheme");
      EXPECT_EQ(Enabled(w), !utility && !roof && stocked) << c.what << " " << w;
      // The rule function and the cell are held to the same expectation, so the two cannot drift
      // apart.
      EXPECT_EQ(IsWeaponEligibleForBonus(0, w), !utility && !roof && stocked) << c.what << " " << w;
    }
    // A press on a disabled cell does nothing.
    Press(kWeaponRope);
    // Press calls the handler even for a disabled cell, so the handler itself must refuse the
    // weapon.
    Press(kWeaponShotgun);
    EXPECT_EQ(Bonus()->GetPendingWeapon(), -1) << c.what;
    EXPECT_EQ(PopUp(), nullptr) << c.what;
  }
}

// The bonus screen's cells carry the set-up grids' 2000 ms hold delay and no hold action: a
// press held past it still asks for confirmation (the in-game screen's cells wait 500 ms).
TEST_F(WeaponGridsTest, ACellHeldPastItsTwoSecondHoldDelayIsStillAPress) {
  AllAmmo(2);
  OpenBonus();
  for (uint32_t i = 0; i < Grid().GetItemCount(); ++i) EXPECT_EQ(Grid().GetItem(i)->GetPressDelay(), 2000u) << i;
  BaseGridItem* cell = Cell(kWeaponHomingMissile);
  ASSERT_NE(cell, nullptr);
  const XVector3 at = cell->GetAbsolutePosition();
  ui->Pad().PointAt(at.x, at.y);
  ui->Frame();
  ui->Pad().Press();
  // At 20 ms a frame this holds the press for 105 frames, or 2100 ms, just past the delay of 2000.
  for (uint32_t t = 0; t < 2100; t += 20) ui->Frame();
  ui->Pad().Release();
  ui->Frames(30);
  ASSERT_NE(PopUp(), nullptr);
  EXPECT_EQ(Bonus()->GetPendingWeapon(), kWeaponHomingMissile);
}

TEST_F(WeaponGridsTest, APressAsksForConfirmationWhichNoAndTheBackKeyDropAndYesDelivers) {
  AllAmmo(2);
  // The result is shared between the test and the screen, so the choice can still be read after
  // the screen has closed itself.
  auto result = std::make_shared<BonusWeaponResult>();
  OpenBonus(result);
  Press(kWeaponHomingMissile);
  Q7_PopUpPanel* popUp = PopUp();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(TextOf(popUp->GetTitle()), ControlParts::ResolveText("Text.HomingMissile", true).c_str());
  EXPECT_EQ(TextOf(popUp->GetMessage()), ControlParts::ResolveText("FEText.BonusWeaponConfirm", true).c_str());
  EXPECT_EQ(TextOf(popUp->GetButton(0)), ControlParts::ResolveText("FEText.Yes", true).c_str());
  EXPECT_EQ(TextOf(popUp->GetButton(1)), ControlParts::ResolveText("FEText.No", true).c_str());
  // The weapon is only pending while the question is open. It is not delivered before the answer
  // "Yes".
  EXPECT_EQ(Bonus()->GetPendingWeapon(), kWeaponHomingMissile);

  // "No": the grid stays with nothing pending; a second press asks anew.
  ClickWindow(popUp->GetButton(1));
  ui->Frames(30);
  ASSERT_NE(Bonus(), nullptr);
  EXPECT_EQ(Bonus()->GetPendingWeapon(), -1);
  EXPECT_EQ(PopUp(), nullptr);
  Press(kWeaponGrenade);
  ASSERT_NE(PopUp(), nullptr);
  EXPECT_EQ(TextOf(PopUp()->GetTitle()), ControlParts::ResolveText("Text.Grenade", true).c_str());
  // The back key answers "No".
  world.frontEnd->RequestBack();
  ui->Frames(30);
  ASSERT_NE(Bonus(), nullptr);
  EXPECT_EQ(Bonus()->GetPendingWeapon(), -1);
  // Two questions have been refused by now, and neither may have left a weapon in the result.
  EXPECT_EQ(result->weapon, -1);

  // "Yes": the weapon delivered, the screen closed, the dimmer asked to fade out and the screen
  // below made again.
  Press(kWeaponHomingMissile);
  ASSERT_NE(PopUp(), nullptr);
  ClickWindow(PopUp()->GetButton(0));
  ui->Frames(5);
  EXPECT_EQ(result->weapon, kWeaponHomingMissile);
  EXPECT_EQ(Bonus(), nullptr);
  // Either state will do, as the fade may or may not have ended within the five frames.
  EXPECT_TRUE(gloom->GetState() == ScreenGloomMan::kFadingOut || gloom->GetState() == ScreenGloomMan::kFadedOut)
      << ScreenGloomMan::StateName(gloom->GetState());
}

// ---- The editor's weapon cell ------------------------------------------------------------------

class WeaponCellTest : public WeaponGridsTest {
 protected:
  // A grid of weapon cells on a plain screen.
  void SetUp() override {
    // The base makes the match and the front end, which must be there before a screen can be
    // opened.
    WeaponGridsTest::SetUp();
    screen = ui->OpenScreen(BaseScreen::StaticClass());
    ASSERT_NE(screen, nullptr);
    list = ZelPtr<GridList>(AddCellGrid(*screen));
    ASSERT_NE(list, nullptr);
  }
  void TearDown() override {
    // The list and the screen are let go before the base's tear-down takes away the front end they
    // belong to.
    list.Reset();
    if (screen) screen->CleanUp();
    screen.Reset();
    WeaponGridsTest::TearDown();
  }
  // The cell is made through the list, as a host screen would do it, and gets two frames to be
  // laid out before a test measures it.
  Q7_WeaponGridItemFE* Add(int32_t weapon, int32_t ammo, int32_t delay, bool restricted) {
    GridItemStruct_WeaponFE record;
    record.name = "WeaponCell";
    record.itemId = static_cast<uint32_t>(weapon);
    record.weapon = weapon;
    record.ammo = ammo;
    record.delay = delay;
    record.restricted = restricted ? 1 : 0;
    BaseGridItem* cell = list->CreateItem(&record);
    ui->Frames(2);
    return Q7_WeaponGridItemFE::Cast(cell);
  }

  ZelPtr<BaseScreen> screen;
  ZelPtr<GridList> list;
};

TEST_F(WeaponCellTest, AmmunitionTextAndColourByCountAndRestriction) {
  // The colour set is 30 for a free weapon and 31 for a restricted one. An empty stock shows a
  // blank in set 32, whether restricted or not.
  const struct {
    int32_t ammo;
    bool restricted;
    const char* text;
    int32_t colour;
  } cases[] = {{-1, false, "\xE2\x88\x9E", 30}, {-1, true, "\xE2\x88\x9E", 31}, {0, false, " ", 32},
               {0, true, " ", 32},             {5, false, "x5", 30},          {5, true, "x5", 31}};
  int32_t weapon = 0;
  for (const auto& c : cases) {
    // Each cell takes the next weapon, so no two cells of the grid share an id.
    Q7_WeaponGridItemFE* cell = Add(weapon++, c.ammo, 0, c.restricted);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->GetAmmoText(), nullptr);
    EXPECT_EQ(TextOf(cell->GetAmmoText()), c.text) << c.ammo << c.restricted;
    EXPECT_EQ(cell->GetAmmoText()->GetColourSet(), c.colour) << c.ammo << c.restricted;
  }
  // From none to unlimited the colour follows.
  for (bool restricted : {false, true}) {
    Q7_WeaponGridItemFE* cell = Add(weapon++, 0, 0, restricted);
    ASSERT_NE(cell, nullptr);
    // The cell starts in the colour set for an empty stock, so a change of count that updated only
    // the text would leave it at 32.
    cell->SetAmmo(-1);
    EXPECT_EQ(TextOf(cell->GetAmmoText()), "\xE2\x88\x9E");
    EXPECT_EQ(cell->GetAmmoText()->GetColourSet(), restricted ? 31 : 30);
  }
}

TEST_F(WeaponCellTest, TheDelayShowsItsClockAndNumberOnlyWhileThereIsOne) {
  Q7_WeaponGridItemFE* cell = Add(kWeaponGrenade, 3, 0, false);
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->GetDelayIcon(), nullptr);
  // Icon and number exist from the start and are merely hidden, so a later delay only has to show
  // them.
  EXPECT_FALSE(cell->GetDelayIcon()->IsShown());
  EXPECT_FALSE(cell->GetDelayText()->IsShown());
  cell->SetDelay(2);
  EXPECT_TRUE(cell->GetDelayIcon()->IsShown());
  EXPECT_TRUE(cell->GetDelayText()->IsShown());
  EXPECT_EQ(TextOf(cell->GetDelayText()), "2");
  // Going back to zero must hide both again.
  cell->SetDelay(0);
  EXPECT_FALSE(cell->GetDelayIcon()->IsShown());
  EXPECT_FALSE(cell->GetDelayText()->IsShown());
}

TEST_F(WeaponCellTest, BackdropsChildrenLayoutAndASecondInitialisation) {
  Q7_WeaponGridItemFE* rope = Add(kWeaponRope, 1, 0, false);
  Q7_WeaponGridItemFE* bazooka = Add(kWeaponBazooka, 1, 1, false);
  ASSERT_NE(rope, nullptr);
  ASSERT_NE(bazooka, nullptr);
  // The rope has a first frame of its own, while the second is common to both cells.
  EXPECT_EQ(rope->GetBackdrop()->GetFrames(), (std::vector<int32_t>{55, 56}));
  EXPECT_EQ(bazooka->GetBackdrop()->GetFrames(), (std::vector<int32_t>{54, 56}));
  ASSERT_NE(bazooka->GetIcon(), nullptr);
  EXPECT_EQ(bazooka->GetIcon()->GetFrames(), (std::vector<int32_t>{static_cast<int32_t>(GetWeaponIconId(kWeaponBazooka))}));
  // Backdrop, icon, ammunition text, delay icon and delay text, the same five that the table below
  // measures.
  EXPECT_EQ(bazooka->GetChildCount(), 5u);

  // Doubling the cell doubles every child's size and offset and both text heights.
  const float w = bazooka->GetWidth(), h = bazooka->GetHeight();
  struct Child {
    BaseWindow* window;
    float w, h, x, y;
  };
  // For a cell of 40 by 40, the ammunition text is 20 by 20 at (-10, -10), the delay icon 20 by 20
  // at (20, 20) and the delay text 20 by 20 at (10, 10).
  const auto children = [&](float s) {
    return std::vector<Child>{{bazooka->GetBackdrop(), s * w, s * h, 0, 0},
                              {bazooka->GetIcon(), s * w, s * h, 0, 0},
                              {bazooka->GetAmmoText(), s * w / 2, s * h / 2, -s * w / 4, -s * h / 4},
                              {bazooka->GetDelayIcon(), s * w / 2, s * h / 2, s * w / 2, s * h / 2},
                              {bazooka->GetDelayText(), s * w / 2, s * h / 2, s * w / 4, s * h / 4}};
  };
  for (float s : {1.0f, 2.0f}) {
    if (s == 2.0f) {
      bazooka->SetSize(2 * w, 2 * h);
      ui->Frames(2);
    }
    for (const Child& c : children(s)) {
      EXPECT_NEAR(c.window->GetSize().x, c.w, 1e-3f) << s;
      EXPECT_NEAR(c.window->GetSize().y, c.h, 1e-3f) << s;
      EXPECT_NEAR(c.window->GetPosition().x, c.x, 1e-3f) << s;
      EXPECT_NEAR(c.window->GetPosition().y, c.y, 1e-3f) << s;
    }
    // In a cell 40 high the ammunition is written 20 high and the delay 16.
    EXPECT_NEAR(bazooka->GetAmmoText()->GetTextSize(), 0.5f * s * h, 1e-3f);
    EXPECT_NEAR(bazooka->GetDelayText()->GetTextSize(), 0.4f * s * h, 1e-3f);
  }

  // A second initialisation must not add the children again, or there would be ten.
  bazooka->Initialize();
  ui->Frames(2);
  EXPECT_EQ(bazooka->GetChildCount(), 5u);
}

// Keeps the argument of every call, so a test can check the number of calls and the value passed
// in one comparison.
struct Presses {
  void One(uint32_t n) { calls.push_back(n); }
  std::vector<uint32_t> calls;
};

TEST_F(WeaponCellTest, EveryWayOfPressingRunsTheCallbackSetLast) {
  Q7_WeaponGridItemFE* cell = Add(kWeaponGrenade, 3, 0, false);
  ASSERT_NE(cell, nullptr);
  // The callback is made with the address of this local object, so the object has to live until
  // the last click has been handled.
  Presses presses;
  const ZelPtr<FrontEndCallback> callback =
      GenericCallback::OneParam<Presses, uint32_t>::Make(&Presses::One, &presses, 7u);
  cell->SetCallback(callback);
  // The touch zone's and the window's own (which keyboard and pad activation queue).
  ASSERT_NE(cell->GetFingerPoints(0), nullptr);
  EXPECT_EQ(cell->GetFingerPoints(0)->callback.Get(), callback.Get());
  EXPECT_EQ(cell->GetCallback().Get(), callback.Get());
  ClickWindow(cell);
  // The callback sits in two places, but one click may run it only once. The list must therefore
  // hold a single 7.
  EXPECT_EQ(presses.calls, (std::vector<uint32_t>{7u}));
}

TEST_F(WeaponCellTest, CreateRefusesAMissingRecordOneWithoutListAndOneOfAnotherType) {
  EXPECT_EQ(Q7_WeaponGridItemFE::Create(nullptr), nullptr);
  // This record has the right type but names no list, so the missing list is the only reason to
  // refuse it.
  GridItemStruct_WeaponFE orphan;
  orphan.name = "Orphan";
  EXPECT_EQ(Q7_WeaponGridItemFE::Create(&orphan), nullptr);
  GridItemStruct_Weapon other;
  other.name = "Other";
  // The owner is filled in here, which leaves the wrong type as the only reason for the refusal.
  other.owner = list.Get();
  EXPECT_EQ(Q7_WeaponGridItemFE::Create(&other), nullptr);
}

// ---- Leaks -----------------------------------------------------------------------------------

TEST_F(WeaponGridsTest, TwentyOpeningsOfTheBonusScreenLeaveNothingBehind) {
  AllAmmo(2);
  // A failed assertion leaves only this lambda, so the loops below go on with the next round.
  const auto openAndConfirm = [&] {
    auto result = std::make_shared<BonusWeaponResult>();
    OpenBonus(result);
    Press(kWeaponGrenade);
    ASSERT_NE(PopUp(), nullptr);
    ClickWindow(PopUp()->GetButton(0));
    ui->Frames(5);
    ASSERT_EQ(Bonus(), nullptr);
    EXPECT_EQ(result->weapon, kWeaponGrenade);
  };
  // The sound player's pool of instances fills over the first openings' clicks and stays.
  for (int i = 0; i < 20; ++i) openAndConfirm();
  // Counted after twenty rounds, so whatever is made once and then kept is already included.
  // Anything that grows during the next twenty is a leak.
  const Census before = Census::Take();
  for (int i = 0; i < 20; ++i) openAndConfirm();
  ExpectSame(before, Census::Take());
}

// Each cell holds its owner (the screen that made the list): the cell lets go of it at its
// clean-up, so the screen goes with its list.
TEST_F(WeaponGridsTest, AHostScreenOfFortyEightEditorCellsGoesWithThemTwentyTimesOver) {
  // One visit opens a screen, fills it and removes it. The handle is local, so the last reference
  // held by the test ends with the lambda.
  const auto visit = [&] {
    ZelPtr<BaseScreen> host = ui->OpenScreen(BaseScreen::StaticClass());
    ASSERT_NE(host, nullptr);
    GridList* list = AddCellGrid(*host);
    ASSERT_NE(list, nullptr);
    for (int32_t w = 0; w < 48; ++w) {
      GridItemStruct_WeaponFE record;
      record.name = "WeaponCell";
      record.itemId = static_cast<uint32_t>(w);
      record.weapon = w;
      // The counts run through 0, 1 and 2, so the grid holds empty cells as well as stocked ones.
      record.ammo = w % 3;
      // The owner is set to the host itself, which closes the circle: the screen holds the list,
      // the list its cells, and each cell the screen.
      record.owner = ZelPtr<TaskObject>(host.Get());
      ASSERT_NE(list->CreateItem(&record), nullptr);
    }
    ui->Frames(2);
    // Taking the screen out of the front end's children starts its clean-up. The plain list
    // pointer must not be used after this.
    TaskMan::GetInstance()->RemoveChild(world.frontEnd, host.Get());
    ui->Frames(2);
  };
  // The first visit makes whatever is created only once, so it stays out of the comparison.
  visit();
  const Census before = Census::Take();
  for (int i = 0; i < 20; ++i) visit();
  const Census after = Census::Take();
  ExpectSame(before, after);
  // The screens are compared by name too, since a single cell that keeps its owner would keep a
  // whole screen alive.
  EXPECT_EQ(after.live.at("BaseScreen"), before.live.at("BaseScreen"));
}

// ---- The card in a match -----------------------------------------------------------------------

// The bonus-weapon card played for team 0 in the match, its picker the real screen installed
// through the cards' hook as the game installs it.
class BonusCardTest : public WeaponGridsTest {
 protected:
  void SetUp() override {
    WeaponGridsTest::SetUp();
    // The picker goes in after the base's set-up, and the tear-down removes it before the match is
    // dropped.
    IBonusWeaponPicker::Install(&BonusWeaponScreen::Picker());
  }
  void TearDown() override {
    IBonusWeaponPicker::Install(nullptr);
    // The card is released while the match it was played in still exists.
    card.Reset();
    WeaponGridsTest::TearDown();
  }
  void Play() {
    card = CreateByClassId<BonusWeaponCard>(CLSID_BonusWeaponCard);
    ASSERT_NE(card, nullptr);
    card->SetCardIndex(kCardBonusWeapon);
    card->SetTeam(0);
    card->Initialize();
    card->PlayCard();
    // The element is put on show by hand, so that a test can see it hidden while the picker is
    // open and shown again afterwards.
    M().hud.ShowElement(BonusWeaponCard::kHudElement);
  }
  // The card's start-of-turn step once and the frames after it.
  bool Step() {
    // True means that the card has finished. The answer is taken before the frames run, and these
    // give a screen that was just pushed time to be laid out.
    const bool done = card->ProcessStartOfTurn();
    ui->Frames(12);
    return done;
  }
  void ConfirmHomingMissile() {
    Press(kWeaponHomingMissile);
    ASSERT_NE(PopUp(), nullptr);
    ClickWindow(PopUp()->GetButton(0));
    ui->Frames(5);
  }

  ZelPtr<BonusWeaponCard> card;
};

TEST_F(BonusCardTest, TheCardsPlayerPicksOnTheScreenAndTheTeamGetsOneRoundMore) {
  for (const char* scheme : {"FEText.Normal", "FEText.FullVunkageScheme"}) {
    SCOPED_TRACE(scheme);
    Build();
    IBonusWeaponPicker::Install(&BonusWeaponScreen::Picker());
    SchemeNamed(scheme);
    AllAmmo(1);
    Play();
    // The card needs four steps here: the first opens the picker, the second waits, the third
    // takes the chosen weapon and the fourth reports the end.
    EXPECT_FALSE(Step());
    ASSERT_NE(Bonus(), nullptr);
    EXPECT_FALSE(M().hud.IsElementShown(BonusWeaponCard::kHudElement));
    EXPECT_FALSE(Step());  // waits while the screen is open
    ConfirmHomingMissile();
    EXPECT_EQ(Bonus(), nullptr);
    // Output is captured only around the third step, the one that hands over the ammunition and
    // writes the line looked for below.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Step());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(M().hud.IsElementShown(BonusWeaponCard::kHudElement));
    EXPECT_EQ(card->GetChosenWeapon(), kWeaponHomingMissile);
    const bool full = std::string(scheme) == "FEText.FullVunkageScheme";
    // Under the full scheme the choice is recorded but no round is added. Under the normal one
    // exactly one round is given.
    ASSERT_EQ(M().logic.gives.size(), full ? 0u : 1u);
    if (!full) {
      EXPECT_EQ(M().logic.gives[0].weapon, static_cast<uint32_t>(kWeaponHomingMissile));
      EXPECT_EQ(M().logic.gives[0].count, 1);
      EXPECT_NE(log.find("*** FEText.BonusWeaponName card added ammo to weapon HomingMissile ***"), std::string::npos)
          << log;
    }
    EXPECT_TRUE(Step());
    EXPECT_TRUE(card->IsFinished());
  }
}

TEST_F(BonusCardTest, WithNothingToChooseThePickerNeverOpensAndTheCardEndsAtOnce) {
  // A stock of 0 leaves nothing to take, and -1 is unlimited, which the normal scheme does not
  // offer. Both leave the picker without a single eligible weapon.
  for (int32_t stock : {0, -1}) {
    Build();
    IBonusWeaponPicker::Install(&BonusWeaponScreen::Picker());
    SchemeNamed("FEText.Normal");
    AllAmmo(stock);
    Play();
    // The first step already finds nothing to choose but still answers false. The end is reported
    // by the second step.
    EXPECT_FALSE(Step());
    EXPECT_EQ(Bonus(), nullptr) << stock;
    EXPECT_TRUE(Step()) << stock;
    EXPECT_TRUE(M().logic.gives.empty()) << stock;
  }
}

TEST_F(BonusCardTest, ARestoreIntoTheWaitingStepOpensThePickerAgain) {
  AllAmmo(2);
  Play();
  EXPECT_FALSE(Step());
  // The card tells how large its block must be, and saving and restoring must both use exactly
  // that many bytes.
  std::vector<uint8_t> block(card->GetDataSize());
  ASSERT_EQ(card->SnapshotTo(block.data()), block.size());
  // The screen goes (as a restore rebuilds the front end) and the card is put back.
  Bonus()->CloseAndShowPreviousScreen();
  ui->Frames(3);
  ASSERT_EQ(Bonus(), nullptr);
  // The saved state is that of a card waiting for its picker, while no picker is open any more.
  // The next step must open a new one, or the card would wait for ever.
  ASSERT_EQ(card->RestoreFrom(block.data()), block.size());
  EXPECT_FALSE(Step());
  ASSERT_NE(Bonus(), nullptr);
  ConfirmHomingMissile();
  EXPECT_FALSE(Step());
  // The picker was opened twice, but only the confirmed choice counts, so a single round is given.
  ASSERT_EQ(M().logic.gives.size(), 1u);
  EXPECT_EQ(M().logic.gives[0].weapon, static_cast<uint32_t>(kWeaponHomingMissile));
  EXPECT_TRUE(Step());
}

}  // namespace
