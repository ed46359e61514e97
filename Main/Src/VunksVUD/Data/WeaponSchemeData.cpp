/*
 * Registers WeaponSchemeData with the engine's class system as a container of three numbers that
 * archives and streams can reach by description. The class object names InitClass as its
 * initialiser. InitClass builds one record for each member, makes a descriptor from each record
 * and then hands the class to XContainerClass.
 */
#include "VunksVUD/Data/WeaponSchemeData.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(WeaponSchemeData, "WeaponSchemeData", CLSID_WeaponSchemeData, &g_VunksVUDUnit,
                 kDataClassVersion);
XContainerClass WeaponSchemeData::s_Class(&s_WeaponSchemeData_Record, XContainer::StaticClass(),
                                          &ZelFactory<WeaponSchemeData>, kZelCategoryContainer,
                                          &WeaponSchemeData::InitClass);

// The descriptors in field order: archives and streams visit the fields in this order.
ZelResult WeaponSchemeData::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  DATA_FIELD(WeaponSchemeData, uint32_t, Ammo, 0, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(WeaponSchemeData, uint32_t, TurnDelay, 1, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(WeaponSchemeData, float, ChanceInCrateWeight, 2, Float32TypeInfo::Instance(), nullptr, nullptr,
             0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint32Descriptor::Create(cls, &k_Ammo);
  XSFUint32Descriptor::Create(cls, &k_TurnDelay);
  XSFFloat32Descriptor::Create(cls, &k_ChanceInCrateWeight);
  // The base initialiser runs last, once the descriptors are in place, and its result stands for
  // the whole set-up.
  return XContainerClass::Initialize(cls);
}
