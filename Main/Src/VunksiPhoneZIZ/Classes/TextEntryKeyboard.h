// Whether a text keyboard is asked for, shown, finished or closed: the state the front end's
// text-entry control and the view's text-entry synchronisation share. The control opens and
// closes it and takes the done flag on the logic thread; the view reads it and the key handling
// sets done on the main thread, so every flag is an atomic.
#pragma once
#include <atomic>

class TextEntryKeyboard {
 public:
  // Created on first use; lives until the program ends.
  static TextEntryKeyboard* GetInstance();

  // Open the keyboard in the plain style or one of the three others: open set, the named style
  // flag set and the other styles cleared, closed cleared.
  void Open() { OpenWithStyle(0); }
  void OpenStyle1() { OpenWithStyle(1); }
  void OpenStyle2() { OpenWithStyle(2); }
  void OpenStyle3() { OpenWithStyle(3); }
  // Open, shown and the styles cleared; closed set.
  void Close();

  bool IsOpen() const { return m_Open.load(); }
  bool IsShown() const { return m_Shown.load(); }
  void SetShown(bool shown) { m_Shown.store(shown); }
  bool IsClosed() const { return m_Closed.load(); }
  bool IsFirstUpdate() const { return m_FirstUpdate.load(); }
  void ClearFirstUpdate() { m_FirstUpdate.store(false); }
  bool IsAvailable() const { return true; }
  // The style asked for (1-3); nothing on this platform reads them.
  bool IsStyle(int style) const;
  // Set or cleared by the control; nothing on this platform reads it.
  void SetOption() { m_Option.store(true); }
  void ClearOption() { m_Option.store(false); }
  bool GetOption() const { return m_Option.load(); }

  // Return, or Escape pressed and released, ended the entry; the control takes it.
  void SetDone(bool done) { m_Done.store(done); }
  bool TakeDone() { return m_Done.exchange(false); }

  // A desktop always has a keyboard.
  static bool HasKeyboard() { return true; }

 private:
  TextEntryKeyboard() = default;
  void OpenWithStyle(int style);

  std::atomic<bool> m_Open{false};
  std::atomic<bool> m_FirstUpdate{true};
  std::atomic<bool> m_Closed{false};
  std::atomic<bool> m_Shown{false};
  std::atomic<bool> m_Style[3] = {false, false, false};
  std::atomic<bool> m_Done{false};
  std::atomic<bool> m_Option{true};
};
