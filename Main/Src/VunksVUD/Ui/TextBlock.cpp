/*
 * Wraps a text into a fixed set of line nodes and scrolls them round in a loop when there are more
 * lines than fit. Setup stores the layout, SetText fills the nodes and calls Layout, and Update
 * then moves, clips and fades them. HandleTouch turns a held finger into a drag, which Update
 * reads as a speed. Line n stands n pitches below the top and y grows upward, so a falling scroll
 * offset moves the lines up. Node slots can be empty, so loops over them skip nulls.
 */
#include "VunksVUD/Ui/TextBlock.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

// The two characters backslash and "n" of the text markup end a line; a real newline does not.
constexpr const char* kBreakMark = "\\n";
constexpr const char* kWordEnds = " ,.";

// Whole lines of height that fit into band (0 for a line height that is not positive).
uint32_t LinesThatFit(float band, float lineHeight) {
  // The negated tests refuse a NaN as well. A band of 100 with lines of 24 holds 4, and the upper
  // bound below keeps the cast within uint32_t.
  if (!(lineHeight > 0) || !(band > 0)) return 0;
  const float n = band / lineHeight;
  return n >= 4294967040.0f ? 0xFFFFFF00u : static_cast<uint32_t>(n);
}

// The byte length of the UTF-8 character that starts at s[i] (1 for a stray byte).
size_t CharLength(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the expected length, but the loop stops at a byte that is no continuation:
  // E2 82 AC counts as 3, E2 followed by a letter as 1.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  size_t k = 1;
  while (k < n && i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80) ++k;
  return k;
}

XColor4ub WithAlpha(XColor4ub c, float alpha) {
  c.a = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f));
  return c;
}

}  // namespace

TextBlock::TextBlock() {
  for (XVector3& p : m_LinePositions) p = {0, 0, 0};
}

TextBlock::~TextBlock() {
  // Gives back the page lock of a running drag, so the owner screen must still exist here.
  SetDragging(false);
  for (ZelPtr<XTextInstance>& line : m_Lines) {
    if (!line) continue;
    if (IXResourceInstance* parent = line->GetParent()) parent->DetachChild(line.Get());
    line.Reset();
  }
}

void TextBlock::CollectTextKeys(std::vector<std::string>& keys) { keys.push_back(kTextEndKey); }

void TextBlock::Setup(float x, float y, uint8_t renderLayer, bool autoScroll, bool visible, XColor4ub colour,
                      float lineHeight, float lineSpacing, float height, XColor4ub shadowColour,
                      bool centreVertically, uint32_t justification, bool keepFadedText) {
  m_OriginX = x;
  m_OriginY = y;
  m_RenderLayer = renderLayer;
  m_AutoScroll = autoScroll;
  m_Visible = visible;
  m_Colour = colour;
  m_LineHeight = lineHeight;
  m_LineSpacing = lineSpacing;
  m_Height = height;
  m_ShadowColour = shadowColour;
  m_CentreVertically = centreVertically;
  m_Justification = justification;
  m_KeepFadedText = keepFadedText;
  m_Capacity = LinesThatFit(height, lineHeight);
  m_CreatedNodes = 0;
  // SetScroller has to follow: new lines are attached only while there is a parent.
  m_Parent = nullptr;
  m_ScrollSpeed = 10;
  m_BlockWidth = 20;
  m_WidestLine = 0;
  m_LastTime = 0;
  m_TotalLines = 0;
  m_Touched = false;
  m_DragStartY = 0;
  m_DragOffset = 0;
  m_ScrollOffset = 0;
}

void TextBlock::SetScroller(IXResourceInstance* parentNode, BaseScreen* ownerScreen) {
  m_Parent = parentNode;
  m_OwnerScreen = ownerScreen;
  if (!m_Parent) return;
  // Catches up on lines made before the parent was known; a line that already has a parent stays
  // under it.
  for (ZelPtr<XTextInstance>& line : m_Lines)
    if (line && !line->GetParent()) m_Parent->AttachChild(line.Get());
}

XString TextBlock::GetLineText(uint32_t n) const {
  XTextInstance* line = GetLineNode(n);
  return line ? line->GetText() : XString();
}

// ---- Lines ---------------------------------------------------------------------------------

bool TextBlock::CreateLine(uint32_t i) {
  if (i >= kMaxLines) return false;
  ZelPtr<XTextInstance> node = ScrollingText::CreateFontInstance(m_RenderLayer);
  if (!node) {
    if (!m_LoggedNoFont)
      ZelLogPrint(kZelLogUnit, kZelLogWarning,
                  "TextBlock: no \"Font\" text instance for line %u: the text stops there\n", i);
    m_LoggedNoFont = true;
    return false;
  }
  node->SetJustification(0);
  const XVector3 at{m_OriginX, m_OriginY - static_cast<float>(i) * GetPitch(), 0};
  node->SetPosition(at, false);
  node->SetScale({m_LineHeight, m_LineHeight, m_LineHeight}, false);
  node->SetVisibility(m_Visible && i < m_Capacity);
  if (m_Parent) m_Parent->AttachChild(node.Get());
  node->SetJustification(m_Justification);
  if (m_Lines[i])
    if (IXResourceInstance* parent = m_Lines[i]->GetParent()) parent->DetachChild(m_Lines[i].Get());
  m_Lines[i] = node;
  m_LinePositions[i] = at;
  m_CreatedNodes = std::max(m_CreatedNodes, i + 1);
  return true;
}

XTextInstance* TextBlock::TakeLine(uint32_t i) {
  if (i >= kMaxLines) return nullptr;
  if (!m_Lines[i]) {
    if (!CreateLine(i)) return nullptr;
  } else {
    // Layout flattens lines beyond the shown ones to zero height, and the line height may have
    // changed, so a reused node gets its full scale back before it is measured.
    m_Lines[i]->SetScale({m_LineHeight, m_LineHeight, 1}, false);
  }
  return m_Lines[i].Get();
}

size_t TextBlock::BytesThatFit(const XTextInstance& node, const std::string& text, float width) const {
  size_t end = 0;
  float sum = 0;
  while (end < text.size()) {
    const size_t n = CharLength(text, end);
    sum += node.GetUtf8Width(text.c_str() + end, text.c_str() + end + n) * m_LineHeight;
    if (sum > width) break;
    end += n;
  }
  // Wrapping moves on even when not one character fits.
  if (end == 0 && !text.empty()) end = CharLength(text, 0);
  return end;
}

// ---- The text ------------------------------------------------------------------------------

void TextBlock::SetText(const char* text, uint32_t nowMs, bool showEndLine, float wrapWidth, bool lookUp) {
  m_BlockWidth = wrapWidth;
  m_WidestLine = 0;
  m_ScrollOffset = 0;
  std::string shown = text ? text : "";
  std::string endLine;
  if (TextMan* texts = TextMan::GetInstance()) {
    const XString found = lookUp ? texts->GetTextOrEmpty(shown.c_str()) : XString();
    if (!found.IsEmpty()) shown = found.c_str();
    const XString end = texts->GetTextOrEmpty(kTextEndKey);
    endLine = end.IsEmpty() ? kTextEndKey : end.c_str();
  }

  // Wrapping: words (ended by a blank, comma or full stop) join the pending line while it
  // fits; a break mark ends the line; a word wider than a line is cut where its characters
  // stop fitting.
  std::string pending;
  size_t p = 0;
  uint32_t i = 0;
  while (p < shown.size() && i < kMaxLines) {
    size_t mark = shown.find(kBreakMark, p);
    if (mark == std::string::npos) mark = shown.size();
    size_t wordEnd = shown.find_first_of(kWordEnds, p);
    if (wordEnd == std::string::npos) wordEnd = shown.size();
    // A mark before the next word end cuts the word there, and next skips its two bytes: in a\nb
    // the mark is at 1, so taken is 1 and next is 3.
    const bool forced = mark < wordEnd;
    const size_t taken = forced ? mark : std::min(wordEnd + 1, shown.size());
    const size_t next = forced ? mark + 2 : taken;
    const std::string candidate = pending + shown.substr(p, taken - p);
    XTextInstance* node = TakeLine(i);
    if (!node) break;
    node->SetText(candidate.c_str());
    node->SetWidthCutOff(0);
    node->SetHeightCutOff(0);
    const float width = node->GetTextSize();
    std::string line;
    if (width > wrapWidth) {
      line = pending;
    } else {
      pending = candidate;
      m_WidestLine = std::max(m_WidestLine, width);
      p = next;
      if (!forced) continue;
      line = pending;
    }
    ++i;
    if (line.empty()) {
      // Nothing between two marks, or one word wider than a line: as much of it as fits.
      const size_t fit = width > wrapWidth ? BytesThatFit(*node, candidate, wrapWidth) : 0;
      const std::string part = candidate.substr(0, fit);
      node->SetText(part.c_str());
      if (fit) m_WidestLine = std::max(m_WidestLine, node->GetTextSize());
      p += fit;
    } else {
      node->SetText(line.c_str());
      pending.clear();
    }
  }
  // The last line usually has no mark to end it, so it is written here. Text beyond kMaxLines is
  // dropped.
  if (!pending.empty() && i < kMaxLines)
    if (XTextInstance* node = TakeLine(i)) {
      node->SetText(pending.c_str());
      ++i;
    }
  m_TotalLines = i;
  m_ShownLines = std::min(m_TotalLines, m_Capacity);

  if (m_TotalLines > m_Capacity) {
    // The closing lines of an overflowing text take the last slots when the text filled them.
    m_CentreVertically = false;
    const uint32_t closing = showEndLine ? 3 : 2;
    // Leaves room within kMaxLines: when the text filled every slot and showEndLine is set, its
    // last three lines are overwritten.
    m_TotalLines = std::min(m_TotalLines, kMaxLines - closing);
    m_ShownLines = std::min(m_TotalLines, m_Capacity);
    uint32_t k = m_TotalLines;
    std::vector<const char*> lines{" "};
    if (showEndLine) lines.push_back(endLine.c_str());
    lines.push_back(" ");
    for (const char* closingLine : lines)
      if (XTextInstance* node = TakeLine(k)) {
        node->SetText(closingLine);
        node->SetWidthCutOff(0);
        node->SetHeightCutOff(0);
        ++k;
      }
    m_TotalLines = k;
  }
  Layout();
  m_Pause = static_cast<int32_t>(kLoopRestMs);
  m_LastTime = nowMs;
}

float TextBlock::Top() const {
  float top = m_OriginY;
  if (m_CentreVertically) {
    // With origin 200, height 100, pitch 20 and 3 shown lines the top is 200 - 50 + 30 = 180. A
    // single line stays at 150.
    top -= 0.5f * m_Height;
    if (m_ShownLines >= 2) top += static_cast<float>(m_ShownLines) * GetPitch() * 0.5f;
  }
  return top;
}

void TextBlock::Layout() {
  const float top = Top(), pitch = GetPitch(), h = m_LineHeight;
  for (uint32_t n = 0; n < kMaxLines; ++n) {
    XTextInstance* line = m_Lines[n].Get();
    if (!line) continue;
    // Empties slots left over from a longer text, whose old lines would otherwise remain.
    if (n >= m_TotalLines) {
      line->SetText("");
      line->SetVisibility(false);
      continue;
    }
    const bool shown = n < m_ShownLines;
    line->SetScale({h, shown ? h : 0.0f, h}, false);
    line->SetVisibility(shown && m_Visible);
    m_LinePositions[n] = {m_OriginX, top - static_cast<float>(n) * pitch, 0};
    line->SetPosition(m_LinePositions[n], false);
    line->SetForegroundColour(m_Colour);
    line->SetBackgroundColour(m_ShadowColour);
  }
}

// ---- Every frame ---------------------------------------------------------------------------

void TextBlock::Update(uint32_t nowMs, bool force) {
  if (m_LastTime == 0) m_LastTime = nowMs;
  uint32_t elapsed = 0;
  // A forced pass redraws without advancing: elapsed stays 0 and m_LastTime is kept, so the next
  // normal pass still counts the whole time.
  if (!force) {
    // A clock that went back counts no time.
    elapsed = nowMs >= m_LastTime ? nowMs - m_LastTime : 0;
    m_LastTime = nowMs;
  }
  // A block shown again lays its lines out once even when it does not scroll, or a hidden
  // block that fits would stay hidden.
  const bool relayout = force || m_ShowPending;
  m_ShowPending = false;
  if (!relayout && !(m_AutoScroll && m_TotalLines > m_Capacity)) return;

  XColor4ub colour = m_Colour;
  if (m_Touched) {
    // The subtraction is done in int, so 30 becomes 10 instead of wrapping round; 214 becomes 174.
    const auto dim = [](uint8_t c) { return static_cast<uint8_t>(std::max(10, c - 40)); };
    colour = {dim(colour.r), dim(colour.g), dim(colour.b), colour.a};
  }
  float speed = m_ScrollSpeed;
  if (m_Dragging) {
    // Only the direction of the drag counts, not its length: past the threshold the speed is
    // kDragSpeed for a finger above its start and the reverse for one below. Within the threshold
    // the automatic speed goes on.
    if (m_DragOffset < -kDragThreshold) speed = kDragSpeed;
    if (m_DragOffset > kDragThreshold) speed = -kDragSpeed;
  }
  const float pitch = GetPitch();
  const float loop = static_cast<float>(m_TotalLines) * pitch;
  if (m_Pause == 0 || m_Dragging) {
    m_Pause = 0;
    const float old = m_ScrollOffset;
    float o = old - (static_cast<float>(elapsed) / 1000.0f) * speed;
    // Round the loop as often as a long frame needs.
    if (loop > 0) {
      while (o > loop - pitch) o -= loop;
      while (o < -pitch) o += loop;
    }
    // With pitch 20 and 10 lines the offset now lies between -20 and 180; -30 has become 170.
    m_ScrollOffset = o;
    // Reaching 0 from above means the first line is back at the top, so the round ends with a
    // rest. A start from exactly 0 must not count, or the text would never leave its rest.
    if (old > 0 && o <= 0 && !m_Dragging) {
      m_ScrollOffset = 0;
      m_Pause = static_cast<int32_t>(kLoopRestMs);
    }
  }

  const float top = Top(), h = m_LineHeight;
  const float band = static_cast<float>(m_ShownLines) * pitch;
  const bool shadow = m_ShadowColour.a != 0;
  float o = m_ScrollOffset;
  for (uint32_t n = 0; n < m_TotalLines; ++n, o += pitch) {
    // A line pushed past the end of the loop reappears above the top, less than one pitch up.
    if (loop > 0 && o > loop - pitch) o -= loop;
    XTextInstance* line = m_Lines[n].Get();
    if (!line) continue;
    const float y = top - o;
    const XVector3 at{m_LinePositions[n].x, y, m_LinePositions[n].z};
    if (y > top + pitch || y < top - band) {
      line->SetVisibility(false);
      continue;
    }
    float cut = 0, f = 0;
    if (y > top) {
      f = std::min(1.0f, (y - top) / h);  // leaving at the top
      cut = f;
    } else if (y < top + pitch - band) {
      f = std::min(1.0f, (top + pitch - band - y) / h);  // entering at the bottom
      cut = -f;
    }
    if (f != 0) {
      line->SetForegroundColour(WithAlpha(colour, (1 - f) * 255.0f));
      // The shadow fades almost twice as fast as the text: at f 0.25 its alpha is 130, and past
      // 0.5 it is held at 1.
      if (shadow)
        line->SetBackgroundColour(WithAlpha(m_ShadowColour, f > 0.5f ? 1.0f : std::trunc((1 - 1.95f * f) * 255.0f)));
      // Without m_KeepFadedText the node's text is lost here, so the line comes round blank until
      // SetText writes it again.
      if (cut > 0 && !m_KeepFadedText && f > 0.99f) line->SetText(" ");
    } else {
      line->SetForegroundColour(colour);
      if (shadow) line->SetBackgroundColour(m_ShadowColour);
    }
    line->SetHeightCutOff(cut);
    line->SetPosition(at, false);
    line->SetVisibility(m_Visible);
    line->SetScale({h, h, 1}, false);
    if (m_Visible) line->RefreshText();
  }
  // Counted down after the move, so scrolling resumes on the pass after this reaches 0.
  m_Pause = std::max(0, m_Pause - static_cast<int32_t>(elapsed));
}

void TextBlock::HandleTouch(bool down, float x, float y) {
  // A page swipe counts as a lifted finger, which also ends a running drag.
  if (m_OwnerScreen && m_OwnerScreen->IsPageSwiping()) down = false;
  const float pitch = GetPitch();
  float top = m_OriginY + 0.5f * pitch;
  float left = m_OriginX - 0.5f * m_BlockWidth;
  if (m_Parent) {
    // Adds the positions up the parent chain and takes off half the display, to match the touch
    // point's coordinates: a left edge of -100 under parents at 500 on a display 960 wide becomes
    // -80.
    for (IXResourceInstance* node = m_Parent; node; node = node->GetParent())
      if (const XVector3* at = node->GetPosition()) {
        left += at->x;
        top += at->y;
      }
    left -= GetHalfDisplayWidth();
    top -= GetHalfDisplayHeight();
  }
  const float bottom = top - static_cast<float>(m_ShownLines) * pitch;

  if (down && m_Touched) {
    if (!m_Dragging && std::fabs(m_DragStartY - y) > kDragThreshold) SetDragging(true);
    if (m_Dragging) m_DragOffset = m_DragStartY - y;
  } else if (!down && !m_Touched) {
    if (m_Dragging) m_DragOffset = m_DragStartY - y;
  } else if (m_Dragging) {
    SetDragging(false);
    m_Touched = down;
  } else if (!down) {
    m_Touched = false;
  } else {
    m_DragOffset = 0;
    // Tested on each call while an unclaimed finger is down, so one that slides in from outside
    // also starts a touch. A text that fits takes none.
    const bool inside = x >= left && x <= left + m_BlockWidth && y >= bottom && y <= top;
    if (inside && m_TotalLines > m_Capacity) {
      m_DragStartY = y;
      m_Touched = true;
    }
  }
}

// ---- Setters -------------------------------------------------------------------------------

void TextBlock::SetPosition(float x, float y) {
  m_OriginX = x;
  m_OriginY = y;
  // Update reads x from these stored positions, so changing the origin alone would move only y.
  for (XVector3& p : m_LinePositions) p.x = x;
  Update(m_LastTime, true);
}

void TextBlock::SetLineHeight(float height, bool relayout) {
  if (height == m_LineHeight) return;
  m_LineHeight = height;
  // Line breaks and the shown count stay as the last SetText left them.
  m_Capacity = LinesThatFit(m_Height, height);
  if (relayout) Update(m_LastTime, true);
}

XVector3 TextBlock::GetLinePosition(uint32_t n) const {
  return {m_OriginX, Top() - static_cast<float>(n) * GetPitch(), 0};
}

XVector3 TextBlock::GetLineInstancePosition(uint32_t n) const {
  const XTextInstance* line = GetLineNode(n);
  const XVector3* at = line ? line->GetPosition() : nullptr;
  return at ? *at : XVector3{0, 0, 0};
}

void TextBlock::SetVisible(bool visible) {
  // Showing waits for the next Update to lay the lines out, while hiding acts at once below.
  if (visible && !m_Visible) m_ShowPending = true;
  m_Visible = visible;
  if (visible) return;
  for (ZelPtr<XTextInstance>& line : m_Lines)
    if (line) line->SetVisibility(false);
}

void TextBlock::SetDragging(bool dragging) {
  // Acting only on a change keeps repeated calls from setting the page lock or starting the rest
  // again.
  if (dragging == m_Dragging) return;
  m_Dragging = dragging;
  if (m_OwnerScreen) m_OwnerScreen->SetPageDragLocked(dragging);
  if (dragging) return;
  m_DragOffset = 0;
  m_Pause = static_cast<int32_t>(kDragRestMs);
}

void TextBlock::SetJustification(uint32_t flags) {
  m_Justification = flags;
  for (ZelPtr<XTextInstance>& line : m_Lines)
    if (line) line->SetJustification(flags);
}
