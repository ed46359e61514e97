/*
 * Runs one cell of a grid, from its descriptor to its box, scene node and touch zone. Setters
 * mostly store a value and raise a bit in m_ChangeBits; GraphicUpdate adds the changes it detects
 * itself and then serves the bits through the handlers. LogicUpdate separately times a long press.
 * Setup has to come before Initialize, which reads the box style and the tilt range it stored.
 */
#include "VunksVUD/Ui/BaseGridItem.h"

#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XRandom.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"

ZEL_CLASS_RECORD(BaseGridItem, "BaseGridItem", CLSID_BaseGridItem, &g_VunksVUDUnit, 0);
XEntityClass BaseGridItem::s_Class(&s_BaseGridItem_Record, BaseWindow::StaticClass(), &ZelFactory<BaseGridItem>);

namespace {
// The change handlers in the order they are served.
struct Handler {
  uint32_t bit;
  void (BaseGridItem::*run)();
};
// The three "Seen" bits share m_ChangeBits but have no entry here: they remember the last state
// observed and must survive the serving loop.
constexpr Handler kServeOrder[] = {
    {BaseGridItem::kVisibilityChanged, &BaseGridItem::OnVisibilityChanged},
    {BaseGridItem::kRefreshRequest, &BaseGridItem::OnRefreshRequest},
    {BaseGridItem::kSizeChanged, &BaseGridItem::OnSizeChanged},
    {BaseGridItem::kLookChanged, &BaseGridItem::OnStateChanged},
    {BaseGridItem::kScaleChanged, &BaseGridItem::OnScaleChanged},
    {BaseGridItem::kRescaleRequest, &BaseGridItem::OnRescaleRequest},
    {BaseGridItem::kTextSizeChanged, &BaseGridItem::OnTextSizeChanged},
    {BaseGridItem::kTouchZoneChanged, &BaseGridItem::UpdateTouchZone},
    {BaseGridItem::kPressScaleChanged, &BaseGridItem::ApplyPressScale},
};
}  // namespace

BaseGridItem::BaseGridItem() {
  // The list shows a cell when it places it, and a cell is hit as a whole.
  m_Shown = false;
  m_ChildrenNotHoverTargets = true;
}

// The box is a child task and goes with the tree; the references let go of the rest here.
BaseGridItem::~BaseGridItem() = default;

ZelPtr<BaseGridItem> BaseGridItem::CreateCell(const _ZELGUID& classId, uint32_t gridType,
                                              const BaseGridStruct* desc) {
  // A descriptor without an owner, or of another type than asked for, gives an empty pointer and
  // creates nothing.
  if (!desc || !desc->owner || !desc->IsOfType(gridType)) return {};
  ZelPtr<BaseGridItem> cell = CreateByClassId<BaseGridItem>(classId);
  if (!cell) return cell;
  // Set up before it joins the owner, so the cell enters the tree with its name, style and sizes
  // in place.
  cell->Setup(desc);
  desc->owner->AddChild(cell.Get());
  return cell;
}

XString BaseGridItem::LookUpText(const char* text, bool isKey) { return ControlParts::ResolveText(text, isKey); }

// ---- Set-up ------------------------------------------------------------------------------------

void BaseGridItem::Setup(const BaseGridStruct* desc) {
  if (!desc) return;
  SetName(desc->name);
  m_InPanel = desc->inPanel != 0;
  if (m_InPanel) m_PanelHidden = desc->panelHidden != 0;
  SetClipRegion(desc->clipToRegion != 0, static_cast<int32_t>(desc->clipRegion));
  SetColourSet(static_cast<int32_t>(desc->colourSet));
  SetMarker(static_cast<int32_t>(desc->markerCorner), desc->markerScale);
  m_PressCallback = desc->holdCallback;
  m_PressDelay = desc->holdMs;
  // No hold is running yet; LogicUpdate sets the due time when a press begins.
  m_PressDue = kNotArmed;
  m_BoxStyle = static_cast<int32_t>(desc->boxStyle);
  m_TiltMin = desc->rotationMin;
  m_TiltMax = desc->rotationMax;
  m_Anchor.SetTextSizeEdge(desc->textSizeEdge);
  m_Anchor.SetSubTextSizeEdge(desc->subTextSizeEdge);
  SetTextSize(desc->textSize);
  SetSubTextSize(desc->subTextSize);
  m_ChangeBits |= kLookChanged;
}

void BaseGridItem::Initialize() {
  BaseWindow::Initialize();
  if (m_Parent) SetParentScreen(m_Parent->GetParentScreen());
  TaskMan* tasks = TaskMan::GetInstance();
  // On a repeated Initialize the old box leaves the task tree first, so that the cell does not end
  // up with two.
  if (m_Box) {
    if (tasks) tasks->RemoveChild(this, m_Box.Get());
    m_Box.Reset();
  }
  m_Box = ControlParts::MakeChildBox(*this, nullptr, m_BoxStyle, ResolveSceneBin(kCellLayer));
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance("NULL", &made, ResolveSceneBin(kCellLayer), 0) >= 0 && made) {
    m_Node = made;
    // m_Node holds its own reference by now, so the one from the creation is given back.
    made->Release();
  }
  if (m_Node && m_Parent)
    if (IXResourceInstance* parentNode = m_Parent->pResource()) parentNode->AttachChild(m_Node.Get());
  // Each cell gets a random tilt in its range: from -3 to 3, a draw of 0.75 gives -3 + 6 x 0.75 =
  // 1.5. Equal limits skip the draw.
  m_Rotation = m_TiltMin == m_TiltMax ? m_TiltMin : m_TiltMin + (m_TiltMax - m_TiltMin) * ZelLocalRandFloat();
  if (m_Node) m_Node->SetOrientation({0, 0, m_Rotation}, false);
  if (m_Node && m_Box) m_Box->AttachTo(pResource());
  // The main zone starts without a callback. Its real width and height come from SizeTouchZone.
  AddFingerPoints(kZoneMain, false, ZelPtr<FrontEndCallback>(), 0, 0, 10, 10);
}

void BaseGridItem::CleanUp() {
  // Detached from the parent the node really has, before the base cleans up.
  if (m_Node)
    if (IXResourceInstance* parentNode = m_Node->GetParent()) parentNode->DetachChild(m_Node.Get());
  BaseWindow::CleanUp();
}

// ---- Setters -----------------------------------------------------------------------------------

void BaseGridItem::SetVisible(bool visible) {
  if (visible == IsVisible()) return;
  m_ChangeBits |= kVisibilityChanged;
  m_Shown = visible && !IsOverlayHidden();
}

void BaseGridItem::SetSize(float width, float height) {
  m_Width = width;
  m_Height = height;
  EdgeCollectionEntity::SetSize(width, height);
  m_ChangeBits |= kSizeChanged;
}

void BaseGridItem::SetScale(float x, float y, float z) {
  if (z == 0) std::printf("ERROR: BaseGridItem::SetScale - Z scale must NOT be zero\n");
  if (x == m_Scale.x && y == m_Scale.y && z == m_Scale.z) return;
  m_Scale = {x, y, z};
  m_ChangeBits |= kScaleChanged;
}

void BaseGridItem::SetSelected(bool selected) {
  if (selected == HasFlag(kFlagSelected, false)) return;
  // A toggle sets the right state only because the equal case has returned above.
  ToggleFlag(kFlagSelected);
  m_ChangeBits |= kLookChanged;
}

void BaseGridItem::SetPressed(bool pressed) {
  if (pressed == HasFlag(kFlagPressed, false)) return;
  ToggleFlag(kFlagPressed);
  m_ChangeBits |= kLookChanged;
}

void BaseGridItem::Enable() {
  SetFlag(kFlagDisabled, false);
  m_ChangeBits |= kLookChanged;
}

void BaseGridItem::Disable() {
  SetFlag(kFlagDisabled, true);
  m_ChangeBits |= kLookChanged;
}

bool BaseGridItem::SetFocused(bool focused) {
  if (!BaseWindow::SetFocused(focused)) return false;
  // 0 starts the focus pulse and -1 means none. The scale is applied at once, so a cell that loses
  // focus does not stay shrunken at the last pulse size.
  m_PulseTime = focused ? 0 : -1;
  ApplyPressScale();
  return true;
}

void BaseGridItem::OnFlagsChanged(uint32_t changed) {
  BaseWindow::OnFlagsChanged(changed);
  if (changed & (kFlagSelected | kFlagDisabled)) m_ChangeBits |= kLookChanged;
  // Only a press also changes the scale; selection and disabling affect just the look of the box.
  if (changed & kFlagPressed) m_ChangeBits |= kLookChanged | kPressScaleChanged;
}

// ---- Updates -----------------------------------------------------------------------------------

uint32_t BaseGridItem::LogicUpdate(uint32_t timeMs) {
  BaseWindow::LogicUpdate(timeMs);
  const bool pressed = HasFlag(kFlagPressed, false);
  // The hold has three states: unarmed, armed with a due time, and waiting for the release. With a
  // delay of 500, a press seen at 1000 is due at 1500 and fires on the first update later than
  // that. Letting go or swiping cancels it, and after a cancel or a firing the finger must be seen
  // up before a new hold can start, so one press fires at most once.
  if (m_WaitForRelease) {
    if (!pressed) m_WaitForRelease = false;
  } else if (m_PressDue == kNotArmed) {
    if (m_PressCallback && pressed && !IsParentScreenSwiping()) m_PressDue = timeMs + m_PressDelay;
  } else if (!pressed || IsParentScreenSwiping()) {
    m_PressDue = kNotArmed;
    m_WaitForRelease = true;
  } else if (m_PressDue < timeMs) {
    m_PressDue = kNotArmed;
    m_WaitForRelease = true;
    // The hold replaces the tap: the release that follows fires nothing.
    if (BaseScreen* screen = GetParentScreen()) screen->CancelPress();
    if (m_PressCallback) {
      // The local reference keeps the callback alive during the call, even if m_PressCallback is
      // replaced meanwhile.
      ZelPtr<FrontEndCallback> callback = m_PressCallback;
      callback->Queue(m_Name.c_str(), -1);
    }
  }
  return 20;
}

uint32_t BaseGridItem::GraphicUpdate(uint32_t timeMs) {
  BaseWindow::GraphicUpdate(timeMs);
  const bool pressed = HasFlag(kFlagPressed, false);
  // With a callback on the zone, the pressed flag follows the zone's active state. Without one, a
  // flag that is set gets cleared. The toggle runs only when the two differ.
  if (HasFingerPointsCallback(kZoneMain) ? IsFingerPointsActive(kZoneMain) != pressed : pressed) {
    ToggleFlag(kFlagPressed);
    m_ChangeBits |= kLookChanged;
  }
  // Taken into a local first so that both changes are consumed in this frame; a short-circuit
  // could leave one of them pending.
  const bool textSize = m_Anchor.TakeTextSizeChange();
  if (m_Anchor.TakeSubTextSizeChange() || textSize) m_ChangeBits |= kTextSizeChanged;
  if (m_Node) m_Node->SetPosition(GetPosition(), false);
  // A callback gained or lost since the last frame flips the remembered bit and has the zone
  // enabled or disabled to match.
  if (HasFingerPointsCallback(kZoneMain) != ((m_ChangeBits & kZoneCallbackSeen) != 0))
    m_ChangeBits ^= kZoneCallbackSeen, m_ChangeBits |= kTouchZoneChanged;
  ApplyPendingChanges();
  if (m_PulseTime != -1) {
    m_PulseTime += GetGraphicDelta();
    ApplyPressScale();
  }
  return 0;
}

void BaseGridItem::ApplyPendingChanges() {
  // Compares the present overlay state and visibility with those last seen, which catches changes
  // that did not come through SetVisible.
  if (IsOverlayHidden() != ((m_ChangeBits & kOverlayHiddenSeen) != 0))
    m_ChangeBits ^= kOverlayHiddenSeen, m_ChangeBits |= kVisibilityChanged;
  if (IsVisible() != ((m_ChangeBits & kVisibleSeen) != 0))
    m_ChangeBits ^= kVisibleSeen, m_ChangeBits |= kVisibilityChanged;
  // A bit that a handler sets for one already served waits for the next frame.
  for (const Handler& h : kServeOrder) {
    if ((m_ChangeBits & h.bit) == 0) continue;
    (this->*h.run)();
    // Cleared only after the handler has run, so a handler that raises its own bit again does not
    // get another call from it.
    m_ChangeBits &= ~h.bit;
  }
}

// ---- The base's change handlers ----------------------------------------------------------------

void BaseGridItem::OnVisibilityChanged() {
  const bool visible = IsVisible();
  if (m_Box) m_Box->SetVisible(visible);
  m_AppliedVisible = visible;
  // A zone without a callback is left alone; UpdateTouchZone enables it when one arrives later.
  if (HasFingerPointsCallback(kZoneMain)) EnableFingerPoints(kZoneMain, visible);
}

void BaseGridItem::SizeTouchZone() {
  // The zone takes the scaled size, while the box gets the unscaled one: a width of 200 at scale
  // 1.5 gives a zone 300 wide. Both size and scale changes therefore end up here.
  SetFingerPointsWidth(kZoneMain, m_Width * m_Scale.x);
  SetFingerPointsHeight(kZoneMain, m_Height * m_Scale.y);
}

void BaseGridItem::OnSizeChanged() {
  if (m_Box) m_Box->SetSize(m_Width, m_Height);
  SizeTouchZone();
}

void BaseGridItem::OnStateChanged() {
  if (!m_Box) return;
  m_Box->SetSelected(HasFlag(kFlagSelected, true));
  m_Box->SetDisabled(HasFlag(kFlagDisabled, true));
  m_Box->SetPressed(HasFlag(kFlagPressed, true));
}

void BaseGridItem::OnScaleChanged() { SizeTouchZone(); }

void BaseGridItem::UpdateTouchZone() {
  if (HasFingerPointsCallback(kZoneMain)) EnableFingerPoints(kZoneMain, IsVisible());
}

void BaseGridItem::ApplyPressScale() {
  if (!m_Node) return;
  XVector3 s = m_Scale;
  // A cell of no width or height has nothing to shrink.
  if (m_Width > 0 && m_Height > 0) {
    float d = 0;
    // A press outranks the focus pulse, so a cell held down keeps a steady size.
    if (HasFlag(kFlagPressed, false)) {
      d = GetDisplayHeight() * 0.01f;
    } else if (m_PulseTime != -1) {
      // A triangle wave: 3% of the display height at the start of each 500 ms, none at 250.
      const int32_t p = m_PulseTime % 500;
      // Folds the second half of the period back: at 400 ms q is 100, and on a display 1000 high d
      // is 30 x (1 - 0.4) = 18.
      const int32_t q = p <= 250 ? p : 500 - p;
      d = GetDisplayHeight() * 0.03f * (1.0f - static_cast<float>(q) / 250.0f);
    }
    // Dividing by the cell's own size takes the same length off both sides, whatever its shape.
    // With d = 10, a cell of 200 by 100 at scale 1 goes to 0.95 and 0.9. m_Scale itself is
    // untouched, so the shrinking does not build up over frames.
    s.x -= d / m_Width;
    s.y -= d / m_Height;
  }
  m_Node->SetScale(s, false);
}
