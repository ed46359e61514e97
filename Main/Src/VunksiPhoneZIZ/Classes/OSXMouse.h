// The platform mouse: the software cursor the game draws (the sprite set "Cursor_OSX"), moved
// by the raw mouse motion the event pump delivers, the system cursor's visibility, the mouse
// speed, and the wheel. The mouse reaches the engine twice: as mouse events pushed into the
// engine input service, and, while the software cursor shows, its left button and movement as
// finger 1 of the touch recogniser.
//
// Threads: the event pump (main thread) moves the cursor and presses the buttons; the logic
// thread creates, shows, hides and places the cursor instance and reads the position. The
// values both sides use are atomics; the cursor instance is the logic thread's alone. The
// touch area the cursor is held to is copied from the display metrics on the logic thread.
#pragma once
#include <atomic>
#include <cstdint>

#include "XBase/ZelPtr.h"

class XSpriteSetInstance;

class OSXMouse {
 public:
  static constexpr const char* kCursorName = "Cursor_OSX";
  static constexpr uint8_t kCursorSceneBin = 90;
  static constexpr float kDefaultSensitivity = 0.5f;
  // Added to the sensitivity: the cursor's movement per raw count.
  static constexpr float kSpeedBase = 0.2f;

  // The settings store's "mouse" value of dictionary 1: the game installs the two functions at
  // start-up (the store is a layer above). get answers false when the store holds no value
  // (a stored 0 is a value). Without them the sensitivity is kept here only.
  using SensitivityGetFn = bool (*)(double* value);
  using SensitivitySetFn = void (*)(double value);
  static void SetSensitivityStore(SensitivityGetFn get, SensitivitySetFn set);
  // Where mouse events go: control (buttons: 0 the left one; axes: 0 x, 1 y, 2 the wheel),
  // kind (0 button, 1 axis), value, pressed. Null: the engine input service.
  using MouseEventFn = void (*)(uint32_t control, uint32_t kind, int32_t value, bool pressed);
  static void SetMouseEventSink(MouseEventFn sink);

  // Created on first use; never destroyed.
  static OSXMouse* GetInstance();

  // The system cursor: shown is released from the game (relative mode off), hidden is
  // captured; the calls are kept balanced.
  void ShowSystemCursor();
  void HideSystemCursor();
  bool IsSystemCursorHidden() const { return m_SystemCursorShown.load() == 0; }

  // The software cursor: while it shows, the left button and the motion are finger 1.
  void ShowCursor();
  void HideCursor();
  bool IsCursorVisible() const { return m_CursorVisible.load() != 0; }

  // Logic thread. The cursor instance in scene bin 90, one sprite, shown as the software
  // cursor is; then the sensitivity from the store (stored there when it holds none) and the
  // cursor at the touch area's centre. Nothing when it exists; a failed creation's result is
  // returned and nothing else is done.
  int32_t CreateCursor();
  // Logic thread, once per logic update: the cursor (created when missing) placed where the
  // mouse has moved it.
  void UpdateCursor();
  XSpriteSetInstance* GetCursorInstance() const { return m_Cursor.Get(); }
  // Logic thread: the touch area the cursor is held to, from the display metrics (every
  // UpdateCursor takes it).
  void TakeTouchArea();

  // Keeps the value and stores it under "mouse".
  void SetSensitivity(float sensitivity);
  // The player's sensitivity, as kept and stored (a temporary one does not change it).
  float GetSensitivity() const { return m_Sensitivity.load(); }
  // A sensitivity that moves the cursor in place of the player's until it is cleared, and is
  // never stored: a fine drag uses it, so a save or a quit during the drag keeps the player's.
  // Negative values are refused.
  void SetTemporarySensitivity(float sensitivity);
  void ClearTemporarySensitivity() { m_Temporary.store(kNoTemporary); }
  bool HasTemporarySensitivity() const { return m_Temporary.load() >= 0.0f; }
  // The sensitivity the motion uses now: the temporary one when set, else the player's.
  float GetAppliedSensitivity() const;

  // Event pump: raw motion (y grows downwards, the cursor's y upwards); the left button; the
  // wheel in notches (positive away from the player).
  void MoveMouseX(int32_t dx);
  void MoveMouseY(int32_t dy);
  void PressPrimaryButton(bool pressed);
  void AddWheelDelta(int32_t notches);

  // Touch-area units, origin at the bottom left.
  int32_t GetCursorX() const { return m_CursorX.load(); }
  int32_t GetCursorY() const { return m_CursorY.load(); }
  // The touch area the cursor is held to (as the last TakeTouchArea found it).
  float GetTouchAreaWidth() const { return m_TouchWidth.load(); }
  float GetTouchAreaHeight() const { return m_TouchHeight.load(); }
  bool IsLeftButtonDown() const { return m_LeftDown.load() != 0; }
  // The scroll amount not used yet; Take hands it over and leaves 0.
  float GetWheelTotal() const { return m_WheelTotal.load(); }
  float TakeWheelTotal() { return m_WheelTotal.exchange(0.0f); }

 private:
  OSXMouse() = default;
  static void Push(uint32_t control, uint32_t kind, int32_t value, bool pressed);
  static constexpr float kNoTemporary = -1.0f;

  ZelPtr<XSpriteSetInstance> m_Cursor;
  std::atomic<uint8_t> m_CursorVisible{0};
  std::atomic<uint8_t> m_SystemCursorShown{1};
  std::atomic<int32_t> m_CursorX{0};
  std::atomic<int32_t> m_CursorY{0};
  std::atomic<uint8_t> m_LeftDown{0};
  std::atomic<float> m_WheelTotal{0.0f};
  std::atomic<float> m_Sensitivity{kDefaultSensitivity};
  std::atomic<float> m_Temporary{kNoTemporary};  // negative: none
  std::atomic<float> m_TouchWidth{0.0f};
  std::atomic<float> m_TouchHeight{0.0f};
};
