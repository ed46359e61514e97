// The survival set-up screen's levels, results, first visit, selection and start on the set-up
// screens' world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetupScreenFixture.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/SetupScreens/Q7_BodyCountScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"

namespace {

using SetupScreenTest::BuiltTexts;
using SetupScreenTest::CollectTexts;
using SetupScreenTest::kSixThemes;
using SetupScreenTest::Setup;
using SetupScreenTest::Themes;
using S = Q7_BodyCountScreen;

// The survival screen's world: the game flow's requests recorded; the introduction already seen
// unless the case is a fresh profile.
struct BodyCountWorld : Setup {
  // Base and members are built before this body runs, so the flag goes into the store after Setup
  // is done and before a case can open the screen. With fresh set, nothing is written here and the
  // screen meets a profile without the flag.
  explicit BodyCountWorld(std::vector<std::string> list = kSixThemes, bool fresh = false)
      : themes(std::move(list)) {
    if (!fresh) Store().SetBool(S::kFirstTimeKey, true, false);
  }
  // The cast gives null when another kind of screen opened or none did, so each caller checks the
  // pointer before using it.
  S* OpenBodyCount() { return dynamic_cast<S*>(Open(CLSID_Q7_BodyCountScreen, "Q7_BodyCountScreen")); }
  static SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
  // Levels are numbered from 0 in these keys: level 2 is stored under "Survival2BestScore".
  static void SetBest(uint32_t level, uint32_t score) {
    Store().SetUInt(("Survival" + std::to_string(level) + "BestScore").c_str(), score, false);
  }
  // Null stands for a missing list as well as for an item of another type, so a failed check on
  // the cell covers both.
  static Q7_IconTextGridItem* Cell(S* s, uint32_t i) {
    GridList* list = s->GetRightPanel();
    return list ? dynamic_cast<Q7_IconTextGridItem*>(list->GetItem(i)) : nullptr;
  }
  static std::string Row(S* s, S::PanelControl which) {
    auto* text = dynamic_cast<Q7_StaticText*>(s->GetPanelControl(which));
    return text ? text->GetText().c_str() : "<none>";
  }
  // A missing graphic gives -1 and not 0, because 0 is a real expectation here: the picture of the
  // Lava level.
  static int32_t Picture(S* s) {
    auto* picture = dynamic_cast<Q7_StaticGraphic*>(s->GetPanelControl(S::kThemeIcon));
    return picture && !picture->GetFrames().empty() ? picture->GetFrames()[0] : -1;
  }
  // Pop-ups are named by a running number and the counter is one past the newest: a counter of 3
  // looks for "PopUp2". At 0 there is no number to look for, hence the early return.
  Q7_PopUpPanel* PopUp() const {
    BaseScreen* s = Current();
    if (!s || frontEnd->GetPopUpCounter() == 0) return nullptr;
    return dynamic_cast<Q7_PopUpPanel*>(
        s->FindPanelByName(("PopUp" + std::to_string(frontEnd->GetPopUpCounter() - 1)).c_str()));
  }
  // Members are destroyed in reverse order, so the transitions go first, then the themes, and the
  // Setup base last.
  Themes themes;
  SetupScreenTest::Transitions transitions;
};

// Where a window lies, as the harness reports it.
FrontEndHarness::WindowInfo At(BaseWindow* w) {
  // A null window is searched for under an empty name; callers that need a window check the
  // result's window field before they use the edges.
  return FrontEndHarness::UiWorld::Find(w, w ? w->GetName().c_str() : "");
}

std::string Text(const char* key) { return TextMan::GetInstance()->GetText(key).c_str(); }

TEST(BodyCountScreen, EachThemeIsALevelWithItsPolaroidAndItsPictureInThePanel) {
  BodyCountWorld w;
  S* s = w.OpenBodyCount();
  ASSERT_NE(s, nullptr);
  const struct {
    const char* key;
    int32_t icon, picture;
  } cases[] = {{"Text.Farm", 239, 277},     {"Text.Beach", 236, 274},    {"Text.Sewer", 237, 275},
               {"Text.Spooky", 238, 276},   {"Text.Junkyard", 341, 342}, {"Text.Lava", 0, 0}};
  // These two counts must be fatal checks, as the loop below indexes both the list and the table
  // of cases up to 5.
  ASSERT_EQ(s->GetLevelCount(), 6u);
  ASSERT_EQ(s->GetRightPanel()->GetItemCount(), 6u);
  for (uint32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(cases[i].key);
    EXPECT_STREQ(s->GetLevelKey(i)->c_str(), cases[i].key);
    Q7_IconTextGridItem* cell = BodyCountWorld::Cell(s, i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetId(), static_cast<int32_t>(i));
    EXPECT_STREQ(cell->GetText().c_str(), cases[i].key) << "the key, looked up by the cell";
    EXPECT_EQ(cell->GetIconGraphicId(), cases[i].icon);
    EXPECT_FLOAT_EQ(cell->GetIconRotation(), -0.2f);
    // A press of the cell selects its level.
    ASSERT_TRUE(w.Click(cell->GetName().c_str()));
    // The press is handled over the following frames, so the selection is read only after some
    // have run.
    w.Frames(5);
    EXPECT_EQ(s->GetSelectedLevel(), i);
    EXPECT_EQ(BodyCountWorld::Picture(s), cases[i].picture);
    EXPECT_EQ(BodyCountWorld::Row(s, S::kThemeName), Text(cases[i].key));
    // The selected level's cell alone shows the tick in its bottom-right corner.
    for (uint32_t k = 0; k < 6; ++k) {
      // All six cells are checked after each press, which also proves that the level selected
      // before has lost its flag and its tick. With i at 2, only k at 2 may have either; the
      // corner value is 2 on every cell, ticked or not.
      Q7_IconTextGridItem* other = BodyCountWorld::Cell(s, k);
      EXPECT_EQ(other->HasFlag(BaseWindow::kFlagSelected, false), k == i) << k;
      EXPECT_EQ(other->GetMarkerCorner(), 2) << k;
      EXPECT_EQ(other->GetMarker() != nullptr, k == i) << k;
    }
  }
}

TEST(BodyCountScreen, AFreshProfileShowsTheIntroductionOnceAndSelectsTheFirstLevelWithNoResults) {
  BodyCountWorld w(kSixThemes, true);
  BodyCountWorld::Store().DeleteFiles();
  // Pop-ups are counted relative to this value, so the case does not depend on how many were made
  // earlier.
  const uint32_t before = w.frontEnd->GetPopUpCounter();
  S* s = w.OpenBodyCount();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(w.frontEnd->GetPopUpCounter(), before + 1);
  Q7_PopUpPanel* popUp = w.PopUp();
  ASSERT_NE(popUp, nullptr);
  ASSERT_NE(popUp->GetMessage(), nullptr);
  EXPECT_STREQ(popUp->GetMessage()->GetText().c_str(), "FEText.BodycountIntro");
  ASSERT_NE(popUp->GetButton(0), nullptr);
  EXPECT_STREQ(popUp->GetButton(0)->GetText().c_str(), "FEText.Ok");
  EXPECT_EQ(popUp->GetButton(1), nullptr);
  EXPECT_EQ(popUp->GetBackButtonName(), popUp->GetButton(0)->GetName().c_str()) << "the back key closes it";
  // Written to disk when shown, with the first selection.
  ASSERT_EQ(BodyCountWorld::Store().Load(), ZEL_OK);
  // The load above replaced what memory held, so these values can only come from what the screen
  // itself wrote to disk while opening.
  EXPECT_TRUE(BodyCountWorld::Store().GetBool(S::kFirstTimeKey));
  EXPECT_EQ(BodyCountWorld::Store().GetUInt(S::kLevelKey), 0u);

  EXPECT_EQ(s->GetSelectedLevel(), 0u);
  EXPECT_TRUE(BodyCountWorld::Cell(s, 0)->HasFlag(BaseWindow::kFlagSelected, false));
  for (S::PanelControl row : {S::kHighScore, S::kThemeHighScore, S::kTurns, S::kEnemies}) {
    const std::string text = BodyCountWorld::Row(s, row);
    EXPECT_EQ(text.substr(text.size() - 3), ": 0") << text;
  }
  for (uint32_t c = 0; c < S::kPanelControlCount; ++c)
    EXPECT_TRUE(s->GetPanelControl(static_cast<S::PanelControl>(c))->IsVisible()) << c;
  ASSERT_NE(s->GetGoButton(), nullptr);
  EXPECT_FALSE(s->GetGoButton()->HasFlag(BaseWindow::kFlagDisabled, true));
  // The focus starts on Go, so the key that activates the focused control can start the
  // preselected level.
  EXPECT_EQ(w.Focus(), s->GetGoButton()->GetName().c_str());

  // The next visit shows none.
  ASSERT_NE(w.OpenBodyCount(), nullptr);
  EXPECT_EQ(w.frontEnd->GetPopUpCounter(), before + 1);
}

TEST(BodyCountScreen, ThePanelShowsTheBestOverAllLevelsAndTheSelectedLevelsResults) {
  BodyCountWorld w;
  // The larger score belongs to a level that is not selected at first, so the overall row (25) and
  // the level's own row (10) must differ.
  BodyCountWorld::SetBest(0, 10);
  BodyCountWorld::SetBest(2, 25);
  BodyCountWorld::Store().SetUInt("Survival0VunksKilled", 7, false);
  BodyCountWorld::Store().SetUInt("Survival0TurnsSurvived", 4, false);
  S* s = w.OpenBodyCount();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->GetSelectedLevel(), 0u);
  const std::string label = Text("FEText.BodyCountHighScore");
  EXPECT_EQ(BodyCountWorld::Row(s, S::kHighScore), label + ": 25");
  EXPECT_EQ(BodyCountWorld::Row(s, S::kThemeHighScore), Text("Text.Farm") + " " + label + ": 10");
  EXPECT_EQ(BodyCountWorld::Row(s, S::kEnemies), Text("FEText.BodyCountKilled") + ": 7");
  EXPECT_EQ(BodyCountWorld::Row(s, S::kTurns), Text("FEText.BodyCountSurvived") + ": 4");
  // Level 2 holds the overall best, so both score rows now read 25. It has no kill count stored,
  // and the row must drop to 0 instead of keeping the 7 of level 0.
  s->SelectLevel(2);
  EXPECT_EQ(BodyCountWorld::Row(s, S::kHighScore), label + ": 25");
  EXPECT_EQ(BodyCountWorld::Row(s, S::kThemeHighScore), Text("Text.Sewer") + " " + label + ": 25");
  EXPECT_EQ(BodyCountWorld::Row(s, S::kEnemies), Text("FEText.BodyCountKilled") + ": 0");
}

TEST(BodyCountScreen, ASelectionIsRememberedInMemoryAndNotSavedUntilTheStoreIs) {
  BodyCountWorld w;
  S* s = w.OpenBodyCount();
  ASSERT_NE(s, nullptr);
  // Saving before the selection puts level 0 on disk; the load further down can then tell a value
  // held in memory from a saved one.
  BodyCountWorld::Store().Save();
  s->SelectLevel(3);
  EXPECT_EQ(BodyCountWorld::Store().GetUInt(S::kLevelKey), 3u);
  ASSERT_EQ(BodyCountWorld::Store().Load(), ZEL_OK);
  EXPECT_EQ(BodyCountWorld::Store().GetUInt(S::kLevelKey), 0u) << "the disk still holds the level before";
}

TEST(BodyCountScreen, GoStartsASurvivalGameOnTheLevelAndTheFrontEndComesBackToIt) {
  BodyCountWorld w;
  S* s = w.OpenBodyCount();
  ASSERT_NE(s, nullptr);
  // Level and cards are both chosen before the start, because the start copies them into the game
  // data checked below. Index 3 in the list is "Spooky".
  s->SelectLevel(3);
  s->TogglePlayCards();
  ASSERT_TRUE(s->GetPlayCards());
  s->StartGame();
  EXPECT_EQ(SetupScreenTest::Transitions::Seen(), std::vector<uint32_t>{2});
  GameData* game = w.data.GetGameData();
  ASSERT_NE(game, nullptr);
  EXPECT_STREQ(game->GetThemeName().c_str(), "Spooky");
  EXPECT_EQ(game->GetLogicType(), kLogicTypeSurvival);
  EXPECT_EQ(game->GetCardsGameType(), kCardsGameType_PlayerCards);
  EXPECT_EQ(w.data.GetUIReturnScreen(), static_cast<uint32_t>(kSurvival));

  // The return screen is copied first, then the old screen and the stack are removed, so the stack
  // found afterwards was built entirely by OpenFrontEndScreens.
  w.data.CopyReturnScreenToFeedback();
  w.frontEnd->DestroyCurrentScreen();
  w.frontEnd->ClearScreenStack();
  w.frontEnd->OpenFrontEndScreens();
  w.Frames(15);
  EXPECT_EQ(w.StackNames(), (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_BodyCountScreen"}));
  // The screen is fetched again because the one behind s was destroyed above; s must not be used
  // from here on.
  auto* again = dynamic_cast<S*>(w.Current());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetSelectedLevel(), 3u);
  EXPECT_TRUE(BodyCountWorld::Cell(again, 3)->HasFlag(BaseWindow::kFlagSelected, false));
}

TEST(BodyCountScreen, AStoredLevelPastTheListIsReplacedByTheFirstAndNoThemeLeavesGoDisabled) {
  // Six levels have the indices 0 to 5, so 6 is the first one outside. The largest unsigned value
  // would turn into -1 if it were compared as a signed number.
  for (uint32_t stored : {6u, 7u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(stored);
    BodyCountWorld w;
    BodyCountWorld::Store().SetUInt(S::kLevelKey, stored, false);
    S* s = w.OpenBodyCount();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetSelectedLevel(), 0u);
    EXPECT_EQ(BodyCountWorld::Store().GetUInt(S::kLevelKey), 0u);
    EXPECT_TRUE(BodyCountWorld::Cell(s, 0)->HasFlag(BaseWindow::kFlagSelected, false));
    EXPECT_FALSE(s->GetGoButton()->HasFlag(BaseWindow::kFlagDisabled, true));
  }
  // The empty list is passed explicitly, since leaving the argument out would give the six default
  // themes.
  BodyCountWorld w(std::vector<std::string>{});
  BodyCountWorld::Store().SetUInt(S::kLevelKey, 2, false);
  S* s = w.OpenBodyCount();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetRightPanel()->GetItemCount(), 0u);
  EXPECT_FALSE(s->GetPanelControl(S::kThemeBox)->IsVisible());
  EXPECT_TRUE(s->GetGoButton()->HasFlag(BaseWindow::kFlagDisabled, true));
  // Calling the start directly goes round the disabled button, so this shows that the start itself
  // refuses without a level.
  s->StartGame();
  EXPECT_TRUE(SetupScreenTest::Transitions::Seen().empty());
}

TEST(BodyCountScreen, TheFourResultRowsShareTheBoxBesideThePicture) {
  BodyCountWorld w;
  S* s = w.OpenBodyCount();
  ASSERT_NE(s, nullptr);
  // The windows get their places while frames run, so the edges are read only after two of them.
  w.Frames(2);
  const FrontEndHarness::WindowInfo box = At(s->GetPanelControl(S::kThemeBox));
  ASSERT_NE(box.window, nullptr);
  const float width = box.right - box.left;
  auto edge = [](const char* name) {
    bool found = false;
    const float at = ScreenEdgeManager::FindEdgePosition(name, &found);
    EXPECT_TRUE(found) << name;
    return at;
  };
  // The rows' edges, top to bottom: four rows of one height.
  const float lines[] = {edge("BcScreen_HighScoreTop"), edge("BcScreen_HighScoreBottom"),
                         edge("BcScreen_tHighScoreBottom"), edge("BcScreen_TurnsBottom"),
                         edge("EdgePanelContentsBottom")};
  const float height = lines[0] - lines[1];
  // Without this lower bound, four rows of no height would pass the comparison of equal heights
  // below. Heights are top minus bottom because y grows upwards.
  EXPECT_GT(height, 1.0f);
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(lines[i] - lines[i + 1], height, 0.01f) << i;
  EXPECT_LT(lines[0], box.top);
  EXPECT_GT(lines[4], box.bottom);
  const float innerRight = edge("EdgePanelContentsInnerRight");
  // The rows take the left 70 percent of the box: in a box from 0 to 200 they would end at 140 and
  // the picture would begin there.
  EXPECT_NEAR(innerRight, box.left + 0.7f * width, 0.01f);
  // The picture fills the strip beside the rows, up to the contents' right edge.
  const FrontEndHarness::WindowInfo icon = At(s->GetPanelControl(S::kThemeIcon));
  ASSERT_NE(icon.window, nullptr);
  EXPECT_NEAR(icon.left, innerRight, 0.01f);
  EXPECT_NEAR(icon.right, edge("EdgePanelContentsRight"), 0.01f);
  EXPECT_NEAR(icon.top, lines[0], 0.01f);
  EXPECT_NEAR(icon.bottom, lines[4], 0.01f);
  EXPECT_LT(icon.right, box.right);
}

TEST(BodyCountScreen, EveryTextItShowsIsInTheBuiltTables) {
  BodyCountWorld w(kSixThemes, true);
  // The built texts are put in place before the first lookup and before the screen opens.
  BuiltTexts english;
  std::vector<std::string> keys;
  S::CollectTextKeys(keys);
  for (const std::string& key : kSixThemes) keys.push_back("Text." + key);
  for (const std::string& key : keys) EXPECT_TRUE(TextMan::GetInstance()->HasText(key.c_str())) << key;
  BodyCountWorld::SetBest(1, 12);
  S* s = w.OpenBodyCount();
  ASSERT_NE(s, nullptr);
  for (uint32_t level : {0u, 1u, 5u}) {
    SCOPED_TRACE(level);
    s->SelectLevel(level);
    w.Frames(3);
    std::vector<std::string> texts;
    CollectTexts(s->GetRootWindow(), texts);
    CollectTexts(s->GetPanelParentWindow(), texts);
    // An empty collection would pass the search for "Missing" without checking a single text, so a
    // minimum number is required.
    EXPECT_GT(texts.size(), 10u);
    for (const std::string& text : texts) EXPECT_EQ(text.find("Missing"), std::string::npos) << text;
  }
  // The loop ended on level 5, Lava, which has no score stored; only level 1 was given one.
  EXPECT_EQ(BodyCountWorld::Row(s, S::kThemeHighScore), "Lava Best score: 0");
}

TEST(BodyCountScreen, OpeningAndLeavingItAgainAndAgainLeavesNothingBehind) {
  BodyCountWorld w;
  // A fatal check inside the lambda leaves only the lambda, not the whole test. Each round must
  // end with only "Before" on the stack, so that the next starts from the same state.
  auto cycle = [&] {
    S* s = w.OpenBodyCount();
    ASSERT_NE(s, nullptr);
    w.CycleTeamPanels(s);
    w.frontEnd->RequestBack();
    w.Frames(6);
    ASSERT_EQ(w.StackNames(), std::vector<std::string>{"Before"});
  };
  SetupScreenTest::ExpectVisitsLeaveNothing(cycle);
}

// Theme lists of any length, the stored level anything: the screen opens, shows one cell a theme
// and selects a level inside the list, or none.
TEST(BodyCountScreen, AnyThemeListAndStoredLevelOpenWithoutAReadOutOfRange) {
  // The fixed seed makes each run of the test produce the same lists and levels, so a failure can
  // be repeated.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so the lowest eight are dropped
    // before the remainders are taken.
    return seed >> 8;
  };
  for (int run = 0; run < 12; ++run) {
    std::vector<std::string> names;
    const uint32_t count = next() % 9;
    // The index at the end keeps the names distinct when the same theme is drawn twice, as in
    // "Farm0" and "Farm3".
    for (uint32_t i = 0; i < count; ++i) names.push_back(kSixThemes[next() % kSixThemes.size()] + std::to_string(i));
    // Every third run takes a number of up to 24 bits; the others take 0 to 9, which falls inside
    // the list or just past its end.
    const uint32_t stored = run % 3 == 0 ? next() : next() % 10;
    SCOPED_TRACE(std::to_string(count) + " themes, level " + std::to_string(stored));
    BodyCountWorld w(names);
    BodyCountWorld::Store().SetUInt(S::kLevelKey, stored, false);
    S* s = w.OpenBodyCount();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetRightPanel()->GetItemCount(), count);
    // With five themes a stored 4 is kept and a stored 5 becomes 0. With no themes the level is 0
    // as well, and only the disabled Go button tells that case apart.
    EXPECT_EQ(s->GetSelectedLevel(), count && stored < count ? stored : 0u);
    EXPECT_EQ(BodyCountWorld::Store().GetUInt(S::kLevelKey), count && stored < count ? stored : 0u);
    EXPECT_EQ(s->GetGoButton()->HasFlag(BaseWindow::kFlagDisabled, true), count == 0);
  }
}

}  // namespace
