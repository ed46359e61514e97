// The sign-in's server messages over a headless front end, with the game's hooks installed: the
// coins message shown as a pop-up whose button dismisses it and ends the sign-in, and a daily
// bonus whose panel cannot be made (its class is not built) left queued with the flag clear,
// then dropped after its third try.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ServiceFixture.h"
#include "Support/FrontEndHarness.h"
#include "Support/MadeServerMan.h"
#include "VunksVUD/App/GameHooks.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"

namespace {

// The server is made by its member initializer, so it exists before any of the services below,
// which stay null until WithPopUps fills them in.
struct PopUpWorld {
  ZelPtr<TaskMan> tasks;
  ZelPtr<CallbackPool> pool;
  ZelPtr<FrontendMan> frontEnd;
  FrontEndTest::World front;
  std::unique_ptr<FrontEndHarness::UiWorld> ui;
  ZelPtr<BaseScreen> screen;
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};

  // Panels are numbered from zero, so the newest is the counter less one: a counter of 1 finds
  // "PopUp0". The result is null when the counter is 0, when the screen has no panel of that name,
  // or when the panel is of another class.
  Q7_PopUpPanel* PopUp() const {
    if (frontEnd->GetPopUpCounter() == 0) return nullptr;
    return dynamic_cast<Q7_PopUpPanel*>(
        screen->FindPanelByName(("PopUp" + std::to_string(frontEnd->GetPopUpCounter() - 1)).c_str()));
  }
};

// A fatal assertion inside body returns from body alone, so the teardown after it still runs. One
// that fails during the setup leaves the whole lambda: body is not called and the members'
// destructors do the releasing.
void WithPopUps(const std::function<void(PopUpWorld&)>& body) {
  WithGameServices(
      [&] {
        InstallGameHooks();
        PopUpWorld w;
        w.tasks = CreateService<TaskMan>(CLSID_TaskMan);
        w.pool = CreateService<CallbackPool>(CLSID_CallbackPool);
        w.frontEnd = CreateService<FrontendMan>(CLSID_FrontendMan);
        ASSERT_TRUE(w.tasks && w.pool && w.frontEnd && w.server);
        SendBirth(w.pool.Get());
        w.tasks->SetRootTask(w.frontEnd);
        w.front = FrontEndTest::World{w.tasks.Get(), w.pool.Get(), w.frontEnd.Get()};
        w.ui = std::make_unique<FrontEndHarness::UiWorld>(w.front, 480.0f, 320.0f);
        w.screen = w.ui->OpenScreen(BaseScreen::StaticClass());
        ASSERT_TRUE(w.screen);
        // PopUp() searches this screen, so it has to be the front end's current one before body
        // shows anything.
        w.frontEnd->SetCurrentScreen(w.screen.Get());
        body(w);
        // Taken down by hand because the members' own order would release the server first. Here
        // the screen reference goes before the task tree is killed, and the server goes last.
        w.screen.Reset();
        w.tasks->KillTree();
        w.frontEnd->CleanUp();
        w.ui.reset();
        w.server.Reset();
        // Set on the class and not on w.server, so it would outlast this world if it were not
        // emptied.
        ServerMan::SetSignInFrontEnd({});
      },
      {&RegisterFrontEndClasses});
}

TEST(SignInScreens, TheCoinsMessageIsAPopUpWhoseButtonEndsTheSignIn) {
  WithPopUps([](PopUpWorld& w) {
    w.server->SetLoginState(ServerMan::kLoginStatePendingReceived);
    w.server->PopupQueueMessage(ServerMan::kMessageCoins, "FEText.GivenNewCoins", "You have 25 more coins", "", 0,
                                "25");
    w.server->ShowQueuedPopup();
    Q7_PopUpPanel* popUp = w.PopUp();
    ASSERT_NE(popUp, nullptr);
    ASSERT_NE(popUp->GetMessage(), nullptr);
    EXPECT_STREQ(popUp->GetMessage()->GetText().c_str(), "You have 25 more coins");
    EXPECT_TRUE(w.server->IsPopupShowing());
    // The message leaves the queue when it is shown, not when its button is clicked.
    EXPECT_TRUE(w.server->GetQueuedMessages().empty());
    w.ui->Frames(20);
    ASSERT_TRUE(w.ui->Click(w.screen->GetPanelParentWindow(), popUp->GetButton(0)->GetName().c_str()));
    w.ui->Frames(10);
    EXPECT_FALSE(w.server->IsPopupShowing());
    EXPECT_EQ(w.server->GetLoginState(), 11u);
  });
}

TEST(SignInScreens, ADailyBonusWhosePanelCannotBeMadeStaysQueuedAndIsDroppedAfterThreeTries) {
  WithPopUps([](PopUpWorld& w) {
    w.server->SetLoginState(ServerMan::kLoginStatePendingReceived);
    w.server->PopupQueueMessage(ServerMan::kMessageDailyBonus, "", "coin=20", "", 3);
    for (int attempt = 1; attempt <= 2; ++attempt) {
      w.server->ShowQueuedPopup();
      EXPECT_EQ(w.server->GetQueuedMessages().size(), 1u) << attempt;
      EXPECT_FALSE(w.server->IsPopupShowing()) << attempt;
    }
    w.server->ShowQueuedPopup();
    EXPECT_TRUE(w.server->GetQueuedMessages().empty());
    EXPECT_FALSE(w.server->IsPopupShowing());
    // The same state as after a click on the coins pop-up: dropping the message also completes the
    // sign-in.
    EXPECT_EQ(w.server->GetLoginState(), 11u) << "the final step ran";
  });
}

}  // namespace
