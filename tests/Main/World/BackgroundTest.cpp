// The level's backdrop: building it from the theme record (slots, locators, emitters, the
// failures that leave slots or everything empty), the choice of animations by event and state
// with its tagged draws, heavy explosions, sudden death and a restore from before it, the
// wind streaks, the theme's music and the rebuild on a theme change, and the project's themes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Landscape/BackgroundRebuild.h"
#include "LiquidTestSupport.h"
#include "MatchFixture.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/World/BackgroundMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/MiniEmitterMan.h"
#include "XInput/DisplayMetrics.h"
#include "XSound/MusicTrackJov.h"
#include "XSound/TrackMan.h"
#include "Xrm/XMeshInstance.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::MatchWorld;

ThemeMan::AnimationInfo Anim(const char* clip, int32_t event, int32_t state, bool interruptible) {
  ThemeMan::AnimationInfo a;
  a.name = XString(clip);
  a.eventCode = event;
  a.state = state;
  a.interruptible = interruptible;
  return a;
}

// The entries of every mesh of the test theme, by index: 0 ordinary, 1 idle, 2 reaction
// (uninterruptible), 3 sudden death.
enum { kSway, kFidget, kShake, kStorm };

std::vector<std::string> g_Bundles;
void Unload() { g_Bundles.push_back("unload"); }
void Select(const char* theme) { g_Bundles.push_back(std::string("select ") + theme); }
bool g_ScreenShown = false;
bool ScreenShown() { return g_ScreenShown; }

class BackgroundTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    LiquidTest::AddResources();
    g_Bundles.clear();
    g_ScreenShown = false;
    BackgroundMan::SetHooks({&Unload, &Select});
    BaseBackground::SetLandscapeScreenQuery(&ScreenShown);
    // "Farm": the main mesh, a further mesh that does not load, then two that do, and four
    // emitters (the main mesh's locator, a missing locator, none, and bin 3).
    ThemeMan::LeadingFields theme;
    std::snprintf(theme.name, sizeof theme.name, "Farm");
    theme.scale = 2.0f;
    theme.position[0] = 5.0f;
    const char* locators[] = {"Loc_Left", "Loc_Nowhere", "", ""};
    for (uint32_t i = 0; i < 4; ++i) {
      ThemeMan::EmitterInfo& e = theme.emitters[i];
      std::snprintf(e.resourceName, sizeof e.resourceName, "Spark");
      std::snprintf(e.locatorName, sizeof e.locatorName, "%s", locators[i]);
      e.emitRate = 0.5f;
      e.scene = i == 3 ? 3 : 12;
      e.initialX[1] = 100.0f;
      e.maxY = 600.0f;
    }
    theme.emitterCount = 4;
    const ThemeMan::AnimationInfo anims[4] = {Anim("Sway", 0, 3, true), Anim("Fidget", 1, 3, true),
                                              Anim("Shake", 2, 3, false), Anim("Storm", 3, 2, false)};
    ThemeMan::MeshInfo meshes[3];
    const char* names[3] = {"Missing", "Windmill", "Birds"};
    for (uint32_t m = 0; m < 3; ++m) {
      meshes[m].name = XString(names[m]);
      for (uint32_t a = 0; a < 4; ++a) meshes[m].animations[a] = anims[a];
      meshes[m].animationCount = 4;
      meshes[m].locators[0] = XString("Loc_Sky");
      meshes[m].locatorCount = 1;
    }
    M().themes.AddTheme(theme, meshes, 3, anims, 4, nullptr, 0, "", 0);
    M().game->SetThemeName(XString("Farm"));
    // The backdrop makes the water: the fixture's goes.
    M().tasks->RemoveChild(M().root.Get(), M().water.Get());
    M().water.Reset();
  }
  void TearDown() override {
    BackgroundMan::SetHooks({nullptr, nullptr});
    BaseBackground::SetLandscapeScreenQuery(nullptr);
    MatchWorld::TearDown();
  }
  BackgroundMan& Build() {
    man = static_cast<BackgroundMan*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_BackgroundMan, "Background", "Test"));
    EXPECT_NE(man, nullptr);
    M().Tick();
    EXPECT_NE(man->GetBackground(), nullptr);
    return *man;
  }
  BaseBackground& B() { return *man->GetBackground(); }
  BaseMesh& Mesh(uint32_t slot) { return *B().GetSlot(slot).mesh; }
  // Ticks until the slot plays (at most n ticks); whether it does.
  bool TickUntilPlaying(uint32_t slot, uint32_t n = 10) {
    for (uint32_t i = 0; i < n && Mesh(slot).GetCurrentAnimation() == BaseMesh::kNoClip; ++i) M().Tick();
    return Mesh(slot).GetCurrentAnimation() != BaseMesh::kNoClip;
  }
  void TickUntilIdle() {
    for (int i = 0; i < 200; ++i) {
      bool idle = true;
      for (uint32_t s = 0; s < B().GetSlotCount(); ++s) idle = idle && Mesh(s).GetCurrentAnimation() == BaseMesh::kNoClip;
      if (idle) return;
      M().Tick();
    }
  }
  LiquidTest::CustomDrawResource custom;
  BackgroundMan* man = nullptr;
};

TEST_F(BackgroundTest, TheThemeBuildsItsSlotsOnLocatorsAndItsEmitters) {
  BackgroundMan& background = Build();
  BaseBackground& b = B();
  // The missing mesh left its slot to the next entry.
  ASSERT_EQ(b.GetSlotCount(), 3u);
  EXPECT_STREQ(Mesh(0).GetMeshName(), "Farm");
  EXPECT_STREQ(Mesh(1).GetMeshName(), "Windmill");
  EXPECT_STREQ(Mesh(2).GetMeshName(), "Birds");
  EXPECT_EQ(b.GetState(), BaseBackground::kStateNormal);
  XMeshInstance* main = Mesh(0).GetMeshInstance();
  EXPECT_EQ(main->GetPosition()->x, 5.0f);
  EXPECT_EQ(main->GetScale()->y, 2.0f);
  EXPECT_TRUE(Mesh(1).GetMeshInstance()->GetAttached()) << "hung on the main mesh's locator";
  EXPECT_EQ(b.GetSlot(1).animations[kShake], Mesh(1).FindAnimation("Shake"));
  // Meshes and emitters stay out of the resynchronisation snapshots, and out of the turn
  // snapshots: they run on the ticks' clock, which no restore sets back.
  EXPECT_EQ(Mesh(1).GetSnapshotMask() & kSnapshotGroupNetwork, 0);
  EXPECT_EQ(Mesh(0).GetSnapshotMask() & kSnapshotGroupTurn, 0);
  ASSERT_NE(b.GetEmitters(), nullptr);
  EXPECT_EQ(b.GetEmitters()->GetSnapshotMask() & kSnapshotGroupNetwork, 0);
  EXPECT_EQ(b.GetEmitters()->GetSnapshotMask() & kSnapshotGroupTurn, 0);
  // The emitter on a missing locator is skipped; the one on "Loc_Left" is moved by (10, 20, 0).
  const MiniEmitterMan& emitters = *b.GetEmitters();
  ASSERT_EQ(emitters.GetCount(0), 2u);
  EXPECT_EQ(emitters.GetCount(2), 1u);
  // The locator's world position: the main mesh stands at x 5 at scale 2.
  EXPECT_FLOAT_EQ(emitters.GetEmitter(0, 0)->xMin, 5.0f + 2.0f * 10.0f);
  EXPECT_FLOAT_EQ(emitters.GetEmitter(0, 0)->startHeight, 2.0f * 20.0f);
  EXPECT_EQ(emitters.GetEmitter(0, 1)->xMin, 0.0f);
  EXPECT_NE(emitters.GetEmitter(0, 1)->GetSprites(), nullptr) << "started";
  EXPECT_EQ(BackgroundMan::GetInstance(), &background);
}

TEST_F(BackgroundTest, WithoutTheMainMeshTheBackdropIsEmptyButTheWindStreaksRun) {
  M().game->SetThemeName(XString("Island"));  // a theme without a mesh of its name
  Build();
  EXPECT_EQ(B().GetSlotCount(), 0u);
  EXPECT_EQ(B().GetEmitters(), nullptr);
  M().logic.SetWindSpeed(1.0f);
  M().Tick(3);
  EXPECT_EQ(B().GetWindStreaks().CountPlaying(), 3u);
}

TEST_F(BackgroundTest, InPlayAnIdleSlotFiresAnIdleVariationAtOnceWithADrawnDelay) {
  Build();
  DrawTrace trace;
  ASSERT_TRUE(TickUntilPlaying(0));
  EXPECT_EQ(B().GetSlot(0).playing, kFidget);
  EXPECT_EQ(Mesh(0).GetCurrentAnimation(), Mesh(0).FindAnimation("Fidget"));
  const uint32_t delay = B().GetSlot(0).idleDelay;
  EXPECT_TRUE(delay >= 10000 && delay <= 100000 && delay % 10000 == 0) << delay;
  EXPECT_EQ(B().GetSlot(0).lastIdle, M().Now());
  // The draws come from the local generator: a restored turn, which does not set the backdrop's
  // clock back, must find the game-state generator where the turn left it.
  EXPECT_EQ(trace.Tags().size(), 0u) << "no game-state draw";
  // Once the variation has played and the delay has not passed, the ordinary animation comes.
  TickUntilIdle();
  ASSERT_TRUE(TickUntilPlaying(0));
  EXPECT_EQ(B().GetSlot(0).playing, kSway);
}

TEST_F(BackgroundTest, AwayFromTheMatchTheIdleDelayIsFixed) {
  Build();
  g_ScreenShown = true;  // the landscape screen
  DrawTrace trace;
  ASSERT_TRUE(TickUntilPlaying(0));
  EXPECT_EQ(B().GetSlot(0).playing, kFidget);
  EXPECT_EQ(B().GetSlot(0).idleDelay, 100000u);
  EXPECT_EQ(trace.Tags().size(), 0u) << "no game-state draw";
}

uint32_t g_Pauses = 0;
uint32_t Pauses() { return g_Pauses; }

// Only the running, unpaused match plays the backdrop as in play; a soft pause (which leaves the
// backdrop running) or the landscape screen does not, and none of them draws from the game-state
// generator.
TEST_F(BackgroundTest, OnlyTheRunningUnpausedMatchPlaysTheBackdropAsInPlay) {
  FrameworkHooks hooks{};
  hooks.getPauseCount = &Pauses;
  SetFrameworkHooks(hooks);
  const struct {
    bool screen;
    uint32_t pauses;
    bool gameDraws;
  } cases[] = {{false, 0, true}, {true, 0, false}, {false, 1, false}, {true, 2, false}};
  for (const auto& c : cases) {
    g_ScreenShown = c.screen;
    g_Pauses = c.pauses;
    EXPECT_EQ(BaseBackground::UsesGameStateDraws(), c.gameDraws) << c.screen << " " << c.pauses;
  }
  // Paused, the backdrop still plays, without a game-state draw.
  g_ScreenShown = false;
  g_Pauses = 1;
  Build();
  DrawTrace trace;
  EXPECT_TRUE(TickUntilPlaying(0));
  EXPECT_EQ(trace.Tags().size(), 0u);
  SetFrameworkHooks({});
}

TEST_F(BackgroundTest, AHeavyExplosionCutsOnlyInterruptibleAnimationsAndIsForgotten) {
  Build();
  ASSERT_TRUE(TickUntilPlaying(0));
  TickUntilIdle();
  ASSERT_TRUE(TickUntilPlaying(0));
  ASSERT_EQ(B().GetSlot(0).playing, kSway);  // ordinary, interruptible
  B().TriggerReaction(BaseBackground::kEventReaction, true);
  M().Tick();
  EXPECT_EQ(B().GetSlot(0).playing, kShake);
  EXPECT_EQ(B().GetRequestedEvent(), 0) << "forgotten at the end of the update";
  EXPECT_FALSE(B().IsPending());
  // During the uninterruptible reaction another one changes nothing.
  const float time = Mesh(0).GetAnimationTime();
  B().TriggerReaction(BaseBackground::kEventReaction, true);
  M().Tick();
  EXPECT_EQ(B().GetSlot(0).playing, kShake);
  EXPECT_GT(Mesh(0).GetAnimationTime(), time) << "not restarted";
  EXPECT_EQ(B().GetRequestedEvent(), 0);
}

TEST_F(BackgroundTest, SuddenDeathWaitsForEveryMeshThenSwitchesTogether) {
  Build();
  for (uint32_t s = 0; s < 3; ++s) ASSERT_TRUE(TickUntilPlaying(s)) << s;
  const int32_t playing[3] = {Mesh(0).GetCurrentAnimation(), Mesh(1).GetCurrentAnimation(), Mesh(2).GetCurrentAnimation()};
  B().SetSuddenDeath();
  EXPECT_EQ(B().GetState(), BaseBackground::kStateSuddenDeath);
  M().Tick();
  for (uint32_t s = 0; s < 3; ++s) {
    const int32_t now = Mesh(s).GetCurrentAnimation();
    EXPECT_TRUE(now == playing[s] || now == BaseMesh::kNoClip) << "nothing cut, " << s;
  }
  EXPECT_TRUE(B().IsHolding());
  EXPECT_EQ(B().GetRequestedEvent(), BaseBackground::kEventSuddenDeath);
  TickUntilIdle();
  // All idle together: the hold ends, and the sudden-death animations start.
  for (int i = 0; i < 4 && B().IsHolding(); ++i) M().Tick();
  EXPECT_FALSE(B().IsHolding());
  for (uint32_t s = 0; s < 3; ++s) {
    ASSERT_TRUE(TickUntilPlaying(s)) << s;
    EXPECT_EQ(B().GetSlot(s).playing, kStorm) << s;
  }
}

TEST_F(BackgroundTest, ARestoreFromBeforeSuddenDeathPutsTheBackdropBackAndStopsIt) {
  Build();
  ASSERT_TRUE(TickUntilPlaying(0));
  B().SetSuddenDeath();
  B().PostRestoreSnapshot();  // the turn logic's flag is clear: the snapshot is from before
  EXPECT_EQ(B().GetState(), BaseBackground::kStateNormal);
  EXPECT_TRUE(B().IsStopping());
  M().Tick();
  EXPECT_EQ(Mesh(0).GetCurrentAnimation(), BaseMesh::kNoClip);
  // The switch the sudden death held for ends once the meshes are idle; then the stop is over
  // and the normal animations come back.
  for (int i = 0; i < 5 && B().IsStopping(); ++i) M().Tick();
  EXPECT_FALSE(B().IsStopping());
  EXPECT_FALSE(B().IsHolding());
  ASSERT_TRUE(TickUntilPlaying(0));
  EXPECT_NE(B().GetSlot(0).playing, kStorm);
  // The other way round: the flag set and the backdrop normal.
  M().logic.SetFlag(BaseTurnLogic::kFlagSuddenDeath);
  B().PostRestoreSnapshot();
  EXPECT_EQ(B().GetState(), BaseBackground::kStateSuddenDeath);
  EXPECT_TRUE(B().IsHolding());
}

TEST_F(BackgroundTest, WindStreaksStartOneATickUpToTheWindsNumberMirroredForNegativeWind) {
  Build();
  WindStreaks& streaks = B().GetWindStreaks();
  for (uint32_t i = 0; i < WindStreaks::kStreaks; ++i) ASSERT_NE(streaks.GetStreak(i), nullptr) << i;
  EXPECT_FLOAT_EQ(streaks.GetRangeX(), ScaleToDisplayY(450.0f));
  M().logic.SetWindSpeed(0.0f);
  M().Tick(5);
  EXPECT_EQ(streaks.CountPlaying(), 0u) << "calm";
  const struct {
    float wind;
    uint32_t most;
  } cases[] = {{0.3f, 4}, {-0.5f, 8}, {1.0f, 16}};
  for (const auto& c : cases) {
    M().logic.SetWindSpeed(c.wind);
    const uint32_t before = streaks.CountPlaying();
    M().Tick();
    EXPECT_LE(streaks.CountPlaying(), before + 1) << c.wind;
    for (int i = 0; i < 16; ++i) M().Tick();
    EXPECT_LE(streaks.CountPlaying(), c.most) << c.wind;
    EXPECT_GE(streaks.CountPlaying(), std::min(c.most, before + 1)) << c.wind;
    const float sign = c.wind < 0.0f ? -1.0f : 1.0f;
    EXPECT_FLOAT_EQ(streaks.GetScale().x, ScaleToDisplayY(20.0f * sign));
    EXPECT_FLOAT_EQ(streaks.GetScale().z, 20.0f);
  }
  // Only a started streak shows: the others (those beyond the wind's number) stay hidden.
  for (uint32_t i = 0; i < WindStreaks::kStreaks; ++i)
    EXPECT_EQ(streaks.GetStreak(i)->IsVisible(), streaks.GetClip(i) != -1) << i;
}

TEST_F(BackgroundTest, TheThemesMusicPlaysAndAThemeChangeRebuildsBackdropAndWater) {
  BackgroundRebuild::requested = false;
  BackgroundMan& background = Build();
  EXPECT_TRUE(BackgroundRebuild::Take()) << "the image-set reader's flag";
  EXPECT_EQ(M().audio.tracks, std::vector<std::string>{"Farm"});
  EXPECT_EQ(M().audio.musicPlays, 1u);
  EXPECT_STREQ(TrackMan::GetInstance()->GetTrack()->GetPath(), "/Contents/Resources/Audio/Music/farm.ogg");
  EXPECT_EQ(g_Bundles, (std::vector<std::string>{"unload", "select Farm"}));
  background.PlaySuddenDeathMusic();
  EXPECT_EQ(M().audio.tracks.back(), "suddendeath");
  EXPECT_EQ(M().audio.musicPlays, 2u);

  // The same theme again rebuilds nothing.
  BaseBackground* first = background.GetBackground();
  WaterMan* water = WaterMan::GetInstance();
  background.Refresh();
  M().Tick();
  EXPECT_EQ(background.GetBackground(), first);
  EXPECT_EQ(WaterMan::GetInstance(), water);
  EXPECT_FALSE(BackgroundRebuild::Take());

  // Another theme: both go and come back new, and the bundles switch.
  M().game->SetThemeName(XString("Medieval"));
  background.Refresh();
  EXPECT_EQ(background.GetFirstChild(), nullptr);
  EXPECT_EQ(WaterMan::GetInstance(), nullptr);
  EXPECT_TRUE(background.IsRebuildRequested());
  M().Tick();
  ASSERT_NE(background.GetBackground(), nullptr);
  ASSERT_NE(WaterMan::GetInstance(), nullptr);
  EXPECT_EQ(background.GetBackground()->GetNextSibling(), WaterMan::GetInstance());
  EXPECT_EQ(g_Bundles, (std::vector<std::string>{"unload", "select Farm", "unload", "select Medieval"}));
  EXPECT_EQ(M().audio.tracks.back(), "Medieval");
}

TEST_F(BackgroundTest, AThemeTheListDoesNotKnowBuildsNothingThemedAndPlaysNoMusic) {
  M().game->SetThemeName(XString("../../Farm"));
  BackgroundMan& background = Build();
  EXPECT_EQ(B().GetSlotCount(), 0u);
  EXPECT_TRUE(M().audio.tracks.empty());
  EXPECT_EQ(g_Bundles, std::vector<std::string>{"unload"});
  ASSERT_NE(WaterMan::GetInstance(), nullptr) << "the water is still made";
  EXPECT_EQ(background.GetBuiltTheme(), XString("../../Farm"));
}

// The project's themes: every theme can play each event in the states it needs, and no
// emitter entry needs its period raised or names a locator the theme does not have.
TEST(ProjectThemesTest, EveryThemeHasItsBackdropEntries) {
  uint32_t themes = 0;
  for (uint32_t n = 1; n < 100; ++n) {
    char path[256];
    std::snprintf(path, sizeof path, "%s/common/Scripts/Themes/Theme%03u.tdef", VUNKS_DATA_SOURCE, n);
    std::ifstream in(path, std::ios::binary);
    if (!in) break;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ThemeMan::ThemeInfo t;
    ThemeMan::ParseTheme(t, text.c_str(), static_cast<uint32_t>(text.size()));
    ++themes;
    const auto plays = [&t](int32_t event, uint32_t state) {
      for (uint32_t a = 0; a < t.animationCount; ++a)
        if (t.animations[a].eventCode == event && (static_cast<uint32_t>(t.animations[a].state) & state)) return true;
      return false;
    };
    for (int32_t event : {0, 1, 2})
      for (uint32_t state : {BaseBackground::kStateNormal, BaseBackground::kStateSuddenDeath})
        EXPECT_TRUE(plays(event, state)) << t.name << " event " << event << " state " << state;
    EXPECT_TRUE(plays(3, BaseBackground::kStateSuddenDeath)) << t.name;
    EXPECT_GE(t.meshCount, 1u) << t.name;
    EXPECT_LE(t.meshCount, 5u) << t.name;
    std::vector<std::string> locators;
    for (uint32_t m = 0; m < t.meshCount; ++m) {
      EXPECT_GT(t.meshes[m].animationCount, 0u) << t.name << " " << t.meshes[m].name.c_str();
      EXPECT_GT(t.meshes[m].locatorCount, 0u) << t.name << " " << t.meshes[m].name.c_str();
      for (uint32_t l = 0; l < t.meshes[m].locatorCount; ++l) locators.emplace_back(t.meshes[m].locators[l].c_str());
    }
    EXPECT_GE(t.emitterCount, 1u) << t.name;
    for (uint32_t e = 0; e < t.emitterCount; ++e) {
      const ThemeMan::EmitterInfo& entry = t.emitters[e];
      EXPECT_GE(entry.emitRate, MiniEmitter::kMinEmitPeriod) << t.name << " emitter " << e;
      EXPECT_GT(entry.maxY, 0.0f) << t.name << " emitter " << e;
      EXPECT_NE(entry.resourceName[0], '\0') << t.name << " emitter " << e;
      if (entry.locatorName[0]) {
        EXPECT_NE(std::find(locators.begin(), locators.end(), entry.locatorName), locators.end())
            << t.name << " emitter " << e << " " << entry.locatorName;
      }
    }
  }
  EXPECT_EQ(themes, 6u);
}

}  // namespace
