#include "VunksVUD/Screens/TeamEditor/TeamEditorClasses.h"

#include "VunksVUD/Screens/TeamEditor/Q7_BaseSettingsScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_DeleteTeamPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamCreationPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSettingsScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamStatsPanel.h"
#include "XBase/ZelClass.h"

void RegisterTeamEditorClasses() {
  ZelRegisterClass(Q7_BaseSettingsScreen::StaticClass());
  ZelRegisterClass(Q7_TeamSettingsScreen::StaticClass());
  ZelRegisterClass(Q7_TeamStatsPanel::StaticClass());
  ZelRegisterClass(Q7_TeamSelectionPanel::StaticClass());
  ZelRegisterClass(Q7_TeamCreationPanel::StaticClass());
  ZelRegisterClass(Q7_DeleteTeamPanel::StaticClass());
}
