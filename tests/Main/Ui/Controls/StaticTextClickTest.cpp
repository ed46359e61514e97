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

struct Receiver {
  int calls = 0;
  void Run() { ++calls; }
};

class StaticTextClicks : public ControlsTest::Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    XFontManager::GetInstance()->SetImplementation(&m_Font);
    m_World.Start();
    m_FrontEnd = m_World.frontEnd.Get();
    m_Screen = m_World.screen.Get();
  }
  void TearDown() override {
    m_World.Stop();
    XFontManager::GetInstance()->SetImplementation(nullptr);
    Controls::TearDown();
  }
  // One input pass and one frame with the pointer at the display centre.
  void Pass(StaticText& text, bool down) {
    m_World.Input(m_Time += 20, down);
    text.GraphicUpdate(m_Time);
    text.GetBox()->Update();
  }
  uint32_t Queued() const { return m_World.Queued(); }

  VunksTest::TestFontImp m_Font;
  ControlsTest::ScreenWorld m_World;
  FrontendMan* m_FrontEnd = nullptr;
  BaseScreen* m_Screen = nullptr;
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
