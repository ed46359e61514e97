// The XSOgl unit: its unit record, its auto-init entries and its classes.
#pragma once
#include "XBase/XUnit.h"

extern XUnit g_XSOglUnit;

// Files the unit record and its auto-init entries.
void RegisterXSOglUnit();
// Queues every class of the unit for registration at engine start.
void RegisterXSOglClasses();
