// The front end: the screen stack, the pop-up panels, the back-button stack and the switch
// into the in-game front end.
// Stand-in: the entries pushed on the screen stack, the entry shown last, the overlay-open flag
// and the pop-ups asked for, behind the global pointer (pop-ups also without one).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelGuid.h"
#include "XBase/ZelUnknown.h"

class FrontendMan {
 public:
  struct ScreenEntry {
    XString name;
    _ZELGUID clsid;
    int32_t argument;
  };
  struct PopUp {
    BaseScreen* screen = nullptr;
    std::string titleKey, messageKey, fontName;
  };

  FrontendMan() { s_Instance = this; }
  ~FrontendMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  FrontendMan(const FrontendMan&) = delete;
  FrontendMan& operator=(const FrontendMan&) = delete;

  // Null while there is no front end.
  static FrontendMan* GetInstance() { return s_Instance; }

  void PushScreenStack(const char* name, const _ZELGUID& clsid, int32_t argument = -1) {
    m_Stack.push_back(ScreenEntry{XString(name), clsid, argument});
  }
  // The top entry creates its screen.
  void ShowTopScreen() {
    if (!m_Stack.empty()) m_Shown = m_Stack.back().name;
  }
  const std::vector<ScreenEntry>& GetScreenStack() const { return m_Stack; }
  const XString& GetShownScreen() const { return m_Shown; }

  // True while the manager has an in-game overlay open (the pause screen, the golden-donkey
  // use screen): the match's input waits meanwhile.
  bool IsOverlayOpen() const { return m_OverlayOpen; }
  void SetOverlayOpen(bool open) { m_OverlayOpen = open; }

  // Shows a pop-up panel on screen (keys may be null for none) under tag, and hands back the
  // callbacks of its two buttons, which the caller releases (null without buttons).
  static void PopUpNotification(BaseScreen* screen, const char* titleKey, const char* messageKey,
                                const char* button1Key, ZelIUnknown** callback1, const char* button2Key,
                                ZelIUnknown** callback2, const char* fontName, const char* tag) {
    (void)button1Key;
    (void)button2Key;
    if (callback1) *callback1 = nullptr;
    if (callback2) *callback2 = nullptr;
    ++s_PopUpCount;
    PopUp& last = LastPopUp();
    last.screen = screen;
    last.titleKey = titleKey ? titleKey : "";
    last.messageKey = messageKey ? messageKey : "";
    last.fontName = fontName ? fontName : "";
    if (screen) screen->OnPopUp(tag);
  }
  static uint32_t GetPopUpCount() { return s_PopUpCount; }
  static const PopUp& GetLastPopUp() { return LastPopUp(); }

 private:
  static PopUp& LastPopUp() {
    static PopUp last;
    return last;
  }

  static inline FrontendMan* s_Instance = nullptr;
  static inline uint32_t s_PopUpCount = 0;
  std::vector<ScreenEntry> m_Stack;
  XString m_Shown;
  bool m_OverlayOpen = false;
};
