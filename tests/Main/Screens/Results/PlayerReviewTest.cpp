// The review after a network game on the front end's harness: its rows from the network
// game's results (at most four, names and counts shown as they came), the figures line with a
// missing text, and its way out: the first logic update, or the back key before it, shows the
// screen below; after a network game the front end opens it over the main menu, and an advert
// due is pushed above it, so that it is made only when the advert returns to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Main/Ui/LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/GameFeedbackData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "Main/Network/NetGameFixture.h"
#include "VunksVUD/Screens/Results/PlayerReview.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/MultiTextMenuItem.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "Xrm/XDataResourceManager.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

std::vector<std::string>& Shown() {
  static std::vector<std::string> shown;
  return shown;
}

// The screens around the review, standing in under their class ids: each records its showing.
class AroundScreen : public BaseScreen {
 public:
  void Initialize() override {
    BaseScreen::Initialize();
    Shown().push_back(ZelGetObjectClass()->GetName());
  }
};
class ReviewMenuDouble : public AroundScreen {
  ZEL_DECLARE_CLASS(ReviewMenuDouble, XEntityClass)
};
ZEL_CLASS_RECORD(ReviewMenuDouble, "Q7_MainMenuScreen", CLSID_Q7_MainMenuScreen, &g_VunksVUDUnit, 0);
XEntityClass ReviewMenuDouble::s_Class(&s_ReviewMenuDouble_Record, BaseScreen::StaticClass(),
                                       &ZelFactory<ReviewMenuDouble>);
class ReviewAdvertDouble : public AroundScreen {
  ZEL_DECLARE_CLASS(ReviewAdvertDouble, XEntityClass)
};
ZEL_CLASS_RECORD(ReviewAdvertDouble, "JovAdScreen", CLSID_JovAdScreen, &g_VunksVUDUnit, 0);
XEntityClass ReviewAdvertDouble::s_Class(&s_ReviewAdvertDouble_Record, BaseScreen::StaticClass(),
                                         &ZelFactory<ReviewAdvertDouble>);

bool g_AdvertDue = false;

struct Review : FrontEndTest::LegacyResources {
  explicit Review(World& world, bool withTexts = true) : LegacyResources("PlayerReviewTest"), w(world), ui(world) {
    FrontEndTest::ReplaceClass(CLSID_PlayerReview, PlayerReview::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_MainMenuScreen, ReviewMenuDouble::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_JovAdScreen, ReviewAdvertDouble::StaticClass());
    for (ZelClass* cls : {SaveGameData::StaticClass(), GameData::StaticClass(), GameFeedbackData::StaticClass()})
      FrontEndTest::ReplaceClass(*cls->GetClassId(), cls);
    Shown().clear();
    g_AdvertDue = false;
    UiHooks hooks = GetUiHooks();
    hooks.isAdvertDue = [] { return g_AdvertDue; };
    SetUiHooks(hooks);
    texts = CreateByClassId<TextMan>(CLSID_TextMan);
    if (withTexts)
      for (const auto& [key, text] : {std::pair{"Text.VunksKilled", "Killed"}, std::pair{"Text.VunksLost", "Lost"}})
        textsAdded &= GetDataResourceManager()->AddResource(key, text, 79, XDataResourceManager::kFlagAllowChange) >= 0;
  }
  ~Review() { SetUiHooks({}); }

  // A network game of machines with one player each, of those names, that this machine hosts,
  // into its loading: the name table holds its players.
  bool Players(const std::vector<std::string>& names) {
    net = std::make_unique<NetGameTest::NetGame>(names);
    return net->Open() && net->StartLoading();
  }
  // The review pushed over a plain screen, as the front end's return step does, and made.
  PlayerReview* Open() {
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("TestScreenA", FrontEndTest::CLSID_TestScreenA));
    PlayerReview::ScreenStackPush();
    return dynamic_cast<PlayerReview*>(w.frontEnd->GetCurrentScreen());
  }
  BaseScreen* Current() const { return w.frontEnd->GetCurrentScreen(); }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < w.frontEnd->GetScreenStackDepth(); ++i)
      names.emplace_back(w.frontEnd->GetScreenStackEntry(i)->GetName().c_str());
    return names;
  }
  WindowInfo Find(const char* name) const {
    return UiWorld::Find(Current() ? Current()->GetRootWindow() : nullptr, name);
  }
  static std::string Column(const WindowInfo& row, uint32_t i) {
    auto* item = dynamic_cast<MultiTextMenuItem*>(row.window);
    LimitedSizeText* text = item ? item->GetColumnText(i) : nullptr;
    return text ? text->GetText().c_str() : "(none)";
  }

  World& w;
  UiWorld ui;
  VunksTest::TextStoreGuard store;
  ZelPtr<TextMan> texts;
  bool textsAdded = true;
  std::unique_ptr<NetGameTest::NetGame> net;
  CommonGameData common;
};

TEST(PlayerReview, EachOfTheFirstFourPlayersHasADisabledRowWithNameAndFigures) {
  struct Case {
    const char* what;
    std::vector<std::string> names;  // empty: no network game
  };
  // Names from the peers stay as they came: a text key, colour markup and format marks alike.
  const Case cases[] = {{"four players", {"Alice", "Text.VunksLost", "%COL(255,0,0)%s%d", "Dee"}},
                        {"three players", {"Alice", "Text.VunksLost", "%COL(255,0,0)%s%d"}},
                        {"none", {}}};
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(c.what);
      Review r(world);
      ASSERT_TRUE(r.loaded && r.textsAdded);
      if (!c.names.empty()) {
        ASSERT_TRUE(r.Players(c.names));
      }
      const NetworkMan* net = NetworkMan::GetInstance();
      const uint32_t rows = net ? std::min(net->GetPlayerCount(), 4u) : 0;
      EXPECT_EQ(rows, c.names.size());
      ASSERT_NE(r.Open(), nullptr);
      std::vector<std::string> shown;
      for (uint32_t i = 0; i < 4; ++i) {
        const std::string name = "Player" + std::to_string(i + 1);
        const WindowInfo row = r.Find(name.c_str());
        ASSERT_EQ(row.window != nullptr, i < rows) << name;
        if (!row.window) continue;
        EXPECT_TRUE(row.disabled) << name;
        // The name table's order: by one-byte id, highest first.
        EXPECT_EQ(Review::Column(row, 0), net->GetNameEntry(i)->name.c_str()) << name;
        EXPECT_EQ(Review::Column(row, 1), "Killed 0 Lost 0") << name;
        shown.push_back(Review::Column(row, 0));
      }
      std::vector<std::string> names = c.names;
      std::sort(names.begin(), names.end());
      std::sort(shown.begin(), shown.end());
      EXPECT_EQ(shown, names);
      EXPECT_NE(r.Find(PlayerReview::kListName).window, nullptr);
    });
  }
}

TEST(PlayerReview, AMissingTextShowsTheMissingKeyMessageInItsPlace) {
  WithFrontEnd([](World& world) {
    Review r(world, false);
    ASSERT_TRUE(r.Players({"Alice", "Bob"}));
    ASSERT_NE(r.Open(), nullptr);
    EXPECT_EQ(Review::Column(r.Find("Player1"), 1), "Error: <Text.VunksKilled> Missing 0 Error: <Text.VunksLost> Missing 0");
  });
}

TEST(PlayerReview, TheFirstLogicUpdateOrTheBackKeyBeforeItShowsTheScreenBelow) {
  for (const bool back : {false, true}) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(back ? "the back key" : "the first update");
      Review r(world);
      ASSERT_TRUE(r.Players({"A", "B"}));
      ASSERT_NE(r.Open(), nullptr);
      EXPECT_EQ(r.Stack(), (std::vector<std::string>{"TestScreenA", "PlayerReview"}));
      if (back) r.Current()->GetBackCallback()->execute();
      else r.ui.Frame();
      EXPECT_EQ(r.Stack(), (std::vector<std::string>{"TestScreenA"}));
      EXPECT_EQ(dynamic_cast<PlayerReview*>(r.Current()), nullptr);
      EXPECT_NE(r.Current(), nullptr) << "the screen below is made again";
    });
  }
}

TEST(PlayerReview, AfterANetworkGameItOpensOverTheMainMenuAndBelowADueAdvert) {
  for (const bool advert : {false, true}) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(advert ? "an advert due" : "no advert");
      Review r(world);
      ASSERT_TRUE(r.Players({"A", "B"}));
      r.common.Initialize();
      r.common.SetUIReturnScreen(kPlayerReview);
      r.common.CopyReturnScreenToFeedback();
      g_AdvertDue = advert;
      world.frontEnd->OpenFrontEndScreens();
      if (!advert) {
        EXPECT_EQ(r.Stack(), (std::vector<std::string>{"Q7_MainMenuScreen", "PlayerReview"}));
        ASSERT_NE(dynamic_cast<PlayerReview*>(r.Current()), nullptr);
      } else {
        EXPECT_EQ(r.Stack(), (std::vector<std::string>{"Q7_MainMenuScreen", "PlayerReview", "JovAdScreen"}));
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Q7_MainMenuScreen", "JovAdScreen"})) << "no review made yet";
        r.ui.Frame();
        // The advert leaves: the review is made from its entry and leaves at its first update.
        r.Current()->ReturnToPreviousScreen();
        ASSERT_NE(dynamic_cast<PlayerReview*>(r.Current()), nullptr);
      }
      r.ui.Frame();
      EXPECT_EQ(r.Stack(), (std::vector<std::string>{"Q7_MainMenuScreen"}));
      EXPECT_EQ(Shown().back(), "Q7_MainMenuScreen");
    });
  }
}

}  // namespace
