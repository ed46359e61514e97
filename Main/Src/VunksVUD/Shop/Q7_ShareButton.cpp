/*
 * Draws and runs a button made of a styled box, an icon, a text and a coin counter. Setup copies
 * the record into members and marks nearly everything as pending; no child window exists yet.
 * GraphicUpdate does the visible work: it gathers changes into the m_Pending bits, computes the
 * layout, builds the children on its first pass and later pushes just the changed parts to them.
 * The setters therefore store a value and raise a bit, and nothing moves on screen until the next
 * GraphicUpdate. Layout has to run before BuildChildren or PlaceChildren, since both read the
 * boxes and offsets it leaves.
 */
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

constexpr uint32_t kIconAlignment = 3;
constexpr uint32_t kJustifyCentre = 0;
// kCreatedBits raises text, visibility, size, text size, layer and graphic for the first update.
// kBuiltBits adds rotation (0x100), because building the children uses the current rotation too.
// Neither touches kShownState (0x2000), which is a memory, not a request.
constexpr uint32_t kCreatedBits = 0xFF, kBuiltBits = 0x1FF;

}  // namespace

void ScreenControlStruct_ShareButton::Reset() {
  // The base's layer 27, intro and marker size, and these.
  BaseScreenControlStruct::Reset();
  // The base's reset has to come first, so that the values set from here on replace its own.
  colourSet = 2;
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  iconGraphicId = 0;
  text = nullptr;
  lookUp = 0;
  iconRotation = 0.0f;
  iconScale = 1.0f;
  boxStyle = 6;
  reserved = 0;
  shown = 1;
  typeCode = kControl_ShareButton;
}

Q7_ShareButton::Q7_ShareButton() = default;

Q7_ShareButton::~Q7_ShareButton() {
  m_Counter.Reset();
  m_TextWindow.Reset();
  m_Icon.Reset();
  m_Box.Reset();
}

void Q7_ShareButton::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  // The layer is taken from a record of whatever type; the remaining fields are read once the type
  // code proves the cast below valid.
  m_Layer = desc.sceneBin;
  if (!desc.IsOfType(kControl_ShareButton)) return;
  const auto& d = static_cast<const ScreenControlStruct_ShareButton&>(desc);
  // Touch zone 0 waits, off, for the first placement to size it.
  AddFingerPoints(kZoneMain, false, d.callback, 0, 0, GetTextSize(), GetTextSize());
  m_Text = ControlParts::ResolveText(d.text, d.lookUp != 0);
  m_KeyFlag = d.lookUp != 0;
  m_IconRotation = d.iconRotation;
  m_IconScale = d.iconScale;
  m_CoinReward = d.coinReward;
  m_IconGraphic = d.iconGraphicId;
  m_BoxStyle = d.boxStyle;
  m_Pending = kCreatedBits;
  SetShown(d.shown != 0);
  if (IsVisible()) m_Pending |= kShownState;
}

void Q7_ShareButton::Initialize() { BaseWindowSource::Initialize(); }

void Q7_ShareButton::CleanUp() { BaseWindowSource::CleanUp(); }

void Q7_ShareButton::Activate() {
  if (HasFlag(kFlagDisabled, true)) return;
  FireFingerPoints(kZoneMain);
}

void Q7_ShareButton::GiveRewardTo(Q7_CoinControl* counter) {
  // The counter is a child built by the first GraphicUpdate, so a call before that does nothing.
  if (m_Counter) m_Counter->StartCounting(counter, nullptr);
}

// An unchanged id costs nothing. A change made before the icon exists needs no special care:
// BuildChildren reads m_IconGraphic itself and then clears the bit.
void Q7_ShareButton::SetGraphicId(int32_t id) {
  if (id == m_IconGraphic) return;
  m_IconGraphic = id;
  m_Pending |= kGraphic;
}

void Q7_ShareButton::SetIconRotation(float rotation) {
  if (rotation == m_IconRotation) return;
  m_IconRotation = rotation;
  m_Pending |= kRotation;
}

void Q7_ShareButton::SetLayer(uint8_t layer) {
  if (layer == m_Layer) return;
  m_Layer = layer;
  m_Pending |= kLayer;
}

uint32_t Q7_ShareButton::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  return 20;
}

// Splits the button's width into icon, text and reward, with offsets from the centre. For a 400 by
// 100 button at icon scale 1: m is 15, s is 85, the text box is 400 - 170 - 15 = 215 wide and 85
// high, and the two squares sit at -157.5 and +157.5. That leaves 7.5 free on either side of the
// text.
void Q7_ShareButton::Layout() {
  const XVector2f size = GetSize();
  const float W = size.x, H = size.y, m = 0.15f * H, s = m_IconScale * H - m;
  m_IconBox = m_RewardBox = {s, s};
  m_TextBox = {W - 2 * s - m, H - m};
  m_TextOffset = {0, 0, 0};
  m_IconOffset = {-W / 2 + s / 2, 0, 0};
  m_RewardOffset = {W / 2 - s / 2, 0, 0};
}

// Makes whichever children are still null, so a second call after a partial build adds none twice.
// It takes every value from the members, which is why it can clear all the built bits at its end:
// changes queued before the build are already in the new children.
void Q7_ShareButton::BuildChildren() {
  const bool visible = IsVisible();
  const XVector2f size = GetSize();
  if (!m_Icon) {
    ScreenControlStruct_StaticGraphic icon;
    icon.name = "IconGFX";
    icon.screenIndex = -1;
    icon.x = m_IconOffset.x, icon.y = m_IconOffset.y, icon.z = m_IconOffset.z;
    icon.width = m_IconBox.x, icon.height = m_IconBox.y;
    icon.sceneBin = static_cast<uint8_t>(m_Layer + 1);
    // Points at the member, not at a local, so the one-element id array lives on after this call.
    icon.graphicIds = &m_IconGraphic;
    icon.graphicCount = 1;
    icon.alignment = kIconAlignment;
    // Placed without edges: the alignment is taken inside its own box.
    icon.alignWithoutEdges = 1;
    icon.rotation = m_IconRotation;
    icon.shown = visible ? 1 : 0;
    icon.rotationMin = icon.rotationMax = 0;
    ZelPtr<BaseWindow> made = AddControl(icon, GetParentScreen());
    m_Icon = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(made.Get()));
  }
  if (!m_TextWindow) {
    ScreenControlStruct_StaticText text;
    text.name = "Text";
    text.screenIndex = -1;
    text.x = m_TextOffset.x, text.y = m_TextOffset.y, text.z = m_TextOffset.z;
    text.width = m_TextBox.x, text.height = m_TextBox.y;
    text.textSize = GetTextSize();
    text.subTextSize = GetSubTextSize();
    // Two layers above the box, as a layer change puts it.
    text.sceneBin = static_cast<uint8_t>(m_Layer + 2);
    // Already looked up: shown as it stands.
    text.text = m_Text.c_str();
    text.lookUp = 0;
    text.justification = kJustifyCentre;
    text.boxStyle = 0;
    text.shown = visible ? 1 : 0;
    text.rotationMin = -0.02f;
    text.rotationMax = 0.02f;
    ZelPtr<BaseWindow> made = AddControl(text, GetParentScreen());
    m_TextWindow = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(made.Get()));
  }
  if (!m_Counter) {
    ScreenControlStruct_CoinControl reward;
    reward.name = "CoinReward";
    reward.screenIndex = -1;
    reward.x = m_RewardOffset.x, reward.y = m_RewardOffset.y, reward.z = m_RewardOffset.z;
    reward.width = m_RewardBox.x, reward.height = m_RewardBox.y;
    reward.textSizeEdge = "MediumFont";
    // The button's layer, unmapped: the counter draws its text two layers above it, as the
    // button's own text, and its children map their layers once.
    reward.sceneBin = m_Layer;
    reward.startValue = m_CoinReward;
    reward.counterType = Q7_CoinControl::kModeGive;
    reward.stepInterval = 30;
    reward.iconScale = 1.0f;
    reward.iconRotation = 0;
    reward.shown = 1;
    reward.live = 0;
    reward.rotationMin = -0.02f;
    reward.rotationMax = 0.02f;
    ZelPtr<BaseWindow> made = AddControl(reward, GetParentScreen());
    m_Counter = ZelPtr<Q7_CoinControl>(Q7_CoinControl::Cast(made.Get()));
  }
  if (!m_Box) {
    // The box's looks are those of the button when it is built.
    m_Box = ControlParts::MakeBox(*this, m_BoxStyle, ResolveSceneBin(m_Layer), visible);
    ControlParts::ApplyBoxLooks(m_Box.Get(), m_BoxStyle, *this);
  }
  SetFingerPointsOffset(kZoneMain, 0, 0);
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  m_Pending &= ~kBuiltBits;
}

// The text window must exist: it is used without a test, and GraphicUpdate calls BuildChildren
// instead while it is null. Layout must have run for a new size.
void Q7_ShareButton::PlaceChildren() {
  m_TextWindow->m_Anchor.SetTextSize(GetTextSize());
  m_TextWindow->m_Anchor.SetSubTextSize(GetSubTextSize());
  m_TextWindow->SetPosition(m_TextOffset.x, m_TextOffset.y, m_TextOffset.z);
  m_TextWindow->SetSize(m_TextBox.x, m_TextBox.y);
  if (m_Icon) {
    m_Icon->SetPosition(m_IconOffset.x, m_IconOffset.y, m_IconOffset.z);
    m_Icon->SetSize(m_IconBox.x, m_IconBox.y);
  }
  if (m_Counter) {
    m_Counter->SetPosition(m_RewardOffset.x, m_RewardOffset.y, m_RewardOffset.z);
    m_Counter->SetSize(m_RewardBox.x, m_RewardBox.y);
  }
  const XVector2f size = GetSize();
  if (m_Box) m_Box->SetSize(size.x, size.y);
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  m_Pending &= ~(kSize | kTextSize);
}

uint32_t Q7_ShareButton::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  // A press or release counts as a size change, so the boxes, offsets and touch zone are worked
  // out again from GetSize.
  if (IsFingerPointsActive(kZoneMain) != HasFlag(kFlagPressed, false)) {
    ToggleFlag(kFlagPressed);
    m_Pending |= kSize;
  }
  if (m_Anchor.TakeAnyChange()) {
    if (m_Anchor.TakeSizeChange()) m_Pending |= kSize;
    if (m_Anchor.TakeTextSizeChange() || m_Anchor.TakeSubTextSizeChange()) m_Pending |= kTextSize;
  }
  const bool visible = IsVisible();
  // kShownState remembers the visibility seen last. When the two differ, the exclusive-or brings
  // the memory up to date and kVisibility asks for the children to follow, so a steady state
  // raises nothing.
  if (visible != ((m_Pending & kShownState) != 0)) m_Pending ^= kShownState, m_Pending |= kVisibility;
  if (m_Pending & kSize) Layout();
  if (m_Pending & kText) {
    if (m_TextWindow) {
      m_TextWindow->SetText(m_Text.c_str(), false);
      m_Pending &= ~kText;
    } else {
      // On the first pass this clears the size, text size, graphic, layer, rotation and visibility
      // bits as well, so the steps below find nothing left to do.
      BuildChildren();
    }
  }
  if ((m_Pending & kGraphic) && m_Icon) {
    m_Icon->SetFrameIds(&m_IconGraphic, 1);
    m_Pending &= ~kGraphic;
  }
  if (m_Pending & (kSize | kTextSize)) {
    if (!m_TextWindow)
      BuildChildren();
    else
      PlaceChildren();
  }
  if (m_Pending & kLayer) {
    m_Pending &= ~kLayer;
    if (m_TextWindow) {
      if (m_Icon) m_Icon->SetLayer(static_cast<uint8_t>(m_Layer + 1));
      m_TextWindow->SetRenderLayer(static_cast<uint8_t>(m_Layer + 2));
      if (m_Counter) m_Counter->SetLayer(m_Layer);
      if (m_Box) m_Box->SetLayer(ResolveSceneBin(m_Layer));
    }
  }
  if (m_Pending & kRotation) {
    m_Pending &= ~kRotation;
    if (m_Icon) m_Icon->SetRotation(m_IconRotation);
  }
  if (m_Pending & kVisibility) {
    m_Pending &= ~kVisibility;
    if (m_TextWindow) {
      if (m_Icon) m_Icon->SetShown(visible);
      m_TextWindow->SetShown(visible);
      if (m_Counter) m_Counter->SetShown(visible);
      if (m_Box) m_Box->SetVisible(visible);
    }
  }
  // Set anew on every pass, so hiding or disabling the button shuts its touch zone without the
  // setters having to know of it. This is also what first opens the zone that Setup left off.
  EnableFingerPoints(kZoneMain, visible && !HasFlag(kFlagDisabled, true));
  return 0;
}
