/*
 * Runs a counter in two halves joined by the m_Pending bits. Setters, counting steps and the live
 * glide change the state and mark what changed; GraphicUpdate then brings the children up to date
 * and clears the marks. Setup marks enough for the first GraphicUpdate to compute the layout and
 * build the children. Counting moves m_Value, while the glide writes m_Text and leaves m_Value
 * alone. Live counters of one currency share s_LastShown as the starting point of their glides.
 */
#include "VunksVUD/Shop/Q7_CoinControl.h"

#include <cmath>
#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "XBase/XLog.h"
#include "XBase/ZelTime.h"

ZEL_CLASS_RECORD(Q7_CoinControl, "Q7_CoinControl", CLSID_Q7_CoinControl, &g_VunksVUDUnit, 0);
XEntityClass Q7_CoinControl::s_Class(&s_Q7_CoinControl_Record, BaseWindowSource::StaticClass(),
                                     &ZelFactory<Q7_CoinControl>);

// Indexed by m_Currency, which Setup sets to 0 or 1.
int32_t Q7_CoinControl::s_LastShown[2] = {-1, -1};

namespace {

// The icon's alignment inside its box: top and bottom, so centred on the box.
constexpr uint32_t kIconAlignment = 3;
constexpr uint32_t kJustifyCentre = 0;
// Creation sets the low eight change bits; building the children clears the low eleven.
constexpr uint32_t kCreatedBits = 0xFF, kBuiltBits = 0x7FF;

// Differs when unequal or unordered.
bool Differs(float a, float b) { return !(a == b); }

// Missing game data reads as a balance of 0.
int32_t Balance(uint32_t currency) {
  const CommonGameData* common = CommonGameData::GetInstance();
  return common ? static_cast<int32_t>(common->GetCurrencyBalance(currency)) : 0;
}

}  // namespace

void ScreenControlStruct_CoinControl::Reset() {
  BaseScreenControlStruct::Reset();
  colourSet = 2;
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  stepInterval = 30;
  startValue = 0;
  iconRotation = 0;
  iconScale = 1.0f;
  counterType = 0;
  shown = 1;
  live = 0;
  typeCode = kControl_CoinControl;
}

Q7_CoinControl::Q7_CoinControl() = default;

Q7_CoinControl::~Q7_CoinControl() {
  m_TextControl.Reset();
  m_Icon.Reset();
  m_Partner.Reset();
  m_Next.Reset();
}

void Q7_CoinControl::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  // The layer is taken from any record; the rest needs a coin-counter record, and another type
  // leaves the counter at its defaults.
  m_Layer = desc.sceneBin;
  if (!desc.IsOfType(kControl_CoinControl)) return;
  const auto& d = static_cast<const ScreenControlStruct_CoinControl&>(desc);
  // Touch zone 0 waits, off, for the first placement to size it.
  AddFingerPoints(kZoneMain, false, d.callback, 0, 0, GetTextSize(), GetTextSize());
  m_CounterType = d.counterType;
  m_IconRotation = d.iconRotation;
  m_IconScale = d.iconScale;
  m_StepInterval = d.stepInterval;
  m_Value = d.startValue;
  if (IsGain() && m_Value < 0) {
    // A gain counts down to 0: below it there is nothing to count.
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Q7_CoinControl: a negative gain (%d) counts as 0\n", m_Value);
    m_Value = 0;
  }
  // Value and target start equal, so a balance stands still until a gain raises its target.
  m_Target = m_Value;
  // These bits include text and size, which make the first GraphicUpdate run Layout and then
  // BuildChildren. Rotation is not among them: the icon's record carries it.
  m_Pending = kCreatedBits;
  SetShown(d.shown != 0);
  // kShownState is no change mark but the visibility last seen, which GraphicUpdate compares with
  // the current one.
  if (IsVisible()) m_Pending |= kShownState;
  m_Live = d.live != 0;
  m_Currency = 0;
  if (m_CounterType == kModePremium) {
    m_Live = true;
    m_Currency = 1;
  }
  // The first counter of a currency, live or not, stores the present balance, so the first glide
  // starts there and not at -1.
  if (s_LastShown[m_Currency] == -1) s_LastShown[m_Currency] = Balance(m_Currency);
}

void Q7_CoinControl::Initialize() { BaseWindowSource::Initialize(); }

void Q7_CoinControl::CleanUp() { BaseWindowSource::CleanUp(); }

// A type outside the listed ones prints in the gain form. The longest result, "+-2147483648!", has
// 13 characters and fits the buffer.
XString Q7_CoinControl::ShownText() const {
  char text[24];
  switch (m_CounterType) {
    case kModeTotal:
    case kModePremium:
      std::snprintf(text, sizeof text, "%d", m_Value);
      break;
    case kModeIconOnly:
      text[0] = 0;
      break;
    default:
      std::snprintf(text, sizeof text, "+%d!", m_Value);
      break;
  }
  return XString(text);
}

// A call adds the gain's current value to the partner's target, so call it once per gain. Example:
// a gain of 5 with a partner at 100 sets the partner's target to 105; the gain then steps down to
// 0 while the partner steps up to 105.
void Q7_CoinControl::StartCounting(Q7_CoinControl* partner, Q7_CoinControl* next) {
  // Both are tested because a balance that stands at 0 with a raised target still has to count.
  if (m_Value == 0 && m_Target == 0) {
    // Nothing to count: the next gain still reaches the partner.
    if (IsGain() && next && next != this) next->StartCounting(partner, nullptr);
    return;
  }
  // A counter passed to itself is replaced by null, since a reference to itself would keep it
  // alive.
  m_Next = ZelPtr<Q7_CoinControl>(next != this ? next : nullptr);
  m_Partner = ZelPtr<Q7_CoinControl>(partner != this ? partner : nullptr);
  // A gain counts while above 0, a balance while below its target; others never step.
  if (IsGain())
    m_Counting = m_Value > 0;
  else if (IsBalance())
    m_Counting = m_Value < m_Target;
  else
    m_Counting = false;
  if (m_Partner) {
    // The target has to grow before the partner starts: StartCounting compares value and target,
    // and at 100 of 100 it would decide not to count.
    m_Partner->m_Target += m_Value;
    m_Partner->StartCounting(nullptr, nullptr);
  }
}

// For an id set before the children exist, BuildChildren keeps it on an icon-only counter and
// replaces it on the other types.
void Q7_CoinControl::SetGraphicId(int32_t id) {
  if (id == m_GraphicId) return;
  m_GraphicId = id;
  m_Pending |= kGraphic;
}

void Q7_CoinControl::SetIconRotation(float rotation) {
  if (!Differs(rotation, m_IconRotation)) return;
  m_IconRotation = rotation;
  m_Pending |= kRotation;
}

void Q7_CoinControl::SetCounterType(uint32_t type) {
  if (type == m_CounterType) return;
  m_CounterType = type;
  m_Pending |= kLayout;
}

void Q7_CoinControl::SetIconScale(float scale) {
  if (!Differs(scale, m_IconScale)) return;
  m_IconScale = scale;
  m_Pending |= kLayout;
}

void Q7_CoinControl::SetLayer(uint8_t layer) {
  if (layer == m_Layer) return;
  m_Layer = layer;
  m_Pending |= kLayer;
}

void Q7_CoinControl::Step(uint32_t timeMs) {
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFFFB to 5 is 10 ms. One
  // call makes at most one step, so a long pause is not caught up.
  if (timeMs - m_LastStepTime < m_StepInterval) return;
  char text[24];
  if (IsGain()) {
    --m_Value;
    std::snprintf(text, sizeof text, "+%d!", m_Value);
    m_Text = text;
    if (m_Value <= 0) {
      m_Counting = false;
      // The local references keep both counters alive while m_Next is dropped and the next gain
      // starts with the same partner.
      const ZelPtr<Q7_CoinControl> next = m_Next, partner = m_Partner;
      m_Next.Reset();
      if (next) next->StartCounting(partner.Get(), nullptr);
    }
  } else if (IsBalance()) {
    ++m_Value;
    std::snprintf(text, sizeof text, "%d", m_Value);
    m_Text = text;
    if (m_Value >= m_Target) m_Counting = false;
  }
  m_LastStepTime = timeMs;
  m_Pending |= kText | kSize;
}

void Q7_CoinControl::UpdateLive() {
  const CommonGameData* common = CommonGameData::GetInstance();
  if (!common) return;
  const int32_t changed = common->GetCurrencyChangeTime(m_Currency);
  // A change time of -1 means there is nothing to follow.
  if (changed == -1) return;
  const uint32_t now = ZelGetTimeMs();
  if (!m_CatchUpRunning) {
    // The age test applies only to starting a glide; one that is running goes on to its end.
    if (now - static_cast<uint32_t>(changed) > kFreshChangeMs) return;
    m_CatchUpRunning = true;
    m_CatchUpStart = now;
    // Copied at the start, so another counter that finishes first and updates the shared value
    // does not make this one jump.
    m_CatchUpFrom = s_LastShown[m_Currency];
  }
  // Read on each pass, so a balance that changes during the glide moves its end point without
  // restarting it. Gliding from 100 to 400, the counter shows 250 after 1500 ms.
  const int32_t balance = Balance(m_Currency);
  int32_t shown;
  if (now - m_CatchUpStart < kGlideMs) {
    const float part = static_cast<float>(now - m_CatchUpStart) / static_cast<float>(kGlideMs);
    shown = static_cast<int32_t>(static_cast<float>(m_CatchUpFrom) +
                                 static_cast<float>(balance - m_CatchUpFrom) * part);
  } else {
    // By now the change that started the glide is at least 3000 ms old, past the 999 ms limit, so
    // it cannot start another. Keep kFreshChangeMs below kGlideMs for this to hold.
    m_CatchUpRunning = false;
    shown = balance;
    s_LastShown[m_Currency] = balance;
  }
  char text[24];
  std::snprintf(text, sizeof text, "%i", shown);
  m_Text = text;
  m_Pending |= kText;
}

uint32_t Q7_CoinControl::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  if (m_Counting) Step(timeMs);
  // Runs after Step, so during a glide the live text is the one that remains in m_Text.
  if (m_Live) UpdateLive();
  return 20;
}

// Computes the boxes and offsets only; BuildChildren or PlaceChildren hands them to the children.
// Offsets run from the counter's centre, with y upward.
void Q7_CoinControl::Layout() {
  const XVector2f size = GetSize();
  const float W = size.x, H = size.y, s = m_IconScale, m = 0.1f * H;
  m_TextBox = {W - m, H - m};
  m_IconBox = {(W - m) * s, (W - m) * s};
  m_TextOffset = {0, 0, 0};
  m_IconOffset = {0, 0, 0};
  switch (m_CounterType) {
    case kModeGive:
    case kModeGiveCrate:
    case kModeShow:
    case kModeShowAlt: {
      // The icon sits on the bottom edge, the text fills the rest above it.
      const float hi = 0.7f * H * s - 0.05f * H;
      // With H = 100 and scale 1, hi is 65: the icon spans -50 to 15 and the text the remaining 35
      // above it. A larger scale takes its height from the text.
      m_IconBox.y = hi;
      m_IconOffset.y = -H / 2 + hi / 2;
      m_TextBox.y = H - hi;
      m_TextOffset.y = hi / 2;
      break;
    }
    case kModeTotal:
    case kModePremium: {
      // The icon fills the left half, the text the right half.
      const float wi = 0.5f * W * s - 0.05f * H;
      // With W = 200, H = 100 and scale 1, wi is 95: the icon spans -100 to -5 and the text 0 to
      // 95. Both boxes grow with the scale.
      m_IconBox.x = wi;
      m_IconOffset.x = -W / 2 + wi / 2;
      m_TextBox.x = wi;
      m_TextOffset.x = wi / 2;
      break;
    }
    default:
      break;
  }
}

// Expects Layout to have filled the boxes already, which the size bit from Setup brings about
// earlier in the same GraphicUpdate.
void Q7_CoinControl::BuildChildren() {
  m_Text = m_CounterType == kModeIconOnly ? XString("") : ShownText();
  // The gains and balances of coins show the coin beside their number; the premium balance has
  // no picture of its own (the placeholder), and an icon-only counter keeps the one it was given.
  if (m_CounterType == kModePremium)
    m_GraphicId = kGraphicWip;
  else if (m_CounterType != kModeIconOnly)
    m_GraphicId = kCoinGraphic;
  const bool visible = IsVisible();
  if (!m_Icon) {
    ScreenControlStruct_StaticGraphic icon;
    icon.name = "IconGFX";
    icon.graphicIds = &m_GraphicId;
    icon.graphicCount = 1;
    // The icon lies one layer above the counter and the text two; the kLayer branch of
    // GraphicUpdate uses the same steps and must be changed with these.
    icon.sceneBin = static_cast<uint8_t>(m_Layer + 1);
    icon.width = m_IconBox.x;
    icon.height = m_IconBox.y;
    icon.x = m_IconOffset.x;
    icon.y = m_IconOffset.y;
    icon.z = m_IconOffset.z;
    icon.alignment = kIconAlignment;
    // Placed without edges: the alignment is taken inside its own box.
    icon.alignWithoutEdges = 1;
    icon.rotation = m_IconRotation;
    icon.shown = visible ? 1 : 0;
    ZelPtr<BaseWindow> made = AddControl(icon, GetParentScreen());
    m_Icon = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(made.Get()));
  }
  if (!m_TextControl) {
    ScreenControlStruct_StaticText text;
    text.name = "Text";
    text.text = m_Text.c_str();
    text.lookUp = 0;
    text.sceneBin = static_cast<uint8_t>(m_Layer + 2);
    text.width = m_TextBox.x;
    text.height = m_TextBox.y;
    text.x = m_TextOffset.x;
    text.y = m_TextOffset.y;
    text.z = m_TextOffset.z;
    text.textSize = GetTextSize();
    text.subTextSize = GetSubTextSize();
    text.justification = kJustifyCentre;
    text.shown = visible ? 1 : 0;
    ZelPtr<BaseWindow> made = AddControl(text, GetParentScreen());
    m_TextControl = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(made.Get()));
  }
  const XVector2f size = GetSize();
  SetFingerPointsOffset(kZoneMain, 0, 0);
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  // The children were made from the current state, so no change is left to apply and the later
  // branches of GraphicUpdate are skipped. kShownState lies above this mask and survives.
  m_Pending &= ~kBuiltBits;
}

// The caller must have checked that the text control exists; the icon may be missing.
void Q7_CoinControl::PlaceChildren() {
  m_TextControl->m_Anchor.SetTextSize(GetTextSize());
  m_TextControl->m_Anchor.SetSubTextSize(GetSubTextSize());
  m_TextControl->SetPosition(m_TextOffset.x, m_TextOffset.y, m_TextOffset.z);
  m_TextControl->SetSize(m_TextBox.x, m_TextBox.y);
  if (m_Icon) {
    m_Icon->SetPosition(m_IconOffset.x, m_IconOffset.y, m_IconOffset.z);
    m_Icon->SetSize(m_IconBox.x, m_IconBox.y);
  }
  const XVector2f size = GetSize();
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  m_Pending &= ~(kSize | kTextSize);
}

uint32_t Q7_CoinControl::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  if (m_Anchor.TakeAnyChange()) {
    if (m_Anchor.TakeSizeChange()) m_Pending |= kSize;
    if (m_Anchor.TakeTextSizeChange() || m_Anchor.TakeSubTextSizeChange()) m_Pending |= kTextSize;
  }
  const bool visible = IsVisible();
  // The flip makes the remembered state equal the current one, so a change of visibility is marked
  // once.
  if (visible != ((m_Pending & kShownState) != 0)) m_Pending ^= kShownState, m_Pending |= kVisibility;
  // New boxes have to reach the children too, and it is the size bit that leads to PlaceChildren.
  if (m_Pending & kLayout) m_Pending |= kSize;
  if (m_Pending & (kSize | kLayout)) {
    m_Pending &= ~kLayout;
    Layout();
  }
  if (m_Pending & kText) {
    if (m_TextControl) {
      m_TextControl->SetText(m_Text.c_str(), false);
      m_Pending &= ~kText;
    } else {
      BuildChildren();
    }
  }
  if ((m_Pending & kGraphic) && m_Icon) {
    m_Icon->SetFrameIds(&m_GraphicId, 1);
    m_Pending &= ~kGraphic;
  }
  if (m_Pending & (kSize | kTextSize)) {
    if (!m_TextControl)
      BuildChildren();
    else
      PlaceChildren();
  }
  if (m_Pending & kLayer) {
    // The bit can be dropped without children, because BuildChildren reads m_Layer itself.
    m_Pending &= ~kLayer;
    if (m_TextControl) {
      if (m_Icon) m_Icon->SetLayer(static_cast<uint8_t>(m_Layer + 1));
      m_TextControl->SetRenderLayer(static_cast<uint8_t>(m_Layer + 2));
    }
  }
  if (m_Pending & kRotation) {
    m_Pending &= ~kRotation;
    if (m_Icon) m_Icon->SetRotation(m_IconRotation);
  }
  if (m_Pending & kVisibility) {
    m_Pending &= ~kVisibility;
    if (m_TextControl) {
      if (m_Icon) m_Icon->SetShown(visible);
      m_TextControl->SetShown(visible);
    }
  }
  // Set on each update without a change bit, so the zone that Setup left off comes on once the
  // counter is visible and enabled.
  EnableFingerPoints(kZoneMain, visible && !HasFlag(kFlagDisabled, true));
  return 0;
}
