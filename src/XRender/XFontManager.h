// The engine's font manager: the application lets it do its per-frame work at the end of
// every logic tick. Headless stand-in: there are no fonts, and no instance exists unless
// one is made.
#pragma once
#include <cstdint>

class XFontManager {
 public:
  XFontManager();
  virtual ~XFontManager();
  XFontManager(const XFontManager&) = delete;
  XFontManager& operator=(const XFontManager&) = delete;

  // Null while none exists.
  static XFontManager* GetInstance();
  virtual void Update();
  uint32_t GetUpdateCount() const { return m_Updates; }

 private:
  uint32_t m_Updates = 0;
};
