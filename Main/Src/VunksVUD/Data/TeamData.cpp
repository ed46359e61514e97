/*
 * Ties TeamData to the engine's class system and gives typed access to its four rank containers.
 * The class object carries a factory and points to InitClass, which first sets up a record for
 * each field and then hands each record to a descriptor of the matching kind. The rank accessors
 * stand here because the header only forward-declares RankData, while the cast and the pointer
 * conversion need the full type.
 */
#include "VunksVUD/Data/TeamData.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(TeamData, "TeamData", CLSID_TeamData, &g_VunksVUDUnit, kDataClassVersion);
// The class object takes the address of the record above, so the record has to be declared first.
XContainerClass TeamData::s_Class(&s_TeamData_Record, XContainer::StaticClass(), &ZelFactory<TeamData>,
                                  kZelCategoryContainer, &TeamData::InitClass);

// The member is a pointer to XContainer, so it is this cast that decides whether the caller gets a
// RankData or null. Callers have to test the result even for a team whose data has been loaded.
RankData* TeamData::GetDeathMatchRank() const { return DataCast<RankData>(m_DeathMatchRank.Get()); }
// The parameter type lets only a RankData in by this way; a container of another class can reach
// the member only through access that works on the plain XContainer pointer.
void TeamData::SetDeathMatchRank(RankData* value) { m_DeathMatchRank = value; }
RankData* TeamData::GetTotalMatchRank() const { return DataCast<RankData>(m_TotalMatchRank.Get()); }
void TeamData::SetTotalMatchRank(RankData* value) { m_TotalMatchRank = value; }
RankData* TeamData::GetNetworkRank() const { return DataCast<RankData>(m_NetworkRank.Get()); }
void TeamData::SetNetworkRank(RankData* value) { m_NetworkRank = value; }
RankData* TeamData::GetNetworkFriendlyRank() const { return DataCast<RankData>(m_NetworkFriendlyRank.Get()); }
void TeamData::SetNetworkFriendlyRank(RankData* value) { m_NetworkFriendlyRank = value; }

// The descriptors in field order: archives and streams visit the fields in this order.
ZelResult TeamData::InitClass(ZelClass* zcls) {
  // The number in each record is the place of its field in the run of Create calls below, from 0
  // for TeamName to 30 for DefaultTeam. A field put in the middle shifts all later numbers and
  // needs its Create call at the same place.
  XCTR_BEGIN_FIELD_RECORDS
  DATA_FIELD(TeamData, const XString&, TeamName, 0, StringTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, const XString&, TeamNameId, 1, StringTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_ARRAY_FIELD(TeamData, VunkNames, 2, StringTypeInfo::Instance(), nullptr);
  // This record passes g_DataSchemaFromVersion2 where most others pass nullptr; GraveStone, Fort
  // and SkinColour do the same. Keep the argument with its field when lines are moved or copied.
  DATA_ARRAY_FIELD(TeamData, VunkClasses, 3, Uint32TypeInfo::Instance(), g_DataSchemaFromVersion2);
  DATA_REF_FIELD(TeamData, RankData, DeathMatchRank, 4);
  DATA_REF_FIELD(TeamData, RankData, TotalMatchRank, 5);
  DATA_REF_FIELD(TeamData, RankData, NetworkRank, 6);
  DATA_REF_FIELD(TeamData, RankData, NetworkFriendlyRank, 7);
  DATA_FIELD(TeamData, const XString&, GraveStone, 8, StringTypeInfo::Instance(), nullptr,
             g_DataSchemaFromVersion2, 0);
  DATA_FIELD(TeamData, const XString&, sSpeechBank, 9, StringTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, const XString&, sSpeechBankPackage, 10, StringTypeInfo::Instance(), nullptr, nullptr,
             0);
  DATA_FIELD(TeamData, uint32_t, Control, 11, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, uint32_t, PlayerID, 12, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, uint32_t, VunksHealth, 13, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, bool, ArtilleryMode, 14, BooleanTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, uint32_t, CurrentChallenge, 15, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  // The two completion records are 64 bits wide, unlike the 32-bit CurrentChallenge and
  // CurrentWarZone beside them. Type info and descriptor must both be of the Uint64 kind, since a
  // 32-bit pair would cover only half of the member.
  DATA_FIELD(TeamData, uint64_t, ChallengesCompleted, 16, Uint64TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, uint32_t, CurrentWarZone, 17, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, uint64_t, WarZoneCompleted, 18, Uint64TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, const XString&, VictoryDance, 19, StringTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, const XString&, Fort, 20, StringTypeInfo::Instance(), nullptr,
             g_DataSchemaFromVersion2, 0);
  DATA_FIELD(TeamData, uint32_t, AlliedGroup, 21, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, uint32_t, Helmet, 22, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, const XString&, SkinColour, 23, StringTypeInfo::Instance(), nullptr,
             g_DataSchemaFromVersion2, 0);
  DATA_FIELD(TeamData, const XString&, Hat, 24, StringTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, const XString&, Glasses, 25, StringTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, const XString&, Moustache, 26, StringTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, uint32_t, CurrentTutorial, 27, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, uint8_t, Affiliation, 28, Uint8TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, uint32_t, NumVunks, 29, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(TeamData, bool, DefaultTeam, 30, BooleanTypeInfo::Instance(), nullptr, nullptr, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFStringDescriptor::Create(cls, &k_TeamName);
  XSFStringDescriptor::Create(cls, &k_TeamNameId);
  // Array fields take the XMF descriptors and single values the XSF ones; the element type must
  // agree with the type info in the record, here String for VunkNames and Uint32 for VunkClasses.
  XMFStringDescriptor::Create(cls, &k_VunkNames);
  XMFUint32Descriptor::Create(cls, &k_VunkClasses);
  XSFCtrDescriptor::Create(cls, &k_DeathMatchRank);
  XSFCtrDescriptor::Create(cls, &k_TotalMatchRank);
  XSFCtrDescriptor::Create(cls, &k_NetworkRank);
  XSFCtrDescriptor::Create(cls, &k_NetworkFriendlyRank);
  XSFStringDescriptor::Create(cls, &k_GraveStone);
  XSFStringDescriptor::Create(cls, &k_sSpeechBank);
  XSFStringDescriptor::Create(cls, &k_sSpeechBankPackage);
  XSFUint32Descriptor::Create(cls, &k_Control);
  XSFUint32Descriptor::Create(cls, &k_PlayerID);
  XSFUint32Descriptor::Create(cls, &k_VunksHealth);
  XSFBoolDescriptor::Create(cls, &k_ArtilleryMode);
  XSFUint32Descriptor::Create(cls, &k_CurrentChallenge);
  XSFUint64Descriptor::Create(cls, &k_ChallengesCompleted);
  XSFUint32Descriptor::Create(cls, &k_CurrentWarZone);
  XSFUint64Descriptor::Create(cls, &k_WarZoneCompleted);
  XSFStringDescriptor::Create(cls, &k_VictoryDance);
  XSFStringDescriptor::Create(cls, &k_Fort);
  XSFUint32Descriptor::Create(cls, &k_AlliedGroup);
  XSFUint32Descriptor::Create(cls, &k_Helmet);
  XSFStringDescriptor::Create(cls, &k_SkinColour);
  XSFStringDescriptor::Create(cls, &k_Hat);
  XSFStringDescriptor::Create(cls, &k_Glasses);
  XSFStringDescriptor::Create(cls, &k_Moustache);
  XSFUint32Descriptor::Create(cls, &k_CurrentTutorial);
  XSFUint8Descriptor::Create(cls, &k_Affiliation);
  XSFUint32Descriptor::Create(cls, &k_NumVunks);
  XSFBoolDescriptor::Create(cls, &k_DefaultTeam);
  // This comes last, when cls already has its descriptors, and its result becomes the result of
  // InitClass.
  return XContainerClass::Initialize(cls);
}
