// The XS unit: its unit record, its auto-init entries and its classes.
#pragma once
#include <span>

#include "XBase/XUnit.h"

class ZelClass;
struct XComponentData;

extern XUnit g_XSUnit;

// Files the unit record and its auto-init entries.
void RegisterXSUnit();
// The unit's classes in the order RegisterXSClasses queues them.
std::span<ZelClass* const> XSClasses();
// The handler records of the unit's actions, "XAction_Methods" first.
std::span<XComponentData* const> XSActionRecords();
// Queues every class of the unit for registration at engine start, one ZelRegisterClass call
// each, and the handler records of its actions for filing.
void RegisterXSClasses();
