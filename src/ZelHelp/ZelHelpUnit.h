// The ZelHelp unit: its unit record, its auto-init entries and its classes.
#pragma once
#include "XBase/XUnit.h"

extern XUnit g_ZelHelpUnit;

// Files the unit record and its auto-init entries.
void RegisterZelHelpUnit();
// Queues every class of the unit for registration at engine start.
void RegisterZelHelpClasses();
