// What the launch does before the application object exists: every unit files its record and
// auto-init entries; the classes are queued by RegisterAllClasses.
#pragma once

// Files the unit records in their fixed order (all priorities are 0, so this order is the
// order of the unit list and of the auto-init runs).
void RegisterAllUnits();
