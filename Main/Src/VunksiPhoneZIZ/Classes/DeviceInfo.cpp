#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "XBase/XLog.h"

#ifndef VUNKS_BUNDLE_VERSION
#define VUNKS_BUNDLE_VERSION "0"
#endif

namespace {

constexpr size_t kComputerNameBytes = 1024;
// sysfs attributes are one short line; anything longer is not what we look for.
constexpr size_t kAttributeBytes = 64;

struct DeviceFacts {
  std::string machine;
  std::string osVersion;
  std::string computerName;
  char computerNameUTF8[kComputerNameBytes] = {};
  std::string bundleVersion;
};

std::once_flag g_ReadOnce;
DeviceFacts g_Facts;
std::atomic<float> g_Battery{1.0f};
std::atomic<float> g_BackingScale{1.0f};
std::atomic<bool> g_FactsRead{false};

std::mutex g_SettingsLock;  // the power-supply root and the window
std::string g_PowerSupplyRoot = kPowerSupplyRoot;
SDL_Window* g_Window = nullptr;

// The first line of a sysfs attribute, without its line end; "" when it cannot be read.
std::string ReadAttribute(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {};
  char buffer[kAttributeBytes] = {};
  in.read(buffer, sizeof(buffer) - 1);
  std::string text(buffer, static_cast<size_t>(in.gcount()));
  const size_t end = text.find_first_of("\r\n");
  if (end != std::string::npos) text.resize(end);
  return text;
}

// The charge of the machine's first own battery (a peripheral's, scope "Device", does not
// count) while it discharges, from its capacity in percent; 1.0 in every other case.
float ReadBattery(const std::string& root) {
  std::error_code error;
  std::vector<std::filesystem::path> supplies;
  for (std::filesystem::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
    supplies.push_back(it->path());
  std::sort(supplies.begin(), supplies.end());
  for (const std::filesystem::path& supply : supplies) {
    if (ReadAttribute(supply / "type") != "Battery" || ReadAttribute(supply / "scope") == "Device") continue;
    if (ReadAttribute(supply / "status") != "Discharging") return 1.0f;
    const std::string capacity = ReadAttribute(supply / "capacity");
    if (capacity.empty() || capacity.size() > 3 ||
        !std::all_of(capacity.begin(), capacity.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return 1.0f;
    return std::min(std::stoi(capacity), 100) / 100.0f;
  }
  return 1.0f;
}

float ReadBackingScale(SDL_Window* window) {
  if (!window) return 1.0f;
  int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
  if (width <= 0 || drawableWidth <= 0) return 1.0f;
  return static_cast<float>(drawableWidth) / static_cast<float>(width);
}

void ReadFacts() {
  struct utsname names {};
  if (uname(&names) == 0) {
    g_Facts.machine = names.machine;
    g_Facts.osVersion = names.release;
  }
  char host[kComputerNameBytes] = {};
  if (gethostname(host, sizeof(host) - 1) != 0 || host[0] == '\0') std::strcpy(host, "OSX");
  g_Facts.computerName = host;
  std::memcpy(g_Facts.computerNameUTF8, host, sizeof(host));
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Host: %s\n", g_Facts.computerName.c_str());
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Device Type: %s\n", g_Facts.machine.c_str());
  {
    std::lock_guard<std::mutex> lock(g_SettingsLock);
    g_BackingScale = ReadBackingScale(g_Window);
  }
  g_Facts.bundleVersion = VUNKS_BUNDLE_VERSION;
  g_FactsRead = true;
}

}  // namespace

void SetPowerSupplyRoot(const char* root) {
  std::lock_guard<std::mutex> lock(g_SettingsLock);
  g_PowerSupplyRoot = root ? root : kPowerSupplyRoot;
}

void SetDeviceWindow(SDL_Window* window) {
  std::lock_guard<std::mutex> lock(g_SettingsLock);
  g_Window = window;
  if (g_FactsRead) g_BackingScale = ReadBackingScale(window);
}

void RefreshDeviceInfo() {
  std::string root;
  {
    std::lock_guard<std::mutex> lock(g_SettingsLock);
    root = g_PowerSupplyRoot;
  }
  g_Battery = ReadBattery(root);
  std::call_once(g_ReadOnce, &ReadFacts);
}

namespace {
// The facts that never change are read once; the game asks for them in its logic updates (the
// device type decides mesh detail each time a mesh loads), so asking must not scan the
// power-supply folder for the battery each time.
void ReadFactsOnce() { std::call_once(g_ReadOnce, &ReadFacts); }
}  // namespace

int32_t GetDeviceType() {
  ReadFactsOnce();
  return kDesktopDeviceType;
}

bool IsPhoneDevice() {
  ReadFactsOnce();
  return false;
}

float GetBatteryLevel() {
  RefreshDeviceInfo();
  return g_Battery;
}

const char* GetMachineModel() {
  ReadFactsOnce();
  return g_Facts.machine.c_str();
}

const char* GetOSVersion() {
  ReadFactsOnce();
  return g_Facts.osVersion.c_str();
}

const char* GetComputerName() {
  ReadFactsOnce();
  return g_Facts.computerName.c_str();
}

const char* GetComputerNameUTF8() {
  ReadFactsOnce();
  return g_Facts.computerNameUTF8;
}

const char* GetBundleDisplayName() { return "Vunks"; }

const char* GetBundleVersion() {
  ReadFactsOnce();
  return g_Facts.bundleVersion.c_str();
}

// The launch sets the runtime tree once; reading it here keeps a refresh made before that
// from fixing an empty path.
const char* GetBundlePath() {
  ReadFactsOnce();
  return AppBundlePath();
}

float GetBackingScaleFactor() {
  ReadFactsOnce();
  return g_BackingScale;
}

namespace {
TimeSince1970Fn g_TimeSource = nullptr;
}

double GetTimeSince1970() {
  if (g_TimeSource) return g_TimeSource();
  timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void SetTimeSince1970Source(TimeSince1970Fn source) { g_TimeSource = source; }
