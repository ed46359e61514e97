// A player's avatar as a grid cell (the avatar chooser's): three stacked front-end graphics,
// each the cell's size times its scale. Layer 0 may stand centred on one of the cell's edges;
// layers 1 and 2 are placed inside layer 0's square by their alignment codes. The layers are
// recyclable graphics showing their frame lists.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class Q7_RecyclableStaticGraphic;

class Q7_AvatarIconGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_AvatarIconGridItem, XEntityClass)

 public:
  static constexpr uint32_t kLayers = 3;
  static constexpr uint8_t kFirstLayer = 29;
  // Added to the base's change bits.
  static constexpr uint32_t kLayersChanged = 0x20000;

  Q7_AvatarIconGridItem();
  ~Q7_AvatarIconGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 24.
  static ZelPtr<Q7_AvatarIconGridItem> Create(const BaseGridStruct* desc);
  static Q7_AvatarIconGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_AvatarIconGridItem*>(window); }
  // An avatar record's ids, codes and scales, then the base's; any other record, or none,
  // leaves the cell untouched.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;
  // The base's, then the three layers.
  void Initialize() override;
  // Places the layers again when they changed, then the base's.
  uint32_t GraphicUpdate(uint32_t timeMs) override;

  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;

  // -1 is ignored; a layer index past 2 too.
  void SetLayerGraphic(int32_t graphicId, uint32_t layer);

  // Each layer's centre in the present size, sent to the layers.
  void PlaceLayers();

  int32_t GetLayerGraphic(uint32_t layer) const { return layer < kLayers ? m_Graphics[layer] : -1; }
  uint32_t GetLayerAlignment(uint32_t layer) const { return layer < kLayers ? m_Alignments[layer] : 0; }
  float GetLayerScale(uint32_t layer) const { return layer < kLayers ? m_Scales[layer] : 0; }
  Q7_RecyclableStaticGraphic* GetLayerControl(uint32_t layer) const {
    return layer < kLayers ? m_Layers[layer].Get() : nullptr;
  }

 private:
  void CreateLayers();
  void SizeLayers();

  ZelPtr<Q7_RecyclableStaticGraphic> m_Layers[kLayers];
  int32_t m_Graphics[kLayers] = {-1, -1, -1};
  uint32_t m_Alignments[kLayers] = {0, 0, 0};
  float m_Scales[kLayers] = {1.0f, 1.0f, 1.0f};
};
