#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "XBase/ZelAlloc.h"

namespace {

// Preparing a block for writing changes no byte of it nor of its neighbours, whatever its
// alignment and size (the pages it may not touch lie at both of its ends).
TEST(ZelAllocTest, PrepareForWriteKeepsEveryByte) {
  std::vector<uint8_t> arena(3 * kZelPrepareMinBytes + 3 * 4096);
  for (size_t i = 0; i < arena.size(); ++i) arena[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::vector<uint8_t> before = arena;
  const struct {
    size_t offset;
    uint64_t bytes;
  } cases[] = {
      {0, 0}, {1, 10}, {17, kZelPrepareMinBytes - 1}, {0, kZelPrepareMinBytes},
      {4095, kZelPrepareMinBytes + 2}, {123, 2 * kZelPrepareMinBytes + 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    ZelPrepareForWrite(arena.data() + c.offset, c.bytes);
    ASSERT_EQ(std::memcmp(arena.data(), before.data(), arena.size()), 0);
  }
  ZelPrepareForWrite(nullptr, kZelPrepareMinBytes);
}

}  // namespace
