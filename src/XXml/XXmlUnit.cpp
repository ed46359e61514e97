#include "XXml/XXmlUnit.h"

#include <cstdarg>

#include "XBase/XBaseIds.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelSettings.h"
#include "XXml/XXmlObjectIn.h"
#include "XXml/XXmlObjectOut.h"
#include "XXml/XmlInstanceTag.h"

XUnit g_XXmlUnit = {"XXml", nullptr, nullptr, &GUID_XXml, 0, 0, false};

namespace {
XUnitLogStreams g_XXmlLog;

// The unit's own writers need the log, which the engine opens before any unit starts.
ZelResult InitLog() {
  g_XXmlLog.Create("XXml");
  return ZEL_OK;
}
ZelResult ShutdownLog() {
  g_XXmlLog.Destroy();
  return ZEL_OK;
}
// The tagging flag is read once per engine start; off when the setting is absent.
ZelResult InitTagging() {
  uint32_t enabled = 0;
  ZelGetSetting("XXml.TaggingEnabled", enabled);
  XXmlSetTaggingEnabled(enabled != 0);
  return ZEL_OK;
}

XAutoInit g_LogEntry = {nullptr, "XXmlLog", &InitLog, &ShutdownLog, 10, &g_XXmlUnit, false};
XAutoInit g_TaggingEntry = {nullptr, "XXml_tagging", &InitTagging, nullptr, 0, &g_XXmlUnit, false};
}  // namespace

void RegisterXXmlUnit() {
  ZelRegisterUnit(&g_XXmlUnit);
  XAutoInit::Register(&g_LogEntry);
  XAutoInit::Register(&g_TaggingEntry);
}

void RegisterXXmlClasses() {
  ZelRegisterClass(XXmlObjectOut::StaticClass());
  ZelRegisterClass(XXmlObjectIn::StaticClass());
  ZelRegisterClass(XmlInstanceTag::StaticClass());
}

XLogStream* XXmlGetLogStream(ZelLogKind kind) { return g_XXmlLog.Get(kind); }

void XXmlLogPrint(ZelLogKind kind, const char* format, ...) {
  va_list args;
  va_start(args, format);
  ZelLogVPrintTo(XXmlGetLogStream(kind), format, args);
  va_end(args);
}
