// The default input device: it stores its manager and binding and answers every other
// operation with "not implemented". The platform devices build on it for the binding.
#pragma once
#include "XBase/ZelClass.h"
#include "XInput/IXInputDevice.h"

// Holds two plain fields, the manager and the binding, which the setters overwrite without a check
// or a lock. The binding is one integer with three states: -2 unbound, -1 requesting, 0 and above
// a player index. A change is not announced to the manager, which asks the device when it needs to
// know.
class XInputDevice : public ZelObject<IXInputDevice, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XInputDevice)
  ZEL_DECLARE_CLASS(XInputDevice, ZelClass)

 public:
  XInputDevice() = default;

  ZelResult Update(IXDeviceState** state) override;
  ZelResult RegisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) override;
  ZelResult UnregisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) override;
  ZelResult AddCallback(XInputEventCallback callback) override;
  ZelResult RemoveCallback(XInputEventCallback callback) override;
  IXDeviceState* GetState() override { return nullptr; }
  // Matches none of the concrete types 0 to 2, so a device that should be found by its type has to
  // override this.
  uint32_t GetControllerType() override { return kXInputAnyDevice; }
  bool IsConnected() override { return false; }
  ZelResult GetControlName(uint32_t value, uint32_t control, XString& name) override;

  void SetManager(IXInputDeviceManager* manager) override { m_Manager = manager; }
  IXInputDeviceManager* GetManager() override { return m_Manager; }
  void SetBinding(int32_t binding) override { m_Binding = binding; }
  int32_t GetBinding() override { return m_Binding; }
  void Unbind() override { m_Binding = kXInputUnbound; }
  void RequestBinding() override { m_Binding = kXInputRequestingBinding; }
  bool IsRequestingBinding() override { return m_Binding == kXInputRequestingBinding; }
  // The sign test leaves out both -2 and -1, so a device that is still requesting doesn't count as
  // bound.
  bool IsBound() override { return m_Binding >= 0; }
  void SetBinding(IXInputDeviceManager* manager, int32_t binding) override {
    // Both steps are virtual calls, so a derived class that overrides either one also affects this
    // form.
    SetManager(manager);
    SetBinding(binding);
  }

  ZelResult Initialize(uint32_t deviceNumber) override;
  ZelResult PushEvent(uint32_t keyCode, bool pressed) override;
  ZelResult PushEvent(const MouseData& event) override;

 private:
  IXInputDeviceManager* m_Manager = nullptr;  // not counted: the manager owns its devices
  int32_t m_Binding = kXInputUnbound;
};
