// The settings screen's sound and controls pages: the two switches heard at once and stored in
// the settings dictionary when the screen goes, the mouse sensitivity slider, and the
// key-binding panel sliding in on the screen's edges.
#include <gtest/gtest.h>

#include "OptionsFixture.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XBase/ZelAlloc.h"

namespace {

using FrontEndTest::WithFrontEnd;
using FrontEndTest::World;
using namespace Options;

// Opens the settings screen on the sound page (row 1) or the controls page (row 2) and compares
// what it shows with the objects behind it: the save, the audio, the dictionary store, the mouse
// and the screen edges. The dictionary selection, the mouse sensitivity and the auto-save count
// outlive the screen, so the tests reset them or put them back. Has looks a key up without a
// buffer, which tells an absent key from one stored as false.
bool Has(uint32_t dictionary, const char* key) {
  uint32_t length = 0;
  return SaveDictionaryStore::GetInstance()->GetData(dictionary, key, nullptr, 0, &length);
}

TEST(OptionsAudio, TheSwitchesShowTheSaveAndAToggleIsHeardAtOnceButStoredOnlyWhenLeaving) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    // Set before the screen opens, so the page starts with music on and effects off and both looks
    // can be checked.
    o.save->SetbSFX(false);
    ZelPtr<AutoSaveMan> autoSave(new (ZelAlloc(sizeof(AutoSaveMan))) AutoSaveMan());
    // The count is static, so it is cleared for the single request expected on leaving.
    AutoSaveMan::ResetRequestCount();
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    o.Choose(1);
    EXPECT_EQ(o.Text("MusicVal"), "FEText.On");
    EXPECT_EQ(o.BoxStyle("MusicVal"), 13u);
    EXPECT_EQ(o.Text("SFXVal"), "FEText.Off");
    EXPECT_EQ(o.BoxStyle("SFXVal"), 16u);
    EXPECT_EQ(o.Text("MusicTxt"), "FEText.Music");
    EXPECT_EQ(o.Text("SFXTxt"), "FEText.SFX");

    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    o.Press("SFXVal");
    EXPECT_EQ(o.Text("SFXVal"), "FEText.On");
    EXPECT_EQ(o.BoxStyle("SFXVal"), 13u);
    EXPECT_EQ(o.Audio().GetSfxEnabledSwitch(), 1);
    EXPECT_TRUE(o.save->GetbSFX());
    // Return on the focused switch toggles it too.
    EXPECT_EQ(o.Focus(), "MusicVal");
    o.Key(kKeySelect);
    EXPECT_EQ(o.Text("MusicVal"), "FEText.Off");
    EXPECT_EQ(o.Audio().GetMusicEnabledSwitch(), 0);
    o.Key(kKeySelect);
    EXPECT_EQ(o.Audio().GetMusicEnabledSwitch(), 1);
    EXPECT_TRUE(o.save->GetbMusic()) << "twice is as it was";
    EXPECT_FALSE(Has(0, "bSfx")) << "nothing written yet";
    // Music went off and on again, so the change still to be stored is the effects switch, off at
    // opening and on now.
    EXPECT_TRUE(s->IsSettingsChanged());

    // Left with the display dictionary current: the switches still go to the settings one.
    store->SelectDictionary(2);
    o.Back();
    EXPECT_EQ(o.Shown(), "TestScreenA");
    // Leaving must not disturb the current selection: dictionary 2 stays selected although the
    // values went to dictionary 0.
    EXPECT_EQ(store->GetCurrentIndex(), 2u);
    EXPECT_TRUE(store->GetBool(0, "bMusic"));
    EXPECT_TRUE(store->GetBool(0, "bSfx"));
    EXPECT_FALSE(Has(2, "bMusic"));
    EXPECT_EQ(AutoSaveMan::GetRequestCount(), 1u);
    // The store is a singleton, so the selection would otherwise carry over into whatever runs
    // next.
    store->SelectDictionary(0);
  });
}

TEST(OptionsControls, TheMouseSliderRunsToTwoFromTheMouseAndTheMouseFollowsItTickByTick) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    OSXMouse* mouse = OSXMouse::GetInstance();
    const float before = mouse->GetSensitivity();
    // Lies above the slider's range and is set before opening, so the page has to limit what it
    // takes from the mouse.
    mouse->SetSensitivity(2.7f);
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    o.Choose(2);
    auto* slider = dynamic_cast<BaseSliderControl*>(s->GetControl("MouseSensitivitySlider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->GetRange(), 2.0f);
    EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 2.0f) << "a stored 2.7 shows 2.0";
    EXPECT_EQ(o.Text("KeyboardText"), "(none)") << "an icon-text button";
    // The slider's value reaches the mouse in each tick it changes.
    for (float v : {1.5f, 0.75f, 0.25f}) {
      // The slider starts at 2.0 and each value differs from the one before, so every pass has a
      // change to hand on.
      slider->SetPosition(v);
      o.ui.Frames(1);
      EXPECT_FLOAT_EQ(mouse->GetSensitivity(), v);
    }
    slider->SetPosition(3.0f);
    o.ui.Frames(1);
    EXPECT_FLOAT_EQ(mouse->GetSensitivity(), 2.0f) << "never above 2.0";
    mouse->SetSensitivity(before);
  });
}

TEST(OptionsControls, TheKeyboardPanelSlidesInFromTheLeftOnTheScreensEdges) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    o.Choose(2);
    // Runs one frame only, so the panel exists but is still near its starting place when the
    // hidden edge position is read.
    o.Press("KeyboardText", 1);
    auto* panel = dynamic_cast<KeyboardControlsPanel*>(s->FindPanelByName("KeyboardChangePanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kModal));
    EXPECT_EQ(panel->GetTransitionTime(), 150u);
    const float hidden = ScreenEdgeManager::FindEdgePosition("KeyboardPanelRight");
    o.ui.Frames(4);
    const float midway = ScreenEdgeManager::FindEdgePosition("KeyboardPanelRight");
    EXPECT_GT(midway, hidden);
    // The limit is just below the resting 143.4, so a panel that jumped straight to its end
    // position would fail here.
    EXPECT_LT(midway, 143.0f);
    o.ui.Frames(6);
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShown));
    // At rest the panel is 286.8 wide and centred on zero, and 127.2 + 111.3 = 238.5 high,
    // reaching further up than down.
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("KeyboardPanelRight"), 143.4f, 0.01f);
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("KeyboardPanelLeft"), -143.4f, 0.01f);
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("KeyboardPanelTop"), 127.2f, 0.01f);
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("KeyboardPanelBottom"), -111.3f, 0.01f);
    // Its back key closes it and the screen stays.
    o.Back(12);
    // Null means that the panel has left the screen's panels and is not merely hidden.
    EXPECT_EQ(s->FindPanelByName("KeyboardChangePanel"), nullptr);
    EXPECT_EQ(o.Shown(), "Q7_OptionsScreen");
  });
}

}  // namespace
