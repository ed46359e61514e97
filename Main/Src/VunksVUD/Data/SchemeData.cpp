/*
 * Registers SchemeData with the engine's class system and describes its fields to it. The static
 * class object is given InitClass, which first sets up one record per field and then creates a
 * typed descriptor from each record. A new field therefore needs a member in the header, a record
 * and a descriptor, and the three have to agree on type, position and default.
 */
#include "VunksVUD/Data/SchemeData.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

// Defined ahead of s_Class, which takes the address of this record.
ZEL_CLASS_RECORD(SchemeData, "SchemeData", CLSID_SchemeData, &g_VunksVUDUnit, kDataClassVersion);
XContainerClass SchemeData::s_Class(&s_SchemeData_Record, XContainer::StaticClass(), &ZelFactory<SchemeData>,
                                    kZelCategoryContainer, &SchemeData::InitClass);

// The member points to the base class XContainer, so the class is checked at each read and not
// when the reference is stored.
StringName* SchemeData::GetSchemeName() const { return DataCast<StringName>(m_SchemeName.Get()); }
void SchemeData::SetSchemeName(StringName* value) { m_SchemeName = value; }

// The descriptors in field order: archives and streams visit the fields in this order.
ZelResult SchemeData::InitClass(ZelClass* zcls) {
  // Each record below becomes a k_ name that the descriptor calls further down refer to, such as
  // k_TurnTime for TurnTime. The number after the field name is its position, running from 0 to 28
  // without gaps.
  XCTR_BEGIN_FIELD_RECORDS
  DATA_REF_FIELD(SchemeData, StringName, SchemeName, 0);
  DATA_REF_ARRAY_FIELD(SchemeData, WeaponSchemeData, WeaponData, 1);
  // The last argument is the default. A plain 0 goes with the members that the header leaves
  // empty, zero or false.
  DATA_FIELD(SchemeData, const XString&, SchemeHelp, 2, StringTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, const XString&, SchemeHelpNet, 3, StringTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, float, HotSeatTime, 4, Float32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, float, RoundTime, 5, Float32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, float, TurnTime, 6, Float32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, float, RetreatTime, 7, Float32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, uint32_t, MineDetonateTime, 8, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  // Defaults other than zero are stated here and again in the member's initialiser in the header,
  // 100 in both for this field. Change both together, or a newly built scheme and the field's
  // description will disagree. The braces make the constant a uint32_t like the field, where a
  // bare 100 would be an int.
  DATA_FIELD(SchemeData, uint32_t, HealthPerVunk, 9, Uint32TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(uint32_t{100}));
  DATA_FIELD(SchemeData, uint32_t, RoundsToWin, 10, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, uint32_t, TurnsToSuddenDeath, 11, Uint32TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(uint32_t{30}));
  DATA_FIELD(SchemeData, bool, ReadOnly, 12, BooleanTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, uint32_t, CratesPerTurn, 13, Uint32TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(uint32_t{1}));
  // The defaults of the three crate chances add up to 75. Neither these records nor the setters
  // tie them to each other or limit them to 100, so keeping the range is up to the code that sets
  // them.
  DATA_FIELD(SchemeData, uint32_t, WeaponCrateChancePC, 14, Uint32TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(uint32_t{25}));
  DATA_FIELD(SchemeData, uint32_t, UtilityCrateChancePC, 15, Uint32TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(uint32_t{25}));
  DATA_FIELD(SchemeData, uint32_t, HealthCrateChancePC, 16, Uint32TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(uint32_t{25}));
  DATA_FIELD(SchemeData, uint32_t, HealthInCrates, 17, Uint32TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(uint32_t{25}));
  DATA_FIELD(SchemeData, uint32_t, GameType, 18, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, uint32_t, LockedLevel, 19, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, bool, ArtilleryMode, 20, BooleanTypeInfo::Instance(), nullptr, nullptr, 0);
  // One of three flags that start as true, with DestructibleLand and FallDamage; the other flags
  // take the plain 0 for false.
  DATA_FIELD(SchemeData, bool, DudMines, 21, BooleanTypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(true));
  DATA_FIELD(SchemeData, bool, DestructibleLand, 22, BooleanTypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(true));
  DATA_FIELD(SchemeData, bool, FallDamage, 23, BooleanTypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(true));
  DATA_FIELD(SchemeData, bool, RandomWeapons, 24, BooleanTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, uint32_t, MagnetsOnLand, 25, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, uint32_t, SentryGunsOnLand, 26, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SchemeData, uint32_t, NumberOfMines, 27, Uint32TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(uint32_t{4}));
  DATA_FIELD(SchemeData, uint32_t, NumberOfDrums, 28, Uint32TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(uint32_t{4}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The 29 calls follow the positions in the records, SchemeName at 0 to NumberOfDrums at 28. A
  // field added in the middle would shift those after it in archives and streams.
  XSFCtrDescriptor::Create(cls, &k_SchemeName);
  // The one array field, so its descriptor type differs from that of the single reference above.
  XMFCtrDescriptor::Create(cls, &k_WeaponData);
  XSFStringDescriptor::Create(cls, &k_SchemeHelp);
  XSFStringDescriptor::Create(cls, &k_SchemeHelpNet);
  // The descriptor type has to match the type info in the record: Float32TypeInfo goes with
  // XSFFloat32Descriptor, and likewise for the strings, integers and flags.
  XSFFloat32Descriptor::Create(cls, &k_HotSeatTime);
  XSFFloat32Descriptor::Create(cls, &k_RoundTime);
  XSFFloat32Descriptor::Create(cls, &k_TurnTime);
  XSFFloat32Descriptor::Create(cls, &k_RetreatTime);
  XSFUint32Descriptor::Create(cls, &k_MineDetonateTime);
  XSFUint32Descriptor::Create(cls, &k_HealthPerVunk);
  XSFUint32Descriptor::Create(cls, &k_RoundsToWin);
  XSFUint32Descriptor::Create(cls, &k_TurnsToSuddenDeath);
  // Stands between integer fields because the calls are sorted by position, here 12, and not by
  // type.
  XSFBoolDescriptor::Create(cls, &k_ReadOnly);
  XSFUint32Descriptor::Create(cls, &k_CratesPerTurn);
  XSFUint32Descriptor::Create(cls, &k_WeaponCrateChancePC);
  XSFUint32Descriptor::Create(cls, &k_UtilityCrateChancePC);
  XSFUint32Descriptor::Create(cls, &k_HealthCrateChancePC);
  XSFUint32Descriptor::Create(cls, &k_HealthInCrates);
  XSFUint32Descriptor::Create(cls, &k_GameType);
  XSFUint32Descriptor::Create(cls, &k_LockedLevel);
  XSFBoolDescriptor::Create(cls, &k_ArtilleryMode);
  XSFBoolDescriptor::Create(cls, &k_DudMines);
  XSFBoolDescriptor::Create(cls, &k_DestructibleLand);
  XSFBoolDescriptor::Create(cls, &k_FallDamage);
  XSFBoolDescriptor::Create(cls, &k_RandomWeapons);
  XSFUint32Descriptor::Create(cls, &k_MagnetsOnLand);
  XSFUint32Descriptor::Create(cls, &k_SentryGunsOnLand);
  XSFUint32Descriptor::Create(cls, &k_NumberOfMines);
  XSFUint32Descriptor::Create(cls, &k_NumberOfDrums);
  // Runs last, when the descriptors of all the fields exist, and its result becomes the result of
  // InitClass.
  return XContainerClass::Initialize(cls);
}
