/*
 * Builds a null resource's transform graph and later takes it down. Registration for frame updates
 * is made elsewhere and only recorded here.
 */
#include "Xrm/XNullInstance.h"

#include "XS/XGroup.h"
#include "XS/XTransform.h"
#include "Xrm/XGraphicalResourceManager.h"

ZelResult XNullInstance::Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) {
  if (!descriptor) return ZEL_E_POINTER;
  XGraphBasedInstance::Initialize(descriptor, scene, realtime);
  ResetTransform();
  const ZelResult r = BuildGraph(descriptor, true);
  if (r < 0) return r;
  m_Fresh = 1;
  m_Registered = 0;
  return ZEL_OK;
}

ZelResult XNullInstance::Cleanup() {
  // Updates must end before the graph is dropped.
  if (m_Registered) {
    if (XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent()) grm->UnregisterForUpdate(this);
    m_Registered = 0;
  }
  return CleanupToDescriptor();
}

XTransform* XNullInstance::GetTransformNode() {
  m_Fresh = 0;
  XTransform* t = GetTransform();
  // Clears the changed mark before the caller writes the matrix.
  if (t) t->SetChanged(false);
  return t;
}
