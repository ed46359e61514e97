/*
 * Splits a grid cell into two touchable halves and keeps their boxes, indicator and texts in step
 * with the cell's size, state and flags. Setup only stores the texts and the starting state;
 * OnSizeChanged makes the parts and places them from the measures that LayOutHalves leaves in the
 * members. SetState and touches on the right half are recorded as bits in m_ChangeBits, which
 * GraphicUpdate turns into new looks and text before it hands over to the base.
 */
#include "VunksVUD/Ui/Q7_ToggleGridItem.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_ToggleGridItem, "Q7_ToggleGridItem", CLSID_Q7_ToggleGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_ToggleGridItem::s_Class(&s_Q7_ToggleGridItem_Record, BaseGridItem::StaticClass(),
                                        &ZelFactory<Q7_ToggleGridItem>);

namespace {
// The option text needs a layer above the indicator it stands on. The title has only its half box
// beneath it, so it can share the indicator's layer.
constexpr uint8_t kBoxLayer = 28, kIndicatorLayer = 29, kTitleLayer = 29, kOptionLayer = 30;
constexpr uint32_t kTitleColourSet = 2;
}  // namespace

Q7_ToggleGridItem::Q7_ToggleGridItem() = default;

// The boxes are child tasks and the texts child windows: they go with the tree.
Q7_ToggleGridItem::~Q7_ToggleGridItem() = default;

ZelPtr<Q7_ToggleGridItem> Q7_ToggleGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_ToggleGridItem, kGrid_Toggle, desc);
  // Cast is a dynamic_cast, so a null cell from CreateCell comes out as an empty pointer rather
  // than a wrong one.
  return ZelPtr<Q7_ToggleGridItem>(Cast(cell.Get()));
}

void Q7_ToggleGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  // A record of another type gives null here; the cell then keeps the base's settings, and its
  // title, texts and state stay as they were.
  const auto* d = dynamic_cast<const GridItemStruct_Toggle*>(desc);
  if (!d) return;
  m_Title = LookUpText(d->title, d->titleIsKey != 0);
  m_StateTexts[0] = LookUpText(d->offText, d->offTextIsKey != 0);
  m_StateTexts[1] = LookUpText(d->onText, d->onTextIsKey != 0);
  // Starting values for CreateTexts; PlaceTexts reads the size afresh at each size or text-size
  // change.
  m_TitleTextSize = m_OptionTextSize = GetTextSize();
  // A record's state other than on is taken as off.
  m_State = d->initialState == 1 ? 1 : 0;
}

void Q7_ToggleGridItem::Initialize() {
  BaseGridItem::Initialize();
  // The 10 by 10 size holds only until SizeHalfZones gives the zone half of the scaled cell.
  AddFingerPoints(kZoneRight, false, ZelPtr<FrontEndCallback>(), 0, 0, 10, 10);
}

// The callback also decides whether the right half takes part at all: while zone 1 has none,
// GraphicUpdate ignores its touches, and the visibility code leaves it as it is.
void Q7_ToggleGridItem::SetZoneCallbacks(const ZelPtr<FrontEndCallback>& callback) {
  SetFingerPointsCallback(kZoneMain, callback);
  SetFingerPointsCallback(kZoneRight, callback);
}

// Nothing is drawn here. The bit waits for the next GraphicUpdate, which reads m_State at that
// time, so going from 0 to 1 and back between two updates just applies state 0 again.
void Q7_ToggleGridItem::SetState(int32_t state) {
  if ((state != 0 && state != 1) || state == m_State) return;
  m_State = state;
  m_ChangeBits |= kStateChanged;
}

uint32_t Q7_ToggleGridItem::GraphicUpdate(uint32_t timeMs) {
  // Without its children the cell takes the state up when it makes them.
  if (m_ChangeBits & kStateChanged) {
    if (m_Indicator) {
      ApplyLooks();
      UpdateOptionText();
    }
    m_ChangeBits &= ~kStateChanged;
  }
  const bool rightPressed = (m_ChangeBits & kRightHalfPressed) != 0;
  // The remembered bit is flipped only when it differs from the zone's live state, so a held touch
  // raises kLookChanged once and not at each update. If the callback is gone, a press still
  // remembered is dropped. This comes before the base's update so that the base sees the bit in
  // the same call.
  if (HasFingerPointsCallback(kZoneRight) ? IsFingerPointsActive(kZoneRight) != rightPressed : rightPressed)
    m_ChangeBits ^= kRightHalfPressed, m_ChangeBits |= kLookChanged;
  return BaseGridItem::GraphicUpdate(timeMs);
}

// ---- Layout ------------------------------------------------------------------------------------

ZelPtr<MenuBox> Q7_ToggleGridItem::MakeHalfBox(int32_t style, uint8_t layer) {
  // A box stands at the depth of its layer about the node it hangs from, so the halves hang
  // from the cell's node beside its background box: under the box's node they would stand a
  // layer's depth in front of the texts of the higher layers and hide them.
  ZelPtr<MenuBox> box = ControlParts::MakeChildBox(*this, pResource(), style, ResolveSceneBin(layer));
  // Asks for a looks pass, so that the new box takes on the cell's disabled, selected and pressed
  // state.
  if (box) m_ChangeBits |= kLookChanged;
  return box;
}

// Leaves a gap of 0.15 of the height between the halves. A cell of 200 by 40 has a gap of 6, so
// each half is 97 wide, with centres at -51.5 and 51.5: the left box runs from -100 to -3, the
// right one from 3 to 100.
void Q7_ToggleGridItem::LayOutHalves() {
  const float w = m_Width, h = m_Height;
  const float g = 0.15f * h;
  m_HalfWidth = (w - g) / 2;
  m_LeftX = -w / 2 + m_HalfWidth / 2;
  m_RightX = w / 2 - m_HalfWidth / 2;
}

void Q7_ToggleGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  // Must come before the parts are handled, since the boxes and the texts take their widths and
  // centres from it.
  LayOutHalves();
  const float h = m_Height, c = m_HalfWidth, g = 0.15f * h;
  const bool visible = IsVisible();
  // Each box is made only while its pointer is null, so one that could not be made is tried again
  // at the next size change, and an existing one is just resized.
  if (!m_LeftBox) m_LeftBox = MakeHalfBox(kLeftBoxStyle, kBoxLayer);
  if (m_LeftBox) {
    m_LeftBox->SetSize(c, h);
    m_LeftBox->SetPosition(m_LeftX, 0, 10);
    m_LeftBox->SetVisible(visible);
  }
  if (!m_RightBox) m_RightBox = MakeHalfBox(kRightBoxStyle, kBoxLayer);
  if (m_RightBox) {
    m_RightBox->SetSize(c, h);
    m_RightBox->SetPosition(m_RightX, 0, 10);
    m_RightBox->SetVisible(visible);
  }
  if (!m_Indicator) {
    m_Indicator = MakeHalfBox(kOnStyle, kIndicatorLayer);
    // The indicator is made in the on style; this corrects it at once when the state is off.
    ApplyLooks();
  }
  if (m_Indicator) {
    // Smaller than its half by the gap in both directions: 91 by 34 inside 97 by 40 for a cell of
    // 200 by 40, which leaves a rim of 3 all round.
    m_Indicator->SetSize(c - g, h - g);
    m_Indicator->SetPosition(m_RightX, 0, 20);
    m_Indicator->SetVisible(visible);
  }
  if (!m_TitleText) CreateTexts();
  PlaceTexts();
  SizeHalfZones();
  // The touch zones ignore the gap between the boxes. At scale 1 and width 200 they are 100 wide
  // with centres at -50 and 50, so they meet in the middle of the cell.
  SetFingerPointsOffset(kZoneMain, -0.25f * m_Scale.x * m_Width, 0);
  SetFingerPointsOffset(kZoneRight, 0.25f * m_Scale.x * m_Width, 0);
}

void Q7_ToggleGridItem::SizeHalfZones() {
  // The cast gives the braced list one element type, which the loop needs to deduce it.
  for (int32_t zone : {static_cast<int32_t>(kZoneMain), kZoneRight}) {
    SetFingerPointsWidth(zone, 0.5f * m_Scale.x * m_Width);
    SetFingerPointsHeight(zone, m_Scale.y * m_Height);
  }
}

void Q7_ToggleGridItem::OnScaleChanged() {
  BaseGridItem::OnScaleChanged();
  SizeHalfZones();
}

// Setup and SetState keep m_State at 0 or 1, so the result is set 6 for off and 7 for on.
uint32_t Q7_ToggleGridItem::OptionColourSet() const {
  return m_State == 1 ? kOnColourSet : m_State == 0 ? kOffColourSet : 0;
}

void Q7_ToggleGridItem::CreateTexts() {
  const float c = m_HalfWidth, h = m_Height;
  const bool visible = IsVisible();
  auto make = [&](const char* name, float x, float textSize, uint8_t layer, uint32_t colourSet, const XString& text) {
    ScreenControlStruct_StaticText desc;
    ControlParts::FillText(desc, name, text.c_str(), 0, layer, {x, 0, 0}, {0.9f * c, 0.8f * h}, colourSet, visible);
    desc.textSize = textSize;
    // A text size of 20 gives a sub-text size of 5.
    desc.subTextSize = textSize / 4;
    return ControlParts::AddText(*this, desc);
  };
  if (!m_TitleText) m_TitleText = make("ToggleTitle", m_LeftX, m_TitleTextSize, kTitleLayer, kTitleColourSet, m_Title);
  if (!m_OptionText)
    m_OptionText =
        make("OptionTitle", m_RightX, m_OptionTextSize, kOptionLayer, OptionColourSet(), GetStateText(m_State));
}

void Q7_ToggleGridItem::PlaceTexts() {
  const bool visible = IsVisible();
  const float c = m_HalfWidth, h = m_Height;
  // Before the texts exist this is all the method does: the sizes are stored and the loop skips
  // the null pointers.
  m_TitleTextSize = m_OptionTextSize = GetTextSize();
  for (Q7_StaticText* text : {m_TitleText.Get(), m_OptionText.Get()}) {
    if (!text) continue;
    text->SetSize(0.9f * c, 0.8f * h);
    text->SetTextSize(text == m_TitleText.Get() ? m_TitleTextSize : m_OptionTextSize);
    text->SetShown(visible);
    text->SetJustification(0);
    text->SetPosition(text == m_TitleText.Get() ? m_LeftX : m_RightX, 0, 0);
  }
}

void Q7_ToggleGridItem::OnTextSizeChanged() {
  BaseGridItem::OnTextSizeChanged();
  PlaceTexts();
}

// ---- Looks -------------------------------------------------------------------------------------

void Q7_ToggleGridItem::ApplyLooks() {
  // Disabled and selected are shared by both halves, and a disabled parent disables the cell's
  // looks too. Pressed is separate: the left box follows the cell's own flag, the right box and
  // the indicator follow the remembered touch on zone 1.
  const bool parentDisabled = m_Parent && m_Parent->HasFlag(kFlagDisabled, true);
  const bool disabled = parentDisabled || HasFlag(kFlagDisabled, true);
  const bool selected = HasFlag(kFlagSelected, false);
  const bool rightPressed = (m_ChangeBits & kRightHalfPressed) != 0;
  if (m_LeftBox) {
    m_LeftBox->SetDisabled(disabled);
    m_LeftBox->SetSelected(selected);
    m_LeftBox->SetPressed(HasFlag(kFlagPressed, false));
  }
  for (MenuBox* box : {m_RightBox.Get(), m_Indicator.Get()}) {
    if (!box) continue;
    box->SetDisabled(disabled);
    box->SetSelected(selected);
    box->SetPressed(rightPressed);
  }
  if (m_Indicator) m_Indicator->SetStyle(m_State != 0 ? kOnStyle : kOffStyle);
}

void Q7_ToggleGridItem::UpdateOptionText() {
  if (!m_TitleText) {
    CreateTexts();
    // CreateTexts has just used the current state's text and colour set, so nothing is left to
    // update.
    return;
  }
  if (m_OptionText) {
    m_OptionText->SetColourSet(static_cast<int32_t>(OptionColourSet()));
    m_OptionText->SetText(GetStateText(m_State).c_str(), false);
  }
  m_TitleText->SetText(m_Title.c_str(), false);
}

void Q7_ToggleGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  ApplyLooks();
}

void Q7_ToggleGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  const bool visible = IsVisible();
  if (m_TitleText) m_TitleText->SetShown(visible);
  if (m_OptionText) m_OptionText->SetShown(visible);
  for (MenuBox* box : {m_LeftBox.Get(), m_RightBox.Get(), m_Indicator.Get()})
    if (box) box->SetVisible(visible);
  // The same callback test as in GraphicUpdate: a right half that nobody listens to is not
  // switched on by showing the cell.
  if (HasFingerPointsCallback(kZoneRight)) EnableFingerPoints(kZoneRight, visible);
}

void Q7_ToggleGridItem::UpdateTouchZone() {
  BaseGridItem::UpdateTouchZone();
  if (HasFingerPointsCallback(kZoneRight)) EnableFingerPoints(kZoneRight, IsVisible());
}
