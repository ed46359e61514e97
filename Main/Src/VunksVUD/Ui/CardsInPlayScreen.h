// The push of the overlay that lists the cards in play, by its screen-stack entry: what the
// match's card HUD asks for. While its class is not a screen that can be made, a request is
// logged and changes nothing (the current screen stays).
#pragma once
#include <cstdint>

class CardsInPlayScreen {
 public:
  static constexpr const char* kName = "CardsInPlayScreen";
  // Pushes the entry and shows it; nothing without a front end or while it is open.
  static void Open();
  // Whether its entry is on the front end's stack.
  static bool IsOpen();
  // The requests made through Open since the program started.
  static uint32_t GetOpenRequests() { return s_Requests; }

 private:
  static inline uint32_t s_Requests = 0;
};
