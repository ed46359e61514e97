// The firing-range set-up screen's theme list, its choice, its start and its return, on the set-up
// screens' world.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Census.h"
#include "SetupScreenFixture.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/SetupScreens/Q7_PracticeScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "XBase/XRandom.h"

namespace {

using SetupScreenTest::kSixThemes;
using SetupScreenTest::Setup;
using SetupScreenTest::Themes;
using SetupScreenTest::Transitions;
using S = Q7_PracticeScreen;

// The practice screen's world: six themes unless the case says otherwise, the game flow's
// requests recorded.
struct PracticeWorld : Setup {
  // The base Setup is complete before the theme list registers itself and the recorder takes over
  // the hook. Destruction runs the other way: the hook is restored and the list unregistered
  // before ~Setup closes whatever screens are still open.
  explicit PracticeWorld(std::vector<std::string> list = kSixThemes, uint32_t current = 0)
      : Setup(2, 4, current), themes(std::move(list)) {}
  S* OpenPractice() { return dynamic_cast<S*>(Open(CLSID_Q7_PracticeScreen, "Q7_PracticeScreen")); }
  BasePanel* ContentPanel() const { return Panel("ContentPanel"); }
  // False both for a hidden panel and when the current screen has no such panel, so a case that
  // needs the panel itself has to check the pointer.
  bool ContentShown() const {
    BasePanel* panel = ContentPanel();
    return panel && panel->HasPanelFlag(BasePanel::kShown);
  }
  static TextButtonGridItem* Cell(S* s, uint32_t i) {
    GridList* grid = s->GetContentGrid();
    return grid ? TextButtonGridItem::Cast(grid->GetItem(i)) : nullptr;
  }
  // A screen without a Go button counts as not enabled.
  static bool GoEnabled(S* s) { return s->GetGoButton() && !s->GetGoButton()->HasFlag(BaseWindow::kFlagDisabled, true); }
  // A press of the cell where the harness says it lies.
  void Press(BaseWindow* w) {
    // A fatal assertion returns from Press only. The calling test goes on with the failure
    // recorded, and the null window is never asked for its name.
    ASSERT_NE(w, nullptr);
    // The theme cells all share the name "ThemeText", so the search starts at the window itself.
    // From the screen's root the name alone could not tell one cell from another.
    ui->Click(FrontEndHarness::UiWorld::Find(w, w->GetName().c_str()));
    // Fifteen frames of 20 ms give the panel 300 ms to open or close before the caller looks at
    // it.
    Frames(15);
  }
  Themes themes;
  Transitions transitions;
};

TEST(PracticeScreen, TheThemeListOpensWithTheScreenWithEachThemeInOrderThenRandom) {
  PracticeWorld w;
  S* s = w.OpenPractice();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(w.ContentShown());
  ASSERT_NE(s->GetContentTitle(), nullptr);
  EXPECT_STREQ(s->GetContentTitle()->GetText().c_str(), "Select Theme");
  GridList* grid = s->GetContentGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetItemCount(), 7u);
  for (uint32_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    TextButtonGridItem* cell = PracticeWorld::Cell(s, i);
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->GetName().c_str(), "ThemeText");
    EXPECT_EQ(cell->GetId(), static_cast<int32_t>(i));
    // The std::string on the right makes this compare characters, not pointers. Index 5 expects
    // "Lava", the last theme, and index 6 expects "Random".
    EXPECT_EQ(cell->GetText().c_str(), i < 6 ? kSixThemes[i] : std::string("Random"));
  }
  // The title, the right-hand row and Go, disabled until a theme is picked.
  const FrontEndHarness::WindowInfo title = w.Find("GnrcScrnTitle");
  ASSERT_NE(title.window, nullptr);
  auto* titleText = dynamic_cast<Q7_StaticText*>(title.window);
  ASSERT_NE(titleText, nullptr);
  EXPECT_STREQ(titleText->GetText().c_str(), "FEText.FiringRange") << "the key, looked up by the text";
  ASSERT_NE(s->GetSelectRow(), nullptr);
  EXPECT_STREQ(s->GetSelectRow()->GetText().c_str(), "Select Theme");
  EXPECT_EQ(s->GetRightPanel()->GetItemCount(), 1u);
  EXPECT_FALSE(PracticeWorld::GoEnabled(s));
  // Called directly, past the disabled button, so this checks the screen's own refusal and not
  // just the button's state.
  s->StartGame();
  EXPECT_TRUE(Transitions::Seen().empty()) << "nothing starts before a pick";
}

TEST(PracticeScreen, APickHidesTheListKeepsTheThemeAndEnablesGo) {
  PracticeWorld w;
  S* s = w.OpenPractice();
  ASSERT_NE(s, nullptr);
  // Index 2 of Farm, Beach, Sewer is the "Sewer" expected on the row below.
  w.Press(PracticeWorld::Cell(s, 2));
  EXPECT_FALSE(w.ContentShown());
  EXPECT_TRUE(s->HasChosenTheme());
  EXPECT_EQ(s->GetChosenTheme(), 2u);
  EXPECT_STREQ(s->GetSelectRow()->GetText().c_str(), "Sewer");
  EXPECT_TRUE(PracticeWorld::GoEnabled(s));
  EXPECT_EQ(w.Focus(), s->GetGoButton()->GetName().c_str());
}

TEST(PracticeScreen, RandomPicksTheThemeDrawnWhenTheListWasBuiltFromThePresentationGenerator) {
  PracticeWorld w;
  std::set<uint32_t> picked;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // The presentation generator gets a new seed each round while the game-state generator always
    // restarts from 99. Both must be seeded before the screen opens, because building the list is
    // what makes the draw.
    ZelLocalRandSeed(seed);
    ZelRandSeed(99);
    const XRandom::State_t before = *ZelRandGetState();
    S* s = w.OpenPractice();
    ASSERT_NE(s, nullptr);
    const XRandom::State_t after = *ZelRandGetState();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the game-state generator is left alone";
    TextButtonGridItem* random = PracticeWorld::Cell(s, 6);
    ASSERT_NE(random, nullptr);
    ASSERT_NE(random->GetCallback(), nullptr);
    // Twice in one list: the same theme both times.
    random->GetCallback()->execute();
    const uint32_t first = s->GetChosenTheme();
    random->GetCallback()->execute();
    EXPECT_EQ(s->GetChosenTheme(), first);
    // Six themes have indices 0 to 5, so the draw must never give 6, the Random cell's own index.
    EXPECT_LT(first, 6u);
    picked.insert(first);
    w.frontEnd->RequestBack();
    w.Frames(6);
  }
  // The seeds are fixed, so the outcome repeats from run to run. A draw that ignored the generator
  // would leave a single theme in the set.
  EXPECT_GT(picked.size(), 1u) << "each list draws anew";
}

TEST(PracticeScreen, AClosedListOpensAgainFromTheRightHandRow) {
  PracticeWorld w;
  S* s = w.OpenPractice();
  ASSERT_NE(s, nullptr);
  // The back button hangs under the panels' parent window, not the screen's root, hence
  // ClickInPanels.
  ASSERT_TRUE(w.ClickInPanels("BackButton"));
  w.Frames(15);
  EXPECT_FALSE(w.ContentShown());
  EXPECT_FALSE(PracticeWorld::GoEnabled(s));
  EXPECT_EQ(w.StackNames().back(), "Q7_PracticeScreen");
  w.Press(s->GetSelectRow());
  EXPECT_TRUE(w.ContentShown());
  // Still six themes and Random: opening again must not add a second set of cells to the first.
  ASSERT_EQ(s->GetContentGrid()->GetItemCount(), 7u);
  // The back key closes the list, not the screen; the row opens it once more, and a pick there
  // is kept.
  w.frontEnd->RequestBack();
  w.Frames(15);
  EXPECT_FALSE(w.ContentShown());
  EXPECT_EQ(w.StackNames().back(), "Q7_PracticeScreen");
  w.Press(s->GetSelectRow());
  ASSERT_TRUE(w.ContentShown());
  w.Press(PracticeWorld::Cell(s, 4));
  EXPECT_EQ(s->GetChosenTheme(), 4u);
  EXPECT_STREQ(s->GetSelectRow()->GetText().c_str(), "Junkyard");
  // With the list closed, the back key leaves the screen.
  w.frontEnd->RequestBack();
  w.Frames(6);
  EXPECT_EQ(w.StackNames(), std::vector<std::string>{"Before"});
}

TEST(PracticeScreen, KeysPickAThemeInTheListAndReachGo) {
  PracticeWorld w;
  S* s = w.OpenPractice();
  ASSERT_NE(s, nullptr);
  BasePanel* panel = w.ContentPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_STREQ(panel->GetNavigation().GetSelected().c_str(), "GridTeam");
  // Key 4 is select. The focus starts on the grid, so with no movement first it takes the cell
  // selected there.
  w.Key(4, 15);
  EXPECT_TRUE(s->HasChosenTheme());
  EXPECT_FALSE(w.ContentShown());
  EXPECT_EQ(w.Focus(), s->GetGoButton()->GetName().c_str());
  // The pick has moved the focus to Go, so the same key now starts the game and exactly one
  // request is recorded.
  w.Key(4, 3);
  EXPECT_EQ(Transitions::Seen(), std::vector<uint32_t>{2});
}

// The player's saved team is current at index 3: the game's current team is still the player's,
// the first of the game's four.
TEST(PracticeScreen, GoStartsTheFiringRangeOnThePickedThemeAndTheFrontEndComesBackToIt) {
  PracticeWorld w(kSixThemes, 3);
  S* s = w.OpenPractice();
  ASSERT_NE(s, nullptr);
  w.Press(PracticeWorld::Cell(s, 2));
  ASSERT_TRUE(PracticeWorld::GoEnabled(s));
  s->StartGame();
  EXPECT_EQ(Transitions::Seen(), std::vector<uint32_t>{2});
  GameData* game = w.data.GetGameData();
  ASSERT_NE(game, nullptr);
  EXPECT_STREQ(game->GetThemeName().c_str(), "Sewer");
  EXPECT_EQ(game->GetLogicType(), kLogicTypeFireingRange);
  EXPECT_EQ(game->GetCurrentTeam(), 0u);
  ASSERT_EQ(game->m_Team.GetCount(), 4u);
  // The save holds Own0, Own1, Builtin0, Builtin1 and so on, so saved index 3 is Builtin1. The
  // game puts that team first, which is why its current index is 0 and not 3.
  EXPECT_STREQ(DataElement<TeamData>(game->m_Team, 0)->GetTeamNameId().c_str(), "Builtin1");
  EXPECT_EQ(w.data.GetUIReturnScreen(), static_cast<uint32_t>(kWarZone));

  // The return screen has to be copied over before the front end is opened again, as the rebuilt
  // stack is expected to lead back to this screen.
  w.data.CopyReturnScreenToFeedback();
  // The screen behind s is gone from here on; the checks below use the newly made one.
  w.frontEnd->DestroyCurrentScreen();
  w.frontEnd->ClearScreenStack();
  w.frontEnd->OpenFrontEndScreens();
  w.Frames(15);
  EXPECT_EQ(w.StackNames(), (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_PracticeScreen"}));
  auto* again = dynamic_cast<S*>(w.Current());
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(w.ContentShown()) << "a new screen, its list open and nothing picked";
  EXPECT_FALSE(again->HasChosenTheme());
  EXPECT_FALSE(PracticeWorld::GoEnabled(again));
}

TEST(PracticeScreen, WithoutAThemeTheListIsEmptyWithoutRandomAndGoStaysDisabled) {
  PracticeWorld w(std::vector<std::string>{});
  S* s = w.OpenPractice();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(w.ContentShown());
  EXPECT_STREQ(s->GetContentTitle()->GetText().c_str(), "Select Theme");
  EXPECT_EQ(s->GetContentGrid()->GetItemCount(), 0u);
  EXPECT_FALSE(PracticeWorld::GoEnabled(s));
  // Index 0 is already out of range for an empty list, so the choice must be refused.
  s->OnThemeChosen(0);
  EXPECT_FALSE(s->HasChosenTheme());
  EXPECT_FALSE(PracticeWorld::GoEnabled(s));
  s->StartGame();
  EXPECT_TRUE(Transitions::Seen().empty());
}

TEST(PracticeScreen, EveryTextItShowsIsInTheBuiltTables) {
  PracticeWorld w;
  // Declared after the world because it loads into the text manager that Setup creates, and so
  // also unloaded before that manager goes. It must come before the screen opens, so that the
  // texts are looked up in the loaded tables.
  SetupScreenTest::BuiltTexts english;
  std::vector<std::string> keys;
  S::CollectTextKeys(keys);
  for (const std::string& key : keys) EXPECT_TRUE(TextMan::GetInstance()->HasText(key.c_str())) << key;
  S* s = w.OpenPractice();
  ASSERT_NE(s, nullptr);
  for (bool picked : {false, true}) {
    SCOPED_TRACE(picked);
    if (picked) w.Press(PracticeWorld::Cell(s, 1));
    std::vector<std::string> texts;
    SetupScreenTest::CollectTexts(s->GetRootWindow(), texts);
    SetupScreenTest::CollectTexts(s->GetPanelParentWindow(), texts);
    // The lower bounds keep the loop below from passing on an empty collection. The open list
    // alone brings seven cell labels; after the pick far fewer texts remain.
    EXPECT_GT(texts.size(), picked ? 3u : 10u);
    for (const std::string& text : texts) EXPECT_EQ(text.find("Missing"), std::string::npos) << text;
  }
}

TEST(PracticeScreen, OpeningAndLeavingItAgainAndAgainLeavesNothingBehind) {
  PracticeWorld w;
  auto cycle = [&] {
    S* s = w.OpenPractice();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(w.ContentShown());
    s->HideContentPanel();
    w.Frames(15);
    s->OpenThemeList();
    w.Frames(15);
    ASSERT_TRUE(w.ContentShown());
    w.Press(PracticeWorld::Cell(s, 1));
    s->ShowTeamOptions(s->GetCurrentTeam());
    w.Frames(10);
    // The panel may not have been made, and kNoPanel is not an id to hand to HidePanel.
    if (s->GetTeamOptionPanelId() != Q7_GenericGameScreen::kNoPanel)
      s->HidePanel(static_cast<int32_t>(s->GetTeamOptionPanelId()));
    w.Frames(15);
    s->ShowTeamSelection();
    w.Frames(10);
    if (s->GetTeamSelectionPanelId() != Q7_GenericGameScreen::kNoPanel)
      s->HidePanel(static_cast<int32_t>(s->GetTeamSelectionPanelId()));
    w.Frames(15);
    w.frontEnd->RequestBack();
    w.Frames(6);
    ASSERT_EQ(w.StackNames(), std::vector<std::string>{"Before"});
  };
  cycle();  // the first visit makes what every later one shares
  const SetupScreensTest::Census before = SetupScreensTest::Census::Take();
  // Anything one visit leaves behind adds up twenty times before the second count.
  for (int i = 0; i < 20; ++i) cycle();
  SetupScreensTest::ExpectSame(before, SetupScreensTest::Census::Take());
}

}  // namespace
