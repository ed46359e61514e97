/*
 * Gives a window tree a scene node of its own, which pResource hands to whoever asks this window
 * for its resource. Initialize makes and centres the node, GraphicUpdate moves it when the display
 * size has changed, and CleanUp takes it off its parent. If the node cannot be made, m_RootNode
 * stays null, the resize and detach steps skip it and pResource falls back to BaseWindow.
 */
#include "VunksVUD/Ui/RootWindow.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"

ZEL_CLASS_RECORD(RootWindow, "RootWindow", CLSID_RootWindow, &g_VunksVUDUnit, 0);
XEntityClass RootWindow::s_Class(&s_RootWindow_Record, BaseWindow::StaticClass(), &ZelFactory<RootWindow>);

RootWindow::RootWindow() { m_Focusable = true; }

RootWindow::~RootWindow() = default;

void RootWindow::Initialize() {
  BaseWindow::Initialize();
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance("NULL", &made, kNodeSceneBin, 0) >= 0 && made) {
    m_RootNode = made;
    made->Release();
    m_RootNode->SetPosition({GetHalfDisplayWidth(), GetHalfDisplayHeight(), 0}, false);
  }
  SetAbsolutePositioning(true);
  // The tree's origin is the display centre: windows below add nothing of the far-off default.
  SetPosition(0, 0, 0);
}

uint32_t RootWindow::LogicUpdate(uint32_t timeMs) {
  BaseWindow::LogicUpdate(timeMs);
  return 20;
}

uint32_t RootWindow::GraphicUpdate(uint32_t timeMs) {
  BaseWindow::GraphicUpdate(timeMs);
  if (HasDisplaySizeChanged()) ReplaceRootNode();
  return 0;
}

void RootWindow::ReplaceRootNode() {
  if (!m_RootNode) return;
  const XVector3* p = m_RootNode->GetPosition();
  if (!p) return;
  // Each coordinate scales by new over previous size: x 480 on a display 960 wide becomes 480 *
  // 1280 / 960 = 640 at 1280.
  const XVector3 next{p->x * GetDisplayWidth() / std::max(GetPreviousDisplayWidth(), 1.0f),
                      p->y * GetDisplayHeight() / std::max(GetPreviousDisplayHeight(), 1.0f), p->z};
  m_RootNode->SetPosition(next, false);
}

void RootWindow::CleanUp() {
  BaseWindow::CleanUp();
  if (m_RootNode)
    if (IXResourceInstance* parent = m_RootNode->GetParent()) parent->DetachChild(m_RootNode.Get());
}

IXResourceInstance* RootWindow::pResource() { return m_RootNode ? m_RootNode.Get() : BaseWindow::pResource(); }
