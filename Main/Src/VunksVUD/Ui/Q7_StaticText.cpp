/*
 * Draws a front-end text through one of two kinds of text child, over an optional box, and keeps
 * them in step with the control. Setup fills the fields from a record and CreateControls builds
 * the children from them. After that, a setter that alters the look stores its value and raises a
 * bit in m_ChangeFlags. GraphicUpdate compares the remembered state bits with the window, turns
 * differences into change bits and runs the Apply methods. Setup must come before Initialize,
 * because the fit mode, text and layer are read when the children are made.
 */
#include "VunksVUD/Ui/Q7_StaticText.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_LimitedAreaText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(Q7_StaticText, "Q7_StaticText", CLSID_Q7_StaticText, &g_VunksVUDUnit, 0);
XEntityClass Q7_StaticText::s_Class(&s_Q7_StaticText_Record, BaseWindowSource::StaticClass(),
                                    &ZelFactory<Q7_StaticText>);

namespace {
// Appends a child entity under its owner in the task tree.
void AppendTask(TaskObject* owner, TaskObject* child) {
  if (TaskMan* tasks = TaskMan::GetInstance()) {
    tasks->AddChild(owner, child);
    tasks->SetTreeChanged();
  }
}
}  // namespace

Q7_StaticText::Q7_StaticText() = default;

Q7_StaticText::~Q7_StaticText() {
  m_LayoutCallback.Reset();
  m_AreaText.Reset();
  m_Box.Reset();
  m_OneLineText.Reset();
  m_Text = XString();
}

// Setup runs before AddChild because joining the parent initialises the control, and Initialize
// builds the children from the fields Setup fills. An explicit parent wins over the requested one;
// with neither, the control is returned described but attached to no window.
ZelPtr<Q7_StaticText> Q7_StaticText::Create(ScreenControlStruct_StaticText& desc) {
  ZelPtr<Q7_StaticText> text = CreateByClassId<Q7_StaticText>(CLSID_Q7_StaticText);
  if (!text) return {};
  text->Setup(desc);
  BaseWindow* parent = desc.parent ? desc.parent : desc.requestedParent;
  if (parent) parent->AddChild(text.Get());
  return text;
}

void Q7_StaticText::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  if (desc.IsOfType(kControl_StaticText)) ApplyTextDescription(static_cast<const ScreenControlStruct_StaticText&>(desc));
}

void Q7_StaticText::ApplyTextDescription(const ScreenControlStruct_StaticText& desc) {
  const float size = GetTextSize();
  // The zone takes the control's size once the children are made.
  AddFingerPoints(kZoneMain, false, desc.callback, 0, 0, size, size);
  m_Text = Resolve(desc.text, desc.lookUp != 0);
  m_Justification = desc.justification;
  m_RenderLayer = ResolveSceneBin(desc.sceneBin);
  if (desc.boxRequested) m_ChangeFlags |= kBoxRequested;
  // Equal bounds give that tilt without drawing a random number. Otherwise the draw scales the
  // span: with bounds -2 and 4, a draw of 0.5 gives -2 + 0.5 * 6 = 1.
  m_TextTilt = desc.textTiltMin == desc.textTiltMax
                   ? desc.textTiltMin
                   : desc.textTiltMin + ZelLocalRandFloat() * (desc.textTiltMax - desc.textTiltMin);
  m_BoxStyle = desc.boxStyle;
  m_Shown = desc.shown != 0;
  // The shown bit below is seeded from the record, so the first graphic update notices if the
  // window's real visibility differs. kEnabledState is not seeded: it starts clear, so a control
  // found enabled at that update has its colours refreshed.
  m_ChangeFlags |= kAllChanges;
  if (m_Shown)
    m_ChangeFlags |= kShownState;
  else
    m_ChangeFlags &= ~kShownState;
  m_FitMode = desc.fitMode;
}

uint32_t Q7_StaticText::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  // The text's layout and looks change in graphic updates alone.
  IdleUntilDrawn();
  return 20;
}

void Q7_StaticText::Initialize() {
  BaseWindowSource::Initialize();
  CreateControls();
  // Raised after CreateControls, which clears these bits at its end; in the other order the first
  // graphic update would find them gone.
  m_ChangeFlags |= kAllChanges;
}

bool Q7_StaticText::SetFocused(bool focused) {
  // A focus change that the base refuses leaves the looks as they are.
  if (!BaseWindowSource::SetFocused(focused)) return false;
  m_ChangeFlags |= kLooksChanged;
  return true;
}

void Q7_StaticText::ColourSetHasChanged() { m_ChangeFlags |= kLooksChanged; }

void Q7_StaticText::OnFlagsChanged(uint32_t changed) {
  BaseWindowSource::OnFlagsChanged(changed);
  if (changed & (kFlagSelected | kFlagPressed | kFlagDisabled)) m_ChangeFlags |= kLooksChanged;
}

// ---- Setters -----------------------------------------------------------------------------------

// Bytes that are not UTF-8 show as U+FFFD in every fit mode, never as a cut or empty line.
XString Q7_StaticText::Resolve(const char* text, bool lookUp) const {
  if (!text) return XString();
  if (lookUp)
    if (TextMan* texts = TextMan::GetInstance()) {
      XString found = texts->GetTextOrEmpty(text);
      if (!found.IsEmpty()) return TextMan::ReplaceInvalidUtf8(found.c_str());
    }
  return TextMan::ReplaceInvalidUtf8(text);
}

void Q7_StaticText::SetText(const char* text, bool lookUp) {
  // The resolved text is compared, not the argument. A key that now resolves to another wording
  // counts as a change, while the same wording costs no new layout.
  XString resolved = Resolve(text, lookUp);
  if (resolved == m_Text) return;
  m_Text = resolved;
  m_ChangeFlags |= kTextChanged;
}

void Q7_StaticText::SetBoxStyle(uint32_t style) {
  if (style == m_BoxStyle) return;
  m_BoxStyle = style;
  m_ChangeFlags |= kLooksChanged;
}

void Q7_StaticText::SetRenderLayer(uint8_t layer) {
  // m_RenderLayer holds a mapped layer, so the argument is mapped before the two are compared.
  const uint8_t mapped = ResolveSceneBin(layer);
  if (mapped == m_RenderLayer) return;
  m_RenderLayer = mapped;
  m_ChangeFlags |= kLayerChanged;
}

void Q7_StaticText::SetJustification(uint32_t flags) {
  if (flags == m_Justification) return;
  m_Justification = flags;
  m_ChangeFlags |= kJustificationChanged;
}

void Q7_StaticText::SetSelected(bool selected) {
  if (selected == HasFlag(kFlagSelected, false)) return;
  ToggleFlag(kFlagSelected);
  m_ChangeFlags |= kLooksChanged;
}

void Q7_StaticText::SetDropTrailingSpaces(bool drop) {
  // The choice is not stored here, so it has to be made after the area child exists.
  if (m_AreaText) m_AreaText->SetDropTrailingSpaces(drop);
}

void Q7_StaticText::SetLayoutCallback(FrontEndCallback* callback) {
  m_LayoutCallback = callback;
  if (m_AreaText) m_AreaText->SetLayoutCallback(callback);
}

// ---- Getters -----------------------------------------------------------------------------------

bool Q7_StaticText::IsClickable() { return HasFingerPointsCallback(kZoneMain); }

// kBoxRequested (0x1000) lies outside kAllChanges (0xFF), so clearing the pending changes does not
// drop the request. A clickable control has a box even without it.
bool Q7_StaticText::HasBox() { return IsClickable() || (m_ChangeFlags & kBoxRequested) != 0; }

XVector2f Q7_StaticText::GetTextArea() {
  XVector2f area = GetSize();
  if (HasBox()) {
    // The margin comes from the height for both directions: 200 x 50 with a box gives a margin of
    // 5 and an area of 195 x 45.
    const float margin = area.y / 10.0f;
    area.x -= margin;
    area.y -= margin;
  }
  return area;
}

uint8_t Q7_StaticText::GetTextLayer() { return static_cast<uint8_t>(m_RenderLayer + (HasBox() ? 1 : 0)); }

XVector3 Q7_StaticText::GetFirstLinePosition() const {
  return m_AreaText ? m_AreaText->GetFirstLinePosition() : XVector3{0, 0, 0};
}
XVector3 Q7_StaticText::GetFirstLineScale() const {
  return m_AreaText ? m_AreaText->GetFirstLineScale() : XVector3{0, 0, 0};
}
XVector3 Q7_StaticText::GetLastLineEnd() const {
  return m_AreaText ? m_AreaText->GetLastLineEnd() : XVector3{0, 0, 0};
}
XVector3 Q7_StaticText::GetLastLineScale() const {
  return m_AreaText ? m_AreaText->GetLastLineScale() : XVector3{0, 0, 0};
}

// ---- Children ----------------------------------------------------------------------------------

XColor4ub Q7_StaticText::StateColour(int32_t index) const {
  return GetColour(index, !HasFlag(kFlagDisabled, true), HasFlag(kFlagPressed, true), HasFlag(kFlagSelected, true));
}

// The origin is the centre of the area, so a direction without a bit stays at 0. Left wins over
// right and top over bottom if both are given. An area of 195 x 45 with left and top gives (-97.5,
// 22.5).
XVector3 Q7_StaticText::OneLinePosition(const XVector2f& area) const {
  XVector3 p{0, 0, 0};
  if (m_Justification & kJustifyLeft)
    p.x = -area.x / 2;
  else if (m_Justification & kJustifyRight)
    p.x = area.x / 2;
  if (m_Justification & kJustifyTop)
    p.y = area.y / 2;
  else if (m_Justification & kJustifyBottom)
    p.y = -area.y / 2;
  return p;
}

void Q7_StaticText::SizeZone(const XVector2f& size) {
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
}

// Makes what is still missing and leaves existing children as they are, so it can be called again.
// Initialize calls it first; ApplyText and ApplySize call it when there is no text child yet.
void Q7_StaticText::CreateControls() {
  const XVector2f size = GetSize();
  const XVector2f area = GetTextArea();
  IXResourceInstance* node = GetNode();
  if (!m_OneLineText && !m_AreaText) {
    const XColor4ub colour = StateColour(0), shadow = StateColour(1);
    if (UsesAreaText()) {
      m_AreaText = Q7_LimitedAreaText::Create(m_Text.c_str(), area.x, area.y, m_Justification, GetTextLayer(),
                                              GetSubTextSize(), GetTextSize(), colour, shadow, true, node,
                                              m_FitMode == kFitArea ? Q7_LimitedAreaText::kNoLineLimit : 1);
      if (m_AreaText) {
        // Set before Initialize, so the callback is already in place for any layout done there.
        m_AreaText->SetLayoutCallback(m_LayoutCallback.Get());
        m_AreaText->Initialize();
        m_AreaText->PostInitialize();
        AppendTask(this, m_AreaText.Get());
      }
    } else {
      // Both text sizes are capped by the height of the area, so that a line does not outgrow it:
      // in an area 45 high, sizes 60 and 30 become 45 and 30.
      m_OneLineText = LimitedSizeText::Create(m_Text.c_str(), GetTextLayer(), OneLinePosition(area), colour, shadow,
                                              area.x, std::min(area.y, GetTextSize()),
                                              std::min(area.y, GetSubTextSize()));
      if (m_OneLineText) {
        m_OneLineText->Initialize();
        m_OneLineText->PostInitialize();
        AppendTask(this, m_OneLineText.Get());
        m_OneLineText->SetJustification(m_Justification);
        if (node) m_OneLineText->AttachTo(node);
        m_OneLineText->SetVisible(IsVisible());
      }
    }
  }
  if (!m_Box && HasBox()) {
    m_Box = MenuBox::Create(static_cast<int32_t>(m_BoxStyle));
    if (m_Box) {
      m_Box->SetLayer(m_RenderLayer);
      ApplyBoxLooks();
      m_Box->Initialize();
      AppendTask(this, m_Box.Get());
      if (node) m_Box->AttachTo(node);
      m_Box->SetPosition(0, 0, 0);
      m_Box->SetSize(size.x, size.y);
      m_Box->SetVisible(IsVisible());
      // The box hangs under the tilted node: turned back, it shows the window's own tilt.
      m_Box->SetRotation(m_Rotation - m_TextTilt);
    }
  }
  // The node carries the text's tilt and passes it on to what is attached. With a rotation of 10
  // and a tilt of 4, the box adds its own 6 and stands at 10.
  if (node) node->SetOrientation({0, 0, m_TextTilt}, false);
  SizeZone(size);
  SetFingerPointsOffset(kZoneMain, 0, 0);
  // The children were made from the current values, so nothing is left pending. When ApplyText
  // leads here, the size, colour, layer and position steps that follow it in GraphicUpdate find
  // their bits cleared and are skipped for that frame.
  m_ChangeFlags &= ~kAllChanges;
}

// ---- The graphic update ------------------------------------------------------------------------

uint32_t Q7_StaticText::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  // Comparing the zone with the flag toggles it once when a press starts and once when it ends,
  // not on every frame in between.
  if (IsClickable() && IsFingerPointsActive(kZoneMain) != HasFlag(kFlagPressed, false)) {
    ToggleFlag(kFlagPressed);
    m_ChangeFlags |= kLooksChanged | kSizeChanged;
  }
  if (m_Anchor.TakeAnyChange()) {
    if (m_Anchor.TakePositionChange()) m_ChangeFlags |= kPositionChanged;
    if (m_Anchor.TakeSizeChange()) m_ChangeFlags |= kSizeChanged;
    if (m_Anchor.TakeTextSizeChange() || m_Anchor.TakeSubTextSizeChange()) m_ChangeFlags |= kTextSizeChanged;
  }
  // kShownState remembers the visibility last seen. A mismatch flips it and raises the change
  // once, however the window came to be shown or hidden.
  if (IsVisible() != ((m_ChangeFlags & kShownState) != 0)) {
    m_ChangeFlags ^= kShownState;
    m_ChangeFlags |= kVisibilityChanged;
  }
  const bool disabled = HasFlag(kFlagDisabled, true);
  // One side says disabled and the other enabled, so equal values mean the state has moved: a
  // disabled control whose bit is still set has it cleared here.
  if (disabled == ((m_ChangeFlags & kEnabledState) != 0)) {  // the enabled state changed
    m_ChangeFlags ^= kEnabledState;
    m_ChangeFlags |= kLooksChanged;
  }
  // The order matters. Text goes first because it may create the children. Size and justification
  // raise kPositionChanged, which the last step uses up in the same frame.
  if (m_ChangeFlags & kShownState) {
    if (m_ChangeFlags & kTextChanged) ApplyText();
    if (m_ChangeFlags & (kSizeChanged | kTextSizeChanged)) ApplySize();
    if (m_ChangeFlags & kJustificationChanged) ApplyJustification();
    if (m_ChangeFlags & kLooksChanged) ApplyColours();
    if (m_ChangeFlags & kLayerChanged) ApplyRenderLayer();
    if (m_ChangeFlags & kPositionChanged) ApplyPosition();
  }
  // Kept outside the test above because hiding has to reach the children too.
  if (m_ChangeFlags & kVisibilityChanged) ApplyVisibility();
  EnableFingerPoints(kZoneMain, !disabled && IsVisible());
  return 0;
}

void Q7_StaticText::ApplyText() {
  m_ChangeFlags &= ~kTextChanged;
  if (m_OneLineText) {
    m_OneLineText->SetText(m_Text.c_str());
    m_OneLineText->Rebuild();
  } else if (m_AreaText) {
    m_AreaText->SetText(m_Text.c_str());
  } else {
    CreateControls();
  }
}

void Q7_StaticText::ApplySize() {
  // Without a text child there is nothing to resize. CreateControls works from the current size
  // and clears the pending bits itself.
  if (!m_OneLineText && !m_AreaText) {
    CreateControls();
    return;
  }
  const XVector2f size = GetSize();
  const XVector2f area = GetTextArea();
  if (m_OneLineText) {
    const bool widthChanged = m_OneLineText->GetWidthLimit() != area.x;
    if (widthChanged) m_OneLineText->SetWidthLimit(area.x);
    // SetScaleRange stands first so that it runs whether or not the width changed. Only when it
    // returns false does a changed width get a rebuild of its own.
    if (!m_OneLineText->SetScaleRange(std::min(area.y, GetSubTextSize()), std::min(area.y, GetTextSize())) &&
        widthChanged)
      m_OneLineText->Rebuild();
  }
  if (m_AreaText) {
    m_AreaText->SetMinTextSize(GetSubTextSize());
    m_AreaText->SetMaxTextSize(GetTextSize());
    m_AreaText->SetArea(area.x, area.y);
  }
  if (m_Box) m_Box->SetSize(size.x, size.y);
  SizeZone(size);
  m_ChangeFlags &= ~(kSizeChanged | kTextSizeChanged);
  // The one-line child's anchor is derived from the area, so a new size moves it as well.
  m_ChangeFlags |= kPositionChanged;
}

void Q7_StaticText::ApplyJustification() {
  if (!m_OneLineText && !m_AreaText) return;  // pending until a child exists
  m_ChangeFlags &= ~kJustificationChanged;
  m_ChangeFlags |= kPositionChanged;
  if (m_OneLineText) m_OneLineText->SetJustification(m_Justification);
  if (m_AreaText) m_AreaText->SetJustification(m_Justification);
}

void Q7_StaticText::ApplyColours() {
  m_ChangeFlags &= ~kLooksChanged;
  const XColor4ub colour = StateColour(0), shadow = StateColour(1);
  if (m_OneLineText) {
    m_OneLineText->SetColour(colour);
    m_OneLineText->SetShadowColour(shadow);
  }
  if (m_AreaText) {
    m_AreaText->SetColour(colour);
    m_AreaText->SetShadowColour(shadow);
  }
  ApplyBoxLooks();
}

// CreateControls also calls this before it initialises the box, so the box starts out with the
// right style and states.
void Q7_StaticText::ApplyBoxLooks() {
  if (!m_Box) return;
  m_Box->SetStyle(static_cast<int32_t>(m_BoxStyle));
  m_Box->SetDisabled(HasFlag(kFlagDisabled, true));
  m_Box->SetPressed(HasFlag(kFlagPressed, true));
  m_Box->SetSelected(HasFlag(kFlagSelected, true));
}

// The text layer is worked out afresh because it depends on the box: render layer 10 puts the box
// at 10 and the text at 11, or the text at 10 if there is no box.
void Q7_StaticText::ApplyRenderLayer() {
  m_ChangeFlags &= ~kLayerChanged;
  if (m_Box) m_Box->SetLayer(m_RenderLayer);
  if (m_OneLineText) m_OneLineText->SetLayer(GetTextLayer());
  if (m_AreaText) m_AreaText->SetLayer(GetTextLayer());
}

void Q7_StaticText::ApplyPosition() {
  m_ChangeFlags &= ~kPositionChanged;
  // Only the one-line child is anchored from here; the area child is given its area and
  // justification by the other steps.
  if (m_OneLineText) m_OneLineText->SetPosition(OneLinePosition(GetTextArea()));
}

void Q7_StaticText::ApplyVisibility() {
  m_ChangeFlags &= ~kVisibilityChanged;
  const bool visible = IsVisible();
  if (m_OneLineText) m_OneLineText->SetVisible(visible);
  if (m_AreaText) m_AreaText->SetVisible(visible);
  if (m_Box) m_Box->SetVisible(visible);
}
