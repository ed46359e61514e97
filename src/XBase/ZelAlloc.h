// Allocation entry points of the engine and the game. Everything goes to the system heap;
// the category argument exists for callers and has no effect.
#pragma once
#include <cstdint>

void* ZelAlloc(int32_t size, int32_t category = 0);        // objects
void* ZelAllocBuffer(int32_t size, int32_t category = 0);  // raw buffers (texts, arrays, streams)
void* ZelAllocAligned(int32_t size, int32_t alignment, int32_t category = 0);
void* ZelRealloc(void* p, int32_t size, int32_t category = 0);
void ZelFree(void* p);  // ignores null

// Blocks at least this large are worth preparing before they are written whole.
inline constexpr uint64_t kZelPrepareMinBytes = 64u * 1024u;
// Asks the system to back the whole pages of [p, p + bytes) with memory now, in one call,
// before the caller writes every byte of them: a large block fresh from the system would
// otherwise take one page fault for each page it is written into. Nothing else changes (the
// bytes keep their values); where the system cannot do it, or the block is smaller than
// kZelPrepareMinBytes, it does nothing.
void ZelPrepareForWrite(void* p, uint64_t bytes);
