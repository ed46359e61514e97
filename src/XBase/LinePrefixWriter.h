// The line writing that the prefix and time-stamp streams share: every line begins with a
// prefix, and a line split over several writes gets it once.
#pragma once
#include <cstdint>
#include <cstring>
#include <mutex>

#include "XBase/IXStream.h"

// The one lock of every line writer and of the log's routes: the log is written from the logic
// thread, the main thread and worker threads alike, and a line, its prefix and the line-start
// flag must not be interleaved with another thread's, nor a route changed under a write.
// Recursive, since a writer's target may be another line writer.
std::recursive_mutex& ZelLogWriteLock();

// Writes count bytes to target (under the lock above); writePrefix() (returning a result code) runs at the start of
// each line. atLineStart carries across calls: it is set after a line feed. The first failing
// target write ends the call with its code.
template <class WritePrefix>
ZelResult ZelWriteLinesWithPrefix(IXSequentialStream* target, const void* buffer, uint32_t count,
                                  bool& atLineStart, WritePrefix&& writePrefix) {
  std::lock_guard<std::recursive_mutex> hold(ZelLogWriteLock());
  const char* p = static_cast<const char*>(buffer);
  uint32_t left = count;
  while (left > 0) {
    const void* lf = std::memchr(p, '\n', left);
    const uint32_t n = lf ? static_cast<uint32_t>(static_cast<const char*>(lf) - p) + 1 : left;
    if (atLineStart) {
      ZelResult r = writePrefix();
      if (r < 0) return r;
      atLineStart = false;
    }
    ZelResult r = target->Write(p, n, nullptr);
    if (r < 0) return r;
    if (lf) atLineStart = true;
    p += n;
    left -= n;
  }
  return ZEL_OK;
}
