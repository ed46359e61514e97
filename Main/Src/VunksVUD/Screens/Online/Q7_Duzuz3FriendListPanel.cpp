#include "VunksVUD/Screens/Online/Q7_Duzuz3FriendListPanel.h"

#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/OptionsPanel.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/XString.h"

ZEL_CLASS_RECORD(Q7_Duzuz3FriendListPanel, "Q7_Duzuz3FriendListPanel", CLSID_Q7_Duzuz3FriendListPanel,
                 &g_VunksVUDUnit, 0);
XEntityClass Q7_Duzuz3FriendListPanel::s_Class(&s_Q7_Duzuz3FriendListPanel_Record, BasePanel::StaticClass(),
                                               &ZelFactory<Q7_Duzuz3FriendListPanel>);

namespace {

using Self = Q7_Duzuz3FriendListPanel;

constexpr const char* kFont = "MediumFont";
constexpr int32_t kCloseGraphic = 53;  // kGraphicID_CloseButton
constexpr uint32_t kCloseAlignment = 10;  // bottom and right
constexpr uint32_t kCloseColourSet = 9;   // kColourSet_StandardIcon

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* panel) { return GenericCallback::ZeroParam<Self>::Make(fn, panel); }

// The text of a key as the text manager gives it, to be shown as it stands: passing it on as a
// key again would look the text itself up.
XString LookedUp(const char* key) {
  TextMan* texts = TextMan::GetInstance();
  XString text;
  text.Format("%s", texts ? texts->GetText(key).c_str() : key);
  return text;
}

// A static text of the panel showing text as it stands, centred, in the panel's text look.
ScreenControlStruct_StaticText PanelText(const char* name, int32_t screenIndex, const XString& text, uint8_t layer) {
  ScreenControlStruct_StaticText t;
  t.name = name;
  t.screenIndex = screenIndex;
  t.text = text.c_str();
  t.lookUp = 0;
  t.textSizeEdge = kFont;
  t.colourSet = Self::kTextColourSet;
  t.justification = 0;
  t.rotationMin = -0.02f;
  t.rotationMax = 0.02f;
  t.boxStyle = Self::kTextBoxStyle;
  t.sceneBin = layer;
  return t;
}

}  // namespace

Q7_Duzuz3FriendListPanel::Q7_Duzuz3FriendListPanel() = default;

Q7_Duzuz3FriendListPanel::~Q7_Duzuz3FriendListPanel() {
  m_Grid.Reset();
  m_PleaseWait.Reset();
  m_Edges.clear();
}

ZelPtr<Q7_Duzuz3FriendListPanel> Q7_Duzuz3FriendListPanel::Create(BasePanelStruct* record) {
  if (!record || !record->IsOfType(kPanel_Options)) return {};
  return BasePanel::Create<Self>(CLSID_Q7_Duzuz3FriendListPanel, kPanel_Options, *record);
}

ZelResult Q7_Duzuz3FriendListPanel::Setup(const BasePanelStruct& record) {
  if (!record.IsOfType(kPanel_Options)) return ZEL_E_FAIL;
  return BasePanel::Setup(record) == ZEL_OK ? ZEL_OK : ZEL_E_FAIL;
}

void Q7_Duzuz3FriendListPanel::CollectTextKeys(std::vector<std::string>& keys) {
  keys.emplace_back(kTitleKey);
  keys.emplace_back(kWaitKey);
}

const char* Q7_Duzuz3FriendListPanel::SideName(int32_t edge) const { return ScreenEdgeManager::GetEdgeName(edge); }

GridList* Q7_Duzuz3FriendListPanel::GetGrid() const { return GridList::Cast(m_Grid.Get()); }

// ---- Layout ------------------------------------------------------------------------------------

void Q7_Duzuz3FriendListPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  const char* top = SideName(m_Anchor.GetTopEdge());
  const char* bottom = SideName(m_Anchor.GetBottomEdge());
  const char* left = SideName(m_Anchor.GetLeftEdge());
  const char* right = SideName(m_Anchor.GetRightEdge());
  constexpr uint32_t V = kEdgeAxis_Vertical, H = kEdgeAxis_Horizontal;
  // Fractions of the panel's height (top to bottom) or of the screen's (TOP to BOTTOM, LEFT to
  // RIGHT); upwards and to the right are positive.
  const auto edge = [this](const char* name, const char* base, const char* from, const char* to, float fraction,
                           uint32_t axis) {
    m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis));
  };
  edge("buttonRight", left, top, bottom, m_CloseButtonSize, H);
  edge("buttonBottom", top, top, bottom, -m_CloseButtonSize, V);
  edge("TitleTop", top, "TOP", "BOTTOM", -0.01f, V);
  edge("TitleBottom", "TitleTop", "TOP", "BOTTOM", -0.08f, V);
  // The slider's strip keeps its look on every screen shape.
  if (const int32_t live = ScreenEdgeManager::FindEdge("ScollBarLeft"); live >= 0) {
    m_Edges.emplace_back(live);
  } else {
    EdgeRelativeOffset handle;
    m_Edges.push_back(handle.CreateBetween("ScollBarLeft", EdgeId(ScreenEdgeManager::FindEdge(right)),
                                           EdgeId(ScreenEdgeManager::FindEdge("LEFT")),
                                           EdgeId(ScreenEdgeManager::FindEdge("RIGHT")), -0.05f, 1.0f, H, true));
  }

  const int32_t index = GetScreenIndex();
  static const int32_t kCloseFrames[] = {kCloseGraphic};
  ScreenControlStruct_StaticGraphic close;
  close.name = kCloseName;
  close.screenIndex = index;
  close.graphicIds = kCloseFrames;
  close.graphicCount = 1;
  close.colourSet = kCloseColourSet;
  close.alignment = kCloseAlignment;
  close.shown = 1;
  close.sceneBin = kCloseLayer;
  close.SetEdges(top, "buttonBottom", left, "buttonRight");
  close.callback = On(&Self::OnClose, this);
  screen->AddControl(&close);

  // The title's text is looked up here and handed over as the text itself.
  const XString titleText = LookedUp(kTitleKey);
  ScreenControlStruct_StaticText title = PanelText(kTitleName, index, titleText, kTitleLayer);
  title.SetEdges("TitleTop", "TitleBottom", left, right);
  screen->AddControl(&title);

  ScreenControlStruct_GridBox grid;
  grid.name = kGridName;
  grid.screenIndex = index;
  grid.SetEdges("TitleBottom", bottom, left, "ScollBarLeft");
  grid.sizingMode = 0;
  grid.columns = 1.0f;
  grid.rowsOrAspect = 3.0f;
  grid.horizontalSpacing = grid.verticalSpacing = 10.0f;
  grid.scrollDirection = 1;
  grid.textSizeEdge = kFont;
  grid.colourSet = 0;
  grid.sceneBin = kGridLayer;
  m_Grid = screen->AddControl(&grid);

  ScreenControlStruct_SliderControl slider;
  slider.name = kSliderName;
  slider.screenIndex = index;
  slider.SetEdges("TitleBottom", bottom, "ScollBarLeft", right);
  slider.referenceEdge = "ScollBarLeft";
  slider.colourSet = 0;
  slider.sceneBin = kGridLayer;
  const ZelPtr<BaseWindow> bar = screen->AddControl(&slider);
  // Scrolling either moves the other.
  if (auto* connection = dynamic_cast<BaseSliderControl*>(bar.Get()))
    if (GridList* list = GetGrid()) list->Connect(connection, true);
}

// ---- Showing -----------------------------------------------------------------------------------

void Q7_Duzuz3FriendListPanel::RemoveCells() {
  GridList* grid = GetGrid();
  if (grid && grid->GetItemCount() > 0) grid->RemoveAllItems();
}

void Q7_Duzuz3FriendListPanel::RemovePleaseWait() {
  if (!m_PleaseWait) return;
  if (BaseWindow* parent = m_PleaseWait->GetParent()) parent->RemoveChild(m_PleaseWait.Get());
  m_PleaseWait.Reset();
}

void Q7_Duzuz3FriendListPanel::OnShown() {
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  // The list an earlier showing asked for is still on its way (its wait text is up and the
  // service has not given up): that refresh goes on. A second one now would share the service's
  // one request slot with it, and both would fail.
  if (m_PleaseWait && friends && !friends->IsCancelled()) return;
  RemoveCells();
  RemovePleaseWait();
  if (BaseScreen* screen = GetParentScreen()) {
    const XString waitText = LookedUp(kWaitKey);
    ScreenControlStruct_StaticText wait = PanelText(kWaitName, GetScreenIndex(), waitText, kWaitLayer);
    wait.SetEdges(SideName(m_Anchor.GetTopEdge()), SideName(m_Anchor.GetBottomEdge()),
                  SideName(m_Anchor.GetLeftEdge()), SideName(m_Anchor.GetRightEdge()));
    m_PleaseWait = screen->AddControl(&wait);
  }
  if (!friends) return;
  // Another screen may have left the service cancelled (the games screen does as it goes), and
  // a cancelled service refreshes nothing: the list would never come.
  friends->ResetCallbacks();
  friends->Refresh(On(&Self::OnFriendsArrived, this));
}

void Q7_Duzuz3FriendListPanel::OnFriendsArrived() {
  RemoveCells();
  RemovePleaseWait();
  GridList* grid = GetGrid();
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!grid || !friends) return;
  const int32_t count = friends->GetFriendCount();
  for (int32_t i = 0; i < count; ++i) {
    const UserListEntry* entry = friends->GetFriend(static_cast<uint32_t>(i));
    if (!entry) continue;
    char name[24];
    std::snprintf(name, sizeof name, "contact%d", static_cast<int>(i));
    GridItemStruct_Contact cell;
    cell.name = name;
    cell.typeCode = kCellType;
    cell.boxStyle = kCellBoxStyle;
    cell.colourSet = kCellColourSet;
    cell.rotationMin = -0.02f;
    cell.rotationMax = 0.02f;
    cell.textSize = cell.subTextSize = kCellTextSize;
    cell.contactName = entry->name;
    cell.contactGuid = entry->guid;
    for (uint32_t a = 0; a < GridItemStruct_Contact::kAvatarCount; ++a) cell.avatar[a] = entry->avatar[a];
    (void)grid->CreateItem(&cell, GridList::kAppend);
  }
}

void Q7_Duzuz3FriendListPanel::OnClose() {
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
}

// ---- Task operations ---------------------------------------------------------------------------

void Q7_Duzuz3FriendListPanel::CleanUp() {
  // The service holds the refresh's callback until the refresh ends: a list that comes in after
  // the panel has gone must not reach it.
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->RemoveCallbacksFor(this);
  BasePanel::CleanUp();
}
