// The XSAnim unit: its unit record, its auto-init entries and its classes.
#pragma once
#include <span>

#include "XBase/XUnit.h"

class ZelClass;

extern XUnit g_XSAnimUnit;

// Files the unit record and its auto-init entries.
void RegisterXSAnimUnit();
// The unit's classes in the order RegisterXSAnimClasses queues them.
std::span<ZelClass* const> XSAnimClasses();
// Queues every class of the unit for registration at engine start, one ZelRegisterClass call
// each.
void RegisterXSAnimClasses();
