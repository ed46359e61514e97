// Byte streams. A sequential stream reads and writes; a stream also seeks, sizes and reports.
#pragma once
#include <cstdint>

#include "XBase/XBaseIds.h"
#include "XBase/ZelUnknown.h"

struct XStreamStats {
  uint32_t size = 0;           // bytes in the stream
  const char* name = nullptr;  // null for files and memory streams, "null" for the null stream
  uint32_t type = 2;           // always 2: a stream
};

class IXSequentialStream : public ZelIUnknown {
 public:
  // Copies up to count bytes; done (may be null) receives the number copied.
  virtual ZelResult Read(void* buffer, uint32_t count, uint32_t* done) = 0;
  virtual ZelResult Write(const void* buffer, uint32_t count, uint32_t* done) = 0;
};

class IXStream : public IXSequentialStream {
 public:
  // origin 0 start, 1 current, 2 end; previous receives the position before the move.
  virtual ZelResult Seek(int32_t offset, int32_t origin, uint32_t* previous) = 0;
  virtual ZelResult SetSize(uint32_t size) = 0;
  virtual ZelResult Stat(XStreamStats* out) = 0;
};

// A stream that can push buffered bytes to its medium.
class IXExtendedStream : public IXStream {
 public:
  virtual ZelResult Flush() = 0;
};

// A stream whose bytes lie in one block of memory.
struct XMemoryBuffer {
  void* buffer = nullptr;
  uint32_t capacity = 0;
};

class IXMemoryMappedStream : public IXStream {
 public:
  // The buffer and its capacity (not the size).
  virtual ZelResult GetBuffer(XMemoryBuffer* out) = 0;
};
