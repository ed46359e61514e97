/*
 * Runs a button whose box, icon and text are separate child objects. Setup copies the record into
 * members and raises change bits in m_Dirty; GraphicUpdate later works through those bits, first
 * computing the rectangles in LayOut, then pushing values to the children. The first pass finds no
 * text window and goes through BuildChildren, which hands over the current values at once and
 * drops the pending bits. m_Dirty also holds lasting states such as blinking and the style flag,
 * so it must not be cleared as a whole. Blinking runs on the graphic delta and feeds the same
 * bits.
 */
#include "VunksVUD/Ui/Q7_IconTextButton.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"

ZEL_CLASS_RECORD(Q7_IconTextButton, "Q7_IconTextButton", CLSID_Q7_IconTextButton, &g_VunksVUDUnit, 0);
XEntityClass Q7_IconTextButton::s_Class(&s_Q7_IconTextButton_Record, BaseWindowSource::StaticClass(),
                                        &ZelFactory<Q7_IconTextButton>);

Q7_IconTextButton::Q7_IconTextButton() = default;

Q7_IconTextButton::~Q7_IconTextButton() {
  m_Box.Reset();
  m_Icon.Reset();
  m_TextWindow.Reset();
  m_Text = XString();
}

ZelPtr<Q7_IconTextButton> Q7_IconTextButton::Create(ScreenControlStruct_IconTextButton& desc) {
  ZelPtr<Q7_IconTextButton> button = CreateByClassId<Q7_IconTextButton>(CLSID_Q7_IconTextButton);
  if (!button) return {};
  button->Setup(desc);
  // The record's parent takes precedence over requestedParent. With neither, the button is
  // returned without a parent and its screen is set to null.
  BaseWindow* parent = desc.parent ? desc.parent : desc.requestedParent;
  if (parent) parent->AddChild(button.Get());
  button->SetParentScreen(parent ? parent->GetParentScreen() : nullptr);
  return button;
}

void Q7_IconTextButton::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  // The base part is set up for a record of any type; the cast below is valid only after this
  // check, so another type leaves the button's own fields as they were.
  if (!desc.IsOfType(kControl_IconTextButton)) return;
  const auto& d = static_cast<const ScreenControlStruct_IconTextButton&>(desc);
  // The zone takes the button's size once the children are placed.
  const float textSize = GetTextSize();
  AddFingerPoints(kZoneMain, false, d.callback, 0, 0, textSize, textSize);
  SetCallback(d.callback);
  m_Text = Resolve(d.text, d.lookUp != 0);
  m_Layer = d.sceneBin;
  m_Arrangement = static_cast<int32_t>(d.iconPlacement);
  m_IconGraphicId = d.iconGraphicId;
  m_IconRotation = d.iconRotation;
  m_IconFraction = d.iconSize;
  m_TextJustification = d.justification;
  m_IconAlignment = d.iconAlignment;
  m_BoxStyle = static_cast<int32_t>(d.boxStyle);
  m_IconColourSet = static_cast<int32_t>(d.iconColourSet);
  m_BlinkTextColourSet = static_cast<int32_t>(d.blinkTextColourSet);
  m_BlinkIconColourSet = static_cast<int32_t>(d.blinkIconColourSet);
  m_BlinkPeriod = d.blinkPeriodMs;
  m_BlinkMode = static_cast<int32_t>(d.blinkMode);
  // The arrangement bit is left out because kSizeChanged leads to LayOut as well. Rotation and
  // alignment reach new children through BuildChildren.
  m_Dirty |= kTextChanged | kLooksChanged | kVisibilityChanged | kSizeChanged | kTextSizeChanged | kPositionChanged |
             kLayerChanged | kIconChanged;
  m_Shown = d.shown != 0;
  m_Dirty = m_Shown ? (m_Dirty | kShownState) : (m_Dirty & ~kShownState);
  // ToggleFlag flips the flag, so it may run only when the wanted state differs from the present
  // one.
  if ((d.selected != 0) != HasFlag(kFlagSelected, false)) ToggleFlag(kFlagSelected);
  m_Dirty = d.styleFlag ? (m_Dirty | kStyleFlag) : (m_Dirty & ~kStyleFlag);
}

XString Q7_IconTextButton::Resolve(const char* text, bool isKey) const {
  return ControlParts::ResolveText(text, isKey);
}

uint32_t Q7_IconTextButton::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  return 20;
}

void Q7_IconTextButton::Initialize() { BaseWindowSource::Initialize(); }

void Q7_IconTextButton::CleanUp() { BaseWindowSource::CleanUp(); }

bool Q7_IconTextButton::SetFocused(bool focused) {
  // When the base returns false the looks stay as they are and the caller gets the same answer.
  if (!BaseWindowSource::SetFocused(focused)) return false;
  m_Dirty |= kLooksChanged;
  return true;
}

void Q7_IconTextButton::Activate() { FireFingerPoints(kZoneMain); }

void Q7_IconTextButton::ColourSetHasChanged() { m_Dirty |= kLooksChanged; }

void Q7_IconTextButton::OnFlagsChanged(uint32_t changed) {
  BaseWindowSource::OnFlagsChanged(changed);
  // The three flags that bear on the looks are tested together; a change in other flags costs no
  // new pass over the colours and the box.
  if (changed & (kFlagSelected | kFlagPressed | kFlagDisabled)) m_Dirty |= kLooksChanged;
}

// ---- Setters -----------------------------------------------------------------------------------

void Q7_IconTextButton::SetText(const char* text, bool isKey) {
  XString resolved = Resolve(text, isKey);
  // The comparison is made on the resolved text, so a different key that yields the same words
  // changes nothing. The size bit goes with the text bit because LayOut arranges an empty text
  // differently from one with content.
  if (resolved == m_Text) return;
  m_Text = resolved;
  m_Dirty |= kTextChanged | kSizeChanged;
}

void Q7_IconTextButton::SetIconGraphicId(int32_t id) {
  m_IconGraphicId = id;
  m_Dirty |= kIconChanged;
}

void Q7_IconTextButton::SetIconRotation(float radians) {
  if (radians == m_IconRotation) return;
  m_IconRotation = radians;
  m_Dirty |= kIconRotationChanged;
}

void Q7_IconTextButton::SetIconPlacement(int32_t arrangement) {
  if (arrangement == m_Arrangement) return;
  m_Arrangement = arrangement;
  m_Dirty |= kArrangementChanged;
}

void Q7_IconTextButton::SetIconSize(float fraction) {
  if (fraction == m_IconFraction) return;
  m_IconFraction = fraction;
  m_Dirty |= kArrangementChanged;
}

void Q7_IconTextButton::SetBoxStyle(int32_t style) {
  if (style == m_BoxStyle) return;
  m_BoxStyle = style;
  m_Dirty |= kLooksChanged;
}

void Q7_IconTextButton::SetTextJustification(uint32_t value) {
  if (value == m_TextJustification) return;
  m_TextJustification = value;
  m_Dirty |= kAlignmentChanged;
}

void Q7_IconTextButton::SetIconAlignment(uint32_t value) {
  if (value == m_IconAlignment) return;
  m_IconAlignment = value;
  m_Dirty |= kAlignmentChanged;
}

void Q7_IconTextButton::SetStyleFlag(bool on) {
  if (on == ((m_Dirty & kStyleFlag) != 0)) return;
  // The flag is known to differ here, so the exclusive-or sets or clears it as asked. It lives in
  // m_Dirty at 0x8000, outside kAllChanges (0x7FF), and therefore survives the clearing in
  // BuildChildren.
  m_Dirty ^= kStyleFlag;
  m_Dirty |= kArrangementChanged;
}

void Q7_IconTextButton::SetSelected(bool selected) {
  if (selected == HasFlag(kFlagSelected, false)) return;
  ToggleFlag(kFlagSelected);
  m_Dirty |= kLooksChanged;
}

// The layer is kept as asked and mapped through the window where it is used, as the record's
// layer is: a button in a panel or a clip region takes the offset once.
void Q7_IconTextButton::SetLayer(uint8_t layer) {
  // Both layers are compared after mapping. Two raw values that map to the same layer count as
  // equal, and m_Layer then keeps the old raw value.
  if (ResolveSceneBin(layer) == ResolveSceneBin(m_Layer)) return;
  m_Layer = layer;
  m_Dirty |= kLayerChanged;
}

void Q7_IconTextButton::SetBlinking(bool on) {
  if (on == IsBlinking()) return;
  // Blinking starts in the alternate phase, whose length is the full period, so the time left and
  // the phase bit set below agree with PhaseLength.
  m_BlinkTimeLeft = m_BlinkPeriod;
  if (on)
    m_Dirty |= kBlinking | kBlinkPhase;
  else
    m_Dirty &= ~(kBlinking | kBlinkPhase);
  m_Dirty |= kLooksChanged;
  // A pulsing icon may be at any size between half and full when blinking stops. The size bit
  // makes PlaceChildren run again, where the factor is 1 once IsBlinking is false.
  if (m_BlinkMode == kPulseIcon) m_Dirty |= kSizeChanged;
}

// ---- Layout ------------------------------------------------------------------------------------

void Q7_IconTextButton::LayOut() {
  const XVector2f size = GetSize();
  const ControlParts::IconTextPlaces places = ControlParts::ArrangeIconAndText(
      size.x, size.y, m_IconFraction, m_Arrangement, (m_Dirty & kStyleFlag) != 0, !m_Text.IsEmpty());
  m_TextSize = places.textSize;
  m_IconSize = places.iconSize;
  m_TextPosition = places.textPosition;
  m_IconPosition = places.iconPosition;
}

void Q7_IconTextButton::PlaceChildren() {
  if (!m_TextWindow) {
    BuildChildren();
    return;
  }
  const XVector2f size = GetSize();
  m_TextWindow->SetTextSize(GetTextSize());
  m_TextWindow->SetSubTextSize(GetSubTextSize());
  m_TextWindow->SetPosition(m_TextPosition.x, m_TextPosition.y, m_TextPosition.z);
  m_TextWindow->SetSize(m_TextSize.x, m_TextSize.y);
  m_TextWindow->SetJustification(m_TextJustification);
  if (m_Icon) {
    float k = 1.0f;
    if (m_BlinkMode == kPulseIcon && IsBlinking()) {
      // Shrinks from full to half size over each phase, then jumps back.
      const uint32_t length = PhaseLength();
      // With 300 ms left of a 600 ms phase the factor is 300 / 600 * 0.5 + 0.5 = 0.75. A length of
      // zero would divide by zero, so it gives full size. The factor scales only what the icon is
      // given; m_IconSize keeps the laid-out size for the next step.
      k = length ? static_cast<float>(m_BlinkTimeLeft) / static_cast<float>(length) * 0.5f + 0.5f : 1.0f;
    }
    m_Icon->SetPosition(m_IconPosition.x, m_IconPosition.y, m_IconPosition.z);
    m_Icon->SetSize(m_IconSize.x * k, m_IconSize.y * k);
    m_Icon->SetAlignment(m_IconAlignment);
  }
  if (m_Box) m_Box->SetSize(size.x, size.y);
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  m_Dirty &= ~(kSizeChanged | kTextSizeChanged);
}

// Makes whichever of the three children is missing, from the values held now. The layers are
// stacked with the box lowest, the icon one above and the text two above.
void Q7_IconTextButton::BuildChildren() {
  const XVector2f size = GetSize();
  const bool visible = IsVisible();
  if (!m_Icon)
    m_Icon = ControlParts::MakeIcon(*this, &m_IconGraphicId, m_IconAlignment, static_cast<uint8_t>(m_Layer + 1),
                                    m_IconPosition, m_IconSize, static_cast<uint32_t>(m_IconColourSet),
                                    m_IconRotation, visible);
  if (!m_TextWindow)
    m_TextWindow = ControlParts::MakeText(*this, "Text", m_Text.c_str(), m_TextJustification,
                                          static_cast<uint8_t>(m_Layer + 2), m_TextPosition, m_TextSize,
                                          static_cast<uint32_t>(m_ColourSet), visible);
  if (!m_Box) {
    m_Box = ControlParts::MakeBox(*this, m_BoxStyle, ResolveSceneBin(m_Layer), visible);
    ApplyBoxLooks();
  }
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  SetFingerPointsOffset(kZoneMain, 0, 0);
  // The new children already carry the current values, so all pending changes are dropped. The
  // states above kAllChanges, such as shown, style and blinking, stay.
  m_Dirty &= ~kAllChanges;
}

// ---- The graphic update ------------------------------------------------------------------------

uint32_t Q7_IconTextButton::PhaseLength() const { return IsInBlinkPhase() ? m_BlinkPeriod : m_BlinkPeriod / 2; }

// Uses up the elapsed time phase by phase, flipping kBlinkPhase at each end. With a period of 600,
// 100 ms left in the alternate phase and a delta of 250, the phase flips once, 150 ms carry over,
// and the normal phase has 300 - 150 = 150 ms left.
void Q7_IconTextButton::StepBlinking() {
  if (m_BlinkPeriod == 0) return;  // no phase to run
  // A negative delta is raised to 0 before the conversion, as it would otherwise turn into a huge
  // unsigned number.
  uint32_t delta = static_cast<uint32_t>(std::max(0, GetGraphicDelta()));
  bool toggled = false;
  // Whole cycles (two toggles each) leave the phase as it is.
  const uint32_t cycle = m_BlinkPeriod + m_BlinkPeriod / 2;
  if (delta > cycle) {
    // For a period of 600 a cycle is 900, so a delta of 2000 leaves 200. This bounds the loop
    // below after a long pause. The cycle is at least 1 here, since a period of 0 has already
    // returned.
    delta %= cycle;
    toggled = true;
  }
  while (delta >= m_BlinkTimeLeft) {
    delta -= m_BlinkTimeLeft;
    m_Dirty ^= kBlinkPhase;
    m_BlinkTimeLeft = PhaseLength();
    toggled = true;
    // A period of 1 gives a normal phase of 1 / 2 = 0 ms. The step ends there, and the next one
    // leaves that phase at once because any delta is at least 0.
    if (m_BlinkTimeLeft == 0) break;
  }
  m_BlinkTimeLeft -= std::min(delta, m_BlinkTimeLeft);
  // A pulse changes the icon's size on every step, while the colour modes need new looks only when
  // a phase has ended.
  if (m_BlinkMode == kPulseIcon)
    m_Dirty |= kSizeChanged;
  else if (toggled)
    m_Dirty |= kLooksChanged;
}

uint32_t Q7_IconTextButton::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  ControlParts::TrackWindow(*this, m_Dirty);
  const bool visible = IsVisible();
  const bool disabled = HasFlag(kFlagDisabled, true);
  // A new arrangement moves the children too, so it is widened to a size change. That bit outlasts
  // LayOut and brings on PlaceChildren further down.
  if (m_Dirty & kArrangementChanged) m_Dirty |= kSizeChanged | kPositionChanged;
  if (m_Dirty & (kArrangementChanged | kSizeChanged)) {
    m_Dirty &= ~kArrangementChanged;
    LayOut();
  }
  // The rectangles are up to date by now, which BuildChildren relies on when this is the first
  // pass.
  if (m_Dirty & kTextChanged) {
    if (m_TextWindow) {
      m_TextWindow->SetText(m_Text.c_str(), false);
      m_Dirty &= ~kTextChanged;
    } else {
      BuildChildren();
    }
  }
  if ((m_Dirty & kIconChanged) && m_Icon) {
    m_Icon->SetFrameIds(&m_IconGraphicId, 1);
    m_Dirty &= ~kIconChanged;
  }
  // Stepping comes before the size and looks checks, so that the bits it raises are served in this
  // same pass.
  if (IsBlinking()) StepBlinking();
  if (m_Dirty & (kSizeChanged | kTextSizeChanged)) PlaceChildren();
  if (m_Dirty & kAlignmentChanged) {
    m_Dirty &= ~kAlignmentChanged;
    if (m_TextWindow) m_TextWindow->SetJustification(m_TextJustification);
    if (m_Icon) m_Icon->SetAlignment(m_IconAlignment);
  }
  if (m_Dirty & kLooksChanged) ApplyLooks();
  if (m_Dirty & kLayerChanged) ApplyLayer();
  if (m_Dirty & kIconRotationChanged) {
    m_Dirty &= ~kIconRotationChanged;
    if (m_Icon) m_Icon->SetRotation(m_IconRotation);
  }
  if (m_Dirty & kVisibilityChanged) ApplyVisibility();
  // The children's rectangles are relative to the button's centre, so a move of the button alone
  // needs no work on them.
  m_Dirty &= ~kPositionChanged;
  EnableFingerPoints(kZoneMain, visible && !disabled);
  return 0;
}

void Q7_IconTextButton::ApplyLooks() {
  m_Dirty &= ~kLooksChanged;
  // In the alternate phase with kBlinkText the text takes m_BlinkTextColourSet while the icon
  // keeps m_IconColourSet; kPulseIcon matches neither test, so both keep their normal colours.
  const bool alternate = IsInBlinkPhase();
  if (m_TextWindow) {
    const bool textBlinks = m_BlinkMode == kBlinkText || m_BlinkMode == kBlinkBoth;
    m_TextWindow->SetColourSet(alternate && textBlinks ? m_BlinkTextColourSet : m_ColourSet);
  }
  if (m_Icon) {
    const bool iconBlinks = m_BlinkMode == kBlinkIcon || m_BlinkMode == kBlinkBoth;
    m_Icon->SetColourSet(alternate && iconBlinks ? m_BlinkIconColourSet : m_IconColourSet);
  }
  ApplyBoxLooks();
}

void Q7_IconTextButton::ApplyBoxLooks() {
  ControlParts::ApplyBoxLooks(m_Box.Get(), m_BoxStyle, *this);
}

void Q7_IconTextButton::ApplyLayer() {
  m_Dirty &= ~kLayerChanged;
  // Before the children exist there is nothing to move, and BuildChildren will read m_Layer
  // itself. The sums below are cut to eight bits, so the stacking order holds for an m_Layer of up
  // to 253.
  if (!m_TextWindow) return;
  if (m_Box) m_Box->SetLayer(ResolveSceneBin(m_Layer));
  if (m_Icon) m_Icon->SetLayer(static_cast<uint8_t>(m_Layer + 1));
  m_TextWindow->SetRenderLayer(static_cast<uint8_t>(m_Layer + 2));
}

void Q7_IconTextButton::ApplyVisibility() {
  m_Dirty &= ~kVisibilityChanged;
  if (!m_TextWindow) return;
  const bool visible = IsVisible();
  m_TextWindow->SetShown(visible);
  if (m_Icon) m_Icon->SetShown(visible);
  if (m_Box) m_Box->SetVisible(visible);
}
