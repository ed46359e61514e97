// The landscape themes: the definition files' parser, the numbered files and the list the game
// set-up sees while the theme manager exists.
#include "Landscape/ThemeMan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ServiceFixture.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "XBase/ZelAlloc.h"
#include "XBase/ZelPtr.h"

namespace {

// The definition text packs many odd inputs into one parse, so each check below belongs to one
// spot in it. "Two Words" comes back as "Two" because a value ends at the first blank.
TEST(ThemeManTest, ParsingEdgeCases) {
  ThemeMan::ThemeInfo t;
  std::string text =
      "Name = Two Words\nWaterType = Lava\nShadowColour = (10, 20, 30, 40)\nScale = 2\n"
      ":Gradient\nPosition = 0.5\nColour = (255, 128, 0, 255)\n"
      ":Gradient\nPosition = \n:Gradient\nPosition =  0.25\n:Gradient\nPosition = 0.75\nColour = 255, 1, 1, 1\n"
      ":MeshHighSpec\nName = A\n:Animation\nName = Spin\nState = ALL\n:Animation\nState = 4\n:Locator\nName = L1\n"
      ":Mesh\nName = B\n:Animation\nName = Top\n";
  ThemeMan::ParseTheme(t, text.c_str(), static_cast<uint32_t>(text.size()));
  EXPECT_STREQ(t.name, "Two");
  EXPECT_EQ(t.lava, 1u);
  EXPECT_EQ(t.shadowColour[2], 30);
  // Four sections go in. The second has no position, and the third has two blanks after its equals
  // sign, which counts as no value too. So the 0.75 section lands in slot 1.
  ASSERT_EQ(t.gradientCount, 2u);  // the two sections without a value reuse one slot
  EXPECT_FLOAT_EQ(t.gradient[0].colour[0], 1.0f);
  // Colour bytes are scaled to the range 0 to 1: 128 * 0.00392157 is about 0.502.
  EXPECT_NEAR(t.gradient[0].colour[1], 0.502f, 0.001f);
  EXPECT_FLOAT_EQ(t.gradient[0].colour[2], 0.0f);
  EXPECT_FLOAT_EQ(t.gradient[1].position, 0.75f);
  // The last colour has no opening bracket, yet the parser still skips one character, so "255" is
  // read as 55, about 0.216.
  EXPECT_NEAR(t.gradient[1].colour[0], 55 * 0.00392157f, 1e-5f);  // its first character lost
  // High spec and plain mesh sections fill the same array, in file order.
  ASSERT_EQ(t.meshCount, 2u);
  EXPECT_STREQ(t.meshes[0].name.c_str(), "A");
  ASSERT_EQ(t.meshes[0].animationCount, 2u);
  // "ALL" is stored as -1, the same value an animation without a state line gets.
  EXPECT_EQ(t.meshes[0].animations[0].state, -1);
  EXPECT_EQ(t.meshes[0].animations[1].state, 4);
  EXPECT_EQ(t.meshes[0].locatorCount, 1u);
  EXPECT_STREQ(t.meshes[1].name.c_str(), "B");
  // An animation section belongs to the mesh before it. All three here follow a mesh, so the
  // theme's own list stays empty.
  EXPECT_EQ(t.animationCount, 0u);

  // A colour number beyond any byte wraps as it always has; one beyond int32's range, or not a
  // number, gives 0.
  ThemeMan::ThemeInfo wide;
  const std::string colours = "ShadowColour = (300, 1e40, -1e40, nan)\n";
  ThemeMan::ParseTheme(wide, colours.c_str(), static_cast<uint32_t>(colours.size()));
  // 300 keeps its low byte: 300 - 256 = 44.
  EXPECT_EQ(wide.shadowColour[0], 44);
  EXPECT_EQ(wide.shadowColour[1], 0);
  EXPECT_EQ(wide.shadowColour[2], 0);
  EXPECT_EQ(wide.shadowColour[3], 0);

  ThemeMan::ThemeInfo longName;
  const std::string forty = "Name = " + std::string(40, 'x') + "\nWaterType = water\n";
  ThemeMan::ParseTheme(longName, forty.c_str(), static_cast<uint32_t>(forty.size()));
  // Only the first 31 of the forty characters are kept.
  EXPECT_EQ(std::string(longName.name), std::string(31, 'x'));
  EXPECT_EQ(longName.lava, 0u);

  std::string gradients;
  for (int i = 0; i < 11; ++i) gradients += ":Gradient\nPosition = 0.1\n";
  ThemeMan::ThemeInfo g;
  ThemeMan::ParseTheme(g, gradients.c_str(), static_cast<uint32_t>(gradients.size()));
  // Eleven valid sections go in and the eleventh is dropped, so the count never passes the array's
  // ten slots.
  EXPECT_EQ(g.gradientCount, 10u);

  ThemeMan::ThemeInfo blank;
  const std::string leading = "\nName = X\n";
  ThemeMan::ParseTheme(blank, leading.c_str(), static_cast<uint32_t>(leading.size()));
  // An empty first line keeps the name after it from being read, and the field stays empty.
  EXPECT_STREQ(blank.name, "");
}

TEST(ThemeManTest, NumberingStopsAtTheFirstMissingFile) {
  MountedFolder folder;
  ZelPtr<ParserMan> parser(new (ZelAlloc(sizeof(ParserMan))) ParserMan());
  folder.Put("common/Scripts/Themes/Theme001.tdef", "Name = One\nLandscapeSeed = 11\n");
  folder.Put("common/Scripts/Themes/Theme002.tdef", "Name = Two\n");
  folder.Put("common/Scripts/Themes/Theme004.tdef", "Name = Four\n");
  ThemeMan themes;
  themes.LoadThemes();
  // Theme003 is absent, so loading ends after two files and Theme004 is never reached. Indices
  // start at 0, which puts Theme001 at index 0 and "Two" at index 1.
  ASSERT_EQ(themes.GetNumThemes(), 2u);
  EXPECT_EQ(themes.FindThemeIndex("Two"), 1);
  EXPECT_EQ(themes.FindThemeIndex("Four"), -1);
  EXPECT_EQ(themes.GetThemeInfo(0)->landscapeSeed, 11);
  EXPECT_EQ(themes.GetThemeLandscapeSeed(0), 11);
  EXPECT_STREQ(themes.GetThemeName(1), "Two");
  // An index equal to the count is already out of range and gives null.
  EXPECT_EQ(themes.GetThemeInfo(2), nullptr);
  themes.Clear();
  EXPECT_EQ(themes.GetNumThemes(), 0u);
}

TEST(ThemeManTest, EmittersMissingValuesAndAddedThemes) {
  ThemeMan::ThemeInfo t;
  // Several keys appear twice, the second time with nothing after the equals sign, to show that
  // the earlier value survives.
  const std::string text =
      "Filepath = bundles:/Snow.bdl\nFilepath = \nName = Keep\nName = \nWaterType = lava\nWaterType = \n"
      ":Emitter\nResourceName = Snow\nInitialColour = (1, 2, 3, 4)\nWarp = 1\nInitialXMinMax = (-5, 5)\nScene = 3\n"
      ":EmitterHighSpec\nResourceName = \n:EmitterHighSpec\nResourceName = Rain\n"
      ":Animation\nName = Wave\nInterruptible = 1\n:Mesh\nName = M\n:Animation\nName = Idle\n";
  ThemeMan::ParseTheme(t, text.c_str(), static_cast<uint32_t>(text.size()));
  EXPECT_STREQ(t.filePath.c_str(), "bundles:/Snow.bdl");  // a missing value leaves the field
  EXPECT_STREQ(t.name, "Keep");
  EXPECT_EQ(t.lava, 1u);
  // Snow takes slot 0, the section with the empty resource name takes none, and Rain then gets
  // slot 1.
  ASSERT_EQ(t.emitterCount, 2u);  // the failed section's slot is reused
  EXPECT_STREQ(t.emitters[0].resourceName, "Snow");
  EXPECT_EQ(t.emitters[0].initialColour[3], 4);
  EXPECT_TRUE(t.emitters[0].warp);
  EXPECT_FLOAT_EQ(t.emitters[0].initialX[0], -5.0f);
  EXPECT_EQ(t.emitters[0].scene, 3);
  EXPECT_STREQ(t.emitters[1].resourceName, "Rain");
  // Wave comes before any mesh section and so belongs to the theme, while Idle follows mesh M and
  // goes to that mesh.
  ASSERT_EQ(t.animationCount, 1u);
  EXPECT_EQ(t.animations[0].state, -1);  // no "State = " line
  EXPECT_TRUE(t.animations[0].interruptible);
  ASSERT_EQ(t.meshCount, 1u);
  // Without a scale line a mesh keeps a scale of 1.
  EXPECT_FLOAT_EQ(t.meshes[0].scale, 1.0f);
  EXPECT_STREQ(t.meshes[0].animations[0].name.c_str(), "Idle");

  ThemeMan list;
  ThemeMan::LeadingFields lead;
  std::strcpy(lead.name, "Added");
  lead.lava = 1;
  ThemeMan::MeshInfo mesh;
  mesh.name = XString("Rock");
  mesh.animationCount = 1;
  mesh.animations[0].name = XString("Spin");
  list.AddTheme(lead, &mesh, 1, nullptr, 0, nullptr, 0, "bundles:/Added.bdl", 3);
  const ThemeMan::ThemeInfo* added = list.FindThemeByName("Added");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(list.FindThemeByName("added"), nullptr);  // names are compared exactly
  EXPECT_EQ(added->lava, 1u);
  EXPECT_EQ(added->contentPack, 3);
  EXPECT_EQ(added->landscapeSeed, 0);
  ASSERT_EQ(added->meshCount, 1u);
  EXPECT_STREQ(added->meshes[0].animations[0].name.c_str(), "Spin");
  // Adding a theme records its bundle path but does not mark the bundle as loaded.
  EXPECT_FALSE(added->bundleLoaded);
  EXPECT_EQ(ThemeMan::GetInstance(), &list);
  // It is the set-up's theme list while it exists.
  ASSERT_EQ(IThemeList::GetInstance(), &list);
  EXPECT_STREQ(IThemeList::GetInstance()->GetThemeName(0), "Added");
  // Through the interface an index past the end gives an empty name and seed 0, so the set-up
  // needs no null check, unlike callers of GetThemeInfo.
  EXPECT_STREQ(IThemeList::GetInstance()->GetThemeName(1), "");
  EXPECT_EQ(IThemeList::GetInstance()->GetThemeLandscapeSeed(1), 0);
  EXPECT_EQ(IThemeList::GetInstance()->FindThemeIndex("Added"), 0);
}

TEST(ThemeManTest, OnlyTheLiveListIsTheSetUpsList) {
  {
    // Each new manager takes over the interface's single instance, and its destructor clears it. A
    // second manager therefore leaves no list behind, although the first still exists.
    ThemeMan first;
    {
      ThemeMan second;
      EXPECT_EQ(IThemeList::GetInstance(), &second);
    }
    EXPECT_EQ(IThemeList::GetInstance(), nullptr);  // the last made went; the first is not restored
  }
  EXPECT_EQ(IThemeList::GetInstance(), nullptr);
}

}  // namespace
