/*
 * Hands the static class objects of the set-up screens, their panels and the weapon cell to
 * ZelRegisterClass from one function. The calls don't depend on one another's results, and
 * PlayScreen joins them only where VUNKS_DEVELOPER is set.
 */
#include "VunksVUD/Screens/SetupScreens/SetupScreensClasses.h"

#include "VunksVUD/Screens/SetupScreens/BonusWeaponScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_BodyCountScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_CampaignScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStylesPanel.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStyles_Main.h"
#include "VunksVUD/Screens/SetupScreens/Q7_HotSeatScreen.h"
#include "VunksVUD/Screens/SetupScreens/PlayScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_MatchSettingsPanel.h"
#include "VunksVUD/Screens/SetupScreens/Q7_PracticeScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GenericGameScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_WeaponGridItemFE.h"
#include "VunksVUD/Screens/SetupScreens/SurvivalScreen.h"
#include "VunksVUD/Screens/SetupScreens/WeaponsPanel.h"

// A class added to this group needs two entries here: its header among the includes, since
// StaticClass() is called on the full type, and its own ZelRegisterClass line. A class that exists
// in developer builds only must stay inside the VUNKS_DEVELOPER condition, as PlayScreen does.
void RegisterSetupScreenClasses() {
  ZelRegisterClass(WeaponsPanel::StaticClass());
  ZelRegisterClass(Q7_WeaponGridItemFE::StaticClass());
  ZelRegisterClass(BonusWeaponScreen::StaticClass());
  ZelRegisterClass(Q7_GameStylesPanel::StaticClass());
  ZelRegisterClass(Q7_GameStyles_Main::StaticClass());
  ZelRegisterClass(Q7_MatchSettingsPanel::StaticClass());
  ZelRegisterClass(SurvivalScreen::StaticClass());
#if VUNKS_DEVELOPER
  // The developer screen exists in developer builds only.
  ZelRegisterClass(PlayScreen::StaticClass());
#endif
  ZelRegisterClass(Q7_GenericGameScreen::StaticClass());
  ZelRegisterClass(Q7_CampaignScreen::StaticClass());
  ZelRegisterClass(Q7_BodyCountScreen::StaticClass());
  ZelRegisterClass(Q7_HotSeatScreen::StaticClass());
  ZelRegisterClass(Q7_PracticeScreen::StaticClass());
}
