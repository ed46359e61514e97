// The legacy pop-up windows on a screen of their own under a front-end manager, driven frame by
// frame (the task tree's logic, the screen's pointer pass, the graphic updates) with a scripted
// pad and no waiting: the prompts' layout, answering once, closing by name, the plain pop-up
// that hides itself, the picture prompt, and the mouse and legacy cursor on a prompt's buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/PopUp.h"
#include "VunksVUD/Ui/PopupConfirmWindow.h"
#include "VunksVUD/Ui/PopupWindow.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"

namespace {

// The pad record the tests script. It keeps its values from frame to frame, so a pressed pointer
// stays pressed until a test writes something else; SetUp resets it so no press carries over from
// the previous test.
PadState g_Pad;
// Gives the same scripted record whichever pad index is asked for, and 0 as its result.
uint32_t FillPad(PadState& record, uint32_t, uint32_t) {
  record = g_Pad;
  return 0;
}
bool GameRunning() { return false; }
uint32_t InputMethod(uint32_t) { return 0; }

// What the callbacks saw when they ran.
struct Answers {
  BaseScreen* screen = nullptr;
  std::vector<std::string> calls;
  // Takes its snapshot at the moment the callback runs, which is how the tests prove order. "yes
  // closed gone" means the screen had already dropped its pop-up and the root had no child called
  // "Prompt"; "yes open in tree" means the pop-up was still there. The name is fixed, so a test
  // relying on this must call its pop-up "Prompt".
  void Record(const char* what) {
    const bool open = screen && screen->GetPopUpWindow();
    const bool inTree = screen && screen->GetRootWindow()->FindChild("Prompt");
    calls.push_back(std::string(what) + (open ? " open" : " closed") + (inTree ? " in tree" : " gone"));
  }
  void Yes() { Record("yes"); }
  void No() { Record("no"); }
  void Row() { calls.push_back("row"); }
};

class Popups : public ControlsTest::Controls {
 protected:
  // The font, the sprite bundle and both sets of hooks are put in place before the front end and
  // the screen are created. The front end becomes the root task and the screen its child, so one
  // LogicUpdate or GraphicUpdate on the task manager reaches both.
  void SetUp() override {
    Controls::SetUp();
    XFontManager::GetInstance()->SetImplementation(&m_Font);
    ZelPtr<XSpriteSetDescriptor> dots = XrmTest::MakeSpriteSet("feSlider", 8, 8);
    // Used by the picture prompt test. Its 16 x 16 differs from the 154 x 72 expected there, so
    // that test also shows the prompt sets the size itself.
    ZelPtr<XSpriteSetDescriptor> picture = XrmTest::MakeSpriteSet("TestPicture", 16, 16);
    ASSERT_EQ(XrmTest::LoadDescriptors(kBundle, {dots.Get(), picture.Get()}), ZEL_OK);
    ClearDisplaySizeChanged();  // the fixture's display is the one the screen starts on
    g_Pad = PadState();
    UiHooks hooks{};
    hooks.getPadStateForPad = &FillPad;
    SetUiHooks(hooks);
    FrameworkHooks framework{};
    framework.isGameRunning = &GameRunning;
    framework.getInputMethod = &InputMethod;
    SetFrameworkHooks(framework);
    m_FrontEnd = CreateByClassId<FrontendMan>(CLSID_FrontendMan);
    ASSERT_TRUE(m_FrontEnd);
    ControlsTest::Tasks()->SetRootTask(m_FrontEnd.Get());
    m_Screen = ZelPtr<BaseScreen>(static_cast<BaseScreen*>(BaseScreen::StaticClass()->CreateInstance()));
    ControlsTest::Tasks()->AddChild(m_FrontEnd.Get(), m_Screen.Get());
    m_Screen->Initialize();
    m_Screen->PostInitialize();
    m_Answers.screen = m_Screen.Get();
    Frame();  // the pointer up once after the screen came up
  }
  void TearDown() override {
    // The tree is killed while the fixture still holds its references, so both objects outlive
    // their tasks and the front end can be cleaned up afterwards. The hooks are cleared after both
    // references are dropped.
    ControlsTest::Tasks()->KillTree();
    m_FrontEnd->CleanUp();
    m_Screen.Reset();
    m_FrontEnd.Reset();
    SetUiHooks({});
    SetFrameworkHooks({});
    GrmUnloadBundle(kBundle);
    // The manager was given the address of a fixture member, so it must let go before the fixture
    // is destroyed.
    XFontManager::GetInstance()->SetImplementation(nullptr);
    Controls::TearDown();
    // A leak check after each test: whatever way its pop-ups ended, no layer pair may still have a
    // user.
    for (uint32_t k = 0; k < PopUp::kLayerPairs; ++k) EXPECT_EQ(PopUp::GetLayerPairUsers(k), 0u) << k;
  }

  // One frame: the tree's logic (which runs the callback queue), the pointer pass, the
  // graphic updates.
  void Frame() {
    m_Time += 20;
    ControlsTest::Tasks()->LogicUpdate(m_Time);
    m_Screen->InputUpdate(m_Time, 0, 0);
    ControlsTest::Tasks()->GraphicUpdate(m_Time);
    ClearDisplaySizeChanged();
  }
  // The pointer at (x, y) about the display centre, held or not, for the next frame.
  void Pointer(float x, float y, bool down) {
    const uint32_t before = g_Pad.down;
    // The pad holds a position as a signed byte in 256ths of the display. On a display 1280 x 720,
    // x = 300 gives 60, and y = -200 gives -71, stored as 185. Positions are therefore rounded, to
    // steps of 5 units across in that example, and must stay within half the display to fit the
    // byte.
    g_Pad.analogue[4] = static_cast<uint8_t>(static_cast<int8_t>(std::lround(x * 256 / GetDisplayWidth())));
    g_Pad.analogue[5] = static_cast<uint8_t>(static_cast<int8_t>(std::lround(y * 256 / GetDisplayHeight())));
    g_Pad.down = down ? 0x10000 : 0;
    // The release bit is set for the change from held to not held, so it needs an earlier call
    // with down set. A second call with the pointer up clears it again.
    g_Pad.released = (before & 0x10000) && !down ? 0x10000 : 0;
  }
  // Pressed and released there; the callback queue has not run since.
  void Click(const XVector3& at) {
    Pointer(at.x, at.y, true);
    Frame();
    Pointer(at.x, at.y, false);
    m_Time += 20;
    m_Screen->InputUpdate(m_Time, 0, 0);
    g_Pad.released = 0;
  }
  uint32_t Queued() const { return m_FrontEnd->GetCallbackQueue().GetPendingCount(); }
  RootWindow* Root() const { return m_Screen->GetRootWindow(); }
  ZelPtr<FrontEndCallback> Call(void (Answers::*fn)()) {
    return GenericCallback::ZeroParam<Answers>::Make(fn, &m_Answers);
  }
  // Without withNo the prompt gets an empty callback for its second button, though the button
  // itself is still made. One frame runs before the prompt is returned, so tests look at it after
  // its first update.
  ZelPtr<PopupConfirmWindow> YesNo(bool withNo = true) {
    ZelPtr<PopupConfirmWindow> p = PopupConfirmWindow::CreatePrompt(
        "Prompt", "Save the game?", PopupConfirmWindow::kYesNo, m_Screen.Get(), Call(&Answers::Yes),
        withNo ? Call(&Answers::No) : ZelPtr<FrontEndCallback>(), true);
    EXPECT_TRUE(p);
    Frame();
    return p;
  }

  static constexpr const char* kBundle = "PopupWindowTest";
  VunksTest::TestFontImp m_Font;
  ZelPtr<FrontendMan> m_FrontEnd;
  ZelPtr<BaseScreen> m_Screen;
  Answers m_Answers;
  uint32_t m_Time = 0;
};

TEST_F(Popups, AYesNoPromptReservesRoomForItsButtonsAndMirrorsThemOnOneLine) {
  ZelPtr<PopupConfirmWindow> p = YesNo();
  EXPECT_EQ(m_Screen->GetPopUpWindow(), p.Get());
  // With text size 20 and button height 25 this is 26 + 25 = 51, the same reserve the message is
  // checked for next.
  EXPECT_FLOAT_EQ(p->GetBottomReserve(), 1.3f * 20 + 25);
  EXPECT_FLOAT_EQ(p->GetMessage()->GetBottomReserve(), 51);
  StaticText* yes = p->GetButton(0);
  StaticText* no = p->GetButton(1);
  ASSERT_TRUE(yes && no);
  EXPECT_EQ(yes->GetName(), "Yes");
  EXPECT_EQ(no->GetName(), "No");
  EXPECT_GT(no->GetPosition().x, 0);
  // Equal and opposite x with the same y: Yes sits as far left of the centre as No sits right of
  // it.
  EXPECT_FLOAT_EQ(yes->GetPosition().x, -no->GetPosition().x);
  EXPECT_FLOAT_EQ(yes->GetPosition().y, no->GetPosition().y);
  const float lastLine = p->GetLinePosition(p->GetLineCount() - 1).y;
  // 40 + 12.5 puts the buttons 52.5 units below the last line of text; y grows upwards.
  EXPECT_FLOAT_EQ(yes->GetPosition().y, lastLine - (2 * 20 + 0.5f * 25));
  // The buttons hang under the message box and draw a layer above it.
  EXPECT_EQ(yes->GetTextNode()->GetParent(), p->GetMessage()->GetBoxNode());
  // The question holds for the pop-up itself as well as for the windows inside it.
  EXPECT_TRUE(p->IsParentAPopUp());
  EXPECT_TRUE(yes->IsParentAPopUp());
}

TEST_F(Popups, AButtonClosesThePopUpBeforeTheCallersCallbackAndAPopUpAnswersOnce) {
  ZelPtr<PopupConfirmWindow> p = YesNo();
  StaticText* yes = p->GetButton(0);
  StaticText* no = p->GetButton(1);
  // Three presses before the queue runs. The first one wins: it marks the pop-up answered and
  // disables the button, so the second Yes and the No add nothing to the queue.
  yes->RunCallback();
  yes->RunCallback();  // pressed again before the queue ran
  no->RunCallback();
  EXPECT_EQ(Queued(), 1u);
  EXPECT_TRUE(p->HasAnswered());
  EXPECT_TRUE(yes->HasFlag(BaseWindow::kFlagDisabled, true));
  // Nothing but the queued answer keeps the pop-up now.
  PopupConfirmWindow* raw = p.Get();
  p.Reset();
  (void)raw;
  Frame();
  // The answer already ran in the frame before; this one shows that it does not run again.
  Frame();
  EXPECT_EQ(m_Answers.calls, std::vector<std::string>{"yes closed gone"});
  EXPECT_EQ(m_Screen->GetPopUpWindow(), nullptr);
  EXPECT_EQ(Queued(), 0u);
}

TEST_F(Popups, AButtonWithoutACallersCallbackOnlyClosesAndClosingAClosedPopUpDoesNothing) {
  ZelPtr<PopupConfirmWindow> p = YesNo(false);
  // The button has a callback of its own that closes the pop-up, so it works although the caller
  // gave none for No.
  p->GetButton(1)->RunCallback();
  Frame();
  EXPECT_TRUE(m_Answers.calls.empty());
  EXPECT_TRUE(p->IsClosed());
  EXPECT_EQ(Root()->FindChild("Prompt"), nullptr);
  // Closing drops the message, while the pop-up object lives on through the test's reference and
  // can still be asked about its state.
  EXPECT_EQ(p->GetMessage(), nullptr);
  p->Close();
  EXPECT_TRUE(p->IsClosed());
  EXPECT_EQ(m_Screen->GetPopUpWindow(), nullptr);
}

TEST_F(Popups, CloseByNameClosesOnlyANamedWindowAndClearsOnlyItsOwnReference) {
  ZelPtr<PopupConfirmWindow> p = YesNo();
  // An ordinary control under the same root, not a pop-up. Closing it by name takes it out of the
  // tree but must leave the screen's reference to the open prompt alone.
  ZelPtr<StaticText> other =
      StaticText::Create("Other", "aa", {0, 200, 0}, true, 0, 20, 0, 400, Root(), 40, false);
  PopupWindow::CloseByName("Nobody", m_Screen.Get());
  EXPECT_EQ(m_Screen->GetPopUpWindow(), p.Get());
  EXPECT_FALSE(p->IsClosed());
  PopupWindow::CloseByName("Other", m_Screen.Get());
  EXPECT_EQ(Root()->FindChild("Other"), nullptr);
  EXPECT_EQ(m_Screen->GetPopUpWindow(), p.Get());
  PopupWindow::CloseByName("Prompt", m_Screen.Get());
  EXPECT_TRUE(p->IsClosed());
  EXPECT_EQ(m_Screen->GetPopUpWindow(), nullptr);
  PopupWindow::CloseByName("Prompt", nullptr);  // no screen: nothing
  Frame();
  // Closing by name is not an answer, so neither Yes nor No has run.
  EXPECT_TRUE(m_Answers.calls.empty());
}

TEST_F(Popups, APlainPopUpMadeWhileNoWindowWasActiveOnlyHidesAndCannotBeAnsweredWhileHidden) {
  ZelPtr<PopupWindow> p = PopupWindow::Create("Prompt", "Touch to go on", m_Screen.Get(), Call(&Answers::Yes), true);
  ASSERT_TRUE(p);
  // No window was active at creation, so there is none to return to. This is what makes the answer
  // hide the pop-up instead of closing it; the next test covers the other case.
  EXPECT_EQ(p->GetReturnWindow(), nullptr);
  Frame();
  EXPECT_TRUE(p->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  EXPECT_TRUE(p->GetMessage()->IsVisible());
  Click({300, -200, 0});  // anywhere on the screen
  EXPECT_EQ(Queued(), 1u);
  Frame();
  Frame();
  EXPECT_EQ(m_Answers.calls, std::vector<std::string>{"yes open in tree"});
  EXPECT_FALSE(p->IsShown());
  EXPECT_FALSE(p->IsClosed());
  EXPECT_FALSE(p->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  EXPECT_FALSE(p->GetMessage()->IsVisible());
  // While hidden, neither a click nor a direct RunCallback may queue anything, although the pop-up
  // is still in the tree and still the screen's pop-up.
  Click({0, 0, 0});
  p->RunCallback();
  EXPECT_EQ(Queued(), 0u);
  // Shown again, it answers again.
  p->Show();
  Frame();
  EXPECT_TRUE(p->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  p->Close();
}

TEST_F(Popups, APlainPopUpWithAReturnWindowClosesWhenAnswered) {
  ZelPtr<StaticText> row = StaticText::Create("Row", "aa", {0, 200, 0}, true, 0, 20, 0, 400, Root(), 40, false);
  // Must come before Create: it makes the row the active window, which the new pop-up then takes
  // as its return window.
  row->SetCursorOver(true);
  ZelPtr<PopupWindow> p = PopupWindow::Create("Prompt", "Touch to go on", m_Screen.Get(), Call(&Answers::Yes), true);
  EXPECT_NE(p->GetReturnWindow(), nullptr);
  Frame();
  Click({0, 0, 0});
  Frame();
  Frame();
  EXPECT_EQ(m_Answers.calls, std::vector<std::string>{"yes closed gone"});
  EXPECT_TRUE(p->IsClosed());
}

TEST_F(Popups, APicturePromptShowsItsPictureAtTheBoxOriginAndBiggerKindsHaveNoButtons) {
  ZelPtr<PopupConfirmWindow> p =
      PopupConfirmWindow::CreatePicture("Prompt", "Title.Key", "TestPicture", 0, m_Screen.Get(), {});
  ASSERT_TRUE(p);
  // Three escaped breaks give four lines, blank ones that make room for the picture.
  EXPECT_EQ(p->GetMessage()->GetText(), " \\n\\n\\n ");
  EXPECT_EQ(p->GetLineCount(), 4u);
  XSpriteSetInstance* picture = p->GetPicture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetParent(), p->GetMessage()->GetBoxNode());
  EXPECT_EQ(picture->GetNumSprites(), 1u);
  EXPECT_FLOAT_EQ(picture->GetPositions()[0].x, 0);
  EXPECT_FLOAT_EQ(picture->GetPositions()[0].y, 0);
  // Sizes are stored as half extents, 77 and 36 here, hence the doubling.
  EXPECT_FLOAT_EQ(picture->GetSizes()[0].x * 2, 154);
  EXPECT_FLOAT_EQ(picture->GetSizes()[0].y * 2, 72);
  EXPECT_EQ(p->GetButton(0)->GetName(), "Title");
  EXPECT_EQ(p->GetButton(1)->GetName(), "No");
  EXPECT_EQ(p->GetButton(0)->GetCallback(), nullptr);  // the title answers nothing
  // No caller's callback was given, yet this button still has one, as a prompt must be able to
  // close itself.
  EXPECT_NE(p->GetButton(1)->GetCallback(), nullptr);
  p->Close();

  ZelPtr<PopupConfirmWindow> missing =
      PopupConfirmWindow::CreatePicture("Prompt", "Title.Key", "NoSuchPicture", 0, m_Screen.Get(), {});
  // An unknown picture does not stop the prompt from being made; it just has no picture.
  EXPECT_EQ(missing->GetPicture(), nullptr);
  missing->Close();

  // Kind 6, made directly under the root with no callbacks, gets its text but no buttons, and
  // asking for one by index gives null.
  ZelPtr<PopupConfirmWindow> none = PopupConfirmWindow::Create("None", {0, 0, 0}, "Just text", 6, Root(), 20, 0, 0,
                                                               nullptr, nullptr, nullptr, 0);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->NumChildren(), 0u);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(none->GetButton(i), nullptr);
}

TEST_F(Popups, AConfirmationPopUpHandsTheScreensTouchesToItsMessage) {
  std::string longText;
  // Twelve breaks make more lines than the message can show. The assertion below checks this,
  // since without hidden lines there would be nothing to drag.
  for (int i = 0; i < 12; ++i) longText += "a\\n";
  ZelPtr<PopupConfirmWindow> p = PopupConfirmWindow::CreatePrompt("Prompt", longText.c_str(), 0, m_Screen.Get(),
                                                                  {}, {}, true);
  Frame();
  const TextBlock& text = p->GetMessage()->GetTextBlock();
  ASSERT_GT(text.GetTotalLines(), text.GetCapacity());
  const XVector3 at{text.GetOriginX(), text.GetOriginY() - text.GetPitch(), 0};  // on the second line
  Pointer(at.x, at.y, true);
  // Each pointer state gets two frames because the pointer pass comes after the logic, so anything
  // the logic makes of a touch shows one frame later.
  Frame();
  Frame();
  EXPECT_TRUE(text.IsTouched());
  // Still held but 45 units higher, which turns the touch into a drag; letting go at the same
  // place ends it.
  Pointer(at.x, at.y + 45, true);
  Frame();
  Frame();
  EXPECT_TRUE(text.IsDragging());
  Pointer(at.x, at.y + 45, false);
  Frame();
  Frame();
  EXPECT_FALSE(text.IsDragging());
  p->Close();
}

// ---- The mouse and the legacy cursor on a prompt -------------------------------------------

TEST_F(Popups, APromptsButtonsAnswerAClickOrTheCursorAndConfirmKeyOnce) {
  {
    ZelPtr<PopupConfirmWindow> p = YesNo();
    // The absolute position is needed because a button hangs under the message box, while the
    // scripted pointer is measured from the display centre.
    Click(p->GetButton(0)->GetAbsolutePosition());
    EXPECT_EQ(Queued(), 1u);
    EXPECT_TRUE(m_FrontEnd->IsCallbackQueued("Yes"));
    Frame();
    EXPECT_EQ(m_Answers.calls, std::vector<std::string>{"yes closed gone"});
  }
  m_Answers.calls.clear();
  {
    ZelPtr<PopupConfirmWindow> p = YesNo();
    p->GetButton(1)->SetCursorOver(true);
    // The second press comes before the queue runs and is dropped, just like a repeated click.
    Root()->OnCross();
    Root()->OnCross();
    EXPECT_EQ(Queued(), 1u);
    EXPECT_TRUE(m_FrontEnd->IsCallbackQueued("No"));
    Frame();
    EXPECT_EQ(m_Answers.calls, std::vector<std::string>{"no closed gone"});
  }
}

TEST_F(Popups, WhileAPromptIsOpenAClickOnARowUnderItQueuesNothing) {
  // Under the prompt's message, well away from its buttons (and their nearest-zone margin).
  ZelPtr<StaticText> row = StaticText::Create("Row", "aa", {0, 40, 0}, true, 0, 20, 0, 400, Root(), 40, false);
  row->SetSize(100, 20);
  row->SetCallback(Call(&Answers::Row));
  Frame();
  // This first click without a prompt proves that the row reacts at this spot. Otherwise the empty
  // queue further down could simply mean that the click missed.
  Click(row->GetAbsolutePosition());
  EXPECT_EQ(Queued(), 1u);
  Frame();
  EXPECT_EQ(m_Answers.calls, std::vector<std::string>{"row"});

  ZelPtr<PopupConfirmWindow> p = YesNo();
  Click(row->GetAbsolutePosition());
  EXPECT_EQ(Queued(), 0u);
  Frame();
  EXPECT_EQ(m_Answers.calls, std::vector<std::string>{"row"});
  p->Close();
}

}  // namespace
