// The rows of the legacy menus. BaseMenuItem is a blank row of a given height, the window base of
// every row. TextMenuItem shows one label (a text key, or a literal when the key has no text)
// through a width-limited text with one touch zone around it: the label squashes and greys
// while held, can wobble, and loses its coloured shadow and its zone while the row is disabled.
// Its drawing routine DrawText is shared with the rows that draw a second, value text.
#pragma once
#include <cstdint>
#include <memory>

#include "VunksVUD/Ui/BaseWindow.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class LimitedSizeText;
class MenuHighlightFrame;

class BaseMenuItem : public BaseWindow {
  ZEL_DECLARE_CLASS(BaseMenuItem, XEntityClass)

 public:
  BaseMenuItem();
  ~BaseMenuItem() override;

  // A blank row of the given text size (its height) under owner.
  static ZelPtr<BaseMenuItem> Create(const char* name, float height, BaseWindow* owner);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override { BaseWindow::Initialize(); }
  void CleanUp() override;
  // The width the menu sizes itself by: none for a blank row.
  virtual float GetWidth() { return 0.0f; }

  // The row's height in its menu: 1.4 x the text size when a zone has a callback, else the
  // text size.
  float GetHeight();
  // A "NULL" node that follows the row's position, under the nearest ancestor's node; null
  // when it cannot be made.
  IXResourceInstance* CreateLocator();
  IXResourceInstance* GetLocator() const { return m_Locator.Get(); }
  BaseWindow* GetOwner() const { return m_Owner; }

 protected:
  BaseWindow* m_Owner = nullptr;  // not counted: the menu holding the row
  ZelPtr<IXResourceInstance> m_Locator;
};

class TextMenuItem : public BaseMenuItem {
  ZEL_DECLARE_CLASS(TextMenuItem, XEntityClass)

 public:
  static constexpr XColor4ub kTextColour{214, 50, 234, 255};
  static constexpr XColor4ub kPressedColour{200, 200, 200, 255};
  static constexpr XColor4ub kDisabledShadow{128, 128, 128, 1};
  // The label's width limit of a row made without a width.
  static constexpr float kDefaultWidthLimit = 450.0f;
  static constexpr uint32_t kJustifyLeft = 4, kJustifyRight = 8;
  // The zone of the value text, and the box zone that presses it too.
  static constexpr int32_t kZoneValue = 1, kZoneBox = 7;

  TextMenuItem();
  ~TextMenuItem() override;

  // A text row made by class id, set up and added to owner (which initialises it).
  static ZelPtr<TextMenuItem> Create(const char* name, const char* labelKey, uint32_t justification,
                                     BaseWindow* owner, float textSize, float width, float labelFraction);
  using BaseMenuItem::Setup;
  // Name, owner, text size, label, justification, width and label share; zone 0 added disabled
  // without a callback.
  void Setup(const char* name, const char* labelKey, uint32_t justification, BaseWindow* owner, float textSize,
             float width, float labelFraction);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  // The texts are task children, not child windows.
  bool HasChildren() override { return false; }
  float GetWidth() override;
  // Called last by DrawText with the zone's offset and size; nothing in the plain rows.
  virtual void UpdateHighlight(const XVector3& zoneOffset, const XVector3& zoneSize, bool highlighted, bool active) {
    (void)zoneOffset, (void)zoneSize, (void)highlighted, (void)active;
  }

  void SetWidth(float width);
  void SetLabel(const char* text);
  void SetLabelKey(const char* key);
  XVector2f FitLabel();
  // Lays a text of the row out at timeMs: scale (squashed while its zone is held, wobbling
  // otherwise), place by justification within the row's width share, colours, and its zone.
  void DrawText(uint32_t timeMs, LimitedSizeText* text, uint32_t justification, bool isValue, XColor4ub colour,
                float fraction);

  // The text a key shows: its text, or the key itself when it has none.
  static XString LookUpText(const char* key);

  void SetWobble(float amplitude) { m_Wobble = amplitude; }
  void SetLabelEnabled(bool on) { m_LabelEnabled = on; }
  void SetValueEnabled(bool on) { m_ValueEnabled = on; }
  void SetSameLookForValue(bool on) { m_SameLook = on; }
  void SetHighlightShown(bool on) { m_HighlightShown = on; }
  void SetFixedZone(bool on) { m_FixedZone = on; }
  void SetValueOffset(float offset) { m_ValueOffset = offset; }
  void SetLabelOffset(float offset) { m_LabelOffset = offset; }
  // Takes the frame; the row draws it pressed while its label is held.
  void SetHighlightFrame(std::unique_ptr<MenuHighlightFrame> frame);

  LimitedSizeText* GetLabelText() const { return m_LabelText.Get(); }
  const XString& GetLabel() const { return m_Label; }
  float GetRowWidth() const { return m_Width; }
  float GetLabelFraction() const { return m_LabelFraction; }
  uint32_t GetJustification() const { return m_Justification; }
  // The label's justification (kJustifyLeft, kJustifyRight; 0 centred).
  void SetJustification(uint32_t justification) { m_Justification = justification; }
  MenuHighlightFrame* GetHighlightFrame() const { return m_HighlightFrame.get(); }

 protected:
  // A text of the row made, initialised, made a task child and hung under the owner's node.
  ZelPtr<LimitedSizeText> MakeText(const char* text, const XVector3& position, XColor4ub shadow, float widthLimit);

  XColor4ub m_PressedColour = kPressedColour;
  float m_Width = 0;
  bool m_ValueEnabled = true;
  bool m_LabelEnabled = true;
  ZelPtr<LimitedSizeText> m_LabelText;
  XString m_Label;
  uint32_t m_Justification = 0;
  float m_LabelFraction = 1.0f;
  float m_ValueOffset = 0;
  float m_LabelOffset = 0;
  float m_Wobble = 0;
  std::unique_ptr<MenuHighlightFrame> m_HighlightFrame;
  bool m_SameLook = true;
  bool m_HighlightShown = true;
  bool m_FixedZone = false;
};
