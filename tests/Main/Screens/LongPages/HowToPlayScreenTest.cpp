// The how-to-play screen on the front end's harness: the page list of each variant (its items,
// their order, kinds and sizes), the first jump after the settle time, the topic list following
// the pages, the remembered topic (and the stored values it ignores), the navigation, and the
// keyboard, the mouse and the wheel driving it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LongPagesFixture.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_List.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"
#include "VunksiPhoneZIZ/Classes/HostMemory.h"
#include "XInput/DisplayMetrics.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using LongPages::PagesWorld;

std::vector<std::string> ItemNames(Q7_List* list) {
  std::vector<std::string> names;
  for (uint32_t i = 0; i < list->NumChildren(); ++i) names.push_back(list->GetChild(i)->GetName().c_str());
  return names;
}

bool IsOptionSelected(Q7_HowToPlayScreen& screen, uint32_t topic) {
  BaseGridItem* item = screen.GetRightPanel() ? screen.GetRightPanel()->FindItemById(topic) : nullptr;
  return item && item->HasFlag(BaseWindow::kFlagSelected, false);
}

// The topic's option alone is selected.
void ExpectOnlyOption(Q7_HowToPlayScreen& screen, int32_t topic) {
  for (uint32_t t = 0; t < Q7_HowToPlayScreen::kTopicCount; ++t)
    EXPECT_EQ(IsOptionSelected(screen, t), static_cast<int32_t>(t) == topic) << "option " << t;
}

// The first child of the list that shows.
std::string FirstVisible(Q7_List* list) {
  for (uint32_t i = 0; i < list->NumChildren(); ++i)
    if (list->GetChild(i)->IsVisible()) return list->GetChild(i)->GetName().c_str();
  return "";
}

TEST(HowToPlayScreen, TheKeyboardPagesAreListedTitleBeforePictureBeforeBodyAndSizedByKind) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    PagesWorld pages(ui);
    ASSERT_TRUE(pages.loaded);
    ZelPtr<Q7_HowToPlayScreen> screen = pages.Open<Q7_HowToPlayScreen>();
    ASSERT_TRUE(screen && screen->GetPageList());
    EXPECT_EQ(screen->GetVariant(), Q7_HowToPlayScreen::Variant::kDpad);
    // Page 4 is empty and adds nothing; the cards and the classes pages have no titles but
    // the classes themselves.
    const std::vector<std::string> expected = {
        "0",     "0.0.1", "1",      "1.0.1",  "2",      "2.0.0",  "2.0.2",  "2.0.1",  "2.1.0",  "2.1.2",  "2.1.1",
        "3",     "3.0.0", "3.0.2",  "3.0.1",  "4",      "4.0.0",  "4.0.2",  "4.0.1",  "4.1.0",  "4.1.2",  "4.1.1",
        "4.2.0", "4.2.2", "4.2.1",  "4.3.0",  "4.3.2",  "4.3.1",  "4.4.2",  "4.4.1",  "5",      "5.0.2",  "5.0.1",
        "6",     "6.0.1", "6.1.2",  "6.1.1",  "6.2.2",  "6.2.1",  "6.3.2",  "6.3.1",  "6.4.2",  "6.4.1",  "6.5.2",
        "6.5.1", "6.6.2", "6.6.1",  "6.7.2",  "6.7.1",  "6.8.2",  "6.8.1",  "6.9.2",  "6.9.1",  "6.10.2", "6.10.1",
        "6.11.2", "6.11.1", "7",    "7.0.2",  "7.0.1",  "7.1.0",  "7.1.2",  "7.1.1",  "7.2.0",  "7.2.2",  "7.2.1",
        "7.3.0", "7.3.2", "7.3.1",  "7.4.0",  "7.4.2",  "7.4.1"};
    Q7_List* list = screen->GetPageList();
    EXPECT_EQ(ItemNames(list), expected);
    // Every item starts hidden; the list then shows those in its view.
    for (uint32_t i = 0; i < list->NumChildren(); ++i) EXPECT_FALSE(list->GetChild(i)->IsVisible()) << i;
    pages.Frames(3);

    // The looks of each kind: a header, a page title, a picture, a graphic and a body.
    auto* header = dynamic_cast<Q7_StaticText*>(pages.Find(screen.Get(), "4").window);
    auto* title = dynamic_cast<Q7_StaticText*>(pages.Find(screen.Get(), "4.0.0").window);
    auto* shot = dynamic_cast<Q7_StaticGraphic*>(pages.Find(screen.Get(), "4.0.2").window);
    auto* graphic = dynamic_cast<Q7_StaticGraphic*>(pages.Find(screen.Get(), "4.1.2").window);
    auto* text = dynamic_cast<Q7_MultiLineText*>(pages.Find(screen.Get(), "4.0.1").window);
    ASSERT_TRUE(header && title && shot && graphic && text);
    EXPECT_EQ(header->GetColourSet(), 18);
    EXPECT_EQ(header->GetJustification(), 0u);
    EXPECT_NEAR(header->GetTextSize(), ScreenEdgeManager::FindEdgePosition("MediumFont"), 0.01f);
    EXPECT_EQ(title->GetColourSet(), 2);
    EXPECT_EQ(title->GetJustification(), 1u);
    EXPECT_NEAR(title->GetTextSize(), ScreenEdgeManager::FindEdgePosition("SmallFont"), 0.01f);
    EXPECT_EQ(shot->GetFitMode(), 1);
    EXPECT_EQ(shot->GetColourSet(), 9);
    EXPECT_EQ(graphic->GetFitMode(), 3);
    EXPECT_EQ(graphic->GetFrames(), std::vector<int32_t>{294});
    EXPECT_EQ(text->GetColourSet(), 19);
    EXPECT_NEAR(text->GetTextSize(), ScreenEdgeManager::FindEdgePosition("XSmallFont"), 0.01f);
    // Every item over the list's background, at layer 28.
    EXPECT_EQ(header->GetRenderLayer(), header->ResolveSceneBin(28));
    EXPECT_EQ(title->GetRenderLayer(), title->ResolveSceneBin(28));
    EXPECT_EQ(shot->GetLayer(), shot->ResolveSceneBin(28));
    EXPECT_EQ(graphic->GetLayer(), graphic->ResolveSceneBin(28));
    EXPECT_EQ(text->GetRenderLayer(), text->ResolveSceneBin(28));

    // The kinds, and the heights as fractions of the list's.
    const FrontEndHarness::WindowInfo at = pages.Find(screen.Get(), Q7_HowToPlayScreen::kListName);
    const float listHeight = at.top - at.bottom;
    ASSERT_GT(listHeight, 0);
    const struct {
      const char* name;
      bool text, picture, graphic, body;
      float height;  // of the list's height; 0 for a body, which is as high as its text
    } kinds[] = {
        {"2", true, false, false, false, 0.2f},       {"2.0.0", true, false, false, false, 0.15f},
        {"2.0.2", false, true, false, false, 0.5f},   {"4.1.2", false, false, true, false, 0.3f},
        {"2.0.1", false, false, false, true, 0.0f},
    };
    for (const auto& k : kinds) {
      SCOPED_TRACE(k.name);
      const FrontEndHarness::WindowInfo item = pages.Find(screen.Get(), k.name);
      ASSERT_NE(item.window, nullptr);
      EXPECT_EQ(dynamic_cast<Q7_StaticText*>(item.window) != nullptr, k.text);
      EXPECT_EQ(dynamic_cast<Q7_RecyclableStaticGraphic*>(item.window) != nullptr, k.picture);
      EXPECT_EQ(dynamic_cast<Q7_StaticGraphic*>(item.window) != nullptr && !k.picture, k.graphic);
      EXPECT_EQ(dynamic_cast<Q7_MultiLineText*>(item.window) != nullptr, k.body);
      if (k.height > 0) {
        EXPECT_NEAR(item.top - item.bottom, k.height * listHeight, 0.05f);
      }
      EXPECT_NEAR(item.right - item.left, at.right - at.left, 0.05f);
    }
    auto* picture = dynamic_cast<Q7_RecyclableStaticGraphic*>(pages.Find(screen.Get(), "2.0.2").window);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(std::string(picture->GetImagePath().c_str()), "common:/HowToPlay/Help01DpadLow.tga")
        << "a machine whose memory is not known yet takes the small pictures";

    // A body's bottom is an edge of its own name, its wrapped lines below its top.
    auto* body = dynamic_cast<Q7_MultiLineText*>(pages.Find(screen.Get(), "2.0.1").window);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(std::string(body->GetText().c_str()), "FE.Tut.Dpad.CamMove") << "without texts a key shows itself";
    const int32_t bottom = body->m_Anchor.GetBottomEdge();
    ASSERT_GE(bottom, 0);
    EXPECT_STREQ(ScreenEdgeManager::GetEdgeName(bottom), "2.0.1");
    EXPECT_EQ(ScreenEdgeManager::GetEdgeKind(bottom), static_cast<uint32_t>(kEdgeKind_FixedOffset));
    ASSERT_GT(body->GetShownLines(), 0u);
    const float top = ScreenEdgeManager::GetEdgePosition(body->m_Anchor.GetTopEdge());
    const float lineHeight = ScreenEdgeManager::FindEdgePosition("XSmallFont");
    EXPECT_NEAR(top - ScreenEdgeManager::GetEdgePosition(bottom), body->GetShownLines() * lineHeight, 0.05f);

    // The list shows what lies in its view: the first topics, not the classes at its end.
    EXPECT_TRUE(pages.Find(screen.Get(), "0").visible);
    EXPECT_FALSE(pages.Find(screen.Get(), "7.4.1").visible);
    screen->CleanUp();
  });
}

// A stand-in for the platform's controllers: the slots marked connected answer.
struct PadSlots : ExternalControllerInterface {
  bool IsSupported() override { return true; }
  bool Poll() override { return true; }
  bool ReadSlot(uint32_t slot, ExternalControllerReading& reading) override {
    if (slot >= 5 || !connected[slot]) return false;
    reading.vendor.AssignText("Pads");
    return true;
  }
  bool connected[5] = {};
};

TEST(HowToPlayScreen, TheInputMethodChoosesThePagesAndTheMemoryThePictureSize) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    PagesWorld pages(ui);
    PadSlots controllers;
    controllers.connected[0] = true;  // the pad of method 2
    ExternalControllerInterface::SetInstance(&controllers);
    ExternalPads* pads = ExternalPads::GetInstance();
    pads->Start();
    pads->Update(1000);
    pads->Update(1020);
    ASSERT_TRUE(pads->IsConnected(2));
    ASSERT_FALSE(pads->IsConnected(3));
    FetchHostMemoryInfo();
    using V = Q7_HowToPlayScreen::Variant;
    const struct {
      int32_t method;
      V variant;
      const char* cameraBody;  // of the first camera page
      bool centrePage;         // the camera topic's third page
      const char* fusePicture;  // none: the fuse page shows the fuse graphic
    } cases[] = {
        {0, V::kTouch, "FE.Tut.CamMove", true, nullptr},
        {1, V::kDpad, "FE.Tut.Dpad.CamMove", false, nullptr},
        {2, V::kConnectedPad, "FE.Tut.Con2.CamMove", false, "common:/HowToPlay/FuseButton.tga"},
        {3, V::kOtherPad, "FE.Tut.Con.CamMove", false, "common:/HowToPlay/FuseButton.tga"},
        {6, V::kOtherPad, "FE.Tut.Con.CamMove", false, "common:/HowToPlay/FuseButton.tga"},
        {7, V::kDpad, "FE.Tut.Dpad.CamMove", false, nullptr},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.method);
      CommonGameData::SetInputMethodOverrideForTests(0, c.method);
      ZelPtr<Q7_HowToPlayScreen> screen = pages.Open<Q7_HowToPlayScreen>();
      ASSERT_TRUE(screen);
      pages.Frames(1);
      EXPECT_EQ(screen->GetVariant(), c.variant);
      auto* body = dynamic_cast<Q7_MultiLineText*>(pages.Find(screen.Get(), "2.0.1").window);
      ASSERT_NE(body, nullptr);
      EXPECT_EQ(std::string(body->GetText().c_str()), c.cameraBody);
      EXPECT_EQ(pages.Find(screen.Get(), "2.2.0").window != nullptr, c.centrePage);
      EXPECT_EQ(pages.Find(screen.Get(), "2.2.1").window != nullptr, c.centrePage);
      if (auto* centre = dynamic_cast<Q7_MultiLineText*>(pages.Find(screen.Get(), "2.2.1").window)) {
        EXPECT_EQ(std::string(centre->GetText().c_str()), "FE.Tut.Cam.Centre");
      }
      BaseWindow* fuse = pages.Find(screen.Get(), "4.2.2").window;
      ASSERT_NE(fuse, nullptr);
      auto* picture = dynamic_cast<Q7_RecyclableStaticGraphic*>(fuse);
      EXPECT_EQ(picture != nullptr, c.fusePicture != nullptr);
      if (picture && c.fusePicture) {
        EXPECT_EQ(std::string(picture->GetImagePath().c_str()), c.fusePicture);
      }
      // With the memory known, every picture is the large one.
      auto* camera = dynamic_cast<Q7_RecyclableStaticGraphic*>(pages.Find(screen.Get(), "2.0.2").window);
      ASSERT_NE(camera, nullptr);
      const std::string path = camera->GetImagePath().c_str();
      EXPECT_EQ(path.substr(path.size() - 4), ".tga");
      EXPECT_EQ(path.find("Low"), std::string::npos);
      screen->CleanUp();
      w.tasks->RemoveChild(w.frontEnd, screen.Get());
    }
    ExternalControllerInterface::SetInstance(nullptr);
    pads->Start();
  });
}

TEST(HowToPlayScreen, TheFirstJumpWaitsForTheSettleTimeThenTheTopicListFollowsThePages) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    PagesWorld pages(ui);
    ZelPtr<Q7_HowToPlayScreen> screen = pages.Open<Q7_HowToPlayScreen>();
    ASSERT_TRUE(screen && screen->GetPageList());
    Q7_List* list = screen->GetPageList();
    // A first visit: nothing stored, so the welcome topic is asked for, but not before 250 ms.
    EXPECT_TRUE(screen->IsJumpRequested());
    EXPECT_EQ(screen->GetRequestedTopic(), 0);
    pages.Frames(12);
    EXPECT_FALSE(screen->IsSettled());
    EXPECT_EQ(screen->GetCurrentTopic(), -1);
    EXPECT_EQ(list->GetScrollPosition(), 0);
    pages.Frames(3);
    EXPECT_TRUE(screen->IsSettled());
    EXPECT_EQ(screen->GetCurrentTopic(), 0);
    ExpectOnlyOption(*screen, 0);
    EXPECT_FALSE(screen->IsJumpRequested()) << "the request of -1 ends it";

    // The weapons topic: its header comes to the top and its option alone is selected.
    screen->OnTopicSelected(4);
    pages.Frames(3);
    EXPECT_EQ(screen->GetCurrentTopic(), 4);
    ExpectOnlyOption(*screen, 4);
    EXPECT_GT(list->GetScrollPosition(), 0);
    EXPECT_EQ(FirstVisible(list), "4");
    EXPECT_EQ(screen->GetRightPanel()->GetSelectedIndex(), 4u);

    // Scrolling by hand until a camera page is the first to show selects the camera topic.
    list->ScrollToChild("2.1.0");
    pages.Frames(5);
    EXPECT_EQ(FirstVisible(list), "2.1.0");
    EXPECT_EQ(screen->GetCurrentTopic(), 2);
    ExpectOnlyOption(*screen, 2);

    // Leaving writes the topic under the active pad's key.
    screen->CleanUp();
    EXPECT_EQ(SaveDictionaryStore::GetInstance()->GetUInt("HowToPlaySelectedPad0"), 2u);
  });
}

TEST(HowToPlayScreen, OnlyAStoredTopicIsJumpedToAndNoTopicIsStoredAsAllOnes) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    PagesWorld pages(ui);
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    const struct {
      uint32_t stored;
      int32_t shown;  // the topic current after the settle time
    } cases[] = {{5, 5}, {7, 7}, {0, 0}, {8, -1}, {28, -1}, {29, -1}, {4294967295u, -1}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.stored);
      store->SetUInt("HowToPlaySelectedPad0", c.stored, false);
      ZelPtr<Q7_HowToPlayScreen> screen = pages.Open<Q7_HowToPlayScreen>();
      ASSERT_TRUE(screen);
      pages.Frames(16);
      EXPECT_EQ(screen->GetCurrentTopic(), c.shown);
      EXPECT_FALSE(screen->IsJumpRequested());
      ExpectOnlyOption(*screen, c.shown);
      screen->CleanUp();
      w.tasks->RemoveChild(w.frontEnd, screen.Get());
      EXPECT_EQ(store->GetUInt("HowToPlaySelectedPad0"), static_cast<uint32_t>(c.shown));
    }
  });
}

TEST(HowToPlayScreen, NavigationStartsOnTheTopicsAndTheGridIsAnEntryWhileAGameIsBeingEntered) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    PagesWorld pages(ui);
    {
      ZelPtr<Q7_HowToPlayScreen> screen = pages.Open<Q7_HowToPlayScreen>();
      ASSERT_TRUE(screen);
      ControlNavigationMap& navigation = screen->GetNavigation();
      std::vector<std::string> entries;
      for (uint32_t i = 0; i < navigation.GetEntryCount(); ++i) entries.push_back(navigation.GetEntry(i)->name.c_str());
      EXPECT_EQ(entries, (std::vector<std::string>{"BackButton", "NotificationButton", "GnrcScrnRightPanel",
                                                   "GnrcScrnPanelSlider", "HelpSlider", "HowToPlayList"}));
      const structControlNavigation* back = navigation.GetEntry(navigation.FindEntry("BackButton"));
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->shortcutButton, 2);
      ASSERT_EQ(back->up.size(), 2u);
      EXPECT_STREQ(back->up[0].c_str(), "HelpSlider");
      EXPECT_STREQ(back->up[1].c_str(), "NotificationButton");
      const structControlNavigation* grid = navigation.GetEntry(navigation.FindEntry("GnrcScrnRightPanel"));
      ASSERT_NE(grid, nullptr);
      ASSERT_EQ(grid->left.size(), 2u);
      EXPECT_STREQ(grid->left[0].c_str(), "HelpSlider");
      EXPECT_STREQ(grid->left[1].c_str(), "BackButton");
      EXPECT_EQ(navigation.GetEntry(navigation.FindEntry("HowToPlayList"))->option, 1);
      pages.Frames(2);
      EXPECT_EQ(std::string(navigation.GetSelected().c_str()), "GnrcScrnRightPanel");
      screen->CleanUp();
      w.tasks->RemoveChild(w.frontEnd, screen.Get());
    }
    // While a game is being built, run or left, or one is asked for or quit, the template makes
    // no corner buttons; the topics are still an entry and selected.
    static uint32_t state = 0, request = 0;
    UiHooks hooks{};
    hooks.getGameFlowState = [] { return state; };
    hooks.getGameFlowRequest = [] { return request; };
    SetUiHooks(hooks);
    const struct {
      uint32_t state, request;
    } cases[] = {{4, 0}, {5, 0}, {7, 0}, {0, 2}, {0, 5}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.request));
      state = c.state;
      request = c.request;
      ZelPtr<Q7_HowToPlayScreen> screen = pages.Open<Q7_HowToPlayScreen>();
      ASSERT_TRUE(screen);
      ControlNavigationMap& navigation = screen->GetNavigation();
      EXPECT_GE(navigation.FindEntry("GnrcScrnRightPanel"), 0);
      EXPECT_EQ(screen->GetNotificationButton(), nullptr);
      pages.Frames(2);
      EXPECT_EQ(std::string(navigation.GetSelected().c_str()), "GnrcScrnRightPanel");
      screen->CleanUp();
      w.tasks->RemoveChild(w.frontEnd, screen.Get());
    }
  });
}

TEST(HowToPlayScreen, KeysClicksAndTheWheelChooseTopicsAndEscapeGoesBackStoringTheTopic) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    PagesWorld pages(ui);
    // The screen over another, as the front end opens it.
    BaseScreen::ScreenStackPushT<BaseScreen>(FrontEndTest::CLSID_TestScreenA, "TestScreenA", true);
    Q7_HowToPlayScreen::ScreenStackPush();
    pages.Frames(2);
    auto* screen = dynamic_cast<Q7_HowToPlayScreen*>(w.frontEnd->GetCurrentScreen());
    ASSERT_NE(screen, nullptr);
    pages.Frames(14);
    ASSERT_EQ(screen->GetCurrentTopic(), 0);

    // From the first focus (the topics): Down twice and Return choose the camera topic.
    pages.Key(LongPages::kKeyDown);
    pages.Key(LongPages::kKeyDown);
    pages.Key(LongPages::kKeySelect);
    pages.Frames(3);
    EXPECT_EQ(screen->GetCurrentTopic(), 2);
    EXPECT_EQ(FirstVisible(screen->GetPageList()), "2");

    // A click on the weapons row.
    ASSERT_TRUE(ui.Click(screen->GetRootWindow(), "Option4"));
    pages.Frames(2);
    EXPECT_EQ(screen->GetCurrentTopic(), 4);
    EXPECT_EQ(FirstVisible(screen->GetPageList()), "4");

    // The wheel turned towards the player over the pages scrolls them down, and the topic
    // follows.
    const FrontEndHarness::WindowInfo list = pages.Find(screen, Q7_HowToPlayScreen::kListName);
    // The system cursor moves one point a unit over the display.
    SetTranslationSizeX(480);
    SetTranslationSizeY(320);
    SetTouchWidth(480);
    SetTouchHeight(320);
    OSXMouse* mouse = OSXMouse::GetInstance();
    mouse->TakeTouchArea();
    const float sensitivity = mouse->GetSensitivity();
    mouse->SetSensitivity(1.0f - OSXMouse::kSpeedBase);
    mouse->ShowCursor();
    const float x = (list.left + list.right) / 2, y = (list.top + list.bottom) / 2;
    mouse->MoveMouseX(static_cast<int32_t>(x + GetHalfDisplayWidth()) - mouse->GetCursorX());
    mouse->MoveMouseY(mouse->GetCursorY() - static_cast<int32_t>(y + GetHalfDisplayHeight()));
    const float before = screen->GetPageList()->GetScrollPosition();
    for (int i = 0; i < 300 && screen->GetCurrentTopic() == 4; ++i) {
      mouse->AddWheelDelta(-1);
      pages.Frames(2);
    }
    pages.Frames(5);
    mouse->HideCursor();
    mouse->SetSensitivity(sensitivity);
    EXPECT_GT(screen->GetPageList()->GetScrollPosition(), before);
    EXPECT_EQ(screen->GetCurrentTopic(), 5);
    ExpectOnlyOption(*screen, 5);

    // Escape: back to the screen below, the topic stored.
    w.frontEnd->RequestBack();
    pages.Frames(3);
    EXPECT_STREQ(w.frontEnd->GetTopScreenName(), "TestScreenA");
    EXPECT_EQ(dynamic_cast<Q7_HowToPlayScreen*>(w.frontEnd->GetCurrentScreen()), nullptr);
    EXPECT_EQ(SaveDictionaryStore::GetInstance()->GetUInt("HowToPlaySelectedPad0"), 5u);
  });
}

}  // namespace
