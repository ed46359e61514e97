/*
 * Sends text to the log stream at debug level; Print only packs its arguments, so overriding
 * PrintV redirects both.
 */
#include "VunksVUD/Network/tNetDebugSpooler.h"

#include <cstdio>
#include "XBase/XLog.h"

void tNetDebugSpooler::Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintV(format, args);
  va_end(args);
}

void tNetDebugSpooler::PrintV(const char* format, va_list args) {
  ZelLogVPrintTo(ZelGetLogStream(kZelLogUnit, kZelLogDebug), format, args);
}
