// The engine log: two output sets (the engine set and the unit set), each with an
// information, a debug, a warning and an error writer. Writers prefix their lines and hand
// them to a channel; a channel's visible target time-stamps each line and prints it. A 6-bit
// level switches the visible targets:
//   1 engine information, 2 engine warning, 4 engine error,
//   8 unit information, 16 unit error, 32 unit warning;
// a seventh bit (64) keeps the debug writers' lines off the console, which print there
// otherwise. The output writer's lines are the program's own output: always on the console.
// Once a log file is open every writer's lines, of every level, also go to it, time-stamped,
// whatever the level.
// Log text is always data: use ZelLogText, or ZelLogPrint with a literal format.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "XBase/XLogStream.h"
#include "XBase/ZelResult.h"

enum ZelLogSet : uint32_t { kZelLogEngine = 0, kZelLogUnit = 1 };
// kZelLogOutput is an information line that is also the program's documented output.
enum ZelLogKind : uint32_t {
  kZelLogInfo = 0,
  kZelLogDebug = 1,
  kZelLogWarning = 2,
  kZelLogError = 3,
  kZelLogOutput = 4
};
constexpr uint32_t kZelLogKinds = 5;

// The level bit that keeps debug lines off the console, and the program's levels: warnings
// and errors only, or everything (its /VERBOSE).
constexpr uint32_t kZelLogHideDebug = 64;
constexpr uint32_t kZelLogProblemsOnly = 54 | kZelLogHideDebug;
constexpr uint32_t kZelLogEverything = 63;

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

// The log file: opening moves a file already at path to path + ".1" (replacing that one) and
// starts a new file, making its folders; each line is flushed as it ends, so a crash keeps
// what came before it. A file that cannot be opened leaves the log without one, says so on
// standard error and returns 0x80000008. The file stays open across the log's shutdown and
// a new initialisation; ZelCloseLogFile closes it (the log writes to no file again).
ZelResult ZelOpenLogFile(const char* path);
void ZelCloseLogFile();
// The open log file's path ("" without one).
const char* ZelGetLogFilePath();

// The writer of a set (null while the log is closed).
XLogStream* ZelGetLogStream(ZelLogSet set, ZelLogKind kind);
LogOutputStreams* ZelGetLogOutputStreams(ZelLogSet set);
// Writes text as it stands (no formatting).
void ZelLogText(ZelLogSet set, ZelLogKind kind, const char* text);
void ZelLogPrint(ZelLogSet set, ZelLogKind kind, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// One debug line, for what the program prints only to follow what it does: the formatted text
// without its leading and trailing line feeds, ended by one (an empty text writes nothing). It
// goes to the engine set's debug writer, whose lines carry no prefix: a console that shows
// debug lines prints the text as it stands.
void ZelLogDebugLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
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
  XLogStream* m_Writers[kZelLogKinds] = {};
  XUnitLogStreams* m_Next = nullptr;  // the log's list of unit writers
  bool m_Listed = false;
};
