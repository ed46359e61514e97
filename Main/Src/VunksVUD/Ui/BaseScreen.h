// A front-end screen: the window tree a screen-stack entry shows.
// Stand-in: whether the screen was closed, and the hook through which a pop-up lands on it.
#pragma once

class BaseScreen {
 public:
  BaseScreen() = default;
  virtual ~BaseScreen() = default;
  BaseScreen(const BaseScreen&) = delete;
  BaseScreen& operator=(const BaseScreen&) = delete;

  // Removes the back handler, pops the stack and destroys the screen without showing another.
  void CloseScreen() { m_Closed = 1; }
  bool IsClosed() const { return m_Closed != 0; }

  // A pop-up panel of the front end is shown on this screen; tag names it on the screen.
  virtual void OnPopUp(const char* tag) { (void)tag; }

 private:
  unsigned char m_Closed = 0;
};
