// The stream of a data graph as the save writes it, to compare two graphs by what a save keeps
// of them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "VunksVUD/Data/NetStreamImpl.h"
#include "VunksVUD/Data/SaveData.h"

namespace VunksTest {

inline std::vector<uint8_t> Streamed(XContainer* c) {
  NetStreamImpl& stream = SaveData::GetStream();
  EXPECT_EQ(stream.WriteContainer(c), ZEL_OK);
  uint32_t n = 0;
  const uint8_t* p = stream.GetWriteBuffer(&n);
  return std::vector<uint8_t>(p, p + n);
}

}  // namespace VunksTest
