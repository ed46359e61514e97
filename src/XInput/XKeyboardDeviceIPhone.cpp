/*
 * Carries key events from the thread that delivers input to the callbacks on the logic thread.
 * PushEvent appends to a queue under the lock word; Update swaps the queue out, turns each entry
 * into an event and dispatches it with the lock released. Apart from that flow, the code looks up
 * key names in a fixed table and keeps one process-wide flag for the Command key.
 */
#include "XInput/XKeyboardDeviceIPhone.h"

#include <atomic>
#include <cstdio>

#include "XBase/XBaseIds.h"
#include "XInput/XInputUnit.h"
#include "XBase/XLog.h"

namespace {
// Relaxed ordering is enough for this flag because no other data is published through it: a reader
// needs only the latest value, not anything written before it.
std::atomic<bool> g_CommandHeld{false};

// By the platform's virtual key code.
const char* const kKeyNames[XKeyboardDeviceIPhone::kHighestNamedKey + 1] = {
    "A", "S", "D", "F", "H", "G", "Z", "X",  // 0-7
    "C", "V", "unknown", "B", "Q", "W", "E", "R",  // 8-15
    "Y", "T", "1", "2", "3", "4", "6", "5",  // 16-23
    "=", "9", "7", "-", "8", "0", "]", "O",  // 24-31
    "U", "[", "I", "P", "RETURN", "L", "J", "QUOTE",  // 32-39
    "K", ";", "\\", ",", "/", "N", "M", ".",  // 40-47
    "TAB", "SPACE", "`", "BACKSPACE", "unknown", "ESC", "unknown", "COMMAND",  // 48-55
    "SHIFT", "CAPSLOCK", "ALT", "CTRL", "SHIFT", "ALT", "CTRL", "FN",  // 56-63
    "F17", "NUMPAD .", "unknown", "NUMPAD *", "unknown", "NUMPAD +", "unknown", "NUM LOCK",  // 64-71
    "VOLUME UP", "VOLUME DOWN", "MUTE", "NUMPAD /", "NUMPAD ENTER", "unknown", "NUMPAD -", "F18",  // 72-79
    "F19", "NUMPAD =", "NUMPAD 0", "NUMPAD 1", "NUMPAD 2", "NUMPAD 3", "NUMPAD 4", "NUMPAD 5",  // 80-87
    "NUMPAD 6", "NUMPAD 7", "F20", "NUMPAD 8", "NUMPAD 9", "unknown", "unknown", "unknown",  // 88-95
    "F5", "F6", "F7", "F3", "F8", "F9", "unknown", "F11",  // 96-103
    "unknown", "F13", "F16", "F14", "unknown", "F10", "unknown", "F12",  // 104-111
    "unknown", "F15", "HELP", "HOME", "PGUP", "DELETE", "F4", "END",  // 112-119
    "F2", "PGDN", "F1", "LEFT", "RIGHT", "DOWN", "UP",  // 120-126
};
}  // namespace

ZEL_CLASS_RECORD(XKeyboardDeviceIPhone, "XKeyboardDeviceIPhone", CLSID_XKeyboardDeviceIPhone, &g_XInputUnit, 0);
ZelClass XKeyboardDeviceIPhone::s_Class(&s_XKeyboardDeviceIPhone_Record, nullptr, &ZelFactory<XKeyboardDeviceIPhone>,
                                        kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XKeyboardDeviceIPhone)
ZEL_INTERFACE_ENTRY(IXInputDevice)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XKeyboardDeviceIPhone::XKeyboardDeviceIPhone() : XPlatformInputDevice(kXInputKeyboard) {
  m_Buttons.assign(kButtonCount, 0);
}

ZelResult XKeyboardDeviceIPhone::Initialize(uint32_t) {
  ZelLogDebugLine("\nInstall kb Event Handler");
  // Emptying the queue under the lock drops keys that were pushed before initialisation, while
  // another thread may be pushing.
  XLockWordGuard hold(m_Lock);
  m_Queue.clear();
  return ZEL_OK;
}

ZelResult XKeyboardDeviceIPhone::PushEvent(uint32_t keyCode, bool pressed) {
  XLockWordGuard hold(m_Lock);
  // The bool is stored as exactly 1 or 0, and this becomes the value the callbacks receive.
  m_Queue.push_back(sKeyPress{static_cast<uint8_t>(pressed ? 1 : 0), keyCode, 0});
  return ZEL_OK;
}

ZelResult XKeyboardDeviceIPhone::Update(IXDeviceState** state) {
  // The queue is taken whole under the lock and handed out after it: a key pushed meanwhile
  // waits for the next update, and a pushing thread never waits for the callbacks.
  m_Taken.clear();
  {
    XLockWordGuard hold(m_Lock);
    // The swap takes constant time, so the lock is held only briefly. The queue receives the
    // vector just cleared, whose storage is then reused for later pushes.
    m_Taken.swap(m_Queue);
  }
  // Callbacks run without the lock, which is not recursive: a callback that pushes a key would
  // otherwise spin forever in Acquire. Its key goes into m_Queue, so the vector being walked here
  // does not change.
  for (const sKeyPress& key : m_Taken) {
    XInputEvent e = MakeEvent(kXKeyEvent, key.keyCode, key.pressed);
    // The pressed state already travels in the event's extra.raw, set by MakeEvent; value holds
    // the entry's extra word.
    e.value = key.extra;
    Dispatch(e);
  }
  if (state) *state = this;
  return ZEL_OK;
}

ZelResult XKeyboardDeviceIPhone::GetControlName(uint32_t, uint32_t control, XString& name) {
  const char* text = GetKeyName(control);
  if (!text) return ZEL_E_FAIL;
  name = text;
  return ZEL_OK;
}

const char* XKeyboardDeviceIPhone::GetKeyName(uint32_t keyCode) {
  // The test keeps the index inside the 127 entries. Code 36 gives "RETURN", code 10 gives the
  // literal text "unknown" and still counts as a success, and 127 or 255 gives null, which
  // GetControlName turns into a failure.
  return keyCode <= kHighestNamedKey ? kKeyNames[keyCode] : nullptr;
}

void XKeyboardDeviceIPhone::SetCommandHeld(bool held) { g_CommandHeld.store(held, std::memory_order_relaxed); }
bool XKeyboardDeviceIPhone::IsCommandHeld() { return g_CommandHeld.load(std::memory_order_relaxed); }
