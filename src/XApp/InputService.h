// Turns the platform's input-device events into engine messages for its observers: keys,
// mouse buttons, motion and wheel (with an accumulated pointer in [-1, 1]) and joysticks.
#pragma once
#include "XApp/Service.h"
#include "XBase/ZelPtr.h"
#include "XInput/IXInputDeviceManager.h"

class InputService : public Service {
  ZEL_DECLARE_CLASS(InputService, XServiceClass)

 public:
  InputService();
  ~InputService() override;

  // Poll the device manager; a failed poll replaces it.
  uint32_t Update(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  // The birth message brings up the device manager.
  int32_t HandleMessage(const Message* msg) override;

  virtual int32_t Poll(uint32_t timeMs);
  IXInputDeviceManager* GetDeviceManager() const { return m_DeviceManager.Get(); }
  void InjectKeyboardEvent(uint32_t key, bool pressed);
  // The platform view: scroll wheel (index 2, kind 1, value = delta), clicks (index 0, kind 0).
  void InjectMouseEvent(uint32_t index, uint32_t kind, int32_t value, bool pressed);

  float GetPointerX() const { return m_PointerX; }
  float GetPointerY() const { return m_PointerY; }
  void SetPointer(float x, float y) {
    m_PointerX = x;
    m_PointerY = y;
  }

  // The input mode the game sets: 0 while a creature flies the jet pack, 4 otherwise (the
  // platform's pointer handling reads it).
  uint32_t GetState() const { return m_State; }
  void SetState(uint32_t state) { m_State = state; }

  static InputService* GetInstance();

 private:
  void CreateDeviceManager();
  static void OnKeyboardEvent(IXInputDevice* device, const XInputEvent* event);
  static void OnMouseEvent(IXInputDevice* device, const XInputEvent* event);
  static void OnJoystickEvent(IXInputDevice* device, const XInputEvent* event);

  ZelPtr<IXInputDeviceManager> m_DeviceManager;
  float m_PointerX = 0;
  float m_PointerY = 0;
  float m_WheelScale = 0.01f;
  float m_XScale = 0.003125f;      // 1/320
  float m_YScale = 0.004166667f;   // about 1/240
  uint32_t m_State = 4;
};
