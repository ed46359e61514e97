#include "VunksVUD/Hud/HudClasses.h"

#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/HudTransMan.h"
#include "VunksVUD/Hud/Q7_HotSeatTextBox.h"
#include "VunksVUD/Hud/Q7_TeamHealthControl.h"
#include "VunksVUD/Hud/Q7_TeamHealthsControl.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Hud/Q7_WeaponHelpPanel.h"
#include "VunksVUD/Hud/WeaponGridItem.h"
#include "VunksVUD/Hud/WeaponInfoScreen.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"

void RegisterHudClasses() {
  ZelRegisterClass(HudMan::StaticClass());
  // The HUD's transition animator and the screen dimmer.
  ZelRegisterClass(HudTransMan::StaticClass());
  ZelRegisterClass(ScreenGloomMan::StaticClass());
  // The name and flag box of the team bars and the hand-over's new-turn line.
  ZelRegisterClass(Q7_HotSeatTextBox::StaticClass());
  // One team's health bar and the panel of every team's bars.
  ZelRegisterClass(Q7_TeamHealthControl::StaticClass());
  ZelRegisterClass(Q7_TeamHealthsControl::StaticClass());
  // The weapon screen, its cells, the weapon help panel and the weapon information screen.
  ZelRegisterClass(WeaponsPanelScreen::StaticClass());
  ZelRegisterClass(WeaponGridItem::StaticClass());
  ZelRegisterClass(Q7_WeaponHelpPanel::StaticClass());
  ZelRegisterClass(WeaponInfoScreen::StaticClass());
}
