/*
 * Presents the landscape unit to the engine: its record, its log and its node classes. Registering
 * the unit also registers an auto-init entry, whose two functions create and destroy the log
 * streams that the print function looks up.
 */
#include "Landscape/XLandscapeUnit.h"

#include <cstdarg>
#include <cstdio>

#include "Landscape/XBitmapLandscape.h"
#include "Landscape/XPCBitmapLandscape.h"
#include "Landscape/XPSPBitmapImage.h"
#include "Landscape/XPSPBitmapLandscape.h"
#include "Landscape/XPSPMultimapLandscape.h"
#include "Landscape/XZirovBitmapLandscape.h"
#include "XBase/XBaseIds.h"
#include "XBase/ZelClass.h"

XUnit g_XLandscapeUnit = {"XLandscape", nullptr, nullptr, &GUID_XLandscape, 0, 0, false};

namespace {
XUnitLogStreams g_XLandscapeLog;

// The unit's own writers need the log, which the engine opens before any unit starts.
ZelResult InitLog() {
  g_XLandscapeLog.Create("XLandscape");
  return ZEL_OK;
}
ZelResult ShutdownLog() {
  g_XLandscapeLog.Destroy();
  return ZEL_OK;
}

// InitLog and ShutdownLog are reached only through this entry, so the log depends on
// RegisterXLandscapeUnit having registered it.
XAutoInit g_LogEntry = {nullptr, "XLandscapeLog", &InitLog, &ShutdownLog, 10, &g_XLandscapeUnit,
                        false};
}  // namespace

void RegisterXLandscapeUnit() {
  ZelRegisterUnit(&g_XLandscapeUnit);
  XAutoInit::Register(&g_LogEntry);
}

// A further node class of this unit needs a line here besides its own class record.
void RegisterXLandscapeClasses() {
  ZelRegisterClass(XBitmapLandscape::StaticClass());
  ZelRegisterClass(XPSPBitmapLandscape::StaticClass());
  ZelRegisterClass(XPCBitmapLandscape::StaticClass());
  ZelRegisterClass(XPSPMultimapLandscape::StaticClass());
  ZelRegisterClass(XPSPBitmapImage::StaticClass());
  ZelRegisterClass(XZirovBitmapLandscape::StaticClass());
}

XLogStream* XLandscapeGetLogStream(ZelLogKind kind) { return g_XLandscapeLog.Get(kind); }

// The stream is looked up on each call and not kept, so printing follows the log as it is created
// and destroyed.
void XLandscapeLogPrint(ZelLogKind kind, const char* format, ...) {
  va_list args;
  va_start(args, format);
  ZelLogVPrintTo(XLandscapeGetLogStream(kind), format, args);
  va_end(args);
}
