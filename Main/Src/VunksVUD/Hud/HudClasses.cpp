#include "VunksVUD/Hud/HudClasses.h"

#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/HudTransMan.h"
#include "VunksVUD/Hud/Q7_CrateHudMan.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Hud/Q7_HotSeatTextBox.h"
#include "VunksVUD/Hud/Q7_HotSeatVunkBox.h"
#include "VunksVUD/Hud/Q7_TeamHealthControl.h"
#include "VunksVUD/Hud/Q7_TeamHealthsControl.h"
#include "VunksVUD/Hud/Q7_TeamsHealthWindow.h"
#include "VunksVUD/Hud/Q7_TutorialScreen.h"
#include "VunksVUD/Hud/Q7_WeaponHelpPanel.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Hud/WeaponGridItem.h"
#include "VunksVUD/Hud/WeaponInfoScreen.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"

void RegisterHudClasses() {
  ZelRegisterClass(HudMan::StaticClass());
  // The HUD's transition animator and the screen dimmer.
  ZelRegisterClass(HudTransMan::StaticClass());
  ZelRegisterClass(ScreenGloomMan::StaticClass());
  // The crates' contents labels.
  ZelRegisterClass(Q7_CrateHudMan::StaticClass());
  // The card HUD and its three slots.
  ZelRegisterClass(CardHudMan::StaticClass());
  ZelRegisterClass(CardHudElement::StaticClass());
  // The tutorials' pop-up host screen.
  ZelRegisterClass(Q7_TutorialScreen::StaticClass());
  // The name and flag box of the team bars and the hand-over's new-turn line.
  ZelRegisterClass(Q7_HotSeatTextBox::StaticClass());
  // One team's health bar and the panel of every team's bars.
  ZelRegisterClass(Q7_TeamHealthControl::StaticClass());
  ZelRegisterClass(Q7_TeamHealthsControl::StaticClass());
  // The sliding window of every team's health and the creature box window, made by class id.
  ZelRegisterClass(Q7_TeamsHealthWindow::StaticClass());
  ZelRegisterClass(Q7_HotSeatVunkBox::StaticClass());
  // The turn hand-over: the band of health bars, the creature box and the new-turn line.
  ZelRegisterClass(Q7_HotSeatManager::StaticClass());
  // The weapon screen, its cells, the weapon help panel and the weapon information screen.
  ZelRegisterClass(WeaponsPanelScreen::StaticClass());
  ZelRegisterClass(WeaponGridItem::StaticClass());
  ZelRegisterClass(Q7_WeaponHelpPanel::StaticClass());
  ZelRegisterClass(WeaponInfoScreen::StaticClass());
}
