/*
 * Implements menu rows: a base item with an optional scene locator that follows it, and a text row
 * with a label and a press zone. Create stores the settings and joins the owner; Initialize then
 * looks the label up and makes its text object. From there GraphicUpdate calls DrawText, which
 * works out scale, place, colour and press zone afresh from the stored state. DrawText also serves
 * a second, value text, chosen by a flag, which shares the row's width with the label.
 */
#include "VunksVUD/Ui/TextMenuItem.h"

#include <cmath>
#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/MenuDecorations.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XResourceInstance.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(BaseMenuItem, "BaseMenuItem", CLSID_BaseMenuItem, &g_VunksVUDUnit, 0);
XEntityClass BaseMenuItem::s_Class(&s_BaseMenuItem_Record, BaseWindow::StaticClass(), &ZelFactory<BaseMenuItem>);
ZEL_CLASS_RECORD(TextMenuItem, "TextMenuItem", CLSID_TextMenuItem, &g_VunksVUDUnit, 0);
XEntityClass TextMenuItem::s_Class(&s_TextMenuItem_Record, BaseMenuItem::StaticClass(), &ZelFactory<TextMenuItem>);

namespace {
constexpr uint8_t kTextLayer = 28;
constexpr uint8_t kLocatorSceneBin = 28;
constexpr float kMinTextScale = 10.0f;
}  // namespace

// ---- BaseMenuItem --------------------------------------------------------------------------------

BaseMenuItem::BaseMenuItem() = default;

BaseMenuItem::~BaseMenuItem() = default;

ZelPtr<BaseMenuItem> BaseMenuItem::Create(const char* name, float height, BaseWindow* owner) {
  ZelPtr<BaseMenuItem> item = CreateByClassId<BaseMenuItem>(CLSID_BaseMenuItem);
  if (!item) return {};
  item->SetName(name);
  item->SetTextSize(height);
  if (owner) owner->AddChild(item.Get());
  return item;
}

uint32_t BaseMenuItem::LogicUpdate(uint32_t timeMs) {
  BaseWindow::LogicUpdate(timeMs);
  // The locator hangs under the parent's node, not under this item, so it has to be moved along
  // here.
  if (m_Locator) m_Locator->SetPosition(GetPosition(), false);
  return 20;
}

void BaseMenuItem::CleanUp() {
  // Detached by hand because the parent's node would otherwise go on holding the locator after the
  // item is cleaned up.
  if (m_Locator)
    if (IXResourceInstance* parent = m_Locator->GetParent()) parent->DetachChild(m_Locator.Get());
  BaseWindow::CleanUp();
}

// A pressable item takes more room: text size 20 gives 28 with a callback and 20 without.
float BaseMenuItem::GetHeight() { return HasAnyFingerPointsCallback() ? GetTextSize() * 1.4f : GetTextSize(); }

IXResourceInstance* BaseMenuItem::CreateLocator() {
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance("NULL", &made, kLocatorSceneBin, 0) < 0 || !made) {
    ZelLogDebugLine("\nFailed to create NULL locator");
    return nullptr;
  }
  m_Locator = made;
  // The member holds its own reference by now, so the one from creation is given back; releasing
  // before the assignment could destroy the instance.
  made->Release();
  ZelLogDebugLine("\nCreated NULL locator");
  // Without a parent, or a parent without a node, the locator is still made and returned but hangs
  // nowhere.
  if (m_Parent)
    if (IXResourceInstance* node = m_Parent->pResource()) node->AttachChild(m_Locator.Get());
  return m_Locator.Get();
}

// ---- TextMenuItem --------------------------------------------------------------------------------

TextMenuItem::TextMenuItem() = default;

TextMenuItem::~TextMenuItem() = default;

XString TextMenuItem::LookUpText(const char* key) {
  const char* given = key ? key : "";
  XString shown;
  if (TextMan* texts = TextMan::GetInstance()) shown = texts->GetTextOrEmpty(given);
  // A text without an entry is shown as given, so callers may pass either a key or a finished
  // text.
  return shown.IsEmpty() ? XString(given) : shown;
}

ZelPtr<TextMenuItem> TextMenuItem::Create(const char* name, const char* labelKey, uint32_t justification,
                                          BaseWindow* owner, float textSize, float width, float labelFraction) {
  ZelPtr<TextMenuItem> item = CreateByClassId<TextMenuItem>(CLSID_TextMenuItem);
  if (!item) return {};
  item->Setup(name, labelKey, justification, owner, textSize, width, labelFraction);
  if (owner) owner->AddChild(item.Get());
  return item;
}

void TextMenuItem::Setup(const char* name, const char* labelKey, uint32_t justification, BaseWindow* owner,
                         float textSize, float width, float labelFraction) {
  SetName(name);
  m_Owner = owner;
  SetTextSize(textSize);
  m_Label = labelKey ? labelKey : "";
  m_Justification = justification;
  m_Width = width;
  m_LabelFraction = labelFraction;
  // This is only the starting size of the zone; DrawText sets its offset, width and height again
  // at each draw.
  AddFingerPoints(kZoneMain, false, {}, 0, 0, width, textSize);
}

ZelPtr<LimitedSizeText> TextMenuItem::MakeText(const char* text, const XVector3& position, XColor4ub shadow,
                                               float widthLimit) {
  ZelPtr<LimitedSizeText> made =
      LimitedSizeText::Create(text, kTextLayer, position, kTextColour, shadow, widthLimit, GetTextSize(), kMinTextScale);
  if (!made) return {};
  // The text is initialised before it joins the task tree and is hung under the parent's scene
  // node, beside this item's own node rather than below it.
  made->Initialize();
  made->PostInitialize();
  if (TaskMan* tasks = TaskMan::GetInstance()) {
    tasks->AddChild(this, made.Get());
    tasks->SetTreeChanged();
  }
  if (m_Parent)
    if (IXResourceInstance* node = m_Parent->pResource()) made->AttachTo(node);
  return made;
}

void TextMenuItem::Initialize() {
  BaseMenuItem::Initialize();
  m_PressedColour = kPressedColour;
  // Width 0 means no width was given. Otherwise the label gets its share: width 400 with fraction
  // 0.5 limits it to 200.
  const float limit = m_Width == 0 ? kDefaultWidthLimit : m_Width * m_LabelFraction;
  const XString shown = LookUpText(m_Label.c_str());
  // A repeated Initialize takes the old label out of the task tree first, or the row would have
  // two.
  if (m_LabelText) {
    if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(this, m_LabelText.Get());
    m_LabelText.Reset();
  }
  m_LabelText = MakeText(shown.c_str(), GetPosition(), kTextColour, limit);
}

uint32_t TextMenuItem::LogicUpdate(uint32_t timeMs) {
  BaseMenuItem::LogicUpdate(timeMs);
  return 20;
}

uint32_t TextMenuItem::GraphicUpdate(uint32_t timeMs) {
  BaseMenuItem::GraphicUpdate(timeMs);
  // The local reference keeps the label alive for the whole draw.
  ZelPtr<LimitedSizeText> label = m_LabelText;
  if (label) DrawText(timeMs, label.Get(), m_Justification, false, kTextColour, m_LabelFraction);
  return 0;
}

void TextMenuItem::CleanUp() {
  BaseMenuItem::CleanUp();
  m_HighlightFrame.reset();
}

// The measured width of the label as drawn, not the row width given to Setup; 0 before Initialize.
float TextMenuItem::GetWidth() { return m_LabelText ? m_LabelText->GetSize().x : 0.0f; }

void TextMenuItem::SetHighlightFrame(std::unique_ptr<MenuHighlightFrame> frame) { m_HighlightFrame = std::move(frame); }

void TextMenuItem::SetWidth(float width) {
  if (width == m_Width) return;
  m_Width = width;
  if (!m_LabelText) return;
  // The whole width, not the label's share.
  m_LabelText->SetWidthLimit(width);
  m_LabelText->Rebuild();
}

void TextMenuItem::SetLabel(const char* text) {
  // Without a label text the call changes nothing, not even the stored label. Afterwards m_Label
  // holds the text as shown, which a later Initialize puts through the look-up again.
  if (!m_LabelText) return;
  m_Label = text ? text : "";
  m_LabelText->SetText(m_Label.c_str());
}

void TextMenuItem::SetLabelKey(const char* key) {
  const XString shown = LookUpText(key);
  SetLabel(shown.c_str());
}

XVector2f TextMenuItem::FitLabel() {
  if (!m_LabelText) return {0, 0};
  const float s = GetTextSize();
  // Sets the plain text size, free of any press or wobble change, so the returned size does not
  // depend on the moment of the call.
  m_LabelText->SetScale({s, s, s}, true);
  return m_LabelText->GetSize();
}

// Places text, either label or value, relative to the item's position, which is the middle of the
// row: its left edge lies at minus half the width.
void TextMenuItem::DrawText(uint32_t timeMs, LimitedSizeText* text, uint32_t justification, bool isValue,
                            XColor4ub colour, float fraction) {
  if (!text) return;
  float s = GetTextSize();
  const float width = m_Width;
  const int32_t zone = isValue ? kZoneValue : kZoneMain;
  // Raised before the zone is computed, so a value in its own look also gets a taller press zone.
  if (isValue && !m_SameLook) s += 4.0f;
  XVector3 scale{s, s, s};
  const bool pressed = isValue ? (IsFingerPointsActive(kZoneValue) || IsFingerPointsActive(kZoneBox))
                               : IsFingerPointsActive(kZoneMain);
  const bool enabled = isValue ? m_ValueEnabled : m_LabelEnabled;
  const bool disabled = HasFlag(kFlagDisabled, true);
  if (pressed)
    scale.y -= 3.0f;
  else if (m_Wobble != 0 && enabled && !disabled)
    scale.y += -0.5f * m_Wobble * std::cos(static_cast<float>(timeMs) / 75.0f);

  const float w0 = text->GetSize().x;
  text->SetScale(scale, true);

  // Only a zone with a callback is enlarged: at text size 18 it moves by 2, grows 5.4 in height
  // and gets a margin of 18 in width.
  const bool hasCallback = HasFingerPointsCallback(zone);
  const float zoneY = hasCallback ? s / 9.0f : 0.0f;
  const float extraHeight = hasCallback ? 0.3f * s : 0.0f;
  const float margin = hasCallback ? s : 0.0f;
  // The value starts where the label's share ends: width 300 with fraction 0.6 shifts it by 120.
  const float valueShift = isValue ? width - width * fraction : 0.0f;

  // dx is the text's anchor within its share and zoneX the zone's centre measured from that
  // anchor. With width 300, fraction 0.6 and margin 20, left gives -150 + 10 = -140, right gives
  // 180 - 150 - 10 = 20, and centred gives -60, the middle of the share from -150 to 30.
  float dx, zoneX;
  if (justification & kJustifyLeft) {
    dx = margin / 2 - width / 2;
    zoneX = m_FixedZone ? width / 2 : w0 / 2;
  } else if (justification & kJustifyRight) {
    dx = width * fraction - width / 2 - margin / 2;
    zoneX = m_FixedZone ? -width / 2 : -w0 / 2;
  } else {
    dx = (fraction - 1) * width / 2;
    zoneX = 0;
  }
  // The signs are opposite, so positive offsets move label and value towards each other.
  if (isValue)
    dx -= m_ValueOffset;
  else
    dx += m_LabelOffset;

  const XVector3& p = GetPosition();
  const bool visible = IsVisible();
  text->SetJustification(justification);
  text->SetPosition({p.x + valueShift + dx, p.y, p.z});
  text->SetVisible(visible);
  // Turns the zone's centre from anchor-relative to item-relative; it must follow the offsets
  // above so that the zone moves with the text.
  zoneX += valueShift + dx;

  if (enabled && !disabled) {
    text->SetColour(pressed ? m_PressedColour : colour);
    text->SetShadowColour(kTextColour);
  } else {
    // A disabled text keeps its last colour and shows its state by the shadow alone, which is
    // fully transparent for a value in its own look.
    text->SetShadowColour(isValue && !m_SameLook ? XColor4ub{0, 0, 0, 0} : kDisabledShadow);
  }

  // A hidden row (one its menu has no room for) takes no press either.
  EnableFingerPoints(zone, enabled && !disabled && visible);
  SetFingerPointsOffset(zone, zoneX, zoneY);
  // A fixed zone spans the whole row width, a free one just the text as scaled above.
  const float zoneWidth = (m_FixedZone ? width : text->GetSize().x) + margin;
  const float zoneHeight = s + extraHeight;
  SetFingerPointsWidth(zone, zoneWidth);
  SetFingerPointsHeight(zone, zoneHeight);

  if (hasCallback) {
    if (pressed && m_HighlightFrame) m_HighlightFrame->Press();
    // The highlight gets the same centre and size as the press zone, so the two cover the same
    // area.
    UpdateHighlight({zoneX, zoneY, 0}, {zoneWidth, zoneHeight, 0}, visible && m_HighlightShown, enabled);
  }
}
