// The XZip unit: its unit record, its auto-init entries, its classes and its log writers.
#pragma once
#include "XBase/XLog.h"
#include "XBase/XUnit.h"

extern XUnit g_XZipUnit;

// Files the unit record and its auto-init entries.
void RegisterXZipUnit();
// Queues every class of the unit for registration at engine start.
void RegisterXZipClasses();

// The unit's writers ("XZip       | ") while the engine runs, the unit set's otherwise; null
// while the log is closed.
XLogStream* XZipGetLogStream(ZelLogKind kind);
// Formats onto the unit's writer of that kind. The format is always a literal: names and
// other archive data go in as arguments.
void XZipLogPrint(ZelLogKind kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
