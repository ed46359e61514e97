// Reference arrays and the copy-on-write field arrays.
#include <gtest/gtest.h>

#include "XCtrTestClasses.h"
#include "XCtr/ZelArray.h"
#include "XCtr/ZelRefArray.h"

using namespace CtrTest;

namespace {
// The returned pointer holds the only reference, which the counts expected below build on.
template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}
// Adds a reference to learn the count and drops it again. The expectations read the result as the
// references held apart from this one: 1 for an object held by a single pointer.
uint16_t Refs(ZelIUnknown* o) {
  uint32_t n = o->AddRef();
  o->Release();
  return static_cast<uint16_t>(n);
}
// The descriptor supplies the field's offset for the calls that work on raw slots, and does the
// copying and comparing of fields.
const XMFDescriptor* Field(const char* name) {
  return static_cast<const XMFDescriptor*>(
      static_cast<XContainerClass*>(AllKinds::StaticClass())->FindFieldByName(name));
}
}  // namespace

TEST(ZelRefArray, GrowsByADoublingStep) {
  ZelPtr<Empty> e = Make<Empty>();
  ZelRefArray<Empty> a;
  EXPECT_EQ(0u, a.GetCapacity());
  EXPECT_EQ(4u, a.GetGrowthStep());
  // Five appends grow the storage twice, to 4 and then 8 places, while the step doubles from 4 to
  // 8 to 16.
  for (int i = 0; i < 5; ++i) a.Append(e);
  EXPECT_EQ(5u, a.GetLength());
  EXPECT_EQ(8u, a.GetCapacity());
  EXPECT_EQ(16u, a.GetGrowthStep());
  EXPECT_EQ(6u, Refs(e));  // ours and five in the array
}

TEST(ZelRefArray, ReserveZeroReleasesAndKeepsStorage) {
  ZelPtr<Empty> e = Make<Empty>();
  ZelRefArrayBase a;
  a.Append(e);
  a.Append(e);
  // Drops the references but not the memory: the length falls to 0, the capacity stays 4, and e is
  // left with the test's own reference.
  a.Reserve(0);
  EXPECT_EQ(0u, a.GetLength());
  EXPECT_EQ(4u, a.GetCapacity());
  EXPECT_EQ(1u, Refs(e));
}

TEST(ZelRefArray, InsertEraseAndCopyKeepOrderAndCounts) {
  ZelPtr<Empty> x = Make<Empty>(), y = Make<Empty>(), z = Make<Empty>();
  ZelRefArray<Empty> a;
  a.Append(x);
  a.Append(z);
  a.Insert(1, y);
  ASSERT_EQ(3u, a.GetLength());
  EXPECT_EQ(x.Get(), a[0]);
  EXPECT_EQ(y.Get(), a[1]);
  EXPECT_EQ(z.Get(), a[2]);
  {
    ZelRefArray<Empty> copy = a;
    // One reference each from the test, from a and from the copy; the copy's goes at the end of
    // this scope.
    EXPECT_EQ(3u, Refs(y));
  }
  // Removes x and y, so z moves to the front.
  a.Erase(0, 2);
  ASSERT_EQ(1u, a.GetLength());
  EXPECT_EQ(z.Get(), a[0]);
  // Reading past the end through GetAt yields null.
  EXPECT_EQ(nullptr, a.GetAt(1));
  EXPECT_EQ(1u, Refs(x));
  EXPECT_EQ(1u, Refs(y));
  EXPECT_EQ(2u, Refs(z));
}

TEST(ZelArray, WriteGivesASharerItsOwnCopy) {
  ZelPtr<AllKinds> a = Make<AllKinds>();
  uint16_t* s = a->shorts.Edit(3);
  s[0] = 1, s[1] = 2, s[2] = 3;
  ZelPtr<AllKinds> b = Make<AllKinds>();
  // Copying a field only shares the array: both objects point to it and its count is 2. The split
  // happens at the first Edit.
  Field("shorts")->CopyField(b, a, Field("shorts"));
  ASSERT_EQ(a->shorts.GetArray(), b->shorts.GetArray());
  EXPECT_EQ(2u, a->shorts.GetArray()->GetRefCount());

  uint16_t* mine = b->shorts.Edit(3);
  mine[1] = 20;
  EXPECT_NE(a->shorts.GetArray(), b->shorts.GetArray());
  EXPECT_EQ(2, a->shorts[1]);
  EXPECT_EQ(20, b->shorts[1]);
  EXPECT_EQ(3, b->shorts[2]);  // old elements kept
  EXPECT_EQ(1u, a->shorts.GetArray()->GetRefCount());

  // Bit 0: the old contents need not be kept (the new bytes start as zero).
  Field("shorts")->CopyField(b, a, Field("shorts"));
  ZelArray* field = b->shorts.GetArray();
  // The address of the array pointer inside the object, since the write may put another array
  // there.
  ZelArray** slot = reinterpret_cast<ZelArray**>(reinterpret_cast<char*>(b.Get()) + Field("shorts")->GetOffset());
  auto* fresh = static_cast<uint16_t*>(ZelWriteMF(slot, 3, 2, 1));
  // a still holds the old array, so its address cannot have been reused for the new one.
  EXPECT_NE(field, b->shorts.GetArray());
  // The old first element was 1; a zero shows that nothing was carried over.
  EXPECT_EQ(0, fresh[0]);
}

TEST(ZelArray, EmptyWithBit3TakesTheSharedEmptyArray) {
  ZelPtr<AllKinds> a = Make<AllKinds>();
  ZelArray* empty = a->shorts.GetArray();
  EXPECT_EQ(ZelArrayManager::Plain()->GetEmpty(), empty);
  // Moves the field off the shared empty array, so that the next write has something to give up.
  a->shorts.Edit(4);
  ZelArray** slot = reinterpret_cast<ZelArray**>(reinterpret_cast<char*>(a.Get()) + Field("shorts")->GetOffset());
  ZelWriteMF(slot, 0, 2, 8);
  EXPECT_EQ(empty, a->shorts.GetArray());
  EXPECT_EQ(0u, a->shorts.GetCount());
}

// Bit 4 (with bit 0): the caller writes the n elements, so only the room past them is
// cleared; an array grown over that room later finds zeros there, as with bit 0 alone.
TEST(ZelArray, ElementsTheCallerFillsLeaveOnlyTheRoomPastThemCleared) {
  ZelPtr<AllKinds> a = Make<AllKinds>();
  a->shorts.Edit(3);
  ZelArray** slot = reinterpret_cast<ZelArray**>(reinterpret_cast<char*>(a.Get()) + Field("shorts")->GetOffset());
  // Growing from 3 to 5 elements makes room for 8, that is 16 bytes, and places 5 to 7 are the
  // ones that must be cleared.
  auto* filled = static_cast<uint16_t*>(ZelWriteMF(slot, 5, 2, 1 | 16));
  EXPECT_EQ(8u * 2, a->shorts.GetArray()->GetCapacity());  // grown as without bit 4
  for (uint16_t i = 0; i < 5; ++i) filled[i] = static_cast<uint16_t>(100 + i);
  // Eight elements of 2 bytes fill the 16 bytes exactly, so nothing moves and places 5 to 7 show
  // what the earlier write left there.
  auto* grown = static_cast<uint16_t*>(ZelWriteMF(slot, 8, 2, 0));
  EXPECT_EQ(filled, grown);  // room enough: the same array
  EXPECT_EQ(104, grown[4]);
  for (int i = 5; i < 8; ++i) EXPECT_EQ(0, grown[i]) << i;
}

TEST(ZelArray, UnsharedPlainArraysGrowToPowersOfTwo) {
  ZelPtr<AllKinds> a = Make<AllKinds>();
  a->shorts.Edit(3);
  a->shorts.Edit(5);
  EXPECT_EQ(8u * 2, a->shorts.GetArray()->GetCapacity());
  ZelPtr<AllKinds> b = Make<AllKinds>();
  // Back to 3 elements, so that b also grows from 3 to 5 and the sharing is the only difference.
  a->shorts.Edit(3);
  Field("shorts")->CopyField(b, a, Field("shorts"));  // shared now
  b->shorts.Edit(5);
  // A shared array has to be copied anyway, and the copy is made to size: 10 bytes where the
  // unshared one took 16.
  EXPECT_EQ(5u * 2, b->shorts.GetArray()->GetCapacity());
}

TEST(ZelArray, RemovingReferencesReleasesExactlyThose) {
  ZelPtr<AllKinds> a = Make<AllKinds>();
  ZelPtr<Empty> e[5];
  const uint32_t off = Field("children")->GetOffset();
  for (auto& x : e) {
    x = Make<Empty>();
    ZelAppendMFCtr(a, off, x);
  }
  ZelPtr<AllKinds> sharer = Make<AllKinds>();
  Field("children")->CopyField(sharer, a, Field("children"));
  // Removes two elements from index 1, that is e[1] and e[2]. As the array is shared, a gets its
  // own and the sharer's stays whole.
  ZelRemoveMFCtr(a, off, 1, 2);
  ASSERT_EQ(3u, a->children.GetCount());
  EXPECT_EQ(e[0].Get(), a->children[0]);
  EXPECT_EQ(e[3].Get(), a->children[1]);
  EXPECT_EQ(e[4].Get(), a->children[2]);
  EXPECT_EQ(5u, sharer->children.GetCount());  // the sharer keeps its five
  // The sharer's references must go before counting: then e[1] and e[2] have only the test's, and
  // e[3] has one more from a.
  sharer = nullptr;
  EXPECT_EQ(1u, Refs(e[1]));
  EXPECT_EQ(1u, Refs(e[2]));
  EXPECT_EQ(2u, Refs(e[3]));

  // Starts at a value no search here can return, so the check proves that the index was written.
  uint32_t index = 9;
  EXPECT_EQ(ZEL_OK, ZelMFCtrIndexOf(a->children.GetArray(), e[4], &index));
  EXPECT_EQ(2u, index);
  EXPECT_EQ(ZEL_E_FAIL, ZelMFCtrIndexOf(a->children.GetArray(), e[1], &index));
  // The elements are of class Empty, so a search by base class matches too.
  EXPECT_TRUE(ZelMFCtrContainsClass(a->children.GetArray(), XContainer::StaticClass()));
  EXPECT_FALSE(ZelMFCtrContainsClass(a->children.GetArray(), AllKinds::StaticClass()));
  EXPECT_EQ(e[0].Get(), ZelMFCtrFindByClass(a->children.GetArray(), Empty::StaticClass()));

  // Replaces the element at index 0 and releases the old one, which leaves e[0] with one
  // reference.
  ZelSetMFCtr(a, off, e[1], 0);
  EXPECT_EQ(e[1].Get(), a->children[0]);
  EXPECT_EQ(1u, Refs(e[0]));
  XContainer* two[] = {e[0], e[2]};
  // Inserts two at index 1, giving e[1], e[0], e[2], e[3], e[4].
  ZelInsertMFCtr(a, off, two, 1, 2);
  ASSERT_EQ(5u, a->children.GetCount());
  EXPECT_EQ(e[0].Get(), a->children[1]);
  EXPECT_EQ(e[2].Get(), a->children[2]);
  EXPECT_EQ(e[3].Get(), a->children[3]);
}

TEST(ZelArray, CompareMF) {
  ZelPtr<AllKinds> a = Make<AllKinds>(), b = Make<AllKinds>();
  const XMFDescriptor* f = Field("shorts");
  // The last argument decides how two empty fields compare: false makes them unequal, true equal.
  EXPECT_FALSE(ZelCompareMF(a, f, b, f, false));  // both hold the shared empty array
  EXPECT_TRUE(ZelCompareMF(a, f, b, f, true));
  a->shorts.Edit(2)[1] = 7;
  b->shorts.Edit(2)[1] = 7;
  EXPECT_TRUE(ZelCompareMF(a, f, b, f, false));
  b->shorts.Edit(3);
  // With 3 elements against 2 the fields differ, whatever the flag.
  EXPECT_FALSE(ZelCompareMF(a, f, b, f, true));
}

TEST(ZelArray, StringArraysShareTextsAndMoveWhenGrowing) {
  ZelPtr<AllKinds> a = Make<AllKinds>();
  XString* s = a->names.Edit(2);
  s[0] = "one";
  s[1] = "two";
  a->names.Edit(1);  // shrinking empties the removed slot
  // Place 1 held a text before the shrink; it must come back empty and not with the old one.
  XString* grown = a->names.Edit(3);
  EXPECT_STREQ("one", grown[0].c_str());
  EXPECT_STREQ("", grown[1].c_str());
  // Pointers from earlier Edit calls may be stale after this growth, so the texts are read through
  // the new one.
  XString* more = a->names.Edit(40);
  EXPECT_STREQ("one", more[0].c_str());
  // The text was moved and not copied: no second holder of it remains from the old storage.
  EXPECT_EQ(1u, more[0].GetRep()->refCount);
}
