// The headless input device: stands under the platform manager's class id until the platform
// layer provides the real one, and stays afterwards as the test double. Events are injected
// or scripted (delivered by the poll whose time reaches them); nothing reads real hardware.
#pragma once
#include <vector>

#include "XBase/ZelClass.h"
#include "XInput/IXInputDeviceManager.h"

class XInputDeviceManagerIPhone : public ZelObject<IXInputDeviceManager, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XInputDeviceManagerIPhone)
  ZEL_DECLARE_CLASS(XInputDeviceManagerIPhone, ZelClass)

 public:
  XInputDeviceManagerIPhone();
  ~XInputDeviceManagerIPhone() override;

  ZelResult Initialize(uint32_t flags) override;
  ZelResult SetEventCallback(XInputEventCallback callback, uint32_t deviceKind) override;
  int32_t Poll(uint32_t timeMs) override;
  IXInputDevice* GetDevice(uint32_t kind, uint32_t index) override;

  // Delivers an event to its kind's callback at once.
  void Deliver(const XInputEvent& event);
  // Queues an event for the first poll whose time is not before timeMs.
  void Script(uint32_t timeMs, const XInputEvent& event);
  // The result of the next poll (one shot).
  void FailNextPoll(int32_t result) { m_NextPollResult = result; }
  void SetModifierHeld(bool held) { m_Keyboard.state.modifierHeld = held ? 1 : 0; }
  bool IsInitialized() const { return m_Initialized; }
  uint32_t GetPollCount() const { return m_PollCount; }

  // The newest live manager (tests reach the one the input service made).
  static XInputDeviceManagerIPhone* GetLatest();

  class Keyboard : public IXKeyboardDevice {
   public:
    ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
    uint32_t AddRef() override { return 1; }  // part of the manager
    uint32_t Release() override { return 1; }
    uint32_t GetDeviceKind() override { return kXInputKeyboard; }
    uint32_t GetDeviceIndex() override { return 0; }
    ZelResult InjectEvent(uint32_t key, bool pressed) override;
    const XKeyboardState* GetState() override { return &state; }
    XInputDeviceManagerIPhone* owner = nullptr;
    XKeyboardState state = {0};
  };
  class Mouse : public IXMouseDevice {
   public:
    ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    uint32_t GetDeviceKind() override { return kXInputMouse; }
    uint32_t GetDeviceIndex() override { return 0; }
    ZelResult InjectEvent(uint32_t index, uint32_t kind, int32_t value, bool pressed) override;
    XInputDeviceManagerIPhone* owner = nullptr;
  };
  class Joystick : public IXInputDevice {
   public:
    ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    uint32_t GetDeviceKind() override { return kXInputJoystick; }
    uint32_t GetDeviceIndex() override { return 0; }
  };

 private:
  struct Scripted {
    uint32_t timeMs;
    XInputEvent event;
  };
  XInputEventCallback m_Callbacks[3] = {nullptr, nullptr, nullptr};
  Keyboard m_Keyboard;
  Mouse m_Mouse;
  Joystick m_Joystick;
  std::vector<Scripted> m_Script;  // in time order
  int32_t m_NextPollResult = 0;
  uint32_t m_PollCount = 0;
  bool m_Initialized = false;
};
