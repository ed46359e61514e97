// The machine's memory, for the start-up log.
#pragma once
#include <cstdint>

// Physical memory in bytes, 0 when it cannot be read.
uint64_t GetHostMemory();
// Logs "Total Memory = %llu", or that it could not be read.
void LogHostMemory();
