// The front end's message boxes on a 480 x 320 screen, frames of 20 ms: the numbered edges and
// panel, the buttons made from the texts given, what the buttons and the back key do (their
// sounds from the null audio manager), a full screen, three buttons and the version prompt.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "LegacyResources.h"
#include "Support/TextStoreGuard.h"
#include "Support/FrontEndHarness.h"
#include "Support/NullAudioMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/PanelStruct_PopUp.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "Xrm/XDataResourceManager.h"
#include "ZelHelp/ZelTaskAppBase.h"
#include "Support/MadeServerMan.h"

// The asynchronous-games screen's double: it counts its makings.
class AsyncScreenDouble : public BaseScreen {
  ZEL_DECLARE_CLASS(AsyncScreenDouble, XEntityClass)

 public:
  // The count goes up after the base class has set the screen up, once for each Initialize call.
  void Initialize() override {
    BaseScreen::Initialize();
    ++s_Made;
  }
  // Shared by the whole process, so a test that reads it sets it to 0 first.
  static inline int s_Made = 0;
};
// The record carries the class id of the asynchronous-games screen. The invitation test puts this
// class in that id's place with ReplaceClass, so that the front end makes the double when it asks
// for the screen.
ZEL_CLASS_RECORD(AsyncScreenDouble, "Q7_AsyncScreen", CLSID_Q7_AsyncScreen, &g_VunksVUDUnit, 0);
XEntityClass AsyncScreenDouble::s_Class(&s_AsyncScreenDouble_Record, BaseScreen::StaticClass(),
                                        &ZelFactory<AsyncScreenDouble>);

namespace {

using Edges = ScreenEdgeManager;
using FrontEndHarness::UiWorld;
using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Numbered = GenericCallback::OneParam<Recorder, int32_t>;
using Cb = ZelPtr<FrontEndCallback>;

class AudioApp : public ZelHelp::ZelTaskAppBase {
 public:
  // The application's audio manager has to be a NullAudioMan: PopUpWorld::Sounds casts it back to
  // that type to read the names of the sounds made.
  AudioApp() { m_AudioManager = static_cast<IXAudioMan*>(NullAudioMan::StaticClass()->CreateInstance()); }
};

// An edge that is not found fails the test but does not stop it, so the caller goes on with
// whatever position came back.
float At(const std::string& name) {
  bool found = false;
  const float position = Edges::FindEdgePosition(name.c_str(), &found);
  EXPECT_TRUE(found) << name;
  return position;
}

// A plain screen under the front end, with the null audio manager.
struct PopUpWorld {
  // The resources and the application with its audio manager are members, so they stand before
  // this body opens the screen. The front end manager is borrowed from the harness.
  explicit PopUpWorld(UiWorld& u) : ui(u), man(u.World().frontEnd) {
    EXPECT_TRUE(resources.loaded);
    screen = ui.OpenScreen(BaseScreen::StaticClass());
  }
  ~PopUpWorld() {
    // Tests that have destroyed or replaced the screen reset the pointer first, and then no
    // CleanUp is made here.
    if (screen) screen->CleanUp();
  }
  // A call of the callback is recorded as "one " and the number, so Answer(2) leaves "one 2" in
  // recorder.calls.
  Cb Answer(int32_t n) { return Numbered::Make(&Recorder::One, &recorder, n); }
  // Pop-ups are found by the number they were made with: read GetPopUpCounter before showing one
  // and pass that number here. Null means that no such panel is on the screen, which the tests
  // take as closed.
  Q7_PopUpPanel* Panel(uint32_t n) {
    return dynamic_cast<Q7_PopUpPanel*>(screen->FindPanelByName(("PopUp" + std::to_string(n)).c_str()));
  }
  // The panel must not be null; a button that was not made reads as "(none)", so a test can
  // compare it like a text.
  std::string Text(Q7_PopUpPanel* panel, uint32_t j) {
    Q7_StaticText* button = panel->GetButton(j);
    return button ? button->GetText().c_str() : "(none)";
  }
  // A missing window ends only this method, not the test that called it, which then fails again on
  // what the click should have done.
  void Click(const char* name) {
    const FrontEndHarness::WindowInfo at = UiWorld::Find(screen->GetPanelParentWindow(), name);
    ASSERT_NE(at.window, nullptr) << name;
    ui.Click(at);
  }
  void Back() {
    // The request alone changes nothing the tests look at; the frames after it let the front end
    // act on it.
    man->RequestBack();
    ui.Frames(3);
  }
  // Button j's window of pop-up n.
  void ClickButton(uint32_t n, uint32_t j) {
    Click(("PopUp" + std::to_string(n) + "Button" + std::to_string(j)).c_str());
  }
  // Returns the sounds made since the last call and moves the mark to the end: with 5 names in the
  // list and heard at 3, the last 2 are returned and heard becomes 5. Tests call it once and drop
  // the result to leave out the sounds of the set-up.
  std::vector<std::string> Sounds() {
    const std::vector<std::string>& made = static_cast<NullAudioMan&>(*app.GetAudioManager()).GetCreatedSounds();
    std::vector<std::string> fresh(made.begin() + static_cast<std::ptrdiff_t>(heard), made.end());
    heard = made.size();
    return fresh;
  }

  FrontEndTest::LegacyResources resources{"PopUpNotificationTest"};
  AudioApp app;
  UiWorld& ui;
  FrontendMan* man;
  ZelPtr<BaseScreen> screen;
  Recorder recorder;
  size_t heard = 0;
};

TEST(PopUpNotification, NumberedEdgesSlideInFromTheLeftOntoTheMiddleOfTheDisplay) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpWorld s(ui);
    Cb none;
    // Read before the pop-up is shown: the panel, its buttons and its four edges all carry this
    // number in their names.
    const uint32_t n = s.man->GetPopUpCounter();
    FrontendMan::PopUpNotification(s.screen.Get(), "T", "M", "FEText.Ok", none, nullptr, none, nullptr, nullptr,
                                   nullptr, true);
    const std::string right = "PopUpNotificationRight" + std::to_string(n);
    // Checked before a frame has run, while the edge is still at the start of its slide; the
    // positions below are read after 30 frames, 600 ms, when the slide is over.
    EXPECT_FLOAT_EQ(Edges::GetEdgeMultiplier(Edges::FindEdge(right.c_str())), 0.0f) << "made hidden";
    ASSERT_NE(s.Panel(n), nullptr);
    EXPECT_TRUE(s.man->IsPopUpShowing());
    ui.Frames(30);
    // The box is measured as shares of the display, from its LEFT and BOTTOM edges, so the test
    // does not depend on where the coordinates start. With edges 480 and 320 apart, the box is 0.8
    // * 480 = 384 wide and 0.6 * 320 = 192 high.
    const float left = At("LEFT"), width = At("RIGHT") - left, bottom = At("BOTTOM"), height = At("TOP") - bottom;
    EXPECT_NEAR(At(right), left + 0.9f * width, 1e-3);
    EXPECT_NEAR(At("PopUpNotificationLeft" + std::to_string(n)), left + 0.1f * width, 1e-3);
    EXPECT_NEAR(At("PopUpNotificationTop" + std::to_string(n)), bottom + 0.8f * height, 1e-3);
    EXPECT_NEAR(At("PopUpNotificationBottom" + std::to_string(n)), bottom + 0.2f * height, 1e-3);
    // The aspect is about 0.49895, not the 0.5 that 192 / 384 would give; the tolerance of 1e-4 is
    // fine enough to tell the two apart.
    EXPECT_NEAR(s.Panel(n)->GetAspect(), 190.8f / 382.4f, 1e-4);

    // The next one takes the next number; both stand at once.
    FrontendMan::PopUpNotification(s.screen.Get(), nullptr, "M2", "FEText.Ok", none, nullptr, none, nullptr, nullptr,
                                   nullptr, true);
    EXPECT_NE(s.Panel(n + 1), nullptr);
    EXPECT_NE(Edges::FindEdge(("PopUpNotificationBottom" + std::to_string(n + 1)).c_str()), -1);
    // Two pop-ups took two numbers. The names differ by number, so the second neither finds nor
    // moves the edges of the first.
    EXPECT_EQ(s.man->GetPopUpCounter(), n + 2);
  });
}

// Which buttons the texts give, and what pressing each (by a click, or by the back key) runs.
TEST(PopUpNotification, ButtonsFromTheTextsEachClosingThenRunningItsCallback) {
  // One row: the texts and callbacks handed in, then what must be seen after the press. The second
  // callback is passed in every row, the first only where firstCallback is set.
  struct Case {
    const char* what;
    const char* first;
    bool firstCallback;
    const char* second;
    bool backPresses;
    std::vector<std::string> texts;  // of buttons 0 and 1
    // A printf format, as the number of the pop-up is known only when the row runs: for number 3,
    // "PopUp%uButton0" becomes "PopUp3Button0".
    const char* press;               // a button's window, or "back"
    std::vector<std::string> calls;
    // Only the last of these is compared with the last sound heard, as a press may make a click of
    // its own before the button's sound.
    std::vector<std::string> sounds;
    // Decides four checks at once: whether the panel is gone, the back stack empty, the prompt
    // flag cleared and the pop-up flag cleared.
    bool closes;
  };
  // The first two rows differ only in the first callback. With a lone second text, "B" becomes
  // button 0; it runs callback 2 when there is no first callback, but callback 1 when there is
  // one. The sound goes by the button's place: button 0 has the positive one, button 1 the
  // negative one, whether clicked or pressed by the back key.
  const Case cases[] = {
      {"only a second text: one button with the second callback", nullptr, false, "B", false, {"B", "(none)"},
       "PopUp%uButton0", {"one 2"}, {"Misc/cursorselect"}, true},
      {"only a second text beside a first callback: the second callback unused", nullptr, true, "B", false,
       {"B", "(none)"}, "PopUp%uButton0", {"one 1"}, {"Misc/cursorselect"}, true},
      {"back presses nothing: a reject sound, the pop-up stays", "A", true, "B", false, {"A", "B"}, "back", {},
       {"Misc/fereject"}, false},
      {"back presses button 1 of two", "A", true, "B", true, {"A", "B"}, "back", {"one 2"}, {"Misc/fenegative"},
       true},
      {"button 1 clicked", "A", true, "B", false, {"A", "B"}, "PopUp%uButton1", {"one 2"}, {"Misc/fenegative"}, true},
      {"back presses a lone button", "A", true, nullptr, true, {"A", "(none)"}, "back", {"one 1"},
       {"Misc/cursorselect"}, true},
  };
  for (const Case& c : cases) {
    // Every row gets a front end and a screen of its own, so no pop-up, sound or recorded call of
    // one row reaches the next.
    WithFrontEnd([&c](World& w) {
      UiWorld ui(w, 480, 320);
      PopUpWorld s(ui);
      Cb first = c.firstCallback ? s.Answer(1) : Cb(), second = s.Answer(2);
      const uint32_t n = s.man->GetPopUpCounter();
      FrontendMan::PopUpNotification(s.screen.Get(), nullptr, "M", c.first, first, c.second, second, nullptr, nullptr,
                                     nullptr, c.backPresses);
      Q7_PopUpPanel* panel = s.Panel(n);
      ASSERT_NE(panel, nullptr) << c.what;
      // A pop-up puts one entry on the back stack even when the back key may not press a button;
      // that entry is what the key reaches, to be answered with the reject sound.
      EXPECT_EQ(s.man->GetBackStackDepth(), 1u) << c.what;
      EXPECT_EQ(s.Text(panel, 0), c.texts[0]) << c.what;
      EXPECT_EQ(s.Text(panel, 1), c.texts[1]) << c.what;
      ui.Frames(30);
      (void)s.Sounds();
      // Set by hand, as these pop-ups are not prompts themselves: it shows that closing clears the
      // flag and that a refused back key leaves it set.
      s.man->SetPromptOpen();
      if (std::string(c.press) == "back") {
        s.Back();
      } else {
        char name[40];
        // The longest name, with a ten-digit number, takes 22 characters and the ending zero, so
        // 40 are enough.
        std::snprintf(name, sizeof name, c.press, n);
        s.Click(name);
      }
      ui.Frames(30);
      // The whole list is compared, so a callback that ran twice, or the other button's callback,
      // fails the row.
      EXPECT_EQ(s.recorder.calls, c.calls) << c.what;
      const std::vector<std::string> sounds = s.Sounds();
      ASSERT_FALSE(sounds.empty()) << c.what;
      EXPECT_EQ(sounds.back(), c.sounds.back()) << c.what;
      EXPECT_EQ(s.Panel(n) == nullptr, c.closes) << c.what << ": the panel leaves its slot once hidden";
      EXPECT_EQ(s.man->GetBackStackDepth(), c.closes ? 0u : 1u) << c.what;
      EXPECT_EQ(s.man->IsPromptOpen(), !c.closes) << c.what;
      EXPECT_EQ(s.man->IsPopUpShowing(), !c.closes) << c.what;
    });
  }
}

TEST(PopUpNotification, NoTextsGiveAnInvisibleButtonOverTheWholeScreen) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpWorld s(ui);
    Cb none;
    const uint32_t n = s.man->GetPopUpCounter();
    FrontendMan::PopUpNotification(s.screen.Get(), nullptr, "M", nullptr, none, nullptr, none, nullptr, nullptr,
                                   nullptr, false);
    ui.Frames(30);
    (void)s.Sounds();
    // A press far from the box, near a corner of the display.
    ui.Pad().PointAt(At("LEFT") + 5, At("TOP") - 5);
    ui.Frame();
    ui.Pad().Press();
    ui.Frame();
    ui.Pad().Release();
    ui.Frames(30);
    EXPECT_EQ(s.Panel(n), nullptr);
    // The press's own click and the dismissal's: both the positive sound.
    const std::vector<std::string> sounds = s.Sounds();
    // Without this check an empty list would pass the loop below.
    EXPECT_FALSE(sounds.empty());
    for (const std::string& sound : sounds) EXPECT_EQ(sound, "Misc/cursorselect");
  });
}

TEST(PopUpNotification, AFullScreenOrNoScreenShowsNothing) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpWorld s(ui);
    Cb none;
    // With no screen to hold the panel the call returns without raising the pop-up flag.
    FrontendMan::PopUpNotification(nullptr, nullptr, "M", "A", none, nullptr, none, nullptr, nullptr, nullptr, true);
    EXPECT_FALSE(s.man->IsPopUpShowing());
    // Takes every panel slot of the screen, so the request after the loop has a valid screen but
    // no slot left.
    for (uint32_t i = 0; i < BaseScreen::kMaxPanels; ++i) {
      PanelStruct_PopUp record;
      const std::string name = "Full" + std::to_string(i);
      // The record points at this string, so both have to last until AddPanelToScreen has
      // returned.
      record.name = name.c_str();
      record.topEdge = "TOP";
      record.bottomEdge = "BOTTOM";
      record.leftEdge = "LEFT";
      record.rightEdge = "RIGHT";
      record.slideEdge = "RIGHT";
      ASSERT_NE(s.screen->AddPanelToScreen<Q7_PopUpPanel>(record), kScreenIndex_None);
    }
    FrontendMan::PopUpNotification(s.screen.Get(), nullptr, "M", "A", none, nullptr, none, nullptr, nullptr, nullptr,
                                   true);
    EXPECT_FALSE(s.man->IsPopUpShowing());
    // A pop-up that could not be added must leave no entry behind, or the next back key would go
    // to a panel that does not exist.
    EXPECT_EQ(s.man->GetBackStackDepth(), 0u);
  });
}

TEST(PopUpNotification, ThreeButtonsTakeTheirStylesAndBackPressesTheLast) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpWorld s(ui);
    Cb a = s.Answer(0), b = s.Answer(1), c = s.Answer(2);
    const uint32_t n = s.man->GetPopUpCounter();
    // The closing false is the value with which the back key pressed nothing on two buttons; with
    // three, the key presses the last one all the same.
    FrontendMan::PopUpNotification(s.screen.Get(), nullptr, "M", "A", a, "B", b, "C", c, nullptr, nullptr, nullptr,
                                   false);
    Q7_PopUpPanel* panel = s.Panel(n);
    ASSERT_NE(panel, nullptr);
    // In the order of the buttons: style 11 for the first, 6 for the second and 14 for the third.
    const uint32_t styles[] = {11, 6, 14};
    for (uint32_t j = 0; j < 3; ++j) {
      ASSERT_NE(panel->GetButton(j), nullptr);
      EXPECT_EQ(panel->GetButton(j)->GetBoxStyle(), styles[j]);
    }
    ui.Frames(30);
    s.Back();
    ui.Frames(30);
    // Button 2 was given c, made by Answer(2), so one call with the number 2 shows that the third
    // button was the one pressed.
    EXPECT_EQ(s.recorder.calls, (std::vector<std::string>{"one 2"}));
    EXPECT_EQ(s.Panel(n), nullptr);
  });
}

// The exit prompt of an empty back stack is a pop-up like any other: "FEText.Yes" on the right,
// "FEText.No" on its left; a click on "FEText.No" through the pointer pass closes it.
TEST(PopUpNotification, TheExitPromptAnswersAClickOnNo) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpWorld s(ui);
    const uint32_t n = s.man->GetPopUpCounter();
    // Nothing is on the back stack here, so the back key raises the exit prompt instead of closing
    // something. It takes its number from the same counter, which is why n is read first.
    s.Back();
    ui.Frames(30);
    Q7_PopUpPanel* panel = s.Panel(n);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(s.man->IsPromptOpen());
    ASSERT_NE(panel->GetMessage(), nullptr);
    // No text is added in this test, so each key reads back as itself.
    EXPECT_STREQ(panel->GetMessage()->GetText().c_str(), "FEText.ConfirmExit");
    EXPECT_EQ(s.Text(panel, 0), "FEText.Yes");
    EXPECT_EQ(s.Text(panel, 1), "FEText.No");
    const std::string button = "PopUp" + std::to_string(n) + "Button";
    const FrontEndHarness::WindowInfo yes = UiWorld::Find(s.screen->GetPanelParentWindow(), (button + "0").c_str());
    const FrontEndHarness::WindowInfo no = UiWorld::Find(s.screen->GetPanelParentWindow(), (button + "1").c_str());
    ASSERT_TRUE(yes.window && no.window);
    // The left side of one is compared with the right side of the other, so the two buttons may
    // not overlap either.
    EXPECT_GT(yes.left, no.right) << "Yes stands right of No";
    EXPECT_NEAR(yes.bottom, no.bottom, 0.5f) << "in one row";
    (void)s.Sounds();
    s.ClickButton(n, 1);
    ui.Frames(30);
    EXPECT_EQ(s.Panel(n), nullptr);
    EXPECT_FALSE(s.man->IsPromptOpen());
    EXPECT_FALSE(s.man->IsPopUpShowing());
    EXPECT_EQ(s.man->GetBackStackDepth(), 0u);
    const std::vector<std::string> sounds = s.Sounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "Misc/fenegative");
  });
}

// A click that misses the buttons answers nothing, inside the box or beside it; the pop-up
// stays up and still answers its buttons.
TEST(PopUpNotification, AClickBesideTheButtonsAnswersNothing) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpWorld s(ui);
    Cb yes = s.Answer(1), no = s.Answer(2);
    const uint32_t n = s.man->GetPopUpCounter();
    FrontendMan::PopUpNotification(s.screen.Get(), nullptr, "M", "FEText.Yes", yes, "FEText.No", no, nullptr,
                                   nullptr, nullptr, true);
    ui.Frames(30);
    ASSERT_NE(s.Panel(n), nullptr);
    const std::string prefix = "PopUp" + std::to_string(n);
    // The middle of the message is a point inside the box that no button covers, the opposite case
    // to the two points outside it.
    const FrontEndHarness::WindowInfo message =
        UiWorld::Find(s.screen->GetPanelParentWindow(), (prefix + "Message").c_str());
    ASSERT_TRUE(message.window);
    const struct {
      const char* where;
      float x, y;
    } misses[] = {{"the message", (message.left + message.right) / 2, (message.top + message.bottom) / 2},
                  {"beside the box", At("LEFT") + 5, At("TOP") - 5},
                  {"below the box", 0, At("BOTTOM") + 5}};
    // The three misses go to the same pop-up one after the other; each gets 30 frames, long enough
    // for a pop-up that was wrongly dismissed to slide away and be noticed.
    for (const auto& m : misses) {
      ui.Pad().PointAt(m.x, m.y);
      ui.Frame();
      ui.Pad().Press();
      ui.Frame();
      ui.Pad().Release();
      ui.Frames(30);
      EXPECT_TRUE(s.recorder.calls.empty()) << m.where;
      EXPECT_NE(s.Panel(n), nullptr) << m.where;
    }
    s.ClickButton(n, 0);
    ui.Frames(30);
    // Exactly one call in all: none of the misses left a callback waiting to run with the real
    // click.
    EXPECT_EQ(s.recorder.calls, (std::vector<std::string>{"one 1"}));
  });
}

TEST(PopUpNotification, AScreenChangeUnderAPopUpClearsPopUpShowing) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpWorld s(ui);
    Cb none;
    FrontendMan::PopUpNotification(s.screen.Get(), nullptr, "M", "A", none, nullptr, none, nullptr, nullptr, nullptr,
                                   true);
    ASSERT_TRUE(s.man->IsPopUpShowing());
    // The pop-up is not closed by a button or the back key here; it goes with its screen, and the
    // flag has to follow.
    s.man->DestroyCurrentScreen();
    EXPECT_FALSE(s.man->IsPopUpShowing());
    // The manager has already destroyed this screen, so the pointer is emptied to keep ~PopUpWorld
    // from cleaning it up a second time.
    s.screen.Reset();
  });
}

TEST(VersionPrompt, OffersTheVersionAndTheBackKeyAnswersLater) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PopUpWorld s(ui);
    CommonGameData data;
    data.SetLatestAppVersion(1.5f);
    // The flag alone, with no prompt on the screen, is enough to hold the version prompt back.
    s.man->SetPromptOpen();
    const uint32_t before = s.man->GetPopUpCounter();
    s.man->ShowNewVersionPrompt();
    EXPECT_EQ(s.man->GetPopUpCounter(), before) << "not while a prompt is open";
    s.Back();  // nothing on the back stack: the exit prompt
    ui.Frames(30);
    // The refused version prompt used up no number, so the exit prompt is the one that gets the
    // number in before.
    ASSERT_NE(s.Panel(before), nullptr);
    s.Back();  // "FEText.No" closes it
    ui.Frames(30);
    // Closing the exit prompt also clears the flag that was set by hand above; the second version
    // prompt depends on that.
    ASSERT_FALSE(s.man->IsPromptOpen());
    EXPECT_EQ(s.Panel(before), nullptr);

    const uint32_t n = s.man->GetPopUpCounter();
    s.man->ShowNewVersionPrompt();
    Q7_PopUpPanel* panel = s.Panel(n);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetMessage(), nullptr);
    // The number is put in place of %VersionNum% between two colour marks, the second going back
    // to DEF, so that only "1.5" is coloured.
    EXPECT_STREQ(FrontendMan::FormatNewVersionMessage("Version %VersionNum% is out", 1.5f).c_str(),
                 "Version %COL(180,255,180)%1.5%COL(DEF,DEF,DEF)% is out");
    EXPECT_EQ(s.Text(panel, 0), FrontendMan::kNewVersionLaterKey);
    EXPECT_EQ(s.Text(panel, 1), FrontendMan::kNewVersionGetKey);
    ui.Frames(30);
    (void)s.Sounds();
    s.Back();
    ui.Frames(30);
    EXPECT_EQ(s.Panel(n), nullptr);
    // The whole list is compared: closing by the back key makes the one negative sound and no
    // click.
    EXPECT_EQ(s.Sounds(), (std::vector<std::string>{"Misc/fenegative"}));

    // A NaN is neither above nor below another number, so it cannot count as a newer version, and
    // the counter shows that no pop-up was made.
    data.SetLatestAppVersion(std::numeric_limits<float>::quiet_NaN());
    const uint32_t later = s.man->GetPopUpCounter();
    s.man->ShowNewVersionPrompt();
    EXPECT_EQ(s.man->GetPopUpCounter(), later);
  });
}

// "…Get" opens the configured store page through the link checks; with none configured it opens
// nothing. The opener records instead of starting a browser.
std::vector<std::string> g_Opened;
// The text is copied into the list, so the list stays valid after the caller's string is gone. The
// result true reports the page as opened.
bool RecordUrl(const char* url) {
  g_Opened.emplace_back(url);
  return true;
}

TEST(VersionPrompt, GetOpensTheConfiguredStorePage) {
  for (const std::string page : {"https://store.example.org/vunks", ""}) {
    SCOPED_TRACE(page);
    WithFrontEnd([&page](World& w) {
      UiWorld ui(w, 480, 320);
      PopUpWorld s(ui);
      CommonGameData data;
      data.SetLatestAppVersion(2.0f);
      // The list is shared by the process and still holds the page of the pass before.
      g_Opened.clear();
      SetUrlOpener(&RecordUrl);
      LinkConfiguration links;
      links.storePage = page;
      SetLinkConfiguration(links);
      const uint32_t n = s.man->GetPopUpCounter();
      s.man->ShowNewVersionPrompt();
      ui.Frames(30);
      ASSERT_NE(s.Panel(n), nullptr);
      s.ClickButton(n, 1);
      ui.Frames(30);
      EXPECT_EQ(s.Panel(n), nullptr);
      EXPECT_EQ(g_Opened, page.empty() ? std::vector<std::string>{} : std::vector<std::string>{page});
      // The opener and the link configuration are process-wide, so both are put back before the
      // next pass.
      SetUrlOpener(nullptr);
      SetLinkConfiguration({});
    });
  }
}

// ---- Invitations -------------------------------------------------------------------------------

uint32_t g_FlowState = 0;
// Read at each call, so a test moves the game flow by assigning g_FlowState alone.
uint32_t FlowState() { return g_FlowState; }

// The online service manager (a push notification handed to it) and the game flow's state
// scripted; the process-wide count restored. The
// game flow's hook is put in beside the harness's own (its pad among them, without which no
// click would reach the screen), and the harness's hooks are put back afterwards.
struct InviteWorld : PopUpWorld {
  // The base class has already opened the screen when the hooks are copied. Only the game flow's
  // entry of the copy is changed, and before keeps the set to be put back.
  explicit InviteWorld(UiWorld& u) : PopUpWorld(u), before(GetUiHooks()) {
    UiHooks hooks = before;
    hooks.getGameFlowState = &FlowState;
    SetUiHooks(hooks);
  }
  // This body runs before the server manager and the PopUpWorld base are destroyed, so the screen
  // is cleaned up with the harness's hooks in place again.
  ~InviteWorld() {
    SetUiHooks(before);
    g_FlowState = 0;
    FrontendMan::ClearPendingInvites();
  }
  // One push notification received for one frame: the manager's update takes it, the front
  // end's frame reads it, and the manager's next update clears it.
  void Invite(const std::string& text, int32_t type = ServerMan::kNotificationInvite) {
    // Handing the notification over is not enough: only the manager's next update marks it as
    // received, which is the state the front end's frame reads.
    server->OnPushNotification(type, text.c_str(), "");
    server->LogicUpdate(0);
    ASSERT_TRUE(server->WasNotificationReceived());
    ui.Frame();
    // Without this second update the notification would still be marked at the next frame and be
    // read twice; with it, three calls of Invite count as exactly three.
    server->LogicUpdate(0);
    ASSERT_FALSE(server->WasNotificationReceived());
  }
  // Gives "(none)" both for a missing panel and for a panel with no message.
  std::string Message(uint32_t n) {
    Q7_PopUpPanel* panel = Panel(n);
    return panel && panel->GetMessage() ? panel->GetMessage()->GetText().c_str() : "(none)";
  }
  const UiHooks before;
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
};

TEST(Invitations, CountedDuringAMatchAnnouncedAfterItOnceNoPopUpShows) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    InviteWorld s(ui);
    // State 5 stands for a running match here, and 0 further down for the front end; while the
    // match lasts, invitations are only counted.
    g_FlowState = 5;
    s.Invite("Ann");
    s.Invite("Bob");
    s.Invite("Cy");
    s.Invite("not an invitation", 3);
    // The notification of type 3 is not counted, and the text kept is that of the first
    // invitation, not the latest.
    EXPECT_EQ(FrontendMan::GetPendingInviteCount(), 3u);
    EXPECT_EQ(FrontendMan::GetPendingInviteText(), "Ann");
    EXPECT_EQ(s.man->GetBackStackDepth(), 0u) << "nothing shown during the match";

    // Back in the front end, but a pop-up is up: nothing yet.
    g_FlowState = 0;
    Cb none;
    const uint32_t n = s.man->GetPopUpCounter();
    FrontendMan::PopUpNotification(s.screen.Get(), nullptr, "M", "A", none, nullptr, none, nullptr, nullptr, nullptr,
                                   true);
    ui.Frames(3);
    // The one number used is that of the test's own pop-up, so no announcement was made over it.
    EXPECT_EQ(s.man->GetPopUpCounter(), n + 1);
    s.Back();
    ui.Frames(30);
    EXPECT_EQ(s.Panel(n), nullptr);
    ui.Frame();
    ASSERT_NE(s.Panel(n + 1), nullptr) << "announced once the pop-up went";
    // Announcing takes the count back to 0, so the same invitations are not announced again.
    EXPECT_EQ(FrontendMan::GetPendingInviteCount(), 0u);
    EXPECT_EQ(s.Text(s.Panel(n + 1), 0), "FEText.GoToAsyncScreen");
    EXPECT_EQ(s.Text(s.Panel(n + 1), 1), "FEText.IgnoreInvite");
  });
}

TEST(Invitations, AFreshOneShowsItsTextAndNoneWhileSuppressed) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    InviteWorld s(ui);
    const uint32_t n = s.man->GetPopUpCounter();
    {
      // Invitations are suppressed for as long as this object lives; the braces end it before the
      // next one is sent.
      InvitePopupBlocker listing;
      s.Invite("Dee");
      EXPECT_EQ(s.man->GetPopUpCounter(), n) << "neither shown";
      // A suppressed invitation is dropped, not put off: the next one to arrive gets number n and
      // shows its own text.
      EXPECT_EQ(FrontendMan::GetPendingInviteCount(), 0u) << "nor counted";
    }
    // A text with a colour mark and a lone percent sign, the two things that the markup would
    // otherwise act on.
    const std::string marked = "%COL(255,0,0)%Bob 50%";
    s.Invite(marked);
    ASSERT_NE(s.Panel(n), nullptr);
    const std::string message = s.Message(n);
    EXPECT_EQ(message, TextMan::EscapeMarkup(marked.c_str()).c_str());
    // The renderer shows exactly those characters, in one colour.
    TextColourRun runs[4];
    // Goes in as the room in runs and comes back as the last colour run used; 0 means that the
    // text never changes colour, so the mark was shown as plain characters.
    uint32_t last = 4;
    EXPECT_STREQ(TextMan::ParseColourMarkup(message.c_str(), 0xFFFFFFFFu, runs, last, false).c_str(), marked.c_str());
    EXPECT_EQ(last, 0u);
    s.screen.Reset();
  });
}

// The message and the buttons come from the language's texts; "FEText.GoToAsyncScreen" closes the
// pop-up and shows the asynchronous-games screen (a double), with pop-up showing cleared.
TEST(Invitations, TheMessageIsTheLanguagesTextAndGoToOpensTheGamesScreen) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    // Declared first and so destroyed last, after the InviteWorld and the text manager that use
    // the store.
    VunksTest::TextStoreGuard store;
    ZelPtr<TextMan> texts = CreateByClassId<TextMan>(CLSID_TextMan);
    ASSERT_TRUE(texts);
    constexpr uint8_t kSection = 79;  // the test's own; the guard takes its texts away
    const struct {
      const char *key, *text;
    } table[] = {{"FEText.OneInvite", "%player% wants a game"},
                 {"FEText.NumerousInvites", "%number% games are waiting"},
                 {"FEText.GoToAsyncScreen", "Go there"},
                 {"FEText.IgnoreInvite", "Not now"}};
    for (const auto& t : table)
      ASSERT_GE(GetDataResourceManager()->AddResource(t.key, t.text, kSection, XDataResourceManager::kFlagAllowChange),
                0);
    // From here on a request for the asynchronous-games screen by its class id makes the double.
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncScreen, AsyncScreenDouble::StaticClass());
    AsyncScreenDouble::s_Made = 0;
    {
      // The inner block ends this world, with its screens and pop-ups, before the text manager is
      // released below.
      InviteWorld s(ui);
      g_FlowState = 5;
      s.Invite("Ann");
      s.Invite("Bob");
      g_FlowState = 0;
      const uint32_t n = s.man->GetPopUpCounter();
      ui.Frames(30);
      ASSERT_NE(s.Panel(n), nullptr);
      // Two invitations waited, so the text for several is used and %number% becomes 2; the names
      // of the players do not appear.
      EXPECT_EQ(s.Message(n), "2 games are waiting");
      EXPECT_EQ(s.Text(s.Panel(n), 0), "Go there");
      EXPECT_EQ(s.Text(s.Panel(n), 1), "Not now");
      s.ClickButton(n, 0);
      ui.Frames(3);
      EXPECT_EQ(AsyncScreenDouble::s_Made, 1);
      BaseScreen* shown = s.man->GetCurrentScreen();
      EXPECT_NE(dynamic_cast<AsyncScreenDouble*>(shown), nullptr);
      // The pop-up was closed by a change of screen as well as by its button; neither its flag nor
      // its back entry may stay behind, or the next invitation would not be shown.
      EXPECT_FALSE(s.man->IsPopUpShowing());
      EXPECT_EQ(s.man->GetBackStackDepth(), 0u);
      // One invitation now shows its player's text on the new screen.
      s.Invite("Cy");
      EXPECT_TRUE(s.man->IsPopUpShowing());
      // The current screen is now the double, so the pointer to the old one is dropped and
      // ~PopUpWorld does not clean that one up.
      s.screen.Reset();
    }
    texts.Reset();
  });
}

TEST(Invitations, MessagesAndLongTexts) {
  const char* one = "%player% wants a game";
  const char* many = "%number% games wait";
  // The count chooses the text: 1 fills the player into the first, 3 fills the number into the
  // second, and 0 shows the fresh invitation's own text. A percent sign from a player is doubled,
  // "Hi 5%" to "Hi 5%%", so that it cannot begin a mark.
  EXPECT_STREQ(FrontendMan::FormatInviteMessage(one, many, 1, "Ann", "").c_str(), "Ann wants a game");
  EXPECT_STREQ(FrontendMan::FormatInviteMessage(one, many, 3, "Ann", "").c_str(), "3 games wait");
  EXPECT_STREQ(FrontendMan::FormatInviteMessage(one, many, 0, "", "Hi 5%").c_str(), "Hi 5%%");
  EXPECT_STREQ(FrontendMan::FormatInviteMessage(one, many, 1, "50% Bob", "").c_str(), "50%% Bob wants a game");
  // 300 bytes of two-byte characters, counted in a match: cut to 254 bytes, whole characters.
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    InviteWorld s(ui);
    std::string longText;
    while (longText.size() < 300) longText += "\xC3\xA9";
    g_FlowState = 4;
    s.Invite("x" + longText);
    // The leading x shifts the two-byte characters by one: 1 + 127 * 2 = 255 bytes fit exactly.
    // Without it a 128th character would need 256, so the cut comes at 127 * 2 = 254 and no half
    // character is left.
    EXPECT_EQ(FrontendMan::GetPendingInviteText().size(), 255u);
    // The text of the first waiting invitation is kept until it is cleared, so the second one
    // would not be stored without this.
    FrontendMan::ClearPendingInvites();
    s.Invite(longText);
    EXPECT_EQ(FrontendMan::GetPendingInviteText().size(), 254u);
    EXPECT_EQ(FrontendMan::GetPendingInviteText(), longText.substr(0, 254));
  });
}

}  // namespace

namespace {

// The front end's trace: a line when a screen becomes current (once, not again while it stays
// current) and one per pop-up shown, naming the version prompt by its body's key; nothing at all
// with the trace off, and the log's own lines the same either way.
TEST(FrontEndTrace, ScreensBecomingCurrentAndPopUpsShownAreTracedOnlyWithTheTraceOn) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    WithFrontEnd([on](World& w) {
      UiWorld ui(w, 480, 320);
      // The trace is switched and the capture begun before PopUpWorld opens its screen, as opening
      // it writes the first expected line.
      FrontendMan::SetTrace(on);
      testing::internal::CaptureStdout();
      PopUpWorld s(ui);
      s.man->SetCurrentScreen(s.screen.Get());  // already current: no second line
      Cb none;
      FrontendMan::PopUpNotification(s.screen.Get(), nullptr, "FEText.SomeMessage", "FEText.Ok", none, nullptr, none,
                                     nullptr, nullptr, nullptr, true);
      // A pop-up of a text rather than a key: still one line of one word.
      FrontendMan::PopUpNotification(s.screen.Get(), nullptr, "Ann invites you\nto 50% more", "FEText.Ok", none,
                                     nullptr, none, nullptr, nullptr, nullptr, true);
      CommonGameData data;
      data.SetLatestAppVersion(9.5f);
      s.man->ShowNewVersionPrompt();
      ui.Frames(3);
      const std::string printed = testing::internal::GetCapturedStdout();
      // The switch is process-wide; it is turned off again so that later tests print no trace.
      FrontendMan::SetTrace(false);
      // The test's log shares standard output: the trace's lines apart, and the log's own line
      // of each pop-up either way.
      std::string traced;
      size_t logged = 0;
      std::istringstream lines(printed);
      for (std::string line; std::getline(lines, line);) {
        // A search from the end limited to position 0 matches only at the start of the line. Since
        // getline removes the line break, it is added back for the comparison.
        if (line.rfind("frontend ", 0) == 0) traced += line + "\n";
        if (line.find("FrontendMan: pop-up PopUp") != std::string::npos) ++logged;
      }
      // Each line holds one word after its kind, so the spaces of a text become %20, its line
      // break %0A and its percent sign %25: "50% more" is written as "50%25%20more".
      EXPECT_EQ(traced, on ? "frontend screen BaseScreen\n"
                             "frontend popup FEText.SomeMessage\n"
                             "frontend popup Ann%20invites%20you%0Ato%2050%25%20more\n"
                             "frontend popup FEText.NewVersionAvailable.Body\n"
                           : "");
      // Two pop-ups of the test and the version prompt, with the trace on or off.
      EXPECT_EQ(logged, 3u);
    });
  }
}

}  // namespace
