/*
 * Defines the class object of GameData and describes its 18 fields to the engine. The class object
 * carries the factory that makes instances and the InitClass callback, which builds one static
 * record per field and then creates a descriptor from each. Descriptors reach single values
 * through the accessors named in the records, so reads and writes by archives share the code that
 * game code uses. The reference accessors are defined here because they need the full SchemeData
 * and LandRefData types.
 */
#include "VunksVUD/Data/GameData.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

// Ties the class to its id, its unit and the shared data class version; the class object below is
// built on this record.
ZEL_CLASS_RECORD(GameData, "GameData", CLSID_GameData, &g_VunksVUDUnit, kDataClassVersion);
XContainerClass GameData::s_Class(&s_GameData_Record, XContainer::StaticClass(), &ZelFactory<GameData>,
                                  kZelCategoryContainer, &GameData::InitClass);

// The field holds a plain XContainer, so the class is checked at each read and a container of
// another class comes back as null.
SchemeData* GameData::GetScheme() const { return DataCast<SchemeData>(m_Scheme.Get()); }
void GameData::SetScheme(SchemeData* value) { m_Scheme = value; }
LandRefData* GameData::GetLandRef() const { return DataCast<LandRefData>(m_LandRef.Get()); }
void GameData::SetLandRef(LandRefData* value) { m_LandRef = value; }

// The descriptors in field order: archives and streams visit the fields in this order.
ZelResult GameData::InitClass(ZelClass* zcls) {
  // The records are static because the descriptors are given their addresses. Numbers run from 0
  // to 17 without gaps, and the default bits are 0 throughout, in line with the member
  // initialisers in the header.
  XCTR_BEGIN_FIELD_RECORDS
  DATA_REF_ARRAY_FIELD(GameData, TeamData, Team, 0);
  DATA_FIELD(GameData, uint32_t, NumVunks, 1, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(GameData, uint32_t, RandomSeed, 2, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  // Setting this through its descriptor passes the value through DataCast first, so a container of
  // another class clears the reference.
  DATA_REF_FIELD(GameData, SchemeData, Scheme, 3);
  DATA_FIELD(GameData, const XString&, ThemeName, 4, StringTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(GameData, uint32_t, Difficulty, 5, EnumTypeInfo::Instance(), &g_GameDifficultyEnum, nullptr, 0);
  DATA_FIELD(GameData, uint32_t, CurrentTeam, 6, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  // Described as an enum although it holds bits: with cheats 1 and 3 on the value is 10, which
  // stands for both and not for cheat 10.
  DATA_FIELD(GameData, uint32_t, CheatMask, 7, EnumTypeInfo::Instance(), &g_CheatEnum, nullptr, 0);
  DATA_FIELD(GameData, uint32_t, RandLandUpdateHack, 8, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(GameData, uint32_t, RandLandSeed, 9, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(GameData, uint32_t, UIScreen, 10, EnumTypeInfo::Instance(), &g_UIReturnScreenEnum, nullptr, 0);
  DATA_FIELD(GameData, uint32_t, LevelCode, 11, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_REF_FIELD(GameData, LandRefData, LandRef, 12);
  DATA_FIELD(GameData, uint32_t, LogicType, 13, EnumTypeInfo::Instance(), &g_LogicTypeEnum, nullptr, 0);
  DATA_FIELD(GameData, uint32_t, CurrentChallenge, 14, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(GameData, uint32_t, CurrentWarZone, 15, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(GameData, bool, WarzoneGame, 16, BooleanTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(GameData, uint32_t, CardsGameType, 17, EnumTypeInfo::Instance(), &g_CardsGameTypeEnum, nullptr,
             0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The descriptor kind must suit the value type of its record: bool, string, enum, uint32 or
  // container. A new field needs both a record above and a call here, at the same place in the
  // order.
  XMFCtrDescriptor::Create(cls, &k_Team);
  XSFUint32Descriptor::Create(cls, &k_NumVunks);
  XSFUint32Descriptor::Create(cls, &k_RandomSeed);
  XSFCtrDescriptor::Create(cls, &k_Scheme);
  XSFStringDescriptor::Create(cls, &k_ThemeName);
  XSFEnumDescriptor::Create(cls, &k_Difficulty);
  XSFUint32Descriptor::Create(cls, &k_CurrentTeam);
  XSFEnumDescriptor::Create(cls, &k_CheatMask);
  XSFUint32Descriptor::Create(cls, &k_RandLandUpdateHack);
  XSFUint32Descriptor::Create(cls, &k_RandLandSeed);
  XSFEnumDescriptor::Create(cls, &k_UIScreen);
  XSFUint32Descriptor::Create(cls, &k_LevelCode);
  XSFCtrDescriptor::Create(cls, &k_LandRef);
  XSFEnumDescriptor::Create(cls, &k_LogicType);
  XSFUint32Descriptor::Create(cls, &k_CurrentChallenge);
  XSFUint32Descriptor::Create(cls, &k_CurrentWarZone);
  XSFBoolDescriptor::Create(cls, &k_WarzoneGame);
  XSFEnumDescriptor::Create(cls, &k_CardsGameType);
  // Comes last, when all the field descriptors have been created; its result becomes the result of
  // InitClass.
  return XContainerClass::Initialize(cls);
}
