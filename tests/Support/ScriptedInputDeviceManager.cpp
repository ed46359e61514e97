/*
 * Keeps a queue of input events sorted by update number and plays it out through the registered
 * callbacks. Each update raises the counter, then either returns a scripted failure or hands the
 * due events to Deliver, which picks the callback by the event's device kind. Callbacks must
 * therefore be added before the update that delivers to them, as an event without one is dropped.
 */
#include "Support/ScriptedInputDeviceManager.h"

#include <algorithm>

#include "XBase/XBaseIds.h"
#include "XBase/Zelmo.h"
#include "XInput/XInputDeviceManagerIPhone.h"
#include "XInput/XInputUnit.h"

namespace {
// Not an owning pointer: the constructor sets it and the destructor clears it.
ScriptedInputDeviceManager* g_Latest = nullptr;
}  // namespace

ZEL_CLASS_RECORD(ScriptedInputDeviceManager, "ScriptedInputDeviceManager", CLSID_XInputDeviceManagerIPhone,
                 &g_XInputUnit, 0);
ZelClass ScriptedInputDeviceManager::s_Class(&s_ScriptedInputDeviceManager_Record, nullptr,
                                             &ZelFactory<ScriptedInputDeviceManager>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(ScriptedInputDeviceManager)
ZEL_INTERFACE_ENTRY(IXInputDeviceManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

ScriptedInputDeviceManager::ScriptedInputDeviceManager() { g_Latest = this; }

ScriptedInputDeviceManager::~ScriptedInputDeviceManager() {
  // An older instance that dies after a newer one was made must not clear the newer one's pointer.
  if (g_Latest == this) g_Latest = nullptr;
}

ScriptedInputDeviceManager* ScriptedInputDeviceManager::GetLatest() { return g_Latest; }

ScriptedInputDeviceManager::StandIn::StandIn() {
  Zelmo::GetInstance()->RegisterClass(ScriptedInputDeviceManager::StaticClass());
}

ScriptedInputDeviceManager::StandIn::~StandIn() {
  Zelmo::GetInstance()->RegisterClass(XInputDeviceManagerIPhone::StaticClass());
}

ZelResult ScriptedInputDeviceManager::Update() {
  // Counted before the failure check, so a failed update uses up its number; events due then stay
  // queued for the next update that succeeds.
  ++m_UpdateCount;
  if (m_NextUpdateResult < 0) {
    const int32_t r = m_NextUpdateResult;
    m_NextUpdateResult = 0;
    return r;
  }
  // Due events leave the script before delivery: a callback may script more.
  size_t due = 0;
  while (due < m_Script.size() && m_Script[due].updateNumber <= m_UpdateCount) ++due;
  // With events queued for 3, 3 and 5, the third update takes two and leaves the last.
  std::vector<Scripted> now(m_Script.begin(), m_Script.begin() + static_cast<std::ptrdiff_t>(due));
  m_Script.erase(m_Script.begin(), m_Script.begin() + static_cast<std::ptrdiff_t>(due));
  for (const Scripted& s : now) Deliver(s.event);
  return ZEL_OK;
}

ZelResult ScriptedInputDeviceManager::RefreshDevices() {
  ++m_RefreshCount;
  return ZEL_OK;
}

IXInputDevice* const* ScriptedInputDeviceManager::GetDevices(uint32_t* count) {
  if (count) *count = 0;
  return nullptr;
}

ZelResult ScriptedInputDeviceManager::AddCallback(XInputEventCallback callback, uint32_t controllerType) {
  // Recorded before the range check, so refused types are listed too.
  m_CallbackTypes.push_back(controllerType);
  if (controllerType > kXInputJoystick) return ZEL_E_FAIL;
  m_Callbacks[controllerType] = callback;
  return ZEL_OK;
}

ZelResult ScriptedInputDeviceManager::RemoveCallback(XInputEventCallback callback, uint32_t controllerType) {
  if (controllerType > kXInputJoystick || m_Callbacks[controllerType] != callback) return ZEL_E_FAIL;
  m_Callbacks[controllerType] = nullptr;
  return ZEL_OK;
}

ZelResult ScriptedInputDeviceManager::GetDeviceState(uint32_t, uint32_t, IXDeviceState** state) {
  if (state) *state = nullptr;
  return ZEL_E_FAIL;
}

void ScriptedInputDeviceManager::Deliver(const XInputEvent& event) {
  // Keeps the index inside the callback array.
  if (event.deviceKind > kXInputJoystick) return;
  if (XInputEventCallback cb = m_Callbacks[event.deviceKind]) cb(nullptr, &event);
}

void ScriptedInputDeviceManager::Script(uint32_t updateNumber, const XInputEvent& event) {
  // Inserting after equal numbers keeps events of one update in the order they were scripted.
  auto pos = std::upper_bound(m_Script.begin(), m_Script.end(), updateNumber,
                              [](uint32_t n, const Scripted& s) { return n < s.updateNumber; });
  m_Script.insert(pos, Scripted{updateNumber, event});
}
