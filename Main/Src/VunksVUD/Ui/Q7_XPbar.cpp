/*
 * Draws an experience bar from a box, an icon, two texts and two meshes, and counts its points up
 * to a target. Setup copies the record and raises bits in m_Dirty; the first GraphicUpdate then
 * computes the layout and makes the parts, and later ones pass on just what the bits ask for.
 * LogicUpdate works beside this: it raises m_ShownPoints and changes the fill's pose and the
 * points text directly, without a bit. The layout has to be computed before parts are made or
 * moved, because both read it from the members.
 */
#include "VunksVUD/Ui/Q7_XPbar.h"

#include <algorithm>
#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(Q7_XPbar, "Q7_XPbar", CLSID_Q7_XPbar, &g_VunksVUDUnit, 0);
XEntityClass Q7_XPbar::s_Class(&s_Q7_XPbar_Record, BaseWindowSource::StaticClass(), &ZelFactory<Q7_XPbar>);

namespace {
constexpr const char* kBarMesh = "HealthBar";
constexpr const char* kFillMesh = "HealthFadeGreen";
constexpr const char* kBarClip = "HealthBarTime";
constexpr const char* kFillClip = "HealthFade";
constexpr const char* kFillLocator = "locator1";
constexpr uint32_t kColourSet_StandardIcon = 9, kColourSet_SubText = 8, kColourSet_TextButton = 2;

uint32_t ClipIndex(IXResourceInstance* instance, const char* clip) { return ControlParts::MeshClipIndex(instance, clip); }

void Pose(IXResourceInstance* instance, uint32_t clip, float time) { ControlParts::PoseMeshClip(instance, clip, time); }

void Detach(ZelPtr<IXResourceInstance>& instance) { ControlParts::DropMesh(instance); }
}  // namespace

Q7_XPbar::Q7_XPbar() = default;

// The fill hangs from the bar mesh and the bar mesh from the box, so they are let go from the
// innermost outwards.
Q7_XPbar::~Q7_XPbar() {
  Detach(m_FillMesh);
  Detach(m_BarMesh);
  m_NameText.Reset();
  m_PointsText.Reset();
  m_Icon.Reset();
  m_Box.Reset();
}

ZelPtr<Q7_XPbar> Q7_XPbar::Create(ScreenControlStruct_XPbar& desc) {
  ZelPtr<Q7_XPbar> bar = CreateByClassId<Q7_XPbar>(CLSID_Q7_XPbar);
  if (!bar) return {};
  bar->Setup(desc);
  // The requested parent counts only when the record has no parent. With neither, the bar is added
  // to no window and its screen is null.
  BaseWindow* parent = desc.parent ? desc.parent : desc.requestedParent;
  if (parent) parent->AddChild(bar.Get());
  bar->SetParentScreen(parent ? parent->GetParentScreen() : nullptr);
  return bar;
}

void Q7_XPbar::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  // The static_cast below checks nothing itself, so a record of another type must stop here, with
  // only the base's setup done.
  if (!desc.IsOfType(kControl_XPbar)) return;
  const auto& d = static_cast<const ScreenControlStruct_XPbar&>(desc);
  AddFingerPoints(kZoneMain, false, d.callback, 0, 0, GetSize().x, GetSize().y);
  SetCallback(d.callback);
  m_Layer = d.sceneBin;
  m_IconRotation = d.iconRotation;
  m_IconSizeFactor = d.iconSizeFactor;
  m_MaxPoints = d.maxPoints;
  // LogicUpdate climbs from here to the target: 100 points with 50 gained show 100 at first and
  // end at 150. A start 10 below UINT32_MAX counts only 10 of the 50.
  m_ShownPoints = d.startPoints;
  m_GainedPoints = d.gainedPoints;
  // Saturated: a target past the largest count stops there rather than wrapping below the start.
  m_TargetPoints = d.startPoints + std::min(d.gainedPoints, UINT32_MAX - d.startPoints);
  m_Name = d.title ? d.title : "";
  m_IconGraphicId = d.iconGraphicId;
  m_BoxStyle = static_cast<int32_t>(d.boxStyle);
  // Together these bits make the next GraphicUpdate compute the layout and, as there is no name
  // text yet, create the parts.
  m_Dirty |= kNameChanged | kLooksChanged | kVisibilityChanged | kSizeChanged | kTextSizeChanged | kPositionChanged |
             kLayerChanged | kIconChanged;
  m_Shown = d.shown != 0;
  // Unlike the bits above, this one requests no work: it mirrors m_Shown.
  m_Dirty = m_Shown ? (m_Dirty | kShownState) : (m_Dirty & ~kShownState);
}

void Q7_XPbar::Initialize() { BaseWindowSource::Initialize(); }

void Q7_XPbar::CleanUp() {
  // As in the destructor, the fill goes before the mesh it hangs from, and both go before the base
  // cleans up.
  Detach(m_FillMesh);
  Detach(m_BarMesh);
  BaseWindowSource::CleanUp();
}

// Fires the zone that Setup gave the record's callback, so activating the bar by code ends in the
// same callback as a touch.
void Q7_XPbar::Activate() { FireFingerPoints(kZoneMain); }

void Q7_XPbar::ColourSetHasChanged() { m_Dirty |= kLooksChanged; }

void Q7_XPbar::OnFlagsChanged(uint32_t changed) {
  BaseWindowSource::OnFlagsChanged(changed);
  if (changed & (kFlagSelected | kFlagDisabled)) m_Dirty |= kLooksChanged;
  // A press also asks for a new layout, for which GetSize is read again.
  if (changed & kFlagPressed) m_Dirty |= kLooksChanged | kSizeChanged;
}

// ---- Setters -----------------------------------------------------------------------------------

void Q7_XPbar::SetIcon(int32_t graphicId) {
  if (graphicId == m_IconGraphicId) return;
  m_IconGraphicId = graphicId;
  m_Dirty |= kIconChanged;
}

void Q7_XPbar::SetIconRotation(float radians) {
  if (radians == m_IconRotation) return;
  m_IconRotation = radians;
  m_Dirty |= kIconRotationChanged;
}

// Kept as asked and mapped where it is used, as the record's layer is, so that a bar in a panel
// takes the panel's offset once.
void Q7_XPbar::SetLayer(uint8_t layer) {
  // Compares the mapped layers, so a different number that maps to the same one changes nothing,
  // and m_Layer keeps its old value.
  if (ResolveSceneBin(layer) == ResolveSceneBin(m_Layer)) return;
  m_Layer = layer;
  m_Dirty |= kLayerChanged;
}

void Q7_XPbar::SetIconSizeFactor(float factor) {
  if (factor == m_IconSizeFactor) return;
  m_IconSizeFactor = factor;
  // This bit alone starts no layout: GraphicUpdate just clears it. The new factor is read by the
  // next ComputeLayout, which needs a size or text-size bit.
  m_Dirty |= kPositionChanged;
}

// ---- Points ------------------------------------------------------------------------------------

float Q7_XPbar::FillTime(uint32_t points) const {
  if (m_MaxPoints == 0) return 0.0f;  // no full bar to measure against: shown empty
  // With a maximum of 200, 50 points give 50 * (4 / 200) = 1.0. Points past the maximum, say 300,
  // would give 6.0 and are held at 4.0.
  return std::min(static_cast<float>(points) * (kFullBarTime / static_cast<float>(m_MaxPoints)), kFullBarTime);
}

XString Q7_XPbar::PointsText() const {
  // Two ten-digit counts make 25 characters and the terminator, so the longest text fits.
  char text[32];
  std::snprintf(text, sizeof(text), "%uxp/%uxp", m_ShownPoints, m_MaxPoints);
  return XString(text);
}

void Q7_XPbar::UpdateXpText() {
  if (m_PointsText) m_PointsText->SetText(PointsText().c_str(), false);
}

void Q7_XPbar::SetFill(float time) { Pose(m_FillMesh.Get(), m_FillAnim, time); }

uint32_t Q7_XPbar::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  // Counting waits for the fill mesh, so no points pass before the bar can show them; without that
  // mesh the count stays at its start. The step is one point a call whatever timeMs says, so 50
  // gained points take 50 calls.
  if (m_FillMesh && m_ShownPoints < m_TargetPoints) {
    ++m_ShownPoints;
    SetFill(FillTime(m_ShownPoints));
    UpdateXpText();
  }
  return 20;
}

// ---- Layout ------------------------------------------------------------------------------------

void Q7_XPbar::ComputeLayout() {
  // Worked for a size of 400 by 100 and an icon factor of 1: the margin l is 15 and the icon's
  // side m is 85. The icon's centre is at x -150, the name's at (50, 25) with a size of 315 by 50.
  // The bar is placed at x -100, and the points text at (57.5, -17.5) with a size of 300 by 35.
  const XVector2f size = GetSize();
  const float W = size.x, H = size.y;
  const float l = 0.15f * H;
  const float m = m_IconSizeFactor * H - l;
  m_NameSize = {W - m, H / 2};
  m_IconSize = {m, m};
  m_BarBasis = {W - m, H / 2};
  m_PointsSize = {W - m - l, H / 2 - l};
  const float iconX = -W / 2 + m / 2 + l / 2;
  const float nameX = iconX + m / 2 + (W - m) / 2;
  const float barX = nameX - (W - m) / 2 + l / 2;
  m_IconPosition = {iconX, 0, 0};
  m_NamePosition = {nameX, H / 4, 0};
  m_BarPosition = {barX, 0, 0};
  m_PointsPosition = {barX + (W - m) / 2, l / 2 - H / 4, 0};
}

// A basis of 315 by 50 gives a scale of 26.775 by 25.
XVector3 Q7_XPbar::GetBarScale() const { return {m_BarBasis.x * 0.085f, m_BarBasis.y / 2, 1.0f}; }

void Q7_XPbar::ApplyLayout() {
  // The name text stands for all the parts here. While it is missing, CreateParts makes them
  // straight from the computed layout and clears the bits, so there is nothing to move.
  if (!m_NameText) {
    CreateParts();
    return;
  }
  for (Q7_StaticText* text : {m_NameText.Get(), m_PointsText.Get()}) {
    if (!text) continue;
    text->SetTextSize(GetTextSize());
    text->SetSubTextSize(GetSubTextSize());
  }
  m_NameText->SetPosition(m_NamePosition.x, m_NamePosition.y, m_NamePosition.z);
  m_NameText->SetSize(m_NameSize.x, m_NameSize.y);
  if (m_PointsText) {
    m_PointsText->SetPosition(m_PointsPosition.x, m_PointsPosition.y, m_PointsPosition.z);
    m_PointsText->SetSize(m_PointsSize.x, m_PointsSize.y);
  }
  if (m_Icon) {
    m_Icon->SetPosition(m_IconPosition.x, m_IconPosition.y, m_IconPosition.z);
    m_Icon->SetSize(m_IconSize.x, m_IconSize.y);
  }
  if (m_BarMesh) {
    m_BarMesh->SetScale(GetBarScale(), false);
    m_BarMesh->SetPosition({m_BarPosition.x, 0, 1}, false);
  }
  if (m_Box) m_Box->SetSize(GetSize().x, GetSize().y);
  SetFingerPointsWidth(kZoneMain, GetSize().x);
  SetFingerPointsHeight(kZoneMain, GetSize().y);
  m_Dirty &= ~(kSizeChanged | kTextSizeChanged | kPositionChanged);
}

// Makes only what is missing, so it can be called again. The box and the fill use m_Layer, the bar
// mesh, the icon and the name one layer more, and the points text two more, so that the count
// stands over the bar. The box has to come before the meshes, which are hung from it.
void Q7_XPbar::CreateParts() {
  const XVector2f size = GetSize();
  const bool visible = IsVisible();
  if (!m_Icon)
    m_Icon = ControlParts::MakeIcon(*this, &m_IconGraphicId, 0, static_cast<uint8_t>(m_Layer + 1), m_IconPosition,
                                    m_IconSize, kColourSet_StandardIcon, m_IconRotation, visible);
  if (!m_NameText)
    m_NameText = ControlParts::MakeText(*this, "NameText", m_Name.c_str(), 0, static_cast<uint8_t>(m_Layer + 1),
                                        m_NamePosition, m_NameSize, kColourSet_SubText, visible);
  if (!m_PointsText)
    m_PointsText = ControlParts::MakeText(*this, "XpText", PointsText().c_str(), 0, static_cast<uint8_t>(m_Layer + 2),
                                          m_PointsPosition, m_PointsSize, kColourSet_TextButton, visible);
  if (!m_Box) {
    m_Box = ControlParts::MakeBox(*this, m_BoxStyle, ResolveSceneBin(m_Layer), visible);
    UpdateBoxLook();
  }
  if (!m_BarMesh && !m_FillMesh) {
    IXResourceInstance* fill = nullptr;
    IXResourceInstance* bar = nullptr;
    // The member takes its own reference on assignment, so the one that came with the creation is
    // released.
    if (GrmCreateInstance(kFillMesh, &fill, ResolveSceneBin(m_Layer), 0) >= 0 && fill) {
      m_FillMesh = fill;
      fill->Release();
    }
    if (GrmCreateInstance(kBarMesh, &bar, ResolveSceneBin(static_cast<uint8_t>(m_Layer + 1)), 0) >= 0 && bar) {
      m_BarMesh = bar;
      bar->Release();
    }
    m_FillAnim = ClipIndex(m_FillMesh.Get(), kFillClip);
    m_BarAnim = ClipIndex(m_BarMesh.Get(), kBarClip);
    // The bar mesh is posed once at the full time and not moved again. The fill ends at the time
    // of the shown points, as the second of its two poses is the one that stays.
    Pose(m_BarMesh.Get(), m_BarAnim, kFullBarTime);
    SetFill(kFullBarTime);
    SetFill(FillTime(m_ShownPoints));
    if (m_BarMesh) {
      m_BarMesh->SetScale(GetBarScale(), false);
      m_BarMesh->SetPosition({m_BarPosition.x, 0, 1}, false);
      m_BarMesh->SetVisibility(visible);
      // Hung from the locator, the fill follows the bar mesh, which is why the layout code scales
      // and places the bar mesh alone.
      if (m_FillMesh) m_BarMesh->AttachChild(m_FillMesh.Get(), kFillLocator);
      // Without a box the bar mesh hangs from the window's own node instead.
      if (m_Box)
        m_Box->AttachChild(m_BarMesh.Get());
      else if (IXResourceInstance* node = GetNode())
        node->AttachChild(m_BarMesh.Get());
    }
    if (m_FillMesh) m_FillMesh->SetVisibility(visible);
  }
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  SetFingerPointsOffset(kZoneMain, 0, 0);
  // The parts were just made with the current values, so the later steps of the same
  // GraphicUpdate, such as those for the icon and the layer, need not apply them again.
  m_Dirty &= ~kAllChanges;
}

void Q7_XPbar::UpdateBoxLook() { ControlParts::ApplyBoxLooks(m_Box.Get(), m_BoxStyle, *this); }

// The box goes with the rest: a hidden bar leaves no empty box behind.
void Q7_XPbar::ApplyVisibility() {
  m_Dirty &= ~kVisibilityChanged;
  const bool visible = IsVisible();
  if (m_Icon) m_Icon->SetShown(visible);
  if (m_NameText) m_NameText->SetShown(visible);
  if (m_PointsText) m_PointsText->SetShown(visible);
  // The two meshes are switched one by one, though the fill hangs from the bar mesh.
  if (m_BarMesh) m_BarMesh->SetVisibility(visible);
  if (m_FillMesh) m_FillMesh->SetVisibility(visible);
  if (m_Box) m_Box->SetVisible(visible);
}

// ---- The graphic update ------------------------------------------------------------------------

uint32_t Q7_XPbar::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  // Has to come before the tests below, as it is handed m_Dirty, whose looks, visibility, size,
  // text-size and position bits are ControlParts' own.
  ControlParts::TrackWindow(*this, m_Dirty);
  const bool visible = IsVisible();
  const bool disabled = HasFlag(kFlagDisabled, true);
  // Ahead of the name step, because that may call CreateParts. On the first update the layout
  // members are still zero, and the parts would be made without any size.
  if (m_Dirty & (kSizeChanged | kTextSizeChanged)) ComputeLayout();
  if (m_Dirty & kNameChanged) {
    m_Dirty &= ~kNameChanged;
    if (m_NameText)
      m_NameText->SetText(m_Name.c_str(), false);
    else
      CreateParts();
  }
  if (m_Dirty & kIconChanged) {
    m_Dirty &= ~kIconChanged;
    if (m_Icon) m_Icon->SetFrameIds(&m_IconGraphicId, 1);
  }
  if (m_Dirty & (kSizeChanged | kTextSizeChanged)) ApplyLayout();
  if (m_Dirty & kLayerChanged) {
    m_Dirty &= ~kLayerChanged;
    // The same offsets as in CreateParts; they must change together, or the order of the parts
    // would depend on whether the layer was ever set.
    if (m_Icon) m_Icon->SetLayer(static_cast<uint8_t>(m_Layer + 1));
    if (m_NameText) m_NameText->SetRenderLayer(static_cast<uint8_t>(m_Layer + 1));
    if (m_PointsText) m_PointsText->SetRenderLayer(static_cast<uint8_t>(m_Layer + 2));
  }
  if (m_Dirty & kIconRotationChanged) {
    m_Dirty &= ~kIconRotationChanged;
    if (m_Icon) m_Icon->SetRotation(m_IconRotation);
  }
  if (m_Dirty & kLooksChanged) {
    m_Dirty &= ~kLooksChanged;
    UpdateBoxLook();
  }
  if (m_Dirty & kVisibilityChanged) ApplyVisibility();
  m_Dirty &= ~kPositionChanged;
  // Done at each update without a change bit, so a bar that is hidden or disabled stops taking
  // touches at the next one.
  EnableFingerPoints(kZoneMain, !disabled && visible);
  return 0;
}
