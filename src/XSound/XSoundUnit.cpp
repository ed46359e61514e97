/*
 * Registers the unit's record and classes and keeps its log streams. RegisterXSoundUnit files
 * g_XSoundUnit and an auto-init entry whose two functions create and destroy the streams.
 * XSoundLogPrint picks the stream of the given kind and formats its arguments onto it.
 */
#include "XSound/XSoundUnit.h"

#include <cstdarg>

#include "XBase/XBaseIds.h"
#include "XSound/SoundBankContainer.h"
#include "XSound/SoundBankHeader.h"
#include "XSound/SoundInstance.h"
#include "XSound/SoundInstanceContainer.h"
#include "XSound/ZelSoundHeader.h"

XUnit g_XSoundUnit = {"XSound", nullptr, nullptr, &GUID_XSound, 0, 0, false};

namespace {
XUnitLogStreams g_XSoundLog;

// The unit's own writers need the log, which the engine opens before any unit starts.
ZelResult InitLog() {
  g_XSoundLog.Create("XSound");
  return ZEL_OK;
}
ZelResult ShutdownLog() {
  g_XSoundLog.Destroy();
  return ZEL_OK;
}

XAutoInit g_LogEntry = {nullptr, "XSoundLog", &InitLog, &ShutdownLog, 10, &g_XSoundUnit, false};
}  // namespace

void RegisterXSoundUnit() {
  ZelRegisterUnit(&g_XSoundUnit);
  XAutoInit::Register(&g_LogEntry);
}

void RegisterXSoundClasses() {
  // SoundInstanceContainer is queued ahead of SoundInstance, which derives from it.
  ZelRegisterClass(SoundBankContainer::StaticClass());
  ZelRegisterClass(SoundBankHeader::StaticClass());
  ZelRegisterClass(ZelSoundHeader::StaticClass());
  ZelRegisterClass(SoundInstanceContainer::StaticClass());
  ZelRegisterClass(SoundInstance::StaticClass());
}

XLogStream* XSoundGetLogStream(ZelLogKind kind) { return g_XSoundLog.Get(kind); }

void XSoundLogPrint(ZelLogKind kind, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The stream is looked up at each call, so printing does not depend on a pointer kept from
  // before ShutdownLog.
  ZelLogVPrintTo(XSoundGetLogStream(kind), format, args);
  va_end(args);
}
