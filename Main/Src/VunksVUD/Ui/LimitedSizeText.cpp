/*
 * Fits one line of text into a width limit and swaps between two displays, a plain font instance
 * and a ticker. Initialize measures the text, picks a scale and builds just one of them from the
 * stored fields; Rebuild repeats this and hangs the new display under the old one's parent.
 * Setters store their value first, then either change the live display or rebuild it. The m_Built
 * fields record what is on show and must stay in step with it, because Rebuild trusts them to skip
 * work.
 */
#include "VunksVUD/Ui/LimitedSizeText.h"

#include <algorithm>
#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XTextInstance.h"

ZEL_CLASS_RECORD(LimitedSizeText, "LimitedSizeText", CLSID_LimitedSizeText, &g_VunksVUDUnit, 0);
XEntityClass LimitedSizeText::s_Class(&s_LimitedSizeText_Record, BaseEntity::StaticClass(),
                                      &ZelFactory<LimitedSizeText>);

namespace {
constexpr float kTickerSpeed = 15.0f;
}  // namespace

LimitedSizeText::LimitedSizeText() : m_MinScale(ScaleToDisplayY(10.0f)) {}

// The references release whatever display is still held.
LimitedSizeText::~LimitedSizeText() = default;

ZelPtr<LimitedSizeText> LimitedSizeText::Create(const char* text, uint8_t layer, const XVector3& position,
                                                XColor4ub colour, XColor4ub shadow, float widthLimit, float scale,
                                                float minScale) {
  ZelPtr<LimitedSizeText> t = CreateByClassId<LimitedSizeText>(CLSID_LimitedSizeText);
  if (!t) return {};
  t->m_Text = text;
  t->m_Layer = layer;
  t->m_Position = position;
  t->m_Colour = colour;
  t->m_ShadowColour = shadow;
  t->m_WidthLimit = widthLimit;
  t->m_Scale = scale;
  t->m_MaxScale = scale;
  t->m_MinScale = minScale;
  return t;
}

uint32_t LimitedSizeText::LogicUpdate(uint32_t timeMs) {
  BaseEntity::LogicUpdate(timeMs);
  return 20;
}

float LimitedSizeText::MeasureWidth(const char* text) {
  float w = 0;
  if (IXBaseResourceDescriptor* d = GrmFindDescriptor("Font")) {
    ZelPtr<IXBaseResourceDescriptor> held(d);
    if (d->GetType() == kResourceTypeText) w = static_cast<XTextDescriptor*>(d)->GetTextWidth(text ? text : "");
  }
  // The floor keeps FittedScale from dividing by zero when the text is empty or there is no font
  // descriptor.
  return w < 0.001f ? 0.001f : w;
}

// The scale is the one that makes the text one unit narrower than the limit, so rounding does not
// tip a fitted text into the ticker. With limit 100, minimum 0.3 and maximum 1, a width of 200
// gives 99 / 200 = 0.495, which is 99 units drawn. A width of 1000 gives 0.099, is raised to 0.3,
// and at 300 units becomes a ticker. Without auto-fit the stored scale is used as it is.
float LimitedSizeText::FittedScale(float width) const {
  if (!m_AutoFit) return m_Scale;
  float s = (m_WidthLimit - 1.0f) / width;
  if (s > m_MaxScale)
    s = m_MaxScale;
  else if (s < m_MinScale)
    s = m_MinScale;
  return s;
}

IXResourceInstance* LimitedSizeText::DisplayParent() const {
  if (m_ScrollingText) return m_ScrollingText->GetParentNode();
  return m_TextInstance ? m_TextInstance->GetParent() : nullptr;
}

// A display leaves its parent node before it is dropped, so that no orphan stays drawn.
void LimitedSizeText::ReleaseDisplays() {
  if (m_TextInstance) {
    if (IXResourceInstance* parent = m_TextInstance->GetParent()) parent->DetachChild(m_TextInstance.Get());
    m_TextInstance.Reset();
  }
  if (m_ScrollingText) {
    for (XTextInstance* node : {m_ScrollingText->GetRightNode(), m_ScrollingText->GetMiddleNode(),
                                m_ScrollingText->GetLeftNode()})
      if (node)
        if (IXResourceInstance* parent = node->GetParent()) parent->DetachChild(node);
    m_ScrollingText.Reset();
  }
}

void LimitedSizeText::Initialize() {
  BaseEntity::Initialize();
  // Rebuild comes through here too, so the old display has to go before a new one is made; the
  // other methods rely on at most one being held.
  ReleaseDisplays();
  const float w = MeasureWidth(m_Text.c_str());
  const float s = FittedScale(w);
  m_Scale = s;
  m_Scrolling = w * s > m_WidthLimit;
  // The record is written before the display exists. If the build fails, Rebuild still tries
  // again, because it also asks for a display before it skips.
  ++m_BuildCount;
  m_BuiltScale = s;
  m_BuiltLayer = m_Layer;
  m_BuiltText = m_Text;
  if (m_Scrolling) {
    m_ScrollingText = ScrollingText::Create(m_Text.c_str(), DepthPosition(), m_Colour, m_ShadowColour, m_Layer,
                                            m_WidthLimit, s, kTickerSpeed);
    if (!m_ScrollingText) return;
    m_ScrollingText->justification = m_Justification;
    m_ScrollingText->SetTextScale({s, s, 1.0f});
    m_ScrollingText->Initialize();
    m_ScrollingText->PostInitialize();
    // The ticker is also a child task of this text, which is how the KillChildren calls in Rebuild
    // and CleanUp reach it.
    if (TaskMan* tasks = TaskMan::GetInstance()) {
      tasks->AddChild(this, m_ScrollingText.Get());
      tasks->SetTreeChanged();
    }
    m_ScrollingText->SetVisible(m_Visible);
    return;
  }
  m_TextInstance = ScrollingText::CreateFontInstance(m_Layer);
  if (!m_TextInstance) {
    // Reported once per object, since each later rebuild would fail in the same way.
    if (!m_ReportedNoFont)
      ZelLogText(kZelLogUnit, kZelLogWarning, "LimitedSizeText: no \"Font\" text instance; the text shows nothing\n");
    m_ReportedNoFont = true;
    return;
  }
  XTextInstance* t = m_TextInstance.Get();
  t->SetText(m_Text.c_str());
  t->SetJustification(m_Justification);
  t->SetForegroundColour(m_Colour);
  t->SetBackgroundColour(m_ShadowColour);
  t->SetScale({s, s, 1.0f}, false);
  t->SetPosition(DepthPosition(), false);
  t->SetVisible(m_Visible);
}

void LimitedSizeText::CleanUp() {
  ReleaseDisplays();
  if (TaskMan* tasks = TaskMan::GetInstance()) tasks->KillChildren(this);
  BaseEntity::CleanUp();
}

void LimitedSizeText::AttachTo(IXResourceInstance* parent) {
  // Before Initialize there is nothing to attach and the call has no effect, so the display must
  // be built first.
  if (!parent) return;
  if (m_ScrollingText)
    m_ScrollingText->AttachTo(parent);
  else if (m_TextInstance)
    parent->AttachChild(m_TextInstance.Get());
}

void LimitedSizeText::Rebuild() {
  const bool hasDisplay = m_TextInstance || m_ScrollingText;
  // A refit that would show what is shown already changes nothing: the legacy rows ask for a
  // rebuild every frame.
  if (hasDisplay && m_BuiltLayer == m_Layer && m_BuiltText == m_Text) {
    const float w = MeasureWidth(m_Text.c_str());
    const float s = FittedScale(w);
    if (s == m_BuiltScale && (w * s > m_WidthLimit) == m_Scrolling) {
      // The stored scale may have moved while the fit did not. For a text of width 200 shown at
      // 0.495 under limit 100, SetScale with 2 raises the maximum, the fit is still 0.495, and the
      // field returns from 2 to that value.
      m_Scale = s;
      return;
    }
  }
  // The parent has to be read now, because Initialize detaches and drops the display that knows
  // it.
  IXResourceInstance* parent = nullptr;
  if (hasDisplay) {
    if (m_ScrollingText)
      m_ScrollingText->SetText("");
    else
      m_TextInstance->SetText("");
    parent = DisplayParent();
  }
  if (TaskMan* tasks = TaskMan::GetInstance()) tasks->KillChildren(this);
  Initialize();
  if (parent) AttachTo(parent);
}

void LimitedSizeText::SetText(const char* text) {
  m_Text = text;
  // The new text is tested at the current scale, and only a change between plain and ticker
  // rebuilds. At scale 0.5 and limit 100, a plain text stays plain up to a width of 200 and keeps
  // the 0.5; at 201 it is refitted.
  const bool scrolls = MeasureWidth(m_Text.c_str()) * m_Scale > m_WidthLimit;
  if (scrolls != m_Scrolling) return Rebuild();
  if (m_ScrollingText) {
    m_ScrollingText->SetText(m_Text.c_str());
    m_BuiltText = m_Text;
  } else if (m_TextInstance) {
    m_TextInstance->SetText(m_Text.c_str());
    m_BuiltText = m_Text;
  }
}

void LimitedSizeText::SetJustification(uint32_t flags) {
  // Kept in the field even when no display exists, because the next Initialize builds from the
  // fields; the colour setters work the same way.
  m_Justification = flags;
  if (m_ScrollingText)
    m_ScrollingText->justification = flags;
  else if (m_TextInstance)
    m_TextInstance->SetJustification(flags);
}

void LimitedSizeText::SetColour(XColor4ub colour) {
  m_Colour = colour;
  if (m_ScrollingText)
    m_ScrollingText->SetColour(colour);
  else if (m_TextInstance)
    m_TextInstance->SetForegroundColour(colour);
}

void LimitedSizeText::SetShadowColour(XColor4ub colour) {
  m_ShadowColour = colour;
  if (m_ScrollingText)
    m_ScrollingText->SetShadowColour(colour);
  else if (m_TextInstance)
    m_TextInstance->SetBackgroundColour(colour);
}

void LimitedSizeText::SetScale(const XVector3& scale, bool rebuild) {
  if (scale.z == 0) std::printf("ERROR: LimitedSizeText::SetScale - Z scale must NOT be zero\n");
  // Only the y scale decides whether anything changed, and it also becomes the new maximum for
  // later fits.
  if (scale.y == m_Scale) return;
  m_Scale = scale.y;
  m_MaxScale = scale.y;
  if (rebuild) return Rebuild();
  if (m_ScrollingText)
    m_ScrollingText->SetTextScale({scale.x, scale.y, 1.0f});
  else if (m_TextInstance)
    m_TextInstance->SetScale(scale, false);
  // Without a rebuild the display now stands at an unfitted scale; recording it lets the next
  // Rebuild see the difference and fit again.
  m_BuiltScale = scale.y;
}

void LimitedSizeText::SetPosition(const XVector3& position) {
  m_Position = position;
  const XVector3 p = DepthPosition();
  if (m_ScrollingText)
    m_ScrollingText->SetPosition(p.x, p.y, p.z);
  else if (m_TextInstance)
    m_TextInstance->SetPosition(p, false);
}

// The position, brought forward to the text's scene bin: a box behind the text stands at its own
// bin's depth (its layer), and a text nearer the back would fail the depth test under it.
XVector3 LimitedSizeText::DepthPosition() const {
  XVector3 p = m_Position;
  // On layer 12 a depth of 0 becomes 12, while a depth of 20 stays 20.
  p.z = std::max(p.z, static_cast<float>(m_Layer));
  return p;
}

void LimitedSizeText::SetVisible(bool visible) {
  m_Visible = visible;
  if (m_ScrollingText) {
    m_ScrollingText->SetVisible(visible);
  } else if (m_TextInstance) {
    m_TextInstance->SetVisible(visible);
    if (visible) m_TextInstance->RefreshText();
  }
}

XVector2f LimitedSizeText::GetSize() {
  if (m_Scrolling && m_ScrollingText) return {m_WidthLimit, 0};
  if (!m_TextInstance) return {0, 0};
  // The second value is the instance's y scale.
  return {m_TextInstance->GetTextSize(), m_TextInstance->GetScale()->y};
}

void LimitedSizeText::SetAutoFit(bool on, float minScale) {
  if (on == m_AutoFit && minScale == m_MinScale) return;
  m_AutoFit = on;
  m_MinScale = minScale;
  // The current scale becomes the ceiling, so a text already shrunk to 0.495 will not grow past
  // that in later fits.
  m_MaxScale = m_Scale;
  Rebuild();
}

void LimitedSizeText::SetMaxScale(float scale) {
  if (scale == m_MaxScale) return;
  m_MaxScale = scale;
  // A changed bound switches fitting back on; an equal one returns above and leaves the mode
  // alone.
  m_AutoFit = true;
  Rebuild();
}

void LimitedSizeText::SetMinScale(float scale) {
  if (scale == m_MinScale) return;
  m_MinScale = scale;
  m_AutoFit = true;
  Rebuild();
}

// Sets both bounds with a single rebuild and tells the caller whether one was asked for.
bool LimitedSizeText::SetScaleRange(float minScale, float maxScale) {
  if (minScale == m_MinScale && maxScale == m_MaxScale) return false;
  m_MinScale = minScale;
  m_MaxScale = maxScale;
  m_AutoFit = true;
  Rebuild();
  return true;
}

void LimitedSizeText::SetLayer(uint8_t layer) {
  if (layer == m_Layer) return;
  m_Layer = layer;
  // The layer is handed over when the display is created, so a new layer needs a new display.
  Rebuild();
}
