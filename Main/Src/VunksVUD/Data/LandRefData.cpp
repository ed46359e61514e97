/*
 * Registers LandRefData with the container class system and describes its fifteen fields to
 * generic code. InitClass declares a record for each field, with its type, index and default, then
 * creates the descriptors from those records and ends with the container class's own
 * initialisation. The title is the one reference among the fields.
 */
#include "VunksVUD/Data/LandRefData.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(LandRefData, "LandRefData", CLSID_LandRefData, &g_VunksVUDUnit, kDataClassVersion);
XContainerClass LandRefData::s_Class(&s_LandRefData_Record, XContainer::StaticClass(),
                                     &ZelFactory<LandRefData>, kZelCategoryContainer,
                                     &LandRefData::InitClass);

// The title accessors are defined here because the cast and the assignment need the full
// StringName type, which the header only forward-declares.
StringName* LandRefData::GetTitle() const { return DataCast<StringName>(m_Title.Get()); }
void LandRefData::SetTitle(StringName* value) { m_Title = value; }

// The descriptors in field order: archives and streams visit the fields in this order.
ZelResult LandRefData::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  DATA_REF_FIELD(LandRefData, StringName, Title, 0);
  DATA_FIELD(LandRefData, uint32_t, LandscapeType, 1, EnumTypeInfo::Instance(), &g_LandRefTypeEnum, nullptr,
             0);
  DATA_FIELD(LandRefData, uint32_t, LandscapeSeed, 2, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(LandRefData, const XString&, LandscapeFile, 3, StringTypeInfo::Instance(), nullptr, nullptr, 0);
  // The default of 4 repeats the member initialiser in the header. Change both together, or the
  // descriptor's default and a newly built object would disagree.
  DATA_FIELD(LandRefData, uint8_t, NumLandscapeObjects, 4, Uint8TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(uint8_t{4}));
  DATA_FIELD(LandRefData, uint8_t, NumMines, 5, Uint8TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(LandRefData, uint8_t, NumBarrels, 6, Uint8TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(LandRefData, uint8_t, NumGuns, 7, Uint8TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(LandRefData, uint8_t, NumMagnets, 8, Uint8TypeInfo::Instance(), nullptr, nullptr, 0);
  // Declared as a uint8_t and not a bool, like CavernLandscape and DisableDecals, so NetStreamImpl
  // carries the byte unchanged where a bool would be reduced to 0 or 1.
  DATA_FIELD(LandRefData, uint8_t, DisableFringes, 9, Uint8TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(LandRefData, uint8_t, CavernLandscape, 10, Uint8TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(LandRefData, uint8_t, DisableDecals, 11, Uint8TypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(LandRefData, int16_t, WaterLevel, 12, Int16TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(int16_t{65}));
  // FortX and FortY share 9999 as the mark for no fort; it has to equal the initialisers of both
  // members.
  DATA_FIELD(LandRefData, int16_t, FortX, 13, Int16TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(int16_t{9999}));
  DATA_FIELD(LandRefData, int16_t, FortY, 14, Int16TypeInfo::Instance(), nullptr, nullptr,
             XFieldDefault(int16_t{9999}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The calls follow the indices 0 to 14. NetStreamImpl writes values without field names, so
  // moving or inserting a call shifts everything behind it in the stream.
  XSFCtrDescriptor::Create(cls, &k_Title);
  XSFEnumDescriptor::Create(cls, &k_LandscapeType);
  XSFUint32Descriptor::Create(cls, &k_LandscapeSeed);
  // The descriptor class must suit the record's type: NetStreamImpl casts string fields to
  // XSFStringDescriptor and references to XSFCtrDescriptor.
  XSFStringDescriptor::Create(cls, &k_LandscapeFile);
  XSFUint8Descriptor::Create(cls, &k_NumLandscapeObjects);
  XSFUint8Descriptor::Create(cls, &k_NumMines);
  XSFUint8Descriptor::Create(cls, &k_NumBarrels);
  XSFUint8Descriptor::Create(cls, &k_NumGuns);
  XSFUint8Descriptor::Create(cls, &k_NumMagnets);
  XSFUint8Descriptor::Create(cls, &k_DisableFringes);
  XSFUint8Descriptor::Create(cls, &k_CavernLandscape);
  XSFUint8Descriptor::Create(cls, &k_DisableDecals);
  XSFInt16Descriptor::Create(cls, &k_WaterLevel);
  XSFInt16Descriptor::Create(cls, &k_FortX);
  XSFInt16Descriptor::Create(cls, &k_FortY);
  return XContainerClass::Initialize(cls);
}
