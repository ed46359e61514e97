// The game's logo on a screen of the front end's harness: its graphic (with or without the
// intro clip) sized to the control, the country's texture file in the small and the large
// folder, countries outside the table, two changes in one frame, and a hidden parent. The
// placeholder bitmap is not there, so the logo keeps its own texture and says so.
#include <gtest/gtest.h>

#include <string>

#include "Support/FrontEndHarness.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/Q7_Logo.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/RootWindow.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

ZelPtr<Q7_Logo> MakeLogo(BaseScreen& screen, bool intro, int32_t country) {
  ScreenControlStruct_Logo desc;
  desc.name = "Logo";
  desc.width = 200;
  desc.height = 50;
  desc.introType = 0;
  desc.country = country;
  desc.playIntro = intro ? 1 : 0;
  desc.requestedParent = screen.GetRootWindow();
  return Q7_Logo::Create(desc);
}

TEST(LogoTest, TheGraphicHasTheIntroClipOrNotAndTheControlsSize) {
  for (const bool intro : {true, false}) {
    WithFrontEnd([&](World& w) {
      UiWorld ui(w);
      ZelPtr<BaseScreen> screen = ui.OpenScreen(BaseScreen::StaticClass());
      ASSERT_TRUE(screen);
      VunksTest::LogCapture log;
      ZelPtr<Q7_Logo> logo = MakeLogo(*screen, intro, 0);
      ASSERT_TRUE(logo);
      Q7_StaticGraphic* graphic = logo->GetLogoGraphic();
      ASSERT_TRUE(graphic);
      EXPECT_EQ(std::string(graphic->GetName().c_str()), "Logo");
      EXPECT_EQ(graphic->GetFrames(), std::vector<int32_t>{intro ? 144 : 234});
      EXPECT_EQ(log.Count("no \"PlaceholderThreeLogo\""), 1u) << "the logo goes on untextured";
      ui.Frames(2);
      EXPECT_FLOAT_EQ(graphic->GetSize().x, logo->GetSize().x);
      EXPECT_FLOAT_EQ(graphic->GetSize().y, logo->GetSize().y);
      // A hidden parent hides the logo's graphic at the next update.
      EXPECT_TRUE(graphic->IsShown());
      screen->GetRootWindow()->SetShown(false);
      ui.Frame();
      EXPECT_FALSE(graphic->IsShown());
      screen->GetRootWindow()->SetShown(true);
      ui.Frame();
      EXPECT_TRUE(graphic->IsShown());
      screen->CleanUp();
    });
  }
}

TEST(LogoTest, EachCountryHasItsTextureInTheFolderOfTheScreenSize) {
  const struct {
    int32_t country;
    bool large;
    const char* path;
  } cases[] = {
      {0, false, "bundles:/Frontend/logo/128/Duzuz3_Three.tga"},
      {3, false, "bundles:/Frontend/logo/128/Duzuz3_Three_German.tga"},
      {3, true, "bundles:/Frontend/logo/256/Duzuz3_Three_German.tga"},
      {20, true, "bundles:/Frontend/logo/256/Duzuz3_Three_Chinese.tga"},
      {21, true, ""},
      {-1, false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::string(Q7_Logo::TexturePath(c.country, c.large).c_str()), c.path) << c.country;
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    ZelPtr<BaseScreen> screen = ui.OpenScreen(BaseScreen::StaticClass());
    ASSERT_TRUE(screen);
    // Out of the table: the plain logo.
    ZelPtr<Q7_Logo> logo = MakeLogo(*screen, true, 42);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->GetCountry(), 0);
    const bool large = CommonGameData::UseLargeScreenBundles();
    EXPECT_EQ(logo->GetTexturePath(), Q7_Logo::TexturePath(0, large));
    // Two changes in one frame: the second stays.
    logo->SetCountry(6);
    logo->SetCountry(17);
    ui.Frame();
    EXPECT_EQ(logo->GetCountry(), 17);
    EXPECT_EQ(logo->GetTexturePath(), Q7_Logo::TexturePath(17, large));
    logo->SetCountry(-3);
    EXPECT_EQ(logo->GetCountry(), 0);
    screen->CleanUp();
  });
}

}  // namespace
