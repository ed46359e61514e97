// The XS unit: its unit record, its auto-init entries and its classes.
#pragma once
#include <span>

#include "XBase/XUnit.h"

class ZelClass;

extern XUnit g_XSUnit;

// Files the unit record and its auto-init entries.
void RegisterXSUnit();
// The unit's classes in the order RegisterXSClasses queues them.
std::span<ZelClass* const> XSClasses();
// Queues every class of the unit for registration at engine start, one ZelRegisterClass call
// each.
void RegisterXSClasses();
