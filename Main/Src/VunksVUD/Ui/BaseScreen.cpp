/*
 * Runs one front-end screen: it builds the scene root and three root windows, turns description
 * records into controls, and keeps the panels in a fixed array of slots. A control's or panel's
 * screen index decides its place: the root, a page or a panel slot. Requests from outside mostly
 * set flags and fields, and the two update methods act on them: the logic update empties the slots
 * of panels due for removal, the graphic update moves the pages, starts waiting modal panels and
 * blends the fade. The screen must be initialised before controls are added, since the windows
 * they hang under are made there.
 */
#include "VunksVUD/Ui/BaseScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include <algorithm>
#include <cmath>
#include <cstring>

#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/FrontEndParserMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(BaseScreen, "BaseScreen", CLSID_BaseScreen, &g_VunksVUDUnit, 0);
XEntityClass BaseScreen::s_Class(&s_BaseScreen_Record, BaseEntity::StaticClass(), &ZelFactory<BaseScreen>);

BaseScreen::BaseScreen() {
  SetSnapshotMask(0);
  // Paired with the call with false at the end of the destructor.
  FrontendMan::OnScreenConstructed(true);
}

// The scene root first, then the panels from the last slot down, the back button, the fade,
// the indicator and last the back callback.
BaseScreen::~BaseScreen() {
  m_SceneRoot.Reset();
  for (uint32_t i = kMaxPanels; i-- > 0;) m_Slots[i].Reset();
  m_BackButton.Reset();
  m_PanelFade.Reset();
  m_PageIndicator.Reset();
  m_BackCallback.Reset();
  // Calls still queued for the screen go with it: its clean-up (an entry emptied, say) may
  // queue some after the screen change has emptied the queue.
  if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveCallbacksFor(this);
  FrontendMan::OnScreenConstructed(false);
}

namespace {
ZelPtr<IXResourceInstance> CreateResource(const char* name, uint8_t bin) { return GrmMakeInstance(name, bin); }

// A mesh shows the colour through its instance colour, a cut-out mesh (the fade's flat quad)
// through the colour of each of its nodes.
void SetInstanceColour(IXResourceInstance* node, const XColor4ub& c) {
  // The type test must come before the cast, which is unchecked. A null node or another kind of
  // resource is left as it is.
  if (!node || node->GetType() != kResourceTypeMesh) return;
  auto* mesh = static_cast<XMeshInstance*>(node);
  // The instance colour takes channels from 0 to 1, so a byte of 51 becomes 0.2; the node colours
  // below take the packed bytes.
  mesh->SetColour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
  uint32_t rgba = 0;
  std::memcpy(&rgba, &c, sizeof rgba);  // red lowest
  const uint32_t nodes = mesh->GetPaperNodeCount();
  for (uint32_t n = 0; n < nodes; ++n) mesh->SetNodeColour(static_cast<int32_t>(n), rgba);
  // A still clip is built once: played again, its frame is built anew with the colours.
  if (nodes) mesh->PlayAnimByIndex(0, nullptr, false);
}
}  // namespace

// Finds the class by its id and tests its kind before making an instance, because the casts that
// follow are unchecked. The result is empty when any of that fails, so users of the three windows
// test them. The window becomes a child task of the screen, and its node hangs under the scene
// root.
ZelPtr<RootWindow> BaseScreen::MakeRootWindow() {
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(CLSID_RootWindow) : nullptr;
  ZelIUnknown* made = cls && cls->IsKindOf(RootWindow::StaticClass()) ? cls->CreateInstance() : nullptr;
  if (!made) return {};
  ZelPtr<RootWindow> window(static_cast<RootWindow*>(static_cast<IXSerializable*>(made)));
  // The screen is set before the initialisation, so the window already knows its screen while it
  // initialises.
  window->SetParentScreen(this);
  window->Initialize();
  window->PostInitialize();
  if (TaskMan* tasks = TaskMan::GetInstance()) tasks->AddChild(this, window.Get());
  if (m_SceneRoot && window->GetRootNode()) m_SceneRoot->AttachChild(window->GetRootNode());
  return window;
}

void BaseScreen::Initialize() {
  BaseEntity::Initialize();
  // The scene root has to exist before the first MakeRootWindow, which attaches the new window's
  // node to it and skips that step when there is none.
  m_SceneRoot = CreateResource("NULL", 26);
  if (m_SceneRoot) m_SceneRoot->SetPosition({0, 0, 0}, false);
  m_RootWindow = MakeRootWindow();
  m_Navigation.AddWindow(m_RootWindow.Get());
  m_PanelParentWindow = MakeRootWindow();
  if (m_PanelParentWindow && m_PanelParentWindow->GetRootNode())
    m_PanelParentWindow->GetRootNode()->SetPosition({0, 0, 0}, false);
  m_PageHolderWindow = MakeRootWindow();
  // The layout is built after all three windows, since the controls it adds find their default
  // parent among them. A layout id of -1 means that the screen has no layout to build.
  if (m_LayoutId != -1) FrontEndParserMan::BuildLayoutForScreen(m_LayoutId, this);
  m_PanelFade = CreateResource("PanelFade", 57);
  if (m_PanelFade) {
    // Centre and scale both come from half the display size; GraphicUpdate sets the same two again
    // when the size changes. The fade starts transparent and invisible until PanelFadeStep finds a
    // panel that darkens.
    m_PanelFade->SetPosition({GetHalfDisplayWidth(), GetHalfDisplayHeight(), 0}, false);
    m_PanelFade->SetScale({GetHalfDisplayWidth(), GetHalfDisplayHeight(), 1.0f}, false);
    SetInstanceColour(m_PanelFade.Get(), {0, 0, 0, 0});
    m_PanelFade->SetVisibility(false);
  }
}

void BaseScreen::PostInitialize() {
  BaseEntity::PostInitialize();
  // The screen becomes the current one after the base class has finished its own step; CleanUp
  // withdraws it before the base class cleans up.
  if (FrontendMan* man = FrontendMan::GetInstance()) man->SetCurrentScreen(this);
}

void BaseScreen::CleanUp() {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ClearCurrentScreen(this);
  BaseEntity::CleanUp();
}


void BaseScreen::SetupNavigation() {
  // Both flags are needed: without either, the map gets no back button entry and no selection from
  // here.
  if (!m_BackButtonEnabled || !m_BackButtonAllowed) return;
  m_Navigation.AddEntry("BackButton");
  m_Navigation.SetSelected("BackButton");
}

// ---- Controls ----------------------------------------------------------------------------------

ZelPtr<BaseWindow> BaseScreen::AddControl(BaseScreenControlStruct* record) {
  // A null record or type code 0 gives an empty pointer. The record is written to on the way (x,
  // parent and the panel fields), so a caller that passes the same one twice must set x again, or
  // the page shift is added twice.
  if (!record || record->typeCode == 0) return {};
  const int32_t index = record->screenIndex;
  if (index >= 0 && index < static_cast<int32_t>(kMaxPages)) {
    // Pages stand side by side, one display width apart: on a display 1000 wide, x 50 on page 2
    // becomes 2050. The shift applies even when the record asks for its own parent.
    record->x += static_cast<float>(index) * GetDisplayWidth();
    // A side or centre bound to an edge takes no page shift, so the control cannot stand on
    // its page.
    if (index > 0 && (record->leftEdge || record->rightEdge || record->centreXEdge))
      ZelLogPrint(kZelLogUnit, kZelLogWarning,
                  "BaseScreen: %s on page %d is bound to edges across: it is not shifted to its page\n",
                  record->name ? record->name : "(unnamed)", index);
  }
  // Every index is passed on, also those of the root and the panels; CountPage sorts out what
  // counts as a page.
  CountPage(index);
  // A requested parent wins. Otherwise the index picks the root window, the page holder or the
  // panel in that slot. An empty slot leaves the parent null, which CreateControl refuses for the
  // two kinds that need one.
  BaseWindow* parent = record->requestedParent;
  if (!parent) {
    if (index == kRootIndex)
      parent = m_RootWindow.Get();
    else if (index >= 0 && index < static_cast<int32_t>(kMaxPages))
      parent = m_PageHolderWindow.Get();
    else if (index >= kFirstPanelIndex && index < kFirstPanelIndex + static_cast<int32_t>(kMaxPanels))
      if (BasePanel* panel = m_Slots[index - kFirstPanelIndex].Get()) {
        parent = panel;
        // Tells the control that it stands in a panel, and whether that panel is hidden at this
        // moment.
        record->inPanel = 1;
        record->panelHidden = panel->HasPanelFlag(BasePanel::kHidden) ? 1 : 0;
      }
  }
  record->parent = parent;
  return CreateControl(*record, this);
}

// -1 counts as no page: n is unsigned.
void BaseScreen::CountPage(int32_t index) {
  // Indexes above 199 are not pages. Below that the count grows to the highest page used plus one,
  // so a first control on page 3 makes it 4, and the limit is raised with it when it is smaller.
  if (index > 199) return;
  const uint32_t n = static_cast<uint32_t>(index + 1);
  if (n > m_PageCount) {
    m_PageCount = n;
    if (m_PageLimit < n) m_PageLimit = n;
    m_IndicatorDirty = true;
  }
}

// ---- Legacy controls ---------------------------------------------------------------------------

RootWindow* BaseScreen::PlaceLegacy(int32_t index, float& x) {
  // Gives the parent window and moves x in place. The root keeps x as it is; another index is
  // taken as a page, shifted by whole display widths and counted.
  if (index == kRootIndex) return m_RootWindow.Get();
  x += static_cast<float>(index) * GetDisplayWidth();
  CountPage(index);
  return m_PageHolderWindow.Get();
}

void BaseScreen::PlaceLegacy(BaseScreenControlStruct& record, int32_t index, const char* name,
                             const XVector3& position, float width, float height) {
  record.name = name;
  record.screenIndex = index;
  record.x = ScaleToDisplayX(position.x);
  record.y = ScaleToDisplayX(position.y);
  record.z = position.z;
  record.width = ScaleToDisplayX(width);
  record.height = ScaleToDisplayX(height);
  // The page shift comes after the scaling because it is already in display units; added before,
  // it would be scaled as well.
  record.parent = PlaceLegacy(index, record.x);
}

ZelPtr<BaseWindow> BaseScreen::AddTitledListBox(int32_t index, const char* name, const XVector3& position, float width,
                                                float height) {
  ScreenControlStruct_ListBox record;
  PlaceLegacy(record, index, name, position, width, height);
  record.title = "Title";
  // The class id is given directly, so the record's type code is not looked up as it is in
  // CreateControl.
  return CreateControlOfClass(CLSID_ListBox, record, this);
}

ZelPtr<BaseWindow> BaseScreen::AddTitledListBox(int32_t index, const char* name, const XVector3& position, float width,
                                                float height, uint32_t colour, uint32_t secondColour,
                                                uint32_t borderColour, bool fixedHeight, int32_t styleNumber) {
  ZelPtr<BaseWindow> made = AddTitledListBox(index, name, position, width, height);
  // The cast gives null when nothing was made, so the colours and style are skipped and the empty
  // pointer is returned.
  if (auto* box = dynamic_cast<ListBox*>(made.Get())) {
    box->SetColour(colour);
    box->SetSecondColour(secondColour);
    box->SetBorderColour(borderColour);
    box->SetFixedHeight(fixedHeight);
    box->SetStyleNumber(styleNumber);
  }
  return made;
}

ZelPtr<BaseWindow> BaseScreen::AddLegacyText(int32_t index, const char* name, const char* text,
                                             const XVector3& position, float textSize, float boxWidth,
                                             float boxHeight, uint32_t justification, uint8_t renderLayer,
                                             bool designUnits) {
  ScreenControlStruct_StaticText record;
  // Design units are scaled to the display, the text size by the vertical scale. Without them
  // position, box and text size are taken as display units, and x gets just the page shift.
  if (designUnits) {
    PlaceLegacy(record, index, name, position, boxWidth, boxHeight);
    record.textSize = ScaleToDisplayY(textSize);
  } else {
    float x = position.x;
    record.name = name;
    record.screenIndex = index;
    record.parent = PlaceLegacy(index, x);
    record.x = x;
    record.y = position.y;
    record.z = position.z;
    record.width = boxWidth;
    record.height = boxHeight;
    record.textSize = textSize;
  }
  record.text = text;
  record.justification = justification;
  record.sceneBin = renderLayer;
  return CreateControlOfClass(CLSID_StaticText, record, this);
}

ZelPtr<BaseWindow> BaseScreen::AddLegacyStaticText(int32_t index, const char* name, const char* text,
                                                   const XVector3& position, float textSize) {
  // A box of 0 by 0, with the defaults for justification, layer and units.
  return AddLegacyText(index, name, text, position, textSize, 0, 0);
}

ZelPtr<BaseWindow> BaseScreen::AddLegacyStaticTextBox(int32_t index, const char* name, const char* text,
                                                      const XVector3& position, float textSize, float boxWidth,
                                                      float boxHeight, uint32_t justification, uint8_t renderLayer,
                                                      bool designUnits) {
  return AddLegacyText(index, name, text, position, textSize, boxWidth, boxHeight, justification, renderLayer,
                       designUnits);
}

ZelPtr<TaskObject> BaseScreen::AddMesh(int32_t index, const char* name, const XVector3& position,
                                       const XVector3& rotation, const XVector3& scale, int32_t flag) {
  // The mesh is a child task of the screen, while its node, if the loader gives one, hangs under
  // the window of its page. With no loader set or no node made, the task is still returned,
  // without a place in the scene.
  ZelPtr<TaskObject> mesh(TaskMan::CreateChildTask(this, CLSID_BaseMesh, name ? name : "", "BaseScreen"));
  if (!mesh) return {};
  XVector3 at{ScaleToDisplayX(position.x), ScaleToDisplayX(position.y), position.z};
  // The page shift is written into at.x through the reference, so this must come before the node
  // is positioned.
  RootWindow* parent = PlaceLegacy(index, at.x);
  if (IXResourceInstance* node = s_MeshLoader ? s_MeshLoader(mesh.Get(), name, flag) : nullptr) {
    node->SetPosition(at, false);
    node->SetOrientation(rotation, false);
    node->SetVisibility(true);
    node->SetScale(scale, false);
    if (parent && parent->GetRootNode()) parent->GetRootNode()->AttachChild(node);
  }
  return mesh;
}

// ---- Panels ------------------------------------------------------------------------------------

uint32_t BaseScreen::ReservePanelSlot(BasePanelStruct& record) {
  // Finds the lowest empty slot and writes the effective parent, owner and screen index into the
  // record, but does not occupy the slot: until PlacePanel stores a panel, another call finds the
  // same one. With all slots taken it returns kMaxPanels, which AddPanelToScreen turns into no
  // index.
  record.parent = record.requestedParent ? record.requestedParent : m_PanelParentWindow.Get();
  record.owner = record.requestedOwner ? record.requestedOwner : this;
  for (uint32_t i = 0; i < kMaxPanels; ++i)
    if (!m_Slots[i]) {
      record.screenIndex = kFirstPanelIndex + static_cast<int32_t>(i);
      return i;
    }
  return kMaxPanels;
}

bool BaseScreen::PlacePanel(uint32_t slot, const ZelPtr<BasePanel>& panel) {
  if (slot >= kMaxPanels || !panel) return false;
  // The panel goes into its slot before its controls are made, because a control added with the
  // panel's index finds its parent by looking in that slot.
  m_Slots[slot] = panel;
  BuildPanel(slot);
  return true;
}

void BaseScreen::BuildPanel(uint32_t slot) {
  if (slot < kMaxPanels && m_Slots[slot]) m_Slots[slot]->CreateControls();
}

// The slot must be in range and filled, and the panel must carry the same index itself; a panel
// that disagrees about its index counts as not there. The methods that take a panel index rely on
// this test before they reach into the slots.
bool BaseScreen::IsValidPanel(int32_t index) const {
  const int32_t slot = index - kFirstPanelIndex;
  if (slot < 0 || slot >= static_cast<int32_t>(kMaxPanels)) return false;
  const BasePanel* panel = m_Slots[slot].Get();
  return panel && panel->GetScreenIndex() == index;
}

namespace {
// On screen, on its way in or asked to come in. A queued modal panel is not included, so
// IsAnyPanelActive adds that flag itself.
constexpr uint32_t kActive = BasePanel::kShown | BasePanel::kShowing | BasePanel::kShowRequested;
}

// A plain panel is shown at once, unless an active modal panel stands in the way and force is not
// set. A modal panel is queued instead, and GraphicUpdate shows it when every panel is hidden.
ZelResult BaseScreen::ShowPanel(int32_t index, bool force) {
  if (!IsValidPanel(index)) return ZEL_E_FAIL;
  BasePanel* panel = m_Slots[index - kFirstPanelIndex].Get();
  // Nothing to do for a panel that is in or coming in. One that is leaving, or asked to leave,
  // goes on, so that it can be turned round.
  if (panel->HasPanelFlag(kActive) && !panel->HasPanelFlag(BasePanel::kHideRequested | BasePanel::kHiding))
    return ZEL_OK;
  if (panel->HasPanelFlag(BasePanel::kModal)) {
    bool suspended = false;
    // The suspension runs before the panel is marked as waiting, since Suspend also takes queued
    // panels and would catch this one. The level is the id: from level 0, two shown panels are
    // suspended under 1 and the level becomes 1; a second modal panel then suspends the first
    // under 2. If nothing was suspended the level stays.
    for (ZelPtr<BasePanel>& other : m_Slots)
      if (other && other->Suspend(m_SuspendLevel + 1)) suspended = true;
    if (suspended) ++m_SuspendLevel;
    panel->SetWaitingToShow();
    return ZEL_OK;
  }
  for (const ZelPtr<BasePanel>& other : m_Slots)
    if (other && other.Get() != panel && other->HasPanelFlag(BasePanel::kModal) && other->HasPanelFlag(kActive)) {
      if (!force) return ZEL_E_FAIL;
      break;
    }
  panel->Show(false);
  return ZEL_OK;
}

ZelResult BaseScreen::HidePanel(int32_t index) {
  if (!IsValidPanel(index)) return ZEL_E_FAIL;
  // Not quiet, so the hidden callback and a removal due at the arrival take place.
  m_Slots[index - kFirstPanelIndex]->Hide(false);
  return ZEL_OK;
}

bool BaseScreen::IsPanelShown(int32_t index) const {
  return IsValidPanel(index) && m_Slots[index - kFirstPanelIndex]->HasPanelFlag(BasePanel::kShown);
}

BasePanel* BaseScreen::GetPanel(int32_t index) const {
  return IsValidPanel(index) ? m_Slots[index - kFirstPanelIndex].Get() : nullptr;
}

BasePanel* BaseScreen::FindPanelByName(const char* name) const {
  // A null or empty name finds nothing. When several panels share a name, the one in the lowest
  // slot is returned.
  if (!name || !*name) return nullptr;
  for (const ZelPtr<BasePanel>& panel : m_Slots)
    if (panel && panel->GetName() == name) return panel.Get();
  return nullptr;
}

int32_t BaseScreen::GetFirstFreePanelIndex() const {
  // The same search as in ReservePanelSlot, so it tells which index the next panel added will get.
  // It reserves nothing.
  for (uint32_t i = 0; i < kMaxPanels; ++i)
    if (!m_Slots[i]) return kFirstPanelIndex + static_cast<int32_t>(i);
  return kScreenIndex_None;
}

// Brings back the panels of the highest level that still has some, and returns how many. A level
// where no panel answers, for instance because its panels were removed, is dropped and the next
// lower one tried: with level 2 empty and one panel under 1, the level falls to 1 and the result
// is 1. After a success the level is kept.
uint32_t BaseScreen::ResumeSuspendedPanels() {
  while (m_SuspendLevel != 0) {
    uint32_t resumed = 0;
    for (ZelPtr<BasePanel>& panel : m_Slots)
      if (panel && panel->UnSuspend(m_SuspendLevel)) ++resumed;
    if (resumed != 0) return resumed;
    --m_SuspendLevel;
  }
  return 0;
}

bool BaseScreen::IsAnyPanelShown() const {
  for (const ZelPtr<BasePanel>& panel : m_Slots)
    if (panel && panel->HasPanelFlag(BasePanel::kShown)) return true;
  return false;
}

bool BaseScreen::IsAnyPanelActive() const {
  for (const ZelPtr<BasePanel>& panel : m_Slots)
    if (panel && panel->HasPanelFlag(kActive | BasePanel::kWaitingToShow)) return true;
  return false;
}

// 1 when a panel is shown, 2 when none is shown but one is sliding, 0 otherwise. A shown panel
// wins whatever its slot: with slot 0 hiding and slot 3 shown the result is 1.
uint32_t BaseScreen::GetPanelInputState() const {
  bool transition = false;
  for (const ZelPtr<BasePanel>& panel : m_Slots) {
    if (!panel) continue;
    if (panel->HasPanelFlag(BasePanel::kShown)) return 1;
    if (panel->HasPanelFlag(BasePanel::kHiding | BasePanel::kShowing)) transition = true;
  }
  return transition ? 2 : 0;
}

// ---- Updates -----------------------------------------------------------------------------------

uint32_t BaseScreen::LogicUpdate(uint32_t timeMs) {
  // The first update has no earlier time and gives 0. The subtraction is unsigned, so it stays
  // right when the millisecond counter wraps.
  m_LogicDelta = m_LastLogicTime == 0 ? 0 : timeMs - m_LastLogicTime;
  m_LastLogicTime = timeMs;
  for (ZelPtr<BasePanel>& slot : m_Slots) {
    if (!slot || !slot->HasPanelFlag(BasePanel::kPendingRemoval)) continue;
    // This reference keeps the panel alive after its slot is emptied, until it has been taken from
    // its parent. The slot is free for a new panel from then on.
    ZelPtr<BasePanel> panel = slot;
    slot.Reset();
    panel->RemoveFromParent();
  }
  return 20;
}

uint32_t BaseScreen::GraphicUpdate(uint32_t timeMs) {
  if (HasDisplaySizeChanged() && m_PanelFade) {
    m_PanelFade->SetPosition({GetHalfDisplayWidth(), GetHalfDisplayHeight(), 0}, false);
    m_PanelFade->SetScale({GetHalfDisplayWidth(), GetHalfDisplayHeight(), 1.0f}, false);
  }
  // Makes the elapsed time of the first frame 0, so the pages do not jump.
  if (m_LastGraphicTime == 0) m_LastGraphicTime = timeMs;
  BackButtonStep();
  PageScrollStep(timeMs);
  // The modal hand-over: once every panel is hidden, the waiting ones show.
  bool allHidden = true, anyWaiting = false;
  for (const ZelPtr<BasePanel>& panel : m_Slots) {
    if (!panel) continue;
    allHidden = allHidden && panel->HasPanelFlag(BasePanel::kHidden);
    anyWaiting = anyWaiting || panel->HasPanelFlag(BasePanel::kWaitingToShow);
  }
  if (allHidden && anyWaiting)
    for (ZelPtr<BasePanel>& panel : m_Slots)
      if (panel && panel->HasPanelFlag(BasePanel::kWaitingToShow)) panel->Show(false);
  if (m_IndicatorDirty) RebuildIndicator();
  // Set after PageScrollStep, which measures its frame time against the previous value.
  m_LastGraphicTime = timeMs;
  // Last, so that the fade takes in panels that were started in this same frame.
  PanelFadeStep();
  return 0;
}

// ---- Back button -------------------------------------------------------------------------------

ZelPtr<BaseWindow> BaseScreen::AddPanelBackButton(int32_t screenIndex, const char* name,
                                                  const ZelPtr<FrontEndCallback>& press) {
  // Static, because the record keeps just a pointer to the array; it stays valid after the call
  // returns.
  static const int32_t kFrames[1] = {15};  // kGraphicID_Back
  ScreenControlStruct_StaticGraphic record;
  record.name = name;
  record.screenIndex = screenIndex;
  record.topEdge = "BottomButtonGuideTop";
  record.bottomEdge = "BottomButtonGuideBottom";
  record.leftEdge = "LeftButtonGuideLeft";
  record.rightEdge = "LeftButtonGuideRight";
  record.graphicIds = kFrames;
  record.graphicCount = 1;
  record.startFrame = 0;
  record.alignment = 4;
  record.fitMode = 3;
  record.introType = 0;
  record.sceneBin = 28;
  record.colourSet = 9;
  record.callback = press;
  // With a panel's index AddControl makes that panel the parent, so the panel must already be in
  // its slot.
  return AddControl(&record);
}

Q7_StaticGraphic* BaseScreen::GetBackButton() const { return Q7_StaticGraphic::Cast(m_BackButton.Get()); }

void BaseScreen::BackButtonStep() {
  if (!m_RootWindow) return;
  const bool allowed = !m_PopUpWindow && m_BackButtonAllowed;
  // The button is made in the first frame that has a back callback, permission and no pop-up
  // window. After that it is kept and switched on or off below, not made again.
  if (!m_BackButton && m_BackCallback && allowed) {
    static const int32_t kFrames[3] = {14, 15, 0};  // blank, back, work in progress
    ScreenControlStruct_StaticGraphic record;
    record.name = "BackButton";
    record.screenIndex = kRootIndex;
    record.topEdge = "BottomButtonGuideTop";
    record.bottomEdge = "BottomButtonGuideBottom";
    record.leftEdge = "LeftButtonGuideLeft";
    record.rightEdge = "LeftButtonGuideRight";
    record.sceneBin = 27;
    record.colourSet = 9;
    record.introType = 0;
    record.introMinMs = record.introMaxMs = 0;
    record.graphicIds = kFrames;
    record.graphicCount = 3;
    record.alignment = 4;
    record.dropShadow = 1;
    // Bound to OnBackButton and not to the back callback itself, so a later SetBackCallback takes
    // effect without a new button.
    record.callback = GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::OnBackButton, this);
    m_BackButton = AddControl(&record);
  }
  Q7_StaticGraphic* button = GetBackButton();
  if (!button) return;
  const bool on = allowed && m_BackCallback;
  // Switched off, the button takes no touches and shows entry 0 of its frames, the blank one;
  // switched on it shows entry 1, the arrow back. The disabled flag follows its own setting,
  // independent of the two.
  button->EnableFingerPoints(BaseWindow::kZoneMain, on);
  button->SetFrame(on ? 1 : 0);
  button->SetFlag(BaseWindow::kFlagDisabled, !m_BackButtonEnabled);
}

void BaseScreen::OnBackButton() {
  // The local pointer holds a reference, so the callback outlives a change of m_BackCallback
  // during the call. It is queued, not run here, and the sound plays even without a callback.
  if (ZelPtr<FrontEndCallback> callback = m_BackCallback) callback->Queue("BackButtonCallback", -1);
  if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayNegativeSound();
}

void BaseScreen::SetBackCallback(const ZelPtr<FrontEndCallback>& callback) {
  m_BackCallback = callback;
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) {
    m_BackHandlerId = -1;
    return;
  }
  // The screen's earlier handler goes before the new one is pushed, so it holds at most one in the
  // manager. -1 stands for none.
  if (m_BackHandlerId != -1) man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandlerId));
  m_BackHandlerId = man->PushBackHandler(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::OnBackButton, this));
}

// The shared first half of the three ways to leave. It gives up the back handler, with the id set
// to -1 so that a second call does not remove it again, and pops the screen stack. Without a
// manager it returns null and the callers do nothing more.
FrontendMan* BaseScreen::LeaveScreenStack() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return nullptr;
  if (m_BackHandlerId != -1) man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandlerId));
  m_BackHandlerId = -1;
  man->PopScreenStack();
  return man;
}

void BaseScreen::ReturnToPreviousScreen() {
  if (FrontendMan* man = LeaveScreenStack()) man->ShowTopScreen();
}

void BaseScreen::CloseScreen() {
  if (FrontendMan* man = LeaveScreenStack()) man->DestroyCurrentScreen();
}

void BaseScreen::CloseAndShowPreviousScreen() {
  FrontendMan* man = LeaveScreenStack();
  if (!man) return;
  // Nothing of the screen is used from here on, just the local manager pointer, as the screen
  // itself may be gone after this call.
  man->DestroyCurrentScreen();
  man->ShowTopScreenIfAny();
}

// ---- Pages -------------------------------------------------------------------------------------

void BaseScreen::GoToPage(uint32_t page) {
  // Pages count from 0, so with 3 pages the last accepted is 2. A page beyond that is ignored.
  if (page >= m_PageCount) return;
  OnPageChanged(page);
  m_CurrentPage = page;
  m_IndicatorDirty = true;
}

void BaseScreen::OnPageChanged(uint32_t page) {
  if (!m_PageHolderWindow) return;
  const float w = GetDisplayWidth();
  for (uint32_t i = 0; i < m_PageHolderWindow->NumChildren(); ++i) {
    BaseWindow* child = m_PageHolderWindow->GetChild(i);
    // The page nearest to the child's x: with a width of 1000, x 1600 gives 2.1 and so page 2. The
    // child is active on that page and on both neighbours, so a neighbouring page is already
    // active when a drag brings it in.
    const int32_t on = static_cast<int32_t>((child->GetPosition().x + w / 2) / w);
    child->SetOnActivePage(on + 1 >= static_cast<int32_t>(page) && on <= static_cast<int32_t>(page) + 1);
  }
}

void BaseScreen::PageScrollStep(uint32_t timeMs) {
  const float w = GetDisplayWidth();
  float o = m_DragOffset;
  // Remembers that a page drag took place, so that the release is judged once, in the first frame
  // after both drag flags are down.
  if (m_DraggingPages && m_DragStarted) m_SwipeReleasePending = true;
  if (!m_DraggingPages && !m_DragStarted) {
    if (m_SwipeReleasePending) {
      // A release beyond a third of the width turns the page, if there is one on that side. The
      // offset changes by a full width so that nothing jumps: 900 wide, on page 1 with offset 400
      // the scroll is 400 - 900 = -500; on page 0 with offset -500 it is -500 again.
      if (o > w / 3 && m_CurrentPage != 0) {
        --m_CurrentPage;
        OnPageChanged(m_CurrentPage);
        m_IndicatorDirty = true;
        o -= w;
      } else if (o < -w / 3 && m_CurrentPage + 1 < m_PageCount && m_CurrentPage + 1 < m_PageLimit) {
        ++m_CurrentPage;
        OnPageChanged(m_CurrentPage);
        m_IndicatorDirty = true;
        o += w;
      }
      m_SwipeReleasePending = false;
    }
    // The offset runs back to 0 at three display widths a second: 900 wide, a frame of 20 ms moves
    // it by 54. A step larger than what is left ends at exactly 0, so it cannot swing past.
    const float step = w * 3 * static_cast<float>(timeMs - m_LastGraphicTime) / 1000.0f;
    if (step > std::fabs(o))
      o = 0;
    else
      o += o > 0 ? -step : step;
  }
  m_DragOffset = o;
  const float page = static_cast<float>(m_CurrentPage) * w;
  // While a drag has started that does not move the pages, the offset is left out and the page
  // stands at its own place.
  m_PageScrollX = (!m_DragStarted || m_DraggingPages) ? o - page : -page;
  if (m_PageHolderWindow)
    if (IXResourceInstance* node = m_PageHolderWindow->GetRootNode()) {
      node->SetPosition({GetHalfDisplayWidth() + m_PageScrollX, GetHalfDisplayHeight(), 0}, false);
      m_PageHolderWindow->SetPosition(m_PageScrollX, 0, 0);
    }
}

XVector3 BaseScreen::GetSceneRootPosition() const {
  const XVector3* p = m_SceneRoot ? m_SceneRoot->GetPosition() : nullptr;
  return p ? *p : XVector3{0, 0, 0};
}

void BaseScreen::RebuildIndicator() {
  m_IndicatorDirty = false;
  // A single page needs no indicator, and one left from before is released.
  if (m_PageLimit < 2) {
    m_PageIndicator.Reset();
    return;
  }
  const float h = 0.9f;  // 0.9 of the aspect scale's second value, which is 1
  if (!m_PageIndicator) {
    ZelPtr<IXResourceInstance> made = CreateResource("feSlider", 28);
    if (!made || made->GetType() != kResourceTypeSpriteSet) return;
    m_PageIndicator = static_cast<XSpriteSetInstance*>(made.Get());
    m_PageIndicator->SetPosition({GetHalfDisplayWidth(), 21.0f, 0}, false);
  }
  XSpriteSetInstance* dots = m_PageIndicator.Get();
  const uint32_t n = m_PageLimit;
  // The layout of the dots is built again when their number changes; the colours at the end are
  // set on each rebuild, as the current page may have moved.
  if (dots->GetNumSprites() != n) {
    dots->SetNumSprites(n);
    dots->SetNumFrames(1);
    dots->EditFrameCoords()[0] = {0.0f, 0.15625f};
    dots->EditFrameSizes()[0] = {0.4375f, 0.84375f};
    const bool small = n > 10;
    // The row is centred on 0. Five dots have size 7 and spacing 28, from -56 to 56; twelve have
    // size 4 and spacing 11.2, from -61.6 to 61.6.
    const float d = small ? 4.0f : 7.0f, y = small ? -2.0f : 0.0f, spacing = (small ? 2.8f : 4.0f) * d;
    for (uint32_t i = 0; i < n; ++i) {
      dots->EditEnables()[i] = 1;
      dots->EditFrameNumbers()[i] = 0;
      dots->EditRotations()[i] = 0;
      dots->EditSizes()[i] = {d, h * d};
      dots->EditPositions()[i] = {-static_cast<float>(n - 1) * spacing / 2 + static_cast<float>(i) * spacing, y, 0};
    }
  }
  for (uint32_t i = 0; i < n; ++i)
    dots->EditColors()[i] = i == m_CurrentPage ? XColor4ub{255, 255, 255, 220} : XColor4ub{255, 255, 255, 100};
}

// Each channel weighted by its panel's alpha, clamped to a byte; the alpha the largest over 1.3.
void BaseScreen::PanelFadeStep() {
  float r = 0, g = 0, b = 0, weights = 0;
  uint32_t largest = 0;
  for (const ZelPtr<BasePanel>& panel : m_Slots) {
    // Hidden panels add nothing. The others give a colour already scaled by their slide, so the
    // fade comes and goes with them.
    if (!panel || panel->HasPanelFlag(BasePanel::kHidden)) continue;
    const XColor4ub c = panel->GetFadeColour();
    r += static_cast<float>(c.r) * c.a;
    g += static_cast<float>(c.g) * c.a;
    b += static_cast<float>(c.b) * c.a;
    weights += c.a;
    largest = std::max<uint32_t>(largest, c.a);
  }
  // This also guards the division by the weights below.
  m_FadeShown = weights != 0 && largest != 0;
  if (m_FadeShown) {
    const auto channel = [weights](float sum) {
      return static_cast<uint8_t>(std::clamp(sum / weights, 0.0f, 255.0f));
    };
    // One black panel with alpha 230 gives alpha 176. Two with alpha 100 each, red 200 and red 0,
    // give red 20000 / 200 = 100.
    m_FadeColour = {channel(r), channel(g), channel(b), static_cast<uint8_t>(static_cast<float>(largest) / 1.3f)};
  }
  if (!m_PanelFade) return;
  m_PanelFade->SetVisibility(m_FadeShown);
  if (m_FadeShown) SetInstanceColour(m_PanelFade.Get(), m_FadeColour);
}

bool BaseScreen::IsOfClass(ZelClass* cls) {
  ZelClass* own = ZelGetObjectClass();
  return cls && own && own->IsKindOf(cls);
}

ZelPtr<BaseWindow> BaseScreen::CreateControl(BaseScreenControlStruct& desc, BaseScreen* screen) {
  // The type code of the record decides the class; a code without one gives an empty pointer.
  const _ZELGUID* clsid = GetScreenControlClass(desc.typeCode);
  if (!clsid) return {};
  // A card window needs a parent and a card record.
  if (desc.typeCode == kControl_Card && (!desc.parent || !desc.IsOfType(kControl_Card))) return {};
  // So does a golden crate, with its own record.
  if (desc.typeCode == kControl_GoldenCrate && (!desc.parent || !desc.IsOfType(kControl_GoldenCrate))) return {};
  return CreateControlOfClass(*clsid, desc, screen);
}

ZelPtr<BaseWindow> BaseScreen::CreateControlOfClass(const _ZELGUID& clsid, BaseScreenControlStruct& desc,
                                                    BaseScreen* screen) {
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(clsid) : nullptr;
  ZelIUnknown* made = cls && cls->IsKindOf(BaseWindow::StaticClass()) ? cls->CreateInstance() : nullptr;
  if (!made) return {};
  ZelPtr<BaseWindow> control(static_cast<BaseWindow*>(static_cast<IXSerializable*>(made)));
  // Setup runs before the control has been added to its parent or given its screen, so what it
  // needs must come from the record. A record without a parent still makes a control, which the
  // caller then has to place.
  control->Setup(desc);
  if (desc.parent) desc.parent->AddChild(control.Get());
  control->SetParentScreen(screen);
  return control;
}
