/*
 * Numbers event names and passes events to the sink of the one open record. Open sets that record
 * and Close clears it; in between the caller must keep it alive, since only its pointer is held.
 * The name table outlasts Close, so indices stay valid when a log is opened again.
 */
#include "XBase/EventLog.h"

#include <cstring>
#include <vector>

#include "XBase/ZelSettings.h"
#include "XBase/ZelTime.h"

namespace {
const char* g_Names[EventLog::kMaxNames] = {};
uint32_t g_NameCount = 0;
EventLog::Record* g_Record = nullptr;
uint16_t g_TimeStampIndex = EventLog::kNoIndex;

// Text is appended to the data without its terminator: 4 bytes of data with "abc" reach the sink
// as 7 bytes. The joined bytes last only for the call.
void Deliver(uint16_t index, const void* data, uint32_t length, const char* text) {
  if (!g_Record || !g_Record->sink) return;
  if (!text) {
    g_Record->sink(static_cast<uint16_t>(index & 0x7FFF), data, length);
    return;
  }
  const size_t textLength = std::strlen(text);
  std::vector<uint8_t> bytes(length + textLength);
  if (length) std::memcpy(bytes.data(), data, length);
  std::memcpy(bytes.data() + length, text, textLength);
  g_Record->sink(static_cast<uint16_t>(index & 0x7FFF), bytes.data(),
                 static_cast<uint32_t>(bytes.size()));
}
}  // namespace

// A repeated name gets its first index back. The pointer is stored, not the characters, so the
// string must stay in place.
uint16_t EventLog::RegisterName(const char* name) {
  if (!name) return kNoIndex;
  for (uint32_t i = 0; i < g_NameCount; ++i)
    if (std::strcmp(g_Names[i], name) == 0) return static_cast<uint16_t>(i);
  if (g_NameCount >= kMaxNames) return kNoIndex;
  g_Names[g_NameCount] = name;
  return static_cast<uint16_t>(g_NameCount++);
}

const char* EventLog::GetName(uint16_t index) {
  return index < g_NameCount ? g_Names[index] : nullptr;
}

void EventLog::Open(Record* record) {
  if (!record) return;
  ZelGetSetting("ZEL.EventLog.Enable", record->enable);
  ZelGetSetting("ZEL.EventLog.BufferSize", record->bufferSize);
  ZelGetSetting("ZEL.EventLog.UseHighMemory", record->useHighMemory);
  record->countdown = 100;
  record->lastStamp = ZelGetTimeMs();
  // Set before the start event, which RecordEvent would otherwise drop.
  g_Record = record;
  const uint16_t start = RegisterName("EventLog.Start");
  RegisterName("EventLog.End");
  RegisterName("EventLog.Marker");
  g_TimeStampIndex = RegisterName("EventLog.TimeStamp");
  RegisterName("EventLog.OpenBracket");
  RegisterName("EventLog.CloseBracket");
  RecordEvent(start);
}

void EventLog::Close() {
  if (!g_Record) return;
  RecordEvent(RegisterName("EventLog.End"));
  // Closing call with no data behind its length. Its index cannot clash with an event's, as those
  // are masked to 0x7FFF.
  if (g_Record->sink) g_Record->sink(0xFFFF, nullptr, 0xDEAD);
  g_Record = nullptr;
}

bool EventLog::IsOpen() { return g_Record != nullptr; }

void EventLog::RecordEvent(uint16_t index, const void* data, uint32_t length, const char* text) {
  if (!g_Record || index >= g_NameCount) return;
  // The clock is read only when the countdown runs out: first at the 100th event after opening,
  // the start event included. If under 3 ms have passed, it is read again 50 events later.
  if (--g_Record->countdown <= 0) {
    const uint32_t now = ZelGetTimeMs();
    if (now - g_Record->lastStamp >= 3) {
      Deliver(g_TimeStampIndex, &now, sizeof now, nullptr);
      g_Record->lastStamp = now;
      g_Record->countdown = 100;
    } else {
      g_Record->countdown = 50;
    }
  }
  Deliver(index, data, length, text);
}
