/*
 * Builds menu windows in three layers: a plain group that passes its select key on to a callback,
 * a titled box drawn with a background, and a box of flag sprites with a cursor. Create only
 * stores the properties; Initialize then builds the scene nodes from them. A locator node carries
 * the box's position, with the background and the flags hanging under it, so moving that node
 * moves them too. Each frame copies position, size, colour and visibility from the window to those
 * nodes. CleanUp takes the nodes out of the scene before the base class cleans up.
 */
#include "VunksVUD/Ui/GroupWindow.h"

#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/MenuDecorations.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XLog.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(GroupWindow, "GroupWindow", CLSID_GroupWindow, &g_VunksVUDUnit, 0);
XEntityClass GroupWindow::s_Class(&s_GroupWindow_Record, BaseWindow::StaticClass(), &ZelFactory<GroupWindow>);
ZEL_CLASS_RECORD(WindowBox, "WindowBox", CLSID_WindowBox, &g_VunksVUDUnit, 0);
XEntityClass WindowBox::s_Class(&s_WindowBox_Record, GroupWindow::StaticClass(), &ZelFactory<WindowBox>);
ZEL_CLASS_RECORD(FlagsBox, "FlagsBox", CLSID_FlagsBox, &g_VunksVUDUnit, 0);
XEntityClass FlagsBox::s_Class(&s_FlagsBox_Record, WindowBox::StaticClass(), &ZelFactory<FlagsBox>);

namespace {
ZelPtr<IXResourceInstance> MakeInstance(const char* name, uint8_t bin) { return GrmMakeInstance(name, bin); }

// Accepts a null node and a node without a parent, so the CleanUp methods can call it even when
// Initialize made nothing.
void Detach(IXResourceInstance* node) {
  if (node)
    if (IXResourceInstance* parent = node->GetParent()) parent->DetachChild(node);
}

constexpr uint8_t kWipeSceneBin = 255;
constexpr uint8_t kFlagsSceneBin = 29;
}  // namespace

// ---- GroupWindow ---------------------------------------------------------------------------------

GroupWindow::GroupWindow() = default;

GroupWindow::~GroupWindow() = default;

// Needs a parent: without one, or when the class makes no object, the result is empty and nothing
// has been added. The group joins the parent only after its name and position are set.
ZelPtr<GroupWindow> GroupWindow::Create(const char* name, const XVector3& position, BaseWindow* parent) {
  if (!parent) return {};
  ZelPtr<GroupWindow> group = CreateByClassId<GroupWindow>(CLSID_GroupWindow);
  if (!group) return {};
  group->SetName(name);
  group->SetPosition(position.x, position.y, position.z);
  parent->AddChild(group.Get());
  return group;
}

uint32_t GroupWindow::LogicUpdate(uint32_t timeMs) {
  BaseWindow::LogicUpdate(timeMs);
  return 20;
}

uint32_t GroupWindow::GraphicUpdate(uint32_t timeMs) {
  BaseWindow::GraphicUpdate(timeMs);
  return 0;
}

void GroupWindow::OnCross() {
  // The window's dispatch fires the group's callback itself when the cursor is over the group;
  // firing it again would start or buy twice.
  const bool handledBySelf = HasCursorOver() && IsVisible();
  // The test above is taken before this call because the callback may hide the window or move the
  // cursor; testing afterwards could then run it a second time.
  BaseWindow::OnCross();
  if (!handledBySelf) RunCallback();
}

// ---- WindowBox -----------------------------------------------------------------------------------

WindowBox::WindowBox() = default;

// The wipe node, the background box and the locator go in that order.
WindowBox::~WindowBox() {
  m_Wipe.Reset();
  m_Box.Reset();
  m_Locator.Reset();
}

// Unlike a plain group, the box may be made without a parent; the returned pointer is then what
// the caller has to hold it by.
ZelPtr<WindowBox> WindowBox::Create(const char* name, const XVector3& position, const char* title,
                                    const XVector2f& size, uint32_t colour, float titleSize, uint32_t secondColour,
                                    uint32_t borderColour, BaseWindow* parent) {
  ZelPtr<WindowBox> box = CreateByClassId<WindowBox>(CLSID_WindowBox);
  if (!box) return {};
  box->SetPosition(position.x, position.y, position.z);
  box->m_TitleSize = titleSize;
  box->m_Colour = colour;
  box->m_SecondColour = secondColour;
  box->m_BorderColour = borderColour;
  box->SetSize(size.x, size.y);
  box->SetTitle(title);
  box->SetName(name);
  if (parent) parent->AddChild(box.Get());
  return box;
}

// Copies the window's position to the locator and remembers it, which is how GraphicUpdate knows
// whether the node is out of date. Does nothing before the locator exists.
void WindowBox::PlaceLocator() {
  if (!m_Locator) return;
  m_Locator->SetPosition(GetPosition(), false);
  m_LastPosition = GetPosition();
  ++m_LocatorMoves;
}

void WindowBox::Initialize() {
  GroupWindow::Initialize();
  // The sum is cut to eight bits, so the layer offset has to keep it within 0 to 255 or the bin
  // wraps round.
  const uint8_t bin = static_cast<uint8_t>(kLocatorSceneBin + m_LayerOffset);
  m_Locator = MakeInstance("NULL", bin);
  PlaceLocator();
  m_Wipe = MakeInstance("MenuWipes", kWipeSceneBin);
  if (!m_Wipe)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "WindowBox: %s: no \"MenuWipes\": the box hangs under its parent\n",
                m_Name.c_str());
  m_Box = MenuBox::Create(kBoxStyle);
  if (m_Box) {
    m_Box->SetLayer(bin);
    m_Box->SetPosition(0, 0, 0);
    m_Box->SetVisible(true);
    m_Box->Initialize();
    m_Box->PostInitialize();
    if (TaskMan* tasks = TaskMan::GetInstance()) {
      // The background becomes a task under this window, which is separate from its place in the
      // scene, set by AttachTo below.
      tasks->AddChild(this, m_Box.Get());
      tasks->SetTreeChanged();
    }
    if (m_Locator) m_Box->AttachTo(m_Locator.Get());
  }
  // The scene chain is parent node, wipe, locator, background; without the wipe the locator hangs
  // directly under the parent node. With no parent node the chain is still joined below that point
  // but stays out of the parent's scene.
  IXResourceInstance* parentNode = m_Parent ? m_Parent->pResource() : nullptr;
  if (m_Wipe) {
    m_Wipe->SetPosition({0, 0, 0}, false);
    if (m_Locator) m_Wipe->AttachChild(m_Locator.Get(), "MenuLocator");
    if (parentNode) parentNode->AttachChild(m_Wipe.Get());
  } else if (m_Locator && parentNode) {
    parentNode->AttachChild(m_Locator.Get());
  }
}

// Only the topmost node is detached, the wipe or else the locator, since everything below leaves
// the scene with it.
void WindowBox::CleanUp() {
  // Nothing of the box stays drawn once it has gone from its window tree.
  Detach(m_Wipe ? m_Wipe.Get() : m_Locator.Get());
  GroupWindow::CleanUp();
}

uint32_t WindowBox::LogicUpdate(uint32_t timeMs) {
  GroupWindow::LogicUpdate(timeMs);
  return 20;
}

uint32_t WindowBox::GraphicUpdate(uint32_t timeMs) {
  GroupWindow::GraphicUpdate(timeMs);
  const XVector3& p = GetPosition();
  // An exact comparison is enough here, as m_LastPosition is a plain copy of the position; any
  // difference means the window was moved since the locator was last placed.
  if (p.x != m_LastPosition.x || p.y != m_LastPosition.y || p.z != m_LastPosition.z) PlaceLocator();
  if (m_Box) {
    const XVector2f& size = GetSize();
    // These are sent every frame without a check for change, so a new size, colour or visibility
    // shows at the next graphic update with no further call.
    m_Box->SetSize(size.x, size.y);
    m_Box->SetColour(m_Colour);
    m_Box->SetVisible(IsVisible() && m_BackgroundShown);
  }
  return 0;
}

// Children attach to the locator and so follow the box. It is null until Initialize has run, so a
// child box initialised before its parent box would find no node to attach to.
IXResourceInstance* WindowBox::pResource() { return m_Locator.Get(); }

// ---- FlagsBox ------------------------------------------------------------------------------------

namespace {
// The new cell of a move from each cell.
constexpr uint32_t kCursorDown[FlagsBox::kCellCount] = {3, 4, 4, 3, 4};
// The cells stand as 0 1 2 over 3 4. Moves stop at the edges instead of wrapping: left from 3
// stays at 3, right from 2 stays at 2, and down from 2 lands on 4 because the lower row has no
// third cell.
constexpr uint32_t kCursorLeft[FlagsBox::kCellCount] = {0, 0, 1, 3, 3};
constexpr uint32_t kCursorRight[FlagsBox::kCellCount] = {1, 2, 2, 4, 4};
// The six flag pictures of the 64 x 256 texture, each 64 x 30.
constexpr MenuSpriteRect kFlagFrames[FlagsBox::kFrameCount] = {
    {0, 0, 64, 30}, {0, 97, 64, 30}, {0, 161, 64, 30}, {0, 129, 64, 30}, {0, 193, 64, 30}, {0, 225, 64, 30},
};
}  // namespace

FlagsBox::FlagsBox() = default;

FlagsBox::~FlagsBox() { m_Flags.Reset(); }

ZelPtr<FlagsBox> FlagsBox::Create(const char* name, const XVector3& position, const char* title, uint32_t colour,
                                  uint32_t, BaseWindow* parent) {
  ZelPtr<FlagsBox> box = CreateByClassId<FlagsBox>(CLSID_FlagsBox);
  if (!box) return {};
  box->SetPosition(position.x, position.y, position.z);
  box->m_LayerOffset = 0;
  box->m_Colour = colour;
  // The size is fixed here, and GetColumns and GetRows derive the grid from its width.
  box->SetSize(250, 120);
  box->SetTitle(title);
  box->SetName(name);
  box->SetFocusable(true);
  if (parent) parent->AddChild(box.Get());
  return box;
}

uint32_t FlagsBox::LogicUpdate(uint32_t timeMs) {
  WindowBox::LogicUpdate(timeMs);
  return 20;
}

void FlagsBox::Initialize() {
  WindowBox::Initialize();
  ZelPtr<IXResourceInstance> made = MakeInstance("Flags", kFlagsSceneBin);
  // The type is checked before the cast below, which does no check of its own. On failure m_Flags
  // stays empty and the box goes on without flags.
  if (!made || made->GetType() != kResourceTypeSpriteSet) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "FlagsBox: %s: no sprite set \"Flags\"\n", m_Name.c_str());
    return;
  }
  m_Flags = ZelPtr<XSpriteSetInstance>(static_cast<XSpriteSetInstance*>(made.Get()));
  if (m_Locator) m_Locator->AttachChild(m_Flags.Get());
  m_Flags->SetNumSprites(kFlagCount);
  m_Flags->SetNumFrames(kFrameCount);
  // Every flag starts switched off. The sprite count is set first because this loop writes one
  // entry for each of the kFlagCount sprites.
  if (uint8_t* enables = m_Flags->EditEnables())
    for (uint32_t i = 0; i < kFlagCount; ++i) enables[i] = 0;
  SetMenuSpriteFrames(m_Flags.Get(), kFlagFrames, kFrameCount, 64.0f, 256.0f);
}

// The flags leave the locator first, while the box's own nodes are still in place.
void FlagsBox::CleanUp() {
  Detach(m_Flags.Get());
  WindowBox::CleanUp();
}

// The remainder keeps the table index in range whatever m_Cursor holds.
void FlagsBox::CursorDown() { m_Cursor = kCursorDown[m_Cursor % kCellCount]; }
void FlagsBox::CursorLeft() { m_Cursor = kCursorLeft[m_Cursor % kCellCount]; }
void FlagsBox::CursorRight() { m_Cursor = kCursorRight[m_Cursor % kCellCount]; }

// Counts whole cells only, so a box narrower than one cell gives 0, as does a width of zero or
// less.
uint32_t FlagsBox::GetColumns() const {
  const float w = GetSize().x;
  return w > 0 ? static_cast<uint32_t>(w / kCellWidth) : 0;
}

// Rounds up so that a part-filled last row counts: seven flags in three columns would give (7 + 2)
// / 3 = 3 rows. Zero columns are taken as one, which avoids a division by zero.
uint32_t FlagsBox::GetRows() const {
  const uint32_t columns = GetColumns() == 0 ? 1 : GetColumns();
  return (kFlagCount + columns - 1) / columns;
}
