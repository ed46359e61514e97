// A test double of the platform's input device manager: it has no devices (pushed keys and
// mouse events go nowhere) and delivers the events a test hands it, at once or with the
// update whose number reaches them, to the callbacks registered per controller type. A test
// stands it under CLSID_XInputDeviceManagerIPhone for a scope with StandIn, so that the input
// service creates it.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelClass.h"
#include "XInput/IXInputDeviceManager.h"

class ScriptedInputDeviceManager : public ZelObject<IXInputDeviceManager, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(ScriptedInputDeviceManager)
  ZEL_DECLARE_CLASS(ScriptedInputDeviceManager, ZelClass)

 public:
  ScriptedInputDeviceManager();
  ~ScriptedInputDeviceManager() override;

  ZelResult Update() override;
  ZelResult RefreshDevices() override;
  IXInputDevice* const* GetDevices(uint32_t* count) override;
  ZelResult RegisterControlCallback(XInputEventCallback, const XInputEvent&) override { return ZEL_E_NOTIMPL; }
  ZelResult UnregisterControlCallback(XInputEventCallback, const XInputEvent&) override { return ZEL_E_NOTIMPL; }
  // One callback per controller type 0-2 (a second replaces the first).
  ZelResult AddCallback(XInputEventCallback callback, uint32_t controllerType) override;
  ZelResult RemoveCallback(XInputEventCallback callback, uint32_t controllerType) override;
  ZelResult GetDeviceState(uint32_t, uint32_t, IXDeviceState** state) override;
  ZelResult GetControlName(uint32_t, uint32_t, uint32_t, uint32_t, XString&) override { return ZEL_E_NOTIMPL; }
  IXInputDevice* GetDevice(uint32_t) override { return nullptr; }
  int32_t GetLastBoundIndex() override { return -1; }

  // Delivers an event to its controller type's callback at once.
  void Deliver(const XInputEvent& event);
  // Queues an event for the update whose number (counting from 1) reaches updateNumber.
  void Script(uint32_t updateNumber, const XInputEvent& event);
  // The result of the next update (one shot).
  void FailNextUpdate(int32_t result) { m_NextUpdateResult = result; }
  uint32_t GetUpdateCount() const { return m_UpdateCount; }
  uint32_t GetRefreshCount() const { return m_RefreshCount; }
  // The controller types of the AddCallback calls, in order.
  const std::vector<uint32_t>& GetCallbackTypes() const { return m_CallbackTypes; }

  // The newest live instance (tests reach the one the input service made).
  static ScriptedInputDeviceManager* GetLatest();

  // Stands the double under the platform manager's class id for its life, then puts the
  // platform manager back.
  class StandIn {
   public:
    StandIn();
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
  };

 private:
  struct Scripted {
    uint32_t updateNumber;
    XInputEvent event;
  };
  XInputEventCallback m_Callbacks[3] = {nullptr, nullptr, nullptr};
  std::vector<Scripted> m_Script;  // in update order
  std::vector<uint32_t> m_CallbackTypes;
  int32_t m_NextUpdateResult = 0;
  uint32_t m_UpdateCount = 0;
  uint32_t m_RefreshCount = 0;
};
