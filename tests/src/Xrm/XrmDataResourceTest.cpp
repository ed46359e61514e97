// The data-resource store: adding and changing typed values under the flag and section rules,
// hooks from the fixed pool, the open-addressing table (removal, renaming, a full table, the
// name cache) and the typed queries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "XBase/XStringHashTable.h"
#include "XCtr/ZelArray.h"
#include "XS/XStringTable.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XIntResourceDetails.h"
#include "Xrm/XStringTableResource.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmIds.h"
#include "XrmDataFixture.h"

namespace {

using XrmTest::CallCount;
using XrmTest::CountCall;
using XrmTest::NewStore;
using XrmTest::TextOf;

// A table of the strings given.
ZelPtr<XStringTable> MakeTable(const std::vector<std::u16string>& strings) {
  ZelPtr<XStringTable> table = XrmMake<XStringTable>();
  // The total is summed before any copying because the character array is sized once, for all the
  // strings together.
  uint32_t total = 0;
  for (const auto& s : strings) total += static_cast<uint32_t>(s.size());
  uint16_t* data = table->m_StringData.Edit(total);
  uint32_t* offsets = table->m_StringOffset.Edit(static_cast<uint32_t>(strings.size()));
  uint16_t* lengths = table->m_StringLength.Edit(static_cast<uint32_t>(strings.size()));
  // The strings are laid end to end with no terminators, and each is found by its offset and
  // length. For "one" and "two" the data is "onetwo", the offsets are 0 and 3 and both lengths are
  // 3.
  uint32_t at = 0;
  for (size_t i = 0; i < strings.size(); ++i) {
    offsets[i] = at;
    // A length is kept in 16 bits, so a string passed in must stay below 65536 characters.
    lengths[i] = static_cast<uint16_t>(strings[i].size());
    for (char16_t c : strings[i]) data[at++] = c;
  }
  return table;
}

std::u16string TableString(XDataResourceManager* store, const char* name, uint32_t index) {
  const uint16_t* text = nullptr;
  uint32_t length = 0;
  if (store->GetTableString(name, index, &text, &length) != ZEL_OK) return u"<none>";
  return std::u16string(text, text + length);
}

// Names whose probe chains start at the same slot of a table of capacity slots.
std::vector<std::string> CollidingNames(uint32_t capacity, uint32_t count) {
  std::vector<std::string> names;
  // "N0" sets the slot to match, so it is itself the first name kept. The loop then tries N1, N2
  // and so on, and ends only when count names have landed on that slot.
  const uint32_t home = XElfHash("N0") % capacity;
  for (uint32_t i = 0; names.size() < count; ++i) {
    std::string name(1, 'N');
    name.append(std::to_string(i));
    if (XElfHash(name.c_str()) % capacity == home) names.push_back(name);
  }
  return names;
}

// Adding under a name that exists is an attempt to change it. The test walks one Int32 through
// refusals, an unchanged value, a plain change and changes from another section, and reads back
// value, section and hook calls after each.
TEST(DataResourceTest, AnExistingValueChangesOnlyAsFlagsAndSectionAllow) {
  ZelPtr<XDataResourceManager> store = NewStore();
  ASSERT_EQ(store->AddResource("A", int32_t{1}, 3, 1), ZEL_OK);
  ZelPtr<XDataResourceDescriptor> a;
  ASSERT_EQ(store->FindResource("A", &a), ZEL_OK);
  EXPECT_EQ(a->GetFlags(), 0u) << "bit 0 is not stored";
  EXPECT_EQ(a->GetSection(), 3u);
  EXPECT_STREQ(a->GetResourceTypeName(), "Int32");
  // The reference is let go before &a is passed as an out parameter again in the loop below.
  a.Reset();

  // Each hook has a counter of its own, so a hook called twice can't hide one that was missed. The
  // third is disabled and must stay at 0 through all the steps.
  CallCount first, second, off;
  ZelPtr<UpdateHookInfo> h1, h2, h3;
  ASSERT_EQ(store->AddUpdateHook("A", &CountCall, &first, &h1), ZEL_OK);
  ASSERT_EQ(store->AddUpdateHook("A", &CountCall, &second, &h2), ZEL_OK);
  ASSERT_EQ(store->AddUpdateHook("A", &CountCall, &off, &h3), ZEL_OK);
  h3->SetEnabled(false);

  struct Step {
    int32_t value;
    uint8_t section;
    uint32_t flags;
    ZelResult result;
    int32_t valueAfter;
    uint8_t sectionAfter;
    // A running total, because the counters are not reset between steps.
    int callsAfter;
  };
  // The order of the rows matters, as each starts from the state the one before it left. Flag bit
  // 0 permits a change within the section. From another section one more bit is needed: 4 changes
  // the value and keeps the section (flags 5 = 1 + 4), 8 also moves the resource (flags 9 = 1 +
  // 8).
  const Step steps[] = {
      {2, 3, 0, ZEL_E_FAIL, 1, 3, 0},   // no change allowed
      {1, 3, 1, ZEL_S_FALSE, 1, 3, 0},  // unchanged: no hook
      {2, 3, 1, ZEL_OK, 2, 3, 1},       // changed: each enabled hook once
      {3, 4, 1, ZEL_E_FAIL, 2, 3, 1},   // another section
      {3, 4, 5, ZEL_OK, 3, 3, 2},       // keeps its own section
      {4, 4, 9, ZEL_OK, 4, 4, 3},       // moves to the given one
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "value " << s.value << " section " << int(s.section) << " flags " << s.flags);
    EXPECT_EQ(store->AddResource("A", s.value, s.section, s.flags), s.result);
    int32_t value = 0;
    ASSERT_EQ(store->GetInt("A", &value), ZEL_OK);
    EXPECT_EQ(value, s.valueAfter);
    ASSERT_EQ(store->FindResource("A", &a), ZEL_OK);
    EXPECT_EQ(a->GetSection(), s.sectionAfter);
    a.Reset();
    EXPECT_EQ(first.calls, s.callsAfter);
    EXPECT_EQ(second.calls, s.callsAfter);
    EXPECT_EQ(off.calls, 0);
  }
  // Another type under the name is refused whatever the flags.
  EXPECT_EQ(store->AddResource("A", "text", 4, 1), ZEL_E_FAIL);
  // The resource now holds 4 in section 4, so only the type differs here: the suffix picks the
  // unsigned overload, and an equal number does not help.
  EXPECT_EQ(store->AddResource("A", 4u, 4, 1), ZEL_E_FAIL);
}

TEST(DataResourceTest, NewResourcesStoreTheFlagsTheirTypeKeeps) {
  ZelPtr<XDataResourceManager> store = NewStore();
  ZelPtr<XIntResourceDetails> box = XrmMake<XIntResourceDetails>();
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, which lets one loop go
    // through four different AddResource overloads. Only the container case uses the last
    // parameter.
    ZelResult (*add)(XDataResourceManager*, const char*, XContainer*);
    uint32_t stored;
  };
  // 0x3D sets bits 0, 2, 3, 4 and 5. The numbers lose bit 0 and store 0x3C, the text also loses
  // bits 2 and 3 and stores 0x30, and the container keeps all five.
  const Case cases[] = {
      {"int", [](XDataResourceManager* s, const char* n, XContainer*) { return s->AddResource(n, int32_t{1}, 0, 0x3D); }, 0x3C},
      {"float", [](XDataResourceManager* s, const char* n, XContainer*) { return s->AddResource(n, 1.0f, 0, 0x3D); }, 0x3C},
      {"text", [](XDataResourceManager* s, const char* n, XContainer*) { return s->AddResource(n, "t", 0, 0x3D); }, 0x30},
      {"container", [](XDataResourceManager* s, const char* n, XContainer* c) { return s->AddResource(n, c, 0, 0x3D); }, 0x3D},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.add(store.Get(), c.name, box.Get()), ZEL_OK) << c.name;
    ZelPtr<XDataResourceDescriptor> r;
    ASSERT_EQ(store->FindResource(c.name, &r), ZEL_OK);
    EXPECT_EQ(r->GetFlags(), c.stored) << c.name;
  }
}

// Adds one resource of each type, then checks the type numbers, the matching queries, the
// mismatched ones and the limits of the table index.
TEST(DataResourceTest, EveryTypeAnswersItsOwnQueryOnly) {
  ZelPtr<XDataResourceManager> store = NewStore();
  const XVector3 v{1.0f, -2.0f, 3.5f};
  const XColor4ub colour{1, 2, 3, 4};
  ZelPtr<XStringTable> table = MakeTable({u"one", u"two"});
  ZelPtr<XIntResourceDetails> box = XrmMake<XIntResourceDetails>();
  box->SetValue(7);
  ASSERT_EQ(store->AddResource("i", int32_t{-5}, 0, 0), ZEL_OK);
  ASSERT_EQ(store->AddResource("u", 5u, 0, 0), ZEL_OK);
  ASSERT_EQ(store->AddResource("f", 0.5f, 0, 0), ZEL_OK);
  ASSERT_EQ(store->AddResource("v", v, 0, 0), ZEL_OK);
  ASSERT_EQ(store->AddResource("s", "text", 0, 0), ZEL_OK);
  ASSERT_EQ(store->AddResource("c", box.Get(), 0, 0), ZEL_OK);
  ASSERT_EQ(store->AddResource("t", table.Get(), 0, 0), ZEL_OK);
  ASSERT_EQ(store->AddResource("k", colour, 0, 0), ZEL_OK);
  EXPECT_EQ(store->GetNumResources(), 8u);
  EXPECT_EQ(store->ValidateResources(), ZEL_OK);

  // The order is that of the type numbers, since the index in this array is the number expected:
  // "i" is 0, "t" is 6 and "k" is 7.
  const char* names[] = {"i", "u", "f", "v", "s", "c", "t", "k"};
  for (uint32_t type = 0; type < 8; ++type) {
    // 99 is no type number, so a query that returned ZEL_OK without writing its result would show.
    uint32_t got = 99;
    EXPECT_EQ(store->GetResourceType(names[type], &got), ZEL_OK);
    EXPECT_EQ(got, type) << names[type];
  }
  int32_t i = 0;
  uint32_t u = 0;
  float f = 0;
  XVector3 gotV{};
  const char* s = nullptr;
  XContainer* c = nullptr;
  XStringTable* t = nullptr;
  XColor4ub k{};
  EXPECT_EQ(store->GetInt("i", &i), ZEL_OK);
  EXPECT_EQ(i, -5);
  EXPECT_EQ(store->GetUint("u", &u), ZEL_OK);
  EXPECT_EQ(u, 5u);
  EXPECT_EQ(store->GetFloat("f", &f), ZEL_OK);
  EXPECT_EQ(f, 0.5f);
  EXPECT_EQ(store->GetVector("v", &gotV), ZEL_OK);
  // Compared byte for byte, so the stored vector must match exactly and not just within a
  // tolerance.
  EXPECT_EQ(std::memcmp(&gotV, &v, sizeof v), 0);
  EXPECT_EQ(store->GetString("s", &s), ZEL_OK);
  EXPECT_STREQ(s, "text");
  EXPECT_EQ(store->GetContainer("c", &c), ZEL_OK);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, box.Get()) << "a new container is copied";
  // An ASSERT, because the next line reads through the cast pointer and a null would end the whole
  // run.
  ASSERT_NE(XrmAs<XIntResourceDetails>(c), nullptr);
  EXPECT_EQ(XrmAs<XIntResourceDetails>(c)->GetValue(), 7);
  EXPECT_EQ(store->GetStringTable("t", &t), ZEL_OK);
  EXPECT_NE(t, table.Get()) << "the table is copied";
  EXPECT_EQ(TableString(store.Get(), "t", 1), u"two");
  EXPECT_EQ(store->GetColor("k", &k), ZEL_OK);
  EXPECT_EQ(std::memcmp(&k, &colour, sizeof k), 0);

  // The wrong query, and a missing name, fail.
  EXPECT_EQ(store->GetInt("u", &i), ZEL_E_FAIL);
  EXPECT_EQ(store->GetString("c", &s), ZEL_E_FAIL);
  EXPECT_EQ(store->GetStringTable("c", &t), ZEL_E_FAIL);
  // A string table can be passed as an XContainer, as a later test does, yet stored under its own
  // type it does not answer the container query.
  EXPECT_EQ(store->GetContainer("t", &c), ZEL_E_FAIL);
  EXPECT_EQ(store->GetFloat("missing", &f), ZEL_E_FAIL);
  // 0 is a real type number, that of "i", so the failing query has to write kTypeNone for the
  // check below to hold.
  uint32_t type = 0;
  EXPECT_EQ(store->GetResourceType("missing", &type), ZEL_E_FAIL);
  EXPECT_EQ(type, XDataResourceManager::kTypeNone);
  ZelPtr<XDataResourceDescriptor> found;
  EXPECT_EQ(store->FindResource("missing", &found), ZEL_E_FAIL);
  EXPECT_EQ(found.Get(), nullptr);

  // Past the table's count, and an index into no table, fail.
  EXPECT_EQ(TableString(store.Get(), "t", 0), u"one");
  // The table has two strings, so index 2 is the first one past the end.
  EXPECT_EQ(TableString(store.Get(), "t", 2), u"<none>");
  EXPECT_EQ(TableString(store.Get(), "c", 0), u"<none>");
}

TEST(DataResourceTest, EqualValuesAreUnchangedByTheirTypesComparison) {
  ZelPtr<XDataResourceManager> store = NewStore();
  ZelPtr<XStringTable> table = MakeTable({u"one", u"two"});
  ZelPtr<XStringTable> same = MakeTable({u"one", u"two"});
  ZelPtr<XStringTable> other = MakeTable({u"one", u"TWO"});
  store->AddResource("f", 0.0f, 0, 0);
  store->AddResource("v", XVector3{0.0f, 1.0f, 2.0f}, 0, 0);
  store->AddResource("s", "abc", 0, 0);
  store->AddResource("t", table.Get(), 0, 0);
  // All four hooks share one counter, so its step from one check to the next tells whether the
  // change in between called a hook.
  CallCount calls;
  // The handles must live to the end of the test, because letting one go takes its hook off the
  // resource.
  ZelPtr<UpdateHookInfo> hf, hv, hs, ht;
  store->AddUpdateHook("f", &CountCall, &calls, &hf);
  store->AddUpdateHook("v", &CountCall, &calls, &hv);
  store->AddUpdateHook("s", &CountCall, &calls, &hs);
  store->AddUpdateHook("t", &CountCall, &calls, &ht);

  // Floats compare with ==, vectors word by word.
  EXPECT_EQ(store->AddResource("f", -0.0f, 0, 1), ZEL_S_FALSE);
  // -0.0f equals 0.0f as a number but has another sign bit. The same change of sign is therefore
  // no change for the float above and a change for the vector here.
  EXPECT_EQ(store->AddResource("v", XVector3{-0.0f, 1.0f, 2.0f}, 0, 1), ZEL_OK);
  EXPECT_EQ(calls.calls, 1);
  // The text comes from a temporary string, so it has another address than the literal added
  // first, and only a comparison of the characters can find it equal.
  EXPECT_EQ(store->AddResource("s", std::string("abc").c_str(), 0, 1), ZEL_S_FALSE);
  // A table equal in contents is unchanged; one that differs is copied and calls the hook.
  EXPECT_EQ(store->AddResource("t", same.Get(), 0, 1), ZEL_S_FALSE);
  EXPECT_EQ(calls.calls, 1);
  EXPECT_EQ(store->AddResource("t", other.Get(), 0, 1), ZEL_OK);
  EXPECT_EQ(calls.calls, 2);
  // The caller's data reads "oneTWO", and index 3 is the T where the second string starts. If the
  // store shared this table, the query below would give "xWO".
  other->m_StringData.Edit(other->m_StringData.GetCount())[3] = u'x';
  EXPECT_EQ(TableString(store.Get(), "t", 1), u"TWO") << "the stored table is the store's own copy";
  // No table releases the stored one.
  EXPECT_EQ(store->AddResource("t", static_cast<XStringTable*>(nullptr), 0, 1), ZEL_OK);
  EXPECT_EQ(calls.calls, 3);
  EXPECT_EQ(TableString(store.Get(), "t", 0), u"<none>");
}

TEST(DataResourceTest, ContainersAreCopiedOrHeldAndUnownedOnesTakenOver) {
  ZelPtr<XDataResourceManager> store = NewStore();
  ZelClass* cls = XIntResourceDetails::StaticClass();
  // The count is taken as a base, so the check below does not depend on instances that live
  // elsewhere.
  const uint32_t live = cls->GetInstanceCount();
  // A container nobody holds is taken over: copied into the store and then destroyed.
  {
    // No ZelPtr takes the new object, so nobody holds a reference when it reaches the store.
    // AddResource destroys it, and the pointer must not be used afterwards.
    ZelIUnknown* made = cls->CreateInstance();
    auto* unowned = static_cast<XIntResourceDetails*>(static_cast<IXSerializable*>(made));
    unowned->SetValue(3);
    ASSERT_EQ(store->AddResource("c", static_cast<XContainer*>(unowned), 0, 0), ZEL_OK);
  }
  // An original left alive beside the copy would make this live + 2.
  EXPECT_EQ(cls->GetInstanceCount(), live + 1) << "only the store's copy lives";

  ZelPtr<XIntResourceDetails> mine = XrmMake<XIntResourceDetails>();
  mine->SetValue(9);
  CallCount calls;
  ZelPtr<UpdateHookInfo> hook;
  store->AddUpdateHook("c", &CountCall, &calls, &hook);
  // Only the address matters: it tells later whether the store kept its object or put another in
  // its place.
  XContainer* held = nullptr;
  store->GetContainer("c", &held);
  // Without bit 4 the fields go into the held value; with it the container itself is held.
  EXPECT_EQ(store->AddResource("c", mine.Get(), 0, 1), ZEL_OK);
  XContainer* now = nullptr;
  store->GetContainer("c", &now);
  EXPECT_EQ(now, held);
  // The object is the same and its value went from 3 to 9, so the fields were written into it.
  EXPECT_EQ(static_cast<XIntResourceDetails*>(now)->GetValue(), 9);
  // 0x11 is bit 4 plus the change permission of bit 0. The stored copy already holds 9, but it is
  // a different object, so this still counts as a change. Passing the same object again below does
  // not.
  EXPECT_EQ(store->AddResource("c", mine.Get(), 0, 0x11), ZEL_OK);
  store->GetContainer("c", &now);
  EXPECT_EQ(now, mine.Get());
  EXPECT_EQ(store->AddResource("c", mine.Get(), 0, 0x11), ZEL_S_FALSE);
  // One call for the copied fields and one for the switch to the caller's container.
  EXPECT_EQ(calls.calls, 2);
  // A container of another class is refused either way.
  ZelPtr<XStringTable> table = MakeTable({u"x"});
  // The cast picks the container overload. Without it the string table overload would be chosen,
  // and the class check would not be reached.
  EXPECT_EQ(store->AddResource("c", static_cast<XContainer*>(table.Get()), 0, 1), ZEL_E_FAIL);
  EXPECT_EQ(store->AddResource("c", static_cast<XContainer*>(table.Get()), 0, 0x11), ZEL_E_FAIL);
  // No container releases the value.
  EXPECT_EQ(store->AddResource("c", static_cast<XContainer*>(nullptr), 0, 1), ZEL_OK);
  store->GetContainer("c", &now);
  EXPECT_EQ(now, nullptr);
}

// Adds arrays of records, one array for each type. In the two arrays that fail, the bad record
// comes last, so the ones before it are added and can be looked up afterwards.
TEST(DataResourceTest, RecordsAddEveryTypeAndReportTheLastFailure) {
  ZelPtr<XDataResourceManager> store = NewStore();
  const XIntResourceRecord ints[] = {{"i1", 1, 0, 10}, {"i2", 1, 0, 20}};
  const XUintResourceRecord uints[] = {{"u1", 1, 0, 30}};
  const XFloatResourceRecord floats[] = {{"f1", 1, 0, 1.5f}};
  const XVectorResourceRecord vectors[] = {{"v1", 1, 0, {1, 2, 3}}};
  const XStringResourceRecord texts[] = {{"s1", 1, 0, "hi"}, {"i1", 1, 0, "clash"}};
  // A container record names a class, not an object. The store creates the instance itself, and a
  // null class gives a resource with no container.
  const XContainerResourceRecord containers[] = {{"c1", 1, 0, &CLSID_XIntResourceDetails},
                                                 {"c2", 1, 0, nullptr},
                                                 {"c3", 1, 0, &CLSID_XDataResourceManager}};
  // A table record carries no strings, so only the type of the resource is checked below.
  const XStringTableResourceRecord tables[] = {{"t1", 1, 0}};
  const XColorResourceRecord colours[] = {{"k1", 1, 0, {9, 8, 7, 6}}};
  EXPECT_EQ(store->AddResources(ints, 2), ZEL_OK);
  EXPECT_EQ(store->AddResources(uints, 1), ZEL_OK);
  EXPECT_EQ(store->AddResources(floats, 1), ZEL_OK);
  EXPECT_EQ(store->AddResources(vectors, 1), ZEL_OK);
  EXPECT_EQ(store->AddResources(texts, 2), ZEL_E_FAIL) << "i1 exists as a number";
  EXPECT_EQ(store->AddResources(containers, 3), ZEL_E_FAIL) << "a manager is no container";
  EXPECT_EQ(store->AddResources(tables, 1), ZEL_OK);
  EXPECT_EQ(store->AddResources(colours, 1), ZEL_OK);
  // Ten of the twelve records give a resource: i1, i2, u1, f1, v1, s1, c1, c2, t1 and k1. The
  // second "i1" and "c3" add nothing.
  EXPECT_EQ(store->GetNumResources(), 10u);
  int32_t i = 0;
  EXPECT_EQ(store->GetInt("i2", &i), ZEL_OK);
  EXPECT_EQ(i, 20);
  XVector3 v{};
  EXPECT_EQ(store->GetVector("v1", &v), ZEL_OK);
  EXPECT_EQ(v.z, 3.0f);
  // Starts as an address that is neither null nor an object, so the query has to write it before
  // the cast below reads through it.
  XContainer* c = reinterpret_cast<XContainer*>(1);
  EXPECT_EQ(store->GetContainer("c1", &c), ZEL_OK);
  EXPECT_NE(XrmAs<XIntResourceDetails>(c), nullptr);
  EXPECT_EQ(store->GetContainer("c2", &c), ZEL_OK);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(store->GetContainer("c3", &c), ZEL_E_FAIL);
  uint32_t type = 0;
  EXPECT_EQ(store->GetResourceType("t1", &type), ZEL_OK);
  EXPECT_EQ(type, 6u);
  XColor4ub k{};
  EXPECT_EQ(store->GetColor("k1", &k), ZEL_OK);
  EXPECT_EQ(k.a, 6);
}

// A table of 8 slots makes collisions, reuse and the full state reachable with a handful of names.
TEST(DataResourceTest, RemovalKeepsProbeChainsAndFreedSlotsAreUsedAgain) {
  ZelPtr<XDataResourceManager> store = NewStore("8");
  // The three names share a starting slot, so the later ones can only be found by probing past the
  // earlier ones. Removing the middle one is what would cut the chain.
  const std::vector<std::string> chain = CollidingNames(8, 3);
  for (size_t i = 0; i < chain.size(); ++i)
    ASSERT_EQ(store->AddResource(chain[i].c_str(), static_cast<int32_t>(i), 0, 0), ZEL_OK);

  // A resource a caller holds stays.
  ZelPtr<XDataResourceDescriptor> held;
  // FindResource hands out a counted reference, and that reference is what makes the first removal
  // fail. After the Reset the same call succeeds.
  ASSERT_EQ(store->FindResource(chain[1].c_str(), &held), ZEL_OK);
  EXPECT_EQ(store->RemoveResource(chain[1].c_str()), ZEL_E_FAIL);
  held.Reset();
  EXPECT_EQ(store->RemoveResource(chain[1].c_str()), ZEL_OK);
  EXPECT_EQ(store->RemoveResource(chain[1].c_str()), ZEL_E_FAIL);
  EXPECT_EQ(store->GetNumResources(), 2u);
  // -1 is none of the values stored, so a stale result can't pass for a found one.
  int32_t value = -1;
  EXPECT_EQ(store->GetInt(chain[2].c_str(), &value), ZEL_OK) << "the chain goes on past the removed slot";
  EXPECT_EQ(value, 2);

  // Removing and adding over and over never uses the table up.
  for (int round = 0; round < 40; ++round) {
    // Two resources stay in the 8 slots, which leaves six. If a removed slot were lost for good,
    // the seventh new name would already fail.
    std::string name(1, 'R');
    name.append(std::to_string(round));
    ASSERT_EQ(store->AddResource(name.c_str(), round, 0, 0), ZEL_OK) << round;
    ASSERT_EQ(store->RemoveResource(name.c_str()), ZEL_OK) << round;
  }
  EXPECT_EQ(store->GetInt(chain[2].c_str(), &value), ZEL_OK);
  EXPECT_EQ(store->GetInt(chain[0].c_str(), &value), ZEL_OK);

  // Filled up, the table refuses one more.
  for (int i = 0; store->GetNumResources() < 8; ++i) {
    // With two resources left from the chain, this adds F0 to F5 and then stops at 8.
    std::string name(1, 'F');
    name.append(std::to_string(i));
    ASSERT_EQ(store->AddResource(name.c_str(), i, 0, 0), ZEL_OK);
  }
  EXPECT_EQ(store->AddResource("OneMore", "x", 0, 0), ZEL_E_FAIL);
  // Tried once more with a number, so that the refusal is shown for two types.
  EXPECT_EQ(store->AddResource("OneMore", 1, 0, 0), ZEL_E_FAIL);
  // A rename does not raise the number of resources, yet it is refused on a full table as well.
  EXPECT_EQ(store->RenameResource(chain[0].c_str(), "OneMore"), ZEL_E_FAIL);
  uint32_t cursor = 0, seen = 0;
  XDataResourceDescriptor* next = nullptr;
  while (store->GetNextResource(&cursor, &next)) ++seen;
  // Gives back the reference if the walk left a descriptor in next.
  if (next) next->Release();
  EXPECT_EQ(seen, 8u);
}

TEST(DataResourceTest, RenamedResourcesKeepTheirValueAndHooks) {
  ZelPtr<XDataResourceManager> store = NewStore("16", "2");
  store->AddResource("Old", "value", 2, 0);
  store->AddResource("Taken", "other", 2, 0);
  CallCount calls;
  ZelPtr<UpdateHookInfo> hook;
  ASSERT_EQ(store->AddUpdateHook("Old", &CountCall, &calls, &hook), ZEL_OK);
  EXPECT_EQ(store->RenameResource("Old", "Taken"), ZEL_E_FAIL);
  EXPECT_EQ(store->RenameResource("Missing", "New"), ZEL_E_FAIL);
  // An ASSERT, since the rest of the test works with the new name.
  ASSERT_EQ(store->RenameResource("Old", "New"), ZEL_OK);
  EXPECT_EQ(TextOf(store.Get(), "Old"), "<none>");
  EXPECT_EQ(TextOf(store.Get(), "New"), "value");
  EXPECT_EQ(store->GetNumResources(), 2u);
  EXPECT_EQ(store->AddResource("New", "changed", 2, 1), ZEL_OK);
  EXPECT_EQ(calls.calls, 1) << "the hook followed the resource";
  // Letting the hook go takes it off its resource and back into the pool.
  hook.Reset();
  EXPECT_EQ(store->AddResource("New", "again", 2, 1), ZEL_OK);
  EXPECT_EQ(calls.calls, 1);
  // Both records of the pool can be taken again only because the first hook gave its record back.
  // The third request then finds none.
  ZelPtr<UpdateHookInfo> a, b, c;
  EXPECT_EQ(store->AddUpdateHook("New", &CountCall, &calls, &a), ZEL_OK);
  EXPECT_EQ(store->AddUpdateHook("New", &CountCall, &calls, &b), ZEL_OK);
  EXPECT_EQ(store->AddUpdateHook("New", &CountCall, &calls, &c), ZEL_E_FAIL) << "the pool holds two";
  EXPECT_EQ(store->AddUpdateHook("Missing", &CountCall, &calls, &c), ZEL_E_FAIL);
  // Read before the Reset, which leaves the handle empty.
  const uint32_t index = a->GetPoolIndex();
  a.Reset();
  // The hook goes on another resource this time, so a record is not tied to the resource it served
  // before.
  EXPECT_EQ(store->AddUpdateHook("Taken", &CountCall, &calls, &c), ZEL_OK);
  EXPECT_EQ(c->GetPoolIndex(), index) << "a released hook's record is used again";
  EXPECT_EQ(c->GetState(), UpdateHookInfo::kEnabled | 1u);
}

// The handle of a hook may outlive the resource it was put on. Releasing it late must not touch a
// resource that has since taken the same name and slot.
TEST(DataResourceTest, HooksOfARemovedResourceNeverReachItsSuccessor) {
  ZelPtr<XDataResourceManager> store = NewStore("4", "4");
  store->AddResource("A", 1, 0, 0);
  CallCount calls;
  ZelPtr<UpdateHookInfo> stale;
  ASSERT_EQ(store->AddUpdateHook("A", &CountCall, &calls, &stale), ZEL_OK);
  // A held hook does not block the removal, unlike a held descriptor.
  ASSERT_EQ(store->RemoveResource("A"), ZEL_OK);
  store->AddResource("A", 1, 0, 0);  // the same slot again
  // A second counter tells the new hook's calls from any that would still go to the old one.
  CallCount fresh;
  ZelPtr<UpdateHookInfo> hook;
  ASSERT_EQ(store->AddUpdateHook("A", &CountCall, &fresh, &hook), ZEL_OK);
  stale.Reset();  // must not unlink the new resource's hook
  EXPECT_EQ(store->AddResource("A", 2, 0, 1), ZEL_OK);
  EXPECT_EQ(calls.calls, 0);
  EXPECT_EQ(fresh.calls, 1);
}

TEST(DataResourceTest, ClearingASectionEmptiesTextsAndContainersOnly) {
  ZelPtr<XDataResourceManager> store = NewStore();
  ZelPtr<XIntResourceDetails> box = XrmMake<XIntResourceDetails>();
  ZelPtr<XStringTable> table = MakeTable({u"kept"});
  // Six resources of different types go into section 1. The one in section 2 must come through
  // untouched.
  store->AddResource("s", "text", 1, 0);
  store->AddResource("c", box.Get(), 1, 0);
  store->AddResource("i", 4, 1, 0);
  store->AddResource("k", XColor4ub{1, 2, 3, 4}, 1, 0);
  store->AddResource("v", XVector3{1, 2, 3}, 1, 0);
  store->AddResource("t", table.Get(), 1, 0);
  store->AddResource("other", "stays", 2, 0);
  CallCount calls;
  ZelPtr<UpdateHookInfo> hs, hc;
  store->AddUpdateHook("s", &CountCall, &calls, &hs);
  store->AddUpdateHook("c", &CountCall, &calls, &hc);
  EXPECT_EQ(store->ClearSection(1), ZEL_OK);
  EXPECT_EQ(TextOf(store.Get(), "s"), "");
  // Starts non-null, so the null below must have been written by the query.
  XContainer* c = box.Get();
  EXPECT_EQ(store->GetContainer("c", &c), ZEL_OK);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(calls.calls, 1) << "the text's hook runs, the container's does not";
  int32_t i = 0;
  EXPECT_EQ(store->GetInt("i", &i), ZEL_OK);
  EXPECT_EQ(i, 4);
  XColor4ub k{};
  store->GetColor("k", &k);
  EXPECT_EQ(k.b, 3);
  XVector3 v{};
  store->GetVector("v", &v);
  EXPECT_EQ(v.y, 2.0f);
  EXPECT_EQ(TableString(store.Get(), "t", 0), u"kept");
  EXPECT_EQ(TextOf(store.Get(), "other"), "stays");
  // All seven are still counted: clearing a section changes values but removes no resource.
  EXPECT_EQ(store->GetNumResources(), 7u);
}

TEST(DataResourceTest, TheNameCacheNeverAnswersForAnotherName) {
  ZelPtr<XDataResourceManager> store = NewStore();
  store->AddResource("Alpha", 1, 0, 0);
  store->AddResource("Bravo", 2, 0, 0);
  // A writable buffer lets three names of equal length be looked up through one address, which a
  // cache keyed on the pointer alone would mix up.
  char name[] = "Alpha";
  int32_t value = 0;
  ASSERT_EQ(store->GetInt(name, &value), ZEL_OK);
  EXPECT_EQ(value, 1);
  std::strcpy(name, "Bravo");  // the same address, another text
  ASSERT_EQ(store->GetInt(name, &value), ZEL_OK);
  EXPECT_EQ(value, 2);
  // A name that was never added must miss, although the last lookup through this address was a
  // hit.
  std::strcpy(name, "Carol");
  EXPECT_EQ(store->GetInt(name, &value), ZEL_E_FAIL);
  // The name was found before, so after the removal a remembered answer for it must no longer be
  // given.
  std::strcpy(name, "Alpha");
  ASSERT_EQ(store->RemoveResource(name), ZEL_OK);
  EXPECT_EQ(store->GetInt(name, &value), ZEL_E_FAIL);
}

TEST(DataResourceTest, LifecycleCalls) {
  ZelPtr<XDataResourceManager> store = NewStore();
  // A store works for adding and looking up before Initialize, as the other tests show, but
  // Reinitialize tells the two states apart by its result.
  EXPECT_EQ(store->Reinitialize(), ZEL_E_FAIL);
  EXPECT_EQ(store->Initialize(), ZEL_OK);
  EXPECT_EQ(store->Initialize(), ZEL_E_FAIL);
  EXPECT_EQ(store->Reinitialize(), ZEL_E_NOTIMPL);
  store->AddResource("x", 1, 0, 0);
  ZelPtr<XDataResourceDescriptor> held;
  store->FindResource("x", &held);
  // Shutdown succeeds while a descriptor is held, where RemoveResource would refuse. The store
  // lets its resources go, and the holder's reference keeps this one alive.
  EXPECT_EQ(store->Shutdown(), ZEL_OK);
  EXPECT_FALSE(store->IsInitialized());
  EXPECT_EQ(store->GetNumResources(), 0u);
  EXPECT_STREQ(held->GetName(), "x") << "a holder keeps its resource";
  EXPECT_EQ(store->Initialize(), ZEL_OK);
  // A setting of 70000 is above the limit and is cut to kMaxCapacity instead of being refused.
  EXPECT_EQ(NewStore("70000")->GetMaxInstances(), XDataResourceManager::kMaxCapacity);
}

}  // namespace
