// The settings screen's display page with a scripted mode list: the aspect-ratio classes, the
// pending values and the apply, keep and revert of the display dictionary and the view's size,
// the resolution picker, and the sizes it never asks for.
#include <gtest/gtest.h>

#include <string>

#include "OptionsFixture.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XInput/DisplayMetrics.h"

namespace {

using FrontEndTest::WithFrontEnd;
using FrontEndTest::World;
using namespace Options;

// These tests drive the display page through three sets of values: the stored dictionary (index
// 2), the saved values that a revert returns to, and the pending values that the controls edit. A
// test seeds the dictionary, opens the screen, and chooses row 3 when it needs the page. Apply
// writes the pending values to the dictionary and asks for a resize at once, and the answer to the
// pop-up then either makes them the saved values or puts the old ones back. Resize requests are
// recorded in Resizes(), which each new OptionsWorld empties along with resetting the modes and
// the window size.
constexpr uint32_t kDisplay = 2;

// Call this after OptionsWorld is built, since its constructor deletes the store's files, and
// before Open, so that the screen starts from these values. The aspect index is passed on
// unchecked, which lets a test store one that is out of range, such as 99.
void StoreDisplay(bool fullscreen, uint32_t width, uint32_t height, uint32_t aspect) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  store->SetBool(kDisplay, "bFullscreen", fullscreen, false);
  store->SetUInt(kDisplay, "ResolutionWidth", width, false);
  store->SetUInt(kDisplay, "ResolutionHeight", height, false);
  store->SetUInt(kDisplay, "AspectRatioIndex", aspect, false);
}

TEST(OptionsDisplay, ModesAreClassedByRatioInTheirOrderAndListedOnStandardOutput) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    // The list is printed while the screen opens, so capturing starts before Open. It ends before
    // the first assertion, so that a failing one cannot return with output still captured.
    testing::internal::CaptureStdout();
    Q7_OptionsScreen* s = o.Open();
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_NE(s, nullptr);
    using Res = std::vector<Q7_OptionsScreen::Resolution>;
    EXPECT_EQ(s->GetResolutions(7), (Res{{2520, 1080}}));
    // The match allows a small difference: 1366 / 768 is about 1.7786, while 16:9 is about 1.7778.
    EXPECT_EQ(s->GetResolutions(5), (Res{{1920, 1080}, {1366, 768}}));
    EXPECT_EQ(s->GetResolutions(3), (Res{{1680, 1050}}));
    EXPECT_EQ(s->GetResolutions(0), (Res{{1280, 1024}}));
    EXPECT_EQ(s->GetResolutions(1), (Res{{1024, 768}}));
    // These two lie too far from any class. 2560 / 1080 is about 2.370 against 2.333 for 21:9, and
    // 1024 / 600 is about 1.707, between 5:3 and 16:9.
    EXPECT_EQ(s->GetResolutions(8), (Res{{2560, 1080}, {1024, 600}}));
    for (uint32_t c : {2u, 4u, 6u}) EXPECT_TRUE(s->GetResolutions(c).empty());
    EXPECT_STREQ(Q7_OptionsScreen::GetAspectLabel(8), "FE.Text.ResolutionOther");
    EXPECT_NE(printed.find("16:9 resolutions:\n\t1920x1080\n\t1366x768\n"), std::string::npos) << printed;
    // Classes 2 and 4 have no modes, yet their headings are printed, each followed directly by the
    // next one.
    EXPECT_NE(printed.find("3:2 resolutions:\n16:10 resolutions:\n\t1680x1050\n5:3 resolutions:\n16:9"),
              std::string::npos);
    EXPECT_NE(printed.find("FE.Text.ResolutionOther resolutions:\n\t2560x1080\n\t1024x600\n"), std::string::npos);
    size_t lines = 0;
    for (size_t at = printed.find(" resolutions:\n"); at != std::string::npos;
         at = printed.find(" resolutions:\n", at + 1))
      ++lines;
    EXPECT_EQ(lines, 9u) << "one heading a class";
  });
}

TEST(OptionsDisplay, ThePageShowsTheStoredSettingsAndStepsThroughTheClassesWithResolutions) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    StoreDisplay(false, 1920, 1080, 5);
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    o.Choose(3);
    EXPECT_EQ(o.Focus(), "FullScreenVal");
    EXPECT_EQ(o.Text("FullScreenVal"), "FEText.Off");
    EXPECT_EQ(o.BoxStyle("FullScreenVal"), 16u);
    EXPECT_EQ(o.Text("AspectRatio"), "16:9");
    EXPECT_EQ(o.Text("Resolution"), "1920x1080");
    EXPECT_FALSE(o.Enabled("ApplyDisplay")) << "pending equals saved";
    // 16:9, then 21:9, then "other" (8), then round to 5:4 (0).
    struct Step {
      const char* label;
      const char* size;
    } steps[] = {{"21:9", "2520x1080"},  {"FE.Text.ResolutionOther", "2560x1080"},
                 {"5:4", "1280x1024"},   {"4:3", "1024x768"},
                 {"16:10", "1680x1050"}, {"16:9", "1920x1080"}};
    for (const Step& step : steps) {
      SCOPED_TRACE(step.label);
      o.Press("AspectRatio");
      EXPECT_EQ(o.Text("AspectRatio"), step.label);
      EXPECT_EQ(o.Text("Resolution"), step.size);
      // This holds on the last step too, where the values are again the stored 16:9 and 1920x1080.
      // A press enables the button without comparing the result with what is saved.
      EXPECT_TRUE(o.Enabled("ApplyDisplay"));
    }
  });
}

TEST(OptionsDisplay, FullScreenToggledTwiceStillEnablesApply) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    StoreDisplay(false, 1024, 768, 1);
    ASSERT_NE(o.Open(), nullptr);
    o.Choose(3);
    o.Press("FullScreenVal");
    EXPECT_EQ(o.Text("FullScreenVal"), "FEText.On");
    EXPECT_EQ(o.BoxStyle("FullScreenVal"), 13u);
    o.Press("FullScreenVal");
    EXPECT_EQ(o.Text("FullScreenVal"), "FEText.Off");
    EXPECT_TRUE(o.Enabled("ApplyDisplay"));
  });
}

TEST(OptionsDisplay, ApplyStoresResizesAndAsksYesKeepsNoAndEscapeRevert) {
  for (const char* answer : {"yes", "no", "escape"}) {
    SCOPED_TRACE(answer);
    WithFrontEnd([answer](World& w) {
      OptionsWorld o(w);
      StoreDisplay(false, 1024, 768, 1);
      Q7_OptionsScreen* s = o.Open();
      ASSERT_NE(s, nullptr);
      o.Choose(3);
      // The stored class is 1, and class 2 is empty, so one press lands on class 3 and its only
      // mode.
      o.Press("AspectRatio");  // 16:10, 1680 x 1050
      o.Press("FullScreenVal");
      SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
      // Another dictionary is made current first, so the check after Apply can show that writing
      // to dictionary 2 leaves the selection as it was.
      store->SelectDictionary(1);
      o.Press("ApplyDisplay");
      EXPECT_EQ(store->GetCurrentIndex(), 1u) << "the current dictionary restored";
      EXPECT_TRUE(store->GetBool(kDisplay, "bFullscreen"));
      EXPECT_EQ(store->GetUInt(kDisplay, "AspectRatioIndex"), 3u);
      EXPECT_EQ(store->GetUInt(kDisplay, "ResolutionWidth"), 1680u);
      EXPECT_EQ(store->GetUInt(kDisplay, "ResolutionHeight"), 1050u);
      EXPECT_TRUE(IsDisplayFullscreen());
      // The size is asserted, not just expected, because the next lines index the first entry.
      ASSERT_EQ(Resizes().size(), 1u);
      EXPECT_EQ(Resizes()[0].width, 1680);
      EXPECT_EQ(Resizes()[0].height, 1050);
      EXPECT_FALSE(o.Enabled("ApplyDisplay"));
      EXPECT_EQ(o.PopUpMessage(), "FEText.ConfirmDisplayChange");
      // It waits for the answer: nothing reverts by itself.
      o.ui.Frames(1000);
      // 1000 frames of 20 ms are 20 seconds of front-end time, and still no second resize has been
      // asked for.
      EXPECT_EQ(Resizes().size(), 1u);
      if (std::string(answer) == "yes")
        o.AnswerPopUp(0);
      else if (std::string(answer) == "no")
        o.AnswerPopUp(1);
      else
        o.Back(20);
      if (std::string(answer) == "yes") {
        // Only "yes" moves the saved values. The dictionary and the view already hold the new ones
        // from Apply, so no further resize follows.
        EXPECT_EQ(s->GetSavedWidth(), 1680u);
        EXPECT_EQ(s->GetSavedAspect(), 3u);
        EXPECT_TRUE(s->GetSavedFullscreen());
        EXPECT_EQ(Resizes().size(), 1u);
      } else {
        // A refusal writes the old values back to the dictionary and asks for a second resize, to
        // 1024 x 768. The controls and the pending values return as well, which leaves nothing to
        // apply.
        EXPECT_EQ(store->GetUInt(kDisplay, "ResolutionWidth"), 1024u);
        EXPECT_EQ(store->GetUInt(kDisplay, "AspectRatioIndex"), 1u);
        EXPECT_FALSE(store->GetBool(kDisplay, "bFullscreen"));
        EXPECT_FALSE(IsDisplayFullscreen());
        ASSERT_EQ(Resizes().size(), 2u);
        EXPECT_EQ(Resizes()[1].width, 1024);
        EXPECT_EQ(Resizes()[1].height, 768);
        EXPECT_EQ(o.Text("Resolution"), "1024x768");
        EXPECT_EQ(o.Text("AspectRatio"), "4:3");
        EXPECT_EQ(o.Text("FullScreenVal"), "FEText.Off");
        EXPECT_EQ(s->GetPendingWidth(), s->GetSavedWidth());
        EXPECT_EQ(s->GetPendingAspect(), s->GetSavedAspect());
      }
      EXPECT_FALSE(o.Enabled("ApplyDisplay"));
      // In the escape case this shows that the back key was taken by the pop-up and did not leave
      // the settings screen.
      EXPECT_EQ(o.Shown(), "Q7_OptionsScreen");
      store->SelectDictionary(0);
    });
  }
}

TEST(OptionsDisplay, ThePickerListsThePendingClassLargestFirstAndAChoiceClosesIt) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    // The stored size is the second entry of its class, so choosing the first one later is a real
    // change that must enable Apply.
    StoreDisplay(false, 1366, 768, 5);
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    o.Choose(3);
    const uint32_t depth = w.frontEnd->GetBackStackDepth();
    o.Press("Resolution", 12);
    ASSERT_NE(s->GetResolutionPicker(), kScreenIndex_None);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth + 1);
    // The four edges lie evenly about zero, giving a picker 239 wide and 238.5 high.
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("ResolutionPickerRight"), 119.5f, 0.01f);
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("ResolutionPickerLeft"), -119.5f, 0.01f);
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("ResolutionPickerTop"), 119.25f, 0.01f);
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("ResolutionPickerBottom"), -119.25f, 0.01f);
    auto* grid = GridList::Cast(s->GetControl("ResolutionPickerGrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetItemCount(), 2u);
    const char* texts[] = {"1920x1080", "1366x768"};
    for (uint32_t i = 0; i < 2; ++i) {
      auto* cell = Q7_IconTextGridItem::Cast(grid->GetItem(i));
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->GetName(), ("Resolution" + std::to_string(i)).c_str());
      EXPECT_STREQ(cell->GetTextControl()->GetText().c_str(), texts[i]);
      EXPECT_EQ(cell->GetIconGraphicId(), 359);
    }
    // Opening the picker changes no pending value by itself.
    EXPECT_FALSE(o.Enabled("ApplyDisplay"));
    // Choosing a cell closes the panel that holds the grid, so neither the grid nor its cells are
    // used after this.
    grid->GetItem(0)->Activate();
    o.ui.Frames(12);
    EXPECT_EQ(s->GetResolutionPicker(), kScreenIndex_None);
    EXPECT_EQ(s->FindPanelByName("ResolutionPickerPanel"), nullptr);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth) << "its back entry is gone";
    EXPECT_EQ(o.Text("Resolution"), "1920x1080");
    EXPECT_EQ(s->GetPendingAspect(), 5u);
    EXPECT_TRUE(o.Enabled("ApplyDisplay"));

    // Its back key closes it without a choice.
    o.Press("Resolution", 12);
    ASSERT_NE(s->GetResolutionPicker(), kScreenIndex_None);
    // One back press must remove only the picker: the depth returns to its earlier value and the
    // settings screen is still shown.
    o.Back(12);
    EXPECT_EQ(s->GetResolutionPicker(), kScreenIndex_None);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth);
    EXPECT_EQ(o.Shown(), "Q7_OptionsScreen");
  });
}

TEST(OptionsDisplay, ASizeOfNoClassShowsItselfAndNothingStoredShowsTheWindow) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    StoreDisplay(false, 1000, 300, 99);
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    // 1000 / 300 is about 3.33, which fits no class. The pending class falls back to 0, while the
    // size keeps its stored value and is not replaced by that class's 1280x1024.
    EXPECT_EQ(s->GetPendingAspect(), 0u) << "no class matches: the first";
    o.Choose(3);
    EXPECT_EQ(o.Text("Resolution"), "1000x300");
    EXPECT_EQ(o.Text("AspectRatio"), "5:4");
    EXPECT_TRUE(o.Enabled("ApplyDisplay")) << "the stored index differs from the class";
    // A revert of a stored index past the nine classes shows the last label, and the view is
    // never asked for less than 320 x 240.
    s->RevertDisplayChange();
    // The revert takes over the stored 99 without classing the size again, and the label lookup
    // treats an index that high as the last class, 8.
    EXPECT_EQ(o.Text("AspectRatio"), "FE.Text.ResolutionOther");
    ASSERT_FALSE(Resizes().empty());
    // Both sides are above the minimum of 320 x 240, so this size is passed on unchanged.
    EXPECT_EQ(Resizes().back().width, 1000);
    EXPECT_EQ(Resizes().back().height, 300);
  });
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    // This has to follow the construction of OptionsWorld, which sets the window to 1024 x 768.
    // The 800 x 600 used here is in no mode list, but its ratio of 1.333 still classes it as 4:3.
    Window() = {800, 600};
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    o.Choose(3);
    EXPECT_EQ(o.Text("Resolution"), "800x600");
    EXPECT_EQ(o.Text("AspectRatio"), "4:3");
    EXPECT_EQ(o.Text("FullScreenVal"), "FEText.Off");
    EXPECT_FALSE(o.Enabled("ApplyDisplay"));
    // Full screen on and applied asks for the window's size, never 0 x 0.
    o.Press("FullScreenVal");
    o.Press("ApplyDisplay");
    ASSERT_EQ(Resizes().size(), 1u);
    EXPECT_EQ(Resizes()[0].width, 800);
    EXPECT_EQ(Resizes()[0].height, 600);
  });
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    // A stored size beyond every mode and one below the smallest: asked as the nearest allowed.
    StoreDisplay(false, 9000, 100, 1);
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    // The store step is called directly, so the stored size reaches the view without any control
    // being pressed.
    s->StoreDisplaySettings();
    ASSERT_EQ(Resizes().size(), 1u);
    // Width and height are limited separately: 9000 comes down to 2560, the widest mode, and 100
    // goes up to the minimum of 240. The result need not be a listed mode.
    EXPECT_EQ(Resizes()[0].width, 2560);
    EXPECT_EQ(Resizes()[0].height, 240);
  });
}

}  // namespace
