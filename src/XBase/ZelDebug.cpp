/*
 * Keeps the error hook, the output switch and the section names as process-wide state behind plain
 * functions.
 */
#include "XBase/ZelDebug.h"

#include <cstdio>
#include <vector>

namespace {
ZelErrorHookFn g_ErrorHook = nullptr;
bool g_DebugOutput = true;
// Built on first use, so static initialisers in other files can already record sections.
std::vector<const char*>& Sections() {
  static std::vector<const char*> sections;
  return sections;
}
}  // namespace

void ZelSetErrorHook(ZelErrorHookFn hook) { g_ErrorHook = hook; }
ZelErrorHookFn ZelGetErrorHook() { return g_ErrorHook; }

void ZelReportError(const char* text, ZelResult code) {
  if (g_ErrorHook) g_ErrorHook(text ? text : "", code);
}

void ZelDebugPrint(const char* text) {
  // The fixed format prints percent signs in the text literally.
  if (g_DebugOutput && text) std::printf("%s", text);
}
void ZelSetDebugOutput(bool on) { g_DebugOutput = on; }
bool ZelIsDebugOutputOn() { return g_DebugOutput; }

uint32_t ZelProfileSection(const char* name) {
  Sections().push_back(name);
  // Taken after the push: the first name gets number 1 and sits at index 0.
  return static_cast<uint32_t>(Sections().size());
}
uint32_t ZelGetProfileSectionCount() { return static_cast<uint32_t>(Sections().size()); }
const char* ZelGetProfileSectionName(uint32_t n) {
  return (n >= 1 && n <= Sections().size()) ? Sections()[n - 1] : nullptr;
}
