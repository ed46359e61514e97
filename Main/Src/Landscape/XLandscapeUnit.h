// The XLandscape unit: its unit record, its auto-init entries, its classes (the bitmap
// landscape nodes) and its log writers.
#pragma once
#include "XBase/XLog.h"
#include "XBase/XUnit.h"

extern XUnit g_XLandscapeUnit;

// Files the unit record and its auto-init entries.
void RegisterXLandscapeUnit();
// Queues every class of the unit for registration at engine start.
void RegisterXLandscapeClasses();

// The unit's writers (information, debug, warning, error) while the engine runs, the unit
// set's otherwise; null while the log is closed.
XLogStream* XLandscapeGetLogStream(ZelLogKind kind);
// Formats onto the unit's writer of that kind; the format is always a literal.
void XLandscapeLogPrint(ZelLogKind kind, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
