/*
 * Turns touch events into the buttons and axes of a touch joystick. The Touch calls only queue
 * events; Recognise, installed as the joystick's recogniser, takes them once per update, ages the
 * fingers, chooses either a primary finger or a gesture pair, and writes the arrays. Queue, finger
 * table and gesture state are static and shared, guarded by s_Lock through Hold. Recognise holds
 * that lock throughout, so the helpers it calls use PushHeld and DropAllFingers instead of the
 * locking Push and ClearFingers.
 */
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"

#include <cmath>

#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XJoystickDeviceIPhone.h"

namespace {
// Button and axis numbers of the touch joystick.
enum : uint32_t {
  kTap = 0,
  kTouching = 1,
  kThreeFingers = 2,
  kPan = 3,
  kPinch = 4,
  kSpread = 5,
  kPinched = 6,
  kUnused7 = 7,
  kStillTouch = 8,
  kUnused9 = 9,
};
enum : uint32_t {
  kAxisX = 0,
  kAxisY = 1,
  kAxisDeltaX = 6,
  kAxisDeltaY = 7,
  kAxisFirstStartX = 10,
  kAxisFirstStartY = 11,
  kAxisPairDeltaX = 12,
  kAxisPairDeltaY = 13,
  kAxisMoveX = 14,
  kAxisMoveY = 15,
  kAxisPinch = 16,
};
// A finger still for more than kStuckIdle updates while more than kStuckRate downs and ups per
// statistics window arrive is released; in the front end every finger still for more than
// kFrontEndIdle updates is dropped.
constexpr uint32_t kStuckIdle = 60;
constexpr uint32_t kStuckRate = 20;
constexpr uint32_t kFrontEndIdle = 300;
constexpr uint32_t kWindowFrames = 30;
constexpr uint32_t kTapAge = 2;
constexpr uint32_t kStillAge = 9;
constexpr float kStillDelta = 2.0f;
constexpr float kPanLockMovement = 5.0f;
constexpr float kPinchLock = 10.0f;
constexpr float kPinchPastThreshold = 100.0f;
}  // namespace

// The recogniser's lock word, held for a scope.
class PlatformTouchList::Hold : public XLockWordGuard {
 public:
  Hold() : XLockWordGuard(s_Lock) {}
};

void PlatformTouchList::InstallAsTouchJoystickRecogniser() {
  // Recognise writes through bare pointers without a length, so the array sizes must agree at
  // compile time.
  static_assert(kButtons == kTouchJoystickButtons && kAxes == kTouchJoystickAxes);
  SetTouchRecogniser([](XTouchJoystickArrays& current) { Recognise(current.buttons, current.axes); },
                     &PlatformTouchList::ResetTouchState);
}

uint32_t PlatformTouchList::GetActiveTouchCount() {
  uint32_t n = 0;
  for (const PlatformTouch& t : s_Touches) n += t.active ? 1 : 0;
  return n;
}

// The pointers refer to the live table slots, so what they show changes with later updates.
// Without a pair both are null.
bool PlatformTouchList::GetGesturePair(const PlatformTouch*& first, const PlatformTouch*& second) {
  const auto valid = [](int32_t i) { return i >= 0 && i < static_cast<int32_t>(kTouches); };
  if (!valid(s_PairFirst) || !valid(s_PairSecond)) {
    first = second = nullptr;
    return false;
  }
  first = &s_Touches[s_PairFirst];
  second = &s_Touches[s_PairSecond];
  return true;
}

// ---- The queue ------------------------------------------------------------------------------

void PlatformTouchList::TouchBegan(uint32_t id, float x, float y) { Push(TouchEvent{id, 1, 0, x, y}); }
void PlatformTouchList::TouchMoved(uint32_t id, float x, float y) { Push(TouchEvent{id, 1, 1, x, y}); }
void PlatformTouchList::TouchEnded(uint32_t id) { Push(TouchEvent{id, 0, 0, 0.0f, 0.0f}); }

void PlatformTouchList::Push(const TouchEvent& e) {
  Hold hold;
  PushHeld(e);
}

// With the lock held. A full queue (kQueueSlots - 1 events) is emptied together with every
// finger, and the event that found it full is lost.
void PlatformTouchList::PushHeld(const TouchEvent& e) {
  if (s_QueueCount >= kQueueSlots - 1) {
    // The discarded events may include ups, so keeping the fingers could leave one down with
    // nothing left to release it.
    s_QueueCount = 0;
    DropAllFingers();
    return;
  }
  s_Queue[s_QueueCount++] = e;
}

uint32_t PlatformTouchList::GetQueuedEventCount() {
  Hold hold;
  return s_QueueCount;
}

// ---- The finger table -----------------------------------------------------------------------

void PlatformTouchList::Recount() { s_FingerCount = GetActiveTouchCount(); }

void PlatformTouchList::DropAllFingers() {
  // Only the active flag is cleared; ids and ages stay in the slots until they are reused.
  for (PlatformTouch& t : s_Touches) t.active = 0;
  s_FingerCount = 0;
}

void PlatformTouchList::ClearFingers() {
  Hold hold;
  DropAllFingers();
}

PlatformTouch* PlatformTouchList::FindFinger(uint32_t id) {
  for (PlatformTouch& t : s_Touches)
    if (t.id == id) return &t;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "*** zel cant find finger id 0x%x\n", id);
  return nullptr;
}

// One down or up per finger id and update; an id of 0 is never taken.
bool PlatformTouchList::MarkFingerSeen(uint32_t id) {
  // Scans the whole array, not just the used part: unused entries hold 0, which is how an id of 0
  // gets refused.
  for (uint32_t i = 0; i < kTouches; ++i)
    if (s_Handled[i] == id) return false;
  if (s_HandledCount >= kTouches) return false;
  s_Handled[s_HandledCount++] = id;
  return true;
}

void PlatformTouchList::BeginFinger(uint32_t id, float x, float y) {
  if (s_FingerCount >= kTouches) return;
  // Active fingers fill the slots from 0 without gaps, so the count is also the index of the first
  // free slot. With every slot taken, the down is consumed and ignored.
  PlatformTouch& t = s_Touches[s_FingerCount];
  t = PlatformTouch{};
  t.id = id;
  t.active = 1;
  t.startX = t.x = t.previousX = x;
  t.startY = t.y = t.previousY = y;
  ++s_EventCounter;
  Recount();
}

void PlatformTouchList::MoveFinger(PlatformTouch& t, float x, float y) {
  t.x = x;
  t.y = y;
  // The delta is the step of one move event, not of the whole update: moves from 10 to 14 and then
  // to 20 leave deltaX at 6.
  t.deltaX = x - t.previousX;
  t.deltaY = y - t.previousY;
  t.previousX = x;
  t.previousY = y;
  t.idle = 0;
}

void PlatformTouchList::EndFinger(uint32_t id) {
  for (PlatformTouch& t : s_Touches) {
    if (t.id != id) continue;
    if (t.age == 0) ZelLogText(kZelLogUnit, kZelLogInfo, "\nXInput -               serious failure input lost!");
    // The age is left in the slot on purpose of the tap test: ChoosePointers reads it after the
    // last finger has gone.
    t.active = 0;
    t.id = 0;
    ++s_EventCounter;
    // Active slots stay contiguous from slot 0.
    for (uint32_t i = 0; i + 1 < kTouches; ++i) {
      if (!s_Touches[i].active && s_Touches[i + 1].active) {
        s_Touches[i] = s_Touches[i + 1];
        s_Touches[i + 1].active = 0;
      }
    }
    break;
  }
  Recount();
}

// Moves are applied to active fingers and dropped for unknown ones; a move for a finger whose
// down is still queued waits with it, as do downs and ups beyond the one per id per update.
void PlatformTouchList::ApplyQueue() {
  s_HandledCount = 0;
  for (uint32_t& id : s_Handled) id = 0;
  uint32_t kept = 0;
  for (uint32_t i = 0; i < s_QueueCount; ++i) {
    const TouchEvent e = s_Queue[i];
    bool keep = false;
    if (e.move) {
      PlatformTouch* finger = nullptr;
      for (PlatformTouch& t : s_Touches)
        if (t.id == e.id) {
          finger = &t;
          break;
        }
      if (finger && finger->active)
        MoveFinger(*finger, e.x, e.y);
      else
        keep = finger != nullptr;
    } else if (!MarkFingerSeen(e.id)) {
      keep = true;
    } else if (e.down) {
      BeginFinger(e.id, e.x, e.y);
    } else {
      EndFinger(e.id);
    }
    // kept never passes i, so packing in place cannot overwrite an event not yet read.
    if (keep) s_Queue[kept++] = e;
  }
  s_QueueCount = kept;
}

void PlatformTouchList::AgeFingers() {
  // Without a callback in s_MatchRunning the front-end rule applies.
  const bool inMatch = s_MatchRunning && s_MatchRunning();
  for (PlatformTouch& t : s_Touches) {
    if (!t.active) continue;
    ++t.age;
    ++t.idle;
    // The event count runs across windows, so it is averaged with an integer division: in the
    // second window 42 events give 21 and release the finger, while 41 give 20 and do not.
    if (t.idle > kStuckIdle && s_EventCounter / (s_WindowCounter + 1) > kStuckRate) {
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "XInput - finger 0x%x idle for %u updates: released\n", t.id, t.idle);
      // The up is queued rather than applied, so the finger leaves the table in the next update's
      // ApplyQueue.
      PushHeld(TouchEvent{t.id, 0, 0, 0.0f, 0.0f});
    }
    // One finger past the limit drops all of them; the rest of the loop then skips the inactive
    // slots.
    if (!inMatch && t.idle > kFrontEndIdle) DropAllFingers();
  }
}

// ---- The joystick -----------------------------------------------------------------------------

void PlatformTouchList::ChoosePointers(uint8_t* b) {
  b[kStillTouch] = 0;
  switch (s_FingerCount) {
    case 0:
      // Must run before s_Primary is reset. A finger seen for one or two updates has age 1 or 2
      // and counts as a tap; after a third update its age is 3 and it does not.
      b[kTap] = s_Primary >= 0 && s_Touches[s_Primary].age <= kTapAge ? 1 : 0;
      s_Primary = s_PairFirst = s_PairSecond = -1;
      b[kThreeFingers] = 0;
      s_ReleaseSeen = 1;
      break;
    case 1:
      if (s_Suppress > 0 && !s_WeaponInUse) {
        --s_Suppress;
        b[kTap] = 0;
      } else if (!s_ReleaseSeen && s_TouchGuard != 0 && s_TouchOnButton) {
        s_Primary = -1;
        b[kTap] = 0;
      } else {
        s_Primary = 0;
        b[kTouching] = 1;
        const PlatformTouch& t = s_Touches[0];
        b[kStillTouch] =
            t.age <= kStillAge && std::fabs(t.deltaX) < kStillDelta && std::fabs(t.deltaY) < kStillDelta ? 1 : 0;
      }
      s_PairFirst = s_PairSecond = -1;
      b[kThreeFingers] = 0;
      break;
    case 2:
      if (s_TouchOnButton || s_WeaponInUse) {
        s_PairFirst = s_PairSecond = -1;
        // With a button or weapon in play the fingers are not a gesture: the younger one becomes
        // the primary, slot 1 on equal ages.
        s_Primary = s_Touches[0].age < s_Touches[1].age ? 0 : 1;
        s_Suppress = 1;
      } else {
        s_Primary = -1;
        s_PairFirst = 0;
        s_PairSecond = 1;
        b[kThreeFingers] = 0;
        s_ReleaseSeen = 0;
      }
      break;
    case 3:
      b[kThreeFingers] = 1;
      s_Primary = -1;
      s_PairFirst = 0;
      s_PairSecond = 1;
      break;
    default:
      s_Primary = -1;
      s_PairFirst = 0;
      s_PairSecond = 1;
      break;
  }
}

void PlatformTouchList::FillPair(uint8_t* b, float* a) {
  PlatformTouch& p = s_Touches[s_PairFirst];
  PlatformTouch& q = s_Touches[s_PairSecond];
  // A one-shot request: moving the starts to the current positions makes movement and pinch count
  // from zero again.
  if (s_ReAnchor) {
    s_ReAnchor = 0;
    p.startX = p.x;
    p.startY = p.y;
    q.startX = q.x;
    q.startY = q.y;
  }
  a[kAxisPairDeltaX] = 1.0f - (p.deltaX + q.deltaX) * 0.5f;
  a[kAxisPairDeltaY] = (p.deltaY + q.deltaY) * 0.5f;
  a[kAxisMoveX] = ((p.x - p.startX) + (q.x - q.startX)) * 0.5f;
  a[kAxisMoveY] = ((p.y - p.startY) + (q.y - q.startY)) * 0.5f;
  const double d0 = std::hypot(static_cast<double>(p.startX) - q.startX, static_cast<double>(p.startY) - q.startY);
  const double d1 = std::hypot(static_cast<double>(p.x) - q.x, static_cast<double>(p.y) - q.y);
  // The two halves cancel, leaving the change in finger distance times kPinchScale times 125. With
  // a positive scale, closing fingers give a positive value and spreading ones a negative value.
  a[kAxisPinch] = static_cast<float>((d0 * kPinchScale - 0.5) * 125.0 - (d1 * kPinchScale - 0.5) * 125.0);
  // Once a gesture has locked as pan or pinch it stays so until Recognise finds no fingers, even
  // if the other motion grows larger.
  if (s_PanLocked) {
    b[kPan] = 1;
    b[kPinch] = 0;
  } else if (s_PinchLocked) {
    b[kPan] = 0;
    b[kPinch] = 1;
  } else {
    // Movement is measured in hundredths of the display width, which must not be zero: at a width
    // of 480, 24 points give 5, and only more than that locks the pan.
    const float movement = std::hypot(a[kAxisMoveX], a[kAxisMoveY]) * (100.0f / GetDisplayWidth());
    const float pinch = std::fabs(a[kAxisPinch]);
    // A tie counts as a pinch, so two resting fingers report kPinch.
    if (movement > pinch) {
      b[kPan] = 1;
      b[kPinch] = 0;
      if (movement > kPanLockMovement) s_PanLocked = 1;
    } else {
      b[kPan] = 0;
      b[kPinch] = 1;
      if (pinch > kPinchLock) s_PinchLocked = 1;
    }
  }
}

// The order of the steps matters. Events are applied before ageing, so a new finger already has
// age 1 when the pointers are chosen, and the axes are filled last because they depend on that
// choice.
void PlatformTouchList::Recognise(uint8_t* b, float* a) {
  Hold hold;
  b[kTap] = b[kTouching] = b[kUnused7] = 0;

  const uint32_t frames = s_FrameCounter++;
  // Each window is 30 frames longer than the one before, and the counters start over after the
  // fifth. A window that ends with no counted events restarts the frame count without advancing.
  if (frames > kWindowFrames * (s_WindowCounter + 1)) {
    s_FrameCounter = 0;
    if (s_EventCounter != 0) {
      const uint32_t window = s_WindowCounter++;
      if (window >= 4) s_EventCounter = s_WindowCounter = 0;
    }
  }

  ApplyQueue();
  AgeFingers();
  ChoosePointers(b);

  if (s_Primary >= 0) {
    const PlatformTouch& t = s_Touches[s_Primary];
    // In its first update a finger reports where it went down, even if a queued move has already
    // shifted it.
    a[kAxisX] = t.age <= 1 ? t.startX : t.x;
    a[kAxisY] = t.age <= 1 ? t.startY : t.y;
    a[kAxisDeltaX] = t.deltaX;
    a[kAxisDeltaY] = t.deltaY;
    a[kAxisMoveX] = t.x - t.startX;
    a[kAxisMoveY] = t.y - t.startY;
  } else {
    // This has to come before FillPair, which writes the pair's own movement to the same axes.
    a[kAxisMoveX] = a[kAxisMoveY] = 0.0f;
  }
  if (s_FingerCount > 0) {
    a[kAxisFirstStartX] = s_Touches[0].startX;
    a[kAxisFirstStartY] = s_Touches[0].startY;
  }

  const bool pair = s_PairFirst >= 0 && s_PairSecond >= 0;
  if (pair) {
    FillPair(b, a);
  } else {
    // Zeroing the pinch axis also keeps the spread and pinched tests below from firing without a
    // pair.
    a[kAxisPairDeltaX] = a[kAxisPairDeltaY] = a[kAxisPinch] = 0.0f;
    b[kPan] = b[kPinch] = 0;
    if (s_FingerCount == 0) s_PanLocked = s_PinchLocked = 0;
  }

  b[kSpread] = b[kPinched] = 0;
  if (a[kAxisPinch] < -kPinchPastThreshold)
    b[kSpread] = 1;
  else if (a[kAxisPinch] > kPinchPastThreshold)
    b[kPinched] = 1;
  // Restarts the measurement after a threshold is passed, so a continued spread reports again only
  // after another 100 units instead of on every update.
  if ((b[kSpread] || b[kPinched]) && pair) {
    for (PlatformTouch* t : {&s_Touches[s_PairFirst], &s_Touches[s_PairSecond]}) {
      t->startX = t->x;
      t->startY = t->y;
    }
  }
  b[kUnused9] = 0;
  s_TouchesHandled = 1;
}

// Drops fingers and queued events but leaves the primary, the pair and the gesture locks as they
// are; an update that finds no fingers resets those.
void PlatformTouchList::ResetTouchState() {
  Hold hold;
  DropAllFingers();
  s_HandledCount = 0;
  for (uint32_t& id : s_Handled) id = 0;
  s_QueueCount = 0;
}

// Goes further than ResetTouchState: it also wipes the slots' contents, the gesture state and the
// statistics. The s_MatchRunning callback is kept.
void PlatformTouchList::Clear() {
  Hold hold;
  for (PlatformTouch& t : s_Touches) t = PlatformTouch{};
  s_PairFirst = s_PairSecond = s_Primary = -1;
  s_FingerCount = 0;
  s_QueueCount = 0;
  s_HandledCount = 0;
  for (uint32_t& id : s_Handled) id = 0;
  s_Suppress = 0;
  s_ReleaseSeen = 1;
  s_TouchGuard = 4;
  s_ReAnchor = s_PanLocked = s_PinchLocked = 0;
  s_EventCounter = s_FrameCounter = s_WindowCounter = 0;
  s_TouchesHandled = s_TouchOnButton = s_WeaponInUse = 0;
}
