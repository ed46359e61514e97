/*
 * Defines the container classes the tests work on and describes them to the type system. For most
 * of them, constant records hold the name, offset, number and type of the fields; the class's
 * InitClass turns these into descriptors and ends with XContainerClass::Initialize. Empty and
 * ArchiveProbe add no descriptors, and ArchiveProbe writes and reads its members by hand. Two
 * compound value types are built first because field records point at them.
 * RegisterXCtrTestClasses finally hands the classes to ZelRegisterClass.
 */
#include "XCtrTestClasses.h"

#include <cstddef>
#include <cstring>

#include "XBase/PrimitiveTypes.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XCtrUnit.h"
#include "XMath/XMathTypeInfo.h"

using namespace XBase;

namespace CtrTest {

ZEL_GUID(CLSID_CtrTestAllKinds, 0xdf6032cd, 0x9f08, 0x44a7, 0x87, 0x55, 0x5c, 0x0f, 0x4f, 0x57, 0x32, 0xe3);
ZEL_GUID(CLSID_CtrTestVersionedBase, 0xb44a2d79, 0x01c5, 0x412b, 0x9d, 0x75, 0x30, 0x1c, 0x3a, 0xb5, 0x31, 0xd8);
ZEL_GUID(CLSID_CtrTestVersionedDerived, 0x3a4f77ec, 0x715d, 0x42fd, 0xb2, 0x7d, 0xf2, 0x51, 0xf8, 0xe3, 0x6e, 0x5a);
ZEL_GUID(CLSID_CtrTestEmpty, 0xc77a4529, 0xd959, 0x479c, 0xb5, 0xa1, 0x2b, 0x51, 0x54, 0x57, 0x2d, 0xd7);
ZEL_GUID(CLSID_CtrTestMathKinds, 0x47131fcb, 0xc24e, 0x4077, 0xba, 0x0f, 0x06, 0x35, 0xa0, 0x1b, 0x31, 0x0d);
ZEL_GUID(CLSID_CtrTestPicture, 0x5d0c8a21, 0x3e7b, 0x4f19, 0x9a, 0x42, 0x7c, 0x11, 0xe8, 0x03, 0x6b, 0x94);
ZEL_GUID(CLSID_CtrTestGroup, 0x1f6e3b70, 0xa2d4, 0x4c8e, 0x8b, 0x5f, 0x23, 0x90, 0x4d, 0xc7, 0x1e, 0x58);
ZEL_GUID(CLSID_CtrTestArchiveProbe, 0x89e2f492, 0x191b, 0x4b37, 0x94, 0x27, 0xa9, 0xdb, 0x33, 0xb9, 0xb5, 0x78);

// ---- Compound types -----------------------------------------------------------------------

namespace {
// Names the field after the member and takes its place from offsetof. The offset is stored in 16
// bits, so a member must start below 65536.
#define FIELD(T, f, type) {#f, 0, static_cast<uint16_t>(offsetof(T, f)), type, nullptr, 0, 0, 0, nullptr, nullptr}
const MemberRecord kVec3Fields[] = {FIELD(Vec3, x, Float32TypeInfo::Instance()),
                                    FIELD(Vec3, y, Float32TypeInfo::Instance()),
                                    FIELD(Vec3, z, Float32TypeInfo::Instance())};
const MemberRecord kRgbaFields[] = {FIELD(Rgba, r, Uint8TypeInfo::Instance()), FIELD(Rgba, g, Uint8TypeInfo::Instance()),
                                    FIELD(Rgba, b, Uint8TypeInfo::Instance()), FIELD(Rgba, a, Uint8TypeInfo::Instance())};
#undef FIELD
const _ZELGUID kVec3Id = {0x7e571001, 0, 0, {0}};
const _ZELGUID kRgbaId = {0x7e571002, 0, 0, {0}};
// The field table is passed as a bare pointer, so the 3 has to match the entries of kVec3Fields,
// as the 4 does for kRgbaFields below. Adding a component means changing both the table and the
// number.
const MemberRecord kVec3Record = {"Vec3", MakeKind(kCategoryValue, kTypeCompound), sizeof(Vec3), &kVec3Id,
                                  nullptr, 4, 3, 0, nullptr, kVec3Fields};
const MemberRecord kRgbaRecord = {"Rgba", MakeKind(kCategoryValue, kTypeCompound), sizeof(Rgba), &kRgbaId,
                                  nullptr, 1, 4, 0, nullptr, kRgbaFields};
// The field records of pos and colour take the addresses of these objects, so they stand ahead of
// them.
ValueTypeInfo g_Vec3(&kVec3Record);
ValueTypeInfo g_Rgba(&kRgbaRecord);
}  // namespace

ValueTypeInfo* Vec3Type() { return &g_Vec3; }
ValueTypeInfo* RgbaType() { return &g_Rgba; }

// The table travels without a length, so the null entry marks its end and new names go in front of
// it.
const char* const kLandNames[] = {"kLandRefType_ElectRand", "kLandRefType_QuickRand", "kLandRefType_FixedRand",
                                  "kLandRefType_Maze",      "kLandRefType_Cavern",    "kLandRefType_Fortified",
                                  nullptr};

// ---- AllKinds -----------------------------------------------------------------------------

namespace {
const XSubTypeRecord g_SubType_LandRefType = {"LandRefType", nullptr, kLandNames};
const XSubTypeRecord g_SubType_AllKinds = {"AllKinds", nullptr, nullptr};

// SF builds a record named k_ plus the member, so SF(bool, b, 0, ...) gives k_b for the field "b".
// V is the type a value has in getters and setters: compound types travel as const void*, strings
// by reference. i32, land, child, name and pos have accessor functions; the others pass null for
// both. MF makes array records, which have neither accessors nor a default. Numbers run from 0 to
// 23 across both macros without a gap, so a new field takes 24.
XCTR_BEGIN_FIELD_RECORDS
#define SF(V, member, num, type, sub, get, set, def)                                                      \
  const XSFFieldRecord<V> k_##member = {                                                                 \
      {#member, XCTR_FIELD_OFFSET(AllKinds, member), num, kXFieldStandard, type, sub, nullptr}, get, set, \
      def};
SF(bool, b, 0, BooleanTypeInfo::Instance(), nullptr, nullptr, nullptr, XFieldDefault(true))
SF(uint8_t, u8, 1, Uint8TypeInfo::Instance(), nullptr, nullptr, nullptr, XFieldDefault(uint8_t{200}))
SF(int8_t, i8, 2, Int8TypeInfo::Instance(), nullptr, nullptr, nullptr, XFieldDefault(int8_t{-3}))
SF(uint16_t, u16, 3, Uint16TypeInfo::Instance(), nullptr, nullptr, nullptr, 0)
SF(int16_t, i16, 4, Int16TypeInfo::Instance(), nullptr, nullptr, nullptr, 0)
SF(uint32_t, u32, 5, Uint32TypeInfo::Instance(), nullptr, nullptr, nullptr, 0)
SF(int32_t, i32, 6, Int32TypeInfo::Instance(), nullptr, XCTR_GETTER(AllKinds, GetI32, int32_t),
   XCTR_SETTER(AllKinds, SetI32, int32_t), XFieldDefault(int32_t{-7}))
SF(uint64_t, u64, 7, Uint64TypeInfo::Instance(), nullptr, nullptr, nullptr, 0)
SF(int64_t, i64, 8, Int64TypeInfo::Instance(), nullptr, nullptr, nullptr, 0)
SF(float, f32, 9, Float32TypeInfo::Instance(), nullptr, nullptr, nullptr, XFieldDefault(1.5f))
SF(double, f64, 10, Float64TypeInfo::Instance(), nullptr, nullptr, nullptr, XFieldDefault(-2.25))
SF(uint32_t, land, 11, EnumTypeInfo::Instance(), &g_SubType_LandRefType, XCTR_GETTER(AllKinds, GetLand, uint32_t),
   XCTR_SETTER(AllKinds, SetLand, uint32_t), XFieldDefault(uint32_t{kMaze}))
SF(uint32_t, bits32, 12, Bitfield32TypeInfo::Instance(), nullptr, nullptr, nullptr, 0)
SF(uint64_t, bits64, 13, Bitfield64TypeInfo::Instance(), nullptr, nullptr, nullptr, 0)
SF(void*, ptr, 14, PointerTypeInfo::Instance(), nullptr, nullptr, nullptr, 0)
SF(XContainer*, child, 15, XCtr::ContainerTypeInfo::Instance(), &g_SubType_AllKinds,
   XCTR_GETTER(AllKinds, GetChild, XContainer*), XCTR_SETTER(AllKinds, SetChild, XContainer*), 0)
SF(ZelIUnknown*, object, 16, InterfaceTypeInfo::Instance(), nullptr, nullptr, nullptr, 0)
SF(const XString&, name, 17, StringTypeInfo::Instance(), nullptr, XCTR_GETTER(AllKinds, GetName, const XString&),
   XCTR_SETTER(AllKinds, SetName, const XString&), 0)
SF(const void*, pos, 18, &g_Vec3, nullptr, XCTR_GETTER(AllKinds, GetPos, const void*),
   XCTR_SETTER(AllKinds, SetPos, const void*), 0)
SF(const void*, colour, 19, &g_Rgba, nullptr, nullptr, nullptr, 0)
#undef SF
#define MF(member, num, type)                                                                                 \
  const XFieldRecord k_##member = {#member, XCTR_FIELD_OFFSET(AllKinds, member), num,                       \
                                   kXFieldStandard | kXFieldArray, type, nullptr, nullptr};
MF(bytes, 20, Uint8TypeInfo::Instance())
MF(shorts, 21, Uint16TypeInfo::Instance())
MF(names, 22, StringTypeInfo::Instance())
MF(children, 23, XCtr::ContainerTypeInfo::Instance())
#undef MF
XCTR_END_FIELD_RECORDS
}  // namespace

ZEL_CLASS_RECORD(AllKinds, "AllKinds", CLSID_CtrTestAllKinds, &g_XCtrUnit, 0);
XContainerClass AllKinds::s_Class(&s_AllKinds_Record, XContainer::StaticClass(), &ZelFactory<AllKinds>,
                                  kZelCategoryContainer, &AllKinds::InitClass);

// The cast holds because s_Class is an XContainerClass. Every InitClass here adds its descriptors
// first and calls Initialize last. The descriptor has to fit its record: k_u16 is a uint16_t
// record and goes to the Uint16 descriptor.
ZelResult AllKinds::InitClass(ZelClass* zcls) {
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFBoolDescriptor::Create(cls, &k_b);
  XSFUint8Descriptor::Create(cls, &k_u8);
  XSFInt8Descriptor::Create(cls, &k_i8);
  XSFUint16Descriptor::Create(cls, &k_u16);
  XSFInt16Descriptor::Create(cls, &k_i16);
  XSFUint32Descriptor::Create(cls, &k_u32);
  XSFInt32Descriptor::Create(cls, &k_i32);
  XSFUint64Descriptor::Create(cls, &k_u64);
  XSFInt64Descriptor::Create(cls, &k_i64);
  XSFFloat32Descriptor::Create(cls, &k_f32);
  XSFFloat64Descriptor::Create(cls, &k_f64);
  XSFEnumDescriptor::Create(cls, &k_land);
  XSFBitfield32Descriptor::Create(cls, &k_bits32);
  XSFBitfield64Descriptor::Create(cls, &k_bits64);
  XSFPointerDescriptor::Create(cls, &k_ptr);
  XSFCtrDescriptor::Create(cls, &k_child);
  XSFInterfaceDescriptor::Create(cls, &k_object);
  // The records of name and pos carry 0 as their default, so the real ones, "nobody" and the
  // vector (0, 1, 0), are set on the descriptors instead.
  XSFStringDescriptor::Create(cls, &k_name)->SetDefault(XString("nobody"));
  const Vec3 up{0, 1, 0};
  XSFVector3fDescriptor::Create(cls, &k_pos)->SetDefault(&up);
  XSFColor4ubDescriptor::Create(cls, &k_colour);
  XMFUint8Descriptor::Create(cls, &k_bytes);
  XMFUint16Descriptor::Create(cls, &k_shorts);
  XMFStringDescriptor::Create(cls, &k_names);
  XMFCtrDescriptor::Create(cls, &k_children);
  return XContainerClass::Initialize(cls);
}

// ---- Versioned pair -----------------------------------------------------------------------

namespace {
// An attribute pairs a value with its type name, and the version is text rather than a number.
// Lists of attributes and of groups carry no length and end with a pair of nulls.
const Attribute kFrom2[] = {{"2", "FromVersion"}, {nullptr, nullptr}};
const Attribute kFrom3[] = {{"3", "FromVersion"}, {nullptr, nullptr}};
const Attribute kDescription[] = {{"Not about streaming", nullptr}, {nullptr, nullptr}};
// Schema comes second here, after a group that has nothing to do with versions, so it has to be
// found by name and not by position.
const AttributeGroup kSchema2[] = {{"Description", kDescription}, {"Schema", kFrom2}, {nullptr, nullptr}};
const AttributeGroup kSchema3[] = {{"Schema", kFrom3}, {nullptr, nullptr}};
const AttributeGroup kObsolete2[] = {{"Obsolete", kFrom2}, {nullptr, nullptr}};

// Base and Derived only go into the record names, to keep the two sets apart; the offset argument
// names the real class. Field numbers start again at 0 in the derived class. gone has no member
// offset, so its 0 is a filler and not a place to read or write. As marked, the derived part holds
// d0, d1 and gone in version 1, d0 and d1 in version 2, and d0, d1 and later in version 3; runtime
// is in none of them.
XCTR_BEGIN_FIELD_RECORDS
#define VF(Class, member, num, flags, groups, offset)                                                 \
  const XSFFieldRecord<int32_t> k_##Class##_##member = {                                              \
      {#member, offset, num, flags, Int32TypeInfo::Instance(), nullptr, groups}, nullptr, nullptr, 0};
VF(Base, first, 0, kXFieldStandard, nullptr, XCTR_FIELD_OFFSET(VersionedBase, first))
VF(Base, second, 1, kXFieldStandard, kSchema2, XCTR_FIELD_OFFSET(VersionedBase, second))
VF(Derived, d0, 0, kXFieldStandard, nullptr, XCTR_FIELD_OFFSET(VersionedDerived, d0))
VF(Derived, d1, 1, kXFieldStandard, nullptr, XCTR_FIELD_OFFSET(VersionedDerived, d1))
VF(Derived, gone, 2, kXFieldStandard | kXFieldObsolete, kObsolete2, 0)
VF(Derived, runtime, 3, kXFieldStandard | kXFieldNotStreamed, nullptr, XCTR_FIELD_OFFSET(VersionedDerived, runtime))
VF(Derived, later, 4, kXFieldStandard, kSchema3, XCTR_FIELD_OFFSET(VersionedDerived, later))
#undef VF
XCTR_END_FIELD_RECORDS
}  // namespace

// The last number is the class version: 2 here and 3 for the derived class, each equal to the
// highest FromVersion among its fields. A field added with a newer FromVersion needs this raised
// along with it.
ZEL_CLASS_RECORD(VersionedBase, "VersionedBase", CLSID_CtrTestVersionedBase, &g_XCtrUnit, 2);
XContainerClass VersionedBase::s_Class(&s_VersionedBase_Record, XContainer::StaticClass(),
                                       &ZelFactory<VersionedBase>, kZelCategoryContainer, &VersionedBase::InitClass);
ZEL_CLASS_RECORD(VersionedDerived, "VersionedDerived", CLSID_CtrTestVersionedDerived, &g_XCtrUnit, 3);
XContainerClass VersionedDerived::s_Class(&s_VersionedDerived_Record, VersionedBase::StaticClass(),
                                          &ZelFactory<VersionedDerived>, kZelCategoryContainer,
                                          &VersionedDerived::InitClass);

ZelResult VersionedBase::InitClass(ZelClass* zcls) {
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFInt32Descriptor::Create(cls, &k_Base_first);
  XSFInt32Descriptor::Create(cls, &k_Base_second);
  return XContainerClass::Initialize(cls);
}

// Adds the derived class's own fields alone; first and second belong to the parent named in
// s_Class. gone gets a descriptor like the rest, so the class still knows the field its obsolete
// mark belongs to.
ZelResult VersionedDerived::InitClass(ZelClass* zcls) {
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFInt32Descriptor::Create(cls, &k_Derived_d0);
  XSFInt32Descriptor::Create(cls, &k_Derived_d1);
  XSFInt32Descriptor::Create(cls, &k_Derived_gone);
  XSFInt32Descriptor::Create(cls, &k_Derived_runtime);
  XSFInt32Descriptor::Create(cls, &k_Derived_later);
  return XContainerClass::Initialize(cls);
}

// ---- Empty --------------------------------------------------------------------------------

ZEL_CLASS_RECORD(Empty, "Empty", CLSID_CtrTestEmpty, &g_XCtrUnit, 0);
// With no fields to add, the class uses Initialize itself as its init function. ArchiveProbe::Read
// relies on this class holding no references.
XContainerClass Empty::s_Class(&s_Empty_Record, XContainer::StaticClass(), &ZelFactory<Empty>,
                               kZelCategoryContainer, &XContainerClass::Initialize);

// ---- Picture and Group --------------------------------------------------------------------

namespace {
// These records carry the class in their names because Picture and Group both have a name field,
// and k_name is already taken by AllKinds.
XCTR_BEGIN_FIELD_RECORDS
const XSFFieldRecord<const XString&> k_Picture_name = {
    {"name", XCTR_FIELD_OFFSET(Picture, name), 0, kXFieldStandard, StringTypeInfo::Instance(), nullptr, nullptr},
    nullptr, nullptr, 0};
const XSFFieldRecord<uint16_t> k_Picture_width = {
    {"width", XCTR_FIELD_OFFSET(Picture, width), 1, kXFieldStandard, Uint16TypeInfo::Instance(), nullptr, nullptr},
    nullptr, nullptr, 0};
const XSFFieldRecord<uint16_t> k_Picture_height = {
    {"height", XCTR_FIELD_OFFSET(Picture, height), 2, kXFieldStandard, Uint16TypeInfo::Instance(), nullptr, nullptr},
    nullptr, nullptr, 0};
const XFieldRecord k_Picture_pixels = {"pixels", XCTR_FIELD_OFFSET(Picture, pixels), 3, kXFieldStandard | kXFieldArray,
                                       Uint8TypeInfo::Instance(), nullptr, nullptr};
const XSFFieldRecord<const XString&> k_Group_name = {
    {"name", XCTR_FIELD_OFFSET(Group, name), 0, kXFieldStandard, StringTypeInfo::Instance(), nullptr, nullptr},
    nullptr, nullptr, 0};
// The text must equal the class name given in ZEL_CLASS_RECORD. Here the class names itself, so
// groups can hold further groups and form a tree.
const XSubTypeRecord k_Group_children_Ref = {"Group", &kXSubTypeHoldsNamedClass, nullptr};
const XFieldRecord k_Group_children = {"children", XCTR_FIELD_OFFSET(Group, children), 1,
                                       kXFieldStandard | kXFieldArray, XCtr::ContainerTypeInfo::Instance(),
                                       &k_Group_children_Ref, nullptr};
const XSubTypeRecord k_Group_pictures_Ref = {"Picture", &kXSubTypeHoldsNamedClass, nullptr};
const XFieldRecord k_Group_pictures = {"pictures", XCTR_FIELD_OFFSET(Group, pictures), 2,
                                       kXFieldStandard | kXFieldArray, XCtr::ContainerTypeInfo::Instance(),
                                       &k_Group_pictures_Ref, nullptr};
XCTR_END_FIELD_RECORDS
}  // namespace

ZEL_CLASS_RECORD(Picture, "Picture", CLSID_CtrTestPicture, &g_XCtrUnit, 0);
XContainerClass Picture::s_Class(&s_Picture_Record, XContainer::StaticClass(), &ZelFactory<Picture>,
                                 kZelCategoryContainer, &Picture::InitClass);
ZEL_CLASS_RECORD(Group, "Group", CLSID_CtrTestGroup, &g_XCtrUnit, 0);
XContainerClass Group::s_Class(&s_Group_Record, XContainer::StaticClass(), &ZelFactory<Group>,
                               kZelCategoryContainer, &Group::InitClass);

ZelResult Picture::InitClass(ZelClass* zcls) {
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFStringDescriptor::Create(cls, &k_Picture_name);
  XSFUint16Descriptor::Create(cls, &k_Picture_width);
  XSFUint16Descriptor::Create(cls, &k_Picture_height);
  XMFUint8Descriptor::Create(cls, &k_Picture_pixels);
  return XContainerClass::Initialize(zcls);
}

ZelResult Group::InitClass(ZelClass* zcls) {
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFStringDescriptor::Create(cls, &k_Group_name);
  XMFCtrDescriptor::Create(cls, &k_Group_children);
  XMFCtrDescriptor::Create(cls, &k_Group_pictures);
  return XContainerClass::Initialize(zcls);
}

// ---- MathKinds ----------------------------------------------------------------------------

namespace {
// The math values all travel as const void*, so the compiler cannot catch a mismatch: the member,
// the type info here and the descriptor in InitClass have to be changed together.
XCTR_BEGIN_FIELD_RECORDS
#define MV(member, num, type)                                                                             \
  const XSFFieldRecord<const void*> k_Math_##member = {                                                  \
      {#member, XCTR_FIELD_OFFSET(MathKinds, member), num, kXFieldStandard, type, nullptr, nullptr}, nullptr, \
      nullptr, 0};
MV(vector3, 0, XMath::XVector3fTypeInfo::Instance())
MV(matrix4, 1, XMath::XMatrix4fTypeInfo::Instance())
MV(matrix43, 2, XMath::XMatrix43fTypeInfo::Instance())
MV(colour4f, 3, XMath::XColor4fTypeInfo::Instance())
MV(colour4ub, 4, XMath::XColor4ubTypeInfo::Instance())
MV(frustum, 5, XMath::XFrustumTypeInfo::Instance())
MV(ray, 6, XMath::XRayTypeInfo::Instance())
MV(quat, 7, XMath::XQuatTypeInfo::Instance())
#undef MV
const XFieldRecord k_Math_points = {"points", XCTR_FIELD_OFFSET(MathKinds, points), 8, kXFieldStandard | kXFieldArray,
                                    XMath::XVector3fTypeInfo::Instance(), nullptr, nullptr};
XCTR_END_FIELD_RECORDS
}  // namespace

ZEL_CLASS_RECORD(MathKinds, "MathKinds", CLSID_CtrTestMathKinds, &g_XCtrUnit, 0);
XContainerClass MathKinds::s_Class(&s_MathKinds_Record, XContainer::StaticClass(), &ZelFactory<MathKinds>,
                                   kZelCategoryContainer, &MathKinds::InitClass);

// Clears whole objects, padding included, so fresh instances have the same bytes in these members.
// Zero is not identity: quat and the matrices start with all parts 0. points is left to its own
// constructor, as memset suits plain data and must not be used on a member that owns memory.
MathKinds::MathKinds() {
  std::memset(&vector3, 0, sizeof vector3);
  std::memset(&matrix4, 0, sizeof matrix4);
  std::memset(&matrix43, 0, sizeof matrix43);
  std::memset(&colour4f, 0, sizeof colour4f);
  std::memset(&colour4ub, 0, sizeof colour4ub);
  std::memset(&frustum, 0, sizeof frustum);
  std::memset(&ray, 0, sizeof ray);
  std::memset(&quat, 0, sizeof quat);
}

ZelResult MathKinds::InitClass(ZelClass* zcls) {
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFVector3fDescriptor::Create(cls, &k_Math_vector3);
  XSFMatrix4fDescriptor::Create(cls, &k_Math_matrix4);
  XSFMatrix43fDescriptor::Create(cls, &k_Math_matrix43);
  XSFColor4fDescriptor::Create(cls, &k_Math_colour4f);
  XSFColor4ubDescriptor::Create(cls, &k_Math_colour4ub);
  XSFFrustumDescriptor::Create(cls, &k_Math_frustum);
  XSFRayDescriptor::Create(cls, &k_Math_ray);
  XSFQuatDescriptor::Create(cls, &k_Math_quat);
  XMFVector3fDescriptor::Create(cls, &k_Math_points);
  return XContainerClass::Initialize(cls);
}

// ---- ArchiveProbe -------------------------------------------------------------------------

ZEL_CLASS_RECORD(ArchiveProbe, "ArchiveProbe", CLSID_CtrTestArchiveProbe, &g_XCtrUnit, 0);
// No descriptors are added, so the members pass through a stream by the Write and Read functions
// below and not by field records.
XContainerClass ArchiveProbe::s_Class(&s_ArchiveProbe_Record, XContainer::StaticClass(), &ZelFactory<ArchiveProbe>,
                                      kZelCategoryContainer, &XContainerClass::Initialize);
// Shared by all probes and called at the start of each Read, before that Read takes anything from
// the stream. It stays set until replaced, so a test that sets it should clear it again.
std::function<void(ArchiveProbe*, IXObjectInputStream*)> ArchiveProbe::s_OnRead;

// The order and names of these calls are the format, and Read must ask for the same sequence. On a
// TapeOutputStream they make 11 items: count, block, three objects, three strings and three guids.
ZelResult ArchiveProbe::Write(IXObjectOutputStream* out) {
  ZelResult r = ZEL_OK;
  // Keeps the first failure and lets the later calls run anyway. With failFrom 3 on a
  // TapeOutputStream, count, block and none are recorded, other fails, the rest are still tried
  // and fail, and that first error is returned.
  auto step = [&r](ZelResult x) {
    if (r >= 0 && x < 0) r = x;
  };
  step(out->WriteCount(static_cast<uint32_t>(block.size()), "count"));
  step(out->WriteData(block.data(), static_cast<uint32_t>(block.size()), "block"));
  // A null, then one object twice, so both null and shared objects pass through the stream; Read
  // expects null and two equal pointers.
  step(out->WriteObject(nullptr, "none", false));
  step(out->WriteObject(other.Get(), "other", false));
  step(out->WriteObject(other.Get(), "again", false));
  step(out->WriteString(first, "first", false));
  step(out->WriteString(second, "second", false));
  step(out->WriteString(first, "third", false));
  step(out->WriteGuids(guids, 3, "guids", false));
  return r;
}

ZelResult ArchiveProbe::Read(IXObjectInputStream* in) {
  if (s_OnRead) s_OnRead(this, in);
  ZelResult r = ZEL_OK;
  auto step = [&r](ZelResult x) {
    if (r >= 0 && x < 0) r = x;
  };
  uint32_t count = 0;
  step(in->ReadCount(&count, "count"));
  // block is resized before data() is taken, as resizing can move the storage and ReadData fills
  // count bytes of it. After a failed count the block keeps its old size.
  if (r >= 0) block.resize(count);
  step(in->ReadData(block.data(), count, "block"));
  // These start as null so that a failed read, which may leave them untouched, gives the release
  // loop nothing to release.
  IXSerializable* none = nullptr;
  IXSerializable* a = nullptr;
  IXSerializable* b = nullptr;
  step(in->ReadObject(&none, "none"));
  step(in->ReadObject(&a, "other"));
  step(in->ReadObject(&b, "again"));
  if (r >= 0 && (none || a != b)) r = ZEL_E_FAIL;  // the same object both times
  // The reference is held outside any field descriptor, where nothing could break a cycle:
  // only a container without references is accepted.
  if (r >= 0 && a && a->GetClass() != Empty::StaticClass()) r = ZEL_E_FAIL;
  // The cast holds because a is null or exactly an Empty here. other is assigned before the loop
  // drops the references from ReadObject, so the object is still alive at this point. After a
  // failure other keeps its old value.
  if (r >= 0) other = static_cast<XContainer*>(a);
  // Runs after a failure too. When a and b are the same object, the two reads gave two references
  // to it, and both are released.
  for (IXSerializable* o : {none, a, b})
    if (o) o->Release();
  // third is read to stay in step with Write and then dropped; without it the guid read would meet
  // a string.
  XString third;
  step(in->ReadString(&first, "first"));
  step(in->ReadString(&second, "second"));
  step(in->ReadString(&third, "third"));
  step(in->ReadGuids(guids, 3, "guids"));
  return r;
}

}  // namespace CtrTest

// Lists all the container classes defined above, and a new one has to be added here as well.
// VersionedBase goes ahead of VersionedDerived, which names it as its parent.
void RegisterXCtrTestClasses() {
  ZelRegisterClass(CtrTest::AllKinds::StaticClass());
  ZelRegisterClass(CtrTest::VersionedBase::StaticClass());
  ZelRegisterClass(CtrTest::VersionedDerived::StaticClass());
  ZelRegisterClass(CtrTest::Empty::StaticClass());
  ZelRegisterClass(CtrTest::MathKinds::StaticClass());
  ZelRegisterClass(CtrTest::ArchiveProbe::StaticClass());
  ZelRegisterClass(CtrTest::Picture::StaticClass());
  ZelRegisterClass(CtrTest::Group::StaticClass());
}
