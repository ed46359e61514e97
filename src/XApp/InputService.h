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

  // Update the device manager (it hands the queued input to the callbacks); a failed update
  // replaces it.
  uint32_t Update(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  // The birth message brings up the device manager.
  int32_t HandleMessage(const Message* msg) override;

  virtual int32_t Poll(uint32_t timeMs);
  IXInputDeviceManager* GetDeviceManager() const { return m_DeviceManager.Get(); }
  // Queue a key (the platform's virtual key code) into the keyboard device, position 0 of the
  // manager; any thread. Nothing happens while there is no manager.
  void InjectKeyboardEvent(uint32_t key, bool pressed);
  // Queue a mouse event into the mouse device, position 1: a button (kind 0, index = button),
  // or a movement (kind 1, index 0 x, 1 y, 2 wheel, value = the signed count); any thread.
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
  static int32_t OnKeyboardEvent(IXInputDevice* device, const XInputEvent* event);
  static int32_t OnMouseEvent(IXInputDevice* device, const XInputEvent* event);
  static int32_t OnJoystickEvent(IXInputDevice* device, const XInputEvent* event);

  ZelPtr<IXInputDeviceManager> m_DeviceManager;
  float m_PointerX = 0;
  float m_PointerY = 0;
  float m_WheelScale = 0.01f;
  float m_XScale = 0.003125f;      // 1/320
  float m_YScale = 0.004166667f;   // about 1/240
  uint32_t m_State = 4;
};
