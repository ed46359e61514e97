#include "VunksiPhoneZIZ/Classes/HostMemory.h"

#include <unistd.h>

#include "XBase/XLog.h"

uint64_t GetHostMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
}

void LogHostMemory() {
  const uint64_t bytes = GetHostMemory();
  if (bytes == 0)
    ZelLogText(kZelLogUnit, kZelLogWarning, "Failed to fetch the host memory size\n");
  else
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "Total Memory = %llu\n", static_cast<unsigned long long>(bytes));
}
