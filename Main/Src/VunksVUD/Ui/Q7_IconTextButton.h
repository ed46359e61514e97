// The front end's general button: a styled box with an icon (a static-graphic child) and a text
// (a static-text child) arranged inside it in one of seven ways. It follows the pressed,
// selected and disabled states with the box's looks and the colour sets, can blink its text or
// icon colours or pulse its icon's size, and queues its callback through its main zone (a
// click, or the select key through Activate). Setters record the value and a change bit; the
// graphic update applies them in a fixed order. The children are made at the first graphic
// update.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class MenuBox;
class Q7_StaticGraphic;
class Q7_StaticText;
class ScreenControlStruct_IconTextButton;

class Q7_IconTextButton : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_IconTextButton, XEntityClass)

 public:
  // Change bits: pending changes, then remembered states.
  enum Change : uint32_t {
    kTextChanged = 0x1,
    kLooksChanged = ControlParts::kLooks,
    kVisibilityChanged = ControlParts::kVisibility,
    kSizeChanged = ControlParts::kSize,
    kTextSizeChanged = ControlParts::kTextSize,
    kPositionChanged = ControlParts::kPosition,
    kLayerChanged = 0x40,
    kIconChanged = 0x80,
    kArrangementChanged = 0x100,
    kAlignmentChanged = 0x200,
    kIconRotationChanged = 0x400,
    kAllChanges = 0x7FF,
    kShownState = ControlParts::kShownState,
    kEnabledState = ControlParts::kEnabledState,
    kStyleFlag = 0x8000,
    kBlinking = 0x10000,
    kBlinkPhase = 0x20000,  // set: the alternate colours
  };
  enum Arrangement : int32_t {
    kIconInsideLeft = 0,
    kIconOnLeftEdge = 1,
    kIconInsideRight = 2,
    kIconOnRightEdge = 3,
    kIconAbove = 4,
    kCentred = 5,
    kIconBelow = 6,
  };
  enum BlinkMode : int32_t { kBlinkText = 0, kBlinkIcon = 1, kBlinkBoth = 2, kPulseIcon = 3 };

  Q7_IconTextButton();
  // Releases the box, the icon, the text window and the text.
  ~Q7_IconTextButton() override;

  static Q7_IconTextButton* Cast(BaseWindow* window) { return dynamic_cast<Q7_IconTextButton*>(window); }
  // Made by class id, set up from the record, added to the record's parent window and given
  // that window's screen; null when the class cannot be made.
  static ZelPtr<Q7_IconTextButton> Create(ScreenControlStruct_IconTextButton& desc);

  // The window-source description, then the button's fields of a button record.
  void Setup(const BaseScreenControlStruct& desc) override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;
  bool SetFocused(bool focused) override;
  // Queues the main zone's callback, as a click does.
  void Activate() override;
  void ColourSetHasChanged() override;
  void OnFlagsChanged(uint32_t changed) override;

  // ---- Setters -------------------------------------------------------------------------------
  // With isKey the text is looked up; a key without a text shows the key. The same text again
  // changes nothing.
  void SetText(const char* text, bool isKey);
  // Always re-applied, even when equal.
  void SetIconGraphicId(int32_t id);
  void SetIconRotation(float radians);
  void SetIconPlacement(int32_t arrangement);
  void SetIconSize(float fraction);
  void SetBoxStyle(int32_t style);
  void SetTextJustification(uint32_t value);
  void SetIconAlignment(uint32_t value);
  void SetStyleFlag(bool on);
  void SetSelected(bool selected);
  // The layer as mapped through the window.
  void SetLayer(uint8_t layer);
  void SetBlinking(bool on);

  // ---- Getters -------------------------------------------------------------------------------
  const XString& GetText() const { return m_Text; }
  uint32_t GetChangeFlags() const { return m_Dirty; }
  int32_t GetArrangement() const { return m_Arrangement; }
  int32_t GetIconGraphicId() const { return m_IconGraphicId; }
  float GetIconSize() const { return m_IconFraction; }
  int32_t GetBoxStyle() const { return m_BoxStyle; }
  uint8_t GetLayer() const { return m_Layer; }
  bool IsBlinking() const { return (m_Dirty & kBlinking) != 0; }
  bool IsInBlinkPhase() const { return (m_Dirty & kBlinkPhase) != 0; }
  uint32_t GetBlinkTimeLeft() const { return m_BlinkTimeLeft; }
  // The laid-out rectangles, relative to the button's centre.
  XVector2f GetTextRectSize() const { return m_TextSize; }
  XVector2f GetIconRectSize() const { return m_IconSize; }
  XVector3 GetTextRectPosition() const { return m_TextPosition; }
  XVector3 GetIconRectPosition() const { return m_IconPosition; }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }
  Q7_StaticText* GetTextWindow() const { return m_TextWindow.Get(); }
  MenuBox* GetBox() const { return m_Box.Get(); }

 private:
  XString Resolve(const char* text, bool isKey) const;
  void LayOut();
  void PlaceChildren();
  void BuildChildren();
  void StepBlinking();
  void ApplyLooks();
  void ApplyBoxLooks();
  void ApplyLayer();
  void ApplyVisibility();
  // The length of the blink phase now running.
  uint32_t PhaseLength() const;

  XString m_Text{"BLAH BLAH BLAH"};
  uint8_t m_Layer = 0;
  int32_t m_Arrangement = 0;
  int32_t m_IconGraphicId = 0;
  float m_IconRotation = 0;
  float m_IconFraction = 1.0f;
  int32_t m_BoxStyle = 6;
  int32_t m_IconColourSet = 9;
  ZelPtr<Q7_StaticGraphic> m_Icon;
  ZelPtr<Q7_StaticText> m_TextWindow;
  uint32_t m_Dirty = 0;
  ZelPtr<MenuBox> m_Box;
  int32_t m_BlinkTextColourSet = 13;
  int32_t m_BlinkIconColourSet = 11;
  int32_t m_BlinkMode = kBlinkText;
  uint32_t m_BlinkPeriod = 0;
  uint32_t m_BlinkTimeLeft = 0;
  XVector2f m_TextSize{0, 0};
  XVector2f m_IconSize{0, 0};
  XVector3 m_TextPosition{0, 0, 0};
  XVector3 m_IconPosition{0, 0, 0};
  uint32_t m_TextJustification = 0;
  uint32_t m_IconAlignment = 0;
};
