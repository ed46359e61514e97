// The quick-start screen on the front end's harness: the game's own layout text with its
// "Difficulty" box raised 5 and the five rows the screen adds, what each of the three choices
// sets up and asks for (the statistic and the usage event seen through their observers), the
// keys, a click and back, a layout without the box, and the box inside the display on the
// smallest and a large display.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Main/Ui/LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameFeedbackData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Screens/QuickStartScreen.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

std::vector<uint32_t> g_Requests;
void RecordRequest(uint32_t request) { g_Requests.push_back(request); }
std::vector<std::string> g_Events;
void RecordEvent(const char* category, const char* action, const char* label, bool timed) {
  g_Events.push_back(std::string(category) + "/" + action + "/" + label + (timed ? " timed" : ""));
}
std::vector<std::string> g_Statistics;
void RecordStatistic(const char* category, const char* name, const char* value) {
  g_Statistics.push_back(std::string(category) + "/" + name + "/" + value);
}

std::string GameLayout() {
  std::ifstream in(std::string(VUNKS_SOURCE_DIR) + "/Data/common/FrontEnd/QuickGame.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The screen's world: its class, the layout text as file 193, the legacy resources, a game
// set-up object, the game flow's requests and the observers recorded.
struct QuickStart : FrontEndTest::LegacyResources {
  explicit QuickStart(World& world, const std::string& layout = GameLayout(), float width = 480, float height = 320)
      : LegacyResources("QuickStartScreenTest"), w(world), ui(world, width, height) {
    FrontEndTest::ReplaceClass(CLSID_QuickStartScreen, QuickStartScreen::StaticClass());
    std::vector<std::string> files(QuickStartScreen::kLayoutText + 1);
    files[QuickStartScreen::kLayoutText] = layout;
    const std::string packed = ParserMan::BuildPackedData(files);
    parsed = parser.LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                         static_cast<uint32_t>(packed.size())) == ZEL_OK;
    for (ZelClass* cls : {SaveGameData::StaticClass(), GameData::StaticClass(), LandRefData::StaticClass(),
                          TeamData::StaticClass(), SchemeData::StaticClass(), WeaponSchemeData::StaticClass(),
                          GameFeedbackData::StaticClass(), StringName::StaticClass()})
      FrontEndTest::ReplaceClass(*cls->GetClassId(), cls);
    data.Initialize();
    UiHooks hooks = GetUiHooks();
    hooks.requestGameFlowTransition = &RecordRequest;
    SetUiHooks(hooks);
    Analytics::SetObserver(&RecordEvent);
    SetStatisticObserver(&RecordStatistic);
    g_Requests.clear();
    g_Events.clear();
    g_Statistics.clear();
  }
  ~QuickStart() {
    Analytics::SetObserver(nullptr);
    SetStatisticObserver(nullptr);
    SetUiHooks({});
  }

  // The screen pushed over a screen below it, as the front end pushes it, and two frames.
  QuickStartScreen* Open() {
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("BaseScreen", CLSID_BaseScreen));
    QuickStartScreen::ScreenStackPush();
    ui.Frames(2);
    return Screen();
  }
  QuickStartScreen* Screen() const { return dynamic_cast<QuickStartScreen*>(w.frontEnd->GetCurrentScreen()); }
  ListBox* Box() const {
    QuickStartScreen* s = Screen();
    return s ? dynamic_cast<ListBox*>(s->GetRootWindow()->FindChild(QuickStartScreen::kMenuBoxName)) : nullptr;
  }
  GameData* Game() { return data.GetGameData(); }

  World& w;
  UiWorld ui;
  ParserMan parser;
  bool parsed = false;
  CommonGameData data;
};

TEST(QuickStartScreen, EachChoiceSetsUpItsQuickGameAndAsksForTheGame) {
  const struct {
    const char* item;
    uint32_t difficulty;
    uint32_t controller;
    const char* label;
  } cases[] = {
      {"Beginner", kGameBeginner, 4, "easy"},
      {"Intermediate", kGameIntermediate, 1, "normal"},
      {"Professional", kGamePro, 5, "hard"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    WithFrontEnd([&](World& w) {
      QuickStart q(w);
      ASSERT_TRUE(q.loaded && q.parsed);
      QuickStartScreen* screen = q.Open();
      ASSERT_TRUE(screen);
      ASSERT_TRUE(q.ui.Click(screen->GetRootWindow(), c.item));
      EXPECT_EQ(g_Statistics, (std::vector<std::string>{std::string("Single Player/quickgame/") + c.label}));
      ASSERT_FALSE(g_Events.empty());
      EXPECT_EQ(g_Events.front(), std::string("Single Player/quickgame/") + c.label + " timed");
      EXPECT_EQ(g_Requests, (std::vector<uint32_t>{2}));
      GameData* game = q.Game();
      ASSERT_TRUE(game);
      EXPECT_EQ(static_cast<uint32_t>(game->GetDifficulty()), c.difficulty);
      ASSERT_EQ(game->m_Team.GetCount(), 2u);
      EXPECT_EQ(DataElement<TeamData>(game->m_Team, 1)->GetControl(), c.controller);
      // After the match the front end opens on the main menu, not on this screen.
      EXPECT_EQ(game->GetUIScreen(), kMainMenu);
    });
  }
}

TEST(QuickStartScreen, TheBoxStandsFiveHigherWithItsFiveRows) {
  WithFrontEnd([](World& w) {
    QuickStart q(w);
    ASSERT_TRUE(q.loaded && q.parsed);
    ASSERT_TRUE(q.Open());
    ListBox* box = q.Box();
    ASSERT_TRUE(box);
    // The layout puts the box at y -20.
    EXPECT_FLOAT_EQ(box->GetPosition().y, -15.0f);
    ScrolledMenu* menu = box->GetMenu();
    ASSERT_EQ(menu->GetItemCount(), 5u);
    const struct {
      const char* name;
      float height;
    } rows[] = {{"Beginner", 30}, {"Pad", 5}, {"Intermediate", 30}, {"Pad", 5}, {"Professional", 30}};
    for (uint32_t i = 0; i < 5; ++i) {
      EXPECT_EQ(menu->GetItem(i)->GetName(), rows[i].name) << i;
      // The height given to the menu is the row's text size.
      EXPECT_FLOAT_EQ(menu->GetItem(i)->GetTextSize(), rows[i].height) << rows[i].name;
    }
    EXPECT_TRUE(q.Screen()->GetBackCallback());
  });
}

TEST(QuickStartScreen, DownAndSelectChooseTheSecondRowAndBackReturnsBelow) {
  WithFrontEnd([](World& w) {
    QuickStart q(w);
    ASSERT_TRUE(q.loaded && q.parsed);
    ASSERT_TRUE(q.Open());
    FrontEndHarness::ScriptedPad::RaiseKey(ControlNavigationMap::kKeyDown);
    q.ui.Frames(3);
    EXPECT_TRUE(g_Requests.empty());
    FrontEndHarness::ScriptedPad::RaiseKey(ControlNavigationMap::kKeySelect);
    q.ui.Frames(3);
    EXPECT_EQ(g_Statistics, (std::vector<std::string>{"Single Player/quickgame/normal"}));
    EXPECT_EQ(g_Requests, (std::vector<uint32_t>{2}));
  });
  WithFrontEnd([](World& w) {
    QuickStart q(w);
    ASSERT_TRUE(q.Open());
    ASSERT_EQ(w.frontEnd->GetScreenStackDepth(), 2u);
    w.frontEnd->RequestBack();
    q.ui.Frames(3);
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 1u);
    EXPECT_FALSE(q.Screen());
    ASSERT_TRUE(w.frontEnd->GetCurrentScreen());
    EXPECT_STREQ(w.frontEnd->GetCurrentScreen()->GetClass()->GetName(), "BaseScreen");
    EXPECT_TRUE(g_Requests.empty());
  });
}

TEST(QuickStartScreen, ALayoutWithoutTheBoxBuildsNoRowAndNoBackCallback) {
  WithFrontEnd([](World& w) {
    QuickStart q(w, "StaticText\n{\n\tId =Title\n\tText =FEText.Layout.QuickGameTitle\n}\n");
    ASSERT_TRUE(q.parsed);
    QuickStartScreen* screen = q.Open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->GetRootWindow()->FindChild("Title"));
    EXPECT_FALSE(screen->GetRootWindow()->FindChild("Beginner"));
    EXPECT_FALSE(screen->GetBackCallback());
    EXPECT_EQ(screen->GetBackHandlerId(), -1);
  });
}

// Each row of the box inside the display and inside the box, its text no wider than the box,
// on the smallest display and on a large one.
TEST(QuickStartScreen, TheBoxAndItsRowsLieInsideTheDisplay) {
  for (const auto& [width, height] : {std::pair{480.0f, 320.0f}, std::pair{1920.0f, 1080.0f}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(width)));
    WithFrontEnd([&](World& w) {
      QuickStart q(w, GameLayout(), width, height);
      ASSERT_TRUE(q.loaded && q.parsed);
      ASSERT_TRUE(q.Open());
      q.ui.Frames(3);
      ListBox* box = q.Box();
      ASSERT_TRUE(box);
      const XVector3 centre = box->GetAbsolutePosition();
      const XVector2f size = box->GetSize();
      const float left = centre.x - size.x / 2, right = centre.x + size.x / 2;
      const float bottom = centre.y - size.y / 2, top = centre.y + size.y / 2;
      EXPECT_GE(left, -width / 2);
      EXPECT_LE(right, width / 2);
      EXPECT_GE(bottom, -height / 2);
      EXPECT_LE(top, height / 2);
      ScrolledMenu* menu = box->GetMenu();
      for (const char* name : {"Beginner", "Intermediate", "Professional"}) {
        const FrontEndHarness::WindowInfo row = UiWorld::Find(box, name);
        ASSERT_TRUE(row.window) << name;
        EXPECT_TRUE(row.visible) << name << " is not shown";
        const XVector3 at = row.window->GetAbsolutePosition();
        EXPECT_GE(at.y, bottom) << name;
        EXPECT_LE(at.y, top) << name;
        EXPECT_LE(static_cast<BaseMenuItem*>(row.window)->GetWidth(), size.x) << name;
        // Legible: the row's text at least the size of the smallest display's.
        EXPECT_GE(row.window->GetTextSize(), 30.0f * height / 320.0f - 0.01f) << name;
      }
      EXPECT_EQ(menu->CountShownItems(), 5u);
    });
  }
}

}  // namespace
