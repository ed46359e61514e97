// The XXml unit: its unit record, its auto-init entries and its classes.
#pragma once
#include "XBase/XUnit.h"

extern XUnit g_XXmlUnit;

// Files the unit record and its auto-init entries.
void RegisterXXmlUnit();
// Queues every class of the unit for registration at engine start.
void RegisterXXmlClasses();
