/*
 * Keeps the values of one creature cell and mirrors them onto a child Q7_VunkControl. Setup copies
 * the record into members, Initialize makes the preview from those members, and from then on the
 * setters store a value and raise kValuesChanged in m_ChangeBits. GraphicUpdate sees that bit and
 * hands the values over in one go, so several setter calls between two updates cost one transfer.
 * Size and visibility changes of the cell bypass the bit and reach the preview at once. Without a
 * preview the members simply keep the values.
 */
#include "VunksVUD/Vunks/Q7_VunkGridItem.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

ZEL_CLASS_RECORD(Q7_VunkGridItem, "Q7_VunkGridItem", CLSID_Q7_VunkGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_VunkGridItem::s_Class(&s_Q7_VunkGridItem_Record, BaseGridItem::StaticClass(),
                                      &ZelFactory<Q7_VunkGridItem>);

GridItemStruct_Vunk::GridItemStruct_Vunk()
    : vunkClass(0),
      positionX(0),
      positionY(0),
      accessories{},
      animation(nullptr),
      repeatLimit(0),
      idleGroup(1),  // the ordinary idle
      facing(0),
      placement(0) {
  typeCode = kGrid_Vunk;
}

Q7_VunkGridItem::Q7_VunkGridItem() = default;

// The preview is a child window and goes with the tree; the reference lets go of it here.
Q7_VunkGridItem::~Q7_VunkGridItem() = default;

ZelPtr<Q7_VunkGridItem> Q7_VunkGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_VunkGridItem, kGrid_Vunk, desc);
  return ZelPtr<Q7_VunkGridItem>(Cast(cell.Get()));
}

void Q7_VunkGridItem::Setup(const BaseGridStruct* desc) {
  const auto* d = dynamic_cast<const GridItemStruct_Vunk*>(desc);
  // The type is tested before the first member is written, so a wrong or null record leaves the
  // old values whole.
  if (!d) return;
  m_Class = d->vunkClass;
  m_FactorX = d->positionX;
  m_FactorY = d->positionY;
  // A null name is stored as an empty string; CreatePreview turns empty back into null for the
  // control's record.
  m_AnimationName = d->animation ? d->animation : "";
  m_RepeatLimit = d->repeatLimit;
  m_IdleGroup = d->idleGroup;
  m_Facing = d->facing;
  m_Placement = d->placement;
  for (uint32_t slot = 0; slot < 4; ++slot) m_Accessories[slot] = d->accessories[slot] ? d->accessories[slot] : "";
  BaseGridItem::Setup(desc);
}

void Q7_VunkGridItem::Initialize() {
  BaseGridItem::Initialize();
  CreatePreview();
  PlacePreview();
}

void Q7_VunkGridItem::CreatePreview() {
  // A second Initialize keeps the existing preview instead of adding another child window.
  if (m_Preview) return;
  ScreenControlStruct_Vunk record;
  record.name = "VunkGridItem";
  record.screenIndex = kScreenIndex_Root;
  record.sceneBin = 29;
  record.vunkClass = m_Class;
  record.animation = m_AnimationName.IsEmpty() ? nullptr : m_AnimationName.c_str();
  record.repeatLimit = m_RepeatLimit;
  record.idleGroup = m_IdleGroup;
  record.facing = m_Facing;
  record.placement = m_Placement;
  for (uint32_t slot = 0; slot < 4; ++slot)
    record.accessories[slot] = m_Accessories[slot].IsEmpty() ? nullptr : m_Accessories[slot].c_str();
  record.tapReaction = 0;
  // Made hidden; OnVisibilityChanged shows it together with the cell.
  record.shown = 0;
  m_Preview = ZelPtr<Q7_VunkControl>(Q7_VunkControl::Cast(AddControl(record, GetParentScreen()).Get()));
}

void Q7_VunkGridItem::PlacePreview() {
  if (!m_Preview) return;
  // A cell of 200 by 120 gives a side of 0.75 * 200 = 150, so the square can be taller than the
  // cell. Factors of 0.5 and 0.5 put it at (100, 60).
  const float side = kPreviewShare * std::max(m_Width, m_Height);
  m_Preview->SetSize(side, side);
  m_Preview->SetPosition(m_FactorX * m_Width, m_FactorY * m_Height, 0);
}

void Q7_VunkGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  PlacePreview();
}

void Q7_VunkGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  if (m_Preview) m_Preview->SetVisible(IsVisible());
}

uint32_t Q7_VunkGridItem::GraphicUpdate(uint32_t timeMs) {
  if (m_ChangeBits & kValuesChanged) {
    ApplyToPreview();
    // Just this bit is cleared: m_ChangeBits also carries the base's bits, which
    // BaseGridItem::GraphicUpdate has still to see.
    m_ChangeBits &= ~kValuesChanged;
  }
  return BaseGridItem::GraphicUpdate(timeMs);
}

void Q7_VunkGridItem::ApplyToPreview() {
  if (!m_Preview) return;
  m_Preview->SetVunkClass(m_Class);
  m_Preview->SetFacing(m_Facing);
  m_Preview->SetAnimationGroup(m_IdleGroup);
  m_Preview->SetPlacement(m_Placement);
  // An unchanged slot marks nothing, so its accessory is not made again; "" clears a slot.
  for (uint32_t slot = 0; slot < 4; ++slot) m_Preview->SetAccessory(slot, m_Accessories[slot].c_str(), false);
  PlacePreview();
}

// ---- Setters -----------------------------------------------------------------------------------

void Q7_VunkGridItem::SetVunkClass(uint32_t vunkClass) {
  // An index past the last class (3) is dropped without a change bit, so the old class stays.
  if (vunkClass > 3) return;
  m_Class = vunkClass;
  m_ChangeBits |= kValuesChanged;
}

void Q7_VunkGridItem::SetPositionFactors(float x, float y) {
  m_FactorX = x;
  m_FactorY = y;
  m_ChangeBits |= kValuesChanged;
}

void Q7_VunkGridItem::SetFacing(uint32_t facing) {
  if (facing > 1) return;
  m_Facing = facing;
  m_ChangeBits |= kValuesChanged;
}

void Q7_VunkGridItem::SetIdleGroup(uint32_t group) {
  if (group > 10) return;
  m_IdleGroup = group;
  m_ChangeBits |= kValuesChanged;
}

void Q7_VunkGridItem::SetAnimation(const char* name, uint32_t repeatLimit) {
  m_AnimationName = name ? name : "";
  m_RepeatLimit = repeatLimit;
  m_ChangeBits |= kValuesChanged;
}

void Q7_VunkGridItem::SetPlacement(uint32_t flags) {
  m_Placement = flags;
  m_ChangeBits |= kValuesChanged;
}

void Q7_VunkGridItem::SetAccessory(uint32_t slot, const char* name) {
  if (slot > 3) return;
  m_Accessories[slot] = name ? name : "";
  m_ChangeBits |= kValuesChanged;
}

void Q7_VunkGridItem::ClearAccessory(uint32_t slot) {
  if (slot > 3) return;
  m_Accessories[slot] = "";
  m_ChangeBits |= kValuesChanged;
}
