#include "XInput/XInputDeviceManagerIPhone.h"

#include <algorithm>

#include "XInput/XInputUnit.h"

namespace {
XInputDeviceManagerIPhone* g_Latest = nullptr;

ZelResult AnswerDevice(IXInputDevice* device, const _ZELGUID& iid, const _ZELGUID& own,
                       void** out) {
  if (!out) return ZEL_E_POINTER;
  if (iid == IID_ZelIUnknown || iid == IID_IXInputDevice || iid == own) {
    *out = device;
    return ZEL_OK;
  }
  *out = nullptr;
  return ZEL_E_NOINTERFACE;
}
}  // namespace

ZEL_CLASS_RECORD(XInputDeviceManagerIPhone, "XInputDeviceManagerIPhone",
                 CLSID_XInputDeviceManagerIPhone, &g_XInputUnit, 0);
ZelClass XInputDeviceManagerIPhone::s_Class(&s_XInputDeviceManagerIPhone_Record, nullptr,
                                            &ZelFactory<XInputDeviceManagerIPhone>,
                                            kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XInputDeviceManagerIPhone)
ZEL_INTERFACE_ENTRY(IXInputDeviceManager)
ZEL_END_INTERFACE_MAP()

XInputDeviceManagerIPhone::XInputDeviceManagerIPhone() {
  m_Keyboard.owner = this;
  m_Mouse.owner = this;
  g_Latest = this;
}

XInputDeviceManagerIPhone::~XInputDeviceManagerIPhone() {
  if (g_Latest == this) g_Latest = nullptr;
}

XInputDeviceManagerIPhone* XInputDeviceManagerIPhone::GetLatest() { return g_Latest; }

ZelResult XInputDeviceManagerIPhone::Initialize(uint32_t) {
  m_Initialized = true;
  return ZEL_OK;
}

ZelResult XInputDeviceManagerIPhone::SetEventCallback(XInputEventCallback callback,
                                                      uint32_t deviceKind) {
  if (deviceKind > kXInputJoystick) return ZEL_E_FAIL;
  m_Callbacks[deviceKind] = callback;
  return ZEL_OK;
}

int32_t XInputDeviceManagerIPhone::Poll(uint32_t timeMs) {
  ++m_PollCount;
  if (m_NextPollResult < 0) {
    int32_t r = m_NextPollResult;
    m_NextPollResult = 0;
    return r;
  }
  // Due events leave the script before delivery: a callback may script more.
  size_t due = 0;
  while (due < m_Script.size() && m_Script[due].timeMs <= timeMs) ++due;
  std::vector<Scripted> now(m_Script.begin(), m_Script.begin() + static_cast<std::ptrdiff_t>(due));
  m_Script.erase(m_Script.begin(), m_Script.begin() + static_cast<std::ptrdiff_t>(due));
  for (const Scripted& s : now) Deliver(s.event);
  return 0;
}

IXInputDevice* XInputDeviceManagerIPhone::GetDevice(uint32_t kind, uint32_t index) {
  if (index != 0) return nullptr;
  switch (kind) {
    case kXInputKeyboard: return &m_Keyboard;
    case kXInputMouse: return &m_Mouse;
    case kXInputJoystick: return &m_Joystick;
    default: return nullptr;
  }
}

void XInputDeviceManagerIPhone::Deliver(const XInputEvent& event) {
  if (event.deviceKind > kXInputJoystick) return;
  XInputEventCallback cb = m_Callbacks[event.deviceKind];
  if (cb) cb(GetDevice(event.deviceKind, 0), &event);
}

void XInputDeviceManagerIPhone::Script(uint32_t timeMs, const XInputEvent& event) {
  auto pos = std::upper_bound(m_Script.begin(), m_Script.end(), timeMs,
                              [](uint32_t t, const Scripted& s) { return t < s.timeMs; });
  m_Script.insert(pos, Scripted{timeMs, event});
}

ZelResult XInputDeviceManagerIPhone::Keyboard::QueryInterface(const _ZELGUID& iid, void** out) {
  return AnswerDevice(this, iid, IID_IXKeyboardDevice, out);
}

ZelResult XInputDeviceManagerIPhone::Keyboard::InjectEvent(uint32_t key, bool pressed) {
  XInputEvent e = {};
  e.deviceKind = kXInputKeyboard;
  e.eventKind = kXKeyEvent;
  e.code = key;
  e.value = pressed ? 1 : 0;
  e.extra.pressed = pressed ? 1 : 0;
  owner->Deliver(e);
  return ZEL_OK;
}

ZelResult XInputDeviceManagerIPhone::Mouse::QueryInterface(const _ZELGUID& iid, void** out) {
  return AnswerDevice(this, iid, IID_IXMouseDevice, out);
}

ZelResult XInputDeviceManagerIPhone::Mouse::InjectEvent(uint32_t index, uint32_t kind,
                                                        int32_t value, bool pressed) {
  XInputEvent e = {};
  e.deviceKind = kXInputMouse;
  e.eventKind = kind == 0 ? kXMouseButton : kXMouseMotion;
  e.code = index;
  e.value = static_cast<uint32_t>(value);
  e.extra.pressed = pressed ? 1 : 0;
  owner->Deliver(e);
  return ZEL_OK;
}

ZelResult XInputDeviceManagerIPhone::Joystick::QueryInterface(const _ZELGUID& iid, void** out) {
  return AnswerDevice(this, iid, IID_IXJoystickDevice, out);
}
