/*
 * Describes the math value types at run time: each gets a record with its name, size, GUID, unit
 * and fields, and a single type object built around that record. The first call of a type's
 * Instance() constructs the object, whose constructor asks the matching Record() function for the
 * record, which in turn fetches the primitive types of its fields. These pieces are function-local
 * statics, so start-up code elsewhere can ask for a type early and get finished data. A start-up
 * object at the end walks the type list and builds whatever is not built yet, in list order.
 */
#include "XMath/XMathTypeInfo.h"

#include <cstddef>

#include "XBase/PrimitiveTypes.h"
#include "XMath/XBoundBox.h"
#include "XMath/XBoundSphere.h"
#include "XMath/XFrustum.h"
#include "XMath/XMathIds.h"
#include "XMath/XMathUnit.h"
#include "XMath/XMatrix3.h"
#include "XMath/XMatrix4.h"
#include "XMath/XMatrix43.h"
#include "XMath/XQuat.h"
#include "XMath/XValueTypes.h"

using XBase::MemberRecord;

namespace XMath {

namespace {

// The kind value shared by the type records below; the entries for single fields have 0 in that
// place.
constexpr uint16_t kValueKind = XBase::MakeKind(XBase::kCategoryValue, XBase::kTypeCompound);

// Expands to one field entry. The member's name becomes the reported string, so renaming a struct
// member also changes the name in the record. For example, XMATH_FIELD(XBoundSphere, Radius,
// Float32) gives the name Radius, offset 12 (after three 4-byte floats) and the Float32 type
// object. The offset has to fit 16 bits.
#define XMATH_FIELD(Struct, field, Type) \
  {#field, 0, static_cast<uint16_t>(offsetof(Struct, field)), XBase::Type##TypeInfo::Instance(), nullptr, 0, 0, 0, nullptr, nullptr}

// The records are built on first use, so that a type reached during another unit's static
// start-up is already complete.
const MemberRecord* Color1fRecord() {
  // The array must be static: kRecord keeps a pointer to it, and an automatic array would be gone
  // after the return. Its entries call Instance() functions, so it is filled at run time, on the
  // first call, and C++ does that once even if several threads arrive together.
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XColor1f, r, Float32),
  };
  // The 1 after the 4 equals the number of entries in kFields. Nothing derives it from the array,
  // so adding or removing a field means changing it by hand. Only the addresses of the GUID and of
  // g_XMathUnit are taken here, so neither has to be constructed before this runs.
  static const MemberRecord kRecord = {"Color1f", kValueKind, sizeof(XColor1f), &GUID_Color1f, &g_XMathUnit, 4, 1, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Color2fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XColor2f, r, Float32),
      XMATH_FIELD(XColor2f, g, Float32),
  };
  // The size and the offsets follow the struct through sizeof and offsetof. The name, the GUID and
  // the count do not, so a record copied for a new type needs those three changed as well as the
  // struct name.
  static const MemberRecord kRecord = {"Color2f", kValueKind, sizeof(XColor2f), &GUID_Color2f, &g_XMathUnit, 4, 2, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Color3fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XColor3f, r, Float32),
      XMATH_FIELD(XColor3f, g, Float32),
      XMATH_FIELD(XColor3f, b, Float32),
  };
  static const MemberRecord kRecord = {"Color3f", kValueKind, sizeof(XColor3f), &GUID_Color3f, &g_XMathUnit, 4, 3, 0, nullptr, kFields};
  return &kRecord;
}
// The order of these lines is the order in which a reader of the record meets the channels.
// Offsets come from the struct, so reordering the lines moves no data.
const MemberRecord* Color4fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XColor4f, r, Float32),
      XMATH_FIELD(XColor4f, g, Float32),
      XMATH_FIELD(XColor4f, b, Float32),
      XMATH_FIELD(XColor4f, a, Float32),
  };
  static const MemberRecord kRecord = {"Color4f", kValueKind, sizeof(XColor4f), &GUID_Color4f, &g_XMathUnit, 4, 4, 0, nullptr, kFields};
  return &kRecord;
}
// The ub colours use Uint8, while the b types further down use Int8. The choice decides how a
// stored byte reads back: 0xFF is 255 as Uint8 but -1 as Int8.
const MemberRecord* Color1ubRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XColor1ub, r, Uint8),
  };
  static const MemberRecord kRecord = {"Color1ub", kValueKind, sizeof(XColor1ub), &GUID_Color1ub, &g_XMathUnit, 1, 1, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Color2ubRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XColor2ub, r, Uint8),
      XMATH_FIELD(XColor2ub, g, Uint8),
  };
  static const MemberRecord kRecord = {"Color2ub", kValueKind, sizeof(XColor2ub), &GUID_Color2ub, &g_XMathUnit, 2, 2, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Color3ubRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XColor3ub, r, Uint8),
      XMATH_FIELD(XColor3ub, g, Uint8),
      XMATH_FIELD(XColor3ub, b, Uint8),
  };
  // The number before the count is written out per record and does not follow from the channel
  // size: the ub colours have 1, 2, 4 and 4 although each channel is one byte. Check it when
  // copying a neighbouring record.
  static const MemberRecord kRecord = {"Color3ub", kValueKind, sizeof(XColor3ub), &GUID_Color3ub, &g_XMathUnit, 4, 3, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Color4ubRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XColor4ub, r, Uint8),
      XMATH_FIELD(XColor4ub, g, Uint8),
      XMATH_FIELD(XColor4ub, b, Uint8),
      XMATH_FIELD(XColor4ub, a, Uint8),
  };
  static const MemberRecord kRecord = {"Color4ub", kValueKind, sizeof(XColor4ub), &GUID_Color4ub, &g_XMathUnit, 4, 4, 0, nullptr, kFields};
  return &kRecord;
}
// The record exposes the packed colour as one Uint16 field. Code that walks the fields sees a
// single number, not separate channels.
const MemberRecord* Color4444Record() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XColor4444, color, Uint16),
  };
  static const MemberRecord kRecord = {"Color4444", kValueKind, sizeof(XColor4444), &GUID_Color4444, &g_XMathUnit, 4, 1, 0, nullptr, kFields};
  return &kRecord;
}
// Has the same field layout as Color4444, so the fields alone cannot tell the two formats apart; a
// reader has to go by the name or the GUID before unpacking the value.
const MemberRecord* Color1555Record() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XColor1555, color, Uint16),
  };
  static const MemberRecord kRecord = {"Color1555", kValueKind, sizeof(XColor1555), &GUID_Color1555, &g_XMathUnit, 4, 1, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Coord1fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XCoord1f, x, Float32),
  };
  static const MemberRecord kRecord = {"Coord1f", kValueKind, sizeof(XCoord1f), &GUID_Coord1f, &g_XMathUnit, 4, 1, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Coord2fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XCoord2f, x, Float32),
      XMATH_FIELD(XCoord2f, y, Float32),
  };
  static const MemberRecord kRecord = {"Coord2f", kValueKind, sizeof(XCoord2f), &GUID_Coord2f, &g_XMathUnit, 4, 2, 0, nullptr, kFields};
  return &kRecord;
}
// Coord3f, Normal3f and Vector3f list the same three Float32 fields, yet each has its own name,
// GUID and type object. Matching fields do not make two types the same here.
const MemberRecord* Coord3fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XCoord3f, x, Float32),
      XMATH_FIELD(XCoord3f, y, Float32),
      XMATH_FIELD(XCoord3f, z, Float32),
  };
  static const MemberRecord kRecord = {"Coord3f", kValueKind, sizeof(XCoord3f), &GUID_Coord3f, &g_XMathUnit, 4, 3, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Coord4fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XCoord4f, x, Float32),
      XMATH_FIELD(XCoord4f, y, Float32),
      XMATH_FIELD(XCoord4f, z, Float32),
      XMATH_FIELD(XCoord4f, w, Float32),
  };
  static const MemberRecord kRecord = {"Coord4f", kValueKind, sizeof(XCoord4f), &GUID_Coord4f, &g_XMathUnit, 4, 4, 0, nullptr, kFields};
  return &kRecord;
}
// The 16-bit coordinates carry 2 before the count, as the 8-bit ones below do, and not the 4 of
// the float types.
const MemberRecord* Coord1sRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XCoord1s, x, Int16),
  };
  static const MemberRecord kRecord = {"Coord1s", kValueKind, sizeof(XCoord1s), &GUID_Coord1s, &g_XMathUnit, 2, 1, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Coord2sRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XCoord2s, x, Int16),
      XMATH_FIELD(XCoord2s, y, Int16),
  };
  static const MemberRecord kRecord = {"Coord2s", kValueKind, sizeof(XCoord2s), &GUID_Coord2s, &g_XMathUnit, 2, 2, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Coord3sRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XCoord3s, x, Int16),
      XMATH_FIELD(XCoord3s, y, Int16),
      XMATH_FIELD(XCoord3s, z, Int16),
  };
  static const MemberRecord kRecord = {"Coord3s", kValueKind, sizeof(XCoord3s), &GUID_Coord3s, &g_XMathUnit, 2, 3, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Coord4sRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XCoord4s, x, Int16),
      XMATH_FIELD(XCoord4s, y, Int16),
      XMATH_FIELD(XCoord4s, z, Int16),
      XMATH_FIELD(XCoord4s, w, Int16),
  };
  static const MemberRecord kRecord = {"Coord4s", kValueKind, sizeof(XCoord4s), &GUID_Coord4s, &g_XMathUnit, 2, 4, 0, nullptr, kFields};
  return &kRecord;
}
// Int8 fields hold whole numbers from -128 to 127. The record carries no scale, so a reader gets
// the raw integers.
const MemberRecord* Coord1bRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XCoord1b, x, Int8),
  };
  static const MemberRecord kRecord = {"Coord1b", kValueKind, sizeof(XCoord1b), &GUID_Coord1b, &g_XMathUnit, 2, 1, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Coord2bRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XCoord2b, x, Int8),
      XMATH_FIELD(XCoord2b, y, Int8),
  };
  static const MemberRecord kRecord = {"Coord2b", kValueKind, sizeof(XCoord2b), &GUID_Coord2b, &g_XMathUnit, 2, 2, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Coord3bRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XCoord3b, x, Int8),
      XMATH_FIELD(XCoord3b, y, Int8),
      XMATH_FIELD(XCoord3b, z, Int8),
  };
  static const MemberRecord kRecord = {"Coord3b", kValueKind, sizeof(XCoord3b), &GUID_Coord3b, &g_XMathUnit, 2, 3, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Coord4bRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XCoord4b, x, Int8),
      XMATH_FIELD(XCoord4b, y, Int8),
      XMATH_FIELD(XCoord4b, z, Int8),
      XMATH_FIELD(XCoord4b, w, Int8),
  };
  static const MemberRecord kRecord = {"Coord4b", kValueKind, sizeof(XCoord4b), &GUID_Coord4b, &g_XMathUnit, 2, 4, 0, nullptr, kFields};
  return &kRecord;
}
// The normals start at two components, and so do the vectors; only colours and coordinates have
// one-component records.
const MemberRecord* Normal2fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XNormal2f, x, Float32),
      XMATH_FIELD(XNormal2f, y, Float32),
  };
  static const MemberRecord kRecord = {"Normal2f", kValueKind, sizeof(XNormal2f), &GUID_Normal2f, &g_XMathUnit, 4, 2, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Normal3fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XNormal3f, x, Float32),
      XMATH_FIELD(XNormal3f, y, Float32),
      XMATH_FIELD(XNormal3f, z, Float32),
  };
  static const MemberRecord kRecord = {"Normal3f", kValueKind, sizeof(XNormal3f), &GUID_Normal3f, &g_XMathUnit, 4, 3, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Normal4fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XNormal4f, x, Float32),
      XMATH_FIELD(XNormal4f, y, Float32),
      XMATH_FIELD(XNormal4f, z, Float32),
      XMATH_FIELD(XNormal4f, w, Float32),
  };
  static const MemberRecord kRecord = {"Normal4f", kValueKind, sizeof(XNormal4f), &GUID_Normal4f, &g_XMathUnit, 4, 4, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Normal2sRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XNormal2s, x, Int16),
      XMATH_FIELD(XNormal2s, y, Int16),
  };
  static const MemberRecord kRecord = {"Normal2s", kValueKind, sizeof(XNormal2s), &GUID_Normal2s, &g_XMathUnit, 2, 2, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Normal3sRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XNormal3s, x, Int16),
      XMATH_FIELD(XNormal3s, y, Int16),
      XMATH_FIELD(XNormal3s, z, Int16),
  };
  static const MemberRecord kRecord = {"Normal3s", kValueKind, sizeof(XNormal3s), &GUID_Normal3s, &g_XMathUnit, 2, 3, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Normal4sRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XNormal4s, x, Int16),
      XMATH_FIELD(XNormal4s, y, Int16),
      XMATH_FIELD(XNormal4s, z, Int16),
      XMATH_FIELD(XNormal4s, w, Int16),
  };
  static const MemberRecord kRecord = {"Normal4s", kValueKind, sizeof(XNormal4s), &GUID_Normal4s, &g_XMathUnit, 2, 4, 0, nullptr, kFields};
  return &kRecord;
}
// Agrees with Coord2b in its fields and in the 2 before the count; Vector2b has the same fields
// but a 4 there.
const MemberRecord* Normal2bRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XNormal2b, x, Int8),
      XMATH_FIELD(XNormal2b, y, Int8),
  };
  static const MemberRecord kRecord = {"Normal2b", kValueKind, sizeof(XNormal2b), &GUID_Normal2b, &g_XMathUnit, 2, 2, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Normal3bRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XNormal3b, x, Int8),
      XMATH_FIELD(XNormal3b, y, Int8),
      XMATH_FIELD(XNormal3b, z, Int8),
  };
  static const MemberRecord kRecord = {"Normal3b", kValueKind, sizeof(XNormal3b), &GUID_Normal3b, &g_XMathUnit, 2, 3, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Normal4bRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XNormal4b, x, Int8),
      XMATH_FIELD(XNormal4b, y, Int8),
      XMATH_FIELD(XNormal4b, z, Int8),
      XMATH_FIELD(XNormal4b, w, Int8),
  };
  static const MemberRecord kRecord = {"Normal4b", kValueKind, sizeof(XNormal4b), &GUID_Normal4b, &g_XMathUnit, 2, 4, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Vector2fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XVector2f, x, Float32),
      XMATH_FIELD(XVector2f, y, Float32),
  };
  static const MemberRecord kRecord = {"Vector2f", kValueKind, sizeof(XVector2f), &GUID_Vector2f, &g_XMathUnit, 4, 2, 0, nullptr, kFields};
  return &kRecord;
}
// The type is called Vector3f although the struct is XVector3. The function has to be named after
// the type, because the macro near the end forms Name##Record from the list; the struct name
// matters only inside the body. The matrix records follow the same pattern, with Matrix3f
// describing XMatrix3.
const MemberRecord* Vector3fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XVector3, x, Float32),
      XMATH_FIELD(XVector3, y, Float32),
      XMATH_FIELD(XVector3, z, Float32),
  };
  static const MemberRecord kRecord = {"Vector3f", kValueKind, sizeof(XVector3), &GUID_Vector3f, &g_XMathUnit, 4, 3, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Vector4fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XVector4f, x, Float32),
      XMATH_FIELD(XVector4f, y, Float32),
      XMATH_FIELD(XVector4f, z, Float32),
      XMATH_FIELD(XVector4f, w, Float32),
  };
  static const MemberRecord kRecord = {"Vector4f", kValueKind, sizeof(XVector4f), &GUID_Vector4f, &g_XMathUnit, 4, 4, 0, nullptr, kFields};
  return &kRecord;
}
// The 16-bit and 8-bit vectors carry 4 before the count, where the Coord and Normal types of the
// same field widths carry 2.
const MemberRecord* Vector2sRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XVector2s, x, Int16),
      XMATH_FIELD(XVector2s, y, Int16),
  };
  static const MemberRecord kRecord = {"Vector2s", kValueKind, sizeof(XVector2s), &GUID_Vector2s, &g_XMathUnit, 4, 2, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Vector3sRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XVector3s, x, Int16),
      XMATH_FIELD(XVector3s, y, Int16),
      XMATH_FIELD(XVector3s, z, Int16),
  };
  static const MemberRecord kRecord = {"Vector3s", kValueKind, sizeof(XVector3s), &GUID_Vector3s, &g_XMathUnit, 4, 3, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Vector4sRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XVector4s, x, Int16),
      XMATH_FIELD(XVector4s, y, Int16),
      XMATH_FIELD(XVector4s, z, Int16),
      XMATH_FIELD(XVector4s, w, Int16),
  };
  static const MemberRecord kRecord = {"Vector4s", kValueKind, sizeof(XVector4s), &GUID_Vector4s, &g_XMathUnit, 4, 4, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Vector2bRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XVector2b, x, Int8),
      XMATH_FIELD(XVector2b, y, Int8),
  };
  static const MemberRecord kRecord = {"Vector2b", kValueKind, sizeof(XVector2b), &GUID_Vector2b, &g_XMathUnit, 4, 2, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Vector3bRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XVector3b, x, Int8),
      XMATH_FIELD(XVector3b, y, Int8),
      XMATH_FIELD(XVector3b, z, Int8),
  };
  static const MemberRecord kRecord = {"Vector3b", kValueKind, sizeof(XVector3b), &GUID_Vector3b, &g_XMathUnit, 4, 3, 0, nullptr, kFields};
  return &kRecord;
}
const MemberRecord* Vector4bRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XVector4b, x, Int8),
      XMATH_FIELD(XVector4b, y, Int8),
      XMATH_FIELD(XVector4b, z, Int8),
      XMATH_FIELD(XVector4b, w, Int8),
  };
  static const MemberRecord kRecord = {"Vector4b", kValueKind, sizeof(XVector4b), &GUID_Vector4b, &g_XMathUnit, 4, 4, 0, nullptr, kFields};
  return &kRecord;
}
// The elements are listed row by row, the first digit being the row, and each is a field of its
// own. The record has no row level: the element in row 2, column 3 is simply the sixth entry, m23.
const MemberRecord* Matrix3fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XMatrix3, m11, Float32),
      XMATH_FIELD(XMatrix3, m12, Float32),
      XMATH_FIELD(XMatrix3, m13, Float32),
      XMATH_FIELD(XMatrix3, m21, Float32),
      XMATH_FIELD(XMatrix3, m22, Float32),
      XMATH_FIELD(XMatrix3, m23, Float32),
      XMATH_FIELD(XMatrix3, m31, Float32),
      XMATH_FIELD(XMatrix3, m32, Float32),
      XMATH_FIELD(XMatrix3, m33, Float32),
  };
  static const MemberRecord kRecord = {"Matrix3f", kValueKind, sizeof(XMatrix3), &GUID_Matrix3f, &g_XMathUnit, 4, 9, 0, nullptr, kFields};
  return &kRecord;
}
// Four rows of three give the count 4 * 3 = 12. The list runs in the same order in which the text
// output writes this matrix.
const MemberRecord* Matrix43fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XMatrix43, m11, Float32),
      XMATH_FIELD(XMatrix43, m12, Float32),
      XMATH_FIELD(XMatrix43, m13, Float32),
      XMATH_FIELD(XMatrix43, m21, Float32),
      XMATH_FIELD(XMatrix43, m22, Float32),
      XMATH_FIELD(XMatrix43, m23, Float32),
      XMATH_FIELD(XMatrix43, m31, Float32),
      XMATH_FIELD(XMatrix43, m32, Float32),
      XMATH_FIELD(XMatrix43, m33, Float32),
      XMATH_FIELD(XMatrix43, m41, Float32),
      XMATH_FIELD(XMatrix43, m42, Float32),
      XMATH_FIELD(XMatrix43, m43, Float32),
  };
  static const MemberRecord kRecord = {"Matrix43f", kValueKind, sizeof(XMatrix43), &GUID_Matrix43f, &g_XMathUnit, 4, 12, 0, nullptr, kFields};
  return &kRecord;
}
// The fourth column brings the count to 16 and shifts the positions: m21 is the fifth entry here
// but the fourth in Matrix43f. Code that handles both matrices should find elements by name or
// offset, not by index.
const MemberRecord* Matrix4fRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XMatrix4, m11, Float32),
      XMATH_FIELD(XMatrix4, m12, Float32),
      XMATH_FIELD(XMatrix4, m13, Float32),
      XMATH_FIELD(XMatrix4, m14, Float32),
      XMATH_FIELD(XMatrix4, m21, Float32),
      XMATH_FIELD(XMatrix4, m22, Float32),
      XMATH_FIELD(XMatrix4, m23, Float32),
      XMATH_FIELD(XMatrix4, m24, Float32),
      XMATH_FIELD(XMatrix4, m31, Float32),
      XMATH_FIELD(XMatrix4, m32, Float32),
      XMATH_FIELD(XMatrix4, m33, Float32),
      XMATH_FIELD(XMatrix4, m34, Float32),
      XMATH_FIELD(XMatrix4, m41, Float32),
      XMATH_FIELD(XMatrix4, m42, Float32),
      XMATH_FIELD(XMatrix4, m43, Float32),
      XMATH_FIELD(XMatrix4, m44, Float32),
  };
  static const MemberRecord kRecord = {"Matrix4f", kValueKind, sizeof(XMatrix4), &GUID_Matrix4f, &g_XMathUnit, 4, 16, 0, nullptr, kFields};
  return &kRecord;
}
// The fields lie at 0, 4, 8 and 12 in a 16-byte struct. Radius appears as an ordinary Float32;
// that a negative value marks the empty sphere is not expressed in the record, so code that writes
// the field through it must respect that rule itself.
const MemberRecord* BoundSphereRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XBoundSphere, x, Float32),
      XMATH_FIELD(XBoundSphere, y, Float32),
      XMATH_FIELD(XBoundSphere, z, Float32),
      XMATH_FIELD(XBoundSphere, Radius, Float32),
  };
  static const MemberRecord kRecord = {"BoundSphere", kValueKind, sizeof(XBoundSphere), &GUID_BoundSphere, &g_XMathUnit, 4, 4, 0, nullptr, kFields};
  return &kRecord;
}
// Both corners are spelled out as six floats instead of two Vector3f fields. Like the other
// records here, this one refers to primitive types alone, so building one math type never triggers
// building another.
const MemberRecord* BoundBoxRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XBoundBox, min_x, Float32),
      XMATH_FIELD(XBoundBox, min_y, Float32),
      XMATH_FIELD(XBoundBox, min_z, Float32),
      XMATH_FIELD(XBoundBox, max_x, Float32),
      XMATH_FIELD(XBoundBox, max_y, Float32),
      XMATH_FIELD(XBoundBox, max_z, Float32),
  };
  static const MemberRecord kRecord = {"BoundBox", kValueKind, sizeof(XBoundBox), &GUID_BoundBox, &g_XMathUnit, 4, 6, 0, nullptr, kFields};
  return &kRecord;
}
// Six floats fill bytes 0 to 23 and Parallel sits at 24. The recorded size is 28 because the
// struct is padded to a multiple of four, so the field sizes do not add up to it.
const MemberRecord* FrustumRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XFrustum, Left, Float32),
      XMATH_FIELD(XFrustum, Right, Float32),
      XMATH_FIELD(XFrustum, Top, Float32),
      XMATH_FIELD(XFrustum, Bottom, Float32),
      XMATH_FIELD(XFrustum, Front, Float32),
      XMATH_FIELD(XFrustum, Back, Float32),
      XMATH_FIELD(XFrustum, Parallel, Boolean),
  };
  static const MemberRecord kRecord = {"Frustum", kValueKind, sizeof(XFrustum), &GUID_Frustum, &g_XMathUnit, 4, 7, 0, nullptr, kFields};
  return &kRecord;
}
// The last field is a Boolean, so the seven entries cannot be read as an array of floats; the type
// object in each entry tells how to read it.
const MemberRecord* RayRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XRay, Pos_x, Float32),
      XMATH_FIELD(XRay, Pos_y, Float32),
      XMATH_FIELD(XRay, Pos_z, Float32),
      XMATH_FIELD(XRay, Dir_x, Float32),
      XMATH_FIELD(XRay, Dir_y, Float32),
      XMATH_FIELD(XRay, Dir_z, Float32),
      XMATH_FIELD(XRay, Infinite, Boolean),
  };
  static const MemberRecord kRecord = {"Ray", kValueKind, sizeof(XRay), &GUID_Ray, &g_XMathUnit, 4, 7, 0, nullptr, kFields};
  return &kRecord;
}
// Lists the same four fields as Vector4f; the name and the GUID mark it as a quaternion.
const MemberRecord* QuatRecord() {
  static const MemberRecord kFields[] = {
      XMATH_FIELD(XQuat, x, Float32),
      XMATH_FIELD(XQuat, y, Float32),
      XMATH_FIELD(XQuat, z, Float32),
      XMATH_FIELD(XQuat, w, Float32),
  };
  static const MemberRecord kRecord = {"Quat", kValueKind, sizeof(XQuat), &GUID_Quat, &g_XMathUnit, 4, 4, 0, nullptr, kFields};
  return &kRecord;
}

#undef XMATH_FIELD

}  // namespace

// Writes the constructor and Instance() of one type object. s_Type is built on the first call, and
// later calls return the same pointer. Each name in the list needs a Record() function above, and
// a missing one fails to compile. The object is static, so callers share it and must not delete
// it.
#define XMATH_VALUE_TYPE_INFO(Name)                                    \
  X##Name##TypeInfo::X##Name##TypeInfo() : ValueTypeInfo(Name##Record()) {} \
  X##Name##TypeInfo* X##Name##TypeInfo::Instance() {                  \
    static X##Name##TypeInfo s_Type;                                   \
    return &s_Type;                                                    \
  }

// These definitions stand outside the unnamed namespaces because a class member has to be defined
// in a namespace that encloses its class.
XMATH_VALUE_TYPES(XMATH_VALUE_TYPE_INFO)

#undef XMATH_VALUE_TYPE_INFO

namespace {

// Builds the objects at static start-up in their fixed order, so their type numbers follow it.
struct BuildInOrder {
  // The returned pointers are dropped, since the calls matter only for the construction they
  // trigger. A type that other start-up code has already requested is not built again; the
  // remaining ones still follow in list order.
  BuildInOrder() {
#define XMATH_BUILD_TYPE_INFO(Name) X##Name##TypeInfo::Instance();
    // The list that generated the definitions also drives these calls, so a type added to it gets
    // both. A name added at the end leaves the earlier types in their places, while one inserted
    // in the middle moves those after it.
    XMATH_VALUE_TYPES(XMATH_BUILD_TYPE_INFO)
#undef XMATH_BUILD_TYPE_INFO
  }
} g_BuildInOrder;

}  // namespace

}  // namespace XMath
