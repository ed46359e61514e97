// The machine's physical memory, which decides whether the large-screen resource bundles are
// used. Fetched once, while the game application prepares its bundles.
#pragma once
#include <cstdint>

// Reads the memory size into the record and logs "Return value %d" with the call's result,
// then "Total Memory = %llu", or "Failed to fetch HOST_BASIC_INFO" when it failed.
void FetchHostMemoryInfo();
// Physical memory in bytes as fetched; 0 before the fetch or after a failed one.
uint64_t GetTotalMemory();
