// The XXml unit: its unit record, its auto-init entries, its classes and its log writers.
#pragma once
#include "XBase/XLog.h"
#include "XBase/XUnit.h"

extern XUnit g_XXmlUnit;

// Files the unit record and its auto-init entries.
void RegisterXXmlUnit();
// Queues every class of the unit for registration at engine start.
void RegisterXXmlClasses();

// The unit's writers ("XXml       | ") while the engine runs, the unit set's otherwise; null
// while the log is closed.
XLogStream* XXmlGetLogStream(ZelLogKind kind);
// Formats onto the unit's writer of that kind. The format is always a literal: names and other
// document data go in as arguments.
void XXmlLogPrint(ZelLogKind kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
