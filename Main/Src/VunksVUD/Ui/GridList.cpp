/*
 * Shows a scrolling grid of cells and handles its selection, dragging, flinging and slider. Input,
 * keys and sliders change only m_Target or m_Selection and set bits in m_Flags; GraphicUpdate then
 * moves m_Offset towards m_Target and does the resizing, layout, clipping and box work that the
 * bits ask for. Offsets and targets count lines, not units. m_Cells holds plain pointers in
 * display order, so a cell has to leave it before it is removed as a child. Setup comes before
 * Initialize, which builds the box from the style stored there.
 */
#include "VunksVUD/Ui/GridList.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridLayout.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_ToggleGridItem.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"

ZEL_CLASS_RECORD(GridList, "GridList", CLSID_GridList, &g_VunksVUDUnit, 0);
XEntityClass GridList::s_Class(&s_GridList_Record, BaseWindowSource::StaticClass(), &ZelFactory<GridList>);

namespace {

// The layer the content node and the box are drawn at before the window maps it.
constexpr uint8_t kListLayer = 27;
// A drag starts once the pointer has moved this far (design units) along the scroll axis; a
// release after a shorter move is a tap of the cell under it.
constexpr float kDragThreshold = 30.0f;
constexpr float kAxisLinesPerUnit = 0.24f;

// The cell class of each grid type. The classes of the screens' own cells live in the libraries
// above this one, so cells are made by class id only.
const _ZELGUID* GridCellClass(uint32_t gridType) {
  switch (gridType) {
    case kGrid_Text: return &CLSID_TextButtonGridItem;
    case kGrid_IconText: return &CLSID_Q7_IconTextGridItem;
    case kGrid_Team: return &CLSID_Q7_TeamGridItem;
    case kGrid_Card: return &CLSID_Q7_CardGridItem;
    case kGrid_CardPack: return &CLSID_Q7_CardPackGridItem;
    case kGrid_Toggle: return &CLSID_Q7_ToggleGridItem;
    case kGrid_AsyncGame: return &CLSID_Q7_AsyncGameButton_GridItem;
    case kGrid_Weapon: return &CLSID_WeaponGridItem;
    case kGrid_Icon: return &CLSID_Q7_StaticIconGridItem;
    case kGrid_Mesh: return &CLSID_Q7_MeshGridItem;
    case kGrid_Vunk: return &CLSID_Q7_VunkGridItem;
    case kGrid_Selector: return &CLSID_Q7_SelectorGridItem;
    case kGrid_Contact: return &CLSID_Q7_Contact_GridItem;
    case kGrid_RecentPlayer: return &CLSID_Q7_RecentPlayerGridItem;
    case kGrid_WeaponFE: return &CLSID_Q7_WeaponGridItemFE;
    case kGrid_MultiText: return &CLSID_Q7_MultiTextGridItem;
    case kGrid_MultiIconText: return &CLSID_Q7_MultiIconTextGridItem;
    case kGrid_Grade: return &CLSID_Q7_GradeGridItem;
    case kGrid_Achievement: return &CLSID_Q7_AchievementGridItem;
    case kGrid_Leaderboard: return &CLSID_Q7_LeaderboardGridItem;
    case kGrid_PlayerScore: return &CLSID_Q7_PlayerScoreGridItem;
    case kGrid_Shop: return &CLSID_Q7_ShopGridItem;
    case kGrid_AvatarIcon: return &CLSID_Q7_AvatarIconGridItem;
    default: return nullptr;
  }
}

// Converting a negative float or one that is not a number to unsigned is undefined, so whatever is
// not at least 1 becomes 0 without a conversion.
uint32_t Truncated(float value) { return value >= 1.0f ? static_cast<uint32_t>(value) : 0; }

}  // namespace

GridList::GridList() {
  m_Cells.reserve(16);
  BaseWindow::SetScrollTarget(true);  // the wheel over the list reaches it
}

GridList::~GridList() {
  m_Content.Reset();
  m_Box.Reset();
}

ZelPtr<GridList> GridList::Create(ScreenControlStruct_GridBox& desc) {
  // The fallback is written into the caller's descriptor, so the creation below sees the same
  // parent as the screen lookup.
  if (!desc.parent) desc.parent = desc.requestedParent;
  BaseScreen* screen = desc.parent ? desc.parent->GetParentScreen() : nullptr;
  const ZelPtr<BaseWindow> made = BaseScreen::CreateControlOfClass(CLSID_GridList, desc, screen);
  return ZelPtr<GridList>(Cast(made.Get()));
}

void GridList::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  if (!desc.IsOfType(kControl_GridBox)) return;
  const auto& d = static_cast<const ScreenControlStruct_GridBox&>(desc);
  // The counts that fit follow from the size, so the layout is resolved now.
  RefreshLayout();
  m_SpacingX = d.horizontalSpacing;
  m_SpacingY = d.verticalSpacing;
  m_Orientation = static_cast<int32_t>(d.scrollDirection);
  m_BoxStyle = d.boxStyle;
  m_SizingMode = d.sizingMode;
  // In mode 1 columns holds the cell's width-to-height ratio, in mode 2 rowsOrAspect its
  // height-to-width ratio. The raw value is kept because m_Rows and m_Columns take the fitted
  // counts.
  m_SizingRatio = d.sizingMode == 1 ? d.columns : d.rowsOrAspect;
  const XVector2f size = GetSize();
  const GridLayout::RowsAndColumns fit =
      GridLayout::Fit(d.sizingMode, d.rowsOrAspect, d.columns, size.x, size.y, m_SpacingX, m_SpacingY);
  if (d.noClip != 0) {
    m_Flags |= kNoClip;
  } else if (FrontendMan* man = FrontendMan::GetInstance()) {
    // A second Setup gives its old region back first; otherwise that region would stay allocated
    // with no one left to free it.
    if (m_HoldsClipRegion) man->FreeClipRegion(static_cast<uint32_t>(m_ClipRegion));
    SetClipRegion(m_Clipped, static_cast<int32_t>(man->AllocateClipRegion(m_InPanel ? 1 : 0)));
    m_HoldsClipRegion = true;
  }
  m_Rows = fit.rows;
  m_Columns = fit.columns;
  // The margin of 2 is the one Fit counts with, so the cell size belongs to the fitted counts.
  SetMetrics(2.0f);
}

void GridList::SetMetrics(float margins) {
  const XVector2f& size = GetSize();
  const GridLayout::CellMetrics metrics =
      GridLayout::Metrics(size.x, size.y, m_Rows, m_Columns, m_SpacingX, m_SpacingY, margins);
  m_CellWidth = metrics.cellWidth;
  m_CellHeight = metrics.cellHeight;
  // The fitted count alone does not quite keep the ratio. With width 640, spacing 10, 4 columns,
  // margins 2 and cells 100 high, the width comes out as (640 - 60) / 4 = 145, while a ratio of
  // 1.5 asks for 150. The pitches are therefore added up below from the final sizes and not taken
  // from metrics.
  if (m_KeepsCellRatio && m_SizingMode == 1) m_CellWidth = m_SizingRatio * m_CellHeight;
  if (m_KeepsCellRatio && m_SizingMode == 2) m_CellHeight = m_SizingRatio * m_CellWidth;
  m_PitchX = m_CellWidth + m_SpacingX;
  m_PitchY = m_CellHeight + m_SpacingY;
}

void GridList::Initialize() {
  BaseWindowSource::Initialize();
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance("NULL", &made, ResolveSceneBin(kListLayer), 0) >= 0 && made) {
    m_Content = made;
    made->Release();
    if (m_Node) m_Node->AttachChild(m_Content.Get());
    m_Content->SetPosition({0, 0, 0}, false);
  }
  const XVector2f& size = GetSize();
  AddFingerPoints(kZoneDrag, false, nullptr, 0, 0, size.x, size.y);
  // Needs m_BoxStyle from Setup; a second Initialize keeps the box it already has.
  if (m_BoxStyle != 0 && !m_Box)
    m_Box = ControlParts::MakeBox(*this, m_BoxStyle, ResolveSceneBin(kListLayer), IsVisible() && m_Boxed);
}

void GridList::CleanUp() {
  BaseWindowSource::CleanUp();
  // The region is given back at most once: the mark is cleared even when the front end is already
  // gone, and a second clean-up then frees nothing.
  if (m_HoldsClipRegion)
    if (FrontendMan* man = FrontendMan::GetInstance()) man->FreeClipRegion(static_cast<uint32_t>(m_ClipRegion));
  m_HoldsClipRegion = false;
  m_Cells.clear();
}

// Until the content node exists, or when it could not be made, the window's own resource stands
// in.
IXResourceInstance* GridList::pResource() { return m_Content ? m_Content.Get() : BaseWindowSource::pResource(); }

// ---- Updates -----------------------------------------------------------------------------------

uint32_t GridList::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  EnableFingerPoints(kZoneDrag, IsVisible() && !HasFlag(kFlagDisabled, true));
  UpdateInertia();
  return 20;
}

// Collects what has changed since the last frame into bits of m_Flags, then does each piece of
// work at most once, however many changes asked for it. The order matters: ResizeCells sets the
// pitches that LayoutCells places by, and the scroll step comes before both so that the new offset
// shows in this frame.
uint32_t GridList::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  const float frameMs = static_cast<float>(GetGraphicDelta());
  // The exclusive-or makes kVisibleSeen equal to the present visibility, so the change is noted
  // once, on the first frame after it.
  if (IsVisible() != ((m_Flags & kVisibleSeen) != 0)) m_Flags ^= kVisibleSeen, m_Flags |= kVisibilityChanged;
  // Spacings follow the display; the first size the platform reports has nothing to scale from.
  if (HasDisplaySizeChanged()) {
    const float oldWidth = GetPreviousDisplayWidth(), oldHeight = GetPreviousDisplayHeight();
    // When the width goes from 960 to 1440, a horizontal spacing of 10 becomes 15.
    if (oldWidth != 0) m_SpacingX *= GetDisplayWidth() / oldWidth;
    if (oldHeight != 0) m_SpacingY *= GetDisplayHeight() / oldHeight;
  }
  if (m_Anchor.TakeAnyChange()) {
    m_Flags |= kBoxChanged;
    if (m_Anchor.TakeSizeChange()) m_Flags |= kSizeChanged | kClipChanged;
    if (m_Anchor.TakePositionChange()) m_Flags |= kScrollChanged | kClipChanged;
  }
  if (BaseScreen* screen = GetParentScreen()) {
    const XVector3 offset = screen->GetSceneRootPosition();
    if (offset.x != m_ScreenOffset.x || offset.y != m_ScreenOffset.y || offset.z != m_ScreenOffset.z) {
      // The clip rectangle is set in absolute coordinates, so it has to follow a moving screen
      // even when the list itself stands still in it.
      m_ScreenOffset = offset;
      m_Flags |= kClipChanged;
    }
  }
  if (m_Offset != m_Target) {
    m_Offset = GridLayout::StepScroll(m_Offset, m_Target, frameMs);
    m_Flags |= kScrollChanged;
  }
  // Cells laid out while the list was hidden (in a parked panel) recorded that state; they are
  // laid out again so that they show with the list.
  if (m_Flags & kVisibilityChanged) m_Flags = (m_Flags & ~kVisibilityChanged) | kBoxChanged | kCellsChanged;
  if (m_Flags & kSizeChanged) {
    ResizeCells();
    m_Flags &= ~kSizeChanged;
  }
  if (m_Flags & (kCellsChanged | kScrollChanged)) {
    LayoutCells();
    m_Flags &= ~(kCellsChanged | kScrollChanged);
  }
  if (m_Flags & kClipChanged) {
    m_Flags &= ~kClipChanged;
    UpdateClipRegion();
  }
  if (m_Flags & kBoxChanged) {
    m_Flags &= ~kBoxChanged;
    UpdateBox();
  }
  return 0;
}

void GridList::ResizeCells() {
  // Sizes and pitches only; the cells move when LayoutCells runs. The drag zone below follows the
  // list's new size, or touches would be taken on the old area.
  SetMetrics(MarginCount());
  const XVector2f& size = GetSize();
  for (BaseGridItem* cell : m_Cells) cell->SetSize(m_CellWidth, m_CellHeight);
  SetFingerPointsWidth(kZoneDrag, size.x);
  SetFingerPointsHeight(kZoneDrag, size.y);
}

// Gives PlaceCell the same layout for each cell, so a cell's place depends only on its index in
// m_Cells. Lists that do not clip have their edge cells squashed instead. A cell outside the view
// keeps its old scale and position and is only hidden.
void GridList::LayoutCells() {
  const XVector2f& size = GetSize();
  const GridLayout::Layout layout{size.x,    size.y,     m_Rows,       m_Columns, m_PitchX, m_PitchY, m_SpacingX,
                                  m_SpacingY, IsVertical(), m_Boxed, !Clips(),  m_Offset};
  for (uint32_t i = 0; i < m_Cells.size(); ++i) {
    BaseGridItem* cell = m_Cells[i];
    const GridLayout::Placement p = GridLayout::PlaceCell(layout, i);
    if (p.placed) {
      cell->SetScale(p.scale.x, p.scale.y, p.scale.z);
      cell->SetPosition(p.position.x, p.position.y, p.position.z);
    }
    cell->SetVisible(p.visible);
  }
}

void GridList::UpdateClipRegion() {
  if (!Clips()) return;
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // The absolute position: a list inside a panel or on a page is placed by its parents too.
  const XVector3 p = GetAbsolutePosition();
  const XVector3 centre{p.x + m_ScreenOffset.x, p.y + m_ScreenOffset.y, p.z + m_ScreenOffset.z};
  const XVector2f& size = GetSize();
  const GridLayout::ClipRect r =
      GridLayout::ClipRectangle(centre, size.x, size.y, m_SpacingX, m_SpacingY, IsVertical());
  man->SetClipRegionRect(static_cast<uint32_t>(m_ClipRegion), r.centreX, r.centreY, r.width, r.height);
}

void GridList::UpdateBox() {
  if (!m_Box) return;
  const XVector2f& size = GetSize();
  m_Box->SetSize(size.x, size.y);
  m_Box->SetVisible(IsVisible() && m_Boxed);
}

// Runs once a logic tick, and the speed is in lines a tick: a speed of 1 moves the target by 1
// line, then 0.9, then 0.81. The sign differs by direction because y grows upwards: dragging up
// and dragging left both lead to later lines. SetScrollTarget stops the movement at the ends.
void GridList::UpdateInertia() {
  if (!m_FlingEnabled || m_FlingVelocity == 0) return;
  SetScrollTarget(IsVertical() ? m_Target - m_FlingVelocity : m_Target + m_FlingVelocity);
  SendSliderValues();
  m_FlingVelocity = GridLayout::DecayFling(m_FlingVelocity);
}

// ---- Cells -------------------------------------------------------------------------------------

ZelPtr<BaseGridItem> GridList::CreateItem(BaseGridStruct* desc, uint8_t position) {
  // Fills in the descriptor's list fields, then makes the cell by class id and adds it. An unknown
  // grid type, a descriptor that is not of its own type code and a failed creation all give an
  // empty pointer, and the list stays as it was.
  if (!desc) return {};
  desc->owner = this;
  desc->inPanel = m_InPanel ? 1 : 0;
  desc->panelHidden = m_InPanel && m_PanelHidden ? 1 : 0;
  desc->clipToRegion = Clips() ? 1 : 0;
  desc->clipRegion = static_cast<uint32_t>(m_ClipRegion);
  const uint32_t type = desc->typeCode;
  const _ZELGUID* clsid = GridCellClass(type);
  if (!clsid || !desc->IsOfType(type)) return {};
  ZelPtr<BaseGridItem> cell = BaseGridItem::CreateCell(*clsid, type, desc);
  if (!cell) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "GridList: %s: no cell of grid type %u, its class is not built\n",
                m_Name.c_str(), type);
    return {};
  }
  // A toggle answers on both of its halves.
  if (Q7_ToggleGridItem* toggle = type == kGrid_Toggle ? Q7_ToggleGridItem::Cast(cell.Get()) : nullptr)
    toggle->SetZoneCallbacks(desc->tapCallback);
  else
    cell->SetCallback(desc->tapCallback);
  AddItem(cell.Get(), desc->itemId, position);
  return cell;
}

void GridList::AddItem(BaseGridItem* cell, uint32_t id, uint8_t position) {
  if (!cell) return;
  if (id == kNextFreeId) {
    // The new id is one above the largest, and gaps are not filled: ids 3 and 7 give 8, and an
    // empty list starts at 1.
    uint32_t largest = 0;
    for (const BaseGridItem* c : m_Cells) largest = std::max(largest, static_cast<uint32_t>(c->GetId()));
    id = largest + 1;
  }
  cell->SetId(static_cast<int32_t>(id));
  if (position == kAppend || position >= m_Cells.size())
    m_Cells.push_back(cell);
  else
    m_Cells.insert(m_Cells.begin() + position, cell);
  // The cell takes the size worked out last; without this it would wait for the next size change,
  // as the layout pass sets only scale and position.
  cell->SetSize(m_CellWidth, m_CellHeight);
  m_Flags |= kCellsChanged;
  if (m_Cells.size() == 1 && m_SelectFirst) SetSelectedIndex(0, false);
  SendSliderValues();
  if (const int32_t edge = m_Anchor.GetTextSizeEdge(); edge >= 0)
    cell->m_Anchor.SetTextSizeEdge(ScreenEdgeManager::GetEdgeName(edge));
}

// The selection is taken off first, while the old cell is still in m_Cells, so that a focused list
// can take the focus from it. It is then set again by index; an index past the new end leaves
// nothing selected. Selecting from no selection also brings the offset to the target at once, so
// the list does not glide after a removal.
void GridList::RemoveIndex(uint32_t index) {
  const uint32_t remembered = m_Selection;
  SetSelectedIndex(kNoSelection);
  if (index < m_Cells.size()) {
    BaseGridItem* cell = m_Cells[index];
    // The pointer leaves m_Cells before the child is removed, so no pass over the cells can meet a
    // removed one.
    m_Cells.erase(m_Cells.begin() + index);
    // By identity: another cell of the same name stays.
    RemoveChild(cell);
    m_Flags |= kCellsChanged;
  }
  SetSelectedIndex(remembered);
  SendSliderValues();
}

void GridList::RemoveItemByName(const char* name) { RemoveIndex(IndexOfName(name)); }

void GridList::RemoveItemById(uint32_t id) { RemoveIndex(IndexOfId(id)); }

void GridList::RemoveItemAt(uint32_t index) { RemoveIndex(index); }

void GridList::RemoveAllItems() {
  std::vector<BaseGridItem*> cells;
  // The swap empties m_Cells before the first child goes, so code that runs during a removal finds
  // no cells, and the loop does not walk a list that changes under it.
  cells.swap(m_Cells);
  for (BaseGridItem* cell : cells) RemoveChild(cell);
}

// An index at or past the end gives null, so callers can pass m_Selection without checking it.
BaseGridItem* GridList::GetItem(uint32_t index) const { return index < m_Cells.size() ? m_Cells[index] : nullptr; }

BaseGridItem* GridList::FindItemById(uint32_t id) const { return GetItem(IndexOfId(id)); }

uint32_t GridList::IndexOfId(uint32_t id) const {
  for (uint32_t i = 0; i < m_Cells.size(); ++i)
    if (static_cast<uint32_t>(m_Cells[i]->GetId()) == id) return i;
  return kNotFound;
}

uint32_t GridList::IndexOfName(const char* name) const {
  if (!name) return kNoSelection;
  for (uint32_t i = 0; i < m_Cells.size(); ++i)
    if (m_Cells[i]->GetName() == name) return i;
  return kNoSelection;
}

BaseGridItem* GridList::GetSelectedItem() const { return GetItem(m_Selection); }

// ---- Selection and scrolling -------------------------------------------------------------------

void GridList::SetSelectedIndex(uint32_t index, bool jump) {
  const uint32_t count = GetItemCount();
  if (index >= count) index = kNoSelection;
  // Cells may have gone since the selection was made; a stale index must not count as the old cell
  // below.
  if (m_Selection >= count) m_Selection = kNoSelection;
  const uint32_t old = m_Selection;
  if (index != old) {
    if (IsFocused()) {
      if (BaseGridItem* cell = GetItem(old)) cell->SetFocused(false);
      if (BaseGridItem* cell = GetItem(index)) cell->SetFocused(true);
    }
    m_Selection = index;
  }
  ScrollSelectionIntoView();
  // The small difference is needed: GraphicUpdate scrolls only while offset and target differ. At
  // target 2 the offset becomes 2.0001, which StepScroll snaps to 2 on the next frame, and that
  // marks the cells for a new layout. Equal values would leave them where they were.
  if (old == kNoSelection || jump) m_Offset = m_Target + 0.0001f;
  SendSliderValues();
}

void GridList::SelectItemById(uint32_t id) {
  const uint32_t index = IndexOfId(id);
  if (index != kNotFound) SetSelectedIndex(index, false);
}

void GridList::SelectItem(BaseGridItem* cell) {
  const auto it = std::find(m_Cells.begin(), m_Cells.end(), cell);
  if (it != m_Cells.end()) SetSelectedIndex(static_cast<uint32_t>(it - m_Cells.begin()), false);
}

void GridList::MarkSelectedById(uint32_t id) {
  for (BaseGridItem* cell : m_Cells) cell->SetSelected(static_cast<uint32_t>(cell->GetId()) == id);
}

void GridList::SetItemFocused(uint32_t index, bool focused) {
  if (BaseGridItem* cell = GetItem(index)) cell->SetFocused(focused);
}

uint32_t GridList::GetLineCount() const {
  return GridLayout::LineCount(GetItemCount(), IsVertical() ? m_Columns : m_Rows);
}

// Changes only where the list is heading; GraphicUpdate moves m_Offset there over the next frames.
// The limit uses the present number of cells, so cells should be added before scrolling to them.
void GridList::SetScrollTarget(float lines) {
  m_Target = GridLayout::ClampTarget(lines, GetLineCount(), GetVisibleLineCount());
}

void GridList::SkipScrollAnimation() {
  if (m_Offset == m_Target) return;
  // Within 0.01 of the target StepScroll snaps, so the next frame finishes the scroll and still
  // lays the cells out. For targets near 0 the offset goes above, which keeps it from being
  // negative.
  m_Offset = m_Target < 0.001f ? 0.001f : m_Target - 0.001f;
}

void GridList::ScrollSelectionIntoView() {
  if (m_Selection >= GetItemCount()) return;
  // Only whole rows and columns count: 3.5 rows by 4 columns hold 12 cells, and with fewer than 12
  // the list stays at its start.
  if (GetItemCount() < Truncated(m_Rows) * Truncated(m_Columns)) {
    SetScrollTarget(0);
    return;
  }
  const uint32_t perLine = GridLayout::CellsPerLine(IsVertical() ? m_Columns : m_Rows);
  const float visible = GetVisibleLineCount();
  const float line = static_cast<float>(m_Selection / perLine);
  if (m_Target > line)
    SetScrollTarget(line);
  else if (line + 1 >= m_Target + visible)
    SetScrollTarget(line - (visible - 1));
}

void GridList::SendSliderValues() {
  const float lines = static_cast<float>(GetLineCount()), visible = GetVisibleLineCount();
  if (lines > visible) {
    SendValue(kValueRange, lines - visible);
    SendValue(kValueVisibleSize, lines - visible);
  } else {
    SendValue(kValueRange, 0);
  }
  // The target is sent, not the smoothed m_Offset, so a connected slider gets the final position
  // at once.
  SendValue(kValuePosition, m_Target);
}

void GridList::RecieveRemoteValue(enumSliderConnectionValueType type, float value) {
  // Does not call SendSliderValues, so a slider's own movement is not sent back to it.
  if (type == kValuePosition) SetScrollTarget(value);
}

// ---- Keys, focus and pointer -------------------------------------------------------------------

bool GridList::OnNavigate(int32_t direction) {
  const uint32_t count = GetItemCount();
  // Without a valid selection, or with fewer than two cells, there is nowhere to move inside the
  // list.
  if (m_Selection >= count || count < 2) return true;
  const bool vertical = IsVertical();
  const uint32_t perLine = GridLayout::CellsPerLine(vertical ? m_Columns : m_Rows);
  const uint32_t line = m_Selection / perLine, place = m_Selection % perLine;
  uint32_t row = vertical ? line : place, column = vertical ? place : line;
  const uint32_t lastLine = (count - 1) / perLine, lastPlace = perLine - 1;
  const uint32_t lastRow = vertical ? lastLine : lastPlace, lastColumn = vertical ? lastPlace : lastLine;
  switch (direction) {
    case kUp: row -= row > 0 ? 1 : 0; break;
    case kDown: row += row < lastRow ? 1 : 0; break;
    case kLeft: column -= column > 0 ? 1 : 0; break;
    case kRight: column += column < lastColumn ? 1 : 0; break;
    default: return true;
  }
  // The limit matters when the last line is short. In a vertical list of 7 cells with 3 columns,
  // down from cell 5 gives 2 * 3 + 2 = 8 and lands on cell 6. Right from cell 6 gives 7, is cut
  // back to 6, and so counts as the edge.
  const uint32_t index = std::min(vertical ? row * perLine + column : column * perLine + row, count - 1);
  if (index == m_Selection) return true;  // at the list's edge the screen moves the focus on
  SetSelectedIndex(index, false);
  ScrollSelectionIntoView();
  return false;
}

void GridList::Activate() {
  BaseGridItem* cell = GetSelectedItem();
  if (cell && !cell->HasFlag(kFlagDisabled, true)) cell->Activate();
}

bool GridList::SetFocused(bool focused) {
  // When the base class refuses the change, no cell is touched, so cell and list do not disagree
  // about the focus.
  if (!BaseWindowSource::SetFocused(focused)) return false;
  if (BaseGridItem* cell = GetSelectedItem()) cell->SetFocused(focused);
  // The selection comes into view with the focus; a grid that loses it stays where the player
  // scrolled it.
  if (focused) ScrollSelectionIntoView();
  SendSliderValues();
  return true;
}

bool GridList::CanTakeFocus() { return !m_Cells.empty() && BaseWindowSource::CanTakeFocus(); }

// Selects the cell under the pointer as a side effect, which may also scroll it fully into view.
// It returns the list and not the cell, since the list passes focus and presses on to its
// selection. Where hit areas overlap, the cell with the lower index wins; a gap between cells
// gives null.
BaseWindow* GridList::FindHoverWindow(float x, float y) {
  if (HasFlag(kFlagDisabled, true) || !IsVisible() || !m_HoverSelect) return nullptr;
  if (!IsPointInside(x, y, GetSize())) return nullptr;
  for (uint32_t i = 0; i < m_Cells.size(); ++i) {
    BaseGridItem* cell = m_Cells[i];
    if (!cell->IsShown() || !cell->IsPointInside(x, y, cell->GetHitSize())) continue;
    SetSelectedIndex(i, false);
    return this;
  }
  return nullptr;
}

bool GridList::OnTouchDrag(bool inside, bool began, bool ended, uint32_t timeMs, float x, float y) {
  (void)inside;
  const bool vertical = IsVertical();
  const XVector2f& size = GetSize();
  const float coordinate = vertical ? y : x;
  // Half a visible line's length, in points.
  const float lineLength = vertical ? size.y / (2 * m_Rows) : size.x / (2 * m_Columns);
  // In a vertical list 300 high with 3 rows, lineLength is 50: a pointer moving from y 100 up to
  // 125 raises the target by 0.5 lines. In a horizontal list moving left raises it.
  const float sign = vertical ? 1.0f : -1.0f;
  BaseScreen* screen = GetParentScreen();
  if (began) {
    m_LastDrag = m_DragStart = coordinate;
    m_TouchDownTime = timeMs;
    m_DragState = kTouched;
    return false;
  }
  if (ended) {
    if (m_DragState == kDragging && screen) screen->CancelPress();
    m_DragState = kIdle;
    if (!m_FlingEnabled) return false;
    // m_LastDrag moves only after the drag threshold is passed, so a tap has distance 0 and clears
    // any fling. A real drag counts from where the finger went down, including the stretch before
    // the threshold. The release position itself is not used.
    const float distance = m_DragStart - m_LastDrag;
    const uint32_t elapsed = timeMs - m_TouchDownTime;
    if (std::fabs(distance) > ScaleToDisplayY(1) && elapsed < kFlingTimeLimitMs) {
      m_FlingVelocity = GridLayout::FlingSpeed(distance, vertical ? GetTouchHeight() : GetTouchWidth(), elapsed);
      if (screen) screen->CancelPress();
    } else {
      m_FlingVelocity = 0;
    }
    return false;
  }
  // A fling from an earlier touch runs on after the finger comes down; holding longer than the
  // limit ends it.
  if (timeMs - m_TouchDownTime > kFlingTimeLimitMs) m_FlingVelocity = 0;
  if (m_DragState == kDragging) {
    SetScrollTarget(m_Target - sign * (m_LastDrag - coordinate) / lineLength);
    m_LastDrag = coordinate;
    SendSliderValues();
    return true;
  }
  if (m_DragState == kTouched && std::fabs(coordinate - m_LastDrag) > ScaleToDisplayY(kDragThreshold)) {
    m_DragState = kDragging;
    // Scrolling counts from here, so the list does not jump by the distance used up in passing the
    // threshold.
    m_LastDrag = coordinate;
    if (screen) screen->CancelPress();  // the cell under the finger is not tapped
    return true;
  }
  return false;
}

void GridList::OnScroll(float delta) {
  // The wheel's notches count away from the player: away scrolls towards the first line, as
  // the scroll bar beside the grid moves its thumb up.
  SetScrollTarget(m_Target - delta);
  SendSliderValues();
}

void GridList::OnAxisInput(int32_t axis, bool flag, float value) {
  (void)flag;
  if (axis < 0 || axis > 5) return;
  // Even axes are horizontal and odd ones vertical. The test below drops the axis that runs across
  // the scroll direction: a vertical list answers axes 1, 3 and 5, and a value of 1 moves its
  // target by 0.24 lines.
  const bool horizontalAxis = axis % 2 == 0;
  if (horizontalAxis == IsVertical()) return;
  SetScrollTarget(m_Target + kAxisLinesPerUnit * value);
  SendSliderValues();
}

// ---- Configuration -----------------------------------------------------------------------------

void GridList::SetEnabled(bool enabled) {
  // The flag means the opposite of the argument, so unequal values mean that the list already
  // stands as asked.
  if (HasFlag(kFlagDisabled, true) != enabled) return;
  SetFlag(kFlagDisabled, !enabled);
  // The cells' own flags stay as they are; they are only told to refresh their look.
  for (BaseGridItem* cell : m_Cells) cell->MarkChanged(BaseGridItem::kLookChanged);
}

void GridList::SetKeepsCellRatio(bool on) {
  if (on == m_KeepsCellRatio) return;
  m_KeepsCellRatio = on;
  // Both bits are needed: ResizeCells works out the new sizes and pitches but does not move the
  // cells.
  m_Flags |= kSizeChanged | kCellsChanged;
}

void GridList::SetBoxed(bool boxed) {
  if (boxed == m_Boxed) return;
  m_Boxed = boxed;
  if (m_Box) m_Box->SetVisible(IsVisible() && m_Boxed);
  SetMetrics(MarginCount());
  m_Flags |= kClipChanged;
}

void GridList::SetOrientation(int32_t orientation) {
  if (orientation == m_Orientation) return;
  m_Orientation = orientation;
  // The next frame lays the cells out along the new direction. SetMetrics does not depend on the
  // direction, so the cell size stays.
  m_Flags |= kScrollChanged;
}
