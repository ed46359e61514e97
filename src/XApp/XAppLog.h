// The task layer's diagnostic lines: one formatted line on standard error.
#pragma once
#include <cstdarg>
#include <cstdio>

__attribute__((format(printf, 1, 2))) inline void XAppLogLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}
