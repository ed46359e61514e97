// The front end's animated creature: a creature mesh of one of the four classes, dressed with up
// to three accessories (hat, glasses, mouth) and a face texture, placed in the control's
// rectangle by per-class constants, scaled to the control's width, facing as modelled or turned
// round, and kept busy by idle clips picked at random from one weighted table. A tap makes it
// react and, after enough taps, grow annoyed.
//
// Setters record a value and a change bit; the next logic update (class, clips, accessories)
// or graphic update (placement, size, visibility, facing, layer) applies it. Every pick draws
// from the local generator, never the game's.
//
// The idle table's clip indices, masks and weight sums are kept per class: a class mesh that
// lacks a clip drops that row for its own class only. A group with a weight but no row that
// can be chosen (all its clips missing, or only the current clip at its repeat maximum) starts
// nothing in that update.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseVunkMesh;

// Code 11: a creature preview.
class ScreenControlStruct_Vunk : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_Vunk() { ScreenControlStruct_Vunk::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kControl_Vunk || BaseScreenControlStruct::IsOfType(code); }
  void Reset() override;
  uint32_t vunkClass;              // 0 Soldier, 1 Scout, 2 Scientist, 3 Heavy
  const char* accessories[4];      // hat, glasses, mouth, face texture; null: none
  ZelPtr<FrontEndCallback> pressCallback;
  const char* animation;           // a clip played instead of the table; null: none
  uint32_t repeatLimit;            // plays of the current clip in a row; 0: no limit
  uint32_t idleGroup;              // 1 to 5
  uint32_t facing;                 // 1 as modelled, 0 turned round
  uint8_t shown;
  uint32_t placement;              // 1 top, 2 bottom, 4 left, 8 right
  uint8_t tapReaction;             // without a press callback a tap makes it react
};

class Q7_VunkControl : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_VunkControl, XEntityClass)

 public:
  enum DirtyBit : uint32_t {
    kClassChanged = 0x2,
    kPlacementChanged = 0x4,
    kSizeChanged = 0x8,
    kLayerChanged = 0x10,
    kFacingChanged = 0x20,
    kVisibilityChanged = 0x40,
    kGroupChanged = 0x80,
    kHatChanged = 0x100,
    kMouthChanged = 0x200,
    kGlassesChanged = 0x400,
    kFaceChanged = 0x800,
    kAnimationChanged = 0x1000,
    kFaceTintOn = 0x2000,  // the tint's state, not a request
  };
  enum Slot : uint32_t { kSlotHat = 0, kSlotGlasses = 1, kSlotMouth = 2, kSlotFace = 3, kNumSlots = 4 };
  enum Placement : uint32_t { kPlaceTop = 1, kPlaceBottom = 2, kPlaceLeft = 4, kPlaceRight = 8 };
  enum Group : uint32_t {
    kGroupIdle = 1,
    kGroupAnnoyed = 3,
    kGroupCelebrate = 5,
    kGroupNewHat = 7,
    kGroupNewGlasses = 8,
    kGroupNewMouth = 9,
    kGroupTapped = 10,
    kNumGroups = 11,
  };
  static constexpr uint32_t kNumRows = 41;
  static constexpr uint32_t kStartPatience = 30;
  // The face tint the screens use: (0x32, 0x78, 0x78, 0xFF).
  static constexpr uint32_t kScreenFaceTint = 0xFF787832u;

  Q7_VunkControl();
  ~Q7_VunkControl() override;

  // Made by class id from a creature record, set up, parented to the record's parent window
  // (which initialises it) and marked for its first rebuild; false for a record of another
  // type or when the class cannot be made.
  static bool Create(ZelPtr<Q7_VunkControl>& out, ScreenControlStruct_Vunk& desc);
  static Q7_VunkControl* Cast(BaseWindow* window) { return dynamic_cast<Q7_VunkControl*>(window); }

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // Makes the creature mesh (once) and builds it for the class.
  void Initialize() override;
  // The window part and, from a creature record, the preview's own values and touch zone 0.
  void Setup(const BaseScreenControlStruct& desc) override;
  // Disabling or enabling the preview (or a window above it) sets touch zone 0 again.
  void OnFlagsChanged(uint32_t changed) override;

  void SetVunkClass(uint32_t vunkClass);
  // Returns the old value.
  bool SetVisible(bool shown);
  void SetFacing(uint32_t facing);
  void SetPlacement(uint32_t flags);
  // 1 to 5: the idle group (patience restored); 7 to 10: the group of the next pick only.
  void SetAnimationGroup(uint32_t group);
  // With react, a new hat, glasses or mouth makes the next pick a reaction to it.
  void SetAccessory(uint32_t slot, const char* name, bool react);
  void ClearAccessory(uint32_t slot, bool react);
  // colour: four bytes in memory order (red lowest).
  void SetFaceTint(bool on, uint32_t colour);
  void SetRenderLayer(uint8_t layer);
  // A clip by name played instead of the table, up to repeatLimit times in a row (0: no limit).
  void SetAnimation(const char* name, uint32_t repeatLimit);
  void PlayAccessoryReaction(uint32_t slot);
  void SetAccessoryShown(uint32_t slot, bool shown);
  // The default press callback: a tap reaction, and by chance the annoyed idle group.
  void OnTapped();

  BaseVunkMesh* GetMesh() const { return m_Mesh.Get(); }
  const XString& GetAccessory(uint32_t slot) const { return m_Accessories[slot < kNumSlots ? slot : 0]; }
  const XString& GetAnimationName() const { return m_AnimationName; }
  uint32_t GetVunkClass() const { return m_Class; }
  uint32_t GetIdleGroup() const { return m_IdleGroup; }
  uint32_t GetOneShotGroup() const { return m_OneShotGroup; }
  uint32_t GetRepeatLimit() const { return m_RepeatLimit; }
  uint32_t GetPatience() const { return m_Patience; }
  uint8_t GetRenderLayer() const { return m_RenderLayer; }
  uint32_t GetFacing() const { return m_Facing; }
  bool IsShownFlag() const { return m_ShownFlag != 0; }
  uint32_t GetPlacement() const { return m_Placement; }
  uint32_t GetFaceTintColour() const { return m_FaceTint; }
  bool IsFaceTintOn() const { return (m_Dirty & kFaceTintOn) != 0; }
  int32_t GetCurrentAnimation() const { return m_CurrentAnim; }
  uint32_t GetPlayCount() const { return m_PlayCount; }
  uint32_t GetDirtyBits() const { return m_Dirty; }

  // The idle table: row r's clip name, group mask (bit g: group g), weight and repeat maximum.
  struct AnimationRow {
    const char* name;
    uint32_t groups;
    uint32_t weight;
    uint32_t maxRepeats;
  };
  static const AnimationRow& GetAnimationRow(uint32_t row);
  // The weight of group g over the rows the class mesh has (0 before the class's first pick).
  static uint32_t GetGroupWeightSum(uint32_t vunkClass, uint32_t group);
  // The clip index of the row in the class mesh (-1 when missing or not looked up yet).
  static int32_t GetRowAnimation(uint32_t vunkClass, uint32_t row);
  // Forgets every class's looked-up clips (when the class meshes are replaced, and for tests).
  static void ForgetAnimationTable();

 private:
  void Rebuild();
  void ApplyPlacement();
  void ApplySize();
  void ApplyVisibility();
  void ApplyFacing();
  void ApplyAccessory(uint32_t slot, bool forced);
  void PrepareAnimationTable();
  void PlayNextAnimation();
  void Play(int32_t clip);
  bool HasInstance() const;
  void SetOneShotGroup(uint32_t group);

  XString m_Accessories[kNumSlots];
  ZelPtr<BaseVunkMesh> m_Mesh;
  XString m_AnimationName;
  uint32_t m_Class = 0;
  uint32_t m_IdleGroup = kGroupIdle;
  uint32_t m_OneShotGroup = 0;
  uint32_t m_RepeatLimit = 0;
  uint32_t m_Patience = kStartPatience;
  uint8_t m_RenderLayer = 27;
  uint32_t m_Facing = 0;
  uint8_t m_ShownFlag = 0;
  uint32_t m_Placement = 0;
  uint32_t m_FaceTint = 0;
  int32_t m_CurrentAnim = -1;
  uint32_t m_PlayCount = 0;
  uint32_t m_Dirty = 0;
  int32_t m_PosedClip = -1;  // the clip this preview last started on its mesh
};
