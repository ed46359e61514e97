/*
 * Wraps one stdio stream: Open replaces it, and printing or flushing without one does nothing, so
 * a failed Open merely silences the log.
 */
#include "VunksVUD/Network/tNetDebugFiler.h"

tNetDebugFiler::~tNetDebugFiler() {
  if (m_File) std::fclose(m_File);
}

bool tNetDebugFiler::Open(const char* path) {
  if (m_File) std::fclose(m_File);
  m_File = path ? std::fopen(path, "wt") : nullptr;
  return m_File != nullptr;
}

void tNetDebugFiler::PrintV(const char* format, va_list args) {
  if (m_File) std::vfprintf(m_File, format, args);
}

void tNetDebugFiler::Flush() {
  if (m_File) std::fflush(m_File);
}
