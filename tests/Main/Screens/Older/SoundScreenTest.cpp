// The sound volume screen: the steps read from the save, accepting (stored, applied, then the
// auto-save screen in the front end or straight back in a match), the discard prompt and what
// discarding puts back, volumes changed elsewhere, the pause, a layout without the box, and the
// layout's rows inside the smallest display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Main/Screens/Older/OlderFixture.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/MultiTextMenuItem.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScrolledMenu.h"

namespace {

using namespace OlderTest;

// The volumes are stored before the screen is shown because it reads its steps from the save. The
// result is null when the screen on show is not the sound screen, so callers check it.
SoundScreen* Open(Older& o, float music, float sfx) {
  o.Save().SetMusicVolume(music);
  o.Save().SetSfxVolume(sfx);
  o.w.frontEnd->ShowSoundScreen();
  o.ui.Frames(2);
  return o.Screen<SoundScreen>();
}

// Ten panel slots from the first index are searched and the first pop-up found is returned; null
// means none is up, which some tests expect.
Q7_PopUpPanel* PopUp(Older& o) {
  BaseScreen* screen = o.Current();
  for (int32_t i = BaseScreen::kFirstPanelIndex; screen && i < BaseScreen::kFirstPanelIndex + 10; ++i)
    if (auto* panel = dynamic_cast<Q7_PopUpPanel*>(screen->GetPanel(i))) return panel;
  return nullptr;
}

// The pop-up's button of that text pressed, once it has slid in.
bool PressPopUp(Older& o, const char* text) {
  o.ui.Frames(30);
  Q7_PopUpPanel* panel = PopUp(o);
  for (uint32_t j = 0; panel && j < 3; ++j) {
    // The button is chosen by its text but clicked by its window name, so the name has to be
    // looked up under the panels' parent window. An empty button slot is passed over.
    Q7_StaticText* button = panel->GetButton(j);
    if (!button || std::string(button->GetText().c_str()) != text) continue;
    o.ui.Click(UiWorld::Find(o.Current()->GetPanelParentWindow(), button->GetName().c_str()));
    o.ui.Frames(30);
    return true;
  }
  return false;
}

// No pop-up and a pop-up without a message both give an empty string, so comparing with the
// expected text fails plainly instead of reading through null.
std::string PopUpMessage(Older& o) {
  Q7_PopUpPanel* panel = PopUp(o);
  Q7_StaticText* message = panel ? panel->GetMessage() : nullptr;
  return message ? message->GetText().c_str() : "";
}

TEST(SoundScreen, StepsAreTheTruncatedQuartersOfTheStoredVolumes) {
  const struct {
    float volume;
    int32_t step;
  } cases[] = {{0.8f, 3}, {0.75f, 3}, {0.5f, 2}, {0.0f, 0}, {1.0f, 4}, {0.24f, 0},
               {1.7f, 4}, {-0.3f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  // A step is the volume times four, cut off and held to 0 to 4: 0.8 gives 3.2 and so 3, 0.24
  // gives 0.96 and so 0, 1.7 is held at 4, and both -0.3 and NaN come out as 0.
  for (const auto& c : cases) EXPECT_EQ(SoundScreen::StepOf(c.volume), c.step) << c.volume;
  WithFrontEnd([](World& w) {
    Older o(w);
    ASSERT_TRUE(o.loaded && o.parsed);
    SoundScreen* screen = Open(o, 0.8f, 0.75f);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetMusicStep(), 3);
    EXPECT_EQ(screen->GetSfxStep(), 3);
    ScrolledMenu* menu = screen->GetBox() ? screen->GetBox()->GetMenu() : nullptr;
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetItemCount(), 3u);
    EXPECT_NE(dynamic_cast<VolumeItem*>(menu->GetItem(0)), nullptr);
    EXPECT_NE(dynamic_cast<VolumeItem*>(menu->GetItem(1)), nullptr);
    EXPECT_STREQ(menu->GetItem(0)->GetName().c_str(), "Music");
    EXPECT_STREQ(menu->GetItem(1)->GetName().c_str(), "Sounds");
    EXPECT_STREQ(menu->GetItem(2)->GetName().c_str(), "Accept");
  });
}

// No row is touched here. A stored 0.8 shows as step 3, which stands for 0.75, so the screen
// already differs from the save and back asks; 0.75 and 0.5 are whole quarters and leave without a
// question.
TEST(SoundScreen, BackAsksOnlyWhenTheStepsDifferFromTheStoredVolumes) {
  const struct {
    float music;
    bool asks;
  } cases[] = {{0.8f, true}, {0.75f, false}, {0.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.music);
    WithFrontEnd([&](World& w) {
      Older o(w);
      ASSERT_NE(Open(o, c.music, 0.5f), nullptr);
      EXPECT_EQ(g_Game.pauseCount, 1u) << "held while the screen is up";
      o.Back();
      if (c.asks) {
        EXPECT_EQ(o.Top(), "SoundScreen");
        o.ui.Frames(30);
        EXPECT_EQ(PopUpMessage(o), "Prompt.DiscardChanges");
      } else {
        EXPECT_EQ(o.Top(), "TestScreenA");
        EXPECT_EQ(PopUp(o), nullptr);
        EXPECT_EQ(g_Game.pauseCount, 0u);
      }
    });
  }
}

TEST(SoundScreen, AcceptInTheFrontEndStoresAppliesAndGoesOnThroughTheAutoSave) {
  WithFrontEnd([](World& w) {
    Older o(w);
    SoundScreen* screen = Open(o, 0.8f, 0.3f);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(o.ui.Click(o.Root(), "Accept"));
    // Accepting stores the step and not the old value: 0.8 becomes 0.75, and 0.3 becomes step 1
    // and so 0.25.
    EXPECT_FLOAT_EQ(o.Save().GetMusicVolume(), 0.75f);
    EXPECT_FLOAT_EQ(o.Save().GetSfxVolume(), 0.25f);
    // The list holds music first and effects second. Comparing floats exactly works because
    // quarters have exact binary values.
    EXPECT_EQ(g_AppliedVolumes, (std::vector<float>{0.75f, 0.25f}));
    EXPECT_FLOAT_EQ(o.common.GetAppliedMusicVolume(), 0.75f);
    // The auto-save screen stands in this screen's place, saves, and returns below.
    EXPECT_EQ(o.Top(), "AutoSaveScreen");
    // The depth of 2 shows that the auto-save took the sound screen's entry instead of going on
    // top of it, so its return lands on the screen below.
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 2u);
    EXPECT_FALSE(g_Game.saveKinds.empty());
    o.ui.Frames(10);
    EXPECT_EQ(o.Top(), "TestScreenA");
  });
}

TEST(SoundScreen, AcceptDuringAMatchReturnsAtOnceAndThePauseIsHeldMeanwhile) {
  WithFrontEnd([](World& w) {
    Older o(w);
    // The match state is set before the opening and still holds at Accept, where it decides that
    // no save is asked for and the screen returns at once.
    g_Game.state = 5;
    ASSERT_NE(Open(o, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(g_Game.pauseCount, 1u);
    ASSERT_TRUE(o.ui.Click(o.Root(), "Accept"));
    EXPECT_EQ(o.Top(), "TestScreenA");
    EXPECT_TRUE(g_Game.saveKinds.empty());
    EXPECT_EQ(g_AppliedVolumes, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(g_Game.pauseCount, 0u);
  });
}

TEST(SoundScreen, YesPutsBackOnlyTheVolumesAndNoKeepsTheScreen) {
  WithFrontEnd([](World& w) {
    Older o(w);
    SoundScreen* screen = Open(o, 0.8f, 0.5f);
    ASSERT_NE(screen, nullptr);
    o.Back();
    // The stored 0.8 lies between steps, so back asks without any row moved, and it asks again
    // after No because nothing was stored in between.
    ASSERT_TRUE(PressPopUp(o, "FEText.No"));
    EXPECT_EQ(o.Top(), "SoundScreen");
    EXPECT_EQ(screen->GetMusicStep(), 3);
    // Meanwhile a coin count changes; then the changes are discarded.
    o.Save().SetCoins(55);
    o.Back();
    ASSERT_TRUE(PressPopUp(o, "FEText.Yes"));
    EXPECT_EQ(o.Top(), "TestScreenA");
    // The exact 0.8 returns, not the 0.75 its step stands for.
    EXPECT_FLOAT_EQ(o.Save().GetMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(o.Save().GetSfxVolume(), 0.5f);
    EXPECT_EQ(o.Save().GetCoins(), 55u) << "what changed elsewhere stays changed";
    // One pair over the whole test shows that No applied nothing and that Yes applied the old
    // volumes once.
    EXPECT_EQ(g_AppliedVolumes, (std::vector<float>{0.8f, 0.5f}));
  });
}

TEST(SoundScreen, AStepMovedIsHeardOnlyThroughTheChangeOperationsAndTheSaveKeepsItsVolumes) {
  WithFrontEnd([](World& w) {
    Older o(w);
    SoundScreen* screen = Open(o, 0.5f, 0.5f);
    ASSERT_NE(screen, nullptr);
    auto* music = dynamic_cast<VolumeItem*>(screen->GetBox()->GetMenu()->GetItem(0));
    ASSERT_NE(music, nullptr);
    // Two steps up take the music from step 2 to step 4, the top.
    music->StepUp();
    music->StepUp();
    o.ui.Frames(1);
    EXPECT_EQ(screen->GetMusicStep(), 4);
    EXPECT_TRUE(g_AppliedVolumes.empty()) << "the rows take no change callback";
    // The call applies the steps the rows now hold, 4 and 2, as 1.0 and 0.5.
    screen->OnVolumeChanged();
    EXPECT_EQ(g_AppliedVolumes, (std::vector<float>{1.0f, 0.5f}));
    g_AppliedVolumes.clear();
    // This call takes its steps as arguments, 1 and 3, and reaches the sound alone: the rows and
    // the save both keep what they had.
    SoundScreen::ApplyVolumeSteps(1, 3);
    EXPECT_EQ(g_AppliedVolumes, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(o.Save().GetMusicVolume(), 0.5f) << "heard, not stored";
    EXPECT_FLOAT_EQ(o.Save().GetSfxVolume(), 0.5f);
    o.ui.Frames(1);
    EXPECT_EQ(screen->GetMusicStep(), 4) << "the steps are not read again from the save";
  });
}

TEST(SoundScreen, VolumesChangedElsewhereReplaceTheStepsOnTheNextTick) {
  WithFrontEnd([](World& w) {
    Older o(w);
    SoundScreen* screen = Open(o, 0.5f, 0.5f);
    ASSERT_NE(screen, nullptr);
    // Only the effects volume changes in the save, so the music must read step 2 again while the
    // effects go from step 2 to step 4.
    o.Save().SetSfxVolume(1.0f);
    o.ui.Frames(1);
    EXPECT_EQ(screen->GetMusicStep(), 2);
    EXPECT_EQ(screen->GetSfxStep(), 4);
    o.Save().SetMusicVolume(std::numeric_limits<float>::quiet_NaN());
    o.ui.Frames(1);
    EXPECT_EQ(screen->GetMusicStep(), 0);
  });
}

TEST(SoundScreen, WithoutTheSoundBoxThereIsNoMenuAndBackStillLeaves) {
  WithFrontEnd([](World& w) {
    // The layout parses but holds just one unrelated text, so the screen comes up without its box.
    // Both volumes are whole quarters, which leaves back nothing to ask about.
    Older o(w, "StaticText\n{\n\tId =Other\n\tText =FEText.Ok\n}\n");
    SoundScreen* screen = Open(o, 0.5f, 0.5f);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetBox(), nullptr);
    o.Back();
    EXPECT_EQ(o.Top(), "TestScreenA");
  });
}

TEST(SoundScreen, TheLayoutsRowsLieInsideTheSmallestDisplay) {
  WithFrontEnd([](World& w) {
    Older o(w);
    ASSERT_NE(Open(o, 0.5f, 0.5f), nullptr);
    o.ui.Frames(3);
    for (const char* row : {"Music", "Sounds", "Accept"}) {
      SCOPED_TRACE(row);
      const WindowInfo at = UiWorld::Find(o.Root(), row);
      ASSERT_NE(at.window, nullptr);
      EXPECT_TRUE(at.visible);
      // The smallest display is taken as 480 by 320 with the origin at its centre and y pointing
      // up, hence the limits of 240 either side and 160 above and below.
      EXPECT_GE(at.left, -240.0f);
      EXPECT_LE(at.right, 240.0f);
      EXPECT_LE(at.top, 160.0f);
      EXPECT_GE(at.bottom, -160.0f);
      // A row shrunk to no width would pass the four limits above, so its width is checked as
      // well.
      EXPECT_GT(at.right - at.left, 0.0f);
    }
  });
}

}  // namespace
