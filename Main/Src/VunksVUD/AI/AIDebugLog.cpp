/*
 * Formats each debug line for the installed capture, cutting text beyond 511 characters; without a
 * capture, nothing is formatted at all.
 */
#include <cstdarg>
#include <cstdio>

#include "VunksVUD/AI/AIMan.h"

namespace {

AIDebugLogCapture s_Capture = nullptr;

}  // namespace

void SetAIDebugLogCapture(AIDebugLogCapture capture) { s_Capture = capture; }

void AIDebugLog(const char* format, ...) {
  if (!s_Capture || !format) return;
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  s_Capture(line);
}
