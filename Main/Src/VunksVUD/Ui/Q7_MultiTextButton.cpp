/*
 * Builds a button from a box, a title, a subtitle, a wrapped text and an optional icon, and keeps
 * these parts in step with the button's own state. Setup only stores the record's values;
 * Initialize then creates the parts and the touch zone from them. Later changes of flags, anchor
 * or title height mark bits in m_Dirty, and GraphicUpdate turns those bits into calls on the parts
 * once a frame. New texts, justifications and colour sets skip that step and go straight to the
 * part. Positions are relative to the button's centre with y upward, and a part that is missing is
 * passed over.
 */
#include "VunksVUD/Ui/Q7_MultiTextButton.h"

#include <algorithm>
#include <string>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"

ZEL_CLASS_RECORD(Q7_MultiTextButton, "Q7_MultiTextButton", CLSID_Q7_MultiTextButton, &g_VunksVUDUnit, 0);
XEntityClass Q7_MultiTextButton::s_Class(&s_Q7_MultiTextButton_Record, BaseWindowSource::StaticClass(),
                                         &ZelFactory<Q7_MultiTextButton>);

namespace {
constexpr uint32_t kIconColourSet = 9;  // kColourSet_StandardIcon
// Never shorter than nothing.
float AtLeastZero(float v) { return v > 0 ? v : 0; }
}  // namespace

Q7_MultiTextButton::Q7_MultiTextButton() = default;

// Drops the references held on the parts first and the box after them, then the zone callback and
// the strings, all before the base class is torn down.
Q7_MultiTextButton::~Q7_MultiTextButton() {
  m_TitleControl.Reset();
  m_SubtitleControl.Reset();
  m_Icon.Reset();
  m_MultiTextControl.Reset();
  m_Box.Reset();
  m_ZoneCallback.Reset();
  m_Title = m_Subtitle = m_MultiText = XString();
}

// The caller's record is changed on purpose: after the call it holds the fraction in the range 0
// to 1, so 1.4 comes back as 1.
ZelPtr<Q7_MultiTextButton> Q7_MultiTextButton::Create(ScreenControlStruct_MultiTextButton& desc) {
  // The record keeps the fraction the button uses.
  desc.titleFraction = std::clamp(desc.titleFraction, 0.0f, 1.0f);
  // NaN is the one value that differs from itself, and the comparisons inside the clamp do not
  // remove it, hence this separate test.
  if (!(desc.titleFraction == desc.titleFraction)) desc.titleFraction = 0;
  ZelPtr<Q7_MultiTextButton> button;
  CreateControlOfClass(button, desc, kControl_MultiTextButton, CLSID_Q7_MultiTextButton);
  return button;
}

// Must run before Initialize for the texts, justifications, icon and callback to take effect,
// because those are read when the parts are made. Selection and layer also mark a change, so the
// next graphic update applies them.
void Q7_MultiTextButton::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  RefreshLayout();
  // A record of another type gives the button its base part only; the static_cast below is valid
  // only behind this test.
  if (!desc.IsOfType(kControl_MultiTextButton)) return;
  const auto& d = static_cast<const ScreenControlStruct_MultiTextButton&>(desc);
  // A fraction that is not a number counts as 0.
  m_TitleFraction = d.titleFraction == d.titleFraction ? std::clamp(d.titleFraction, 0.0f, 1.0f) : 0.0f;
  m_MultiTextColourSet = static_cast<int32_t>(d.multiTextColourSet);
  m_BoxStyle = static_cast<int32_t>(d.boxStyle);
  m_TitleJustification = d.titleJustification;
  m_MultiTextJustification = d.multiTextJustification;
  m_Pad = d.pad;
  m_Gap = d.gap;
  m_MultiTextGap = d.multiTextGap;
  // A null text is stored as an empty one, so the later c_str() calls always have a string to hand
  // on.
  m_Title = d.title ? d.title : "";
  m_MultiText = d.multiText ? d.multiText : "";
  m_TitleIsKey = d.titleIsKey != 0;
  m_MultiTextIsKey = d.multiTextIsKey != 0;
  SetShown(d.shown != 0);
  // The flag can only be toggled, so it is compared first; toggling without the test would
  // deselect a button whose record asks for it to be selected.
  if ((d.selected != 0) != HasFlag(kFlagSelected, true)) {
    ToggleFlag(kFlagSelected);
    m_Dirty |= kBoxChanged;
  }
  // kKeepLayer is a marker and not a layer: it leaves m_Layer as it was and marks nothing.
  if (d.sceneBin != ScreenControlStruct_MultiTextButton::kKeepLayer) {
    m_Layer = d.sceneBin;
    m_Dirty |= kLayersChanged;
  }
  m_ZoneCallback = d.callback;
  m_IconGraphicId = d.iconGraphicId;
  m_IconScale = d.iconScale;
  m_LayoutMode = static_cast<int32_t>(d.layoutMode);
  m_SubtitleJustification = d.subtitleJustification;
  m_SubtitleIsKey = d.subtitleIsKey != 0;
  m_Subtitle = d.subtitle ? d.subtitle : "";
}

// Only marks what has to be redone; the work waits for the next GraphicUpdate, so several flag
// changes in a frame cost one pass. Disabling touches the zone and not the box.
void Q7_MultiTextButton::OnFlagsChanged(uint32_t changed) {
  BaseWindowSource::OnFlagsChanged(changed);
  if (changed & (kFlagSelected | kFlagPressed)) m_Dirty |= kBoxChanged;
  if (changed & kFlagDisabled) m_Dirty |= kTouchZoneChanged;
}

// ---- Parts -------------------------------------------------------------------------------------

ZelPtr<Q7_StaticText> Q7_MultiTextButton::MakeText(const char* suffix, const XString& text, bool isKey,
                                                   uint32_t justification) {
  // The suffix keeps the parts' names apart: a button named Play gets PlaySingleText and
  // PlaySubTitleText. The string has to stay alive until AddControl returns, since the record
  // holds just a pointer to it.
  const std::string name = std::string(m_Name.c_str()) + suffix;
  const int32_t edge = m_Anchor.GetTextSizeEdge();
  ScreenControlStruct_StaticText desc;
  desc.name = name.c_str();
  desc.screenIndex = kScreenIndex_Root;
  desc.text = text.c_str();
  desc.lookUp = isKey ? 1 : 0;
  desc.boxStyle = 0;
  desc.justification = justification;
  // A negative index means that no named edge governs the text size, so the record gets no edge
  // name.
  desc.textSizeEdge = edge >= 0 ? ScreenEdgeManager::GetEdgeName(edge) : nullptr;
  desc.textSize = GetTextSize();
  desc.subTextSize = GetSubTextSize();
  desc.colourSet = static_cast<uint32_t>(m_ColourSet);
  desc.sceneBin = static_cast<uint8_t>(m_Layer + 1);
  BaseScreen* screen = m_Parent ? m_Parent->GetParentScreen() : GetParentScreen();
  ZelPtr<BaseWindow> made = AddControl(desc, screen);
  return ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(made.Get()));
}

void Q7_MultiTextButton::Initialize() {
  BaseWindowSource::Initialize();
  const XVector2f size = GetSize();
  const bool visible = IsVisible();
  BaseScreen* screen = m_Parent ? m_Parent->GetParentScreen() : GetParentScreen();
  // A second Initialize would otherwise leave the former box among the button's child tasks while
  // m_Box already refers to the new one.
  if (m_Box)
    if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(this, m_Box.Get());
  // Shown as the button is: the first graphic update only applies a change of visibility.
  m_Box = ControlParts::MakeBox(*this, m_BoxStyle, ResolveSceneBin(m_Layer), visible);

  m_TitleControl = MakeText("SingleText", m_Title, m_TitleIsKey, m_TitleJustification);
  m_SubtitleControl = MakeText("SubTitleText", m_Subtitle, m_SubtitleIsKey, m_SubtitleJustification);

  const std::string multiName = std::string(m_Name.c_str()) + "MultiText";
  ScreenControlStruct_MultiLineText multi;
  multi.name = multiName.c_str();
  multi.screenIndex = kScreenIndex_Root;
  multi.text = m_MultiText.c_str();
  multi.lookUp = m_MultiTextIsKey ? 1 : 0;
  multi.justification = m_MultiTextJustification;
  multi.fitToContent = 1;
  multi.loop = 1;
  multi.touchScrolling = 0;
  multi.colourSet = static_cast<uint32_t>(m_MultiTextColourSet);
  multi.sceneBin = static_cast<uint8_t>(m_Layer + 2);
  {
    ZelPtr<BaseWindow> made = AddControl(multi, screen);
    // The cast gives null when no control was made or it is of another class; the code that uses
    // m_MultiTextControl tests for that.
    m_MultiTextControl = ZelPtr<Q7_MultiLineText>(dynamic_cast<Q7_MultiLineText*>(made.Get()));
  }

  m_Icon.Reset();
  if (m_IconGraphicId != kNoIcon) {
    ScreenControlStruct_StaticGraphic icon;
    icon.name = "Icon";
    icon.screenIndex = kScreenIndex_Root;
    icon.graphicIds = &m_IconGraphicId;
    icon.graphicCount = 1;
    icon.sceneBin = static_cast<uint8_t>(m_Layer + 2);
    // A provisional square of the button's height; ApplyLayout replaces it with the size that the
    // layout mode asks for.
    icon.width = icon.height = size.y;
    icon.colourSet = kIconColourSet;
    icon.fitMode = Q7_StaticGraphic::kFitInside;
    icon.rotation = 0;
    icon.shown = visible ? 1 : 0;
    ZelPtr<BaseWindow> made = AddControl(icon, screen);
    m_Icon = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(made.Get()));
  }
  AddFingerPoints(kZoneMain, false, m_ZoneCallback, 0, 0, size.x, size.y);
}

// ---- Setters -----------------------------------------------------------------------------------

void Q7_MultiTextButton::SetTitle(const char* text, bool isKey) {
  // The text is kept even while there is no control, so that a title set before Initialize is the
  // one the control is made with.
  m_Title = text ? text : "";
  m_TitleIsKey = isKey;
  if (m_TitleControl) m_TitleControl->SetText(m_Title.c_str(), isKey);
}

void Q7_MultiTextButton::SetSubtitle(const char* text, bool isKey) {
  m_Subtitle = text ? text : "";
  m_SubtitleIsKey = isKey;
  if (m_SubtitleControl) m_SubtitleControl->SetText(m_Subtitle.c_str(), isKey);
}

// The wrapped text looks every text up and shows one without a text as it stands.
void Q7_MultiTextButton::SetMultiText(const char* text, bool isKey) {
  m_MultiText = text ? text : "";
  m_MultiTextIsKey = isKey;
  // The false switches the end marker off: a text too long for its rectangle scrolls round without
  // one.
  if (m_MultiTextControl) m_MultiTextControl->SetText(m_MultiText.c_str(), false, isKey);
}

void Q7_MultiTextButton::SetTitleJustification(uint32_t flags) {
  m_TitleJustification = flags;
  if (m_TitleControl) m_TitleControl->SetJustification(flags);
}

void Q7_MultiTextButton::SetMultiTextJustification(uint32_t flags) {
  m_MultiTextJustification = flags;
  if (m_MultiTextControl) m_MultiTextControl->SetJustification(flags);
}

// The title's height moves the title and the wrapped text as well, so both are placed again.
void Q7_MultiTextButton::SetTitleFraction(float fraction) {
  // Written as a negated range test so that NaN fails it too. Out-of-range values are ignored
  // here, whereas Setup clamps them: 1.2 changes nothing here but becomes 1 there. Only the
  // icon-left layout uses the fraction.
  if (!(fraction >= 0.0f && fraction <= 1.0f)) return;
  if (fraction == m_TitleFraction) return;
  m_TitleFraction = fraction;
  m_Dirty |= kSizesChanged | kPositionsChanged;
}

void Q7_MultiTextButton::SetMultiTextColourSet(int32_t colourSet) {
  if (colourSet == m_MultiTextColourSet) return;
  m_MultiTextColourSet = colourSet;
  if (m_MultiTextControl) m_MultiTextControl->SetColourSet(colourSet);
}

// ---- Layout ------------------------------------------------------------------------------------

bool Q7_MultiTextButton::Arrange(float w, float h, const Metrics& m, Places& out) {
  if (m.layout == kStacked) {
    // Stacks title, icon, subtitle and wrapped text downward, each placed from the one above. With
    // w 200, h 400, pad 10, gap 4 and icon scale 1, the title is 40 high at y 176, the icon 204
    // high at 50, the subtitle 40 high at -76 and the text 100 high at -150, which ends exactly on
    // the lower edge at -200.
    out.titleSize = {w - 2 * m.pad, 0.1f * h};
    out.title = {0, h / 2 - out.titleSize.y / 2 - m.gap, 0};
    const float s = 0.55f * h * m.iconScale;
    // The four gaps of the stack are taken out of the icon's height, so that the shares 0.1, 0.55,
    // 0.1 and 0.25 still add up to the full height at icon scale 1. A scaled share of 10 with a
    // gap of 4 would give -6 and becomes 0.
    out.iconSize = {s, AtLeastZero(s - 4 * m.gap)};
    out.icon = {0, out.title.y - out.titleSize.y / 2 - out.iconSize.y / 2 - m.gap, 0};
    out.subtitleSize = {out.iconSize.x, 0.1f * h};
    out.subtitle = {0, out.icon.y - out.iconSize.y / 2 - out.subtitleSize.y / 2 - m.gap, 0};
    out.subtitlePlaced = true;
    out.multiTextSize = {w - 2 * m.pad, 0.25f * h};
    out.multiText = {0, out.subtitle.y - out.subtitleSize.y / 2 - out.multiTextSize.y / 2 - m.gap, 0};
    out.multiTextFontSize = out.multiTextSize.y / 5;
    return true;
  }
  if (m.layout == kIconLeft) {
    const float side = h * m.iconScale;
    out.iconSize = {side, side};
    // The icon is centred on the button's left edge, so half of it stands outside the button.
    out.icon = {-w / 2, 0, 0};
    const float titleH = m.titleFraction * h;
    // The texts run from the icon's right edge to one pad before the button's right edge. With w
    // 400, a side of 100 and pad 10, the width is 340 and the centre x is 20, which spans -150 to
    // 190. Without an icon they are centred with a pad on either side.
    const float width = m.hasIcon ? w - m.pad - 0.5f * side : w - 2 * m.pad;
    const float x = m.hasIcon ? 0.25f * side - m.pad / 2 : 0;
    out.titleSize = {width, titleH};
    out.title = {x, h / 2 - m.gap - titleH / 2, 0};
    // A title fraction near 1 leaves no room, and the height then stops at 0. With h 100, pad 10,
    // a text gap of 5 and a fraction of 0.3 it is 45; its lower edge lies one gap above the
    // button's.
    out.multiTextSize = {width, AtLeastZero(h - 2 * m.pad - m.multiTextGap - titleH)};
    out.multiText = {x, out.multiTextSize.y / 2 - h / 2 + m.gap, 0};
    out.multiTextFontSize = out.multiTextSize.y / 3;
    out.subtitlePlaced = false;
    return true;
  }
  return false;
}

void Q7_MultiTextButton::ApplyLayout(bool sizes, bool positions) {
  const XVector2f size = GetSize();
  Places p;
  // Whether there is an icon is decided by the control that exists, not by the graphic id, so a
  // failed creation gives the texts the full width.
  const Metrics m{m_LayoutMode, m_Pad, m_Gap, m_TitleFraction, m_MultiTextGap, m_IconScale, m_Icon.Get() != nullptr};
  if (!Arrange(size.x, size.y, m, p)) return;
  if (sizes) {
    if (m_TitleControl) m_TitleControl->SetSize(p.titleSize.x, p.titleSize.y);
    if (m_Icon) m_Icon->SetSize(p.iconSize.x, p.iconSize.y);
    // The icon-left layout has no place for the subtitle, whose size and position are then left
    // untouched.
    if (m_SubtitleControl && p.subtitlePlaced) m_SubtitleControl->SetSize(p.subtitleSize.x, p.subtitleSize.y);
    if (m_MultiTextControl) {
      m_MultiTextControl->SetSize(p.multiTextSize.x, p.multiTextSize.y);
      // The wrapped text's font follows its rectangle, a fifth of the height when stacked and a
      // third beside an icon, so it must be set again with each new size.
      m_MultiTextControl->SetTextSize(p.multiTextFontSize);
    }
  }
  if (positions) {
    if (m_TitleControl) m_TitleControl->SetPosition(p.title.x, p.title.y, 0);
    if (m_Icon) m_Icon->SetPosition(p.icon.x, p.icon.y, 0);
    if (m_SubtitleControl && p.subtitlePlaced) m_SubtitleControl->SetPosition(p.subtitle.x, p.subtitle.y, 0);
    if (m_MultiTextControl) m_MultiTextControl->SetPosition(p.multiText.x, p.multiText.y, 0);
  }
}

// ---- The graphic update ------------------------------------------------------------------------

void Q7_MultiTextButton::ApplyBox() {
  if (!m_Box) return;
  const XVector2f size = GetSize();
  m_Box->SetStyle(m_BoxStyle);
  m_Box->SetSize(size.x, size.y);
  m_Box->SetPosition(0, 0, 0);
  // The box shows no disabled look: a disabled button only stops taking presses.
  m_Box->SetSelected(IsSelected());
  m_Box->SetPressed(IsPressed());
}

void Q7_MultiTextButton::ApplyTouchZone() {
  const XVector2f size = GetSize();
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  SetFingerPointsOffset(kZoneMain, 0, 0);
  // kEnabledSeen and kVisibleSeen are not pending changes but the last known state, kept in the
  // same word. GraphicUpdate brings them up to date before it calls this.
  EnableFingerPoints(kZoneMain, (m_Dirty & kEnabledSeen) && (m_Dirty & kVisibleSeen));
}

void Q7_MultiTextButton::ApplyLayers() {
  if (m_Box) m_Box->SetLayer(ResolveSceneBin(m_Layer));
  if (m_MultiTextControl) m_MultiTextControl->SetRenderLayer(static_cast<uint8_t>(m_Layer + 1));
  const auto top = static_cast<uint8_t>(m_Layer + 2);
  if (m_TitleControl) m_TitleControl->SetRenderLayer(top);
  if (m_Icon) m_Icon->SetLayer(top);
  if (m_SubtitleControl) m_SubtitleControl->SetRenderLayer(top);
}

void Q7_MultiTextButton::ApplyVisibility() {
  const bool visible = (m_Dirty & kVisibleSeen) != 0;
  if (m_Box) m_Box->SetVisible(visible);
  if (m_TitleControl) m_TitleControl->SetShown(visible);
  if (m_SubtitleControl) m_SubtitleControl->SetShown(visible);
  if (m_Icon) m_Icon->SetShown(visible);
  if (m_MultiTextControl) m_MultiTextControl->SetShown(visible);
}

// First gathers what has changed, then applies it. Each change bit is cleared before its step
// runs.
uint32_t Q7_MultiTextButton::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  // The zone is enabled exactly while the button is visible and enabled, so either change
  // serves it.
  if (IsVisible() != ((m_Dirty & kVisibleSeen) != 0))
    m_Dirty ^= kVisibleSeen, m_Dirty |= kVisibilityChanged | kTouchZoneChanged;
  // The seen bit is compared with the negated disabled flag. Disabling an enabled button makes the
  // right side false against a set bit, so the bit flips to 0 and ApplyTouchZone switches the zone
  // off.
  if (((m_Dirty & kEnabledSeen) != 0) != !HasFlag(kFlagDisabled, true))
    m_Dirty ^= kEnabledSeen, m_Dirty |= kTouchZoneChanged;
  // The pressed flag mirrors the zone: it is toggled only when the two differ, on press and again
  // on release.
  if (IsFingerPointsActive(kZoneMain) != HasFlag(kFlagPressed, false)) {
    ToggleFlag(kFlagPressed);
    m_Dirty |= kBoxChanged;
  }
  if (m_Anchor.TakeAnyChange()) {
    m_Dirty |= kBoxChanged | kTouchZoneChanged;
    // Every centre in the layout is derived from the width and height, so a new size always calls
    // for new positions as well.
    if (m_Anchor.TakeSizeChange()) m_Dirty |= kSizesChanged | kPositionsChanged;
    if (m_Anchor.TakePositionChange()) m_Dirty |= kPositionsChanged;
  }
  if (m_Dirty & kBoxChanged) {
    m_Dirty &= ~uint64_t{kBoxChanged};
    ApplyBox();
  }
  if (m_Dirty & kTouchZoneChanged) {
    m_Dirty &= ~uint64_t{kTouchZoneChanged};
    ApplyTouchZone();
  }
  if (m_Dirty & kLayersChanged) {
    m_Dirty &= ~uint64_t{kLayersChanged};
    ApplyLayers();
  }
  const bool sizes = (m_Dirty & kSizesChanged) != 0, positions = (m_Dirty & kPositionsChanged) != 0;
  m_Dirty &= ~uint64_t{kSizesChanged | kPositionsChanged};
  if (sizes || positions) ApplyLayout(sizes, positions);
  // Comes last, so that parts becoming visible in this update already have their layer, size and
  // position.
  if (m_Dirty & kVisibilityChanged) {
    m_Dirty &= ~uint64_t{kVisibilityChanged};
    ApplyVisibility();
  }
  return 0;
}
