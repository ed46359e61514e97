// A fixed-size formatting buffer on the stack: printf into N bytes, no allocation. Used for
// short names and labels (N is 16, 24, 64, 128 or 256 in practice).
#pragma once
#include <cstdarg>
#include <cstdio>

template <int N>
class XTempString {
  static_assert(N > 0, "room for at least the terminator");

 public:
  XTempString() { m_text[0] = '\0'; }
  // Output longer than N - 1 bytes is cut there; the text always ends in a terminator.
  explicit XTempString(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    VSet(format, args);
    va_end(args);
  }

  XTempString& Set(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    VSet(format, args);
    va_end(args);
    return *this;
  }

  const char* c_str() const { return m_text; }

 private:
  void VSet(const char* format, va_list args) {
    if (std::vsnprintf(m_text, N, format, args) < 0) m_text[0] = '\0';
  }

  char m_text[N];
};
