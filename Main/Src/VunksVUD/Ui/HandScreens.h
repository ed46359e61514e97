// The screens on which a team gets its hand of cards before its first turn, as the match's turn
// logic reaches them: pushed by their screen-stack entries, found through their live-instance
// records (set while a screen exists), and collected through the three operations below. The
// screens themselves live in the screens' library, above the match.
#pragma once
#include <cstdint>

class HandScreen {
 public:
  static constexpr uint32_t kHandSize = 10;
  static constexpr const char* kSelectName = "SelectHandScreen";
  static constexpr const char* kRandomName = "RandomHandScreen";

  // A slot holds a card only with an index of 1 to 46; anything else (-1, 0, a value read from
  // a damaged record) is an empty slot.
  static bool IsCard(int32_t card) { return card >= 1 && card <= 46; }

  virtual ~HandScreen() = default;
  // Copies the ten slots, in slot order, into hand.
  virtual void GetHand(int32_t hand[kHandSize]) const = 0;
  // Whether the hand is final.
  virtual bool IsHandReady() const = 0;
  // Destroys the front end's current screen and drops the top screen-stack entry; no other
  // screen is shown.
  virtual void Close() = 0;

  // The hand selection screen and the random hand screen while they exist, else null.
  static HandScreen* GetSelectHand() { return s_Select; }
  static HandScreen* GetRandomHand() { return s_Random; }
  // Whichever of the two exists.
  static HandScreen* GetOpen() { return s_Select ? s_Select : s_Random; }

  // Appends the screen's entry and shows it at once; nothing without a front end.
  static void PushSelectHand();
  static void PushRandomHand();

 protected:
  static void SetSelectHand(HandScreen* screen) { s_Select = screen; }
  static void SetRandomHand(HandScreen* screen) { s_Random = screen; }

 private:
  static inline HandScreen* s_Select = nullptr;
  static inline HandScreen* s_Random = nullptr;
};
