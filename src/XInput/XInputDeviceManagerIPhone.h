// The platform's input device manager: the keyboard (position 0), the mouse (1) and the touch
// joystick (2), created by class id with the manager, updated once per frame by the input
// service, and the routing of registrations to them by controller type and binding.
#pragma once
#include <vector>

#include "XBase/ZelClass.h"
#include "XInput/IXInputDeviceManager.h"

class XJoystickDeviceIPhone;

class XInputDeviceManagerIPhone : public ZelObject<IXInputDeviceManager, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XInputDeviceManagerIPhone)
  ZEL_DECLARE_CLASS(XInputDeviceManagerIPhone, ZelClass)

 public:
  XInputDeviceManagerIPhone();
  ~XInputDeviceManagerIPhone() override;

  ZelResult Update() override;
  // Puts the keyboard back into the first entry of the active list (it never reports itself
  // connected).
  ZelResult RefreshDevices() override;
  IXInputDevice* const* GetDevices(uint32_t* count) override;
  ZelResult RegisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) override;
  ZelResult UnregisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) override;
  ZelResult AddCallback(XInputEventCallback callback, uint32_t controllerType) override;
  ZelResult RemoveCallback(XInputEventCallback callback, uint32_t controllerType) override;
  ZelResult GetDeviceState(uint32_t controllerType, uint32_t index, IXDeviceState** state) override;
  ZelResult GetControlName(uint32_t controllerType, uint32_t index, uint32_t value, uint32_t control,
                           XString& name) override;
  IXInputDevice* GetDevice(uint32_t position) override;
  int32_t GetLastBoundIndex() override;

  // The position in the device list that a controller type and index choose: keyboard 0,
  // mouse 1, joystick index + 2, "any" the index itself; -1 when there is none.
  int32_t ResolveDeviceIndex(uint32_t controllerType, uint32_t index) const;
  // Resets the touch joystick's arrays and the touches (when the application becomes active).
  void ResetTouchState();

  // The manager behind an interface when it is this class, else null.
  static XInputDeviceManagerIPhone* From(IXInputDeviceManager* manager);

 private:
  void AddDevice(const _ZELGUID& clsid, uint32_t number);
  // The active device a controller type and index choose, or null.
  IXInputDevice* Resolve(uint32_t controllerType, uint32_t index, int32_t* position = nullptr);
  using FilterOp = ZelResult (IXInputDevice::*)(XInputEventCallback, const XInputEvent&);
  using CallbackOp = ZelResult (IXInputDevice::*)(XInputEventCallback);
  // Forwards a filtered registration to the device the filter chooses, with the device's
  // position in the copy's binding; 0x80000008 when none.
  ZelResult ForFilter(XInputEventCallback callback, const XInputEvent& filter, FilterOp op);
  // Forwards a registration to the first device of a controller type, or to every device for
  // "any"; 0x80000008 for other types and when no device has the type.
  ZelResult ForControllerType(XInputEventCallback callback, uint32_t controllerType, CallbackOp op);
  // Calls op on every active device: the last negative result, else 0.
  template <class Op>
  ZelResult ForEachActive(Op op);

  std::vector<IXInputDevice*> m_Devices;  // one reference each; null where creation failed
  std::vector<IXInputDevice*> m_Active;   // entries of m_Devices, null where initialisation failed
  XJoystickDeviceIPhone* m_Joystick = nullptr;
};
