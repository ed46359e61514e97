// The what's-new screen: its title with the version in red, the four feature lines (and none
// without a text manager), the literal texts, the backing box at 480 x 320, and the button and
// the back key, which both remember the screen was seen and return below.
#include <gtest/gtest.h>

#include <string>

#include "OlderMenusFixture.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"

namespace {

using namespace OlderMenus;

// Compares what the screen builds with literal texts and positions, then dismisses it in both ways
// and reads the traces left behind: the printed line, the saved flag, the screen stack and the
// back stack. This helper gathers the static texts among the direct children of a window, in child
// order; deeper windows are not searched, and a null root gives an empty list. The title and the
// feature text come from static functions, so they are also checked with no screen open.
std::vector<std::string> StaticTexts(BaseWindow* root) {
  std::vector<std::string> texts;
  for (uint32_t i = 0; root && i < root->NumChildren(); ++i)
    if (auto* text = dynamic_cast<Q7_StaticText*>(root->GetChild(i))) texts.emplace_back(text->GetText().c_str());
  return texts;
}

TEST(NewVersionScreen, TitleFeaturesAndLiteralTexts) {
  EXPECT_EQ(std::string(Q7_NewVersionScreen::MakeTitleText().c_str()),
            std::string("Thanks for downloading Version%COL(255,0,0)% ") + GetBundleVersion() + "!");
  EXPECT_EQ(std::string(Q7_NewVersionScreen::MakeFeatureText().c_str()), "");  // no text manager
  WithFrontEnd([](World& w) {
    Older o(w);
    ASSERT_TRUE(o.loaded);
    // Creates the text manager that the empty result above lacked. It has to outlive the screen's
    // opening, since the feature text is looked up through it.
    Texts texts;
    Texts::Add("NewFeature1", "Cards");
    Texts::Add("NewFeature2", "Hats");
    Texts::Add("NewFeature4", "Forts");  // the third has no text
    // A key without a text keeps its line, as a dash and a space, so there are four lines whatever
    // is missing.
    EXPECT_EQ(std::string(Q7_NewVersionScreen::MakeFeatureText().c_str()), "- Cards\n- Hats\n- \n- Forts\n");
    Q7_NewVersionScreen* screen = o.Open<Q7_NewVersionScreen>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Q7_NewVersionScreen::GetInstance(), screen);
    const std::vector<std::string> shown = StaticTexts(screen->GetRootWindow());
    // The order is that of the root's children, not top to bottom: the button's label comes first
    // although the button stands near the bottom.
    const std::vector<std::string> expected = {"LET ME IN!", Q7_NewVersionScreen::MakeTitleText().c_str(),
                                               "Here's all the cool stuff we've added...",
                                               "- Cards\n- Hats\n- \n- Forts\n"};
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(o.Find("VunkIcon").window);
  });
}

TEST(NewVersionScreen, TheBackingBoxStandsWithinMarginsOfTheDisplaysHeight) {
  WithFrontEnd([](World& w) {
    Older o(w);
    ASSERT_TRUE(o.Open<Q7_NewVersionScreen>());
    const struct {
      const char* edge;
      float at;
    } edges[] = {{"BackgroundTop", 111.3f},     {"BackgroundBot", -143.1f},   {"BackgroundLeft", -213.56f},
                 {"BackgroundRight", 213.56f},  {"DoneTop", -79.5f},         {"DoneBot", -130.38f},
                 {"DoneLeft", -64.07f},         {"DoneRight", 64.07f},        {"ScreenShotLeft", 42.71f}};
    for (const auto& e : edges) {
      bool found = false;
      // The flag tells a missing edge from one that really stands at the returned position.
      EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition(e.edge, &found), e.at, 0.01f) << e.edge;
      EXPECT_TRUE(found) << e.edge;
    }
    const WindowInfo box = o.Find("Backing Box");
    ASSERT_TRUE(box.window);
    // The box must match the four Background edges: 111.3 + 143.1 = 254.4 high and 2 x 213.56 =
    // 427.12 wide.
    EXPECT_NEAR(box.top, 111.3f, 0.02f);
    EXPECT_NEAR(box.bottom, -143.1f, 0.02f);
    EXPECT_NEAR(box.left, -213.56f, 0.02f);
    EXPECT_NEAR(box.right, 213.56f, 0.02f);
  });
}

TEST(NewVersionScreen, TheButtonAndTheBackKeyDismissAlike) {
  for (const bool useBack : {false, true}) {
    SCOPED_TRACE(useBack ? "back key" : "button");
    WithFrontEnd([&](World& w) {
      Older o(w);
      ASSERT_TRUE(o.Open<Q7_NewVersionScreen>());
      ASSERT_EQ(o.Stack(), (std::vector<std::string>{"BaseScreen", "Q7_NewVersionScreen"}));
      // Capturing starts after the screen is up, so the output holds what the dismissal prints.
      // Keep ASSERT macros out of the stretch up to GetCapturedStdout: one that fails returns from
      // the lambda with the capture still running, and the next pass could not start its own.
      testing::internal::CaptureStdout();
      if (useBack)
        o.Back();
      else
        EXPECT_TRUE(o.Click("Done"));
      const std::string out = testing::internal::GetCapturedStdout();
      EXPECT_NE(out.find("Q7_NewVersionScreen Dismissed\n"), std::string::npos) << out;
      // The fixture deletes the saved settings at both ends of its life, so a true value here
      // comes from this pass and not from the one before.
      EXPECT_TRUE(SaveDictionaryStore::GetInstance()->GetBool(0, Q7_NewVersionScreen::kShownKey));
      EXPECT_EQ(o.Stack(), std::vector<std::string>{"BaseScreen"});
      EXPECT_EQ(o.CurrentName(), "BaseScreen");
      EXPECT_FALSE(Q7_NewVersionScreen::GetInstance());
      // The screen's back entry went with it: the back key now leaves nothing stale.
      EXPECT_EQ(w.frontEnd->GetBackStackDepth(), 0u);
    });
  }
}

}  // namespace
