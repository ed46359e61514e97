// The keyboard through SDL's queue, as the program meets it: events pushed with SDL_PushEvent
// on the dummy video driver, handed to the delegate by the main loop's pump, a key reaching the
// raw input translator in the next logic update, Command-Q posting SDL_QUIT, and text mode
// switching SDL's text input as the frame's text-entry synchronisation asks, and Escape asking
// the front end whether to leave.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "FreshProgram.h"
#include "Support/EngineTest.h"
#include "VunksVUD/App/BackAction.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/MatchInputView.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/EAGLView.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/TextEntryKeyboard.h"
#include "VunksiPhoneZIZ/Classes/ViewKeyboard.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"
#include "XApp/InputService.h"
#include "XApp/Message.h"

namespace {

// A match with a turn in play, as the translator asks about it.
class TurnInPlay : public IMatchInputView {
 public:
  int32_t GetTurnState() const override { return 0; }
};

InputService* g_Service = nullptr;
FrontendMan* g_FrontEnd = nullptr;
uint32_t g_LogicUpdates = 0;
// The logic update's input: the input service's update delivers what the devices hold; the
// back key's request is taken as the game flow takes it, then the front end updates.
void LogicTick(uint32_t ms) {
  ++g_LogicUpdates;
  if (g_Service) g_Service->Update(ms);
  OSXKeyboard::RunBackAction();
  if (g_FrontEnd) g_FrontEnd->LogicUpdate(ms);
}

void PushKey(uint32_t type, SDL_Scancode scancode, uint8_t repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = scancode;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The whole scenario in a child process: the dummy video driver for itself, and the keyboard's
// SDL functions installed there only.
class KeyboardPumpTest : public ::testing::Test {
 protected:
  template <typename Body>
  static void InChild(Body body) {
    if (ShellTest::RanInAFreshProgram()) return;
    VunksTest::InFreshProcess([&] {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
      InstallKeyboardPlatformCalls();
      EAGLView::Options o;
      o.calls = EAGLView::Calls{};
      o.calls.logicTick = &LogicTick;
      o.calls.textEntrySync = &UpdateKeyboard;
      o.inlineLogic = true;
      o.fixedFrameTime = true;
      EAGLView view(o);
      VunksiPhoneZIZAppDelegate delegate(view);
      delegate.SetLifecycleCalls(VunksiPhoneZIZAppDelegate::LifecycleCalls{});
      body(view, delegate);
      SDL_Quit();
    });
  }
  // What the main loop does with the queue; true when SDL_QUIT came.
  static bool Pump(VunksiPhoneZIZAppDelegate& delegate) {
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) quit = delegate.HandleEvent(e) || quit;
    return quit;
  }
};

TEST_F(KeyboardPumpTest, ASpacePressIsTheFireActionInTheNextLogicUpdate) {
  InChild([](EAGLView& view, VunksiPhoneZIZAppDelegate& delegate) {
    TurnInPlay match;
    IMatchInputView::Install(&match);
    InputService service;
    g_Service = &service;
    const TaskBirthMessage birth(5);
    service.HandleMessage(&birth);
    RawInputTranslator input;
    input.HandleMessage(&birth);  // loads the default mappings and listens to the service

    PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1);  // a repeat: ignored
    EXPECT_FALSE(Pump(delegate));
    const uint32_t updates = g_LogicUpdates;
    view.DrawView();
    EXPECT_EQ(g_LogicUpdates, updates + 1);
    EXPECT_TRUE(input.GetPad(0).Bit(4)) << "fire held";
    EXPECT_EQ(input.GetRepeatKey(), 49u);

    PushKey(SDL_KEYUP, SDL_SCANCODE_SPACE);
    Pump(delegate);
    view.DrawView();
    EXPECT_FALSE(input.GetPad(0).Bit(4));

    g_Service = nullptr;
    IMatchInputView::Install(nullptr);
  });
}

TEST_F(KeyboardPumpTest, CommandQPostsSdlQuitAndQAloneDoesNot) {
  InChild([](EAGLView&, VunksiPhoneZIZAppDelegate& delegate) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_Q);
    PushKey(SDL_KEYUP, SDL_SCANCODE_Q);
    EXPECT_FALSE(Pump(delegate));
    EXPECT_FALSE(delegate.HasTerminated());
    for (SDL_Scancode command : {SDL_SCANCODE_RGUI, SDL_SCANCODE_LGUI}) {
      PushKey(SDL_KEYDOWN, command);
      PushKey(SDL_KEYDOWN, SDL_SCANCODE_Q);
      // Once the pump has handed the keys over, SDL_QUIT waits in the queue.
      SDL_PumpEvents();
      SDL_Event e;
      while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP) == 1) delegate.HandleEvent(e);
      EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT), 1) << command;
      PushKey(SDL_KEYUP, command);
      EXPECT_FALSE(Pump(delegate));
    }
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LGUI);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_Q);
    // An event posted while the queue is polled comes at the main loop's next turn.
    const bool quitAtOnce = Pump(delegate);
    EXPECT_TRUE(quitAtOnce || Pump(delegate)) << "the main loop ends on the posted quit";
    EXPECT_TRUE(delegate.HasTerminated());
  });
}

TEST_F(KeyboardPumpTest, TextModeFollowsTheTextKeyboardAndTakesSdlsText) {
  InChild([](EAGLView& view, VunksiPhoneZIZAppDelegate& delegate) {
    OSXKeyboard* keyboard = OSXKeyboard::GetInstance();
    TextEntryKeyboard* entry = TextEntryKeyboard::GetInstance();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "off until an entry asks for it";
    keyboard->SetText("Bob", true);
    entry->Open();
    // The first frame of the program is skipped; the one after enters text mode.
    view.DrawView();
    if (!keyboard->IsTextMode()) view.DrawView();
    EXPECT_TRUE(keyboard->IsTextMode());
    EXPECT_TRUE(SDL_IsTextInputActive());
    view.DrawView();
    EXPECT_STREQ(GetViewTextField(), "Bob");

    PushText("\xC3\x89");  // É
    PushText("\t");
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_TAB);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    Pump(delegate);
    EXPECT_EQ(keyboard->GetText(), "Bob\xC3\x89");
    view.DrawView();
    EXPECT_STREQ(GetViewTextField(), "Bob\xC3\x89");
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    Pump(delegate);
    view.DrawView();
    EXPECT_STREQ(GetViewTextField(), "Bob");
    EXPECT_TRUE(entry->TakeDone());

    entry->Close();
    view.DrawView();
    EXPECT_FALSE(keyboard->IsTextMode());
    EXPECT_FALSE(SDL_IsTextInputActive());
  });
}

TEST_F(KeyboardPumpTest, EscapeAsksWhetherToLeaveAndYesEndsTheRun) {
  InChild([](EAGLView& view, VunksiPhoneZIZAppDelegate& delegate) {
    ZelPtr<CallbackPool> pool(static_cast<CallbackPool*>(CallbackPool::StaticClass()->CreateInstance()));
    const TaskBirthMessage birth(5);
    pool->HandleMessage(&birth);
    ZelPtr<FrontendMan> frontEnd(static_cast<FrontendMan*>(FrontendMan::StaticClass()->CreateInstance()));
    frontEnd->Initialize();
    g_FrontEnd = frontEnd.Get();
    OSXKeyboard::SetBackAction(&RunFrontEndBackAction);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Pump(delegate));
    EXPECT_FALSE(frontEnd->IsPromptOpen()) << "not before the logic update";
    view.DrawView();
    if (!frontEnd->IsPromptOpen()) view.DrawView();  // the program's first frame is skipped
    ASSERT_TRUE(frontEnd->IsPromptOpen());

    frontEnd->ExitApplication();  // the prompt's "FEText.Yes" (no screen here to show its box)
    EXPECT_FALSE(delegate.HasTerminated());
    view.DrawView();
    const bool quitAtOnce = Pump(delegate);
    EXPECT_TRUE(quitAtOnce || Pump(delegate)) << "the main loop ends on the posted quit";
    EXPECT_TRUE(delegate.HasTerminated());

    OSXKeyboard::SetBackAction(nullptr);
    g_FrontEnd = nullptr;
    frontEnd->CleanUp();
  });
}

}  // namespace
