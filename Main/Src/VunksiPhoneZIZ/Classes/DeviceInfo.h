// Facts about the machine the game runs on: the battery, the machine and system release, the
// host name, the window's backing scale, the device-type code the game compares with
// thresholds, and the program's version and folder. Everything but the battery is read once,
// by the first refresh or the first question; the battery is read again by every refresh.
#pragma once
#include <cstdint>

struct SDL_Window;

// The desktop's device-type code (the game compares it with thresholds: above 3 is a
// high-end device).
constexpr int32_t kDesktopDeviceType = 6;

// The kernel's power-supply class; tests point the refresh at a folder of their own.
constexpr const char* kPowerSupplyRoot = "/sys/class/power_supply";
void SetPowerSupplyRoot(const char* root);

// The window whose drawable size gives the backing scale (null: no window, scale 1). The
// scale follows the window installed, also after the first refresh.
void SetDeviceWindow(SDL_Window* window);

// Reads the battery; on the first call also everything else, and logs "Host: ..." and
// "Device Type: ...".
void RefreshDeviceInfo();

// The battery level refreshes first; the others read the facts on the first call only. The
// battery is 1.0 unless the machine's own battery is discharging, then its charge from 0 to 1.
int32_t GetDeviceType();
bool IsPhoneDevice();
float GetBatteryLevel();
const char* GetMachineModel();    // uname's machine ("x86_64")
const char* GetOSVersion();       // uname's release
const char* GetComputerName();    // the host name ("OSX" when it has none)
const char* GetComputerNameUTF8();
const char* GetBundleVersion();   // the version compiled into the program
const char* GetBundleDisplayName();  // the program's name as the player sees it ("Vunks")
const char* GetBundlePath();      // the runtime tree the program was started on
float GetBackingScaleFactor();    // drawable width over window width

// The current time in seconds since 1970.
double GetTimeSince1970();
// A clock in place of the system's (null: the system's again), for cases that need a fixed time.
using TimeSince1970Fn = double (*)();
void SetTimeSince1970Source(TimeSince1970Fn source);
