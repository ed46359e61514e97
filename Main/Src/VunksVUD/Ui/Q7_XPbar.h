// The experience bar of the front end: an icon on the left, a name above and, below it, the
// health bar's rim ("HealthBar") over its green fill ("HealthFadeGreen") with the points as
// "%dxp/%dxp", on a styled box that can be pressed. Made showing its starting points, it counts
// them up by one a logic tick to the points gained, moving the fill and the text with each.
// Its parts are made at the first graphic update; setters record a change bit that the graphic
// update applies.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class IXResourceInstance;
class MenuBox;
class Q7_StaticGraphic;
class Q7_StaticText;
class ScreenControlStruct_XPbar;

class Q7_XPbar : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_XPbar, XEntityClass)

 public:
  enum Change : uint32_t {
    kNameChanged = 0x1,
    kLooksChanged = ControlParts::kLooks,
    kVisibilityChanged = ControlParts::kVisibility,
    kSizeChanged = ControlParts::kSize,
    kTextSizeChanged = ControlParts::kTextSize,
    kPositionChanged = ControlParts::kPosition,
    kLayerChanged = 0x40,
    kIconChanged = 0x80,
    kIconRotationChanged = 0x100,
    kAllChanges = 0x1FF,
    kShownState = ControlParts::kShownState,
    kEnabledState = ControlParts::kEnabledState,
  };
  // The fill's clip time of a full bar.
  static constexpr float kFullBarTime = 4.0f;

  Q7_XPbar();
  // Releases the meshes, the texts, the icon and the box.
  ~Q7_XPbar() override;

  static Q7_XPbar* Cast(BaseWindow* window) { return dynamic_cast<Q7_XPbar*>(window); }
  // Made by class id, set up from the record, added to the record's parent window and given
  // that window's screen; null when the class cannot be made.
  static ZelPtr<Q7_XPbar> Create(ScreenControlStruct_XPbar& desc);

  void Setup(const BaseScreenControlStruct& desc) override;
  // Counts one point a tick towards the target once the fill exists.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;
  void Activate() override;
  void ColourSetHasChanged() override;
  void OnFlagsChanged(uint32_t changed) override;

  void SetIcon(int32_t graphicId);
  void SetIconRotation(float radians);
  // The layer as mapped through the window.
  void SetLayer(uint8_t layer);
  // Takes effect at the next size or text-size change.
  void SetIconSizeFactor(float factor);

  // The fill's clip time for a number of points: a full bar at the maximum, an empty one when
  // the maximum is 0.
  float FillTime(uint32_t points) const;

  uint32_t GetShownPoints() const { return m_ShownPoints; }
  uint32_t GetTargetPoints() const { return m_TargetPoints; }
  uint32_t GetMaxPoints() const { return m_MaxPoints; }
  uint32_t GetChangeFlags() const { return m_Dirty; }
  uint8_t GetLayer() const { return m_Layer; }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }
  Q7_StaticText* GetNameText() const { return m_NameText.Get(); }
  Q7_StaticText* GetPointsText() const { return m_PointsText.Get(); }
  MenuBox* GetBox() const { return m_Box.Get(); }
  IXResourceInstance* GetBarMesh() const { return m_BarMesh.Get(); }
  IXResourceInstance* GetFillMesh() const { return m_FillMesh.Get(); }
  uint32_t GetFillAnimation() const { return m_FillAnim; }
  uint32_t GetBarAnimation() const { return m_BarAnim; }
  // The layout values, from the control's centre.
  XVector2f GetNameTextSize() const { return m_NameSize; }
  XVector2f GetIconSize() const { return m_IconSize; }
  XVector2f GetBarBasis() const { return m_BarBasis; }
  XVector2f GetPointsTextSize() const { return m_PointsSize; }
  XVector3 GetNameTextPosition() const { return m_NamePosition; }
  XVector3 GetIconPosition() const { return m_IconPosition; }
  XVector3 GetBarPosition() const { return m_BarPosition; }
  XVector3 GetPointsTextPosition() const { return m_PointsPosition; }
  XVector3 GetBarScale() const;

 private:
  XString PointsText() const;
  void UpdateXpText();
  void ComputeLayout();
  void ApplyLayout();
  void CreateParts();
  void UpdateBoxLook();
  void ApplyVisibility();
  void SetFill(float time);

  uint8_t m_Layer = 0;
  XString m_Name;
  uint32_t m_MaxPoints = 0;
  uint32_t m_ShownPoints = 0;
  uint32_t m_GainedPoints = 0;
  uint32_t m_TargetPoints = 0;
  int32_t m_BoxStyle = 0;
  int32_t m_IconGraphicId = 0;
  float m_IconRotation = 0;
  float m_IconSizeFactor = 1.0f;
  ZelPtr<MenuBox> m_Box;
  ZelPtr<Q7_StaticGraphic> m_Icon;
  ZelPtr<Q7_StaticText> m_NameText;
  ZelPtr<Q7_StaticText> m_PointsText;
  ZelPtr<IXResourceInstance> m_BarMesh;
  ZelPtr<IXResourceInstance> m_FillMesh;
  uint32_t m_BarAnim = 0;
  uint32_t m_FillAnim = 0;
  uint32_t m_Dirty = 0;
  XVector2f m_NameSize{0, 0}, m_IconSize{0, 0}, m_BarBasis{0, 0}, m_PointsSize{0, 0};
  XVector3 m_NamePosition{0, 0, 0}, m_IconPosition{0, 0, 0}, m_BarPosition{0, 0, 0}, m_PointsPosition{0, 0, 0};
};
