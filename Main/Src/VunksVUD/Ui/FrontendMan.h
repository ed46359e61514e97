// The front end: the screen stack, the pop-up panels, the back-button stack and the switch
// into the in-game front end.
// Stand-in: the entries pushed on the screen stack, the entry shown last, the current screen,
// the back requests, the overlay-open flag, the pop-ups and the in-game pause menus asked for, behind the global
// pointer (pop-ups also without one). Pop-ups with button callbacks stay open until a test
// presses one of their buttons.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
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
    // The buttons' text keys ("" for none) and callbacks (empty: the button only closes).
    std::string buttonKeys[2];
    std::function<void()> buttons[2];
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
  // Pushes the screen of that name unless one of that name is on the stack already; true when
  // it pushed. A screen asked for on every tick is thus shown once.
  bool PushScreenOnce(const char* name) {
    if (IsScreenOnStack(name)) return false;
    PushScreenStack(name, _ZELGUID{});
    return true;
  }
  bool IsScreenOnStack(const char* name) const {
    for (const ScreenEntry& e : m_Stack)
      if (name && e.name == name) return true;
    return false;
  }
  // Takes the topmost screen of that name off the stack (the screen closed); false when none.
  bool RemoveScreen(const char* name) {
    for (size_t i = m_Stack.size(); i-- > 0;)
      if (name && m_Stack[i].name == name) {
        m_Stack.erase(m_Stack.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    return false;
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
    last = PopUp();
    last.screen = screen;
    last.titleKey = titleKey ? titleKey : "";
    last.messageKey = messageKey ? messageKey : "";
    last.fontName = fontName ? fontName : "";
    if (screen) screen->OnPopUp(tag);
  }
  // The same pop-up with callbacks the caller hands in: a button closes the pop-up, then runs
  // its callback. It stays open (GetOpenPopUps) until one is pressed.
  static void PopUpNotification(BaseScreen* screen, const char* titleKey, const char* messageKey,
                                const char* button1Key, std::function<void()> callback1, const char* button2Key,
                                std::function<void()> callback2, const char* fontName, const char* tag) {
    PopUpNotification(screen, titleKey, messageKey, button1Key, static_cast<ZelIUnknown**>(nullptr), button2Key,
                      static_cast<ZelIUnknown**>(nullptr), fontName, tag);
    PopUp& last = LastPopUp();
    last.buttonKeys[0] = button1Key ? button1Key : "";
    last.buttonKeys[1] = button2Key ? button2Key : "";
    last.buttons[0] = std::move(callback1);
    last.buttons[1] = std::move(callback2);
    if (button1Key || button2Key) OpenPopUps().push_back(last);
  }
  // The pop-ups with buttons not yet pressed, oldest first.
  static const std::vector<PopUp>& GetOpenPopUps() { return OpenPopUps(); }
  // Presses button 0 or 1 of the newest open pop-up: it closes, then the button's callback
  // runs. False when there is no such pop-up or button.
  static bool PressPopUpButton(uint32_t button) {
    std::vector<PopUp>& open = OpenPopUps();
    if (open.empty() || button > 1 || open.back().buttonKeys[button].empty()) return false;
    std::function<void()> run = open.back().buttons[button];
    open.pop_back();
    if (run) run();
    return true;
  }
  static void ClearPopUps() { OpenPopUps().clear(); }

  // The screen the front end shows now (null: none).
  BaseScreen* GetCurrentScreen() const { return m_Current; }
  void SetCurrentScreen(BaseScreen* screen) { m_Current = screen; }

  // ---- The back action ----------------------------------------------------------------------
  // Asks the front end to go back at its next update (the top back handler, or its own back
  // action with none). Stand-in: the requests are counted.
  void RequestBack() { ++m_BackRequests; }
  uint32_t GetBackRequests() const { return m_BackRequests; }

  static uint32_t GetPopUpCount() { return s_PopUpCount; }
  static const PopUp& GetLastPopUp() { return LastPopUp(); }

  // The in-game pause menu, asked for by the game flow after a focus loss: the request is
  // counted and the pause screen counts as open until SetPauseScreenOpen(false).
  void OpenInGamePauseMenu() {
    ++m_PauseMenuRequests;
    m_PauseScreenOpen = true;
  }
  uint32_t GetPauseMenuRequests() const { return m_PauseMenuRequests; }
  bool IsPauseScreenOpen() const { return m_PauseScreenOpen; }
  void SetPauseScreenOpen(bool open) { m_PauseScreenOpen = open; }

  // ---- The results of a match ----------------------------------------------------------------
  // One line of the results list: the text (already localised, or empty), a number or colour,
  // and what kind of line it is.
  struct Stat {
    XString text;
    uint32_t value = 0;
    uint32_t kind = 0;
  };
  // The post-round operation: closes an open pause screen and opens the results screen with
  // the list and the callback that ends the match. Stand-in: the list is kept (the last one
  // handed in) and, with no results screen to leave from, the match ends at once.
  void ShowPostRoundScreen(const std::vector<Stat>& stats, const std::function<void()>& endMatch) {
    m_PauseScreenOpen = false;
    m_PostRoundStats = stats;
    ++m_PostRoundCount;
    if (endMatch) endMatch();
  }
  const std::vector<Stat>& GetPostRoundStats() const { return m_PostRoundStats; }
  uint32_t GetPostRoundCount() const { return m_PostRoundCount; }

 private:
  static PopUp& LastPopUp() {
    static PopUp last;
    return last;
  }
  static std::vector<PopUp>& OpenPopUps() {
    static std::vector<PopUp> open;
    return open;
  }

  static inline FrontendMan* s_Instance = nullptr;
  static inline uint32_t s_PopUpCount = 0;
  std::vector<ScreenEntry> m_Stack;
  XString m_Shown;
  BaseScreen* m_Current = nullptr;
  uint32_t m_BackRequests = 0;
  bool m_OverlayOpen = false;
  uint32_t m_PauseMenuRequests = 0;
  bool m_PauseScreenOpen = false;
  std::vector<Stat> m_PostRoundStats;
  uint32_t m_PostRoundCount = 0;
};
