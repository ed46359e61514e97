#include "VunksVUD/Data/XCustomDraw.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(XCustomDraw, "XCustomDraw", CLSID_XCustomDraw, &g_VunksVUDUnit, kDataClassVersion);
XContainerClass XCustomDraw::s_Class(&s_XCustomDraw_Record, XShape::StaticClass(), &ZelFactory<XCustomDraw>,
                                     kZelCategoryContainer, &XCustomDraw::InitClass);

// The descriptors in field order, after XShape's: archives visit the fields in this order.
ZelResult XCustomDraw::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  // The setter thunk takes only a task: a copy cannot store another kind of object.
  static const XSubTypeRecord k_Task_Ref = {"TaskObject", nullptr, nullptr};
  static const XSFFieldRecord<ZelIUnknown*> k_Task = {
      {"Task", XCTR_FIELD_OFFSET(XCustomDraw, m_Task), 0, kXFieldStandard | kXFieldNotStreamed,
       InterfaceTypeInfo::Instance(), &k_Task_Ref, nullptr},
      [](const XContainer* c) -> ZelIUnknown* { return static_cast<const XCustomDraw*>(c)->GetTask(); },
      [](XContainer* c, ZelIUnknown* v) { static_cast<XCustomDraw*>(c)->SetTask(dynamic_cast<TaskObject*>(v)); },
      0};
  DATA_FIELD(XCustomDraw, uint32_t, UserId, 1, Uint32TypeInfo::Instance(), nullptr, nullptr, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFInterfaceDescriptor::Create(cls, &k_Task);
  XSFUint32Descriptor::Create(cls, &k_UserId);
  return XContainerClass::Initialize(cls);
}
