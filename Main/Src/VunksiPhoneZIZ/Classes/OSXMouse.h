// The platform mouse: the system cursor's visibility (the game draws its own pointer).
#pragma once
#include <cstdint>

class OSXMouse {
 public:
  static OSXMouse* GetInstance();
  void HideSystemCursor() { m_CursorHidden = 1; }
  void ShowSystemCursor() { m_CursorHidden = 0; }
  bool IsSystemCursorHidden() const { return m_CursorHidden != 0; }

 private:
  OSXMouse() = default;
  uint8_t m_CursorHidden = 0;
};
