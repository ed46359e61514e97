// The in-game weapon screen, over the dimmed match: the 48 weapons and utilities as cells of
// the weapons panel in display order, enabled while the team in play may take them up, the
// focused weapon's name as title, an exit button and a help line. A press records a choice,
// the exit button and the back key record the close value 48; the screen never changes the
// Vunk's weapon itself: the choice is taken (once) by the HUD and travels to the turn logic in
// the player's pad record. Holding a cell opens its help panel.
//
// Opened and closed only through HUD element 0; one live instance at most, which the class
// keeps while it exists.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelPtr.h"

class BasePanel;
class BaseWindow;
class IWeaponsPanel;

class WeaponsPanelScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(WeaponsPanelScreen, XEntityClass)

 public:
  // "Close without a choice".
  static constexpr int32_t kCloseChoice = 48;
  static constexpr int32_t kNoChoice = -1;
  static constexpr uint32_t kHoldMs = 500;
  static constexpr const char* kHelpKey = "FEText.WeaponHoldHelp";

  WeaponsPanelScreen();
  ~WeaponsPanelScreen() override;

  // Null while the screen is closed.
  static WeaponsPanelScreen* GetInstance() { return s_Instance; }
  // Shows the software cursor; pushes and shows the screen unless one is open.
  static void Open();
  // Hides the software cursor, returns from an open weapon information screen, then closes
  // the live screen (its back handler removed first).
  static void Close();
  static void SetPreselectedWeapon(int32_t weapon) { s_Preselected = weapon; }
  static void ClearPreselectedWeapon() { s_Preselected = -1; }
  static int32_t GetPreselectedWeapon() { return s_Preselected; }
  // The help line and the weapons' control hints of the keyboard and mouse.
  static void CollectTextKeys(std::vector<std::string>& keys);

  // The base's, the dimmer's fade-in, the team in play, the controls, the initial selection
  // and the back handler.
  void Initialize() override;
  // The cells' enabled states, the dimmer kept faded in, the title and the help line; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // The pending choice, cleared by the call.
  int32_t TakeChosenWeapon();
  int32_t GetChosenWeapon() const { return m_Chosen; }
  // A cell's press: the weapon recorded when it is selectable and nothing is pending.
  void OnWeaponPressed(uint32_t weapon);
  // The exit button and the back key: the close value recorded unless a choice is pending.
  void Cancel();
  // The help panel of the weapon over the grid (a cell held for 500 ms).
  void ShowWeaponHelp(uint32_t weapon);
  // Not blocked, usable by the current Vunk, some ammunition for the screen's team and no
  // delay left.
  bool IsWeaponSelectable(int32_t weapon) const;
  // The weapon's name as title, its cell highlighted and, with focus, focused; nothing for a
  // weapon that is not selectable.
  void PreselectWeapon(int32_t weapon, bool focus);

  uint32_t GetTeam() const { return m_Team; }
  IWeaponsPanel* GetWeaponsPanel() const;
  int32_t GetWeaponsPanelIndex() const { return m_PanelIndex; }
  BaseWindow* GetExitButton() const { return m_ExitButton.Get(); }
  BaseWindow* GetHelpLine() const { return m_Help.Get(); }
  // The screen's own entry on the back stack (its Cancel), -1 when none.
  int32_t GetCancelHandlerId() const { return m_BackHandlerId; }

 private:
  void CreateControls();
  void RemoveBackHandler();

  static inline WeaponsPanelScreen* s_Instance = nullptr;
  static inline int32_t s_Preselected = -1;
  ZelPtr<BasePanel> m_Panel;
  int32_t m_PanelIndex = 99999;
  ZelPtr<BaseWindow> m_ExitButton, m_Help;
  uint32_t m_Team = 0;
  int32_t m_Chosen = kNoChoice;
  int32_t m_BackHandlerId = -1;
};
