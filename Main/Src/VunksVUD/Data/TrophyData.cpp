/*
 * Registers TrophyData with the engine's class system and describes its statistics field by field.
 * The class object holds the factory and points to InitClass, which works in two passes: records
 * for all the fields first, then one descriptor for each record, in the same order. Single
 * counters come first and arrays after them, and each field's C++ type, type info and descriptor
 * have to agree.
 */
#include "VunksVUD/Data/TrophyData.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(TrophyData, "TrophyData", CLSID_TrophyData, &g_VunksVUDUnit, kDataClassVersion);
// InitClass is handed over as a plain function pointer, which works because it is a static member;
// the class object itself is passed back to it as the argument.
XContainerClass TrophyData::s_Class(&s_TrophyData_Record, XContainer::StaticClass(), &ZelFactory<TrophyData>,
                                    kZelCategoryContainer, &TrophyData::InitClass);

// The descriptors in field order: archives and streams visit the fields in this order.
ZelResult TrophyData::InitClass(ZelClass* zcls) {
  // The numbers run without a gap from 0 for uTotalKills to 26 for RankingTableRefreshGames and
  // match the order of the Create calls below. A change to one list has to be made in the other as
  // well.
  XCTR_BEGIN_FIELD_RECORDS
  DATA_FIELD(TrophyData, uint8_t, uTotalKills, 0, Uint8TypeInfo::Instance(), nullptr, nullptr, 0);
  // The first two counters are single bytes, so they use the Uint8 type info; the other single
  // values are 32 bits wide.
  DATA_FIELD(TrophyData, uint8_t, uKillThisTurn, 1, Uint8TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TrophyData, uint32_t, uChallengesCompleted, 2, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TrophyData, uint32_t, uWarzonesCompleted, 3, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TrophyData, uint32_t, uTotalDamageDealt, 4, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TrophyData, uint32_t, uTotalDamageReceived, 5, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TrophyData, uint32_t, uTotalNonGrenadesUsed, 6, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TrophyData, uint32_t, uTotalNonProdUsed, 7, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TrophyData, uint32_t, uTotalNonBazookaUsed, 8, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TrophyData, uint32_t, uTotalWaterKills, 9, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TrophyData, uint32_t, uSheepDeployed, 10, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TrophyData, uint32_t, uFireWeaponsUsed, 11, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TrophyData, uint32_t, uNinjaRopesUsed, 12, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TrophyData, uint32_t, uCashSpent, 13, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  // The two halves of this record are separate 32-bit fields, not one Uint64 field, so generic
  // code sees two unrelated numbers. Readers have to join them themselves.
  DATA_FIELD(TrophyData, uint32_t, uWeaponUtilitiesUsedLo, 14, Uint32TypeInfo::Instance(), nullptr, nullptr,
             0);
  DATA_FIELD(TrophyData, uint32_t, uWeaponUtilitiesUsedHi, 15, Uint32TypeInfo::Instance(), nullptr, nullptr,
             0);
  // The times and the online counters are signed, unlike the single counters above, so they need
  // the Int32 type info here and XMFInt32Descriptor below.
  DATA_ARRAY_FIELD(TrophyData, ChallengeTimes, 16, Int32TypeInfo::Instance(), nullptr);
  DATA_ARRAY_FIELD(TrophyData, WarZoneTimes, 17, Int32TypeInfo::Instance(), nullptr);
  DATA_ARRAY_FIELD(TrophyData, OnlineGamesPlayed, 18, Int32TypeInfo::Instance(), nullptr);
  DATA_ARRAY_FIELD(TrophyData, OnlineGamesWon, 19, Int32TypeInfo::Instance(), nullptr);
  DATA_ARRAY_FIELD(TrophyData, OnlineKills, 20, Int32TypeInfo::Instance(), nullptr);
  DATA_ARRAY_FIELD(TrophyData, OnlineDamage, 21, Int32TypeInfo::Instance(), nullptr);
  DATA_ARRAY_FIELD(TrophyData, RankingTableNPID, 22, StringTypeInfo::Instance(), nullptr);
  DATA_ARRAY_FIELD(TrophyData, RankingTableSize, 23, Uint32TypeInfo::Instance(), nullptr);
  DATA_ARRAY_FIELD(TrophyData, RankingTablePosition, 24, Uint32TypeInfo::Instance(), nullptr);
  // Slot and RefreshGames hold 16-bit elements, while the size and position arrays before them
  // hold 32-bit ones. A descriptor of the wrong width would step through the elements at the wrong
  // distance.
  DATA_ARRAY_FIELD(TrophyData, RankingTableSlot, 25, Uint16TypeInfo::Instance(), nullptr);
  DATA_ARRAY_FIELD(TrophyData, RankingTableRefreshGames, 26, Uint16TypeInfo::Instance(), nullptr);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint8Descriptor::Create(cls, &k_uTotalKills);
  XSFUint8Descriptor::Create(cls, &k_uKillThisTurn);
  XSFUint32Descriptor::Create(cls, &k_uChallengesCompleted);
  XSFUint32Descriptor::Create(cls, &k_uWarzonesCompleted);
  XSFUint32Descriptor::Create(cls, &k_uTotalDamageDealt);
  XSFUint32Descriptor::Create(cls, &k_uTotalDamageReceived);
  XSFUint32Descriptor::Create(cls, &k_uTotalNonGrenadesUsed);
  XSFUint32Descriptor::Create(cls, &k_uTotalNonProdUsed);
  XSFUint32Descriptor::Create(cls, &k_uTotalNonBazookaUsed);
  XSFUint32Descriptor::Create(cls, &k_uTotalWaterKills);
  XSFUint32Descriptor::Create(cls, &k_uSheepDeployed);
  XSFUint32Descriptor::Create(cls, &k_uFireWeaponsUsed);
  XSFUint32Descriptor::Create(cls, &k_uNinjaRopesUsed);
  XSFUint32Descriptor::Create(cls, &k_uCashSpent);
  XSFUint32Descriptor::Create(cls, &k_uWeaponUtilitiesUsedLo);
  XSFUint32Descriptor::Create(cls, &k_uWeaponUtilitiesUsedHi);
  // From here on the fields are arrays, so the XMF descriptors take over from the XSF ones.
  XMFInt32Descriptor::Create(cls, &k_ChallengeTimes);
  XMFInt32Descriptor::Create(cls, &k_WarZoneTimes);
  XMFInt32Descriptor::Create(cls, &k_OnlineGamesPlayed);
  XMFInt32Descriptor::Create(cls, &k_OnlineGamesWon);
  XMFInt32Descriptor::Create(cls, &k_OnlineKills);
  XMFInt32Descriptor::Create(cls, &k_OnlineDamage);
  XMFStringDescriptor::Create(cls, &k_RankingTableNPID);
  XMFUint32Descriptor::Create(cls, &k_RankingTableSize);
  XMFUint32Descriptor::Create(cls, &k_RankingTablePosition);
  XMFUint16Descriptor::Create(cls, &k_RankingTableSlot);
  XMFUint16Descriptor::Create(cls, &k_RankingTableRefreshGames);
  // The base class finishes the set-up once the descriptors exist, and its result is returned
  // unchanged.
  return XContainerClass::Initialize(cls);
}
