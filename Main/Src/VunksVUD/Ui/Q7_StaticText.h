// The text control of the front end: a text in a rectangle laid out by edges, optionally
// clickable and drawn over a styled box. It owns one text child that does the fitting: fit
// mode 0 (and any unknown mode) a one-line LimitedSizeText shrunk to the width, 1 an area text
// limited to one line, 2 an area text wrapping words into the area. Setters record the value
// and a change bit; the graphic update applies every pending change once a frame in a fixed
// order and, visibility excepted, only while the control is shown, so a hidden control shows
// all its changes in the first frame it is visible again.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class LimitedSizeText;
class MenuBox;
class Q7_LimitedAreaText;
class ScreenControlStruct_StaticText;

class Q7_StaticText : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_StaticText, XEntityClass)

 public:
  // Change bits: pending changes, then remembered states.
  enum Change : uint32_t {
    kTextChanged = 0x01,
    kLooksChanged = 0x02,
    kVisibilityChanged = 0x04,
    kSizeChanged = 0x08,
    kTextSizeChanged = 0x10,
    kPositionChanged = 0x20,
    kLayerChanged = 0x40,
    kJustificationChanged = 0x80,
    kAllChanges = 0xFF,
    kShownState = 0x400,
    kEnabledState = 0x800,
    kBoxRequested = 0x1000,
  };
  enum FitMode : uint32_t { kFitOneLine = 0, kFitAreaOneLine = 1, kFitArea = 2 };
  static constexpr uint32_t kJustifyTop = 1, kJustifyBottom = 2, kJustifyLeft = 4, kJustifyRight = 8;

  Q7_StaticText();
  // Releases the layout callback, the area child, the box, the one-line child and the text,
  // in that order.
  ~Q7_StaticText() override;

  static Q7_StaticText* Cast(BaseWindow* window) { return dynamic_cast<Q7_StaticText*>(window); }
  // Made by class id, described by the record and added to the record's parent window (which
  // initialises it); null when the class is not registered.
  static ZelPtr<Q7_StaticText> Create(ScreenControlStruct_StaticText& desc);

  // The window-source description, then the static-text fields of a static-text record.
  void Setup(const BaseScreenControlStruct& desc) override;
  virtual void ApplyTextDescription(const ScreenControlStruct_StaticText& desc);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Builds the text child and the box; the first graphic update applies everything.
  void Initialize() override;
  bool SetFocused(bool focused) override;
  void ColourSetHasChanged() override;
  void OnFlagsChanged(uint32_t changed) override;

  // ---- Setters: each records the value and a change bit ---------------------------------------
  // With lookUp a key is looked up; a key without a text shows the key, a null text nothing.
  void SetText(const char* text, bool lookUp);
  void SetBoxStyle(uint32_t style);
  // The layer as mapped through the window.
  void SetRenderLayer(uint8_t layer);
  void SetJustification(uint32_t flags);
  void SetSelected(bool selected);
  // Handed to the area child at once; nothing without one.
  void SetDropTrailingSpaces(bool drop);
  // Held and handed to the area child (now, or when it is made); run when its last line moves.
  void SetLayoutCallback(FrontEndCallback* callback);

  // ---- Getters -------------------------------------------------------------------------------
  const XString& GetText() const { return m_Text; }
  bool IsClickable();
  bool HasBox();
  // The control's size; with a box a tenth of the height less in both directions.
  XVector2f GetTextArea();
  // The area child's line records; zeros without one.
  XVector3 GetFirstLinePosition() const;
  XVector3 GetFirstLineScale() const;
  XVector3 GetLastLineEnd() const;
  XVector3 GetLastLineScale() const;

  uint32_t GetChangeFlags() const { return m_ChangeFlags; }
  uint32_t GetJustification() const { return m_Justification; }
  uint8_t GetRenderLayer() const { return m_RenderLayer; }
  // The render layer, one above it with a box (the box is drawn at the render layer).
  uint8_t GetTextLayer();
  uint32_t GetBoxStyle() const { return m_BoxStyle; }
  uint32_t GetFitMode() const { return m_FitMode; }
  float GetTextTilt() const { return m_TextTilt; }
  LimitedSizeText* GetOneLineText() const { return m_OneLineText.Get(); }
  Q7_LimitedAreaText* GetAreaText() const { return m_AreaText.Get(); }
  MenuBox* GetBox() const { return m_Box.Get(); }
  FrontEndCallback* GetLayoutCallback() const { return m_LayoutCallback.Get(); }

 private:
  XString Resolve(const char* text, bool lookUp) const;
  bool UsesAreaText() const { return m_FitMode == kFitAreaOneLine || m_FitMode == kFitArea; }
  XColor4ub StateColour(int32_t index) const;
  // The one-line child's anchor in the text area for the justification.
  XVector3 OneLinePosition(const XVector2f& area) const;
  void CreateControls();
  void ApplyText();
  void ApplySize();
  void ApplyJustification();
  void ApplyColours();
  void ApplyBoxLooks();
  void ApplyRenderLayer();
  void ApplyPosition();
  void ApplyVisibility();
  void SizeZone(const XVector2f& size);

  XString m_Text{"Static Text Uninitialised"};
  uint32_t m_Justification = 0;
  uint8_t m_RenderLayer = 0;
  uint32_t m_BoxStyle = 6;
  ZelPtr<LimitedSizeText> m_OneLineText;
  uint32_t m_ChangeFlags = 0;
  ZelPtr<MenuBox> m_Box;
  float m_TextTilt = 0;
  uint32_t m_FitMode = kFitArea;
  ZelPtr<Q7_LimitedAreaText> m_AreaText;
  ZelPtr<FrontEndCallback> m_LayoutCallback;
};
