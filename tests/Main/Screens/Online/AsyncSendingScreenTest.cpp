// The turn-sending pop-up driven as the turn logic drives it, through its record: what it shows
// when made and for each outcome, an outcome that comes while one is shown, Retry and a second
// failure, Exit and the back key before and after an outcome, the edges at 480 x 320, closing
// it by its record, and the open-prompt count it holds while it lives.
#include <cmath>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Async/AsyncSendingRecord.h"
#include "VunksVUD/Screens/Online/AsyncSendingScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace OnlineScreensTest {
namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Record = AsyncSendingRecord;

// Keys and texts handed to the fixture. The tests compare titles with these English strings, so
// changing a value here means changing the expected titles in the tests too.
const std::vector<std::pair<const char*, const char*>> kTexts = {
    {"FEText.AsyncSending", "Sending your turn"}, {"FEText.AsyncSendSuccess", "Turn sent"},
    {"FEText.AsyncSendFailed", "Sending failed"}, {"FEText.BadState", "The game has moved on"},
    {"FEText.Retry", "Retry"},                    {"FEText.Exit", "Exit"}};

// Drives the pop-up through its record and reads back what it shows. No screen pointer is stored:
// each helper asks the record for its current instance, so once the pop-up is gone Screen() gives
// null instead of a stale pointer.
struct Sending : OnlineWorld {
  explicit Sending(World& world) : OnlineWorld(world, kTexts) {
    // Must come before Open(), because the instance the record creates has to be an
    // AsyncSendingScreen for the cast in Screen() to succeed.
    FrontEndTest::ReplaceClass(CLSID_AsyncSendingScreen, AsyncSendingScreen::StaticClass());
  }
  AsyncSendingScreen* Open() {
    Record::ScreenStackPush();
    ui.Frames(3);
    return Screen();
  }
  // The cast gives null both when no record exists and when the instance is of another class, so a
  // test that gets a screen from Open() knows that both hold.
  static AsyncSendingScreen* Screen() { return dynamic_cast<AsyncSendingScreen*>(Record::GetInstance()); }
  // The turn logic's report, then the frames that show it.
  void Report(uint32_t state) {
    // The instance is used without a check, so a test must have opened the pop-up before it
    // reports.
    Record::GetInstance()->SetState(state);
    ui.Frames(2);
  }
  // An ASSERT here leaves only this helper, not the test that called it; after a failed press the
  // test's later checks still run.
  void Press(const char* name) {
    AsyncSendingScreen* s = Screen();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(ui.Click(s->GetPanelParentWindow(), name)) << name;
  }
  // The defaults match no outcome: a missing graphic reads as -1, which cannot be mistaken for
  // 298, 299 or 300.
  struct Look {
    std::string title;
    int32_t graphic = -1;
    bool retryEnabled = false, exitEnabled = false;
    std::string selected;
  };
  // Takes copies, so a Look keeps its values after more frames or reports; call Now() again to see
  // a change.
  Look Now() const {
    Look look;
    AsyncSendingScreen* s = Screen();
    if (!s) return look;
    look.title = s->GetTitleText() ? s->GetTitleText()->GetText().c_str() : "";
    if (Q7_StaticGraphic* g = s->GetAnimation(); g && !g->GetFrames().empty()) look.graphic = g->GetFrames()[0];
    // A button counts as enabled only if it exists and lacks the disabled flag, so a missing
    // button reads the same as a disabled one.
    look.retryEnabled = s->GetRetryButton() && !s->GetRetryButton()->HasFlag(BaseWindow::kFlagDisabled, true);
    look.exitEnabled = s->GetExitButton() && !s->GetExitButton()->HasFlag(BaseWindow::kFlagDisabled, true);
    if (BasePanel* p = s->GetPanel(s->GetPanelIndex())) {
      const ControlNavigationMap& map = p->GetNavigation();
      // A selection may still be waiting to be applied; the pending name is then reported. An
      // empty result means neither is set.
      look.selected = map.GetSelected().IsEmpty() ? map.GetPending().c_str() : map.GetSelected().c_str();
    }
    return look;
  }
};

TEST(AsyncSendingScreenTest, MadeItShowsTheTurnBeingSentWithBothButtonsDisabledAndEachOutcomeOnce) {
  struct Case {
    uint32_t state;
    const char* title;
    int32_t graphic;
    bool retry, exit;
    const char* selected;
    uint32_t sound;
  };
  // A refusal differs from a failure only in its title. Success alone leaves Retry disabled, and
  // so selects Exit instead.
  const Case cases[] = {
      {Record::kStateSent, "Turn sent", 300, false, true, "AcceptButton", 152},
      {Record::kStateFailed, "Sending failed", 299, true, true, "SendingTurnRetryButton", 153},
      {Record::kStateRefused, "The game has moved on", 299, true, true, "SendingTurnRetryButton", 153},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Each case gets its own front end, so a sound or record left by one outcome cannot affect the
    // next.
    WithFrontEnd([&](World& w) {
      Sending s(w);
      AsyncSendingScreen* screen = s.Open();
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(s.Shown(), "AsyncSendingScreen");
      Sending::Look look = s.Now();
      EXPECT_EQ(look.title, "Sending your turn");
      EXPECT_EQ(look.graphic, 298);
      EXPECT_FALSE(look.retryEnabled);
      EXPECT_FALSE(look.exitEnabled);
      EXPECT_EQ(screen->GetAnimation()->GetLayer(), 32 + 32) << "layer 32, in a panel";
      EXPECT_TRUE(screen->IsPanelShown(screen->GetPanelIndex()));
      // Still sending: nothing changes however long it takes.
      s.ui.Frames(10);
      EXPECT_EQ(s.Now().title, "Sending your turn");
      EXPECT_TRUE(s.TakeSounds().empty());

      s.Report(c.state);
      look = s.Now();
      EXPECT_EQ(look.title, c.title);
      EXPECT_EQ(look.graphic, c.graphic);
      EXPECT_EQ(look.retryEnabled, c.retry);
      EXPECT_EQ(look.exitEnabled, c.exit);
      EXPECT_EQ(look.selected, c.selected);
      // The whole list is compared, so a second sound or a wrong one fails. The list was drained
      // just before the report, which leaves only the outcome's own sound in it.
      EXPECT_EQ(s.TakeSounds(), std::vector<uint32_t>{c.sound});
      s.ui.Frames(10);
      EXPECT_TRUE(s.TakeSounds().empty()) << "the outcome's sound plays once";
    });
  }
}

TEST(AsyncSendingScreenTest, AnOutcomeWhileOneIsShownWaitsForRetryAndASecondFailureIsShownAgain) {
  WithFrontEnd([](World& w) {
    Sending s(w);
    ASSERT_NE(s.Open(), nullptr);
    s.Report(Record::kStateFailed);
    (void)s.TakeSounds();
    // A later report is not shown over the failure on screen.
    s.Report(Record::kStateSent);
    EXPECT_EQ(s.Now().title, "Sending failed");
    EXPECT_TRUE(s.TakeSounds().empty());

    s.Press("SendingTurnRetryButton");
    EXPECT_TRUE(Record::GetInstance()->IsRetryRequested());
    EXPECT_FALSE(Record::GetInstance()->IsClosed());
    // Pressing Retry puts the state back to sending by itself; the test makes no report between
    // the press and this check.
    EXPECT_EQ(Record::GetInstance()->GetState(), Record::kStateSending);
    Sending::Look look = s.Now();
    EXPECT_EQ(look.title, "Sending your turn");
    EXPECT_EQ(look.graphic, 298);
    EXPECT_FALSE(look.retryEnabled);
    EXPECT_FALSE(look.exitEnabled);
    EXPECT_EQ(look.selected, "");

    // The resend fails too: shown again, Retry selected, and the report clears the request.
    s.Report(Record::kStateRefused);
    look = s.Now();
    EXPECT_EQ(look.title, "The game has moved on");
    EXPECT_EQ(look.graphic, 299);
    EXPECT_EQ(look.selected, "SendingTurnRetryButton");
    EXPECT_FALSE(Record::GetInstance()->IsRetryRequested());
    // Just one sound also shows that the ignored success was dropped, not queued: otherwise its
    // 152 would appear here as well.
    EXPECT_EQ(s.TakeSounds(), std::vector<uint32_t>{153});
  });
}

TEST(AsyncSendingScreenTest, ExitAndTheBackKeyDoNothingWhileSendingAndCloseItOnceAnOutcomeIsShown) {
  struct Case {
    const char* name;
    uint32_t outcome;
    bool retryFirst;  // a failure, Retry, then the outcome of the resend
    bool backKey;
  };
  const Case cases[] = {
      {"sent, Exit", Record::kStateSent, false, false},
      {"sent, back key", Record::kStateSent, false, true},
      {"failed, Exit", Record::kStateFailed, false, false},
      {"refused, back key", Record::kStateRefused, false, true},
      {"resend sent, back key", Record::kStateSent, true, true},
      {"resend failed, Exit", Record::kStateFailed, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithFrontEnd([&](World& w) {
      Sending s(w);
      AsyncSendingScreen* screen = s.Open();
      ASSERT_NE(screen, nullptr);
      // Read after opening, so it includes the pop-up's own back handler. That is why the depth
      // expected after leaving is one less.
      const uint32_t handlers = w.frontEnd->GetBackStackDepth();
      const auto leave = [&] {
        if (c.backKey)
          s.Back();
        else
          s.Press("AcceptButton");
      };
      // Before any outcome the pop-up stays, with its handler.
      leave();
      // The same pointer must come back, which rules out the pop-up having been closed and made
      // again.
      ASSERT_EQ(Sending::Screen(), screen);
      EXPECT_FALSE(Record::GetInstance()->IsClosed());
      EXPECT_TRUE(screen->IsPanelShown(screen->GetPanelIndex()));
      if (c.retryFirst) {
        s.Report(Record::kStateFailed);
        s.Press("SendingTurnRetryButton");
        leave();
        EXPECT_FALSE(Record::GetInstance()->IsClosed()) << "during the resend";
        EXPECT_TRUE(Record::GetInstance()->IsRetryRequested());
      }
      s.Report(c.outcome);
      leave();
      // Leaving only hides the panel, marks the record closed and removes the back handler. The
      // object lives on until CloseIfOpen, so the reads through screen below are still valid.
      ASSERT_EQ(Sending::Screen(), screen) << "only the turn logic closes it";
      EXPECT_TRUE(Record::GetInstance()->IsClosed());
      EXPECT_FALSE(Record::GetInstance()->IsRetryRequested());
      EXPECT_FALSE(screen->IsFailureShown());
      EXPECT_FALSE(screen->IsPanelShown(screen->GetPanelIndex()));
      EXPECT_EQ(screen->GetExitBackHandler(), -1);
      EXPECT_EQ(w.frontEnd->GetBackStackDepth(), handlers - 1);

      // Plays the turn logic's part. After the frames that follow, screen must not be used again.
      Record::CloseIfOpen();
      s.ui.Frames(2);
      EXPECT_EQ(Record::GetInstance(), nullptr);
      EXPECT_EQ(s.Shown(), "TestScreenA");
      EXPECT_EQ(s.Stack(), std::vector<std::string>{"TestScreenA"});
    });
  }
}

TEST(AsyncSendingScreenTest, TheThirteenEdgesLieWhereTheirFractionsPutThemAt480By320) {
  WithFrontEnd([](World& w) {
    Sending s(w);
    ASSERT_NE(s.Open(), nullptr);
    const auto at = [](const char* name) {
      bool found = false;
      const float p = ScreenEdgeManager::FindEdgePosition(name, &found);
      EXPECT_TRUE(found) << name;
      return p;
    };
    const float T = at("TOP"), B = at("BOTTOM"), L = at("LEFT"), R = at("RIGHT");
    const float h = std::fabs(T - B), wd = std::fabs(R - L);
    // Positions grow upwards, so moving down from TOP subtracts. With edges 480 by 320 apart, the
    // box starts 73.6 below TOP and 67.2 in from LEFT, making it 345.6 wide and 172.8 high.
    const float top = T - 0.23f * h, bottom = B + 0.23f * h, left = L + 0.14f * wd, right = R - 0.14f * wd;
    const float pw = std::fabs(right - left);
    // The buttons share the box's width pw: gap 0.05, button 0.425, gap 0.05, button 0.425, which
    // leaves 0.05 at the right. For a pw of 345.6 the gaps are 17.28 and the buttons 146.88.
    const float cancelLeft = left + 0.05f * pw, cancelRight = cancelLeft + 0.425f * pw;
    const float acceptLeft = cancelRight + 0.05f * pw;
    // Names are looked up exactly as spelled, panelCanceRight included. The text box's side insets
    // are fractions of the display's height (0.064 * 320 = 20.48), while the button edges above
    // and below the box's bottom use the box's width (0.05 * 345.6 = 17.28 each way).
    const std::pair<const char*, float> expected[] = {
        {"PopUpTop", top},
        {"PopUpBottom", bottom},
        {"PopUpLeft", left},
        {"PopUpRight", right},
        {"panelTitleBottom", top - 0.10f * h},
        {"panelLeftTextBox", left + 0.064f * h},
        {"panelRightTextBox", right - 0.064f * h},
        {"panelCancelLeft", cancelLeft},
        {"panelCanceRight", cancelRight},
        {"panelCancelTop", bottom + 0.05f * pw},
        {"panelCancelBottom", bottom - 0.05f * pw},
        {"panelAcceptLeft", acceptLeft},
        {"panelAcceptRight", acceptLeft + 0.425f * pw},
    };
    for (const auto& [name, value] : expected) EXPECT_NEAR(at(name), value, 0.01f) << name;
    // The pop-up is a box in the middle of the display, its buttons side by side on its bottom.
    EXPECT_GT(top, bottom);
    EXPECT_LT(left, right);
    BaseWindow* panels = Sending::Screen()->GetPanelParentWindow();
    const FrontEndHarness::WindowInfo retry = FrontEndHarness::UiWorld::Find(panels, "SendingTurnRetryButton");
    const FrontEndHarness::WindowInfo exit = FrontEndHarness::UiWorld::Find(panels, "AcceptButton");
    ASSERT_NE(retry.window, nullptr);
    ASSERT_NE(exit.window, nullptr);
    EXPECT_LT(retry.right, exit.left);
  });
}

TEST(AsyncSendingScreenTest, CloseIfOpenWithNoneOpenDoesNothing) {
  WithFrontEnd([](World& w) {
    Sending s(w);
    // The turn logic may call this without checking first: the screen underneath must stay on the
    // stack.
    Record::CloseIfOpen();
    s.ui.Frames(2);
    EXPECT_EQ(s.Shown(), "TestScreenA");
    EXPECT_EQ(s.Stack(), std::vector<std::string>{"TestScreenA"});
  });
}

// The count is the game flow's, shared by every overlay over the match: a pop-up that lowered it
// without raising it would take away the count another open overlay holds.
TEST(AsyncSendingScreenTest, TheOpenPromptCountIsTheSameBeforeItOpensAndAfterItCloses) {
  // Starting at 0 alone would also pass if closing reset the count to zero; 1 and 2 show that it
  // is lowered by exactly what opening added.
  for (const uint32_t held : {0u, 1u, 2u}) {
    SCOPED_TRACE(held);
    WithFrontEnd([&](World& w) {
      Sending s(w);
      g_Flow.prompts = held;
      ASSERT_NE(s.Open(), nullptr);
      EXPECT_EQ(g_Flow.prompts, held + 1);
      // An outcome has to be shown first, since Exit does nothing while the turn is being sent.
      s.Report(Record::kStateSent);
      s.Press("AcceptButton");
      Record::CloseIfOpen();
      s.ui.Frames(2);
      EXPECT_EQ(Record::GetInstance(), nullptr);
      EXPECT_EQ(g_Flow.prompts, held);
    });
  }
}

}  // namespace
}  // namespace OnlineScreensTest
