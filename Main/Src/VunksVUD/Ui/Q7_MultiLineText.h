// A longer text in a rectangle laid out by named edges: wrapped into at most 200 lines, one
// "Font" text instance a line, broken after spaces, commas and full stops and at the escape
// backslash-n. A text that fits stands still; a longer one scrolls upward without end at half a
// line a second, its lines fading and clipped at the top and bottom, a blank line, an optional
// end marker and another blank line between its end and its repeated start, resting 4 seconds
// each time its start reaches the top again. The player can drag it. Colour markup colours
// single characters and the pressed look darkens them. In auto-height mode the control moves
// its bottom edge to the height of the whole text instead.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class XTextInstance;

class Q7_MultiLineText : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_MultiLineText, XEntityClass)

 public:
  static constexpr uint32_t kMaxLines = 200;
  static constexpr uint32_t kMaxRuns = 30;
  static constexpr int32_t kRestMs = 4000;      // at the top of each pass, and after a wrap
  static constexpr int32_t kDragRestMs = 1000;  // after a drag ends
  static constexpr const char* kTextEndKey = "FEText.TextEnd";
  enum Flag : uint32_t {
    kPlaceNow = 0x01,
    kSizeChanged = 0x02,
    kLayerChanged = 0x04,
    kVisibilityDirty = 0x08,
    kWrapDirty = 0x20,
    kJustificationDirty = 0x40,
    kColourDirty = 0x80,
    kColourSetChanged = 0x100,
    kShownSeen = 0x400,
    kEnabledSeen = 0x800,
    kShowEndMarker = 0x1000,
    kFitRequested = 0x4000,
    kTouchScrolling = 0x8000,
    kAutoHeight = 0x10000,
  };

  Q7_MultiLineText();
  ~Q7_MultiLineText() override;

  // Made by class id into out (which holds the reference), set up from the record, added to
  // the record's parent window when it names one and given that window's screen (as the
  // control factory gives its own); false when the class cannot be made.
  static bool Create(ZelPtr<Q7_MultiLineText>& out, const ScreenControlStruct_MultiLineText& desc);
  // The text keys this class looks up.
  static void CollectTextKeys(std::vector<std::string>& keys);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Applies the pending changes in their order, then scrolls; timeMs is the frame time.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // The window's node, then the drag zone (off until the text scrolls).
  void Initialize() override;
  // The window's part and, from a multi-line record, the control's values.
  void Setup(const BaseScreenControlStruct& desc) override;
  bool OnTouchDrag(bool inside, bool began, bool ended, uint32_t timeMs, float x, float y) override;
  void ColourSetHasChanged() override { m_Flags |= kColourSetChanged; }
  void OnFlagsChanged(uint32_t changed) override;

  // Always wraps again. With lookUp a key with a text shows its text, anything else itself;
  // without, the text shows as given (a player's or an already looked-up text that happens to
  // be a key stays what it is). The end marker is added when the text does not fit and
  // showEndMarker is set.
  void SetText(const char* text, bool showEndMarker, bool lookUp = true);
  void SetJustification(uint32_t flags);
  void SetRenderLayer(uint8_t layer);
  // The previous value; switching off ends the drag and rests the scroll for a second.
  bool SetDragging(bool dragging);
  void SetTouchScrolling(bool on);
  static void SetGlyphAlpha(XTextInstance* line, uint8_t alpha);

  const XString& GetText() const { return m_Text; }
  uint32_t GetFlags() const { return m_Flags; }
  uint32_t GetLineCount() const { return m_LineCount; }
  uint32_t GetLinesThatFit() const { return m_LinesThatFit; }
  uint32_t GetShownLines() const { return m_ShownLines; }
  uint32_t GetInstancesCreated() const { return m_InstancesCreated; }
  XTextInstance* GetLine(uint32_t i) const { return i < kMaxLines ? m_Lines[i].Get() : nullptr; }
  int32_t GetFirstVisible() const { return m_VisibleFirst; }
  int32_t GetLastVisible() const { return m_VisibleLast; }
  float GetScrollOffset() const { return m_ScrollOffset; }
  int32_t GetPauseTimer() const { return m_PauseTimer; }
  bool IsDragging() const { return m_Dragging; }
  float GetDragDisplacement() const { return m_DragDisplacement; }
  bool IsFitToContent() const { return m_FitToContent; }
  bool IsLooping() const { return m_Loop; }
  uint32_t GetJustification() const { return m_Justification; }
  uint8_t GetRenderLayer() const { return m_RenderLayer; }
  // How many times the text has been wrapped (for the tests and tools).
  uint32_t GetWrapCount() const { return m_WrapCount; }

 private:
  void WrapText();
  // Wraps one section's text into the lines from lineIndex on; false when no line instance
  // could be made.
  bool WrapSection(const char* text, uint32_t& lineIndex, float h, float width);
  XTextInstance* LineInstance(uint32_t index, float h);
  XTextInstance* CreateLineInstance(float h);
  // The lines stand at their scene bin's depth (its layer), so that a box in a bin below, which
  // stands at its own layer's depth, does not hide them.
  float LineDepth() const { return static_cast<float>(m_RenderLayer); }
  XString ParseColours();
  void ApplyColours();
  void ApplyVisibility();
  void ApplyJustification();
  void Scroll(uint32_t nowMs, bool placeNow);
  void PlaceLine(XTextInstance* line, float x, float y, float h, float clip, uint8_t alpha, uint8_t shadowAlpha,
                 bool shadow);
  void EnableDragZone();
  bool WantsDragZone();
  float LineX(float width) const;
  XColor4ub StateColour(int32_t index) const;
  void EndDrag();
  void SetAutoHeightEdge(float h);

  ZelPtr<XTextInstance> m_Lines[kMaxLines];
  XVector3 m_LineBase[kMaxLines];
  uint32_t m_LinesThatFit = 0;
  uint32_t m_ShownLines = 0;
  uint32_t m_LineCount = 0;
  uint32_t m_InstancesCreated = 0;
  uint32_t m_LastFrameTime = 0;
  int32_t m_PauseTimer = 0;
  bool m_Dragging = false;
  float m_DragDisplacement = 0;
  float m_PressY = 0;  // the pointer's height at the press; the drag is measured from it
  float m_ScrollOffset = 0;
  uint8_t m_RenderLayer = 27;
  bool m_Loop = true;
  XString m_Text;
  uint32_t m_Justification = 0;
  bool m_FitToContent = true;
  uint32_t m_Flags = 0;
  int32_t m_VisibleFirst = -1, m_VisibleLast = -1;
  TextColourRun m_Runs[kMaxRuns] = {};
  uint32_t m_RunIndex = 0;
  float m_LastWidth = 0;
  uint32_t m_WrapCount = 0;
};
