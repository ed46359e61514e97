// A grid cell of two halves: the option's title on the left, and on the right the text of the
// current state over a coloured indicator (green on, red off). A press on either half fires the
// one callback; the cell never changes its own state: its owner sets it, typically flipping it
// in that callback. The boxes and texts are made at the first size change.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class MenuBox;
class Q7_StaticText;

class Q7_ToggleGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_ToggleGridItem, XEntityClass)

 public:
  // Bits of the change word beside the base's.
  enum ToggleBit : uint32_t {
    kRightHalfPressed = 0x20000,  // remembered: touch zone 1 is held
    kStateChanged = 0x40000,
  };
  static constexpr int32_t kZoneRight = 1;
  static constexpr int32_t kLeftBoxStyle = 9, kRightBoxStyle = 10, kOnStyle = 13, kOffStyle = 16;
  static constexpr uint32_t kOffColourSet = 6, kOnColourSet = 7;

  Q7_ToggleGridItem();
  ~Q7_ToggleGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 6.
  static ZelPtr<Q7_ToggleGridItem> Create(const BaseGridStruct* desc);
  static Q7_ToggleGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_ToggleGridItem*>(window); }

  // The right half's pressed state, then the base's update.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // The base's, then touch zone 1 (the right half: disabled, no callback).
  void Initialize() override;
  // The base's, then the title and the two state texts (a key without a text shows the key)
  // and the initial state of a toggle record.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;

  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;
  void OnScaleChanged() override;
  void OnTextSizeChanged() override;
  // Zone 1 follows the visibility as zone 0 does.
  void UpdateTouchZone() override;

  // The one callback of both halves.
  void SetZoneCallbacks(const ZelPtr<FrontEndCallback>& callback);
  // 0 off or 1 on; other values and the present state change nothing.
  void SetState(int32_t state);

  int32_t GetState() const { return m_State; }
  const XString& GetTitle() const { return m_Title; }
  const XString& GetStateText(int32_t state) const { return m_StateTexts[state == 1 ? 1 : 0]; }
  Q7_StaticText* GetTitleText() const { return m_TitleText.Get(); }
  Q7_StaticText* GetOptionText() const { return m_OptionText.Get(); }
  MenuBox* GetLeftBox() const { return m_LeftBox.Get(); }
  MenuBox* GetRightBox() const { return m_RightBox.Get(); }
  MenuBox* GetIndicatorBox() const { return m_Indicator.Get(); }
  float GetHalfWidth() const { return m_HalfWidth; }
  float GetLeftCentreX() const { return m_LeftX; }
  float GetRightCentreX() const { return m_RightX; }

 private:
  void LayOutHalves();
  ZelPtr<MenuBox> MakeHalfBox(int32_t style, uint8_t layer);
  void CreateTexts();
  void PlaceTexts();
  void ApplyLooks();
  void UpdateOptionText();
  void SizeHalfZones();
  uint32_t OptionColourSet() const;

  XString m_Title;
  XString m_StateTexts[2];
  int32_t m_State = 0;
  float m_TitleTextSize = 10, m_OptionTextSize = 10;
  ZelPtr<Q7_StaticText> m_TitleText;
  ZelPtr<Q7_StaticText> m_OptionText;
  ZelPtr<MenuBox> m_LeftBox;
  ZelPtr<MenuBox> m_RightBox;
  ZelPtr<MenuBox> m_Indicator;
  float m_HalfWidth = 0;
  float m_LeftX = 0, m_RightX = 0;
};
