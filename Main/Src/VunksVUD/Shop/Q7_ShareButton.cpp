#include "VunksVUD/Shop/Q7_ShareButton.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"

ZEL_CLASS_RECORD(Q7_ShareButton, "Q7_ShareButton", CLSID_Q7_ShareButton, &g_VunksVUDUnit, 0);
XEntityClass Q7_ShareButton::s_Class(&s_Q7_ShareButton_Record, BaseWindowSource::StaticClass(),
                                     &ZelFactory<Q7_ShareButton>);

namespace {

constexpr uint32_t kColourStandardIcon = 9;
constexpr uint32_t kJustifyCentre = 0;

}  // namespace

void ScreenControlStruct_ShareButton::Reset() {
  // The base's layer 27, intro and marker size, and these.
  BaseScreenControlStruct::Reset();
  colourSet = 2;
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  iconGraphicId = 0;
  text = nullptr;
  lookUp = 0;
  iconOption1 = 0.0f;
  iconOption2 = 1.0f;
  boxStyle = 6;
  reserved = 0;
  shown = 1;
  typeCode = kControl_ShareButton;
}

Q7_ShareButton::Q7_ShareButton() = default;

Q7_ShareButton::~Q7_ShareButton() {
  m_Box.Reset();
  m_Icon.Reset();
  m_TextWindow.Reset();
  m_Counter.Reset();
}

void Q7_ShareButton::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  m_Layer = desc.sceneBin;
  if (!desc.IsOfType(kControl_ShareButton)) return;
  const auto& d = static_cast<const ScreenControlStruct_ShareButton&>(desc);
  m_IconGraphic = d.iconGraphicId;
  m_Text = ControlParts::ResolveText(d.text, d.lookUp != 0);
  m_CoinReward = d.coinReward;
  m_BoxStyle = d.boxStyle;
  SetShown(d.shown != 0);
  AddFingerPoints(kZoneMain, false, d.callback, 0, 0, GetTextSize(), GetTextSize());
  SetCallback(d.callback);
}

void Q7_ShareButton::Initialize() {
  BaseWindowSource::Initialize();
  const bool visible = IsVisible();
  m_SeenVisible = visible;
  const XVector3 origin{0, 0, 0};
  const XVector2f none{0, 0};
  if (!m_Icon)
    m_Icon = ControlParts::MakeIcon(*this, &m_IconGraphic, 0, static_cast<uint8_t>(m_Layer + 1), origin, none,
                                    kColourStandardIcon, 0, visible);
  if (!m_TextWindow)
    m_TextWindow = ControlParts::MakeText(*this, "Text", m_Text.c_str(), kJustifyCentre,
                                          static_cast<uint8_t>(m_Layer + 2), origin, none,
                                          static_cast<uint32_t>(GetColourSet()), visible);
  if (!m_Counter) {
    ScreenControlStruct_CoinControl counter;
    counter.name = "CoinReward";
    ControlParts::Place(counter, static_cast<uint8_t>(m_Layer + 1), origin, none, static_cast<uint32_t>(GetColourSet()));
    counter.rotationMin = counter.rotationMax = 0;
    counter.textSize = GetTextSize();
    counter.amount = m_CoinReward;
    counter.mode = Q7_CoinControl::kModeGive;
    counter.shown = visible ? 1 : 0;
    ZelPtr<BaseWindow> made = AddControl(counter, GetParentScreen());
    m_Counter = ZelPtr<Q7_CoinControl>(Q7_CoinControl::Cast(made.Get()));
  }
  if (!m_Box) m_Box = ControlParts::MakeBox(*this, m_BoxStyle, ResolveSceneBin(m_Layer), visible);
  PlaceChildren();
}

void Q7_ShareButton::CleanUp() { BaseWindowSource::CleanUp(); }

void Q7_ShareButton::Activate() {
  if (HasFlag(kFlagDisabled, true)) return;
  FireFingerPoints(kZoneMain);
}

void Q7_ShareButton::OnFlagsChanged(uint32_t changed) {
  BaseWindowSource::OnFlagsChanged(changed);
  if (changed & (kFlagSelected | kFlagPressed | kFlagDisabled)) m_LooksChanged = true;
}

void Q7_ShareButton::TransferReward(Q7_ShareButton* button, Q7_CoinControl* target) {
  if (button) Q7_CoinControl::TransferTo(button->m_Counter.Get(), target, nullptr);
}

void Q7_ShareButton::PlaceChildren() {
  // The icon a square at the left end, the reward a quarter at the right, the text between.
  const XVector2f size = GetSize();
  m_PlacedSize = size;
  const float side = size.y < size.x ? size.y : size.x;
  const float reward = 0.25f * size.x;
  const float text = size.x - side - reward > 0 ? size.x - side - reward : 0;
  if (m_Icon) {
    m_Icon->SetSize(0.8f * side, 0.8f * side);
    m_Icon->SetPosition(-0.5f * size.x + 0.5f * side, 0, 0);
  }
  if (m_TextWindow) {
    m_TextWindow->SetSize(text, size.y);
    m_TextWindow->SetPosition(-0.5f * size.x + side + 0.5f * text, 0, 0);
  }
  if (m_Counter) {
    m_Counter->SetSize(reward, 0.6f * size.y);
    m_Counter->SetPosition(0.5f * size.x - 0.5f * reward, 0, 0);
  }
  if (m_Box) m_Box->SetSize(size.x, size.y);
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  SetFingerPointsOffset(kZoneMain, 0, 0);
}

uint32_t Q7_ShareButton::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  return 20;
}

uint32_t Q7_ShareButton::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  const XVector2f size = GetSize();
  if (size.x != m_PlacedSize.x || size.y != m_PlacedSize.y) PlaceChildren();
  const bool visible = IsVisible();
  const bool disabled = HasFlag(kFlagDisabled, true);
  if (visible != m_SeenVisible) {
    m_SeenVisible = visible;
    if (m_Icon) m_Icon->SetShown(visible);
    if (m_TextWindow) m_TextWindow->SetShown(visible);
    if (m_Counter) m_Counter->SetShown(visible);
    if (m_Box) m_Box->SetVisible(visible);
  }
  if (m_LooksChanged) {
    m_LooksChanged = false;
    ControlParts::ApplyBoxLooks(m_Box.Get(), m_BoxStyle, *this);
  }
  EnableFingerPoints(kZoneMain, visible && !disabled);
  return 0;
}
