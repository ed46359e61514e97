// A window that shows nothing but a styled background box filling its rectangle: panels behind
// texts, the frames of prompts, HUD boxes. It hands the box its record's style, skew, border
// scale, margin and options once, then keeps the box's size, visibility and looks in step with
// the window every frame. The box takes no colours from the window's colour set.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/ZelPtr.h"

class MenuBox;

class Q7_Box : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_Box, XEntityClass)

 public:
  static constexpr uint32_t kDefaultStyle = 1;

  Q7_Box();
  ~Q7_Box() override;

  // Made by class id into out (which holds the reference), set up from the record, added to
  // the record's parent window when it names one and given that window's screen (as the
  // control factory gives its own); false when the class cannot be made.
  static bool Create(ZelPtr<Q7_Box>& out, const ScreenControlStruct_Box& desc);

  // Its logic update changes only what drawing reads.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 4; }
  // Makes the box graphic under the window's node and hands it the stored values.
  void Initialize() override;
  // The window's part and, from a box record, the box's values.
  void Setup(const BaseScreenControlStruct& desc) override;
  void OnFlagsChanged(uint32_t changed) override;

  // These act on the box graphic alone (the stored values stay); out-of-range values and a
  // missing graphic do nothing.
  void SetSkew(float value);          // -1 to 1
  void SetBorderScale(float value);   // 0 to 1
  void SetBoxStyle(int32_t style);    // 0 to 21

  MenuBox* GetBox() const { return m_Box.Get(); }
  uint32_t GetBoxStyle() const { return m_BoxStyle; }
  uint8_t GetRenderLayer() const { return m_RenderLayer; }
  float GetSkew() const { return m_Skew; }
  float GetBorderScale() const { return m_BorderScale; }
  float GetMargin() const { return m_Margin; }
  bool GetSkewWidens() const { return m_SkewWidens; }
  bool IsUprightWhenLarge() const { return m_UprightWhenLarge; }

 private:
  ZelPtr<MenuBox> m_Box;
  uint32_t m_BoxStyle = kDefaultStyle;
  uint8_t m_RenderLayer = 27;
  bool m_ShownAtStart = true;
  float m_Skew = 0;
  float m_BorderScale = 0;
  float m_Margin = 0;
  bool m_SkewWidens = false;
  bool m_UprightWhenLarge = true;
};
