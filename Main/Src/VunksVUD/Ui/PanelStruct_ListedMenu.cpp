/*
 * Turns a menu description into a panel on its owner screen, with a one-column list and an
 * optional close button. Build first makes named edges, then adds the panel, whose index the
 * button and the list need, and stores the list. AddItem fills that list, so it does nothing until
 * Build has succeeded in making one.
 */
#include "VunksVUD/Ui/PanelStruct_ListedMenu.h"

#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {
using Edges = ScreenEdgeManager;
constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
// FindEdge gives a negative number for an unknown name, which is what Build tests for.
EdgeId Edge(const char* name) { return EdgeId(Edges::FindEdge(name)); }
// A relative edge of that name, made unless one exists; the id holds it while the build runs.
EdgeId Relative(const std::string& name, const EdgeId& base, const char* from, const char* to, float fraction,
                float multiplier, uint32_t axis) {
  return EdgeRelativeOffset::FindOrCreateBetween(name.c_str(), base, Edge(from), Edge(to), fraction, multiplier, axis);
}
constexpr float kAuxOffset = 10.0f;
constexpr float kRowShare = 0.14f;
constexpr float kSlideShare = 0.53f, kWidthShare = 0.47f, kCloseShare = 0.08f;
}  // namespace

PanelStruct_ListedMenu::PanelStruct_ListedMenu() { PanelStruct_ListedMenu::Reset(); }

PanelStruct_ListedMenu::~PanelStruct_ListedMenu() {
  closeCallback.Reset();
  grid.Reset();
}

// Only the base fields and the type code are set; the item count, close callback and grid keep
// their values.
void PanelStruct_ListedMenu::Reset() {
  BasePanelStruct::Reset();
  typeCode = kPanel_ListedMenu;
}

float PanelStruct_ListedMenu::HalfHeight(float count) {
  // Each row takes 0.14 of the height: 3 rows give 0.21 and 7 give 0.49. Eight rows would need
  // 1.12, so the half height drops to 0.45 and the rows share 0.9.
  return count * kRowShare > 1.0f ? 0.45f : count * kRowShare * 0.5f;
}

void PanelStruct_ListedMenu::Build() {
  if (!ownerScreen) return;
  // The shared auxiliary edges, made by the first menu of a run.
  if (Edges::FindEdge(kRightEdge) < 0) {
    // Only the right edge was looked for; the left one is taken to exist whenever the right one
    // does.
    m_RightAuxEdge.Create(kRightEdge, Edge("RIGHT"), kH, false, kAuxOffset, 1.0f);
    m_LeftAuxEdge.Create(kLeftEdge, Edge("LEFT"), kH, false, -kAuxOffset, 1.0f);
  }
  const float h = HalfHeight(itemCount);
  // The names are kept in members because the record and the list are given pointers into them
  // below; changing a string later would invalidate those pointers.
  m_Top = EdgeName("Top");
  m_Bottom = EdgeName("Bottom");
  m_Left = EdgeName("Left");
  m_Right = EdgeName("Right");
  m_PanelName = EdgeName("Panel");
  // Both edges move inward by 0.5 - h. With 3 items that is 0.29 at each end, leaving 0.42, three
  // row shares.
  const EdgeId top = Relative(m_Top, Edge("TOP"), "TOP", "BOTTOM", -(0.5f - h), 1.0f, kV);
  const EdgeId bottom = Relative(m_Bottom, Edge("BOTTOM"), "TOP", "BOTTOM", 0.5f - h, 1.0f, kV);
  const EdgeId left = Relative(m_Left, Edge(kRightEdge), "LEFT", "RIGHT", -kSlideShare, 0.0f, kH);
  // The right edge is based on the left one, which must therefore be made first, and the width of
  // 0.47 is measured from there.
  const EdgeId right = Relative(m_Right, left, "LEFT", "RIGHT", -kWidthShare, 1.0f, kH);

  name = m_PanelName.c_str();
  topEdge = m_Top.c_str();
  bottomEdge = m_Bottom.c_str();
  leftEdge = m_Left.c_str();
  rightEdge = m_Right.c_str();
  slideEdge = m_Left.c_str();
  boxStyle = 1;
  for (int i = 0; i < 4; ++i) fadeColour[i] = colour[i];
  // A fade colour with a nonzero fourth component also makes the panel modal.
  modal = colour[3] != 0 ? 1 : 0;
  transitionMs = 150;
  // These are cleared before the record is handed over, so callbacks left in it do not reach the
  // panel.
  hiddenCallback.Reset();
  shownCallback.Reset();
  killedCallback.Reset();
  panelIndex = ownerScreen->AddPanelToScreen<BasePanel>(*this);

  if (closeCallback) {
    const std::string closeRight = EdgeName("CloseRight"), closeBottom = EdgeName("CloseBottom");
    // Both close edges use 0.08 of the TOP to BOTTOM span, even the horizontal one, so the button
    // is as wide as it is high.
    const EdgeId closeRightId = Relative(closeRight, left, "TOP", "BOTTOM", kCloseShare, 1.0f, kH);
    const EdgeId closeBottomId = Relative(closeBottom, top, "TOP", "BOTTOM", -kCloseShare, 1.0f, kV);
    ScreenControlStruct_StaticGraphic close;
    close.name = kCloseButton;
    close.screenIndex = panelIndex;
    close.graphicIds = &kCloseGraphic;
    close.graphicCount = 1;
    close.alignment = 10;
    close.sceneBin = 32;
    close.colourSet = 9;
    close.topEdge = m_Top.c_str();
    close.bottomEdge = closeBottom.c_str();
    close.leftEdge = m_Left.c_str();
    close.rightEdge = closeRight.c_str();
    close.callback = closeCallback;
    // The panel holds the button.
    ownerScreen->AddControl(&close);
  }
  built = true;

  ScreenControlStruct_GridBox list;
  list.name = menuName.c_str();
  list.screenIndex = panelIndex;
  list.topEdge = m_Top.c_str();
  list.bottomEdge = m_Bottom.c_str();
  list.leftEdge = m_Left.c_str();
  list.rightEdge = m_Right.c_str();
  list.sceneBin = 27;
  list.colourSet = 0;
  list.sizingMode = 0;
  list.rowsOrAspect = itemCount;
  list.columns = 1;
  list.horizontalSpacing = -15;
  list.verticalSpacing = 10;
  list.scrollDirection = 1;
  list.boxStyle = 0;
  // Not registered with the front end: the list takes no clip region of its layer.
  list.noClip = 1;
  const ZelPtr<BaseWindow> made = ownerScreen->AddControl(&list);
  // If no control was made, or it is not a GridList, the cast gives null and AddItem ignores its
  // cells.
  grid = ZelPtr<GridList>(dynamic_cast<GridList*>(made.Get()));
}

void PanelStruct_ListedMenu::AddItem(BaseGridStruct& cell) {
  if (!grid) return;
  // The type test guards the cast. The caller's own cell is changed here: its lookUp and font edge
  // are overwritten whatever they held.
  if (cell.IsOfType(kGrid_Text)) static_cast<GridItemStruct_Text&>(cell).lookUp = 1;
  cell.textSizeEdge = cell.boxStyle != 0 ? "XSmallFont" : "MediumFont";
  grid->CreateItem(&cell, 255);
}
