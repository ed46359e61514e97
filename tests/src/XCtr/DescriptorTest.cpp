// Single-value and array field descriptors over a class with a field of every kind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Support/MemorySink.h"
#include "Support/RecordingObjectStreams.h"
#include "TapeStreams.h"
#include "XBase/XTextStream.h"
#include "XCtrTestClasses.h"

using namespace CtrTest;

namespace {
template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}
uint16_t Refs(ZelIUnknown* o) {
  uint32_t n = o->AddRef();
  o->Release();
  return static_cast<uint16_t>(n);
}
// These helpers find descriptors of AllKinds by name. SF and MF cast without a check, so SF is for
// single-value fields and MF for array fields, and the name must exist because the callers use the
// result directly.
XContainerClass* Cls() { return static_cast<XContainerClass*>(AllKinds::StaticClass()); }
XFieldDescriptor* F(const char* name) { return Cls()->FindFieldByName(name); }
XSFDescriptor* SF(const char* name) { return static_cast<XSFDescriptor*>(F(name)); }
XMFDescriptor* MF(const char* name) { return static_cast<XMFDescriptor*>(F(name)); }

// Prints one field through a new sink, so texts do not run together. A null container is allowed
// and selects the form without an object.
std::string Text(const char* field, XContainer* c) {
  VunksTest::MemorySink sink;
  XTextStream out(&sink);
  F(field)->WriteFieldText(out, c);
  return sink.text;
}

// The numbers lie close to the limits of their types, such as 250 for uint8 or a uint64 above
// 2^63, so a wrong width or sign shows. The child gains three references, one from the field and
// two from the array. "object" is not set here.
void Fill(AllKinds* a, XContainer* child) {
  a->b = true, a->u8 = 250, a->i8 = -100, a->u16 = 65000, a->i16 = -30000;
  a->u32 = 4000000000u, a->i32 = -2000000000, a->u64 = 18000000000000000000ull;
  a->i64 = -9000000000000000000ll, a->f32 = 0.25f, a->f64 = -1e300, a->land = kCavern;
  a->bits32 = 0xF0F0F0F0u, a->bits64 = 0x0123456789ABCDEFull, a->ptr = a;
  a->child = child, a->name = "Vunk", a->pos = {1, 2, 3}, a->colour = {255, 0, 128, 7};
  uint8_t* b = a->bytes.Edit(3);
  b[0] = 1, b[1] = 2, b[2] = 3;
  uint16_t* s = a->shorts.Edit(2);
  s[0] = 1000, s[1] = 2000;
  XString* n = a->names.Edit(2);
  n[0] = "left", n[1] = "right";
  ZelAppendMFCtr(a, MF("children")->GetOffset(), child);
  // A null counts as an element, so the array has three entries and keeps its order.
  ZelAppendMFCtr(a, MF("children")->GetOffset(), nullptr);
  ZelAppendMFCtr(a, MF("children")->GetOffset(), child);
}
}  // namespace

// The defaults come from the field records and belong to the descriptor, so no object is needed to
// read them. Each cast must match the kind of the field, and a compound default comes back as an
// untyped pointer.
TEST(Descriptors, CreateTakesRecordDefaults) {
  EXPECT_TRUE(static_cast<XSFBoolDescriptor*>(F("b"))->GetDefault());
  EXPECT_EQ(200, static_cast<XSFUint8Descriptor*>(F("u8"))->GetDefault());
  EXPECT_EQ(-3, static_cast<XSFInt8Descriptor*>(F("i8"))->GetDefault());
  EXPECT_EQ(-7, static_cast<XSFInt32Descriptor*>(F("i32"))->GetDefault());
  EXPECT_EQ(1.5f, static_cast<XSFFloat32Descriptor*>(F("f32"))->GetDefault());
  EXPECT_EQ(-2.25, static_cast<XSFFloat64Descriptor*>(F("f64"))->GetDefault());
  EXPECT_EQ("nobody", static_cast<XSFStringDescriptor*>(F("name"))->GetDefault());
  EXPECT_EQ(1.0f, static_cast<const Vec3*>(static_cast<XSFValueDescriptor*>(F("pos"))->GetDefault())->y);
  EXPECT_EQ(3u, F("pos")->GetComponentCount());
  EXPECT_EQ(1u, F("u8")->GetComponentCount());
  EXPECT_TRUE(F("shorts")->IsMField());
  EXPECT_FALSE(F("pos")->IsMField());
}

TEST(Descriptors, WriteThenReadGivesEveryFieldBack) {
  ZelPtr<Empty> child = Make<Empty>();
  ZelPtr<AllKinds> a = Make<AllKinds>();
  Fill(a, child);
  a->object = static_cast<XContainer*>(child.Get());
  TapeOutputStream out;
  ASSERT_EQ(ZEL_OK, a->Write(&out));
  ZelPtr<AllKinds> r = Make<AllKinds>();
  // Starts as non-null so that the null checked below must come from Read.
  r->ptr = r.Get();  // pointers are never stored: reading leaves null
  TapeInputStream in(out.tape);
  ASSERT_EQ(ZEL_OK, r->Read(&in));
  EXPECT_TRUE(in.tape.empty());
  for (uint32_t i = 0; i < Cls()->GetTotalFieldCount(); ++i) {
    XFieldDescriptor* d = Cls()->GetFieldDescriptor(i);
    SCOPED_TRACE(d->GetName());
    // "ptr" cannot match because it comes back as null. "names" is read into an array of its own
    // with its own strings, so its elements are compared as text further down.
    if (std::string(d->GetName()) == "ptr" || std::string(d->GetName()) == "names") continue;
    EXPECT_TRUE(d->IsFieldEqual(a, r));
  }
  EXPECT_EQ(nullptr, r->ptr);
  EXPECT_EQ("left", r->names[0]);
  EXPECT_EQ("right", r->names[1]);
  // References: the same child three times over (field, interface, array twice) and a null.
  EXPECT_EQ(child.Get(), r->child.Get());
  EXPECT_EQ(child.Get(), r->children[0]);
  EXPECT_EQ(nullptr, r->children[1]);
  EXPECT_EQ(child.Get(), r->children[2]);
}

TEST(Descriptors, WriteFormsOfEachKind) {
  ZelPtr<Empty> child = Make<Empty>();
  ZelPtr<AllKinds> a = Make<AllKinds>();
  Fill(a, child);
  VunksTest::RecordingOutputStream out;
  // Results of 0 and above are successes. The message names the field that failed.
  for (const char* f : {"b", "u8", "u64", "f64", "land", "bits64", "ptr", "child", "object", "name", "pos",
                        "colour", "bytes", "shorts", "names", "children"})
    ASSERT_GE(F(f)->Write(&out, a), 0) << f;
  std::vector<std::string> ops;
  for (auto& c : out.calls) ops.push_back(c.op + ":" + c.name + ":" + std::to_string(c.count));
  // Arrays write their count first. Bytes then go out as one data block and shorts and strings as
  // one call for all elements, while references take one call per element, the null included.
  // Compound values become a named group with one call per component, and an enum is written as a
  // uint32.
  EXPECT_EQ((std::vector<std::string>{
                "WriteBools:b:1", "WriteUint8s:u8:1", "WriteUint64s:u64:1", "WriteDoubles:f64:1",
                "WriteUint32s:land:1", "WriteUint64s:bits64:1", "WriteUint32:ptr:1", "WriteObject:child:1",
                "WriteObject:object:1", "WriteStrings:name:1", "BeginGroup:pos:1", "WriteFloats:x:1",
                "WriteFloats:y:1", "WriteFloats:z:1", "EndGroup::1", "BeginGroup:colour:1", "WriteUint8s:r:1",
                "WriteUint8s:g:1", "WriteUint8s:b:1", "WriteUint8s:a:1", "EndGroup::1", "WriteCount:bytes:3",
                "WriteData:bytes:3", "WriteCount:shorts:2", "WriteUint16s:shorts:2", "WriteCount:names:2",
                "WriteStrings:names:2", "WriteCount:children:3", "WriteObject:children:1",
                "WriteObject:children:1", "WriteObject:children:1"}),
            ops);
}

TEST(Descriptors, SelfReferenceRoundTrips) {
  ZelPtr<AllKinds> a = Make<AllKinds>();
  a->child = a.Get();  // a cycle: released by hand below
  TapeOutputStream out;
  ASSERT_EQ(ZEL_OK, F("child")->Write(&out, a));
  ZelPtr<AllKinds> r = Make<AllKinds>();
  TapeInputStream in(out.tape);
  ASSERT_EQ(ZEL_OK, F("child")->Read(&in, r));
  EXPECT_EQ(a.Get(), r->child.Get());
  // The tape holds a reference to a as well. It, r's field and a's own field must all let go
  // before the count can be 1.
  out.tape.clear();
  r->child = nullptr;
  a->child = nullptr;
  EXPECT_EQ(1u, Refs(a));
}

TEST(Descriptors, CopyPassesThroughAccessorsAndShares) {
  ZelPtr<Empty> child = Make<Empty>();
  ZelPtr<AllKinds> a = Make<AllKinds>(), b = Make<AllKinds>();
  Fill(a, child);
  XContainer::CopyFields(b, a);
  // Exactly one setter call for the whole copy: a field with accessors is written through them and
  // not straight into memory.
  EXPECT_EQ(1, b->setterCalls);
  // Compares the pointers, not the characters.
  EXPECT_EQ(a->name.c_str(), b->name.c_str());  // a shared text
  EXPECT_EQ(a->names.GetArray(), b->names.GetArray());
  for (uint32_t i = 0; i < Cls()->GetTotalFieldCount(); ++i)
    EXPECT_TRUE(Cls()->GetFieldDescriptor(i)->IsFieldEqual(a, b)) << Cls()->GetFieldDescriptor(i)->GetName();
  // Copying an array field onto itself keeps the count.
  const uint16_t before = a->shorts.GetArray()->GetRefCount();
  // Source and target are the same array here, so replacing the reference must not end with one
  // holder too many or too few.
  F("shorts")->CopyField(a, a, F("shorts"));
  EXPECT_EQ(before, a->shorts.GetArray()->GetRefCount());
}

TEST(Descriptors, IsFieldEqualCases) {
  ZelPtr<AllKinds> a = Make<AllKinds>(), b = Make<AllKinds>();
  a->name = XString("same");
  b->name = XString("sa");
  // Building the text in two steps gives it a buffer of its own, so equality has to come from the
  // characters.
  b->name.Append("me");  // another string object
  EXPECT_TRUE(F("name")->IsFieldEqual(a, b));
  a->pos = {0.0f, 0, 0};
  // 0.0f == -0.0f is true for floats, but the sign bit differs, and compound values are compared
  // byte by byte.
  b->pos = {-0.0f, 0, 0};
  EXPECT_FALSE(F("pos")->IsFieldEqual(a, b));  // raw bytes
  EXPECT_TRUE(F("shorts")->IsFieldEqual(a, b));  // two empty arrays
  a->shorts.Edit(2);
  b->shorts.Edit(3);
  EXPECT_FALSE(F("shorts")->IsFieldEqual(a, b));
}

TEST(Descriptors, PrintedForms) {
  ZelPtr<Empty> child = Make<Empty>();
  ZelPtr<AllKinds> a = Make<AllKinds>();
  Fill(a, child);
  EXPECT_EQ("true", Text("b", a));
  EXPECT_EQ("-100", Text("i8", a));
  EXPECT_EQ("18000000000000000000", Text("u64", a));
  EXPECT_EQ("0.250000", Text("f32", a));
  EXPECT_EQ("Cavern", Text("land", a));
  a->land = 6;
  // A value without a name is still printed with its number.
  EXPECT_EQ("Invalid (6)", Text("land", a));
  // This is the default in the field record. It need not match the value a new object starts with,
  // which ParseTable below shows to be ElectRand.
  EXPECT_EQ("Maze", Text("land", nullptr));  // the default's name
  EXPECT_EQ("N/A (temporarily disabled)", Text("u8", nullptr));
  EXPECT_EQ("Vunk", Text("name", a));
  EXPECT_EQ("(x = 1.000000, y = 2.000000, z = 3.000000)", Text("pos", a));
  EXPECT_EQ("(r = 255, g = 0, b = 128, a = 7)", Text("colour", a));
  EXPECT_EQ("Uint16[2] { 1000, 2000 }", Text("shorts", a));
  EXPECT_EQ("String[2] { left, right }", Text("names", a));
  EXPECT_EQ("Uint16[0] { }", Text("shorts", nullptr));
  ZelPtr<AllKinds> e = Make<AllKinds>();
  // An empty array in a real object prints two spaces between the braces. Without an object there
  // is one, as on the line above.
  EXPECT_EQ("Uint16[0] {  }", Text("shorts", e));

  VunksTest::MemorySink sink;
  XTextStream out(&sink);
  // The limit of 1 stops after the first element, and the dots stand for the rest.
  MF("shorts")->WriteElementsText(out, a, 1, nullptr);
  EXPECT_EQ("1000,  ... ", sink.text);
}

TEST(Descriptors, ParseTable) {
  struct Case {
    const char* field;
    const char* text;
    ZelResult result;
    std::string printed;
  };
  // Booleans ignore case but accept no other words. Numbers are lenient: 300 wraps to 44 in a
  // byte, and text without digits gives 0. Enums take the short or the prefixed name. Reference
  // and pointer fields accept "0". The compound field reports success but keeps its zeros.
  const Case cases[] = {
      {"b", "TRUE", ZEL_OK, "true"},       {"b", "yes", ZEL_E_FAIL, "false"},
      {"u8", "300", ZEL_OK, "44"},         {"i32", "abc", ZEL_OK, "0"},
      {"land", "Fortified", ZEL_OK, "Fortified"}, {"land", "kLandRefType_Maze", ZEL_OK, "Maze"},
      {"land", "-1", ZEL_E_FAIL, "ElectRand"},    {"name", "Hello", ZEL_OK, "Hello"},
      {"child", "0", ZEL_OK, "0x00000000"},       {"child", "12345", ZEL_E_FAIL, "0x00000000"},
      {"object", "7", ZEL_E_FAIL, "0x00000000"},  {"ptr", "0", ZEL_OK, "0x00000000"},
      {"pos", "1 2 3", ZEL_OK, "(x = 0.000000, y = 0.000000, z = 0.000000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text);
    // A new object per case means that the printed value after a failure is the starting value, so
    // a refused text is seen to change nothing.
    ZelPtr<AllKinds> a = Make<AllKinds>();
    EXPECT_EQ(c.result, SF(c.field)->ParseField(c.text, a));
    EXPECT_EQ(c.printed, Text(c.field, a));
  }
  ZelPtr<AllKinds> a = Make<AllKinds>();
  ZelPtr<Empty> child = Make<Empty>();
  a->child = child.Get();
  EXPECT_EQ(ZEL_OK, SF("child")->ParseField("0", a));
  EXPECT_EQ(nullptr, a->child.Get());
  // Parsing "0" has to release the old child, not just overwrite the pointer.
  EXPECT_EQ(1u, Refs(child));
}

TEST(Descriptors, SetFieldComponents) {
  ZelPtr<AllKinds> a = Make<AllKinds>();
  a->pos = {4, 5, 6};
  float v[] = {9, 8, 7};
  // The mask selects components by bit: 2 is bit 1, so y is taken from v and x and z are kept.
  F("pos")->SetFieldComponents(a, 2, v);
  EXPECT_EQ(4, a->pos.x);
  EXPECT_EQ(8, a->pos.y);
  EXPECT_EQ(6, a->pos.z);
  EXPECT_EQ(4, v[0]);  // the caller's array now holds the kept components
  // The fraction is dropped and the result wraps to a byte: 255.9 gives 255, 256 gives 0, -1 gives
  // 255 and 0.5 gives 0.
  float c[] = {255.9f, 256, -1, 0.5f};
  F("colour")->SetFieldComponents(a, 0xF, c);
  EXPECT_EQ(255, a->colour.r);
  EXPECT_EQ(0, a->colour.g);
  EXPECT_EQ(255, a->colour.b);
  EXPECT_EQ(0, a->colour.a);
  float half[] = {0.5f}, under[] = {0.49f}, big[] = {300.7f}, neg[] = {200}, nan[] = {NAN};
  // A boolean takes effect even with a mask of 0. It is true from 0.5 upwards, so 0.49 gives
  // false, and so does NaN.
  F("b")->SetFieldComponents(a, 0, half);
  EXPECT_TRUE(a->b);
  F("b")->SetFieldComponents(a, 0, under);
  EXPECT_FALSE(a->b);
  // Sets the field to true again, so that the false after NaN is a real change.
  F("b")->SetFieldComponents(a, 0, half);
  F("b")->SetFieldComponents(a, 0, nan);
  EXPECT_FALSE(a->b);
  F("u8")->SetFieldComponents(a, 1, big);
  EXPECT_EQ(44, a->u8);
  F("i8")->SetFieldComponents(a, 1, neg);
  // 200 does not fit in an int8 and wraps: 200 - 256 = -56.
  EXPECT_EQ(-56, a->i8);
  F("i32")->SetFieldComponents(a, 1, big);
  EXPECT_EQ(300, a->i32);
  EXPECT_GE(a->setterCalls, 1);
  // Above 2^63, about 9.22e18, so a conversion by way of a signed 64-bit integer could not hold
  // it. The expected value is computed from the float, which has already rounded 1.5e19.
  float huge[] = {1.5e19f};
  F("u64")->SetFieldComponents(a, 1, huge);
  EXPECT_EQ(static_cast<uint64_t>(static_cast<double>(huge[0])), a->u64);
  EXPECT_GT(a->u64, uint64_t{1} << 63);
  F("name")->SetFieldComponents(a, 1, big);  // strings ignore it
  EXPECT_EQ("", a->name);
}

TEST(Descriptors, EditFieldDataFlags) {
  ZelPtr<AllKinds> a = Make<AllKinds>();
  uint16_t* s = a->shorts.Edit(5);
  for (int i = 0; i < 5; ++i) s[i] = static_cast<uint16_t>(i + 1);
  // Taken after the elements are filled in, so the comparison below counts the edit through the
  // descriptor alone.
  const uint16_t edits = a->shorts.GetArray()->GetEditCounter();
  uint32_t previous = 0;
  MF("shorts")->EditFieldData(a, 2, 4, &previous);
  // With flag 4 a smaller count does not shrink the array: 2 is asked for and all 5 elements stay.
  // The call still counts as an edit.
  EXPECT_EQ(5u, a->shorts.GetCount());
  EXPECT_EQ(edits + 1, a->shorts.GetArray()->GetEditCounter());
  auto* grown = static_cast<uint16_t*>(MF("shorts")->EditFieldData(a, 3, 2, &previous));
  // With flag 2 the count is added to the present one, 5 + 3 = 8. The returned pointer is the
  // start of the array, not the first new element, so new elements begin at index "previous".
  EXPECT_EQ(5u, previous);
  EXPECT_EQ(8u, a->shorts.GetCount());
  EXPECT_EQ(5, grown[4]);
  uint32_t count = 0;
  EXPECT_EQ(grown, MF("shorts")->GetFieldData(a, &count));
  EXPECT_EQ(8u, count);
}

TEST(Descriptors, ArrayReadCountsAndFailures) {
  ZelPtr<AllKinds> a = Make<AllKinds>();
  a->shorts.Edit(4);
  ZelArray* array = a->shorts.GetArray();
  // A stored count of 0 empties the field.
  VunksTest::RecordingInputStream zero;
  EXPECT_EQ(ZEL_OK, F("shorts")->Read(&zero, a));
  EXPECT_EQ(0u, a->shorts.GetCount());
  // A failed count read is reported and leaves the field.
  a->shorts.Edit(4);
  VunksTest::RecordingInputStream failing;
  failing.countAnswer = 4;
  // The count is filled in although the call fails, so the reader must look at the result before
  // it uses the answer.
  failing.result = ZEL_E_STREAM_NODATA;
  EXPECT_EQ(ZEL_E_STREAM_NODATA, F("shorts")->Read(&failing, a));
  EXPECT_EQ(4u, a->shorts.GetCount());
  // One call means that no elements were requested after the failed count.
  EXPECT_EQ(1u, failing.calls.size());
  // A count no array can have is refused before anything is allocated.
  VunksTest::RecordingInputStream huge;
  huge.countAnswer = 0xFFFFFFFFu;
  EXPECT_EQ(ZEL_E_FAIL, F("shorts")->Read(&huge, a));
  // Same shape, unshared: read in place.
  array = a->shorts.GetArray();
  VunksTest::RecordingInputStream same;
  same.countAnswer = 4;
  EXPECT_EQ(ZEL_OK, F("shorts")->Read(&same, a));
  EXPECT_EQ(array, a->shorts.GetArray());
  // Without a container the elements are consumed and dropped.
  VunksTest::RecordingInputStream dropped;
  dropped.countAnswer = 3;
  // The count and the elements are still read, so the stream stands at the next field afterwards.
  // This is what lets a reader drop a value it has no place for.
  EXPECT_EQ(ZEL_OK, F("bytes")->Read(&dropped, nullptr));
  ASSERT_EQ(2u, dropped.calls.size());
  EXPECT_EQ("ReadData", dropped.calls[1].op);
  EXPECT_EQ(3u, dropped.calls[1].count);
  // A failed write stops at once.
  VunksTest::RecordingOutputStream out;
  out.result = ZEL_E_FAIL;
  EXPECT_EQ(ZEL_E_FAIL, F("shorts")->Write(&out, a));
  // The single call is the count. No elements follow it.
  EXPECT_EQ(1u, out.calls.size());
}

TEST(Descriptors, ReadingANonContainerIntoAContainerFieldIsRefused) {
  // A serialisable object that is no container (the tape hands back whatever it was given).
  class Plain : public IXSerializable {
   public:
    ZelResult QueryInterface(const _ZELGUID&, void**) override { return ZEL_E_NOINTERFACE; }
    uint32_t AddRef() override { return ++n; }
    uint32_t Release() override { return --n; }
    // Answers with a class that is no kind of container, and the field's type check must reject it
    // on that ground.
    ZelClass* GetClass() override { return ZelGetClassOfClasses(); }
    ZelResult Write(IXObjectOutputStream*) override { return ZEL_OK; }
    ZelResult Read(IXObjectInputStream*) override { return ZEL_OK; }
    // Starts at 1 for the stack's own reference, so releases by the stream cannot bring it to 0.
    // The object is declared before the item and the tape and is therefore destroyed after they
    // have let go of it.
    uint32_t n = 1;
  } plain;
  Tape tape;
  TapeItem item{"obj", "child", {}, {}, {}};
  item.object = &plain;
  tape.push_back(item);
  TapeInputStream in(tape);
  ZelPtr<AllKinds> a = Make<AllKinds>();
  EXPECT_EQ(ZEL_E_FAIL, F("child")->Read(&in, a));
  EXPECT_EQ(nullptr, a->child.Get());
  EXPECT_EQ(3u, plain.n);  // ours, the item's and the tape's: the refused one was released
}

TEST(Descriptors, ReplaceReferencesAndShareArrays) {
  ZelPtr<Empty> old = Make<Empty>(), fresh = Make<Empty>();
  ZelPtr<AllKinds> a = Make<AllKinds>(), b = Make<AllKinds>();
  a->child = old.Get();
  ZelAppendMFCtr(b, MF("children")->GetOffset(), old);
  ZelAppendMFCtr(b, MF("children")->GetOffset(), old);
  XContainer* objects[] = {old};
  // No container is passed in, so the search covers the live containers by itself. The three
  // replacements are a's field and the two elements in b's array.
  EXPECT_EQ(3u, XContainer::ReplaceContainerReferences(objects, 1, fresh));
  EXPECT_EQ(fresh.Get(), a->child.Get());
  EXPECT_EQ(fresh.Get(), b->children[1]);
  EXPECT_EQ(1u, Refs(old));
  // The local pointer plus the three replaced references. The old child is back to its local
  // pointer alone.
  EXPECT_EQ(4u, Refs(fresh));

  a->shorts.Edit(2)[0] = 3;
  b->shorts.Edit(2)[0] = 3;
  EXPECT_NE(a->shorts.GetArray(), b->shorts.GetArray());
  // Equal arrays of other live containers may be merged in the same pass, so the test asks for at
  // least one.
  EXPECT_GE(XContainer::ShareEqualArrays(), 1u);
  EXPECT_EQ(a->shorts.GetArray(), b->shorts.GetArray());
}
