// The state of up to five external game controllers, turned into held values, clicks and
// auto-repeat events. Input methods 2-6 are the controllers of slots 0-4 and method 9 stands
// for any controller; methods 0 and 1 are the built-in ones.
#pragma once
#include <cstdint>

#include "XBase/XString.h"

struct ExternalControllerReading;

// Whether screens run their own navigation: always outside a running match; in a running
// match only while the active pad is driven by a built-in input method or the first
// controller (input methods 0-2).
bool IsScreenNavigationEnabled();

class ExternalPads {
 public:
  static constexpr uint32_t kSlots = 5;
  static constexpr uint32_t kButtons = 13;
  static constexpr uint32_t kAxes = 6;
  static constexpr uint32_t kAnyController = 9;
  static constexpr uint32_t kMaxHeldMs = 2000;
  static constexpr int32_t kFirstRepeatMs = 500;
  static constexpr int32_t kNextRepeatMs = 250;

  enum ConnectionEvent : uint32_t { kNoEvent = 0, kConnected = 1, kDisconnected = 2 };

  struct Button {
    uint8_t down = 0;
    float value = 0;  // a digital button's held time as a fraction of two seconds
    uint8_t analogue = 0;
    uint32_t heldMs = 0;
    uint8_t released = 0;  // for one update after the button went up
    int32_t repeatTimer = -1;
    uint8_t event = 0;
    uint8_t repeated = 0;
  };
  struct Axis {
    uint8_t present = 0;
    float value = 0;
    uint8_t analogue = 0;
    uint32_t heldMs = 0;
  };
  struct Slot {
    uint32_t connectionEvent = kNoEvent;
    uint8_t connected = 0;
    uint8_t platformBytes[2] = {0, 0};
    XString vendor;
    int32_t platformIndex = 0;
    Button buttons[kButtons];
    Axis axes[kAxes];
  };

  // Created and started on first use; kept for the run.
  static ExternalPads* GetInstance();

  void Start();
  void Update(uint32_t timeMs);
  void UpdateSlot(uint32_t slot, uint32_t elapsedMs);
  static void UpdateButton(Button& record, const ExternalControllerReading& reading, uint32_t button,
                           uint32_t elapsedMs);

  bool IsConnected(uint32_t method) const;
  bool IsInputMethodAvailable(uint32_t method) const;
  bool IsButtonHeld(uint32_t method, uint32_t button, bool consume);
  bool TakeButton(uint32_t method, uint32_t button, bool consume);
  bool HasAxis(uint32_t method, uint32_t axis) const;
  float GetAxisValue(uint32_t method, uint32_t axis) const;

  bool IsSupported() const { return m_Supported != 0; }
  bool HasChanged() const { return m_Changed != 0; }
  // Null for an index above 4.
  const Slot* GetSlot(uint32_t slot) const { return slot < kSlots ? &m_Slots[slot] : nullptr; }

  ExternalPads();

 private:
  // The slot of input method 2-6, or null.
  const Slot* SlotOf(uint32_t method) const;
  Slot* SlotOf(uint32_t method) { return const_cast<Slot*>(static_cast<const ExternalPads*>(this)->SlotOf(method)); }
  static void EmptySlot(Slot& slot);

  uint32_t m_PreviousTime = 0;
  uint8_t m_Updated = 0;  // an update has run since the start
  uint8_t m_Supported = 0;
  uint8_t m_Changed = 0;
  Slot m_Slots[kSlots];
};
