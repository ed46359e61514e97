#include "XBase/XCallbackPublisher.h"

#include "XBase/XBaseUnit.h"
#include "XBase/ZelClass.h"

ZEL_CLASS_RECORD(XCallbackPublisher, "XCallbackPublisher", CLSID_XCallbackPublisher, &g_XBaseUnit, 0);
ZelClass XCallbackPublisher::s_Class(&s_XCallbackPublisher_Record, nullptr,
                                     &ZelFactory<XCallbackPublisher>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XCallbackPublisher)
ZEL_INTERFACE_ENTRY(IXCallbackPublisher)
ZEL_INTERFACE_ENTRY_IID(IID_IXPublisher, IXCallbackPublisher)
ZEL_END_INTERFACE_MAP()

ZelResult XCallbackPublisher::Call(void* a, void* b) {
  return m_Callback ? m_Callback(a, b) : ZEL_E_FAIL;
}

const _ZELGUID* XCallbackPublisher::GetPublisherId() {
  static const _ZELGUID id = {1, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  return &id;
}

ZelResult XCallbackPublisher::SetCallback(XPublisherCallback callback) {
  m_Callback = callback;
  return ZEL_OK;
}
