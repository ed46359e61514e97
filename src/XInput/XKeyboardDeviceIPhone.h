// The platform's keyboard device: key events pushed from the thread that delivers input wait
// in a queue under the device's lock word until the logic thread's update hands them to the
// callbacks. It reports only through callbacks: its 256 buttons stay 0.
#pragma once
#include <vector>

#include "XInput/XLockWord.h"
#include "XInput/XPlatformInputDevice.h"

class XKeyboardDeviceIPhone : public XPlatformInputDevice {
  ZEL_DECLARE_OBJECT(XKeyboardDeviceIPhone)
  ZEL_DECLARE_CLASS(XKeyboardDeviceIPhone, ZelClass)

 public:
  static constexpr uint32_t kButtonCount = 256;
  static constexpr uint32_t kHighestNamedKey = 126;

  // One queued key event.
  struct sKeyPress {
    uint8_t pressed;
    uint32_t keyCode;  // the platform's virtual key code (0-126), or 255 for a key without one
    uint32_t extra;    // 0
  };

  XKeyboardDeviceIPhone();

  // Hands every queued key, in order, to every callback function and empties the queue.
  ZelResult Update(IXDeviceState** state) override;
  // The key name of a key code 0-126; 0x80000008 and no change for any other code.
  ZelResult GetControlName(uint32_t value, uint32_t control, XString& name) override;
  ZelResult Initialize(uint32_t deviceNumber) override;
  using XPlatformInputDevice::PushEvent;
  ZelResult PushEvent(uint32_t keyCode, bool pressed) override;

  // The name of a key code 0-126, null for any other.
  static const char* GetKeyName(uint32_t keyCode);

  // The state of the Command modifier (either Command key), set by the platform's key
  // handling from any thread and read by the input service. One for the process: it belongs
  // to the one keyboard, whichever manager instance is current.
  static void SetCommandHeld(bool held);
  static bool IsCommandHeld();

 private:
  XLockWord m_Lock;
  std::vector<sKeyPress> m_Queue;  // guarded by m_Lock
  std::vector<sKeyPress> m_Taken;  // the keys the running update hands out (logic thread only)
};
