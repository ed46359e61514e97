#include "XInput/XInputUnit.h"

#include "XBase/XBaseIds.h"
#include "XBase/ZelClass.h"
#include "XInput/XInputDeviceManagerIPhone.h"

XUnit g_XInputUnit = {"XInput", nullptr, nullptr, &GUID_XInput, 0, 0, false};

void RegisterXInputUnit() { ZelRegisterUnit(&g_XInputUnit); }

void RegisterXInputClasses() {
  ZelRegisterClass(XInputDeviceManagerIPhone::StaticClass());
}
