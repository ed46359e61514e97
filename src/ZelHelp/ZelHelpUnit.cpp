/*
 * Supplies the unit record that the class records of the application bases point to, and registers
 * the unit and its three classes.
 */
#include "ZelHelp/ZelHelpUnit.h"

#include "XBase/XBaseIds.h"
#include "ZelHelp/ZelTaskAppBase.h"

XUnit g_ZelHelpUnit = {"ZelHelp", nullptr, nullptr, &GUID_ZelHelp, 0, 0, false};

void RegisterZelHelpUnit() { ZelRegisterUnit(&g_ZelHelpUnit); }

void RegisterZelHelpClasses() {
  ZelRegisterClass(ZelHelp::ZelTaskAppBase::StaticClass());
  ZelRegisterClass(ZelHelp::ZelAppBase::StaticClass());
  ZelRegisterClass(ZelHelp::Zel3dAppBase::StaticClass());
}
