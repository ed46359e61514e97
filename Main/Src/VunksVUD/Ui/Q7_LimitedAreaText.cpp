/*
 * Fits a text into a width by height area: it searches for the largest text size that fits, wraps
 * the words into lines and shows each line as a text instance under a parent node. BreakWords
 * turns the text into measured words, WrapPass plans lines from them at one size, LayoutLines
 * picks the size, and BuildLines makes the instances. The plan holds indices into the word list
 * and is read again when colours are applied, so words, plan and lines have to match. Most setters
 * only record a change bit, and GraphicUpdate does the work in a fixed order.
 */
#include "VunksVUD/Ui/Q7_LimitedAreaText.h"

#include <cmath>
#include <cstring>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XTextInstance.h"

ZEL_CLASS_RECORD(Q7_LimitedAreaText, "Q7_LimitedAreaText", CLSID_Q7_LimitedAreaText, &g_VunksVUDUnit, 0);
XEntityClass Q7_LimitedAreaText::s_Class(&s_Q7_LimitedAreaText_Record, BaseEntity::StaticClass(),
                                         &ZelFactory<Q7_LimitedAreaText>);

// Raised by the constructor and lowered by the destructor, so it counts the objects alive now.
uint32_t Q7_LimitedAreaText::s_Live = 0;

namespace {

bool SameColour(const XColor4ub& a, const XColor4ub& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }
bool SameVector(const XVector3& a, const XVector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The "Font" text descriptor, held for the caller; null without one.
ZelPtr<XTextDescriptor> FindFont() {
  IXBaseResourceDescriptor* d = GrmFindDescriptor("Font");
  // The type is tested first because the static_cast below checks nothing: a resource of another
  // kind under the same name must not be used as a font.
  if (!d || d->GetType() != kResourceTypeText) return {};
  return ZelPtr<XTextDescriptor>(static_cast<XTextDescriptor*>(d));
}

// Has the font interface render the glyphs of codes (no terminator needed).
void PrepareFontGlyphs(std::vector<uint16_t> codes) {
  // The list is taken by value so that the terminating zero can be added without touching the
  // caller's codes.
  codes.push_back(0);
  if (XFontManager* fonts = XFontManager::GetInstance()) fonts->AddText(codes.data());
}

}  // namespace

LineInfomation& LineInfomation::operator=(LineInfomation&& other) noexcept {
  if (this != &other) {
    // The instance held so far is released first; overwriting the pointer alone would skip
    // detaching it from its parent.
    Release();
    instance = std::move(other.instance);
    text = other.text;
  }
  return *this;
}

LineInfomation::~LineInfomation() { Release(); }

// Detaches the instance from whatever parent it has now, then drops the reference. A second call
// does nothing, so the destructor can follow an earlier release.
void LineInfomation::Release() {
  if (!instance) return;
  if (IXResourceInstance* parent = instance->GetParent()) parent->DetachChild(instance.Get());
  instance.Reset();
}

Q7_LimitedAreaText::Q7_LimitedAreaText() { ++s_Live; }

Q7_LimitedAreaText::~Q7_LimitedAreaText() {
  m_Lines.clear();
  --s_Live;
}

ZelPtr<Q7_LimitedAreaText> Q7_LimitedAreaText::Create(const char* text, float width, float height,
                                                      uint32_t justification, uint32_t layer, float smallestSize,
                                                      float largestSize, XColor4ub colour, XColor4ub shadowColour,
                                                      bool shown, IXResourceInstance* parentNode,
                                                      int32_t lineLimit) {
  ZelPtr<Q7_LimitedAreaText> t = CreateByClassId<Q7_LimitedAreaText>(CLSID_Q7_LimitedAreaText);
  if (!t) return {};
  // The fields are filled directly and no change bit is raised: Initialize breaks, lays out and
  // places the text in full, whatever the bits say.
  t->m_Text = TextMan::ReplaceInvalidUtf8(text);
  t->m_Width = width;
  t->m_Height = height;
  t->m_Justification = justification;
  t->m_Layer = layer;
  t->m_SmallestSize = smallestSize;
  t->m_LargestSize = largestSize;
  t->m_Colour = colour;
  t->m_ShadowColour = shadowColour;
  if (shown) t->m_Flags |= kShown;
  t->m_ParentNode = parentNode;
  t->m_LineLimit = lineLimit;
  return t;
}

uint32_t Q7_LimitedAreaText::LogicUpdate(uint32_t timeMs) {
  BaseEntity::LogicUpdate(timeMs);
  return 20;
}

void Q7_LimitedAreaText::Initialize() {
  BaseEntity::Initialize();
  // Layout needs the measured words, and placing needs the lines and the chosen size, so the three
  // calls depend on this order. Colour markup is left to the first graphic update, as LayoutLines
  // leaves its bit set.
  BreakWords();
  LayoutLines();
  PlaceLines();
  // Its logic update does nothing: the logic pass may leave it out.
  SetWalkIdle(true);
}

void Q7_LimitedAreaText::CleanUp() {
  m_Words.clear();
  // Lines detach themselves through the parent their instance reports, so they go before this
  // object's own reference to the parent node.
  DestroyLines();
  m_ParentNode.Reset();
  if (TaskMan* tasks = TaskMan::GetInstance()) tasks->KillChildren(this);
  BaseEntity::CleanUp();
}

uint32_t Q7_LimitedAreaText::GraphicUpdate(uint32_t timeMs) {
  BaseEntity::GraphicUpdate(timeMs);
  // Layout comes first for two reasons. SetText replaces the word list at once, while the plan
  // still indexes the old words until it is rebuilt, and ApplyColours reads both. A layout that
  // builds lines also leaves the colour and place bits set, so the checks below finish the new
  // lines within the same update.
  if (m_Flags & (kTextChanged | kAreaChanged | kSizesChanged)) LayoutLines();
  if (m_Flags & kColoursChanged) ApplyColours();
  if (m_Flags & kVisibilityChanged) ApplyVisibility();
  if (m_Flags & (kPlaceLines | kJustificationChanged)) PlaceLines();
  if (m_Flags & kLayerChanged) ApplyLayer();
  return 0;
}

// ---- Setters -----------------------------------------------------------------------------------

void Q7_LimitedAreaText::SetText(const char* text) {
  XString repaired = TextMan::ReplaceInvalidUtf8(text);
  // Compared after the repair, since the stored text was repaired too; the raw bytes could differ
  // although the result is the same.
  if (repaired == m_Text) return;
  m_Text = repaired;
  // The words are measured right away and the text bit is raised there; the lines keep the old
  // text until the next graphic update.
  BreakWords();
}

void Q7_LimitedAreaText::SetJustification(uint32_t flags) {
  if (flags == m_Justification) return;
  m_Justification = flags;
  m_Flags |= kJustificationChanged;
}

void Q7_LimitedAreaText::SetColour(XColor4ub colour) {
  if (SameColour(colour, m_Colour)) return;
  m_Colour = colour;
  m_Flags |= kColoursChanged;
}

void Q7_LimitedAreaText::SetShadowColour(XColor4ub colour) {
  if (SameColour(colour, m_ShadowColour)) return;
  m_ShadowColour = colour;
  m_Flags |= kColoursChanged;
}

void Q7_LimitedAreaText::SetArea(float width, float height) {
  if (width == m_Width && height == m_Height) return;
  m_Width = width;
  m_Height = height;
  m_Flags |= kAreaChanged;
}

void Q7_LimitedAreaText::SetMaxLines(int32_t lineLimit) {
  if (lineLimit == m_LineLimit) return;
  m_LineLimit = lineLimit;
  // Shares the area bit because a line limit acts like the height: both only bound how many lines
  // WrapPass may use.
  m_Flags |= kAreaChanged;
}

void Q7_LimitedAreaText::SetMaxTextSize(float size) {
  if (size == m_LargestSize) return;
  m_LargestSize = size;
  m_Flags |= kSizesChanged;
}

void Q7_LimitedAreaText::SetMinTextSize(float size) {
  if (size == m_SmallestSize) return;
  m_SmallestSize = size;
  m_Flags |= kSizesChanged;
}

void Q7_LimitedAreaText::SetLayer(uint32_t layer) {
  if (layer == m_Layer) return;
  m_Layer = layer;
  m_Flags |= kLayerChanged;
}

void Q7_LimitedAreaText::SetVisible(bool shown) {
  if (shown == ((m_Flags & kShown) != 0)) return;
  // The test above has shown that the state differs, so flipping the bit sets it to the wanted
  // value. kShown is lasting state, while the bit raised next is a request that ApplyVisibility
  // clears.
  m_Flags ^= kShown;
  m_Flags |= kVisibilityChanged;
}

void Q7_LimitedAreaText::SetDropTrailingSpaces(bool drop) {
  if (drop == ((m_Flags & kDropTrailingSpaces) != 0)) return;
  m_Flags ^= kDropTrailingSpaces;
  m_Flags |= kTextChanged;
}

void Q7_LimitedAreaText::SetParentNode(IXResourceInstance* node) {
  if (node == m_ParentNode.Get()) return;
  m_ParentNode = node;
  // Done at once rather than through a change bit. With a null node the lines are detached and
  // stay unattached until a node is given.
  ReattachLines();
}

void Q7_LimitedAreaText::ReattachLines() {
  for (LineInfomation& line : m_Lines) {
    if (!line.instance) continue;
    if (IXResourceInstance* parent = line.instance->GetParent()) parent->DetachChild(line.instance.Get());
    if (m_ParentNode) m_ParentNode->AttachChild(line.instance.Get());
  }
}

void Q7_LimitedAreaText::SetLayoutCallback(FrontEndCallback* callback) { m_LayoutCallback = callback; }

XTextInstance* Q7_LimitedAreaText::GetLine(uint32_t index) const {
  return index < m_Lines.size() ? m_Lines[index].instance.Get() : nullptr;
}

const XString& Q7_LimitedAreaText::GetLineText(uint32_t index) const {
  // Static, so that the reference returned for an index out of range stays valid after the call.
  static const XString kNone;
  return index < m_Lines.size() ? m_Lines[index].text : kNone;
}

// ---- Words -------------------------------------------------------------------------------------

void Q7_LimitedAreaText::AddWord(WordInfomation& word, uint32_t nextStart) {
  // Space runs count here as well as words, so a long run of spaces can also limit the starting
  // size in LayoutLines.
  if (word.width > m_WidestWord) m_WidestWord = word.width;
  if (word.kind == WordInfomation::kSpaces) ++m_SpaceRuns;
  if (word.kind == WordInfomation::kLineBreak) ++m_LineBreaks;
  m_Words.push_back(std::move(word));
  // Starts the next word afresh. Its start is a position in the text without markup, which
  // ApplyColours later compares with the colour runs.
  word = WordInfomation();
  word.start = nextStart;
}

// Splits the text into words, space runs and line breaks, with widths at text size 1. Entry 0 is
// the hyphen and the text starts at entry 1: "to be" gives the hyphen, "to" starting at 0, a space
// run at 2 and "be" at 3.
void Q7_LimitedAreaText::BreakWords() {
  ZelPtr<XTextDescriptor> font = FindFont();
  if (m_Hyphen.chars.empty()) {
    PrepareFontGlyphs({'-'});
    const float w = font ? font->GetCharWidth('-') : 0.0f;
    m_Hyphen.width = w;
    m_Hyphen.kind = WordInfomation::kHyphen;
    m_Hyphen.chars.push_back({'-', w});
  }
  m_Words.clear();
  m_LineBreaks = m_SpaceRuns = 0;
  m_WidestWord = 0;
  // Raised before the return for an empty text, so that the next layout removes the old lines. The
  // word list is then empty, without even the hyphen.
  m_Flags |= kTextChanged;
  if (m_Text.IsEmpty()) return;

  TextColourRun runs[2];
  uint32_t capacity = 2;
  // Only the text without markup is used here, so markup takes up no width; the colour runs are
  // thrown away and parsed again in ApplyColours.
  const XString plain = TextMan::ParseColourMarkup(m_Text.c_str(), 0xFFFFFFFFu, runs, capacity, false);
  const std::vector<uint16_t> codes = XTextDecode(plain.c_str());
  std::vector<uint16_t> prepared = codes;
  prepared.push_back(' ');
  // The glyphs are prepared before any width is asked for. The space is added because its width is
  // read even when the text has none.
  PrepareFontGlyphs(prepared);
  const float space = font ? font->GetCharWidth(' ') : 0.0f;

  m_Words.push_back(m_Hyphen);
  WordInfomation word;
  const uint32_t n = static_cast<uint32_t>(codes.size());
  for (uint32_t i = 0; i < n; ++i) {
    const uint16_t c = codes[i];
    if (c == 0) break;
    // A backslash followed by the letter n counts as a line break just like the real character;
    // the extra step below skips the n.
    const bool escapedBreak = c == '\\' && i + 1 < n && codes[i + 1] == 'n';
    if (c == '\n' || escapedBreak) {
      if (word.kind != WordInfomation::kNone) AddWord(word, i);
      word.kind = WordInfomation::kLineBreak;
      if (escapedBreak) ++i;
      continue;
    }
    // Any other backslash, and a carriage return, is neither measured nor shown.
    if (c == '\\' || c == '\r') continue;
    if (c == ' ') {
      if (word.kind != WordInfomation::kSpaces && word.kind != WordInfomation::kNone) AddWord(word, i);
      word.chars.push_back({' ', space});
      word.width += space;
      word.kind = WordInfomation::kSpaces;
      continue;
    }
    if (word.kind != WordInfomation::kWord && word.kind != WordInfomation::kNone) AddWord(word, i);
    const float w = font ? font->GetCharWidth(c) : 0.0f;
    word.chars.push_back({c, w});
    word.width += w;
    word.kind = WordInfomation::kWord;
  }
  if (word.kind != WordInfomation::kNone) AddWord(word, n);

  if (m_Words.size() > 1) {
    const uint32_t last = m_Words.back().kind;
    if (last == WordInfomation::kSpaces && (m_Flags & kDropTrailingSpaces)) {
      m_Words.pop_back();
      --m_SpaceRuns;
    } else if (last == WordInfomation::kLineBreak) {
      // One closing line break is dropped, so it adds no empty last line; of two, the first
      // remains. The counter follows, because LayoutLines derives the height per line from it.
      m_Words.pop_back();
      --m_LineBreaks;
    }
  }
}

// ---- Layout ------------------------------------------------------------------------------------

uint32_t Q7_LimitedAreaText::CountFittingChars(const WordInfomation& word, uint32_t first, float width, float* rest) {
  float total = 0;
  uint32_t k = 0;
  for (uint32_t i = first; i < word.chars.size(); ++i) {
    const float next = total + word.chars[i].width;
    if (!(next < width)) break;
    total = next;
    ++k;
  }
  if (rest) *rest = width - total;
  return k;
}

// Limits the size to the allowed range and tells what happened: 0 when raised to the smallest, 1
// when lowered to the largest, 2 when left alone.
uint32_t Q7_LimitedAreaText::ClampTextSize(float& size) const {
  if (size < m_SmallestSize) {
    size = m_SmallestSize;
    return 0;
  }
  if (size > m_LargestSize) {
    size = m_LargestSize;
    return 1;
  }
  return 2;
}

// Plans the lines for one text size and returns true when every word was placed. Without breaking,
// a word that does not fit moves to the next line; with it, the word is split behind a hyphen. On
// failure the plan keeps what did fit, which LayoutLines uses as its last resort.
bool Q7_LimitedAreaText::WrapPass(float s, bool breaking, std::vector<ProcessedCharacterList>& plan) const {
  plan.clear();
  if (!(s > 0)) return false;
  // Word widths are for size 1, so the area is divided by the size instead of scaling each word. A
  // height of 0.25 at size 0.1 gives 2.5, thus 2 whole lines.
  const float lineWidth = m_Width / s;
  // More lines than any area can show are never needed (and a tiny size cannot overflow).
  float available = std::fmin(std::floor(m_Height / s), 100000.0f);
  if (m_LineLimit != kNoLineLimit && static_cast<float>(m_LineLimit) < available)
    available = static_cast<float>(m_LineLimit);
  if (!(available >= 1.0f)) return false;
  int64_t lines = static_cast<int64_t>(available);
  const float hyphen = m_Hyphen.width;
  const uint32_t count = static_cast<uint32_t>(m_Words.size());
  // Starts at 1 because entry 0 is the hyphen, which enters a plan only where a word is split.
  uint32_t i = 1;
  uint32_t placed = 0;    // characters of word i already on earlier lines
  int64_t pending = -1;   // the space run waiting for the next word
  float pendingWidth = 0;
  float rest = lineWidth;
  const auto newLine = [&] {
    plan.push_back({1, 0, 0, 0});
    --lines;
    // Spaces still waiting are dropped at a line's end, so a wrapped line neither ends nor begins
    // with them.
    pending = -1;
    pendingWidth = 0;
    rest = lineWidth;
  };
  const auto appendPending = [&] {
    if (pending < 0) return;
    plan.push_back({0, static_cast<uint32_t>(pending), 0,
                    static_cast<uint32_t>(m_Words[static_cast<size_t>(pending)].chars.size())});
    rest -= pendingWidth;
    pending = -1;
    pendingWidth = 0;
  };
  // Each turn either moves on in the words or uses up a line, so the loop ends even when a single
  // character is wider than the line.
  while (lines > 0 && i < count) {
    const WordInfomation& word = m_Words[i];
    const uint32_t chars = static_cast<uint32_t>(word.chars.size());
    switch (word.kind) {
      case WordInfomation::kWord:
      case WordInfomation::kHyphen: {
        // What is left of a word broken on an earlier line is measured alone.
        float w = word.width;
        if (placed > 0) {
          w = 0;
          for (uint32_t c = placed; c < chars; ++c) w += word.chars[c].width;
        }
        // The waiting spaces need room too, as they are shown only if a word follows them on the
        // same line.
        if (w < rest - pendingWidth) {
          appendPending();
          plan.push_back({0, i, placed, chars - placed});
          rest -= w;
          ++i;
          placed = 0;
        } else if (!breaking) {
          newLine();
        } else {
          // Room for the hyphen is kept back. Five characters of 0.5 with 2.0 left and a hyphen of
          // 0.4 have 1.6 to use: three go here with the hyphen, and the other two are measured
          // alone on the next line.
          const uint32_t k = CountFittingChars(word, placed, rest - pendingWidth - hyphen, nullptr);
          if (k >= chars - placed) {
            plan.push_back({0, i, placed, chars - placed});
            rest -= w;
            ++i;
            placed = 0;
          } else if (k == 0) {
            newLine();
          } else {
            appendPending();
            plan.push_back({0, i, placed, k});
            plan.push_back({0, 0, 0, 1});
            newLine();
            placed += k;
          }
        }
        break;
      }
      case WordInfomation::kSpaces:
        // No word follows the last run, so it is placed now and cut to the room left: five spaces
        // of 0.3 with 1.0 left show three. Cutting keeps trailing spaces from costing a line.
        if (i + 1 == count) {
          uint32_t shown = chars;
          if (!(word.width < rest)) {
            const float each = chars ? word.width / static_cast<float>(chars) : 0.0f;
            shown = each > 0 ? static_cast<uint32_t>(std::floor(rest / each)) : chars;
            if (shown > chars) shown = chars;
          }
          if (shown > 0) plan.push_back({0, i, 0, shown});
        } else if (word.width < rest) {
          pending = i;
          pendingWidth = word.width;
        } else {
          plan.push_back({1, 0, 0, 0});
          --lines;
          pending = -1;
          pendingWidth = 0;
          rest = lineWidth;
        }
        ++i;
        break;
      case WordInfomation::kLineBreak:
        newLine();
        ++i;
        break;
      default:
        ++i;
        break;
    }
  }
  // False means that the lines ran out before the words did.
  return i >= count;
}

void Q7_LimitedAreaText::LayoutLines() {
  m_Flags &= ~(kTextChanged | kColoursChanged | kVisibilityChanged | kAreaChanged | kSizesChanged | kLayerChanged);
  // New lines carry only the plain colour, so the markup colours have to be applied again.
  m_Flags |= kColoursChanged;
  DestroyLines();
  m_Plan.clear();
  const uint32_t words = static_cast<uint32_t>(m_Words.size());
  // Entry 0 is not text, so words - 1 entries are compared with the breaks and space runs. When
  // nothing else is there, no line is made; the old ones are already gone.
  if (words < 2 || words - 1 <= m_LineBreaks + m_SpaceRuns) return;

  const float lo = m_SmallestSize, hi = m_LargestSize;
  float s0 = hi;
  bool breaking = false;
  bool decided = false;
  if (m_LineBreaks > 0) {
    // Each forced break needs a line of its own, which caps the size: height 0.3 with two breaks
    // allows 0.1 at most. If even the smallest size is too tall for that, the search is limited to
    // it and words may be split.
    const float h1 = m_Height / static_cast<float>(m_LineBreaks + 1);
    if (h1 < lo) {
      s0 = lo;
      breaking = true;
      decided = true;
    } else {
      s0 = std::fmin(hi, h1);
    }
  }
  if (!decided && m_WidestWord > 0) {
    const float w1 = m_Width / m_WidestWord;
    if (w1 < s0) {
      if (w1 >= lo) {
        s0 = w1;
      } else {
        // The widest entry does not fit even at the smallest size, so whole words cannot work.
        // Splitting makes larger sizes possible again, and the search restarts from the largest.
        s0 = hi;
        breaking = true;
      }
    }
  }
  // Reached only when the largest size is below the smallest. The plan is still empty, so no line
  // is built.
  if (s0 < lo) {
    BuildLines(s0);
    return;
  }
  // Twenty equal steps from s0 down to the smallest size at the most, the last one landing on
  // it exactly (steps too small to change a large size cannot stall the search).
  constexpr int kSteps = 20;
  // From 0.3 down to 0.1 the step is 0.01, and the first size that fits is taken. Whole words are
  // tried at all sizes before splitting is allowed, so a smaller unbroken text wins over a larger
  // one with hyphens.
  const float step = (s0 - lo) / static_cast<float>(kSteps);
  std::vector<ProcessedCharacterList> plan;
  for (;;) {
    for (int k = 0; k <= kSteps; ++k) {
      float s = k == kSteps ? lo : s0 - static_cast<float>(k) * step;
      ClampTextSize(s);
      if (WrapPass(s, breaking, plan)) {
        m_Plan = std::move(plan);
        BuildLines(s);
        return;
      }
      if (!(s > lo)) break;
    }
    if (breaking) {
      // Nothing fits even broken at the smallest size: what fits is shown, the rest dropped.
      m_Plan = std::move(plan);
      BuildLines(lo);
      return;
    }
    breaking = true;
  }
}

void Q7_LimitedAreaText::BuildLines(float s) {
  // A line is built when its break entry is met, so the last line needs one too. The lines then
  // number exactly the break entries, which ApplyColours relies on to keep in step.
  if (!m_Plan.empty() && !m_Plan.back().lineBreak) m_Plan.push_back({1, 0, 0, 0});
  const uint8_t bin = static_cast<uint8_t>(m_Layer + 1);
  XString text;
  for (const ProcessedCharacterList& entry : m_Plan) {
    if (!entry.lineBreak) {
      const WordInfomation& word = m_Words[entry.word];
      for (uint32_t c = entry.first; c < entry.first + entry.count && c < word.chars.size(); ++c)
        text.AppendCodePoint(word.chars[c].code);
      continue;
    }
    LineInfomation line;
    line.instance = ScrollingText::CreateFontInstance(bin);
    line.text = text;
    if (XTextInstance* t = line.instance.Get()) {
      t->SetText(text.c_str());
      t->SetForegroundColour(m_Colour);
      t->SetBackgroundColour(m_ShadowColour);
      t->SetJustification(m_Justification);
      t->SetScale({s, s, 1.0f}, false);
      t->SetVisibility((m_Flags & kShown) != 0);
    }
    m_Lines.push_back(std::move(line));
    text = XString();
  }
  ReattachLines();
  m_ChosenSize = s;
  ++m_Layouts;
  m_Flags &= ~(kTextChanged | kVisibilityChanged | kAreaChanged | kSizesChanged | kPlaceLines | kLayerChanged |
               kJustificationChanged);
  // The instances were made from the current layer, visibility and justification, so those
  // requests are met; only their places are open. The colour bit is left alone on purpose.
  m_Flags |= kPlaceLines;
}

void Q7_LimitedAreaText::DestroyLines() { m_Lines.clear(); }

// ---- Colours, visibility, places, layer --------------------------------------------------------

void Q7_LimitedAreaText::ApplyColours() {
  m_Flags &= ~kColoursChanged;
  if (m_Text.IsEmpty() || m_Lines.empty()) return;
  TextColourRun runs[kColourRuns];
  // Goes in as the capacity of the array and is read afterwards as the index of the last run, so 0
  // means a single colour for the whole text.
  uint32_t last = kColourRuns;
  TextMan::ParseColourMarkup(m_Text.c_str(), PackColour(m_Colour), runs, last, true);
  const auto colourOf = [](const TextColourRun& run) { return XColor4ub{run.red, run.green, run.blue, run.alpha}; };
  if (last == 0) {
    for (LineInfomation& line : m_Lines) {
      if (!line.instance) continue;
      line.instance->SetForegroundColour(colourOf(runs[0]));
      line.instance->SetBackgroundColour(m_ShadowColour);
    }
    return;
  }
  uint32_t lineIndex = 0, glyph = 0, count = 0, shadowCount = 0;
  XColor4ub* colours = nullptr;
  XColor4ub* shadows = nullptr;
  const auto openLine = [&] {
    colours = shadows = nullptr;
    count = shadowCount = 0;
    glyph = 0;
    if (XTextInstance* t = m_Lines[lineIndex].instance.Get()) {
      // Both point into one array of the sprites; the shadow's is asked for first, the text's
      // then sees the array at its full length and leaves it where it is.
      shadows = t->EditShadowColours(&shadowCount);
      colours = t->EditTextColours(&count);
    }
  };
  const auto paint = [&](const XColor4ub& colour) {
    // Glyphs beyond the arrays are skipped but still counted, so the later ones keep their index.
    if (colours && glyph < count) colours[glyph] = colour;
    if (shadows && glyph < shadowCount) shadows[glyph] = m_ShadowColour;
    ++glyph;
  };
  openLine();
  uint32_t run = 0, runEnd = runs[0].count;
  XColor4ub current = m_Colour;
  for (const ProcessedCharacterList& entry : m_Plan) {
    if (entry.lineBreak) {
      // The closing break of the plan leads past the last line and ends the walk.
      if (++lineIndex >= m_Lines.size()) break;
      openLine();
      continue;
    }
    if (entry.word == 0) {
      // An added hyphen has no position in the text, so it takes the colour of the character
      // before it.
      paint(current);
      continue;
    }
    const WordInfomation& word = m_Words[entry.word];
    for (uint32_t c = 0; c < entry.count; ++c) {
      const uint32_t at = word.start + entry.first + c;
      while (run < last && at >= runEnd) runEnd += runs[++run].count;
      current = colourOf(runs[run]);
      paint(current);
    }
  }
}

void Q7_LimitedAreaText::ApplyVisibility() {
  m_Flags &= ~kVisibilityChanged;
  for (LineInfomation& line : m_Lines)
    if (line.instance) line.instance->SetVisibility((m_Flags & kShown) != 0);
}

void Q7_LimitedAreaText::PlaceLines() {
  m_Flags &= ~(kPlaceLines | kJustificationChanged);
  if (m_Lines.empty()) return;
  const float h = m_ChosenSize;
  const float n = static_cast<float>(m_Lines.size());
  float x = 0;
  uint32_t horizontal = 0;
  // Horizontal placing moves the anchor to the matching edge of the area, whose centre is the
  // origin; without a left or right flag the anchor is the middle.
  if (m_Justification & kJustifyLeft) {
    x = -m_Width / 2;
    horizontal = kJustifyLeft;
  } else if (m_Justification & kJustifyRight) {
    x = m_Width / 2;
    horizontal = kJustifyRight;
  }
  // The centre height of the first line; each further line lies one text size lower. Three lines
  // of 0.2 centred give 0.2, 0 and -0.2. At the bottom, the first is raised by the lines below it
  // so that the last one rests on the lower edge.
  float y;
  if (m_Justification & kJustifyTop)
    y = m_Height / 2 - h / 2;
  else if (m_Justification & kJustifyBottom)
    y = -m_Height / 2 + h / 2 + (n - 1) * h;
  else
    y = (n - 1) * h / 2;
  for (LineInfomation& line : m_Lines) {
    if (line.instance) {
      line.instance->SetJustification(horizontal);
      // At the scene bin's depth, in front of a box drawn in the bin below.
      line.instance->SetPosition({x, y, static_cast<float>(m_Layer)}, false);
    }
    y -= h;
  }
  XTextInstance* first = m_Lines.front().instance.Get();
  XTextInstance* last = m_Lines.back().instance.Get();
  if (first) {
    m_FirstLineScale = *first->GetScale();
    m_FirstLinePosition = *first->GetPosition();
    if (horizontal == 0) m_FirstLinePosition.x -= first->GetTextSize() / 2;
  }
  if (!last) return;
  const XVector3 scale = *last->GetScale();
  XVector3 end = *last->GetPosition();
  // The text's end depends on the anchor: a full text width to the right when left justified, half
  // of it when centred, and the anchor itself when right justified.
  if (horizontal == kJustifyLeft)
    end.x += last->GetTextSize();
  else if (horizontal == 0)
    end.x += last->GetTextSize() / 2;
  const bool moved = !SameVector(scale, m_LastLineScale) || !SameVector(end, m_LastLineEnd);
  m_LastLineScale = scale;
  m_LastLineEnd = end;
  // Called only when the end or the scale of the last line changed, and after both are stored, so
  // the callback can already read the new values.
  if (moved && m_LayoutCallback) {
    ZelPtr<FrontEndCallback> callback = m_LayoutCallback;  // the callback may replace itself
    callback->execute();
  }
}

void Q7_LimitedAreaText::ApplyLayer() {
  m_Flags &= ~kLayerChanged;
  const uint8_t bin = static_cast<uint8_t>(m_Layer + 1);
  for (LineInfomation& line : m_Lines)
    if (line.instance) line.instance->SetSceneIndex(bin);
}
