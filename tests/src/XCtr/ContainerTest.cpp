// Containers: stream form, versioned reading, copies, name lookup and the index table.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "Support/RecordingObjectStreams.h"
#include "TapeStreams.h"
#include "XCtrTestClasses.h"
#include "XCtr/XContainerEvents.h"

using namespace CtrTest;
using VunksTest::RecordingInputStream;
using VunksTest::RecordingOutputStream;

namespace {
// CreateInstance goes through the runtime class object, so T must have a factory. The cast is
// unchecked and relies on StaticClass() being T's own class.
template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}
// Reads the reference count by taking a reference and giving it back at once. An object held by
// one pointer reads as 1 in these tests, so the temporary reference is not part of the answer. The
// cast keeps the low 16 bits. Something else must hold the object, or the Release here would drop
// its last reference.
uint16_t Refs(ZelIUnknown* o) {
  uint32_t n = o->AddRef();
  o->Release();
  return static_cast<uint16_t>(n);
}
// Flattens recorded calls to "op:name", dropping counts and values, so that a test can compare a
// whole call sequence at once. A call without a name keeps its colon, as in "WriteTag:".
std::vector<std::string> Names(const std::vector<VunksTest::RecordedCall>& calls) {
  std::vector<std::string> out;
  for (const auto& c : calls) out.push_back(c.op + ":" + c.name);
  return out;
}
// Unchecked downcast, valid for classes whose class object is an XContainerClass, as with
// ZEL_DECLARE_CLASS(..., XContainerClass) below.
XContainerClass* ClassOf(ZelClass* c) { return static_cast<XContainerClass*>(c); }
}  // namespace

// These four calls are the header in front of a container's fields. The tests below skip it with
// names.begin() + 4, so a change to the header must be carried over to them.
TEST(XContainer, EmptyClassWritesTagAndFlagsOnly) {
  ZelPtr<Empty> e = Make<Empty>();
  RecordingOutputStream out;
  EXPECT_EQ(ZEL_OK, e->Write(&out));
  EXPECT_EQ((std::vector<std::string>{"WriteTag:", "WriteUint8:InternalFlags", "WriteUint8:UserFlags",
                                      "WriteUint8:DxFieldCount"}),
            Names(out.calls));
}

TEST(XContainer, PersistentFlagsRoundTrip) {
  ZelPtr<Empty> e = Make<Empty>();
  // 0x0D000000 sets bits 24, 26 and 27. ZEL_OBJFLAG_CHANGED and the low bits 0x1234 are there to
  // show that they add nothing to the stored byte.
  e->SetFlagWord(0x0D000000 | ZEL_OBJFLAG_CHANGED | 0x1234);
  TapeOutputStream out;
  ASSERT_EQ(ZEL_OK, e->Write(&out));
  // Item 0 is the tag and item 1 is InternalFlags, so 13 is 0x0D, the top byte of the flag word
  // reduced to its persistent bits.
  EXPECT_EQ(13, out.tape[1].bytes[0]);
  // Reading 0xFF sets bits 24, 26 and 27 only.
  out.tape[1].bytes[0] = 0xFF;
  ZelPtr<Empty> r = Make<Empty>();
  // Starting from 0xF0000000 shows that reading merges and does not replace: 0xF0 stays, 0x0D is
  // added, and the top byte becomes 0xFD. Bit 25 stays clear although the stored 0xFF offers it.
  r->SetFlagWord(0xF0000000);
  TapeInputStream in(out.tape);
  ASSERT_EQ(ZEL_OK, r->Read(&in));
  EXPECT_EQ(0xFD000000u, r->GetFlagWord());
}

TEST(XContainer, ReadRefusesAnotherTagBeforeChangingAnything) {
  ZelPtr<VersionedBase> c = Make<VersionedBase>();
  c->first = 5;
  Tape tape;
  tape.push_back({"tag", "", {'N', 'O', 'P', 'E'}, {}, {}});
  // This item would put 0x0D into the flag word if Read went on past the wrong tag.
  tape.push_back({"u8", "InternalFlags", {0x0D}, {}, {}});
  TapeInputStream in(tape);
  EXPECT_EQ(ZEL_E_FAIL, c->Read(&in));
  EXPECT_EQ(5, c->first);
  // The changed flag alone in the top byte is the state of a new object, so nothing from the tape
  // was merged in.
  EXPECT_EQ(ZEL_OBJFLAG_CHANGED, c->GetFlagWord() & 0xFF000000);
}

TEST(XContainer, FieldsGoFromTheClassUpToTheRoot) {
  ZelPtr<VersionedDerived> d = Make<VersionedDerived>();
  RecordingOutputStream out;
  ASSERT_EQ(ZEL_OK, d->Write(&out));
  std::vector<std::string> names = Names(out.calls);
  // Skips the four header calls. What remains is in stream order, the derived class's own fields
  // before the base's, which is the reverse of the root-first order of GetFieldDescriptor.
  std::vector<std::string> fields(names.begin() + 4, names.end());
  // Obsolete and not-streamed fields write nothing.
  EXPECT_EQ((std::vector<std::string>{"WriteInt32s:d0", "WriteInt32s:d1", "WriteInt32s:later",
                                      "WriteInt32s:first", "WriteInt32s:second"}),
            fields);
}

// Stored versions: D at 3 and the base at 1. The base's field 1 ("Schema" from 2) belongs to
// the base, so the base's stored version decides, not D's (which also has a field 1).
TEST(XContainer, VersionedReadingUsesTheDeclaringClassVersion) {
  RecordingInputStream in;
  in.classVersions[VersionedDerived::StaticClass()] = 3;
  in.classVersions[VersionedBase::StaticClass()] = 1;
  ZelPtr<VersionedDerived> d = Make<VersionedDerived>();
  ASSERT_EQ(ZEL_OK, d->Read(&in));
  std::vector<std::string> names = Names(in.calls);
  std::vector<std::string> fields(names.begin() + 4, names.end());
  // "later" is read because D is stored at 3. "second" is missing because the base is stored at 1,
  // although D's 3 would have let it through.
  EXPECT_EQ((std::vector<std::string>{"ReadInt32s:d0", "ReadInt32s:d1", "ReadInt32s:later", "ReadInt32s:first"}),
            fields);
}

TEST(XContainer, SchemaAndObsoleteVersionsTable) {
  struct Case {
    uint8_t derived, base;
    std::vector<std::string> fields;
  };
  // "gone" is in the data at version 1 and no longer at 2, while "later" begins at 3, so data of
  // version 2 holds neither. The derived version moves these two, and the base version decides on
  // "second".
  const Case cases[] = {
      // Version 1: "gone" still stored (read and dropped), "later" not yet.
      {1, 2, {"ReadInt32s:d0", "ReadInt32s:d1", "ReadInt32s:gone", "ReadInt32s:first", "ReadInt32s:second"}},
      {2, 2, {"ReadInt32s:d0", "ReadInt32s:d1", "ReadInt32s:first", "ReadInt32s:second"}},
      {3, 3, {"ReadInt32s:d0", "ReadInt32s:d1", "ReadInt32s:later", "ReadInt32s:first", "ReadInt32s:second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.derived);
    // The stream collects its calls, so a new one per case keeps the fields of one version out of
    // the next comparison.
    RecordingInputStream in;
    in.classVersions[VersionedDerived::StaticClass()] = c.derived;
    in.classVersions[VersionedBase::StaticClass()] = c.base;
    ZelPtr<VersionedDerived> d = Make<VersionedDerived>();
    ASSERT_EQ(ZEL_OK, d->Read(&in));
    std::vector<std::string> names = Names(in.calls);
    EXPECT_EQ(c.fields, std::vector<std::string>(names.begin() + 4, names.end()));
  }
}

TEST(XContainer, ObsoleteValueIsConsumedNotStored) {
  // Data of version 1 holds "gone" between d1 and "first".
  Tape tape;
  // Builds a tape item for one int32 holding the value's four bytes in the machine's own order.
  auto i32 = [](const char* n, int32_t v) {
    TapeItem item{"i32", n, std::vector<uint8_t>(4), {}, {}};
    std::memcpy(item.bytes.data(), &v, 4);
    return item;
  };
  tape.push_back({"tag", "", {'C', 'T', 'N', 'R'}, {}, {}});
  for (const char* n : {"InternalFlags", "UserFlags", "DxFieldCount"}) tape.push_back({"u8", n, {0}, {}, {}});
  tape.push_back(i32("d0", 10));
  tape.push_back(i32("d1", 11));
  tape.push_back(i32("gone", 99));
  tape.push_back(i32("first", 12));
  TapeInputStream in(tape);
  // With both classes at version 1 the reader expects neither "later" (from 3) nor "second" (from
  // 2), which is why the tape has no items for them.
  in.classVersions[VersionedDerived::StaticClass()] = 1;
  in.classVersions[VersionedBase::StaticClass()] = 1;
  ZelPtr<VersionedDerived> d = Make<VersionedDerived>();
  ASSERT_EQ(ZEL_OK, d->Read(&in));
  EXPECT_EQ(10, d->d0);
  EXPECT_EQ(11, d->d1);
  EXPECT_EQ(0, d->gone);
  EXPECT_EQ(12, d->first);
  // An empty tape together with first == 12 shows that the 99 was taken off the stream. Had it
  // been skipped, it would still stand in front of "first".
  EXPECT_TRUE(in.tape.empty());
}

TEST(XContainer, WriteAndReadReturnTheFirstStreamFailure) {
  ZelPtr<VersionedDerived> d = Make<VersionedDerived>();
  // A full write makes nine calls, four for the header and five for the fields, so failAt covers
  // each of them. The tape then holds exactly the calls before the failing one, for example six
  // items for failAt 6.
  for (int failAt = 0; failAt < 9; ++failAt) {
    SCOPED_TRACE(failAt);
    TapeOutputStream out;
    out.failFrom = failAt;
    EXPECT_EQ(ZEL_E_FAIL, d->Write(&out));
    EXPECT_EQ(static_cast<size_t>(failAt), out.tape.size());  // nothing after the failure
  }
  TapeOutputStream good;
  ASSERT_EQ(ZEL_OK, d->Write(&good));
  // Starts at 1, so the tag is read successfully and the failure falls on a later header byte or a
  // field.
  for (int failAt = 1; failAt < 9; ++failAt) {
    SCOPED_TRACE(failAt);
    TapeInputStream in(good.tape);
    in.failFrom = failAt;
    EXPECT_EQ(ZEL_E_FAIL, d->Read(&in));
  }
  // A cut archive: the stream runs out.
  Tape cut(good.tape.begin(), good.tape.begin() + 6);
  // Six items are the header plus d0 and d1, so the read of "later" is the first to find nothing.
  // The stream's own code must come back, not a general ZEL_E_FAIL.
  TapeInputStream in(cut);
  EXPECT_EQ(ZEL_E_STREAM_NODATA, d->Read(&in));
}

TEST(XContainer, CopyFieldsCopiesNotStreamedButNotObsolete) {
  ZelPtr<VersionedDerived> a = Make<VersionedDerived>();
  a->d0 = 1, a->d1 = 2, a->runtime = 3, a->first = 4, a->second = 5, a->later = 6;
  // Bit 26 is one of the persistent flags. The clone must carry it and be marked as changed as
  // well.
  a->SetFlagWord(0x04000000);
  ZelPtr<XContainer> b;
  b = a->Clone();
  auto* c = static_cast<VersionedDerived*>(b.Get());
  EXPECT_EQ(VersionedDerived::StaticClass(), c->GetClass());
  EXPECT_EQ(1, c->d0);
  // "runtime" is left out of the stream but is still part of a copy, so streaming and copying
  // select their fields by different rules.
  EXPECT_EQ(3, c->runtime);
  EXPECT_EQ(5, c->second);
  EXPECT_EQ(6, c->later);
  EXPECT_EQ(0x04000000u | ZEL_OBJFLAG_CHANGED, c->GetFlagWord() & 0xFF000000u);
  // Another class with other fields gives nothing.
  ZelPtr<AllKinds> other = Make<AllKinds>();
  XContainer::CopyFields(c, other);
  EXPECT_EQ(1, c->d0);
}

TEST(XContainer, CloneSharesArraysAndChildren) {
  ZelPtr<AllKinds> a = Make<AllKinds>();
  ZelPtr<Empty> child = Make<Empty>();
  a->child = child.Get();
  a->shorts.Edit(2)[0] = 9;
  ZelPtr<XContainer> copy;
  copy = a->Clone();
  auto* c = static_cast<AllKinds*>(copy.Get());
  EXPECT_EQ(child.Get(), c->child.Get());
  // The three holders are the local pointer, the original's field and the clone's field.
  EXPECT_EQ(3u, Refs(child));
  EXPECT_EQ(a->shorts.GetArray(), c->shorts.GetArray());
  EXPECT_EQ(2u, a->shorts.GetArray()->GetRefCount());
  // A descriptor belongs to the class and not to an object, so the one found through a is used on
  // the clone below.
  const auto* md = static_cast<XMFDescriptor*>(a->GetContainerClass()->FindFieldByName("shorts"));
  uint32_t previous = 0;
  md->EditFieldData(c, 0, 2, &previous);  // the append flag with 0: a private copy
  // Appending nothing leaves both elements in place, yet asking for writable data is enough to
  // split the shared array. The original is then the sole holder of the old one, and its count
  // falls from 2 to 1.
  EXPECT_EQ(2u, previous);
  EXPECT_NE(a->shorts.GetArray(), c->shorts.GetArray());
  EXPECT_EQ(9, c->shorts[0]);
  EXPECT_EQ(1u, a->shorts.GetArray()->GetRefCount());
}

TEST(XContainerClass, FieldListsAndLookups) {
  XContainerClass* d = ClassOf(VersionedDerived::StaticClass());
  EXPECT_EQ(5u, d->GetFieldCount());
  // Seven is the base's two fields plus the five declared here. The base takes indices 0 and 1, so
  // d0 is 2 and d1 is 3, and "later" comes last at 6.
  ASSERT_EQ(7u, d->GetTotalFieldCount());
  EXPECT_STREQ("first", d->GetFieldDescriptor(0)->GetName());  // the root's fields first
  EXPECT_STREQ("later", d->GetFieldDescriptor(6)->GetName());
  EXPECT_EQ(nullptr, d->GetFieldDescriptor(7));
  EXPECT_EQ(d->GetFieldDescriptor(3), d->FindFieldByName("d1"));
  EXPECT_EQ(nullptr, d->FindFieldByName("D1"));
  EXPECT_EQ(nullptr, d->FindFieldByName("missing"));
  EXPECT_EQ(0u, ClassOf(XContainer::StaticClass())->GetTotalFieldCount());
  EXPECT_EQ(XContainerClass::StaticClass(), d->GetClass());
  uint32_t index = 0;
  ASSERT_EQ(ZEL_OK, XContainerClass::FindIndexByClassId(*d->GetClassId(), &index));
  EXPECT_EQ(d, XContainerClass::GetClassFromId(index));
  // The table holds container classes. The id of the class that describes them is not in it.
  EXPECT_EQ(ZEL_E_FAIL, XContainerClass::FindIndexByClassId(CLSID_XContainerClass, &index));
  ZelPtr<VersionedDerived> obj = Make<VersionedDerived>();
  // An instance carries its class's table index as its user value, so the two must change together
  // whenever a class is moved.
  EXPECT_EQ(d->GetClassIndex(), obj->GetUserValue());
}

// ---- Index table ----------------------------------------------------------------------------

namespace {
ZEL_GUID(CLSID_CtrTestBoundA, 0x390e8357, 0x58b0, 0x42b9, 0x96, 0xa7, 0x66, 0x5a, 0x53, 0x47, 0x9b, 0x58);
ZEL_GUID(CLSID_CtrTestFree, 0xd1ce7b42, 0x7b23, 0x4824, 0xaf, 0x1d, 0x78, 0x4d, 0x31, 0x07, 0x86, 0x82);
ZEL_GUID(CLSID_CtrTestFar, 0xe6b33dee, 0x151d, 0x494d, 0x98, 0xa0, 0x56, 0x1b, 0x8b, 0x58, 0x37, 0x93);
}  // namespace

class BoundA : public XContainer {
  ZEL_DECLARE_CLASS(BoundA, XContainerClass)
};
class FreeC : public XContainer {
  ZEL_DECLARE_CLASS(FreeC, XContainerClass)
};
class FarC : public XContainer {
  ZEL_DECLARE_CLASS(FarC, XContainerClass)
};
ZEL_CLASS_RECORD(BoundA, "BoundA", CLSID_CtrTestBoundA, nullptr, 0);
XContainerClass BoundA::s_Class(&s_BoundA_Record, XContainer::StaticClass(), &ZelFactory<BoundA>,
                                kZelCategoryContainer, &XContainerClass::Initialize);
ZEL_CLASS_RECORD(FreeC, "FreeC", CLSID_CtrTestFree, nullptr, 0);
XContainerClass FreeC::s_Class(&s_FreeC_Record, XContainer::StaticClass(), &ZelFactory<FreeC>,
                               kZelCategoryContainer, &XContainerClass::Initialize);
ZEL_CLASS_RECORD(FarC, "FarC", CLSID_CtrTestFar, nullptr, 0);
XContainerClass FarC::s_Class(&s_FarC_Record, XContainer::StaticClass(), &ZelFactory<FarC>,
                              kZelCategoryContainer, &XContainerClass::Initialize);

TEST(XContainerClass, BindingMovesAnUnboundClassAndItsInstances) {
  // Classes, bindings and the index table belong to the whole process, so the moves made here must
  // not reach other tests.
  VunksTest::InFreshProcess([] {
    const uint32_t size = XContainerClass::GetIndexTableSize();
    ZelInitializeClass(FreeC::StaticClass());
    const uint32_t freeIndex = FreeC::StaticClass()->GetClassIndex();
    // With no free slot the class is appended, so its index equals the old table size.
    EXPECT_EQ(size, freeIndex);
    ZelPtr<FreeC> live = Make<FreeC>();
    EXPECT_EQ(freeIndex, live->GetUserValue());

    // Claims the slot that FreeC already occupies for BoundA, and one beyond the end for FarC. The
    // table is passed without a length, and the entry with the null id closes it.
    static const XContainerBindingEntry table[] = {{&CLSID_CtrTestBoundA, freeIndex},
                                                   {&CLSID_CtrTestFar, size + 5},
                                                   {nullptr, 0}};
    XContainerClass::AddBindingTable(table);

    int changes = 0;
    GetContainerEvents()->indicesChanged.connect([&] { ++changes; });
    ZelInitializeClass(BoundA::StaticClass());
    EXPECT_EQ(freeIndex, BoundA::StaticClass()->GetClassIndex());
    // The unbound class moved to the lowest free slot, and its instance with it.
    EXPECT_EQ(freeIndex + 1, FreeC::StaticClass()->GetClassIndex());
    // The user value was set when the object was created, so moving the class has to visit live
    // instances too.
    EXPECT_EQ(freeIndex + 1, live->GetUserValue());
    EXPECT_EQ(FreeC::StaticClass(), XContainerClass::GetClassFromId(freeIndex + 1));
    EXPECT_EQ(1, changes);

    // A binding beyond the end grows the table with free slots, which unbound classes reuse.
    ZelInitializeClass(FarC::StaticClass());
    EXPECT_EQ(size + 5, FarC::StaticClass()->GetClassIndex());
    EXPECT_EQ(size + 6, XContainerClass::GetIndexTableSize());
    // The table now has BoundA at size, FreeC at size + 1 and FarC at size + 5. Slots size + 2 to
    // size + 4 are free and give null, and the total is size + 6.
    EXPECT_EQ(nullptr, XContainerClass::GetClassFromId(size + 2));
  });
}
