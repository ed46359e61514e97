// The front-end manager: the screen stack and its entries, the back stack, the callback queue
// and its nested runs, the exit prompt, the pending sign-in and the input update.
#include <SDL.h>
#include <gtest/gtest.h>

#include "FrontEndFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiHooks.h"

using namespace FrontEndTest;

namespace {

using Strings = std::vector<std::string>;
using Entry = FrontendMan::ScreenStack;

// Pushes and shows the screens of the tests, and notes what it sees.
struct Navigator {
  FrontendMan* man;
  void ShowA() {
    man->PushScreenStack(new Entry("TestScreenA", CLSID_TestScreenA));
    man->ShowTopScreen();
  }
  void ShowB() {
    man->PushScreenStack(new Entry("TestScreenB", CLSID_TestScreenB));
    man->ShowTopScreen();
  }
  void Note() { ScreenLog().push_back("note"); }
  void Back() { ScreenLog().push_back("back"); }
  void BackAndRemove() {
    ScreenLog().push_back("back and remove");
    man->RemoveBackHandler(static_cast<uint32_t>(ownId));
  }
  int32_t ownId = -1;
};
using Call = GenericCallback::ZeroParam<Navigator>;

uint32_t ChildCount(const TaskObject* task) {
  uint32_t n = 0;
  for (const TaskObject* c = task->GetFirstChild(); c; c = c->GetNextSibling()) ++n;
  return n;
}

const char* CurrentName(const FrontendMan& man) {
  BaseScreen* screen = man.GetCurrentScreen();
  return screen ? screen->ZelGetObjectClass()->GetName() : "";
}

TEST(FrontendMan, QueuedCallbacksRunInOrderAndAScreenChangeRunsTheRestFirst) {
  WithFrontEnd([](World& w) {
    Navigator nav{w.frontEnd};
    nav.ShowA();
    EXPECT_EQ(ScreenLog(), (Strings{"init:TestScreenA"}));
    EXPECT_STREQ(CurrentName(*w.frontEnd), "TestScreenA");
    EXPECT_EQ(ChildCount(w.frontEnd), 1u);

    // Queued in one tick, run in that tick in order; the one behind the screen change runs
    // in the nested update, before the old screen goes.
    ScreenLog().clear();
    Call::Make(&Navigator::ShowB, &nav)->Queue("Button", -1);
    Call::Make(&Navigator::Note, &nav)->Queue("Button", -1);
    const uint32_t created = w.frontEnd->GetScreensCreated();
    w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(ScreenLog(), (Strings{"note", "clean:TestScreenA", "init:TestScreenB"}));
    EXPECT_EQ(w.frontEnd->GetScreensCreated(), created + 1);
    EXPECT_EQ(ChildCount(w.frontEnd), 1u);
    EXPECT_TRUE(w.frontEnd->GetCallbackQueue().IsEmpty());

    // A screen shown inside the nested update stands: the outer show builds nothing more.
    ScreenLog().clear();
    Call::Make(&Navigator::ShowB, &nav)->Queue("Button", -1);
    Call::Make(&Navigator::ShowA, &nav)->Queue("Button", -1);
    w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(ScreenLog(), (Strings{"clean:TestScreenB", "init:TestScreenA"}));
    EXPECT_STREQ(w.frontEnd->GetTopScreenName(), "TestScreenA");
    EXPECT_STREQ(CurrentName(*w.frontEnd), "TestScreenA");
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 4u);
  });
}

TEST(FrontendMan, AScreenChangeNeverRunsWhatWasQueuedForTheOldScreen) {
  WithFrontEnd([](World& w) {
    Navigator nav{w.frontEnd};
    nav.ShowA();
    ScreenLog().clear();
    Call::Make(&Navigator::Note, &nav)->Queue("Button", -1);
    w.frontEnd->DestroyCurrentScreen();
    EXPECT_EQ(ScreenLog(), (Strings{"clean:TestScreenA"}));
    EXPECT_EQ(w.frontEnd->GetCurrentScreen(), nullptr);
    EXPECT_EQ(ChildCount(w.frontEnd), 0u);
    w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(ScreenLog(), (Strings{"clean:TestScreenA"}));

    // Create itself empties the queue.
    auto* entry = new Entry("TestScreenB", CLSID_TestScreenB);
    w.frontEnd->PushScreenStack(entry);
    Call::Make(&Navigator::Note, &nav)->Queue("Button", -1);
    entry->Create();
    w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(ScreenLog(), (Strings{"clean:TestScreenA", "init:TestScreenB"}));
  });
}

// A screen that goes takes the calls still queued for it, also those queued after the screen
// change emptied the queue (as an entry's change call, queued when the screen's clean-up
// empties the entry).
TEST(FrontendMan, AScreenThatGoesTakesTheCallsStillQueuedForIt) {
  WithFrontEnd([](World& w) {
    Navigator nav{w.frontEnd};
    nav.ShowA();
    ZelPtr<BaseScreen> held(w.frontEnd->GetCurrentScreen());
    ASSERT_TRUE(held);
    ScreenLog().clear();
    w.frontEnd->DestroyCurrentScreen();
    GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::OnBackButton, held.Get())->Queue("Entry", -1);
    Call::Make(&Navigator::Note, &nav)->Queue("Button", -1);
    EXPECT_EQ(w.frontEnd->GetCallbackQueue().GetPendingCount(), 2u);
    held.Reset();
    EXPECT_EQ(w.frontEnd->GetCallbackQueue().GetPendingCount(), 1u);
    w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(ScreenLog(), (Strings{"clean:TestScreenA", "note"}));
  });
}

TEST(FrontendMan, TheScreenStackAndItsLimits) {
  WithFrontEnd([](World& w) {
    EXPECT_EQ(w.frontEnd->GetTopScreenName(), nullptr);
    w.frontEnd->PopScreenStack();  // empty: nothing
    w.frontEnd->ShowTopScreen();
    w.frontEnd->ShowTopScreenIfAny();
    EXPECT_EQ(w.frontEnd->GetScreensCreated(), 0u);
    for (uint32_t i = 0; i < FrontendMan::kScreenStackSize + 1; ++i)
      w.frontEnd->PushScreenStack(new Entry(i == 10 ? "Eleventh" : "TestScreenA", CLSID_TestScreenA));
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), FrontendMan::kScreenStackSize);
    EXPECT_FALSE(w.frontEnd->IsScreenOnStack("Eleventh"));
    w.frontEnd->ClearScreenStack();
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 0u);

    // A screen class that cannot be made: logged, the entry stays, no screen, the manager
    // runs on.
    Navigator nav{w.frontEnd};
    nav.ShowA();
    w.frontEnd->PushScreenStack(new Entry("TestScreenPending", CLSID_TestScreenPending));
    w.frontEnd->ShowTopScreen();
    EXPECT_STREQ(w.frontEnd->GetTopScreenName(), "TestScreenPending");
    EXPECT_EQ(w.frontEnd->GetCurrentScreen(), nullptr);
    EXPECT_EQ(ChildCount(w.frontEnd), 0u);
    Call::Make(&Navigator::Note, &nav)->Queue("Button", -1);
    w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(ScreenLog().back(), "note");

    // The match's helpers: pushed once by name, taken off by name, nothing shown.
    ScreenLog().clear();
    EXPECT_TRUE(w.frontEnd->PushScreenOnce("TestScreenB"));
    EXPECT_FALSE(w.frontEnd->PushScreenOnce("TestScreenB"));
    EXPECT_STREQ(w.frontEnd->GetTopScreenName(), "TestScreenB");
    EXPECT_TRUE(ScreenLog().empty());
    EXPECT_TRUE(w.frontEnd->RemoveScreen("TestScreenPending"));
    EXPECT_FALSE(w.frontEnd->RemoveScreen("TestScreenPending"));
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 2u);
    // The entry pushed by name creates its class.
    w.frontEnd->ShowTopScreen();
    EXPECT_STREQ(CurrentName(*w.frontEnd), "TestScreenB");

    // A paused current screen is no current screen.
    w.frontEnd->GetCurrentScreen()->SetPaused(true);
    EXPECT_EQ(w.frontEnd->GetCurrentScreen(), nullptr);
  });
}

TEST(FrontendMan, BackHandlerIdsAndPruning) {
  WithFrontEnd([](World& w) {
    Navigator nav{w.frontEnd};
    const ZelPtr<FrontEndCallback> back = Call::Make(&Navigator::Back, &nav);
    const auto ids = [&] {
      std::vector<int32_t> out;
      for (uint32_t i = 0; i < w.frontEnd->GetBackStackDepth(); ++i) out.push_back(w.frontEnd->GetBackStackEntry(i).id);
      return out;
    };
    // Added while no screen is stacked: ids 0, 1, 2 and no screen name.
    for (int32_t expected : {0, 1, 2}) EXPECT_EQ(w.frontEnd->PushBackHandler(back), expected);
    EXPECT_TRUE(w.frontEnd->GetBackStackEntry(0).screenName.IsEmpty());
    w.frontEnd->RemoveBackHandler(1);
    EXPECT_EQ(w.frontEnd->PushBackHandler(back), 1);  // stored third
    EXPECT_EQ(ids(), (std::vector<int32_t>{0, 2, 1}));
    // Refused and ignored ones.
    EXPECT_EQ(w.frontEnd->PushBackHandler(ZelPtr<FrontEndCallback>()), -1);
    w.frontEnd->RemoveBackHandler(7);
    w.frontEnd->RemoveBackHandler(12);
    EXPECT_EQ(ids(), (std::vector<int32_t>{0, 2, 1}));

    // Added over a stacked screen: they carry its name, and any change of screen prunes them.
    w.frontEnd->PushScreenStack(new Entry("TestScreenA", CLSID_TestScreenA));
    EXPECT_EQ(w.frontEnd->PushBackHandler(back), 3);
    w.frontEnd->RemoveBackHandler(2);
    EXPECT_EQ(w.frontEnd->PushBackHandler(back), 2);
    EXPECT_STREQ(w.frontEnd->GetBackStackEntry(3).screenName.c_str(), "TestScreenA");
    for (uint32_t i = w.frontEnd->GetBackStackDepth(); i < FrontendMan::kBackStackSize; ++i)
      EXPECT_GE(w.frontEnd->PushBackHandler(back), 0);
    EXPECT_EQ(w.frontEnd->PushBackHandler(back), -1);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), FrontendMan::kBackStackSize);
    w.frontEnd->PruneBackStack();
    EXPECT_EQ(ids(), (std::vector<int32_t>{0, 1}));
    w.frontEnd->ClearBackStack();
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), 0u);
    EXPECT_EQ(back->GetRefCount(), 1u);
  });
}

TEST(FrontendMan, BackRunsTheNewestHandlerOrAsksToLeave) {
  WithFrontEnd([](World& w) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    Navigator nav{w.frontEnd};
    nav.ShowA();
    ScreenLog().clear();
    EXPECT_EQ(w.frontEnd->PushBackHandler(Call::Make(&Navigator::Back, &nav)), 0);
    nav.ownId = w.frontEnd->PushBackHandler(Call::Make(&Navigator::BackAndRemove, &nav));
    ASSERT_EQ(nav.ownId, 1);
    w.frontEnd->RequestBack();
    w.frontEnd->LogicUpdate(0);
    w.frontEnd->RequestBack();
    w.frontEnd->LogicUpdate(0);
    w.frontEnd->RequestBack();
    w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(ScreenLog(), (Strings{"back and remove", "back", "back"}));
    w.frontEnd->ClearBackStack();

    // No handler: the exit prompt, a pop-up whose back handler presses "FEText.No".
    const uint32_t n = w.frontEnd->GetPopUpCounter();
    w.frontEnd->RequestBack();
    w.frontEnd->LogicUpdate(0);
    EXPECT_TRUE(w.frontEnd->IsPromptOpen());
    const auto prompt = [&](uint32_t k) {
      return dynamic_cast<Q7_PopUpPanel*>(
          w.frontEnd->GetCurrentScreen()->FindPanelByName(("PopUp" + std::to_string(k)).c_str()));
    };
    ASSERT_NE(prompt(n), nullptr);
    ASSERT_NE(prompt(n)->GetMessage(), nullptr);
    EXPECT_STREQ(prompt(n)->GetMessage()->GetText().c_str(), "FEText.ConfirmExit");
    EXPECT_STREQ(prompt(n)->GetButton(0)->GetText().c_str(), "FEText.Yes");
    EXPECT_STREQ(prompt(n)->GetButton(1)->GetText().c_str(), "FEText.No");
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), 1u);
    // A second back is "No": it closes the prompt and asks for nothing.
    w.frontEnd->RequestBack();
    w.frontEnd->LogicUpdate(0);
    w.frontEnd->LogicUpdate(0);
    EXPECT_FALSE(w.frontEnd->IsPromptOpen());
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), 0u);
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 0);
    // "Yes" asks the application to quit.
    w.frontEnd->RequestBack();
    w.frontEnd->LogicUpdate(0);
    ASSERT_NE(prompt(n + 1), nullptr);
    // A press of "FEText.Yes" (this world has no frames to slide the prompt in and wake its zones).
    prompt(n + 1)->GetButton(0)->EnableFingerPoints(0, true);
    prompt(n + 1)->GetButton(0)->Activate();
    w.frontEnd->LogicUpdate(0);
    EXPECT_FALSE(w.frontEnd->IsPromptOpen());
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
    SDL_Quit();
  });
}

TEST(FrontendMan, PendingCallbacksByTheirSender) {
  WithFrontEnd([](World& w) {
    Navigator nav{w.frontEnd};
    ZelPtr<FrontEndCallback> reply = Call::Make(&Navigator::Note, &nav);
    EXPECT_FALSE(w.frontEnd->IsCallbackQueued("Serverman"));
    reply->Queue("Serverman", -1);
    EXPECT_TRUE(w.frontEnd->IsCallbackQueued("Serverman"));
    EXPECT_FALSE(w.frontEnd->IsCallbackQueued("serverman"));
    EXPECT_FALSE(w.frontEnd->IsCallbackQueued("Server"));
    w.frontEnd->LogicUpdate(0);
    EXPECT_FALSE(w.frontEnd->IsCallbackQueued("Serverman"));

    // More pending than the ring's first size: the queue grows, nothing is lost, order kept.
    std::vector<int32_t> order;
    struct Counter {
      std::vector<int32_t>* order;
      void Run(int32_t n) { order->push_back(n); }
    } counter{&order};
    for (int32_t i = 0; i < 25; ++i) FE::Bind1P(&Counter::Run, &counter, i)->Queue("Grid", i);
    EXPECT_EQ(w.frontEnd->GetCallbackQueue().GetPendingCount(), 25u);
    w.frontEnd->LogicUpdate(0);
    ASSERT_EQ(order.size(), 25u);
    for (int32_t i = 0; i < 25; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  });
}

TEST(FrontendMan, AReceiverThatGoesTakesItsPendingCallsWithItTheRestKeepTheirOrder) {
  WithFrontEnd([](World& w) {
    struct Counter {
      std::vector<std::string>* order;
      std::string name;
      FrontendMan* man = nullptr;
      const void* drops = nullptr;
      void Run(int32_t n) { order->push_back(name + std::to_string(n)); }
      // What a receiver's destructor does while the queue runs.
      void Drop(int32_t) { man->RemoveCallbacksFor(drops); }
    };
    std::vector<std::string> order;
    Counter a{&order, "a"}, b{&order, "b"}, dropper{&order, "d", w.frontEnd};
    dropper.drops = &b;
    // Three rounds, so the pending calls wrap round the ring's end: removed before the run,
    // and by a call that runs before them.
    for (int32_t round = 0; round < 3; ++round) {
      order.clear();
      for (int32_t i = 0; i < 3; ++i) {
        FE::Bind1P(&Counter::Run, &a, i)->Queue("A", i);
        FE::Bind1P(&Counter::Run, &b, i)->Queue("B", i);
      }
      w.frontEnd->RemoveCallbacksFor(&b);
      EXPECT_EQ(w.frontEnd->GetCallbackQueue().GetPendingCount(), 3u);
      EXPECT_FALSE(w.frontEnd->IsCallbackQueued("B"));
      w.frontEnd->LogicUpdate(0);
      EXPECT_EQ(order, (Strings{"a0", "a1", "a2"})) << round;

      order.clear();
      FE::Bind1P(&Counter::Run, &a, 0)->Queue("A", 0);
      FE::Bind1P(&Counter::Drop, &dropper, 0)->Queue("D", 0);
      FE::Bind1P(&Counter::Run, &b, 1)->Queue("B", 1);
      FE::Bind1P(&Counter::Run, &a, 2)->Queue("A", 2);
      w.frontEnd->LogicUpdate(0);
      EXPECT_EQ(order, (Strings{"a0", "a2"})) << round;
      EXPECT_TRUE(w.frontEnd->GetCallbackQueue().IsEmpty());
    }
  });
}

bool g_SignInPending = false;
bool g_SavePrompt = false;

TEST(FrontendMan, APendingSignInOpensTheSignInScreen) {
  WithFrontEnd([](World& w) {
    UiHooks hooks{};
    hooks.takePendingSignIn = [] { return std::exchange(g_SignInPending, false); };
    SetUiHooks(hooks);
    w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 0u);
    g_SignInPending = true;
    w.frontEnd->LogicUpdate(0);
    EXPECT_FALSE(g_SignInPending);
    EXPECT_STREQ(w.frontEnd->GetTopScreenName(), "Q7_AccountLoginScreen2");
    EXPECT_STREQ(CurrentName(*w.frontEnd), "Q7_AccountLoginScreen2");
    w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 1u);
    SetUiHooks({});
  });
}

// A prompt screen of the tests: it records its input.
class TestPrompt : public GenericScreen {
 public:
  void InputUpdate(uint32_t, uint32_t, uint32_t) override { ScreenLog().push_back("input:prompt"); }
};

TEST(FrontendMan, InputGoesToTheBusyPromptOrTheCurrentScreen) {
  WithFrontEnd([](World& w) {
    UiHooks hooks{};
    hooks.testSavePromptFlag = [](uint32_t bit) { return bit == 7 && g_SavePrompt; };
    hooks.getCurrentPlayer = [] { return 3u; };
    SetUiHooks(hooks);
    Navigator nav{w.frontEnd};
    nav.ShowA();
    ScreenLog().clear();
    w.frontEnd->InputUpdate(0, 0, 0);
    EXPECT_EQ(ScreenLog(), (Strings{"input3:TestScreenA"}));
    // An outstanding save prompt: nothing reaches the screens.
    g_SavePrompt = true;
    w.frontEnd->InputUpdate(0, 0, 0);
    EXPECT_EQ(ScreenLog().size(), 1u);
    g_SavePrompt = false;
    // A busy prompt screen takes the input instead of the current screen.
    TestPrompt prompt;
    w.frontEnd->InputUpdate(0, 0, 0);  // not busy yet
    prompt.AddPrompt("Net", "FEText.Connecting", {0, 0, 0}, true);
    w.frontEnd->InputUpdate(0, 0, 0);
    EXPECT_EQ(ScreenLog(), (Strings{"input3:TestScreenA", "input3:TestScreenA", "input:prompt"}));
    SetUiHooks({});
  });
}

TEST(FrontendMan, TheActiveFlagAndTheInviteBlocker) {
  WithFrontEnd([](World& w) {
    EXPECT_TRUE(FrontendMan::IsFrontEndActive());
    EXPECT_FALSE(w.frontEnd->IsSuppressingInvites());
    {
      InvitePopupBlocker first;
      EXPECT_TRUE(w.frontEnd->IsSuppressingInvites());
      {
        InvitePopupBlocker second;
      }
      // A flag, not a count: the first blocker to go clears it.
      EXPECT_FALSE(w.frontEnd->IsSuppressingInvites());
    }
    w.frontEnd->CleanUp();
    EXPECT_FALSE(FrontendMan::IsFrontEndActive());
  });
}

// The online services, below the front end, read its running flag through the link the manager
// installs; with no manager the front end counts as not running.
TEST(FrontendMan, TheOnlineLinkReadsTheFrontEndAsRunningFromInitialiseToCleanUp) {
  WithEngine([] {
    EXPECT_FALSE(OnlineFrontEnd::IsRunning());
    {
      ZelIUnknown* made = ZelCreateInstance(CLSID_FrontendMan);
      ASSERT_TRUE(made);
      ZelPtr<FrontendMan> man(static_cast<FrontendMan*>(static_cast<IXSerializable*>(made)));
      EXPECT_FALSE(OnlineFrontEnd::IsRunning());
      for (int round = 0; round < 2; ++round) {
        man->Initialize();
        EXPECT_TRUE(OnlineFrontEnd::IsRunning());
        man->CleanUp();
        EXPECT_FALSE(OnlineFrontEnd::IsRunning());
      }
    }
    // The manager gone: the link went with it, every part.
    EXPECT_EQ(OnlineFrontEnd::GetRunningQuery(), nullptr);
    EXPECT_EQ(OnlineFrontEnd::GetLink().isCallbackQueued, nullptr);
    EXPECT_EQ(OnlineFrontEnd::GetLink().pushScreen, nullptr);
    EXPECT_EQ(OnlineFrontEnd::GetLink().popUp, nullptr);
    EXPECT_EQ(OnlineFrontEnd::GetLink().currentScreen, nullptr);
    EXPECT_EQ(OnlineFrontEnd::GetLink().broadcast, nullptr);
  });
}

// What the online services ask of the front end goes through the same link: the callback queue
// by sender, pop-ups and screen pushes on the current screen, and the current screen itself.
TEST(FrontendMan, TheOnlineLinkReachesTheQueueThePopUpsAndTheScreens) {
  WithFrontEnd([](World& w) {
    Navigator nav{w.frontEnd};
    EXPECT_EQ(OnlineFrontEnd::GetCurrentScreen(), nullptr);
    ZelPtr<FrontEndCallback> none;
    // No screen: no pop-up, and the caller is told.
    EXPECT_FALSE(OnlineFrontEnd::PopUp(nullptr, "FEText.ErrorLoggingIn", "FEText.Ok", none, nullptr, none));

    EXPECT_TRUE(OnlineFrontEnd::PushScreen("TestScreenA", CLSID_TestScreenA, true));
    EXPECT_STREQ(CurrentName(*w.frontEnd), "TestScreenA");
    EXPECT_EQ(OnlineFrontEnd::GetCurrentScreen(), w.frontEnd->GetCurrentScreen());
    EXPECT_TRUE(OnlineFrontEnd::PushScreen("TestScreenB", CLSID_TestScreenB, false));
    EXPECT_STREQ(w.frontEnd->GetTopScreenName(), "TestScreenB");
    EXPECT_STREQ(CurrentName(*w.frontEnd), "TestScreenA") << "pushed, not shown";

    EXPECT_FALSE(OnlineFrontEnd::IsCallbackQueued("Serverman"));
    Call::Make(&Navigator::Note, &nav)->Queue("Serverman", -1);
    EXPECT_TRUE(OnlineFrontEnd::IsCallbackQueued("Serverman"));
    EXPECT_FALSE(OnlineFrontEnd::IsCallbackQueued("Server"));
    w.frontEnd->LogicUpdate(0);
    EXPECT_FALSE(OnlineFrontEnd::IsCallbackQueued("Serverman"));

    const uint32_t n = w.frontEnd->GetPopUpCounter();
    ZelPtr<FrontEndCallback> ok = Call::Make(&Navigator::Note, &nav);
    EXPECT_TRUE(OnlineFrontEnd::PopUp(nullptr, "FEText.ErrorLoggingIn", "FEText.Ok", ok, nullptr, none));
    auto* popUp = dynamic_cast<Q7_PopUpPanel*>(
        w.frontEnd->GetCurrentScreen()->FindPanelByName(("PopUp" + std::to_string(n)).c_str()));
    ASSERT_NE(popUp, nullptr);
    ASSERT_NE(popUp->GetMessage(), nullptr);
    EXPECT_STREQ(popUp->GetMessage()->GetText().c_str(), "FEText.ErrorLoggingIn");
    EXPECT_STREQ(popUp->GetButton(0)->GetText().c_str(), "FEText.Ok");
    // No broadcast window in this world: refused.
    EXPECT_FALSE(OnlineFrontEnd::Broadcast("FEText.UnsuccessfullLogin", 3.0f));
  });
}

}  // namespace
