// A static text made a button, clicked through the screen's pointer pass: the release on its
// zone queues its callback once, its box shows the pressed look while the press is held, and a
// disabled one queues nothing.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XFontManager.h"

namespace {

PadState g_Pad;
uint32_t FillPad(PadState& record, uint32_t, uint32_t) {
  record = g_Pad;
  return 0;
}
bool GameRunning() { return false; }
uint32_t InputMethod(uint32_t) { return 0; }

struct Receiver {
  int calls = 0;
  void Run() { ++calls; }
};

class StaticTextClicks : public ControlsTest::Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    XFontManager::GetInstance()->SetImplementation(&m_Font);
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
  }
  void TearDown() override {
    ControlsTest::Tasks()->KillTree();
    m_FrontEnd->CleanUp();
    m_Screen.Reset();
    m_FrontEnd.Reset();
    SetUiHooks({});
    SetFrameworkHooks({});
    XFontManager::GetInstance()->SetImplementation(nullptr);
    Controls::TearDown();
  }
  // One input pass and one frame with the pointer at the display centre.
  void Pass(StaticText& text, bool down) {
    const uint32_t before = g_Pad.down;
    g_Pad.down = down ? 0x10000 : 0;
    g_Pad.released = (before & 0x10000) && !down ? 0x10000 : 0;
    m_Time += 20;
    m_Screen->InputUpdate(m_Time, 0, 0);
    text.GraphicUpdate(m_Time);
    text.GetBox()->Update();
  }
  uint32_t Queued() const { return m_FrontEnd->GetCallbackQueue().GetPendingCount(); }

  VunksTest::TestFontImp m_Font;
  ZelPtr<FrontendMan> m_FrontEnd;
  ZelPtr<BaseScreen> m_Screen;
  uint32_t m_Time = 0;
};

TEST_F(StaticTextClicks, AClickQueuesTheCallbackOnceAndTheBoxShowsThePress) {
  ZelPtr<StaticText> text = StaticText::Create("Yes", "aa", {0, 0, 0}, true, 0, 20, 0, 400,
                                               m_Screen->GetRootWindow(), 40, false);
  ASSERT_TRUE(text);
  text->SetSize(100, 40);
  Receiver receiver;
  text->SetCallback(GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &receiver));
  text->GraphicUpdate(0);
  ASSERT_NE(text->GetBox(), nullptr);
  text->GetBox()->Update();
  Pass(*text, false);  // the pointer up once after the screen came up
  Pass(*text, true);
  EXPECT_TRUE(text->GetBox()->GetFlags() & MenuBox::kPressedLook);
  EXPECT_EQ(Queued(), 0u);
  Pass(*text, false);
  EXPECT_EQ(Queued(), 1u);
  EXPECT_TRUE(m_FrontEnd->IsCallbackQueued("Yes"));
  EXPECT_FALSE(text->GetBox()->GetFlags() & MenuBox::kPressedLook);

  // Disabled, the zone is off: a click queues nothing more.
  text->SetFlag(BaseWindow::kFlagDisabled, true);
  Pass(*text, false);
  Pass(*text, true);
  Pass(*text, false);
  EXPECT_EQ(Queued(), 1u);
  EXPECT_TRUE(text->GetBox()->GetFlags() & MenuBox::kDisabledLook);
}

}  // namespace
