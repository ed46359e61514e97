// Allocation entry points of the engine and the game. Everything goes to the system heap;
// the category argument exists for callers and has no effect.
#pragma once
#include <cstdint>

void* ZelAlloc(int32_t size, int32_t category = 0);        // objects
void* ZelAllocBuffer(int32_t size, int32_t category = 0);  // raw buffers (texts, arrays, streams)
void* ZelAllocAligned(int32_t size, int32_t alignment, int32_t category = 0);
void* ZelRealloc(void* p, int32_t size, int32_t category = 0);
void ZelFree(void* p);  // ignores null
