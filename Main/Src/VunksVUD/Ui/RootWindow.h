// The top of a window tree: a focusable window with a scene node of its own ("NULL" in bin 255,
// at the display centre) into which every window below it draws. A display-size change moves
// the node by the ratio of the new to the previous size, so it keeps its relative place.
#pragma once
#include "VunksVUD/Ui/BaseWindow.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XResourceInstance.h"

class RootWindow : public BaseWindow {
  ZEL_DECLARE_CLASS(RootWindow, XEntityClass)

 public:
  static constexpr uint8_t kNodeSceneBin = 255;

  RootWindow();
  ~RootWindow() override;

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // Detaches the node from the node it hangs under; the node stays until destruction.
  void CleanUp() override;
  // Its own node, else the ancestors'.
  IXResourceInstance* pResource() override;

  IXResourceInstance* GetRootNode() const { return m_RootNode.Get(); }
  // The node moved by the ratio of the display's size to its previous size (a previous size
  // of 0 counts as 1).
  void ReplaceRootNode();

 private:
  ZelPtr<IXResourceInstance> m_RootNode;
};
