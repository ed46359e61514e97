/*
 * Holds the process-wide render manager pointer and the template members that need the scene and
 * resource manager classes. CreateActions builds the bound, scene and cull/sort objects and hands
 * the cull/sort action to the render targets and the resource manager. The scene callbacks fail
 * until that action exists. RefreshSceneObject later fills the scene from the resource manager's
 * bins, and ReleaseFromGrm undoes the hand-over before the action goes.
 */
#include "XRender/XRenderManagerImpl.h"

#include "XBase/Zelmo.h"
#include "XS/XBinSelector.h"
#include "XS/XGatherSceneAction.h"
#include "XS/XScene.h"
#include "XS/XSIds.h"
#include "XS/XSceneFunc.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace {
IXRenderManager* g_RenderManager = nullptr;

// Both casts are unchecked, so clsid must name a class that really is a T reached through I. A
// failed creation gives an empty pointer, which callers test.
template <class T, class I>
ZelPtr<T> Make(const _ZELGUID& clsid) {
  ZelPtr<T> made;
  if (ZelIUnknown* obj = ZelCreateInstance(clsid)) made = static_cast<T*>(static_cast<I*>(obj));
  return made;
}
}  // namespace

IXRenderManager* GetRenderManager() { return g_RenderManager; }

namespace XRenderDetail {
void SetCurrentRenderManager(IXRenderManager* manager) { g_RenderManager = manager; }
void ClearCurrentRenderManager(IXRenderManager* manager) {
  // A newer manager may have taken the pointer already; destroying the older one must leave it
  // alone.
  if (g_RenderManager == manager) g_RenderManager = nullptr;
}
XGraphicalResourceManager* CurrentGrm() { return XGraphicalResourceManager::GetCurrent(); }

void RefreshSceneObject(ZelPtr<XScene>& scene, ZelPtr<XGatherSceneAction>& gather, int32_t sceneCount) {
  if (scene)
    scene->Clear();
  else
    scene = Make<XScene, IXScene>(CLSID_XScene);
  if (!gather) gather = Make<XGatherSceneAction, IXGatherSceneAction>(CLSID_XGatherSceneAction);
  XGraphicalResourceManager* grm = CurrentGrm();
  if (!scene || !gather || !grm) return;
  // Bin numbers are 8 bits wide: without the 256 limit, scene 256 would wrap to 0 and gather bin 0
  // a second time.
  for (int32_t s = 0; s < sceneCount && s < 256; ++s) {
    gather->SetClient(scene.Get());
    const uint8_t n = static_cast<uint8_t>(s);
    if (XBinSelector* bin = grm->GetSceneBin(n)) gather->Apply(bin, nullptr, nullptr);
  }
}

void ReleaseFromGrm(IXCullSortAction* cullSort) {
  if (XGraphicalResourceManager* grm = CurrentGrm())
    if (cullSort && grm->GetCullSortAction() == cullSort) grm->Shutdown();
}
}  // namespace XRenderDetail

template <class Impl>
ZelIUnknown* XRenderManagerImpl<Impl>::GetGraphicalResourceManager() {
  XGraphicalResourceManager* grm = ::GetGraphicalResourceManager();
  return grm ? static_cast<IXTypedObject*>(grm) : nullptr;
}

template <class Impl>
ZelResult XRenderManagerImpl<Impl>::SetScenePrepCallback(uint32_t scene, XSceneFunc* func) {
  // Scene 3 maps to bin 6; the cleanup callback goes on the same bin as its suffix.
  return m_CullSort ? m_CullSort->SetBinPrefix(2 * scene, func) : ZEL_E_FAIL;
}
template <class Impl>
ZelResult XRenderManagerImpl<Impl>::SetSceneCleanupCallback(uint32_t scene, XSceneFunc* func) {
  return m_CullSort ? m_CullSort->SetBinSuffix(2 * scene, func) : ZEL_E_FAIL;
}

template <class Impl>
void XRenderManagerImpl<Impl>::CreateActions() {
  m_Bound = Make<XBoundAction, IXBoundAction>(CLSID_XBoundAction);
  m_FreezingBound = Make<XBoundAction, IXBoundAction>(CLSID_XBoundAction);
  if (m_FreezingBound) m_FreezingBound->SetBoundFlags(11);
  if (!m_Scene) m_Scene = Make<XScene, IXScene>(CLSID_XScene);
  // This must come before the assignment below, which may drop the last reference to an action the
  // resource manager still points to.
  XRenderDetail::ReleaseFromGrm(m_CullSort.Get());
  m_CullSort = Make<XCullSortAction, IXCullSortAction>(CLSID_XCullSortAction);
  for (RenderTargetEntry& e : m_RenderTargets) e.cullSort = m_CullSort.Get();
  // The resource manager sets the bins and their sort modes on it.
  if (XGraphicalResourceManager* grm = ::GetGraphicalResourceManager()) grm->Initialize(m_CullSort.Get());
}

// The member definitions are visible only here and the header declares both instantiations extern,
// so each kind must be instantiated in this place.
template class XRenderManagerImpl<GenericImpl>;
template class XRenderManagerImpl<OpenGLImpl>;
