// Type information of the primitive kinds and of compound types.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "Support/MemorySink.h"
#include "Support/RecordingObjectStreams.h"
#include "XBase/PrimitiveTypes.h"
#include "XBase/ValueTypeInfo.h"
#include "XBase/XString.h"
#include "XBase/XTextStream.h"

using namespace XBase;

namespace {

struct KindCase {
  const PrimitiveTypeInfo* type;
  const char* name;
  const char* guid;
  uint16_t code;
  uint16_t size;
};

const KindCase kKinds[] = {
    {VoidTypeInfo::Instance(), "Void", "{ce61c954-f17c-4d5f-b7f7-f9e232a08e26}", 0, 0},
    {BooleanTypeInfo::Instance(), "Boolean", "{fc53f81e-ccd0-4fc4-ab84-a216bc8ea2de}", 1, 1},
    {Uint8TypeInfo::Instance(), "Uint8", "{b552dfa8-dbc0-463d-b6b2-168118e3953e}", 4, 1},
    {Int8TypeInfo::Instance(), "Int8", "{8c42ed17-ba15-420f-9162-303beb067b97}", 3, 1},
    {Uint16TypeInfo::Instance(), "Uint16", "{06850f61-4543-409c-9203-e6df78a85126}", 6, 2},
    {Int16TypeInfo::Instance(), "Int16", "{7b950678-0a90-4147-811a-1e635e99561d}", 5, 2},
    {Uint32TypeInfo::Instance(), "Uint32", "{fb4dc887-9edb-41d8-94f2-219526acf3bf}", 8, 4},
    {Int32TypeInfo::Instance(), "Int32", "{5636f1d3-91e6-4e21-a0a0-24da20f9b0c8}", 7, 4},
    {Uint64TypeInfo::Instance(), "Uint64", "{c083c1a3-3cbb-4268-8523-746b038fe124}", 10, 8},
    {Int64TypeInfo::Instance(), "Int64", "{eff6a261-142a-4b70-96b0-27393f4214c9}", 9, 8},
    {Float32TypeInfo::Instance(), "Float32", "{74cdda86-dfbb-47c5-a1b3-1836608728e9}", 11, 4},
    {Float64TypeInfo::Instance(), "Float64", "{126a9e43-abdc-4152-addf-f0d5cccebd20}", 12, 8},
    {StringTypeInfo::Instance(), "String", "{8e9bdcb0-84b8-40a7-ba17-e49f22425880}", 15, sizeof(void*)},
    {Bitfield32TypeInfo::Instance(), "Bitfield32", "{4609155a-b354-49e0-9df7-a9fef3f8dece}", 25, 4},
    {Bitfield64TypeInfo::Instance(), "Bitfield64", "{db3dcd95-c3cf-4c4f-b0b7-002ba104087b}", 26, 8},
    {InterfaceTypeInfo::Instance(), "Interface", "{f0df85a7-1311-42e3-b4d2-9fe3dff7299f}", 23, sizeof(void*)},
    {PointerTypeInfo::Instance(), "Pointer", "{dc17c8d5-55bf-4805-8687-571270fef7ab}", 21, sizeof(void*)},
    {EnumTypeInfo::Instance(), "Enum", "{d9fdbd94-b5ef-4675-a860-571fbcfa5d85}", 22, 4},
};

std::string GuidText(const _ZELGUID* g) {
  char text[39];
  ZelGuidToText(*g, text);
  return text;
}

}  // namespace

TEST(PrimitiveTypes, IdentifiersKindsAndSizes) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    EXPECT_STREQ(k.name, GetMemberName(k.type));
    EXPECT_EQ(k.guid, GuidText(GetMemberGuid(k.type)));
    EXPECT_EQ(k.code, GetMemberKindBits(k.type));
    EXPECT_TRUE(IsPrimitiveType(k.type));
    EXPECT_FALSE(IsValueType(k.type));
    EXPECT_EQ(k.size, GetTypeSize(k.type));
    EXPECT_EQ(k.size, GetTypeAlignment(k.type));
    const uint16_t kind = k.type->GetMemberRecord()->kind;
    EXPECT_EQ(3, kind & 7);
    EXPECT_EQ(28, kind >> 11);
    EXPECT_EQ(nullptr, const_cast<PrimitiveTypeInfo*>(k.type)->GetClass());
  }
  // The registry form reads the little-endian parts as numbers: the first bytes in memory of
  // Boolean's id are 1e f8 53 fc.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&GUID_Boolean);
  EXPECT_EQ(0x1e, bytes[0]);
  EXPECT_EQ(0xfc, bytes[3]);
  EXPECT_EQ(0xab, bytes[8]);
  EXPECT_EQ("{09086ebd-d8e1-4274-90f2-87756f5aaae0}", GuidText(&GUID_Container));
}

TEST(PrimitiveTypes, TypeNumbersAreDistinctAndFollowConstructionOrder) {
  for (size_t i = 1; i < std::size(kKinds); ++i)
    EXPECT_LT(kKinds[i - 1].type->GetTypeNumber(), kKinds[i].type->GetTypeNumber());
}

namespace {
template <class T>
std::string ParsePrint(const PrimitiveTypeInfo* type, const char* text, ZelResult* result, T start = T{}) {
  T value = start;
  *result = type->Parse(&value, text, nullptr);
  XString out;
  type->ToString(out, &value, nullptr, nullptr);
  return out.c_str();
}
}  // namespace

TEST(PrimitiveTypes, ParseAndPrint) {
  ZelResult r;
  EXPECT_EQ("true", ParsePrint<bool>(BooleanTypeInfo::Instance(), "TRUE", &r));
  EXPECT_EQ(ZEL_OK, r);
  EXPECT_EQ("false", ParsePrint<bool>(BooleanTypeInfo::Instance(), "False", &r));
  EXPECT_EQ("true", ParsePrint<bool>(BooleanTypeInfo::Instance(), "yes", &r, true))
      << "a failed parse leaves the value";
  EXPECT_EQ(ZEL_E_FAIL, r);
  EXPECT_EQ("44", ParsePrint<uint8_t>(Uint8TypeInfo::Instance(), "300", &r));
  EXPECT_EQ(ZEL_OK, r);
  EXPECT_EQ("-1", ParsePrint<int8_t>(Int8TypeInfo::Instance(), "255", &r));
  EXPECT_EQ("0", ParsePrint<int32_t>(Int32TypeInfo::Instance(), "abc", &r));
  EXPECT_EQ(ZEL_OK, r);
  EXPECT_EQ("4294967295", ParsePrint<uint32_t>(Uint32TypeInfo::Instance(), "-1", &r));
  EXPECT_EQ("-7", ParsePrint<int16_t>(Int16TypeInfo::Instance(), "-7xyz", &r));
  EXPECT_EQ("18446744073709551615",
            ParsePrint<uint64_t>(Uint64TypeInfo::Instance(), "18446744073709551615", &r));
  EXPECT_EQ("-9223372036854775808",
            ParsePrint<int64_t>(Int64TypeInfo::Instance(), "-9223372036854775808", &r));
  EXPECT_EQ("0.500000", ParsePrint<float>(Float32TypeInfo::Instance(), "0.5", &r));
  EXPECT_EQ("2.250000", ParsePrint<double>(Float64TypeInfo::Instance(), "2.25", &r));
  EXPECT_EQ("<nil>", ParsePrint<int32_t>(VoidTypeInfo::Instance(), "x", &r));

  XString s;
  EXPECT_EQ(ZEL_OK, StringTypeInfo::Instance()->Parse(&s, "hello", nullptr));
  XString printed;
  StringTypeInfo::Instance()->ToString(printed, &s, nullptr, nullptr);
  EXPECT_EQ(printed.GetRep(), s.GetRep()) << "a string prints as a shared copy";

  XString untouched("keep");
  void* ptr = nullptr;
  PointerTypeInfo::Instance()->ToString(untouched, &ptr, nullptr, nullptr);
  EXPECT_EQ(untouched, "keep");
  EXPECT_EQ(ZEL_E_NOTIMPL, EnumTypeInfo::Instance()->ToString(untouched, &ptr, nullptr, nullptr));
}

TEST(PrimitiveTypes, ReferencesParseOnlyAsNull) {
  void* p = reinterpret_cast<void*>(0x10);
  EXPECT_EQ(ZEL_E_FAIL, PointerTypeInfo::Instance()->Parse(&p, "1234", nullptr));
  EXPECT_EQ(reinterpret_cast<void*>(0x10), p);
  EXPECT_EQ(ZEL_OK, PointerTypeInfo::Instance()->Parse(&p, "0", nullptr));
  EXPECT_EQ(nullptr, p);
  ZelIUnknown* obj = nullptr;
  EXPECT_EQ(ZEL_E_FAIL, InterfaceTypeInfo::Instance()->Parse(&obj, "4096", nullptr));
  EXPECT_EQ(nullptr, obj);
}

namespace {
const char* const kLandRef[] = {"kLandRefType_ElectRand", "kLandRefType_Random",
                                "kLandRefType_FixedRand", "kLandRefType_Fixed",
                                "kLandRefType_Fort",      "kLandRefType_Fortified", nullptr};
std::string EnumText(uint32_t v) {
  VunksTest::MemorySink sink;
  XTextStream out(&sink);
  EnumTypeInfo::Instance()->WriteText(out, &v, kLandRef);
  return sink.text;
}
}  // namespace

TEST(PrimitiveTypes, EnumNamesWithoutTheirCommonPrefix) {
  EnumNames info = AnalyseEnumNames(kLandRef);
  EXPECT_EQ(13u, info.prefixLength);
  EXPECT_EQ(5u, info.count);
  EXPECT_EQ("FixedRand", EnumText(2));
  EXPECT_EQ("Invalid enum value (5)", EnumText(5));

  struct {
    const char* text;
    ZelResult result;
    uint32_t value;
  } cases[] = {
      {"Fortified", ZEL_OK, 5}, {"kLandRefType_Fortified", ZEL_OK, 5}, {"Random", ZEL_OK, 1},
      {"5", ZEL_E_FAIL, 99},    {"-1", ZEL_E_FAIL, 99},                 {"4", ZEL_OK, 4},
      {"random", ZEL_OK, 0},  // no name matches: atoi gives 0, which is in range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    uint32_t v = 99;
    EXPECT_EQ(c.result, EnumTypeInfo::Instance()->Parse(&v, c.text, kLandRef));
    EXPECT_EQ(c.value, v);
  }
}

TEST(PrimitiveTypes, TextStreamForms) {
  VunksTest::MemorySink sink;
  XTextStream out(&sink);
  out.SetWidth(4);
  int16_t small = -3;
  Int16TypeInfo::Instance()->WriteText(out, &small, nullptr);
  uint64_t big = 123456789012ull;
  Uint64TypeInfo::Instance()->WriteText(out, &big, nullptr);
  bool yes = true;
  BooleanTypeInfo::Instance()->WriteText(out, &yes, nullptr);
  EXPECT_EQ("  -3123456789012true", sink.text) << "small integers pad to the width, 64-bit ones do not";

  sink.text.clear();
  out.SetWidth(0);
  out.SetEscape(true);
  XString s("a<b");
  StringTypeInfo::Instance()->WriteText(out, &s, nullptr);
  EXPECT_EQ("a&lt;b", sink.text);
}

TEST(PrimitiveTypes, ArraysPassStraightToTheObjectStream) {
  VunksTest::RecordingOutputStream out;
  int32_t ints[3] = {1, 2, 3};
  EXPECT_EQ(ZEL_OK, Int32TypeInfo::Instance()->Write(&out, ints, "n", 3, nullptr));
  void* pointers[2] = {&ints[0], &ints[1]};
  EXPECT_EQ(ZEL_OK, PointerTypeInfo::Instance()->Write(&out, pointers, "p", 2, nullptr));
  ZelIUnknown* objects[2] = {nullptr, nullptr};
  EXPECT_EQ(ZEL_OK, InterfaceTypeInfo::Instance()->Write(&out, objects, "o", 2, nullptr));
  ASSERT_EQ(5u, out.calls.size());
  EXPECT_EQ("WriteInt32s", out.calls[0].op);
  EXPECT_EQ(3u, out.calls[0].count);
  EXPECT_EQ("WriteUint32", out.calls[1].op) << "pointers are never persisted: each writes a 0";
  EXPECT_EQ("WriteUint32", out.calls[2].op);
  EXPECT_EQ("WriteObject", out.calls[3].op);

  // A failing stream stops the object writes at once.
  out.calls.clear();
  out.result = ZEL_E_FAIL;
  EXPECT_EQ(ZEL_E_FAIL, InterfaceTypeInfo::Instance()->Write(&out, objects, "o", 2, nullptr));
  EXPECT_EQ(1u, out.calls.size());

  VunksTest::RecordingInputStream in;
  EXPECT_EQ(ZEL_OK, PointerTypeInfo::Instance()->Read(&in, pointers, "p", 2, nullptr));
  EXPECT_EQ(nullptr, pointers[0]);
  EXPECT_EQ(nullptr, pointers[1]);
}

// ---- Compound types ---------------------------------------------------------------------

namespace {
struct TestVector3f {
  float x, y, z;
};
struct TestColor4ub {
  uint8_t r, g, b, a;
};
struct TestMixed {
  float f;
  int32_t i;
};

#define FIELD(T, f, type) {#f, 0, static_cast<uint16_t>(offsetof(T, f)), type, nullptr, 0, 0, 0, nullptr, nullptr}
const MemberRecord kVectorFields[] = {FIELD(TestVector3f, x, Float32TypeInfo::Instance()),
                                      FIELD(TestVector3f, y, Float32TypeInfo::Instance()),
                                      FIELD(TestVector3f, z, Float32TypeInfo::Instance())};
const MemberRecord kColorFields[] = {FIELD(TestColor4ub, r, Uint8TypeInfo::Instance()),
                                     FIELD(TestColor4ub, g, Uint8TypeInfo::Instance()),
                                     FIELD(TestColor4ub, b, Uint8TypeInfo::Instance()),
                                     FIELD(TestColor4ub, a, Uint8TypeInfo::Instance())};
const MemberRecord kMixedFields[] = {FIELD(TestMixed, f, Float32TypeInfo::Instance()),
                                     FIELD(TestMixed, i, Int32TypeInfo::Instance())};
#undef FIELD
const _ZELGUID kVecId = {0x7e570001, 0, 0, {0}};
const MemberRecord kVectorRecord = {"Vector3f", MakeKind(kCategoryValue, kTypeCompound), sizeof(TestVector3f),
                                    &kVecId, nullptr, 4, 3, 0, nullptr, kVectorFields};
const MemberRecord kColorRecord = {"Color4ub", MakeKind(kCategoryValue, kTypeCompound), sizeof(TestColor4ub),
                                   &kVecId, nullptr, 1, 4, 0, nullptr, kColorFields};
const MemberRecord kMixedRecord = {"Mixed", MakeKind(kCategoryValue, kTypeCompound), sizeof(TestMixed),
                                   &kVecId, nullptr, 4, 2, 0, nullptr, kMixedFields};
ValueTypeInfo g_Vector(&kVectorRecord);
ValueTypeInfo g_Color(&kColorRecord);
ValueTypeInfo g_Mixed(&kMixedRecord);
}  // namespace

TEST(ValueTypes, PrintFormListsEveryField) {
  TestVector3f v{1, 2, 3};
  XString text;
  ASSERT_EQ(ZEL_OK, g_Vector.ToString(text, &v, nullptr, nullptr));
  EXPECT_EQ(text, "(x = 1.000000, y = 2.000000, z = 3.000000)");
  TestColor4ub c{255, 0, 0, 255};
  g_Color.ToString(text, &c, nullptr, nullptr);
  EXPECT_EQ(text, "(r = 255, g = 0, b = 0, a = 255)");
  EXPECT_TRUE(IsValueType(&g_Vector));
  EXPECT_EQ(ZEL_E_NOTIMPL, g_Vector.Parse(&v, "(x = 1)", nullptr));
}

TEST(ValueTypes, FieldsAreBuiltOnceAndDescribeTheTable) {
  uint32_t n = 0;
  MemberInfo* const* fields = g_Vector.GetFields(&n);
  EXPECT_EQ(3u, n);
  EXPECT_EQ(fields, g_Vector.GetFields(&n));
  EXPECT_STREQ("y", GetMemberName(fields[1]));
  EXPECT_EQ(4u, GetFieldOffset(fields[1]));
  EXPECT_EQ(Float32TypeInfo::Instance(), GetFieldType(fields[1]));
}

TEST(ValueTypes, BinaryReadOfPackedFieldsIsOneCallMarkupReadIsPerField) {
  TestVector3f values[3] = {};
  VunksTest::RecordingInputStream binary;
  EXPECT_EQ(ZEL_OK, g_Vector.Read(&binary, values, "pos", 3, nullptr));
  ASSERT_EQ(1u, binary.calls.size());
  EXPECT_EQ("ReadFloats", binary.calls[0].op);
  EXPECT_EQ("x", binary.calls[0].name);
  EXPECT_EQ(9u, binary.calls[0].count);

  VunksTest::RecordingInputStream markup;
  markup.textFormat = true;
  g_Vector.Read(&markup, values, "pos", 3, nullptr);
  ASSERT_EQ(15u, markup.calls.size());
  EXPECT_EQ("BeginGroup", markup.calls[0].op);
  EXPECT_EQ("ReadFloats", markup.calls[1].op);
  EXPECT_EQ(1u, markup.calls[1].count);
  EXPECT_EQ("EndGroup", markup.calls[4].op);

  // Fields of different types are read one by one even from a binary stream.
  TestMixed mixed[2] = {};
  VunksTest::RecordingInputStream binary2;
  g_Mixed.Read(&binary2, mixed, "m", 2, nullptr);
  EXPECT_EQ(8u, binary2.calls.size());
  EXPECT_EQ(ValueTypeInfo::kWorkedOut, g_Mixed.GetLayoutFlags() & ~ValueTypeInfo::kBackToBack);
}

TEST(ValueTypes, WriteWrapsEachValueInAGroup) {
  TestColor4ub c[2] = {};
  VunksTest::RecordingOutputStream out;
  EXPECT_EQ(ZEL_OK, g_Color.Write(&out, c, "tint", 2, nullptr));
  ASSERT_EQ(12u, out.calls.size());
  EXPECT_EQ("BeginGroup", out.calls[0].op);
  EXPECT_EQ("tint", out.calls[0].name);
  EXPECT_EQ("WriteUint8s", out.calls[1].op);
  EXPECT_EQ("r", out.calls[1].name);
  EXPECT_EQ("EndGroup", out.calls[5].op);
}

TEST(Attributes, GroupsAndKeysAreFoundByName) {
  static const Attribute kSchema[] = {{"3", "FromVersion"}, {"x", nullptr}, {"1", "Other"}, {nullptr, nullptr}};
  static const AttributeGroup kGroups[] = {{"Obsolete", kSchema}, {"Schema", kSchema}, {nullptr, nullptr}};
  static const MemberRecord rec = {"Versioned", 0, 0, &kVecId, nullptr, 0, 0, 2, kGroups, nullptr};
  struct Member : MemberInfo {
    const MemberRecord* GetMemberRecord() const override { return &rec; }
  } m;
  EXPECT_EQ(2u, GetAttributeGroupCount(&m));
  EXPECT_EQ(&kGroups[1], FindAttributeGroup(&m, "Schema"));
  EXPECT_EQ(nullptr, FindAttributeGroup(&m, "schema"));
  EXPECT_EQ(3u, GetAttributeCount(&kGroups[1]));
  EXPECT_STREQ("3", FindAttribute(&kGroups[1], "FromVersion")->value);
  EXPECT_STREQ("1", FindAttribute(&kGroups[1], "Other")->value);
  EXPECT_EQ(nullptr, FindAttribute(&kGroups[1], "Missing"));
  EXPECT_EQ(2, GetMemberVersion(&m));
}
