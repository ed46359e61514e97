/*
 * Pulls input from the device manager on each poll and turns the device events into messages for
 * the service's observers. The birth message creates the manager and hooks up three static
 * callbacks, which find their service through g_InputService. The mouse callback also accumulates
 * the pointer position, so every mouse message carries the position after its own event. Two key
 * combinations bypass the observers and go to the application's message target.
 */
#include "XApp/InputService.h"

#include <algorithm>

#include "XApp/AppMessageTarget.h"
#include "XApp/InputMessages.h"
#include "XApp/TaskManager.h"
#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"
#include "XApp/XAppLog.h"
#include "XBase/Zelmo.h"
#include "XInput/XKeyboardDeviceIPhone.h"
#include "XBase/XLog.h"

namespace {
InputService* g_InputService = nullptr;

// The one place this file writes a log line.

constexpr uint32_t kQuitKey = 53;         // with the modifier: quit
constexpr uint32_t kDisplayModeKey = 36;  // with the modifier: display-mode request
// Device buttons 1 and 2 are swapped.
constexpr uint32_t kButtonRemap[8] = {0, 2, 1, 3, 4, 5, 6, 7};

// A message record, or the caller's fallback when the buffer cannot give one.
template <class M, class... Args>
void Notify(InputService* service, Args... args) {
  // The arguments are used a second time if no record is available, so they are passed on as they
  // are and not moved. The fallback lives on the stack and is valid only during the notification.
  M* msg = TaskManager::NewMessage<M>(args...);
  if (msg) {
    service->NotifyObservers(msg);
  } else {
    M local(args...);
    service->NotifyObservers(&local);
  }
}
}  // namespace

ZEL_CLASS_RECORD(InputService, "InputService", CLSID_InputService, &g_XAppUnit, 0);
XServiceClass InputService::s_Class(&s_InputService_Record, Service::StaticClass(),
                                    &ZelFactory<InputService>);

// The service constructed last receives the device callbacks.
InputService::InputService() { g_InputService = this; }

InputService::~InputService() {
  // An older service must not clear the pointer once a newer one has taken it over.
  if (g_InputService == this) g_InputService = nullptr;
}

InputService* InputService::GetInstance() { return g_InputService; }

// Poll returns 0, which keeps the service running every frame, both here and in the graphic
// update.
uint32_t InputService::Update(uint32_t timeMs) { return static_cast<uint32_t>(Poll(timeMs)); }
uint32_t InputService::GraphicUpdate(uint32_t timeMs) { return static_cast<uint32_t>(Poll(timeMs)); }
// Does no work; a non-zero delay merely keeps the service in the logic schedule, which 0 would
// leave.
uint32_t InputService::LogicUpdate(uint32_t) { return 10; }
uint32_t InputService::GetUpdateType() { return kTaskWantsLogic | kTaskWantsGraphic; }

int32_t InputService::Poll(uint32_t) {
  if (m_DeviceManager && m_DeviceManager->Update() < 0) {
    XAppLogLine("InputService: the input device manager failed; creating a new one");
    // The old manager is let go before a new one is made. If that fails the pointer stays null,
    // and later polls do nothing and still return 0.
    m_DeviceManager.Reset();
    CreateDeviceManager();
  }
  return 0;
}

int32_t InputService::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskBirth) CreateDeviceManager();
  return BaseTask::HandleMessage(msg);
}

void InputService::CreateDeviceManager() {
  IXInputDeviceManager* manager = nullptr;
  ZelResult r = ZelCreateInstance(CLSID_XInputDeviceManagerIPhone, IID_IXInputDeviceManager,
                                  reinterpret_cast<void**>(&manager));
  if (r < 0 || !manager) {
    XAppLogLine("InputService: no input device manager");
    return;
  }
  // Attach takes over the reference that the creation call handed out, so there is no Release
  // here.
  m_DeviceManager.Attach(manager);
  ZelLogDebugLine("initting iphone input manager");
  manager->RefreshDevices();
  manager->AddCallback(&OnMouseEvent, kXInputMouse);
  manager->AddCallback(&OnKeyboardEvent, kXInputKeyboard);
  manager->AddCallback(&OnJoystickEvent, kXInputJoystick);
}

void InputService::InjectKeyboardEvent(uint32_t key, bool pressed) {
  if (!m_DeviceManager) return;
  if (IXInputDevice* keyboard = m_DeviceManager->GetDevice(kXInputKeyboard)) keyboard->PushEvent(key, pressed);
}

void InputService::InjectMouseEvent(uint32_t index, uint32_t kind, int32_t value, bool pressed) {
  if (!m_DeviceManager) return;
  if (IXInputDevice* mouse = m_DeviceManager->GetDevice(kXInputMouse))
    mouse->PushEvent(MouseData{index, pressed ? 1u : 0u, kind, value});
}

int32_t InputService::OnKeyboardEvent(IXInputDevice*, const XInputEvent* event) {
  InputService* self = g_InputService;
  if (!self || !event) return 0;
  const bool pressed = event->extra.pressed != 0;
  // Only the press is intercepted. The release of the same key, or a press without the modifier,
  // goes to the observers as a normal keyboard message.
  if (pressed && (event->code == kQuitKey || event->code == kDisplayModeKey) && XKeyboardDeviceIPhone::IsCommandHeld()) {
    Message local(event->code == kQuitKey ? kMsgAppQuit : kMsgAppDisplayMode);
    Message* msg = TaskManager::NewMessage<Message>(local.type);
    // Without a target the request is dropped, and the key press still does not reach the
    // observers.
    if (IXAppMessageTarget* app = ZelGetAppMessageTarget()) app->HandleMessage(msg ? msg : &local);
    return 0;
  }
  Notify<KeyboardMessage>(self, event->code, event->extra.raw, static_cast<uint8_t>(pressed ? 1 : 0));
  return 0;
}

int32_t InputService::OnMouseEvent(IXInputDevice*, const XInputEvent* event) {
  InputService* self = g_InputService;
  if (!self || !event) return 0;
  MouseEventMessage m;
  const int32_t delta = event->extra.count;
  if (event->eventKind == kXMouseButton) {
    // Also keeps the index inside kButtonRemap, which has 8 entries.
    if (event->code >= 8) return 0;  // no such button
    m.event = event->extra.pressed ? kMouseButtonDown : kMouseButtonUp;
    m.button = kButtonRemap[event->code];
  } else if (event->eventKind == kXMouseMotion) {
    m.button = kMouseNoButton;
    if (event->code == 0) {
      // With the default scale 320 counts make 1.0: from 0, a delta of 160 moves the pointer to
      // 0.5, and a further 320 stops at 1.
      self->m_PointerX = std::clamp(self->m_PointerX + static_cast<float>(delta) * self->m_XScale, -1.0f, 1.0f);
      m.event = kMouseMotion;
      // The message delta is cut to 16 bits, while the pointer above has used the full count.
      m.deltaX = static_cast<int16_t>(delta);
    } else if (event->code == 1) {
      // Subtracted, so a positive device count moves the pointer towards -1.
      self->m_PointerY = std::clamp(self->m_PointerY - static_cast<float>(delta) * self->m_YScale, -1.0f, 1.0f);
      m.event = kMouseMotion;
      m.deltaY = static_cast<int16_t>(delta);
    } else {
      m.event = kMouseWheel;
      m.wheel = static_cast<float>(delta) * self->m_WheelScale;
    }
  } else {
    return 0;
  }
  // Copied after the event has been applied; button and wheel messages carry the unchanged
  // position.
  m.pointerX = self->m_PointerX;
  m.pointerY = self->m_PointerY;
  MouseEventMessage* rec = TaskManager::NewMessage<MouseEventMessage>(m);
  self->NotifyObservers(rec ? rec : &m);
  return 0;
}

int32_t InputService::OnJoystickEvent(IXInputDevice*, const XInputEvent* event) {
  InputService* self = g_InputService;
  if (!self || !event) return 0;
  // The message has 8 bits for the pad, so higher bits of the binding are lost.
  const auto pad = static_cast<uint8_t>(event->binding);
  switch (event->eventKind) {
    case kXJoystickButton:
      Notify<JoystickButtonMessage>(self, event->code, pad,
                                    static_cast<uint8_t>(event->extra.pressed ? 1 : 0));
      break;
    case kXJoystickAxis:
      Notify<JoystickAxisMessage>(self, event->code, pad, event->extra.axisValue);
      break;
    case kXJoystickPov:
      Notify<JoystickPovMessage>(self, event->code, pad, event->extra.axisValue);
      break;
    default:
      break;
  }
  return 0;
}
