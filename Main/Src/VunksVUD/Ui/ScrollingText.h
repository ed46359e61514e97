// A ticker for a text too wide for its slot: the text runs right to left in an endless loop,
// its first and last visible characters squeezed so that the run fills the slot exactly. Three
// "Font" text nodes show the first character, the visible run and the character after it.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/EdgeCollectionEntity.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class IXResourceInstance;
class XTextDescriptor;
class XTextInstance;

class ScrollingText : public EdgeCollectionEntity {
  ZEL_DECLARE_CLASS(ScrollingText, XEntityClass)

 public:
  static constexpr uint32_t kJustifyLeft = 4, kJustifyRight = 8, kJustifyVertical = 3;

  ScrollingText();
  ~ScrollingText() override;

  // Made by class id with one reference for the caller, who initialises it and adds it to the
  // task tree.
  static ZelPtr<ScrollingText> Create(const char* text, const XVector3& position, XColor4ub colour, XColor4ub shadow,
                                      uint8_t layer, float visibleWidth, float textSize, float speed);

  uint32_t LogicUpdate(uint32_t timeMs) override { return BaseEntity::LogicUpdate(timeMs); }
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override {}

  void SetText(const char* text);
  void SetColour(XColor4ub colour);
  void SetShadowColour(XColor4ub colour);
  // Its y becomes the text size.
  void SetTextScale(const XVector3& scale);
  // A move restarts the first pause.
  void SetPosition(float x, float y, float z);
  void SetVisible(bool visible);
  // The nodes become children of parent: right, middle, left.
  void AttachTo(IXResourceInstance* parent);
  IXResourceInstance* GetParentNode() const;

  uint32_t justification = 0;  // written by the owner

  XTextInstance* GetLeftNode() const { return m_Left.Get(); }
  XTextInstance* GetMiddleNode() const { return m_Middle.Get(); }
  XTextInstance* GetRightNode() const { return m_Right.Get(); }
  const XString& GetText() const { return m_Text; }
  const XString& GetLoopText() const { return m_LoopText; }
  const XString& GetLeftPart() const { return m_LeftPart; }
  const XString& GetMiddlePart() const { return m_MiddlePart; }
  const XString& GetRightPart() const { return m_RightPart; }
  uint32_t GetScrollPosition() const { return m_ScrollPosition; }
  uint32_t GetNextUpdate() const { return m_NextUpdate; }
  uint32_t GetFirstPause() const { return m_FirstPause; }
  float GetOffset() const { return m_Offset; }
  float GetVisibleWidth() const { return m_VisibleWidth; }
  float GetTextScaleY() const { return m_TextSize; }
  float GetSpeed() const { return m_Speed; }
  // A new instance of the "Font" text resource in that scene bin; null without one.
  static ZelPtr<XTextInstance> CreateFontInstance(uint8_t layer);
  // The width of text at unit size in the font (0 without one).
  float UnitWidth(const XString& text) const;

 private:
  void Restart(const char* text, uint32_t firstPause);
  void BuildParts();
  void PlaceParts();
  uint32_t CountMiddleChars(const XString& tail) const;
  template <class F>
  void ForEachNode(F f);

  ZelPtr<XTextInstance> m_Left, m_Right, m_Middle;
  uint8_t m_Layer = 0;
  XColor4ub m_Colour{255, 255, 255, 255};
  XColor4ub m_ShadowColour{0, 0, 0, 255};
  XString m_Text;
  uint32_t m_ScrollPosition = 0;
  uint32_t m_NextUpdate = 0;
  float m_VisibleWidth = 0;
  float m_Speed = 0;
  ZelPtr<XTextDescriptor> m_Font;
  float m_Offset = 0;
  XString m_LoopText;
  XString m_LeftPart, m_MiddlePart, m_RightPart;
  uint32_t m_FirstPause = 2000;
  XString m_Gap;
  XVector3 m_Place{0, 0, 0};
  float m_TextSize = 10;
};
