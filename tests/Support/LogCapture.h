// Collects what the unit log writes while it lives (the engine core must be started).
#pragma once
#include <string>

#include "Support/MemorySink.h"
#include "XBase/LogOutputStreams.h"
#include "XBase/XLog.h"
#include "XBase/XNullStream.h"

namespace VunksTest {

// While one lives, target 0 of the unit log writes into m_Sink; with no log to redirect, Text
// stays empty.
class LogCapture {
 public:
  LogCapture() {
    m_Out = ZelGetLogOutputStreams(kZelLogUnit);
    if (m_Out) {
      m_Out->SetTarget(LogOutputStreams::kTarget0, &m_Sink);
      m_Out->Enable(LogOutputStreams::kAll, LogOutputStreams::kTarget0);
    }
  }
  ~LogCapture() {
    if (m_Out) {
      // The sink is a member and dies with this object, so the log is pointed at the static null
      // stream before that.
      m_Out->SetTarget(LogOutputStreams::kTarget0, GetStaticNullStream());
      m_Out->Enable(LogOutputStreams::kAll, LogOutputStreams::kTarget0);
    }
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::string& Text() const { return m_Sink.text; }
  size_t Count(const std::string& needle) const {
    size_t n = 0;
    // Matches do not overlap: "aa" in "aaaa" counts 2, at 0 and 2. needle must not be empty, as
    // the search advances by its length.
    for (size_t at = m_Sink.text.find(needle); at != std::string::npos;
         at = m_Sink.text.find(needle, at + needle.size()))
      ++n;
    return n;
  }
  void Clear() { m_Sink.text.clear(); }

 private:
  LogOutputStreams* m_Out = nullptr;
  MemorySink m_Sink;
};

}  // namespace VunksTest
