// The older help screen: its 22 pages, the contents' jumps and the usage event, back, the pages
// shown around the current one, the text blocks' places and lines, the pages-read statistic,
// the background's colour along the pages, and the demonstration (its Vunk on the section's
// page, the clips it plays, the local generator it draws from, the wind bar's clock) over test
// meshes of the two names.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Main/Screens/Older/OlderFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XBase/XRandom.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"
#include "src/Xrm/XrmMeshContent.h"

namespace {

using namespace OlderTest;

// The two meshes of the demonstration, filed as a test bundle, and the game's way of loading a
// screen's mesh.
struct DemoMeshes {
  DemoMeshes() {
    std::vector<XMeshClip> clips;
    // One clip for every name the screen knows, so each animation it looks up is found. At 0.1 s a
    // clip, many can end within the second or so that a test watches.
    for (const char* name : HelpScreen::kAnimNames) clips.push_back({XString(name), 0.1f});
    ZelPtr<XMeshDescriptor> soldier = XrmTest::MakeDescriptor<XMeshDescriptor>(HelpScreen::kVunkMesh);
    XrmTest::SetMeshContent(soldier.Get(), clips);
    ZelPtr<XMeshDescriptor> bar = XrmTest::MakeDescriptor<XMeshDescriptor>(HelpScreen::kWindBarMesh);
    // These clips last 1.0 s, the same span over which the wind bar's clock repeats.
    XrmTest::SetMeshContent(bar.Get(), {{XString("Base"), 1.0f}, {XString("Fan"), 1.0f}, {XString("Right4"), 1.0f}});
    // A constructor cannot use ASSERT, so the outcome is kept here and the tests check it before
    // opening the screen.
    loaded = XrmTest::LoadDescriptors("HelpDemoMeshes", {soldier.Get(), bar.Get()}) == ZEL_OK;
    FrontEndTest::ReplaceClass(CLSID_BaseMesh, BaseMesh::StaticClass());
    BaseScreen::SetMeshLoader(&BaseMesh::LoadForScreen);
  }
  ~DemoMeshes() {
    // The loader is held statically by BaseScreen and would outlive this object, so it is cleared
    // before the bundle it served is unloaded.
    BaseScreen::SetMeshLoader(nullptr);
    GrmUnloadBundle("HelpDemoMeshes");
  }
  bool loaded = false;
};

HelpScreen* Open(Older& o) {
  HelpScreen::ScreenStackPush();
  o.ui.Frames(2);
  // Null when the top screen is not the help screen, so each caller asserts on the result before
  // using it.
  return o.Screen<HelpScreen>();
}

// The contents' n-th section entry (0 to 4) chosen.
void Choose(Older& o, HelpScreen* s, uint32_t n) {
  auto* box = dynamic_cast<ListBox*>(s->GetPage(0).box.Get());
  // A failed ASSERT leaves only this helper. The calling test goes on, and its own check of the
  // current page then fails as well.
  ASSERT_NE(box, nullptr);
  // The page's spacer row, the title, a blank, then a blank before each entry.
  BaseWindow* entry = box->GetMenu()->GetItem(4 + 2 * n);
  // For n = 0 this is row 4 and for n = 4 row 12, the last of the 13 rows. The name check below
  // catches a changed layout, where the index would land on a blank or another row.
  ASSERT_NE(entry, nullptr);
  ASSERT_STREQ(entry->GetName().c_str(), "ContentsSection");
  entry->Activate();
  o.ui.Frames(3);
}

// The observers are lambdas without captures, so they record here. The list outlasts a test, which
// is why each test using it clears it first.
std::vector<std::string> g_Tags;

TEST(HelpScreen, TheContentsOpenTheFirstTopicOfEachSectionAndBackComesHome) {
  WithFrontEnd([](World& w) {
    Older o(w);
    HelpScreen* s = Open(o);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPageCount(), 22u);
    auto* contents = dynamic_cast<ListBox*>(s->GetPage(0).box.Get());
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->GetMenu()->GetItemCount(), 13u);
    // Each jump passes over the section's opening page: the first goes to 2 rather than 1, the
    // last to 21 rather than 20.
    const uint32_t targets[] = {2, 5, 8, 12, 21};
    for (uint32_t n = 0; n < 5; ++n) {
      SCOPED_TRACE(targets[n]);
      Choose(o, s, n);
      EXPECT_EQ(s->GetCurrentPage(), targets[n]);
      // This also sets up the next turn, since Choose activates an entry of the contents page.
      o.Back();
      EXPECT_EQ(s->GetCurrentPage(), 0u) << "back on a topic page goes to the contents";
    }
    EXPECT_EQ(g_Events, (std::vector<std::string>{"HowToPlay"})) << "on the first jump only";
    // The loop ended on the contents, where back leaves the screen instead of turning to a page.
    o.Back();
    EXPECT_EQ(o.Top(), "TestScreenA");
  });
}

TEST(HelpScreen, OnlyTheCurrentPageAndItsNeighboursShowAndTheBodiesAreLaidOutForTheirPictures) {
  WithFrontEnd([](World& w) {
    Older o(w);
    HelpScreen* s = Open(o);
    ASSERT_NE(s, nullptr);
    // Both ends, where a neighbour is missing on one side, and a page in the middle.
    for (uint32_t page : {0u, 5u, 21u}) {
      SCOPED_TRACE(page);
      s->GoToPage(static_cast<int32_t>(page));
      o.ui.Frames(2);
      for (uint32_t j = 0; j < HelpScreen::kPageCount; ++j) {
        // Written as j + 1 >= page because the numbers are unsigned: page - 1 would wrap round for
        // page 0 and no page would count as near. Page 5 gives 4 to 6, page 0 gives 0 and 1, page
        // 21 gives 20 and 21.
        const bool near = j + 1 >= page && j <= page + 1;
        EXPECT_EQ(s->GetPage(j).box->IsShown(), near) << j;
      }
    }
    // Page 5 has a picture, page 2 none.
    const struct {
      uint32_t page;
      float y;
      uint32_t lines;
    } cases[] = {{5, -63, 2}, {2, 48, 7}};
    // A picture leaves room for two lines from -63, against seven from 48 without one. Places and
    // line height are expected through ScaleToDisplayY, so they follow the display's height.
    for (const auto& c : cases) {
      SCOPED_TRACE(c.page);
      const TextBlock& text = s->GetPage(c.page).text;
      EXPECT_FLOAT_EQ(text.GetOriginX(), 0);
      EXPECT_FLOAT_EQ(text.GetOriginY(), ScaleToDisplayY(c.y));
      EXPECT_EQ(text.GetCapacity(), c.lines);
      EXPECT_FLOAT_EQ(text.GetLineHeight(), ScaleToDisplayY(19));
      ASSERT_GT(text.GetTotalLines(), 0u);
      EXPECT_EQ(std::string(text.GetLineText(0).c_str()).find("USE Q7_"), std::string::npos) << "the text, no notice";
    }
    auto* title = dynamic_cast<StaticText*>(s->GetPage(1).title.Get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::string(title->GetText().c_str()).find("USE Q7_"), std::string::npos);
  });
}

TEST(HelpScreen, LeavingReportsTheTopicPagesReadEachOnceAndEndsTheTimedEvent) {
  // What counts is the number of different topic pages. 5, 0, 5, 0, 5 gives 1, while the contents
  // (0) and the section pages 1, 4, 11 and 20 add nothing.
  const struct {
    const char* what;
    std::vector<uint32_t> visits;
    const char* read;
  } cases[] = {{"nothing", {}, "0"},
               {"sections and contents only", {1, 4, 0, 20, 11}, "0"},
               {"page 5 three times", {5, 0, 5, 0, 5}, "1"},
               {"three topics", {2, 3, 21}, "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WithFrontEnd([&](World& w) {
      Older o(w);
      HelpScreen* s = Open(o);
      ASSERT_NE(s, nullptr);
      for (uint32_t page : c.visits) {
        s->GoToPage(static_cast<int32_t>(page));
        o.ui.Frames(1);
      }
      // Back on a topic page only turns to the contents, so the screen has to stand on page 0 for
      // the single back below to leave it.
      s->GoToPage(0);
      o.ui.Frames(1);
      EXPECT_EQ(g_EndedTimedEvents, 0u) << "while the screen is up";
      o.Back();
      EXPECT_EQ(g_Statistics, (std::vector<std::string>{std::string("Options/HelpPagesRead/") + c.read}));
      EXPECT_EQ(g_EndedTimedEvents, 1u) << "the running timed event ends with the screen";
    });
  }
}

TEST(HelpScreen, TheBackgroundShiftsFromGreenToYellowAlongThePages) {
  // The argument is the share of the way from first to last page, held within 0 and 1: -3 gives
  // the starting colour and 9 the final one.
  EXPECT_EQ(HelpScreen::BackgroundColourAt(0).g, 174);
  EXPECT_EQ(HelpScreen::BackgroundColourAt(-3).r, 0);
  EXPECT_EQ(HelpScreen::BackgroundColourAt(9).r, 240);
  const XColor4ub half = HelpScreen::BackgroundColourAt(0.5f);
  EXPECT_EQ(half.r, 120);
  EXPECT_EQ(half.g, 213);  // 174 + 79 / 2, truncated
  EXPECT_EQ(half.b, 43);   // 87 - 87 / 2, truncated
  EXPECT_EQ(half.a, 190);
  WithFrontEnd([](World& w) {
    Older o(w);
    HelpScreen* s = Open(o);
    ASSERT_NE(s, nullptr);
    ListBox* box = s->GetBackgroundBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetColour(), LegacyColour(0, 174, 87, 190));
    s->GoToPage(21);
    o.ui.Frames(2);
    EXPECT_EQ(box->GetColour(), LegacyColour(240, 253, 0, 190));
    // Dragged half a page back from page 21: 20.5 of the 21 pages' way.
    s->SetPageDrag(true, true, GetDisplayWidth() / 2);
    o.ui.Frame(0);
    // The pages' whole way is 21 display widths. On a display 480 wide this is (10080 - 240) /
    // 10080, about 0.976, so red is 240 * 0.976 = 234 after truncation.
    const float ratio = (21.0f * GetDisplayWidth() - GetDisplayWidth() / 2) / (21.0f * GetDisplayWidth());
    const XColor4ub mixed = HelpScreen::BackgroundColourAt(ratio);
    EXPECT_EQ(box->GetColour(), LegacyColour(mixed.r, mixed.g, mixed.b, mixed.a));
    EXPECT_EQ(mixed.r, static_cast<uint8_t>(240.0f * ratio));
  });
}

TEST(HelpScreen, EachPageHasItsDemonstrationSection) {
  // A section goes by the number of the page its Vunk stands on. The contents share section 1, and
  // every page from 11 on, 20 and 21 included, uses section 11. The ranges meet without a gap and
  // cover all 22 pages.
  const struct {
    uint32_t from, to;
    int32_t section;
  } cases[] = {{0, 3, 1}, {4, 6, 4}, {7, 10, 7}, {11, 21, 11}};
  for (const auto& c : cases)
    for (uint32_t p = c.from; p <= c.to; ++p) EXPECT_EQ(HelpScreen::DemoSectionOf(p), c.section) << p;
}

TEST(HelpScreen, TheDemonstrationAlternatesRestAndSpecialClipsFromTheLocalGenerator) {
  ZelSetRandTagObserver([](const char* tag, uint32_t) { g_Tags.emplace_back(tag ? tag : "(none)"); });
  g_Tags.clear();
  // A fixed seed gives the same draws on each run, so whether every special clip turns up in 60
  // rounds does not vary.
  ZelLocalRandSeed(7);
  // minRest and maxRest bound how many rest clips follow a special one. Section 7 has 0 for both,
  // so its special clips follow each other directly.
  const struct {
    int32_t section;
    HelpScreen::Anim rest;
    std::set<HelpScreen::Anim> specials;
    uint32_t minRest, maxRest;
  } cases[] = {
      {1, HelpScreen::kBreathe, {HelpScreen::kBored, HelpScreen::kSleep, HelpScreen::kSneeze}, 1, 3},
      {4, HelpScreen::kWalk, {HelpScreen::kDance, HelpScreen::kWin6, HelpScreen::kWin2}, 4, 6},
      {7, HelpScreen::kBreathe, {HelpScreen::kLookAround, HelpScreen::kLookPlayer, HelpScreen::kLookBackUp}, 0, 0},
      {11, HelpScreen::kBreathe, {HelpScreen::kWin7, HelpScreen::kTaunt, HelpScreen::kInflateHead}, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    // ChooseAnimation both reads and writes this count. At 0 it returns a special clip and refills
    // the count; above 0 it returns the rest clip and takes one off. Starting at 0 makes the first
    // call give a special clip.
    uint32_t rest = 0;
    std::set<HelpScreen::Anim> seen;
    for (int round = 0; round < 60; ++round) {
      const HelpScreen::Anim special = HelpScreen::ChooseAnimation(c.section, rest);
      ASSERT_TRUE(c.specials.count(special)) << "a special clip once the rest plays are used up";
      seen.insert(special);
      EXPECT_GE(rest, c.minRest);
      EXPECT_LE(rest, c.maxRest);
      // n copies the count before the calls lower it. With 5 drawn for section 4, five calls
      // return kWalk and bring the count to 0, which the next round needs to get a special clip
      // again.
      for (uint32_t n = rest; n > 0; --n) EXPECT_EQ(HelpScreen::ChooseAnimation(c.section, rest), c.rest);
    }
    EXPECT_EQ(seen, c.specials);
  }
  // A section outside the four above still gets the breathing clip, and its count goes down in the
  // same way, here from 2 to 1.
  uint32_t rest = 2;
  EXPECT_EQ(HelpScreen::ChooseAnimation(20, rest), HelpScreen::kBreathe);
  EXPECT_EQ(rest, 1u);
  EXPECT_TRUE(g_Tags.empty()) << "the match's generator is never drawn";
  ZelSetRandTagObserver(nullptr);
}

TEST(HelpScreen, TheVunkStandsOnItsSectionsPageAndKeepsPlayingWhileTheMatchIsPaused) {
  WithFrontEnd([](World& w) {
    Older o(w);
    // Set before the screen opens, because the pause is counted on opening: 1 right after Open,
    // and 0 again once the screen is left.
    g_Game.state = 5;
    DemoMeshes meshes;
    ASSERT_TRUE(meshes.loaded);
    // Observed from before Open, so that a draw made while the screen is being built would be
    // recorded too.
    ZelSetRandTagObserver([](const char* tag, uint32_t) { g_Tags.emplace_back(tag ? tag : "(none)"); });
    g_Tags.clear();
    HelpScreen* s = Open(o);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g_Game.pauseCount, 1u);
    BaseMesh* vunk = s->GetVunk();
    ASSERT_NE(vunk, nullptr);
    ASSERT_NE(vunk->GetMeshInstance(), nullptr);
    for (uint32_t a = 0; a < HelpScreen::kAnimCount; ++a) EXPECT_GE(s->GetAnimIndex(HelpScreen::Anim(a)), 0) << a;
    const struct {
      uint32_t page;
      int32_t section;
    } cases[] = {{0, 1}, {3, 1}, {5, 4}, {9, 7}, {21, 11}, {20, 11}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.page);
      s->GoToPage(static_cast<int32_t>(c.page));
      o.ui.Frames(2);
      EXPECT_EQ(s->GetDemoSection(), c.section);
      const XVector3* at = vunk->GetMeshInstance()->GetPosition();
      ASSERT_NE(at, nullptr);
      // Pages lie one display width apart, so the section number gives the place: on a display 480
      // wide, section 4 puts the Vunk at 4 * 480 + 5 = 1925. Page 20 keeps it at section 11, nine
      // pages away.
      EXPECT_FLOAT_EQ(at->x, static_cast<float>(c.section) * GetDisplayWidth() + 5);
      EXPECT_FLOAT_EQ(at->y, -27);
    }
    // The clips are 0.1 s long: over a second under the pause the Vunk plays several.
    std::set<int32_t> played;
    // 60 frames of 20 ms make 1.2 s, time for about twelve clips.
    for (int i = 0; i < 60; ++i) {
      o.ui.Frames(1);
      played.insert(vunk->GetCurrentAnimation());
    }
    // A frame may fall where no clip is playing. That value is taken out so that it does not pass
    // for one of the two clips required.
    played.erase(BaseMesh::kNoClip);
    EXPECT_GE(played.size(), 2u) << "it goes on animating while the match is paused";
    EXPECT_TRUE(g_Tags.empty());
    ZelSetRandTagObserver(nullptr);
    // The last page visited was 20, so the first back turns to the contents and the second leaves
    // the screen.
    o.Back();
    o.Back();
    EXPECT_EQ(o.Top(), "TestScreenA");
    EXPECT_EQ(g_Game.pauseCount, 0u);
  });
}

TEST(HelpScreen, TheWindBarsFanAndArrowsRepeatEverySecond) {
  WithFrontEnd([](World& w) {
    Older o(w);
    DemoMeshes meshes;
    ASSERT_TRUE(meshes.loaded);
    HelpScreen* s = Open(o);
    ASSERT_NE(s, nullptr);
    BaseMesh* bar = s->GetWindBar();
    ASSERT_NE(bar, nullptr);
    XMeshInstance* mesh = bar->GetMeshInstance();
    ASSERT_NE(mesh, nullptr);
    EXPECT_FLOAT_EQ(HelpScreen::WindBarClipTime(0, 12345), 1.0f) << "the base stands at its end";
    // Clips other than the base run on the milliseconds within the current second: 12345 leaves
    // 345, hence 0.345 s. 999 is the last step before the start over, and 2000 is back at 0.
    EXPECT_NEAR(HelpScreen::WindBarClipTime(1, 12345), 0.345f, 1e-6f);
    EXPECT_NEAR(HelpScreen::WindBarClipTime(2, 999), 0.999f, 1e-6f);
    EXPECT_FLOAT_EQ(HelpScreen::WindBarClipTime(2, 2000), 0.0f);
    s->UpdateWindBar(12345);
    for (const char* clip : HelpScreen::kWindBarClips) {
      int32_t index = -1;
      ASSERT_GE(mesh->GetAnimIndex(clip, &index), 0) << clip;
      // All the clips carry full weight at the same time, so the base, fan and arrows are posed
      // together rather than one replacing another.
      EXPECT_FLOAT_EQ(mesh->GetAnimWeight(static_cast<uint32_t>(index)), 1.0f) << clip;
    }
  });
}

}  // namespace
