// A window that stacks the controls added to it one after another, downwards (vertical) or
// rightwards (horizontal), and scrolls them by dragging, the wheel, the analogue axes or a
// linked slider. Every child it places hangs through named relative edges from one floating
// edge of the list, and scrolling moves that edge, so the children follow without being
// touched. The children draw inside a clip region of the front end, and those wholly outside
// the list's rectangle are hidden. An optional styled box draws behind them. Linked peers get
// the range (|limit| + 1) and the position (|scroll|) every frame; a position they send
// scrolls the list.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/SliderConnection.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class MenuBox;
class ScreenControlStruct_List;

class Q7_List : public BaseWindow, public SliderConnection {
  ZEL_DECLARE_CLASS(Q7_List, XEntityClass)

 public:
  // Pending work, served by the graphic update.
  enum : uint8_t {
    kExtentChanged = 2,
    kChildVisibilityChanged = 4,
    kClipRegionChanged = 8,
    kUnclipped = 16,
    kLayerChanged = 32,
    kBoxLayoutChanged = 64,
    kZoneSizeChanged = 128,
  };
  enum DragState : int32_t { kDragIdle = 0, kDragPressed = 1, kDragging = 2 };
  // How far a press moves before it becomes a drag, in display units.
  static constexpr float kDragThreshold = 30.0f;
  static constexpr float kAxisFactor = -0.24f;
  // The clip rectangle is widened across the scrolling axis so tilted children are not cut.
  static constexpr float kClipWidening = 1.25f;

  Q7_List();
  ~Q7_List() override;

  static Q7_List* Cast(BaseWindow* window) { return dynamic_cast<Q7_List*>(window); }
  // Made by class id into out, set up from the record and added to the record's parent window
  // (given that window's screen); false when the class cannot be made or the record is of
  // another type.
  static bool Create(ZelPtr<Q7_List>& out, ScreenControlStruct_List& desc);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // The box, the drag zone, the floating edge and (unless unclipped) a clip region.
  void Initialize() override;
  void CleanUp() override;
  // The window's part, resolved at once, then the list's fields from a list record.
  void Setup(const BaseScreenControlStruct& desc) override;
  // Adds a child. A record that binds none of its four side edges is placed by the list after
  // the furthest child (an unnamed one is named "<list>Child<n>"); one that binds any is added
  // as it stands. The caller's record keeps its own name and edge names.
  ZelPtr<BaseWindow> AddControl(BaseScreenControlStruct& desc, BaseScreen* screen) override;
  // A press is not taken (the child under it keeps its tap) until it moves past the threshold;
  // then the list drags one to one and the child's tap is cancelled.
  bool OnTouchDrag(bool inside, bool began, bool ended, uint32_t timeMs, float x, float y) override;
  // The wheel (notches away from the player): amount x display height / 20 towards the start.
  void OnScroll(float delta) override;
  // Odd axes scroll a vertical list and even ones a horizontal list.
  void OnAxisInput(int32_t axis, bool flag, float value) override;
  // A position (negated for a horizontal list) held to the list's range; other types ignored.
  void RecieveRemoteValue(enumSliderConnectionValueType type, float value) override;

  // The window's wheel-target flag (BaseWindow's) stays reachable beside the child target.
  using BaseWindow::SetScrollTarget;
  // Scrolls the named child to the top (or the left) at the next frame.
  void SetScrollTarget(const char* childName);
  void ScrollToChild(const char* childName);

  float GetScrollPosition() const { return m_ScrollPosition; }
  float GetScrollLimit() const { return m_ScrollLimit; }
  bool IsVertical() const { return m_Orientation == 1; }
  int32_t GetDragState() const { return m_DragState; }
  int32_t GetFloatingEdge() const { return m_Floating.Get(); }
  const XString& GetFurthestChild() const { return m_FurthestChild; }
  const XString& GetPendingScrollTarget() const { return m_ScrollTargetName; }
  MenuBox* GetBox() const { return m_Box.Get(); }
  uint8_t GetLayer() const { return m_Layer; }
  uint8_t GetFlags() const { return m_Flags; }
  bool IsUnclipped() const { return (m_Flags & kUnclipped) != 0; }
  int32_t GetListClipRegion() const { return m_ListClipRegion; }

 private:
  void CreateBox();
  void CreateFloatingEdge();
  void PlaceBox();
  // The floating edge to the scroll position, the peers told, and children outside hidden.
  void UpdateChildVisibility();
  void UpdateExtent();
  void UpdateClipRegion();
  // The scroll range: [0, limit] for a vertical list, [limit, 0] for a horizontal one.
  float Low() const { return IsVertical() ? 0.0f : m_ScrollLimit; }
  float High() const { return IsVertical() ? m_ScrollLimit : 0.0f; }
  float Clamp(float position) const;
  // Scrolls to position (held to the range); true when it moved.
  bool ScrollTo(float position);
  void ReleaseEdges();

  ZelPtr<MenuBox> m_Box;
  float m_MarginX = 0, m_MarginY = 0;
  float m_SpacingX = 0, m_SpacingY = 0;
  XString m_FurthestChild;
  XString m_ScrollTargetName;
  EdgeFixedOffset m_FloatingHandle;
  EdgeId m_Floating;
  uint8_t m_Flags = 0;
  float m_ScrollPosition = 0;
  float m_ScrollLimit = 0;
  float m_DragCoordinate = 0;
  uint8_t m_Layer = 27;
  int32_t m_Orientation = 1;
  int32_t m_BoxStyle = 0;
  int32_t m_DragState = kDragIdle;
  XVector3 m_ScreenOffset{0, 0, 0};
  int32_t m_ListClipRegion = -1;  // reserved from the front end; -1 none
  // The four edges of each child the list placed; their handles live as long as the list.
  std::vector<std::unique_ptr<EdgeRelativeOffset>> m_ChildEdges;
};
