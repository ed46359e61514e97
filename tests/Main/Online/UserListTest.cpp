// The friends and blocked lists: entries sorted by name without regard to case, a known GUID
// updated in its place, removal moving the last entry into the gap, growth by five, and texts
// cut to their fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VunksVUD/Online/DataStruct.h"
#include "VunksVUD/Online/UserList.h"

namespace {

const uint8_t kAvatar[3] = {1, 2, 3};

std::vector<std::string> Names(const UserList& list) {
  std::vector<std::string> names;
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    names.emplace_back(list.GetAt(i)->name);
  }
  return names;
}

TEST(DataStructNameHashTest, HashesEachByteUnsigned) {
  EXPECT_EQ(DataStructNameHash(""), 5381u);
  EXPECT_EQ(DataStructNameHash(nullptr), 5381u);
  EXPECT_EQ(DataStructNameHash("a"), (5381u * 33u) ^ 97u);
  EXPECT_EQ(DataStructNameHash("ab"), (((5381u * 33u) ^ 97u) * 33u) ^ 98u);
  // A byte above 0x7F counts as its unsigned value, and only the given length is hashed.
  EXPECT_EQ(DataStructNameHash("\xE9"), (5381u * 33u) ^ 0xE9u);
  EXPECT_EQ(DataStructNameHash("abc", 2), DataStructNameHash("ab"));
}

TEST(UserListTest, NewEntriesLandInNameOrderWithoutRegardToCase) {
  UserList list;
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(list.GetAt(0), nullptr);
  EXPECT_TRUE(list.Set("g-carol", "carol", kAvatar));
  EXPECT_TRUE(list.Set("g-alice", "Alice", kAvatar));
  EXPECT_TRUE(list.Set("g-bob", "BOB", kAvatar));
  EXPECT_TRUE(list.Set("g-alice2", "alice", kAvatar));  // equal without case: after the first
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Alice", "alice", "BOB", "carol"}));
  EXPECT_EQ(list.GetAt(4), nullptr);
  const UserListEntry* bob = list.Find("g-bob");
  ASSERT_NE(bob, nullptr);
  EXPECT_STREQ(bob->guid, "g-bob");
  EXPECT_EQ(bob->guidHash, DataStructNameHash("g-bob"));
  EXPECT_EQ(bob->avatar[2], 3);
  EXPECT_EQ(list.Find("g-nobody"), nullptr);
}

TEST(UserListTest, KnownGuidKeepsItsPlaceWithItsNewName) {
  UserList list;
  list.Set("g-1", "Anna", kAvatar);
  list.Set("g-2", "Mia", kAvatar);
  list.Set("g-3", "Zoe", kAvatar);
  const uint8_t other[3] = {9, 8, 7};
  EXPECT_FALSE(list.Set("g-1", "Zack", other));
  EXPECT_EQ(list.GetCount(), 3u);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Zack", "Mia", "Zoe"}));
  EXPECT_EQ(list.GetAt(0)->avatar[0], 9);
}

TEST(UserListTest, RemoveMovesTheLastEntryIntoTheGap) {
  UserList list;
  list.Set("g-a", "a", kAvatar);
  list.Set("g-b", "b", kAvatar);
  list.Set("g-c", "c", kAvatar);
  EXPECT_TRUE(list.Remove("g-a"));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"c", "b"}));
  EXPECT_FALSE(list.Remove("g-a"));
  EXPECT_TRUE(list.Remove("g-b"));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"c"}));
}

TEST(UserListTest, GrowsByFiveKeepingOrderAndClearKeepsStorage) {
  UserList list;
  EXPECT_EQ(list.GetCapacity(), 5u);
  for (int i = 11; i >= 0; --i) {
    const std::string guid = "g-" + std::to_string(i);
    const std::string name = std::string("n") + static_cast<char>('a' + i);
    EXPECT_TRUE(list.Set(guid.c_str(), name.c_str(), kAvatar));
  }
  EXPECT_EQ(list.GetCount(), 12u);
  EXPECT_EQ(list.GetCapacity(), 15u);
  for (uint32_t i = 0; i < 12; ++i) {
    EXPECT_EQ(list.GetAt(i)->name[1], 'a' + static_cast<char>(i));
  }
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(list.GetCapacity(), 15u);
  EXPECT_EQ(list.Find("g-3"), nullptr);
}

TEST(UserListTest, TextsAreCutToTheirFields) {
  UserList list;
  const std::string guid40 = "0123456789abcdef0123456789abcdef0123WXYZ";
  // 123 ASCII bytes then a two-byte character that the 124-byte field would split.
  const std::string longName = std::string(123, 'n') + "\xC3\xA9" + "tail";
  ASSERT_TRUE(list.Set(guid40.c_str(), longName.c_str(), nullptr));
  const UserListEntry* entry = list.GetAt(0);
  EXPECT_EQ(std::string(entry->guid), guid40.substr(0, 36));
  EXPECT_EQ(std::string(entry->name), std::string(123, 'n'));
  EXPECT_EQ(entry->avatar[0], 0);
  // The list knows the user by the GUID as kept, whichever form the caller gives.
  EXPECT_EQ(list.Find(guid40.c_str()), entry);
  EXPECT_EQ(list.Find(guid40.substr(0, 36).c_str()), entry);
}

// Two GUIDs that differ only in their last digits and share the list's hash: each is a user of
// its own, found, updated and removed as itself.
TEST(UserListTest, GuidsOfOneHashStayApart) {
  const char* first = "00000000-0000-0000-0000-000000000adf";
  const char* second = "00000000-0000-0000-0000-000000000c88";
  ASSERT_EQ(DataStructNameHash(first), DataStructNameHash(second));
  UserList list;
  EXPECT_TRUE(list.Set(first, "ann", nullptr));
  EXPECT_TRUE(list.Set(second, "bob", nullptr));
  ASSERT_EQ(list.GetCount(), 2u);
  ASSERT_NE(list.Find(second), nullptr);
  EXPECT_STREQ(list.Find(second)->name, "bob");
  EXPECT_STREQ(list.Find(first)->name, "ann");
  EXPECT_FALSE(list.Set(second, "bobby", nullptr));
  EXPECT_STREQ(list.Find(first)->name, "ann");
  EXPECT_TRUE(list.Remove(second));
  EXPECT_EQ(list.Find(second), nullptr);
  ASSERT_NE(list.Find(first), nullptr);
  EXPECT_STREQ(list.Find(first)->name, "ann");
}

}  // namespace
