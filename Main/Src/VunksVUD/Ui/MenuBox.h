// The styled background box of panels, buttons, cells, sliders and pop-ups: one mesh whose
// clips serve as deformers, each sought to the time that gives the wanted width, height, skew,
// border thickness or slider thumb place and left there. A style (which kind of box) and the
// owner's look (normal, selected, special; plain, disabled, pressed) choose the mesh through two
// tables. Setters only record dirty bits; the graphic update applies them in a fixed order.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XResourceInstance.h"

class XMeshInstance;

// One of the 33 box layouts with what is looked up in its mesh on first use, kept for the run.
struct BoxLayout {
  struct SizeClip {
    const char* name;  // null: none
    float start, end;  // native size at the clip's start and end
    uint32_t index = 9999;
    float length = 0;
    bool ready = false;
  };
  struct PlainClip {
    const char* name;
    uint32_t index = 9999;
    float length = 0;
    bool present = false;
  };
  bool initialised = false;
  bool failed = false;  // a named clip was missing: the layout shows nothing
  int32_t id;
  const char* graphic;
  float borderSize;  // scaled once by 0.5 + H/3072 at the first use
  bool mirrored = false;
  SizeClip width, height;
  PlainClip movement;
  PlainClip pose;
  float poseTime = 0;
  PlainClip skew;
  float skewFactor;  // 9999: never widens the box
  float fixedSkew;   // 9999: the box's own skew
  bool skewWidens;
  PlainClip border;
  float fixedBorderScale;  // 9999: the box's own border scale
};

class MenuBox : public BaseEntity {
  ZEL_DECLARE_CLASS(MenuBox, XEntityClass)

 public:
  static constexpr int32_t kStyleCount = 22, kLookCount = 9, kLayoutCount = 33;
  static constexpr int32_t kNoStyle = 23;
  static constexpr float kUnset = 9999.0f;
  enum Flag : uint32_t {
    kRebuild = 0x1, kFitSize = 0x2, kLayerDirty = 0x4, kVisibleDirty = 0x8, kPositionDirty = 0x10,
    kColourDirty = 0x20, kSliderDirty = 0x80, kLookChanged = 0x100, kSkewDirty = 0x400, kBorderDirty = 0x800,
    kPressedLook = 0x1000, kSelectedLook = 0x2000, kDisabledLook = 0x4000, kSkewWidensState = 0x8000,
    kRotationDirty = 0x10000, kSpecialLook = 0x20000,
  };
  static constexpr uint32_t kStateBits = kPressedLook | kSelectedLook | kDisabledLook | kSkewWidensState | kSpecialLook;

  MenuBox();
  ~MenuBox() override;

  // Made by class id with one reference for the caller, the style set.
  static ZelPtr<MenuBox> Create(int32_t style);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override {}

  void SetStyle(int32_t style);
  void SetVisible(bool visible);
  void SetLayer(uint8_t layer);
  void SetSize(float width, float height);
  void SetPosition(float x, float y, float z);
  // Low byte red, then green, blue, alpha.
  void SetColour(uint32_t rgba);
  void SetPressed(bool on) { SetLook(kPressedLook, on); }
  void SetSelected(bool on) { SetLook(kSelectedLook, on); }
  void SetDisabled(bool on) { SetLook(kDisabledLook, on); }
  void SetSpecial(bool on) { SetLook(kSpecialLook, on); }
  void SetSkew(float skew);
  void SetBorderScale(float scale);
  void SetMargin(float margin);
  void SetSkewWidens(bool on);
  void SetSliderPosition(float position);
  void SetHasRange(bool on);
  void SetLimitRotation(bool on);
  // Also turns the node at once.
  void SetRotation(float radians);

  void AttachTo(IXResourceInstance* parent);
  void AttachChild(IXResourceInstance* child);
  void DetachChild(IXResourceInstance* child);

  // Applies the dirty bits in their order.
  void Update();

  static BoxLayout* FindBoxLayout(int32_t layoutId);
  static const char* GetBoxGraphicName(int32_t layoutId);
  // The layout id that a style shows in a look (the state bits of the flags word); -1 for a
  // style outside the table.
  static int32_t GetLookLayoutId(int32_t style, uint32_t state);
  // Drops what the layouts looked up in their meshes, for a test or a new set of bundles.
  static void ForgetLayoutLookups();
  // How many times a layout's clips were looked up in a mesh since the start (or the last
  // ForgetLayoutLookups).
  static uint32_t GetLayoutLookupCount();

  IXResourceInstance* GetNode() const { return m_Node.Get(); }
  IXResourceInstance* GetMesh() const { return m_Mesh.Get(); }
  XVector2f GetSize() const { return {m_Width, m_Height}; }
  int32_t GetStyle() const { return m_Style; }
  int32_t GetLayoutId() const { return m_LayoutId; }
  int32_t GetLayoutState() const { return m_LayoutState; }
  uint32_t GetFlags() const { return m_Flags; }
  float GetScale() const { return m_Scale; }
  float GetHeightFraction() const { return m_HeightFraction; }
  bool IsVisible() const { return m_Visible; }
  uint8_t GetLayer() const { return m_Layer; }
  const XVector3& GetPosition() const { return m_Position; }
  float GetRotation() const { return m_Rotation; }

 private:
  void SetLook(uint32_t bit, bool on);
  void Rebuild();
  void MakeInvalid();
  void FitSize();
  void ApplySkew();
  void ApplyBorderScale();
  void ApplySliderPosition();
  void ApplyColour();
  void ApplyRotation();
  XMeshInstance* GetMeshInstance() const;
  bool LookUpClips(BoxLayout& layout);

  ZelPtr<IXResourceInstance> m_Node;
  ZelPtr<IXResourceInstance> m_Mesh;
  float m_Width = 20, m_Height = 20;
  float m_Skew = 0;
  float m_BorderScale = 0;
  float m_Scale = 0;
  float m_ScaleRatio = 1;
  float m_Margin = 0;
  XVector3 m_Position{0, 0, 0};
  uint8_t m_Layer = 26;
  bool m_LimitRotation = false;
  uint32_t m_Flags = 0;
  bool m_Visible = false;
  XColor4ub m_Colour{255, 255, 255, 255};
  int32_t m_Style = kNoStyle;
  int32_t m_LayoutId = -1;
  int32_t m_LayoutState = -1;
  bool m_HasRange = false;
  float m_SliderPosition = 0;
  float m_HeightFraction = 0;
  BoxLayout* m_Layout = nullptr;
  float m_Rotation = 0;
};
