/*
 * Implements the plain render manager's two clear switches, which only set or drop their bit in
 * m_RenderFlags and ignore the colour and depth passed in.
 */
#include "XRender/XRenderManager.h"

#include "XRender/XRenderIds.h"
#include "XRender/XRenderUnit.h"

ZEL_CLASS_RECORD(XRenderManager, "XRenderManager", CLSID_XRenderManager, &g_XRenderUnit, 0);
ZelClass XRenderManager::s_Class(&s_XRenderManager_Record, nullptr, &ZelFactory<XRenderManager>,
                                 kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XRenderManager)
ZEL_INTERFACE_ENTRY(IXRenderManager)
ZEL_END_INTERFACE_MAP()

ZelResult XRenderManager::SetClearColorBuffer(bool on, const XColor4f*) {
  // Touches this one bit only, so the other render flags keep their state.
  m_RenderFlags = static_cast<uint8_t>(on ? (m_RenderFlags | kFlagClearColor) : (m_RenderFlags & ~kFlagClearColor));
  return ZEL_OK;
}
ZelResult XRenderManager::SetClearDepthBuffer(bool on, float) {
  m_RenderFlags = static_cast<uint8_t>(on ? (m_RenderFlags | kFlagClearDepth) : (m_RenderFlags & ~kFlagClearDepth));
  return ZEL_OK;
}
