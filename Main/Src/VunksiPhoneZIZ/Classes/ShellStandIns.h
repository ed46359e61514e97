// What the shell calls of the platform services that are being written beside it: the
// display setters by dimension, the device facts, the language choice and the program's quit.
// Stand-ins over today's calls, replaced in place by the real ones.
#pragma once
#include "VunksiPhoneZIZ/Classes/PlatformDisplay.h"

// The language code from the user's locale (PlatformLanguageCode): English until chosen.
inline void ChoosePlatformLanguage() {}
// Battery, machine and host facts: nothing to refresh yet.
inline void RefreshDeviceInfo() {}
// The display size, then the touch area, in the setters' order (width, height).
inline void SetViewDisplaySize(float width, float height) { SetDisplaySize(width, height); }
inline void SetViewTouchSize(float width, float height) { SetTouchSize(width, height); }
