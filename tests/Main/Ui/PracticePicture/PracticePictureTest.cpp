// The practice introduction in pictures: the firing range started from the front end as the
// program's /PRACTICE switch starts it (StartPracticeGame, seed 1), kShotUpdate logic updates
// after the front end came up, when the introduction's pop-up panel has slid in over the land:
// - in this process, on llvmpipe through SDL's off-screen driver (EGL), drawn as the program
//   draws (both passes into its 16-bit off-screen target), the frame matches PracticeFrame.png
//   beside this file within the renderer's picture tolerance; the panel stands on the prompt
//   screen with "FEText.PracticeText", the match waits behind it, and a key press closes it and
//   lets the match start;
// - the program shows the same in a real window on an X server of the test's own and saves the
//   frame of that update (/SHOT), which matches the same picture over the panel.
//
// This process runs the engine clock on the frames (20 ms a frame) and hides the backdrop's wind
// streaks, so that its frame is the same in every run; the program runs on the wall clock, so its
// frame is compared over the panel only, less the streaks' white and the window's pointer at the
// display's centre.
//
// Regenerating the picture (after a change that moves what the panel or the land draws, on
// purpose): VUNKS_PRACTICE_PICTURE_REWRITE=1 build/tests/Main/Ui/PracticePicture/PracticePictureTests
// --gtest_filter='*OffScreen*' writes the frame to PracticeFrame.png; look at it, then commit it.
// VUNKS_PRACTICE_PICTURE_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "Support/NullAudioMan.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/GameLogic.h"
#include "VunksVUD/App/PracticeStart.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "XBase/XUnit.h"
#include "WindowShot.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;  // the display; a multiple of 4 across (no row padding)
// Logic updates after the front end came up: the game is up and the panel has slid in.
constexpr uint32_t kShotUpdate = 250;
// The seed /PRACTICE plays.
constexpr uint32_t kPracticeSeed = 1;

using VunksTest::Frame;
using VunksTest::Mismatch;
using VunksTest::NearLevel;
using VunksTest::ReadPng;
using VunksTest::WritePng;

void Dump(const std::string& name, const Frame& frame) {
  const char* folder = std::getenv("VUNKS_PRACTICE_PICTURE_DUMP");
  if (folder && *folder) {
    EXPECT_TRUE(WritePng(std::string(folder) + "/" + name + ".png", frame)) << name;
  }
}

using VunksTest::DrawGameFrame;
using VunksTest::HideWindStreaks;
using VunksTest::SaveGameFrame;

// Pixels of an edge's place (the layout's origin is the display's centre).
int PixelX(const std::string& edge) {
  return static_cast<int>(ScreenEdgeManager::FindEdgePosition(edge.c_str()) + static_cast<float>(kWidth) / 2);
}
int PixelY(const std::string& edge) {
  return static_cast<int>(ScreenEdgeManager::FindEdgePosition(edge.c_str()) + static_cast<float>(kHeight) / 2);
}

// What the off-screen run saw.
struct PracticeRun {
  std::string error;
  Frame frame;                 // the frame of kShotUpdate
  bool busy = false, shown = false;
  std::string message;         // the panel's message text
  uint32_t modeAtShot = 0;     // the game logic's mode then
  bool turnLogicAtShot = false;
  int panel[4] = {};           // the panel's rectangle in pixels: left, bottom, right, top
  bool closed = false;         // the panel gone after the key press
  bool started = false;        // and the match running
};

// The introduction's panel on the prompt screen (the first pop-up on it), or null.
Q7_PopUpPanel* IntroPanel() {
  GenericScreen* prompt = GenericScreen::GetInstance();
  if (!prompt) return nullptr;
  for (uint32_t i = 0; i < BaseScreen::kMaxPanels; ++i)
    if (auto* panel = dynamic_cast<Q7_PopUpPanel*>(prompt->GetPanel(BaseScreen::kFirstPanelIndex + static_cast<int32_t>(i))))
      return panel;
  return nullptr;
}

PracticeRun PlayOnce() {
  PracticeRun run;
  std::string saves;
  run.error = VunksTest::StartOffScreenGame(kWidth, kHeight, saves);
  if (!run.error.empty()) {
    VunksTest::EndOffScreenGame();
    return run;
  }
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  // As the program counts: the logic updates since the one after which the front end was seen
  // up, the practice started right then.
  int64_t frontEndAt = -1;
  uint32_t updates = 0;
  const auto tick = [&] {
    DrawGameFrame(app);
    app->AppLogicUpdate(20);
    ++updates;
    const GameFlow* flow = GameFlow::GetInstance();
    if (frontEndAt < 0 && flow && flow->GetState() == GameFlow::kStateFrontEnd) {
      frontEndAt = updates;
      StartPracticeGame(kPracticeSeed);
    }
  };
  while (updates < 5000 && (frontEndAt < 0 || updates - frontEndAt < kShotUpdate)) tick();
  const GameLogic* logic = GameLogic::GetInstance();
  GenericScreen* prompt = GenericScreen::GetInstance();
  Q7_PopUpPanel* panel = IntroPanel();
  if (frontEndAt < 0 || !logic || !prompt || !panel) {
    run.error = "no practice introduction " + std::to_string(kShotUpdate) + " updates after the front end";
  } else {
    run.busy = prompt->IsBusy();
    run.shown = panel->HasPanelFlag(BasePanel::kShown);
    if (Q7_StaticText* message = panel->GetMessage()) run.message = message->GetText().c_str();
    run.modeAtShot = logic->GetMode();
    run.turnLogicAtShot = BaseTurnLogic::GetInstance() != nullptr;
    const std::string n = std::string(panel->GetName().c_str()).substr(5);  // "PopUp<n>"
    run.panel[0] = PixelX("PopUpNotificationLeft" + n);
    run.panel[1] = PixelY("PopUpNotificationBottom" + n);
    run.panel[2] = PixelX("PopUpNotificationRight" + n);
    run.panel[3] = PixelY("PopUpNotificationTop" + n);
    const VunksTest::TempFolder shots("vunks-practice-picture");
    HideWindStreaks();
    DrawGameFrame(app);
    if (!SaveGameFrame(shots.Path(), "Practice.bmp", run.frame)) run.error = "no screenshot";
    // A key press closes it; the match then starts.
    OSXKeyboard::SetFrontEndKey(ControlNavigationMap::kKeySelect);
    for (int i = 0; i < 300 && !(run.closed && run.started); ++i) {
      tick();
      run.closed = IntroPanel() == nullptr;
      const GameLogic* now = GameLogic::GetInstance();
      run.started = now && now->GetMode() == GameLogic::kModeRunning && BaseTurnLogic::GetInstance();
    }
  }
  DestroyGameApplication();
  std::error_code ignored;
  std::filesystem::remove_all(saves, ignored);
  VunksTest::EndOffScreenGame();
  return run;
}

const PracticeRun& Play() {
  static const PracticeRun run = PlayOnce();
  return run;
}

TEST(PracticePictureTest, OffScreenFrameShowsTheIntroductionOverTheLandAndAPressStartsTheMatch) {
  const PracticeRun& run = Play();
  ASSERT_TRUE(run.error.empty()) << run.error;
  Dump("OffScreenPractice", run.frame);
  EXPECT_TRUE(run.shown);
  EXPECT_TRUE(run.busy);
  EXPECT_EQ(run.message.rfind("Practice makes perfect.", 0), 0u) << "\"FEText.PracticeText\" looked up: " << run.message;
  // The match waits behind it.
  EXPECT_EQ(run.modeAtShot, GameLogic::kModeIntroScreens);
  EXPECT_FALSE(run.turnLogicAtShot);

  const char* rewrite = std::getenv("VUNKS_PRACTICE_PICTURE_REWRITE");
  if (rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(VUNKS_PRACTICE_PICTURE, run.frame));
    std::printf("wrote %s\n", VUNKS_PRACTICE_PICTURE);
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(VUNKS_PRACTICE_PICTURE, expected)) << "cannot read " << VUNKS_PRACTICE_PICTURE;
  EXPECT_EQ(Mismatch(run.frame, expected), "") << "the frame against " << VUNKS_PRACTICE_PICTURE;

  EXPECT_TRUE(run.closed) << "the key press closes the introduction";
  EXPECT_TRUE(run.started) << "and the match starts";
}

TEST(PracticePictureTest, TheProgramInAWindowShowsTheSameIntroduction) {
  const PracticeRun& run = Play();
  ASSERT_TRUE(run.error.empty()) << run.error;
  const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow({"/PRACTICE"}, kShotUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  const Frame& frame = shot.frame;
  Frame expected;
  Dump("WindowPractice", frame);
  ASSERT_TRUE(ReadPng(VUNKS_PRACTICE_PICTURE, expected)) << "cannot read " << VUNKS_PRACTICE_PICTURE;
  // Over the panel (the land behind it is still fading in on the program's wall clock), less
  // its slanted sides and tilted top and bottom, a wind streak's white and the pointer (its tip
  // at the centre, up and left of its body).
  constexpr int kSlant = 20, kTilt = 6;
  std::vector<bool> area(static_cast<size_t>(kWidth) * kHeight, false);
  int compared = 0;
  for (int y = std::max(0, run.panel[1] + kTilt); y < std::min(kHeight, run.panel[3] - kTilt); ++y)
    for (int x = std::max(0, run.panel[0] + kSlant); x < std::min(kWidth, run.panel[2] - kSlant); ++x) {
      if (VunksTest::WindowOnlyPixel(frame, expected, x, y)) continue;
      area[static_cast<size_t>(y) * kWidth + x] = true;
      ++compared;
    }
  EXPECT_GT(compared, kWidth * kHeight / 4) << "the panel's pixels";
  EXPECT_EQ(Mismatch(frame, expected, &area, &NearLevel), "") << "the program's introduction against "
                                                               << VUNKS_PRACTICE_PICTURE;
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
