/*
 * Asks the kernel for the RAM size through sysinfo and keeps the byte count in one atomic, so a
 * reader on another thread gets a whole value.
 */
#include "VunksiPhoneZIZ/Classes/HostMemory.h"

#include <sys/sysinfo.h>

#include <atomic>

#include "XBase/XLog.h"

namespace {
std::atomic<uint64_t> g_TotalMemory{0};
}  // namespace

void FetchHostMemoryInfo() {
  struct sysinfo info {};
  const int result = sysinfo(&info);
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Return value %d\n", result);
  if (result != 0 || info.totalram == 0) {
    g_TotalMemory = 0;
    ZelLogText(kZelLogUnit, kZelLogWarning, "Failed to fetch HOST_BASIC_INFO\n");
    return;
  }
  // totalram counts blocks of mem_unit bytes; a unit of 0 is taken as single bytes.
  const uint64_t unit = info.mem_unit != 0 ? info.mem_unit : 1;
  g_TotalMemory = static_cast<uint64_t>(info.totalram) * unit;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Total Memory = %llu\n", static_cast<unsigned long long>(g_TotalMemory.load()));
}

uint64_t GetTotalMemory() { return g_TotalMemory; }
