// The in-game weapon panel, the screen on which the player picks a weapon or utility.
// Stand-in: the instance while it is open, its pending choice and the weapon it opens on, the
// choice taken once, and the preselected weapon cleared.
#pragma once
#include <cstdint>

class WeaponsPanelScreen {
 public:
  // "Close without a choice".
  static constexpr int32_t kCloseChoice = 48;
  static constexpr int32_t kNoChoice = -1;

  // Null while the panel is closed.
  static WeaponsPanelScreen* GetInstance() { return s_Open ? &Screen() : nullptr; }
  static void Open() {
    s_Open = true;
    Screen().m_Choice = kNoChoice;
  }
  static void Close() { s_Open = false; }

  // Asks the panel to close without a choice, unless a choice is pending.
  void RequestClose() {
    if (m_Choice == kNoChoice) m_Choice = kCloseChoice;
  }
  int32_t GetPendingChoice() const { return m_Choice; }
  // The pending choice, cleared by the call.
  int32_t TakeChosenWeapon() {
    const int32_t choice = m_Choice;
    m_Choice = kNoChoice;
    return choice;
  }
  static void ClearPreselectedWeapon() { s_Preselected = -1; }
  static int32_t GetPreselectedWeapon() { return s_Preselected; }
  static void SetPreselectedWeapon(int32_t weapon) { s_Preselected = weapon; }
  void SetPendingChoice(int32_t weapon) { m_Choice = weapon; }
  // The weapon the panel selects when it opens; -1: the current weapon, or the first with
  // ammunition when none is held.
  static void SetInitialFocusWeapon(int32_t weapon) { s_InitialFocus = weapon; }
  static void ClearInitialFocusWeapon() { s_InitialFocus = -1; }
  static int32_t GetInitialFocusWeapon() { return s_InitialFocus; }

 private:
  static WeaponsPanelScreen& Screen() {
    static WeaponsPanelScreen s_Screen;
    return s_Screen;
  }
  static inline bool s_Open = false;
  static inline int32_t s_InitialFocus = -1;
  static inline int32_t s_Preselected = -1;
  int32_t m_Choice = kNoChoice;
};
