// A grid cell that holds one creature preview ("VunkGridItem"), a square of three quarters of
// the cell's larger side placed at fractions of the cell's width and height. The cell's
// setters reach the preview at the next graphic update; its own preview neither reacts to taps
// nor plays a named clip.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_VunkControl;

// Cell code 11: a creature.
class GridItemStruct_Vunk : public BaseGridStruct {
 public:
  GridItemStruct_Vunk();
  bool IsOfType(uint32_t code) const override { return code == kGrid_Vunk || BaseGridStruct::IsOfType(code); }
  uint32_t vunkClass;
  float positionX, positionY;  // the preview's centre as fractions of the cell's width and height
  const char* accessories[4];  // hat, glasses, mouth, face texture; null: none
  const char* animation;
  uint32_t repeatLimit;
  uint32_t idleGroup;
  uint32_t facing;
  uint32_t placement;
};

class Q7_VunkGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_VunkGridItem, XEntityClass)

 public:
  // Beside the base's change bits: the cell's values wait for its preview.
  static constexpr uint32_t kValuesChanged = 0x20000;
  static constexpr float kPreviewShare = 0.75f;

  Q7_VunkGridItem();
  ~Q7_VunkGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 11.
  static ZelPtr<Q7_VunkGridItem> Create(const BaseGridStruct* desc);
  static Q7_VunkGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_VunkGridItem*>(window); }

  // The waiting values onto the preview, then the base's update.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // The base's, then the preview.
  void Initialize() override;
  // Only a creature record is taken (with the base's part); any other leaves the cell as it is.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;
  void OnVisibilityChanged() override;
  void OnSizeChanged() override;

  void SetVunkClass(uint32_t vunkClass);
  void SetPositionFactors(float x, float y);
  void SetFacing(uint32_t facing);
  void SetIdleGroup(uint32_t group);
  void SetAnimation(const char* name, uint32_t repeatLimit);
  void SetPlacement(uint32_t flags);
  void SetAccessory(uint32_t slot, const char* name);
  void ClearAccessory(uint32_t slot);

  Q7_VunkControl* GetPreview() const { return m_Preview.Get(); }
  uint32_t GetVunkClass() const { return m_Class; }
  float GetPositionFactorX() const { return m_FactorX; }
  float GetPositionFactorY() const { return m_FactorY; }
  const XString& GetAccessory(uint32_t slot) const { return m_Accessories[slot < 4 ? slot : 0]; }
  uint32_t GetIdleGroup() const { return m_IdleGroup; }
  const XString& GetAnimationName() const { return m_AnimationName; }
  uint32_t GetRepeatLimit() const { return m_RepeatLimit; }
  uint32_t GetFacing() const { return m_Facing; }
  uint32_t GetPlacement() const { return m_Placement; }

 private:
  void CreatePreview();
  void PlacePreview();
  void ApplyToPreview();

  ZelPtr<Q7_VunkControl> m_Preview;
  float m_FactorX = 0, m_FactorY = 0;
  XString m_Accessories[4];
  XString m_AnimationName;
  uint32_t m_RepeatLimit = 0;
  uint32_t m_IdleGroup = 0;
  uint32_t m_Facing = 0;
  uint32_t m_Placement = 0;
  uint32_t m_Class = 0;
};
