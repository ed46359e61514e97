// The older start screen: the version marker's one deletion of the suspended match, the menu
// box's rows and their size edges, the coins label, the developer icon, the advert request on
// the first update, what Initialize and CleanUp set, and where each control leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OlderMenusFixture.h"
#include "VunksVUD/Data/SaveData.h"
#include <memory>

#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"

namespace {

using namespace OlderMenus;

// The bundle version is part of the key, so each version has a marker of its own: version "1.2"
// would give "alreadyDel1.2", and an update finds no marker yet.
std::string VersionKey() { return std::string("alreadyDel") + GetBundleVersion(); }

// A failed ASSERT leaves this helper alone, not the test that called it. The 4 is the byte size of
// the uint32_t seed.
void WriteSeedFile(uint32_t seed) { ASSERT_TRUE(SaveData::WriteFile(&seed, 4, SaveData::kSeedFileName)); }

// The advert client, the seed file, the URL opener and the link settings outlive a single test, so
// they are put back at both ends or at the end. Without that, one test's advert or opener would
// reach the next test.
struct Start : Older {
  explicit Start(World& world) : Older(world) {
    JovAdServerClient::GetInstance()->ResetForTests();
    SaveData::DeleteSeedFile(nullptr);
  }
  ~Start() {
    JovAdServerClient::GetInstance()->ResetForTests();
    SaveData::DeleteSeedFile(nullptr);
    SetUrlOpener(nullptr);
    SetLinkConfiguration({});
  }
  // Null when the screen on top is not a StartScreen.
  StartScreen* Screen() const { return dynamic_cast<StartScreen*>(Current()); }
};

// Two seeds tell the two starts apart: 55 must be gone after the first start, while 56, written
// once the marker is set, must survive the second.
TEST(StartScreen, TheFirstStartOfAVersionDeletesTheSuspendedMatchOnce) {
  WithFrontEnd([](World& w) {
    Start s(w);
    WriteSeedFile(55);
    ASSERT_TRUE(s.Open<StartScreen>());
    // Zero is what a read gives once the file is gone, which is why the seeds written here are not
    // zero.
    EXPECT_EQ(SaveData::ReadSeedFile(nullptr), 0u);
    EXPECT_TRUE(SaveDictionaryStore::GetInstance()->GetBool(0, VersionKey().c_str()));
    // Saved: a fresh store reads it back.
    SaveDictionaryStore reread;
    EXPECT_TRUE(reread.GetBool(0, VersionKey().c_str()));
    WriteSeedFile(56);
    // The screen has to go and be pushed anew, so that its set-up runs a second time with the
    // marker already in the store.
    w.frontEnd->DestroyCurrentScreen();
    StartScreen::ScreenStackPush();
    s.ui.Frames(2);
    EXPECT_EQ(SaveData::ReadSeedFile(nullptr), 56u);
  });
}

TEST(StartScreen, TheMenuBoxHoldsItsFourRowsSizedByTheDisplaysHeight) {
  WithFrontEnd([](World& w) {
    Start s(w);
    ASSERT_TRUE(s.loaded);
    StartScreen* screen = s.Open<StartScreen>(3);
    ASSERT_TRUE(screen);
    ListBox* box = screen->GetMenuBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetName(), "MainMenu");
    bool found = false;
    // The flag tells an edge that is missing from one that lies at position 0.
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("tempEdgeItemSize", &found), 23.85f, 0.01f);
    EXPECT_TRUE(found);
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("tempEdgePadSize", &found), 9.94f, 0.01f);
    EXPECT_TRUE(found);
    ScrolledMenu* menu = box->GetMenu();
    ASSERT_TRUE(menu);
    // The rows stand in the menu's own order, since the loop below compares by index.
    const struct {
      const char* name;
      const char* label;  // null for the blank row
      float size;
    } rows[] = {{"Play", "FEXText.Play", 23.85f},
                {"Customisation", "CUSTOMISATION", 23.85f},
                {"Pad", nullptr, 9.94f},
                {"PlayClashvales", "FEText.PlayClashvales", 23.85f}};
    // The count is asserted first because the loop uses the items without a null check.
    ASSERT_EQ(menu->GetItemCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
      BaseMenuItem* item = menu->GetItem(i);
      EXPECT_EQ(item->GetName(), rows[i].name) << i;
      EXPECT_NEAR(item->GetTextSize(), rows[i].size, 0.01f) << rows[i].name;
      auto* text = dynamic_cast<TextMenuItem*>(item);
      // What counts here is whether a row has a label at all: one with a label must be a
      // TextMenuItem, and the blank row must not be.
      EXPECT_EQ(text != nullptr, rows[i].label != nullptr) << rows[i].name;
    }
    // Moved 33 up from where the button guides centre it.
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("StartMenuTop"), 111.3f + 33, 0.01f);
    // The edges come to 144.3 and -78.3, whose midpoint is 33, the same y the box itself must
    // report below.
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("StartMenuBottom"), -111.3f + 33, 0.01f);
    EXPECT_NEAR(box->GetPosition().y, 33.0f, 0.01f);
  });
}

// Each amount gets a front end of its own. With 0 coins no label is made at all, rather than one
// reading "0".
TEST(StartScreen, CoinsAndTheDeveloperIcon) {
  for (const uint32_t coins : {0u, 25u}) {
    SCOPED_TRACE(coins);
    WithFrontEnd([&](World& w) {
      Start s(w);
      // The coins must be in the save before the screen opens, since the label is looked for
      // straight afterwards.
      s.save->SetCoins(coins);
      ASSERT_TRUE(s.Open<StartScreen>());
      const WindowInfo label = s.Find("CoinsLabel");
      EXPECT_EQ(label.window != nullptr, coins != 0);
      // With 0 coins the window is null and so is the cast, so the text checks run for 25 alone.
      if (auto* text = dynamic_cast<Q7_StaticText*>(label.window)) {
        EXPECT_EQ(std::string(text->GetText().c_str()), "25");
        EXPECT_EQ(text->GetJustification(), 8u);
      }
      // The cog and the gift as wide as their row is high, the gift a quarter of the way across.
      for (const char* name : {"OptionsButton", "GiftButton"}) {
        const WindowInfo button = s.Find(name);
        ASSERT_TRUE(button.window) << name;
        EXPECT_NEAR(button.right - button.left, button.top - button.bottom, 0.02f) << name;
      }
      const WindowInfo gift = s.Find("GiftButton");
      // Twice the right guide's left edge is the full width between the guides when they lie
      // evenly about 0. With edges at -200 and 200 the gift's centre would be at -200 + 0.25 * 400
      // = -100.
      const float across = ScreenEdgeManager::FindEdgePosition("LeftButtonGuideRight") +
                           0.25f * 2 * ScreenEdgeManager::FindEdgePosition("RightButtonGuideLeft");
      EXPECT_NEAR((gift.left + gift.right) / 2, across, 0.02f);
      auto* icon = dynamic_cast<Q7_StaticGraphic*>(s.Find("DeveloperIcon").window);
      ASSERT_TRUE(icon);
      EXPECT_EQ(icon->GetFrames(), std::vector<int32_t>{20});  // English without a text manager
    });
  }
}

TEST(StartScreen, WithoutTheMenuBoxOnlyTheDeveloperIconIsMade) {
  WithFrontEnd([](World& w) {
    Start s(w);
    // With 0 coins the label would be missing anyway. With 25 its absence below must come from the
    // missing box.
    s.save->SetCoins(25);
    // The class has to be taken away before the screen opens, as the box is made while it opens.
    Older::RemoveListBoxClass();
    StartScreen* screen = s.Open<StartScreen>();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->GetMenuBox());
    EXPECT_TRUE(s.Find("DeveloperIcon").window);
    for (const char* name : {"MainMenu", "Play", "OptionsButton", "GiftButton", "CoinsLabel"})
      EXPECT_FALSE(s.Find(name).window) << name;
  });
}

TEST(StartScreen, InitializeAndCleanUpSetTheDemoModeTheNetworkAndTheBackdrop) {
  WithFrontEnd([](World& w) {
    Start s(w);
    // The front end's network service, or one of the test's own where it made none.
    std::unique_ptr<NetworkMan> ownService;
    // Constructing a NetworkMan makes it the instance, which the next line relies on. The pointer
    // is declared after the fixture, so a service made here is destroyed before the fixture is.
    if (!NetworkMan::GetInstance()) ownService = std::make_unique<NetworkMan>();
    NetworkMan& net = *NetworkMan::GetInstance();
    // Players of a network game that the title screen leaves: the clean-up request waits, or
    // the service has carried it out already and closed them.
    const char* names[1] = {"Ann"};
    net.CreatePlayers(1, names);
    ASSERT_NE(net.GetPlayerSet(), nullptr);
    FrontendBackground backdrop;
    // Opened with 0 frames, so that no update has run when the advert flag is checked below.
    StartScreen* screen = s.Open<StartScreen>(0);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(s.data.GetDemoMode());
    EXPECT_TRUE(net.GetRequest() == NetworkMan::kRequestCleanUp || net.GetPlayerSet() == nullptr);
    EXPECT_FLOAT_EQ(backdrop.GetPromoTarget(), FrontendBackground::kPromoShown);
    // The advert location is asked for on the first update only.
    EXPECT_FALSE(screen->HasRequestedAdverts());
    JovAdServerClient* client = JovAdServerClient::GetInstance();
    // Location 3 must not be set beforehand, or the check after the frame would prove nothing.
    EXPECT_NE(client->GetRequestLocation(), 3);
    s.ui.Frame();
    EXPECT_EQ(client->GetRequestLocation(), 3);
    // The location is overwritten with -1, so a second request in a later update would show up as
    // 3 again.
    client->SetRequestLocation(-1);
    s.ui.Frames(3);
    EXPECT_EQ(client->GetRequestLocation(), -1);
    // Destroying the screen runs its clean-up, which must undo both the demo mode and the
    // backdrop's promo target.
    w.frontEnd->DestroyCurrentScreen();
    EXPECT_FALSE(s.data.GetDemoMode());
    EXPECT_FLOAT_EQ(backdrop.GetPromoTarget(), FrontendBackground::kPromoAway);
  });
}

// The opener is a plain function pointer and can't capture, so the links go to a global that each
// case clears.
std::vector<std::string> g_Opened;
bool RecordOpen(const char* url) {
  g_Opened.emplace_back(url);
  return true;
}

TEST(StartScreen, EachControlTakesItsRoad) {
  // Stacks are listed from the bottom up. The two link controls leave the stack as it was, and log
  // one event and open one address each.
  const struct {
    const char* control;
    std::vector<std::string> stack;
    std::vector<std::string> events;
    std::vector<std::string> opened;
  } cases[] = {
      {"Play", {"BaseScreen", "StartScreen", "PlayScreen"}, {}, {}},
      {"Customisation",
       {"BaseScreen", "StartScreen", "Q7_GameStyles_Main"},
       {"Frontend/Custom/GameStyle", "Frontend/Custom/GameStyle"},
       {}},
      {"PlayClashvales", {"BaseScreen", "StartScreen", "PlayClashvalesScreen"}, {}, {}},
      {"OptionsButton", {"BaseScreen", "StartScreen", "OptionsScreen"}, {}, {}},
      {"GiftButton", {"BaseScreen", "StartScreen"}, {"Gift Button Pressed"}, {"https://gift.vunks.test/"}},
      {"DeveloperIcon", {"BaseScreen", "StartScreen"}, {"More Games Button Pressed"}, {"https://store.vunks.test/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    WithFrontEnd([&](World& w) {
      Start s(w);
      // Both addresses lie under vunks.test, the one host the text lists. The fixture's destructor
      // empties these settings again.
      ConfigureLinksFromText(
          "/GiftPageURL:https://gift.vunks.test/\r\n/StorePageURL:https://store.vunks.test/\r\n/LinkHosts:vunks.test\r\n");
      g_Opened.clear();
      SetUrlOpener(&RecordOpen);
      ASSERT_TRUE(s.Open<StartScreen>());
      // Cleared after the screen has opened, so that the events compared are those of the click.
      g_Events.clear();
      EXPECT_TRUE(s.Click(c.control));
      EXPECT_EQ(s.Stack(), c.stack);
      EXPECT_EQ(g_Events, c.events);
      EXPECT_EQ(g_Opened, c.opened);
    });
  }
}

TEST(StartScreen, PlayPushesTheAdvertAboveThePlayScreenWhenOneIsDue) {
  WithFrontEnd([](World& w) {
    Start s(w);
    JovAdRecord record;
    // Location 3 is the one the start screen asks for on its first update, so this record matches
    // the request.
    record.SetLocation(3);
    record.SetTexts("An advert", "OK", "", "", "", "", "Test");
    JovAdServerClient::GetInstance()->SetAdvertForTests(record, false);
    // A last showing at time 0 keeps a time left by an earlier test from holding the advert back.
    SaveDictionaryStore::GetInstance()->SetDouble(JovAdServerClient::kLastShownKey, 0, false);
    ASSERT_TRUE(s.Open<StartScreen>());
    EXPECT_TRUE(s.Click("Play"));
    // The advert comes last, so it is on top, with the play screen already in place beneath it.
    EXPECT_EQ(s.Stack(), (std::vector<std::string>{"BaseScreen", "StartScreen", "PlayScreen", "JovAdScreen"}));
  });
}

}  // namespace
