// The pop-up that tells the player, inside an asynchronous match, that the opponent's received
// turn has been played back, and waits for them to dismiss it before the next turn. It is a
// screen of the front end, above the match: the game installs it at start-up; with none
// installed the hand-over does not wait.
#pragma once

class IReceivedTurnPopUp {
 public:
  virtual ~IReceivedTurnPopUp() = default;
  virtual void Open() = 0;
  virtual bool IsOpen() const = 0;
  // The player pressed OK (or the back key); it stays set until Close.
  virtual bool IsDismissed() const = 0;
  // Closes the open pop-up; nothing when none is open.
  virtual void Close() = 0;

  // The installed pop-up, null for none; the caller keeps it alive while it is installed.
  static IReceivedTurnPopUp* Get() { return s_PopUp; }
  static void Install(IReceivedTurnPopUp* popUp) { s_PopUp = popUp; }

 private:
  static inline IReceivedTurnPopUp* s_PopUp = nullptr;
};
