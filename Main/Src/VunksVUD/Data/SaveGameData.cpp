/*
 * Describes the saved game to the container class system, so that its contents can be handled
 * field by field without code written for each. The class object names InitClass as its
 * initializer; that function first lists the fields with their types and defaults, then creates
 * one descriptor per field and finally hands over to the container base. A field therefore appears
 * in two lists, which have to stay in step.
 */
#include "VunksVUD/Data/SaveGameData.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/TrophyData.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

// The class object below takes the address of this record, which ties the class id to the unit and
// to kDataClassVersion.
ZEL_CLASS_RECORD(SaveGameData, "SaveGameData", CLSID_SaveGameData, &g_VunksVUDUnit, kDataClassVersion);
XContainerClass SaveGameData::s_Class(&s_SaveGameData_Record, XContainer::StaticClass(),
                                      &ZelFactory<SaveGameData>, kZelCategoryContainer,
                                      &SaveGameData::InitClass);

// The stored reference is not typed as TrophyData, so the getter casts it on each call, while the
// setter assigns the pointer as it is.
TrophyData* SaveGameData::GetCurrentTrophyData() const {
  return DataCast<TrophyData>(m_CurrentTrophyData.Get());
}
void SaveGameData::SetCurrentTrophyData(TrophyData* value) { m_CurrentTrophyData = value; }

// The descriptors in field order: archives and streams visit the fields in this order.
ZelResult SaveGameData::InitClass(ZelClass* zcls) {
  // The number in each entry is the field's position, running from 0 to 20 without gaps. A new
  // field needs the next number here and a matching Create call below.
  XCTR_BEGIN_FIELD_RECORDS
  DATA_REF_ARRAY_FIELD(SaveGameData, TeamData, Team, 0);
  // Scheme and Team are arrays of references, while CurrentSchemeIndex and CurrentTeamIndex are
  // plain numbers; nothing here checks that an index lies within its array.
  DATA_REF_ARRAY_FIELD(SaveGameData, SchemeData, Scheme, 1);
  DATA_REF_FIELD(SaveGameData, TrophyData, CurrentTrophyData, 2);
  DATA_FIELD(SaveGameData, uint32_t, CurrentSchemeIndex, 3, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SaveGameData, uint32_t, CurrentTeamIndex, 4, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_ARRAY_FIELD(SaveGameData, PlayersDeck, 5, Uint16TypeInfo::Instance(), nullptr);
  // The one field given g_DataSchemaFromVersion2. Its elements are 8 bits wide, those of
  // PlayersDeck 16, and the descriptor types below have to agree with that.
  DATA_ARRAY_FIELD(SaveGameData, CoinCrateCollected, 6, Uint8TypeInfo::Instance(), g_DataSchemaFromVersion2);
  DATA_FIELD(SaveGameData, float, SfxVolume, 7, Float32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SaveGameData, float, MusicVolume, 8, Float32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SaveGameData, uint32_t, nChallengesCompleted, 9, Uint32TypeInfo::Instance(), nullptr, nullptr,
             0);
  DATA_FIELD(SaveGameData, uint32_t, nUnlockToDo, 10, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  // Starts at 1, so the lowest bit is set in a new game, while nLockFlags2 and nLockFlags3 are
  // given no such default.
  DATA_FIELD(SaveGameData, uint32_t, nLockFlags1, 11, Uint32TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(uint32_t{1}));
  DATA_FIELD(SaveGameData, uint32_t, nLockFlags2, 12, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SaveGameData, uint32_t, nLockFlags3, 13, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SaveGameData, uint32_t, Coins, 14, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SaveGameData, uint32_t, LanguageId, 15, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SaveGameData, bool, bHudEnabled, 16, BooleanTypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(true));
  // The only one of the five switches without a default of true.
  DATA_FIELD(SaveGameData, bool, bVibrate, 17, BooleanTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(SaveGameData, bool, bMusic, 18, BooleanTypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(true));
  DATA_FIELD(SaveGameData, bool, bSFX, 19, BooleanTypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(true));
  DATA_FIELD(SaveGameData, bool, bShowHints, 20, BooleanTypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(true));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The XMF forms go with the array fields and the XSF forms with the single ones. Each call must
  // name the form that fits its entry above, for example XMFUint16Descriptor for the
  // Uint16TypeInfo array PlayersDeck.
  XMFCtrDescriptor::Create(cls, &k_Team);
  XMFCtrDescriptor::Create(cls, &k_Scheme);
  XSFCtrDescriptor::Create(cls, &k_CurrentTrophyData);
  XSFUint32Descriptor::Create(cls, &k_CurrentSchemeIndex);
  XSFUint32Descriptor::Create(cls, &k_CurrentTeamIndex);
  XMFUint16Descriptor::Create(cls, &k_PlayersDeck);
  XMFUint8Descriptor::Create(cls, &k_CoinCrateCollected);
  XSFFloat32Descriptor::Create(cls, &k_SfxVolume);
  XSFFloat32Descriptor::Create(cls, &k_MusicVolume);
  XSFUint32Descriptor::Create(cls, &k_nChallengesCompleted);
  XSFUint32Descriptor::Create(cls, &k_nUnlockToDo);
  XSFUint32Descriptor::Create(cls, &k_nLockFlags1);
  XSFUint32Descriptor::Create(cls, &k_nLockFlags2);
  XSFUint32Descriptor::Create(cls, &k_nLockFlags3);
  XSFUint32Descriptor::Create(cls, &k_Coins);
  XSFUint32Descriptor::Create(cls, &k_LanguageId);
  XSFBoolDescriptor::Create(cls, &k_bHudEnabled);
  XSFBoolDescriptor::Create(cls, &k_bVibrate);
  XSFBoolDescriptor::Create(cls, &k_bMusic);
  XSFBoolDescriptor::Create(cls, &k_bSFX);
  XSFBoolDescriptor::Create(cls, &k_bShowHints);
  // Comes last, when all 21 descriptors are attached to the class, and its result becomes the
  // result of InitClass.
  return XContainerClass::Initialize(cls);
}
