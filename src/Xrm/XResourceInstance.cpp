#include "Xrm/XResourceInstance.h"

#include "XBase/XLog.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XResourceInstance, "XResourceInstance", CLSID_XResourceInstance, &g_XrmUnit, 0);
ZelClass XResourceInstance::s_Class(&s_XResourceInstance_Record, nullptr, &ZelFactory<XResourceInstance>,
                                    kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XResourceInstance)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
bool Same(const XVector3& v, float x, float y, float z) { return v.x == x && v.y == y && v.z == z; }
}  // namespace

ZelResult XResourceInstance::SetPosition(float x, float y, float z, bool force) {
  if (!force && Same(m_Position, x, y, z)) return ZEL_OK;
  m_Position = XVector3{x, y, z};
  return ZEL_OK;
}

ZelResult XResourceInstance::SetOrientation(float x, float y, float z, bool force) {
  if (!force && Same(m_Orientation, x, y, z)) return ZEL_OK;
  m_Orientation = XVector3{x, y, z};
  return ZEL_OK;
}

ZelResult XResourceInstance::SetScale(float x, float y, float z, bool force) {
  if (z == 0.0f) {
    ZelLogPrint(kZelLogEngine, kZelLogError, "XResourceInstance::SetScale - Z scale must NOT be zero (%s)\n",
                m_ResourceName.c_str());
    return ZEL_E_FAIL;
  }
  if (!force && Same(m_Scale, x, y, z)) return ZEL_OK;
  m_Scale = XVector3{x, y, z};
  return ZEL_OK;
}

ZelResult XResourceInstance::SetVisible(bool visible) {
  m_Visible = visible;
  return ZEL_OK;
}
