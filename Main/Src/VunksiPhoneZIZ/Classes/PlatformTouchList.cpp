#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"

uint32_t PlatformTouchList::GetActiveTouchCount() {
  uint32_t n = 0;
  for (const PlatformTouch& t : s_Touches) n += t.active ? 1 : 0;
  return n;
}

bool PlatformTouchList::GetGesturePair(const PlatformTouch*& first, const PlatformTouch*& second) {
  const auto valid = [](int32_t i) { return i >= 0 && i < static_cast<int32_t>(kTouches); };
  if (!valid(s_GestureFirst) || !valid(s_GestureSecond)) {
    first = second = nullptr;
    return false;
  }
  first = &s_Touches[s_GestureFirst];
  second = &s_Touches[s_GestureSecond];
  return true;
}

void PlatformTouchList::Clear() {
  for (PlatformTouch& t : s_Touches) t = PlatformTouch{};
  s_GestureFirst = s_GestureSecond = -1;
  s_TouchesHandled = s_TouchOnButton = s_WeaponInUse = 0;
}
