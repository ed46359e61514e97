/*
 * Two independent flags in file-local globals: each stays raised for every reader until its own
 * clear, and repeated sets before that count as one.
 */
#include "XRender/DisplayChangeFlags.h"

namespace {
bool g_DisplaySizeChanged = false;
bool g_TouchSizeChanged = false;
}  // namespace

void SetDisplaySizeChanged() { g_DisplaySizeChanged = true; }
bool IsDisplaySizeChanged() { return g_DisplaySizeChanged; }
void ClearDisplaySizeChanged() { g_DisplaySizeChanged = false; }
void SetTouchSizeChanged() { g_TouchSizeChanged = true; }
bool IsTouchSizeChanged() { return g_TouchSizeChanged; }
void ClearTouchSizeChanged() { g_TouchSizeChanged = false; }
