// The text and id list keeps its own copies, answers the earliest match, grows by half again
// and answers null and -1 for an index it does not hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "VunksVUD/Ui/TextIdList.h"

namespace {

// An empty list allocates nothing, so both capacity and count start at 0. A failed search and an
// index out of range give the same answers, null for a text and -1 for an id, so a caller can't
// tell an entry stored with id -1 from a missing one by its id alone.
TEST(TextIdList, NewListIsEmpty) {
  TextIdList list;
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(list.GetTextCapacity(), 0u);
  EXPECT_EQ(list.FindTextById(0), nullptr);
  EXPECT_EQ(list.FindIdByText(""), -1);
  EXPECT_EQ(list.FindIdByText(nullptr), -1);
  EXPECT_EQ(list.GetText(0), nullptr);
  EXPECT_EQ(list.GetId(0), -1);
}

TEST(TextIdList, SearchesAnswerTheEarliestExactMatch) {
  TextIdList list;
  list.Add("Reds", 4);
  list.Add("Blues", 7);
  list.Add("Reds", 9);   // same text, later
  list.Add("Greens", 7); // same id, later
  // Near misses must fail: other case, a prefix and a trailing space each give -1. "Reds" was
  // added with 4 and then 9, so the search gives 4.
  const struct {
    const char* text;
    int32_t id;
  } byText[] = {{"Reds", 4}, {"Blues", 7}, {"Greens", 7}, {"reds", -1}, {"REDS", -1},
                {"Red", -1},  {"Reds ", -1}, {"", -1},      {nullptr, -1}};
  for (const auto& c : byText) EXPECT_EQ(list.FindIdByText(c.text), c.id) << (c.text ? c.text : "(null)");
  // Id 7 belongs to "Blues" and "Greens", and the earlier entry wins; 9 reaches the second "Reds"
  // at index 2.
  const struct {
    int32_t id;
    const char* text;
  } byId[] = {{4, "Reds"}, {7, "Blues"}, {9, "Reds"}, {-1, nullptr}, {5, nullptr}};
  for (const auto& c : byId) {
    const char* found = list.FindTextById(c.id);
    if (c.text) {
      ASSERT_NE(found, nullptr) << c.id;
      EXPECT_STREQ(found, c.text) << c.id;
    } else {
      EXPECT_EQ(found, nullptr) << c.id;
    }
  }
  EXPECT_EQ(list.FindTextById(9), list.GetText(2));  // the entry's own text, not the first "Reds"
}

// One buffer is overwritten after each call, so a list that kept the caller's pointer would show
// "Changed" in both entries.
TEST(TextIdList, TextsAreCopiesOfTheCallersBuffer) {
  TextIdList list;
  char buffer[16];
  std::strcpy(buffer, "Alpha");
  list.Add(buffer, 1);
  std::strcpy(buffer, "Beta");
  list.SetAt(0, buffer, 2);
  std::strcpy(buffer, "Gamma");
  list.Add(buffer, 3);
  std::strcpy(buffer, "Changed");
  EXPECT_STREQ(list.GetText(0), "Beta");
  EXPECT_STREQ(list.GetText(1), "Gamma");
  // These compare addresses, not characters.
  EXPECT_NE(list.GetText(0), buffer);
  EXPECT_NE(list.GetText(1), buffer);
  EXPECT_EQ(list.GetId(0), 2);
  // SetAt replaced entry 0, so its former text can no longer be found.
  EXPECT_EQ(list.FindIdByText("Alpha"), -1);
  EXPECT_EQ(list.FindIdByText("Beta"), 2);
}

TEST(TextIdList, GrowsByHalfAgainWithTheTextsInOneBlock) {
  TextIdList list;
  // Capacity after each addition. A full list grows by half, rounded down, but by at least one: 1
  // to 2, 4 to 6, 9 + 4 = 13, 13 + 6 = 19.
  const uint32_t expected[] = {1, 2, 3, 4, 6, 6, 9, 9, 9, 13, 13, 13, 13, 19};
  std::vector<std::string> names;
  for (uint32_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i) {
    names.push_back("Team " + std::to_string(i));
    list.Add(names.back().c_str(), static_cast<int32_t>(100 + i));
    EXPECT_EQ(list.GetCount(), i + 1);
    EXPECT_EQ(list.GetTextCapacity(), expected[i]) << "after " << i + 1 << " additions";
    EXPECT_EQ(list.GetIdCapacity(), expected[i]) << "after " << i + 1 << " additions";
  }
  // After growing, every entry is still there and the array can be handed on whole.
  const char* const* texts = list.GetTexts();
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    EXPECT_STREQ(texts[i], names[i].c_str());
    EXPECT_EQ(list.GetId(i), static_cast<int32_t>(100 + i));
  }
}

TEST(TextIdList, IndexAtOrPastTheCountIsRefused) {
  TextIdList list;
  list.Add("One", 1);
  list.Add("Two", 2);
  // With two entries, 2 is the first index past the end, and 0xFFFFFFFF is what -1 becomes as
  // unsigned.
  for (uint32_t index : {2u, 3u, 0xFFFFFFFFu}) {
    EXPECT_EQ(list.GetText(index), nullptr) << index;
    EXPECT_EQ(list.GetId(index), -1) << index;
    // SetAt past the end neither appends nor overwrites; the checks after the loop prove it.
    list.SetAt(index, "Three", 3);
  }
  EXPECT_EQ(list.GetCount(), 2u);
  EXPECT_EQ(list.FindIdByText("Three"), -1);
  EXPECT_STREQ(list.GetText(1), "Two");
}

// A null text still makes an entry, so GetText gives null only for an index that isn't held.
TEST(TextIdList, NullTextIsStoredEmpty) {
  TextIdList list;
  list.Add(nullptr, 5);
  ASSERT_NE(list.GetText(0), nullptr);
  EXPECT_STREQ(list.GetText(0), "");
  EXPECT_EQ(list.FindIdByText(""), 5);
}

}  // namespace
