#include "VunksVUD/Shop/Q7_CoinControl.h"

#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"

ZEL_CLASS_RECORD(Q7_CoinControl, "Q7_CoinControl", CLSID_Q7_CoinControl, &g_VunksVUDUnit, 0);
XEntityClass Q7_CoinControl::s_Class(&s_Q7_CoinControl_Record, BaseWindowSource::StaticClass(),
                                     &ZelFactory<Q7_CoinControl>);

namespace {

constexpr uint32_t kColourStandardIcon = 9;
// Left-justified beside the icon.
constexpr uint32_t kJustifyLeft = 4;

bool Gives(int32_t mode) { return mode == Q7_CoinControl::kModeGive || mode == Q7_CoinControl::kModeGiveCrate; }

}  // namespace

void ScreenControlStruct_CoinControl::Reset() {
  BaseScreenControlStruct::Reset();
  colourSet = 2;
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  stepIntervalMs = 30;
  amount = 0;
  option1 = 0;
  scale = 1.0f;
  mode = 0;
  shown = 1;
  option2 = 0;
  typeCode = kControl_CoinControl;
}

Q7_CoinControl::Q7_CoinControl() = default;

Q7_CoinControl::~Q7_CoinControl() {
  m_Target.Reset();
  m_Next.Reset();
  m_Icon.Reset();
  m_Text.Reset();
}

void Q7_CoinControl::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  m_Layer = desc.sceneBin;
  if (!desc.IsOfType(kControl_CoinControl)) return;
  const auto& d = static_cast<const ScreenControlStruct_CoinControl&>(desc);
  m_StepInterval = d.stepIntervalMs;
  m_Mode = d.mode;
  m_Amount = d.amount;
  // Every counter stands at its amount until coins are moved.
  m_Goal = m_Amount;
  SetShown(d.shown != 0);
  if (d.callback) {
    AddFingerPoints(kZoneMain, true, d.callback, 0, 0, GetTextSize(), GetTextSize());
    SetCallback(d.callback);
  }
}

void Q7_CoinControl::Initialize() {
  BaseWindowSource::Initialize();
  if (m_Mode == kModeBalance)
    if (const CommonGameData* common = CommonGameData::GetInstance()) m_Amount = m_Goal = static_cast<int32_t>(common->GetCoins());
  m_ShownText = ShownText();
  const bool visible = IsVisible();
  m_SeenVisible = visible;
  const XVector3 origin{0, 0, 0};
  const XVector2f none{0, 0};
  if (!m_Icon)
    m_Icon = ControlParts::MakeIcon(*this, &m_IconGraphic, 0, static_cast<uint8_t>(m_Layer + 1), origin, none,
                                    kColourStandardIcon, 0, visible);
  if (!m_Text)
    m_Text = ControlParts::MakeText(*this, "CoinText", m_ShownText.c_str(), kJustifyLeft,
                                    static_cast<uint8_t>(m_Layer + 2), origin, none, static_cast<uint32_t>(GetColourSet()), visible);
  PlaceChildren();
}

void Q7_CoinControl::CleanUp() {
  m_Target.Reset();
  m_Next.Reset();
  BaseWindowSource::CleanUp();
}

XString Q7_CoinControl::ShownText() const {
  char text[24];
  std::snprintf(text, sizeof text, Gives(m_Mode) ? "+%d!" : "%d", m_Amount);
  return XString(text);
}

void Q7_CoinControl::TransferTo(Q7_CoinControl* counter, Q7_CoinControl* target, Q7_CoinControl* next) {
  if (!counter || counter->m_CountingDown) return;
  if (counter->m_Amount == 0 && counter->m_Goal == 0) {
    // Nothing to pay: the next counter's coins still reach the total.
    if (next && next != counter) TransferTo(next, target, nullptr);
    return;
  }
  counter->m_Target = ZelPtr<Q7_CoinControl>(target != counter ? target : nullptr);
  counter->m_Next = ZelPtr<Q7_CoinControl>(next != counter ? next : nullptr);
  if (counter->m_Target) counter->m_Target->m_Goal += counter->m_Amount;
  counter->m_Goal = 0;
  counter->m_CountingDown = true;
}

void Q7_CoinControl::Step() {
  if (m_CountingDown) {
    if (m_Amount > 0)
      --m_Amount;
    else if (m_Amount < 0)
      ++m_Amount;
    if (m_Amount == 0) {
      m_CountingDown = false;
      // The next counter pays into the same target once this one is done.
      const ZelPtr<Q7_CoinControl> target = m_Target, next = m_Next;
      m_Target.Reset();
      m_Next.Reset();
      if (next) TransferTo(next.Get(), target.Get(), nullptr);
    }
    return;
  }
  if (m_Mode != kModeTotal) return;
  if (m_Amount < m_Goal)
    ++m_Amount;
  else if (m_Amount > m_Goal)
    --m_Amount;
}

uint32_t Q7_CoinControl::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  if (m_Mode == kModeBalance) {
    if (const CommonGameData* common = CommonGameData::GetInstance()) m_Amount = m_Goal = static_cast<int32_t>(common->GetCoins());
    return 20;
  }
  if (!m_HasLastStep || timeMs < m_LastStep) {
    m_HasLastStep = true;
    m_LastStep = timeMs;
    return 20;
  }
  if (m_StepInterval <= 0) {
    m_LastStep = timeMs;
    Step();
    return 20;
  }
  const auto interval = static_cast<uint32_t>(m_StepInterval);
  while (timeMs - m_LastStep >= interval) {
    m_LastStep += interval;
    if (!IsCounting()) {
      m_LastStep = timeMs - (timeMs - m_LastStep) % interval;
      break;
    }
    Step();
  }
  return 20;
}

void Q7_CoinControl::PlaceChildren() {
  // The icon is a square at the left end, the number fills the rest.
  const XVector2f size = GetSize();
  m_PlacedSize = size;
  const float side = size.y < size.x ? size.y : size.x;
  if (m_Icon) {
    m_Icon->SetSize(side, side);
    m_Icon->SetPosition(-0.5f * size.x + 0.5f * side, 0, 0);
  }
  if (m_Text) {
    m_Text->SetSize(size.x - side, size.y);
    m_Text->SetPosition(0.5f * side, 0, 0);
  }
}

uint32_t Q7_CoinControl::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  const XVector2f size = GetSize();
  if (size.x != m_PlacedSize.x || size.y != m_PlacedSize.y) PlaceChildren();
  const XString shown = ShownText();
  if (!(shown == m_ShownText)) {
    m_ShownText = shown;
    if (m_Text) m_Text->SetText(m_ShownText.c_str(), false);
  }
  const bool visible = IsVisible();
  if (visible != m_SeenVisible) {
    m_SeenVisible = visible;
    if (m_Icon) m_Icon->SetShown(visible);
    if (m_Text) m_Text->SetShown(visible);
  }
  return 0;
}
