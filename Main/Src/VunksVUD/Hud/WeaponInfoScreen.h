// One weapon's help on a screen of its own over the dimmed match: the help content on the
// panel "InfoPanel", which slides down from above the display; its exit button returns to the
// previous screen. Pushed on the screen stack with the weapon to show.
#pragma once
#include <cstdint>

#include "VunksVUD/Hud/Q7_WeaponHelpPanel.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"

class WeaponInfoScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(WeaponInfoScreen, XEntityClass)

 public:
  static constexpr const char* kPanelName = "InfoPanel";

  WeaponInfoScreen();
  ~WeaponInfoScreen() override;

  // Null while no information screen exists.
  static WeaponInfoScreen* GetInstance() { return s_Instance; }
  // Pushes the screen's entry carrying the weapon; the front end then shows it.
  static void ScreenStackPush(int32_t weapon);

  // The base's, the dimmer's fade-in, the content, and the panel shown.
  void Initialize() override;
  // The base's; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The dimmer's fade-out and the base's.
  void CleanUp() override;

  void SetWeapon(int32_t weapon) { m_Weapon = weapon; }
  int32_t GetWeapon() const { return m_Weapon; }
  int32_t GetPanelIndex() const { return m_PanelIndex; }
  const WeaponHelpContent& GetContent() const { return m_Content; }

 private:
  void CreateContent();

  static inline WeaponInfoScreen* s_Instance = nullptr;
  int32_t m_Weapon = 0;
  int32_t m_PanelIndex = 99999;
  WeaponHelpContent m_Content;
  EdgeId m_OffscreenTop;
};
