/*
 * Tests the string hash on known values, then the table built on it, which maps XString keys to
 * 16-bit values. The table tests insert first and look up afterwards, covering replacement,
 * misses, one crowded bucket and a full table.
 */
#include <gtest/gtest.h>

#include <string>

#include "XBase/XStringHashTable.h"

TEST(XStringHash, KnownValues) {
  EXPECT_EQ(5381u, XStringHash(""));
  EXPECT_EQ(5381u, XStringHash(nullptr));
  // The hash is multiplied by 33, then xored with the byte: 5381 * 33 = 177573 (0x2B5A5), and xor
  // 0x61 gives 0x2B5C4 = 177604.
  EXPECT_EQ(177604u, XStringHash("a"));
  EXPECT_EQ(177498u, XStringHash("\xFF"));  // bytes are unsigned
  EXPECT_EQ(4173747013u, XStringHash("hello world"));  // wraps in 32 bits
}

TEST(XStringHashTable, BucketCountIsTheHintRoundedUpToAPowerOfTwo) {
  const std::pair<uint32_t, uint32_t> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {16, 16}, {17, 32},
                                                 {1000, 1024}};
  for (const auto& [hint, buckets] : cases) {
    EXPECT_EQ(buckets, XStringHashTable(hint).GetBucketCount()) << "hint " << hint;
  }
}

TEST(XStringHashTable, InsertFindAndReplace) {
  XStringHashTable table(16);
  EXPECT_EQ(ZEL_OK, table.Insert(XString("position"), 3));
  EXPECT_EQ(ZEL_OK, table.Insert(XString("rotation"), 4));
  EXPECT_EQ(ZEL_OK, table.Insert(XString(""), 9));

  uint16_t value = 0;
  EXPECT_EQ(ZEL_OK, table.Find("position", &value));
  EXPECT_EQ(3, value);
  EXPECT_EQ(ZEL_OK, table.Find(XString("rotation"), &value));
  EXPECT_EQ(4, value);
  // A null key is looked up as the empty string, so it finds the 9 stored under "".
  EXPECT_EQ(ZEL_OK, table.Find(nullptr, &value));
  EXPECT_EQ(9, value);

  EXPECT_EQ(ZEL_OK, table.Insert(XString("position"), 30));
  EXPECT_EQ(ZEL_OK, table.Find("position", &value));
  EXPECT_EQ(30, value);
  // Replacing a value adds no entry.
  EXPECT_EQ(3u, table.GetEntryCount());

  value = 777;
  EXPECT_EQ(ZEL_E_FAIL, table.Find("Position", &value));  // exact, case-sensitive bytes
  // A prefix of a stored key must not match it.
  EXPECT_EQ(ZEL_E_FAIL, table.Find(XString("posit"), &value));
  EXPECT_EQ(777, value);  // untouched when absent
}

TEST(XStringHashTable, LongChainsInOneBucket) {
  XStringHashTable table(0);  // a single bucket: every key on one chain
  for (uint16_t i = 0; i < 300; ++i) {
    const XString key(std::to_string(i).c_str());
    ASSERT_EQ(ZEL_OK, table.Insert(key, static_cast<uint16_t>(i * 2)));
  }
  for (uint16_t i = 0; i < 300; ++i) {
    uint16_t value = 0;
    ASSERT_EQ(ZEL_OK, table.Find(std::to_string(i).c_str(), &value));
    EXPECT_EQ(i * 2, value);
  }
  // A miss is also allowed with no place for the value.
  EXPECT_EQ(ZEL_E_FAIL, table.Find("300", nullptr));
}

TEST(XStringHashTable, RefusesNewKeysWhenFull) {
  // The large bucket count keeps chains short while the table fills.
  XStringHashTable table(65536);
  for (uint32_t i = 0; i < XStringHashTable::kMaxEntries; ++i) {
    ASSERT_EQ(ZEL_OK, table.Insert(XString(static_cast<int32_t>(i)), static_cast<uint16_t>(i)));
  }
  EXPECT_EQ(ZEL_E_FAIL, table.Insert(XString("one more"), 1));
  EXPECT_EQ(ZEL_OK, table.Insert(XString(0), 5));  // replacing still works
  uint16_t value = 0;
  EXPECT_EQ(ZEL_OK, table.Find("65534", &value));
  EXPECT_EQ(65534, value);
  // The refused insert left nothing behind.
  EXPECT_EQ(ZEL_E_FAIL, table.Find("one more", &value));
}
