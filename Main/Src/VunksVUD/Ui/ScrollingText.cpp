/*
 * Runs a line of text through a slot of fixed width by moving a window over a prepared loop
 * string. Create only stores the settings; Initialize makes the three text nodes and calls
 * Restart, which builds the loop string and the first cut. From then on GraphicUpdate drives
 * everything: it lowers m_Offset, the width left for the leading character, moves m_ScrollPosition
 * on when that is used up, recuts the parts, squeezes the outer two and places all three. An
 * m_NextUpdate of 0 means that the first pause has still to be started.
 */
#include "VunksVUD/Ui/ScrollingText.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XLog.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XTextInstance.h"

ZEL_CLASS_RECORD(ScrollingText, "ScrollingText", CLSID_ScrollingText, &g_VunksVUDUnit, 0);
XEntityClass ScrollingText::s_Class(&s_ScrollingText_Record, BaseEntity::StaticClass(), &ZelFactory<ScrollingText>);

namespace {

// GraphicUpdate waits until the time is past m_NextUpdate, so this is the least gap between two
// steps, not an exact rate.
constexpr uint32_t kStepMs = 10;

// Bytes of the first character of s.
uint32_t FirstCharBytes(const XString& s) { return s.GetByteOffsetOfChar(1); }

}  // namespace

// Returns null when the instance can't be made or is not a text instance. The type is checked
// before the cast, and the smart pointer takes its reference before the creation reference is
// released; an instance of another type is simply released.
ZelPtr<XTextInstance> ScrollingText::CreateFontInstance(uint8_t layer) {
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance("Font", &made, layer, 0) < 0 || !made) return {};
  ZelPtr<XTextInstance> node;
  if (made->GetType() == kResourceTypeText) node = static_cast<XTextInstance*>(made);
  made->Release();
  return node;
}

ScrollingText::ScrollingText() = default;

// The references release the nodes and the font.
ScrollingText::~ScrollingText() = default;

// Nothing is drawn yet: the nodes come into being in Initialize, which uses the layer, colours and
// text size stored here.
ZelPtr<ScrollingText> ScrollingText::Create(const char* text, const XVector3& position, XColor4ub colour,
                                            XColor4ub shadow, uint8_t layer, float visibleWidth, float textSize,
                                            float speed) {
  ZelPtr<ScrollingText> t = CreateByClassId<ScrollingText>(CLSID_ScrollingText);
  if (!t) return {};
  t->m_Text = text;
  t->m_Place = position;
  t->m_Colour = colour;
  t->m_ShadowColour = shadow;
  t->m_Layer = layer;
  t->m_VisibleWidth = visibleWidth;
  t->m_TextSize = textSize;
  t->m_Speed = speed;
  return t;
}

template <class F>
void ScrollingText::ForEachNode(F f) {
  for (XTextInstance* node : {m_Left.Get(), m_Middle.Get(), m_Right.Get()})
    if (node) f(node);
}

void ScrollingText::Initialize() {
  EdgeCollectionEntity::Initialize();
  // The font is used for measuring only. Without it UnitWidth and CountMiddleChars give 0, so the
  // middle part stays empty.
  m_Font.Reset();
  if (IXBaseResourceDescriptor* d = GrmFindDescriptor("Font"))
    if (d->GetType() == kResourceTypeText) m_Font = static_cast<XTextDescriptor*>(d);
  const float s = m_TextSize;
  m_Middle = CreateFontInstance(m_Layer);
  m_Left = CreateFontInstance(m_Layer);
  m_Right = CreateFontInstance(m_Layer);
  if (!m_Middle || !m_Left || !m_Right) {
    // Without its three nodes the ticker shows nothing and every later call does nothing.
    m_Left.Reset();
    m_Middle.Reset();
    m_Right.Reset();
    ZelLogText(kZelLogUnit, kZelLogWarning, "ScrollingText: no \"Font\" text instance; the ticker shows nothing\n");
  }
  ForEachNode([&](XTextInstance* node) {
    node->SetVisible(true);
    node->SetScale({s, s, s}, false);
    node->SetText("");
    node->SetForegroundColour(m_Colour);
    node->SetBackgroundColour(m_ShadowColour);
  });
  // Runs after the nodes exist, because Restart writes the text and the scale straight into them.
  // The text holds still for 2 seconds at first.
  Restart(m_Text.c_str(), 2000);
}

// A new text starts from its beginning and pauses for 1 second. That pause is kept, so later moves
// use it too.
void ScrollingText::SetText(const char* text) { Restart(text, 1000); }

// For the text ABC the loop string is a space, ABC, three spaces, ABC and two spaces. The leading
// space is the left part at position 0, so the visible run begins with A. The second copy lets the
// cut run past the end of the first one without wrapping.
void ScrollingText::Restart(const char* text, uint32_t firstPause) {
  m_Text = text;
  m_ScrollPosition = 0;
  if (m_Middle) m_Middle->SetText(m_Text.c_str());
  m_Offset = 0;
  m_Gap = "   ";
  m_LoopText = " ";
  m_LoopText.Append(m_Text.c_str());
  m_LoopText.Append(m_Gap.c_str());
  m_LoopText.Append(m_Text.c_str());
  m_LoopText.Append("  ");
  m_FirstPause = firstPause;
  BuildParts();
  // At offset 0 the text starts at the slot's edge, and the right node gets no width until the
  // first step works out what room is left for it.
  if (m_Right) {
    const XVector3 scale = *m_Right->GetScale();
    m_Right->SetScale({0, scale.y, scale.z}, false);
  }
  m_NextUpdate = 0;
  PlaceParts();
}

float ScrollingText::UnitWidth(const XString& text) const { return m_Font ? m_Font->GetTextWidth(text.c_str()) : 0; }

// The font reports how many bytes fit in the space after the leading character; these are turned
// into characters, as one character may take several bytes. The cap keeps the run to one length of
// the text: if 8 characters fit but the text has 3, the result is 3.
uint32_t ScrollingText::CountMiddleChars(const XString& tail) const {
  if (!m_Font) return 0;
  const uint32_t bytes = m_Font->CountFittingBytes(tail.c_str(), m_VisibleWidth - m_Offset, m_TextSize);
  const uint32_t chars = XString(tail.c_str(), bytes).GetCharCount();
  return std::min(chars, m_Text.GetCharCount());
}

// Cuts the loop string at m_ScrollPosition into one character, the run that fits and the one
// character after it. Positions count characters while the cuts need bytes, hence the conversions.
void ScrollingText::BuildParts() {
  const uint32_t start = m_LoopText.GetByteOffsetOfChar(m_ScrollPosition);
  const XString tail(m_LoopText.c_str() + start);
  const uint32_t first = FirstCharBytes(tail);
  m_LeftPart = XString(tail.c_str(), first);
  const XString rest(tail.c_str() + first);
  const uint32_t count = CountMiddleChars(rest);
  m_MiddlePart.AssignLeftChars(rest, count);
  const XString after(rest.c_str() + m_MiddlePart.GetLength());
  m_RightPart = XString(after.c_str(), FirstCharBytes(after));
  const XString* parts[3] = {&m_LeftPart, &m_MiddlePart, &m_RightPart};
  XTextInstance* nodes[3] = {m_Left.Get(), m_Middle.Get(), m_Right.Get()};
  for (int i = 0; i < 3; ++i) {
    if (!nodes[i]) continue;
    nodes[i]->SetText(parts[i]->c_str());
    // The nodes are always left-justified; the owner's justification is applied in PlaceParts by
    // shifting the whole slot.
    nodes[i]->SetJustification(kJustifyLeft);
    nodes[i]->SetForegroundColour(m_Colour);
    nodes[i]->SetBackgroundColour(m_ShadowColour);
  }
}

// The middle run starts at the slot's left edge plus m_Offset, and the right part follows at the
// end of the run. With the place at x = 200, a width of 100 and neither horizontal flag set, the
// slot starts at 150. If both flags are set, left wins.
void ScrollingText::PlaceParts() {
  const XVector3& p = m_Place;
  const float hx = (justification & kJustifyLeft)    ? 0.0f
                   : (justification & kJustifyRight) ? -m_VisibleWidth
                                                     : -0.5f * m_VisibleWidth;
  const float vy = (justification & kJustifyVertical) ? -0.5f * m_TextSize : 0.0f;
  const float x = p.x + hx + m_Offset, y = p.y + vy;
  if (m_Middle) m_Middle->SetPosition({x, y, p.z}, false);
  if (m_Left) m_Left->SetPosition({x - m_Left->GetTextSize(), y, p.z}, false);
  if (m_Right) m_Right->SetPosition({x + m_TextSize * UnitWidth(m_MiddlePart), y, p.z}, false);
}

// Makes at most one step per call, however much time has passed. If the pause starts at 5000 with
// a first pause of 2000, the text stands still up to and including 7000.
uint32_t ScrollingText::GraphicUpdate(uint32_t now) {
  if (m_NextUpdate == 0) {
    PlaceParts();
    m_NextUpdate = now + m_FirstPause;
  }
  if (m_NextUpdate >= now) return 0;
  // A text size of 0 would divide by zero, so the text then doesn't move.
  const float step = m_TextSize != 0 ? m_Speed / m_TextSize : 0.0f;
  m_Offset -= step;
  // The character is dropped once less than one step of it is left. With a step of 2 the offset
  // goes from 5 to 3 to 1; at 1 the next character becomes the leading one and the offset is set
  // to its full width.
  if (step > m_Offset) {
    // One round is the text plus the gap, 6 characters for ABC. At position 6 the loop string
    // reads as it does at 0, a space followed by ABC, so the jump from 5 back to 0 isn't visible.
    const uint32_t loopChars = m_Text.GetCharCount() + m_Gap.GetCharCount();
    m_ScrollPosition = loopChars ? (m_ScrollPosition + 1) % loopChars : 0;
    const uint32_t start = m_LoopText.GetByteOffsetOfChar(m_ScrollPosition);
    const XString tail(m_LoopText.c_str() + start);
    m_Offset = m_TextSize * UnitWidth(XString(tail.c_str(), FirstCharBytes(tail)));
  }
  BuildParts();
  // A character without a glyph measures 0: its part is given no width rather than an
  // infinite scale.
  auto squeeze = [](XTextInstance* node, float width, float unit) {
    if (!node) return;
    const XVector3 scale = *node->GetScale();
    // Dividing by the width at unit size gives the horizontal scale: a character of unit width 0.5
    // that has 3 left gets 6, and at its full width of 10 it gets the normal text size of 20.
    node->SetScale({unit > 0 ? width / unit : 0.0f, scale.y, scale.z}, false);
  };
  squeeze(m_Left.Get(), m_Offset, UnitWidth(m_LeftPart));
  // The right character gets whatever the slot has left: with a width of 100, a middle run of 90
  // and an offset of 3 that is 7.
  squeeze(m_Right.Get(), m_VisibleWidth - (m_TextSize * UnitWidth(m_MiddlePart) + m_Offset), UnitWidth(m_RightPart));
  m_NextUpdate = now + kStepMs;
  // Placing comes last because it reads the left node's size and the new middle part, both changed
  // above.
  PlaceParts();
  return 0;
}

// The colour is stored as well as applied, since BuildParts sets the nodes' colours again from the
// fields at each step.
void ScrollingText::SetColour(XColor4ub colour) {
  m_Colour = colour;
  ForEachNode([&](XTextInstance* node) { node->SetForegroundColour(colour); });
}

void ScrollingText::SetShadowColour(XColor4ub colour) {
  m_ShadowColour = colour;
  ForEachNode([&](XTextInstance* node) { node->SetBackgroundColour(colour); });
}

void ScrollingText::SetTextScale(const XVector3& scale) { m_TextSize = scale.y; }

// Repeating the same position must do nothing: an owner that sets it every frame would otherwise
// restart the pause each time, and the text would never move. After a real move the nodes follow
// at the next GraphicUpdate, and the scroll position is kept.
void ScrollingText::SetPosition(float x, float y, float z) {
  if (x == m_Place.x && y == m_Place.y && z == m_Place.z) return;
  m_NextUpdate = 0;
  m_Place = {x, y, z};
}

// The state is not stored, so a call before Initialize has no effect, and Initialize shows the
// nodes.
void ScrollingText::SetVisible(bool visible) {
  ForEachNode([&](XTextInstance* node) { node->SetVisible(visible); });
}

// Call this after Initialize, as there are no nodes to attach before it.
void ScrollingText::AttachTo(IXResourceInstance* parent) {
  if (!parent) return;
  for (XTextInstance* node : {m_Right.Get(), m_Middle.Get(), m_Left.Get()})
    if (node) parent->AttachChild(node);
}

// The middle node answers for all three, because AttachTo gives them the same parent.
IXResourceInstance* ScrollingText::GetParentNode() const { return m_Middle ? m_Middle->GetParent() : nullptr; }
