// The prompt screen of the running game on a 480 x 320 display, frames of 20 ms: the queue of
// named text prompts and the box that shows the newest, the open-prompt count each prompt holds
// (kept by a scripted game flow behind the toolkit's hooks), the busy state with pop-up panels
// on the screen, the answer, and the screen's tear-down with prompts still queued.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Ui/PopUp.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmTemplates.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// The game flow's open-prompt count, as the scripted hooks keep it.
uint32_t g_OpenPrompts = 0;
uint32_t OpenPrompts() { return g_OpenPrompts; }
void SetOpenPrompts(uint32_t count) { g_OpenPrompts = count; }

// A current front-end screen that counts its input passes.
class CountingScreen : public BaseScreen {
 public:
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override {
    ++inputs;
    BaseScreen::InputUpdate(timeMs, flags, player);
  }
  int inputs = 0;
};

// The front end with a current screen and the prompt screen opened under the tree's root, the
// open-prompt count scripted, the boxes' resources and the busy dots' sprite set filed.
struct PromptWorld {
  explicit PromptWorld(World& w) : ui(w, 480, 320), man(w.frontEnd) {
    EXPECT_TRUE(resources.loaded);
    ZelPtr<XSpriteSetDescriptor> dots = XrmTest::MakeSpriteSet("feSlider", 8, 8);
    EXPECT_EQ(XrmTest::LoadDescriptors(kDotsBundle, {dots.Get()}), ZEL_OK);
    UiHooks hooks = GetUiHooks();
    hooks.getOpenPromptCount = &OpenPrompts;
    hooks.setOpenPromptCount = &SetOpenPrompts;
    SetUiHooks(hooks);
    g_OpenPrompts = 0;
    current = new CountingScreen;
    w.tasks->AddChild(w.frontEnd, current.Get());
    current->Initialize();
    current->PostInitialize();
    prompt = GenericScreen::Open();
  }
  ~PromptWorld() {
    if (GenericScreen* alive = GenericScreen::GetInstance()) ui.World().tasks->RemoveChild(ui.World().frontEnd, alive);
    if (current) current->CleanUp();
    GrmUnloadBundle(kDotsBundle);
    g_OpenPrompts = 0;
  }
  // The text of the box up ("" for none).
  std::string Shown() const {
    const PopUp* box = prompt ? prompt->GetPromptPopUp() : nullptr;
    return box ? box->GetText().c_str() : "";
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < prompt->GetPromptCount(); ++i) names.push_back(prompt->GetPromptName(i).c_str());
    return names;
  }

  static constexpr const char* kDotsBundle = "PromptScreenTestDots";
  FrontEndTest::LegacyResources resources{"PromptScreenTest"};
  UiWorld ui;
  FrontendMan* man;
  ZelPtr<CountingScreen> current;
  GenericScreen* prompt = nullptr;
};

const XVector3 kNoOffset{0, 0, 0};

TEST(PromptScreen, TheBoxShowsTheNewestPromptOnceNoneIsUpAndFollowsTheQueueAsPromptsGo) {
  WithFrontEnd([](World& w) {
    PromptWorld s(w);
    ASSERT_NE(s.prompt, nullptr);
    EXPECT_EQ(GenericScreen::Open(), s.prompt) << "one prompt screen at a time";
    bool underRoot = false;
    for (TaskObject* t = w.frontEnd->GetFirstChild(); t; t = t->GetNextSibling()) underRoot |= t == s.prompt;
    EXPECT_TRUE(underRoot) << "under the tree's root";
    EXPECT_EQ(s.man->GetCurrentScreen(), s.current.Get()) << "never the current screen";

    ASSERT_TRUE(s.prompt->AddPrompt("Net", "first", kNoOffset, false));
    EXPECT_EQ(s.Shown(), "") << "shown by a later tick";
    s.ui.Frame();
    EXPECT_EQ(s.Shown(), "first");
    PopUp* first = s.prompt->GetPromptPopUp();
    EXPECT_FLOAT_EQ(first->GetPosition().x, 240.0f);
    EXPECT_FLOAT_EQ(first->GetPosition().y, 160.0f);

    // A newer prompt leaves the older text up; its offset is the position of the next box.
    ASSERT_TRUE(s.prompt->AddPrompt("Other", "second", {0, 100, 0}, false));
    s.ui.Frames(2);
    EXPECT_EQ(s.prompt->GetPromptPopUp(), first);
    EXPECT_EQ(s.Shown(), "first");
    // Removing the newest takes the box away; the next tick shows the newest remaining one at
    // the current position.
    s.prompt->RemovePrompt("Other");
    EXPECT_EQ(s.Shown(), "");
    s.ui.Frame();
    EXPECT_EQ(s.Shown(), "first");
    EXPECT_FLOAT_EQ(s.prompt->GetPromptPopUp()->GetPosition().y, 260.0f);

    // Removing the prompt on display when it is not the newest puts the newest up at once.
    ASSERT_TRUE(s.prompt->AddPrompt("Third", "third", kNoOffset, false));
    s.ui.Frame();
    EXPECT_EQ(s.Shown(), "first");
    s.prompt->RemovePrompt("Net");
    EXPECT_EQ(s.Shown(), "third");
    s.ui.Frames(2);
    EXPECT_EQ(s.Shown(), "third");
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"Third"}));

    // A name not queued changes nothing.
    s.prompt->RemovePrompt("Nobody");
    EXPECT_EQ(s.prompt->GetPromptCount(), 1u);
    s.prompt->RemovePrompt("Third");
    s.ui.Frame();
    EXPECT_EQ(s.Shown(), "");
    EXPECT_EQ(s.prompt->GetPromptCount(), 0u);

    // Of two prompts of one name the older goes; the rest close up in order.
    for (const char* name : {"A", "Net", "B", "Net"}) ASSERT_TRUE(s.prompt->AddPrompt(name, name, kNoOffset, false));
    s.prompt->RemovePrompt("Net");
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"A", "B", "Net"}));
    EXPECT_STREQ(s.prompt->GetPromptText(3).c_str(), "") << "beyond the count";
  });
}

TEST(PromptScreen, APromptShownLeavesTheGamesSnapshotsAsTheyWere) {
  // A prompt up on one machine of a network game alone: the machines' trees keep one size.
  WithFrontEnd([](World& w) {
    PromptWorld s(w);
    ASSERT_NE(s.prompt, nullptr);
    const uint32_t network = w.tasks->GetSnapshotSize(kSnapshotGroupNetwork);
    const uint32_t turn = w.tasks->GetSnapshotSize(kSnapshotGroupTurn);
    ASSERT_TRUE(s.prompt->AddPrompt("Net", "first", kNoOffset, true));
    s.ui.Frame();
    ASSERT_NE(s.prompt->GetPromptPopUp(), nullptr);
    EXPECT_EQ(w.tasks->GetSnapshotSize(kSnapshotGroupNetwork), network);
    EXPECT_EQ(w.tasks->GetSnapshotSize(kSnapshotGroupTurn), turn);
  });
}

TEST(PromptScreen, EachPromptHoldsOneOpenPromptCountAndAnEleventhIsRefused) {
  WithFrontEnd([](World& w) {
    PromptWorld s(w);
    ASSERT_NE(s.prompt, nullptr);
    g_OpenPrompts = 2;  // held by others: a prompt adds to it and gives back only its own
    for (uint32_t i = 0; i < GenericScreen::kMaxPrompts; ++i)
      ASSERT_TRUE(s.prompt->AddPrompt(("P" + std::to_string(i)).c_str(), "text", kNoOffset, false));
    EXPECT_EQ(g_OpenPrompts, 12u);
    VunksTest::LogCapture log;
    EXPECT_FALSE(s.prompt->AddPrompt("Eleventh", "text", {0, 50, 0}, true));
    EXPECT_EQ(log.Count("prompt \"Eleventh\" refused"), 1u);
    EXPECT_EQ(s.prompt->GetPromptCount(), GenericScreen::kMaxPrompts);
    EXPECT_EQ(g_OpenPrompts, 12u);
    EXPECT_FLOAT_EQ(s.prompt->GetPopUpPosition().y, 160.0f) << "a refused prompt moves no box";
    EXPECT_STREQ(s.prompt->GetPromptName(GenericScreen::kMaxPrompts - 1).c_str(), "P9");

    s.prompt->RemovePrompt("P0");
    s.prompt->RemovePrompt("P0");  // gone already
    EXPECT_EQ(g_OpenPrompts, 11u);
    // Never below 0, when the game flow's count was reset under the prompts.
    g_OpenPrompts = 0;
    s.prompt->RemovePrompt("P1");
    EXPECT_EQ(g_OpenPrompts, 0u);
    EXPECT_EQ(s.prompt->GetPromptCount(), 8u);
  });
}

// The network manager's messages: the box 220 units of text area with lines 20 high at the
// display centre plus the offset, the busy dots only where asked for (24 units taller).
TEST(PromptScreen, TheBoxStandsAtTheCentrePlusTheOffsetWithTheTextAndDotsAsked) {
  struct Case {
    const char* text;
    XVector3 offset;
    bool dots;
  };
  const Case cases[] = {{"FEText.WaitingForPlayers", {0, 100, 0}, true},
                        {"FEText.Connecting", {0, 0, 0}, true},
                        {"FEText.ConnectionLost", {0, 0, 0}, false}};
  WithFrontEnd([&](World& w) {
    PromptWorld s(w);
    ASSERT_NE(s.prompt, nullptr);
    float withDots = 0, without = 0;
    for (const Case& c : cases) {
      s.prompt->RemovePrompt("Net");
      ASSERT_TRUE(s.prompt->AddPrompt("Net", c.text, c.offset, c.dots));
      s.ui.Frame();
      const PopUp* box = s.prompt->GetPromptPopUp();
      ASSERT_NE(box, nullptr) << c.text;
      EXPECT_EQ(s.Shown(), c.text);
      EXPECT_FLOAT_EQ(box->GetPosition().x, 240.0f + c.offset.x) << c.text;
      EXPECT_FLOAT_EQ(box->GetPosition().y, 160.0f + c.offset.y) << c.text;
      EXPECT_FLOAT_EQ(box->GetTextSize(), 20.0f);
      EXPECT_FLOAT_EQ(box->GetAreaHeight(), 220.0f);
      EXPECT_FLOAT_EQ(box->GetTopReserve(), 0.0f);
      EXPECT_FLOAT_EQ(box->GetBottomReserve(), 0.0f);
      EXPECT_TRUE(box->IsVisible());
      EXPECT_EQ(box->GetDots() != nullptr, c.dots) << c.text;
      (c.dots ? withDots : without) = box->GetBoxHeight();
    }
    EXPECT_FLOAT_EQ(withDots - without, 24.0f);
  });
}

// The box is 220 units wide; a line wider than its text column widens it to fit.
TEST(PromptScreen, TheBoxIs220WideUnlessItsTextIsWider) {
  WithFrontEnd([&](World& w) {
    PromptWorld s(w);
    ASSERT_NE(s.prompt, nullptr);
    for (const char* text : {"OK", "FEText.WaitingForPlayers and a few words more"}) {
      s.prompt->RemovePrompt("Net");
      ASSERT_TRUE(s.prompt->AddPrompt("Net", text, {0, 0, 0}, false));
      s.ui.Frame();
      const PopUp* box = s.prompt->GetPromptPopUp();
      ASSERT_NE(box, nullptr) << text;
      const float fitted = 2 * PopUp::kBorder + box->GetTextBlock().GetWidestLine() + box->GetTextSize();
      EXPECT_FLOAT_EQ(box->GetBoxWidth(), std::max(220.0f, fitted)) << text;
    }
    // The short text is narrower than the box, the long one wider.
    EXPECT_GT(s.prompt->GetPromptPopUp()->GetBoxWidth(), 220.0f);
  });
}

// The answer is the confirm press on the shown prompt (Return, or a click), read only for the
// newest prompt and cleared by reading; the current screen gets no input pass meanwhile.
TEST(PromptScreen, TheConfirmPressAnswersTheShownPromptAndTheCurrentScreenGetsNoInput) {
  WithFrontEnd([](World& w) {
    PromptWorld s(w);
    ASSERT_NE(s.prompt, nullptr);
    s.ui.Frames(2);
    const int before = s.current->inputs;
    EXPECT_GT(before, 0);
    EXPECT_FALSE(s.prompt->IsBusy());
    ASSERT_TRUE(s.prompt->AddPrompt("Net", "FEText.LeaveGame", kNoOffset, false));
    EXPECT_TRUE(s.prompt->IsBusy());
    s.ui.Frames(2);
    EXPECT_EQ(s.current->inputs, before);
    EXPECT_EQ(s.prompt->GetPromptResult("Net"), 0);

    FrontEndHarness::ScriptedPad::RaiseKey(ControlNavigationMap::kKeySelect);
    s.ui.Frame();
    EXPECT_EQ(s.prompt->GetPromptResult("Net"), 1);
    EXPECT_EQ(s.prompt->GetPromptResult("Net"), 0) << "read once";
    ASSERT_TRUE(s.prompt->AddPrompt("Other", "newer", kNoOffset, false));
    FrontEndHarness::ScriptedPad::RaiseKey(ControlNavigationMap::kKeySelect);
    s.ui.Frame();
    EXPECT_EQ(s.prompt->GetPromptResult("Net"), 0) << "not the newest";
    EXPECT_EQ(s.prompt->GetPromptResult("Other"), 1) << "the answer was left for the newest";

    // A click: pressed, then released.
    s.ui.Pad().Press();
    s.ui.Frame();
    s.ui.Pad().Release();
    s.ui.Frame();
    EXPECT_EQ(s.prompt->GetPromptResult("Other"), 1);
    EXPECT_EQ(s.current->inputs, before);

    s.prompt->RemovePrompt("Other");
    s.prompt->RemovePrompt("Net");
    EXPECT_FALSE(s.prompt->IsBusy());
    s.ui.Frame();
    EXPECT_EQ(s.current->inputs, before + 1) << "the current screen has the input again";
  });
}

// A pop-up panel on the screen keeps it busy from its show request (before the slide starts)
// until it is asked to hide; the panel's press closes it on this screen.
TEST(PromptScreen, APopUpPanelOnTheScreenKeepsItBusyUntilItIsAskedToHide) {
  WithFrontEnd([](World& w) {
    PromptWorld s(w);
    ASSERT_NE(s.prompt, nullptr);
    ZelPtr<FrontEndCallback> none;
    const uint32_t n = s.man->GetPopUpCounter();
    FrontendMan::PopUpNotification(s.prompt, nullptr, "FEText.PracticeText", nullptr, none, nullptr, none,
                                   "TinyFont", "TinyFont", "TinyFont", true);
    BasePanel* panel = s.prompt->FindPanelByName(("PopUp" + std::to_string(n)).c_str());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->HasPanelFlag(BasePanel::kShowing | BasePanel::kShown));
    EXPECT_TRUE(s.prompt->IsBusy()) << "asked to show";
    s.ui.Frames(2);
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShowing));
    EXPECT_TRUE(s.prompt->IsBusy()) << "sliding in";
    s.ui.Frames(40);
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShown));
    EXPECT_TRUE(s.prompt->IsBusy()) << "shown, with an empty queue";
    const int before = s.current->inputs;

    // A key press closes it (the whole panel is its one button).
    FrontEndHarness::ScriptedPad::RaiseKey(ControlNavigationMap::kKeySelect);
    s.ui.Frame();
    EXPECT_EQ(s.current->inputs, before) << "the press was the prompt screen's";
    s.ui.Frames(2);
    EXPECT_FALSE(s.prompt->IsBusy()) << "asked to hide";
    s.ui.Frames(40);
    EXPECT_EQ(s.prompt->FindPanelByName(("PopUp" + std::to_string(n)).c_str()), nullptr);
    EXPECT_FALSE(s.prompt->IsBusy());
    EXPECT_GT(s.current->inputs, before);
    EXPECT_EQ(s.man->GetBackStackDepth(), 0u);
  });
}

// Its clean-up gives back the count of every prompt still queued, once, and builds nothing.
TEST(PromptScreen, TearingTheScreenDownWithThreePromptsQueuedLowersTheCountByThreeAndMakesNoWindow) {
  WithFrontEnd([](World& w) {
    PromptWorld s(w);
    ASSERT_NE(s.prompt, nullptr);
    const uint32_t windowsWithout = RootWindow::StaticClass()->GetInstanceCount() - 3;
    g_OpenPrompts = 1;  // another overlay's
    for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(s.prompt->AddPrompt(name, name, kNoOffset, false));
    s.ui.Frame();
    ASSERT_NE(s.prompt->GetPromptPopUp(), nullptr);
    EXPECT_EQ(g_OpenPrompts, 4u);
    const uint32_t windows = RootWindow::StaticClass()->GetInstanceCount();
    w.tasks->RemoveChild(w.frontEnd, s.prompt);
    EXPECT_EQ(GenericScreen::GetInstance(), nullptr);
    EXPECT_EQ(g_OpenPrompts, 1u);
    EXPECT_LE(RootWindow::StaticClass()->GetInstanceCount(), windows);
    EXPECT_EQ(RootWindow::StaticClass()->GetInstanceCount(), windowsWithout);
    s.prompt = nullptr;
  });
}

}  // namespace
