// The in-game choose-a-card screen as the match reaches it: the team in play's hand as a row of
// cards, from which the player confirms a card to play or dismisses the screen and goes on with
// the turn. The turn logic, the tutorials and the cards with effects over several ticks find the
// open screen through its live-instance record (null: no screen), push it by its screen-stack
// entry and close it; the screen never plays a card itself. The screen lives in the screens'
// library, above the match; a program without it (or a test) installs a push of its own.
#pragma once
#include <cstdint>

// What CardChoice's push and close do instead, for a screen that is no front-end screen.
struct CardChoiceHooks {
  void (*push)() = nullptr;
  void (*close)() = nullptr;
};

class CardChoice {
 public:
  static constexpr const char* kName = "SelectCardsScreen";

  virtual ~CardChoice() = default;

  // The open screen, or null.
  static CardChoice* GetInstance() { return s_Open; }
  // Appends the screen's entry and shows it at once; nothing while one is open or its entry
  // stands on the stack under a covering screen.
  static void ScreenStackPush();
  // Closes the screen: when it is the front end's current screen, that screen goes with its
  // entry; when another screen covers it, only its own entry is taken out; with none, nothing.
  static void Dismiss();

  // The confirmed card (then cleared), or -1.
  virtual int32_t TakeChosenCard() = 0;
  // Whether the player dismissed the screen.
  virtual bool IsDismissed() const = 0;
  // Whether it takes choices (between Activate and Deactivate).
  virtual bool IsActive() const = 0;
  // Takes choices again (the camera to its wide zoom) / stops taking them (the zoom restored).
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // The tutorials' lock on the dismiss box.
  virtual void EnableDismissBox() = 0;
  virtual void DisableDismissBox() = 0;
  // Shakes the cell of card (period ms, repeats, -1 for ever); card 0 wobbles the dismiss box.
  virtual void ShakeCard(int32_t card, uint32_t periodMs, int32_t repeats) = 0;

  static void SetHooks(const CardChoiceHooks& hooks) { s_Hooks = hooks; }

 protected:
  static void SetInstance(CardChoice* screen) { s_Open = screen; }
  static CardChoice* Instance() { return s_Open; }

 private:
  static inline CardChoice* s_Open = nullptr;
  static inline CardChoiceHooks s_Hooks;
};
