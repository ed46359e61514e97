#include "VunksVUD/Screens/SetupScreens/SetupScreensClasses.h"

#include "VunksVUD/Screens/SetupScreens/BonusWeaponScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_CampaignScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStylesPanel.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStyles_Main.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GenericGameScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_WeaponGridItemFE.h"
#include "VunksVUD/Screens/SetupScreens/WeaponsPanel.h"

void RegisterSetupScreenClasses() {
  ZelRegisterClass(WeaponsPanel::StaticClass());
  ZelRegisterClass(Q7_WeaponGridItemFE::StaticClass());
  ZelRegisterClass(BonusWeaponScreen::StaticClass());
  ZelRegisterClass(Q7_GameStylesPanel::StaticClass());
  ZelRegisterClass(Q7_GameStyles_Main::StaticClass());
  ZelRegisterClass(Q7_GenericGameScreen::StaticClass());
  ZelRegisterClass(Q7_CampaignScreen::StaticClass());
}
