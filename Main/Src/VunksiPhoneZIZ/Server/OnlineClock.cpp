/*
 * Keeps the first reading under a lock and subtracts it from later ones.
 */
#include "VunksiPhoneZIZ/Server/OnlineClock.h"

#include <mutex>

#include "XBase/ZelTime.h"

namespace {
std::mutex g_ClockLock;
OnlineClockSource g_Source = nullptr;
bool g_Started = false;
uint32_t g_Start = 0;
}  // namespace

int32_t GetOnlineTimeMs() {
  std::lock_guard<std::mutex> guard(g_ClockLock);
  const uint32_t now = g_Source ? g_Source() : ZelGetTimeMs();
  if (!g_Started) {
    g_Started = true;
    g_Start = now;
  }
  // Unsigned subtraction survives the counter's wrap: start 0xFFFFFFF0 and now 0x10 give 32.
  return int32_t(now - g_Start);
}

void SetOnlineClockSource(OnlineClockSource source) {
  std::lock_guard<std::mutex> guard(g_ClockLock);
  g_Source = source;
  g_Started = false;
}
