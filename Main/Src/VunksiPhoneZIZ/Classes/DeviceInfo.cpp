#include "DeviceInfo.h"

#include <chrono>

namespace {
TimeSince1970Fn g_Source = nullptr;
}

double GetTimeSince1970() {
  if (g_Source) return g_Source();
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(now).count();
}

void SetTimeSince1970Source(TimeSince1970Fn source) { g_Source = source; }
