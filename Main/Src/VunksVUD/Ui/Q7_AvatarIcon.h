// A player's avatar: three stacked front-end graphics over a styled box. Layer 0 is a base
// picture at the icon's centre; layers 1 and 2 are pieces placed inside layer 0's square by an
// alignment code. Each layer is a square whose side is a fraction of the icon's height, and the
// picture turns as a whole about the icon's centre. Screens set each layer from the avatar table
// with SetLayerGraphic, SetLayerAlignment and SetLayerScale; the graphic update applies what
// changed. Touch zone 0 carries the record's press callback.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class MenuBox;
class Q7_StaticGraphic;
class ScreenControlStruct_Avatar;

class Q7_AvatarIcon : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_AvatarIcon, XEntityClass)

 public:
  static constexpr uint32_t kLayers = 3;
  static constexpr int32_t kGraphicBlank = 14;  // kGraphicID_Blank: an empty layer
  // Change bits, then the visibility last seen.
  enum Change : uint32_t {
    kVisibilityChanged = 0x4,
    kLayoutChanged = 0x8,
    kPositionChanged = 0x10,
    kGraphicsChanged = 0x40,
    kRotationChanged = 0x100,
    kAllChanges = 0x15C,
    kVisibleSeen = 0x400,
  };
  // Where an alignment code puts a part of size (w, h) inside a reference rectangle of size
  // (refW, refH) centred at the origin: 1 top, 2 bottom, 4 left, 5 top left, 6 bottom left,
  // 8 right, 9 top right, 10 bottom right; any other code centres it.
  static XVector3 Align(uint32_t code, float refW, float refH, float w, float h);

  Q7_AvatarIcon();
  // Releases the box and the three layer controls.
  ~Q7_AvatarIcon() override;

  static Q7_AvatarIcon* Cast(BaseWindow* window) { return dynamic_cast<Q7_AvatarIcon*>(window); }
  // Null for a record without parent window or when the class cannot be made.
  static ZelPtr<Q7_AvatarIcon> Create(ScreenControlStruct_Avatar& desc);
  // The window-source description, the zone and the avatar's fields of an avatar record.
  void Setup(const BaseScreenControlStruct& desc) override;

  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // Makes the box and the layers.
  void Initialize() override;

  // ---- Setters (a layer index past 2 is ignored) -------------------------------------------
  void SetLayerGraphic(int32_t graphicId, uint32_t layer);
  // A new code places the layers at once.
  void SetLayerAlignment(uint32_t code, uint32_t layer);
  void SetLayerScale(uint32_t layer, float scale);
  // The picture's turn, radians; the layers' places turn with it.
  void SetRotation(float radians);
  void SetSelected(bool selected);
  // Taken by the box when it is made.
  void SetBoxStyle(int32_t style) { m_BoxStyle = style; }

  // Works out each layer's square and its centre relative to the icon's.
  void ComputeLayerLayout();
  // The box's size, each layer's square and centre, and the zone's size.
  void ApplyLayout();

  // ---- Getters -------------------------------------------------------------------------------
  uint32_t GetChangeFlags() const { return m_Dirty; }
  uint8_t GetRenderLayer() const { return m_RenderLayer; }
  int32_t GetLayerGraphic(uint32_t layer) const { return layer < kLayers ? m_Graphics[layer] : -1; }
  uint32_t GetLayerAlignment(uint32_t layer) const { return layer < kLayers ? m_Alignments[layer] : 0; }
  float GetLayerScale(uint32_t layer) const { return layer < kLayers ? m_Scales[layer] : 0; }
  float GetPictureRotation() const { return m_PictureRotation; }
  int32_t GetBoxStyle() const { return m_BoxStyle; }
  XVector2f GetLayerSize(uint32_t layer) const { return layer < kLayers ? m_LayerSizes[layer] : XVector2f{0, 0}; }
  XVector3 GetLayerPosition(uint32_t layer) const {
    return layer < kLayers ? m_LayerPositions[layer] : XVector3{0, 0, 0};
  }
  Q7_StaticGraphic* GetLayerControl(uint32_t layer) const { return layer < kLayers ? m_Layers[layer].Get() : nullptr; }
  MenuBox* GetBox() const { return m_Box.Get(); }

 private:
  void CreateChildren();

  uint8_t m_RenderLayer = 27;
  int32_t m_Graphics[kLayers] = {kGraphicBlank, kGraphicBlank, kGraphicBlank};
  uint32_t m_Alignments[kLayers] = {0, 0, 0};
  float m_Scales[kLayers] = {1.0f, 1.0f, 1.0f};
  float m_PictureRotation = 0;
  int32_t m_BoxStyle = 6;
  ZelPtr<Q7_StaticGraphic> m_Layers[kLayers];
  uint32_t m_Dirty = 0;
  ZelPtr<MenuBox> m_Box;
  XVector2f m_LayerSizes[kLayers] = {{0, 0}, {0, 0}, {0, 0}};
  XVector3 m_LayerPositions[kLayers] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};
