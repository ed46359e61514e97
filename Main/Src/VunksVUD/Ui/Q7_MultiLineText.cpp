/*
 * Breaks a text into line instances and, when they overflow the control, moves them round in an
 * endless circle. Setters and pointer handlers record bits in m_Flags and the drag state;
 * GraphicUpdate then does the pending work in a fixed order: wrapping, colours, visibility,
 * justification, layer and scrolling. WrapText reuses the instances of earlier texts and fixes the
 * line counts that the later steps read. Scroll works from one offset, changed by elapsed time or
 * by a drag and held still by a pause timer.
 */
#include "VunksVUD/Ui/Q7_MultiLineText.h"

#include <algorithm>
#include <cstring>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XTextInstance.h"

ZEL_CLASS_RECORD(Q7_MultiLineText, "Q7_MultiLineText", CLSID_Q7_MultiLineText, &g_VunksVUDUnit, 0);
XEntityClass Q7_MultiLineText::s_Class(&s_Q7_MultiLineText_Record, BaseWindowSource::StaticClass(),
                                       &ZelFactory<Q7_MultiLineText>);

namespace {

// The height in auto-height mode, in which every line fits.
constexpr float kAutoHeightLimit = 50000.0f;
// These are two characters, a backslash and an n. WrapSection reads them as a break with nothing
// before it and makes one empty line.
constexpr const char* kBlankLine = "\\n";

// The pressed look: every component darker by 50, those below 60 down to 10.
uint8_t Darken(uint8_t c) { return c < 60 ? 10 : static_cast<uint8_t>(c - 50); }

// The text of key when it has one, else the key itself.
XString LookedUpOrLiteral(const char* key) {
  const char* k = key ? key : "";
  XString text;
  if (TextMan* texts = TextMan::GetInstance()) text = texts->GetTextOrEmpty(k);
  if (text.IsEmpty()) text.AssignText(k);
  // A byte that is not UTF-8 shows as U+FFFD rather than losing the line it stands in.
  return TextMan::ReplaceInvalidUtf8(text.c_str());
}

// The first line break of text: the escape backslash-n (two bytes) or a real line feed (one).
const char* FindLineBreak(const char* text, uint32_t& length) {
  // Scanning bytes is enough for UTF-8, since the bytes of longer characters are 0x80 or above and
  // match neither sign. A backslash at the very end is compared with the terminator and is no
  // break.
  for (const char* p = text; *p; ++p) {
    if (p[0] == '\\' && p[1] == 'n') {
      length = 2;
      return p;
    }
    if (*p == '\n') {
      length = 1;
      return p;
    }
  }
  length = 0;
  return nullptr;
}

}  // namespace

Q7_MultiLineText::Q7_MultiLineText() = default;

// The references release the text and every line instance.
Q7_MultiLineText::~Q7_MultiLineText() = default;

bool Q7_MultiLineText::Create(ZelPtr<Q7_MultiLineText>& out, const ScreenControlStruct_MultiLineText& desc) {
  out = CreateByClassId<Q7_MultiLineText>(CLSID_Q7_MultiLineText);
  if (!out) return false;
  out->Setup(desc);
  BaseWindow* parent = desc.parent ? desc.parent : desc.requestedParent;
  // Without a parent the control is still made and true returned; it then belongs to no screen.
  if (parent) parent->AddChild(out.Get());
  // As the control factory does: the screen's, which starts the intro (a grow intro that never
  // started would leave the control drawn at a thousandth of its size).
  out->SetParentScreen(parent ? parent->GetParentScreen() : nullptr);
  return true;
}

void Q7_MultiLineText::CollectTextKeys(std::vector<std::string>& keys) { keys.push_back(kTextEndKey); }

void Q7_MultiLineText::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  const auto* text = dynamic_cast<const ScreenControlStruct_MultiLineText*>(&desc);
  if (!text) return;
  const char* source = text->text ? text->text : "";
  if (text->lookUp)
    m_Text = LookedUpOrLiteral(source);
  else
    m_Text = TextMan::ReplaceInvalidUtf8(source);
  m_Justification = text->justification & ~3u;
  m_FitToContent = text->fitToContent != 0;
  m_Flags = 0;
  if (m_FitToContent) m_Flags |= kFitRequested;
  if (text->touchScrolling) m_Flags |= kTouchScrolling;
  m_Loop = text->loop != 0;
  // Auto height needs a bottom edge to move and is ignored without one. It overrides fitting,
  // dragging and looping. m_FitToContent may still be set here, but WrapText takes it afresh from
  // kFitRequested.
  if (text->autoHeight && m_Anchor.GetBottomEdge() >= 0) {
    m_Flags |= kAutoHeight;
    m_Flags &= ~(kFitRequested | kTouchScrolling);
    m_Loop = false;
  }
  m_RenderLayer = ResolveSceneBin(desc.sceneBin);
  if (text->shown) m_Flags |= kShownSeen;
  SetShown(text->shown != 0);
  // Everything is marked as pending, so the first GraphicUpdate brings the line instances fully up
  // to date. kEnabledSeen assumes an enabled control; a disabled one is then noticed as a change.
  m_Flags |= kEnabledSeen | kPlaceNow | kSizeChanged | kLayerChanged | kVisibilityDirty | kWrapDirty |
             kJustificationDirty;
  m_LinesThatFit = m_ShownLines = m_LineCount = 0;
  m_ScrollOffset = 0;
  // Zero stands for no frame yet: Scroll puts the current time in, so the first step has no
  // length.
  m_LastFrameTime = 0;
  m_PauseTimer = 0;
  m_Dragging = false;
  m_DragDisplacement = 0;
}

void Q7_MultiLineText::Initialize() {
  BaseWindowSource::Initialize();
  const XVector2f& size = GetSize();
  AddFingerPoints(kZoneDrag, false, {}, 0, 0, size.x, size.y);
}

// ---- Setters -------------------------------------------------------------------------------

void Q7_MultiLineText::SetText(const char* text, bool showEndMarker, bool lookUp) {
  m_Flags |= kWrapDirty;
  m_Text = lookUp ? LookedUpOrLiteral(text) : TextMan::ReplaceInvalidUtf8(text ? text : "");
  if (showEndMarker)
    m_Flags |= kShowEndMarker;
  else
    m_Flags &= ~kShowEndMarker;
}

void Q7_MultiLineText::SetJustification(uint32_t flags) {
  if (flags == m_Justification) return;
  m_Justification = flags;
  m_Flags |= kJustificationDirty;
}

void Q7_MultiLineText::SetRenderLayer(uint8_t layer) {
  const uint8_t mapped = ResolveSceneBin(layer);
  // Mapped values are compared, so two layers that resolve to the same bin cause no work.
  if (mapped == m_RenderLayer) return;
  m_RenderLayer = mapped;
  m_Flags |= kLayerChanged;
}

bool Q7_MultiLineText::SetDragging(bool dragging) {
  const bool before = m_Dragging;
  if (dragging == before) return before;
  m_Dragging = dragging;
  // Letting go starts a rest of kDragRestMs before the text moves on by itself.
  if (!dragging) {
    m_DragDisplacement = 0;
    m_PauseTimer = kDragRestMs;
  }
  return before;
}

void Q7_MultiLineText::SetTouchScrolling(bool on) {
  if (on == ((m_Flags & kTouchScrolling) != 0)) return;
  // The two states are known to differ here, so flipping the bit sets the wanted one. Switching
  // off also ends a drag under way, or the control could stay pressed once its zone is disabled.
  m_Flags ^= kTouchScrolling;
  if (!on) EndDrag();
}

void Q7_MultiLineText::SetGlyphAlpha(XTextInstance* line, uint8_t alpha) {
  if (!line) return;
  uint32_t n = 0;
  XColor4ub* glyphs = line->EditTextColours(&n);
  if (!glyphs) return;
  // Alpha alone is written: red, green and blue belong to ApplyColours, so fading a line does not
  // disturb its colours.
  for (uint32_t i = 0; i < n; ++i) glyphs[i].a = alpha;
}

// ---- Pointer and state -------------------------------------------------------------------------

void Q7_MultiLineText::EndDrag() {
  // m_Dragging is set by a move, not by the press, so a plain tap clears the pressed look without
  // making the scroll rest.
  if (m_Dragging) {
    m_Dragging = false;
    m_DragDisplacement = 0;
    m_PauseTimer = kDragRestMs;
  }
  if (HasFlag(kFlagPressed, false)) {
    SetFlag(kFlagPressed, false);
    m_Flags |= kColourDirty;
  }
}

bool Q7_MultiLineText::OnTouchDrag(bool inside, bool began, bool ended, uint32_t timeMs, float x, float y) {
  (void)inside, (void)timeMs, (void)x;
  // A page swipe takes the pointer: the drag ends.
  if (IsParentScreenSwiping()) {
    began = false;
    ended = true;
  }
  if (began) {
    m_DragDisplacement = 0;
    m_PressY = y;
    SetFlag(kFlagPressed, true);
    m_Flags |= kColourDirty;
  } else if (ended) {
    EndDrag();
  } else {
    if (!HasFlag(kFlagPressed, false)) {
      SetFlag(kFlagPressed, true);
      m_Flags |= kColourDirty;
    }
    m_Dragging = true;
    // The distance counts from the press point, not from the last move, so a finger held still
    // away from it keeps the text moving. With y 30 greater than at the press this is -30, which
    // Scroll turns into a speed of 60 units a second upwards.
    m_DragDisplacement = -(y - m_PressY);
  }
  return true;
}

void Q7_MultiLineText::OnFlagsChanged(uint32_t changed) {
  BaseWindowSource::OnFlagsChanged(changed);
  if (changed & (kFlagSelected | kFlagPressed | kFlagDisabled)) m_Flags |= kColourDirty;
}

bool Q7_MultiLineText::WantsDragZone() {
  // WrapText clears m_FitToContent once a text overflows, so a control asked to fit gets its drag
  // zone just when there is something to scroll.
  return (m_Flags & kTouchScrolling) && IsVisible() && !HasFlag(kFlagDisabled, true) && !m_FitToContent;
}

void Q7_MultiLineText::EnableDragZone() { EnableFingerPoints(kZoneDrag, WantsDragZone()); }

XColor4ub Q7_MultiLineText::StateColour(int32_t index) const {
  return GetColour(index, !HasFlag(kFlagDisabled, true), HasFlag(kFlagPressed, true), HasFlag(kFlagSelected, true));
}

float Q7_MultiLineText::LineX(float width) const {
  // A line's anchor is the edge it is justified to: with a width of 300, right gives 150, left
  // -150 and anything else 0. Right wins if both bits are set.
  if (m_Justification & XTextInstance::kRight) return width / 2;
  if (m_Justification & XTextInstance::kLeft) return -width / 2;
  return 0;
}

// ---- Updates -------------------------------------------------------------------------------------

uint32_t Q7_MultiLineText::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  EnableDragZone();
  return 20;
}

uint32_t Q7_MultiLineText::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  if (m_Anchor.TakePositionChange()) m_Flags |= kPlaceNow;
  if (m_Anchor.TakeSizeChange()) {
    // WrapText moves the bottom edge itself in this mode. Taking the resulting height change for a
    // new size would start another wrap.
    if (m_Flags & kAutoHeight) {
      // Only a new width wraps again: the height follows the text.
      const float width = GetSize().x;
      if (width != m_LastWidth) {
        m_LastWidth = width;
        m_Flags |= kSizeChanged;
      }
    } else {
      m_Flags |= kSizeChanged;
    }
  }
  if (m_Anchor.TakeTextSizeChange()) m_Flags |= kSizeChanged;
  if (IsVisible() != ((m_Flags & kShownSeen) != 0)) {
    m_Flags ^= kShownSeen;
    m_Flags |= kVisibilityDirty;
    EnableDragZone();
  }
  if (!HasFlag(kFlagDisabled, true) != ((m_Flags & kEnabledSeen) != 0)) {
    m_Flags ^= kEnabledSeen;
    EnableDragZone();
  }
  if (m_Flags & kSizeChanged) {
    const XVector2f& size = GetSize();
    SetFingerPointsWidth(kZoneDrag, size.x);
    SetFingerPointsHeight(kZoneDrag, size.y);
    m_Flags &= ~kSizeChanged;
    // The width decides where lines break and the height how many fit, so a changed size goes back
    // through WrapText.
    m_Flags |= kWrapDirty;
  }
  const bool shown = (m_Flags & kShownSeen) != 0;
  // A hidden control keeps the bit and wraps when it is next shown. Auto height wraps even while
  // hidden, because the wrap also sets the bottom edge.
  if ((m_Flags & kWrapDirty) && (shown || (m_Flags & kAutoHeight))) WrapText();
  // WrapText has already parsed the colours and cleared this bit if it ran, so this serves a
  // colour change on its own.
  if (m_Flags & kColourSetChanged) ParseColours();
  if (m_Flags & kVisibilityDirty) ApplyVisibility();
  if ((m_Flags & kJustificationDirty) && shown) ApplyJustification();
  if ((m_Flags & kLayerChanged) && shown) {
    m_Flags &= ~kLayerChanged;
    for (uint32_t i = 0; i < m_InstancesCreated; ++i)
      if (m_Lines[i]) m_Lines[i]->SetSceneIndex(m_RenderLayer);
  }
  // Colours follow the wrap, which changes the glyphs of the lines, and come before Scroll, which
  // sets the glyphs' alpha.
  if ((m_Flags & kColourDirty) && shown) ApplyColours();
  if (shown) Scroll(timeMs, (m_Flags & kPlaceNow) != 0);
  return 0;
}

// ---- Wrapping ----------------------------------------------------------------------------------

XTextInstance* Q7_MultiLineText::CreateLineInstance(float h) {
  if (m_InstancesCreated >= kMaxLines) return nullptr;
  ZelPtr<XTextInstance> line = ScrollingText::CreateFontInstance(m_RenderLayer);
  if (!line) return nullptr;
  const uint32_t index = m_InstancesCreated;
  const XVector3 base{0, -static_cast<float>(index) * h, LineDepth()};
  line->SetPosition(base, false);
  line->SetScale({h, h, 1}, false);
  line->SetJustification(m_Justification);
  line->SetVisible(index < m_LinesThatFit && (m_Flags & kShownSeen));
  if (m_Node) m_Node->AttachChild(line.Get());
  if (m_Lines[index])
    if (IXResourceInstance* parent = m_Lines[index]->GetParent()) parent->DetachChild(m_Lines[index].Get());
  m_Lines[index] = line;
  m_LineBase[index] = base;
  ++m_InstancesCreated;
  return line.Get();
}

XTextInstance* Q7_MultiLineText::LineInstance(uint32_t index, float h) {
  if (index >= kMaxLines) return nullptr;
  // A missing instance is created at slot m_InstancesCreated, not at index, so a caller has to ask
  // for the lines in order without gaps. WrapSection does so, moving on by one line at a time.
  if (!m_Lines[index]) return CreateLineInstance(h);
  m_Lines[index]->SetScale({h, h, 1}, false);
  return m_Lines[index].Get();
}

// Fills lines greedily from lineIndex on and leaves it one past the last line used; false means
// that an instance could not be made. If "Hello big " fits but "Hello big world" does not, the
// line keeps "Hello big " and "world" is tried again on the next one.
bool Q7_MultiLineText::WrapSection(const char* text, uint32_t& lineIndex, float h, float width) {
  std::string line;
  const char* rest = text ? text : "";
  while (*rest && lineIndex < kMaxLines) {
    // The piece: up to and with the first space, comma or full stop, or up to a line break
    // that comes first (the break is consumed and ends the line), or the rest.
    uint32_t breakLength = 0;
    const char* lineBreak = FindLineBreak(rest, breakLength);
    const char* stop = std::strpbrk(rest, " ,.");
    size_t pieceLength = std::strlen(rest);
    bool endsLine = false;
    if (stop && (!lineBreak || stop < lineBreak)) {
      // The separator stays with its piece, so "a,b" splits into "a," and "b", and a space at the
      // end of a line counts towards its width.
      pieceLength = static_cast<size_t>(stop - rest) + 1;
    } else if (lineBreak) {
      pieceLength = static_cast<size_t>(lineBreak - rest);
      endsLine = true;
    }
    XTextInstance* instance = LineInstance(lineIndex, h);
    if (!instance) return false;
    const std::string tried = line + std::string(rest, pieceLength);
    // The instance itself does the measuring, so the trial text has to be put in first. A line
    // found too wide is given its final text further down.
    instance->SetText(tried.c_str());
    instance->SetHeightCutOff(0);
    if (instance->GetTextSize() <= width) {
      line = tried;
      rest += pieceLength + (endsLine ? breakLength : 0);
      if (endsLine) {
        ++lineIndex;
        line.clear();
      }
      continue;
    }
    // The index moves on, but instance still points at the line just measured, and that is the one
    // filled below.
    ++lineIndex;
    if (line.empty()) {
      // The piece alone is too wide: the line takes the characters that fit, and always at
      // least one, so that a glyph wider than the line stands alone on its line.
      uint32_t bytes = 0;
      const auto* font = static_cast<const XTextDescriptor*>(instance->GetDescriptor());
      if (font && font->GetType() == kResourceTypeText)
        bytes = font->CountFittingBytes(tried.c_str(), width, instance->GetScale()->x);
      // With zero bytes rest would stand still and the loop would use up the remaining lines.
      // Decoding gives the character's full length, so one of three bytes is taken whole; the
      // bound by strlen keeps a cut-off sequence inside the text.
      if (bytes == 0) {
        uint32_t length = 0;
        Utf8Decode(rest, &length);
        bytes = static_cast<uint32_t>(std::min<size_t>(std::max<uint32_t>(length, 1), std::strlen(rest)));
      }
      instance->SetText(std::string(rest, bytes).c_str());
      rest += bytes;
    } else {
      instance->SetText(line.c_str());
      line.clear();
    }
  }
  // What is left when the text runs out gets its own line here. Text beyond kMaxLines is dropped.
  if (!line.empty() && lineIndex < kMaxLines) {
    if (XTextInstance* instance = LineInstance(lineIndex, h)) instance->SetText(line.c_str());
    ++lineIndex;
  }
  return true;
}

void Q7_MultiLineText::WrapText() {
  ++m_WrapCount;
  const float h = GetTextSize();
  const XVector2f size = GetSize();
  const float width = size.x;
  const float height = (m_Flags & kAutoHeight) ? kAutoHeightLimit : size.y;
  const XColor4ub colour0 = StateColour(0), colour1 = StateColour(1);
  m_VisibleFirst = m_VisibleLast = -1;
  // Only whole lines count: a height of 100 and a text size of 30 give 3. A text size of zero
  // gives no lines and avoids the division.
  m_LinesThatFit = h > 0 ? static_cast<uint32_t>(std::min(height / h, static_cast<float>(kMaxLines))) : 0;
  const XString endText = LookedUpOrLiteral(kTextEndKey);
  // This also fills m_Runs, whose counts go with the text returned; that text is wrapped, not
  // m_Text.
  const XString source = ParseColours();
  // The request is read again on each wrap, since an earlier overflow cleared m_FitToContent and
  // the new text may fit.
  m_FitToContent = (m_Flags & kFitRequested) != 0;
  uint32_t lineIndex = 0;
  if (h > 0) {
    bool made = WrapSection(source.c_str(), lineIndex, h, width);
    // A text that does not fit scrolls: a blank line, the end marker when asked for and
    // another blank line before it starts again.
    if (made && lineIndex > m_LinesThatFit) {
      m_FitToContent = false;
      made = WrapSection(kBlankLine, lineIndex, h, width);
      if (made && (m_Flags & kShowEndMarker)) made = WrapSection(endText.c_str(), lineIndex, h, width);
      if (made) WrapSection(kBlankLine, lineIndex, h, width);
    }
  }
  // WrapSection can count a last line whose instance could not be made; the limit keeps the loops
  // below to existing ones.
  m_LineCount = std::min(lineIndex, m_InstancesCreated);
  m_ShownLines = std::min(m_LinesThatFit, m_LineCount);
  const float x = LineX(width);
  // A fitting text stands centred on its lines; any other starts half a line below the top,
  // where every placing pass of the scroll puts it.
  float y = m_FitToContent ? (m_ShownLines >= 2 ? static_cast<float>(m_ShownLines - 1) * h / 2 : 0)
                           : (size.y - h) / 2;
  const bool shown = (m_Flags & kShownSeen) != 0;
  // Three fitting lines of size 20 stand at 20, 0 and -20. A scrolling text in a control 100 high
  // starts at 40, which puts the first line's upper edge at 50, the top of the control.
  for (uint32_t i = 0; i < m_LineCount; ++i) {
    XTextInstance* line = m_Lines[i].Get();
    line->SetScale({h, h, 1}, false);
    line->SetVisible(shown && i < m_ShownLines);
    m_LineBase[i] = {x, y, LineDepth()};
    line->SetPosition(m_LineBase[i], false);
    y -= h;
    line->SetForegroundColour(colour0);
    line->SetBackgroundColour(colour1);
  }
  if (m_ShownLines > 0) {
    m_VisibleFirst = 0;
    m_VisibleLast = static_cast<int32_t>(m_ShownLines) - 1;
  }
  // Instances left over from a longer text are kept for reuse. Emptied, they have no glyphs and
  // use up no colour run in ApplyColours.
  for (uint32_t i = m_LineCount; i < m_InstancesCreated; ++i) {
    m_Lines[i]->SetText("");
    m_Lines[i]->SetVisible(false);
  }
  m_Flags &= ~(kPlaceNow | kSizeChanged | kVisibilityDirty | kWrapDirty);
  m_Flags |= kColourDirty;
  if (m_Flags & kAutoHeight) SetAutoHeightEdge(h);
  // A new text rests before it begins to scroll.
  m_PauseTimer = kRestMs;
}

void Q7_MultiLineText::SetAutoHeightEdge(float h) {
  const int32_t id = ScreenEdgeManager::FindEdge(ScreenEdgeManager::GetEdgeName(m_Anchor.GetBottomEdge()));
  if (id < 0) return;
  ScreenEdgeManager::AddRefEdge(id);
  const uint32_t kind = ScreenEdgeManager::GetEdgeKind(id);
  // Edges of other kinds are left alone. Four shown lines of size 20 put the edge at -80.
  if (kind == kEdgeKind_Fixed || kind == kEdgeKind_FixedOffset)
    ScreenEdgeManager::SetEdgeValue(id, -static_cast<float>(m_ShownLines) * h);
  ScreenEdgeManager::ReleaseEdge(id);
}

// ---- Colours, visibility, justification ----------------------------------------------------------

XString Q7_MultiLineText::ParseColours() {
  m_Flags &= ~kColourSetChanged;
  m_Flags |= kColourDirty;
  // The index goes in as the room in m_Runs. ApplyColours reads it later as the last run, held to
  // kMaxRuns - 1.
  m_RunIndex = kMaxRuns;
  return TextMan::ParseColourMarkup(m_Text.c_str(), PackColour(StateColour(0)), m_Runs, m_RunIndex, false);
}

void Q7_MultiLineText::ApplyColours() {
  m_Flags &= ~kColourDirty;
  const bool pressed = HasFlag(kFlagPressed, true);
  // Both counters live outside the line loop because runs count glyphs through the whole text.
  // With runs of 3 and 5 glyphs and a first line of 4, its last glyph takes the second run and the
  // next line goes on with it. Glyphs beyond the last run, such as those of the end marker, keep
  // its colour.
  uint32_t run = 0, count = 0;
  const uint32_t lastRun = std::min(m_RunIndex, kMaxRuns - 1);
  for (uint32_t i = 0; i < m_InstancesCreated; ++i) {
    uint32_t n = 0;
    XColor4ub* glyphs = m_Lines[i] ? m_Lines[i]->EditTextColours(&n) : nullptr;
    if (!glyphs) continue;
    for (uint32_t g = 0; g < n; ++g) {
      while (run < lastRun && count >= m_Runs[run].count) {
        ++run;
        count = 0;
      }
      const TextColourRun& c = m_Runs[run];
      ++count;
      glyphs[g].r = pressed ? Darken(c.red) : c.red;
      glyphs[g].g = pressed ? Darken(c.green) : c.green;
      glyphs[g].b = pressed ? Darken(c.blue) : c.blue;
    }
  }
}

void Q7_MultiLineText::ApplyVisibility() {
  m_Flags &= ~kVisibilityDirty;
  const bool shown = (m_Flags & kShownSeen) != 0;
  for (uint32_t i = 0; i < m_InstancesCreated; ++i) {
    if (!m_Lines[i]) continue;
    const auto index = static_cast<int32_t>(i);
    // When WrapText shows no line, both ends are -1 and no index passes.
    m_Lines[i]->SetVisible(shown && index >= m_VisibleFirst && index <= m_VisibleLast);
  }
}

void Q7_MultiLineText::ApplyJustification() {
  m_Flags &= ~kJustificationDirty;
  const float x = LineX(GetSize().x);
  for (uint32_t i = 0; i < m_InstancesCreated; ++i) {
    XTextInstance* line = m_Lines[i].Get();
    if (!line) continue;
    line->SetJustification(m_Justification);
    // The height is taken over as it is, because Scroll may have moved the line; only x follows
    // from the justification. The position is copied before it is set.
    const XVector3 at = *line->GetPosition();
    line->SetPosition({x, at.y, at.z}, false);
  }
}

// ---- Scrolling -----------------------------------------------------------------------------------

void Q7_MultiLineText::PlaceLine(XTextInstance* line, float x, float y, float h, float clip, uint8_t alpha,
                                 uint8_t shadowAlpha, bool shadow) {
  // A positive clip cuts the line from above, a negative one from below, and zero leaves it whole.
  line->SetHeightCutOff(clip);
  SetGlyphAlpha(line, alpha);
  if (shadow) {
    uint32_t n = 0;
    if (XColor4ub* shadows = line->EditShadowColours(&n))
      for (uint32_t i = 0; i < n; ++i) shadows[i].a = shadowAlpha;
  }
  line->SetPosition({x, y, LineDepth()}, false);
  line->SetVisible((m_Flags & kShownSeen) != 0);
  line->SetScale({h, h, 1}, false);
  line->RefreshText();
}

void Q7_MultiLineText::Scroll(uint32_t nowMs, bool placeNow) {
  m_Flags &= ~kPlaceNow;
  const float h = GetTextSize();
  const XVector2f size = GetSize();
  const float height = size.y;
  if (m_LastFrameTime == 0) m_LastFrameTime = nowMs;
  uint32_t dt = 0;
  // A placing pass takes no time step and leaves m_LastFrameTime alone, so the time passed is
  // counted by the next ordinary pass.
  if (!placeNow) {
    dt = nowMs - m_LastFrameTime;
    m_LastFrameTime = nowMs;
  }
  const float content = m_FitToContent ? (m_ShownLines >= 2 ? h * static_cast<float>(m_ShownLines) : h) : height;
  const float x = LineX(size.x);
  // A fitting text stays where WrapText put it and is placed here just on request.
  if (m_LineCount <= m_LinesThatFit && !placeNow) return;
  const XColor4ub colour1 = StateColour(1), colour0 = StateColour(0);
  // Left to itself the text moves half a line a second. A drag moves it at twice its distance, up
  // to one control height a second; the limit is reached at half the height, so the speed does not
  // jump there.
  float speed = h / 2;
  if (m_Dragging) {
    speed = -2 * m_DragDisplacement;
    if (m_DragDisplacement < -height / 2)
      speed = height;
    else if (m_DragDisplacement > height / 2)
      speed = -height;
  }
  // Both bounds are for line centres. With a height of 100 and lines of 20, top is 60 and bottom
  // -40: a centre from -40 to 40 is wholly inside, and offset 0 puts the first line at 60 - 0 - 20
  // = 40.
  const float top = h / 2 + content / 2;
  const float bottom = top - height;
  const float total = static_cast<float>(m_LineCount) * h;
  const float oldOffset = m_ScrollOffset;
  if (!(m_PauseTimer > 0 && !m_Dragging)) {
    m_PauseTimer = 0;
    const float old = m_ScrollOffset;
    m_ScrollOffset = old - speed * static_cast<float>(dt) / 1000.0f;
    // The offset is kept between -h and total - h. For 8 lines of 20, the round is 160 long: -21
    // becomes 139, which puts the first line at -99, below the control, to come up again from
    // there. Dragged the other way, 141 becomes -19.
    if (m_ScrollOffset > total - h)
      m_ScrollOffset -= total;
    else if (m_ScrollOffset < -h)
      m_ScrollOffset += total;
    if (old > 0 && m_ScrollOffset <= 0 && !m_Dragging) {
      // The start is back at the top: it rests there.
      m_ScrollOffset = 0;
      m_PauseTimer = kRestMs;
    }
  }
  const bool shadow = colour1.a != 0;
  // The shadow fades faster than the glyphs: at f = 0.25 it is at 130, the glyphs at 191. Past the
  // middle it stays at 1.
  const auto fadingShadow = [](float f) {
    return f <= 0.5f ? static_cast<uint8_t>((1.0f - 1.95f * f) * 255.0f) : static_cast<uint8_t>(1);
  };
  // Without the loop a line that has left at the top shows a space from then on. A line has
  // left when it is nearly out, or when its place in the round went past the top since the
  // last pass (a longer frame can carry it out in one step).
  const bool blankLeaving = !m_Loop && !(m_Flags & kAutoHeight);
  const auto inRound = [total, h](float o) { return o > total - h ? o - total : o; };
  float o = m_ScrollOffset, oldO = oldOffset;
  for (uint32_t i = 0; i < m_LineCount; ++i) {
    XTextInstance* line = m_Lines[i].Get();
    const float y = top - o - h;
    // At a positive speed a place in the round falls, so a rise means that the line went past the
    // top and round to the end.
    if (blankLeaving && speed > 0 && o > oldO) line->SetText(" ");
    if (y > top || y < bottom - h) {
      line->SetVisible(false);
    } else if (y > top - h) {
      // Leaving at the top: cut from above and fading out.
      const float f = std::min(1.0f, (y - (top - h)) / h);
      if (blankLeaving && f > 0.99f) line->SetText(" ");
      // With top at 60 and lines of 20, a centre at 50 gives f = 0.5: half the line is cut and its
      // alpha is 127. The limit of 1 on f keeps the alpha from going below zero.
      PlaceLine(line, x, y, h, f, static_cast<uint8_t>((1 - f) * 255), fadingShadow(f), shadow);
    } else if (y >= bottom) {
      PlaceLine(line, x, y, h, 0, colour0.a, colour1.a, shadow);
    } else {
      // Entering at the bottom: cut from below and fading in.
      const float f = std::min(1.0f, (bottom - y) / h);
      // The same measure from the other side: with bottom at -40, a centre at -50 is half in, and
      // the minus sign cuts the lower half.
      PlaceLine(line, x, y, h, -f, static_cast<uint8_t>((1 - f) * 255), fadingShadow(f), shadow);
    }
    // Each line's place in the round stays where the offset's own does: it leaves at the top
    // only once wholly out.
    o = inRound(o + h);
    oldO = inRound(oldO + h);
  }
  // The rest is counted down after the move, so it holds the text through the pass in which it
  // runs out. A placing pass takes nothing off.
  m_PauseTimer = std::max(0, m_PauseTimer - static_cast<int32_t>(dt));
  m_Flags &= ~kVisibilityDirty;
}
