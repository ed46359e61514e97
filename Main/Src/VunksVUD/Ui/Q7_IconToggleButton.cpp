/*
 * Runs a two-state control: a main box with icon, mark and title on the left, and an option box
 * showing the red or green state's text on the right, or just the main box with icon and mark when
 * m_IconOnly is set. Setters raise bits in m_Dirty and GraphicUpdate serves them. Layout computes
 * a size and centre for each part, CreateParts makes the parts from these, and ApplySizes moves
 * existing ones. The existence of m_Icon stands for the parts having been made.
 */
#include "VunksVUD/Ui/Q7_IconToggleButton.h"

#include <utility>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/WidgetRecords.h"

ZEL_CLASS_RECORD(Q7_IconToggleButton, "Q7_IconToggleButton", CLSID_Q7_IconToggleButton, &g_VunksVUDUnit, 0);
XEntityClass Q7_IconToggleButton::s_Class(&s_Q7_IconToggleButton_Record, BaseWindowSource::StaticClass(),
                                          &ZelFactory<Q7_IconToggleButton>);

namespace {
constexpr int32_t kColourSet_TextButton = 2;
}  // namespace

Q7_IconToggleButton::Q7_IconToggleButton() = default;

Q7_IconToggleButton::~Q7_IconToggleButton() {
  m_MainBox.Reset();
  m_OptionBox.Reset();
  m_Icon.Reset();
  m_Mark.Reset();
  m_TitleText.Reset();
  m_OptionText.Reset();
}

ZelPtr<Q7_IconToggleButton> Q7_IconToggleButton::Create(ScreenControlStruct_IconToggleButton& desc) {
  ZelPtr<Q7_IconToggleButton> toggle;
  // A failed creation returns an empty pointer, whatever the helper has left in the local one.
  if (!CreateControlOfClass(toggle, desc, kControl_IconToggleButton, CLSID_Q7_IconToggleButton)) return {};
  return toggle;
}

XString Q7_IconToggleButton::Resolve(const char* text, bool lookUp) { return ControlParts::ResolveText(text, lookUp); }

void Q7_IconToggleButton::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  // The cast is valid only for this record type; with another, only the base's setup takes effect.
  if (!desc.IsOfType(kControl_IconToggleButton)) return;
  const auto& d = static_cast<const ScreenControlStruct_IconToggleButton&>(desc);
  // A provisional zone: it takes the control's size when the parts are made.
  const float textSize = GetTextSize();
  AddFingerPoints(kZoneMain, false, d.callback, 0, 0, textSize, textSize);
  SetCallback(d.callback);
  m_Title = Resolve(d.title, d.titleIsKey != 0);
  m_RedText = Resolve(d.redText, d.redIsKey != 0);
  m_GreenText = Resolve(d.greenText, d.greenIsKey != 0);
  // Any state but green shows red, as SetState keeps to the two.
  m_State = d.state == 1 ? 1 : 0;
  m_Layer = d.sceneBin;
  m_IconId = d.iconId;
  m_IconScale = d.iconScale;
  m_BoxStyle = d.boxStyle;
  m_IconColourSet = d.iconColourSet;
  m_IconOnly = d.iconOnly != 0;
  // The scale bit is not needed beside kSizeChanged, as either one leads to Layout.
  m_Dirty |= kTitleChanged | kLooksChanged | kVisibilityChanged | kSizeChanged | kTextSizeChanged | kIconChanged |
             kStateChanged;
  m_Shown = d.shown != 0;
  m_Dirty = m_Shown ? (m_Dirty | kShownState) : (m_Dirty & ~kShownState);
}

void Q7_IconToggleButton::ColourSetHasChanged() { m_Dirty |= kLooksChanged; }

void Q7_IconToggleButton::OnFlagsChanged(uint32_t changed) {
  BaseWindowSource::OnFlagsChanged(changed);
  if (changed & (kFlagSelected | kFlagPressed | kFlagDisabled)) m_Dirty |= kLooksChanged;
}

// ---- Setters -----------------------------------------------------------------------------------

void Q7_IconToggleButton::SetState(int32_t state) {
  // Values other than 0 and 1 are ignored rather than clamped: a call with 2 leaves a green
  // control green and raises no bit.
  if ((state != 0 && state != 1) || state == m_State) return;
  m_State = state;
  m_Dirty |= kStateChanged;
}

void Q7_IconToggleButton::SetBoxStyle(int32_t style) {
  if (style == m_BoxStyle) return;
  m_BoxStyle = style;
  m_Dirty |= kLooksChanged;
}

void Q7_IconToggleButton::SetIconScale(float scale) {
  if (scale == m_IconScale) return;
  m_IconScale = scale;
  m_Dirty |= kIconScaleChanged;
}

void Q7_IconToggleButton::SetTitle(const char* text, bool lookUp) {
  XString resolved = Resolve(text, lookUp);
  if (resolved == m_Title) return;
  m_Title = resolved;
  // An empty title moves the icon to the middle of the main box, so a new title may call for a new
  // layout as well as new words.
  m_Dirty |= kTitleChanged | kSizeChanged;
}

void Q7_IconToggleButton::SetIcon(int32_t graphicId) {
  if (graphicId == m_IconId) return;
  m_IconId = graphicId;
  m_Dirty |= kIconChanged;
}

// ---- Layout ------------------------------------------------------------------------------------

void Q7_IconToggleButton::Layout() {
  const XVector2f size = GetSize();
  const float W = size.x, H = size.y;
  const float s = m_IconScale * H;
  // The title and option places are left untouched in this form, since CreateParts makes no title,
  // option text or option box for it.
  if (m_IconOnly) {
    m_MainBoxPlace = {{W, H}, {0, 0, 0}};
    m_IconPlace = {{s, s}, {0, 0, 0}};
    m_MarkPlace = {{s / 2, s / 2}, {0, 0, 0}};
    return;
  }
  const float m = 0.1f * H;
  const float bw = 0.6f * W - 0.5f * m;
  const float ow = W - bw - 0.5f * m;
  m_MainBoxPlace = {{bw, H}, {-(W - bw) / 2, 0, 0}};
  m_OptionBoxPlace = {{ow, H}, {(W - ow) / 2, 0, 0}};
  if (m_Title.IsEmpty()) {
    m_TitlePlace = {{0, 0}, {0, 0, 0}};
    m_IconPlace = {{s, s}, m_MainBoxPlace.centre};
  } else {
    // The icon is centred on the control's left edge, so half of it reaches into the box. In the
    // 400 by 50 example the title starts where the icon ends, at -175, and is 237.5 - 10 - 25 =
    // 202.5 wide, ending at 27.5, two margins short of the box's edge.
    const float tw = bw - 2 * m - s / 2;
    m_TitlePlace = {{tw, H - m}, {-W / 2 + s / 2 + tw / 2, 0, 0}};
    m_IconPlace = {{s, s}, {-W / 2, 0, 0}};
  }
  m_MarkPlace = {{s / 2, s / 2}, m_IconPlace.centre};
  // The option text is one margin smaller than its box both ways, so 155 by 45 inside 160 by 50,
  // with 2.5 free on each side.
  m_OptionPlace = {{ow - m, H - m}, {(W - ow) / 2, 0, 0}};
}

// Makes the parts that are missing, so it may be called again. It reads the places, so Layout must
// have run first, as it does in GraphicUpdate.
void Q7_IconToggleButton::CreateParts() {
  const bool visible = IsVisible();
  const auto placeBox = [](MenuBox* box, const Place& place) {
    if (!box) return;
    box->SetPosition(place.centre.x, place.centre.y, place.centre.z);
    box->SetSize(place.size.x, place.size.y);
  };
  if (!m_Icon)
    m_Icon = ControlParts::MakeIcon(*this, &m_IconId, 0, static_cast<uint8_t>(m_Layer + 1), m_IconPlace.centre,
                                    m_IconPlace.size, static_cast<uint32_t>(m_IconColourSet), 0, visible);
  if (!m_Mark) {
    // MakeIcon takes the address of the frame id, so the id for the present state is put into the
    // member first.
    m_MarkFrame = MarkGraphic();
    // The mark is drawn over the icon it marks, so it lies one layer above it: within one layer
    // the order of two graphics is not fixed (the keyboard icon covered its cross).
    m_Mark = ControlParts::MakeIcon(*this, &m_MarkFrame, 0, static_cast<uint8_t>(m_Layer + 2), m_MarkPlace.centre,
                                    m_MarkPlace.size, static_cast<uint32_t>(m_IconColourSet), 0, visible);
    if (m_Mark) m_Mark->SetName("MarkGFX");
  }
  if (!m_MainBox) {
    m_MainBox = ControlParts::MakeBox(*this, m_BoxStyle, ResolveSceneBin(m_Layer), visible);
    // MakeBox is given no position or size, unlike the calls for icons and texts, so the box is
    // placed in a step of its own.
    placeBox(m_MainBox.Get(), m_MainBoxPlace);
  }
  if (!m_IconOnly) {
    if (!m_TitleText)
      m_TitleText = ControlParts::MakeText(*this, "Text", m_Title.c_str(), 0, static_cast<uint8_t>(m_Layer + 2),
                                           m_TitlePlace.centre, m_TitlePlace.size, kColourSet_TextButton, visible);
    if (!m_OptionText)
      m_OptionText =
          ControlParts::MakeText(*this, "OptionText", OptionTextNow().c_str(), 0, static_cast<uint8_t>(m_Layer + 2),
                                 m_OptionPlace.centre, m_OptionPlace.size, kColourSet_TextButton, visible);
    if (!m_OptionBox) {
      m_OptionBox = ControlParts::MakeBox(*this, OptionBoxStyle(), ResolveSceneBin(m_Layer), visible);
      placeBox(m_OptionBox.Get(), m_OptionBoxPlace);
    }
  }
  ApplyBoxLooks();
  SetFingerPointsOffset(kZoneMain, 0, 0);
  SetFingerPointsWidth(kZoneMain, GetSize().x);
  SetFingerPointsHeight(kZoneMain, GetSize().y);
  // The parts were made from the current values, so every bit outside kCachedStates is dropped,
  // and with it the changes those bits stood for.
  m_Dirty &= kCachedStates;
}

void Q7_IconToggleButton::ApplyBoxLooks() {
  ControlParts::ApplyBoxLooks(m_MainBox.Get(), m_BoxStyle, *this);
  ControlParts::ApplyBoxLooks(m_OptionBox.Get(), OptionBoxStyle(), *this);
}

// Serves both a new icon and a new state, because the mark's frame is fetched anew each time.
// Clearing kIconChanged here keeps GraphicUpdate from repeating the work when both bits are set in
// one pass.
void Q7_IconToggleButton::ApplyFrames() {
  m_MarkFrame = MarkGraphic();
  if (m_Icon) m_Icon->SetFrameIds(&m_IconId, 1);
  if (m_Mark) m_Mark->SetFrameIds(&m_MarkFrame, 1);
  m_Dirty &= ~kIconChanged;
}

// After a size change the boxes take their new centres as well as their new sizes, so that
// they stay side by side on the control.
void Q7_IconToggleButton::ApplySizes() {
  // Pairs each text with its place so that one loop serves both. In the icon-only form the title
  // and option text are null and are skipped.
  for (auto [text, place] : {std::pair{m_TitleText.Get(), &m_TitlePlace}, std::pair{m_OptionText.Get(), &m_OptionPlace}}) {
    if (!text) continue;
    text->SetTextSize(GetTextSize());
    text->SetSubTextSize(GetSubTextSize());
    text->SetPosition(place->centre.x, place->centre.y, place->centre.z);
    text->SetSize(place->size.x, place->size.y);
    text->SetJustification(0);
    text->SetBoxStyle(0);
  }
  for (auto [graphic, place] : {std::pair{m_Icon.Get(), &m_IconPlace}, std::pair{m_Mark.Get(), &m_MarkPlace}}) {
    if (!graphic) continue;
    graphic->SetPosition(place->centre.x, place->centre.y, place->centre.z);
    graphic->SetSize(place->size.x, place->size.y);
    graphic->SetAlignment(0);
  }
  for (auto [box, place] : {std::pair{m_MainBox.Get(), &m_MainBoxPlace}, std::pair{m_OptionBox.Get(), &m_OptionBoxPlace}}) {
    if (!box) continue;
    box->SetPosition(place->centre.x, place->centre.y, place->centre.z);
    box->SetSize(place->size.x, place->size.y);
  }
  // The touch zone covers the control's whole size, not just the boxes, and has to follow it here
  // as it does in CreateParts.
  SetFingerPointsWidth(kZoneMain, GetSize().x);
  SetFingerPointsHeight(kZoneMain, GetSize().y);
}

void Q7_IconToggleButton::ApplyVisibility() {
  const bool visible = IsVisible();
  if (m_MainBox) m_MainBox->SetVisible(visible);
  if (m_OptionBox) m_OptionBox->SetVisible(visible);
  // The casts give the graphics and the texts one common type for the list. Boxes are handled
  // apart, as they are switched by SetVisible instead of SetShown.
  for (BaseWindow* part : {static_cast<BaseWindow*>(m_Icon.Get()), static_cast<BaseWindow*>(m_Mark.Get()),
                           static_cast<BaseWindow*>(m_TitleText.Get()), static_cast<BaseWindow*>(m_OptionText.Get())})
    if (part) part->SetShown(visible);
}

// ---- The graphic update ------------------------------------------------------------------------

uint32_t Q7_IconToggleButton::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  ControlParts::TrackWindow(*this, m_Dirty);
  if (m_Dirty & kIconScaleChanged) m_Dirty |= kSizeChanged;
  if (m_Dirty & (kSizeChanged | kIconScaleChanged)) {
    // Only the scale bit is cleared; kSizeChanged stays set so that the new places reach the parts
    // further down.
    m_Dirty &= ~kIconScaleChanged;
    Layout();
  }
  if (m_Dirty & kTitleChanged) {
    if (m_IconOnly)
      m_Dirty &= ~kTitleChanged;  // no title to show
    else if (m_TitleText) {
      m_TitleText->SetText(m_Title.c_str(), false);
      m_Dirty &= ~kTitleChanged;
    } else {
      // First pass with a title area: the places have just been computed, and the parts take
      // title, state and colours as they are now.
      CreateParts();
    }
  }
  if (m_Dirty & kStateChanged) {
    if (m_OptionText) m_OptionText->SetText(OptionTextNow().c_str(), false);
    // The option box's style is asked for again with the looks, so the box follows the new state.
    // If no parts exist yet the bit can still be cleared, because CreateParts reads the state
    // itself.
    ApplyBoxLooks();
    if (m_Icon) ApplyFrames();
    m_Dirty &= ~kStateChanged;
  }
  if ((m_Dirty & kIconChanged) && m_Icon) ApplyFrames();
  if (m_Dirty & (kSizeChanged | kTextSizeChanged)) {
    // The icon-only form gets its parts here on the first pass, since the title step above does
    // not create them.
    if (!m_Icon)
      CreateParts();
    else
      ApplySizes();
    m_Dirty &= ~(kSizeChanged | kTextSizeChanged);
  }
  if (m_Dirty & kLooksChanged) {
    m_Dirty &= ~kLooksChanged;
    if (m_Icon) {
      // Both texts go back to the fixed text-button colour set, while the icon and the mark share
      // m_IconColourSet. Before the parts exist the bit is simply dropped, as CreateParts passes
      // the same sets.
      if (m_TitleText) m_TitleText->SetColourSet(kColourSet_TextButton);
      if (m_OptionText) m_OptionText->SetColourSet(kColourSet_TextButton);
      m_Icon->SetColourSet(m_IconColourSet);
      if (m_Mark) m_Mark->SetColourSet(m_IconColourSet);
      ApplyBoxLooks();
    }
  }
  if (m_Dirty & kVisibilityChanged) {
    m_Dirty &= ~kVisibilityChanged;
    if (m_Icon) ApplyVisibility();
  }
  // The parts are placed relative to the control's centre, so a move of the control alone asks
  // nothing of them.
  m_Dirty &= ~ControlParts::kPosition;
  // Evaluated on every pass, so the zone accepts touches only while the control is visible and not
  // disabled.
  EnableFingerPoints(kZoneMain, IsVisible() && !HasFlag(kFlagDisabled, true));
  return 0;
}
