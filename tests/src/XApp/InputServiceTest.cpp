#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "XApp/AppMessageTarget.h"
#include "XApp/InputMapper.h"
#include "XApp/InputMessages.h"
#include "XApp/InputService.h"
#include "Support/ScriptedInputDeviceManager.h"
#include "XInput/XInputDeviceManagerIPhone.h"
#include "XInput/XKeyboardDeviceIPhone.h"

namespace {

struct AppRecorder : IXAppMessageTarget {
  int32_t HandleMessage(const Message* msg) override {
    types.push_back(msg->type);
    return 0;
  }
  std::vector<uint16_t> types;
};

// The input service over the platform's device manager: pushed events reach the observers
// with the service's next update.
class InputServiceTest : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    input = static_cast<InputService*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_InputService)));
    TaskManager::AddTask(input.Get(), kRootTaskId);
    listener = MakeProbe<ProbeEntity>("listener");
    input->AddObserver(&handle, listener.Get(), 0);
    ZelSetAppMessageTarget(&app);
  }
  void TearDown() override {
    XKeyboardDeviceIPhone::SetCommandHeld(false);
    ZelSetAppMessageTarget(nullptr);
    handle.Detach();
    TaskFixture::TearDown();
    input.Reset();
  }
  const MouseEventMessage& LastMouse() { return last.mouse; }
  // One update of the service, as its task's frame runs it.
  void Update() { input->Poll(0); }

  void Capture() {
    listener->hooks.message = [this](const Message* m) {
      switch (m->type) {
        case kMsgMouseEvent: last.mouse = *static_cast<const MouseEventMessage*>(m); break;
        case kMsgKeyboard: last.key = *static_cast<const KeyboardMessage*>(m); break;
        case kMsgJoystickAxis:
        case kMsgJoystickPov: last.axis = *static_cast<const JoystickAxisMessage*>(m); break;
        default: break;
      }
      return 0;
    };
  }
  std::vector<uint16_t> Received() {
    std::vector<uint16_t> r;
    for (uint16_t t : listener->hooks.messageTypes)
      if (t >= 4096) r.push_back(t);
    return r;
  }

  ZelPtr<InputService> input;
  ZelPtr<ProbeEntity> listener;
  ObserverHandle handle;
  AppRecorder app;
  struct {
    MouseEventMessage mouse;
    KeyboardMessage key{0, 0, 0};
    JoystickAxisMessage axis{0, 0, 0.0f};
  } last;
};

// The same over the scripted double, which delivers whatever events a test makes.
class ScriptedInputServiceTest : public InputServiceTest {
 protected:
  void SetUp() override {
    InputServiceTest::SetUp();
    device = ScriptedInputDeviceManager::GetLatest();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(static_cast<IXInputDeviceManager*>(device), input->GetDeviceManager());
  }
  ScriptedInputDeviceManager::StandIn standIn;  // before SetUp: the service creates the double
  ScriptedInputDeviceManager* device = nullptr;
};

TEST_F(InputServiceTest, TheBirthBringsUpThePlatformDeviceManager) {
  XInputDeviceManagerIPhone* manager = XInputDeviceManagerIPhone::From(input->GetDeviceManager());
  ASSERT_NE(manager, nullptr);
  for (uint32_t position : {0u, 1u, 2u}) EXPECT_NE(manager->GetDevice(position), nullptr) << position;
  EXPECT_EQ(InputService::GetInstance(), input.Get());
}

TEST_F(ScriptedInputServiceTest, TheBirthRefreshesAndRegistersMouseKeyboardAndJoystickInThatOrder) {
  EXPECT_EQ(device->GetRefreshCount(), 1u);
  EXPECT_EQ(device->GetCallbackTypes(), (std::vector<uint32_t>{kXInputMouse, kXInputKeyboard, kXInputJoystick}));
}

TEST_F(InputServiceTest, APushedKeyArrivesWithTheNextUpdate) {
  Capture();
  input->InjectKeyboardEvent(12, true);
  EXPECT_TRUE(Received().empty());
  Update();
  EXPECT_EQ(Received(), (std::vector<uint16_t>{kMsgKeyboard}));
  EXPECT_EQ(last.key.keyCode, 12u);
  EXPECT_EQ(last.key.pressed, 1);
  Update();
  EXPECT_EQ(Received().size(), 1u);
}

TEST_F(InputServiceTest, MouseMotionMovesAndClampsThePointer) {
  Capture();
  input->SetPointer(0.5f, 0.0f);
  input->InjectMouseEvent(0, 1, 400, false);
  Update();
  EXPECT_EQ(LastMouse().event, kMouseMotion);
  EXPECT_EQ(LastMouse().button, kMouseNoButton);
  EXPECT_EQ(LastMouse().deltaX, 400);
  EXPECT_EQ(LastMouse().deltaY, 0);
  EXPECT_FLOAT_EQ(LastMouse().pointerX, 1.0f);
  EXPECT_FLOAT_EQ(input->GetPointerX(), 1.0f);

  input->InjectMouseEvent(1, 1, 24, false);  // y grows downwards on the device
  Update();
  EXPECT_EQ(LastMouse().deltaX, 0);
  EXPECT_EQ(LastMouse().deltaY, 24);
  EXPECT_FLOAT_EQ(LastMouse().pointerY, 0.0f - 24 * 0.004166667f);
  EXPECT_FLOAT_EQ(LastMouse().pointerX, 1.0f);

  input->InjectMouseEvent(1, 1, -100000, false);
  Update();
  EXPECT_FLOAT_EQ(LastMouse().pointerY, 1.0f);
}

TEST_F(InputServiceTest, AWheelStepIsOneUpdateOfMovementThenZero) {
  Capture();
  input->InjectMouseEvent(2, 1, 3, false);
  Update();
  EXPECT_EQ(LastMouse().event, kMouseWheel);
  EXPECT_EQ(LastMouse().button, kMouseNoButton);
  EXPECT_EQ(LastMouse().deltaX, 0);
  EXPECT_FLOAT_EQ(LastMouse().wheel, 0.03f);
  Update();
  EXPECT_EQ(LastMouse().event, kMouseWheel);
  EXPECT_FLOAT_EQ(LastMouse().wheel, 0.0f);
  Update();
  EXPECT_EQ(Received().size(), 2u);
}

TEST_F(InputServiceTest, MouseButtonsOneAndTwoAreSwapped) {
  Capture();
  struct Case {
    uint32_t device, message;
  };
  for (Case c : {Case{0, 0}, Case{1, 2}, Case{2, 1}, Case{3, 3}, Case{7, 7}}) {
    input->InjectMouseEvent(c.device, 0, 0, true);
    Update();
    EXPECT_EQ(LastMouse().event, kMouseButtonDown);
    EXPECT_EQ(LastMouse().button, c.message) << "device button " << c.device;
    input->InjectMouseEvent(c.device, 0, 0, false);
    Update();
    EXPECT_EQ(LastMouse().event, kMouseButtonUp);
  }
  size_t before = Received().size();
  input->InjectMouseEvent(8, 0, 0, true);  // no such button: dropped
  Update();
  EXPECT_EQ(Received().size(), before);
}

TEST_F(InputServiceTest, TheModifierChordsGoToTheApplication) {
  Capture();
  XKeyboardDeviceIPhone::SetCommandHeld(true);
  input->InjectKeyboardEvent(53, true);
  input->InjectKeyboardEvent(36, true);
  Update();
  EXPECT_EQ(app.types, (std::vector<uint16_t>{kMsgAppQuit, kMsgAppDisplayMode}));
  EXPECT_TRUE(Received().empty());
  input->InjectKeyboardEvent(53, false);  // releases are ordinary keys
  Update();
  EXPECT_EQ(Received().size(), 1u);

  XKeyboardDeviceIPhone::SetCommandHeld(false);
  input->InjectKeyboardEvent(53, true);
  Update();
  EXPECT_EQ(app.types.size(), 2u);
  EXPECT_EQ(last.key.keyCode, 53u);
  EXPECT_EQ(last.key.pressed, 1);
  EXPECT_EQ(last.key.value, 1u);
}

TEST_F(ScriptedInputServiceTest, JoystickEventsBecomeJoystickMessages) {
  Capture();
  XInputEvent e = {};
  e.deviceKind = kXInputJoystick;
  e.binding = 2;
  e.eventKind = kXJoystickButton;
  e.code = 5;
  e.extra.pressed = 1;
  device->Deliver(e);
  e.eventKind = kXJoystickAxis;
  e.code = 1;
  e.extra.axisValue = -0.25f;
  device->Deliver(e);
  EXPECT_EQ(last.axis.axis, 1u);
  EXPECT_EQ(last.axis.padIndex, 2);
  EXPECT_FLOAT_EQ(last.axis.value, -0.25f);
  e.eventKind = kXJoystickPov;
  device->Deliver(e);
  e.eventKind = 2;  // not a joystick event the service knows
  device->Deliver(e);
  EXPECT_EQ(Received(), (std::vector<uint16_t>{kMsgJoystickButton, kMsgJoystickAxis, kMsgJoystickPov}));
}

TEST_F(ScriptedInputServiceTest, ScriptedEventsArriveWithTheUpdateThatReachesThem) {
  Tick(20);  // the task's frame updates the manager
  const uint32_t updates = device->GetUpdateCount();
  ASSERT_GE(updates, 1u);
  XInputEvent e = {};
  e.deviceKind = kXInputKeyboard;
  e.code = 12;
  e.extra.pressed = 1;
  device->Script(updates + 2, e);
  Update();
  EXPECT_TRUE(Received().empty());
  Update();
  EXPECT_EQ(Received(), (std::vector<uint16_t>{kMsgKeyboard}));
}

TEST_F(ScriptedInputServiceTest, AFailedUpdateReplacesTheDeviceManager) {
  device->FailNextUpdate(-1);
  Update();
  ScriptedInputDeviceManager* fresh = ScriptedInputDeviceManager::GetLatest();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetUpdateCount(), 0u);  // a new one (it may reuse the old one's memory)
  EXPECT_EQ(static_cast<IXInputDeviceManager*>(fresh), input->GetDeviceManager());
  EXPECT_EQ(fresh->GetRefreshCount(), 1u);
  XInputEvent e = {};
  e.deviceKind = kXInputKeyboard;
  e.code = 4;
  e.extra.pressed = 1;
  fresh->Deliver(e);  // the new manager has the callbacks
  EXPECT_EQ(Received(), (std::vector<uint16_t>{kMsgKeyboard}));
}

TEST_F(ScriptedInputServiceTest, AnInputMapperSwallowsJoystickButtons) {
  ZelPtr<InputMapper> mapper(static_cast<InputMapper*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_InputMapper))));
  TaskManager::AddTask(mapper.Get(), kRootTaskId);
  EXPECT_EQ(mapper->GetHandle().GetObserved(), input.Get());
  XInputEvent e = {};
  e.deviceKind = kXInputJoystick;
  e.eventKind = kXJoystickButton;
  device->Deliver(e);  // reaches the mapper first (newest subscriber) and the listener after
  EXPECT_EQ(Received(), (std::vector<uint16_t>{kMsgJoystickButton}));
  TaskManager::RemoveTask(mapper->GetTaskId());
  Tick(0);
}

}  // namespace
