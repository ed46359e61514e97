// The HUD of the determinism list's fixed match in pictures, at one tick of the first turn's
// InTurn (kShotTick game ticks into the match, after the aim and before the shot):
// - in this process, on llvmpipe through SDL's off-screen driver (EGL), drawn as the program
//   draws (both passes into its 16-bit off-screen target), the frame of that tick matches
//   HudFrame.png beside this file within the renderer's picture tolerance, and the frame of the
//   same tick after HudMan::HideAll differs from it where the HUD draws: the timer and wind
//   gauge in the top-right corner and the current Vunk's arrow over that Vunk;
// - the program plays the same set-up in a real window on an X server of the test's own and
//   saves the frame of that tick (/SHOT, the render manager's SaveScreenShot), whose HUD
//   matches the same picture.
// The Vunks' name and health labels are texts drawn from the font manager's glyph page, bound
// as the launch binds it: every label is shown and placed over its Vunk, and each one on screen
// and not faded out holds glyph pixels there.
//
// What is not the same from run to run is kept out: this process runs the engine clock on the
// frames (20 ms a frame), so the arrow's drop, which runs on that clock, is the same on every
// machine, and hides the backdrop's wind streaks, whose places come from the local random stream
// that the clock seeds at start. The program runs on the wall clock with its streaks: its frame
// is compared where the HUD covers the scene (pixels the HUD's scenes give the same colour over
// any background), less the arrow's path and the streaks' white, within one level of the
// 16-bit target the program draws into.
//
// The turn hand-over the same way, in the second turn's HotSeat once the band has arrived (the
// ready click of every turn held back so that it can): the band with both teams' bars and names,
// the creature box and the new-turn line, against HandOverFrame.png; the band's rectangle
// differs once the hand-over has ended; the program's window frame of that tick matches it over
// the band and the box. Each team's segments lie end to end over its fill, inside the band. The
// program's windows of 1280 x 800 and 1024 x 768 show the same band, against
// HandOverWindow1280x800.png and HandOverWindow1024x768.png, over the band and the gauge.
//
// A wind streak put over the timer's digits, its streaks made after the HUD, leaves the digits
// as they were: the HUD draws over the world's effects.
//
// The weapon screen the same way, opened in the first turn's InTurn: its 48 cells in rows of 12
// with their icons, the title, the exit button and the help line over the dimmed match, against
// WeaponScreenFrame.png; the frame of the same tick without the screen is brighter; the program's
// window frame of that tick matches the same picture. The Bazooka's help panel over the screen,
// its cell held down by the pad script's pointer, against WeaponHelpFrame.png, here and in the
// program's window.
//
// The bonus-weapon card's screen in the fixed set-up played as a card match (/CARDS:BonusWeapon):
// once the panel has slid in over the dimmed match, against BonusWeaponFrame.png; beside the
// panel the match is brighter at the same tick with no picker installed; the program's window
// frame of that tick matches the picture over the panel.
//
// Tutorial 1's first pop-up on its host screen, once it has come to rest over the paused match,
// against TutorialPopUpFrame.png, and the card HUD of the fixed set-up played as a card match
// (/CARDS: three cards played at the first card choice, three faces on the plate) in the first
// turn's InTurn against CardHudFrame.png; the program's window frames of those ticks match the
// same pictures over the pop-up and over the plate.
//
// The card detail screen pushed with card 1 in the fixed match's first turn, once its panel has
// slid in over the paused, dimmed match, against CardDetailFrame.png; the program pushes it at
// the same game tick through its /CARDDETAIL switch, and its window frame of the same tick
// matches the same picture.
//
// The Zozodo Vavozu's first-use picture, only in the program's window: the third campaign mission
// (/MISSION:3) with the Zozodo Vavozu selected in its first turn, the frame of a game tick while
// the picture stands over the paused, dimmed match, against GoldenDonkeyUseFrame.png (written
// from the window's frame with VUNKS_HUD_PICTURE_REWRITE=1 build/tests/Main/Hud/Picture/
// HudDonkeyUsePictureTests).
//
// Regenerating the picture (after a change that moves what the HUD or the match draws, on
// purpose): VUNKS_HUD_PICTURE_REWRITE=1 build/tests/Main/Hud/Picture/HudPictureTests
// --gtest_filter=<one OffScreen case> writes that case's frame to HudFrame.png, HandOverFrame.png,
// WeaponScreenFrame.png, WeaponHelpFrame.png, BonusWeaponFrame.png, TutorialPopUpFrame.png or CardHudFrame.png (with
// the program of that picture set; one case a process: a second game started in one process
// draws its water otherwise); look at it, then commit it.
// VUNKS_HUD_PICTURE_DUMP=<folder> writes the frames each test draws there (PNG) for a look.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Support/ProgramRun.h"
#include "Support/NullAudioMan.h"
#include "Support/GamePicture.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/BackAction.h"
#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/MatchSwitches.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Screens/Cards/CardDetailScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Hud/Q7_TeamHealthControl.h"
#include "VunksVUD/Hud/Q7_TeamHealthsControl.h"
#include "VunksVUD/Hud/Q7_TutorialScreen.h"
#include "VunksVUD/Hud/Q7_WeaponHelpPanel.h"
#include "VunksVUD/Hud/TurnTimerWidget.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/IWeaponsPanel.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/Q7_VunkBox.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/World/BackgroundMan.h"
#include "VunksVUD/World/BaseBackground.h"
#include "VunksVUD/World/WindStreaks.h"
#include "VunksiPhoneZIZ/Classes/FrameBuffer.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "VunksVUD/Screens/LandscapeScreen.h"
#include "VunksVUD/Screens/SetupScreens/BonusWeaponScreen.h"
#include "VunksVUD/Screens/SetupScreens/WeaponsPanel.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XUnit.h"
#include "XBase/ZelTime.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/IXRenderManager.h"
#include "XSOGL/XglTable.h"
#include "XvfbServer.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;  // the display; a multiple of 4 across (no row padding)
// Game ticks into the match (MatchRunner::GetGameTicks): turn 1's InTurn, the fire button held.
// (The first turn's HotSeat is entered at game tick 265, its InTurn at 274 after the ready click,
// and the shot fired at 326; the aim stops rising at 301.)
[[maybe_unused]] constexpr uint32_t kShotTick = 315;

using VunksTest::Differing;
using VunksTest::Frame;
using VunksTest::HideWindStreaks;
using VunksTest::Mismatch;
using VunksTest::NearLevel;
using VunksTest::NearPixel;
using VunksTest::ReadBmp;
using VunksTest::ReadPng;
using VunksTest::SamePixel;
using VunksTest::WritePng;
// Both render passes as a frame of the program draws them, on the frames' clock.
void DrawFrame(VunksVUDApp* app) { VunksTest::DrawGameFrame(app); }

void Dump(const std::string& name, const Frame& frame) {
  const char* folder = std::getenv("VUNKS_HUD_PICTURE_DUMP");
  if (folder && *folder) {
    EXPECT_TRUE(WritePng(std::string(folder) + "/" + name + ".png", frame)) << name;
  }
}

// ---- The fixed match -------------------------------------------------------------------------

// The determinism list's "# set-up:" line as the program's arguments (its /PADS file beside the
// list, by its full path).
std::vector<std::string> FixedSetUpArguments() {
  const std::string path = VUNKS_DETERMINISM_LIST;
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  std::ifstream list(path);
  std::vector<std::string> args;
  for (std::string l; std::getline(list, l);) {
    if (l.rfind("# set-up: ", 0) != 0) continue;
    std::istringstream words(l.substr(10));
    for (std::string a; words >> a;) args.push_back(a.rfind("/PADS:", 0) == 0 ? "/PADS:" + folder + a.substr(6) : a);
  }
  return args;
}

// The set-up the program's arguments describe (the fixed one unless others are given).
MatchSetUp SetUpOf(const std::vector<std::string>& args) {
  MatchSwitches switches;
  for (const std::string& a : args) {
    std::string error;
    EXPECT_NE(ParseMatchSwitch(a.c_str(), switches, error), MatchSwitchResult::kBad) << error;
  }
  std::string error;
  EXPECT_TRUE(FinishMatchSwitches(switches, VUNKS_RUNTIME_TREE, error)) << error;
  EXPECT_TRUE(switches.match) << "no set-up line in " << VUNKS_DETERMINISM_LIST;
  return switches.setUp;
}
[[maybe_unused]] MatchSetUp FixedSetUp() { return SetUpOf(FixedSetUpArguments()); }

#if VUNKS_HUD_PICTURES_FIRST_TURN
// The HUD's scenes of the frame just drawn (its first two scenes close the first pass, the
// second pass is the HUD's) again, alone over a plain colour, the clocks held: the HUD's
// pixels that keep their colour over two such colours hide the scene behind them.
constexpr int32_t kFirstHudScene = 18;
void DrawOverlayOver(const XColor4f& colour) {
  IXRenderManager* rm = GetRenderManager();
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  if (!rm || !grm) return;
  VunksTest::BindGameTarget();
  rm->SetClearColorBuffer(true, &colour);
  rm->SetClearDepthBuffer(true, 1.0f);
  grm->SetRenderedRange(kFirstHudScene, VunksVUDApp::kSceneCount - 1);
  rm->RenderFrame(0, false);
}
#endif  // VUNKS_HUD_PICTURES_FIRST_TURN

// The environment of the program run in a window on the test's X server, its saves in saves.
[[maybe_unused]] std::map<std::string, std::string> WindowEnvironment(const ShellTest::XvfbServer& server,
                                                                      const std::string& saves) {
  return VunksTest::WindowEnvironment(server.GetDisplay(), saves);
}

// The fixed set-up's program arguments with its pad script changed by change and written to
// file; false, with error set, when the script cannot be read.
[[maybe_unused]] bool ArgumentsWithPads(const std::string& file,
                                        std::vector<PadScriptStep> (*change)(std::vector<PadScriptStep>),
                                        std::vector<std::string>& args, std::string& error) {
  for (const std::string& a : FixedSetUpArguments()) {
    if (a.rfind("/PADS:", 0) != 0) {
      args.push_back(a);
      continue;
    }
    std::vector<PadScriptStep> steps;
    if (!ReadPadScript(a.substr(6), steps, error)) return false;
    std::ofstream out(file);
    for (const PadScriptStep& step : change(std::move(steps))) {
      out << step.tick << " " << std::hex << step.buttons << std::dec;
      if (step.pointer) out << " " << step.pointerX << " " << step.pointerY;
      out << "\n";
    }
    args.push_back("/PADS:" + file);
  }
  return true;
}

[[maybe_unused]] bool Screenshot(const std::string& folder, const char* name, Frame& frame) {
  return VunksTest::SaveGameFrame(folder, name, frame);
}

// What the off-screen run saw at the shot tick.
struct OffScreenRun {
  std::string error;          // why the run could not be made
  uint32_t state = 0, turn = 0;
  Frame hud, hidden;          // the frame of the tick, and the same tick after HideAll
  Frame streakOver;           // the frame of the tick again, a wind streak over the timer's digits
  float digitsX = 0, digitsY = 0;  // where the streak was put: the timer's "Time" locator
  Frame streakBeside;         // the frame again, the streak moved left of the gauge
  float besideX = 0;
  Frame hudOver[2];           // the HUD's pass of that frame alone, over two plain colours
  // Display places (GL rows): the gauge's, each Vunk's and its label texts', the arrow's.
  struct Label {
    float vunkX = 0, vunkY = 0, nameY = 0, healthY = 0;
    bool nameShown = false, healthShown = false;
    uint8_t nameAlpha = 0, healthAlpha = 0;  // of the texts' colours
    float nameWidth = 0, healthWidth = 0;    // laid out from the glyph page
  };
  float commentaryWidth = 0;
  std::vector<Label> labels;
  int current = -1;
  bool gaugeVisible = false, arrowVisible = false;
  float gaugeX = 0, gaugeY = 0, arrowX = 0, arrowY = 0;
  float crosshairX = 0, crosshairY = 0;
};

// The game application started in this process on a display of its own, drawn through SDL's
// off-screen driver into the program's target, its saves in saves; the error, empty when it
// started (the caller then ends it with DestroyGameApplication and clears the clock override).
std::string StartOffScreenGame(std::string& saves) { return VunksTest::StartOffScreenGame(kWidth, kHeight, saves); }

// One tick as the program's frame loop runs it: the frame drawn, then a logic update of the
// application and of the match runner.
[[maybe_unused]] void Tick(VunksVUDApp* app, MatchRunner& runner) {
  DrawFrame(app);
  app->AppLogicUpdate(20);
  runner.OnLogicUpdate();
}

// Plays setUp in this process on a display of its own: play gets the runner and the
// application, ticks the match (Tick) and takes what it looks at, and the game is ended after
// it. error is set when the game did not start, and play is then not called.
[[maybe_unused]] void PlayOffScreenMatch(const MatchSetUp& setUp, std::string& error,
                                        const std::function<void(MatchRunner&, VunksVUDApp*)>& play) {
  std::string saves;
  const std::string started = StartOffScreenGame(saves);
  if (started.empty()) {
    VunksVUDApp* app = VunksVUDApp::GetInstance();
    MatchRunner runner(setUp, [](const std::string&) {});
    runner.RemoveSaveFolderAtEnd(saves);
    play(runner, app);
    DestroyGameApplication();
  } else {
    error = started;
  }
  ZelSetClockOverride(nullptr);
}

#if VUNKS_HUD_PICTURES_FIRST_TURN
// Plays the fixed match in this process with a display of its own up to the shot tick, each
// tick drawn first as the program's frame loop does.
OffScreenRun PlayOffScreenOnce() {
  OffScreenRun run;
  const MatchSetUp setUp = FixedSetUp();
  PlayOffScreenMatch(setUp, run.error, [&](MatchRunner& runner, VunksVUDApp* app) {
    for (uint32_t tick = 0; tick < 20000 && !runner.IsOver() && runner.GetGameTicks() < kShotTick; ++tick) {
      Tick(app, runner);
    }
    const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
    HudMan* hud = HudMan::GetInstance();
    const VunkMan* vunks = VunkMan::GetInstance();
    if (runner.GetGameTicks() != kShotTick || !logic || !hud || !vunks) {
      run.error = "the match did not reach game tick " + std::to_string(kShotTick);
    } else {
      run.state = logic->GetMainState();
      run.turn = logic->GetTurnNumber();
      const VunksTest::TempFolder shots("vunks-hud-picture");
      HideWindStreaks();
      DrawFrame(app);
      if (!Screenshot(shots.Path(), "Hud.bmp", run.hud)) run.error = "no screenshot";
      // A wind streak halfway through its clip (where its place puts it) over the timer's
      // digits, as the streaks' random places may put one.
      BackgroundMan* backgrounds = BackgroundMan::GetInstance();
      BaseBackground* background = backgrounds ? backgrounds->GetBackground() : nullptr;
      // Made again, as a backdrop built anew while the HUD stands does (a theme chosen on the
      // landscape screen): created after the timer, the streaks follow it in their scene.
      if (background) {
        background->GetWindStreaks().Release();
        background->GetWindStreaks().Load();
      }
      XMeshInstance* streak = background ? background->GetWindStreaks().GetStreak(0) : nullptr;
      XMeshInstance* gauge = hud->GetTurnTimer() ? hud->GetTurnTimer()->GetGauge() : nullptr;
      XMatrix43 digits;
      if (!streak || !gauge || gauge->GetLocatorTransform("Time", &digits) < 0) {
        run.error = "no wind streak or no timer";
      } else {
        run.digitsX = digits.m41;
        run.digitsY = digits.m42;
        const float scale = ScaleToDisplayY(WindStreaks::kScale);
        streak->SetPosition(digits.m41, digits.m42, 0.0f, false);
        streak->SetScale(scale, scale, WindStreaks::kScale, false);
        // Halfway through its clip, where the clip holds it at its place.
        streak->SetAnimTime(0, 0.5f, 1.0f);
        streak->SetVisible(true);
        DrawFrame(app);
        if (!Screenshot(shots.Path(), "Streak.bmp", run.streakOver)) run.error = "no screenshot";
        // The same streak in the open, left of the gauge: it draws.
        run.besideX = digits.m41 - 160;
        streak->SetPosition(run.besideX, digits.m42, 0.0f, false);
        DrawFrame(app);
        if (!Screenshot(shots.Path(), "Beside.bmp", run.streakBeside)) run.error = "no screenshot";
        streak->SetVisible(false);
      }
      const XColor4f plain[2] = {{1, 0, 1, 1}, {0, 1, 0, 1}};
      for (int k = 0; k < 2; ++k) {
        DrawOverlayOver(plain[k]);
        if (!Screenshot(shots.Path(), "Over.bmp", run.hudOver[k])) run.error = "no screenshot";
      }
      // Where the HUD drew this frame.
      const HudLabels& l = hud->GetLabels();
      run.current = vunks->GetCurrentIndex();
      if (XTextInstance* line = hud->GetCommentary().GetTextInstance()) run.commentaryWidth = line->GetTextSize();
      run.crosshairX = l.crosshairX;
      run.crosshairY = l.crosshairY;
      for (uint32_t i = 0; i < vunks->GetNumVunks(); ++i) {
        OffScreenRun::Label label;
        label.vunkX = l.vunks[i].screenX;
        label.vunkY = l.vunks[i].screenY;
        if (const XTextInstance* t = l.vunks[i].name.Get()) {
          label.nameShown = t->IsVisible();
          label.nameY = t->GetPosition()->y;
          label.nameAlpha = static_cast<uint8_t>(t->GetForegroundColour() >> 24);
          label.nameWidth = const_cast<XTextInstance*>(t)->GetTextSize();
        }
        if (const XTextInstance* t = l.vunks[i].health.Get()) {
          label.healthShown = t->IsVisible();
          label.healthY = t->GetPosition()->y;
          label.healthAlpha = static_cast<uint8_t>(t->GetForegroundColour() >> 24);
          label.healthWidth = const_cast<XTextInstance*>(t)->GetTextSize();
        }
        run.labels.push_back(label);
      }
      if (const XMeshInstance* gauge = hud->GetTurnTimer() ? hud->GetTurnTimer()->GetGauge() : nullptr) {
        run.gaugeVisible = gauge->IsVisible();
        run.gaugeX = gauge->GetPosition()->x;
        run.gaugeY = gauge->GetPosition()->y;
      }
      if (const XMeshInstance* arrow = l.arrow ? l.arrow->GetMeshInstance() : nullptr) {
        run.arrowVisible = arrow->IsVisible();
        run.arrowX = arrow->GetPosition()->x;
        run.arrowY = arrow->GetPosition()->y;
      }
      // The same tick with the HUD hidden: what its graphics pass makes of that, drawn.
      hud->HideAll();
      hud->GraphicUpdate(20);
      DrawFrame(app);
      if (!Screenshot(shots.Path(), "Hidden.bmp", run.hidden)) run.error = "no screenshot";
    }
  });
  return run;
}

// The run is made once a process and shared by the tests.
const OffScreenRun& PlayOffScreen() {
  static const OffScreenRun run = PlayOffScreenOnce();
  return run;
}

TEST(HudPictureTest, OffScreenFrameOfTheFirstTurnShowsTheGaugeLabelsAndArrowAsExpected) {
  const OffScreenRun run = PlayOffScreen();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Dump("OffScreenHud", run.hud);
  Dump("OffScreenHidden", run.hidden);
  Dump("OffScreenHudOverMagenta", run.hudOver[0]);
  Dump("OffScreenHudOverGreen", run.hudOver[1]);
  EXPECT_EQ(run.turn, 1u);
  EXPECT_EQ(run.state, BaseTurnLogic::kStateInTurn);

  const char* rewrite = std::getenv("VUNKS_HUD_PICTURE_REWRITE");
  if (rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(VUNKS_HUD_PICTURE, run.hud));
    std::printf("wrote %s\n", VUNKS_HUD_PICTURE);
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_HUD_PICTURE, expected)) << "cannot read " << VUNKS_HUD_PICTURE;
  EXPECT_EQ(Mismatch(run.hud, expected), "") << "the frame against " << VUNKS_HUD_PICTURE;

  // The gauge: shown in the top-right corner, and drawn there (the hidden frame differs).
  EXPECT_TRUE(run.gaugeVisible);
  EXPECT_GT(run.gaugeX, kWidth * 0.75f);
  EXPECT_GT(run.gaugeY, kHeight * 0.75f);
  const int corner = Differing(run.hud, run.hidden, kWidth * 3 / 4, kHeight * 3 / 4, kWidth, kHeight);
  EXPECT_GT(corner, 100) << "the gauge's corner is the same without the HUD";

  // The HUD draws over the world's effects: a wind streak over the timer leaves its digits as
  // they were.
  Dump("OffScreenStreakOverTimer", run.streakOver);
  const int dx = static_cast<int>(run.digitsX), dy = static_cast<int>(run.digitsY);
  EXPECT_GT(Differing(run.hud, run.hidden, dx - 12, dy - 8, dx + 12, dy + 8), 20) << "the digits are drawn there";
  EXPECT_EQ(Differing(run.hud, run.streakOver, dx - 12, dy - 8, dx + 12, dy + 8), 0)
      << "the wind streak drew over the timer's digits";
  Dump("OffScreenStreakBesideTimer", run.streakBeside);
  const int bx = static_cast<int>(run.besideX);
  EXPECT_GT(Differing(run.hud, run.streakBeside, bx - 40, dy - 12, bx + 80, dy + 12), 20) << "the streak draws";

  // Every Vunk's label shown over it, and drawn there (glyph pixels that the frame without the
  // HUD lacks) where it is on screen and its text is not faded out.
  ASSERT_EQ(run.labels.size(), 4u);
  int drawnLabels = 0;
  for (size_t i = 0; i < run.labels.size(); ++i) {
    const OffScreenRun::Label& l = run.labels[i];
    EXPECT_TRUE(l.nameShown && l.healthShown) << "Vunk " << i;
    EXPECT_GT(l.healthY, l.vunkY) << "Vunk " << i;
    EXPECT_NEAR(l.nameY - l.healthY, 30.0f, 0.5f) << "Vunk " << i;
    EXPECT_GT(l.nameWidth, 0.0f) << "Vunk " << i << "'s name lays out from the glyph page";
    EXPECT_GT(l.healthWidth, 0.0f) << "Vunk " << i << "'s health lays out from the glyph page";
    const int x = static_cast<int>(l.vunkX);
    if (x < 12 || x > kWidth - 12) continue;
    for (const auto& [y, alpha, what] : {std::tuple{l.healthY, l.healthAlpha, "health"},
                                         std::tuple{l.nameY, l.nameAlpha, "name"}}) {
      const int at = static_cast<int>(y);
      if (alpha < 128 || at < 8 || at > kHeight - 8) continue;
      EXPECT_GT(Differing(run.hud, run.hidden, x - 12, at - 8, x + 12, at + 8), 20)
          << "Vunk " << i << "'s " << what << " label draws no glyphs";
      ++drawnLabels;
    }
  }
  EXPECT_GE(drawnLabels, 2);
  EXPECT_GT(run.commentaryWidth, 0.0f) << "the commentary line lays out from the glyph page";

  // The arrow over the current Vunk, drawn there.
  ASSERT_GE(run.current, 0);
  ASSERT_LT(static_cast<size_t>(run.current), run.labels.size());
  const OffScreenRun::Label& current = run.labels[static_cast<size_t>(run.current)];
  EXPECT_TRUE(run.arrowVisible);
  EXPECT_NEAR(run.arrowX, current.vunkX, 1.0f);
  EXPECT_GT(run.arrowY, current.vunkY);
  const int ax = static_cast<int>(run.arrowX), ay = static_cast<int>(run.arrowY);
  EXPECT_GT(Differing(run.hud, run.hidden, ax - 8, ay - 8, ax + 8, ay + 8), 10)
      << "the arrow's place is the same without the HUD";
}

#endif  // VUNKS_HUD_PICTURES_FIRST_TURN

#if VUNKS_HUD_PICTURES_HANDOVER
// ---- The turn hand-over -------------------------------------------------------------------------

// The fixed match with every human turn's ready click held back this many ticks, so that the
// hand-over band of the second turn arrives before its turn starts.
constexpr uint32_t kReadyHeldTicks = 40;
std::vector<PadScriptStep> HoldReadyBack(std::vector<PadScriptStep> pads) {
  for (PadScriptStep& step : pads)
    if (step.tick > 0) step.tick += kReadyHeldTicks;
  return pads;
}

struct HandOverRun {
  std::string error;
  uint32_t state = 0, turn = 0, tick = 0;  // tick: the match's game tick of the frame
  bool active = false, arrived = false, boxShown = false;
  Frame shown, ended;  // the frame once the band has arrived, and after the hand-over's end
  int band[4] = {};    // the band's rectangle in pixels: left, bottom, right, top
  int box[4] = {};     // the creature box's
  // Per team bar, the display x of each shown segment's left end ("locator1"), in chain order,
  // the fill's right end (its left end plus its posed length) and the pixels of one of its units
  // (the clip's 4 seconds are its 11 units).
  std::vector<std::vector<float>> segmentLefts;
  std::vector<float> fillRights, fillUnits;
};

// The display x of a mesh's node ("locator1" of a segment or of the fill).
float NodeX(IXResourceInstance* instance, const char* node) {
  if (!instance || instance->GetType() != kResourceTypeMesh) return -1.0f;
  XMatrix43 m;
  if (static_cast<XMeshInstance*>(instance)->GetLocatorTransform(node, &m) < 0) return -1.0f;
  return m.m41;
}

// Pixels of an edge's place (the layout's origin is the display's centre).
int PixelX(const char* edge) {
  return static_cast<int>(ScreenEdgeManager::FindEdgePosition(edge) + static_cast<float>(kWidth) / 2);
}
int PixelY(const char* edge) {
  return static_cast<int>(ScreenEdgeManager::FindEdgePosition(edge) + static_cast<float>(kHeight) / 2);
}

HandOverRun PlayHandOverOnce() {
  HandOverRun run;
  MatchSetUp setUp = FixedSetUp();
  setUp.pads = HoldReadyBack(std::move(setUp.pads));
  PlayOffScreenMatch(setUp, run.error, [&](MatchRunner& runner, VunksVUDApp* app) {
    const auto arrived = [] {
      const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
      const Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance();
      return logic && hotSeat && logic->GetTurnNumber() == 2 && logic->GetMainState() == BaseTurnLogic::kStateHotSeat &&
             hotSeat->IsBandShown();
    };
    for (uint32_t tick = 0; tick < 20000 && !runner.IsOver() && !arrived(); ++tick) {
      Tick(app, runner);
    }
    Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance();
    const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
    if (!arrived() || !hotSeat || !logic) {
      run.error = "the match did not reach the second turn's hand-over with the band arrived";
    } else {
      run.state = logic->GetMainState();
      run.turn = logic->GetTurnNumber();
      run.tick = runner.GetGameTicks();
      run.active = hotSeat->IsHandOverActive();
      run.arrived = hotSeat->IsBandShown();
      run.boxShown = hotSeat->GetVunkBox() && hotSeat->GetVunkBox()->IsShown();
      const VunksTest::TempFolder shots("vunks-handover-picture");
      HideWindStreaks();
      DrawFrame(app);
      if (!Screenshot(shots.Path(), "HandOver.bmp", run.shown)) run.error = "no screenshot";
      run.band[0] = PixelX("TeamHealthsPromptLeft");
      run.band[1] = PixelY("TeamHealthsPromptBottom");
      run.band[2] = PixelX("TeamHealthsPromptRight");
      run.band[3] = PixelY("TeamHealthsPromptTop");
      run.box[0] = PixelX("edge_VunkBox_LEFT");
      run.box[1] = PixelY("edge_VunkBox_BOTTOM");
      run.box[2] = PixelX("edge_VunkBox_RIGHT");
      run.box[3] = PixelY("edge_VunkBox_TOP");
      if (const Q7_TeamHealthsControl* panel = hotSeat->GetPanel()) {
        for (uint32_t t = 0; t < panel->GetTeamCount(); ++t) {
          Q7_TeamHealthControl* bar = panel->GetBar(t);
          if (!bar) continue;
          std::vector<float> lefts;
          // The chain from the fill: each segment hangs from the one before it.
          IXResourceInstance* previous = bar->GetFrame();
          for (uint32_t n = 0; n < 4 && previous; ++n) {
            IXResourceInstance* next = nullptr;
            for (uint32_t j = 0; j < 4; ++j)
              if (IXResourceInstance* s = bar->GetSegment(j); s && s->GetParent() == previous && s->GetVisibility()) next = s;
            if (next) lefts.push_back(NodeX(next, "locator1"));
            previous = next;
          }
          run.segmentLefts.push_back(lefts);
          // The fill's "locator1" stands 2 of its 20 pixels a unit inside its left end.
          const float unit = bar->GetFrame()->GetScale()->x;
          const float left = NodeX(bar->GetFrame(), "locator1") - 0.1f * unit;
          run.fillRights.push_back(left + bar->GetFrameLength() / 4.0f * 11.0f * unit);
          run.fillUnits.push_back(unit);
        }
      }
      // The same tick after the end of the hand-over: only the graphics pass runs (the band
      // slides out in it, the game stands), as long as a slide takes.
      hotSeat->EndHandOver();
      for (uint32_t t = 20; t <= 400; t += 20) {
        if (ScreenEdgeManager* edges = ScreenEdgeManager::GetInstance()) edges->GraphicUpdate(t);
        if (TaskMan* tasks = TaskMan::GetInstance()) tasks->GraphicUpdate(t);
      }
      DrawFrame(app);
      if (!Screenshot(shots.Path(), "Ended.bmp", run.ended)) run.error = "no screenshot";
    }
  });
  return run;
}

const HandOverRun& PlayHandOver() {
  static const HandOverRun run = PlayHandOverOnce();
  return run;
}

TEST(HudPictureTest, OffScreenFrameOfTheSecondTurnsHandOverShowsTheBandAsExpected) {
  const HandOverRun& run = PlayHandOver();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Dump("OffScreenHandOver", run.shown);
  Dump("OffScreenHandOverEnded", run.ended);
  EXPECT_EQ(run.turn, 2u);
  EXPECT_EQ(run.state, BaseTurnLogic::kStateHotSeat);
  EXPECT_TRUE(run.active && run.arrived && run.boxShown);

  const char* rewrite = std::getenv("VUNKS_HUD_PICTURE_REWRITE");
  if (rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(VUNKS_HANDOVER_PICTURE, run.shown));
    std::printf("wrote %s\n", VUNKS_HANDOVER_PICTURE);
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_HANDOVER_PICTURE, expected)) << "cannot read " << VUNKS_HANDOVER_PICTURE;
  EXPECT_EQ(Mismatch(run.shown, expected), "") << "the frame against " << VUNKS_HANDOVER_PICTURE;

  // The band lies under the top, across the middle of the screen, and goes with the hand-over.
  EXPECT_GT(run.band[3], run.band[1]);
  EXPECT_LE(run.band[3], kHeight);
  EXPECT_LT(run.band[0], kWidth / 2);
  EXPECT_GT(run.band[2], kWidth / 2);
  const int area = (run.band[2] - run.band[0]) * (run.band[3] - run.band[1]);
  EXPECT_GT(Differing(run.shown, run.ended, run.band[0], run.band[1], run.band[2], run.band[3]), area / 4)
      << "the band's rectangle is the same after the hand-over";

  // Each team's segments lie end to end over its fill, inside the band: the first at the fill's
  // start, each next one after the one before, the last ending where the fill ends (not at a
  // full-length bar's end, out over the timer).
  ASSERT_EQ(run.segmentLefts.size(), 2u);
  for (size_t t = 0; t < run.segmentLefts.size(); ++t) {
    const std::vector<float>& lefts = run.segmentLefts[t];
    ASSERT_EQ(lefts.size(), 2u) << "team " << t << ": its two Vunks' segments in the chain";
    const float step = lefts[1] - lefts[0];
    EXPECT_GT(step, 0.0f) << "team " << t;
    EXPECT_GE(lefts[0], static_cast<float>(run.band[0])) << "team " << t;
    // Two segments of one length, a gap of 0.18 seconds of the clip between them: the second
    // ends where the fill ends.
    const float gap = 0.18f / 4.0f * 11.0f * run.fillUnits[t];
    EXPECT_NEAR(lefts[1] + step - gap, run.fillRights[t], 1.5f) << "team " << t;
    EXPECT_LE(run.fillRights[t], static_cast<float>(run.band[2])) << "team " << t;
  }
}

#endif  // VUNKS_HUD_PICTURES_HANDOVER

#if VUNKS_HUD_PICTURES_FIRST_TURN
TEST(HudPictureTest, TheProgramInAWindowSavesTheSameFrameOfThatTick) {
  ShellTest::XvfbServer server;
  ASSERT_TRUE(server.Start(kWidth, kHeight)) << server.GetError();
  const VunksTest::TempFolder shots("vunks-hud-window");
  const std::string shot = shots.Path() + "/Window.bmp";
  std::vector<std::string> args = FixedSetUpArguments();
  args.push_back("/UNPACED");
  args.push_back("/SHOT:" + std::to_string(kShotTick) + "," + shot);
  ShellTest::ProgramRun program(args, WindowEnvironment(server, shots.Path()));
  ASSERT_TRUE(program.IsStarted());
  const std::string saved = "saved the frame of game tick " + std::to_string(kShotTick) + "\n";
  const bool seen = program.ReadUntil(saved);
  program.Signal(SIGTERM);
  program.Finish();
  ASSERT_TRUE(seen) << program.GetOutput();
  EXPECT_EQ(program.GetOutput().find("running headless"), std::string::npos) << program.GetOutput();
  Frame frame, expected;
  ASSERT_TRUE(ReadBmp(shot, frame)) << shot;
  Dump("Window", frame);
  ASSERT_TRUE(ReadPng(VUNKS_HUD_PICTURE, expected)) << "cannot read " << VUNKS_HUD_PICTURE;

  // Compared within one level of the 16-bit target where the HUD covers the scene (the
  // off-screen frame differs from its hidden one there, and the HUD's scenes alone keep those
  // colours over other backgrounds), less the arrow's path, as the program's arrow drops on the
  // wall clock, and less the program's wind streaks, which start where its clock-seeded stream
  // puts them and may cross the gauge: their white where the picture has none, with the outline
  // and head around it (kStreakReach pixels), and less the crosshair's square where it crosses a
  // label text, which may be drawn before or after it.
  const OffScreenRun& run = PlayOffScreen();
  ASSERT_TRUE(run.error.empty()) << run.error;
  ASSERT_GE(run.current, 0);
  const float currentY = run.labels[static_cast<size_t>(run.current)].vunkY;
  constexpr int kStreakReach = 4;
  constexpr float kCrosshairReach = 32.0f;
  constexpr float kLabelReachX = 48.0f, kLabelReachY = 20.0f;  // a label text's half extents, and more
  std::vector<bool> streak(static_cast<size_t>(kWidth) * kHeight, false);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = frame.At(x, y);
      if (std::min({p[0], p[1], p[2]}) < 200 || NearLevel(p, expected.At(x, y))) continue;
      for (int dy = -kStreakReach; dy <= kStreakReach; ++dy)
        for (int dx = -kStreakReach; dx <= kStreakReach; ++dx)
          if (x + dx >= 0 && x + dx < kWidth && y + dy >= 0 && y + dy < kHeight)
            streak[static_cast<size_t>(y + dy) * kWidth + x + dx] = true;
    }
  std::vector<bool> hud(static_cast<size_t>(kWidth) * kHeight, false);
  int drawn = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const size_t at = static_cast<size_t>(y) * kWidth + x;
      const bool arrowPath = std::fabs(static_cast<float>(x) - run.arrowX) <= 16.0f && static_cast<float>(y) >= currentY;
      // The crosshair and the label texts it crosses lie in one scene bin at one depth, drawn in
      // an order that is not the same from process to process: where they overlap.
      bool crosshair = std::fabs(static_cast<float>(x) - run.crosshairX) <= kCrosshairReach &&
                       std::fabs(static_cast<float>(y) - run.crosshairY) <= kCrosshairReach;
      if (crosshair) {
        bool onLabel = false;
        for (const OffScreenRun::Label& l : run.labels)
          for (float labelY : {l.nameY, l.healthY})
            onLabel = onLabel || (std::fabs(static_cast<float>(x) - l.vunkX) <= kLabelReachX &&
                                  std::fabs(static_cast<float>(y) - labelY) <= kLabelReachY);
        crosshair = onLabel;
      }
      const bool covers = SamePixel(run.hudOver[0].At(x, y), run.hud.At(x, y)) &&
                          SamePixel(run.hudOver[1].At(x, y), run.hud.At(x, y));
      if (arrowPath || crosshair || streak[at] || !covers || NearPixel(run.hud.At(x, y), run.hidden.At(x, y))) continue;
      hud[at] = true;
      ++drawn;
    }
  EXPECT_GT(drawn, 1000) << "the HUD's pixels";
  EXPECT_EQ(Mismatch(frame, expected, &hud, &NearLevel), "") << "the program's HUD against " << VUNKS_HUD_PICTURE;
}

#endif  // VUNKS_HUD_PICTURES_FIRST_TURN

#if VUNKS_HUD_PICTURES_HANDOVER
// The program plays the hand-over's match in a window of w x h and saves the frame of the
// hand-over's tick into frame.
void SaveHandOverInAWindow(const HandOverRun& run, int w, int h, const std::string& folder, Frame& frame) {
  const VunksTest::TempFolder shots(folder);
  std::vector<std::string> args;
  std::string error;
  ASSERT_TRUE(ArgumentsWithPads(shots.Path() + "/HeldPads.txt", &HoldReadyBack, args, error)) << error;
  const std::string shot = shots.Path() + "/Window.bmp";
  args.push_back("/UNPACED");
  args.push_back("/SHOT:" + std::to_string(run.tick) + "," + shot);
  ShellTest::XvfbServer server;
  ASSERT_TRUE(server.Start(w, h)) << server.GetError();
  ShellTest::ProgramRun program(args, WindowEnvironment(server, shots.Path()));
  ASSERT_TRUE(program.IsStarted());
  const bool seen = program.ReadUntil("saved the frame of game tick " + std::to_string(run.tick) + "\n");
  program.Signal(SIGTERM);
  program.Finish();
  ASSERT_TRUE(seen) << program.GetOutput();
  ASSERT_TRUE(ReadBmp(shot, frame)) << shot;
}

// The program plays the same match (its pad script held back as above, in a file of the test's
// own) in a real window and saves the frame of the hand-over's tick, whose band and creature box
// match the same picture (less the wind streaks' white, which the program's clock places, and
// the window's pointer, which stands at the display's centre with its tip up and left).
TEST(HudPictureTest, TheProgramInAWindowSavesTheSameHandOver) {
  const HandOverRun& run = PlayHandOver();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Frame frame, expected;
  ASSERT_NO_FATAL_FAILURE(SaveHandOverInAWindow(run, kWidth, kHeight, "vunks-handover-window", frame));
  Dump("WindowHandOver", frame);
  ASSERT_TRUE(ReadPng(VUNKS_HANDOVER_PICTURE, expected)) << "cannot read " << VUNKS_HANDOVER_PICTURE;
  std::vector<bool> area(static_cast<size_t>(kWidth) * kHeight, false);
  int compared = 0;
  for (const int* r : {run.band, run.box})
    for (int y = std::max(0, r[1]); y < std::min(kHeight, r[3]); ++y)
      for (int x = std::max(0, r[0]); x < std::min(kWidth, r[2]); ++x) {
        if (VunksTest::WindowOnlyPixel(frame, expected, x, y)) continue;
        area[static_cast<size_t>(y) * kWidth + x] = true;
        ++compared;
      }
  EXPECT_GT(compared, 2000) << "the band's and the box's pixels";
  EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << "the program's hand-over against "
                                                               << VUNKS_HANDOVER_PICTURE;
}

// The same hand-over in windows the size of a player's display (the program, with no saved
// resolution, plays at the display's size): the band with both teams' bars and names and the
// timer beside it, against the picture of that size kept beside this file
// (HandOverWindow<w>x<h>.png, written afresh with VUNKS_HUD_PICTURE_REWRITE=1), over the band
// and the gauge less the wind streaks' white.
TEST(HudPictureTest, TheProgramInLargerWindowsShowsTheSameBand) {
  const HandOverRun& run = PlayHandOver();
  ASSERT_TRUE(run.error.empty()) << run.error;
  for (const auto& [w, h] : {std::pair{1280, 800}, std::pair{1024, 768}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    SCOPED_TRACE(size);
    Frame frame, expected;
    ASSERT_NO_FATAL_FAILURE(SaveHandOverInAWindow(run, w, h, "vunks-handover-window-" + size, frame));
    ASSERT_EQ(frame.width, w);
    ASSERT_EQ(frame.height, h);
    Dump("WindowHandOver" + size, frame);
    const std::string picture = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Hud/Picture/HandOverWindow" + size + ".png";
    const char* rewrite = std::getenv("VUNKS_HUD_PICTURE_REWRITE");
    if (rewrite && *rewrite) {
      ASSERT_TRUE(WritePng(picture, frame));
      std::printf("wrote %s\n", picture.c_str());
    }
    ASSERT_TRUE(ReadPng(picture, expected)) << "cannot read " << picture;
    // The band's rectangle of the small display, the same fractions of this one, and the top
    // right corner, where the gauge stands.
    const float sx = static_cast<float>(w) / kWidth, sy = static_cast<float>(h) / kHeight;
    const int band[4] = {static_cast<int>(run.band[0] * sx), static_cast<int>(run.band[1] * sy),
                         static_cast<int>(run.band[2] * sx), static_cast<int>(run.band[3] * sy)};
    const int gauge[4] = {w * 3 / 4, h * 3 / 4, w, h};
    std::vector<bool> area(static_cast<size_t>(w) * h, false);
    int compared = 0;
    for (const int* r : {band, gauge})
      for (int y = std::max(0, r[1]); y < std::min(h, r[3]); ++y)
        for (int x = std::max(0, r[0]); x < std::min(w, r[2]); ++x) {
          if (VunksTest::WindowOnlyPixel(frame, expected, x, y)) continue;
          area[static_cast<size_t>(y) * w + x] = true;
          ++compared;
        }
    EXPECT_GT(compared, w * h / 40) << "the band's and the gauge's pixels";
    EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << "the program's hand-over against " << picture;
  }
}

#endif  // VUNKS_HUD_PICTURES_HANDOVER

#if VUNKS_HUD_PICTURES_WEAPON_SCREEN || VUNKS_HUD_PICTURES_WEAPON_HELP || VUNKS_HUD_PICTURES_WEAPON_CHALLENGE
// ---- The weapon screen ---------------------------------------------------------------------------

// The weapon screen opened in the first turn's InTurn, a few ticks after the ready click, and
// drawn once its panel has slid in and the dimmer has faded in (before the aim rises).
// (The key's click, in the pad script's ticks from the HotSeat entry, lies between the ready
// click and the aim.)
constexpr uint32_t kWeaponsKeyTick = 12, kWeaponsKeyButton = 0x4, kPanelShownTick = 300;
struct WeaponScreenRun {
  std::string error;
  uint32_t state = 0, cells = 0;
  bool open = false;
  Frame frame;  // the frame of the run's last tick
  bool helpShown = false;
  int32_t helpWeapon = -1;
  std::string donkeyText;  // the Vavozu button's, "(none)" without one
  int donkey[4] = {0, 0, 0, 0};  // its pixels: left, bottom, right, top
};

// The fixed set-up's pad script with the weapons key clicked after the ready click.
std::vector<PadScriptStep> WithWeaponsKeyPads(std::vector<PadScriptStep> script) {
  std::vector<PadScriptStep> pads;
  for (const PadScriptStep& step : script) {
    if (step.tick > kWeaponsKeyTick && (pads.empty() || pads.back().tick < kWeaponsKeyTick)) {
      pads.push_back({kWeaponsKeyTick, kWeaponsKeyButton});
      pads.push_back({kWeaponsKeyTick + 2, 0});
    }
    pads.push_back(step);
  }
  return pads;
}
MatchSetUp WithWeaponsKey(MatchSetUp setUp) {
  setUp.pads = WithWeaponsKeyPads(std::move(setUp.pads));
  return setUp;
}

#if VUNKS_HUD_PICTURES_WEAPON_HELP
// The Bazooka's help: after the weapons key the pointer goes to the Bazooka's cell (the first of
// the top row, in display pixels from the bottom left) and its button is held there for good,
// the turn's later steps left out; the help panel opens once the hold delay has passed and has
// slid in by kHelpShownTick.
constexpr uint32_t kBazookaCellX = 56, kBazookaCellY = 169;
constexpr uint32_t kPointerToCellTick = 22, kCellPressTick = 28, kPointerButton = 0x10000;
constexpr uint32_t kHelpShownTick = 420;
std::vector<PadScriptStep> WithBazookaHeldPads(std::vector<PadScriptStep> script) {
  std::vector<PadScriptStep> pads;
  for (const PadScriptStep& step : WithWeaponsKeyPads(std::move(script)))
    if (step.tick < kPointerToCellTick) pads.push_back(step);
  pads.push_back({kPointerToCellTick, 0, true, kBazookaCellX, kBazookaCellY});
  pads.push_back({kCellPressTick, kPointerButton, true, kBazookaCellX, kBazookaCellY});
  return pads;
}
#endif

// Plays the fixed match to tick (the weapon screen opened by the weapons key when open is set),
// with the Bazooka's cell held when bazookaHelp is.
WeaponScreenRun PlayWeaponScreenOnce(bool open, bool bazookaHelp = false, uint32_t lastTick = kPanelShownTick,
                                     const std::function<bool()>& before = {}) {
  WeaponScreenRun run;
  MatchSetUp setUp = open ? WithWeaponsKey(FixedSetUp()) : FixedSetUp();
#if VUNKS_HUD_PICTURES_WEAPON_HELP
  if (bazookaHelp) setUp.pads = WithBazookaHeldPads(FixedSetUp().pads);
#else
  (void)bazookaHelp;
#endif
  PlayOffScreenMatch(setUp, run.error, [&](MatchRunner& runner, VunksVUDApp* app) {
    // before runs at each update until it answers that it has done its part.
    bool beforeDone = !before;
    for (uint32_t tick = 0; tick < 20000 && !runner.IsOver() && runner.GetGameTicks() < lastTick; ++tick) {
      if (!beforeDone) beforeDone = before();
      Tick(app, runner);
    }
    const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
    if (runner.GetGameTicks() != lastTick || !logic) {
      run.error = "the match did not reach game tick " + std::to_string(lastTick);
    } else {
      run.state = logic->GetMainState();
      WeaponsPanelScreen* screen = WeaponsPanelScreen::GetInstance();
      run.open = screen != nullptr;
      BasePanel* help = screen ? screen->FindPanelByName("WeaponHelp") : nullptr;
      run.helpShown = help && help->HasPanelFlag(BasePanel::kShown);
      if (const Q7_WeaponHelpPanel* panel = dynamic_cast<const Q7_WeaponHelpPanel*>(help)) run.helpWeapon = panel->GetWeapon();
      if (const IWeaponsPanel* panel = screen ? screen->GetWeaponsPanel() : nullptr)
        if (const GridList* grid = panel->GetGrid()) run.cells = grid->GetItemCount();
      const auto* weapons = screen ? dynamic_cast<const WeaponsPanel*>(screen->GetWeaponsPanel()) : nullptr;
      const Q7_IconTextButton* donkey = weapons ? weapons->GetDonkeyButton() : nullptr;
      run.donkeyText = donkey ? donkey->GetText().c_str() : "(none)";
      const char* const edges[4] = {"DonkeyButton_Left", "DonkeyButton_Bottom", "DonkeyButton_Right", "DonkeyButton_Top"};
      for (int i = 0; donkey && i < 4; ++i) {
        const float half = i % 2 ? kHeight / 2.0f : kWidth / 2.0f;
        run.donkey[i] = static_cast<int>(std::lround(ScreenEdgeManager::FindEdgePosition(edges[i]) + half));
      }
      const VunksTest::TempFolder shots("vunks-weapon-screen-picture");
      HideWindStreaks();
      DrawFrame(app);
      if (!Screenshot(shots.Path(), "Weapons.bmp", run.frame)) run.error = "no screenshot";
    }
  });
  return run;
}
#endif  // VUNKS_HUD_PICTURES_WEAPON_SCREEN || VUNKS_HUD_PICTURES_WEAPON_HELP || VUNKS_HUD_PICTURES_WEAPON_CHALLENGE

#if VUNKS_HUD_PICTURES_WEAPON_SCREEN || VUNKS_HUD_PICTURES_BONUS_WEAPON
// The mean brightness of a rectangle's pixels.
double MeanLevel(const Frame& frame, int x0, int y0, int x1, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(frame.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(frame.width, x1); ++x, ++n) {
      const uint8_t* p = frame.At(x, y);
      sum += p[0] + p[1] + p[2];
    }
  return n ? sum / (3.0 * n) : 0.0;
}

// The pixels of the area where a window's frame and the expected picture differ, beyond the
// level of a near match, and how many the area holds. The program's wind streaks, which its
// clock places, pass dimmed (so not white, as the window-only pixels are told) through the gaps
// between a weapon grid's cells: the callers allow a few.
int DifferingIn(const Frame& frame, const Frame& expected, const std::vector<bool>& area, int& compared) {
  int differing = 0;
  compared = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!area[static_cast<size_t>(y) * kWidth + x]) continue;
      ++compared;
      if (!NearLevel(frame.At(x, y), expected.At(x, y))) ++differing;
    }
  return differing;
}
#endif  // VUNKS_HUD_PICTURES_WEAPON_SCREEN || VUNKS_HUD_PICTURES_BONUS_WEAPON

#if VUNKS_HUD_PICTURES_WEAPON_SCREEN

TEST(HudPictureTest, OffScreenFrameWithTheWeaponScreenOpenShowsItsCellsOverTheDimmedMatch) {
  const WeaponScreenRun run = PlayWeaponScreenOnce(true);
  ASSERT_TRUE(run.error.empty()) << run.error;
  Dump("OffScreenWeaponScreen", run.frame);
  EXPECT_EQ(run.state, BaseTurnLogic::kStateInTurn);
  EXPECT_TRUE(run.open);
  EXPECT_EQ(run.cells, 48u);

  const char* rewrite = std::getenv("VUNKS_HUD_PICTURE_REWRITE");
  if (rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(VUNKS_WEAPON_SCREEN_PICTURE, run.frame));
    std::printf("wrote %s\n", VUNKS_WEAPON_SCREEN_PICTURE);
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_WEAPON_SCREEN_PICTURE, expected)) << "cannot read " << VUNKS_WEAPON_SCREEN_PICTURE;
  EXPECT_EQ(Mismatch(run.frame, expected), "") << "the frame against " << VUNKS_WEAPON_SCREEN_PICTURE;

  // The same tick without the screen: the match beneath is darker with it.
  const WeaponScreenRun plain = PlayWeaponScreenOnce(false);
  ASSERT_TRUE(plain.error.empty()) << plain.error;
  Dump("OffScreenWithoutWeaponScreen", plain.frame);
  EXPECT_FALSE(plain.open);
  EXPECT_LT(MeanLevel(run.frame, 0, 0, kWidth, kHeight), MeanLevel(plain.frame, 0, 0, kWidth, kHeight) - 10.0);
}

// The program plays the same match with the same weapons key (its pad script in a file of the
// test's own) in a real window and saves the frame of that tick, which matches the same picture
// (less the wind streaks, which the program's clock places, and the window's pointer at the
// display's centre).
TEST(HudPictureTest, TheProgramInAWindowSavesTheSameWeaponScreen) {
  const VunksTest::TempFolder shots("vunks-weapon-screen-window");
  std::vector<std::string> args;
  std::string error;
  ASSERT_TRUE(ArgumentsWithPads(shots.Path() + "/WeaponsKeyPads.txt", &WithWeaponsKeyPads, args, error)) << error;
  const std::string shot = shots.Path() + "/Window.bmp";
  args.push_back("/UNPACED");
  args.push_back("/SHOT:" + std::to_string(kPanelShownTick) + "," + shot);
  ShellTest::XvfbServer server;
  ASSERT_TRUE(server.Start(kWidth, kHeight)) << server.GetError();
  ShellTest::ProgramRun program(args, WindowEnvironment(server, shots.Path()));
  ASSERT_TRUE(program.IsStarted());
  const bool seen = program.ReadUntil("saved the frame of game tick " + std::to_string(kPanelShownTick) + "\n");
  program.Signal(SIGTERM);
  program.Finish();
  ASSERT_TRUE(seen) << program.GetOutput();
  Frame frame, expected;
  ASSERT_TRUE(ReadBmp(shot, frame)) << shot;
  Dump("WindowWeaponScreen", frame);
  ASSERT_TRUE(ReadPng(VUNKS_WEAPON_SCREEN_PICTURE, expected)) << "cannot read " << VUNKS_WEAPON_SCREEN_PICTURE;
  std::vector<bool> area(static_cast<size_t>(kWidth) * kHeight, true);
  for (int y = kHeight / 2 - 32; y <= kHeight / 2 + 4; ++y)
    for (int x = kWidth / 2 - 4; x <= kWidth / 2 + 24; ++x) area[static_cast<size_t>(y) * kWidth + x] = false;
  int compared = 0;
  const int differing = DifferingIn(frame, expected, area, compared);
  EXPECT_LT(differing, compared / 100)
      << Mismatch(frame, expected, &area, &NearLevel) << " (the program's weapon screen against "
      << VUNKS_WEAPON_SCREEN_PICTURE << ")";
}
#endif  // VUNKS_HUD_PICTURES_WEAPON_SCREEN

#if VUNKS_HUD_PICTURES_WEAPON_CHALLENGE
// The same screen in a challenge, whose Zozodo Vavozu was used 3270 s ago on the clock the test
// gives: its button stands below the panel's bottom-right corner, dark, with "5:30" drawn on it,
// against WeaponScreenChallengeFrame.png.
double ChallengeNow() { return 1.0e9; }
TEST(HudPictureTest, OffScreenFrameOfAChallengesWeaponScreenShowsTheVavozuCoolingDown) {
  // Once the match's turn logic stands, before the weapons key opens the screen.
  const WeaponScreenRun run = PlayWeaponScreenOnce(true, false, kPanelShownTick, [] {
    CommonGameData* common = CommonGameData::GetInstance();
    GameData* game = common ? common->GetGameData() : nullptr;
    if (!game || !BaseTurnLogic::GetInstance()) return false;
    SetTimeSince1970Source(&ChallengeNow);
    SaveDictionaryStore::GetInstance()->SetDouble(TurnLogic::kLastDonkeyUseKey, ChallengeNow() - 3270.0, false);
    game->SetLogicType(kLogicTypeChallenge);
    return true;
  });
  SetTimeSince1970Source(nullptr);
  ASSERT_TRUE(run.error.empty()) << run.error;
  Dump("OffScreenChallengeWeaponScreen", run.frame);
  EXPECT_TRUE(run.open);
  EXPECT_EQ(run.donkeyText, "5:30");
  const char* rewrite = std::getenv("VUNKS_HUD_PICTURE_REWRITE");
  if (rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(VUNKS_WEAPON_CHALLENGE_PICTURE, run.frame));
    std::printf("wrote %s\n", VUNKS_WEAPON_CHALLENGE_PICTURE);
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_WEAPON_CHALLENGE_PICTURE, expected)) << "cannot read " << VUNKS_WEAPON_CHALLENGE_PICTURE;
  EXPECT_EQ(Mismatch(run.frame, expected), "") << "the frame against " << VUNKS_WEAPON_CHALLENGE_PICTURE;
  // The countdown is drawn: the button's place differs from the plain match's weapon screen.
  Frame plain;
  ASSERT_TRUE(ReadPng(VUNKS_WEAPON_SCREEN_PICTURE, plain));
  const int* d = run.donkey;
  EXPECT_GT(Differing(run.frame, plain, d[0], d[1], d[2], d[3]), (d[2] - d[0]) * (d[3] - d[1]) / 4);
}
#endif  // VUNKS_HUD_PICTURES_WEAPON_CHALLENGE

#if VUNKS_HUD_PICTURES_WEAPON_HELP
// The Bazooka's help panel over the open screen, the same way, its cell held by the pointer of
// the pad script, against WeaponHelpFrame.png: its name as title, its icon at both top corners
// and its control hint, centred (the weapon grid, suspended by the modal panel, slides out
// beneath it).
const WeaponScreenRun& PlayWeaponHelp() {
  static const WeaponScreenRun run = PlayWeaponScreenOnce(true, true, kHelpShownTick);
  return run;
}

TEST(HudPictureTest, OffScreenFrameWithTheBazookasHelpOverTheWeaponScreenShowsItAsExpected) {
  const WeaponScreenRun& run = PlayWeaponHelp();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Dump("OffScreenWeaponHelp", run.frame);
  EXPECT_TRUE(run.open);
  EXPECT_TRUE(run.helpShown);
  EXPECT_EQ(run.helpWeapon, 0) << "the held cell is the Bazooka's";
  const char* rewrite = std::getenv("VUNKS_HUD_PICTURE_REWRITE");
  if (rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(VUNKS_WEAPON_HELP_PICTURE, run.frame));
    std::printf("wrote %s\n", VUNKS_WEAPON_HELP_PICTURE);
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_WEAPON_HELP_PICTURE, expected)) << "cannot read " << VUNKS_WEAPON_HELP_PICTURE;
  EXPECT_EQ(Mismatch(run.frame, expected), "") << "the frame against " << VUNKS_WEAPON_HELP_PICTURE;
  // Not the screen's own frame: the panel covers most of it.
  Frame screen;
  ASSERT_TRUE(ReadPng(VUNKS_WEAPON_SCREEN_PICTURE, screen));
  EXPECT_GT(Differing(run.frame, screen, 0, 0, kWidth, kHeight), kWidth * kHeight / 4);
}

// The program plays the same match with the same pad script (in a file of the test's own) in a
// real window and saves the frame of that tick, which matches the same picture (less the wind
// streaks' white and the window's pointer at the display's centre).
TEST(HudPictureTest, TheProgramInAWindowSavesTheSameWeaponHelp) {
  const WeaponScreenRun& run = PlayWeaponHelp();
  ASSERT_TRUE(run.error.empty()) << run.error;
  const VunksTest::TempFolder shots("vunks-weapon-help-window");
  std::vector<std::string> args;
  std::string error;
  ASSERT_TRUE(ArgumentsWithPads(shots.Path() + "/BazookaHeldPads.txt", &WithBazookaHeldPads, args, error)) << error;
  const std::string shot = shots.Path() + "/Window.bmp";
  args.push_back("/UNPACED");
  args.push_back("/SHOT:" + std::to_string(kHelpShownTick) + "," + shot);
  ShellTest::XvfbServer server;
  ASSERT_TRUE(server.Start(kWidth, kHeight)) << server.GetError();
  ShellTest::ProgramRun program(args, WindowEnvironment(server, shots.Path()));
  ASSERT_TRUE(program.IsStarted());
  const bool seen = program.ReadUntil("saved the frame of game tick " + std::to_string(kHelpShownTick) + "\n");
  program.Signal(SIGTERM);
  program.Finish();
  ASSERT_TRUE(seen) << program.GetOutput();
  Frame frame, expected;
  ASSERT_TRUE(ReadBmp(shot, frame)) << shot;
  Dump("WindowWeaponHelp", frame);
  ASSERT_TRUE(ReadPng(VUNKS_WEAPON_HELP_PICTURE, expected)) << "cannot read " << VUNKS_WEAPON_HELP_PICTURE;
  std::vector<bool> area(static_cast<size_t>(kWidth) * kHeight, true);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The weapon screen dims the match, and the streaks with it.
      if (VunksTest::WindowOnlyPixel(frame, expected, x, y, true)) area[static_cast<size_t>(y) * kWidth + x] = false;
    }
  EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << "the program's weapon help against "
                                                               << VUNKS_WEAPON_HELP_PICTURE;
}
#endif  // VUNKS_HUD_PICTURES_WEAPON_HELP

#if VUNKS_HUD_PICTURES_TUTORIAL || VUNKS_HUD_PICTURES_CARD_HUD || VUNKS_HUD_PICTURES_BONUS_WEAPON || \
    VUNKS_HUD_PICTURES_CARD_DETAIL || VUNKS_HUD_PICTURES_DONKEY_USE
// Pixels of a rectangle of layout places (the layout's origin is the display's centre), clipped
// to the display: left, bottom, right, top.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
[[maybe_unused]] PixelRect ToPixels(float left, float bottom, float right, float top) {
  const auto px = [](float v, float half, int size) {
    return std::clamp(static_cast<int>(std::lround(v + half)), 0, size);
  };
  return {px(left, kWidth / 2.0f, kWidth), px(bottom, kHeight / 2.0f, kHeight), px(right, kWidth / 2.0f, kWidth),
          px(top, kHeight / 2.0f, kHeight)};
}

// The program run in a window on the test's own X server with args (its saves in the test's
// folder) and the frame it saved after game tick `tick`; the error, empty when it was saved.
std::string RunProgramForFrame(std::vector<std::string> args, uint32_t tick, const char* name, Frame& frame) {
  const VunksTest::TempFolder shots(std::string("vunks-window-") + name);
  const std::string shot = shots.Path() + "/Window.bmp";
  args.push_back("/UNPACED");
  args.push_back("/SHOT:" + std::to_string(tick) + "," + shot);
  ShellTest::XvfbServer server;
  if (!server.Start(kWidth, kHeight)) return server.GetError();
  ShellTest::ProgramRun program(args, WindowEnvironment(server, shots.Path()));
  if (!program.IsStarted()) return "the program did not start";
  const bool seen = program.ReadUntil("saved the frame of game tick " + std::to_string(tick) + "\n");
  program.Signal(SIGTERM);
  program.Finish();
  if (!seen) return "no frame saved: " + program.GetOutput();
  if (program.GetOutput().find("running headless") != std::string::npos) return "the program ran headless";
  if (!ReadBmp(shot, frame)) return "cannot read " + shot;
  Dump(std::string("Window") + name, frame);
  return "";
}

// Which pixels of a rectangle a window's frame is compared in: less the wind streaks, which the
// program's clock places (white where the picture has none; greyed when dimmed, for a frame over
// the match's dimmer), and the window's pointer, which stands at the display's centre with its
// tip up and left.
std::vector<bool> ComparedArea(const Frame& frame, const Frame& expected, const PixelRect& r, int& count,
                               bool dimmed = false) {
  std::vector<bool> area(static_cast<size_t>(kWidth) * kHeight, false);
  count = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      if (VunksTest::WindowOnlyPixel(frame, expected, x, y, dimmed)) continue;
      area[static_cast<size_t>(y) * kWidth + x] = true;
      ++count;
    }
  return area;
}

// The expected picture at path, written first from frame when the rewrite variable is set.
bool ExpectedPicture(const char* path, const Frame& frame, Frame& expected) {
  const char* rewrite = std::getenv("VUNKS_HUD_PICTURE_REWRITE");
  if (rewrite && *rewrite) {
    EXPECT_TRUE(WritePng(path, frame));
    std::printf("wrote %s\n", path);
  }
  return ReadPng(path, expected);
}
#endif  // VUNKS_HUD_PICTURES_TUTORIAL || VUNKS_HUD_PICTURES_CARD_HUD || VUNKS_HUD_PICTURES_BONUS_WEAPON ||
        // VUNKS_HUD_PICTURES_CARD_DETAIL || VUNKS_HUD_PICTURES_DONKEY_USE

#if VUNKS_HUD_PICTURES_TUTORIAL
// ---- Tutorial 1's first pop-up ------------------------------------------------------------------

// The program's arguments of tutorial 1.
const std::vector<std::string> kTutorialArguments = {"/MATCH", "/TUTORIAL:1"};
// Ticks from the pop-up's showing to the frame: the match stands paused meanwhile, and the
// pop-up has long come to rest, here (20 ms a frame) and in the program's unpaced window, whose
// slides run on the wall clock however fast its frames come.
constexpr uint32_t kPopUpSlideTicks = 500;

struct PopUpRun {
  std::string error;
  uint32_t tick = 0;  // the game tick of the frame
  bool shown = false, paused = false, onTutorialScreen = false, hudButtonsHidden = false;
  std::string title;
  Frame frame;
  PixelRect box;  // the pop-up's rectangle
  int buttonTop = 0;  // the pixel row of the top of its button band
};

PopUpRun PlayTutorialPopUpOnce() {
  PopUpRun run;
  const MatchSetUp setUp = SetUpOf(kTutorialArguments);
  PlayOffScreenMatch(setUp, run.error, [&](MatchRunner& runner, VunksVUDApp* app) {
    uint32_t shownAt = 0;
    for (uint32_t tick = 0; tick < 20000 && !runner.IsOver(); ++tick) {
      if (shownAt == 0 && Q7_TutorialScreen::IsPopUpShown()) shownAt = runner.GetGameTicks();
      if (shownAt != 0 && runner.GetGameTicks() >= shownAt + kPopUpSlideTicks) break;
      Tick(app, runner);
    }
    if (shownAt == 0 || runner.GetGameTicks() != shownAt + kPopUpSlideTicks) {
      run.error = "tutorial 1 showed no pop-up";
    } else {
      run.tick = runner.GetGameTicks();
      run.shown = Q7_TutorialScreen::IsPopUpShown();
      run.paused = Q7_TutorialScreen::IsPausing();
      run.onTutorialScreen =
          Q7_TutorialScreen::GetInstance() && Q7_TutorialScreen::GetPopUpHost() == Q7_TutorialScreen::GetInstance();
      if (const HudMan* hud = HudMan::GetInstance())
        run.hudButtonsHidden = !hud->IsElementShown(13) && !hud->IsElementShown(12);
      float buttonTop = ScreenEdgeManager::FindEdgePosition("TutScrnPopUpBottom");
      if (Q7_PopUpPanel* panel = Q7_TutorialScreen::GetPopUpPanel()) {
        if (const Q7_StaticText* title = panel->GetTitle()) run.title = title->GetText().c_str();
        buttonTop = ScreenEdgeManager::GetEdgePosition(panel->GetButtonBandEdge());
      }
      run.buttonTop = ToPixels(0, buttonTop, 0, buttonTop).y0;
      run.box = ToPixels(ScreenEdgeManager::FindEdgePosition("TutScrnPopUpLeft"),
                         ScreenEdgeManager::FindEdgePosition("TutScrnPopUpBottom"),
                         ScreenEdgeManager::FindEdgePosition("TutScrnPopUpRight"),
                         ScreenEdgeManager::FindEdgePosition("TutScrnPopUpTop"));
      const VunksTest::TempFolder shots("vunks-tutorial-picture");
      HideWindStreaks();
      DrawFrame(app);
      if (!Screenshot(shots.Path(), "PopUp.bmp", run.frame)) run.error = "no screenshot";
    }
  });
  return run;
}

const PopUpRun& PlayTutorialPopUp() {
  static const PopUpRun run = PlayTutorialPopUpOnce();
  return run;
}

// The first pop-up of tutorial 1 on the tutorial's own host screen (no weapon screen or card
// choice is open), slid in: its box across 0.8 of the display and 0.6 of its height with the
// title, the message and the button over the paused match, against TutorialPopUpFrame.png.
TEST(HudPictureTest, OffScreenFrameOfTutorialOnesFirstPopUpShowsItOnItsHostScreen) {
  const PopUpRun& run = PlayTutorialPopUp();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Dump("OffScreenTutorialPopUp", run.frame);
  EXPECT_TRUE(run.shown);
  EXPECT_TRUE(run.paused);
  EXPECT_TRUE(run.onTutorialScreen);
  EXPECT_TRUE(run.hudButtonsHidden);
  EXPECT_FALSE(run.title.empty());
  EXPECT_NEAR(run.box.x1 - run.box.x0, 0.8 * kWidth, 2.0);
  EXPECT_NEAR(run.box.y1 - run.box.y0, 0.6 * kHeight, 2.0);
  Frame expected;
  ASSERT_TRUE(ExpectedPicture(VUNKS_TUTORIAL_PICTURE, run.frame, expected)) << "cannot read " << VUNKS_TUTORIAL_PICTURE;
  EXPECT_EQ(Mismatch(run.frame, expected), "") << "the frame against " << VUNKS_TUTORIAL_PICTURE;
}

// The program plays the same tutorial in a real window and saves the frame of that tick, which
// matches the same picture over the pop-up above its button band (the focused button pulses on
// the engine clock, which in the program is the wall clock).
TEST(HudPictureTest, TheProgramInAWindowSavesTheSameTutorialPopUp) {
  const PopUpRun& run = PlayTutorialPopUp();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Frame frame, expected;
  const std::string error = RunProgramForFrame(kTutorialArguments, run.tick, "TutorialPopUp", frame);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_TRUE(ReadPng(VUNKS_TUTORIAL_PICTURE, expected)) << "cannot read " << VUNKS_TUTORIAL_PICTURE;
  int compared = 0;
  PixelRect above = run.box;
  above.y0 = std::max(above.y0, run.buttonTop + 2);
  const std::vector<bool> area = ComparedArea(frame, expected, above, compared);
  EXPECT_GT(compared, kWidth * kHeight / 4) << "the pop-up's pixels";
  EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << "the program's pop-up against "
                                                              << VUNKS_TUTORIAL_PICTURE;
}
#endif  // VUNKS_HUD_PICTURES_TUTORIAL

#if VUNKS_HUD_PICTURES_CARD_HUD
// ---- The card HUD of a card match ---------------------------------------------------------------

// The fixed set-up as a card match whose human teams play these three cards at their first card
// choice, all three in effect through the first turn.
const char* const kCardsSwitch = "/CARDS:FastWalk,LowGravity,CrateSpy";
std::vector<std::string> CardMatchArguments() {
  std::vector<std::string> args = FixedSetUpArguments();
  args.emplace_back(kCardsSwitch);
  return args;
}
// Game ticks past the first turn's InTurn entry: the plate shown, the aim not risen yet.
constexpr uint32_t kCardFrameTicks = 10;

struct CardHudRun {
  std::string error;
  uint32_t tick = 0, state = 0, turn = 0;
  bool visible = false;
  std::vector<int32_t> slots;  // the cards the three faces show
  std::vector<bool> drawn;     // each face's frame made and shown
  Frame frame;
  PixelRect plate;
};

CardHudRun PlayCardHudOnce() {
  CardHudRun run;
  const MatchSetUp setUp = SetUpOf(CardMatchArguments());
  PlayOffScreenMatch(setUp, run.error, [&](MatchRunner& runner, VunksVUDApp* app) {
    uint32_t inTurnAt = 0;
    for (uint32_t tick = 0; tick < 20000 && !runner.IsOver(); ++tick) {
      const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
      if (inTurnAt == 0 && logic && logic->GetMainState() == BaseTurnLogic::kStateInTurn) inTurnAt = runner.GetGameTicks();
      if (inTurnAt != 0 && runner.GetGameTicks() >= inTurnAt + kCardFrameTicks) break;
      Tick(app, runner);
    }
    const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
    CardHudMan* cards = CardHudMan::GetInstance();
    if (inTurnAt == 0 || !logic || !cards) {
      run.error = "the card match reached no InTurn with a card HUD";
    } else {
      run.tick = runner.GetGameTicks();
      run.state = logic->GetMainState();
      run.turn = logic->GetTurnNumber();
      run.visible = cards->IsVisible();
      for (uint32_t i = 0; i < CardHudMan::kSlots; ++i) {
        const CardHudElement* element = cards->GetElement(i);
        run.slots.push_back(element ? element->GetSlotCard() : -1);
        run.drawn.push_back(element && element->GetLocator() && element->IsFaceVisible());
      }
      run.plate = ToPixels(cards->GetPlateX() - kWidth / 2.0f, cards->GetPlateY() - cards->GetAreaHeight() - kHeight / 2.0f,
                           cards->GetPlateX() + cards->GetAreaWidth() - kWidth / 2.0f, cards->GetPlateY() - kHeight / 2.0f);
      const VunksTest::TempFolder shots("vunks-card-hud-picture");
      HideWindStreaks();
      DrawFrame(app);
      if (!Screenshot(shots.Path(), "CardHud.bmp", run.frame)) run.error = "no screenshot";
    }
  });
  return run;
}

const CardHudRun& PlayCardHud() {
  static const CardHudRun run = PlayCardHudOnce();
  return run;
}

// The plate in the top-left corner with the three cards the first team played, a face each,
// against CardHudFrame.png.
TEST(HudPictureTest, OffScreenFrameOfACardMatchShowsThreeFacesOnThePlate) {
  const CardHudRun& run = PlayCardHud();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Dump("OffScreenCardHud", run.frame);
  EXPECT_EQ(run.turn, 1u);
  EXPECT_EQ(run.state, BaseTurnLogic::kStateInTurn);
  EXPECT_TRUE(run.visible);
  EXPECT_EQ(run.slots, (std::vector<int32_t>{SetUpOf(CardMatchArguments()).cards}));
  EXPECT_EQ(run.drawn, (std::vector<bool>{true, true, true}));
  EXPECT_LT(run.plate.x0, kWidth / 4);
  EXPECT_GT(run.plate.y1, kHeight * 3 / 4);
  Frame expected;
  ASSERT_TRUE(ExpectedPicture(VUNKS_CARD_HUD_PICTURE, run.frame, expected)) << "cannot read " << VUNKS_CARD_HUD_PICTURE;
  EXPECT_EQ(Mismatch(run.frame, expected), "") << "the frame against " << VUNKS_CARD_HUD_PICTURE;
}

// The program plays the same card match in a real window and saves the frame of that tick,
// which matches the same picture over the plate.
TEST(HudPictureTest, TheProgramInAWindowSavesTheSameCardHud) {
  const CardHudRun& run = PlayCardHud();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Frame frame, expected;
  const std::string error = RunProgramForFrame(CardMatchArguments(), run.tick, "CardHud", frame);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_TRUE(ReadPng(VUNKS_CARD_HUD_PICTURE, expected)) << "cannot read " << VUNKS_CARD_HUD_PICTURE;
  int compared = 0;
  const std::vector<bool> area = ComparedArea(frame, expected, run.plate, compared);
  EXPECT_GT(compared, 2000) << "the plate's pixels";
  EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << "the program's card HUD against "
                                                              << VUNKS_CARD_HUD_PICTURE;
}
#endif  // VUNKS_HUD_PICTURES_CARD_HUD
#if VUNKS_HUD_PICTURES_CARD_DETAIL
// ---- The card detail screen ----------------------------------------------------------------------

// The card detail screen pushed with card 1 in the first turn's InTurn (as the turn logic pushes
// an opponent's card), and the frame drawn once its panel has slid in over the paused, dimmed
// match.
constexpr uint32_t kCardDetailTick = 280;
// Logic updates from the push to the frame.
constexpr uint32_t kCardDetailUpdates = 40;

struct CardDetailRun {
  std::string error;
  bool open = false, paused = false;
  uint32_t tick = 0;  // the game tick of the frame
  Frame frame;
};

CardDetailRun PlayCardDetailOnce() {
  CardDetailRun run;
  const MatchSetUp setUp = FixedSetUp();
  PlayOffScreenMatch(setUp, run.error, [&](MatchRunner& runner, VunksVUDApp* app) {
    bool pushed = false;
    uint32_t updates = 0;
    for (uint32_t update = 1; update < 20000 && !runner.IsOver() && updates < kCardDetailUpdates; ++update) {
      if (!pushed && runner.GetGameTicks() == kCardDetailTick) {
        CardDetailScreen::ScreenStackPush(kCardHealthRations, 0, false);
        pushed = true;
      }
      if (pushed) ++updates;
      Tick(app, runner);
    }
    FrontendMan* man = FrontendMan::GetInstance();
    run.open = man && dynamic_cast<CardDetailScreen*>(man->GetCurrentScreen()) != nullptr;
    run.paused = PauseScreen::GetOutstandingPauses() > 0;
    run.tick = runner.GetGameTicks();
    if (!pushed) {
      run.error = "the match did not reach game tick " + std::to_string(kCardDetailTick);
    } else {
      const VunksTest::TempFolder shots("vunks-card-detail-picture");
      HideWindStreaks();
      DrawFrame(app);
      if (!Screenshot(shots.Path(), "CardDetail.bmp", run.frame)) run.error = "no screenshot";
    }
  });
  return run;
}

// The panel with card 1 large, its name and description, over the match darkened by the dimmer
// (the screen holding the nested pause), against CardDetailFrame.png.
TEST(HudPictureTest, OffScreenFrameWithTheCardDetailScreenShowsTheCardOverThePausedMatch) {
  const CardDetailRun run = PlayCardDetailOnce();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Dump("OffScreenCardDetail", run.frame);
  EXPECT_TRUE(run.open);
  EXPECT_TRUE(run.paused);
  EXPECT_EQ(run.tick, kCardDetailTick + kCardDetailUpdates);  // the tick the program's window shot takes
  Frame expected;
  ASSERT_TRUE(ExpectedPicture(VUNKS_CARD_DETAIL_PICTURE, run.frame, expected)) << "cannot read "
                                                                              << VUNKS_CARD_DETAIL_PICTURE;
  EXPECT_EQ(Mismatch(run.frame, expected), "") << "the frame against " << VUNKS_CARD_DETAIL_PICTURE;
}

// The program plays the same match in a real window with the screen pushed at the same game
// tick by its /CARDDETAIL switch, and the frame it saves at the same tick matches the same
// picture (less the wind streaks and the pointer).
TEST(HudPictureTest, TheProgramInAWindowSavesTheSameCardDetailScreen) {
  std::vector<std::string> args = FixedSetUpArguments();
  args.push_back("/CARDDETAIL:" + std::to_string(kCardDetailTick) + ",HealthRations");
  Frame frame, expected;
  const std::string error = RunProgramForFrame(args, kCardDetailTick + kCardDetailUpdates, "CardDetail", frame);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_TRUE(ReadPng(VUNKS_CARD_DETAIL_PICTURE, expected)) << "cannot read " << VUNKS_CARD_DETAIL_PICTURE;
  int compared = 0;
  // The card detail screen dims the paused match, and the streaks with it.
  const std::vector<bool> area = ComparedArea(frame, expected, PixelRect{0, 0, kWidth, kHeight}, compared, true);
  EXPECT_GT(compared, kWidth * kHeight * 9 / 10);
  EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << "the program's card detail screen against "
                                                              << VUNKS_CARD_DETAIL_PICTURE;
}
#endif  // VUNKS_HUD_PICTURES_CARD_DETAIL
#if VUNKS_HUD_PICTURES_DONKEY_USE
// ---- The Zozodo Vavozu's first-use picture -------------------------------------------------------

// The third campaign mission (/MISSION:3, a fixed land) with its human team's turns played from
// the pad script beside the match tests: the ready click, then the Zozodo Vavozu selected in the
// first turn, which opens its first-use picture on the run's fresh save. The frame of this game
// tick, with the picture standing over the paused, dimmed match (the game ticks go on under the
// pause, the match's clock does not).
constexpr uint32_t kDonkeyUseShotTick = 450;

// The program in a real window: the picture for the keyboard and mouse (272) inset in its box
// over the dimmed mission, against GoldenDonkeyUseFrame.png (less the wind streaks and the
// pointer); the same frame on every run, the program's clock following its frames.
TEST(HudPictureTest, TheProgramInAWindowShowsTheZozodoVavozuFirstUsePictureOverTheDimmedMission) {
  const std::vector<std::string> args = {"/MATCH", "/MISSION:3", "/PADS:" VUNKS_DONKEY_USE_PADS};
  Frame frame, expected;
  const std::string error = RunProgramForFrame(args, kDonkeyUseShotTick, "GoldenDonkeyUse", frame);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_TRUE(ExpectedPicture(VUNKS_DONKEY_USE_PICTURE, frame, expected)) << "cannot read "
                                                                          << VUNKS_DONKEY_USE_PICTURE;
  int compared = 0;
  const std::vector<bool> area = ComparedArea(frame, expected, PixelRect{0, 0, kWidth, kHeight}, compared, true);
  EXPECT_GT(compared, kWidth * kHeight * 9 / 10);
  EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << "the program's first-use picture against "
                                                              << VUNKS_DONKEY_USE_PICTURE;
}
#endif  // VUNKS_HUD_PICTURES_DONKEY_USE
#if VUNKS_HUD_PICTURES_PAUSE_SCREEN
// ---- The pause menu ------------------------------------------------------------------------------

// Escape taken in the first turn's InTurn, after the ready click and before the aim rises, and
// the frame drawn once the main page has slid in over the dimmed match. kEscapeUpdate is the
// logic update of the run at which the off-screen run takes it (checked there), which the
// program's /INPUT script gives it.
constexpr uint32_t kEscapeTick = 280, kPausedShotTick = 300, kEscapeUpdate = 562;

struct PauseScreenRun {
  std::string error;
  uint32_t state = 0, escapeUpdate = 0;
  bool open = false, onMainPage = false;
  Frame frame;  // the frame of kPausedShotTick
};

PauseScreenRun PlayPauseScreenOnce() {
  PauseScreenRun run;
  const MatchSetUp setUp = FixedSetUp();
  PlayOffScreenMatch(setUp, run.error, [&](MatchRunner& runner, VunksVUDApp* app) {
    for (uint32_t update = 1; update < 20000 && !runner.IsOver() && runner.GetGameTicks() < kPausedShotTick;
         ++update) {
      if (runner.GetGameTicks() == kEscapeTick && run.escapeUpdate == 0) {
        if (const BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) run.state = logic->GetMainState();
        run.escapeUpdate = update;
        // What the window's Escape key runs.
        RunFrontEndBackAction();
      }
      Tick(app, runner);
    }
    if (runner.GetGameTicks() != kPausedShotTick) {
      run.error = "the match did not reach game tick " + std::to_string(kPausedShotTick);
    } else {
      const PauseScreen* pause = PauseScreen::GetInstance();
      run.open = pause != nullptr;
      run.onMainPage = pause && pause->GetCurrentPage() == pause->GetMainPanel();
      const VunksTest::TempFolder shots("vunks-pause-screen-picture");
      HideWindStreaks();
      DrawFrame(app);
      if (!Screenshot(shots.Path(), "Pause.bmp", run.frame)) run.error = "no screenshot";
    }
  });
  return run;
}

// The main page (title, four buttons, the advert picture) over the match darkened by the dimmer,
// against PauseScreenFrame.png.
TEST(HudPictureTest, OffScreenFrameWithThePauseMenuShowsItsMainPageOverTheDimmedMatch) {
  const PauseScreenRun run = PlayPauseScreenOnce();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Dump("OffScreenPauseScreen", run.frame);
  EXPECT_EQ(run.state, BaseTurnLogic::kStateInTurn);
  EXPECT_EQ(run.escapeUpdate, kEscapeUpdate) << "the window test's script takes Escape at kEscapeUpdate";
  EXPECT_TRUE(run.open);
  EXPECT_TRUE(run.onMainPage);
  const char* rewrite = std::getenv("VUNKS_HUD_PICTURE_REWRITE");
  if (rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(VUNKS_PAUSE_SCREEN_PICTURE, run.frame));
    std::printf("wrote %s\n", VUNKS_PAUSE_SCREEN_PICTURE);
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_PAUSE_SCREEN_PICTURE, expected)) << "cannot read " << VUNKS_PAUSE_SCREEN_PICTURE;
  EXPECT_EQ(Mismatch(run.frame, expected), "") << "the frame against " << VUNKS_PAUSE_SCREEN_PICTURE;
}

// The program plays the same match in a real window, takes Escape from its /INPUT script at the
// same update and saves the frame of that tick, whose menu matches the same picture where it
// covers the match: the four buttons and the advert panel. (The match behind the dimmer runs on
// the program's own clock up to the Escape, so its commentary line and the birds over the water
// stand elsewhere.)
TEST(HudPictureTest, TheProgramInAWindowSavesTheSamePauseMenu) {
  const VunksTest::TempFolder shots("vunks-pause-screen-window");
  const std::string script = shots.Path() + "/Escape.txt";
  {
    std::ofstream out(script);
    out << kEscapeUpdate << " key down Escape\n" << kEscapeUpdate + 1 << " key up Escape\n";
  }
  std::vector<std::string> args = FixedSetUpArguments();
  const std::string shot = shots.Path() + "/Window.bmp";
  args.push_back("/UNPACED");
  args.push_back("/INPUT:" + script);
  args.push_back("/SHOT:" + std::to_string(kPausedShotTick) + "," + shot);
  ShellTest::XvfbServer server;
  ASSERT_TRUE(server.Start(kWidth, kHeight)) << server.GetError();
  ShellTest::ProgramRun program(args, WindowEnvironment(server, shots.Path()));
  ASSERT_TRUE(program.IsStarted());
  const bool seen = program.ReadUntil("saved the frame of game tick " + std::to_string(kPausedShotTick) + "\n");
  program.Signal(SIGTERM);
  program.Finish();
  ASSERT_TRUE(seen) << program.GetOutput();
  Frame frame, expected;
  ASSERT_TRUE(ReadBmp(shot, frame)) << shot;
  Dump("WindowPauseScreen", frame);
  ASSERT_TRUE(ReadPng(VUNKS_PAUSE_SCREEN_PICTURE, expected)) << "cannot read " << VUNKS_PAUSE_SCREEN_PICTURE;
  // The rectangles in the picture's rows from the top: the four buttons, the advert panel.
  struct Box {
    int left, top, right, bottom;
  };
  const Box boxes[] = {{168, 45, 306, 55}, {168, 68, 306, 78}, {168, 91, 306, 101}, {168, 114, 306, 124},
                       {24, 48, 132, 188}};
  std::vector<bool> area(static_cast<size_t>(kWidth) * kHeight, false);
  for (const Box& b : boxes)
    for (int y = b.top; y <= b.bottom; ++y)
      for (int x = b.left; x <= b.right; ++x) area[static_cast<size_t>(kHeight - 1 - y) * kWidth + x] = true;
  // The boxes' and texts' small tilts are drawn from the platform's random numbers, which the
  // program seeds from its clock: their outlines may stand a pixel apart, nothing more.
  int off = 0, compared = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!area[static_cast<size_t>(y) * kWidth + x]) continue;
      ++compared;
      off += NearLevel(frame.At(x, y), expected.At(x, y)) ? 0 : 1;
    }
  EXPECT_LT(off * 100, compared * 8) << off << " of " << compared << " pixels of the menu differ from "
                                     << VUNKS_PAUSE_SCREEN_PICTURE;
}
#endif  // VUNKS_HUD_PICTURES_PAUSE_SCREEN

#if VUNKS_HUD_PICTURES_LANDSCAPE
// A match whose generated land the player may shape: the landscape screen's seven buttons over
// the land once they have grown in. The land's seed is the clock's, here the frame clock's, so
// every run builds the same land.
TEST(HudPictureTest, OffScreenFrameOfAnEditableLandShowsTheLandscapeScreensSevenButtons) {
  Frame frame;
  std::string why;
  MatchSetUp setUp = FixedSetUp();
  setUp.level.clear();
  setUp.shapeLand = true;
  PlayOffScreenMatch(setUp, why, [&](MatchRunner& runner, VunksVUDApp* app) {
    constexpr uint32_t kShownTicks = 20;
    uint32_t shown = 0;
    for (uint32_t tick = 0; tick < 20000 && shown < kShownTicks; ++tick) {
      Tick(app, runner);
      const Q7_LandscapeScreen* screen = Q7_LandscapeScreen::GetInstance();
      if (screen && screen->GetState() == Q7_LandscapeScreen::kStateEditing) ++shown;
    }
    if (shown < kShownTicks) {
      why = "the landscape screen never offered its buttons";
    } else {
      const VunksTest::TempFolder shots("vunks-landscape-picture");
      HideWindStreaks();
      DrawFrame(app);
      if (!Screenshot(shots.Path(), "Landscape.bmp", frame)) why = "no screenshot";
    }
  });
  ASSERT_TRUE(why.empty()) << why;
  Dump("OffScreenLandscapeScreen", frame);
  const char* rewrite = std::getenv("VUNKS_HUD_PICTURE_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(WritePng(VUNKS_LANDSCAPE_SCREEN_PICTURE, frame));
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_LANDSCAPE_SCREEN_PICTURE, expected)) << "cannot read " << VUNKS_LANDSCAPE_SCREEN_PICTURE;
  EXPECT_EQ(Mismatch(frame, expected), "") << "the frame against " << VUNKS_LANDSCAPE_SCREEN_PICTURE;
}
#endif  // VUNKS_HUD_PICTURES_LANDSCAPE

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }

#if VUNKS_HUD_PICTURES_BONUS_WEAPON
// ---- The bonus-weapon card's screen ---------------------------------------------------------------

// The fixed set-up as a card match whose human team plays the bonus-weapon card at its first
// card choice: at its start of turn the card opens its picker over the match, which waits there
// for the player's choice.
std::vector<std::string> BonusMatchArguments() {
  std::vector<std::string> args = FixedSetUpArguments();
  args.emplace_back("/CARDS:BonusWeapon");
  return args;
}
// Game ticks after the screen opens: the panel has slid in and the dimmer faded in.
constexpr uint32_t kBonusShownTicks = 30;

struct BonusScreenRun {
  std::string error;
  uint32_t tick = 0;
  bool open = false;
  uint32_t cells = 0;
  // The turn's hand-over when the picker opened: on, its creature box shown.
  bool handOverAtOpen = false, vunkBoxAtOpen = false;
  PixelRect panel;
  Frame frame;
};

// The frame kBonusShownTicks after the picker opened, or (plain) the frame of tick of the same
// card match with no picker installed, where the card ends at once without a screen.
BonusScreenRun PlayBonusScreenOnce(bool plain, uint32_t plainTick = 0) {
  BonusScreenRun run;
  const MatchSetUp setUp = SetUpOf(BonusMatchArguments());
  PlayOffScreenMatch(setUp, run.error, [&](MatchRunner& runner, VunksVUDApp* app) {
    if (plain) IBonusWeaponPicker::Install(nullptr);
    uint32_t openedAt = 0;
    for (uint32_t update = 0; update < 20000 && !runner.IsOver(); ++update) {
      if (plain && runner.GetGameTicks() >= plainTick) break;
      if (!plain && openedAt == 0 && BonusWeaponScreen::GetInstance()) {
        openedAt = runner.GetGameTicks();
        if (const Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance()) {
          run.handOverAtOpen = hotSeat->IsHandOverActive();
          run.vunkBoxAtOpen = hotSeat->GetVunkBox() && hotSeat->GetVunkBox()->IsShown();
        }
      }
      if (!plain && openedAt != 0 && runner.GetGameTicks() >= openedAt + kBonusShownTicks) break;
      Tick(app, runner);
    }
    const BonusWeaponScreen* screen = BonusWeaponScreen::GetInstance();
    run.open = screen != nullptr;
    if (!plain && !screen) {
      run.error = "the card match opened no bonus-weapon screen";
      return;
    }
    if (plain) IBonusWeaponPicker::Install(&BonusWeaponScreen::Picker());
    run.tick = runner.GetGameTicks();
    if (const IWeaponsPanel* panel = screen ? screen->GetWeaponsPanel() : nullptr)
      if (const GridList* grid = panel->GetGrid()) run.cells = grid->GetItemCount();
    bool found = false;
    const auto at = [&](const char* edge) { return ScreenEdgeManager::FindEdgePosition(edge, &found); };
    run.panel = ToPixels(at("WeaponsPanelEdge_Left"), at("WeaponsPanelEdge_Bottom"), at("WeaponsPanelEdge_Right"),
                         at("WeaponsPanelEdge_Top"));
    const VunksTest::TempFolder shots("vunks-bonus-weapon-picture");
    HideWindStreaks();
    DrawFrame(app);
    if (!Screenshot(shots.Path(), "Bonus.bmp", run.frame)) run.error = "no screenshot";
  });
  return run;
}

const BonusScreenRun& PlayBonusScreen() {
  static const BonusScreenRun run = PlayBonusScreenOnce(false);
  return run;
}

// The 48 cells under "Choose a Weapon" over the dimmed match, against BonusWeaponFrame.png, with
// the turn's hand-over (its creature box, its line and its band) gone before the picker opened;
// the match beside the panel is brighter at the same tick without the picker.
TEST(HudPictureTest, OffScreenFrameWithTheBonusWeaponScreenShowsTheArsenalOverTheDimmedMatch) {
  const BonusScreenRun& run = PlayBonusScreen();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Dump("OffScreenBonusWeapon", run.frame);
  EXPECT_TRUE(run.open);
  EXPECT_EQ(run.cells, 48u);
  EXPECT_FALSE(run.handOverAtOpen);
  EXPECT_FALSE(run.vunkBoxAtOpen);
  Frame expected;
  ASSERT_TRUE(ExpectedPicture(VUNKS_BONUS_WEAPON_PICTURE, run.frame, expected)) << "cannot read "
                                                                              << VUNKS_BONUS_WEAPON_PICTURE;
  EXPECT_EQ(Mismatch(run.frame, expected), "") << "the frame against " << VUNKS_BONUS_WEAPON_PICTURE;
  const BonusScreenRun plain = PlayBonusScreenOnce(true, run.tick);
  ASSERT_TRUE(plain.error.empty()) << plain.error;
  Dump("OffScreenWithoutBonusWeapon", plain.frame);
  EXPECT_FALSE(plain.open);
  const PixelRect& p = run.panel;
  for (const auto& [x0, x1] : {std::pair{0, p.x0}, std::pair{p.x1, static_cast<int>(kWidth)}})
    EXPECT_LT(MeanLevel(run.frame, x0, p.y0, x1, p.y1), MeanLevel(plain.frame, x0, p.y0, x1, p.y1) - 10.0) << x0;
}

// The program plays the same card match in a real window and saves the frame of that tick,
// which matches the same picture over the panel.
TEST(HudPictureTest, TheProgramInAWindowSavesTheSameBonusWeaponScreen) {
  const BonusScreenRun& run = PlayBonusScreen();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Frame frame, expected;
  const std::string error = RunProgramForFrame(BonusMatchArguments(), run.tick, "BonusWeapon", frame);
  ASSERT_TRUE(error.empty()) << error;
  Dump("WindowBonusWeapon", frame);
  ASSERT_TRUE(ReadPng(VUNKS_BONUS_WEAPON_PICTURE, expected)) << "cannot read " << VUNKS_BONUS_WEAPON_PICTURE;
  int compared = 0;
  std::vector<bool> area = ComparedArea(frame, expected, run.panel, compared);
  // Less the window's pointer at the display's centre.
  for (int y = kHeight / 2 - 32; y <= kHeight / 2 + 4; ++y)
    for (int x = kWidth / 2 - 4; x <= kWidth / 2 + 24; ++x) area[static_cast<size_t>(y) * kWidth + x] = false;
  // Less the wind streaks under the dimmer, which the expected picture hides: grey bars well
  // lighter than the picture, with their dark outlines around them. Where they fall follows the
  // presentation generator, which every screen shown before (the hand screen) draws from.
  std::vector<bool> streak(area.size(), false);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = frame.At(x, y);
      const uint8_t* e = expected.At(x, y);
      const bool grey = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) <= 12;
      if (grey && p[0] >= e[0] + 30 && p[1] >= e[1] + 30 && p[2] >= e[2] + 30)
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx)
            if (x + dx >= 0 && x + dx < kWidth && y + dy >= 0 && y + dy < kHeight)
              streak[static_cast<size_t>(y + dy) * kWidth + x + dx] = true;
    }
  for (size_t i = 0; i < area.size(); ++i)
    if (streak[i]) area[i] = false;
  EXPECT_GT(compared, kWidth * kHeight / 4) << "the panel's pixels";
  const int differing = DifferingIn(frame, expected, area, compared);
  EXPECT_LT(differing, compared / 100)
      << Mismatch(frame, expected, &area, &NearLevel) << " (the program's bonus-weapon screen against "
      << VUNKS_BONUS_WEAPON_PICTURE << ")";
}
#endif  // VUNKS_HUD_PICTURES_BONUS_WEAPON
