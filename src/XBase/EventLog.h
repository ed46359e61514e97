// The small event log the engine starts with: named events, numbered by registration, with
// periodic time stamps, delivered to an attached sink (none is attached by default, so events
// are dropped).
#pragma once
#include <cstdint>

class EventLog {
 public:
  static constexpr uint32_t kMaxNames = 4096;
  static constexpr uint16_t kNoIndex = 0xFFFF;

  // Receives (index masked to 15 bits, data, length); at close (0xFFFF, null, 0xDEAD).
  using Sink = void (*)(uint16_t index, const void* data, uint32_t length);

  // The caller's state of an open log.
  struct Record {
    Sink sink = nullptr;
    int32_t countdown = 100;  // events until the next time-stamp check
    uint32_t lastStamp = 0;   // clock value of the last time stamp
    uint32_t enable = 1;      // settings read at open; they change nothing else
    uint32_t bufferSize = 65536;
    uint32_t useHighMemory = 1;
  };

  // Reads the event-log settings, registers the log's own event names and records
  // "EventLog.Start". The record stays the caller's and must outlive Close.
  static void Open(Record* record);
  // Records "EventLog.End", sends the end marker and lets go of the record.
  static void Close();
  static bool IsOpen();

  // The index of an equal name (strcmp) or the next free one; kNoIndex when the table is full.
  // The table keeps the caller's pointer.
  static uint16_t RegisterName(const char* name);
  static const char* GetName(uint16_t index);

  // Dropped while the log is closed. Text, when given, is appended to the data.
  static void RecordEvent(uint16_t index, const void* data = nullptr, uint32_t length = 0,
                          const char* text = nullptr);
};
