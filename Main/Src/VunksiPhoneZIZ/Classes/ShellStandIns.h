// What the shell calls of the platform services that are being written beside it: the device
// facts and the language choice. Stand-ins, replaced in place by the real ones.
#pragma once

// The language code from the user's locale (PlatformLanguageCode): English until chosen.
inline void ChoosePlatformLanguage() {}
// Battery, machine and host facts: nothing to refresh yet.
inline void RefreshDeviceInfo() {}
