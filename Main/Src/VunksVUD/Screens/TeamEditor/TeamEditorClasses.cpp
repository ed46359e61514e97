/*
 * Passes the class objects of the team editor's two screens and seven panels to ZelRegisterClass,
 * one after another.
 */
#include "VunksVUD/Screens/TeamEditor/TeamEditorClasses.h"

#include "VunksVUD/Screens/TeamEditor/Q7_BaseSettingsScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_DeleteTeamPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_IconGridPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamCreationPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamOptionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSettingsScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamStatsPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_VunkCustomizationPanel.h"
#include "XBase/ZelClass.h"

void RegisterTeamEditorClasses() {
  ZelRegisterClass(Q7_BaseSettingsScreen::StaticClass());
  ZelRegisterClass(Q7_TeamSettingsScreen::StaticClass());
  ZelRegisterClass(Q7_TeamStatsPanel::StaticClass());
  ZelRegisterClass(Q7_TeamSelectionPanel::StaticClass());
  ZelRegisterClass(Q7_TeamCreationPanel::StaticClass());
  ZelRegisterClass(Q7_DeleteTeamPanel::StaticClass());
  // Registered ahead of Q7_VunkCustomizationPanel, whose class object names this one as its
  // parent. Keep that order when adding a panel built on another: the parent's line first, then
  // the child's.
  ZelRegisterClass(Q7_IconGridPanel::StaticClass());
  ZelRegisterClass(Q7_VunkCustomizationPanel::StaticClass());
  ZelRegisterClass(Q7_TeamOptionPanel::StaticClass());
}
