// Keyboard and mouse end to end through the player's path (SDL's queue, the keyboard and mouse,
// the translator, the pad record, the screens' navigation and pointer passes), over the game's
// real front end in this process: two screen doubles, A with two buttons linked left and right,
// the first pushing B, and B with a back callback that returns to A; an /INPUT script's click in
// the pad record; and a three-page screen with a modal panel sliding in, in a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "ControlsPicture.h"
#include "InProcessShell.h"
#include "PopUpPicture.h"
#include "CellsPicture.h"
#include "RichControlsPicture.h"
#include "ScreenPicture.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/InputScript.h"
#include "XApp/XEntityClass.h"
#include "XBase/Zelmo.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "Support/PictureFrame.h"
#include "XvfbServer.h"

namespace {

const _ZELGUID CLSID_InputScreenA = {0x5eb1a001, 0x7c01, 0x4e01, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
const _ZELGUID CLSID_InputScreenB = {0x5eb1a001, 0x7c01, 0x4e01, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}};

// Where A's buttons stand about the display's centre, and their size.
constexpr float kButtonX[2] = {-100, 100};
constexpr float kButtonW = 120, kButtonH = 60;
// A's makings, counted, and the second button's presses.
int g_ScreensMadeA = 0;
int g_SecondPressed = 0;

class InputScreenA : public BaseScreen {
  ZEL_DECLARE_CLASS(InputScreenA, XEntityClass)

 public:
  void Initialize() override {
    BaseScreen::Initialize();
    ++g_ScreensMadeA;
    const char* names[2] = {"First", "Second"};
    for (int i = 0; i < 2; ++i) {
      ZelPtr<BaseWindow> button(new BaseWindow);
      button->SetName(names[i]);
      button->SetFocusable(true);
      GetRootWindow()->AddChild(button.Get());
      button->SetSize(kButtonW, kButtonH);
      button->SetPosition(kButtonX[i], 0, 0);
      button->AddFingerPoints(0, true,
                              i == 0 ? GenericCallback::ZeroParam<InputScreenA>::Make(&InputScreenA::ShowB, this)
                                     : GenericCallback::ZeroParam<InputScreenA>::Make(&InputScreenA::PressSecond, this),
                              0, 0, kButtonW, kButtonH);
    }
    ControlNavigationMap& map = GetNavigation();
    map.SetLinks("First", "R", "Second");
    map.SetLinks("Second", "L", "First");
    map.SetSelected("First");
  }
  void ShowB() {
    FrontendMan* man = FrontendMan::GetInstance();
    man->PushScreenStack(new FrontendMan::ScreenStack("InputScreenB", CLSID_InputScreenB));
    man->ShowTopScreen();
  }
  void PressSecond() { ++g_SecondPressed; }
};

class InputScreenB : public BaseScreen {
  ZEL_DECLARE_CLASS(InputScreenB, XEntityClass)

 public:
  void Initialize() override {
    BaseScreen::Initialize();
    SetBackCallback(GenericCallback::ZeroParam<InputScreenB>::Make(&InputScreenB::Back, this));
  }
  void Back() { ReturnToPreviousScreen(); }
};

}  // namespace

ZEL_CLASS_RECORD(InputScreenA, "InputScreenA", CLSID_InputScreenA, &g_VunksVUDUnit, 0);
XEntityClass InputScreenA::s_Class(&s_InputScreenA_Record, BaseScreen::StaticClass(), &ZelFactory<InputScreenA>);
ZEL_CLASS_RECORD(InputScreenB, "InputScreenB", CLSID_InputScreenB, &g_VunksVUDUnit, 0);
XEntityClass InputScreenB::s_Class(&s_InputScreenB_Record, BaseScreen::StaticClass(), &ZelFactory<InputScreenB>);

namespace {

using ShellTest::InProcessShell;

std::string Focused(InProcessShell& shell) {
  std::string name;
  shell.WithLogic([&name] {
    FrontendMan* man = FrontendMan::GetInstance();
    if (BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr) name = screen->GetNavigation().GetSelected().c_str();
  });
  return name;
}

// SDL's dummy driver, or the x11 one on the tests' X server; false when there is no server.
bool ChooseDriver(bool windowed) {
  if (!windowed) return setenv("SDL_VIDEODRIVER", "dummy", 1) == 0;
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  EXPECT_FALSE(server->GetDisplay().empty()) << server->GetError();
  return !server->GetDisplay().empty() && setenv("SDL_VIDEODRIVER", "x11", 1) == 0;
}

void DriveTwoScreens(bool windowed) {
  ASSERT_TRUE(ChooseDriver(windowed));
  g_ScreensMadeA = g_SecondPressed = 0;
  InProcessShell shell(windowed);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  shell.WithLogic([] {
    ZelRegisterClass(InputScreenA::StaticClass());
    ZelRegisterClass(InputScreenB::StaticClass());
    ZelRegisterPendingClasses();
  });
  ASSERT_TRUE(shell.OpenScreen(CLSID_InputScreenA, "InputScreenA")) << "current: " << shell.CurrentScreenClass();
  shell.Frames(5);
  EXPECT_EQ(Focused(shell), "First");

  // The arrows move the focus along the links, and back.
  shell.Key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(Focused(shell), "Second");
  shell.Key(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Focused(shell), "First");

  // Return on the focused button shows B; Escape runs B's back callback: A again, made afresh,
  // its start control focused.
  shell.Key(SDL_SCANCODE_RETURN, 4);
  EXPECT_EQ(shell.CurrentScreenClass(), "InputScreenB");
  shell.Key(SDL_SCANCODE_ESCAPE, 4);
  EXPECT_EQ(shell.CurrentScreenClass(), "InputScreenA");
  EXPECT_EQ(g_ScreensMadeA, 2);
  EXPECT_EQ(Focused(shell), "First");

  // The mouse over the second button takes the focus there; a click on the first shows B.
  shell.MoveTo(kButtonX[0], 0);
  shell.Frames(2);
  shell.MoveTo(kButtonX[1], 0);
  shell.Frames(2);
  EXPECT_EQ(Focused(shell), "Second");
  EXPECT_EQ(g_SecondPressed, 0) << "hovering presses nothing";
  shell.Click(kButtonX[0], 0);
  shell.Frames(3);
  EXPECT_EQ(shell.CurrentScreenClass(), "InputScreenB");
  EXPECT_EQ(g_SecondPressed, 0);
}

// An /INPUT script played as the program plays it reaches the pad record the screens read: the
// software cursor shown, a move to the display's centre and the left button held from update 3
// to 5 show as the pointer button down, one update on, and its bytes at the centre.
void PlayAScriptedClick(bool windowed) {
  ASSERT_TRUE(ChooseDriver(windowed));
  InProcessShell shell(windowed);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_TRUE(shell.OpenScreen(*BaseScreen::StaticClass()->GetClassId(), "BaseScreen"));
  float width = 0, height = 0;
  shell.WithLogic([&] {
    OSXMouse::GetInstance()->ShowCursor();
    OSXMouse::GetInstance()->TakeTouchArea();
    width = OSXMouse::GetInstance()->GetTouchAreaWidth();
    height = OSXMouse::GetInstance()->GetTouchAreaHeight();
  });
  shell.Frames(2);
  std::vector<InputScriptEvent> events;
  std::string error;
  const std::string script = "1 move " + std::to_string(static_cast<int>(width / 2)) + " " +
                             std::to_string(static_cast<int>(height / 2)) + "\n3 button down left\n5 button up left\n";
  ASSERT_TRUE(ParseInputScript(script, "click", events, error)) << error;
  InputScriptPlayer player(events);
  std::vector<bool> down;
  PadState centre;
  for (uint32_t update = 1; update <= 7; ++update) {
    shell.Play(player, update);
    shell.Frame();
    shell.WithLogic([&] {
      PadState record;
      GetUiHooks().getPadStateForPad(record, 0, GetFrameworkHooks().getActivePad());
      down.push_back((record.down & 0x10000) != 0);
      if (update == 5) centre = record;
    });
  }
  // Played before update 3 and 5, the button shows from the pad record after update 3, as a
  // player's press does: the logic update takes the devices' input into the record it gathers next.
  EXPECT_EQ(down, (std::vector<bool>{false, false, false, true, true, false, false}));
  EXPECT_LE(std::abs(static_cast<int8_t>(centre.analogue[4])), 1) << "the pointer at the display's centre";
  EXPECT_LE(std::abs(static_cast<int8_t>(centre.analogue[5])), 1);
}

// The grids of the controls' pictures through SDL's queue: the arrows move the grid's selection
// and scroll it into view, Return activates the selected cell, the wheel over the grid scrolls
// it, a click on the selector's value cycles it; each callback runs once.
TEST(ScreenInputTest, KeysAndTheMouseDriveTheGridsHeadless) {
  namespace ControlsPicture = ShellTest::ControlsPicture;
  ASSERT_TRUE(ChooseDriver(false));
  InProcessShell shell(false, ShellTest::ScreenPicture::kWidth, ShellTest::ScreenPicture::kHeight);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(ControlsPicture::Open(shell), "");
  ASSERT_EQ(ControlsPicture::ShowGrids(shell), "");
  shell.Frames(3);
  ControlsPicture::GridsSeen seen;
  ASSERT_EQ(ControlsPicture::SeeGrids(shell, seen), "");
  EXPECT_EQ(seen.selection, 0u);
  EXPECT_TRUE(seen.focused);
  const struct {
    SDL_Scancode key;
    uint32_t selection;
    float target;
  } steps[] = {{SDL_SCANCODE_DOWN, 2, 0}, {SDL_SCANCODE_DOWN, 4, 0}, {SDL_SCANCODE_DOWN, 6, 1}, {SDL_SCANCODE_RIGHT, 7, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.selection);
    shell.Key(step.key, 3);
    ASSERT_EQ(ControlsPicture::SeeGrids(shell, seen), "");
    EXPECT_EQ(seen.selection, step.selection);
    EXPECT_FLOAT_EQ(seen.target, step.target);
  }
  EXPECT_EQ(seen.presses, 0) << "moving runs nothing";
  shell.Key(SDL_SCANCODE_RETURN, 4);
  ASSERT_EQ(ControlsPicture::SeeGrids(shell, seen), "");
  EXPECT_EQ(seen.presses, 1) << "the selected cell once";
  // The wheel over the grid's seventh cell (shown in the second visible line), turned one
  // notch towards the player (down): one line on.
  shell.MoveTo(seen.cellX[7], seen.cellY[7]);
  shell.Frames(2);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  shell.Push(wheel, 3);
  ASSERT_EQ(ControlsPicture::SeeGrids(shell, seen), "");
  EXPECT_FLOAT_EQ(seen.target, 2);
  EXPECT_EQ(seen.presses, 1);
  // A click on the selector's value: High cycles to Low, its callback once.
  EXPECT_EQ(seen.level, 2);
  shell.Click(seen.valueX, seen.valueY);
  shell.Frames(2);
  ASSERT_EQ(ControlsPicture::SeeGrids(shell, seen), "");
  EXPECT_EQ(seen.level, 0);
  EXPECT_EQ(seen.presses, 2);
}

TEST(ScreenInputTest, KeysAndTheMouseDriveTwoScreensHeadless) { DriveTwoScreens(false); }

TEST(ScreenInputTest, AScriptedClickReachesThePadRecordHeadless) { PlayAScriptedClick(false); }

TEST(ScreenInputTest, AScriptedClickReachesThePadRecordInAWindow) { PlayAScriptedClick(true); }

// The three-page screen with its modal panel half way in, in a window: the frame the render
// manager saves (its 16-bit target) matches ScreenFrame.png beside this file, which the
// off-screen picture test (ScreenPictureTests) draws and rewrites, within a level of that
// target.
TEST(ScreenInputTest, AThreePageScreenWithAModalPanelHalfShownInAWindow) {
  ASSERT_TRUE(ChooseDriver(true));
  InProcessShell shell(true);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  const ShellTest::ScreenPicture::Shot shot = ShellTest::ScreenPicture::TakeHalfShown(shell, ShellTest::ScreenPicture::ReadFrom::kWindow);
  ASSERT_EQ(shot.error, "");
  ShellTest::ScreenPicture::ExpectWhatItDraws(shot);
  VunksTest::Frame expected;
  const char* path = ShellTest::ScreenPicture::ExpectedPath();
  ASSERT_TRUE(VunksTest::ReadPng(path, expected)) << "cannot read " << path;
  EXPECT_EQ(VunksTest::Mismatch(shot.frame, expected, nullptr, &VunksTest::NearLevel), "");
}

TEST(ScreenInputTest, KeysAndTheMouseDriveTwoScreensInAWindow) { DriveTwoScreens(true); }

// The controls' pictures in a window: the frame the render manager saves matches the picture
// beside this file that the off-screen picture test draws and rewrites, within a level of the
// 16-bit target.
void ExpectControlsInAWindow(ShellTest::ControlsPicture::Picture picture) {
  ASSERT_TRUE(ChooseDriver(true));
  InProcessShell shell(true);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(ShellTest::ControlsPicture::Open(shell), "");
  VunksTest::Frame frame;
  ASSERT_EQ(ShellTest::ControlsPicture::Draw(shell, picture, ShellTest::ScreenPicture::ReadFrom::kWindow, frame), "");
  VunksTest::Frame expected;
  const char* path = ShellTest::ControlsPicture::ExpectedPath(picture);
  ASSERT_TRUE(VunksTest::ReadPng(path, expected)) << "cannot read " << path;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, nullptr, &VunksTest::NearLevel), "");
}

// Boxes in four looks, a static-text button and a ticker.
TEST(ScreenInputTest, TheControlsScreenInAWindow) { ExpectControlsInAWindow(ShellTest::ControlsPicture::Picture::kControls); }

// A boxed static text, an area text with a red first word, a scrolled multi-line text and a box.
TEST(ScreenInputTest, TheTextControlsInAWindow) { ExpectControlsInAWindow(ShellTest::ControlsPicture::Picture::kTextCore); }

// Icon and text buttons in three arrangements and looks, a shadowed graphic, a picture file, an
// experience bar counting and a text entry being edited with its overlay.
TEST(ScreenInputTest, TheIconControlsWithAnEntryBeingEditedInAWindow) {
  ExpectControlsInAWindow(ShellTest::ControlsPicture::Picture::kIconControls);
}

// Grids of text cells, a toggle and a selector, scrolled by half a line, with a panel half slid in.
TEST(ScreenInputTest, GridsScrolledHalfALineWithAPanelHalfSlidInInAWindow) {
  ExpectControlsInAWindow(ShellTest::ControlsPicture::Picture::kGridsAndPanel);
}

// A two-button pop-up with a title and a message, an icon toggle in each state and a team button.
TEST(ScreenInputTest, APopUpAndTheTemplatesWidgetsInAWindow) {
  ASSERT_TRUE(ChooseDriver(true));
  InProcessShell shell(true);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(ShellTest::PopUpPicture::Open(shell), "");
  VunksTest::Frame frame;
  ShellTest::PopUpPicture::Seen seen;
  ASSERT_EQ(ShellTest::PopUpPicture::Draw(shell, ShellTest::ScreenPicture::ReadFrom::kWindow, frame, seen), "");
  VunksTest::Frame expected;
  const char* path = ShellTest::PopUpPicture::ExpectedPath();
  ASSERT_TRUE(VunksTest::ReadPng(path, expected)) << "cannot read " << path;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, nullptr, &VunksTest::NearLevel), "");
}

// The rich controls with the broadcast banner fully open over them, in a window against the
// picture ScreenPictureTests holds off-screen.
TEST(ScreenInputTest, TheRichControlsUnderTheBannerInAWindow) {
  namespace Rich = ShellTest::RichControlsPicture;
  ASSERT_TRUE(ChooseDriver(true));
  InProcessShell shell(true);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(Rich::Open(shell), "");
  VunksTest::Frame frame;
  Rich::Seen seen;
  ASSERT_EQ(Rich::Draw(shell, ShellTest::ScreenPicture::ReadFrom::kWindow, frame, seen), "");
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(Rich::ExpectedPath(), expected)) << "cannot read " << Rich::ExpectedPath();
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, nullptr, &VunksTest::NearLevel), "");
}

// The grid cells in a window against the picture ScreenPictureTests holds off-screen.
TEST(ScreenInputTest, TheGridCellsInAWindow) {
  namespace Cells = ShellTest::CellsPicture;
  ASSERT_TRUE(ChooseDriver(true));
  InProcessShell shell(true);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(Cells::Open(shell), "");
  VunksTest::Frame frame;
  Cells::Seen seen;
  ASSERT_EQ(Cells::Draw(shell, ShellTest::ScreenPicture::ReadFrom::kWindow, frame, seen), "");
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(Cells::ExpectedPath(), expected)) << "cannot read " << Cells::ExpectedPath();
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, nullptr, &VunksTest::NearLevel), "");
}

// The first chapter's introduction pushed through its entry over a screen, in a window: the
// pop-up with the Beach's text and its OK button.
//
// Regenerating the picture: VUNKS_CELLS_PICTURE_REWRITE=1
// build/tests/Main/Platform/Shell/Screens/ScreenInputTests --gtest_filter='*CampaignIntro*'
// writes it; look at it, then commit it.
TEST(ScreenInputTest, TheCampaignIntroInAWindow) {
  namespace Cells = ShellTest::CellsPicture;
  ASSERT_TRUE(ChooseDriver(true));
  InProcessShell shell(true);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_EQ(Cells::Open(shell), "");
  VunksTest::Frame frame;
  std::string message;
  ASSERT_EQ(Cells::DrawIntro(shell, ShellTest::ScreenPicture::ReadFrom::kWindow, frame, message), "");
  EXPECT_NE(message.find("The Beach is where"), std::string::npos) << message;
  if (Cells::Rewrite()) {
    ASSERT_TRUE(VunksTest::WritePng(Cells::ExpectedIntroPath(), frame));
    GTEST_SKIP() << "wrote " << Cells::ExpectedIntroPath();
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(Cells::ExpectedIntroPath(), expected)) << "cannot read " << Cells::ExpectedIntroPath();
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, nullptr, &VunksTest::NearLevel), "");
}

// A list box of legacy rows with a yes/no prompt over it.
TEST(ScreenInputTest, TheLegacyMenuWithAPromptInAWindow) {
  ExpectControlsInAWindow(ShellTest::ControlsPicture::Picture::kLegacyMenu);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  unsetenv("WAYLAND_DISPLAY");
  return RUN_ALL_TESTS();
}
