// The legacy one-line text window: a looked-up text shrunk to a maximum width, drawn in one
// fixed colour, that becomes a touchable button on a styled box once it is given a callback.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindow.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class MenuBox;
class XTextInstance;

class StaticText : public BaseWindow {
  ZEL_DECLARE_CLASS(StaticText, XEntityClass)

 public:
  static constexpr XColor4ub kTextColour{214, 50, 234, 255};
  static constexpr uint32_t kJustifyLeft = 4, kJustifyRight = 8;

  StaticText();
  ~StaticText() override;

  // A static text under parent, initialised there. With scaleToDisplay the position, text size
  // and widths are design units scaled to the display.
  static ZelPtr<StaticText> Create(const char* name, const char* text, const XVector3& position, bool selectable,
                                   uint32_t justification, float textSize, float minTouchWidth, float maxWidth,
                                   BaseWindow* parent, uint8_t renderLayer, bool scaleToDisplay);
  // The same, as wide as the display may take it.
  static ZelPtr<StaticText> CreateFullWidth(const char* name, const char* text, const XVector3& position,
                                            bool selectable, uint32_t justification, float textSize,
                                            float minTouchWidth, BaseWindow* parent, uint8_t renderLayer,
                                            bool scaleToDisplay);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  // The window's part of the record; from a static-text record also its text (looked up when
  // the record asks), justification and render layer, and its width as the widest it is drawn.
  void Setup(const BaseScreenControlStruct& desc) override;
  void CleanUp() override;
  // Child windows hang under the text node.
  IXResourceInstance* pResource() override;

  // A key is looked up; a key without a text is shown as it stands.
  void SetText(const char* text) { SetText(text, true); }
  // Without lookUp the text shows exactly as given, from now on (a text from outside, such as
  // a server's, is never taken for a key).
  void SetText(const char* text, bool lookUp);
  void Refresh();
  void SetBoxStyle(int32_t style) { m_BoxStyle = style; }
  void SetShadowColour(XColor4ub colour);
  bool IsButton() { return HasFingerPointsCallback(kZoneMain); }
  void SetKeepMinimumSize(bool on) { m_KeepMinimumSize = on; }
  bool GetKeepMinimumSize() const { return m_KeepMinimumSize; }
  void SetJustification(uint32_t justification) { m_Justification = justification; }
  void SetMinTouchWidth(float width) { m_MinTouchWidth = width; }
  // Scales the text down from its text size until it fits the widest it may be (not below 10
  // unless told otherwise); a button fits its own size.
  void FitText();

  const XString& GetText() const { return m_Text; }
  XTextInstance* GetTextNode() const { return m_TextNode.Get(); }
  MenuBox* GetBox() const { return m_Box.Get(); }
  float GetMeasuredWidth() const { return m_MeasuredWidth; }
  float GetMaxWidth() const { return m_MaxWidth; }
  float GetMinTouchWidth() const { return m_MinTouchWidth; }
  uint32_t GetJustification() const { return m_Justification; }

 private:
  static ZelPtr<StaticText> Make(const char* name, const char* text, const XVector3& position, bool selectable,
                                 uint32_t justification, float textSize, float minTouchWidth, const float* maxWidth,
                                 BaseWindow* parent, uint8_t renderLayer, bool scaleToDisplay);
  XVector3 TextNodePosition() const;
  void UpdateBox();
  void ReleaseBox();
  void ApplyScale(float s);

  ZelPtr<MenuBox> m_Box;
  int32_t m_BoxStyle = 6;
  XString m_Text{"Static Text Uninitialised"};
  uint32_t m_Justification = 0;
  float m_MaxWidth;
  float m_MinTouchWidth = 0;
  uint8_t m_RenderLayer = 0;
  float m_MeasuredWidth = 0;
  bool m_KeepMinimumSize = true;
  bool m_LookUp = true;
  bool m_Changed = true;
  XColor4ub m_ShadowColour{0, 0, 0, 255};
  ZelPtr<XTextInstance> m_TextNode;
};
