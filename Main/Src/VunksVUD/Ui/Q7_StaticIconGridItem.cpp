/*
 * Shows a grid cell as a picture, from a graphic id or an image file, with an optional smaller
 * badge in one corner. Setup copies the record's values into the cell, and CreateChildren, run
 * from Initialize, builds the child controls from them. Later changes of picture go straight to
 * the child if it exists, while its new offset waits behind a change bit for the next
 * GraphicUpdate. Size and visibility changes are passed to the children at once.
 */
#include "VunksVUD/Ui/Q7_StaticIconGridItem.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_StaticIconGridItem, "Q7_StaticIconGridItem", CLSID_Q7_StaticIconGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_StaticIconGridItem::s_Class(&s_Q7_StaticIconGridItem_Record, BaseGridItem::StaticClass(),
                                            &ZelFactory<Q7_StaticIconGridItem>);

Q7_StaticIconGridItem::Q7_StaticIconGridItem() = default;

// The children are child windows and go with the tree; the references let go of them here.
Q7_StaticIconGridItem::~Q7_StaticIconGridItem() {
  m_Badge.Reset();
  m_Picture.Reset();
}

ZelPtr<Q7_StaticIconGridItem> Q7_StaticIconGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_StaticIconGridItem, kGrid_Icon, desc);
  return ZelPtr<Q7_StaticIconGridItem>(Cast(cell.Get()));
}

void Q7_StaticIconGridItem::Setup(const BaseGridStruct* desc) {
  // A record of another type leaves the cell untouched: the base setup is skipped too.
  const auto* d = dynamic_cast<const GridItemStruct_Icon*>(desc);
  if (!d) return;
  m_ImagePath = d->imagePath;
  m_GraphicId = d->graphicId;
  m_SizingMode = d->sizingMode;
  m_OffsetX = d->offsetX;
  m_OffsetY = d->offsetY;
  m_BadgeGraphicId = d->badgeGraphicId;
  BaseGridItem::Setup(desc);
}

void Q7_StaticIconGridItem::Initialize() {
  BaseGridItem::Initialize();
  CreateChildren();
}

void Q7_StaticIconGridItem::CreateChildren() {
  const bool visible = IsVisible();
  // Each child is made only if its reference is empty, so a repeated call fills in what is absent
  // and places both again.
  if (!m_Picture) {
    ScreenControlStruct_RecyclableGraphic desc;
    desc.name = "StaticIconGridItem";
    desc.sceneBin = kPictureLayer;
    // A file wins over the graphic; the graphic then names the blank frame behind it.
    if (!m_ImagePath.IsEmpty()) {
      m_GraphicId = 0;
      desc.imagePath = m_ImagePath.c_str();
    }
    desc.graphicIds = &m_GraphicId;
    desc.graphicCount = 1;
    desc.fitMode = m_SizingMode;
    desc.width = m_Width;
    desc.height = m_Height;
    desc.shown = visible ? 1 : 0;
    ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
    m_Picture = ZelPtr<Q7_RecyclableStaticGraphic>(Q7_RecyclableStaticGraphic::Cast(made.Get()));
  }
  // A badge id of -1 means the cell has no badge.
  if (!m_Badge && m_BadgeGraphicId != -1) {
    m_Badge = ControlParts::MakeIcon(*this, &m_BadgeGraphicId, 0, kBadgeLayer, {0, 0, 0}, {m_Width, m_Height}, 9, 0,
                                     visible);
    if (m_Badge) m_Badge->SetName("SponsorIcon");
  }
  PlaceChildren();
}

void Q7_StaticIconGridItem::PlaceChildren() {
  if (m_Picture) {
    m_Picture->SetSize(m_Width, m_Height);
    // The offsets are fractions of the cell's size: 0.1 in a cell 200 wide moves the picture by
    // 20.
    m_Picture->SetPosition(m_Width * m_OffsetX, m_Height * m_OffsetY, 0);
  }
  if (m_Badge) {
    // Half the smaller side, in the corner of the largest x and the smallest y.
    const float b = 0.5f * std::min(m_Width, m_Height);
    m_Badge->SetSize(b, b);
    // Positions count from centre to centre. In a 200 by 100 cell b is 50, giving x 75 and y -25,
    // so the badge's edges meet the cell's at 100 and -50.
    m_Badge->SetPosition((m_Width - b) / 2, (b - m_Height) / 2, 0);
  }
}

void Q7_StaticIconGridItem::SetGraphic(int32_t graphicId, float offsetX, float offsetY) {
  if (graphicId == -1) return;
  // The path has to be emptied, because CreateChildren prefers a file and would set the new id to
  // 0.
  m_ImagePath = XString();
  m_GraphicId = graphicId;
  m_OffsetX = offsetX;
  m_OffsetY = offsetY;
  if (m_Picture) {
    m_Picture->SetFrameIds(&m_GraphicId, 1);
    m_Picture->SetFrame(0);
  }
  m_ChangeBits |= kPlaceChildren;
}

void Q7_StaticIconGridItem::SetImagePath(const char* path, float offsetX, float offsetY) {
  if (!path || !*path) return;
  m_ImagePath = path;
  m_OffsetX = offsetX;
  m_OffsetY = offsetY;
  m_GraphicId = -1;
  if (m_Picture) m_Picture->SetImagePath(path);
  // Before the picture exists the stored path and offsets are enough, as CreateChildren reads
  // them.
  m_ChangeBits |= kPlaceChildren;
}

uint32_t Q7_StaticIconGridItem::GraphicUpdate(uint32_t timeMs) {
  // Several setter calls between two updates cost one placement here.
  if (m_ChangeBits & kPlaceChildren) {
    PlaceChildren();
    m_ChangeBits &= ~kPlaceChildren;
  }
  return BaseGridItem::GraphicUpdate(timeMs);
}

void Q7_StaticIconGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  const bool visible = IsVisible();
  if (m_Picture) m_Picture->SetShown(visible);
  if (m_Badge) m_Badge->SetShown(visible);
}

void Q7_StaticIconGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  PlaceChildren();
}

void Q7_StaticIconGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  OnScaleChanged();
}
