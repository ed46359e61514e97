// The platform mouse: the system cursor's visibility, and that of the software cursor the game
// draws over a paused game and the front end.
#pragma once
#include <cstdint>

class OSXMouse {
 public:
  static OSXMouse* GetInstance();
  void HideSystemCursor() { m_CursorHidden = 1; }
  void ShowSystemCursor() { m_CursorHidden = 0; }
  bool IsSystemCursorHidden() const { return m_CursorHidden != 0; }
  void ShowCursor() { m_CursorVisible = 1; }
  void HideCursor() { m_CursorVisible = 0; }
  bool IsCursorVisible() const { return m_CursorVisible != 0; }

 private:
  OSXMouse() = default;
  uint8_t m_CursorHidden = 0;
  uint8_t m_CursorVisible = 0;
};
