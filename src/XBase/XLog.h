// The engine log: two output sets (the engine set and the unit set), each with an
// information, a debug, a warning and an error writer. Writers prefix their lines and hand
// them to a channel; a channel's visible target time-stamps each line and prints it. A 6-bit
// level switches the visible targets:
//   1 engine information, 2 engine warning, 4 engine error,
//   8 unit information, 16 unit error, 32 unit warning.
// Log text is always data: use ZelLogText, or ZelLogPrint with a literal format.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "XBase/XLogStream.h"
#include "XBase/ZelResult.h"

enum ZelLogSet : uint32_t { kZelLogEngine = 0, kZelLogUnit = 1 };
enum ZelLogKind : uint32_t { kZelLogInfo = 0, kZelLogDebug = 1, kZelLogWarning = 2, kZelLogError = 3 };

class LogOutputStreams;

// Opens the log (once; later calls while it is open do nothing) and closes it, deleting the
// writers.
void ZelLogInitialize();
void ZelLogShutdown();
bool ZelIsLogOpen();
// The wrappers the engine start and stop call.
void ZelOpenLogStreams();
void ZelCloseLogStreams();

// The mask is kept while the log is closed and applied when it opens (initially 63).
void ZelSetLogLevel(uint32_t mask);
uint32_t ZelGetLogLevel();

// The writer of a set (null while the log is closed).
XLogStream* ZelGetLogStream(ZelLogSet set, ZelLogKind kind);
LogOutputStreams* ZelGetLogOutputStreams(ZelLogSet set);
// Writes text as it stands (no formatting).
void ZelLogText(ZelLogSet set, ZelLogKind kind, const char* text);
void ZelLogPrint(ZelLogSet set, ZelLogKind kind, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Formats into a 2048-byte line (cut when longer) and writes it to writer; a null writer or
// format writes nothing. The unit logs print through it.
void ZelLogVPrintTo(XLogStream* writer, const char* format, va_list args)
    __attribute__((format(printf, 2, 0)));

// Four writers of a unit's own, on top of the writers of one set, prefixed with the unit's
// name ("%-10s | "). Without them (or while the log is closed) Get answers the unit set's
// writer. The log's shutdown deletes them with its own writers.
class XUnitLogStreams {
 public:
  XUnitLogStreams() = default;
  ~XUnitLogStreams() { Destroy(); }
  XUnitLogStreams(const XUnitLogStreams&) = delete;
  XUnitLogStreams& operator=(const XUnitLogStreams&) = delete;

  // Needs the log open; 0x80000008 otherwise.
  ZelResult Create(const char* unitName, ZelLogSet set = kZelLogUnit);
  void Destroy();
  XLogStream* Get(ZelLogKind kind) const;

 private:
  friend void ZelLogShutdown();
  XLogStream* m_Writers[4] = {nullptr, nullptr, nullptr, nullptr};
  XUnitLogStreams* m_Next = nullptr;  // the log's list of unit writers
  bool m_Listed = false;
};
