/*
 * Children form a chain that hangs from one movable edge. Setup takes margins, spacings and
 * direction; Initialize then makes the box, the drag zone, the floating edge and the clip region,
 * and AddControl needs the last two to exist already. Input handlers change m_ScrollPosition and
 * raise bits in m_Flags, and GraphicUpdate later moves the floating edge, hides children, measures
 * the limit and sets the clip rectangle. Y grows upwards, so a larger position lifts the content
 * of a vertical list, while a horizontal list moves its content left with negative positions.
 */
#include "VunksVUD/Ui/Q7_List.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(Q7_List, "Q7_List", CLSID_Q7_List, &g_VunksVUDUnit, 0);
XEntityClass Q7_List::s_Class(&s_Q7_List_Record, BaseWindow::StaticClass(), &ZelFactory<Q7_List>);

namespace {
using Edges = ScreenEdgeManager;

// Null and "" both count as unnamed, so a record with empty edge names is still placed by the
// list.
bool Named(const char* name) { return name && *name; }

// The edge's position, or nothing for an unbound one.
bool EdgeAt(int32_t id, float& position) {
  // On failure position keeps the caller's value, so callers preset it or skip the edge. The sign
  // test comes first because -1 stands for no edge.
  if (id < 0 || ZelFailed(Edges::IsValidEdge(id))) return false;
  position = Edges::GetEdgePosition(id);
  return true;
}
}  // namespace

Q7_List::Q7_List() {
  // The wheel over the list scrolls it.
  BaseWindow::SetScrollTarget(true);
}

// The box is a child task and goes with the tree; the link base unlinks the peers.
Q7_List::~Q7_List() = default;

bool Q7_List::Create(ZelPtr<Q7_List>& out, ScreenControlStruct_List& desc) {
  return CreateControlOfClass(out, desc, kControl_List, CLSID_Q7_List);
}

void Q7_List::Setup(const BaseScreenControlStruct& desc) {
  BaseWindow::Setup(desc);
  // Resolves the size and position now, since Initialize reads them for the box and the drag zone.
  RefreshLayout();
  const auto* list = dynamic_cast<const ScreenControlStruct_List*>(&desc);
  // A record of another type leaves the margins, orientation, style and layer at their present
  // values.
  if (!list) return;
  m_MarginX = list->marginX;
  m_MarginY = list->marginY;
  m_SpacingX = list->spacingX;
  m_SpacingY = list->spacingY;
  m_Orientation = list->orientation;
  m_BoxStyle = list->boxStyle;
  if (list->sceneBin != ScreenControlStruct_List::kKeepLayer) {
    m_Layer = list->sceneBin;
    m_Flags |= kLayerChanged;
  }
  // kUnclipped is a lasting mode kept in the same byte as the pending-work bits, so code that
  // clears pending work must mask out single bits and not zero m_Flags. Initialize reads it to
  // decide on a clip region, so it has to be settled before then.
  m_Flags = list->unclipped ? (m_Flags | kUnclipped) : (m_Flags & ~kUnclipped);
}

// ---- Life --------------------------------------------------------------------------------------

void Q7_List::Initialize() {
  BaseWindow::Initialize();
  CreateBox();
  const XVector2f& size = GetSize();
  AddFingerPoints(kZoneDrag, false, ZelPtr<FrontEndCallback>(), 0, 0, size.x, size.y);
  CreateFloatingEdge();
  // The test for a negative id keeps a repeated call from reserving a second region.
  if (!IsUnclipped() && m_ListClipRegion < 0)
    if (FrontendMan* man = FrontendMan::GetInstance())
      // Overlays (panels and pop-ups) draw in the upper group of regions.
      m_ListClipRegion = static_cast<int32_t>(man->AllocateClipRegion(m_InPanel || IsParentAPopUp() ? 1 : 0));
}

void Q7_List::CleanUp() {
  BaseWindow::CleanUp();
  if (m_ListClipRegion >= 0)
    if (FrontendMan* man = FrontendMan::GetInstance()) man->FreeClipRegion(static_cast<uint32_t>(m_ListClipRegion));
  // Forgetting the id keeps a second clean-up from freeing a region that may by then belong to
  // another owner.
  m_ListClipRegion = -1;
  ReleaseEdges();
}

void Q7_List::ReleaseEdges() {
  // The children's edges go first because they hang, directly or through one another, from the
  // floating edge.
  m_ChildEdges.clear();
  m_Floating.Release();
}

void Q7_List::CreateBox() {
  if (m_Box) {
    // Resetting the pointer alone would leave the old box in the task tree beside the new one.
    if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(this, m_Box.Get());
    m_Box.Reset();
  }
  // The list has no node of its own: the box hangs under its parent's.
  m_Box = ControlParts::MakeChildBox(*this, pResource(), m_BoxStyle, ResolveSceneBin(m_Layer));
  // Without a box the list still works; later uses test m_Box first.
  if (!m_Box) return;
  PlaceBox();
  m_Box->SetVisible(true);
}

void Q7_List::PlaceBox() {
  if (!m_Box) return;
  const XVector2f& size = GetSize();
  const XVector3& at = GetPosition();
  m_Box->SetSize(size.x, size.y);
  m_Box->SetPosition(at.x, at.y, at.z);
}

void Q7_List::CreateFloatingEdge() {
  // Children already hang from an existing floating edge, so it is kept and not replaced.
  if (!m_Floating.IsNone()) return;
  XString name;
  name.Format("%sFloating", m_Name.c_str());
  const bool vertical = IsVertical();
  const EdgeId base(vertical ? m_Anchor.GetTopEdge() : m_Anchor.GetLeftEdge());
  // A list with no top edge (left edge if horizontal) gets no floating edge. UpdateExtent then
  // returns early, the limit stays 0 and Clamp holds the scroll position at 0.
  if (base.IsNone()) return;
  m_Floating = m_FloatingHandle.Create(name.c_str(), base, vertical ? kEdgeAxis_Vertical : kEdgeAxis_Horizontal,
                                       false, 0.0f, 1.0f);
}

// ---- Children ----------------------------------------------------------------------------------

ZelPtr<BaseWindow> Q7_List::AddControl(BaseScreenControlStruct& desc, BaseScreen* screen) {
  if (!screen) screen = m_ParentScreen;
  // Unlike the name and the edge names, this correction stays in the caller's record.
  desc.width = std::max(desc.width, 0.0f);
  desc.height = std::max(desc.height, 0.0f);
  const char* const savedName = desc.name;
  const char* const savedEdges[4] = {desc.topEdge, desc.bottomEdge, desc.leftEdge, desc.rightEdge};
  XString childName(Named(desc.name) ? desc.name : "");
  XString top, bottom, left, right;
  const bool place = !Named(desc.topEdge) && !Named(desc.bottomEdge) && !Named(desc.leftEdge) && !Named(desc.rightEdge);
  if (place) {
    // The count is taken before the child is added: the third child of a list "Menu" becomes
    // "MenuChild2", with edges "MenuChild2Top", "MenuChild2Bottom" and so on.
    if (childName.IsEmpty()) childName.Format("%sChild%u", m_Name.c_str(), NumChildren());
    top.Format("%sTop", childName.c_str());
    bottom.Format("%sBottom", childName.c_str());
    left.Format("%sLeft", childName.c_str());
    right.Format("%sRight", childName.c_str());
    const EdgeId screenTop(Edges::FindEdge("TOP")), screenBottom(Edges::FindEdge("BOTTOM"));
    const EdgeId screenLeft(Edges::FindEdge("LEFT")), screenRight(Edges::FindEdge("RIGHT"));
    const EdgeId listTop(m_Anchor.GetTopEdge()), listBottom(m_Anchor.GetBottomEdge());
    const EdgeId listLeft(m_Anchor.GetLeftEdge()), listRight(m_Anchor.GetRightEdge());
    // The leading edge hangs from the trailing edge of the furthest child, or from the
    // floating edge for the first one.
    const bool first = m_FurthestChild.IsEmpty();
    XString trailingName;
    trailingName.Format(IsVertical() ? "%sBottom" : "%sRight", m_FurthestChild.c_str());
    // A previous child that was bound by its own record may have no edge of this derived name; the
    // new child then hangs from the floating edge, though still with the spacing and not the
    // margin.
    const EdgeId trailing(first ? -1 : Edges::FindEdge(trailingName.c_str()));
    const EdgeId& leadBase = trailing.IsNone() ? m_Floating : trailing;
    const auto make = [this](const XString& name, const EdgeId& base, const EdgeId& from, const EdgeId& to,
                             float fraction, uint32_t axis) {
      // The handles are held by pointer, so they keep their addresses when the vector grows, and
      // they stay until ReleaseEdges.
      m_ChildEdges.push_back(std::make_unique<EdgeRelativeOffset>());
      m_ChildEdges.back()->CreateBetween(name.c_str(), base, from, to, fraction, 1.0f, axis, false);
    };
    if (IsVertical()) {
      make(left, listLeft, screenLeft, screenRight, m_MarginX, kEdgeAxis_Horizontal);
      make(right, listRight, screenLeft, screenRight, -m_MarginX, kEdgeAxis_Horizontal);
      // Margins and spacings are shares of the screen. With a screen height of 1000, a margin of
      // 0.02 and a spacing of 0.01, the first child starts 20 below the floating edge and the next
      // one 10 below its predecessor's bottom.
      make(top, leadBase, screenTop, screenBottom, first ? -m_MarginY : -m_SpacingY, kEdgeAxis_Vertical);
      const EdgeId childTop(Edges::FindEdge(top.c_str()));
      // The height is a share of the list and not of the screen: 0.25 in a list 400 high puts the
      // bottom 100 below the top. The top edge must be made first, since this one is found by name
      // and hangs from it.
      make(bottom, childTop, listTop, listBottom, -desc.height, kEdgeAxis_Vertical);
    } else {
      // Across the scrolling axis the child hangs from the list's own edges, so it does not move
      // with the scroll position.
      make(top, listTop, screenTop, screenBottom, -m_MarginY, kEdgeAxis_Vertical);
      make(bottom, listBottom, screenTop, screenBottom, m_MarginY, kEdgeAxis_Vertical);
      make(left, leadBase, screenLeft, screenRight, first ? m_MarginX : m_SpacingX, kEdgeAxis_Horizontal);
      const EdgeId childLeft(Edges::FindEdge(left.c_str()));
      make(right, childLeft, listLeft, listRight, desc.width, kEdgeAxis_Horizontal);
    }
    // An edge that could not be made (a list without edges of its own, a name too long) stays
    // unbound on the child.
    const auto made = [](const XString& name) { return Edges::FindEdge(name.c_str()) != -1 ? name.c_str() : nullptr; };
    desc.name = childName.c_str();
    desc.topEdge = made(top);
    desc.bottomEdge = made(bottom);
    desc.leftEdge = made(left);
    desc.rightEdge = made(right);
  }
  // Lets several children be added between two frames: the next one hangs from this one without
  // waiting for UpdateExtent to measure.
  m_FurthestChild = childName;
  // The child inherits the list's clip region through the clipped mark the base hands down.
  const bool wasClipped = m_Clipped;
  // Both clip fields are lent to the base call only, then put back so that the list keeps the clip
  // state it had itself.
  const int32_t region = m_ClipRegion;
  if (!IsUnclipped() && m_ListClipRegion >= 0) {
    m_Clipped = true;
    m_ClipRegion = m_ListClipRegion;
  }
  ZelPtr<BaseWindow> child = BaseWindow::AddControl(desc, screen);
  m_Clipped = wasClipped;
  m_ClipRegion = region;
  // The names set above point into local strings that die on return, so the record must get its
  // own pointers back.
  desc.name = savedName;
  desc.topEdge = savedEdges[0];
  desc.bottomEdge = savedEdges[1];
  desc.leftEdge = savedEdges[2];
  desc.rightEdge = savedEdges[3];
  return child;
}

// ---- Scrolling ---------------------------------------------------------------------------------

float Q7_List::Clamp(float position) const { return std::min(High(), std::max(Low(), position)); }

// The comparison comes after the clamp, so pushing on against an end reports no movement and
// raises no flag.
bool Q7_List::ScrollTo(float position) {
  position = Clamp(position);
  if (position == m_ScrollPosition) return false;
  m_ScrollPosition = position;
  m_Flags |= kChildVisibilityChanged;
  return true;
}

void Q7_List::RecieveRemoteValue(enumSliderConnectionValueType type, float value) {
  if (type != kValuePosition) return;
  // Peers work with positions from 0 upwards: 100 from a slider becomes -100 on a horizontal list,
  // matching the absolute value that UpdateChildVisibility sends out.
  m_ScrollPosition = Clamp(IsVertical() ? value : -value);
  m_Flags |= kChildVisibilityChanged;
}

void Q7_List::OnScroll(float delta) {
  // The wheel's notches count away from the player: away scrolls towards the start, which is
  // a smaller position on a vertical list (0 to the limit) and a larger one on a horizontal
  // list (the limit to 0).
  const float step = delta * GetDisplayHeight() / 20.0f;
  ScrollTo(m_ScrollPosition + (IsVertical() ? -step : step));
}

void Q7_List::OnAxisInput(int32_t axis, bool flag, float value) {
  (void)flag;
  if (axis < 0 || axis > 5) return;
  // Even axes are dropped by a vertical list and odd ones by a horizontal list, so a list reacts
  // to one direction of a stick only.
  if ((axis % 2 == 0) == IsVertical()) return;
  const float step = value * kAxisFactor;
  if (step == 0) return;
  ScrollTo(m_ScrollPosition + step * GetDisplayHeight() / 20.0f);
}

bool Q7_List::OnTouchDrag(bool inside, bool began, bool ended, uint32_t timeMs, float x, float y) {
  BaseWindow::OnTouchDrag(inside, began, ended, timeMs, x, y);
  const float coordinate = IsVertical() ? y : x;
  if (began) {
    m_DragCoordinate = coordinate;
    m_DragState = kDragPressed;
    return false;
  }
  if (ended) {
    // After a drag the child under the pointer fires nothing on the release.
    if (m_DragState == kDragging && m_ParentScreen) m_ParentScreen->CancelPress();
    m_DragState = kDragIdle;
    return false;
  }
  if (m_DragState == kDragPressed) {
    // Exactly 30 units is still a press; 31 starts the drag.
    if (std::fabs(coordinate - m_DragCoordinate) <= kDragThreshold) return false;
    if (m_ParentScreen) m_ParentScreen->CancelPress();
    m_DragState = kDragging;
    // Measuring restarts here, so the distance used up by the threshold is not scrolled and the
    // content does not jump. Pressed at 100, a drag starting at 131 and moving on to 135 scrolls
    // by 4.
    m_DragCoordinate = coordinate;
    return true;
  }
  if (m_DragState != kDragging) return false;
  m_ScrollPosition = Clamp(m_ScrollPosition + coordinate - m_DragCoordinate);
  m_DragCoordinate = coordinate;
  m_Flags |= kChildVisibilityChanged;
  return true;
}

void Q7_List::SetScrollTarget(const char* childName) { m_ScrollTargetName = childName ? childName : ""; }

void Q7_List::ScrollToChild(const char* childName) {
  BaseWindow* child = Named(childName) ? FindChild(childName) : nullptr;
  float floating = 0;
  if (!child || !EdgeAt(m_Floating.Get(), floating)) return;
  float edge = 0;
  if (IsVertical()) {
    // Floating edge minus child edge does not depend on the current scroll. With the list top and
    // floating edge at 500, a margin of 20 and a child top at 180, the position is 300: the
    // floating edge goes to 800 and the child top to 480, one margin below the list top.
    float position = -m_MarginY * GetDisplayHeight() + floating;
    if (EdgeAt(child->m_Anchor.GetTopEdge(), edge)) position -= edge;
    m_ScrollPosition = Clamp(position);
  } else {
    float position = m_MarginX * GetDisplayWidth() + floating;
    if (EdgeAt(child->m_Anchor.GetLeftEdge(), edge)) position -= edge;
    m_ScrollPosition = Clamp(position);
  }
  m_Flags |= kChildVisibilityChanged;
}

// ---- Updates -----------------------------------------------------------------------------------

uint32_t Q7_List::LogicUpdate(uint32_t timeMs) {
  BaseWindow::LogicUpdate(timeMs);
  EnableFingerPoints(kZoneDrag, IsVisible() && !HasFlag(kFlagDisabled, true));
  return 20;
}

void Q7_List::UpdateChildVisibility() {
  m_Flags &= ~kChildVisibilityChanged;
  if (!m_Floating.IsNone()) Edges::SetEdgeValue(m_Floating.Get(), m_ScrollPosition);
  // A limit of 240 or -240 is sent as 241, so the range never reaches 0 even when everything fits.
  SendValue(kValueRange, std::fabs(m_ScrollLimit) + 1.0f);
  SendValue(kValuePosition, std::fabs(m_ScrollPosition));
  const XVector3 at = GetAbsolutePosition();
  const XVector2f& size = GetSize();
  const float left = at.x - size.x / 2, right = at.x + size.x / 2;
  const float bottom = at.y - size.y / 2, top = at.y + size.y / 2;
  for (uint32_t i = 0; i < NumChildren(); ++i) {
    BaseWindow* child = GetChild(i);
    const XVector3 c = child->GetAbsolutePosition();
    const XVector2f& s = child->GetSize();
    // Touching the list's rectangle counts as outside.
    const bool outside = c.x + s.x / 2 <= left || c.x - s.x / 2 >= right || c.y + s.y / 2 <= bottom ||
                         c.y - s.y / 2 >= top;
    child->SetShown(!outside);
  }
}

void Q7_List::UpdateExtent() {
  m_Flags &= ~kExtentChanged;
  float floating = 0;
  if (!EdgeAt(m_Floating.Get(), floating)) return;
  const bool vertical = IsVertical();
  BaseWindow* furthest = nullptr;
  float depth = 0;
  for (uint32_t i = 0; i < NumChildren(); ++i) {
    BaseWindow* child = GetChild(i);
    float edge = 0;
    if (!EdgeAt(vertical ? child->m_Anchor.GetBottomEdge() : child->m_Anchor.GetRightEdge(), edge)) continue;
    // Both edges move with the scroll, so the depth is the same at any position. It is positive
    // downwards and negative rightwards, hence the two comparisons below.
    const float d = floating - edge;
    if (vertical ? d > depth : d < depth) {
      depth = d;
      furthest = child;
    }
  }
  if (furthest) m_FurthestChild = furthest->GetName();
  const XVector2f& size = GetSize();
  // The depth already holds the leading margin, and the trailing one is added here. With a margin
  // of 20, a depth of 620 and a height of 400 the limit is 240; the same figures horizontally
  // (depth -620) give -240. Content that fits gives 0.
  m_ScrollLimit = vertical ? std::max(0.0f, m_MarginY * GetDisplayHeight() + depth - size.y)
                           : std::min(0.0f, size.x - m_MarginX * GetDisplayWidth() + depth);
}

void Q7_List::UpdateClipRegion() {
  m_Flags &= ~kClipRegionChanged;
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man || m_ListClipRegion < 0) return;
  const XVector3 at = GetAbsolutePosition();
  const XVector2f& size = GetSize();
  // With margins of 0.05, a vertical list of 400 by 600 gets a region 450 wide (360 widened by
  // 1.25) and 540 high.
  float w = (1 - 2 * m_MarginX) * size.x, h = (1 - 2 * m_MarginY) * size.y;
  if (IsVertical())
    w *= kClipWidening;
  else
    h *= kClipWidening;
  man->SetClipRegionRect(static_cast<uint32_t>(m_ListClipRegion), at.x + m_ScreenOffset.x, at.y + m_ScreenOffset.y,
                         w, h);
}

uint32_t Q7_List::GraphicUpdate(uint32_t timeMs) {
  const uint32_t result = BaseWindow::GraphicUpdate(timeMs);
  const bool clipped = !IsUnclipped();
  if (m_Anchor.TakeAnyChange()) {
    m_Flags |= kBoxLayoutChanged | kZoneSizeChanged;
    if (m_Anchor.TakePositionChange()) m_Flags |= kChildVisibilityChanged;
    if (clipped) m_Flags |= kClipRegionChanged;
  }
  if (clipped) {
    const XVector3 offset = m_ParentScreen ? m_ParentScreen->GetSceneRootPosition() : XVector3{0, 0, 0};
    // The region is set in coordinates that include the scene root's offset, so it must be set
    // again when the screen slides, even if the list's own edges stand still.
    if (offset.x != m_ScreenOffset.x || offset.y != m_ScreenOffset.y || offset.z != m_ScreenOffset.z) {
      m_ScreenOffset = offset;
      m_Flags |= kClipRegionChanged;
    }
  }
  // Raised every frame, because children can be added, resized or moved without telling the list.
  m_Flags |= kExtentChanged | kChildVisibilityChanged;
  if (m_Box) {
    if (m_Flags & kBoxLayoutChanged) {
      m_Box->SetLayer(ResolveSceneBin(m_Layer));
      m_Box->SetStyle(m_BoxStyle);
      PlaceBox();
    }
    // A list in a panel or a clip region keeps its box on the mapped layer after a change.
    if (m_Flags & kLayerChanged) m_Box->SetLayer(ResolveSceneBin(m_Layer));
    const bool visible = IsVisible();
    if (visible != m_Box->IsVisible()) m_Box->SetVisible(visible);
  }
  m_Flags &= ~(kBoxLayoutChanged | kLayerChanged);
  if (m_Flags & kZoneSizeChanged) {
    const XVector2f& size = GetSize();
    SetFingerPointsWidth(kZoneDrag, size.x);
    SetFingerPointsHeight(kZoneDrag, size.y);
    m_Flags &= ~kZoneSizeChanged;
  }
  if (m_Flags & kChildVisibilityChanged) UpdateChildVisibility();
  if (m_Flags & kExtentChanged) UpdateExtent();
  if (m_Flags & kClipRegionChanged) UpdateClipRegion();
  if (!m_ScrollTargetName.IsEmpty()) {
    // Runs after UpdateExtent so that the clamp uses this frame's limit. The visibility pass has
    // already run, so it is called again to move the edge now. A name that matches no child is
    // dropped as well.
    ScrollToChild(m_ScrollTargetName.c_str());
    UpdateChildVisibility();
    m_ScrollTargetName = "";
  }
  return result;
}
