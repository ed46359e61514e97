// The older options menu: its two boxes and their entries, where each entry leads (the team
// entry by whether the player has a team of their own, fixed when the screen is made), back,
// the new-item marker, and the two idling Vunks: placed and facing apart, their clips drawn
// from the local generator alike for alike seeds, the game's generator never touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OlderMenusFixture.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XBase/XRandom.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "src/Xrm/XrmMeshContent.h"

namespace {

using namespace OlderMenus;

// The class mesh with every clip of the table but "Talk", each a tenth of a second or so.
struct Soldier {
  // The bundle name is unloaded first, so that one left from an earlier Soldier in the same
  // process cannot stand in the way. The lengths rise by 0.02 from 0.1 for the first clip to about
  // 0.32 for the twelfth, so no two clips end in step. A constructor cannot hold a fatal gtest
  // assertion, so the result is kept in loaded for the test to check.
  Soldier() {
    FrontEndTest::ReplaceClass(CLSID_BaseMesh, BaseMesh::StaticClass());
    GrmUnloadBundle("OlderSoldier");
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>("Soldier");
    std::vector<XMeshClip> clips;
    float length = 0.1f;
    for (const char* name : {"Breathe", "LookFwdDown", "ScratchHead", "Taunt", "InflateHead", "Daft", "LookPlayer",
                             "Moustache", "Sneeze", "Doh", "LookFwdUp", "Wave"}) {
      clips.push_back({XString(name), length});
      length += 0.02f;
    }
    XrmTest::SetMeshContent(d.Get(), clips);
    loaded = XrmTest::LoadDescriptors("OlderSoldier", {d.Get()}) == ZEL_OK;
  }
  // The tests declare the Soldier after the Older fixture, so this unload runs before the fixture
  // is torn down.
  ~Soldier() { GrmUnloadBundle("OlderSoldier"); }
  bool loaded = false;
};


TEST(OptionsScreen, TwoBoxesWithTheirEntries) {
  WithFrontEnd([](World& w) {
    Older o(w);
    ASSERT_TRUE(o.loaded);
    OptionsScreen* screen = o.Open<OptionsScreen>();
    ASSERT_TRUE(screen);
    const struct {
      const char* box;
      float y;
      std::vector<std::string> rows;
    } boxes[] = {{"ManageStylesTeam", 85, {"Pad", "ManageTeams", "Pad", "ManageStyles"}},
                 {"OptionsHowTo", -8, {"Pad", "Settings", "Pad", "Help"}}};
    for (const auto& b : boxes) {
      auto* box = dynamic_cast<ListBox*>(o.Find(b.box).window);
      ASSERT_TRUE(box) << b.box;
      EXPECT_NEAR(box->GetPosition().x, 0, 0.01f);
      // The expected y goes through ScaleToDisplayX as well, so the boxes' vertical places follow
      // the horizontal scale of the display.
      EXPECT_NEAR(box->GetPosition().y, ScaleToDisplayX(b.y), 0.01f) << b.box;
      // The colour is packed with its first component in the lowest byte: 0x32 is 50, 0x9C is 156,
      // 0xFD is 253 and 0xBE is 190.
      EXPECT_EQ(box->GetColour(), 0xBEFD9C32u);
      std::vector<std::string> rows;
      for (uint32_t i = 0; i < box->GetMenu()->GetItemCount(); ++i)
        rows.emplace_back(box->GetMenu()->GetItem(i)->GetName().c_str());
      // "Pad" occurs twice in a box, so the whole ordered list is compared instead of looking rows
      // up by name.
      EXPECT_EQ(rows, b.rows) << b.box;
    }
    auto* teams = dynamic_cast<TextMenuItem*>(o.Find("ManageTeams").window);
    ASSERT_TRUE(teams);
    EXPECT_FLOAT_EQ(teams->GetRowWidth(), 280.0f);
    EXPECT_TRUE(screen->GetBackCallback());
  });
}

TEST(OptionsScreen, EachEntryTakesItsRoad) {
  const struct {
    const char* entry;
    bool ownTeam;
    std::vector<std::string> stack;
    bool prompt;
  } cases[] = {
      {"ManageTeams", true, {"BaseScreen", "OptionsScreen", "Q7_TeamSettingsScreen"}, false},
      {"ManageTeams", false, {"BaseScreen", "OptionsScreen"}, true},
      {"ManageStyles", false, {"BaseScreen", "OptionsScreen", "Q7_GameStyles_Main"}, false},
      {"Settings", false, {"BaseScreen", "OptionsScreen", "Q7_OptionsScreen"}, false},
      {"Help", false, {"BaseScreen", "OptionsScreen", "Q7_HowToPlayScreen"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + (c.ownTeam ? " with a team" : ""));
    WithFrontEnd([&](World& w) {
      Older o(w);
      // The default team is there in all the cases, so the ones without "Mine" show that a default
      // team does not count as the player's own.
      o.AddTeam("Defaults", 0, true);
      if (c.ownTeam) o.AddTeam("Mine", 0);
      ASSERT_TRUE(o.Open<OptionsScreen>());
      // The capture starts after the screen is open, so the count below covers what the click and
      // the two frames after it log.
      VunksTest::LogCapture log;
      EXPECT_TRUE(o.Click(c.entry));
      o.ui.Frames(2);
      // Where the prompt is due the stack stays at two entries: the question is put over the
      // options menu without a screen of its own on the stack.
      EXPECT_EQ(o.Stack(), c.stack);
      EXPECT_EQ(log.Count("shown: \"FEText.CreateUserTeamNow\""), c.prompt ? 1u : 0u) << log.Text();
    });
  }
}

TEST(OptionsScreen, TheTeamEntryIsFixedWhenTheScreenIsMadeAndYesStartsTeamCreation) {
  WithFrontEnd([](World& w) {
    Older o(w);
    o.AddTeam("Defaults", 0, true);
    ASSERT_TRUE(o.Open<OptionsScreen>());
    o.AddTeam("Mine", 0);  // made elsewhere while the screen stands
    VunksTest::LogCapture log;
    EXPECT_TRUE(o.Click("ManageTeams"));
    o.ui.Frames(2);
    // The team added after opening makes no difference: the entry still asks. A screen opened
    // after "Mine" was added would go straight to the team settings.
    EXPECT_EQ(log.Count("shown: \"FEText.CreateUserTeamNow\""), 1u) << log.Text();
    const WindowInfo yes = UiWorld::Find(o.Current()->GetRootWindow(), "FEText.Yes");
    if (yes.window) {
      o.ui.Click(yes);
      // Yes ends on the same stack as the entry of a player who already has a team, with the
      // options menu kept underneath for the way back.
      EXPECT_EQ(o.Stack(), (std::vector<std::string>{"BaseScreen", "OptionsScreen", "Q7_TeamSettingsScreen"}));
    }
  });
}

TEST(OptionsScreen, WithoutItsBoxesNoEntryAndNoVunkButBackStillWorks) {
  WithFrontEnd([](World& w) {
    Older o(w);
    Soldier soldier;
    // The class has to go before the screen is opened, since the boxes are made from it then. The
    // Soldier mesh is set up all the same, so that the missing Vunks come from the missing boxes
    // and not from a missing mesh.
    Older::RemoveListBoxClass();
    OptionsScreen* screen = o.Open<OptionsScreen>();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(o.Find("ManageTeams").window);
    EXPECT_FALSE(screen->GetVunk(0));
    EXPECT_FALSE(screen->GetVunk(1));
    o.Back();
    EXPECT_EQ(o.Stack(), std::vector<std::string>{"BaseScreen"});
  });
}

TEST(OptionsScreen, BackReturnsBelow) {
  WithFrontEnd([](World& w) {
    Older o(w);
    ASSERT_TRUE(o.Open<OptionsScreen>());
    o.Back();
    // The stack and the screen actually up are checked apart, because an entry can be popped
    // without the one below it being shown.
    EXPECT_EQ(o.Stack(), std::vector<std::string>{"BaseScreen"});
    EXPECT_EQ(o.CurrentName(), "BaseScreen");
  });
}

TEST(OptionsScreen, TheNewItemMarkerWhileTheGolfHatsAreNotAllSeen) {
  for (const bool seen : {false, true}) {
    SCOPED_TRACE(seen ? "all seen" : "not all seen");
    WithFrontEnd([&](World& w) {
      Older o(w);
      FrontendBackground backdrop;
      for (uint32_t hat = 0; hat < CommonGameData::kNumGolfHats; ++hat)
        if (seen || hat != 1) o.data.MarkGolfHatSeen(hat);
      // Standard output is captured round the opening alone, which is where the marker's locator
      // is made and the line looked for below is printed.
      testing::internal::CaptureStdout();
      ASSERT_TRUE(o.Open<OptionsScreen>());
      const std::string out = testing::internal::GetCapturedStdout();
      EXPECT_EQ(out.find("Created NULL locator") != std::string::npos, !seen) << out;
      auto* teams = dynamic_cast<TextMenuItem*>(o.Find("ManageTeams").window);
      ASSERT_TRUE(teams);
      // The marker hangs on the team row as its locator, so a null locator means there is no
      // marker.
      EXPECT_EQ(teams->GetLocator() != nullptr, !seen);
    });
  }
}

// This is a global because the observer is a plain function pointer, which cannot carry a captured
// list.
std::vector<std::string> g_GameDraws;
void RecordDraw(const char* tag, uint32_t) { g_GameDraws.emplace_back(tag ? tag : "(untagged)"); }

// The clips each Vunk started, side by side, over a run of frames.
std::vector<std::string> ClipRun(World& w, uint32_t seed) {
  Older o(w);
  Soldier soldier;
  EXPECT_TRUE(soldier.loaded);
  // Seeding comes directly before the opening, so whatever the screen draws while it is made is
  // already part of the repeatable run.
  ZelLocalRandSeed(seed);
  OptionsScreen* screen = o.Open<OptionsScreen>(0);
  EXPECT_TRUE(screen);
  // ASSERT cannot be used in a function that returns a value, so the null screen is reported by
  // EXPECT and the run ends here with an empty list.
  if (!screen) return {};
  std::vector<std::string> run;
  // The start value -2 is neither the -1 of no clip nor the -3 of a missing Vunk, so the first
  // real reading counts as a change.
  int32_t last[2] = {-2, -2};
  for (int frame = 0; frame < 400; ++frame) {
    for (uint32_t side = 0; side < 2; ++side) {
      BaseMesh* vunk = screen->GetVunk(side);
      const int32_t clip = vunk ? vunk->GetCurrentAnimation() : -3;
      // A reading of -1 is not written down but is still remembered in last. Readings 0, -1, 0
      // thus give two entries, while 0, 0 gives one: a clip that restarts with no gap between
      // frames is not seen as a new start.
      if (clip != last[side] && clip != -1) run.push_back(std::to_string(side) + ":" + std::to_string(clip));
      last[side] = clip;
    }
    o.ui.Frame();
  }
  return run;
}

TEST(OptionsScreen, TheVunksStandApartAndIdleFromTheLocalGeneratorOnly) {
  WithFrontEnd([](World& w) {
    Older o(w);
    Soldier soldier;
    ASSERT_TRUE(soldier.loaded);
    OptionsScreen* screen = o.Open<OptionsScreen>();
    ASSERT_TRUE(screen);
    // The table from the left Vunk's mesh: "Talk" is missing from this one.
    for (uint32_t i = 0; i < OptionsScreen::kClipCount; ++i)
      EXPECT_EQ(screen->GetClipIndex(i) >= 0, i != 1) << OptionsScreen::kClipNames[i];
    // The loop above has shown the clips to be present, so equal values mean that both table
    // entries lead to the same clip, not that both are missing.
    EXPECT_EQ(screen->GetClipIndex(7), screen->GetClipIndex(8));
    // Side 0 stands on the left turned by half a circle, side 1 on the right with no turn.
    const struct {
      float x, turn;
    } sides[] = {{-180, 3.14159265f}, {180, 0}};
    for (uint32_t side = 0; side < 2; ++side) {
      BaseMesh* vunk = screen->GetVunk(side);
      ASSERT_TRUE(vunk) << side;
      XMeshInstance* instance = vunk->GetMeshInstance();
      ASSERT_TRUE(instance) << side;
      EXPECT_FLOAT_EQ(instance->GetPosition()->x, sides[side].x);
      EXPECT_FLOAT_EQ(instance->GetPosition()->y, -18);
      EXPECT_NEAR(instance->GetOrientation()->y, sides[side].turn, 1e-5f);
      EXPECT_FLOAT_EQ(vunk->GetScale(), 7);
      EXPECT_TRUE(screen->GetFirstChild());  // the Vunks are tasks of the screen
    }
  });
  // The runs in one process: the scenarios run in child processes of their own.
  WithFrontEnd([](World& w) {
    g_GameDraws.clear();
    ZelSetRandTagObserver(&RecordDraw);
    const std::vector<std::string> first = ClipRun(w, 1234), second = ClipRun(w, 1234), other = ClipRun(w, 99);
    // The observer is taken off before the checks, so the global hook does not outlast the three
    // runs.
    ZelSetRandTagObserver(nullptr);
    // The streamed front() is evaluated only when the check fails, and then the list has an entry,
    // so the empty list of a passing run is never read.
    EXPECT_TRUE(g_GameDraws.empty()) << g_GameDraws.front();
    // Without a floor on the length, two empty runs would pass the equality check below.
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    // Breathing (clip 0 of the table) comes about two times in three after a clip.
    uint32_t breaths = 0;
    // An entry is one digit for the side, a colon and the clip, so substr(2) leaves the clip:
    // "1:0" counts as a breath and "1:10" does not.
    for (const std::string& s : first) breaths += s.substr(2) == "0";
    // More than half is asked, which leaves room below the expected two thirds: a run of 30
    // entries needs at least 16 breaths.
    EXPECT_GT(breaths * 2, first.size());
  });
}

}  // namespace
