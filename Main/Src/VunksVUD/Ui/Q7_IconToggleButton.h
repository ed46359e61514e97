// The two-state option button of the set-up screens: a main box with an icon and a title beside
// an option box showing the current option's text. State 0 is the red option (red box and
// text, a cross over the icon), state 1 the green one (green box and text, a tick). Built
// icon-only it is one box with the icon and the mark. Pressing it only queues its callback: the
// owner flips its own setting and calls SetState. Its parts are made at the first graphic
// update; setters record a change bit that the graphic update applies in a fixed order.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class MenuBox;
class Q7_StaticGraphic;
class Q7_StaticText;
class ScreenControlStruct_IconToggleButton;

class Q7_IconToggleButton : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_IconToggleButton, XEntityClass)

 public:
  enum Change : uint32_t {
    kTitleChanged = 0x1,
    kLooksChanged = 0x2,
    kVisibilityChanged = 0x4,
    kSizeChanged = 0x8,
    kTextSizeChanged = 0x10,
    kIconChanged = 0x80,
    kIconScaleChanged = 0x100,
    kShownState = 0x2000,
    kEnabledState = 0x4000,
    kStateChanged = 0x10000,
    kCachedStates = kShownState | kEnabledState,
  };
  // kGraphicID_Q7_Cross over the icon in state 0, kGraphicID_Q7_Tick in state 1.
  static constexpr int32_t kCrossGraphic = 134, kTickGraphic = 135;
  // The option box's red and green button looks.
  static constexpr int32_t kRedBoxStyle = 16, kGreenBoxStyle = 13;

  // Where a part stands: its size and its centre from the control's centre.
  struct Place {
    XVector2f size{0, 0};
    XVector3 centre{0, 0, 0};
  };

  Q7_IconToggleButton();
  // Releases the boxes, the graphics and the texts.
  ~Q7_IconToggleButton() override;

  static Q7_IconToggleButton* Cast(BaseWindow* window) { return dynamic_cast<Q7_IconToggleButton*>(window); }
  // Made by class id, set up from the record and added to the record's parent window; null
  // when the class cannot be made.
  static ZelPtr<Q7_IconToggleButton> Create(ScreenControlStruct_IconToggleButton& desc);

  void Setup(const BaseScreenControlStruct& desc) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void ColourSetHasChanged() override;
  void OnFlagsChanged(uint32_t changed) override;

  // Only 0 (red) and 1 (green); any other value, or the current state, changes nothing.
  void SetState(int32_t state);
  void SetBoxStyle(int32_t style);
  void SetIconScale(float scale);
  // A key looked up when lookUp is set (a key without a text shows itself).
  void SetTitle(const char* text, bool lookUp);
  void SetIcon(int32_t graphicId);

  int32_t GetState() const { return m_State; }
  const XString& GetTitle() const { return m_Title; }
  const XString& GetRedText() const { return m_RedText; }
  const XString& GetGreenText() const { return m_GreenText; }
  uint32_t GetChangeFlags() const { return m_Dirty; }
  bool IsIconOnly() const { return m_IconOnly; }
  MenuBox* GetMainBox() const { return m_MainBox.Get(); }
  MenuBox* GetOptionBox() const { return m_OptionBox.Get(); }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }
  Q7_StaticGraphic* GetMark() const { return m_Mark.Get(); }
  Q7_StaticText* GetTitleText() const { return m_TitleText.Get(); }
  Q7_StaticText* GetOptionText() const { return m_OptionText.Get(); }
  // The layout's places of the six parts.
  const Place& GetIconPlace() const { return m_IconPlace; }
  const Place& GetMarkPlace() const { return m_MarkPlace; }
  const Place& GetMainBoxPlace() const { return m_MainBoxPlace; }
  const Place& GetOptionBoxPlace() const { return m_OptionBoxPlace; }
  const Place& GetTitleTextPlace() const { return m_TitlePlace; }
  const Place& GetOptionTextPlace() const { return m_OptionPlace; }

 private:
  static XString Resolve(const char* text, bool lookUp);
  int32_t MarkGraphic() const { return m_State != 0 ? kTickGraphic : kCrossGraphic; }
  int32_t OptionBoxStyle() const { return m_State != 0 ? kGreenBoxStyle : kRedBoxStyle; }
  const XString& OptionTextNow() const { return m_State != 0 ? m_GreenText : m_RedText; }
  void Layout();
  void CreateParts();
  void ApplyBoxLooks();
  void ApplyFrames();
  void ApplySizes();
  void ApplyVisibility();

  XString m_Title{"Title"};
  XString m_RedText{"RedOption"};
  XString m_GreenText{"GreenOption"};
  uint8_t m_Layer = 0;
  int32_t m_IconId = 0;
  float m_IconScale = 1.0f;
  int32_t m_BoxStyle = 6;
  int32_t m_IconColourSet = 9;
  bool m_IconOnly = false;
  ZelPtr<MenuBox> m_MainBox, m_OptionBox;
  ZelPtr<Q7_StaticGraphic> m_Icon, m_Mark;
  ZelPtr<Q7_StaticText> m_TitleText, m_OptionText;
  uint32_t m_Dirty = 0;
  Place m_IconPlace, m_MarkPlace, m_MainBoxPlace, m_OptionBoxPlace, m_TitlePlace, m_OptionPlace;
  int32_t m_State = 0;
  // The frame lists the two graphics were last given (they keep a copy).
  int32_t m_MarkFrame = kCrossGraphic;
};
