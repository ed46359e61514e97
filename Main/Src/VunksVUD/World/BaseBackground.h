// The backdrop of a level: the theme's animated meshes, emitters and wind streaks behind the
// land, which react to heavy explosions and to sudden death.
// Stand-in: the reaction request (event code and pending flag) only.
#pragma once
#include <cstdint>

class BaseBackground {
 public:
  // Asks the backdrop's meshes for the animations of an event (2: a heavy explosion); pending
  // lets it interrupt interruptible animations.
  void TriggerReaction(int32_t eventCode, bool pending) {
    m_RequestedEvent = eventCode;
    m_Pending = pending ? 1 : 0;
  }
  int32_t GetRequestedEvent() const { return m_RequestedEvent; }
  bool IsPending() const { return m_Pending != 0; }

 private:
  int32_t m_RequestedEvent = -1;
  uint8_t m_Pending = 0;
};
