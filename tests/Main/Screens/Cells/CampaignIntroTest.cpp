// The campaign intro screen on the front end's harness: the challenges that have an
// introduction, the pop-up it shows over the dimmed match, the ways it closes (the OK button,
// the back key) and what each leaves behind (the screen below, the current pointer, the
// dimmer's request), a screen made over another without a stack entry, and a message that
// names no introduction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Ui/LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Screens/CampaignIntroScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// A test screen on the stack with the intro's class registered and a dimmer to ask.
struct IntroWorld {
  explicit IntroWorld(UiWorld& u) : ui(u), man(u.World().frontEnd) {
    EXPECT_TRUE(resources.loaded);
    FrontEndTest::ReplaceClass(CLSID_CampaignIntroScreen, CampaignIntroScreen::StaticClass());
    // The test keeps its own reference to the dimmer, so it can read the pending fade request
    // after the intro has opened and again after it has closed.
    gloom = ZelPtr<ScreenGloomMan>(static_cast<ScreenGloomMan*>(
        static_cast<IXSerializable*>(ScreenGloomMan::StaticClass()->CreateInstance())));
    // This entry makes the stack one deep, the baseline for the depth checks below: a pushed intro
    // makes it 2, and a closed one leaves 1.
    man->PushScreenStack(new FrontendMan::ScreenStack("TestScreenA", FrontEndTest::CLSID_TestScreenA));
    man->ShowTopScreen();
    ui.Frames(2);
  }
  ~IntroWorld() {
    // The remaining screen goes first, while the dimmer still exists; the dimmer is released after
    // it.
    man->DestroyCurrentScreen();
    gloom.Reset();
  }
  // The intro's pop-up: the newest panel of the current screen.
  Q7_PopUpPanel* PopUp() const {
    // Pop-ups are named by a running count, so with a counter of 3 the newest is "PopUp2". The
    // zero test keeps the index from running below 0. The result is null without an intro, and
    // also when the named panel is missing or of another type.
    BaseScreen* screen = CampaignIntroScreen::Current();
    if (!screen || man->GetPopUpCounter() == 0) return nullptr;
    return dynamic_cast<Q7_PopUpPanel*>(
        screen->FindPanelByName(("PopUp" + std::to_string(man->GetPopUpCounter() - 1)).c_str()));
  }
  // Gives the class name of the current screen, or an empty text when there is none, so a check on
  // the name fails plainly instead of following a null pointer.
  std::string Shown() const {
    BaseScreen* screen = man->GetCurrentScreen();
    return screen ? screen->GetClass()->GetName() : "";
  }

  FrontEndTest::LegacyResources resources{"CampaignIntroTest"};
  UiWorld& ui;
  FrontendMan* man;
  ZelPtr<ScreenGloomMan> gloom;
};

// The introductions sit six challenges apart: 3, 9, 15 and 21 give messages 0 to 3. The other rows
// try neighbours (4 and 22) and 0, which give -1, and -1 in turn has no key.
TEST(CampaignIntro, FourChallengesOpenAChapterWithTheirOwnIntroduction) {
  const struct {
    uint32_t challenge;
    int32_t message;
    const char* key;
  } cases[] = {{3, 0, "FEText.Beach.Intro2"},  {9, 1, "FEText.Sewers.Intro3"}, {15, 2, "FEText.Farm.Intro4"},
               {21, 3, "FEText.Spooky.Intro5"}, {4, -1, nullptr},               {0, -1, nullptr},
               {22, -1, nullptr}};
  for (const auto& c : cases) {
    EXPECT_EQ(CampaignIntroScreen::GetMessageForChallenge(c.challenge), c.message) << c.challenge;
    const char* key = CampaignIntroScreen::GetMessageKey(c.message);
    // A std::string must not be built from a null pointer, so null keys are turned into empty
    // texts on both sides before they are compared.
    EXPECT_EQ(key ? std::string(key) : "", c.key ? std::string(c.key) : "") << c.challenge;
  }
  // The messages run from 0 to 3, so 4 is the first index past the end.
  EXPECT_EQ(CampaignIntroScreen::GetMessageKey(4), nullptr);
}

TEST(CampaignIntro, ThePushedIntroShowsItsPopUpOverTheDimmedMatchAndOkGoesBack) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    IntroWorld s(ui);
    ASSERT_EQ(s.Shown(), "TestScreenA");
    // Challenge 3 maps to message 0, the beach text expected below.
    CampaignIntroScreen::ScreenStackPush(CampaignIntroScreen::GetMessageForChallenge(3));
    ui.Frames(20);
    CampaignIntroScreen* intro = CampaignIntroScreen::Current();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(s.Shown(), "CampaignIntroScreen");
    EXPECT_EQ(s.man->GetScreenStackDepth(), 2u);
    EXPECT_EQ(s.gloom->GetPendingRequest(), ScreenGloomMan::kRequestFadeIn);
    Q7_PopUpPanel* panel = s.PopUp();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetMessage(), nullptr);
    EXPECT_STREQ(panel->GetMessage()->GetText().c_str(), "FEText.Beach.Intro2");
    ASSERT_NE(panel->GetButton(0), nullptr);
    EXPECT_STREQ(panel->GetButton(0)->GetText().c_str(), "FEText.Ok");
    // OK is the sole button, so the pop-up offers one way on.
    EXPECT_EQ(panel->GetButton(1), nullptr);

    // The click finds the button by name under the intro's panel window. From here on neither
    // intro nor panel is used again, as the click closes the screen they belong to.
    ASSERT_TRUE(ui.Click(intro->GetPanelParentWindow(), panel->GetButton(0)->GetName().c_str()));
    ui.Frames(20);
    EXPECT_EQ(CampaignIntroScreen::Current(), nullptr);
    // The same dimmer that held the fade-in request now holds the opposite one, put there by the
    // close.
    EXPECT_EQ(s.gloom->GetPendingRequest(), ScreenGloomMan::kRequestFadeOut);
    EXPECT_EQ(s.Shown(), "TestScreenA");
    EXPECT_EQ(s.man->GetScreenStackDepth(), 1u);
  });
}

TEST(CampaignIntro, TheBackKeyPressesOk) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    IntroWorld s(ui);
    CampaignIntroScreen::ScreenStackPush(CampaignIntroScreen::kSpooky);
    ui.Frames(20);
    ASSERT_NE(CampaignIntroScreen::Current(), nullptr);
    ASSERT_NE(s.PopUp(), nullptr);
    EXPECT_STREQ(s.PopUp()->GetMessage()->GetText().c_str(), "FEText.Spooky.Intro5");
    // Nothing is clicked here: the back request alone has to reach the same close as OK and also
    // take the pushed entry off the stack.
    s.man->RequestBack();
    ui.Frames(20);
    EXPECT_EQ(CampaignIntroScreen::Current(), nullptr);
    EXPECT_EQ(s.Shown(), "TestScreenA");
    EXPECT_EQ(s.man->GetScreenStackDepth(), 1u);
  });
}

TEST(CampaignIntro, AnIntroShownOverAScreenClosesOnlyItselfAndLeavesTheStackAlone) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    IntroWorld s(ui);
    BaseScreen* below = s.man->GetCurrentScreen();
    ASSERT_NE(below, nullptr);
    // Show makes the screen at once and hands it back, where ScreenStackPush leaves an entry
    // behind. The depth therefore stays 1 while the intro is open, and closing it must not pop the
    // entry of the screen below.
    CampaignIntroScreen* intro = CampaignIntroScreen::Show(CampaignIntroScreen::kFarm);
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->IsWithoutEntry());
    EXPECT_EQ(CampaignIntroScreen::Current(), intro);
    ui.Frames(20);
    EXPECT_EQ(s.man->GetScreenStackDepth(), 1u);
    intro->OnOk();
    ui.Frames(5);
    EXPECT_EQ(CampaignIntroScreen::Current(), nullptr);
    EXPECT_EQ(s.man->GetScreenStackDepth(), 1u);
    // The screen below lives on.
    bool alive = false;
    // The walk compares addresses and never reads through below, so the check is sound even if
    // that screen had been destroyed.
    for (TaskObject* child = s.man->GetFirstChild(); child; child = child->GetNextSibling())
      alive = alive || child == below;
    EXPECT_TRUE(alive);
    EXPECT_EQ(s.man->GetCurrentScreen(), below);
  });
}

TEST(CampaignIntro, AMessageThatNamesNoIntroductionShowsNothingAndCloses) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    IntroWorld s(ui);
    // The count is taken before the push and compared afterwards, so the check does not depend on
    // how many pop-ups were made earlier.
    const uint32_t popUps = s.man->GetPopUpCounter();
    // Message 7 lies outside 0 to 3. The entry is still pushed, so the screen has to close itself
    // and take the entry away, or the depth would stay at 2.
    CampaignIntroScreen::ScreenStackPush(7);
    ui.Frames(5);
    EXPECT_EQ(s.man->GetPopUpCounter(), popUps);
    EXPECT_EQ(CampaignIntroScreen::Current(), nullptr);
    EXPECT_EQ(s.Shown(), "TestScreenA");
    EXPECT_EQ(s.man->GetScreenStackDepth(), 1u);
  });
}

}  // namespace
