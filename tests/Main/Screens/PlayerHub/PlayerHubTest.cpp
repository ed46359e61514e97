// The player hub on the front end's harness: the first visit's hint and speech, the template's
// bell, where the hub returns to, the coin balance, the social and sync buttons following the
// sign-in and the server's reach, a push arriving, the leaderboards and achievements buttons
// opening their screens, the navigation, and the screens it opens (a screen whose class
// cannot be made leaves the hub standing).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayerHubFixture.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Online/Q7_AchievementScreen.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/World/BaseSound.h"
#include "XSound/SoundInstance.h"

namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using namespace PlayerHub;

// Two visits run in one world over the same settings. The hub reads kShownKey as it opens and sets
// it as it leaves, so the first visit finds it false and greets, and the second finds it true and
// stays quiet.
TEST(PlayerHub, TheFirstVisitShowsTheHintAndSaysHelloAndTheNextShowsNeither) {
  WithFrontEnd([](World& w) {
    HubWorld h(w);
    // A new player's settings, as the game writes them first.
    h.data.WriteDefaultSettings();
    Q7_PlayerHubScreen* hub = h.Open();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(h.PopUpMessage(), "FEText.NotifyButton.FirstTime");
    ASSERT_NE(h.PopUp(), nullptr);
    ASSERT_NE(h.PopUp()->GetButton(0), nullptr);
    EXPECT_STREQ(h.PopUp()->GetButton(0)->GetText().c_str(), "FEText.Accept");
    EXPECT_EQ(h.PopUp()->GetButton(1), nullptr);
    // The pop-up exists as soon as the hub is open, but the shown flag is checked after some
    // frames have let it come up.
    h.ui.Frames(20);
    EXPECT_TRUE(h.PopUp()->HasPanelFlag(BasePanel::kShown)) << "the hint is up";
    const std::vector<std::string> sounds = h.TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Speech/Classic/hello"), sounds.end());
    // The key must still be false here: it is written on the way out, not when the hint appears.
    EXPECT_FALSE(SaveDictionaryStore::GetInstance()->GetBool(Q7_PlayerHubScreen::kShownKey));

    // The back key closes the hint; leaving the hub remembers the visit.
    h.w.frontEnd->RequestBack();
    h.ui.Frames(20);
    EXPECT_EQ(h.Shown(), "Q7_PlayerHubScreen") << "back answered the hint first";
    hub->OnBackButton();
    h.ui.Frames(5);
    EXPECT_EQ(h.Shown(), "TestScreenA");
    EXPECT_TRUE(SaveDictionaryStore::GetInstance()->GetBool(Q7_PlayerHubScreen::kShownKey));

    // The counter is read just before the second visit, so an equal value afterwards proves that
    // opening the hub raised no pop-up of any kind.
    const uint32_t popUps = h.w.frontEnd->GetPopUpCounter();
    ASSERT_NE(h.Open(), nullptr);
    EXPECT_EQ(h.w.frontEnd->GetPopUpCounter(), popUps) << "no hint the second time";
    // This list must hold the second visit's sounds alone, which relies on the earlier TakeSounds
    // having emptied it; a hello left from the first visit would fail the check.
    const std::vector<std::string> again = h.TakeSounds();
    EXPECT_EQ(std::find(again.begin(), again.end(), "Speech/Classic/hello"), again.end());
  });
}

// The first argument decides: with -1 StartSound returns false before a sound is created, while 1
// creates exactly one, under the speech's catalogue name.
TEST(PlayerHub, ASpeechStartNeedsAVoiceTheCatalogueFound) {
  WithFrontEnd([](World&) {
    TeamEditorTest::AudioApp audio;
    EXPECT_FALSE(BaseSound::StartSound(-1, Q7_PlayerHubScreen::kSpeechHello)) << "no voice: no speech";
    EXPECT_TRUE(audio.Audio().GetCreatedSounds().empty());
    EXPECT_TRUE(BaseSound::StartSound(1, Q7_PlayerHubScreen::kSpeechHello));
    EXPECT_EQ(audio.Audio().GetCreatedSounds(), std::vector<std::string>{"Speech/Classic/hello"});
  });
  // This case needs a world of its own, because the AudioApp above lives to the end of its lambda.
  // Here a voice of 1 is given and the start still fails.
  WithFrontEnd([](World&) { EXPECT_FALSE(BaseSound::StartSound(1, 19)) << "no audio manager"; });
}

TEST(PlayerHub, TheBellIsHiddenTheAlertClearedAndTheHubKnowsWhereItCameFrom) {
  WithFrontEnd([](World& w) {
    HubWorld h(w);
    // Pushed from a screen's bell: that screen's entry name.
    h.w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("Q7_GenericScreen", CLSID_Q7_GenericScreen));
    h.w.frontEnd->ShowTopScreen();
    h.ui.Frames(2);
    auto* generic = dynamic_cast<Q7_GenericScreen*>(h.w.frontEnd->GetCurrentScreen());
    ASSERT_NE(generic, nullptr);
    // The notice is raised before the hub opens, so the HasPending check below shows that entering
    // the hub cleared it.
    LocalNotifications::SetHubNotice(true);
    generic->OnNotificationButton();
    h.ui.Frames(3);
    Q7_PlayerHubScreen* hub = h.Hub();
    ASSERT_NE(hub, nullptr);
    // The bell's handler passes on the name of the screen it was pressed on, while the generic
    // push further down passes none and leaves an empty string.
    EXPECT_STREQ(hub->GetCameFrom().c_str(), "Q7_GenericScreen");
    EXPECT_FALSE(LocalNotifications::HasPending());
    BaseWindow* bell = hub->GetNotificationButton();
    ASSERT_NE(bell, nullptr);
    EXPECT_FALSE(bell->IsVisible());
    // The bell inherited from the template is both invisible and disabled, so the hub cannot be
    // opened from itself through it.
    EXPECT_TRUE(bell->HasFlag(BaseWindow::kFlagDisabled, false));
    EXPECT_EQ(h.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_GenericScreen", "Q7_PlayerHubScreen"}));

    // The generic push: no name.
    BaseScreen::ScreenStackPushT<Q7_PlayerHubScreen>(CLSID_Q7_PlayerHubScreen, "Q7_PlayerHubScreen", true);
    h.ui.Frames(3);
    // The hub is asked for again because a second one now lies on top; the earlier pointer belongs
    // to the one below it.
    ASSERT_NE(h.Hub(), nullptr);
    EXPECT_STREQ(h.Hub()->GetCameFrom().c_str(), "");
  });
}

TEST(PlayerHub, TheCoinTextShowsTheBalanceAtEntryAndKeepsIt) {
  WithFrontEnd([](World& w) {
    HubWorld h(w, 1234);
    Texts texts;
    Q7_PlayerHubScreen* hub = h.Open();
    ASSERT_NE(hub, nullptr);
    auto* coins = Q7_StaticText::Cast(hub->GetCoinText());
    ASSERT_NE(coins, nullptr);
    EXPECT_STREQ(coins->GetText().c_str(), "1234 coins");
    // The saved balance drops from 1234 to 5 under the open hub, and after five frames the text
    // still reads 1234: it is filled at entry and does not follow the save.
    h.save->SetCoins(5);
    h.ui.Frames(5);
    EXPECT_STREQ(coins->GetText().c_str(), "1234 coins");
  });
}

TEST(PlayerHub, SignedOutTheListIsNotFetchedAndTheSocialAndSyncButtonsAreOff) {
  WithFrontEnd([](World& w) {
    HubWorld h(w);
    Texts texts;
    Q7_PlayerHubScreen* hub = h.Open();
    ASSERT_NE(hub, nullptr);
    // Opening the hub signed out asks the server for nothing; the push test below sees one fetch
    // from the same step once signed in.
    EXPECT_EQ(h.Fetches(), 0u);
    auto* title = Q7_StaticText::Cast(hub->GetNotificationTitle());
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetText().c_str(), "Notifications") << "Menu.Hub.Notifications looked up";
    EXPECT_EQ(title->GetColourSet(), 17);
    EXPECT_TRUE(h.Find("SyncButton").disabled);
    EXPECT_TRUE(h.Find("SocialButton").disabled);
    EXPECT_FALSE(hub->IsSocialEnabled());
  });
}

// The button needs both a sign-in and a reachable server. Each is taken away in turn while the
// other holds, with two frames for the hub's tick to notice, so a hub that tested just one of them
// would fail.
TEST(PlayerHub, TheSocialButtonFollowsTheSignInAndTheReachEveryTick) {
  WithFrontEnd([](World& w) {
    HubWorld h(w);
    // With the key set beforehand the hub opens without its first-visit hint, which would
    // otherwise lie over the screen and take the back key first.
    SaveDictionaryStore::GetInstance()->SetBool(Q7_PlayerHubScreen::kShownKey, true, false);
    Q7_PlayerHubScreen* hub = h.Open();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(h.Find("SocialButton").disabled);
    // A press while disabled does nothing.
    hub->OnSocialPressed();
    h.ui.Frames(3);
    // The same pointer as before the press shows that the hub was neither left nor made again.
    EXPECT_EQ(h.Hub(), hub);

    h.SignIn();
    h.ui.Frames(2);
    EXPECT_TRUE(hub->IsSocialEnabled());
    EXPECT_FALSE(h.Find("SocialButton").disabled);
    // The sign-in stays as it was, so the button goes off because of the reach alone.
    g_Reach = TransportReach::kUnreachable;
    h.ui.Frames(2);
    EXPECT_FALSE(hub->IsSocialEnabled());
    EXPECT_TRUE(h.Find("SocialButton").disabled);
    g_Reach = TransportReach::kReachable;
    h.ui.Frames(2);
    EXPECT_TRUE(hub->IsSocialEnabled());
    // Now the server can be reached, and the login state by itself turns the button off; 11 is put
    // back before the press that follows.
    h.server->SetLoginState(5);
    h.ui.Frames(2);
    EXPECT_FALSE(hub->IsSocialEnabled());
    h.server->SetLoginState(11);
    h.ui.Frames(2);
    // Enabled, the social screen (not built: a class that cannot be made) leaves the hub up.
    hub->OnSocialPressed();
    h.ui.Frames(3);
    EXPECT_EQ(h.Hub(), hub);
    EXPECT_EQ(h.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_PlayerHubScreen"}));
  });
}

// A screen under the card collection's class id, for the case where that class exists.
class MyCardsDouble : public BaseScreen {
  ZEL_DECLARE_CLASS(MyCardsDouble, XEntityClass)
};
// The record carries the collection's own name and class id, which lets the double stand in for
// it. It has to come before the class object, which takes its address and adds the parent class
// and the factory.
ZEL_CLASS_RECORD(MyCardsDouble, "Q7_MyCardsScreen", CLSID_Q7_MyCardsScreen, &g_VunksVUDUnit, 0);
XEntityClass MyCardsDouble::s_Class(&s_MyCardsDouble_Record, BaseScreen::StaticClass(), &ZelFactory<MyCardsDouble>);

TEST(PlayerHub, TheCardCollectionOpensByItsEntryOrTheHubStays) {
  WithFrontEnd([](World& w) {
    HubWorld h(w);
    SaveDictionaryStore::GetInstance()->SetBool(Q7_PlayerHubScreen::kShownKey, true, false);
    Q7_PlayerHubScreen* hub = h.Open();
    ASSERT_NE(hub, nullptr);
    // No class is registered under the collection's id at this point, so the push cannot make a
    // screen and must leave the current hub in place.
    hub->OnMyCardsPressed();
    h.ui.Frames(3);
    EXPECT_EQ(h.Hub(), hub) << "no card collection class here: the hub stays";
    // With a screen class under the collection's id, its entry is pushed and shown.
    FrontEndTest::ReplaceClass(CLSID_Q7_MyCardsScreen, MyCardsDouble::StaticClass());
    // The same hub object gets the second press, so the failed first one must also have left it in
    // working order.
    hub->OnMyCardsPressed();
    h.ui.Frames(3);
    EXPECT_EQ(h.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_PlayerHubScreen", "Q7_MyCardsScreen"}));
    // Hub() is null while another screen is on top, although the hub's entry is still in the stack
    // below it.
    EXPECT_EQ(h.Hub(), nullptr);
  });
}

TEST(PlayerHub, ASyncThatFailsOrCannotStartSaysSoAndOneThatSucceedsSaysNothing) {
  WithFrontEnd([](World& w) {
    HubWorld h(w);
    SaveDictionaryStore::GetInstance()->SetBool(Q7_PlayerHubScreen::kShownKey, true, false);
    {
      // No cloud file manager at all.
      Q7_PlayerHubScreen* hub = h.Open();
      ASSERT_NE(hub, nullptr);
      // The handler has to cope with having no manager to ask, and reports that in the same words
      // as a sync that failed.
      hub->OnSyncPressed();
      h.ui.Frames(3);
      EXPECT_EQ(h.PopUpMessage(), "FEText.Cloud.failedSync");
    }
    FrontEndTest::ReplaceClass(CLSID_CloudFileMan, CloudFileMan::StaticClass());
    // Going by way of IXSerializable makes the second cast a downcast from a known base, for which
    // the compiler adjusts the pointer. The ZelPtr then holds the manager until the lambda ends.
    ZelPtr<CloudFileMan> cloud(static_cast<CloudFileMan*>(
        static_cast<IXSerializable*>(CloudFileMan::StaticClass()->CreateInstance())));
    ASSERT_TRUE(cloud);
    // The manager reaches the server through this static hook. It outlives the world unless reset,
    // which is why it goes back to null at the end.
    CloudFileMan::SetServerHook([]() -> ICloudSaveServer* { return ServerMan::GetInstance(); });
    // The web service's answer to the save-version request, to every attempt.
    struct Case {
      const char* name;
      // Also chooses how the sync is started: by a real click when signed in, by a direct call of
      // the handler when not, as the button is then disabled.
      bool signedIn;
      ScriptedReply reply;
      bool failureShown;
    } cases[] = {
        {"cannot start", false, ScriptedReply::Text(ScriptedOnline::CloudFileReplyText(0, 5, 3)), true},
        {"the request fails", true, ScriptedReply::Failure(), true},
        {"cloud saving disabled: result 7", true,
         ScriptedReply::Text(ScriptedOnline::CloudFileReplyText(CloudSaveReply::kStatusDisabled)), false},
    };
    // The cases share one world and SignIn is not undone between them, so the signed-out case has
    // to come first.
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      if (c.signedIn) h.SignIn();
      // The reply is set before the hub opens, because it answers whatever request comes next, the
      // hub's own as well as the sync's.
      h.online.connector.SetDefault(c.reply);
      const size_t attempts = h.online.connector.AttemptCount();
      Q7_PlayerHubScreen* hub = h.Open();
      ASSERT_NE(hub, nullptr);
      const uint32_t popUps = h.w.frontEnd->GetPopUpCounter();
      // A click on the button when it is enabled, the handler otherwise.
      if (c.signedIn)
        ASSERT_TRUE(h.ui.Click(hub->GetRootWindow(), "SyncButton"));
      else
        hub->OnSyncPressed();
      h.ui.Frames(20);
      // The text alone is not enough. After the second case the last message may still be
      // failedSync, so in the third case it is the unchanged counter that tells that nothing new
      // was shown.
      EXPECT_EQ(h.w.frontEnd->GetPopUpCounter() != popUps && h.PopUpMessage() == "FEText.Cloud.failedSync",
                c.failureShown);
      if (c.signedIn) {
        EXPECT_GE(h.online.connector.AttemptCount(), attempts + 1) << "the click started a sync";
      }
    }
    CloudFileMan::SetServerHook(nullptr);
  });
}

TEST(PlayerHub, APushRefetchesTheListClearsTheAlertAndChimesOnce) {
  WithFrontEnd([](World& w) {
    HubWorld h(w);
    SaveDictionaryStore::GetInstance()->SetBool(Q7_PlayerHubScreen::kShownKey, true, false);
    // The sign-in comes before Open, since the hub fetches its list on entry and a signed-out
    // entry fetches nothing.
    h.SignIn();
    // Every request the hub and the manager make is answered with an empty list.
    h.online.connector.SetDefault(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
    ASSERT_NE(h.Open(), nullptr);
    EXPECT_EQ(h.Fetches(), 1u);
    (void)h.TakeSounds();
    // Entering the hub clears the notice, so it is raised after Open; that it is gone at the end
    // is then the push's doing.
    LocalNotifications::SetHubNotice(true);
    // The push reaches the manager's next update, and the hub reads it in that frame.
    h.server->OnPushNotification(1, "your turn", "");
    h.ui.Frame();
    h.ui.Frames(3);
    // One fetch from the entry and one from the push make 2; a hub that fetched again in each
    // later frame would go past that.
    EXPECT_EQ(h.Fetches(), 2u);
    EXPECT_FALSE(LocalNotifications::HasPending());
    const std::vector<std::string> sounds = h.TakeSounds();
    // Counting, rather than searching, also catches a chime repeated over the frames that follow
    // the push.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Misc/Notification"), 1);
  });
}

TEST(PlayerHub, TheLeaderboardsAndAchievementsButtonsOpenTheirScreensAndNeverAlert) {
  WithFrontEnd([](World& w) {
    HubWorld h(w);
    FrontEndTest::ReplaceClass(CLSID_Q7_LeaderboardsScreen, Q7_LeaderboardsScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AchievementScreen, Q7_AchievementScreen::StaticClass());
    SaveDictionaryStore::GetInstance()->SetBool(Q7_PlayerHubScreen::kShownKey, true, false);
    // Even with a signed-in game service behind them, the buttons open this game's screens.
    const auto service = std::make_shared<VunksTest::ScriptedGameCenter>();
    // The test keeps its own shared pointer, so that it can sign the service in after Initialise
    // and later read which views were asked of it.
    GameCenterManager::SetService(service);
    GameCenterMan::Initialise(nullptr);
    service->signedIn = true;
    struct Case {
      const char* button;
      const char* screen;
    };
    // Each round goes from the plain screen to the hub, to the button's screen and back down, so
    // the second button starts from the same stack as the first.
    for (const Case& c : {Case{"LeaderboardsButton", "Q7_LeaderboardsScreen"},
                          Case{"AchievementsButton", "Q7_AchievementScreen"}}) {
      SCOPED_TRACE(c.button);
      ASSERT_NE(h.Open(), nullptr);
      const FrontEndHarness::WindowInfo at = h.Find(c.button);
      ASSERT_NE(at.window, nullptr);
      h.ui.Click(at);
      h.ui.Frames(3);
      EXPECT_EQ(h.Shown(), c.screen);
      EXPECT_TRUE(Alerts().empty());
      // No view was requested from the game service, although it is signed in and could have shown
      // one.
      EXPECT_TRUE(service->Views().empty());
      h.w.frontEnd->RequestBack();
      h.ui.Frames(5);
      ASSERT_NE(h.Hub(), nullptr) << "back shows the hub again";
      // The hub shown again still names the screen it was first opened from, not the leaderboards
      // or achievements screen just left.
      EXPECT_STREQ(h.Hub()->GetCameFrom().c_str(), "TestScreenA");
      h.w.frontEnd->RequestBack();
      h.ui.Frames(5);
      EXPECT_EQ(h.Shown(), "TestScreenA");
    }
  });
}

TEST(PlayerHub, TheKeysMoveDownTheRightHandButtonsAndBackReturns) {
  WithFrontEnd([](World& w) {
    HubWorld h(w);
    SaveDictionaryStore::GetInstance()->SetBool(Q7_PlayerHubScreen::kShownKey, true, false);
    Q7_PlayerHubScreen* hub = h.Open();
    ASSERT_NE(hub, nullptr);
    h.ui.Frames(3);
    EXPECT_EQ(h.Focus(), "CardsButton");
    h.Key(kKeyDown);
    EXPECT_EQ(h.Focus(), "LeaderboardsButton");
    h.Key(kKeyDown);
    EXPECT_EQ(h.Focus(), "AchievementsButton");
    h.Key(kKeyDown);
    // The test never signs in, so the social button stays disabled; the move finds nothing to land
    // on and the focus stays where it was.
    EXPECT_EQ(h.Focus(), "AchievementsButton") << "below it only the social button, disabled";
    // The class must be registered before the key is pressed, or there would be no screen to make
    // and the hub would stay up.
    FrontEndTest::ReplaceClass(CLSID_Q7_AchievementScreen, Q7_AchievementScreen::StaticClass());
    h.Key(kKeySelect, 5);
    EXPECT_EQ(h.Shown(), "Q7_AchievementScreen") << "Return pressed the achievements button";
    EXPECT_TRUE(Alerts().empty());
    h.w.frontEnd->RequestBack();
    h.ui.Frames(5);
    ASSERT_NE(h.Hub(), nullptr);
    // Pad button 2 and the back key both go back.
    h.w.frontEnd->RequestBack();
    h.ui.Frames(5);
    EXPECT_EQ(h.Shown(), "TestScreenA");
    // Both entries pushed on the way are gone, which leaves just the screen the hub was opened
    // over.
    EXPECT_EQ(h.Stack(), std::vector<std::string>{"TestScreenA"});
  });
}

}  // namespace
