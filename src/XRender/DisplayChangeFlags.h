// Process-wide flags raised when the display or the touch area changes size; the
// application clears both at the end of every logic tick, after everything had a chance to
// read them.
#pragma once

void SetDisplaySizeChanged();
bool IsDisplaySizeChanged();
void ClearDisplaySizeChanged();
void SetTouchSizeChanged();
bool IsTouchSizeChanged();
void ClearTouchSizeChanged();
