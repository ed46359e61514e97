// The overlay that lists the cards in play as the match reaches it: the card HUD and the
// choose-a-card screen push it by its screen-stack entry and find the open one through its
// live-instance record. The screen lives in the screens' library; while its class is not a
// screen that can be made, a push is logged and changes nothing (the current screen stays).
#pragma once
#include <cstdint>

class CardsInPlayOverlay {
 public:
  static constexpr const char* kName = "CardsInPlayScreen";

  virtual ~CardsInPlayOverlay() = default;

  // The open overlay, or null.
  static CardsInPlayOverlay* GetInstance() { return s_Open; }
  // Forgets the cell pressed last, appends the entry and shows it at once; nothing without a
  // front end, or while an overlay exists or its entry stands on the stack under a covering
  // screen (a second push would stack a second overlay).
  static void ScreenStackPush();
  static void Open() { ScreenStackPush(); }
  // Whether an overlay exists or its entry is on the front end's stack.
  static bool IsOpen();
  // The pushes asked for since the program started.
  static uint32_t GetOpenRequests() { return s_Requests; }
  // The cell pressed last in this opening (-1: none), selected again when the overlay is made
  // again after a covering screen closes.
  static int32_t GetRememberedCell() { return s_RememberedCell; }

 protected:
  static void SetInstance(CardsInPlayOverlay* overlay) { s_Open = overlay; }
  static void RememberCell(int32_t id) { s_RememberedCell = id; }

 private:
  static inline CardsInPlayOverlay* s_Open = nullptr;
  static inline uint32_t s_Requests = 0;
  static inline int32_t s_RememberedCell = -1;
};
