// The HUD's turn timer and wind gauge in the headless match: the gauge placed in the top-right
// corner with its numbers and calm cross at its locators; the seconds shown (never 0), the
// last five seconds' colour, size and one tick a second (the hot seat's own tick there), the
// turns left to sudden death, the infinity sign where the turn or the match has no limit, the
// wind clips by weight (and, on a mesh that shows one clip at a time, the one shown), and the
// time text easing in when the gauge is shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/TurnTimerWidget.h"
#include "XInput/DisplayMetrics.h"
#include "XSAnim/XPaperClipInstance.h"
#include "XSound/SoundInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"
#include "Support/ScriptedAsyncGames.h"

namespace {

using MatchTest::MatchWorld;
using State = BaseTurnLogic::MainState;

constexpr const char* kBundle = "TimerTest";
const char* const kClips[9] = {"NoWind",      "WindLeft01",  "WindLeft02",  "WindLeft03", "WindLeft04",
                               "WindRight01", "WindRight02", "WindRight03", "WindRight04"};

class TurnTimerTest : public MatchWorld {
 protected:
  void SetUp() override {
    SetDisplayWidth(1024.0f);
    SetDisplayHeight(768.0f);
    MatchWorld::SetUp();
  }
  void TearDown() override {
    timer.reset();
    if (loaded) XrmTest::Grm()->UnloadBundle(kBundle);
    MatchWorld::TearDown();
    SetDisplayWidth(480.0f);
    SetDisplayHeight(320.0f);
  }
  // "WindTime" with its nine clips and three locators (blended by weight, or a cut-out mesh
  // showing one clip at a time) and "RedCross"; then a widget set up over them.
  void Make(bool paper = false) {
    if (!loaded) {
      ZelPtr<XMeshDescriptor> gauge = XrmTest::MakeDescriptor<XMeshDescriptor>("WindTime");
      std::vector<XMeshClip> clips;
      for (const char* c : kClips) clips.push_back({XString(c), 0.1f});
      XrmTest::SetMeshContent(gauge.Get(), clips,
                              {{XString("Time"), {-36.0f, -22.0f, 0.0f}},
                               {XString("Turn"), {-86.0f, -22.0f, 0.0f}},
                               {XString("WindOff"), {-52.0f, -51.0f, 0.0f}}},
                              paper);
      ZelPtr<XSpriteSetDescriptor> cross = XrmTest::MakeSpriteSet("RedCross", 64, 64);
      ASSERT_EQ(XrmTest::LoadDescriptors(kBundle, {gauge.Get(), cross.Get()}), ZEL_OK);
      loaded = true;
    }
    timer = std::make_unique<TurnTimerWidget>();
    timer->Initialize();
    ASSERT_NE(timer->GetGauge(), nullptr);
  }
  // The turn timer at seconds (the widget shows them plus 1) in the state.
  void At(float seconds, uint32_t state) {
    M().logic.SetTurnTime(seconds);
    M().logic.SetMainState(state);
  }
  std::string TimeText() { return timer->GetTimeText()->GetText().c_str(); }
  std::string TurnsText() { return timer->GetTurnsText()->GetText().c_str(); }
  std::string Infinity() { return TextMan::Localise(TurnTimerWidget::kInfinityKey).c_str(); }
  // The ticks played since the last call.
  std::vector<std::string> Ticks() {
    std::vector<std::string> ticks;
    for (const std::string& s : M().TakePlayed())
      if (s.find("tick") != std::string::npos) ticks.push_back(s);
    return ticks;
  }
  // The tick has ended, as a real one does within its second.
  void TickEnded() {
    if (SoundInstance* tick = timer->GetTickSound()) tick->Stop();
  }
  float Weight(const char* clip) {
    int32_t index = -1;
    EXPECT_EQ(timer->GetGauge()->GetAnimIndex(clip, &index), ZEL_OK) << clip;
    return timer->GetGauge()->GetAnimWeight(static_cast<uint32_t>(index));
  }
  void SchemeNamed(const char* key) {
    ZelPtr<StringName> name(static_cast<StringName*>(StringName::StaticClass()->CreateInstance()));
    name->SetName(XString(key));
    M().scheme->SetSchemeName(name.Get());
  }

  std::unique_ptr<TurnTimerWidget> timer;
  bool loaded = false;
};

TEST_F(TurnTimerTest, TheGaugeSitsInTheTopRightCornerWithItsPiecesAtItsLocators) {
  Make();
  XMeshInstance& gauge = *timer->GetGauge();
  EXPECT_EQ(gauge.GetSceneIndex(), 18);
  EXPECT_FLOAT_EQ(gauge.GetPosition()->x, 1024.0f - 0.015f * 1024.0f);
  EXPECT_FLOAT_EQ(gauge.GetPosition()->y, 768.0f - 6.0f);
  EXPECT_EQ(gauge.GetPosition()->z, 0.0f);
  EXPECT_FLOAT_EQ(gauge.GetScale()->y, ScaleToDisplayY(0.528f));
  EXPECT_FALSE(gauge.IsVisible());
  EXPECT_FALSE(timer->IsVisible());
  for (uint32_t i = 0; i < 9; ++i) EXPECT_GE(timer->GetClip(i), 0) << kClips[i];
  XTextInstance& time = *timer->GetTimeText();
  XTextInstance& turns = *timer->GetTurnsText();
  EXPECT_EQ(time.GetParent(), &gauge);
  EXPECT_EQ(turns.GetParent(), &gauge);
  EXPECT_EQ(timer->GetCalmCross()->GetParent(), &gauge);
  EXPECT_EQ(time.GetSceneIndex(), 19);
  EXPECT_EQ(TimeText(), "0");
  EXPECT_EQ(time.GetScale()->x, 57.0f);
  EXPECT_EQ(time.GetForegroundColour(), 0xFFFAFAFAu);
  EXPECT_EQ(TurnsText(), "0:00");
  EXPECT_EQ(turns.GetForegroundColour(), TurnTimerWidget::kTurnsColour);
  EXPECT_FALSE(time.IsVisible());
  EXPECT_FALSE(turns.IsVisible());
  ASSERT_NE(timer->GetTickSound(), nullptr);
  EXPECT_NE(M().TakeSounds().back().find("Misc/timertick"), std::string::npos);

  timer->SetShown(true);
  EXPECT_TRUE(timer->IsVisible());
  EXPECT_TRUE(time.IsVisible());
  EXPECT_TRUE(turns.IsVisible());
  EXPECT_EQ(turns.GetScale()->x, 37.0f);
  timer->SetShown(false);
  EXPECT_FALSE(timer->IsVisible());
  EXPECT_EQ(turns.GetScale()->x, 0.0f);
  EXPECT_EQ(turns.GetScale()->z, 1.0f);
}

TEST_F(TurnTimerTest, TheSecondsShownAndTheLastSecondsTicks) {
  struct Case {
    float timer;  // seconds on the turn timer; the widget shows one more
    uint32_t state;
    const char* shown;
    const char* tick;  // the sound played, or null
    float pitch;
  };
  const Case cases[] = {
      {0.4f, State::kStateInTurn, "1", "Misc/timertick", 1.4f},   // 1.4: never "0"
      {4.9f, State::kStateInTurn, "5", "Misc/timertick", 1.0f},   // 5.9
      {0.2f, State::kStateTargeting, "1", "Misc/timertick", 1.4f},
      {4.9f, State::kStateHotSeat, "5", "Misc/hotseattick", 1.0f},
      {2.5f, State::kStateRetreatTime, "3", nullptr, 1.0f},  // no warning after the shot
      {10.0f, State::kStateInTurn, "11", nullptr, 1.0f},
  };
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown + std::string(" in state ") + std::to_string(c.state));
    timer = std::make_unique<TurnTimerWidget>();
    timer->Initialize();
    timer->SetShown(true);
    Ticks();
    At(c.timer, c.state);
    timer->Update(0);
    EXPECT_EQ(TimeText(), c.shown);
    const std::vector<std::string> ticks = Ticks();
    if (c.tick) {
      ASSERT_EQ(ticks.size(), 1u);
      EXPECT_NE(ticks[0].find(c.tick), std::string::npos) << ticks[0];
      EXPECT_FLOAT_EQ(timer->GetTickSound()->GetPitch(), c.pitch);
    } else {
      EXPECT_TRUE(ticks.empty());
    }
  }
}

TEST_F(TurnTimerTest, OneWarningAWholeSecondAndNoneAboveFive) {
  Make();
  timer->SetShown(true);
  Ticks();
  const auto tickAt = [&](float seconds) {
    At(seconds, State::kStateInTurn);
    timer->Update(0);
    TickEnded();
    return Ticks().size();
  };
  EXPECT_EQ(tickAt(5.2f), 0u);  // 6.2
  EXPECT_EQ(tickAt(4.98f), 1u);
  EXPECT_EQ(tickAt(4.5f), 0u);  // the same second
  EXPECT_EQ(tickAt(4.02f), 0u);
  EXPECT_EQ(timer->GetWarnedSecond(), 5);
  EXPECT_EQ(tickAt(3.98f), 1u);
  EXPECT_FLOAT_EQ(timer->GetTickSound()->GetPitch(), 1.1f);
  // Above five seconds again (a new turn): the count starts over.
  EXPECT_EQ(tickAt(20.0f), 0u);
  EXPECT_EQ(timer->GetWarnedSecond(), 0);
  EXPECT_EQ(tickAt(4.5f), 1u);
}

TEST_F(TurnTimerTest, TheTimeTextGrowsInAndFlashesRedInTheLastSeconds) {
  Make();
  timer->SetShown(true);
  At(30.0f, State::kStateInTurn);
  timer->Update(0);
  // 5 % of the way from nothing each tick.
  EXPECT_FLOAT_EQ(timer->GetTimeText()->GetScale()->x, 57.0f * 0.05f);
  float visibility = 0.05f;
  for (int i = 0; i < 5; ++i) {
    timer->Update(0);
    visibility = 0.05f + 0.95f * visibility;
    EXPECT_NEAR(timer->GetTimeText()->GetScale()->x, 57.0f * visibility, 1e-3f);
  }
  // Above five seconds: opaque white.
  const XColor4ub white = timer->GetTimeText()->GetTextColour();
  EXPECT_EQ(white.r, 255);
  EXPECT_EQ(white.g, 255);
  EXPECT_EQ(white.b, 255);
  EXPECT_EQ(white.a, 255);
  // At 5.5 halfway through its second: three quarters and a half in size, half red.
  At(4.5f, State::kStateInTurn);
  timer->Update(0);
  const float v = timer->GetVisibility();
  EXPECT_NEAR(timer->GetTimeText()->GetScale()->x, 57.0f * 0.875f * v, 1e-3f);
  const XColor4ub flash = timer->GetTimeText()->GetTextColour();
  EXPECT_EQ(flash.r, 255);
  EXPECT_EQ(flash.g, 127);
  EXPECT_EQ(flash.b, 127);
  EXPECT_EQ(flash.a, static_cast<uint8_t>(v * 255.0f));
  // Hidden, it fades away again; after a restore it starts from nothing.
  timer->SetShown(false);
  timer->Update(0);
  EXPECT_LT(timer->GetVisibility(), v);
  timer->OnRestored();
  EXPECT_EQ(timer->GetTimeText()->GetScale()->x, 0.0f);
}

TEST_F(TurnTimerTest, ARunThatDrawsNothingLeavesTheLookButNotTheCountOrTheTicks) {
  // The graphics walk off, as in a run that draws nothing; on again at the end whatever happens.
  struct WalkOff {
    WalkOff() { TaskMan::SetGraphicsWalk(false); }
    ~WalkOff() { TaskMan::SetGraphicsWalk(true); }
  };
  Make();
  M().scheme->SetTurnsToSuddenDeath(10);
  timer->SetShown(true);
  Ticks();
  const XVector3 scale = *timer->GetTimeText()->GetScale();
  const float posed = Weight("WindRight03");
  const std::string turns = TurnsText();
  {
    WalkOff off;
    At(4.5f, State::kStateInTurn);
    M().logic.SetWindSpeed(0.5f);
    M().logic.SetTurnNumber(7);
    timer->Update(0);
    TickEnded();
    // The number, the fade-in and the warning tick go on; the size, colour, wind pose and the
    // turns left to sudden death wait.
    EXPECT_EQ(TimeText(), "5");  // 4.5 s left, shown plus 1
    EXPECT_GT(timer->GetVisibility(), 0.0f);
    EXPECT_EQ(Ticks().size(), 1u);
    EXPECT_EQ(timer->GetTimeText()->GetScale()->x, scale.x);
    EXPECT_EQ(Weight("WindRight03"), posed);
    EXPECT_EQ(TurnsText(), turns);
  }
  // The first tick that draws sets them as a run that drew throughout would.
  timer->Update(0);
  const float v = timer->GetVisibility();
  EXPECT_NEAR(timer->GetTimeText()->GetScale()->x, 57.0f * 0.875f * v, 1e-3f);
  EXPECT_EQ(timer->GetTimeText()->GetTextColour().g, 127);
  EXPECT_EQ(Weight("WindRight03"), 1.0f);
  EXPECT_EQ(TurnsText(), "3");
  EXPECT_EQ(timer->GetTurnsText()->GetForegroundColour(), TurnTimerWidget::kTurnsColour);
}

TEST_F(TurnTimerTest, ANeverShownTimerKeepsItsTextAtNothingWithADepthScaleOfOne) {
  // The instances refuse a zero depth scale with an error line, which came every tick.
  Make();
  At(30.0f, State::kStateInTurn);
  timer->Update(0);
  EXPECT_EQ(timer->GetVisibility(), 0.0f);
  EXPECT_EQ(timer->GetTimeText()->GetScale()->x, 0.0f);
  EXPECT_EQ(timer->GetTimeText()->GetScale()->z, 1.0f);
}

TEST_F(TurnTimerTest, TheInfinitySignWhereTheTurnHasNoLimit) {
  struct Case {
    const char* what;
    LogicType type;
    bool async, localTurn;
    CardsGameType cards;
    uint32_t state;
    bool infinite;
  };
  using S = State;
  const Case cases[] = {
      {"firing range in turn", kLogicTypeFireingRange, false, true, kCardsGameType_None, S::kStateInTurn, true},
      {"firing range hot seat", kLogicTypeFireingRange, false, true, kCardsGameType_None, S::kStateHotSeat, true},
      {"firing range retreat", kLogicTypeFireingRange, false, true, kCardsGameType_None, S::kStateRetreatTime, true},
      {"tutorial in turn", kLogicTypeTutorial, false, true, kCardsGameType_None, S::kStateInTurn, true},
      {"tutorial pre-turn", kLogicTypeTutorial, false, true, kCardsGameType_None, S::kStatePreTurn, true},
      {"tutorial hot seat", kLogicTypeTutorial, false, true, kCardsGameType_None, S::kStateHotSeat, false},
      {"tutorial retreat", kLogicTypeTutorial, false, true, kCardsGameType_None, S::kStateRetreatTime, false},
      {"async teleport", kLogicTypeTurn, true, false, kCardsGameType_None, S::kStateTeleportIn, true},
      {"async observe", kLogicTypeTurn, true, false, kCardsGameType_None, S::kStateAsyncObserve, true},
      {"async local hot seat", kLogicTypeTurn, true, true, kCardsGameType_None, S::kStateHotSeat, true},
      {"async their hot seat", kLogicTypeTurn, true, false, kCardsGameType_None, S::kStateHotSeat, false},
      {"async in turn", kLogicTypeTurn, true, true, kCardsGameType_None, S::kStateInTurn, false},
      {"cards hot seat", kLogicTypeTurn, false, true, kCardsGameType_Random, S::kStateHotSeat, true},
      // Back from the infinity sign within the same second: the number again at once.
      {"cards in turn", kLogicTypeTurn, false, true, kCardsGameType_Random, S::kStateInTurn, false},
      {"plain in turn", kLogicTypeTurn, false, true, kCardsGameType_None, S::kStateInTurn, false},
  };
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TurnBasedMatchHelper helper;
    VunksTest::ScriptedAsyncGames helperGames{helper};
    helperGames.SetMatchRunning(c.async);
    helperGames.SetLocalTeamTurn(c.localTurn);
    M().game->SetLogicType(c.type);
    M().game->SetCardsGameType(c.cards);
    At(2.0f, c.state);
    timer->Update(0);
    EXPECT_EQ(TimeText() == Infinity(), c.infinite) << TimeText();
    EXPECT_EQ(TimeText() == "3", !c.infinite) << TimeText();
  }
}

TEST_F(TurnTimerTest, TheTurnsLeftToSuddenDeath) {
  struct Case {
    LogicType type;
    const char* scheme;
    uint32_t turn;
    const char* shown;  // null: the infinity sign
  };
  const Case cases[] = {
      {kLogicTypeTurn, "FEText.Normal", 12, "0"},   {kLogicTypeTurn, "FEText.Normal", 7, "3"},
      {kLogicTypeTurn, "FEText.Normal", 0, "10"},   {kLogicTypeTurn, "FEText.SuddenDeath", 7, nullptr},
      {kLogicTypeTutorial, "FEText.Normal", 7, nullptr}, {kLogicTypeFireingRange, "FEText.Normal", 7, nullptr},
      {kLogicTypeSurvival, "FEText.Normal", 7, nullptr}, {kLogicTypeChallenge, "FEText.Normal", 7, "3"},
  };
  Make();
  M().scheme->SetTurnsToSuddenDeath(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scheme) + " turn " + std::to_string(c.turn) + " type " + std::to_string(c.type));
    M().game->SetLogicType(c.type);
    SchemeNamed(c.scheme);
    M().logic.SetTurnNumber(c.turn);
    timer->Update(0);
    EXPECT_EQ(TurnsText(), c.shown ? c.shown : Infinity());
    // Shown all the while, at no size while the gauge is hidden.
    EXPECT_TRUE(timer->GetTurnsText()->IsVisible());
    EXPECT_EQ(timer->GetTurnsText()->GetForegroundColour(), TurnTimerWidget::kTurnsColour);
  }
}

TEST_F(TurnTimerTest, TheWindClipsByWeightAndTheCalmCross) {
  struct Case {
    float wind;
    const char* clip;  // the one wind clip at weight 1, or null for calm
  };
  const Case cases[] = {{-0.3f, "WindLeft02"}, {1.0f, "WindRight04"}, {0.049f, nullptr}, {-0.049f, nullptr},
                        {0.05f, "WindRight01"}, {-0.75f, "WindLeft04"}, {0.5f, "WindRight03"}, {-1.0f, "WindLeft04"},
                        {0.0f, nullptr}};
  Make();
  timer->SetShown(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wind);
    M().logic.SetWindSpeed(c.wind);
    timer->Update(0);
    EXPECT_EQ(Weight("NoWind"), 1.0f);
    for (uint32_t i = 1; i < 9; ++i)
      EXPECT_EQ(Weight(kClips[i]), c.clip && std::string(c.clip) == kClips[i] ? 1.0f : 0.0f) << kClips[i];
    EXPECT_EQ(timer->GetCalmCross()->IsVisible(), c.clip == nullptr);
  }
  // The cross only while the gauge shows.
  timer->SetShown(false);
  timer->Update(0);
  EXPECT_FALSE(timer->GetCalmCross()->IsVisible());
}

// A steady wind leaves the gauge's pose alone; after a restore, which may have put back
// another pose, the next update poses the wind's clip again.
TEST_F(TurnTimerTest, AfterARestoreTheWindsClipIsPosedAgain) {
  Make();
  timer->SetShown(true);
  M().logic.SetWindSpeed(0.5f);
  timer->Update(0);
  ASSERT_EQ(Weight("WindRight03"), 1.0f);
  // Another pose, as a restore of the gauge would leave it.
  int32_t index = -1;
  ASSERT_EQ(timer->GetGauge()->GetAnimIndex("WindRight03", &index), ZEL_OK);
  timer->GetGauge()->SetAnimTime(static_cast<uint32_t>(index), 0.0f, 0.0f);
  ASSERT_EQ(timer->GetGauge()->GetAnimIndex("WindLeft01", &index), ZEL_OK);
  timer->GetGauge()->SetAnimTime(static_cast<uint32_t>(index), 0.0f, 1.0f);
  timer->OnRestored();
  timer->Update(0);
  EXPECT_EQ(Weight("WindRight03"), 1.0f);
  EXPECT_EQ(Weight("WindLeft01"), 0.0f);
}

TEST_F(TurnTimerTest, AMeshShowingOneClipAtATimeShowsTheWindsClip) {
  Make(true);
  const auto shown = [&]() {
    const uint32_t clip = timer->GetGauge()->GetPaperClipInstance()->GetCurrentClip();
    return std::string(timer->GetGauge()->GetAnimName(clip));
  };
  for (const auto& [wind, clip] : {std::pair{-0.3f, "WindLeft02"}, std::pair{1.0f, "WindRight04"},
                                   std::pair{0.0f, "NoWind"}, std::pair{0.8f, "WindRight04"}}) {
    M().logic.SetWindSpeed(wind);
    timer->Update(0);
    EXPECT_EQ(shown(), clip) << wind;
  }
}

TEST(TurnTimerWidgetTest, WithoutItsResourcesEveryStepIsSkipped) {
  TurnTimerWidget bare;  // never initialised: no pieces
  bare.SetShown(true);
  bare.Update(0);
  bare.OnRestored();
  EXPECT_FALSE(bare.IsVisible());
  EXPECT_EQ(bare.GetGauge(), nullptr);
  EXPECT_EQ(bare.GetClip(0), -1);
  std::vector<std::string> keys;
  TurnTimerWidget::CollectTextKeys(keys);
  EXPECT_EQ(keys, std::vector<std::string>{"FEText.Infinity"});
}

// The HUD owns the widget, shows it with element 2 and ticks it with the turn time.
TEST_F(TurnTimerTest, TheHudShowsTheTimerWithElementTwoAndTicksItWithTheTurnTime) {
  Make();
  HudMan hud;
  hud.Initialize();
  TurnTimerWidget* widget = hud.GetTurnTimer();
  ASSERT_NE(widget, nullptr);
  ASSERT_NE(widget->GetGauge(), nullptr);
  EXPECT_FALSE(hud.IsTimerVisible());
  hud.ShowAll();
  hud.ShowElement(2);
  EXPECT_TRUE(hud.IsTimerVisible());
  At(4.9f, State::kStateInTurn);
  hud.LogicUpdate(1000);
  EXPECT_STREQ(widget->GetTimeText()->GetText().c_str(), "5");
  hud.HideElement(2);
  EXPECT_FALSE(hud.IsTimerVisible());
}

}  // namespace
