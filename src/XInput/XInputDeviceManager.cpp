/*
 * Describes the default manager to the class system and answers the two queries whose out
 * parameters must be emptied first.
 */
#include "XInput/XInputDeviceManager.h"

#include "XBase/XBaseIds.h"
#include "XInput/XInputUnit.h"

ZEL_CLASS_RECORD(XInputDeviceManager, "XInputDeviceManager", CLSID_XInputDeviceManager, &g_XInputUnit, 0);
ZelClass XInputDeviceManager::s_Class(&s_XInputDeviceManager_Record, nullptr, &ZelFactory<XInputDeviceManager>,
                                      kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XInputDeviceManager)
ZEL_INTERFACE_ENTRY(IXInputDeviceManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

IXInputDevice* const* XInputDeviceManager::GetDevices(uint32_t* count) {
  // A zero count lets a caller's loop over the list end at once without touching the null pointer.
  if (count) *count = 0;
  return nullptr;
}

ZelResult XInputDeviceManager::GetDeviceState(uint32_t, uint32_t, IXDeviceState** state) {
  if (state) *state = nullptr;
  return ZEL_E_NOTIMPL;
}
