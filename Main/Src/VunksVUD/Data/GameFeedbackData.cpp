/*
 * Registers GameFeedbackData with the container class system and describes its two fields, an enum
 * kept as uint32_t and a bool, so that generic code can reach them through descriptors.
 */
#include "VunksVUD/Data/GameFeedbackData.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(GameFeedbackData, "GameFeedbackData", CLSID_GameFeedbackData, &g_VunksVUDUnit,
                 kDataClassVersion);
XContainerClass GameFeedbackData::s_Class(&s_GameFeedbackData_Record, XContainer::StaticClass(),
                                          &ZelFactory<GameFeedbackData>, kZelCategoryContainer,
                                          &GameFeedbackData::InitClass);

// The descriptors in field order: archives and streams visit the fields in this order.
ZelResult GameFeedbackData::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  DATA_FIELD(GameFeedbackData, uint32_t, UIScreen, 0, EnumTypeInfo::Instance(), &g_UIReturnScreenEnum,
             nullptr, 0);
  DATA_FIELD(GameFeedbackData, bool, ShowChallengeMessage, 1, BooleanTypeInfo::Instance(), nullptr, nullptr,
             0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // A field needs both its record above and a Create call here. The calls follow the record
  // indices 0 and 1, which keeps the two lists in step.
  XSFEnumDescriptor::Create(cls, &k_UIScreen);
  XSFBoolDescriptor::Create(cls, &k_ShowChallengeMessage);
  return XContainerClass::Initialize(cls);
}
