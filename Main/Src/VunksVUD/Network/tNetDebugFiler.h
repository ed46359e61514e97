// The file spooler of the network debug registry: prints into a file opened for writing in
// text mode, flushes it on request and closes it when destroyed. Nothing is written until Open.
#pragma once
#include <cstdio>

#include "VunksVUD/Network/tNetDebugSpooler.h"

class tNetDebugFiler : public tNetDebugSpooler {
 public:
  tNetDebugFiler() = default;
  ~tNetDebugFiler() override;
  tNetDebugFiler(const tNetDebugFiler&) = delete;
  tNetDebugFiler& operator=(const tNetDebugFiler&) = delete;

  // False when the file cannot be opened (an open file is closed first).
  bool Open(const char* path);
  bool IsOpen() const { return m_File != nullptr; }
  void PrintV(const char* format, va_list args) override __attribute__((format(printf, 2, 0)));
  void Flush() override;

 private:
  std::FILE* m_File = nullptr;
};
