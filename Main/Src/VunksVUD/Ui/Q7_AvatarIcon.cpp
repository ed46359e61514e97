/*
 * Draws an icon as a box with a stack of square pictures on it, and keeps one touch zone of the
 * icon's size. Setup copies the record into the fields, then Initialize builds the box and layers
 * from them, so Setup has to come first. Most setters just store a value and mark a bit in
 * m_Dirty; GraphicUpdate gathers these with anchor, press and visibility changes, recomputes the
 * layout and passes the results to the parts. Layer 0 is the reference square in which the other
 * layers are aligned.
 */
#include "VunksVUD/Ui/Q7_AvatarIcon.h"

#include <cmath>
#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"

ZEL_CLASS_RECORD(Q7_AvatarIcon, "Q7_AvatarIcon", CLSID_Q7_AvatarIcon, &g_VunksVUDUnit, 0);
XEntityClass Q7_AvatarIcon::s_Class(&s_Q7_AvatarIcon_Record, BaseWindowSource::StaticClass(),
                                    &ZelFactory<Q7_AvatarIcon>);

// The code combines an edge for each axis: 1 is top, 2 bottom, 4 left and 8 right, so 9 is top
// right. Other values, such as 0 or 3, centre the part. The result is the offset between centres
// that makes the edges flush: a part of 40 in a square of 100 with code 9 gives (50 - 20, 50 - 20)
// = (30, 30).
XVector3 Q7_AvatarIcon::Align(uint32_t code, float refW, float refH, float w, float h) {
  const float top = refH / 2 - h / 2, left = -refW / 2 + w / 2;
  switch (code) {
    case 1: return {0, top, 0};
    case 2: return {0, -top, 0};
    case 4: return {left, 0, 0};
    case 5: return {left, top, 0};
    case 6: return {left, -top, 0};
    case 8: return {-left, 0, 0};
    case 9: return {-left, top, 0};
    case 10: return {-left, -top, 0};
    default: return {0, 0, 0};
  }
}

Q7_AvatarIcon::Q7_AvatarIcon() = default;

Q7_AvatarIcon::~Q7_AvatarIcon() {
  m_Box.Reset();
  for (ZelPtr<Q7_StaticGraphic>& layer : m_Layers) layer.Reset();
}

ZelPtr<Q7_AvatarIcon> Q7_AvatarIcon::Create(ScreenControlStruct_Avatar& desc) {
  ZelPtr<Q7_AvatarIcon> icon;
  // Without a parent of either form there is nothing to hang the icon on, and the result is null.
  if (!desc.parent && !desc.requestedParent) return icon;
  CreateControlOfClass(icon, desc, kControl_Avatar, CLSID_Q7_AvatarIcon);
  return icon;
}

void Q7_AvatarIcon::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  // The cast below is valid for avatar records alone; with another record the icon gets no touch
  // zone and keeps its field values.
  if (!desc.IsOfType(kControl_Avatar)) return;
  const auto& d = static_cast<const ScreenControlStruct_Avatar&>(desc);
  RefreshLayout();
  const XVector2f size = GetSize();
  AddFingerPoints(kZoneMain, false, d.callback, 0, 0, size.x, size.y);
  for (uint32_t i = 0; i < kLayers; ++i) {
    m_Graphics[i] = d.layerGraphics[i];
    m_Alignments[i] = d.layerAlignments[i];
    m_Scales[i] = d.layerScales[i];
  }
  m_RenderLayer = d.sceneBin;
  m_PictureRotation = d.rotation;
  m_BoxStyle = static_cast<int32_t>(d.boxStyle);
  // Shown as the record asks before the parts are made, so that they start as the icon is.
  SetShown(d.shown != 0);
  // kVisibleSeen is not a pending change but the visibility last passed on, which GraphicUpdate
  // compares with the present one.
  m_Dirty = d.shown ? (m_Dirty | kVisibleSeen) : (m_Dirty & ~kVisibleSeen);
}

void Q7_AvatarIcon::Initialize() {
  BaseWindowSource::Initialize();
  CreateChildren();
}

void Q7_AvatarIcon::CreateChildren() {
  const XVector2f size = GetSize();
  // Parts that already exist are kept, here and in the loop below, so a repeated call makes just
  // the missing ones.
  if (!m_Box) {
    m_Box = ControlParts::MakeBox(*this, m_BoxStyle, ResolveSceneBin(m_RenderLayer), IsVisible());
    ControlParts::ApplyBoxLooks(m_Box.Get(), m_BoxStyle, *this);
  }
  ComputeLayerLayout();
  BaseScreen* screen = m_Parent ? m_Parent->GetParentScreen() : GetParentScreen();
  for (uint32_t i = 0; i < kLayers; ++i) {
    if (m_Layers[i]) continue;
    char name[32];
    std::snprintf(name, sizeof name, "AvatarIcon%u", i);
    ScreenControlStruct_StaticGraphic desc;
    desc.name = name;
    desc.screenIndex = kScreenIndex_Root;
    desc.width = m_LayerSizes[i].x;
    desc.height = m_LayerSizes[i].y;
    // Each layer goes one bin above the layer before it, which stacks them in index order: with a
    // render layer of 5, layer 0 uses bin 5 and layer 1 bin 6.
    desc.sceneBin = static_cast<uint8_t>(m_RenderLayer + i);
    desc.graphicIds = &m_Graphics[i];
    desc.graphicCount = 1;
    desc.rotation = m_PictureRotation;
    ZelPtr<BaseWindow> made = AddControl(desc, screen);
    m_Layers[i] = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(made.Get()));
  }
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  SetFingerPointsOffset(kZoneMain, 0, 0);
  // The parts were just made from the current values, so earlier changes need no second pass.
  // Positions are the exception, as the record passed to AddControl carries none.
  m_Dirty &= ~kAllChanges;
  // The layers' aligned centres reach them at the next graphic update.
  m_Dirty |= kLayoutChanged;
}

// ---- Setters -----------------------------------------------------------------------------------

void Q7_AvatarIcon::SetLayerGraphic(int32_t graphicId, uint32_t layer) {
  if (layer >= kLayers || graphicId == m_Graphics[layer]) return;
  m_Graphics[layer] = graphicId;
  m_Dirty |= kGraphicsChanged;
}

void Q7_AvatarIcon::SetLayerAlignment(uint32_t code, uint32_t layer) {
  if (layer >= kLayers || code == m_Alignments[layer]) return;
  m_Alignments[layer] = code;
  // Applied at once instead of at the next update. ApplyLayout clears the pending layout bit, but
  // nothing is lost, because the computation reads the current scales and rotation of the whole
  // icon.
  ComputeLayerLayout();
  ApplyLayout();
}

void Q7_AvatarIcon::SetLayerScale(uint32_t layer, float scale) {
  if (layer >= kLayers || scale == m_Scales[layer]) return;
  // Scaling layer 0 also moves the others, since they are aligned within its square.
  m_Scales[layer] = scale;
  m_Dirty |= kLayoutChanged;
}

// The layers' places turn with the picture, so they are worked out again as well.
void Q7_AvatarIcon::SetRotation(float radians) {
  if (radians == m_PictureRotation) return;
  m_PictureRotation = radians;
  m_Dirty |= kRotationChanged | kLayoutChanged;
}

void Q7_AvatarIcon::SetSelected(bool selected) {
  // The flag can only be toggled here, so it is compared first; an unconditional toggle would undo
  // a repeated call.
  if (selected != HasFlag(kFlagSelected, false)) ToggleFlag(kFlagSelected);
}

// ---- Layout ------------------------------------------------------------------------------------

void Q7_AvatarIcon::ComputeLayerLayout() {
  const XVector2f size = GetSize();
  const float c = std::cos(m_PictureRotation), s = std::sin(m_PictureRotation);
  // Sides come from the height alone; the width affects the box and the touch zone. With height
  // 100, scales 1 and 0.4, code 9 and a quarter turn, layer 1 has side 40 and offset (30, 30),
  // which turns into (-30, 30).
  const float base = size.y * m_Scales[0];
  for (uint32_t i = 0; i < kLayers; ++i) {
    const float side = size.y * m_Scales[i];
    m_LayerSizes[i] = {side, side};
    // Layer 0 stands at the centre whatever its code; the others are placed inside its square,
    // and their offsets from it turn with the picture.
    if (i == 0) {
      m_LayerPositions[i] = {0, 0, 0};
      continue;
    }
    const XVector3 p = Align(m_Alignments[i], base, base, side, side);
    m_LayerPositions[i] = {p.x * c - p.y * s, p.x * s + p.y * c, 0};
  }
}

void Q7_AvatarIcon::ApplyLayout() {
  const XVector2f size = GetSize();
  if (m_Box) m_Box->SetSize(size.x, size.y);
  for (uint32_t i = 0; i < kLayers; ++i)
    if (Q7_StaticGraphic* layer = m_Layers[i].Get()) {
      layer->SetPosition(m_LayerPositions[i].x, m_LayerPositions[i].y, 0);
      layer->SetSize(m_LayerSizes[i].x, m_LayerSizes[i].y);
    }
  // The zone keeps the icon's unrotated size, whatever the pictures' rotation and scales.
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  m_Dirty &= ~kLayoutChanged;
}

// ---- The graphic update ------------------------------------------------------------------------

uint32_t Q7_AvatarIcon::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  // The box keeps the looks it was made with; a press only lays the icon out again.
  if (IsFingerPointsActive(kZoneMain) != HasFlag(kFlagPressed, false)) {
    ToggleFlag(kFlagPressed);
    m_Dirty |= kLayoutChanged;
  }
  // Anchor changes are collected before the layout step below, so that a move or resize takes
  // effect in this same update.
  if (m_Anchor.TakeAnyChange()) {
    if (m_Anchor.TakePositionChange()) m_Dirty |= kPositionChanged;
    if (m_Anchor.TakeSizeChange()) m_Dirty |= kLayoutChanged;
  }
  const bool visible = IsVisible();
  // The remembered bit differs from the present state here, so flipping it records the new one.
  if (visible != ((m_Dirty & kVisibleSeen) != 0)) m_Dirty ^= kVisibleSeen, m_Dirty |= kVisibilityChanged;
  if (m_Dirty & kPositionChanged) m_Dirty |= kLayoutChanged;
  if (m_Dirty & (kLayoutChanged | kPositionChanged)) {
    // The position bit can go now because it has already been turned into kLayoutChanged, which
    // stays set until ApplyLayout has moved the parts.
    m_Dirty &= ~kPositionChanged;
    ComputeLayerLayout();
  }
  if (m_Dirty & kGraphicsChanged) {
    for (uint32_t i = 0; i < kLayers; ++i)
      if (m_Layers[i]) m_Layers[i]->SetFrameIds(&m_Graphics[i], 1);
    m_Dirty &= ~kGraphicsChanged;
  }
  if (m_Dirty & kLayoutChanged) ApplyLayout();
  if (m_Dirty & kRotationChanged) {
    // This turns the pictures themselves; their offsets were turned in the layout step, which
    // SetRotation requests along with this one.
    for (ZelPtr<Q7_StaticGraphic>& layer : m_Layers)
      if (layer) layer->SetRotation(m_PictureRotation);
    m_Dirty &= ~kRotationChanged;
  }
  if (m_Dirty & kVisibilityChanged) {
    if (m_Box) m_Box->SetVisible(visible);
    for (ZelPtr<Q7_StaticGraphic>& layer : m_Layers)
      if (layer) layer->SetShown(visible);
    m_Dirty &= ~kVisibilityChanged;
  }
  // Set on each update, not through m_Dirty, so a change of the disabled flag needs no bit of its
  // own.
  EnableFingerPoints(kZoneMain, visible && !HasFlag(kFlagDisabled, true));
  return 0;
}
