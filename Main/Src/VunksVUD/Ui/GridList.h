// The scrolling grid of cells most menus are built from: cells of one size in rows and columns
// (either count may be fractional, a line always holds whole cells), scrolled by whole or
// fractional lines with a smoothed animation, by a drag with a fling, the wheel, an analogue
// axis and a linked slider; a selected cell (9999 none) that the direction keys and the pointer
// move; cells cut to the list's rectangle by a clip region of the front end, or squashed at its
// edges when it does not clip. A line is a row of a vertical list or a column of a horizontal
// one. Cells are child windows of the list; the list's vector only indexes them.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/SliderConnection.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseGridItem;
class BaseGridStruct;
class MenuBox;
class ScreenControlStruct_GridBox;

class GridList : public BaseWindowSource, public SliderConnection {
  ZEL_DECLARE_CLASS(GridList, XEntityClass)

 public:
  static constexpr uint32_t kNoSelection = 9999;
  static constexpr uint32_t kNextFreeId = 9999;
  static constexpr uint8_t kAppend = 255;
  static constexpr uint32_t kNotFound = 0xFFFFFFFF;
  static constexpr uint32_t kFlingTimeLimitMs = 500;
  enum Flag : uint32_t {
    kCellsChanged = 0x001,
    kScrollChanged = 0x002,  // offset or orientation
    kSizeChanged = 0x008,
    kClipChanged = 0x010,
    kNoClip = 0x020,  // a mode: cells at the edges are squashed instead of cut
    kVisibilityChanged = 0x040,
    kVisibleSeen = 0x400,
    kBoxChanged = 0x800,
  };
  enum DragState : uint32_t { kIdle = 0, kTouched = 1, kDragging = 2 };

  GridList();
  // Releases the content node and the box; the slider links go with the mix-in.
  ~GridList() override;

  static GridList* Cast(BaseWindow* window) { return dynamic_cast<GridList*>(window); }
  // Made as the screen's control factory makes it, under the record's parent window (the
  // requested one when none is set) and given that window's screen.
  static ZelPtr<GridList> Create(ScreenControlStruct_GridBox& desc);

  // The window part, then the rows and columns by fit mode, the clip region (or the squash
  // mode) and the cell metrics of a grid-box record (its layout resolved at once for them).
  void Setup(const BaseScreenControlStruct& desc) override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // The content node, the drag zone (9) and the box.
  void Initialize() override;
  // Lets the clip region go and forgets the cells (the window tree has them).
  void CleanUp() override;
  IXResourceInstance* pResource() override;
  bool SetFocused(bool focused) override;
  // The select key: the selected cell's activation unless it is disabled.
  void Activate() override;
  // The direction keys: false when the selection moved, true at the list's edges.
  bool OnNavigate(int32_t direction) override;
  bool CanTakeFocus() override;
  bool OnTouchDrag(bool inside, bool began, bool ended, uint32_t timeMs, float x, float y) override;
  // The wheel (notches away from the player): the target moves back by the amount.
  void OnScroll(float delta) override;
  // Axes 0..5: even ones move a horizontal list, odd ones a vertical list, by 0.24 a unit.
  void OnAxisInput(int32_t axis, bool flag, float value) override;
  // With hover select on, the pointer over a cell selects it and answers the list itself.
  BaseWindow* FindHoverWindow(float x, float y) override;
  bool AllowsFocusPulse() override { return false; }
  // Takes positions only.
  void RecieveRemoteValue(enumSliderConnectionValueType type, float value) override;

  // ---- Cells ------------------------------------------------------------------------------
  // Makes the cell of desc's grid type (filled from the list first), gives it desc's main
  // callback and adds it at position; null, and the list unchanged, for a type that makes no
  // cell. A type whose class is not built yet makes none and logs one line.
  ZelPtr<BaseGridItem> CreateItem(BaseGridStruct* desc, uint8_t position = kAppend);
  // id 9999: one more than the largest id held (compared unsigned), 1 for the first cell.
  void AddItem(BaseGridItem* cell, uint32_t id = kNextFreeId, uint8_t position = kAppend);
  // Each removes the first match, as that very child window of the list.
  void RemoveItemByName(const char* name);
  void RemoveItemById(uint32_t id);
  void RemoveItemAt(uint32_t index);
  // Removes every cell window; selection, layout and slider values wait for the next change.
  void RemoveAllItems();
  BaseGridItem* GetItem(uint32_t index) const;
  BaseGridItem* FindItemById(uint32_t id) const;
  uint32_t IndexOfId(uint32_t id) const;     // kNotFound when none
  uint32_t IndexOfName(const char* name) const;  // 9999 when none
  BaseGridItem* GetSelectedItem() const;
  uint32_t GetItemCount() const { return static_cast<uint32_t>(m_Cells.size()); }

  // ---- Selection and scrolling ------------------------------------------------------------
  // jump: the view jumps to the target at the next frame instead of animating (as it does
  // when there was no selection).
  void SetSelectedIndex(uint32_t index, bool jump = false);
  uint32_t GetSelectedIndex() const { return m_Selection; }
  void SelectItemById(uint32_t id);
  void SelectItem(BaseGridItem* cell);
  // The selected look on every cell of that id, off on the others.
  void MarkSelectedById(uint32_t id);
  void SetItemFocused(uint32_t index, bool focused);
  // The target limited to 0 .. lines - visible lines (0 when everything fits); the frame
  // moves the offset towards it.
  void SetScrollTarget(float lines);
  float GetScrollTarget() const { return m_Target; }
  float GetScrollOffset() const { return m_Offset; }
  void SkipScrollAnimation();
  uint32_t GetLineCount() const;
  float GetVisibleLineCount() const { return IsVertical() ? m_Rows : m_Columns; }
  void ScrollSelectionIntoView();
  // Range and visible size (or a range of 0 when everything fits), then the position.
  void SendSliderValues();

  // ---- Configuration ----------------------------------------------------------------------
  void SetEnabled(bool enabled);
  void SetBoxed(bool boxed);
  // On, a grid sized by its cells' ratio (sizing mode 1 or 2) measures the side it derives from
  // the side it was given, so that its cells have that ratio whatever margins its counts were
  // fitted with; off (as made), the cells take the fitted counts' share of the grid.
  void SetKeepsCellRatio(bool on);
  void SetOrientation(int32_t orientation);
  void SetHoverSelect(bool on) { m_HoverSelect = on; }
  bool GetHoverSelect() const { return m_HoverSelect; }
  void SetFlingEnabled(bool on) { m_FlingEnabled = on; }

  // ---- Read-outs --------------------------------------------------------------------------
  bool IsVertical() const { return m_Orientation == 1; }
  bool Clips() const { return (m_Flags & kNoClip) == 0; }
  float GetRows() const { return m_Rows; }
  float GetColumns() const { return m_Columns; }
  float GetCellWidth() const { return m_CellWidth; }
  float GetCellHeight() const { return m_CellHeight; }
  float GetPitchX() const { return m_PitchX; }
  float GetPitchY() const { return m_PitchY; }
  float GetSpacingX() const { return m_SpacingX; }
  float GetSpacingY() const { return m_SpacingY; }
  float GetFlingVelocity() const { return m_FlingVelocity; }
  uint32_t GetDragState() const { return m_DragState; }
  uint32_t GetFlags() const { return m_Flags; }
  MenuBox* GetBox() const { return m_Box.Get(); }
  IXResourceInstance* GetContentNode() const { return m_Content.Get(); }

 private:
  void ResizeCells();
  void LayoutCells();
  void UpdateClipRegion();
  void UpdateBox();
  void UpdateInertia();
  // Removes the cell at index from the vector and from the list's children, keeping the
  // selection's position.
  void RemoveIndex(uint32_t index);
  float MarginCount() const { return m_Boxed ? 2.0f : -1.0f; }
  // The cell size and pitches from the list's size with margins spacings at the edges.
  void SetMetrics(float margins);

  bool m_HoverSelect = true;
  ZelPtr<IXResourceInstance> m_Content;
  ZelPtr<MenuBox> m_Box;
  int32_t m_BoxStyle = 1;
  uint32_t m_Flags = 0;
  bool m_FlingEnabled = true;
  float m_DragStart = 0;
  uint32_t m_TouchDownTime = 0;
  float m_FlingVelocity = 0;  // lines a logic tick
  float m_CellWidth = 0, m_PitchX = 0;
  float m_CellHeight = 0, m_PitchY = 0;
  float m_Rows = 0, m_Columns = 0;
  // The record's sizing mode and the cells' ratio it names (width over height for mode 1,
  // height over width for mode 2), and whether the measure keeps that ratio.
  uint32_t m_SizingMode = 0;
  float m_SizingRatio = 0;
  bool m_KeepsCellRatio = false;
  float m_Offset = 0;  // the first visible line
  float m_Target = 0;
  float m_SpacingX = 0, m_SpacingY = 0;
  uint32_t m_Selection = kNoSelection;
  uint32_t m_DragState = kIdle;
  float m_LastDrag = 0;
  bool m_Boxed = true;
  std::vector<BaseGridItem*> m_Cells;  // not counted: the window tree holds them
  bool m_SelectFirst = true;
  int32_t m_Orientation = 1;
  XVector3 m_ScreenOffset{0, 0, 0};
  bool m_HoldsClipRegion = false;
};
