/*
 * Defines the unit record that the keyboard, mouse and joystick class records point to, and offers
 * two registration functions: one hands that record to the class system, the other the class
 * objects of the three devices, both managers and the device base.
 */
#include "XInput/XInputUnit.h"

#include "XBase/XBaseIds.h"
#include "XBase/ZelClass.h"
#include "XInput/XInputDevice.h"
#include "XInput/XInputDeviceManager.h"
#include "XInput/XInputDeviceManagerIPhone.h"
#include "XInput/XJoystickDeviceIPhone.h"
#include "XInput/XKeyboardDeviceIPhone.h"
#include "XInput/XMouseDeviceIPhone.h"

XUnit g_XInputUnit = {"XInput", nullptr, nullptr, &GUID_XInput, 0, 0, false};

void RegisterXInputUnit() { ZelRegisterUnit(&g_XInputUnit); }

void RegisterXInputClasses() {
  ZelRegisterClass(XKeyboardDeviceIPhone::StaticClass());
  ZelRegisterClass(XMouseDeviceIPhone::StaticClass());
  ZelRegisterClass(XInputDeviceManagerIPhone::StaticClass());
  ZelRegisterClass(XJoystickDeviceIPhone::StaticClass());
  ZelRegisterClass(XInputDeviceManager::StaticClass());
  ZelRegisterClass(XInputDevice::StaticClass());
}
