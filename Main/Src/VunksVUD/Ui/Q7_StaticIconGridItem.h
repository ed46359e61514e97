// A grid cell showing one fixed picture, a front-end graphic or an image file (the team
// editor's picture buttons), with an optional badge in its lower right corner. The picture
// fills the cell, its centre moved by fractions of the cell size; both children follow the
// cell's size and visibility.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_RecyclableStaticGraphic;
class Q7_StaticGraphic;

class Q7_StaticIconGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_StaticIconGridItem, XEntityClass)

 public:
  // Added to the base's change bits: place the children again.
  static constexpr uint32_t kPlaceChildren = 0x20000;
  static constexpr uint8_t kPictureLayer = 29, kBadgeLayer = 30;

  Q7_StaticIconGridItem();
  ~Q7_StaticIconGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 9.
  static ZelPtr<Q7_StaticIconGridItem> Create(const BaseGridStruct* desc);
  static Q7_StaticIconGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_StaticIconGridItem*>(window); }
  // An icon record's picture, sizing, offsets and badge, then the base's; any other record is
  // ignored.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;
  // The base's, then the picture and the badge, placed.
  void Initialize() override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;

  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;

  // -1 is ignored; else the graphic replaces any image file.
  void SetGraphic(int32_t graphicId, float offsetX, float offsetY);
  // "" is ignored; else the file replaces any graphic.
  void SetImagePath(const char* path, float offsetX, float offsetY);

  Q7_RecyclableStaticGraphic* GetPicture() const { return m_Picture.Get(); }
  Q7_StaticGraphic* GetBadge() const { return m_Badge.Get(); }
  const XString& GetImagePath() const { return m_ImagePath; }
  int32_t GetGraphicId() const { return m_GraphicId; }
  int32_t GetBadgeGraphicId() const { return m_BadgeGraphicId; }
  float GetOffsetX() const { return m_OffsetX; }
  float GetOffsetY() const { return m_OffsetY; }

 private:
  void CreateChildren();
  void PlaceChildren();

  ZelPtr<Q7_RecyclableStaticGraphic> m_Picture;
  XString m_ImagePath;
  int32_t m_GraphicId = -1;
  float m_OffsetX = 0, m_OffsetY = 0;
  int32_t m_SizingMode = 3;
  int32_t m_BadgeGraphicId = -1;
  ZelPtr<Q7_StaticGraphic> m_Badge;
};
