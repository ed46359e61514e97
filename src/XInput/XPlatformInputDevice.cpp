/*
 * Keeps the two callback lists that the platform devices share and builds the events they send.
 * Filtered entries are only stored and matched here; it is up to the derived device to walk them,
 * while Dispatch serves the plain list.
 */
#include "XInput/XPlatformInputDevice.h"

#include <algorithm>

ZelResult XPlatformInputDevice::RegisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) {
  if (!AcceptsFilter(filter)) return ZEL_E_FAIL;
  CallbackData entry{callback, filter};
  // A filter for any device is rewritten to this device's type, which is what the search in
  // UnregisterControlCallback expects. Duplicates are kept, so each registration needs its own
  // removal.
  entry.filter.deviceKind = m_ControllerType;
  m_Filtered.push_back(entry);
  return ZEL_OK;
}

ZelResult XPlatformInputDevice::UnregisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) {
  if (!AcceptsFilter(filter)) return ZEL_E_FAIL;
  auto match = std::find_if(m_Filtered.begin(), m_Filtered.end(), [&](const CallbackData& e) {
    // The filter's extra field is left out of the match because the touch joystick overwrites it
    // in the stored entry with the last reported value.
    return e.callback == callback && e.filter.deviceKind == m_ControllerType &&
           e.filter.eventKind == filter.eventKind && e.filter.binding == filter.binding &&
           e.filter.code == filter.code && e.filter.value == filter.value;
  });
  if (match == m_Filtered.end()) return ZEL_E_FAIL;
  m_Filtered.erase(match);
  return ZEL_OK;
}

ZelResult XPlatformInputDevice::AddCallback(XInputEventCallback callback) {
  // A null function is accepted here; Dispatch skips it.
  m_Callbacks.push_back(callback);
  return ZEL_OK;
}

ZelResult XPlatformInputDevice::RemoveCallback(XInputEventCallback callback) {
  auto match = std::find(m_Callbacks.begin(), m_Callbacks.end(), callback);
  if (match == m_Callbacks.end()) return ZEL_E_FAIL;
  m_Callbacks.erase(match);
  return ZEL_OK;
}

ZelResult XPlatformInputDevice::GetControlName(uint32_t, uint32_t, XString&) { return ZEL_OK; }

void XPlatformInputDevice::Dispatch(const XInputEvent& event) {
  // By index: a callback that removes a callback shortens the list under the loop.
  for (size_t i = 0; i < m_Callbacks.size(); ++i)
    if (m_Callbacks[i]) m_Callbacks[i](this, &event);
}

XInputEvent XPlatformInputDevice::MakeEvent(uint32_t kind, uint32_t control, uint32_t value) const {
  // Zeroing the event first leaves the fields not set below, such as binding and value, at 0.
  XInputEvent e = {};
  e.deviceKind = m_ControllerType;
  e.eventKind = kind;
  e.code = control;
  e.extra.raw = value;
  return e;
}
