// The scroll bar of the front-end screens: a BaseSliderControl drawn as one styled box in the
// slider-bar style, whose thumb shows the position as a fraction of the range. The bar graphic
// stands upright, so a horizontal slider turns it a quarter turn. Dragging a slider with a
// very long range slows the mouse for the drag with a temporary sensitivity that is never
// stored as the player's.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseSliderControl.h"
#include "XBase/ZelPtr.h"

class MenuBox;
class ScreenControlStruct_SliderControl;

class SliderControl : public BaseSliderControl {
  ZEL_DECLARE_CLASS(SliderControl, XEntityClass)

 public:
  static constexpr int32_t kDefaultBoxStyle = 4;  // the slider bar
  // Ranges above this drag with the mouse slowed to kFineSensitivity.
  static constexpr float kFineDragRange = 1000.0f;
  static constexpr float kFineSensitivity = 0.2f;

  SliderControl();
  ~SliderControl() override;

  // Made by class id into out, set up from the record and added to the record's parent window
  // (given that window's screen); false when the class cannot be made or the record is of
  // another type.
  static bool Create(ZelPtr<SliderControl>& out, ScreenControlStruct_SliderControl& desc);

  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Also gives the mouse its own sensitivity back when a fine drag was cut short.
  void CleanUp() override;
  // The slider's part, then the box style and its layer from the record.
  void Setup(const BaseScreenControlStruct& desc) override;

  void InitBackground() override;
  void UpdateSliderBackground(uint32_t timeMs) override;
  void UpdateSliderTab(uint32_t timeMs) override;
  void UpdatePressed(bool pressed) override;

  MenuBox* GetBox() const { return m_Box.Get(); }
  int32_t GetBoxStyle() const { return m_BoxStyle; }
  uint8_t GetLayer() const { return m_Layer; }
  bool IsFineDragging() const { return m_FineDrag; }

 private:
  // The bar's turn and size, and the track with a margin of the bar's thickness at each end.
  void PlaceBox();
  void EndFineDrag();

  int32_t m_BoxStyle = kDefaultBoxStyle;
  ZelPtr<MenuBox> m_Box;
  uint8_t m_Layer = 0;
  bool m_FineDrag = false;  // this slider set the mouse's temporary sensitivity
};
