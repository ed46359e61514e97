// Process-wide debugging helpers: an error hook that reports problems to whoever installed
// it, printf output that can be switched off, and numbered profiling section names.
#pragma once
#include <cstdint>

#include "XBase/ZelResult.h"

using ZelErrorHookFn = void (*)(const char* text, ZelResult code);
// Null removes the hook (none is installed by default).
void ZelSetErrorHook(ZelErrorHookFn hook);
ZelErrorHookFn ZelGetErrorHook();
// Calls the hook when one is installed; otherwise the report goes nowhere.
void ZelReportError(const char* text, ZelResult code);

// Prints the text as it stands while debug output is on (it starts on).
void ZelDebugPrint(const char* text);
void ZelSetDebugOutput(bool on);
bool ZelIsDebugOutputOn();

// Records a profiling section name with the next number of a process-wide counter and
// returns that number (1 for the first section). The name must outlive the program's use of
// the section (a literal).
uint32_t ZelProfileSection(const char* name);
uint32_t ZelGetProfileSectionCount();
// The name of section number n, or null.
const char* ZelGetProfileSectionName(uint32_t n);
