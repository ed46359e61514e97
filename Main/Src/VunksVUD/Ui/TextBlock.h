// The legacy multi-line text of the front end: a plain record held by value in its owner, which
// drives it. It wraps a text (a key is looked up) into up to 200 "Font" line nodes, shows as
// many lines as fit its height and, when the text is longer, scrolls it upward in an endless
// loop that rests at the start of each loop; lines entering or leaving the visible band fade
// and are cut. A press held on an overflowing block and moved more than 30 units drags it
// faster up or down, and locks its screen's page drag meanwhile.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseScreen;
class IXResourceInstance;
class XTextInstance;

class TextBlock {
 public:
  static constexpr uint32_t kMaxLines = 200;
  // The end line of an overflowing text.
  static constexpr const char* kTextEndKey = "FEText.TextEnd";
  static constexpr uint32_t kLoopRestMs = 4000, kDragRestMs = 1000;
  static constexpr float kDragThreshold = 30.0f, kDragSpeed = 100.0f;

  TextBlock();
  // Ends a drag (telling the owner screen) and releases the line nodes.
  ~TextBlock();
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  // Stores the layout; SetScroller must follow.
  void Setup(float x, float y, uint8_t renderLayer, bool autoScroll, bool visible, XColor4ub colour, float lineHeight,
             float lineSpacing, float height, XColor4ub shadowColour, bool centreVertically, uint32_t justification,
             bool keepFadedText);
  // The scene node the lines hang under (also the base of touch coordinates) and the screen
  // told about drags; either may be null.
  void SetScroller(IXResourceInstance* parentNode, BaseScreen* ownerScreen);
  // Wraps text (looked up when it is a key, unless lookUp is off: a text from outside shows
  // exactly as given) into lines no wider than wrapWidth; an overflowing text gets a blank
  // line, the end line when showEndLine, and another blank.
  void SetText(const char* text, uint32_t nowMs, bool showEndLine, float wrapWidth, bool lookUp = true);
  // Once per frame after HandleTouch: the scroll, the fades and cuts.
  void Update(uint32_t nowMs, bool force);
  // Once per frame: the screen's touch (down, and where, in display points about the centre).
  void HandleTouch(bool down, float x, float y);
  void SetPosition(float x, float y);
  void SetLineHeight(float height, bool relayout);
  // Where line n is laid out at rest.
  XVector3 GetLinePosition(uint32_t n) const;
  // Where line node n is now; (0, 0, 0) without one.
  XVector3 GetLineInstancePosition(uint32_t n) const;
  // Hiding hides every line node at once; showing waits for the next update.
  void SetVisible(bool visible);
  void SetDragging(bool dragging);
  void SetJustification(uint32_t flags);

  // The text keys the block looks up itself.
  static void CollectTextKeys(std::vector<std::string>& keys);

  uint32_t GetShownLines() const { return m_ShownLines; }
  uint32_t GetTotalLines() const { return m_TotalLines; }
  uint32_t GetCapacity() const { return m_Capacity; }
  uint32_t GetCreatedNodes() const { return m_CreatedNodes; }
  float GetWidestLine() const { return m_WidestLine; }
  float GetLineHeight() const { return m_LineHeight; }
  float GetLineSpacing() const { return m_LineSpacing; }
  float GetAreaHeight() const { return m_Height; }
  float GetPitch() const { return m_LineHeight + m_LineSpacing; }
  float GetScrollOffset() const { return m_ScrollOffset; }
  int32_t GetPause() const { return m_Pause; }
  bool IsTouched() const { return m_Touched; }
  bool IsDragging() const { return m_Dragging; }
  float GetDragOffset() const { return m_DragOffset; }
  bool IsVisible() const { return m_Visible; }
  bool IsCentredVertically() const { return m_CentreVertically; }
  float GetOriginX() const { return m_OriginX; }
  float GetOriginY() const { return m_OriginY; }
  // The node of line n; null without one.
  XTextInstance* GetLineNode(uint32_t n) const { return n < kMaxLines ? m_Lines[n].Get() : nullptr; }
  // The text line n shows ("" without a node).
  XString GetLineText(uint32_t n) const;

 private:
  // Line node i made, or rescaled when it exists; null when the "Font" node cannot be made.
  XTextInstance* TakeLine(uint32_t i);
  // A new "Font" node as line i; false when none can be made.
  bool CreateLine(uint32_t i);
  // The first line's y: the origin, or with vertical centring the band's centre.
  float Top() const;
  void Layout();
  // The leading characters of text whose width at the line height fits width (at least one
  // while the text is not empty, so wrapping always moves on); their byte length.
  size_t BytesThatFit(const XTextInstance& node, const std::string& text, float width) const;

  ZelPtr<XTextInstance> m_Lines[kMaxLines];
  XVector3 m_LinePositions[kMaxLines];
  IXResourceInstance* m_Parent = nullptr;  // not counted
  BaseScreen* m_OwnerScreen = nullptr;     // not counted
  bool m_Visible = false;
  bool m_AutoScroll = false;
  uint32_t m_Capacity = 0;
  uint32_t m_ShownLines = 0;
  uint32_t m_TotalLines = 0;
  uint32_t m_CreatedNodes = 0;
  float m_OriginX = 0, m_OriginY = 0;
  float m_LineSpacing = 0;
  float m_LineHeight = 10;
  float m_Height = 20;
  float m_ScrollSpeed = 10;
  uint8_t m_RenderLayer = 0;
  uint32_t m_LastTime = 0;
  int32_t m_Pause = 0;
  XColor4ub m_Colour{255, 255, 255, 255};
  XColor4ub m_ShadowColour{0, 0, 0, 255};
  bool m_Touched = false;
  bool m_Dragging = false;
  float m_DragStartY = 0;
  float m_DragOffset = 0;
  float m_BlockWidth = 20;
  float m_WidestLine = 0;
  float m_ScrollOffset = 0;
  bool m_CentreVertically = false;
  uint32_t m_Justification = 0;
  bool m_KeepFadedText = false;
  bool m_LoggedNoFont = false;
  bool m_ShowPending = false;  // shown again since the last update
};
