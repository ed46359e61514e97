// The game-style editor on the front end's harness: opening and the access of a style, the
// navigation, choosing a style in the list panel, the rules page, the inventory page, the name
// panels, deleting, the round trip through the saved file, the leaks of twenty visits, and
// styles from a synced save with values out of every range.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Census.h"
#include "GameStylesFixture.h"
#include "Support/StreamedGraph.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/NetStreamImpl.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/TrophyData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Hud/Q7_WeaponHelpPanel.h"
#include "VunksVUD/Hud/WeaponAvailability.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStylesPanel.h"
#include "VunksVUD/Screens/SetupScreens/Q7_WeaponGridItemFE.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_SelectorGridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/Zelmo.h"

namespace {

using GameStylesTest::kBuiltIns;
using GameStylesTest::MakeStyle;
using GameStylesTest::Styles;
using Main = Q7_GameStyles_Main;
// Stored as the fuse time, this value is shown as "?", and one step from it gives 0.
constexpr uint32_t kUnlimited = 0xFFFFFFFFu;

// The editor reads these settings when it opens. A test sets them after making Styles, whose
// constructor empties the store, and before Open.
SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }

// A missing window reads as not disabled. The name-panel test expects both answers from the same
// accept button, so there a button that was not found cannot pass.
bool Disabled(const BaseWindow* w) { return w && w->HasFlag(BaseWindow::kFlagDisabled, false); }

// Gives the text as the table returns it, without ShownText's fallback to the key, for comparison
// with controls that localise their text themselves.
std::string Looked(const char* key) { return TextMan::Localise(key).c_str(); }

// What every selector cell shows and whether its value text takes a step.
std::string ValueText(Main* s, uint32_t id) {
  // "(none)" keeps a missing cell apart from a cell whose text is empty.
  Q7_SelectorGridItem* cell = s->GetRuleCell(id);
  return cell ? cell->GetValueText().c_str() : "(none)";
}

// Reads the name from the data, not from the screen: a built-in style gives its key, such as
// "FEText.Easy", and a style or name that is missing gives an empty string.
std::string StoredName(const SchemeData* style) {
  const StringName* n = style ? style->GetSchemeName() : nullptr;
  return n ? n->GetName().c_str() : "";
}

// ---- Opening -----------------------------------------------------------------------------------

TEST(GameStylesEditor, OpeningShowsTheStoredStyleAndReplacesAnIndexOutOfRange) {
  // The save has 13 built-in and 2 own styles, so 14 is the last valid index and 15 the first
  // beyond it. The stored value is 64 bits wide and signed so that -1 can stand for "nothing
  // stored" without taking an index away.
  struct Case {
    int64_t stored;  // -1: nothing stored
    uint32_t shown;
  } cases[] = {{-1, 0}, {40, 0}, {14, 14}, {15, 0}};
  for (const Case& c : cases) {
    // A new world for each case empties the store, which the first case needs in order to find
    // nothing there.
    Styles st;
    if (c.stored >= 0) Store().SetUInt("LastStyleSelected", static_cast<uint32_t>(c.stored), false);
    Main* s = st.Open();
    ASSERT_TRUE(s) << c.stored;
    EXPECT_EQ(s->GetSelectedIndex(), c.shown) << c.stored;
    // The replacement must reach the store as well as the screen: after opening with 40, the store
    // holds 0.
    EXPECT_EQ(Store().GetUInt("LastStyleSelected"), c.shown) << c.stored;
    EXPECT_EQ(s->GetSelectedStyle(), st.Style(c.shown));
  }
}

// Runs the same checks on index 0, a built-in style, and on 13, the first of the player's own, so
// that each expectation is seen in both states.
TEST(GameStylesEditor, ABuiltInStyleIsShownReadOnlyAndAStyleOfThePlayersOwnEditable) {
  for (const bool own : {false, true}) {
    Styles st;
    Store().SetUInt("LastStyleSelected", own ? 13 : 0, false);
    Main* s = st.Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->IsReadOnly(), !own);
    EXPECT_STREQ(s->GetSelectStyle()->GetText().c_str(), own ? "Mine0" : Looked("FEText.Easy").c_str());
    EXPECT_EQ(s->GetSelectStyle()->GetColourSet(), own ? 4 : 3);
    EXPECT_EQ(Disabled(s->GetDeleteButton()), !own);
    EXPECT_EQ(s->GetDeleteButton()->GetIconGraphicId(), own ? 14 : 25);
    EXPECT_EQ(s->GetDeleteButton()->GetArrangement(), own ? 5 : 1);
    EXPECT_EQ(Disabled(s->GetRenameButton()), !own);
    for (uint32_t id = 0; id < Main::kRuleCount; ++id) EXPECT_EQ(s->GetRuleCell(id)->IsValueEnabled(), own) << id;
    // The ammunition, delay, weapon and name controls belong to the inventory page, so that page
    // has to be open before their visibility means anything.
    s->OnInventoryPressed();
    st.Frames(3);
    for (BaseWindow* detail : std::initializer_list<BaseWindow*>{s->GetAmmoButton(), s->GetDelayButton(),
                                                                 s->GetWeaponButton(), s->GetItemName()})
      EXPECT_EQ(detail->IsShown(), own) << detail->GetName().c_str();
    EXPECT_EQ(Disabled(s->GetAmmoButton()), !own);
    // A press on a cell: the help of its weapon on a built-in style, the weapon selected on one's own.
    for (uint32_t p : {5u, 22u}) {
      // Positions 5 and 22 both differ from 0, the one selected on opening, so a press that
      // selects can be told from one that does nothing.
      s->GetWeaponCell(p)->Activate();
      st.Frames(4);
      auto* help = dynamic_cast<Q7_WeaponHelpPanel*>(st.Panel("WeaponHelp"));
      if (own) {
        EXPECT_EQ(help, nullptr);
        EXPECT_EQ(s->GetSelectedWeaponPosition(), p);
      } else {
        ASSERT_TRUE(help) << p;
        EXPECT_EQ(help->GetWeapon(), GameStyleWeaponOrder[p]);
        // The help of the first press must be gone before the second, since it is looked up by
        // name and the old panel could be found instead.
        help->ClosePanel();
        st.Frames(15);
        // On a built-in style a press leads to the help alone; the selection stays on the first
        // weapon.
        EXPECT_EQ(s->GetSelectedWeaponPosition(), 0u);
      }
    }
  }
}

// Checks the navigation table by moving the focus with real keys. Letter i of a row is the
// direction that leads to target i, and targets with the same letter are tried from left to right.
// For BackButton, "UUURR" means that up goes to RulesList if it takes the focus, else to
// InventoryList, else to NotificationButton.
TEST(GameStylesEditor, FocusStartsOnRulesAndEachNavigationRowReachesItsFirstWillingNeighbour) {
  Styles st;
  // With a style of the player's own, rename, delete and the weapon details are enabled and can
  // take part as targets.
  Store().SetUInt("LastStyleSelected", 13, false);
  Main* s = st.Open();
  ASSERT_TRUE(s);
  EXPECT_EQ(st.Focus(), "RulesButton");
  EXPECT_EQ(s->GetSelectedWeaponPosition(), 0u);
  // Opens the inventory page, so the rows that lead to the weapon controls have something to
  // reach.
  s->OnInventoryPressed();
  st.Frames(3);
  ControlNavigationMap& nav = s->GetNavigation();
  struct Row {
    const char* from;
    const char* letters;
    std::vector<const char*> to;
  } rows[] = {
      {"NotificationButton", "RRRDDD", {"RenameButton", "SelectStyle", "CreateButton", "RulesList", "InventoryList", "BackButton"}},
      {"InventoryButton", "UULLDDDD",
       {"RulesButton", "CreateButton", "InventoryList", "RulesList", "WeaponButton", "AmmoButton", "DeleteButton", "BackButton"}},
      {"SelectStyle", "LLLRDD", {"RenameButton", "NotificationButton", "BackButton", "CreateButton", "RulesButton", "InventoryButton"}},
      {"DeleteButton", "UUUUL", {"WeaponButton", "InventoryButton", "RulesButton", "CreateButton", "BackButton"}},
      {"AmmoButton", "UUDLRR", {"InventoryButton", "RulesButton", "DeleteButton", "InventoryList", "WeaponButton", "DelayButton"}},
      {"RenameButton", "LRRDDD", {"NotificationButton", "SelectStyle", "CreateButton", "RulesList", "InventoryList", "BackButton"}},
      {"CreateButton", "LLLDD", {"SelectStyle", "RenameButton", "NotificationButton", "RulesButton", "InventoryButton"}},
      {"RulesButton", "UUDDLL", {"CreateButton", "SelectStyle", "InventoryButton", "DeleteButton", "RulesList", "InventoryList"}},
      {"WeaponButton", "UUDLLR", {"InventoryButton", "RulesButton", "DeleteButton", "AmmoButton", "InventoryList", "DelayButton"}},
      {"DelayButton", "UUDLLL", {"InventoryButton", "RulesButton", "DeleteButton", "WeaponButton", "AmmoButton", "InventoryList"}},
      {"BackButton", "UUURR", {"RulesList", "InventoryList", "NotificationButton", "DeleteButton", "AmmoButton"}},
  };
  // (The lists take the keys themselves, moving between their cells, so their rows are not
  // walked here.)
  const std::map<char, uint32_t> keys = {{'U', 0}, {'D', 1}, {'R', 2}, {'L', 3}};
  // Takes each row in each of the four directions, working out the expected target from the state
  // the screen is in now rather than from a fixed list.
  for (const Row& row : rows) {
    for (const char direction : std::string("UDLR")) {
      const char* expected = nullptr;
      // Stops at the first target that has this letter and takes the focus at present; later ones
      // with the same letter are fallbacks.
      for (size_t i = 0; row.letters[i] && !expected; ++i)
        if (row.letters[i] == direction && nav.IsNavigable(row.to[i])) expected = row.to[i];
      // The row has no letter for this direction, or none of its targets takes the focus, so there
      // is no target to check.
      if (!expected) continue;
      // The focus is put back each time because the previous key has moved it away from the row's
      // start.
      nav.SetSelected(row.from);
      st.Frames(1);
      st.Key(keys.at(direction), 2);
      EXPECT_EQ(st.Focus(), expected) << row.from << " " << direction;
    }
  }
}

// Takes both ways out, the back request and the back button, and expects each to uncover "Before",
// the plain screen that Open pushes under the editor.
TEST(GameStylesEditor, EscapeAndTheBackButtonReturnToThePreviousScreen) {
  for (const bool button : {false, true}) {
    Styles st;
    ASSERT_TRUE(st.Open());
    EXPECT_EQ(st.StackNames().back(), "Q7_GameStyles_Main");
    if (button)
      st.Current()->OnBackButton();
    else
      st.Back(1);
    st.Frames(6);
    EXPECT_EQ(st.Editor(), nullptr) << button;
    EXPECT_EQ(st.StackNames().back(), "Before") << button;
  }
}

// ---- Choosing ----------------------------------------------------------------------------------

TEST(GameStylesEditor, TheStyleListShowsTheOwnStylesFirstAndTicksTheCurrentOne) {
  Styles st;
  // Index 11 is a built-in style, so the ticked row lies well below the two own styles and its row
  // number differs from its index.
  Store().SetUInt("LastStyleSelected", 11, false);
  Main* s = st.Open();
  ASSERT_TRUE(s);
  s->OnSelectStylePressed();
  st.Frames(15);
  Q7_GameStylesPanel* panel = st.StylesPanel();
  ASSERT_TRUE(panel);
  // The panel's selection records a press, not the tick: until a row is pressed it is -1 with no
  // name, although the current style is ticked.
  EXPECT_EQ(panel->GetSelectedId(), -1);
  EXPECT_EQ(panel->GetSelectedName(), nullptr);
  GridList* list = panel->GetList();
  ASSERT_TRUE(list);
  // Mine0, Mine1, then the built-in styles but the one whose lock flag is clear.
  ASSERT_EQ(list->GetItemCount(), 2u + kBuiltIns - 1u);
  for (uint32_t row = 0; row < list->GetItemCount(); ++row) {
    auto* cell = dynamic_cast<Q7_IconTextGridItem*>(list->GetItem(row));
    ASSERT_TRUE(cell) << row;
    const bool own = row < 2;
    // Rows 0 and 1 are indexes 13 and 14; after them row 2 is index 0 and row 13 is index 11.
    // Subtracting 2 is enough because the style left out, index 12, is the last built-in one and
    // leaves no gap.
    const uint32_t index = own ? kBuiltIns + row : row - 2;
    EXPECT_EQ(cell->GetId(), static_cast<int32_t>(index)) << row;
    EXPECT_EQ(cell->GetColourSet(), own ? 4 : 3) << row;
    // The built-in styles' rows look their keys up.
    EXPECT_STREQ(cell->GetText().c_str(), own ? StoredName(st.Style(index)).c_str() : GameStylesTest::kBuiltInKeys[index]);
    // The current style's row has an icon of its own as well as the selected flag.
    EXPECT_EQ(cell->GetIconGraphicId(), index == 11 ? 235 : 211) << row;
    EXPECT_EQ(cell->HasFlag(BaseWindow::kFlagSelected, false), index == 11) << row;
    EXPECT_EQ(cell->GetMarkerCorner(), 2);
    EXPECT_FLOAT_EQ(cell->GetMarkerScale(), 0.75f);
  }
}

TEST(GameStylesEditor, PressingARowMakesItTheCurrentStyleStoredAtOnceAndHidesThePanel) {
  Styles st;
  // Differs from the 45 seconds of the style shown at first, so "60" in the first rule cell proves
  // that the rules were filled again.
  st.Style(14)->SetTurnTime(60.0f);
  Main* s = st.Open();
  ASSERT_TRUE(s);
  s->OnSelectStylePressed();
  st.Frames(15);
  Q7_GameStylesPanel* panel = st.StylesPanel();
  ASSERT_TRUE(panel);
  const uint32_t saves = st.AutoSaves();
  ASSERT_TRUE(st.ClickInPanels("Mine1"));
  st.Frames(20);
  EXPECT_EQ(st.StylesPanel(), nullptr);
  EXPECT_EQ(st.save->GetCurrentSchemeIndex(), 14u);
  EXPECT_EQ(s->GetSelectedIndex(), 14u);
  EXPECT_FALSE(s->IsReadOnly());
  EXPECT_STREQ(s->GetSelectStyle()->GetText().c_str(), "Mine1");
  EXPECT_EQ(s->GetSelectStyle()->GetColourSet(), 4);
  EXPECT_EQ(ValueText(s, 0), "60");
  // Choosing a style writes the settings store itself and asks for no auto-save; only changes to a
  // style do that.
  EXPECT_EQ(st.AutoSaves(), saves);
  // The settings reached the disk: a fresh load reads the choice back.
  Store().SetUInt("LastStyleSelected", 3, false);
  // The 3 was set in memory only. If the choice of 14 had not been written to the file, Load could
  // not bring it back over the 3.
  ASSERT_EQ(Store().Load(), ZEL_OK);
  EXPECT_EQ(Store().GetUInt("LastStyleSelected"), 14u);
  EXPECT_EQ(st.frontEnd->GetBackStackDepth(), 1u) << "the editor's own entry alone";
}

// The panel puts a handler on the front end's back stack while it shows. This checks that there is
// one at most, that it goes with the panel, and that the panel still works when the stack has no
// room for it.
TEST(GameStylesEditor, TheListPanelsBackHandlerOnePerShowingAndNoneWithAFullStack) {
  Styles st;
  Main* s = st.Open();
  ASSERT_TRUE(s);
  const uint32_t depth = st.frontEnd->GetBackStackDepth();
  s->OnSelectStylePressed();
  st.Frames(15);
  Q7_GameStylesPanel* panel = st.StylesPanel();
  ASSERT_TRUE(panel);
  // The panel is already showing, so this second call must not push a second handler: the depth
  // stays one above where it began.
  panel->OnShowing();
  EXPECT_EQ(st.frontEnd->GetBackStackDepth(), depth + 1);
  EXPECT_NE(panel->GetBackHandlerId(), -1);
  // The back key closes it with no change.
  st.Back(15);
  EXPECT_EQ(st.StylesPanel(), nullptr);
  EXPECT_EQ(st.frontEnd->GetBackStackDepth(), depth);
  EXPECT_EQ(s->GetSelectedIndex(), 0u);
  EXPECT_EQ(st.Editor(), s);

  // A full stack: the panel shows without a handler, and its back button still closes it.
  std::vector<int32_t> filler;
  // Pushes handlers until one is refused with a negative id. The ids that were given out are kept,
  // so that exactly these can be removed at the end.
  for (int32_t id = 0; id >= 0;)
    if ((id = st.frontEnd->PushBackHandler(GenericCallback::ZeroParam<Main>::Make(&Main::OnRulesPressed, s))) >= 0)
      filler.push_back(id);
  s->OnSelectStylePressed();
  st.Frames(15);
  panel = st.StylesPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->GetBackHandlerId(), -1);
  // With no handler on the stack for this panel, its own button is the way to close it.
  ASSERT_TRUE(st.ClickInPanels("BackButton"));
  st.Frames(15);
  EXPECT_EQ(st.StylesPanel(), nullptr);
  EXPECT_EQ(s->GetSelectedIndex(), 0u);
  // The fillers call into the editor, so they are taken off before the world is torn down.
  for (int32_t id : filler) st.frontEnd->RemoveBackHandler(static_cast<uint32_t>(id));
}

TEST(GameStylesEditor, PressingTheTickedRowLeavesItWithoutTheTickAndStillHandsTheChoiceOver) {
  Styles st;
  Main* s = st.Open();
  ASSERT_TRUE(s);
  s->OnSelectStylePressed();
  st.Frames(15);
  Q7_GameStylesPanel* panel = st.StylesPanel();
  ASSERT_TRUE(panel && panel->GetList());
  // Entry 0 of the style list is the first built-in style, index 0, the current one.
  panel->OnStylePressed(0, ZelPtr<GridList>(panel->GetList()));
  EXPECT_FALSE(panel->GetList()->FindItemById(0)->HasFlag(BaseWindow::kFlagSelected, false));
  // Index 0 is a real choice and differs from the -1 of a panel in which nothing was pressed.
  EXPECT_EQ(panel->GetSelectedId(), 0);
  EXPECT_STREQ(panel->GetSelectedName(), "FEText.Easy");
  st.Frames(15);
  EXPECT_EQ(st.StylesPanel(), nullptr);
  EXPECT_EQ(s->GetSelectedIndex(), 0u);
}

// ---- Rules -------------------------------------------------------------------------------------

TEST(GameStylesEditor, EachRuleShowsItsFieldAndAStepWritesItBackWithOneAutoSave) {
  Styles st;
  Store().SetUInt("LastStyleSelected", 13, false);
  SchemeData* style = st.Style(13);
  // Starting values are picked per row: some sit at the end of their range, so the step has to
  // wrap (50 turns goes to 5, 4 sentry guns to 0), others in the middle (health 100 goes to 150).
  style->SetTurnTime(25.0f);
  style->SetMineDetonateTime(kUnlimited);
  style->SetNumberOfDrums(4);
  style->SetGameType(0);
  style->SetFallDamage(false);
  style->SetDudMines(true);
  style->SetDestructibleLand(true);
  style->SetArtilleryMode(false);
  // The chances 4, 5 and 10 sit on the borders of the three levels. One step moves each to the
  // next level and stores that level's own number: 9 for Medium, 14 for High and, after wrapping,
  // 4 for Low.
  style->SetWeaponCrateChancePC(4);
  style->SetUtilityCrateChancePC(5);
  style->SetHealthCrateChancePC(10);
  style->SetHealthInCrates(25);
  style->SetMagnetsOnLand(0);
  style->SetSentryGunsOnLand(4);
  style->SetHealthPerVunk(100);
  style->SetTurnsToSuddenDeath(50);
  style->SetRetreatTime(3.0f);
  Main* s = st.Open();
  ASSERT_TRUE(s);
  const std::string on = Looked("FEText.On"), off = Looked("FEText.Off");
  // The crate rows show words in place of numbers, so the expected texts come from the same table
  // the cells use.
  const std::string low = Looked("FEText.LowCrates"), medium = Looked("FEText.MediumCrates"),
                    high = Looked("FEText.HighCrates");
  struct Row {
    uint32_t id;
    std::string shown, stepped;
    std::function<bool(const SchemeData&)> written;
  } rows[] = {
      {0, "25", "", [](const SchemeData& d) { return d.GetTurnTime() != 25.0f; }},
      {1, "50", "5", [](const SchemeData& d) { return d.GetTurnsToSuddenDeath() == 5; }},
      {2, "100", "150", [](const SchemeData& d) { return d.GetHealthPerVunk() == 150; }},
      {3, "3", "5", [](const SchemeData& d) { return d.GetRetreatTime() == 5.0f; }},
      {4, off, on, [](const SchemeData& d) { return d.GetFallDamage(); }},
      {5, "?", "0", [](const SchemeData& d) { return d.GetMineDetonateTime() == 0; }},
      {6, on, off, [](const SchemeData& d) { return !d.GetDudMines(); }},
      {7, off, on, [](const SchemeData& d) { return d.GetGameType() == 1; }},
      {8, on, off, [](const SchemeData& d) { return !d.GetDestructibleLand(); }},
      {9, off, on, [](const SchemeData& d) { return d.GetArtilleryMode(); }},
      {10, on, off, [](const SchemeData& d) { return d.GetNumberOfDrums() == 0; }},
      {11, low, medium, [](const SchemeData& d) { return d.GetWeaponCrateChancePC() == 9; }},
      {12, medium, high, [](const SchemeData& d) { return d.GetUtilityCrateChancePC() == 14; }},
      {13, high, low, [](const SchemeData& d) { return d.GetHealthCrateChancePC() == 4; }},
      {14, "25", "50", [](const SchemeData& d) { return d.GetHealthInCrates() == 50; }},
      {15, "0", "1", [](const SchemeData& d) { return d.GetMagnetsOnLand() == 1; }},
      {16, "4", "0", [](const SchemeData& d) { return d.GetSentryGunsOnLand() == 0; }},
  };
  // The style is the object in the save, so written looks at what the step really stored and not
  // at a copy.
  for (const Row& row : rows) {
    EXPECT_EQ(ValueText(s, row.id), row.shown) << row.id;
    // Read again for each row, so that each step has to ask for exactly one auto-save; none may be
    // missing or doubled.
    const uint32_t saves = st.AutoSaves();
    s->GetRuleCell(row.id)->CycleValue();
    st.Frames(2);
    // An empty text leaves the next value open: for the turn time only the change away from 25 is
    // checked.
    if (!row.stepped.empty()) {
      EXPECT_EQ(ValueText(s, row.id), row.stepped) << row.id;
    }
    EXPECT_TRUE(row.written(*style)) << row.id;
    EXPECT_EQ(st.AutoSaves(), saves + 1) << row.id;
  }
  // Oil drums on again stores one, whatever the number was.
  s->GetRuleCell(10)->CycleValue();
  st.Frames(2);
  EXPECT_EQ(style->GetNumberOfDrums(), 1u);
}

// The fuse has five values in a ring: 0, 1, 2, 3 and "?". Six steps from 0 therefore go once round
// and end on 1, which is also what must be stored.
TEST(GameStylesEditor, TheFuseStepsThroughTheRandomValueAndStopsAtThree) {
  Styles st;
  Store().SetUInt("LastStyleSelected", 13, false);
  st.Style(13)->SetMineDetonateTime(0);
  Main* s = st.Open();
  ASSERT_TRUE(s);
  Q7_SelectorGridItem* fuse = s->GetRuleCell(5);
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    fuse->CycleValue();
    st.Frames(1);
    seen.push_back(ValueText(s, 5));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "?", "0", "1"}));
  EXPECT_EQ(st.Style(13)->GetMineDetonateTime(), 1u);
  // Puts the cell straight on its unset value. The step from there has to store 0, just as the
  // step after "?" did on the way round.
  fuse->SetValue(Q7_SelectorGridItem::kUnsetCount);
  fuse->CycleValue();
  st.Frames(1);
  EXPECT_EQ(st.Style(13)->GetMineDetonateTime(), 0u);
}

TEST(GameStylesEditor, CrateChancesReadAsLevelsWithTenAndAboveHigh) {
  // The pairs test both sides of each border: 4 is Low and 5 Medium, 9 is Medium and 10 High. 0
  // and 1000 show that there is no gap at either end.
  const std::pair<uint32_t, const char*> cases[] = {{4, "FEText.LowCrates"},     {5, "FEText.MediumCrates"},
                                                    {9, "FEText.MediumCrates"},  {10, "FEText.HighCrates"},
                                                    {14, "FEText.HighCrates"},   {25, "FEText.HighCrates"},
                                                    {0, "FEText.LowCrates"},     {1000, "FEText.HighCrates"}};
  for (const auto& [chance, key] : cases) EXPECT_EQ(Main::CrateLevel(chance), std::string(key) == "FEText.LowCrates" ? 0 : std::string(key) == "FEText.MediumCrates" ? 1 : 2) << chance;
  // The built-in sudden-death style's 40, 30 and 30 show High, chosen after a Low style too.
  Styles st;
  // The first style has to show Low, so that High after the change comes from the new style and
  // not from a cell that was never refreshed.
  st.Style(0)->SetWeaponCrateChancePC(4);
  Main* s = st.Open();
  ASSERT_TRUE(s);
  EXPECT_EQ(ValueText(s, 11), Looked("FEText.LowCrates"));
  s->OnSelectStylePressed();
  st.Frames(15);
  ASSERT_TRUE(st.StylesPanel());
  // Passes the style's index, 9, as a press on its row would, without having to scroll that row
  // into sight.
  st.StylesPanel()->OnStylePressed(static_cast<int>(GameStylesTest::kSuddenDeath), ZelPtr<GridList>(st.StylesPanel()->GetList()));
  st.Frames(20);
  ASSERT_EQ(s->GetSelectedIndex(), GameStylesTest::kSuddenDeath);
  for (uint32_t id : {11u, 12u, 13u}) EXPECT_EQ(ValueText(s, id), Looked("FEText.HighCrates")) << id;
}

// Tries to change a built-in style from two sides: by a press on each cell and by calling the
// handler that writes a rule.
TEST(GameStylesEditor, OnABuiltInStyleNoRuleStepsAndNothingIsWritten) {
  Styles st;
  Main* s = st.Open();
  ASSERT_TRUE(s);
  const uint32_t saves = st.AutoSaves();
  const float turn = st.Style(0)->GetTurnTime();
  for (uint32_t id = 0; id < Main::kRuleCount; ++id) {
    const std::string before = ValueText(s, id);
    // Activate goes the way of a press, which a cell with its value disabled must refuse.
    s->GetRuleCell(id)->Activate();
    st.Frames(1);
    EXPECT_EQ(ValueText(s, id), before) << id;
  }
  // Bypasses the disabled cell, so the handler itself must refuse to write to a read-only style.
  s->OnRuleChanged(0, ZelPtr<GridList>(s->GetRulesList()));
  EXPECT_EQ(st.Style(0)->GetTurnTime(), turn);
  EXPECT_EQ(st.AutoSaves(), saves);
}

// ---- Inventory ---------------------------------------------------------------------------------

TEST(GameStylesEditor, TheInventoryOrderIsTheMatchPanelReadColumnByColumn) {
  uint32_t count = 0;
  const int32_t* display = GetWeaponDisplayOrder(count);
  ASSERT_EQ(count, 48u);
  // The match panel lists rows of 12, the inventory columns of 4. Position p has row p % 4 and
  // column p / 4: position 1 is display entry 12, position 4 is entry 1 and position 33 is entry
  // 20.
  for (uint32_t p = 0; p < 48; ++p) EXPECT_EQ(GameStyleWeaponOrder[p], display[(p % 4) * 12 + p / 4]) << p;
  // Three fixed points in addition to the formula, which alone would still hold if both tables
  // were wrong in the same way.
  EXPECT_EQ(GameStyleWeaponOrder[0], kWeaponBazooka);
  EXPECT_EQ(GameStyleWeaponOrder[1], kWeaponFirePunch);
  EXPECT_EQ(GameStyleWeaponOrder[47], kWeaponSurrender);
  Styles st;
  Main* s = st.Open();
  ASSERT_TRUE(s);
  s->OnInventoryPressed();
  st.Frames(5);
  GridList* list = s->GetInventoryList();
  ASSERT_EQ(list->GetItemCount(), 48u);
  // Four rows: the cells in sight of one column share an x, those of a row a y, and the
  // columns go on past the right edge (the list scrolls sideways).
  uint32_t inSight = 0;
  // Compares each visible cell with the first cell of its row for the height and the first cell of
  // its column for the sideways position, allowing half a unit of rounding.
  for (uint32_t p = 0; p < 48; ++p) {
    Q7_WeaponGridItemFE* cell = s->GetWeaponCell(p);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->GetWeapon(), GameStyleWeaponOrder[p]);
    // Cells that are scrolled out of sight are left out of the comparison.
    if (!cell->IsVisible()) continue;
    ++inSight;
    const XVector3 at = cell->GetAbsolutePosition(), first = s->GetWeaponCell(p % 4)->GetAbsolutePosition(),
                   top = s->GetWeaponCell((p / 4) * 4)->GetAbsolutePosition();
    EXPECT_NEAR(at.y, first.y, 0.5f) << p;
    EXPECT_NEAR(at.x, top.x, 0.5f) << p;
    // The first cell of a column has none above it. For the others a smaller y is further down, so
    // positions run from top to bottom.
    if (p % 4) {
      EXPECT_LT(at.y, s->GetWeaponCell(p - 1)->GetAbsolutePosition().y) << p;
    }
  }
  // At least four columns of four have to be in sight, and the count must divide by 4, so a column
  // shows whole or not at all.
  EXPECT_GE(inSight, 16u);
  EXPECT_EQ(inSight % 4, 0u);
}

TEST(GameStylesEditor, TheBazookaIsSelectedAndTheButtonsStepAmmunitionAndDelay) {
  Styles st;
  Store().SetUInt("LastStyleSelected", 13, false);
  SchemeData* style = st.Style(13);
  // MakeStyle derives ammunition and delay from the weapon's id. Both are set to 0 here, so the
  // steps below start from a known value.
  for (uint32_t w : {static_cast<uint32_t>(kWeaponBazooka), static_cast<uint32_t>(kWeaponFirePunch)}) {
    // Entries in the style are found by weapon id, cells in the grid by position: the Bazooka's
    // entry is at kWeaponBazooka and its cell is at 0.
    DataElement<WeaponSchemeData>(style->m_WeaponData, w)->SetAmmo(0);
    DataElement<WeaponSchemeData>(style->m_WeaponData, w)->SetTurnDelay(0);
  }
  Main* s = st.Open();
  ASSERT_TRUE(s);
  EXPECT_EQ(st.Focus(), "RulesButton");
  EXPECT_STREQ(s->GetItemName()->GetText().c_str(), "Text.Bazooka");
  EXPECT_EQ(s->GetWeaponButton()->GetIconGraphicId(), static_cast<int32_t>(GetWeaponIconId(kWeaponBazooka)));
  EXPECT_STREQ(s->GetAmmoButton()->GetText().c_str(), "0");
  EXPECT_STREQ(s->GetDelayButton()->GetText().c_str(), "0");
  s->OnInventoryPressed();
  std::vector<std::string> ammo, delay;
  // Eleven steps make one full round of the ammunition: 1 to 9, the sign for no limit, and 0
  // again.
  for (int i = 0; i < 11; ++i) {
    const uint32_t saves = st.AutoSaves();
    s->OnAmmoPressed();
    ammo.push_back(s->GetAmmoButton()->GetText().c_str());
    EXPECT_EQ(st.AutoSaves(), saves + 1);
  }
  EXPECT_EQ(ammo, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "\xE2\x88\x9E", "0"}));
  // One step past the round, so the stored number can be compared with something other than the 0
  // it began with.
  s->OnAmmoPressed();
  EXPECT_EQ(DataElement<WeaponSchemeData>(style->m_WeaponData, kWeaponBazooka)->GetAmmo(), 1u);
  // The delay has no unlimited value, so its round is one step shorter: 9 is followed directly by
  // 0.
  for (int i = 0; i < 10; ++i) {
    s->OnDelayPressed();
    delay.push_back(s->GetDelayButton()->GetText().c_str());
  }
  EXPECT_EQ(delay, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}));
  s->OnDelayPressed();
  EXPECT_EQ(DataElement<WeaponSchemeData>(style->m_WeaponData, kWeaponBazooka)->GetTurnDelay(), 1u);
  // The step has to reach the grid cell as well as the button and the stored entry.
  EXPECT_EQ(s->GetWeaponCell(0)->GetDelay(), 1);
  // Pressing the selected cell changes nothing; the Fire Punch cell selects it.
  const uint32_t saves = st.AutoSaves();
  s->GetWeaponCell(0)->Activate();
  st.Frames(2);
  EXPECT_STREQ(s->GetAmmoButton()->GetText().c_str(), "1");
  EXPECT_EQ(st.AutoSaves(), saves);
  // A press on another cell moves three things together: the selected position, the name shown and
  // the focus, which goes to the ammunition button.
  s->GetWeaponCell(1)->Activate();
  st.Frames(2);
  EXPECT_EQ(s->GetSelectedWeaponPosition(), 1u);
  EXPECT_STREQ(s->GetItemName()->GetText().c_str(), "Text.FirePunch");
  EXPECT_EQ(st.Focus(), "AmmoButton");
  // The weapon button opens the help of the selected weapon.
  s->GetWeaponButton()->Activate();
  st.Frames(4);
  auto* help = dynamic_cast<Q7_WeaponHelpPanel*>(st.Panel("WeaponHelp"));
  ASSERT_TRUE(help);
  EXPECT_EQ(help->GetWeapon(), kWeaponFirePunch);
}

// A style may hold counts that the buttons would never produce. They are shown unchanged, and only
// a step alters them.
TEST(GameStylesEditor, StoredCountsAboveNineShowAsStoredAndStepOnByOne) {
  Styles st;
  Store().SetUInt("LastStyleSelected", 13, false);
  DataElement<WeaponSchemeData>(st.Style(13)->m_WeaponData, kWeaponBazooka)->SetAmmo(12);
  // One below the largest 32-bit number. The first step of one reaches that largest number and the
  // second must come out at 0, which is why the delay is pressed twice.
  DataElement<WeaponSchemeData>(st.Style(13)->m_WeaponData, kWeaponBazooka)->SetTurnDelay(0xFFFFFFFEu);
  Main* s = st.Open();
  ASSERT_TRUE(s);
  EXPECT_STREQ(s->GetAmmoButton()->GetText().c_str(), "12");
  EXPECT_STREQ(s->GetDelayButton()->GetText().c_str(), "4294967294");
  s->OnAmmoPressed();
  // 12 steps on to 13: the turn to the unlimited value happens at 9 and not at whatever lies above
  // it.
  EXPECT_STREQ(s->GetAmmoButton()->GetText().c_str(), "13");
  s->OnDelayPressed();
  s->OnDelayPressed();
  EXPECT_STREQ(s->GetDelayButton()->GetText().c_str(), "0");
  EXPECT_EQ(DataElement<WeaponSchemeData>(st.Style(13)->m_WeaponData, kWeaponBazooka)->GetTurnDelay(), 0u);
}

// Until the campaign is complete, the Holy Hand Grenade's ammunition goes 1, 0, 1; afterwards it
// counts 1, 2, 3 like that of other weapons.
TEST(GameStylesEditor, RestrictedWeaponsAlternateBetweenNoneAndOneUntilTheCampaignIsDone) {
  for (const uint32_t complete : {0u, 1u}) {
    Styles st;
    Store().SetUInt("LastStyleSelected", 13, false);
    Store().SetUInt("CampaignComplete", complete, false);
    DataElement<WeaponSchemeData>(st.Style(13)->m_WeaponData, kWeaponHolyHandGrenade)->SetAmmo(0);
    Main* s = st.Open();
    ASSERT_TRUE(s);
    // Position of the weapon in the inventory grid: column 8, second row. The assertion below it
    // guards the number against a change in the order.
    constexpr uint32_t kHoly = 33;
    ASSERT_EQ(GameStyleWeaponOrder[kHoly], kWeaponHolyHandGrenade);
    s->SelectWeapon(kHoly);
    // The button's colour also tells whether the weapon is restricted, before it is pressed.
    EXPECT_EQ(s->GetAmmoButton()->GetColourSet(), complete ? 30 : 31);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
      s->OnAmmoPressed();
      seen.push_back(s->GetAmmoButton()->GetText().c_str());
    }
    const std::vector<std::string> expected =
        complete ? std::vector<std::string>{"1", "2", "3"} : std::vector<std::string>{"1", "0", "1"};
    EXPECT_EQ(seen, expected);
    // Stepping reads the campaign setting and must leave it as it was.
    EXPECT_EQ(Store().GetUInt("CampaignComplete"), complete);
  }
}

TEST(GameStylesEditor, AfterAChangeOfStyleTheDetailRowShowsTheNewStylesValues) {
  Styles st;
  Store().SetUInt("LastStyleSelected", 13, false);
  // The same weapon gets 2 in one style and 7 in the other, so a detail row that was not refreshed
  // would show the wrong number.
  DataElement<WeaponSchemeData>(st.Style(13)->m_WeaponData, kWeaponShotgun)->SetAmmo(2);
  DataElement<WeaponSchemeData>(st.Style(14)->m_WeaponData, kWeaponShotgun)->SetAmmo(7);
  DataElement<WeaponSchemeData>(st.Style(14)->m_WeaponData, kWeaponShotgun)->SetTurnDelay(3);
  Main* s = st.Open();
  ASSERT_TRUE(s);
  // Position 2 is the Shotgun. It stays selected while the style changes underneath it, which is
  // the case being tested.
  s->SelectWeapon(2);
  EXPECT_STREQ(s->GetAmmoButton()->GetText().c_str(), "2");
  s->OnSelectStylePressed();
  st.Frames(15);
  ASSERT_TRUE(st.ClickInPanels("Mine1"));
  st.Frames(20);
  ASSERT_EQ(s->GetSelectedIndex(), 14u);
  EXPECT_STREQ(s->GetAmmoButton()->GetText().c_str(), "7");
  EXPECT_STREQ(s->GetDelayButton()->GetText().c_str(), "3");
  // The whole grid has to follow the new style too. Each cell, known by position, is checked
  // against the entry of its weapon's id.
  for (uint32_t p = 0; p < 48; ++p)
    EXPECT_EQ(s->GetWeaponCell(p)->GetAmmo(),
              static_cast<int32_t>(DataElement<WeaponSchemeData>(st.Style(14)->m_WeaponData, GameStyleWeaponOrder[p])->GetAmmo()));
}

TEST(GameStylesEditor, AStyleWithTooFewWeaponEntriesGetsThemOnlyWhenItIsThePlayersOwn) {
  for (const bool own : {true, false}) {
    // With no own styles the save ends at index 12, so the style added next lands at index 13,
    // kBuiltIns.
    Styles st(0);
    // Twenty entries cover the ids 0 to 19; the other 28 weapons have none.
    st.AddStyle(MakeStyle(own ? "Short" : "FEText.Short", !own, 20));
    Store().SetUInt("LastStyleSelected", kBuiltIns, false);
    Main* s = st.Open();
    ASSERT_TRUE(s);
    // Opening fills up the player's own style to 48 entries and asks for a save. A built-in style
    // is left at 20, so cells without an entry have to show 0.
    EXPECT_EQ(st.Style(kBuiltIns)->m_WeaponData.GetCount(), own ? 48u : 20u);
    EXPECT_EQ(st.AutoSaves() > 0, own);
    // The Surrender (id 43) has no entry in the short style: 0 and 0.
    EXPECT_EQ(s->GetWeaponCell(47)->GetAmmo(), 0);
    EXPECT_EQ(s->GetWeaponCell(47)->GetDelay(), 0);
    s->SelectWeapon(47);
    // On the built-in style these presses must neither write nor add an entry; on the player's
    // own, the entry added on opening takes the step from 0 to 1.
    s->OnAmmoPressed();
    s->OnDelayPressed();
    if (own) {
      EXPECT_EQ(DataElement<WeaponSchemeData>(st.Style(kBuiltIns)->m_WeaponData, kWeaponSurrender)->GetAmmo(), 1u);
    }
    EXPECT_EQ(st.Style(kBuiltIns)->m_WeaponData.GetCount(), own ? 48u : 20u);
  }
}

// ---- Name panels -------------------------------------------------------------------------------

Q7_TextEntry* EntryOf(Styles& st, const char* name) { return Q7_TextEntry::Cast(st.Find(name).window); }

// A name typed into the open panel's entry: the change as the entry queues it.
void Type(Styles& st, Q7_TextEntry* entry, const char* text) {
  // Emptying the entry first makes a change even of a name that it already shows, such as "Mine0"
  // in the rename panel.
  entry->SetText("");
  entry->SetText(text);
  // The accept button follows the text only once the queued change has been handled, so frames run
  // before its state is read.
  st.Frames(2);
}

// Goes through the same names in both panels. Refused are names in use, whether as the text shown
// or as the stored key, a leading space, certain signs, an empty name and one of 17 letters; 16
// letters are still accepted. "Mine0" is the one name on which the panels differ, as a style may
// keep its own name when renamed.
TEST(GameStylesEditor, TheNamePanelsAcceptOnlyAFreeValidName) {
  const std::string easy = Looked("FEText.Easy");
  struct Case {
    std::string name;
    bool newStyle, rename;
  } cases[] = {
      {easy, false, false},
      {"FEText.Easy", false, false},
      {"Mine1", false, false},
      {"Mine0", false, true},
      {" Lead", false, false},
      {"Plus\xC2\xB1", false, false},
      {"Para\xC2\xA7", false, false},
      {"Slash/", false, false},
      {"Under_score", false, false},
      {"ABCDEFGHIJKLMNOPQ", false, false},
      {"", false, false},
      {"ABCDEFGHIJKLMNOP", true, true},
      {"Fresh", true, true},
  };
  Styles st;
  Store().SetUInt("LastStyleSelected", 13, false);
  Main* s = st.Open();
  ASSERT_TRUE(s);
  for (const bool rename : {false, true}) {
    rename ? s->OnRenamePressed() : s->OnCreatePressed();
    st.Frames(3);
    const char* input = rename ? "RenameStyleInput" : "NewStyleInput";
    const char* accept = rename ? "RenameStylePanelAccept" : "RulesPanelAccept";
    Q7_TextEntry* entry = EntryOf(st, input);
    ASSERT_TRUE(entry) << rename;
    // The rename panel starts from the current name, while the panel for a new style starts empty.
    EXPECT_STREQ(entry->GetText().c_str(), rename ? "Mine0" : "");
    EXPECT_STREQ(entry->GetPlaceholder().c_str(), "FEText.EnterStyleName");
    // An open name panel has a back handler on the stack; the id returns to -1 when the panel
    // closes.
    EXPECT_NE(s->GetNameBackHandlerId(), -1);
    for (const Case& c : cases) {
      Type(st, entry, c.name.c_str());
      EXPECT_EQ(!Disabled(st.Find(accept).window), rename ? c.rename : c.newStyle) << c.name << " rename " << rename;
    }
    // Escape acts as cancel: nothing changes and the handler goes.
    const uint32_t count = st.Count();
    st.Back(6);
    EXPECT_EQ(st.Panel(rename ? "RenameStylePanel" : "NewStylePanel"), nullptr);
    EXPECT_EQ(s->GetNameBackHandlerId(), -1);
    EXPECT_EQ(st.Count(), count);
    EXPECT_STREQ(StoredName(st.Style(13)).c_str(), "Mine0");
  }
}

// Global because the observer is a plain function, with no object that could carry the list.
std::vector<std::string> g_Statistics;
void Observe(const char* category, const char* name, const char* value) {
  g_Statistics.push_back(std::string(category) + "/" + name + "/" + value);
}

// Creates a style from the shown one under the name through the panel's accept button.
void Create(Styles& st, Main* s, const char* name) {
  // An assertion that fails in here ends only this helper and not the test that called it, so
  // callers check the result themselves.
  s->OnCreatePressed();
  st.Frames(3);
  Type(st, EntryOf(st, "NewStyleInput"), name);
  ASSERT_TRUE(st.ClickInPanels("RulesPanelAccept")) << name;
  st.Frames(6);
}

// Copies a built-in style through the panel and compares the copy with its source. What has to
// differ is what made the source built in: the name, the read-only mark and the game type.
TEST(GameStylesEditor, AcceptingANewNameAppendsACopyThatBecomesCurrentAndIsLogged) {
  Styles st;
  Store().SetUInt("LastStyleSelected", 11, false);
  // No rule cell shows these four fields, so they arrive in the copy only if the style itself is
  // copied and not just what the screen displays.
  st.Style(11)->SetHotSeatTime(7.0f);
  st.Style(11)->SetRoundTime(600.0f);
  st.Style(11)->SetRoundsToWin(3);
  st.Style(11)->SetCratesPerTurn(2);
  Main* s = st.Open();
  ASSERT_TRUE(s);
  // The observer is set only around the creation, and the list is cleared first because it
  // outlives a single test.
  SetStatisticObserver(&Observe);
  g_Statistics.clear();
  const uint32_t saves = st.AutoSaves();
  Create(st, s, "Castle");
  SetStatisticObserver(nullptr);
  ASSERT_EQ(st.Count(), kBuiltIns + 3);
  // The two own styles hold 13 and 14, so the new one is appended at 15.
  const SchemeData* made = st.Style(kBuiltIns + 2);
  const SchemeData* from = st.Style(11);
  EXPECT_EQ(StoredName(made), "Castle");
  EXPECT_FALSE(made->GetReadOnly());
  EXPECT_EQ(made->GetTurnTime(), from->GetTurnTime());
  EXPECT_EQ(made->GetRetreatTime(), from->GetRetreatTime());
  EXPECT_EQ(made->GetMineDetonateTime(), from->GetMineDetonateTime());
  EXPECT_EQ(made->GetWeaponCrateChancePC(), from->GetWeaponCrateChancePC());
  EXPECT_EQ(made->GetUtilityCrateChancePC(), from->GetUtilityCrateChancePC());
  EXPECT_EQ(made->GetHealthCrateChancePC(), from->GetHealthCrateChancePC());
  EXPECT_EQ(made->GetHotSeatTime(), from->GetHotSeatTime());
  EXPECT_EQ(made->GetRoundTime(), from->GetRoundTime());
  EXPECT_EQ(made->GetRoundsToWin(), from->GetRoundsToWin());
  EXPECT_EQ(made->GetCratesPerTurn(), from->GetCratesPerTurn());
  // The source has game type 1, set by the fixture, and the copy must still start with 0.
  EXPECT_EQ(made->GetGameType(), 0u);
  EXPECT_EQ(made->GetLockedLevel(), 0u);
  ASSERT_EQ(made->m_WeaponData.GetCount(), 48u);
  // The weights are 0 to 47, so entries that were swapped or shifted in the copy would be noticed.
  for (uint32_t w = 0; w < 48; ++w) {
    EXPECT_EQ(DataElement<WeaponSchemeData>(made->m_WeaponData, w)->GetChanceInCrateWeight(),
              DataElement<WeaponSchemeData>(from->m_WeaponData, w)->GetChanceInCrateWeight());
    EXPECT_EQ(DataElement<WeaponSchemeData>(made->m_WeaponData, w)->GetAmmo(),
              DataElement<WeaponSchemeData>(from->m_WeaponData, w)->GetAmmo());
    EXPECT_EQ(DataElement<WeaponSchemeData>(made->m_WeaponData, w)->GetTurnDelay(),
              DataElement<WeaponSchemeData>(from->m_WeaponData, w)->GetTurnDelay());
  }
  EXPECT_EQ(st.save->GetCurrentSchemeIndex(), kBuiltIns + 2);
  EXPECT_EQ(s->GetSelectedIndex(), kBuiltIns + 2);
  EXPECT_FALSE(s->IsReadOnly());
  EXPECT_STREQ(s->GetSelectStyle()->GetText().c_str(), "Castle");
  EXPECT_EQ(s->GetSelectStyle()->GetColourSet(), 4);
  EXPECT_GT(st.AutoSaves(), saves);
  EXPECT_EQ(g_Statistics, (std::vector<std::string>{"Options/CreateStyle/Castle"}));
  EXPECT_EQ(s->GetNameBackHandlerId(), -1);
  EXPECT_EQ(st.Panel("NewStylePanel"), nullptr);
  EXPECT_EQ(s->GetUserStyleCount(), 3u);
}

TEST(GameStylesEditor, TheSixteenthStyleDisablesCreateAndDeletingOneEnablesIt) {
  // Starts with 14 own styles, so two more reach the limit of 16.
  Styles st(14);
  Store().SetUInt("LastStyleSelected", 13, false);
  Main* s = st.Open();
  ASSERT_TRUE(s);
  EXPECT_FALSE(Disabled(s->GetCreateButton()));
  Create(st, s, "Fifteen");
  EXPECT_FALSE(Disabled(s->GetCreateButton()));
  Create(st, s, "Sixteen");
  EXPECT_EQ(s->GetUserStyleCount(), 16u);
  EXPECT_TRUE(Disabled(s->GetCreateButton()));
  // Calls the handler past the disabled button; it has to hold the limit by itself and open no
  // panel.
  s->OnCreatePressed();
  st.Frames(3);
  EXPECT_EQ(st.Panel("NewStylePanel"), nullptr);
  // Goes straight to the confirmed deletion, without the pop-up, which has a test of its own.
  s->OnDeleteConfirmed();
  st.Frames(2);
  EXPECT_EQ(s->GetUserStyleCount(), 15u);
  EXPECT_FALSE(Disabled(s->GetCreateButton()));
  // Opened with sixteen, the button starts disabled.
  Create(st, s, "Again");
  s->OnBackButton();
  st.Frames(6);
  // Opens the editor anew in the same world, so the button's state has to come from counting the
  // save's styles.
  ASSERT_TRUE(st.Open());
  EXPECT_TRUE(Disabled(st.Editor()->GetCreateButton()));
}

TEST(GameStylesEditor, ARenameChangesTheStoredNameAndTheHeader) {
  Styles st;
  Store().SetUInt("LastStyleSelected", 14, false);
  Main* s = st.Open();
  ASSERT_TRUE(s);
  s->OnRenamePressed();
  st.Frames(3);
  Type(st, EntryOf(st, "RenameStyleInput"), "Renamed");
  // Read after the typing, so the one request expected below belongs to the accept button alone.
  const uint32_t saves = st.AutoSaves();
  ASSERT_TRUE(st.ClickInPanels("RenameStylePanelAccept"));
  st.Frames(6);
  EXPECT_EQ(StoredName(st.Style(14)), "Renamed");
  EXPECT_STREQ(s->GetSelectStyle()->GetText().c_str(), "Renamed");
  // The editor keeps the name itself as well, next to the header and the save; the three have to
  // agree.
  EXPECT_EQ(s->GetStyleName(), XString("Renamed"));
  EXPECT_EQ(st.AutoSaves(), saves + 1);
  EXPECT_EQ(s->GetNameBackHandlerId(), -1);
  EXPECT_EQ(st.Panel("RenameStylePanel"), nullptr);
  // The cancel button is the third way out.
  s->OnRenamePressed();
  st.Frames(3);
  ASSERT_TRUE(st.ClickInPanels("RenameStylePanelCancel"));
  st.Frames(6);
  EXPECT_EQ(s->GetNameBackHandlerId(), -1);
  EXPECT_EQ(st.Panel("RenameStylePanel"), nullptr);
}

// ---- Deleting ----------------------------------------------------------------------------------

TEST(GameStylesEditor, DeletingSelectsTheStyleInItsPlaceOrTheFirstOwnOrTheFirst) {
  struct Case {
    uint32_t own, shown, next;
  } cases[] = {{3, 14, 14}, {3, 15, 13}, {1, 13, 0}};
  for (const Case& c : cases) {
    Styles st(c.own);
    Store().SetUInt("LastStyleSelected", c.shown, false);
    Main* s = st.Open();
    ASSERT_TRUE(s);
    // Read before the deletion, when the successor is still one place further on: for index 14
    // that is the name at 15, "Mine2". If there is no successor, the name at the expected index is
    // taken.
    const std::string next = c.next < kBuiltIns ? "FEText.Easy" : StoredName(st.Style(c.shown + 1 < st.Count() ? c.shown + 1 : c.next));
    const uint32_t saves = st.AutoSaves();
    s->OnDeletePressed();
    st.Frames(15);
    Q7_PopUpPanel* popUp = nullptr;
    // The number in the pop-up's name is not known here, so the names from "PopUp0" to "PopUp63"
    // are tried until one is found.
    for (uint32_t n = 0; n < 64 && !popUp; ++n)
      popUp = dynamic_cast<Q7_PopUpPanel*>(st.Panel(("PopUp" + std::to_string(n)).c_str()));
    ASSERT_TRUE(popUp);
    // The search starts at the button itself, so a button of the same name elsewhere cannot be
    // pressed by mistake.
    st.ui->Click(FrontEndHarness::UiWorld::Find(popUp->GetButton(0), popUp->GetButton(0)->GetName().c_str()));
    st.Frames(15);
    EXPECT_EQ(st.Count(), kBuiltIns + c.own - 1);
    EXPECT_EQ(s->GetSelectedIndex(), c.next) << c.shown;
    EXPECT_EQ(st.save->GetCurrentSchemeIndex(), c.next);
    // The index alone would not show the change from 14 to 14; the name tells that another style
    // is there now.
    EXPECT_EQ(StoredName(s->GetSelectedStyle()), next) << c.shown;
    EXPECT_EQ(s->IsReadOnly(), c.next < kBuiltIns);
    EXPECT_GT(st.AutoSaves(), saves);
  }
}

// ---- Round trip --------------------------------------------------------------------------------

using VunksTest::Streamed;

// Edits, creates, renames and deletes styles, writes the save to a temporary folder and loads it
// into a second object, which must then match the first style by style.
TEST(GameStylesEditor, TheSavedFileHoldsTheEditedStylesFieldByField) {
  VunksTest::TempFolder folder{"vunks-game-styles"};
  ASSERT_TRUE(folder.IsMade());
  SaveManager::SetSaveRoot(folder.Path().c_str());
  SaveManager::SetGameDataHooks(nullptr, nullptr);
  ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
  SaveData::RegisterContainerClasses();
  {
    // The inner block takes this world down while the save root still points to the temporary
    // folder.
    Styles st;
    st.save->SetCurrentTrophyData(NewData<TrophyData>().Get());
    Store().SetUInt("LastStyleSelected", 13, false);
    Main* s = st.Open();
    ASSERT_TRUE(s);
    // Changes Mine0 before it is copied, so Alpha inherits the health of 150.
    s->GetRuleCell(2)->CycleValue();
    Create(st, s, "Alpha");
    // Alpha has become the current style, so these steps alter its entry and leave that of Mine0
    // alone.
    s->SelectWeapon(4);
    s->OnAmmoPressed();
    s->OnDelayPressed();
    Create(st, s, "Beta");
    s->OnRenamePressed();
    st.Frames(3);
    Type(st, EntryOf(st, "RenameStyleInput"), "Gamma");
    ASSERT_TRUE(st.ClickInPanels("RenameStylePanelAccept"));
    st.Frames(6);
    s->OnDeleteConfirmed();  // Gamma goes; Mine1 ... Alpha stay
    st.Frames(3);

    SaveData::SaveGame(st.save.Get());
    ASSERT_EQ(SaveData::GetLastResult(), SaveData::kResultSuccess);
    // A separate object receives the file, so what is compared below can only have come from the
    // disk.
    ZelPtr<SaveGameData> fresh = NewData<SaveGameData>();
    SaveData::LoadGame(fresh.Get());
    ASSERT_EQ(SaveData::GetLastResult(), SaveData::kResultSuccess);
    ASSERT_EQ(fresh->m_Scheme.GetCount(), st.Count());
    EXPECT_EQ(fresh->GetCurrentSchemeIndex(), st.save->GetCurrentSchemeIndex());
    // Compares the streamed form of each pair, which also covers fields that no control of the
    // editor shows.
    for (uint32_t i = 0; i < st.Count(); ++i)
      EXPECT_EQ(Streamed(st.Style(i)), Streamed(DataElement<SchemeData>(fresh->m_Scheme, i))) << "every field of " << i;
    EXPECT_EQ(StoredName(DataElement<SchemeData>(fresh->m_Scheme, kBuiltIns + 2)), "Alpha");
    // The list panel lists the styles of the player's own first.
    st.data.SetSaveGameData(fresh.Get());
    s->OnSelectStylePressed();
    st.Frames(15);
    ASSERT_TRUE(st.StylesPanel());
    GridList* list = st.StylesPanel()->GetList();
    std::vector<std::string> firsts;
    for (uint32_t row = 0; row < 3; ++row) firsts.push_back(dynamic_cast<Q7_IconTextGridItem*>(list->GetItem(row))->GetText().c_str());
    EXPECT_EQ(firsts, (std::vector<std::string>{"Mine0", "Mine1", "Alpha"}));
    st.Back(15);
    // The world's own save goes back in before fresh, declared after st and so destroyed first, is
    // gone.
    st.data.SetSaveGameData(st.save.Get());
  }
  SaveManager::SetSaveRoot(nullptr);
}

// ---- Leaks -------------------------------------------------------------------------------------

using SetupScreensTest::Census;

TEST(GameStylesEditor, TwentyVisitsLeaveNothingBehindAndTheNetButtonsRoom) {
  Styles st;
  Store().SetUInt("LastStyleSelected", 13, false);
  // One visit opens each kind of panel and leaves it by the back key, then leaves the editor and
  // removes the plain screen too, so that the next visit starts from the same empty stack.
  const auto visit = [&] {
    Main* s = st.Open();
    ASSERT_TRUE(s);
    s->OnSelectStylePressed();
    st.Frames(15);
    st.Back(15);
    s->OnCreatePressed();
    st.Frames(3);
    st.Back(6);
    s->ShowWeaponHelp(3);
    st.Frames(15);
    st.Back(15);
    s->OnBackButton();
    st.Frames(6);
    ASSERT_EQ(st.Editor(), nullptr);
    st.frontEnd->DestroyCurrentScreen();
    st.frontEnd->ClearScreenStack();
    st.Frames(3);
  };
  // A first visit before the census lets whatever is made once and then kept come into being, so
  // that it does not count as a leak.
  visit();
  const int32_t net = ScreenEdgeManager::FindEdge("NetButtonGuideRight");
  // -1 stands for an edge that does not exist at this point; it is compared only if the edge is
  // found again afterwards.
  const float multiplier = net >= 0 ? ScreenEdgeManager::GetEdgeMultiplier(net) : -1.0f;
  const Census before = Census::Take();
  // Twenty rounds make even a single block, instance or edge lost per visit show up as a
  // difference of 20.
  for (int i = 0; i < 20; ++i) visit();
  SetupScreensTest::ExpectSame(before, Census::Take());
  const int32_t netAfter = ScreenEdgeManager::FindEdge("NetButtonGuideRight");
  if (netAfter >= 0) {
    EXPECT_FLOAT_EQ(ScreenEdgeManager::GetEdgeMultiplier(netAfter), multiplier);
  }
}

TEST(GameStylesEditor, TheEditorPutsTheNetButtonsMultiplierBackWhenItGoes) {
  Styles st;
  // Any edge of this name has to be made by a screen first; this one is opened only for that.
  ZelPtr<BaseScreen> keeper = st.ui->OpenScreen(Q7_GenericScreen::StaticClass());
  ASSERT_TRUE(keeper);
  const int32_t net = ScreenEdgeManager::FindEdge("NetButtonGuideRight");
  ASSERT_GE(net, 0);
  // The room as another screen left it.
  const float multiplier = 0.75f;
  ScreenEdgeManager::SetEdgeMultiplier(net, multiplier);
  // Taken before keeper goes, so that the edge and its 0.75 outlast the screen that made it.
  EdgeId held(net);
  keeper.Reset();
  Main* s = st.Open();
  ASSERT_TRUE(s);
  // While the editor is open it takes the room away, so the 0.75 at the end must have been put
  // back.
  EXPECT_EQ(ScreenEdgeManager::GetEdgeMultiplier(held), 0.0f);
  s->OnBackButton();
  st.Frames(6);
  EXPECT_FLOAT_EQ(ScreenEdgeManager::GetEdgeMultiplier(held), multiplier);
}

// ---- Styles from a synced save -----------------------------------------------------------------

TEST(GameStylesEditor, StylesWithAnyValuesAreShownAndSteppedWithoutHarm) {
  // The fixed seed gives the same styles on each run. The numbers are used through a plain
  // remainder because the standard fixes this generator's sequence, but not the results of its
  // distributions.
  std::mt19937 random(7);
  const float floats[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 3e9f, -3e9f, 25.0f, 0.0f, -1.0f, 1e38f};
  // Values around the places where a step or a conversion may go wrong: 9 and 10, the two sides of
  // the signed 32-bit limit, and the two largest numbers.
  const uint32_t words[] = {0u, 1u, 4u, 9u, 10u, 15u, 99u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
  auto word = [&] { return words[random() % (sizeof words / sizeof *words)]; };
  for (int round = 0; round < 6; ++round) {
    Styles st(0);
    for (uint32_t n = 0; n < 3; ++n) {
      // Up to 299 letters, far beyond the 16 that the name panels accept, and possibly none.
      std::string name(static_cast<size_t>(random() % 300), 'W');
      // Between 0 and 59 entries, so that styles with fewer than the 48 weapons and styles with
      // more both occur.
      ZelPtr<SchemeData> style = MakeStyle(name.c_str(), false, static_cast<uint32_t>(random() % 60));
      style->SetTurnTime(floats[random() % 9]);
      style->SetRetreatTime(floats[random() % 9]);
      style->SetMineDetonateTime(word());
      style->SetTurnsToSuddenDeath(word());
      style->SetHealthPerVunk(word());
      style->SetWeaponCrateChancePC(word());
      style->SetUtilityCrateChancePC(word());
      style->SetHealthCrateChancePC(word());
      style->SetHealthInCrates(word());
      style->SetMagnetsOnLand(word());
      style->SetSentryGunsOnLand(word());
      style->SetGameType(word());
      style->SetNumberOfDrums(word());
      for (uint32_t w = 0; w < style->m_WeaponData.GetCount(); ++w) {
        DataElement<WeaponSchemeData>(style->m_WeaponData, w)->SetAmmo(word());
        DataElement<WeaponSchemeData>(style->m_WeaponData, w)->SetTurnDelay(word());
      }
      st.AddStyle(style);
    }
    // The fixture adds no own styles here, so the three random ones are the indexes 13 to 15.
    Store().SetUInt("LastStyleSelected", kBuiltIns + static_cast<uint32_t>(random() % 3), false);
    Main* s = st.Open();
    ASSERT_TRUE(s);
    EXPECT_NE(ValueText(s, 0), "(none)");
    for (uint32_t id = 0; id < Main::kRuleCount; ++id)
      for (int step = 0; step < 3; ++step) s->GetRuleCell(id)->CycleValue();
    s->OnInventoryPressed();
    // Every fifth position, ten in all; as the columns hold four, the steps reach each of the four
    // rows.
    for (uint32_t p = 0; p < 48; p += 5) {
      s->SelectWeapon(p);
      for (int step = 0; step < 3; ++step) {
        s->OnAmmoPressed();
        s->OnDelayPressed();
      }
    }
    st.Frames(5);
    // The fuse and the times keep to what a cell offers once stepped.
    EXPECT_TRUE(std::isfinite(s->GetSelectedStyle()->GetTurnTime()));
    EXPECT_TRUE(std::isfinite(s->GetSelectedStyle()->GetRetreatTime()));
    // A short style has been filled up to 48, while one that had more may keep its surplus
    // entries.
    EXPECT_GE(s->GetSelectedStyle()->m_WeaponData.GetCount(), 48u);
  }
}

TEST(GameStylesEditor, OutOfRangeTimesShowAsTheRowsLowestValue) {
  // None of these fits a signed 32-bit integer, and converting such a float has no defined result
  // in C++, so they have to be caught before the conversion.
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e9f, -3e9f};
  for (const float value : bad) {
    ZelPtr<SchemeData> style = MakeStyle("Odd", false);
    style->SetTurnTime(value);
    style->SetRetreatTime(value);
    // The rows have different lowest values, 15 for the turn time and 0 for the retreat time. The
    // 99 passed in matches neither, so it would be noticed if it came back.
    EXPECT_EQ(Main::RuleValue(*style, 0, 99), 15) << value;
    EXPECT_EQ(Main::RuleValue(*style, 3, 99), 0) << value;
  }
}

}  // namespace
