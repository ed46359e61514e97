#include "VunksVUD/Screens/Q7_FacebookFriendSelectionPanel.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(Q7_FacebookFriendSelectionPanel, "Q7_FacebookFriendSelectionPanel",
                 CLSID_Q7_FacebookFriendSelectionPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_FacebookFriendSelectionPanel::s_Class(&s_Q7_FacebookFriendSelectionPanel_Record,
                                                      BasePanel::StaticClass(),
                                                      &ZelFactory<Q7_FacebookFriendSelectionPanel>);

namespace {
constexpr const char* kAboveEdge = "FBFrndPckrEdge_Above";
constexpr const char* kTopEdge = "FBFrndPckrEdge_Top";
constexpr const char* kBottomEdge = "FBFrndPckrEdge_Bottom";
constexpr const char* kLeftEdge = "FBFrndPckrEdge_Left";
constexpr const char* kRightEdge = "FBFrndPckrEdge_Right";

EdgeId Edge(const char* name) { return EdgeId(ScreenEdgeManager::FindEdge(name)); }
}  // namespace

ZelPtr<BasePanel> Q7_FacebookFriendSelectionPanel::CreatePanel(BasePanelStruct& record) {
  return BasePanel::Create<BasePanel>(CLSID_Q7_FacebookFriendSelectionPanel, kPanel_FacebookFriendSelection, record);
}

void Q7_FacebookFriendSelectionPanel::OpenOnCurrentScreen() {
  FrontendMan* frontEnd = FrontendMan::GetInstance();
  BaseScreen* screen = frontEnd ? frontEnd->GetCurrentScreen() : nullptr;
  if (!screen) return;
  PanelStruct_FacebookFriendSelection record;
  record.name = kPanelName;
  record.modal = 1;
  record.removeWhenHidden = 1;
  const int32_t index = screen->AddPanelToScreen<Q7_FacebookFriendSelectionPanel>(record);
  if (index != kScreenIndex_None) screen->ShowPanel(index);
}

ZelResult Q7_FacebookFriendSelectionPanel::Setup(const BasePanelStruct& record) {
  m_Friends = VunksOSXFacebookWrapper::GetInstance()->GetFriends();
  if (record.HasSides()) return BasePanel::Setup(record);
  // 10-90 % of the display's width and height; the top slides in from a display's height
  // above, so that the hidden panel is wholly out of sight.
  const EdgeId top = Edge("TOP"), bottom = Edge("BOTTOM"), left = Edge("LEFT"), right = Edge("RIGHT");
  const EdgeId above =
      EdgeRelativeOffset::FindOrCreateBetween(kAboveEdge, top, top, bottom, 1.0f, 1.0f, kEdgeAxis_Vertical);
  const EdgeId panelTop =
      EdgeRelativeOffset::FindOrCreateBetween(kTopEdge, above, top, bottom, -1.1f, 0.0f, kEdgeAxis_Vertical);
  const EdgeId panelBottom =
      EdgeRelativeOffset::FindOrCreateBetween(kBottomEdge, panelTop, top, bottom, -0.8f, 1.0f, kEdgeAxis_Vertical);
  const EdgeId panelLeft =
      EdgeRelativeOffset::FindOrCreateBetween(kLeftEdge, left, left, right, 0.1f, 1.0f, kEdgeAxis_Horizontal);
  const EdgeId panelRight =
      EdgeRelativeOffset::FindOrCreateBetween(kRightEdge, right, left, right, -0.1f, 1.0f, kEdgeAxis_Horizontal);
  BasePanelStruct own(record);
  own.SetSides(kTopEdge, kBottomEdge, kLeftEdge, kRightEdge, kTopEdge);
  return BasePanel::Setup(own);
}

void Q7_FacebookFriendSelectionPanel::ChooseFriend(uint32_t n) {
  if (n < m_Friends.size())
    VunksOSXFacebookWrapper::GetInstance()->SetInvitee(m_Friends[n].name, m_Friends[n].id);
  else
    VunksOSXFacebookWrapper::GetInstance()->ClearInvitee();
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
}

void Q7_FacebookFriendSelectionPanel::ChooseNobody() { ChooseFriend(static_cast<uint32_t>(m_Friends.size())); }
