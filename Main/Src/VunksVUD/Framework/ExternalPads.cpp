/*
 * Turns controller readings into held values, release flags and auto-repeat events that are asked
 * for by input method. Update polls the controllers, then compares each slot's fresh reading with
 * the state kept from before, so connections, presses and releases are found as differences. The
 * queries read that kept state, and a consuming query changes it for the readers that follow.
 */
#include "VunksVUD/Framework/ExternalPads.h"

#include <algorithm>

#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"

namespace {
constexpr const char* kNoVendor = "NoVendor";

ExternalPads* g_Pads = nullptr;

// A press too short to repeat raises its event here, on release. One that has repeated raised its
// events while held, so letting go adds none.
void Release(ExternalPads::Button& b) {
  if (b.repeated)
    b.repeated = 0;
  else
    b.event = 1;
  b.released = 1;
  b.repeatTimer = -1;
  b.value = 0;
  b.heldMs = 0;
}

void AutoRepeat(ExternalPads::Button& b, uint32_t elapsedMs) {
  // Fires at most once per update, then restarts the timer. With 40 ms elapsed, a timer at 30
  // fires, while one at 50 drops to 10.
  if (b.repeatTimer < static_cast<int32_t>(elapsedMs)) {
    int32_t interval = ExternalPads::kNextRepeatMs;
    if (!b.repeated) {
      interval = ExternalPads::kFirstRepeatMs;
      b.repeated = 1;
    }
    b.repeatTimer = interval;
    b.event = 1;
  } else {
    b.repeatTimer -= static_cast<int32_t>(elapsedMs);
  }
}
}  // namespace

bool IsScreenNavigationEnabled() {
  const FrameworkHooks& game = GetFrameworkHooks();
  if (!game.isGameRunning()) return true;
  return game.getInputMethod(game.getActivePad()) <= 2;
}

ExternalPads::ExternalPads() {
  for (uint32_t i = 0; i < kSlots; ++i) {
    m_Slots[i].vendor.AssignText(kNoVendor);
    // Slot 1 gets platform index 0, slot 2 gets 1 and so on; slot 0 holds -1 until Start gives it
    // the built-in controller's index.
    m_Slots[i].platformIndex = static_cast<int32_t>(i) - 1;
  }
}

ExternalPads* ExternalPads::GetInstance() {
  if (!g_Pads) {
    g_Pads = new ExternalPads();
    g_Pads->Start();
  }
  return g_Pads;
}

void ExternalPads::Start() {
  m_PreviousTime = 0;
  m_Updated = 0;
  ExternalControllerInterface* controllers = ExternalControllerInterface::GetInstance();
  m_Supported = controllers->IsSupported() ? 1 : 0;
  m_Slots[0].platformIndex = controllers->GetBuiltInControllerIndex();
}

void ExternalPads::Update(uint32_t timeMs) {
  if (!m_Supported) return;
  // The first update after the start has nothing to measure from (whatever its time).
  const uint32_t elapsed = m_Updated ? timeMs - m_PreviousTime : 0;
  // Recorded before the poll, so the time of a failed poll is not added to the next update. The
  // unsigned subtraction above survives a clock wrap: 0xFFFFFFF0 to 0x10 gives 32 ms.
  m_PreviousTime = timeMs;
  m_Updated = 1;
  ExternalControllerInterface* controllers = ExternalControllerInterface::GetInstance();
  if (!controllers->Poll()) return;
  controllers->BeginRead();
  for (uint32_t i = 0; i < kSlots; ++i) UpdateSlot(i, elapsed);
}

// Leaves the platform index alone, because every later read of the slot passes it on.
void ExternalPads::EmptySlot(Slot& slot) {
  slot.vendor.AssignText(kNoVendor);
  for (Button& b : slot.buttons) b = Button{};
  for (Axis& a : slot.axes) a = Axis{};
}

void ExternalPads::UpdateSlot(uint32_t index, uint32_t elapsedMs) {
  if (index >= kSlots) return;
  Slot& slot = m_Slots[index];
  ExternalControllerReading reading;
  reading.vendor.AssignText(kNoVendor);
  reading.platformIndex = slot.platformIndex;
  const bool connected = ExternalControllerInterface::GetInstance()->ReadSlot(index, reading);
  if (connected) {
    if (slot.connected) {
      // A connection event lasts until the slot's next update.
      slot.connectionEvent = kNoEvent;
    } else {
      m_Changed = 1;
      slot.connected = 1;
      slot.platformBytes[0] = reading.platformBytes[0];
      slot.platformBytes[1] = reading.platformBytes[1];
      slot.vendor = reading.vendor;
      slot.connectionEvent = kConnected;
    }
  } else {
    if (slot.connected) {
      m_Changed = 1;
      slot.connected = 0;
      EmptySlot(slot);
      slot.connectionEvent = kDisconnected;
      return;
    }
    slot.connectionEvent = kNoEvent;
  }

  for (uint32_t b = 0; b < kButtons; ++b) UpdateButton(slot.buttons[b], reading, b, elapsedMs);

  for (uint32_t a = 0; a < kAxes; ++a) {
    Axis& axis = slot.axes[a];
    const ExternalControllerReading::Axis& in = reading.axes[a];
    if (axis.present && !in.present) {
      axis = Axis{};
      continue;
    }
    if (!axis.present && in.present) {
      axis.present = 1;
      axis.analogue = in.analogue;
    }
    if (axis.analogue) {
      axis.value = in.value;
    } else if (in.value != 0) {
      // A digital axis ramps with holding time: held for half of kMaxHeldMs it reads 0.5 or -0.5.
      // Changing direction restarts the ramp from this update's time alone.
      const bool sameSign = (in.value > 0 && axis.value > 0) || (in.value < 0 && axis.value < 0);
      axis.heldMs = std::min(sameSign ? axis.heldMs + elapsedMs : elapsedMs, kMaxHeldMs);
      const float fraction = static_cast<float>(axis.heldMs) / kMaxHeldMs;
      axis.value = in.value > 0 ? fraction : -fraction;
    } else {
      axis.value = 0;
      axis.heldMs = 0;
    }
  }
}

void ExternalPads::UpdateButton(Button& b, const ExternalControllerReading& reading, uint32_t button,
                                uint32_t elapsedMs) {
  if (button >= kButtons) return;
  const ExternalControllerReading::Button& in = reading.buttons[button];
  // A button that disappears from the reading is wiped without raising a release or an event.
  if (b.down && !in.present) {
    b = Button{};
    return;
  }
  if (!b.down && in.present) {
    b.down = 1;
    b.analogue = in.analogue;
  }
  b.released = 0;
  b.event = 0;

  if (b.analogue) {
    const bool was = b.value != 0, is = in.value != 0;
    if (was && !is)
      Release(b);
    else if (was && is)
      AutoRepeat(b, elapsedMs);
    else if (is)
      b.repeatTimer = kFirstRepeatMs;
    // Stored last, because the tests above need the previous value to tell a press from a hold or
    // a release.
    b.value = in.value;
    return;
  }

  if (in.pressed) {
    // Zero means the press is new or was consumed, so the first repeat delay starts over.
    if (b.value == 0)
      b.repeatTimer = kFirstRepeatMs;
    else
      AutoRepeat(b, elapsedMs);
    b.heldMs = std::min(b.heldMs + elapsedMs, kMaxHeldMs);
    b.value = static_cast<float>(b.heldMs) / kMaxHeldMs;
  } else if (b.value != 0) {
    Release(b);
  }
}

const ExternalPads::Slot* ExternalPads::SlotOf(uint32_t method) const {
  // Methods 2 to 6 map to slots 0 to 4.
  return method >= 2 && method <= 6 ? &m_Slots[method - 2] : nullptr;
}

bool ExternalPads::IsConnected(uint32_t method) const {
  const Slot* slot = SlotOf(method);
  return slot && slot->connected;
}

bool ExternalPads::IsInputMethodAvailable(uint32_t method) const {
  if (method == 0 || method == 1) return true;
  return IsConnected(method);
}

bool ExternalPads::IsButtonHeld(uint32_t method, uint32_t button, bool consume) {
  if (button >= kButtons) return false;
  const auto test = [&](Slot& slot) {
    Button& b = slot.buttons[button];
    if (b.value <= 0) return false;
    // With the value zeroed, a button still down counts as newly pressed at the next update, and
    // one let go by then raises no release.
    if (consume) {
      b.value = 0;
      b.heldMs = 0;
    }
    return true;
  };
  if (method == kAnyController) {
    bool held = false;
    // The test stands before the "or" so that it runs for every slot; otherwise a consume would
    // stop at the first held one.
    for (Slot& slot : m_Slots) held = test(slot) || held;
    return held;
  }
  Slot* slot = SlotOf(method);
  return slot && test(*slot);
}

bool ExternalPads::TakeButton(uint32_t method, uint32_t button, bool consume) {
  if (button >= kButtons) return false;
  const auto take = [&](Slot& slot) {
    Button& b = slot.buttons[button];
    const bool released = b.released != 0;
    // The flag also ends by itself, since UpdateButton clears it before looking for a new release.
    if (consume) b.released = 0;
    return released;
  };
  if (method == kAnyController) {
    bool released = false;
    for (Slot& slot : m_Slots) released = take(slot) || released;
    return released;
  }
  Slot* slot = SlotOf(method);
  return slot && take(*slot);
}

bool ExternalPads::HasAxis(uint32_t method, uint32_t axis) const {
  const Slot* slot = SlotOf(method);
  return slot && axis < kAxes && slot->axes[axis].present;
}

float ExternalPads::GetAxisValue(uint32_t method, uint32_t axis) const {
  const Slot* slot = SlotOf(method);
  return slot && axis < kAxes ? slot->axes[axis].value : 0.0f;
}
