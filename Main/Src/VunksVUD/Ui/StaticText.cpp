/*
 * Draws one line of text through a font node and, while the main touch zone has a callback, a box
 * with it. Make and Setup only store the text and its limits; Initialize creates the node and runs
 * SetText, which looks the text up and fits it. After that GraphicUpdate carries changes of
 * position, size and state into the node and then brings the box into line. The node is null
 * before Initialize and stays so when no font instance can be made; the text is then stored but
 * not drawn.
 */
#include "VunksVUD/Ui/StaticText.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextInstance.h"

ZEL_CLASS_RECORD(StaticText, "StaticText", CLSID_StaticText, &g_VunksVUDUnit, 0);
XEntityClass StaticText::s_Class(&s_StaticText_Record, BaseWindow::StaticClass(), &ZelFactory<StaticText>);

namespace {
bool SameColour(const XColor4ub& a, const XColor4ub& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

StaticText::StaticText() : m_MaxWidth(GetDisplayWidth()) {}

StaticText::~StaticText() = default;

ZelPtr<StaticText> StaticText::Make(const char* name, const char* text, const XVector3& position, bool selectable,
                                    uint32_t justification, float textSize, float minTouchWidth,
                                    const float* maxWidth, BaseWindow* parent, uint8_t renderLayer,
                                    bool scaleToDisplay) {
  ZelPtr<StaticText> t = CreateByClassId<StaticText>(CLSID_StaticText);
  if (!t) return {};
  // Only a first size for the touch zone: UpdateBox sets its width, height and offset once the
  // text is a button.
  t->AddFingerPoints(kZoneMain, false, {}, 0, 0, 2 * textSize, 2 * textSize);
  // The text as given: Initialize looks it up.
  t->m_Text = text ? text : "";
  const XVector3 p = scaleToDisplay ? ScaleToDisplayPoint3(position) : position;
  t->SetPosition(p.x, p.y, p.z);
  t->SetSize(0, 0);
  t->SetTextSize(scaleToDisplay ? ScaleToDisplayY(textSize) : textSize);
  t->m_MinTouchWidth = scaleToDisplay ? ScaleToDisplayX(minTouchWidth) : minTouchWidth;
  // Without a maxWidth the display width set by the constructor stays the limit.
  if (maxWidth) t->m_MaxWidth = scaleToDisplay ? ScaleToDisplayX(*maxWidth) : *maxWidth;
  t->m_Focusable = selectable;
  t->m_Justification = justification;
  t->m_RenderLayer = renderLayer;
  t->SetName(name);
  if (parent) parent->AddChild(t.Get());
  return t;
}

ZelPtr<StaticText> StaticText::Create(const char* name, const char* text, const XVector3& position, bool selectable,
                                      uint32_t justification, float textSize, float minTouchWidth, float maxWidth,
                                      BaseWindow* parent, uint8_t renderLayer, bool scaleToDisplay) {
  return Make(name, text, position, selectable, justification, textSize, minTouchWidth, &maxWidth, parent,
              renderLayer, scaleToDisplay);
}

ZelPtr<StaticText> StaticText::CreateFullWidth(const char* name, const char* text, const XVector3& position,
                                               bool selectable, uint32_t justification, float textSize,
                                               float minTouchWidth, BaseWindow* parent, uint8_t renderLayer,
                                               bool scaleToDisplay) {
  return Make(name, text, position, selectable, justification, textSize, minTouchWidth, nullptr, parent,
              renderLayer, scaleToDisplay);
}

void StaticText::Setup(const BaseScreenControlStruct& desc) {
  BaseWindow::Setup(desc);
  const auto* record = dynamic_cast<const ScreenControlStruct_StaticText*>(&desc);
  if (!record) return;
  // The size is the text's: the record's width bounds it, its height is not used.
  SetSize(0, 0);
  // A width of 0 or less keeps the earlier limit. With 300, a text of size 20 that measures 400
  // goes down to size 15.
  if (desc.width > 0) m_MaxWidth = desc.width;
  SetTextSize(desc.textSize);
  m_Text = record->text ? record->text : "";
  m_LookUp = record->lookUp != 0;
  m_Justification = record->justification;
  m_RenderLayer = record->sceneBin;
}

uint32_t StaticText::LogicUpdate(uint32_t timeMs) {
  BaseWindow::LogicUpdate(timeMs);
  return 20;
}

void StaticText::Initialize() {
  BaseWindow::Initialize();
  m_TextNode = ScrollingText::CreateFontInstance(static_cast<uint8_t>(m_RenderLayer + 1));
  if (!m_TextNode) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "StaticText: %s: no \"Font\" text instance; the text shows nothing\n",
                m_Name.c_str());
    return;
  }
  if (m_Parent)
    if (IXResourceInstance* parentNode = m_Parent->pResource()) parentNode->AttachChild(m_TextNode.Get());
  // Has to follow the creation of the node, since without one SetText stores the string and fits
  // nothing.
  SetText(m_Text.c_str(), m_LookUp);
  m_TextNode->SetPosition(TextNodePosition(), false);
}

// The window's position, brought forward to the text's scene bin: the box stands at its own
// bin's depth (its layer), and a text behind it would fail the depth test under it.
XVector3 StaticText::TextNodePosition() const {
  XVector3 p = GetPosition();
  // With layer 3, a window at z 0 has its text at 4, while one at z 9 keeps 9.
  p.z = std::max(p.z, static_cast<float>(m_RenderLayer) + 1.0f);
  return p;
}

void StaticText::ReleaseBox() {
  if (!m_Box) return;
  if (IXResourceInstance* node = m_Box->GetNode())
    if (IXResourceInstance* parent = node->GetParent()) parent->DetachChild(node);
  // The local reference keeps the box alive through RemoveChild, after the member has been
  // emptied.
  ZelPtr<MenuBox> box = m_Box;
  m_Box.Reset();
  if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(this, box.Get());
}

void StaticText::CleanUp() {
  ReleaseBox();
  if (m_TextNode)
    if (IXResourceInstance* parent = m_TextNode->GetParent()) parent->DetachChild(m_TextNode.Get());
  BaseWindow::CleanUp();
}

IXResourceInstance* StaticText::pResource() { return m_TextNode.Get(); }

void StaticText::SetText(const char* text, bool lookUp) {
  // The text shows as it stands (no marker of the legacy control): the looked-up text, or the
  // literal when the key has none or no look-up is asked for.
  const char* given = text ? text : "";
  m_LookUp = lookUp;
  XString shown;
  if (TextMan* texts = TextMan::GetInstance(); texts && lookUp) shown = texts->GetTextOrEmpty(given);
  // Holds what is shown, not the key, so Refresh can write it again without a look-up.
  m_Text = shown.IsEmpty() ? XString(given) : shown;
  if (!m_TextNode) return;
  m_TextNode->SetText(m_Text.c_str());
  FitText();
}

void StaticText::Refresh() {
  if (!m_TextNode) return;
  m_TextNode->SetText(m_Text.c_str());
  FitText();
}

void StaticText::SetShadowColour(XColor4ub colour) {
  if (SameColour(colour, m_ShadowColour)) return;
  m_ShadowColour = colour;
  if (m_TextNode) m_TextNode->SetBackgroundColour(colour);
}

// Needs m_TextNode; FitText checks it before calling.
void StaticText::ApplyScale(float s) { m_TextNode->SetScale({s, s, 1.0f}, false); }

void StaticText::FitText() {
  if (!m_TextNode) return;
  const XVector2f& size = GetSize();
  float s = m_TextSize, limit = m_MaxWidth;
  // A button with a size of its own takes both numbers from it: 90 by 36 gives scale 36 / 1.8 = 20
  // and limit 90 - 20 = 70. An unsized button is fitted like plain text.
  if (IsButton() && !(size.x == 0 && size.y == 0)) {
    s = size.y / 1.8f;
    limit = size.x - s;
  }
  ApplyScale(s);
  limit = std::max(limit, 10.0f);
  const float w = m_TextNode->GetTextSize();
  if (w > limit) {
    // Width is taken to grow in step with the scale: 140 wide at scale 20 with a limit of 70 gives
    // 10. With the minimum kept, a result of 6 becomes 10 and the text may stay wider than the
    // limit.
    s = s * limit / w;
    if (m_KeepMinimumSize) s = std::max(s, 10.0f);
    ApplyScale(s);
  }
  // The fitted size becomes the window's text size, and the box of an unsized button takes its
  // height from there.
  if (s != m_TextSize) SetTextSize(s);
  m_MeasuredWidth = m_TextNode->GetTextSize();
}

uint32_t StaticText::GraphicUpdate(uint32_t timeMs) {
  BaseWindow::GraphicUpdate(timeMs);
  const bool changed = m_Changed;
  m_Changed = false;
  // The three changes are taken before any is tested, so each is read on every pass, with or
  // without a node.
  const bool moved = m_Anchor.TakePositionChange();
  const bool resized = m_Anchor.TakeSizeChange();
  const bool resizedText = m_Anchor.TakeTextSizeChange();
  const bool visible = IsVisible();
  const bool disabled = HasFlag(kFlagDisabled, true);
  if (m_TextNode) {
    if (resized || resizedText || changed) FitText();
    if (moved || changed) m_TextNode->SetPosition(TextNodePosition(), false);
    m_TextNode->SetJustification(m_Justification);
    m_TextNode->SetVisible(visible);
    // Disabled puts the text colour in place of the shadow and leaves the foreground alone. The
    // other branch sets both colours, which restores the shadow.
    if (disabled) {
      m_TextNode->SetBackgroundColour(kTextColour);
    } else {
      m_TextNode->SetForegroundColour(kTextColour);
      m_TextNode->SetBackgroundColour(m_ShadowColour);
    }
  }
  EnableFingerPoints(kZoneMain, visible && !disabled);
  // Comes after FitText, because an unsized button takes its box width from the one measured
  // there.
  UpdateBox();
  return 0;
}

void StaticText::UpdateBox() {
  // Losing the callback turns a button back into plain text and drops its box.
  if (!IsButton()) return ReleaseBox();
  const bool visible = IsVisible();
  if (!m_Box) {
    // Style and layer are read only while the box is made, so a later change of either needs a new
    // box.
    m_Box = MenuBox::Create(m_BoxStyle);
    if (!m_Box) return;
    m_Box->SetLayer(m_RenderLayer);
    m_Box->Initialize();
    if (TaskMan* tasks = TaskMan::GetInstance()) {
      tasks->AddChild(this, m_Box.Get());
      tasks->SetTreeChanged();
    }
    if (m_Parent)
      if (IXResourceInstance* parentNode = m_Parent->pResource()) m_Box->AttachTo(parentNode);
  }
  const XVector2f& size = GetSize();
  float w = size.x, h = size.y;
  if (w == 0 && h == 0) {
    w = m_MeasuredWidth;
    h = m_TextSize;
  }
  w = std::max(w, m_MinTouchWidth);
  // Shifts box and touch zone so that they cover a text running from the window's position: with w
  // 100, by 50 when justified left and by -50 when right. Left wins if both flags are set.
  const float d = (m_Justification & kJustifyLeft) ? 0.5f * w : (m_Justification & kJustifyRight) ? -0.5f * w : 0.0f;
  SetFingerPointsWidth(kZoneMain, w);
  SetFingerPointsHeight(kZoneMain, h);
  SetFingerPointsOffset(kZoneMain, d, 0);
  const XVector3& p = GetPosition();
  m_Box->SetPosition(p.x + d, p.y, p.z);
  m_Box->SetSize(w, h);
  m_Box->SetVisible(visible);
  m_Box->SetDisabled(HasFlag(kFlagDisabled, true));
  m_Box->SetPressed(IsFingerPointsActive(kZoneMain));
}
