#include "XZip/XZipUnit.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "XBase/XBaseIds.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XZip/XZipArchive.h"
#include "XZip/XZipManager.h"

XUnit g_XZipUnit = {"XZip", nullptr, nullptr, &GUID_XZip, 0, 0, false};

namespace {
XUnitLogStreams g_XZipLog;

// The unit's own writers need the log, which the engine opens before any unit starts.
ZelResult InitLog() {
  g_XZipLog.Create("XZip");
  return ZEL_OK;
}
ZelResult ShutdownLog() {
  g_XZipLog.Destroy();
  return ZEL_OK;
}
// The manager lives as a service from its first use; the registry's reference goes at stop
// (archives still open keep it alive until they close).
ZelResult ShutdownManager() {
  IZelmo* mo = Zelmo::PeekInstance();
  if (!mo) return ZEL_OK;
  if (ZelIUnknown* s = mo->FindService(CLSID_XZipManager)) mo->UnregisterService(CLSID_XZipManager, s);
  return ZEL_OK;
}

XAutoInit g_LogEntry = {nullptr, "XZipLog", &InitLog, &ShutdownLog, 10, &g_XZipUnit, false};
XAutoInit g_ManagerEntry = {nullptr, "XZipManager", nullptr, &ShutdownManager, 0, &g_XZipUnit, false};
}  // namespace

void RegisterXZipUnit() {
  ZelRegisterUnit(&g_XZipUnit);
  XAutoInit::Register(&g_LogEntry);
  XAutoInit::Register(&g_ManagerEntry);
}

void RegisterXZipClasses() {
  ZelRegisterClass(XZipManager::StaticClass());
  ZelRegisterClass(XZipArchive::StaticClass());
}

XLogStream* XZipGetLogStream(ZelLogKind kind) { return g_XZipLog.Get(kind); }

void XZipLogPrint(ZelLogKind kind, const char* format, ...) {
  va_list args;
  va_start(args, format);
  ZelLogVPrintTo(XZipGetLogStream(kind), format, args);
  va_end(args);
}
