// A text fitted into a rectangle: broken into words once per text, then wrapped into lines at
// the largest size between a smallest and a largest one at which every word fits (a word is
// hyphenated only when nothing else fits), one "Font" instance per line under a parent node,
// coloured glyph by glyph from the text's "%COL(r,g,b)%" tags. Setters record a flag; the
// graphic update lays out, colours, shows, places and moves the lines in that order. The owner
// reads where the first and the last line stand (a text cursor follows the last line's end)
// and may be called back when the last line moves.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class IXResourceInstance;
class XTextDescriptor;
class XTextInstance;

// One character of a word: its 16-bit code and its width in font heights.
struct CharInfomation {
  uint16_t code = 0;
  float width = 0;
};

// One word of the text: a run of letters, the hyphen, a run of spaces or a line break.
struct WordInfomation {
  enum Kind : uint32_t { kWord = 0, kHyphen = 1, kSpaces = 2, kLineBreak = 3, kNone = 4 };
  std::vector<CharInfomation> chars;
  float width = 0;  // the sum of the characters' widths
  uint32_t kind = kNone;
  uint32_t start = 0;  // the first character's place in the plain text, in 16-bit units
};

// One entry of the line plan: a run of a word's characters, or the end of a line.
struct ProcessedCharacterList {
  uint8_t lineBreak = 0;
  uint32_t word = 0;
  uint32_t first = 0;
  uint32_t count = 0;
};

// One laid-out line: its instance and its text. The instance leaves its parent node when the
// line goes.
struct LineInfomation {
  LineInfomation() = default;
  LineInfomation(LineInfomation&& other) noexcept = default;
  LineInfomation& operator=(LineInfomation&& other) noexcept;
  ~LineInfomation();
  LineInfomation(const LineInfomation&) = delete;
  LineInfomation& operator=(const LineInfomation&) = delete;
  void Release();

  ZelPtr<XTextInstance> instance;
  XString text;
};

class Q7_LimitedAreaText : public BaseEntity {
  ZEL_DECLARE_CLASS(Q7_LimitedAreaText, XEntityClass)

 public:
  enum Flag : uint32_t {
    kTextChanged = 0x01,
    kColoursChanged = 0x02,
    kVisibilityChanged = 0x04,
    kAreaChanged = 0x08,
    kSizesChanged = 0x10,
    kPlaceLines = 0x20,
    kLayerChanged = 0x40,
    kJustificationChanged = 0x80,
    kShown = 0x400,
    kDropTrailingSpaces = 0x800,
  };
  static constexpr int32_t kNoLineLimit = -1;
  static constexpr uint32_t kJustifyTop = 1, kJustifyBottom = 2, kJustifyLeft = 4, kJustifyRight = 8;
  // The colour runs the colour pass reads; tags past them keep the last run's colour.
  static constexpr uint32_t kColourRuns = 29;

  Q7_LimitedAreaText();
  ~Q7_LimitedAreaText() override;

  // Made by class id with every value stored (the parent node held); null when the class is
  // not registered. The caller initialises it and adds it to the task tree.
  static ZelPtr<Q7_LimitedAreaText> Create(const char* text, float width, float height, uint32_t justification,
                                           uint32_t layer, float smallestSize, float largestSize,
                                           XColor4ub colour, XColor4ub shadowColour, bool shown,
                                           IXResourceInstance* parentNode, int32_t lineLimit);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Breaks the words, lays the lines out and places them: they stand when the entity is added.
  void Initialize() override;
  void CleanUp() override;

  // A different text (bytes compared, after invalid UTF-8 is repaired) is broken into words at
  // once; the layout follows in the next graphic update.
  void SetText(const char* text);
  void SetJustification(uint32_t flags);
  void SetColour(XColor4ub colour);
  void SetShadowColour(XColor4ub colour);
  void SetArea(float width, float height);
  void SetMaxLines(int32_t lineLimit);
  void SetMaxTextSize(float size);
  void SetMinTextSize(float size);
  void SetLayer(uint32_t layer);
  void SetVisible(bool shown);
  // Laid out with it at once; the words are broken with it from the next text change.
  void SetDropTrailingSpaces(bool drop);
  void SetParentNode(IXResourceInstance* node);
  void ReattachLines();
  // Held (the previous one released); run at once whenever the last line's scale or end moves.
  void SetLayoutCallback(FrontEndCallback* callback);

  const XString& GetText() const { return m_Text; }
  XVector2f GetArea() const { return {m_Width, m_Height}; }
  float GetChosenSize() const { return m_ChosenSize; }
  float GetMinTextSize() const { return m_SmallestSize; }
  float GetMaxTextSize() const { return m_LargestSize; }
  uint32_t GetFlags() const { return m_Flags; }
  uint32_t GetLayer() const { return m_Layer; }
  uint32_t GetJustification() const { return m_Justification; }
  int32_t GetMaxLines() const { return m_LineLimit; }
  const XVector3& GetFirstLinePosition() const { return m_FirstLinePosition; }
  const XVector3& GetFirstLineScale() const { return m_FirstLineScale; }
  const XVector3& GetLastLineEnd() const { return m_LastLineEnd; }
  const XVector3& GetLastLineScale() const { return m_LastLineScale; }
  FrontEndCallback* GetLayoutCallback() const { return m_LayoutCallback.Get(); }
  IXResourceInstance* GetParentNode() const { return m_ParentNode.Get(); }
  uint32_t GetLineCount() const { return static_cast<uint32_t>(m_Lines.size()); }
  XTextInstance* GetLine(uint32_t index) const;
  const XString& GetLineText(uint32_t index) const;
  const std::vector<WordInfomation>& GetWords() const { return m_Words; }
  const std::vector<ProcessedCharacterList>& GetLinePlan() const { return m_Plan; }
  uint32_t GetLineBreakCount() const { return m_LineBreaks; }
  uint32_t GetSpaceRunCount() const { return m_SpaceRuns; }
  float GetWidestWord() const { return m_WidestWord; }
  // How many times the lines were built, and how many entities of the class live.
  uint32_t GetLayoutCount() const { return m_Layouts; }
  static uint32_t GetLiveCount() { return s_Live; }

  // The steps of the graphic update, in its order.
  void BreakWords();
  void LayoutLines();
  void ApplyColours();
  void ApplyVisibility();
  void PlaceLines();
  void ApplyLayer();

 private:
  void AddWord(WordInfomation& word, uint32_t nextStart);
  // The characters of word from first whose running total of widths stays strictly below
  // width; rest gets what is left of the width.
  static uint32_t CountFittingChars(const WordInfomation& word, uint32_t first, float width, float* rest);
  // Raised to the smallest size (0), lowered to the largest (1), else left (2).
  uint32_t ClampTextSize(float& size) const;
  // One wrap of the words at size s into plan; true when every word was reached.
  bool WrapPass(float s, bool breaking, std::vector<ProcessedCharacterList>& plan) const;
  void BuildLines(float s);
  void DestroyLines();

  XString m_Text;
  float m_Width = 0, m_Height = 0;
  float m_SmallestSize = 0, m_LargestSize = 0;
  float m_ChosenSize = 10;
  uint32_t m_Layer = 0;
  XColor4ub m_Colour{255, 255, 255, 255};
  XColor4ub m_ShadowColour{0, 0, 0, 255};
  uint32_t m_Justification = 0;
  int32_t m_LineLimit = kNoLineLimit;
  ZelPtr<IXResourceInstance> m_ParentNode;
  uint32_t m_Flags = kDropTrailingSpaces;
  WordInfomation m_Hyphen;
  std::vector<WordInfomation> m_Words;
  std::vector<ProcessedCharacterList> m_Plan;
  uint32_t m_LineBreaks = 0;
  uint32_t m_SpaceRuns = 0;
  float m_WidestWord = 0;
  XVector3 m_FirstLinePosition{0, 0, 0};
  XVector3 m_FirstLineScale{0, 0, 0};
  XVector3 m_LastLineEnd{0, 0, 0};
  XVector3 m_LastLineScale{0, 0, 0};
  ZelPtr<FrontEndCallback> m_LayoutCallback;
  std::vector<LineInfomation> m_Lines;
  uint32_t m_Layouts = 0;

  static uint32_t s_Live;
};
