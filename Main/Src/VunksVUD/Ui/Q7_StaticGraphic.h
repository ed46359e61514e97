// An image control of front-end graphics made from a static-graphic record: its list of frames
// and the one shown, how the image aligns in its rectangle, and its press callback on zone 0
// (a graphic with a callback takes colour set 10 in place of 9). It draws nothing yet.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Ui/BaseWindow.h"

class Q7_StaticGraphic : public BaseWindow {
  ZEL_DECLARE_CLASS(Q7_StaticGraphic, XEntityClass)

 public:
  static Q7_StaticGraphic* Cast(BaseWindow* window) { return dynamic_cast<Q7_StaticGraphic*>(window); }

  void Setup(const BaseScreenControlStruct& desc) override;
  // The main zone keeps the size of the control.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Selects a frame of the list; an index past the list is ignored.
  void SetFrame(uint32_t frame);
  // Bits 1 top, 2 bottom, 4 left, 8 right; a new code marks the image for re-placing.
  void SetAlignment(uint32_t code);
  // The scene bin, mapped through the window.
  void SetLayer(uint8_t layer) { m_SceneBin = ResolveSceneBin(layer); }

  uint32_t GetFrame() const { return m_Frame; }
  uint32_t GetAlignment() const { return m_Alignment; }
  const std::vector<int32_t>& GetFrames() const { return m_Frames; }
  bool AlignsWithoutEdges() const { return m_AlignWithoutEdges; }
  uint8_t GetSceneBin() const { return m_SceneBin; }
  bool NeedsPlacing() const { return m_PlacementDirty; }

 private:
  std::vector<int32_t> m_Frames;  // front-end graphic ids
  uint32_t m_Frame = 0;
  uint32_t m_Alignment = 0;
  bool m_AlignWithoutEdges = false;
  bool m_PlacementDirty = true;
  uint8_t m_SceneBin = 27;
};
