/*
 * Builds and rewires the chain a log line runs through: a writer with its prefix, a route that
 * copies the line on, and the route's targets, the console side and the log file. The chain hangs
 * off one LogState, which ZelLogInitialize fills and ZelLogShutdown empties. Level and log file
 * changes rebuild the routes in ConnectRoutes, so writers handed out earlier stay in use. These
 * functions call one another with the write lock held, which is why it is recursive. ZelLogPrint
 * and its kin fetch a writer, format and write, and do nothing while the log is closed.
 */
#include "XBase/XLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "XBase/EventLog.h"
#include "XBase/LinePrefixWriter.h"
#include "XBase/LogOutputStreams.h"
#include "XBase/XLogFileStream.h"
#include "XBase/XMultiStream.h"
#include "XBase/XDebugOutStream.h"
#include "XBase/XNullStream.h"
#include "XBase/XTimeStream.h"

namespace {

struct LogState {
  bool open = false;
  // 63 sets all six bits of kLevelBits. The value outlives a shutdown and may be set before the
  // log is opened.
  uint32_t level = 63;
  XNullStream* nullStream = nullptr;        // counted
  XDebugOutStream* console = nullptr;       // counted
  XTimeStream* timeStream = nullptr;        // owned
  LogOutputStreams sets[2];
  XEventLogStream* writers[2][kZelLogKinds] = {};  // owned
  // Each writer's target: its channel (or the console), then the log file.
  XMultiStream* routes[2][kZelLogKinds] = {};      // counted
  XUnitLogStreams* units = nullptr;
  // The log file, kept across a shutdown and a new initialisation.
  XLogFileStream* file = nullptr;       // owned
  XTimeStream* fileTimeStream = nullptr;  // owned
};

LogState& State() {
  // Left alive at exit so late writers never meet a destroyed log.
  static LogState* const s_State = new (ZelAlloc(sizeof(LogState))) LogState();
  return *s_State;
}

// The level bits, in order: (set, channel) of bit 0 ... bit 5.
struct LevelBit {
  ZelLogSet set;
  LogOutputStreams::StreamEnum channel;
};
// The position in this table is the bit number in the level mask, and the unit set has error
// before warning, unlike the engine set. A mask of 20 (bits 2 and 4) leaves just the two error
// channels on.
constexpr LevelBit kLevelBits[6] = {
    {kZelLogEngine, LogOutputStreams::kInformation}, {kZelLogEngine, LogOutputStreams::kWarning},
    {kZelLogEngine, LogOutputStreams::kError},       {kZelLogUnit, LogOutputStreams::kInformation},
    {kZelLogUnit, LogOutputStreams::kError},         {kZelLogUnit, LogOutputStreams::kWarning}};

// Indexed by set, then kind; the columns must keep the order of the ZelLogKind values, as must
// kChannelOfKind.
constexpr const char* kPrefixes[2][kZelLogKinds] = {{"", "", "***Warning : ", "***Error   : ", ""},
                                                    {"+ ", "> ", "! ", "* ", "+ "}};

constexpr LogOutputStreams::StreamEnum kChannelOfKind[kZelLogKinds] = {
    LogOutputStreams::kInformation, LogOutputStreams::kInformation, LogOutputStreams::kWarning,
    LogOutputStreams::kError, LogOutputStreams::kInformation};

XEventLogStream* NewWriter(IXSequentialStream* target, const char* prefix) {
  auto* w = new (ZelAlloc(sizeof(XEventLogStream))) XEventLogStream(target);
  w->SetPrefix(XString(prefix));
  return w;
}

// Connects every writer's route: information, warning and error lines to their channel (which
// the level connects to the console), debug lines to the console unless the level hides them,
// output lines to the console always; then each to the log file when one is open.
void ConnectRoutes() {
  std::lock_guard<std::recursive_mutex> hold(ZelLogWriteLock());
  LogState& s = State();
  if (!s.open) return;
  for (uint32_t set = 0; set < 2; ++set)
    for (uint32_t kind = 0; kind < kZelLogKinds; ++kind) {
      XMultiStream* route = s.routes[set][kind];
      // Starting from an empty route drops targets that no longer apply, such as the console for
      // debug lines once the level hides them.
      route->RemoveAllStreams();
      if (kind == kZelLogDebug) {
        if (!(s.level & kZelLogHideDebug)) route->AddStream(s.console);
      } else if (kind == kZelLogOutput) {
        route->AddStream(s.timeStream);
      } else {
        route->AddStream(s.sets[set].GetChannel(kChannelOfKind[kind]));
      }
      // Added for every kind without a look at the level, so the level thins out the console but
      // not the log file.
      if (s.fileTimeStream) route->AddStream(s.fileTimeStream);
    }
}

void DropLogFile() {
  LogState& s = State();
  // The time stream writes to the file, so it goes first.
  ZelDeleteNoDestroy(s.fileTimeStream);
  s.fileTimeStream = nullptr;
  ZelDeleteNoDestroy(s.file);
  s.file = nullptr;
}

}  // namespace

ZelResult ZelOpenLogFile(const char* path) {
  std::lock_guard<std::recursive_mutex> hold(ZelLogWriteLock());
  // The old file is closed before the new one is tried: if opening fails, there is no log file at
  // all, and the message goes to stderr.
  ZelCloseLogFile();
  LogState& s = State();
  auto* file = new (ZelAlloc(sizeof(XLogFileStream))) XLogFileStream();
  std::string why;
  if (!file->Open(path, why)) {
    std::fprintf(stderr, "***Warning : the log file %s could not be opened (%s); the log is kept in no file\n",
                 path ? path : "", why.c_str());
    ZelDeleteNoDestroy(file);
    return ZEL_E_FAIL;
  }
  s.file = file;
  s.fileTimeStream = new (ZelAlloc(sizeof(XTimeStream))) XTimeStream(file);
  // Does nothing while the log is closed; the file is then joined to the routes when
  // ZelLogInitialize sets the level.
  ConnectRoutes();
  return ZEL_OK;
}

void ZelCloseLogFile() {
  std::lock_guard<std::recursive_mutex> hold(ZelLogWriteLock());
  LogState& s = State();
  XTimeStream* stamp = s.fileTimeStream;
  // Hidden while the routes are rebuilt, so that none still points to the time stream when it is
  // deleted, then put back for DropLogFile to find.
  s.fileTimeStream = nullptr;
  ConnectRoutes();
  s.fileTimeStream = stamp;
  DropLogFile();
}

const char* ZelGetLogFilePath() {
  const LogState& s = State();
  return s.file ? s.file->GetPath().c_str() : "";
}

void ZelLogInitialize() {
  std::lock_guard<std::recursive_mutex> hold(ZelLogWriteLock());
  LogState& s = State();
  if (s.open) return;
  s.nullStream = XNullStream::CreateInstance();
  s.nullStream->AddRef();
  s.console = XDebugOutStream::CreateInstance();
  s.console->AddRef();
  s.timeStream = new (ZelAlloc(sizeof(XTimeStream))) XTimeStream(s.console);
  EventLog::RegisterName("Zel.Log");
  for (LogOutputStreams& set : s.sets) {
    set.SetTarget(LogOutputStreams::kTarget0, GetStaticNullStream());
    set.SetTarget(LogOutputStreams::kTarget1, s.timeStream);
    set.Allocate();
    set.Enable(LogOutputStreams::kInformation, LogOutputStreams::kTarget1);
  }
  for (uint32_t set = 0; set < 2; ++set)
    for (uint32_t kind = 0; kind < kZelLogKinds; ++kind) {
      XMultiStream* route = XMultiStream::CreateInstance();
      route->AddRef();
      s.routes[set][kind] = route;
      s.writers[set][kind] = NewWriter(route, kPrefixes[set][kind]);
    }
  // Must come before ZelSetLogLevel, which only stores the mask while the log is closed and would
  // leave the routes without targets.
  s.open = true;
  ZelSetLogLevel(s.level);
}

void ZelLogShutdown() {
  std::lock_guard<std::recursive_mutex> hold(ZelLogWriteLock());
  LogState& s = State();
  if (!s.open) return;
  fflush(stdout);
  // Unit writers write to the shared writers, so they go first. Each object is unlinked before
  // Destroy, which then leaves the list alone. The objects themselves live on, but need a new
  // Create to get their own writers back.
  while (XUnitLogStreams* u = s.units) {
    s.units = u->m_Next;
    u->m_Listed = false;
    u->m_Next = nullptr;
    u->Destroy();
  }
  // Taken down from the writing end: writers, routes, channels, the time stream, then the console
  // under it. The log file is left in place for the next ZelLogInitialize.
  for (auto& set : s.writers)
    for (XEventLogStream*& w : set) {
      ZelDeleteNoDestroy(w);
      w = nullptr;
    }
  for (auto& set : s.routes)
    for (XMultiStream*& route : set) {
      route->RemoveAllStreams();
      route->Release();
      route = nullptr;
    }
  for (LogOutputStreams& set : s.sets) set.Free();
  ZelDeleteNoDestroy(s.timeStream);
  s.timeStream = nullptr;
  s.nullStream->Release();
  s.nullStream = nullptr;
  s.console->Release();
  s.console = nullptr;
  s.open = false;
}

bool ZelIsLogOpen() { return State().open; }

void ZelOpenLogStreams() { ZelLogInitialize(); }
void ZelCloseLogStreams() { ZelLogShutdown(); }

void ZelSetLogLevel(uint32_t mask) {
  std::lock_guard<std::recursive_mutex> hold(ZelLogWriteLock());
  LogState& s = State();
  s.level = mask;
  if (!s.open) return;
  for (uint32_t bit = 0; bit < 6; ++bit) {
    LogOutputStreams& set = s.sets[kLevelBits[bit].set];
    if (mask & (1u << bit))
      set.Enable(kLevelBits[bit].channel, LogOutputStreams::kTarget1);
    else
      set.Disable(kLevelBits[bit].channel, LogOutputStreams::kTarget1);
  }
  ConnectRoutes();
}

uint32_t ZelGetLogLevel() { return State().level; }

// Null while the log is closed or for a set or kind out of range. The writer is deleted by
// ZelLogShutdown, so don't keep the pointer across one.
XLogStream* ZelGetLogStream(ZelLogSet set, ZelLogKind kind) {
  LogState& s = State();
  if (!s.open || set > kZelLogUnit || kind >= kZelLogKinds) return nullptr;
  return s.writers[set][kind];
}

LogOutputStreams* ZelGetLogOutputStreams(ZelLogSet set) {
  LogState& s = State();
  return (s.open && set <= kZelLogUnit) ? &s.sets[set] : nullptr;
}

// Writes the text as it stands: a '%' has no meaning here, and the 2048-byte buffer of the
// formatting calls sets no limit.
void ZelLogText(ZelLogSet set, ZelLogKind kind, const char* text) {
  XLogStream* w = ZelGetLogStream(set, kind);
  if (w && text) w->Write(text, static_cast<uint32_t>(std::strlen(text)), nullptr);
}

namespace {

// Formats into buffer, cut to size - 1 characters; the length of the text (0: none).
size_t FormatInto(char* buffer, size_t size, const char* format, va_list args) {
  const int n = std::vsnprintf(buffer, size, format, args);
  if (n <= 0) return 0;
  // vsnprintf returns the length the whole text would need, not what it stored: 3000 characters
  // for a 2048-byte buffer return 2047. An error gives a negative number, treated above as no
  // text.
  return static_cast<size_t>(n) < size ? static_cast<size_t>(n) : size - 1;
}

}  // namespace

void ZelLogVPrintTo(XLogStream* writer, const char* format, va_list args) {
  if (!writer || !format) return;
  char buffer[2048];
  const size_t length = FormatInto(buffer, sizeof buffer, format, args);
  if (length > 0) writer->Write(buffer, static_cast<uint32_t>(length), nullptr);
}

void ZelLogPrint(ZelLogSet set, ZelLogKind kind, const char* format, ...) {
  va_list args;
  va_start(args, format);
  ZelLogVPrintTo(ZelGetLogStream(set, kind), format, args);
  va_end(args);
}

void ZelLogDebugLine(const char* format, ...) {
  XLogStream* writer = ZelGetLogStream(kZelLogEngine, kZelLogDebug);
  if (!writer || !format) return;
  // One byte is kept for the line feed that ends the line.
  char buffer[2048];
  va_list args;
  va_start(args, format);
  // With 2047 bytes to fill, the text ends at 2046 at most, so the line feed still fits in the
  // buffer.
  size_t end = FormatInto(buffer, sizeof buffer - 1, format, args);
  va_end(args);
  // Line ends on both sides are trimmed and one is put back: "\n\nhit\r\n" has start 2 and end 5,
  // and "hit\n" is written. Text of nothing but line ends writes nothing.
  size_t start = 0;
  while (start < end && (buffer[start] == '\n' || buffer[start] == '\r')) ++start;
  while (end > start && (buffer[end - 1] == '\n' || buffer[end - 1] == '\r')) --end;
  if (end == start) return;
  buffer[end++] = '\n';
  writer->Write(buffer + start, static_cast<uint32_t>(end - start), nullptr);
}

ZelResult XUnitLogStreams::Create(const char* unitName, ZelLogSet set) {
  // Frees the writers of an earlier Create and unlinks the object, so calling Create again is
  // allowed. If the log is closed, the object is left without writers.
  Destroy();
  LogState& s = State();
  if (!s.open || set > kZelLogUnit) return ZEL_E_FAIL;
  XString prefix;
  // "Door" is padded to ten characters before the bar; a longer name is not cut.
  prefix.Format("%-10s | ", unitName ? unitName : "");
  for (uint32_t k = 0; k < kZelLogKinds; ++k) {
    // Writes through the shared writer rather than to a target of its own, so level and log file
    // changes reach it with no work here.
    auto* w = new (ZelAlloc(sizeof(XLogStream))) XLogStream(s.writers[set][k]);
    w->SetPrefix(prefix);
    m_Writers[k] = w;
  }
  // Listed so that ZelLogShutdown can reach it. The list links the objects themselves, so one must
  // stay at its address until it is unlinked.
  if (!m_Listed) {
    m_Next = s.units;
    s.units = this;
    m_Listed = true;
  }
  return ZEL_OK;
}

void XUnitLogStreams::Destroy() {
  for (XLogStream*& w : m_Writers) {
    ZelDeleteNoDestroy(w);
    w = nullptr;
  }
  if (m_Listed) {
    LogState& s = State();
    // p points to the link that leads to the current object, so the head and a later entry are
    // unlinked in the same way.
    for (XUnitLogStreams** p = &s.units; *p; p = &(*p)->m_Next) {
      if (*p == this) {
        *p = m_Next;
        break;
      }
    }
    m_Next = nullptr;
    m_Listed = false;
  }
}

XLogStream* XUnitLogStreams::Get(ZelLogKind kind) const {
  if (kind >= kZelLogKinds) return nullptr;
  // Without a writer of its own, the object falls back to the shared unit writer, which is null
  // while the log is closed.
  return m_Writers[kind] ? m_Writers[kind] : ZelGetLogStream(kZelLogUnit, kind);
}
