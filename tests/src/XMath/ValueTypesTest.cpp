// The value types: layouts, type information, printed and streamed forms.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Support/MemorySink.h"
#include "Support/RecordingObjectStreams.h"
#include "XBase/PrimitiveTypes.h"
#include "XBase/XString.h"
#include "XBase/ZelGuid.h"
#include "XMath/XBoundBox.h"
#include "XMath/XFrustum.h"
#include "XMath/XMathTextStream.h"
#include "XMath/XMathTypeInfo.h"
#include "XMath/XMathUnit.h"

using namespace XBase;

namespace {

// One row holds the expected record of one value type. The record test checks every column, and
// the order test uses the position of the row itself, so moving a row changes what is expected.
struct TypeCase {
  ValueTypeInfo* type;
  const char* name;
  // Compared as text, so it must match the output of GuidText character for character: braces,
  // hyphens and lower-case digits.
  const char* guid;
  uint16_t size;
  // The alignment kept in the record, which need not divide the size: Color3ub has size 3 with
  // alignment 4, and Coord1b has size 1 with alignment 2. Don't derive one column from the other.
  uint8_t alignment;
  // The order counts: word i is the expected name of field i, and i also gives its expected
  // offset.
  const char* fields;  // names, blank-separated
  // The type expected of the fields. Its size is also the step between their offsets: a Matrix43f
  // has 12 fields of 4 bytes, which makes its 48. The closing flag of Frustum and Ray is the one
  // exception to the type.
  const TypeInfo* componentType;
};

// In construction order.
const TypeCase kTypes[] = {
    {XMath::XColor1fTypeInfo::Instance(), "Color1f", "{31f02dfd-5d4d-4502-90a9-8272970cb494}", 4, 4, "r", XBase::Float32TypeInfo::Instance()},
    {XMath::XColor2fTypeInfo::Instance(), "Color2f", "{3874556c-d5d6-4f5e-a5f8-0607d8870d79}", 8, 4, "r g", XBase::Float32TypeInfo::Instance()},
    {XMath::XColor3fTypeInfo::Instance(), "Color3f", "{f50bb895-5506-4652-af6b-12ccdb6af1fb}", 12, 4, "r g b", XBase::Float32TypeInfo::Instance()},
    {XMath::XColor4fTypeInfo::Instance(), "Color4f", "{5e9461d7-5f39-455f-b295-11e305437ad8}", 16, 4, "r g b a", XBase::Float32TypeInfo::Instance()},
    {XMath::XColor1ubTypeInfo::Instance(), "Color1ub", "{0082e18a-212f-4fc9-b98f-e6e8a7f41236}", 1, 1, "r", XBase::Uint8TypeInfo::Instance()},
    {XMath::XColor2ubTypeInfo::Instance(), "Color2ub", "{cc4c90cc-c057-4de6-aa4d-955efc7dcc49}", 2, 2, "r g", XBase::Uint8TypeInfo::Instance()},
    {XMath::XColor3ubTypeInfo::Instance(), "Color3ub", "{388f84bd-1886-4187-9ddd-680377e67ebf}", 3, 4, "r g b", XBase::Uint8TypeInfo::Instance()},
    {XMath::XColor4ubTypeInfo::Instance(), "Color4ub", "{d72aceb0-adb4-4103-97e5-284cfa405f2a}", 4, 4, "r g b a", XBase::Uint8TypeInfo::Instance()},
    {XMath::XColor4444TypeInfo::Instance(), "Color4444", "{7d8bc4d4-771a-4317-9896-34800b353672}", 2, 4, "color", XBase::Uint16TypeInfo::Instance()},
    {XMath::XColor1555TypeInfo::Instance(), "Color1555", "{56fa75a5-e36b-44b3-99a9-60b15d704b83}", 2, 4, "color", XBase::Uint16TypeInfo::Instance()},
    {XMath::XCoord1fTypeInfo::Instance(), "Coord1f", "{8c5c5d79-e3cf-4441-ae85-2ad40118efc1}", 4, 4, "x", XBase::Float32TypeInfo::Instance()},
    {XMath::XCoord2fTypeInfo::Instance(), "Coord2f", "{e1ca01b9-2aa2-4361-83ab-05a6c423526f}", 8, 4, "x y", XBase::Float32TypeInfo::Instance()},
    {XMath::XCoord3fTypeInfo::Instance(), "Coord3f", "{839943b5-b4ce-495a-a911-f6c1c43cf465}", 12, 4, "x y z", XBase::Float32TypeInfo::Instance()},
    {XMath::XCoord4fTypeInfo::Instance(), "Coord4f", "{d43aff27-4aa2-4a04-b100-34802231c609}", 16, 4, "x y z w", XBase::Float32TypeInfo::Instance()},
    {XMath::XCoord1sTypeInfo::Instance(), "Coord1s", "{365cf250-e8e7-4c33-bdf4-2ca6ba336f96}", 2, 2, "x", XBase::Int16TypeInfo::Instance()},
    {XMath::XCoord2sTypeInfo::Instance(), "Coord2s", "{6046c9d2-5975-409e-8298-58c7108c34ad}", 4, 2, "x y", XBase::Int16TypeInfo::Instance()},
    {XMath::XCoord3sTypeInfo::Instance(), "Coord3s", "{c965b27b-5651-4f98-bdb5-c2f5608ab583}", 6, 2, "x y z", XBase::Int16TypeInfo::Instance()},
    {XMath::XCoord4sTypeInfo::Instance(), "Coord4s", "{4f63b1b8-752b-4e3d-9f81-abf6a2bcc914}", 8, 2, "x y z w", XBase::Int16TypeInfo::Instance()},
    {XMath::XCoord1bTypeInfo::Instance(), "Coord1b", "{0cd2f893-4f8d-4c8d-98ef-c1a982305502}", 1, 2, "x", XBase::Int8TypeInfo::Instance()},
    {XMath::XCoord2bTypeInfo::Instance(), "Coord2b", "{335513ef-b926-4041-9f30-81169d96925e}", 2, 2, "x y", XBase::Int8TypeInfo::Instance()},
    {XMath::XCoord3bTypeInfo::Instance(), "Coord3b", "{b81f4eaf-fbbe-4968-b542-b5ce5ffc0147}", 3, 2, "x y z", XBase::Int8TypeInfo::Instance()},
    {XMath::XCoord4bTypeInfo::Instance(), "Coord4b", "{8702367d-e1e4-42f2-ad47-ab195c2b56f7}", 4, 2, "x y z w", XBase::Int8TypeInfo::Instance()},
    {XMath::XNormal2fTypeInfo::Instance(), "Normal2f", "{accf5579-2cc5-490c-88be-8b690e0ff648}", 8, 4, "x y", XBase::Float32TypeInfo::Instance()},
    {XMath::XNormal3fTypeInfo::Instance(), "Normal3f", "{bb138221-a815-4782-8e0c-2a778b0a6947}", 12, 4, "x y z", XBase::Float32TypeInfo::Instance()},
    {XMath::XNormal4fTypeInfo::Instance(), "Normal4f", "{0a9286f0-2da0-4bbc-b28e-dbe4183b88fe}", 16, 4, "x y z w", XBase::Float32TypeInfo::Instance()},
    {XMath::XNormal2sTypeInfo::Instance(), "Normal2s", "{1743aaa9-80f9-4368-8882-85523cd57b51}", 4, 2, "x y", XBase::Int16TypeInfo::Instance()},
    {XMath::XNormal3sTypeInfo::Instance(), "Normal3s", "{6930dcaa-05de-46d9-8b71-e44fce76ae5e}", 6, 2, "x y z", XBase::Int16TypeInfo::Instance()},
    {XMath::XNormal4sTypeInfo::Instance(), "Normal4s", "{87f8c75e-379b-47d3-9619-f2e7983ce415}", 8, 2, "x y z w", XBase::Int16TypeInfo::Instance()},
    {XMath::XNormal2bTypeInfo::Instance(), "Normal2b", "{9ee97b90-9588-4ea9-a135-e10014ca58a1}", 2, 2, "x y", XBase::Int8TypeInfo::Instance()},
    {XMath::XNormal3bTypeInfo::Instance(), "Normal3b", "{e90ce874-18eb-4559-9cd9-a257222b6740}", 3, 2, "x y z", XBase::Int8TypeInfo::Instance()},
    {XMath::XNormal4bTypeInfo::Instance(), "Normal4b", "{06f5f6c0-85e8-4651-bf31-17529dd97ed5}", 4, 2, "x y z w", XBase::Int8TypeInfo::Instance()},
    {XMath::XVector2fTypeInfo::Instance(), "Vector2f", "{7a70c78c-e7ae-487c-b1b5-33819aea1483}", 8, 4, "x y", XBase::Float32TypeInfo::Instance()},
    {XMath::XVector3fTypeInfo::Instance(), "Vector3f", "{fda0e1c0-003f-4b28-9054-95020cc7c058}", 12, 4, "x y z", XBase::Float32TypeInfo::Instance()},
    {XMath::XVector4fTypeInfo::Instance(), "Vector4f", "{65dcff3f-cea2-4177-830f-13c3533dc5ae}", 16, 4, "x y z w", XBase::Float32TypeInfo::Instance()},
    {XMath::XVector2sTypeInfo::Instance(), "Vector2s", "{fa15179a-7f41-49c6-a2f4-81fc1041a9d9}", 4, 4, "x y", XBase::Int16TypeInfo::Instance()},
    {XMath::XVector3sTypeInfo::Instance(), "Vector3s", "{57935b7d-13c1-4fd1-8786-b048693259b3}", 6, 4, "x y z", XBase::Int16TypeInfo::Instance()},
    {XMath::XVector4sTypeInfo::Instance(), "Vector4s", "{14c4919a-bb0a-45f5-b794-3693e57a04f8}", 8, 4, "x y z w", XBase::Int16TypeInfo::Instance()},
    {XMath::XVector2bTypeInfo::Instance(), "Vector2b", "{b64f62f9-b716-4a25-a449-b40eb38e1656}", 2, 4, "x y", XBase::Int8TypeInfo::Instance()},
    {XMath::XVector3bTypeInfo::Instance(), "Vector3b", "{59d0593d-b878-4644-90ae-36ebd814e122}", 3, 4, "x y z", XBase::Int8TypeInfo::Instance()},
    {XMath::XVector4bTypeInfo::Instance(), "Vector4b", "{018c80c7-5c0b-4d1d-b4cd-7a2e19057e1e}", 4, 4, "x y z w", XBase::Int8TypeInfo::Instance()},
    {XMath::XMatrix3fTypeInfo::Instance(), "Matrix3f", "{e16ee891-5ed4-4814-bf8f-2a18dc81f98f}", 36, 4, "m11 m12 m13 m21 m22 m23 m31 m32 m33", XBase::Float32TypeInfo::Instance()},
    {XMath::XMatrix43fTypeInfo::Instance(), "Matrix43f", "{5f02c23a-771a-4910-904e-c60fa3f689f7}", 48, 4, "m11 m12 m13 m21 m22 m23 m31 m32 m33 m41 m42 m43", XBase::Float32TypeInfo::Instance()},
    {XMath::XMatrix4fTypeInfo::Instance(), "Matrix4f", "{6834753b-31ff-4a1f-97c6-5cc32ce19e20}", 64, 4, "m11 m12 m13 m14 m21 m22 m23 m24 m31 m32 m33 m34 m41 m42 m43 m44", XBase::Float32TypeInfo::Instance()},
    {XMath::XBoundSphereTypeInfo::Instance(), "BoundSphere", "{7e9c59c9-c9fa-48c7-acac-45af3f17cd87}", 16, 4, "x y z Radius", XBase::Float32TypeInfo::Instance()},
    {XMath::XBoundBoxTypeInfo::Instance(), "BoundBox", "{1271093e-0016-4f9e-b725-c41542e54277}", 24, 4, "min_x min_y min_z max_x max_y max_z", XBase::Float32TypeInfo::Instance()},
    {XMath::XFrustumTypeInfo::Instance(), "Frustum", "{360e15f1-439e-4be1-b912-ab2b92c0baed}", 28, 4, "Left Right Top Bottom Front Back Parallel", XBase::Float32TypeInfo::Instance()},
    {XMath::XRayTypeInfo::Instance(), "Ray", "{26cea868-7fd1-4c16-b9fc-ef0eef70d39a}", 28, 4, "Pos_x Pos_y Pos_z Dir_x Dir_y Dir_z Infinite", XBase::Float32TypeInfo::Instance()},
    {XMath::XQuatTypeInfo::Instance(), "Quat", "{f691809d-f7f8-4bea-a4fb-df1eac536973}", 16, 4, "x y z w", XBase::Float32TypeInfo::Instance()},
};

// Extraction with >> skips runs of blanks, so no empty words come out and an empty text gives an
// empty list. "x y z" gives three words, and that number becomes the expected field count.
std::vector<std::string> Words(const char* text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The buffer takes 32 hex digits, 4 hyphens, 2 braces and the closing zero, 39 characters in all.
// Returning a std::string copies the text out before the local buffer goes, and lets the caller
// compare contents with a plain ==.
std::string GuidText(const _ZELGUID* g) {
  char text[39];
  ZelGuidToText(*g, text);
  return text;
}

// Nothing in the signature ties T to the type object, and ToString is handed just the address of
// the value. The caller must pair them correctly, since a mismatch compiles and would read the
// wrong layout.
template <typename T>
std::string Print(ValueTypeInfo* type, const T& value) {
  XString text;
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and so can't stand in
  // a function that returns a string. After a failure the caller still compares whatever the text
  // holds.
  EXPECT_EQ(ZEL_OK, type->ToString(text, &value, nullptr, nullptr));
  return text.c_str();
}

}  // namespace

TEST(XMathValueTypes, RecordsDescribeEveryTypeAndItsFields) {
  // Guards the table and not the library: a row lost or added by mistake stops the test here. A
  // new type needs a new row and a new count.
  ASSERT_EQ(48u, std::size(kTypes));
  for (const TypeCase& t : kTypes) {
    SCOPED_TRACE(t.name);
    EXPECT_STREQ(t.name, GetMemberName(t.type));
    EXPECT_EQ(t.guid, GuidText(GetMemberGuid(t.type)));
    EXPECT_EQ(&g_XMathUnit, GetMemberUnit(t.type));
    EXPECT_TRUE(IsValueType(t.type));
    EXPECT_FALSE(IsPrimitiveType(t.type));
    EXPECT_EQ(29, GetMemberKindBits(t.type));
    // The raw word is checked beside the accessors. The low three bits must be 3 and the top five
    // 28, so with the bits between them clear it would be 28 * 2048 + 3 = 57347. Bits 3 to 10 are
    // left open here.
    const uint16_t kind = t.type->GetMemberRecord()->kind;
    EXPECT_EQ(3, kind & 7);
    EXPECT_EQ(28, kind >> 11);
    EXPECT_EQ(t.size, GetTypeSize(t.type));
    EXPECT_EQ(t.alignment, GetTypeAlignment(t.type));
    EXPECT_EQ(0, GetMemberVersion(t.type));
    EXPECT_EQ(nullptr, GetAttributeGroups(t.type));
    EXPECT_EQ(nullptr, t.type->GetClass());

    const std::vector<std::string> names = Words(t.fields);
    uint32_t count = 0;
    MemberInfo* const* fields = t.type->GetFields(&count);
    // Fatal on purpose: the loop below runs to count and indexes names with it, so a type
    // reporting more fields than the row lists would read past the vector.
    ASSERT_EQ(names.size(), count);
    EXPECT_EQ(count, t.type->GetFieldCount());
    const uint16_t componentSize = GetTypeSize(t.componentType);
    for (uint32_t i = 0; i < count; ++i) {
      SCOPED_TRACE(names[i]);
      EXPECT_EQ(names[i], GetMemberName(fields[i]));
      // A field's own record has kind 0, unlike the record of the type that holds it, which has 3
      // in its low bits.
      EXPECT_EQ(0, fields[i]->GetMemberRecord()->kind);
      // Components lie back to back; the flag closing a frustum or ray is a Boolean.
      EXPECT_EQ(i * componentSize, GetFieldOffset(fields[i]));
      // Index 6 alone is not enough, as the matrices have a plain float there too. In a frustum or
      // ray six floats come first, so the flag lies at 6 * 4 = 24 and the offset check needs no
      // exception.
      const bool flag = i == 6 && (t.type == XMath::XFrustumTypeInfo::Instance() ||
                                   t.type == XMath::XRayTypeInfo::Instance());
      EXPECT_EQ(flag ? BooleanTypeInfo::Instance() : t.componentType, GetFieldType(fields[i]));
    }
  }
}

// Neighbouring rows must differ by exactly one in type number. The first number itself is free, so
// the test holds wherever the run starts, but a type constructed between two of these would break
// it.
TEST(XMathValueTypes, ObjectsAreBuiltInTableOrder) {
  for (size_t i = 1; i < std::size(kTypes); ++i)
    EXPECT_EQ(kTypes[i - 1].type->GetTypeNumber() + 1, kTypes[i].type->GetTypeNumber())
        << kTypes[i].name;
}

TEST(XMathValueTypes, PrintFormIsNameEqualsValueList) {
  EXPECT_EQ("(r = 255, g = 0, b = 0, a = 255)",
            Print(XMath::XColor4ubTypeInfo::Instance(), XColor4ub{255, 0, 0, 255}));
  // A packed colour has a single field and prints as one number; its channels are not split.
  EXPECT_EQ("(color = 61440)", Print(XMath::XColor4444TypeInfo::Instance(), XColor4444{61440}));
  EXPECT_EQ("(min_x = 0.000000, min_y = 0.000000, min_z = 0.000000, max_x = 1.000000, "
            "max_y = 1.000000, max_z = 1.000000)",
            Print(XMath::XBoundBoxTypeInfo::Instance(), XBoundBox{0, 0, 0, 1, 1, 1}));
  // Signed bytes must come out as numbers, not as characters, and keep their sign.
  EXPECT_EQ("(x = -3, y = 7)", Print(XMath::XCoord2bTypeInfo::Instance(), XCoord2b{-3, 7}));
  EXPECT_EQ("(Left = -1.000000, Right = 1.000000, Top = 0.500000, Bottom = -0.500000, "
            "Front = 1.000000, Back = 100.000000, Parallel = true)",
            Print(XMath::XFrustumTypeInfo::Instance(), XFrustum{-1, 1, 0.5f, -0.5f, 1, 100, true}));
}

// The recording stream notes each call with its name and count, so the test sees how a read was
// split up and not just what it returned.
TEST(XMathValueTypes, BinaryReadsAreBulkExceptForFlaggedTypes) {
  struct ReadCase {
    ValueTypeInfo* type;
    const char* op;
    const char* firstField;
    // Components in one value. Two values are read in each case, so a Matrix43f must ask for 2 *
    // 12 = 24 floats in one call.
    uint32_t perValue;
  };
  const ReadCase cases[] = {
      {XMath::XMatrix43fTypeInfo::Instance(), "ReadFloats", "m11", 12},
      {XMath::XColor1ubTypeInfo::Instance(), "ReadUint8s", "r", 1},
      {XMath::XColor1555TypeInfo::Instance(), "ReadUint16s", "color", 1},
      {XMath::XVector3sTypeInfo::Instance(), "ReadInt16s", "x", 3},
      {XMath::XQuatTypeInfo::Instance(), "ReadFloats", "x", 4},
  };
  // Room for two values of 64 bytes, the largest size in the type table; the largest case here
  // takes 2 * 48 = 96.
  alignas(8) unsigned char buffer[2 * 64] = {};
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(GetMemberName(c.type));
    VunksTest::RecordingInputStream in;
    EXPECT_EQ(ZEL_OK, c.type->Read(&in, buffer, "v", 2, nullptr));
    // Fatal, because the lines below index the first call. One call for both values is what makes
    // the read bulk, and it carries the name of the first field, not the "v" passed in.
    ASSERT_EQ(1u, in.calls.size());
    EXPECT_EQ(c.op, in.calls[0].op);
    EXPECT_EQ(c.firstField, in.calls[0].name);
    EXPECT_EQ(2 * c.perValue, in.calls[0].count);
  }
  // A ray ends in a Boolean: even a binary stream reads it field by field.
  for (bool markup : {false, true}) {
    XRay rays[2] = {};
    VunksTest::RecordingInputStream in;
    in.textFormat = markup;
    XMath::XRayTypeInfo::Instance()->Read(&in, rays, "ray", 2, nullptr);
    // Each ray makes nine calls: BeginGroup, seven fields and EndGroup. The second ray therefore
    // starts at call 9, has its fields at 10 to 16 and ends at 17.
    ASSERT_EQ(18u, in.calls.size());
    for (int v = 0; v < 2; ++v) {
      EXPECT_EQ("BeginGroup", in.calls[v * 9].op);
      for (int f = 1; f <= 7; ++f) EXPECT_EQ(1u, in.calls[v * 9 + f].count);
      EXPECT_EQ("ReadFloats", in.calls[v * 9 + 1].op);
      EXPECT_EQ("ReadBools", in.calls[v * 9 + 7].op);
      EXPECT_EQ("Infinite", in.calls[v * 9 + 7].name);
      EXPECT_EQ("EndGroup", in.calls[v * 9 + 8].op);
    }
  }
}

TEST(XMathValueTypes, TextStreamForms) {
  VunksTest::MemorySink sink;
  XTextStream out(&sink);
  // The streamed form has no names and no blank after the comma, unlike the form ToString gives.
  // The shorts include both ends of their range.
  out << XVector2f{1.5f, -2} << XVector3{0, 1, 2.25f} << XVector3s{-1, 32767, -32768};
  EXPECT_EQ("(1.500000,-2.000000)(0.000000,1.000000,2.250000)(-1,32767,-32768)", sink.text);

  const XMatrix43 m = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // The sink gathers everything written, so it is emptied before each form that is compared whole.
  sink.text.clear();
  out.SetPrecision(1);
  // A matrix streams without brackets or commas, with a blank before each element, the first
  // included.
  out << m;
  EXPECT_EQ(" 1.0 2.0 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0 11.0 12.0", sink.text);

  sink.text.clear();
  out.SetHtml(true);
  // The precision of 1 set above still holds on this stream, hence 1.0 in the cells. Each matrix
  // row becomes a table row, with classes a and b taking turns.
  out << m;
  EXPECT_EQ(
      "<TABLE CLASS='instancelist' CELLPADDING=3 CELLSPACING=1>\n"
      "<COLGROUP align=right><COLGROUP align=right><COLGROUP align=right><COLGROUP align=right>"
      "<TR class=instancelist_a><TD>1.0</TD><TD>2.0</TD><TD>3.0</TD></TR>"
      "<TR class=instancelist_b><TD>4.0</TD><TD>5.0</TD><TD>6.0</TD></TR>"
      "<TR class=instancelist_a><TD>7.0</TD><TD>8.0</TD><TD>9.0</TD></TR>"
      "<TR class=instancelist_b><TD>10.0</TD><TD>11.0</TD><TD>12.0</TD></TR>"
      "</TABLE>\n",
      sink.text);
  // The flag lives beside the width and leaves it alone.
  out.SetWidth(5);
  // The width has to be set before this call: the next check shows that changing the flag did not
  // overwrite it.
  out.SetHtml(false);
  EXPECT_EQ(5, out.GetWidth());
  EXPECT_FALSE(out.GetHtml());
}
