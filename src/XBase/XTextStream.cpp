/*
 * Turns values into text and passes the bytes to a sequential stream it does not own. Strings and
 * booleans go through WriteText, which replaces markup characters when escaping is on; numbers and
 * pointers are formatted by Printf, which bypasses escaping. Both routes, and Fill, end in
 * WriteBytes, the one place that touches the target and drops output when there is none. Operators
 * return the stream so that calls can be chained.
 */
#include "XBase/XTextStream.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "XBase/IXStream.h"
#include "XBase/XString.h"

void XTextStream::WriteBytes(const char* bytes, uint32_t count) {
  if (m_stream && count > 0) m_stream->Write(bytes, count, nullptr);
}

void XTextStream::WriteText(const char* text, uint32_t length) {
  if (!GetEscape()) {
    WriteBytes(text, length);
    return;
  }
  // One pass, each special byte replaced by its entity: replacing "&" after the others in a
  // second pass would turn "&lt;" into "&amp;lt;".
  uint32_t runStart = 0;
  // runStart marks the first byte not yet written, so plain text goes out in whole runs. With
  // escaping on, "a<b" becomes three writes: "a", "&lt;" and "b".
  for (uint32_t i = 0; i < length; ++i) {
    const char* entity;
    switch (text[i]) {
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '"':
        entity = "&quot;";
        break;
      case '\'':
        entity = "&apos;";
        break;
      case '&':
        entity = "&amp;";
        break;
      default:
        // Continues the for loop, not the switch: an ordinary byte just lengthens the current run.
        continue;
    }
    WriteBytes(text + runStart, i - runStart);
    WriteBytes(entity, static_cast<uint32_t>(std::strlen(entity)));
    runStart = i + 1;
  }
  // Writes what follows the last special byte, or the whole text when there was none.
  WriteBytes(text + runStart, length - runStart);
}

XTextStream& XTextStream::operator<<(const char* text) {
  if (text) WriteText(text, static_cast<uint32_t>(std::strlen(text)));
  return *this;
}

XTextStream& XTextStream::operator<<(const XString& text) {
  WriteText(text.c_str(), text.GetLength());
  return *this;
}

XTextStream& XTextStream::operator<<(bool value) { return *this << (value ? "true" : "false"); }

// Width 5 prints 42 with three spaces in front; a number longer than the width is printed in full.
XTextStream& XTextStream::operator<<(int32_t value) { return Printf("%*d", GetWidth(), value); }

XTextStream& XTextStream::operator<<(uint32_t value) { return Printf("%*u", GetWidth(), value); }

XTextStream& XTextStream::operator<<(int64_t value) { return Printf("%" PRId64, value); }

XTextStream& XTextStream::operator<<(uint64_t value) { return Printf("%" PRIu64, value); }

XTextStream& XTextStream::operator<<(float value) { return *this << static_cast<double>(value); }

// With the initial width 0 and precision 6, 1.5 prints as "1.500000".
XTextStream& XTextStream::operator<<(double value) {
  return Printf("%*.*f", GetWidth(), GetPrecision(), value);
}

XTextStream& XTextStream::operator<<(const void* value) {
  return Printf("0x%08x", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value)));
}

XTextStream& XTextStream::Printf(const char* format, ...) {
  // Printf output is written as it stands, never escaped. The buffer lives on the stack so that
  // log streams used from different threads never share it.
  char buffer[8192];
  va_list args;
  va_start(args, format);
  // vsnprintf returns the length the full text needs, not what it stored, so a 9000-byte result
  // has to be clamped to the 8191 bytes really in the buffer.
  const int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  if (written > 0) {
    const auto length = static_cast<uint32_t>(written);
    WriteBytes(buffer,
               length < sizeof(buffer) ? length : static_cast<uint32_t>(sizeof(buffer) - 1));
  }
  return *this;
}

// Writes in pieces of up to 64 bytes: a count of 150 goes out as 64, 64 and 22.
XTextStream& XTextStream::Fill(uint32_t count, char byte) {
  char piece[64];
  std::memset(piece, byte, sizeof(piece));
  while (count > 0) {
    const uint32_t n = count < sizeof(piece) ? count : static_cast<uint32_t>(sizeof(piece));
    WriteBytes(piece, n);
    count -= n;
  }
  return *this;
}
