/*
 * Registers RankData with the container class system and describes its six counters to it. The
 * class record and s_Class tie the name and id to a factory and to InitClass, which sets up one
 * field record per counter and then creates a descriptor from each.
 */
#include "VunksVUD/Data/RankData.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(RankData, "RankData", CLSID_RankData, &g_VunksVUDUnit, kDataClassVersion);
XContainerClass RankData::s_Class(&s_RankData_Record, XContainer::StaticClass(), &ZelFactory<RankData>,
                                  kZelCategoryContainer, &RankData::InitClass);

// The descriptors in field order: archives and streams visit the fields in this order.
ZelResult RankData::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  DATA_FIELD(RankData, uint32_t, RankPoints, 0, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(RankData, uint32_t, GamesPlayed, 1, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(RankData, uint32_t, GamesWon, 2, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(RankData, uint32_t, GamesDrawn, 3, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(RankData, uint32_t, VunksKilled, 4, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(RankData, uint32_t, VunksLost, 5, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // These calls follow the record indexes 0 to 5. A new counter needs both a record and a call
  // here, and reordering the calls changes the order in which streamed data is laid out.
  XSFUint32Descriptor::Create(cls, &k_RankPoints);
  XSFUint32Descriptor::Create(cls, &k_GamesPlayed);
  XSFUint32Descriptor::Create(cls, &k_GamesWon);
  XSFUint32Descriptor::Create(cls, &k_GamesDrawn);
  XSFUint32Descriptor::Create(cls, &k_VunksKilled);
  XSFUint32Descriptor::Create(cls, &k_VunksLost);
  return XContainerClass::Initialize(cls);
}
