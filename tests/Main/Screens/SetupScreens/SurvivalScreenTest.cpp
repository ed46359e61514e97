// The older survival screen on the front end's harness (480 x 320): what a fresh profile shows,
// the teams it offers, the clamps of the stored team and theme, following the two choices, the
// start of each theme, and the boxes' places and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GameStylesFixture.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/SetupScreens/SurvivalScreen.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XInput/DisplayMetrics.h"

namespace {

using GameStylesTest::Styles;

using GameStylesTest::ShownText;

// The lambdas that the fixture installs capture nothing, so they record into these two file-level
// lists. The Survival constructor clears both before it opens the screen, which leaves a test only
// with what its own screen asked for.
std::vector<uint32_t> g_Transitions;
std::vector<std::string> g_Statistics;

// Six themes: a level of 6 draws one of them at random.
struct SixThemes : IThemeList {
  // The list is on offer exactly as long as this object lives, since the destructor takes back the
  // registration.
  SixThemes() { Register(this); }
  ~SixThemes() override { Unregister(this); }
  uint32_t GetNumThemes() const override { return 6; }
  // Each name carries its own index, so the start test can tell from "T3" that level 3 was set up.
  // An index past the end gives an empty string, not null.
  const char* GetThemeName(uint32_t i) const override {
    static const char* const names[] = {"T0", "T1", "T2", "T3", "T4", "T5"};
    return i < 6 ? names[i] : "";
  }
  int32_t GetThemeLandscapeSeed(uint32_t i) const override { return static_cast<int32_t>(i) + 1; }
  int32_t FindThemeIndex(const char*) const override { return -1; }
};

// A control of 0 marks a human team. The tests use 1 and 2 for teams the screen must leave out.
struct Team {
  const char* name;
  uint32_t control;
};

struct Survival {
  // The profile is filled before the screen is pushed, because the tests look at what the screen
  // makes of stored values. A negative theme leaves the setting unwritten, which stands for a
  // fresh profile.
  explicit Survival(const std::vector<Team>& teams = {{"Reds", 0}, {"Robot", 1}, {"Blues", 0}}, uint32_t current = 0,
                    int64_t theme = -1) {
    for (const Team& t : teams) {
      ZelPtr<TeamData> team = NewData<TeamData>();
      team->SetTeamName(XString(t.name));
      team->SetControl(t.control);
      team->SetNumVunks(4);
      ZelAppendMFCtr(st.save.Get(), DataFieldOffset(st.save.Get(), &st.save->m_Team), team.Get());
    }
    st.save->SetCurrentTeamIndex(current);
    if (theme >= 0) Store().SetUInt(SurvivalScreen::kThemeSetting, static_cast<uint32_t>(theme), false);
    g_Transitions.clear();
    g_Statistics.clear();
    // The current hooks are copied and one member replaced, so the others stay as they were.
    UiHooks hooks = GetUiHooks();
    hooks.requestGameFlowTransition = [](uint32_t r) { g_Transitions.push_back(r); };
    SetUiHooks(hooks);
    SetStatisticObserver([](const char* category, const char* name, const char* value) {
      g_Statistics.push_back(std::string(category) + "/" + name + "/" + value);
    });
    // A plain screen goes on the stack first, so the survival screen opens on top of another one.
    BaseScreen::ScreenStackPushT<BaseScreen>(*BaseScreen::StaticClass()->GetClassId(), "Before", true);
    st.Frames(3);
    SurvivalScreen::ScreenStackPush();
    st.Frames(10);
  }
  // This body runs before the members are destroyed, so neither hook can be called while the front
  // end is being taken down.
  ~Survival() {
    SetStatisticObserver(nullptr);
    SetUiHooks({});
  }
  static SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
  SurvivalScreen* Screen() const { return dynamic_cast<SurvivalScreen*>(st.Current()); }
  // A null box, an absent row and a row of another type all give null, so callers can ask for a
  // row that should not exist.
  EditMenuItem* Row(ListBox* box, const char* name) const {
    ScrolledMenu* menu = box ? box->GetMenu() : nullptr;
    for (uint32_t i = 0; menu && i < menu->GetItemCount(); ++i)
      if (BaseMenuItem* item = menu->GetItem(i); item && item->GetName() == name) return dynamic_cast<EditMenuItem*>(item);
    return nullptr;
  }
  // A missing row or value text reads as "(none)", so a comparison fails with a readable message
  // instead of following a null pointer.
  std::string Value(ListBox* box, const char* name) const {
    EditMenuItem* row = Row(box, name);
    LimitedSizeText* text = row ? row->GetValueText() : nullptr;
    return text ? text->GetText().c_str() : "(none)";
  }

  // Declared before the styles fixture, so the theme list is registered before that fixture is
  // built and withdrawn after it is gone.
  SixThemes themes;
  Styles st;
};

TEST(SurvivalScreen, AFreshProfileShowsTheFirstThemeAndNoScores) {
  Survival s;
  SurvivalScreen* screen = s.Screen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(s.Value(screen->GetThemeBox(), "Survival"), ShownText("FEText.ThemeManhattan"));
  // The score is shown with a blank in front of the number.
  EXPECT_EQ(s.Value(screen->GetDetailBox(), "TodaysScore"), " 0");
  EXPECT_EQ(s.Value(screen->GetDetailBox(), "BestScore"), " 0");
  EXPECT_EQ(Survival::Store().GetUInt(SurvivalScreen::kThemeSetting), 0u);
  EditMenuItem* today = s.Row(screen->GetDetailBox(), "TodaysScore");
  ASSERT_TRUE(today);
  EXPECT_EQ(today->GetJustification(), TextMenuItem::kJustifyRight);
  EXPECT_EQ(today->GetValueJustification(), TextMenuItem::kJustifyLeft);
  ASSERT_TRUE(screen->GetStartLabel());
  EXPECT_EQ(std::string(screen->GetStartLabel()->GetText().c_str()), ShownText("FEText.StartGame"));
  for (const char* row : {"TodaysScore", "BestScore"})
    EXPECT_EQ(s.Value(screen->GetDetailBox(), row).find("Missing"), std::string::npos);
}

TEST(SurvivalScreen, OffersOnlyHumanTeamsAndClampsTheStoredChoices) {
  {
    // The stored index counts the robot team too: index 2 is Blues, which is entry 1 of the list
    // on offer.
    Survival s({{"Reds", 0}, {"Robot", 1}, {"Blues", 0}}, 2);
    const TextIdList* teams = s.Screen()->GetTeamList();
    ASSERT_EQ(teams->GetCount(), 2u);
    EXPECT_STREQ(teams->GetText(0), "Reds");
    EXPECT_STREQ(teams->GetText(1), "Blues");
    EXPECT_EQ(s.Value(s.Screen()->GetTeamBox(), "Team"), "Blues");
  }
  {
    // Past the list: the last team, and the index written back.
    Survival s({{"Reds", 0}, {"Blues", 0}}, 9, 40);
    EXPECT_EQ(s.Value(s.Screen()->GetTeamBox(), "Team"), "Blues");
    // The stored 9 is past both teams and comes back as 1, the last index.
    EXPECT_EQ(s.st.save->GetCurrentTeamIndex(), 1u);
    // The theme is clamped differently from the team: the stored 40 falls back to the first theme,
    // not to the last.
    EXPECT_EQ(s.Value(s.Screen()->GetThemeBox(), "Survival"), ShownText("FEText.ThemeManhattan"));
  }
  {
    // No human team: no team row, and the current team stays.
    Survival s({{"Robot", 1}, {"Droid", 2}}, 1);
    ASSERT_TRUE(s.Screen());
    // The item itself must be absent as well as the row in the box.
    EXPECT_FALSE(s.Screen()->GetTeamItem());
    EXPECT_FALSE(s.Row(s.Screen()->GetTeamBox(), "Team"));
    EXPECT_EQ(s.st.save->GetCurrentTeamIndex(), 1u);
  }
}

TEST(SurvivalScreen, FollowsTheThemeAndTeamChoices) {
  Survival s({{"Reds", 0}, {"Robot", 1}, {"Blues", 0}}, 0);
  // Scores are stored under a key holding the theme's number. They are written after the screen
  // has opened, so the new values can appear only if the choice of theme 4 makes the screen read
  // them.
  Survival::Store().SetUInt("Survival4CurrentScore", 120, false);
  Survival::Store().SetUInt("Survival4BestScore", 900, false);
  s.Screen()->SetThemeSelection(4);
  s.st.Frames(2);
  EXPECT_EQ(s.Value(s.Screen()->GetDetailBox(), "TodaysScore"), " 120");
  EXPECT_EQ(s.Value(s.Screen()->GetDetailBox(), "BestScore"), " 900");
  EXPECT_EQ(Survival::Store().GetUInt(SurvivalScreen::kThemeSetting), 4u);
  // Entry 1 of the list is Blues, but the profile stores 2, since the robot team keeps its place
  // there.
  s.Screen()->SetTeamSelection(1);
  s.st.Frames(2);
  EXPECT_EQ(s.st.save->GetCurrentTeamIndex(), 2u);
}

TEST(SurvivalScreen, StartSetsUpTheThemesLevelAndAsksForTheGame) {
  // Themes 0 and 1 share level 0 and differ in the statistic, while 2 to 5 each use the level of
  // their own number. A null statistic means that nothing at all may be logged.
  const struct {
    uint32_t theme;
    uint32_t level;  // 6: any of the six
    const char* statistic;
  } cases[] = {{0, 0, "Manhattan"}, {1, 0, "Medieval"}, {2, 2, "Sport"}, {3, 3, nullptr},
               {4, 4, nullptr},     {5, 5, nullptr},    {6, 6, "Random"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theme);
    Survival s({{"Reds", 0}}, 0, c.theme);
    ASSERT_TRUE(s.Screen());
    // Another return screen is set first, so the check below passes only if the start itself
    // writes the survival screen.
    s.st.data.SetUIReturnScreen(kMainMenu);
    s.Screen()->OnStart();
    EXPECT_EQ(s.st.data.GetUIReturnScreen(), static_cast<uint32_t>(kSurvival));
    // Exactly one request is allowed, so a second transition would fail here too.
    EXPECT_EQ(g_Transitions, std::vector<uint32_t>{2});
    const GameData* game = s.st.data.GetGameData();
    ASSERT_TRUE(game);
    const std::string theme = game->GetThemeName().c_str();
    // For the random theme, only the form of the name is checked, since any of the six may be
    // drawn.
    if (c.level < 6)
      EXPECT_EQ(theme, "T" + std::to_string(c.level));
    else
      EXPECT_TRUE(theme.size() == 2 && theme[0] == 'T') << theme;
    const std::vector<std::string> logged =
        c.statistic ? std::vector<std::string>{std::string("Single Player/Body Count/") + c.statistic}
                    : std::vector<std::string>{};
    EXPECT_EQ(g_Statistics, logged);
  }
}

TEST(SurvivalScreen, TheBoxesLieAtTheirDesignPlacesInTheirColours) {
  Survival s;
  SurvivalScreen* screen = s.Screen();
  const struct {
    ListBox* box;
    float y;
    uint32_t colour;
  } boxes[] = {{screen->GetThemeBox(), 8, 0xFF84450Cu}, {screen->GetTeamBox(), 120, 0xFF84450Cu},
               {screen->GetDetailBox(), -7, 0xFF4F2A07u}};
  for (const auto& b : boxes) {
    ASSERT_TRUE(b.box);
    // The vertical places go through the horizontal display scale as well, and half a unit of
    // difference is allowed.
    EXPECT_NEAR(b.box->GetPosition().y, ScaleToDisplayX(b.y), 0.5f);
    EXPECT_EQ(b.box->GetColour(), b.colour);
  }
  EXPECT_FALSE(screen->GetDetailBox()->IsBorderOn());
}

}  // namespace
