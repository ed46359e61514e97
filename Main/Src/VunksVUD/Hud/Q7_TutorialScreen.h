// The tutorial pop-up screen: a panel with a title, a text, an icon and one button, shown on a
// host screen (the weapon panel, the choose-a-card screen or its own screen on the front end's
// stack) while the game is paused.
// Stand-in: the one screen while it is on the stack, the pop-up shown last with its host, the
// open and dismissed flags, and the nested pause a shown pop-up holds until it is dismissed
// (through the hook the application installs; the count alone without it).
#pragma once
#include <cstdint>
#include <string>

#include "VunksVUD/Hud/HudMan.h"

class Q7_TutorialScreen {
 public:
  // The host a pop-up is shown on.
  enum Host : uint32_t { kHostNone = 0, kHostOwnScreen = 1, kHostWeaponsPanel = 2, kHostSelectCards = 3 };
  // The button's callback (the tutorial's), with its context.
  using ButtonFn = void (*)(void* context);
  using PauseFn = void (*)(bool pause);
  static void SetPauseHook(PauseFn fn) { s_Pause = fn; }

  // Null while the screen is not on the stack.
  static Q7_TutorialScreen* GetInstance() { return s_OnStack ? &Screen() : nullptr; }
  static void ScreenStackPush() {
    if (s_OnStack || s_RefusePush) return;
    s_OnStack = true;
    ++Screen().m_Pushes;
  }
  // Off the front end's stack (the open pop-up goes with it).
  static void Remove() {
    if (!s_OnStack) return;
    Q7_TutorialScreen& s = Screen();
    s.m_Button = nullptr;
    s.m_Open = false;
    s_OnStack = false;
  }
  // Hides an open pop-up first; pauses the game and shows the panel on the host.
  void ShowPopUp(const char* title, const char* text, int32_t icon, const char* button, Host host, ButtonFn fn,
                 void* context) {
    if (m_Open) HidePopUp();
    HoldPause(true);
    m_Title = title ? title : "";
    m_Text = text ? text : "";
    m_Icon = icon;
    m_ButtonText = button ? button : "";
    m_Host = host;
    m_Button = fn;
    m_Context = context;
    m_Open = true;
    m_Dismissed = false;
    ++m_Shown;
    if (HudMan* hud = HudMan::GetInstance())
      for (uint32_t e : {13u, 14u, 12u, 22u, 23u}) hud->HideElement(e);
  }
  void HidePopUp() {
    m_Open = false;
    m_Button = nullptr;
  }
  // The button's press: the callback, which marks the pop-up dismissed.
  void PressButton() {
    if (m_Open && m_Button) m_Button(m_Context);
  }
  // Dismissed, and the pause the pop-up held released.
  void MarkDismissed() {
    m_Dismissed = true;
    HoldPause(false);
  }
  static void ReleaseEdges() { ++Screen().m_EdgeReleases; }

  bool IsPopUpOpen() const { return m_Open; }
  bool IsPopUpDismissed() const { return m_Dismissed; }
  const std::string& GetTitle() const { return m_Title; }
  const std::string& GetText() const { return m_Text; }
  const std::string& GetButtonText() const { return m_ButtonText; }
  int32_t GetIcon() const { return m_Icon; }
  Host GetHost() const { return m_Host; }
  uint32_t GetShownCount() const { return m_Shown; }
  uint32_t GetPushCount() const { return m_Pushes; }
  static bool IsPausing() { return s_Paused; }

  // What a case sets: the stack refuses the screen (no pop-up can be shown on its own screen).
  static void SetRefusePush(bool on) { s_RefusePush = on; }
  // Off the stack, the pause released and the counts cleared (between cases).
  static void Reset() {
    HoldPause(false);
    s_OnStack = false;
    s_RefusePush = false;
    Screen() = Q7_TutorialScreen();
  }
  // The screen object whether on the stack or not.
  static Q7_TutorialScreen& Screen() {
    static Q7_TutorialScreen screen;
    return screen;
  }

 private:
  static void HoldPause(bool on) {
    if (s_Paused == on) return;
    s_Paused = on;
    if (s_Pause) s_Pause(on);
  }
  static inline bool s_OnStack = false;
  static inline bool s_RefusePush = false;
  static inline bool s_Paused = false;
  static inline PauseFn s_Pause = nullptr;
  std::string m_Title, m_Text, m_ButtonText;
  int32_t m_Icon = -1;
  Host m_Host = kHostNone;
  ButtonFn m_Button = nullptr;
  void* m_Context = nullptr;
  bool m_Open = false;
  bool m_Dismissed = false;
  uint32_t m_Shown = 0;
  uint32_t m_Pushes = 0;
  uint32_t m_EdgeReleases = 0;
};
