// Feeds arbitrary bytes as a /PADS script. A script is taken whole or not at all: refused, it
// names its line and leaves no steps; taken, its ticks rise, a pointer lies on a display, and
// the steps written back in the script's own form read back as the same steps.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "VunksVUD/App/MatchRunner.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (64u << 10)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<PadScriptStep> steps;
  std::string error;
  if (!ParsePadScript(text, steps, error)) {
    Check(steps.empty() && error.compare(0, 5, "line ") == 0);
    return 0;
  }
  std::string written;
  for (size_t i = 0; i < steps.size(); ++i) {
    const PadScriptStep& s = steps[i];
    Check(i == 0 || s.tick > steps[i - 1].tick);
    Check(s.pointer || (s.pointerX == 0 && s.pointerY == 0));
    char line[64];
    if (s.pointer)
      std::snprintf(line, sizeof line, "%u 0x%X %u %u\n", s.tick, s.buttons, s.pointerX, s.pointerY);
    else
      std::snprintf(line, sizeof line, "%u %x\n", s.tick, s.buttons);
    written += line;
  }
  std::vector<PadScriptStep> again;
  Check(ParsePadScript(written, again, error) && again.size() == steps.size());
  for (size_t i = 0; i < steps.size(); ++i)
    Check(again[i].tick == steps[i].tick && again[i].buttons == steps[i].buttons &&
          again[i].pointer == steps[i].pointer && again[i].pointerX == steps[i].pointerX &&
          again[i].pointerY == steps[i].pointerY);
  return 0;
}
