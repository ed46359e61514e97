// The resource name index: where entries sit, the keys it folds together, removal giving nodes
// back, refused names and a full node pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Xrm/XTrie.h"

namespace {

// An entry of the index: only its name is read.
struct Named {
  std::string name;
  const char* GetName() const { return name.c_str(); }
};

using Trie = xtl::XTrie<Named, 2600>;
constexpr ZelResult kNotFound = 1;

class XrmTrieTest : public ::testing::Test {
 protected:
  Named* Entry(const std::string& name) {
    entries.push_back(std::make_unique<Named>(Named{name}));
    return entries.back().get();
  }
  Named* Find(const char* name) {
    Named* out = nullptr;
    trie->FindEntry(name, &out);
    return out;
  }
  std::unique_ptr<Trie> trie = std::make_unique<Trie>();
  std::vector<std::unique_ptr<Named>> entries;
};

TEST_F(XrmTrieTest, AnEntrySitsWhereItsKeyIsUniqueAndMovesDownWhenItIsNotAnyMore) {
  Named* ab = Entry("ab");
  ASSERT_EQ(trie->AddEntry(ab), ZEL_OK);
  const uint16_t root = trie->GetRoot();
  EXPECT_EQ(trie->GetNodeEntry(root), ab);
  EXPECT_EQ(trie->GetFreeCount(), 2599u);

  Named* ac = Entry("ac");
  ASSERT_EQ(trie->AddEntry(ac), ZEL_OK);
  EXPECT_EQ(trie->GetNodeEntry(root), nullptr);
  const uint16_t a = trie->GetChild(root, 'a');
  ASSERT_NE(a, Trie::kNoNode);
  EXPECT_EQ(trie->GetNodeEntry(a), nullptr);
  EXPECT_EQ(trie->GetChildCount(a), 2u);
  EXPECT_EQ(trie->GetNodeEntry(trie->GetChild(a, 'b')), ab);
  EXPECT_EQ(trie->GetNodeEntry(trie->GetChild(a, 'c')), ac);
  EXPECT_EQ(Find("ab"), ab);
  EXPECT_EQ(Find("ac"), ac);
  EXPECT_EQ(Find("a"), nullptr);
  EXPECT_EQ(Find("abc"), nullptr);
}

TEST_F(XrmTrieTest, KeysFoldLetterCaseAndTheThreeSeparatorsAtEveryDepth) {
  Named* font = Entry("Font_Big");
  ASSERT_EQ(trie->AddEntry(font), ZEL_OK);
  // Alone in the root, and again once pushed down by a neighbour: the same answers.
  for (int round = 0; round < 2; ++round) {
    for (const char* same : {"Font_Big", "font_big", "FONT.BIG", "font big"}) {
      EXPECT_EQ(Find(same), font) << same << " round " << round;
      Named* again = Entry(same);
      EXPECT_EQ(trie->AddEntry(again), ZEL_E_FAIL) << same;
    }
    EXPECT_EQ(Find("Font_Bi"), nullptr);
    if (round == 0) {
      ASSERT_EQ(trie->AddEntry(Entry("Fog")), ZEL_OK);
    }
  }
}

TEST_F(XrmTrieTest, NamesOutsideTheAlphabetOrTooLongAreRefusedByEveryOperation) {
  const std::string longest(255, 'a');
  const std::string tooLong(256, 'a');
  ASSERT_EQ(trie->AddEntry(Entry(longest)), ZEL_OK);
  struct Case {
    std::string name;
  };
  for (const Case& c : {Case{"Bad-Name"}, Case{"Caf\xc3\xa9"}, Case{tooLong}}) {
    const uint32_t free = trie->GetFreeCount();
    EXPECT_EQ(trie->AddEntry(Entry(c.name)), ZEL_E_INVALIDARG) << c.name.size();
    Named* out = entries.front().get();
    EXPECT_EQ(trie->FindEntry(c.name.c_str(), &out), ZEL_E_INVALIDARG);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(trie->RemoveEntry(c.name.c_str()), ZEL_E_INVALIDARG);
    EXPECT_EQ(trie->GetFreeCount(), free);
  }
  EXPECT_NE(Find(longest.c_str()), nullptr);
}

TEST_F(XrmTrieTest, RemovingGivesTheChainBackAndLeavesOthersAlone) {
  const uint32_t empty = trie->GetFreeCount();
  ASSERT_EQ(trie->AddEntry(Entry("abcd")), ZEL_OK);
  ASSERT_EQ(trie->AddEntry(Entry("abce")), ZEL_OK);  // "abc" becomes a chain of inner nodes
  const uint32_t withBoth = trie->GetFreeCount();
  ASSERT_LT(withBoth, empty);
  // Names that end at an inner node without an entry, or below nothing.
  for (const char* absent : {"ab", "abc", "abcf", "x"}) {
    EXPECT_EQ(trie->RemoveEntry(absent), kNotFound) << absent;
    EXPECT_EQ(trie->GetFreeCount(), withBoth) << absent;
  }
  EXPECT_EQ(trie->RemoveEntry("ABCD"), ZEL_OK);  // one key whatever the case
  EXPECT_EQ(Find("abcd"), nullptr);
  EXPECT_NE(Find("abce"), nullptr);  // found where it was left, below the chain
  EXPECT_EQ(trie->RemoveEntry("abce"), ZEL_OK);
  EXPECT_EQ(trie->GetFreeCount(), empty);
  EXPECT_EQ(trie->GetChildCount(trie->GetRoot()), 0u);
}

TEST_F(XrmTrieTest, AFullNodePoolRefusesTheNextNameAndKeepsEveryEarlierOne) {
  std::vector<std::string> added;
  ZelResult r = ZEL_OK;
  for (uint32_t i = 0; i < 100000 && r == ZEL_OK; ++i) {
    const std::string name = "Resource" + std::to_string(i);
    const uint32_t free = trie->GetFreeCount();
    r = trie->AddEntry(Entry(name));
    if (r == ZEL_OK)
      added.push_back(name);
    else
      EXPECT_EQ(trie->GetFreeCount(), free);  // the refused name changed nothing
  }
  EXPECT_EQ(r, ZEL_E_FAIL);
  EXPECT_GT(added.size(), 1000u);
  for (const std::string& name : added) EXPECT_NE(Find(name.c_str()), nullptr) << name;
  EXPECT_EQ(trie->RemoveEntry(added.back().c_str()), ZEL_OK);
  EXPECT_EQ(trie->AddEntry(Entry("Another")), ZEL_OK);
}

}  // namespace
