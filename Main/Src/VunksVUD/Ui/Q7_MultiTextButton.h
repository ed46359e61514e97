// A button showing, over its styled box, a title, a subtitle, an icon and a wrapped text, in one
// of two arrangements: stacked (title, icon, subtitle and wrapped text from top to bottom, all
// centred) or icon-left (the icon centred on the button's left edge, the title at the top and
// the wrapped text at the bottom, both right of the icon). Its parts are child controls made at
// initialisation; setters record a change bit and the graphic update lays the parts out, in a
// fixed order, whenever the layout changes. A click on its zone queues its callback.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class MenuBox;
class Q7_MultiLineText;
class Q7_StaticGraphic;
class Q7_StaticText;
class ScreenControlStruct_MultiTextButton;

class Q7_MultiTextButton : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_MultiTextButton, XEntityClass)

 public:
  // Change bits, served in the order box, touch zone, layers, sizes, positions, visibility;
  // then the states remembered in the same word.
  enum Change : uint64_t {
    kSizesChanged = 0x1,
    kPositionsChanged = 0x2,
    kVisibilityChanged = 0x4,
    kLayersChanged = 0x40,
    kBoxChanged = 0x80,
    kTouchZoneChanged = 0x100,
    kAllChanges = 0x1C7,
    kVisibleSeen = 0x400,
    kEnabledSeen = 0x800,
  };
  enum Layout : int32_t { kStacked = 0, kIconLeft = 1 };
  static constexpr int32_t kNoIcon = -1;
  static constexpr uint8_t kOwnLayer = 27;

  // Where the four parts go in a w x h button, relative to its centre: each part's width and
  // height and its centre, and the wrapped text's text size. The icon-left layout leaves the
  // subtitle where it was made.
  struct Places {
    XVector2f titleSize{0, 0}, iconSize{0, 0}, subtitleSize{0, 0}, multiTextSize{0, 0};
    XVector3 title{0, 0, 0}, icon{0, 0, 0}, subtitle{0, 0, 0}, multiText{0, 0, 0};
    float multiTextFontSize = 0;
    bool subtitlePlaced = false;
  };
  struct Metrics {
    int32_t layout;
    float pad, gap, titleFraction, multiTextGap, iconScale;
    bool hasIcon;
  };
  // False for a layout mode that places nothing.
  static bool Arrange(float w, float h, const Metrics& m, Places& out);

  Q7_MultiTextButton();
  // Releases the children, the box, the callback and the texts.
  ~Q7_MultiTextButton() override;

  static Q7_MultiTextButton* Cast(BaseWindow* window) { return dynamic_cast<Q7_MultiTextButton*>(window); }
  // Made by class id from the record (whose title fraction is clamped into [0, 1] and written
  // back), added to the record's parent window; null when the class cannot be made or the
  // record is of another type.
  static ZelPtr<Q7_MultiTextButton> Create(ScreenControlStruct_MultiTextButton& desc);

  // The window-source description, then the button's fields of a multi-text record.
  void Setup(const BaseScreenControlStruct& desc) override;

  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // Makes the box, the title, the subtitle, the wrapped text, the icon (when there is one) and
  // touch zone 0 (disabled until the first graphic update).
  void Initialize() override;
  void OnFlagsChanged(uint32_t changed) override;

  // ---- Setters -------------------------------------------------------------------------------
  // Each stores the text and its key flag, and hands them to its part when there is one.
  void SetTitle(const char* text, bool isKey);
  void SetSubtitle(const char* text, bool isKey);
  void SetMultiText(const char* text, bool isKey);
  void SetTitleJustification(uint32_t flags);
  void SetMultiTextJustification(uint32_t flags);
  // Ignored outside [0, 1] and for a value that is not a number.
  void SetTitleFraction(float fraction);
  void SetMultiTextColourSet(int32_t colourSet);

  // ---- Getters -------------------------------------------------------------------------------
  bool IsSelected() const { return HasFlag(kFlagSelected, true); }
  bool IsPressed() const { return HasFlag(kFlagPressed, true); }
  uint64_t GetChangeFlags() const { return m_Dirty; }
  int32_t GetLayoutMode() const { return m_LayoutMode; }
  uint8_t GetLayer() const { return m_Layer; }
  float GetTitleFraction() const { return m_TitleFraction; }
  int32_t GetIconGraphicId() const { return m_IconGraphicId; }
  int32_t GetMultiTextColourSet() const { return m_MultiTextColourSet; }
  const XString& GetTitle() const { return m_Title; }
  const XString& GetSubtitle() const { return m_Subtitle; }
  const XString& GetMultiText() const { return m_MultiText; }
  Q7_StaticText* GetTitleControl() const { return m_TitleControl.Get(); }
  Q7_StaticText* GetSubtitleControl() const { return m_SubtitleControl.Get(); }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }
  Q7_MultiLineText* GetMultiTextControl() const { return m_MultiTextControl.Get(); }
  MenuBox* GetBox() const { return m_Box.Get(); }

 private:
  ZelPtr<Q7_StaticText> MakeText(const char* suffix, const XString& text, bool isKey, uint32_t justification);
  void ApplyBox();
  void ApplyTouchZone();
  void ApplyLayers();
  void ApplyLayout(bool sizes, bool positions);
  void ApplyVisibility();

  int32_t m_LayoutMode = kIconLeft;
  ZelPtr<Q7_StaticText> m_TitleControl;
  ZelPtr<Q7_StaticText> m_SubtitleControl;
  ZelPtr<Q7_StaticGraphic> m_Icon;
  ZelPtr<Q7_MultiLineText> m_MultiTextControl;
  int32_t m_IconGraphicId = kNoIcon;
  float m_IconScale = 1.0f;
  ZelPtr<MenuBox> m_Box;
  ZelPtr<FrontEndCallback> m_ZoneCallback;
  int32_t m_MultiTextColourSet = 0;
  XString m_Title, m_Subtitle, m_MultiText;
  float m_Pad = 0;
  float m_Gap = 0;
  uint64_t m_Dirty = 0;
  float m_TitleFraction = 0.25f;
  float m_MultiTextGap = 0.05f;
  uint8_t m_Layer = kOwnLayer;
  uint32_t m_TitleJustification = 0, m_SubtitleJustification = 0, m_MultiTextJustification = 0;
  int32_t m_BoxStyle = 0;
  bool m_TitleIsKey = false, m_SubtitleIsKey = false, m_MultiTextIsKey = false;
};
